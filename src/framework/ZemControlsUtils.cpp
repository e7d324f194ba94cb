/*
 * Helpers for Qt controls: a drop-down list that can size itself to its items, setters that change
 * a control without emitting its signals, a search for a widget by window handle, check states in
 * a tree, and a key filter for number fields. The combo helpers share one convention: an item's
 * integer value lies under Qt::UserRole, and index -1 means that nothing is selected. In the tree,
 * a change is pushed down to the descendants first and then summed up through the ancestors.
 */
#include "framework/ZemControlsUtils.h"

#include "core/LocaleFormat.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidgetItem>

ZemDropDownList::ZemDropDownList(QWidget* parent)
    : QComboBox(parent) {
    // Makes the layout ask for the size hint again when the items change. The connections go to
    // the model present at construction; one set later through setModel is not followed.
    const auto itemsChanged = [this] {
        if (sizedToContents())
            updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, itemsChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, itemsChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, itemsChanged);
}

void ZemDropDownList::setWidthRule(Width rule) {
    widthRule = rule;
    updateGeometry();
}

// Either switch is enough: the list's own width rule or Qt's size adjust policy.
bool ZemDropDownList::sizedToContents() const {
    return widthRule == Width::Contents || sizeAdjustPolicy() == QComboBox::AdjustToContents;
}

QSize ZemDropDownList::sizeHint() const {
    // Without a text width QComboBox leaves the width of its invalid size, -1.
    return hintForTextWidth(sizedToContents() ? contentsWidth() : -1);
}

// Keeps a layout from squeezing the list below its hint, unless an explicit minimum width is set.
QSize ZemDropDownList::minimumSizeHint() const {
    return sizeHint();
}

int ZemDropDownList::contentsWidth() const {
    const QFontMetrics metrics = fontMetrics();
    // An empty list still gets a usable width, that of seven "x" characters.
    if (count() == 0)
        return 7 * metrics.horizontalAdvance(QLatin1Char('x'));
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width = std::max(width, metrics.boundingRect(itemText(i)).width());
    return width;
}

