#pragma once

// Watches the wizard window of WizardShow from inside its modal loop: an
// event filter on the application sees each painting of the tab shown, and
// once the tab has been read and painted it runs the benchmark's next step.
// The steps run queued, after the painting, and no timer polls.

#include "window/WizardWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTabWidget>

#include <algorithm>
#include <functional>

using namespace ecr;

class WizardWatch : public QObject {
public:
    // Called with the window each time its shown tab has been read and
    // painted; it selects another tab or closes the window.
    using Step = std::function<void(WizardWindow*)>;

    explicit WizardWatch(Step step)
        : step(std::move(step)) {
        qApp->installEventFilter(this);
    }
    ~WizardWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* form = qobject_cast<WizardWindow*>(static_cast<QWidget*>(watched)->window());
        if (!form || watched != form->pagesInfo->currentWidget() || !tabRead(form) ||
            form->pagesInfo->currentIndex() == lastIndex)
            return false;
        lastIndex = form->pagesInfo->currentIndex();
        QMetaObject::invokeMethod(
            form, [this, form] { step(form); }, Qt::QueuedConnection);
        return false;
    }

    // A new window starts again.
    void restart() { lastIndex = -1; }

    static bool tabRead(const WizardWindow* form) {
        const QWidget* sheet = form->pagesInfo->currentWidget();
        return form->isEnabled() && std::none_of(form->Pages().begin(), form->Pages().end(),
                                                 [sheet](const SettingsPage* p) {
                                                     return p->needRead && isOnPage(p, sheet);
                                                 });
    }

private:
    Step step;
    int lastIndex = -1;
};
