#pragma once

#include "core/NodeStates.h"

#include <QChar>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <QComboBox>

class QAbstractButton;
class QLineEdit;
class QTreeWidgetItem;

namespace ecr {

// Small stateless helpers shared by the windows and pages.

// --- Combo boxes -----------------------------------------------------------
// An index list stores the register's value as the item's position; a value
// list attaches it to each item in Qt::UserRole. A combo filled or selected
// from code reports no change.

// Sizes combo to its items: DropDownList's rule, or QComboBox's policy on
// another combo.
void setComboWidthToContents(QComboBox* combo);

// Fills an index list; it is left with no selection.
void setComboItems(QComboBox* combo, const QStringList& texts);
// Appends an item of a value list; a combo filled this way starts with no
// selection.
void addComboValue(QComboBox* combo, const QString& text, int value);
// Gives to the items of from, texts and attached values, with no selection.
void copyComboItems(const QComboBox* from, QComboBox* to);
// Selects index; an index outside the items leaves no selection.
void setItemIndexQuietly(QComboBox* combo, int index);
// Selects the first item carrying value; no selection when none does.
void selectComboValue(QComboBox* combo, int value);
// The selected item's value; with no selection the first item's; 0 when empty.
int ComboValue(const QComboBox* combo);

// --- Setters that report no change ------------------------------------------
void setCheckedQuietly(QAbstractButton* button, bool checked);
// Not for the number edits (NumberEdit): they are written through
// Value, and a text set behind their back with the signals blocked is checked
// only at the edit's next event.
void setTextQuietly(QLineEdit* edit, const QString& text);

// --- Finding a control -------------------------------------------------------
// control itself when its native window is handle, else the first match in
// its child widgets, depth first in creation order; nullptr when none. Only
// widgets that already have a native window can match (none is created).
QWidget* FindControlByHandle(QWidget* control, WId handle);

// --- Three-state tree checks (states in core/NodeStates.h) -------------------
int nodeState(const QTreeWidgetItem* node);
void setNodeState(QTreeWidgetItem* node, int state);

// Recomputes node's state from its children, then its parent's, up to the
// root; nothing for nullptr.
void updateParentStates(QTreeWidgetItem* node);
// Sets state on node and on every descendant, skipping fixed nodes (the
// descendants of a fixed node are still set).
void setSubtreeState(int state, QTreeWidgetItem* node);
// Checked or partly -> unchecked subtree; unchecked -> checked subtree; then
// the parent chain is recomputed.
void ToggleNodeState(QTreeWidgetItem* node);

// --- Numeric key filter -------------------------------------------------------
// Decides whether key, typed into edit before it is inserted, keeps the text a
// number within the digit limits and [minimum, maximum]. A rejected key is set
// to QChar(). A key that would empty the edit puts minimum into it, selected,
// and is rejected. Backspace is QChar(8). Returns whether the key is accepted.
bool NumericKeyFilter(QLineEdit* edit, QChar& key, int maxIntDigits, int maxFracDigits,
                      double minimum, double maximum);

} // namespace ecr
