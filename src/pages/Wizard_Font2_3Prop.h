#pragma once

#include "framework/SettingsTable.h"

class QComboBox;

// Brightness, line spacing, font and its multipliers for the receipt tape
// (ЧЛ) and the journal tape (КЛ), and the tape width in characters.
class TfrmWizard_Font2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_Font2_3Prop(QWidget* parent, TPageAlign align);

public Q_SLOTS:
    // A receipt font picked by the user: the tape width must still be one
    // the register offers, else the widest is taken and the user told.
    // Runs after ControlChange, which marks the page modified.
    void cbFontReceiptChange();

private:
    // The widths of the model's tape, keeping the width chosen when it is one.
    void RebuildWidthList();

    QComboBox* cbWidthLength;
};
