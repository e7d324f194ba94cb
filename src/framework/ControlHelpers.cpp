/*
 * Fills, selects and reads widgets from code without reporting a change, and keeps tree check
 * states and typed numbers consistent. The setters block signals only for their own duration, and
 * combo values travel in Qt::UserRole. Tree states live in the items' own data under
 * StateIndexRole: a toggle first writes down through the subtree, then recomputes upwards from the
 * parent. Nothing is remembered between calls.
 */
#include "framework/ControlHelpers.h"

#include "core/LocaleFormat.h"
#include "framework/DropDownList.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

namespace ecr {

void setComboWidthToContents(QComboBox* combo) {
    // DropDownList has no Q_OBJECT, so qobject_cast could not tell it from a plain QComboBox.
    if (auto* list = dynamic_cast<DropDownList*>(combo))
        list->setWidthRule(DropDownList::Width::Contents);
    else
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void setComboItems(QComboBox* combo, const QStringList& texts) {
    // This silences the combo but not its model, so a DropDownList still hears its rows change and
    // measures itself again.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(texts);
    combo->setCurrentIndex(-1);
}

void addComboValue(QComboBox* combo, const QString& text, int value) {
    const QSignalBlocker blocker(combo);
    const int selected = combo->currentIndex();
    combo->addItem(text, value);
    combo->setCurrentIndex(selected); // QComboBox selects a first item by itself
}

void copyComboItems(const QComboBox* from, QComboBox* to) {
    const QSignalBlocker blocker(to);
    // from and to must be different combos, because clearing first would leave nothing to copy.
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->itemText(i), from->itemData(i, Qt::UserRole));
    to->setCurrentIndex(-1);
}

void setItemIndexQuietly(QComboBox* combo, int index) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void selectComboValue(QComboBox* combo, int value) {
    setItemIndexQuietly(combo, combo->findData(value, Qt::UserRole));
}

int ComboValue(const QComboBox* combo) {
    if (combo->count() == 0)
        return 0;
    const int index = combo->currentIndex() >= 0 ? combo->currentIndex() : 0;
    // An item without an attached value also gives 0, since toInt turns an invalid QVariant into
    // 0.
    return combo->itemData(index, Qt::UserRole).toInt();
}

void setCheckedQuietly(QAbstractButton* button, bool checked) {
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

void setTextQuietly(QLineEdit* edit, const QString& text) {
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

QWidget* FindControlByHandle(QWidget* control, WId handle) {
    // Widgets without a native window have the internal id 0, so a zero handle would match the
    // first of them.
    if (!control || handle == 0)
        return nullptr;
    if (control->internalWinId() == handle)
        return control;
    for (QObject* child : control->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            if (QWidget* found = FindControlByHandle(widget, handle))
                return found;
        }
    }
    return nullptr;
}

int nodeState(const QTreeWidgetItem* node) {
    return node->data(0, StateIndexRole).toInt();
}

void setNodeState(QTreeWidgetItem* node, int state) {
    node->setData(0, StateIndexRole, state);
}

void updateParentStates(QTreeWidgetItem* node) {
    // Each level is computed from the one just written below it, so the children must have their
    // final states before the call.
    for (; node; node = node->parent()) {
        QSet<int> states;
        for (int i = 0; i < node->childCount(); ++i)
            states.insert(nodeState(node->child(i)));
        setNodeState(node, ChildrenState(states));
    }
}

void setSubtreeState(int state, QTreeWidgetItem* node) {
    if (!node)
        return;
    if (nodeState(node) != StateFixed)
        setNodeState(node, state);
    for (int i = 0; i < node->childCount(); ++i)
        setSubtreeState(state, node->child(i));
}

void ToggleNodeState(QTreeWidgetItem* node) {
    if (!node)
        return;
    switch (nodeState(node)) {
    case StateChecked:
    // A partly checked node is cleared first: with one plain child checked and one unchecked, the
    // first toggle unchecks both and the next checks both.
    case StatePartly:
        setSubtreeState(StateUnchecked, node);
        break;
    case StateUnchecked:
        setSubtreeState(StateChecked, node);
        break;
    default:
        break;
    }
    updateParentStates(node->parent());
}

bool NumericKeyFilter(QLineEdit* edit, QChar& key, int maxIntDigits, int maxFracDigits,
                      double minimum, double maximum) {
    QString text = edit->text();
    int caret = edit->cursorPosition();
    const bool hadSelection = edit->hasSelectedText();
    if (hadSelection) {
        // The key would replace the selection, so it is tried with the selected text gone and the
        // caret at its start.
        caret = edit->selectionStart();
        text.remove(caret, edit->selectedText().size());
    }
    if (key == QChar(8)) {
        // With a selection, Backspace has already done its work above; at position 0 it has
        // nothing to remove.
        if (caret > 0 && !hadSelection)
            text.remove(caret - 1, 1);
    } else {
        text.insert(caret, key);
    }

    const QLocale locale = numberLocale();
    if (text.isEmpty()) {
        edit->setText(floatToText(minimum));
        edit->selectAll();
        // The key must be dropped here, or it would act on the minimum that has just been
        // selected.
        key = QChar();
        return false;
    }

    // For 12, a one-character separator and 345, the position is 2: 2 integer digits and 6 - 2 - 1
    // = 3 fractional ones. A leading minus counts as an integer digit.
    const qsizetype separator = text.indexOf(locale.decimalPoint());
    const qsizetype intDigits = separator < 0 ? text.size() : separator;
    const qsizetype fracDigits =
        separator < 0 ? 0 : text.size() - separator - locale.decimalPoint().size();
    bool ok = intDigits <= maxIntDigits && fracDigits <= maxFracDigits;
    if (ok) {
        double value = 0;
        ok = parseFloat(text, value) && value >= minimum && value <= maximum;
    }
    if (!ok)
        key = QChar();
    return ok;
}

} // namespace ecr
