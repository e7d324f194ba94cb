#pragma once

#include "host/framework/Wizard_Routines.h"

#include <QString>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TZemProgressForm;
class ZemDateTimePicker;

// A page's settings table: each row names the purpose, the label and the
// editor of one setting and how its value becomes the editor's state and back.
// Reading and writing walk the rows in order, one progress step each, and
// every editor reports the user's changes to the page's ControlChange.
class WizardSettings {
public:
    explicit WizardSettings(TCustomWizardForm* page);

    // A list whose item index is the value.
    void indexList(int valuePurpose, QLabel* label, QComboBox* combo);
    // A decimal number shown as text in the general format.
    void numberText(int valuePurpose, QLabel* label, QLineEdit* edit);
    // A date kept as a caption in the short date format; empty text = no date.
    void dateCaption(int captionPurpose, QLabel* label, ZemDateTimePicker* picker);
    // Anything else: a step that reads and a step that writes.
    void custom(std::function<void()> read, std::function<void()> write);

    void read(TZemProgressForm& progress) const;
    void write(TZemProgressForm& progress) const;
    int count() const { return static_cast<int>(rows.size()); }

private:
    struct Row {
        std::function<void()> read;
        std::function<void()> write;
    };

    TCustomWizardForm* page;
    std::vector<Row> rows;
};

// A page that is its settings table: reading, writing and the step count
// follow the table, so the page only builds its controls and lists its rows.
class WizardTablePage : public TCustomWizardForm {
    Q_OBJECT

public:
    using TCustomWizardForm::TCustomWizardForm;

    void ReadSettings(TZemProgressForm& progress) override { settings.read(progress); }
    void WriteSettings(TZemProgressForm& progress) override { settings.write(progress); }
    int StepCount() const override { return settings.count(); }

protected:
    WizardSettings settings{this};
};
