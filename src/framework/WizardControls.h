#pragma once

// Small factories for the controls of settings pages: each names the control
// as the page's table names it, so pages stay a list of their settings.

#include <QString>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;

namespace ecr {

class IntNumberEdit;
class DatePicker;

// The usual width of a page's editors.
inline constexpr int UsualEditorWidth = 164;
// The object, named name: new QLabel(text, parent) with its objectName in one
// expression.
template <class T> T* named(T* object, const char* name) {
    object->setObjectName(QLatin1String(name));
    return object;
}

QWidget* newPanel(QWidget* parent, const char* name);
// A borderless scroll box whose contents follow its width (and, with
// horizontal false, never scroll sideways). It is no Tab stop of its own:
// Tab goes to its first field, and the box scrolls to the field with the focus.
QScrollArea* newScrollBox(QWidget* parent, const char* name, bool horizontal = true);
QGroupBox* newGroupBox(QWidget* parent, const char* name, const QString& title);
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text);
// A drop-down list (no typing) of the usual editor width.
QComboBox* newDropDownList(QWidget* parent, const char* name);
QLineEdit* newEdit(QWidget* parent, const char* name);
// A check box with its text on the left and the box on the right.
QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text);
// A whole-number edit of at most digits digits (the sign not counted) whose
// Value is clamped into [minimum, maximum], unsigned, checking its bounds on
// leaving the field, showing value.
IntNumberEdit* newIntNumberEdit(QWidget* parent, const char* name, int digits, int minimum,
                                int maximum, int value, bool upDownButtons = false);
// A check box whose caption starts at its left edge and wraps when narrow,
// its box at the right edge, so that the boxes of a column line up and long
// captions fit (newCheckBox keeps the caption on one line beside the box).
QCheckBox* newLeftCaptionCheckBox(QWidget* parent, const char* name, const QString& text);
// A date picker with a check box, inside its own borderless panel.
DatePicker* newDatePicker(QWidget* parent, const char* panelName, const char* name);

// The rows of a two-column grid of labelled drop-down lists, made in the
// grid's widget and named as the page names them; each list is as wide as
// its items need, and at least minimumWidth where one is given.
class ListRows {
public:
    explicit ListRows(QGridLayout* grid, int minimumWidth = 0);
    void add(QLabel*& label, const char* labelName, const QString& text, QComboBox*& combo,
             const char* comboName);
    // The rows added so far, which is also the grid row after them.
    int count() const { return rows; }

private:
    QGridLayout* grid;
    int minimumWidth;
    int rows = 0;
};

} // namespace ecr
