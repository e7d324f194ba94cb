#pragma once

// Which settings each emulated register model has, with their defaults and
// limits: what a register of that model would hold when new.

#include <QList>
#include <QString>

namespace ecremu {

// A numeric setting addressed by its value purpose.
struct ValueSetting {
    int purpose;
    double defaultValue;
    double minimum;
    double maximum;
};

// A text setting addressed by its caption purpose.
struct CaptionSetting {
    int purpose;
    QString defaultText;
    int maxLength; // what MaxCaptionLength answers after reading it
};

// A field of the device table, addressed by table, row and field.
struct TableFieldSetting {
    int table;
    int row;
    int field;
    int fieldType; // 0 number, 1 text, 2 ... as the pages use them
    QString defaultText;
    int maxLength;
};

struct ModelProfile {
    int model = 0; // the whole model number as given
    QString description; // UDescription
    int charLineLength = 48;
    double pixelLineLength = 576;
    QList<ValueSetting> values;
    QList<CaptionSetting> captions;
    QList<TableFieldSetting> tableFields;
};

// The profile of a model; models the catalogue does not know get a plausible
// general profile, so that any model number gives a working register.
ModelProfile profileForModel(int model);

// The result code a register answers for a purpose or field it does not have.
// The wizard and its export treat it as "not supported".
constexpr int NotSupportedCode = -3840;

} // namespace ecremu
