#pragma once

// One settings page of the wizard on its tab, on a fresh emulated register,
// with what the page read and wrote in the settings' spelling of support/DriverLog.h.

#include "support/DriverLog.h"
#include "support/WizardFixture.h"

#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

template <class Page> struct PageTab {
    WizardFixture w;
    Page* page;
    QWidget* sheet;

    PageTab(int model, const char* sheetName)
        : w(model)
        , page(w.form->findChild<Page*>())
        , sheet(w.find<QWidget>(sheetName)) {}

    // Shows the window on the page's tab, so that the tab's pages alone are
    // read; returns the settings read.
    QStringList read() {
        w.form->pagesInfo->setCurrentWidget(sheet);
        w.emulator.clearLog();
        w.show();
        return settingsRead(w.emulator);
    }
    // Applies the changes; returns the settings written.
    QStringList apply() {
        w.emulator.clearLog();
        w.form->btnApply->click();
        return settingsWritten(w.emulator);
    }
};
