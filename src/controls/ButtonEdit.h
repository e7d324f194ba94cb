#pragma once

#include <QLineEdit>

namespace ecr {

class EditButton;

// A single-line edit that hosts small square buttons at its right edge and
// keeps its text out from under them. Tabbing into it (or focusing it from
// code) selects its text; clicking into it does not.
class ButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit ButtonEdit(QWidget* parent = nullptr);

    // The embedded buttons, in the order they were created.
    QList<EditButton*> Buttons() const;
    // Places the visible buttons from the right edge leftwards, each as wide
    // as the edit's inner height, and narrows the text area by their widths.
    void arrangeButtons();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Whether the other side of a focus change is a control of this program
    // (window activation and popups are not).
    static bool focusFromOwnControl(const QFocusEvent* event);
};

} // namespace ecr
