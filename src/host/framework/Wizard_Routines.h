#pragma once

#include "driver/EcrDriver.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class QTabWidget;
class TCustomWizardMainForm;
class TZemProgressForm;

// How a page fills its parent: stacked at the top below the pages already
// there, or taking the whole parent.
enum class TPageAlign { Top, Client };

// The base of every settings page. The main window decides when a page reads
// and writes; the page only knows how.
class TCustomWizardForm : public QWidget {
    Q_OBJECT

public:
    // Creates the page on parent; the window that contains parent becomes the
    // page's owner and lists the page in creation order.
    TCustomWizardForm(QWidget* parent, TPageAlign align);

    bool Modified = false; // holds user changes not yet written
    bool NeedRead = true;  // must be read from the device before it is shown

    virtual void ReadSettings(TZemProgressForm& progress) = 0;
    virtual void WriteSettings(TZemProgressForm& progress) = 0;
    virtual int StepCount() const = 0;

public Q_SLOTS:
    // The change handler of every editor of the page.
    void ControlChange();

protected:
    // The driver of the owning main window.
    const EcrDriver& Driver() const;
};

// The base of the main window: the driver reference, the pages in creation
// order, the lazy read pass, the write pass and the remembered active tab.
class TCustomWizardMainForm : public QDialog {
    Q_OBJECT

public:
    explicit TCustomWizardMainForm(QWidget* parent = nullptr);
    ~TCustomWizardMainForm() override;

    EcrDriver Driver;

    virtual void PageModified(QObject* page);
    void ReadPages();
    void WritePages();
    void InvalidatePages(bool readNow);

    QTabWidget* PageControl() const { return pageControl; }
    const QList<TCustomWizardForm*>& Pages() const { return pages; }
    void AddPage(TCustomWizardForm* page) { pages.append(page); }

protected:
    // Called by the concrete window once its page control exists: the page
    // control takes part in every pass, and the last active tab is restored.
    void SetPageControl(QTabWidget* control);
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* pageControl = nullptr;
    QList<TCustomWizardForm*> pages;
    bool readOnTabChange = false;
    bool passRunning = false;
};

// The main window that owns page; raises when it is not a wizard main window.
TCustomWizardMainForm* OwnerMainForm(const TCustomWizardForm* page);

// True when parent is somewhere up the parent chain of control.
bool IsOnPage(const QWidget* control, const QWidget* parent);
