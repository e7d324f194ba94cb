#pragma once

#include "framework/Wizard_Routines.h"

#include <QList>
#include <QPushButton>
#include <QTabWidget>

// The settings window "Параметры оборудования": eighteen tabs of settings
// pages, the apply/OK/cancel buttons, export and import, and the service tools.
class TfrmWizard23fr : public TCustomWizardMainForm {
    Q_OBJECT

public:
    explicit TfrmWizard23fr(QWidget* parent = nullptr);

    void PageModified(QObject* page) override;
    // Everything between creating the window and showing it: the caption,
    // the read-only mode, the driver, the pages and the model's tabs.
    void Prepare(bool readOnly, const EcrDriver& driver);

    QTabWidget* pagesInfo;
    // The tab sheet of that objectName (the table of tabs and pages names
    // them); asserted to exist.
    QWidget* sheet(const char* name) const;

    QPushButton* btnExport;
    QPushButton* btnImport;
    QPushButton* btnTest;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnApply;
    QPushButton* btnPrintClishe;
    QPushButton* btnPrintAdvertising;
    QPushButton* btnBarcodeManager;
    QPushButton* btnPictureManager;

public Q_SLOTS:
    void btnOKClick();
    void btnApplyClick();
    void btnExportClick();
    void btnImportClick();
    void btnTestClick();
    void btnPictureManagerClick();
    void btnBarcodeManagerClick();
    void btnPrintClisheClick();
    void btnPrintAdvertisingClick();

    // Creates the pages of the tab sheet that are not there yet, so that a
    // tab's pages exist from the moment it is shown; the pages of every pass
    // stay in the order of the page list.
    void CreateTabPages(const QWidget* sheet);

private:
    // The fixed size of the page control, the same for every tab: as high
    // as the tallest page needs, within the screen. Measured once for a
    // model, font, style, screen and build, with every page made, and
    // remembered (PageAreaMemory); later windows, in this process or a later
    // one, make only the pages of the tabs they show.
    void FixPageControlSize();
    // Hides "Налоги по секциям" for the models that keep taxes per department.
    void ApplyModel(int model);
    QWidget* addSheet(const char* name, const QString& caption);
    QPushButton* addButton(QWidget* parent, const char* name, const QString& caption);
    void buildClisheSheet();
    QLayout* buildButtonRow();
    void connectButtons();
    void updateExchangeButtons();

    QList<TCustomWizardForm*> pageSlots; // by the page list's order; null until made
};

// Sets enabled on every control below control, except the listed ones and
// what is inside them; panels and group boxes keep their own state, only their
// contents change. A tab widget is walked through its tab sheets.
void SetEnabledExcept(QWidget* control, const QList<QWidget*>& except, bool enabled);
