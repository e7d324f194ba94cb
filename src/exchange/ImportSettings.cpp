/*
 * Imports a settings exchange file into the register: ImportSettings asks for the file, reads it
 * completely into a plan and hands the plan to WriteImportPlan, which sends values, captions and
 * then pictures through driver properties and calls. Each write puts its properties first and then
 * makes the call that uses them. Values and captions are judged by checkWritten, which lets skip
 * codes pass, while the picture calls after the clear go through CallOrRaise.
 */
#include "exchange/ImportSettings.h"

#include "exchange/ExchangeCalls.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExchangeWindows.h"
#include "platform/IniFile.h"

#include <QScopeGuard>

namespace {

void checkWritten(const EcrDriver& driver, int code) {
    if (code != 0 && !IsImportSkipCode(code))
        driver.raiseDeviceError();
}

// Each empty record ends a picture, and the next non-empty one starts another: the records a, b,
// empty, c, empty give BeginAdd, SetRecord, SetRecord, EndAdd, BeginAdd, SetRecord, EndAdd.
void writePictures(const EcrDriver& driver, const QStringList& records,
                   ExchangeProgress& progress) {
    if (driver.call("ClearPictureArray") != 0) {
        if (driver.getInt("ResultCode") == NoPictureArrayCode)
            return; // the register has no picture array
        driver.raiseDeviceError();
    }
    // Set up only after the clear succeeded, the guard runs on normal return and also when a later
    // call raises.
    const auto finish = qScopeGuard([&driver] { ClearOutputQuietly(driver); });
    driver.put("RecordType", PictureRecordType);
    driver.put("ShowProgress", false);
    bool pictureOpen = false;
    for (const QString& record : records) {
        if (record.isEmpty()) {
            CallOrRaise(driver, "EndAdd");
            pictureOpen = false;
        } else {
            if (!pictureOpen) {
                CallOrRaise(driver, "BeginAdd");
                pictureOpen = true;
            }
            driver.put("OutboundStream", record);
            CallOrRaise(driver, "SetRecord");
        }
        progress.step();
    }
}

} // namespace

void WriteImportPlan(const EcrDriver& driver, const TImportPlan& plan, ExchangeProgress& progress) {
    progress.begin(QStringLiteral("Импорт настроек"), plan.stepCount());
    for (const auto& [purpose, number] : plan.values) {
        driver.put("ValuePurpose", purpose);
        driver.put("Value", number);
        checkWritten(driver, driver.call("SetValue"));
        progress.step();
    }
    for (const auto& [purpose, text] : plan.captions) {
        driver.put("CaptionPurpose", purpose);
        driver.put("Caption", text);
        checkWritten(driver, driver.call("SetCaption"));
        progress.step();
    }
    // Without picture records the array is not even cleared, so a file that has no pictures leaves
    // the register's pictures alone.
    if (!plan.pictureRecords.isEmpty())
        writePictures(driver, plan.pictureRecords, progress);
}

bool ImportSettings(const EcrDriver& driver, QWidget* parent) {
    const QString fileName = ChooseExchangeFile(ExchangeFileDialog::Open, parent);
    if (fileName.isEmpty())
        return false;
    const TImportPlan plan = ReadImportPlan(IniFile::load(fileName));
    ExchangeProgressWindow progress;
    WriteImportPlan(driver, plan, progress);
    return true;
}
