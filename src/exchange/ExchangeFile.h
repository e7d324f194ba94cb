#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class IniFile;

// The settings exchange file ("xch"): an INI text with the sections ECR (the
// source register, ignored on import), Values (value purpose = number in the
// user's format), Captions (caption purpose = the escaped text in quotes) and
// Pictures (sequence number = one record of a picture, an empty value after
// each picture's last record).

inline const QString EcrSection = QStringLiteral("ECR");
inline const QString ValuesSection = QStringLiteral("Values");
inline const QString CaptionsSection = QStringLiteral("Captions");
inline const QString PicturesSection = QStringLiteral("Pictures");

inline const QString ExchangeFileSuffix = QStringLiteral("xch");

// The purposes an export covers: values 0 to 346, captions 0 to 302; the
// everything-selected export leaves out caption 249.
inline constexpr int LastExportValuePurpose = 346;
inline constexpr int LastExportCaptionPurpose = 302;
inline constexpr int UnexportedCaptionPurpose = 249;
// One step per value and caption purpose position, and one for the pictures.
inline constexpr int ExportStepCount =
    LastExportValuePurpose + 1 + LastExportCaptionPurpose + 1 + 1;

// The answers by which the register says it lacks a setting: export skips the
// purpose; import also skips a setting the register does not take (-4056).
bool IsExportSkipCode(int code);
bool IsImportSkipCode(int code);

inline constexpr int NoPictureArrayCode = -12;
inline constexpr int NoMoreRecordsCode = -17;
inline constexpr int PictureReportType = 21;
inline constexpr int PictureRecordType = 3;

// What an import writes, read from the file in file order: the values, the
// captions unescaped, and the picture records (an empty record closes a
// picture).
struct TImportPlan {
    QList<std::pair<int, double>> values;
    QList<std::pair<int, QString>> captions;
    QStringList pictureRecords;

    int stepCount() const { return int(values.size() + captions.size() + pictureRecords.size()); }
};

// Reads the whole plan before anything is written, so a damaged file is
// refused as a whole: raises the conversion error for a key that is not a
// decimal integer and for a value that is not a number in the user's format.
TImportPlan ReadImportPlan(const IniFile& file);

// A key of the file as a purpose or sequence number; raises the conversion
// error when it is not a decimal integer.
int KeyToInteger(const QString& key);
