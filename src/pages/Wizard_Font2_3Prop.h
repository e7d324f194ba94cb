#pragma once

#include "framework/SettingsTable.h"

class QComboBox;
class QLabel;

// Brightness, line spacing, font and its multipliers for the receipt tape
// (ЧЛ) and the journal tape (КЛ), and the tape width in characters.
class TfrmWizard_Font2_3Prop : public WizardTablePage {
    Q_OBJECT

public:
    TfrmWizard_Font2_3Prop(QWidget* parent, TPageAlign align);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblBrightReceipt;
    QComboBox* cbBrightReceipt;
    QComboBox* cbBrightJourn;
    QLabel* lblLineSpacingReceipt;
    QComboBox* cbLineSpacingReceipt;
    QComboBox* cbLineSpacingJourn;
    QLabel* lblFontReceipt;
    QComboBox* cbFontReceipt;
    QComboBox* cbFontJourn;
    QLabel* lblMulerFontVertReceipt;
    QComboBox* cbMulerFontVertReceipt;
    QComboBox* cbMulerFontVertJourn;
    QLabel* lblMulerFontHorz;
    QComboBox* cbMulerFontHorz;
    QComboBox* cbMulerFontJrnHorz;
    QLabel* lblWidthLength;
    QComboBox* cbWidthLength;

public Q_SLOTS:
    void FormCreate();
    // A receipt font picked by the user: the tape width must still be one
    // the register offers, else the widest is taken and the user told.
    // Runs after ControlChange, which marks the page modified.
    void cbFontReceiptChange();

private:
    void buildControls();
    // The widths of the model's tape, keeping the width chosen when it is one.
    void RebuildWidthList();
};
