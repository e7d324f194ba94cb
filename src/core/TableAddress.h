#pragma once

namespace ecr {

// Types of a device table field, with the neutral text of an absent field.
enum TableFieldType {
    FieldNumber = 0, // "0"
    FieldText = 1,   // ""
    FieldCode = 2,   // "000": a three-digit code
};

// A field of the register's device table.
struct TableAddress {
    int table = 0;
    int row = 0;
    int field = 0;
    int fieldType = FieldNumber;
};

} // namespace ecr