// As QComboBox computes its hint from the text width: a line of text (room
// for an icon), then what the style adds around it.
QSize ZemDropDownList::hintForTextWidth(int width) const {
    ensurePolished();
    const int textHeight = std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2;
    // Sizing to contents leaves the icon out of the height: with a font height of 12 and an icon
    // of 16, textHeight is 14 + 2 = 16, and the result is 16 when sized to contents but 18
    // otherwise.
    const int height =
        sizedToContents() ? textHeight : std::max(textHeight, iconSize().height() + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
}

void SetComboWidthToContents(QComboBox* combo) {
    if (auto* list = dynamic_cast<ZemDropDownList*>(combo))
        list->setWidthRule(ZemDropDownList::Width::Contents);
    else
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void SetComboItems(QComboBox* combo, const QStringList& texts) {
    // Blocks the combo's own signals until return; those of its model still fire, so a
    // ZemDropDownList keeps following its items.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(texts);
    // Filling an empty combo selects its first item, so the selection is cleared afterwards.
    combo->setCurrentIndex(-1);
}

void AddComboValue(QComboBox* combo, const QString& text, int value) {
    const QSignalBlocker blocker(combo);
    const int selected = combo->currentIndex();
    combo->addItem(text, value);
    combo->setCurrentIndex(selected); // QComboBox selects a first item by itself
}

// Copies texts and values only. The two combos must differ, because the target is emptied before
// the source is read.
void CopyComboItems(const QComboBox* from, QComboBox* to) {
    const QSignalBlocker blocker(to);
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->itemText(i), from->itemData(i, Qt::UserRole));
    to->setCurrentIndex(-1);
}

void SetItemIndexQuietly(QComboBox* combo, int index) {
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

// A value that no item has makes findData return -1, which clears the selection; among duplicates
// the first match wins.
void SelectComboValue(QComboBox* combo, int value) {
    SetItemIndexQuietly(combo, combo->findData(value, Qt::UserRole));
}

// Falls back to the first item when nothing is selected: with values 5 and 7, selecting 9 clears
// the selection and this then returns 5. An empty list gives 0.
int ComboValue(const QComboBox* combo) {
    if (combo->count() == 0)
        return 0;
    const int index = combo->currentIndex() >= 0 ? combo->currentIndex() : 0;
    return combo->itemData(index, Qt::UserRole).toInt();
}

void SetCheckedQuietly(QAbstractButton* button, bool checked) {
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

void SetTextQuietly(QLineEdit* edit, const QString& text) {
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

QWidget* FindControlByHandle(QWidget* control, WId handle) {
    if (!control || handle == 0)
        return nullptr;
    // internalWinId() does not create a native window as winId() would; a widget without one
    // reports 0, which the check above has ruled out as a handle.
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

int NodeState(const QTreeWidgetItem* node) {
    return node->data(0, StateIndexRole).toInt();
}

void SetNodeState(QTreeWidgetItem* node, int state) {
    node->setData(0, StateIndexRole, state);
}

// Works from node up to the root, so each level is computed from children that are already up to
// date. Pass the parent of the changed node, as a leaf would be given the state of an empty set.
void UpdateParentStates(QTreeWidgetItem* node) {
    for (; node; node = node->parent()) {
        QSet<int> states;
        for (int i = 0; i < node->childCount(); ++i)
            states.insert(NodeState(node->child(i)));
        SetNodeState(node, ChildrenState(states));
    }
}

void SetSubtreeState(int state, QTreeWidgetItem* node) {
    if (!node)
        return;
    // A fixed node keeps its state, but its children are still visited.
    if (NodeState(node) != StateFixed)
        SetNodeState(node, state);
    for (int i = 0; i < node->childCount(); ++i)
        SetSubtreeState(state, node->child(i));
}

void ToggleNodeState(QTreeWidgetItem* node) {
    if (!node)
        return;
    switch (NodeState(node)) {
    // A partly checked node is cleared first; it takes a second toggle to check everything below
    // it.
    case StateChecked:
    case StatePartly:
        SetSubtreeState(StateUnchecked, node);
        break;
    case StateUnchecked:
        SetSubtreeState(StateChecked, node);
        break;
    default:
        break;
    }
    UpdateParentStates(node->parent());
}

// Builds the text that the key would produce and judges that. True lets the key through for the
// edit to apply; a refusal returns false and nulls key. With a maximum of 100, typing 5 after "12"
// gives 125 and is refused.
bool NumericKeyFilter(QLineEdit* edit, QChar& key, int maxIntDigits, int maxFracDigits,
                      double minimum, double maximum) {
    QString text = edit->text();
    int caret = edit->cursorPosition();
    const bool hadSelection = edit->hasSelectedText();
    if (hadSelection) {
        caret = edit->selectionStart();
        text.remove(caret, edit->selectedText().size());
    }
    // Character 8 is Backspace; with a selection, removing the selected text above was already its
    // whole effect.
    if (key == QChar(8)) {
        if (caret > 0 && !hadSelection)
            text.remove(caret - 1, 1);
    } else {
        text.insert(caret, key);
    }

    const QLocale locale = NumberLocale();
    // The field is not left empty: it shows the minimum, selected so that the next digit replaces
    // it. The key is nulled because its work is done here.
    if (text.isEmpty()) {
        edit->setText(FloatToText(minimum));
        edit->selectAll();
        key = QChar();
        return false;
    }

    const qsizetype separator = text.indexOf(locale.decimalPoint());
    // Counts every character before the separator, so a minus sign uses up one of maxIntDigits.
    // "12.34" with a point as separator has 2 integer digits and 5 - 2 - 1 = 2 fractional ones.
    const qsizetype intDigits = separator < 0 ? text.size() : separator;
    const qsizetype fracDigits =
        separator < 0 ? 0 : text.size() - separator - locale.decimalPoint().size();
    bool ok = intDigits <= maxIntDigits && fracDigits <= maxFracDigits;
    if (ok) {
        double value = 0;
        ok = ParseFloat(text, value) && value >= minimum && value <= maximum;
    }
    if (!ok)
        key = QChar();
    return ok;
}
