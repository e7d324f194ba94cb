#include "framework/LabelBuddies.h"

#include "framework/SettingsTable.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace ecr {

namespace {

// The widget a click on a buddy's label focuses: the buddy, or for a
// composite editor (a date picker) its first field that takes a click.
QWidget* focusTarget(QWidget* buddy) {
    if (!buddy || !buddy->isEnabled() || !buddy->isVisible())
        return nullptr;
    if (buddy->focusPolicy() & Qt::ClickFocus)
        return buddy;
    for (QWidget* child : buddy->findChildren<QWidget*>()) {
        if (child->isEnabled() && child->isVisible() && (child->focusPolicy() & Qt::ClickFocus))
            return child;
    }
    return nullptr;
}

// A click on a label focuses the label's buddy, as on the platforms where a
// label is part of its field. Owned by the label.
class BuddyClickFocus : public QObject {
public:
    explicit BuddyClickFocus(QLabel* label)
        : QObject(label) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            if (QWidget* field = focusTarget(static_cast<QLabel*>(watched)->buddy()))
                field->setFocus(Qt::MouseFocusReason);
        }
        return QObject::eventFilter(watched, event);
    }
};

// The label's text as a screen reader says it: no mnemonic marks, one line.
QString spokenText(const QLabel* label) {
    QString text = label->text();
    text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    return text.replace(QStringLiteral("&&"), QStringLiteral("&")).simplified();
}

// A check box or button names itself by its own text.
bool namesItself(const QWidget* editor) {
    const auto* button = qobject_cast<const QAbstractButton*>(editor);
    return button && !button->text().isEmpty();
}

// The caption of the tab that shows page, or an empty text.
QString tabCaption(QWidget* page) {
    for (QWidget* sheet = page; sheet; sheet = sheet->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(sheet->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(sheet) >= 0)
            return tabs->tabText(tabs->indexOf(sheet)).remove(u'&');
    }
    return {};
}

void nameByLabel(QLabel* label, QWidget* editor) {
    if (!label->buddy()) {
        label->setBuddy(editor);
        new BuddyClickFocus(label);
    }
    // Qt finds a buddy label among the editor's siblings only.
    const bool found = label->buddy() == editor && label->parentWidget() == editor->parentWidget();
    if (!found && editor->accessibleName().isEmpty())
        editor->setAccessibleName(spokenText(label));
}

} // namespace

void nameEditorsByLabel(const SettingRow& row, QWidget* page) {
    for (QWidget* control : row.controls) {
        if (!control || qobject_cast<QLabel*>(control) || namesItself(control))
            continue;
        if (row.label)
            nameByLabel(row.label, control);
    }
    if (row.grid && row.grid->accessibleName().isEmpty())
        row.grid->setAccessibleName(row.label ? spokenText(row.label) : tabCaption(page));
}

} // namespace ecr
