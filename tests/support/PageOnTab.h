#pragma once

// One settings page of the wizard on its tab, over a fresh emulated register:
// what the page read and wrote, in one log format (settingsRead and
// settingsWritten in support/DriverLog.h), and its controls by objectName.

#include "support/DriverLog.h"
#include "support/WizardFixture.h"

#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

template <class Page> struct PageOnTab {
    WizardFixture w;
    Page* page;
    QWidget* sheet;

    PageOnTab(int model, const char* sheetName, bool readOnly = false)
        : w(model, readOnly)
        , page(w.form->findChild<Page*>())
        , sheet(w.find<QWidget>(sheetName)) {}

    // A control of the page by its objectName (nullptr when it has none).
    template <class T> T* control(const char* name) const {
        return page->template findChild<T*>(QLatin1String(name));
    }

    // Reads the page's tab as the user opens it: the window is shown on the
    // tab, or, when it is already shown, the tab is selected. Returns the
    // settings read.
    QStringList read() {
        if (!w.form->isVisible()) {
            w.form->pagesInfo->setCurrentWidget(sheet);
            w.emulator.clearLog();
            w.show();
        } else {
            w.emulator.clearLog();
            w.selectTab(sheet);
        }
        return settingsRead(w.emulator);
    }
    // Reads every shown page again, as after an import.
    QStringList readAgain() {
        w.emulator.clearLog();
        w.form->invalidatePages(true);
        return settingsRead(w.emulator);
    }
    // Applies what the user edited; returns the settings written. The page
    // must hold a real edit: a control not wired to the page's change handler
    // leaves it unmodified and fails here.
    QStringList apply() {
        if (!page->modified) {
            QTest::qFail("apply() with no edit on the page", __FILE__, __LINE__);
            return {QStringLiteral("<nothing edited>")};
        }
        return applyWithoutEdit();
    }
    // Presses "Применить" whatever the page holds.
    QStringList applyWithoutEdit() {
        w.emulator.clearLog();
        w.form->btnApply->click();
        return settingsWritten(w.emulator);
    }
};
