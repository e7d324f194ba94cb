#pragma once

#include "controls/ButtonEdit.h"
#include "controls/SpinButtons.h"

#include <QPointer>

namespace ecr {

enum UpDownButtonsType { udtDiagonalSpin, udtMinusAndPlus };

// The base of the number edits: the visible text is always a well-formed
// number of the edit's kind. Every keystroke, cut, paste, clear and text set
// from code is checked after the fact and undone when the result is not
// acceptable; a value outside the bounds cannot leave the field. The up and
// down arrow keys and the embedded buttons step the value.
//
// valueChanged fires only after an accepted edit or step by the user, never for a
// text or value set from code. (textChanged of QLineEdit also reports changes
// that are undone at once; listen to valueChanged.)
//
// Write a number edit through Value, or through its own setText. A text set
// with the edit's signals blocked (setTextQuietly, a QSignalBlocker) is not
// checked until the edit's next event and may be shown until then; don't.
class NumberEdit : public ButtonEdit {
    Q_OBJECT
    Q_PROPERTY(bool Signed READ Signed WRITE setSigned)
    Q_PROPERTY(bool MaxBoundCheck READ MaxBoundCheck WRITE setMaxBoundCheck)
    Q_PROPERTY(bool MinBoundCheck READ MinBoundCheck WRITE setMinBoundCheck)
    Q_PROPERTY(bool UpDownButtons READ UpDownButtons WRITE setUpDownButtons)
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE setEditorEnabled)
    Q_PROPERTY(UpDownButtonsType UpDownType READ UpDownType WRITE setUpDownType)

public:
    explicit NumberEdit(QWidget* parent = nullptr);
    ~NumberEdit() override;

    bool Signed() const { return isSigned; }
    void setSigned(bool value) { isSigned = value; }
    bool MaxBoundCheck() const { return maxBoundCheck; }
    void setMaxBoundCheck(bool value) { maxBoundCheck = value; }
    bool MinBoundCheck() const { return minBoundCheck; }
    void setMinBoundCheck(bool value) { minBoundCheck = value; }
    bool UpDownButtons() const { return upDownButtons; }
    void setUpDownButtons(bool value);
    bool EditorEnabled() const { return editorEnabled; }
    void setEditorEnabled(bool value) { editorEnabled = value; }
    UpDownButtonsType UpDownType() const { return upDownType; }
    void setUpDownType(UpDownButtonsType value);

    DiagonalSpinButton* SpinButton() const { return spinButton; }
    MinusAndPlusButtons* ButtonPair() const { return buttonPair; }

    // Assigns a text from code: a text that is not acceptable (or out of the
    // bounds) is not taken, the previous text stays with all of it selected.
    void setText(const QString& text);

    // The value as a number; raises the conversion error when the text is not one.
    virtual double numberValue() const = 0;

    // The kind-specific checks.
    virtual bool validateDigits(int length, int dotPos, int intLen, int fracLen) const = 0;
    virtual bool validateValue(bool forceBounds) const = 0;
    virtual void stepUp() = 0;
    virtual void stepDown() = 0;

    bool validateText(const QString& text) const;

    // Leaving a number edit for button (a window's Cancel, which discards
    // what was typed) never checks the value. The button is forgotten when
    // it is destroyed.
    static void setSkipsValidation(QWidget* button);
    static bool skipsValidation(const QWidget* widget);
    // Shows "Введено некорректное число!" and puts the focus back, all selected.
    void showInvalidNumber();

Q_SIGNALS:
    void valueChanged();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Assigns text unless it equals the current one; from code it is checked.
    void assignText(const QString& text);

private:
    enum class Change { Key, Step, Edit, SetText };

    void createButtons();
    void buttonReport(QObject* sender);
    bool processChange(QEvent* event, Change kind);
    void textSetFromCode();
    bool accepts(Change kind) const;
    bool blocksLeaving(QWidget* receiver) const;

    QPointer<DiagonalSpinButton> spinButton;
    bool isSigned = false;
    bool busy = false;
    bool maxBoundCheck = false;
    bool minBoundCheck = false;
    bool upDownButtons = false;
    bool editorEnabled = true;
    UpDownButtonsType upDownType = udtDiagonalSpin;
    QPointer<MinusAndPlusButtons> buttonPair;
    QString lastText;
};

} // namespace ecr
