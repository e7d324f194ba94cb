#pragma once

// The one place that knows every tab and every page of the main window.

#include "framework/Wizard_Routines.h"

#include <QList>
#include <QString>

class QWidget;

struct WizardTab {
    const char* sheet; // the tab sheet's objectName
    QString caption;
};

// The tabs in their order on the page control.
const QList<WizardTab>& WizardTabs();

struct WizardPageKind {
    const char* tab;    // the tab sheet the page is on
    const char* parent; // the control it is created in: the sheet, or a panel on it
    TPageAlign align;
    TCustomWizardForm* (*create)(QWidget* parent, TPageAlign align);
};

// Every page, in creation order, which is the order of every pass.
const QList<WizardPageKind>& WizardPageKinds();

// The caption of the tab named sheet; empty when there is none.
QString WizardTabCaption(const char* sheet);
