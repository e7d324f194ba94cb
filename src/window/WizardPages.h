#pragma once

// The one place that knows every tab and every page of the main window.

#include "framework/SettingsPage.h"

#include <QList>
#include <QString>

class QWidget;

namespace ecr {

// Makes a page in parent, aligned as given.
using PageMaker = SettingsPage* (*)(QWidget* parent, PageAlign align);

struct WizardPage {
    int pass;                     // its place in every read and write pass, from 0
    const char* parent = nullptr; // the panel it is made in; nullptr: its tab sheet
    PageAlign align = PageAlign::Client;
    PageMaker make = nullptr;
};

struct WizardTab {
    const char* sheet; // the tab sheet's objectName
    QString caption;
    QList<WizardPage> pages; // in their order on the sheet
};

// The tabs in their order on the page control, each with its pages.
const QList<WizardTab>& wizardTabs();

struct WizardPassPage {
    const WizardTab* tab;
    const WizardPage* page;
    // The objectName of the control the page is made in.
    const char* parent() const { return page->parent ? page->parent : tab->sheet; }
};

// Every page with its tab, in the order of every pass.
const QList<WizardPassPage>& WizardPassOrder();

} // namespace ecr
