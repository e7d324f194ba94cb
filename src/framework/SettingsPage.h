#pragma once

// The page framework: the base of every settings page.
//
// How to add a page:
// 1. Derive the page from WizardTablePage (framework/SettingsTable.h) and
//    give it its objectName (frmWizard_...), by which tests, hosts and the
//    remembered tab find it.
// 2. In its constructor declare its settings through a form
//    (framework/SettingsForm.h), one call a setting in the page's read order:
//        form.indexList(56, "lblPrintCashierName", "Имя кассира:",
//                       "cbPrintCashierName", places);
//        form.checkBox(303, "chkQR", "Печать QR-кода с реквизитами чека");
//    Each call makes, names and places the label and the editor and adds
//    the row to `settings`, which reads, writes, counts the steps, greys out
//    what the register lacks and lists the page in the catalogue. A rule of
//    the page's own is a row modifier (onlyForModels, mapRead, afterRead,
//    ...), or a custom row where the setting is unlike any row kind; Model()
//    and isModel() answer model questions.
// 3. The page reaches the register only through its rows or access() (the
//    access layer), never through the driver.
// 4. Register it with one entry in the table of tabs and pages
//    (window/WizardPages.cpp): on its tab, with its place in the passes.
// 5. Test it against the emulator: the purposes read and written, in order,
//    and a device error at each of its calls (tests/support/PageFaults.h).

#include "core/EcrDriver.h"
#include "driver/SettingsAccess.h"
#include "framework/PagesModelSource.h"

#include <QList>
#include <QWidget>

#include <initializer_list>

class QTabWidget;

namespace ecr {

class SettingsTable;
class ProgressWindow;

// How a page fills its parent: stacked at the top below the pages already
// there, or taking the whole parent.
enum class PageAlign { Top, Client };

// The base of every settings page. The main window decides when a page reads
// and writes; the page only knows how.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    // Creates the page on parent; the window that contains parent becomes the
    // page's owner and lists the page in creation order.
    SettingsPage(QWidget* parent, PageAlign align);

    bool modified = false; // holds user changes not yet written
    bool needRead = true;  // must be read from the device before it is shown

    virtual void readSettings(ProgressWindow& progress) = 0;
    virtual void writeSettings(ProgressWindow& progress) = 0;
    virtual int stepCount() const = 0;
    // The page's settings table, for the catalogue; nullptr for none.
    virtual const SettingsTable* Settings() const { return nullptr; }

    // The access layer on the owning window's driver.
    SettingsAccessor access() const;
    // The register's model number, known when the page is created: that of
    // the nearest PagesModelSource up the parent chain, 0 without one.
    int Model() const { return model; }
    // Whether the model's low 8 bits are one of models.
    bool isModel(std::initializer_list<int> models) const;

public Q_SLOTS:
    // The change handler of every editor of the page; a page with rules of
    // its own on a change extends it.
    virtual void markModified();

private:
    int model = 0;
};

// The models that keep their taxes per department (compared by the low 8
// bits): the window hides "Налоги по секциям" for them, and the cashiers,
// departments and taxes pages take their shape from it.
bool isDepartmentTaxModel(int model);

// The models 47, 51, 52, 53, 54 and 75 (by the low 8 bits), which share the
// second set of print options: the cut list's order, the permission items of
// "Печать" and no additional header lines.
bool isPrintSetBModel(int model);

// True when parent is somewhere up the parent chain of control.
bool isOnPage(const QWidget* control, const QWidget* parent);

} // namespace ecr
