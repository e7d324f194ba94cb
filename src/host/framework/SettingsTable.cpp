/*
 * Ties the editors of a settings page to the settings of the device through an ordered list of
 * rows, each holding one closure that reads and one that writes. The adding methods connect an
 * editor to the page's change handler and append its row. The read and write passes later run the
 * closures in that same order and step the progress window after each.
 */
#include "host/framework/SettingsTable.h"

#include "driver/SettingsAccess.h"
#include "host/framework/Wizard_Routines.h"
#include "host/framework/ZemControlsUtils.h"
#include "host/framework/ZemProgressForm.h"
#include "platform/LocaleFormat.h"
#include "platform/ZemDateTimePicker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {
// Looked up on every access through the owning main window, so a row uses the driver that window
// holds at the time of the pass, not the one it held when the row was added.
const EcrDriver& driverOf(const TCustomWizardForm* page) {
    return OwnerMainForm(page)->Driver;
}

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

WizardSettings::WizardSettings(TCustomWizardForm* page)
    : page(page) {}

void WizardSettings::indexList(int purpose, QLabel* label, QComboBox* combo) {
    QObject::connect(combo, &QComboBox::currentIndexChanged, page,
                     &TCustomWizardForm::ControlChange);
    // The closures copy the pointers, not the widgets, so the page, label and editor must live as
    // long as a pass can run.
    rows.push_back({[=, this] {
                        SetItemIndexQuietly(combo, roundHalfEven(GetValueByPurpose(
                                                       purpose, driverOf(page), {label, combo})));
                    },
                    [=, this] {
                        // A register value that matched no item shows no selection; the
                        // register keeps it, rather than receiving a value nobody chose.
                        if (combo->currentIndex() >= 0)
                            SetValueByPurpose(purpose, driverOf(page), combo->currentIndex());
                    }});
}

void WizardSettings::numberText(int purpose, QLabel* label, QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textChanged, page, &TCustomWizardForm::ControlChange);
    rows.push_back(
        {[=, this] {
             SetTextQuietly(edit,
                            FloatToText(GetValueByPurpose(purpose, driverOf(page), {label, edit})));
         },
         [=, this] { SetValueByPurpose(purpose, driverOf(page), TextToFloat(edit->text())); }});
}

void WizardSettings::dateCaption(int purpose, QLabel* label, ZemDateTimePicker* picker) {
    QObject::connect(picker, &ZemDateTimePicker::changed, page, &TCustomWizardForm::ControlChange);
    rows.push_back({[=, this] {
                        QString text;
                        GetCaptionByPurpose(purpose, driverOf(page), {label, picker}, 0, text);
                        if (text.isEmpty()) {
                            picker->setChecked(false);
                            return;
                        }
                        picker->setDate(TextToDate(text));
                        picker->setChecked(true);
                    },
                    [=, this] {
                        // The reverse of the read step: an unticked picker writes an empty
                        // caption, which the next read shows as unticked again.
                        const QString text =
                            picker->isChecked() ? DateToText(picker->date()) : QString();
                        SetCaptionByPurpose(purpose, text, driverOf(page));
                    }});
}

void WizardSettings::custom(std::function<void()> read, std::function<void()> write) {
    // No change signal is connected here, so the caller connects its own editors. Both functions
    // must be set, because calling an empty std::function throws.
    rows.push_back({std::move(read), std::move(write)});
}

void WizardSettings::read(TZemProgressForm& progress) const {
    // An exception from a row ends the pass: the rows after it are not read and their steps are
    // not counted.
    for (const Row& row : rows) {
        row.read();
        progress.Step(1);
    }
}

void WizardSettings::write(TZemProgressForm& progress) const {
    // The order in which the page added its rows is the order in which the values are written; if
    // a row throws, the ones before it have already been written.
    for (const Row& row : rows) {
        row.write();
        progress.Step(1);
    }
}
