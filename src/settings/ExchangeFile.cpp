/*
 * Turns a settings exchange file into an import plan and refuses a damaged one before its caller
 * gets any of it. loadSettingsFile insists on the ECR section, then hands the parsed text to
 * readImportPlan, which converts values and captions entry by entry and has checkPictureRecords
 * verify the pictures before copying them. Errors gain context on the way up: a helper gives the
 * reason, refuseLine puts the line before it, and loadSettingsFile the file's name. The skip code
 * tests work on bare driver answers and need no file.
 */
#include "settings/ExchangeFile.h"

#include "core/EcrError.h"
#include "core/IniFile.h"
#include "core/LocaleFormat.h"
#include "core/RegularFile.h"
#include "core/TextUtils.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace ecr {

namespace {

constexpr std::array ExportSkipCodes = {-6, -12, -3839, -3840, -3841};
constexpr int ReadOnlySettingCode = -4056;

// Takes one optional sign and then ASCII digits only; an empty text or a lone sign fails. The
// range is not looked at, so callers still have to check the ok flag of the conversion.
bool isDecimalInteger(const QString& text) {
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (start == text.size())
        return false;
    return std::all_of(text.begin() + start, text.end(),
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool isExportSkipCode(int code) {
    return std::ranges::find(ExportSkipCodes, code) != ExportSkipCodes.end();
}

bool isImportSkipCode(int code) {
    return code == ReadOnlySettingCode || isExportSkipCode(code);
}

int keyToInteger(const QString& key) {
    // Digits alone are not enough: 99999999999 passes the first test, but toInt clears ok because
    // it does not fit an int, and both cases end in the same error.
    bool ok = isDecimalInteger(key);
    const int value = ok ? key.toInt(&ok) : 0;
    if (!ok)
        throw EcrError(
            QStringLiteral("'%1' не является правильным целым числом").arg(printableText(key)));
    return value;
}

namespace {

[[noreturn]] void refuseLine(int line, const QString& reason) {
    throw EcrError(QStringLiteral("строка %1: %2").arg(line).arg(reason));
}

// A picture header "PICTURE;width;height": the bytes of each of its rows and
// its row count; false when the record is not one.
bool pictureHeader(const QString& record, qint64& rowBytes, qint64& rows) {
    const QStringList parts = record.split(u';');
    if (parts.size() != 3 || parts[0] != QLatin1String("PICTURE") || !isDecimalInteger(parts[1]) ||
        !isDecimalInteger(parts[2]))
        return false;
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts[1].toInt(&widthOk);
    const int height = parts[2].toInt(&heightOk);
    // With at least one row demanded, a freshly opened picture always has rowsLeft above 0.
    if (!widthOk || !heightOk || width < 1 || height < 1)
        return false;
    // Rounds up to whole bytes: width 384 gives 48, width 385 gives 49. The sum is made in qint64
    // because adding 7 to a width near the int limit would overflow.
    rowBytes = (qint64(width) + 7) / 8;
    rows = height;
    return true;
}

bool isHexRow(const QString& record, qint64 rowBytes) {
    return record.size() == 2 * rowBytes && std::all_of(record.begin(), record.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') ||
                      (c >= u'a' && c <= u'f');
           });
}

} // namespace

void checkPictureRecords(const IniFile& file) {
    const QStringList keys = file.keys(PicturesSection);
    const QList<int> lines = file.keyLines(PicturesSection);
    // rowsLeft is the state of the walk: -1 expects a header, above 0 expects that many rows, 0
    // expects the closing empty record. For "PICTURE;10;2" rowBytes is 2 and rowsLeft 2; two rows
    // of four hex digits bring it to 0, and the empty record sets it back to -1.
    qint64 rowBytes = 0;
    qint64 rowsLeft = -1; // -1: no picture open
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const int line = lines[i];
        bool numeric = isDecimalInteger(keys[i]);
        // The middle test stores the outcome of toLongLong in numeric, which the last test then
        // reads, so their order matters. The number is compared, not its spelling: "01" passes as
        // 1.
        if (!numeric || keys[i].toLongLong(&numeric) != i + 1 || !numeric)
            refuseLine(line, QStringLiteral("запись картинки под ключом \"%1\", ожидался ключ %2 "
                                            "(записи картинок нумеруются подряд с 1)")
                                 .arg(printableText(keys[i]))
                                 .arg(i + 1));
        const QString record = file.value(PicturesSection, keys[i]);
        if (rowsLeft < 0) {
            // pictureHeader sets rowBytes and rowsLeft only when it succeeds, so a good header
            // opens the picture by itself.
            if (!pictureHeader(record, rowBytes, rowsLeft))
                refuseLine(line, QStringLiteral("ожидался заголовок картинки "
                                                "\"PICTURE;ширина;высота\", а не \"%1\"")
                                     .arg(printableText(record.left(40))));
        } else if (rowsLeft > 0) {
            if (!isHexRow(record, rowBytes))
                refuseLine(line, QStringLiteral("ожидалась строка картинки из %1 байт в "
                                                "шестнадцатеричном виде")
                                     .arg(rowBytes));
            --rowsLeft;
        } else {
            if (!record.isEmpty())
                refuseLine(line, QStringLiteral("картинка не закрыта пустой записью: в ней больше "
                                                "строк, чем указано в её заголовке"));
            rowsLeft = -1;
        }
    }
    // A count of 0 is refused here too: all rows came, but the closing record did not.
    if (rowsLeft >= 0)
        refuseLine(lines.isEmpty() ? 0 : lines.last(),
                   QStringLiteral("последняя картинка не закончена (нет её строк или пустой "
                                  "записи после них)"));
}

ImportPlan readImportPlan(const IniFile& file) {
    ImportPlan plan;
    const QList<int> valueLines = file.keyLines(ValuesSection);
    const QStringList valueKeys = file.keys(ValuesSection);
    for (qsizetype i = 0; i < valueKeys.size(); ++i) {
        // The conversions know nothing of the file, so their errors are caught per entry to add
        // its line. A bad entry ends the reading, which keeps the list and its lines in step by
        // index.
        try {
            const int purpose = keyToInteger(valueKeys[i]);
            plan.values.append(
                {purpose, plainNumberFromText(file.value(ValuesSection, valueKeys[i]))});
        } catch (const EcrError& error) {
            refuseLine(valueLines[i], error.message());
        }
    }
    plan.valueLines = valueLines;
    const QList<int> captionLines = file.keyLines(CaptionsSection);
    const QStringList captionKeys = file.keys(CaptionsSection);
    for (qsizetype i = 0; i < captionKeys.size(); ++i) {
        try {
            const int purpose = keyToInteger(captionKeys[i]);
            plan.captions.append(
                {purpose, unescapeControlChars(file.value(CaptionsSection, captionKeys[i]))});
        } catch (const EcrError& error) {
            refuseLine(captionLines[i], error.message());
        }
    }
    plan.captionLines = captionLines;
    // Has to pass before the records are copied, since the import finds the end of each picture by
    // its empty record alone. Its errors carry their line already.
    checkPictureRecords(file);
    for (const QString& key : file.keys(PicturesSection))
        plan.pictureRecords.append(file.value(PicturesSection, key));
    plan.pictureLines = file.keyLines(PicturesSection);
    return plan;
}

SettingsFile loadSettingsFile(const QString& path) {
    const IniFile ini = IniFile::load(path, MaxExchangeFileBytes);
    const QString shown = shownFileName(path);
    if (!ini.hasSection(EcrSection))
        throw EcrError(QStringLiteral("Файл \"%1\" не является файлом настроек: в нём нет "
                                      "раздела [ECR]")
                           .arg(shown));
    SettingsFile file{.path = path, .name = QFileInfo(path).fileName()};
    try {
        file.plan = readImportPlan(ini);
    } catch (const EcrError& error) {
        // The inner message starts with its line, so the whole reads as file name, line, reason.
        throw EcrError(QStringLiteral("Файл \"%1\", %2").arg(shown, error.message()));
    }
    bool numeric = false;
    const int model = ini.value(EcrSection, QStringLiteral("ModelNumber")).toInt(&numeric);
    // A ModelNumber that does not convert is no error; the model is then simply unknown.
    file.model = numeric ? model : -1;
    return file;
}

} // namespace ecr
