#pragma once

// The base of the main window: it owns the pages and runs their passes.

#include "core/EcrDriver.h"
#include "framework/PagesModelSource.h"
#include "framework/SettingsPage.h"

#include <QDialog>
#include <QList>

class QTabWidget;

namespace ecr {

// The base of the main window: the driver reference, the pages in creation
// order, the lazy read pass, the write pass and the remembered active tab.
class WizardWindowBase : public QDialog, public PagesModelSource {
    Q_OBJECT

public:
    explicit WizardWindowBase(QWidget* parent = nullptr);
    ~WizardWindowBase() override;

    EcrDriver Driver;
    int Model = 0; // the pages made from now on take it
    int pagesModel() const override { return Model; }

    virtual void pageModified(QObject* page);
    void readPages();
    void writePages();
    void invalidatePages(bool readNow);

    QTabWidget* pageTabs() const { return pageControl; }
    const QList<SettingsPage*>& Pages() const { return pages; }
    void addPage(SettingsPage* page) { pages.append(page); }
    // Puts the pages in the order of order (nulls in it are skipped), which
    // becomes the order of every pass, for a window that makes its pages
    // in another order; pages not in it follow in their own order.
    void orderPages(const QList<SettingsPage*>& order);

protected:
    // Called by the concrete window once its page control exists: the page
    // control takes part in every pass, and the last active tab is restored.
    void setPageControl(QTabWidget* control);
    void showEvent(QShowEvent* event) override;

private:
    bool hasUnreadPages(const QWidget* sheet) const;

    QTabWidget* pageControl = nullptr;
    QList<SettingsPage*> pages;
    bool readOnTabChange = false;
    bool passRunning = false;
};

// The main window that owns page. A page outside a wizard window is a
// programming error (asserted); nullptr then in a release build.
WizardWindowBase* OwnerMainForm(const SettingsPage* page);

} // namespace ecr
