#pragma once

#include "framework/SettingsTable.h"

class QComboBox;

namespace ecr {

// Brightness, line spacing, font and its multipliers for the receipt tape
// (ЧЛ) and the journal tape (КЛ), and the tape width in characters.
class FontPage : public WizardTablePage {
    Q_OBJECT

public:
    FontPage(QWidget* parent, PageAlign align);

private Q_SLOTS:
    // A receipt font picked by the user: the tape width must still be one
    // the register offers, else the widest is taken and the user told.
    // Runs after markModified, which marks the page modified.
    void updateWidthList();

private:
    // The widths of the model's tape, keeping the width chosen when it is one.
    void rebuildWidthList();

    QComboBox* cbWidthLength;
};

} // namespace ecr
