/*
 * Two macro lists are expanded with different macros, here into the Member enumeration and in
 * MemberTable.cpp into the description table, so that both share one order and a Member can index
 * the table directly. Both expansions put the properties before the methods, which lets one
 * comparison tell the two apart. A name becomes a Member through findMember or findMethod; from
 * there memberInfo gives the description and memberName the spelling. Inserting or moving an entry
 * shifts the position, and with it the dispatch identifier, of the entries behind it.
 */
#pragma once

// The driver members the emulator answers, with their types, and the
// name lookup that GetIDOfName uses. A member's dispatch identifier is its
// position in the table plus one.

#include <QString>

#include <cstdint>

namespace ecremu {

// The property list names these enumerators bare, and the table's macro puts "ValueType::" before
// them, so a type in the list has to be spelled exactly as it is here.
enum class ValueType : uint8_t { Int, Double, Bool, Text };

// name, type, writable
#define ECREMU_PROPERTIES(P)                                                                       \
    P(Model, Int, false)                                                                           \
    P(SerialNumber, Text, false)                                                                   \
    P(ROMVersion, Text, false)                                                                     \
    P(UDescription, Text, false)                                                                   \
    P(UBuild, Int, false)                                                                          \
    P(UCodePage, Int, false)                                                                       \
    P(Fiscal, Bool, false)                                                                         \
    P(Day, Int, false)                                                                             \
    P(Month, Int, false)                                                                           \
    P(Year, Int, false)                                                                            \
    P(Hour, Int, false)                                                                            \
    P(Minute, Int, false)                                                                          \
    P(Second, Int, false)                                                                          \
    P(Mode, Int, true)                                                                             \
    P(ValuePurpose, Int, true)                                                                     \
    P(CaptionPurpose, Int, true)                                                                   \
    P(CaptionTable, Int, true)                                                                     \
    P(Value, Double, true)                                                                         \
    P(Caption, Text, true)                                                                         \
    P(MaxCaptionLength, Int, false)                                                                \
    P(Table, Int, true)                                                                            \
    P(Row, Int, true)                                                                              \
    P(Field, Int, true)                                                                            \
    P(FieldType, Int, true)                                                                        \
    P(FileName, Text, true)                                                                        \
    P(Scale, Double, true)                                                                         \
    P(AutoSize, Bool, true)                                                                        \
    P(LeftMargin, Int, true)                                                                       \
    P(Alignment, Int, true)                                                                        \
    P(PictureNumber, Int, true)                                                                    \
    P(PictureState, Int, false)                                                                    \
    P(Width, Int, false)                                                                           \
    P(Height, Int, true)                                                                           \
    P(Count, Int, false)                                                                           \
    P(Barcode, Text, true)                                                                         \
    P(BarcodeType, Int, true)                                                                      \
    P(BarcodeOptions, Int, true)                                                                   \
    P(BarcodeOptionsEx, Int, true)                                                                 \
    P(BarcodeColumns, Int, true)                                                                   \
    P(BarcodeRows, Int, true)                                                                      \
    P(BarcodeProportions, Int, true)                                                               \
    P(BarcodePixelProportions, Int, true)                                                          \
    P(CorrectionLevel, Int, true)                                                                  \
    P(PrintBarcodeText, Int, true)                                                                 \
    P(BarcodeControlCode, Bool, true)                                                              \
    P(ReportType, Int, true)                                                                       \
    P(RecordType, Int, true)                                                                       \
    P(OutboundStream, Text, true)                                                                  \
    P(ShowProgress, Bool, true)                                                                    \
    P(InboundStream, Text, false)                                                                  \
    P(CharLineLength, Int, false)                                                                  \
    P(PixelLineLength, Double, false)                                                              \
    P(ResultCode, Int, false)                                                                      \
    P(ResultDescription, Text, false)                                                              \
    P(BadParamDescription, Text, false)

// SetMode has to stay the first entry, because firstMethod is taken from it: a method placed
// before it would count as a property. An entry carries no type or writable flag; the table fills
// in Int and false. A method added at the end leaves the existing positions alone, while a new
// property moves all the methods up by one.
#define ECREMU_METHODS(M)                                                                          \
    M(SetMode)                                                                                     \
    M(ResetMode)                                                                                   \
    M(GetValue)                                                                                    \
    M(SetValue)                                                                                    \
    M(GetCaption)                                                                                  \
    M(SetCaption)                                                                                  \
    M(GetSettings)                                                                                 \
    M(SetSettings)                                                                                 \
    M(ClearPictureArray)                                                                           \
    M(DeleteLastPicture)                                                                           \
    M(AddPictureFromFile)                                                                          \
    M(GetStatusPicture)                                                                            \
    M(GetStatusPictureArray)                                                                       \
    M(PrintPicture)                                                                                \
    M(PrintBarcode)                                                                                \
    M(ClearBarcodeArray)                                                                           \
    M(DeleteBarcode)                                                                               \
    M(GetBarcodeArrayState)                                                                        \
    M(BeginReport)                                                                                 \
    M(GetRecord)                                                                                   \
    M(EndReport)                                                                                   \
    M(BeginAdd)                                                                                    \
    M(SetRecord)                                                                                   \
    M(EndAdd)                                                                                      \
    M(ClearOutput)                                                                                 \
    M(PrintHeader)                                                                                 \
    M(PrintFooter)                                                                                 \
    M(PrintString)

// Values run without gaps from 0: Model is 0, BadParamDescription 54, SetMode 55 and PrintString
// 82, which gives dispatch identifiers 1 to 83. The enumeration is scoped, so common words such as
// Value, Table or Row do not spill into the namespace. Count_ is no member but the number of them;
// its underscore keeps it apart from the property Count.
enum class Member : uint16_t {
// Only the name matters here; type and writable are accepted because the list passes three
// arguments to whatever macro it is given.
#define ECREMU_ENUM_PROPERTY(name, type, writable) name,
#define ECREMU_ENUM_METHOD(name) name,
    // Same order as in the table's initializer in MemberTable.cpp. Swapping the lists in one place
    // only would pair members with the wrong descriptions, and the compiler would not notice.
    ECREMU_PROPERTIES(ECREMU_ENUM_PROPERTY) ECREMU_METHODS(ECREMU_ENUM_METHOD)
#undef ECREMU_ENUM_PROPERTY
#undef ECREMU_ENUM_METHOD
        Count_
};

// 83 with the present lists; right only while Count_ stays last. It sizes the table and the array
// of names, and it has to stay below the 256 buckets of the name index, whose probing stops at an
// empty bucket.
constexpr int memberCount = static_cast<int>(Member::Count_);
// 55 with the present lists, which is also the number of properties.
constexpr int firstMethod = static_cast<int>(Member::SetMode);

// The table's macros fill this by position, so the fields have to keep the order name, isMethod,
// type, writable.
struct MemberInfo {
    // A string literal made from the list entry, so it lives as long as the program and nobody
    // frees it.
    const char* name;
    // Agrees with isMethod(Member), since each macro list sets its own value here and the lists
    // are not mixed.
    bool isMethod;
    ValueType type; // of a property; a method answers an integer
    // False for every method as well, so a false here does not by itself mean a read-only
    // property; look at isMethod too.
    bool writable;
};

// The position is not checked: Count_, or a number cast to Member without a range test, would read
// outside the table. The reference stays valid for the program's life.
const MemberInfo& memberInfo(Member member);
// The member's name as the log spells it (shared, so logging copies no text).
const QString& memberName(Member member);
// Case-insensitive look-up without allocation; false for an unknown name.
bool findMember(const char* name, Member& member);
// Case-insensitive look-up of a method by its name (the test interface).
bool findMethod(const QString& name, Member& member);

// Zero-based, so it is one less than the dispatch identifier: Model has index 0 and identifier 1.
constexpr int index(Member member) {
    return static_cast<int>(member);
}
// BadParamDescription, at 54, answers false and SetMode, at 55, true. There is no upper bound, so
// Count_ would answer true as well; a raw number has to be range-checked before it is cast.
constexpr bool isMethod(Member member) {
    return index(member) >= firstMethod;
}

} // namespace ecremu
