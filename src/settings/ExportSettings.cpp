/*
 * Reads settings out of the connected register and writes them to an exchange file.
 * writeSettingsFile opens the writer first, then lets SettingsExport write the header, values,
 * captions and pictures in that order. The driver keeps state between calls: one property names
 * the setting, a call fetches it and another property holds the answer, so these steps must stay
 * together. Settings the register lacks are left out, while other refusals raise an error that
 * skips the final close.
 */
#include "settings/ExportSettings.h"

#include "core/EcrError.h"
#include "core/IniFile.h"
#include "core/LocaleFormat.h"
#include "core/TextUtils.h"
#include "settings/ExchangeCalls.h"
#include "settings/ExchangeFile.h"
#include "settings/ExchangeProgress.h"

#include <QScopeGuard>

namespace ecr {

namespace {

// Keeps only references to the driver and the writer, so both must outlive it. Its own state is
// the running number of picture records.
class SettingsExport {
public:
    SettingsExport(const EcrDriver& driver, IniFileWriter& file)
        : driver(driver)
        , file(file) {}

    void writeHeader() const {
        header(QStringLiteral("ModelNumber"), QString::number(driver.getInt("Model")));
        header(QStringLiteral("ModelDescription"), driver.getText("UDescription"));
        header(QStringLiteral("SerialNumber"), driver.getText("SerialNumber"));
        const QString rom = driver.getText("ROMVersion");
        header(QStringLiteral("Version"), rom + u'.' + QString::number(driver.getInt("UBuild")));
        header(QStringLiteral("CodePage"), QString::number(driver.getInt("UCodePage")));
        header(QStringLiteral("Fiscal"),
               driver.getBool("Fiscal") ? QStringLiteral("Yes") : QStringLiteral("No"));
        // Separate statements fix the order of the driver reads, which would be unspecified among
        // the arguments of one call. 5 March 2024 is written as 05.03.2024.
        const int day = driver.getInt("Day");
        const int month = driver.getInt("Month");
        const int year = driver.getInt("Year");
        header(QStringLiteral("Date"), QString::asprintf("%.2d.%.2d.%.4d", day, month, year));
        const int hour = driver.getInt("Hour");
        const int minute = driver.getInt("Minute");
        const int second = driver.getInt("Second");
        header(QStringLiteral("Time"), QString::asprintf("%.2d:%.2d:%.2d", hour, minute, second));
    }

    void writeValue(int purpose) const {
        driver.put("ValuePurpose", purpose);
        // Value is read only after an answer of 0; for a setting the register lacks, no line is
        // written at all.
        if (answered(driver.call("GetValue")))
            file.write(ValuesSection, QString::number(purpose),
                       plainNumberText(driver.getDouble("Value")));
    }

    void writeCaption(int purpose) const {
        driver.put("CaptionPurpose", purpose);
        if (answered(driver.call("GetCaption")))
            file.write(CaptionsSection, QString::number(purpose),
                       u'"' + escapeControlChars(driver.getText("Caption")) + u'"');
    }

    void writePictures() {
        if (driver.call("GetStatusPictureArray") != 0) {
            if (driver.getInt("ResultCode") == NoPictureArrayCode)
                return; // the register has no picture array
            driver.raiseDeviceError();
        }
        // Set up once the register is known to have pictures; it ends the exchange on a normal
        // return and also when a record fails halfway.
        const auto finish = qScopeGuard([this] { clearOutputQuietly(driver); });
        // Has to be read before the loop, because writePicture overwrites the same PictureNumber
        // property.
        const int count = driver.getInt("PictureNumber");
        for (int number = 1; number <= count; ++number)
            writePicture(number);
    }

private:
    void header(const QString& key, const QString& value) const {
        file.write(EcrSection, key, value);
    }

    // True when the register answered the setting; false when it lacks it.
    bool answered(int code) const {
        // Three outcomes: 0 means there is an answer to write, a skip code means leave the setting
        // out, and other codes raise the device error.
        if (code != 0 && !isExportSkipCode(code))
            driver.raiseDeviceError();
        return code == 0;
    }

    void writePicture(int number) {
        driver.put("PictureNumber", number);
        driver.put("ReportType", PictureReportType);
        driver.put("ShowProgress", false);
        callOrRaise(driver, "BeginReport");
        while (driver.call("GetRecord") == 0)
            writeRecord(driver.getText("InboundStream"));
        // The loop stops at the first answer other than 0, so ResultCode has to tell the end of
        // the records from a real failure.
        const int code = driver.getInt("ResultCode");
        if (code == NoMoreRecordsCode)
            writeRecord(QString()); // the end of the picture
        else if (code != 0)
            driver.raiseDeviceError();
        callOrRaise(driver, "EndReport");
    }

    void writeRecord(const QString& record) {
        // The number is not reset between pictures, as checkPictureRecords expects keys without
        // gaps: a picture of two rows takes keys 1 to 4 with its header and closing record, and
        // the next header gets 5.
        file.write(PicturesSection, QString::number(++sequence), record);
    }

    const EcrDriver& driver;
    IniFileWriter& file;
    int sequence = 0;
};

} // namespace

void writeSettingsFile(const EcrDriver& driver, const QString& fileName,
                       const SettingsSelection& selection, ExchangeProgress& progress) {
    IniFileWriter file(fileName); // refuses a target it could not replace
    progress.begin(QStringLiteral("Экспорт настроек"), ExportStepCount);
    SettingsExport settings(driver, file);
    settings.writeHeader();
    const bool all = selection.everythingSelected;
    for (int purpose = 0; purpose <= LastExportValuePurpose; ++purpose) {
        if (all || selection.hasValue(purpose))
            settings.writeValue(purpose);
        // Steps also for purposes that are not selected, since the total is fixed: 347 values, 303
        // captions and 1 for the pictures make 651.
        progress.step();
    }
    for (int purpose = 0; purpose <= LastExportCaptionPurpose; ++purpose) {
        // The left-out caption applies only to the export of everything; a selection that names it
        // still exports it.
        if (all ? purpose != UnexportedCaptionPurpose : selection.hasCaption(purpose))
            settings.writeCaption(purpose);
        progress.step();
    }
    if (all || selection.hasPictures())
        settings.writePictures();
    if (!all)
        progress.step();
    file.close();
}

} // namespace ecr
