#pragma once

// Which settings each emulated register model has, with their defaults and
// limits: what a register of that model would hold when new.
//
// A setting a model lacks is simply absent from its profile; the register
// answers NotSupportedCode for it. List settings (cashiers, departments,
// header lines, tax names, payment names, discounts) hold exactly as many
// consecutive purposes as the model has entries, so reading them one after
// the other stops at the first absent purpose.
//
// Model rules look at the low 8 bits of the model number, as the wizard does;
// the profile keeps the whole number.

#include <QList>
#include <QString>

namespace ecremu {

// A numeric setting addressed by its value purpose.
struct ValueSetting {
    int purpose;
    double defaultValue;
    double minimum;
    double maximum;
    // Decimal places the setting keeps: 0 for every integral setting (lists,
    // flags, counts), 2 for percentages and tax rates.
    int decimals = 0;
    // The values a list offers when they are not every integer of
    // [minimum, maximum] (attached values such as 0, 1, 3); empty otherwise.
    QList<int> choices = {};
    // The register shows the setting but keeps it: a write answers ReadOnlyCode.
    bool readOnly = false;
};

// A text setting addressed by its caption purpose.
struct CaptionSetting {
    int purpose;
    QString defaultText;
    int maxLength; // what MaxCaptionLength answers after reading it
    // The register shows the text but keeps it: a write answers ReadOnlyCode.
    bool readOnly = false;
};

// A field of the device table, addressed by table, row and field.
struct TableFieldSetting {
    int table;
    int row;
    int field;
    int fieldType; // 0 number, 1 text, 2 three-digit code (neutral "000")
    QString defaultText;
    int maxLength;
};

struct ModelProfile {
    int model = 0;       // the whole model number as given
    QString description; // UDescription
    int charLineLength = 48;
    double pixelLineLength = 576;
    QList<ValueSetting> values;
    QList<CaptionSetting> captions;
    QList<TableFieldSetting> tableFields;
    // Identity a new register of the model reports (ROMVersion, UBuild,
    // SerialNumber, UCodePage).
    QString romVersion = QStringLiteral("C.1");
    int build = 1;
    QString serialNumber = QStringLiteral("0000000000000001");
    int codePage = 1251;

    // Lookups by purpose; nullptr when the model lacks the setting.
    const ValueSetting* findValue(int purpose) const;
    const CaptionSetting* findCaption(int purpose) const;
    const TableFieldSetting* findTableField(int table, int row, int field) const;
};

// The profile of a model; models the catalogue does not know get a plausible
// general profile, so that any model number gives a working register.
ModelProfile profileForModel(int model);

// The model numbers (0 to 255) the catalogue has particular rules for.
QList<int> knownModels();
bool isKnownModel(int model); // compares the low 8 bits

// The result code a register answers for a purpose or field it does not have.
// The wizard's access layer and its export both treat it as "not supported"
// (the export skips the purpose); -3905, by contrast, stops an export.
constexpr int NotSupportedCode = -3840;

// The result code for a write to a setting the register keeps (readOnly).
// Import skips it; the payments page turns it into its read-only message.
constexpr int ReadOnlyCode = -4056;

} // namespace ecremu
