#pragma once

#include "framework/WizardWindowBase.h"

#include <QList>
#include <QPushButton>
#include <QTabWidget>

namespace ecr {

// The settings window "Параметры оборудования": eighteen tabs of settings
// pages, the apply/OK/cancel buttons, export and import, and the service tools.
class WizardWindow : public WizardWindowBase {
    Q_OBJECT

public:
    explicit WizardWindow(QWidget* parent = nullptr);

    void pageModified(QObject* page) override;
    // Everything between creating the window and showing it: the caption,
    // the read-only mode, the driver, the pages and the model's tabs.
    void prepare(bool readOnly, const EcrDriver& driver);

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
    void applyChanges();
    void printHeader();

    // Creates the pages of the tab sheet that are not there yet, so that a
    // tab's pages exist from the moment it is shown; the pages of every pass
    // stay in the order of the page list.
    void createTabPages(const QWidget* sheet);

private Q_SLOTS:
    void applyAndClose();
    void exportToFile();
    void importFromFile();
    void openTestPrint();
    void openPictureManager();
    void openBarcodeManager();
    void printAdvertising();

private:
    // The fixed size of the page control, the same for every tab: as high
    // as the tallest page needs, within the screen. Measured once for a
    // model, font, style, screen and build, with every page made, and
    // remembered (PageAreaMemory); later windows, in this process or a later
    // one, make only the pages of the tabs they show.
    void fixPageControlSize();
    // Hides "Налоги по секциям" for the models that keep taxes per department.
    void applyModel(int model);
    QWidget* addSheet(const char* name, const QString& caption);
    QPushButton* addButton(QWidget* parent, const char* name, const QString& caption);
    void buildClisheSheet();
    QLayout* buildButtonRow();
    void connectButtons();
    void updateExchangeButtons();

    QList<SettingsPage*> pageSlots; // by the page list's order; null until made
};

// Sets enabled on every control below control, except the listed ones and
// what is inside them; panels and group boxes keep their own state, only their
// contents change. A tab widget is walked through its tab sheets.
void setEnabledExcept(QWidget* control, const QList<QWidget*>& except, bool enabled);

} // namespace ecr
