#pragma once

// The result codes the emulated register answers, and their descriptions.
// NotSupportedCode and ReadOnlyCode come with the settings catalogue.

#include "SettingsCatalog.h"

#include <QString>

namespace ecremu {

namespace Code {
constexpr int Ok = 0;
constexpr int NoConnection = -1;       // only ever injected
constexpr int BadParameter = -3;       // BadParamDescription names the parameter
constexpr int ValueOutOfRange = -4;    // a setting's value outside its range
constexpr int TextTooLong = -5;        // a text longer than the setting keeps
constexpr int NoPictureArray = -12;    // only ever injected
constexpr int WrongMode = -16;         // the command needs another mode
constexpr int NoMoreRecords = -17;     // GetRecord after the last record
constexpr int PictureArrayFull = -18;  // no room for the picture
constexpr int PictureFileError = -19;  // the picture file cannot be read
constexpr int PictureNotFound = -20;   // no picture of that number
constexpr int PictureTooWide = -21;    // wider than the print line
constexpr int ArrayEmpty = -22;        // nothing to delete
constexpr int BarcodeArrayFull = -23;  // no room for the barcode
constexpr int StreamNotOpen = -24;     // record exchange out of sequence
constexpr int BadRecord = -25;         // a record that does not parse
constexpr int CharacterNotInSet = -26; // a character Windows-1251 lacks
constexpr int PictureIncomplete = -27; // the picture was not added completely
constexpr int StorageError = -28;      // the change could not be stored
constexpr int PrinterError = -29;      // the tape could not be written
constexpr int NotSupported = NotSupportedCode;
constexpr int ReadOnly = ReadOnlyCode;
} // namespace Code

// The Russian description a register gives for a result code; codes the
// emulator does not know (injected ones) get a general text with the number.
QString describeResult(int code);

} // namespace ecremu
