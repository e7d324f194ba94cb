/*
 * Writes an import plan to the register: values first, then captions, then pictures, as the plan
 * lists them. checkImportPlan is a separate step that only reads from the driver and has to run
 * before writeImportPlan to be of use. During the writing, ImportPosition counts what is done, so
 * that a refusal can tell the user which setting failed and what the register already holds.
 * Nothing is rolled back: entries written before an error stay written.
 */
#include "settings/ImportSettings.h"

#include "core/EcrError.h"
#include "settings/ExchangeCalls.h"
#include "settings/ExchangeFile.h"
#include "settings/ExchangeProgress.h"

#include <QScopeGuard>

namespace ecr {

namespace {

// Where an import stands, for the message of a write the register refuses.
struct ImportPosition {
    const ImportPlan& plan;
    const SettingNamer& namer;
    // Doubles as the index of the entry being written, which is how its line in the file is found.
    qsizetype values = 0; // written (or skipped) so far
    qsizetype captions = 0;
    // Once set, a failure message also says that the register's own pictures are gone.
    bool picturesCleared = false;

    QString refusedSetting(bool caption, int purpose, int line) const {
        // The namer may be empty, and it may know no name; the message then falls back to the bare
        // purpose number. With a name, the number follows in brackets.
        const QString named = namer ? namer(caption, purpose) : QString();
        QString text = caption ? QStringLiteral("текст %1").arg(purpose)
                               : QStringLiteral("значение %1").arg(purpose);
        if (!named.isEmpty())
            text = named + QStringLiteral(" (") + text + u')';
        return line > 0 ? text + QStringLiteral(", строка %1 файла").arg(line) : text;
    }

    QString written() const {
        QString text = QStringLiteral("Уже записаны: значений %1 из %2, текстов %3 из %4")
                           .arg(values)
                           .arg(plan.values.size())
                           .arg(captions)
                           .arg(plan.captions.size());
        if (picturesCleared)
            text += QStringLiteral("; картинки ККТ удалены, записаны не все картинки файла");
        return text + u'.';
    }

    // Keeps the device's message first, then adds the refused setting and the counts so far. The
    // result is again an EcrError, so callers need to catch only that type.
    [[noreturn]] void raise(const EcrError& error, const QString& setting) const {
        throw EcrError(error.message() + QStringLiteral("\nНе записано: ") + setting +
                       QStringLiteral(".\n") + written());
    }
};

int lineAt(const QList<int>& lines, qsizetype index) {
    return index < lines.size() ? lines[index] : 0;
}

void checkWritten(const EcrDriver& driver, int code) {
    // A setting the register lacks or does not take is passed over without an error, and the
    // caller counts it as done.
    if (code != 0 && !isImportSkipCode(code))
        driver.raiseDeviceError();
}

void writePictures(const EcrDriver& driver, const ImportPlan& plan, ExchangeProgress& progress,
                   ImportPosition& position) {
    if (driver.call("ClearPictureArray") != 0) {
        if (driver.getInt("ResultCode") == NoPictureArrayCode)
            return; // the register has no picture array
        try {
            // Raised and caught on the spot, to give the device error the same added context as a
            // refused record.
            driver.raiseDeviceError();
        } catch (const EcrError& error) {
            position.raise(error, QStringLiteral("картинки (ККТ не удалила свои картинки)"));
        }
    }
    position.picturesCleared = true;
    // Ends the record exchange on each way out from here, including an error in the middle of a
    // picture.
    const auto finish = qScopeGuard([&driver] { clearOutputQuietly(driver); });
    driver.put("RecordType", PictureRecordType);
    driver.put("ShowProgress", false);
    // The plan has no mark for the start of a picture: the first record after an empty one opens
    // it. Header, row, row, empty record become BeginAdd, three times SetRecord, EndAdd.
    bool pictureOpen = false;
    int picture = 0;
    for (qsizetype i = 0; i < plan.pictureRecords.size(); ++i) {
        const QString& record = plan.pictureRecords[i];
        try {
            if (record.isEmpty()) {
                callOrRaise(driver, "EndAdd");
                pictureOpen = false;
            } else {
                if (!pictureOpen) {
                    // Counted before BeginAdd, so a refusal of that very call already names the
                    // right picture, starting from 1.
                    ++picture;
                    callOrRaise(driver, "BeginAdd");
                    pictureOpen = true;
                }
                driver.put("OutboundStream", record);
                callOrRaise(driver, "SetRecord");
            }
        } catch (const EcrError& error) {
            position.raise(error, QStringLiteral("картинка %1, строка %2 файла")
                                      .arg(picture)
                                      .arg(lineAt(plan.pictureLines, i)));
        }
        progress.step();
    }
}

} // namespace

void checkImportPlan(const EcrDriver& driver, const ImportPlan& plan) {
    if (plan.pictureRecords.isEmpty())
        return;
    const int lineWidth = driver.getInt("PixelLineLength");
    // True for the first record and for each one after an empty record, which is where a header
    // stands.
    bool header = true;
    for (qsizetype i = 0; i < plan.pictureRecords.size(); ++i) {
        const QString& record = plan.pictureRecords[i];
        if (header && !record.isEmpty()) {
            // Field 1, counted from 0, is the width: "PICTURE;384;100" gives 384. If the register
            // reports no positive line width, no picture is refused.
            const int width = record.section(u';', 1, 1).toInt();
            if (lineWidth > 0 && width > lineWidth)
                throw EcrError(QStringLiteral("строка %1: картинка шириной %2 точек не помещается "
                                              "в строку печати ККТ (%3 точек)")
                                   .arg(lineAt(plan.pictureLines, i))
                                   .arg(width)
                                   .arg(lineWidth));
        }
        header = record.isEmpty();
    }
}

void writeImportPlan(const EcrDriver& driver, const ImportPlan& plan, ExchangeProgress& progress,
                     const SettingNamer& namer) {
    progress.begin(QStringLiteral("Импорт настроек"), plan.stepCount());
    ImportPosition position{plan, namer};
    for (const auto& [purpose, number] : plan.values) {
        try {
            driver.put("ValuePurpose", purpose);
            driver.put("Value", number);
            checkWritten(driver, driver.call("SetValue"));
        } catch (const EcrError& error) {
            position.raise(error, position.refusedSetting(
                                      false, purpose, lineAt(plan.valueLines, position.values)));
        }
        // Moves on only after the write went through, so in the error path above it still points
        // at the refused entry and does not count it as written.
        ++position.values;
        progress.step();
    }
    for (const auto& [purpose, text] : plan.captions) {
        try {
            driver.put("CaptionPurpose", purpose);
            driver.put("Caption", text);
            checkWritten(driver, driver.call("SetCaption"));
        } catch (const EcrError& error) {
            position.raise(error, position.refusedSetting(
                                      true, purpose, lineAt(plan.captionLines, position.captions)));
        }
        ++position.captions;
        progress.step();
    }
    // Without this test, a file with no pictures would wipe those of the register, as
    // writePictures begins by clearing them.
    if (!plan.pictureRecords.isEmpty())
        writePictures(driver, plan, progress, position);
}

} // namespace ecr
