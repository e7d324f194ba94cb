#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace ecr {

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

// The largest exchange file read: a register's whole settings with a full
// picture array take well under a megabyte.
inline constexpr qint64 MaxExchangeFileBytes = 4 * 1024 * 1024;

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
bool isExportSkipCode(int code);
bool isImportSkipCode(int code);

inline constexpr int NoPictureArrayCode = -12;
inline constexpr int NoMoreRecordsCode = -17;
inline constexpr int PictureReportType = 21;
inline constexpr int PictureRecordType = 3;

// What an import writes, read from the file in file order: the values, the
// captions unescaped, and the picture records (an empty record closes a
// picture); beside each list the file's line of each entry (0 when the plan
// was not read from a file).
struct ImportPlan {
    QList<std::pair<int, double>> values;
    QList<std::pair<int, QString>> captions;
    QStringList pictureRecords;
    QList<int> valueLines;
    QList<int> captionLines;
    QList<int> pictureLines;

    int stepCount() const { return int(values.size() + captions.size() + pictureRecords.size()); }
};

// Reads the whole plan before anything is written, so a damaged file is
// refused as a whole: raises the conversion error for a key that is not a
// decimal integer and for a value that is not a number as the export writes
// it, and EcrError naming the line for picture records that do not make
// whole pictures (checkPictureRecords).
ImportPlan readImportPlan(const IniFile& file);

// The picture records as the register gives them: per picture a header
// "PICTURE;width;height", then height rows of the row's bytes in hexadecimal
// ((width + 7) / 8 bytes), then an empty record; keys 1, 2, 3... in order.
// Raises EcrError naming the line of the first record that breaks this.
void checkPictureRecords(const IniFile& file);

// A settings exchange file read for an import, show or diff. A file without an
// ECR section is not a settings exchange file and is refused, as is one that
// is not a regular file or is larger than MaxExchangeFileBytes.
struct SettingsFile {
    QString path;
    QString name; // the file's name without its folder
    ImportPlan plan;
    int model = -1; // the source register's ModelNumber; -1 when it has none
};

// Raises EcrError naming the file (and the line, where there is one) when it
// cannot be read or is refused.
SettingsFile loadSettingsFile(const QString& path);

// A key of the file as a purpose or sequence number; raises the conversion
// error when it is not a decimal integer.
int keyToInteger(const QString& key);

} // namespace ecr
