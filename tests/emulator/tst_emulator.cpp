// The register emulator through its dispatch interface, as the wizard sees
// it, with its test interface to look behind it.

#include "EcrEmulator.h"
#include "SettingsCatalog.h"
#include "TapeItem.h"
#include "core/EcrDriver.h"
#include "core/EcrError.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

using namespace ecr;

using ecremu::Emulator;
using ecremu::NotSupportedCode;
using ecremu::Options;

namespace {

// Codes the emulator answers (see ResultCodes.h).
constexpr int BadParameter = -3;
constexpr int ValueOutOfRange = -4;
constexpr int TextTooLong = -5;
constexpr int WrongMode = -16;
constexpr int NoMoreRecords = -17;
constexpr int PictureFileError = -19;
constexpr int PictureTooWide = -21;
constexpr int ArrayEmpty = -22;
constexpr int PrinterError = -29;

// Compared as a whole with ResultDescription, which is how the tests tell the text of a success
// from that of a failure.
const QString noErrors = QStringLiteral("Ошибок нет");

// Sets just the model and the state path; the tape path and the latency keep the defaults of
// Options.
Options modelOptions(int model, const QString& statePath = {}) {
    Options options;
    options.model = model;
    options.statePath = statePath;
    return options;
}

// One emulated register and the wizard's reference to it.
struct Register {
    explicit Register(const Options& options = {})
        : emulator(options)
        , driver(emulator.dispatch()) {}

    // Returns the register's result code, not the setting. After a 0 the setting itself waits in
    // the Value property, and the purpose stays selected for later calls.
    int getValue(int purpose) {
        driver.put("ValuePurpose", purpose);
        return driver.call("GetValue");
    }
    // SetValue takes no arguments, so the purpose and the number are put first. A number outside
    // the setting's range is refused by the code returned here, not by the put.
    int setValue(int purpose, const QVariant& value) {
        driver.put("ValuePurpose", purpose);
        driver.put("Value", value);
        return driver.call("SetValue");
    }
    int getCaption(int purpose) {
        driver.put("CaptionPurpose", purpose);
        return driver.call("GetCaption");
    }
    // As with numbers, a text that is too long or cannot be encoded passes the put and is refused
    // by the code of SetCaption.
    int setCaption(int purpose, const QString& text) {
        driver.put("CaptionPurpose", purpose);
        driver.put("Caption", text);
        return driver.call("SetCaption");
    }

    // Declared before driver, which is initialised from its dispatch pointer. Members are
    // destroyed in reverse order, so the driver gives up its reference while the emulator still
    // exists.
    Emulator emulator;
    EcrDriver driver;
};

// The writable integral setting of model 57 with the widest plain range (no
// list of choices).
ecremu::ValueSetting plainRangeSetting() {
    // The comparison is strict, so the first of several equally wide settings is kept. If no
    // setting qualifies, the value-initialised one is returned, which refusedWriteKeepsTheOldValue
    // detects by its purpose of 0.
    ecremu::ValueSetting widest{};
    for (const ecremu::ValueSetting& setting : ecremu::profileForModel(57).values) {
        // A setting with choices accepts just the listed numbers and might refuse minimum + 1,
        // which several tests write. Decimals are excluded so that a step of 1 and a plain digit
        // count make sense.
        if (!setting.readOnly && setting.choices.isEmpty() && setting.decimals == 0 &&
            setting.maximum - setting.minimum > widest.maximum - widest.minimum)
            widest = setting;
    }
    return widest;
}

// Draws a black block in the upper left and a diagonal, so a mirrored or flipped copy would
// differ. For 101 x 37 the block is 50 x 12 dots. The file name is fixed: a second call for the
// same folder replaces the first picture.
QString writeBitmap(const QString& dir, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 3, Qt::black);
    painter.drawLine(0, height - 1, width - 1, 0);
    painter.end();
    const QString path = dir + QStringLiteral("/logo.bmp");
    image.save(path, "BMP");
    return path;
}

} // namespace

// Tests that need a register build their own, so no settings, tape or log pass from one to the
// next. A slot ending in _data supplies the rows of the slot it is named after, which fetches the
// columns by name.
class TestEmulator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectorsKeepTheirValue();
    void resultCodeAndDescription_data();
    void resultCodeAndDescription();
    void fullExportRunsToTheEnd_data();
    void fullExportRunsToTheEnd();
    void notSupportedByModel();
    void refusedWriteKeepsTheOldValue_data();
    void refusedWriteKeepsTheOldValue();
    void maxCaptionLengthFollowsTheLastRead();
    void tableFieldsAreAddressedExactly_data();
    void tableFieldsAreAddressedExactly();
    void coercionAndFailedInvoke();
    void logRecordsEveryAccess();
    void fullLogKeepsTheLatestInOrder();
    void pictureExportImportRoundTrip();
    void pictureLoadingAndErrors();
    void barcodeParameterCheck_data();
    void barcodeParameterCheck();
    void barcodeArray();
    void headerAndTrailerGoToTheTape();
    void tapeItemsKeepWhatWasPrinted();
    void stateFilePersistsAcrossRuns();
    void failedStoreKeepsTheOldState_data();
    void failedStoreKeepsTheOldState();
    void corruptStateFileIsRefused_data();
    void corruptStateFileIsRefused();
    void stateFileIsHeldByOneDriver();
    void unusableStateFileIsRefused_data();
    void unusableStateFileIsRefused();
    void stateFileIsPrivateAndLeavesNothing();
    void printingAtTheLimits_data();
    void printingAtTheLimits();
    void unreadablePictureFile_data();
    void unreadablePictureFile();
    void unwritableTapeIsADeviceError_data();
    void unwritableTapeIsADeviceError();
    void tapeKeepsTheLatestLines();
    void latencyDelaysEachMethod();
    void injectedResults();
    void parseOptions_data();
    void parseOptions();
    void escapedSeparatorStaysInThePath();
};

void TestEmulator::selectorsKeepTheirValue() {
    Register reg;
    reg.driver.put("ValuePurpose", 11);
    reg.driver.put("CaptionPurpose", 119);
    reg.driver.put("Table", 2);
    reg.driver.put("Row", 1);
    reg.driver.put("Field", 86);
    reg.driver.put("PictureNumber", 7);
    // The result codes are ignored on purpose of the check: whether a method succeeds or fails, it
    // must leave the selectors as they were put.
    for (const char* method : {"GetValue", "SetValue", "GetCaption", "GetSettings", "SetMode"})
        reg.driver.call(method);
    QCOMPARE(reg.driver.getInt("ValuePurpose"), 11);
    QCOMPARE(reg.driver.getInt("CaptionPurpose"), 119);
    QCOMPARE(reg.driver.getInt("Table"), 2);
    QCOMPARE(reg.driver.getInt("Row"), 1);
    QCOMPARE(reg.driver.getInt("Field"), 86);
    QCOMPARE(reg.driver.getInt("PictureNumber"), 7);
}

void TestEmulator::resultCodeAndDescription_data() {
    // Each entry is a property=number pair, put in order before the method is called.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("code");

    QTest::newRow("existing value") << QStringList{"ValuePurpose=11"} << "GetValue" << 0;
    QTest::newRow("missing value")
        << QStringList{"ValuePurpose=999"} << "GetValue" << NotSupportedCode;
    QTest::newRow("missing caption")
        << QStringList{"CaptionPurpose=999"} << "GetCaption" << NotSupportedCode;
    QTest::newRow("missing table field")
        << QStringList{"Table=99", "Row=1", "Field=1"} << "GetSettings" << NotSupportedCode;
    QTest::newRow("bad mode") << QStringList{"Mode=3"} << "SetMode" << BadParameter;
    // Printing the trailer needs mode 2. The row leaves the register in mode 4, which the test has
    // already entered.
    QTest::newRow("trailer outside mode 2") << QStringList{"Mode=4"} << "PrintFooter" << WrongMode;
    QTest::newRow("no report open") << QStringList{} << "GetRecord" << -24;
}

void TestEmulator::resultCodeAndDescription() {
    QFETCH(QStringList, setup);
    QFETCH(QString, method);
    QFETCH(int, code);

    Register reg;
    // Every row starts in mode 4. The "bad mode" row then overwrites the Mode property with 3, and
    // SetMode refuses it.
    reg.driver.put("Mode", 4);
    reg.driver.call("SetMode");
    for (const QString& assignment : setup) {
        const QStringList parts = assignment.split('=');
        // "ValuePurpose=11" gives the name ValuePurpose and the number 11. The text after the sign
        // must be an integer, as toInt turns anything else into 0.
        reg.driver.put(parts[0].toLatin1().constData(), parts[1].toInt());
    }
    QCOMPARE(reg.driver.call(method.toLatin1().constData()), code);
    // The code a method returns and the ResultCode property must agree, and reading these
    // properties must not itself change the result they report.
    QCOMPARE(reg.driver.getInt("ResultCode"), code);
    const QString description = reg.driver.getText("ResultDescription");
    if (code == 0) {
        QCOMPARE(description, noErrors);
    } else {
        QVERIFY(description != noErrors);
        // A failure must be explained in Russian, so one Cyrillic letter is asked for and the
        // exact wording is left open.
        QVERIFY2(description.contains(QRegularExpression("[а-яА-Я]")), qPrintable(description));
    }
    // The next success clears the failure.
    reg.driver.call("ResetMode");
    QCOMPARE(reg.driver.getInt("ResultCode"), 0);
    QCOMPARE(reg.driver.getText("ResultDescription"), noErrors);
}

void TestEmulator::fullExportRunsToTheEnd_data() {
    QTest::addColumn<int>("model");
    for (const int model : ecremu::knownModels())
        QTest::addRow("model %d", model) << model;
    // A model number taken from outside the list above, which must still give a register that
    // survives the whole export.
    QTest::newRow("unknown model 200") << 200;
}

// Every purpose of the export's ranges answers 0 or a code the export skips.
void TestEmulator::fullExportRunsToTheEnd() {
    QFETCH(int, model);
    Register reg(modelOptions(model));
    // After one of these codes an export goes on with the next purpose. Any other non-zero code
    // fails the test, and the message gives the purpose at which it came.
    const QList<int> skipped = {-6, -12, -3839, -3840, -3841};
    for (int purpose = 0; purpose <= 346; ++purpose) {
        const int code = reg.getValue(purpose);
        QVERIFY2(code == 0 || skipped.contains(code), qPrintable(QString::number(purpose)));
    }
    // Captions have purposes of their own, again from 0, so the same number may name a value and a
    // caption.
    for (int purpose = 0; purpose <= 302; ++purpose) {
        const int code = reg.getCaption(purpose);
        QVERIFY2(code == 0 || skipped.contains(code), qPrintable(QString::number(purpose)));
    }
}

void TestEmulator::notSupportedByModel() {
    // Model 72 keeps six header lines, model 57 twenty: line 7 is purpose 75.
    Register full(modelOptions(57));
    // The larger number 72 + 256 = 328 still has the six header lines of model 72, yet the Model
    // property must give back 328 unreduced.
    Register short72(modelOptions(72 + 256));
    QCOMPARE(full.getCaption(75), 0);
    QCOMPARE(short72.getCaption(74), 0);
    QCOMPARE(short72.getCaption(75), NotSupportedCode);
    // Writing must be refused with the same code as reading, so a setting the model lacks cannot
    // be created by a write.
    QCOMPARE(short72.setCaption(75, "x"), NotSupportedCode);
    QCOMPARE(short72.driver.getInt("Model"), 72 + 256);
    QCOMPARE(short72.setValue(9999, 1), NotSupportedCode);
}

void TestEmulator::refusedWriteKeepsTheOldValue_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    // The name that BadParamDescription must start with: the property that carried the refused
    // input, not the method called.
    QTest::addColumn<QString>("parameter");

    QTest::newRow("above the maximum") << "above" << ValueOutOfRange << "Value";
    QTest::newRow("below the minimum") << "below" << ValueOutOfRange << "Value";
    QTest::newRow("text too long") << "long" << TextTooLong << "Caption";
    QTest::newRow("character outside 1251") << "charset" << -26 << "Caption";
}

void TestEmulator::refusedWriteKeepsTheOldValue() {
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(QString, parameter);

    Register reg;
    const ecremu::ValueSetting setting = plainRangeSetting();
    // A purpose of 0 means that no setting of the profile met the conditions, and the steps below
    // would then test nothing useful.
    QVERIFY(setting.purpose != 0);
    const int line = 69;
    // The longest text that the profile allows in caption 69; the "long" row sends one character
    // more. The result is 0 if the profile has no such caption.
    const int maxLength = [] {
        for (const ecremu::CaptionSetting& caption : ecremu::profileForModel(57).captions) {
            if (caption.purpose == 69)
                return caption.maxLength;
        }
        return 0;
    }();
    // Known contents are written first, so the checks at the end compare with what this test
    // stored and not with defaults of the profile.
    QCOMPARE(reg.setValue(setting.purpose, setting.minimum + 1), 0);
    QCOMPARE(reg.setCaption(line, "Магазин"), 0);

    // Each branch goes just past one limit. For a setting of 0 to 100, "above" would write 101 and
    // "below" -1. The last branch is short enough for the caption, but Windows-1251 has no codes
    // for its characters.
    int answer = 0;
    if (kind == "above")
        answer = reg.setValue(setting.purpose, setting.maximum + 1);
    else if (kind == "below")
        answer = reg.setValue(setting.purpose, setting.minimum - 1);
    else if (kind == "long")
        answer = reg.setCaption(line, QString(maxLength + 1, 'x'));
    else
        answer = reg.setCaption(line, QStringLiteral("日本"));
    QCOMPARE(answer, code);
    QVERIFY(reg.driver.getText("BadParamDescription").startsWith(parameter));
    QVERIFY(reg.driver.getText("ResultDescription") != noErrors);
    // Looks at the stored settings through the test interface first, because the Value and Caption
    // properties may still hold the refused input.
    QCOMPARE(reg.emulator.value(setting.purpose), setting.minimum + 1);
    QCOMPARE(reg.emulator.caption(line), QStringLiteral("Магазин"));
    // A fresh GetValue must replace the refused number left in the Value property with the stored
    // one.
    QCOMPARE(reg.getValue(setting.purpose), 0);
    QCOMPARE(reg.driver.getDouble("Value"), setting.minimum + 1);
}

void TestEmulator::maxCaptionLengthFollowsTheLastRead() {
    Register reg;
    const ecremu::ModelProfile profile = ecremu::profileForModel(57);
    const ecremu::CaptionSetting caption = profile.captions.first();
    const ecremu::ValueSetting number = plainRangeSetting();
    // Format 'f' with no decimals writes large maxima in full where the default could use an
    // exponent. A maximum of 9999 gives 4 digits.
    const int digits = int(QString::number(number.maximum, 'f', 0).size());

    QCOMPARE(reg.getCaption(caption.purpose), 0);
    QCOMPARE(reg.driver.getInt("MaxCaptionLength"), caption.maxLength);
    QCOMPARE(reg.getValue(number.purpose), 0);
    // For a number the property gives the digits of its maximum, so it must change although no
    // caption was read in between.
    QCOMPARE(reg.driver.getInt("MaxCaptionLength"), digits);
    // A read that fails leaves the length of the last setting read.
    QCOMPARE(reg.getCaption(9999), NotSupportedCode);
    QCOMPARE(reg.driver.getInt("MaxCaptionLength"), digits);
}

void TestEmulator::tableFieldsAreAddressedExactly_data() {
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("code");

    // Model 51 keeps its Bluetooth PIN in table 2, row 1, field 86.
    QTest::newRow("the PIN") << 2 << 1 << 86 << 0;
    // Would hit the PIN if row and field were joined as row * 2^20 + field: 0 * 2^20 + (86 + 2^20)
    // equals 1 * 2^20 + 86. The parts must be compared separately.
    QTest::newRow("field above 2^20") << 2 << 0 << 86 + (1 << 20) << NotSupportedCode;
    QTest::newRow("row above 2^20") << 3 << 1 + (1 << 20) << 86 << NotSupportedCode;
    // A negative number must be answered as an unknown field, not converted to some large unsigned
    // row.
    QTest::newRow("negative row") << 2 << -1 << 86 << NotSupportedCode;
}

void TestEmulator::tableFieldsAreAddressedExactly() {
    QFETCH(int, table);
    QFETCH(int, row);
    QFETCH(int, field);
    QFETCH(int, code);

    Register reg(modelOptions(51));
    reg.driver.put("Table", table);
    reg.driver.put("Row", row);
    reg.driver.put("Field", field);
    QCOMPARE(reg.driver.call("GetSettings"), code);
    // The write uses the same selectors as the read above, and both must answer with the same
    // code.
    reg.driver.put("Caption", QStringLiteral("4321"));
    QCOMPARE(reg.driver.call("SetSettings"), code);
    // Selects the PIN itself whatever the row addressed, to see whether a refused write landed
    // there. It must read 4321 after an accepted write and the initial 1234 after a refused one.
    reg.driver.put("Table", 2);
    reg.driver.put("Row", 1);
    reg.driver.put("Field", 86);
    QCOMPARE(reg.driver.call("GetSettings"), 0);
    QCOMPARE(reg.driver.getText("Caption"), code == 0 ? "4321" : "1234");
}

void TestEmulator::coercionAndFailedInvoke() {
    Register reg;
    reg.driver.put("ValuePurpose", QStringLiteral("12"));
    QCOMPARE(reg.driver.getInt("ValuePurpose"), 12);
    reg.driver.put("Value", 2);
    // The property's own type decides what comes back: an integer was put, a double is read.
    QCOMPARE(reg.driver.get("Value").typeId(), QMetaType::Double);
    // A decimal comma in a text is accepted as well as a point.
    reg.driver.put("Value", QStringLiteral("1,5"));
    QCOMPARE(reg.driver.getDouble("Value"), 1.5);
    reg.driver.put("AutoSize", 1);
    QCOMPARE(reg.driver.get("AutoSize"), QVariant(true));
    // The other direction: a number put into a text property is written with a decimal point.
    reg.driver.put("Caption", 2.5);
    QCOMPARE(reg.driver.getText("Caption"), QStringLiteral("2.5"));
    reg.driver.put("ValuePurpose", 2.5); // rounds half to even
    QCOMPARE(reg.driver.getInt("ValuePurpose"), 2);

    // Failures of the access itself raise an exception, unlike a method's failure, which is a
    // returned code. Here a text is no number, Model cannot be put, GetValue is a method and Value
    // is a property.
    QVERIFY_THROWS_EXCEPTION(EcrError, reg.driver.put("ValuePurpose", QStringLiteral("abc")));
    QVERIFY_THROWS_EXCEPTION(EcrError, reg.driver.put("Model", 5));
    QVERIFY_THROWS_EXCEPTION(EcrError, reg.driver.put("GetValue", 1));
    QVERIFY_THROWS_EXCEPTION(EcrError, reg.driver.call("Value"));
    // The value 2 put before the failed accesses is still there, so a failed conversion changes
    // nothing.
    QCOMPARE(reg.driver.getInt("ValuePurpose"), 2);
    // Names that differ only in case lead to one identifier.
    QCOMPARE(reg.driver.dispIdOf("valuepurpose"), reg.driver.dispIdOf("VALUEPURPOSE"));
}

void TestEmulator::logRecordsEveryAccess() {
    Register reg;
    reg.emulator.setValue(11, 2);
    // Empties the log after the preparation, so the comparison below covers exactly the four
    // accesses that follow.
    reg.emulator.clearLog();
    reg.driver.put("ValuePurpose", 11);
    reg.driver.call("GetValue");
    reg.driver.getInt("Value");
    reg.driver.put("AutoSize", true);
    // A method is logged with the code it returned, a property with its value and a boolean as a
    // word. The order is that of the accesses.
    QCOMPARE(reg.emulator.logLines(), QStringList({"put ValuePurpose=11", "call GetValue=0",
                                                   "get Value=2", "put AutoSize=true"}));
    QCOMPARE(reg.emulator.log().at(1).kind, ecremu::CallRecord::Method);
}

void TestEmulator::fullLogKeepsTheLatestInOrder() {
    constexpr int Limit = 100000;
    Register reg;
    reg.emulator.clearLog();
    // Writes the numbers 0 to 100004, which is five more than the log holds, so the records of 0
    // to 4 must have been dropped.
    for (int i = 0; i < Limit + 5; ++i)
        reg.driver.put("ValuePurpose", i);
    QCOMPARE(reg.emulator.log().size(), Limit);
    QCOMPARE(reg.emulator.log().first().value.toInt(), 5);
    QCOMPARE(reg.emulator.log().last().value.toInt(), Limit + 4);
    // Read in between, then written on: still the latest, oldest first.
    reg.driver.put("ValuePurpose", -1);
    // The record of -1 pushes out the one of 5. The log now starts at 6, and the last number of
    // the loop stands one place before the end.
    const QStringList lines = reg.emulator.logLines();
    QCOMPARE(lines.size(), Limit);
    QCOMPARE(lines.first(), QStringLiteral("put ValuePurpose=6"));
    QCOMPARE(lines.at(Limit - 2), QStringLiteral("put ValuePurpose=%1").arg(Limit + 4));
    QCOMPARE(lines.last(), QStringLiteral("put ValuePurpose=-1"));
    reg.emulator.clearLog();
    // A log that was full must start again with this one record, without leftovers or gaps from
    // before.
    reg.driver.put("ValuePurpose", 7);
    QCOMPARE(reg.emulator.logLines(), QStringList{QStringLiteral("put ValuePurpose=7")});
}

// A picture's records as an export reads them (report type 21, one record
// after another until "no more records"); empty when the report fails.
QStringList exportPicture(Register& reg, int number) {
    reg.driver.put("PictureNumber", number);
    reg.driver.put("ReportType", 21);
    reg.driver.put("ShowProgress", false);
    QStringList records;
    if (reg.driver.call("BeginReport") == 0) {
        while (reg.driver.call("GetRecord") == 0)
            records.append(reg.driver.getText("InboundStream"));
        // The loop ends on any non-zero code, so the reason is checked afterwards. Code -17 is the
        // ordinary end; after any other code EndReport is not called and the records read so far
        // are discarded.
        if (reg.driver.getInt("ResultCode") != NoMoreRecords || reg.driver.call("EndReport") != 0)
            records.clear();
    }
    // Runs on success and failure alike, so a report left open cannot disturb the next operation.
    reg.driver.call("ClearOutput");
    return records;
}

// Adds a picture as an import does (record type 3); the first failing code,
// else what EndAdd answers.
int importPicture(Register& reg, const QStringList& records) {
    reg.driver.put("RecordType", 3);
    int code = reg.driver.call("BeginAdd");
    // Stops at the first refused record and keeps its code. A failed BeginAdd leaves the loop
    // unentered.
    for (qsizetype i = 0; code == 0 && i < records.size(); ++i) {
        reg.driver.put("OutboundStream", records[i]);
        code = reg.driver.call("SetRecord");
    }
    if (code == 0)
        code = reg.driver.call("EndAdd");
    // Closes an addition that stopped halfway. Its own answer is ignored, so the caller still gets
    // the code that mattered.
    reg.driver.call("ClearOutput");
    return code;
}

void TestEmulator::pictureExportImportRoundTrip() {
    QTemporaryDir dir;
    Register reg;
    // The width 101 is not a multiple of 8: a row takes (101 + 7) / 8 = 13 bytes and the last is
    // only partly used, which is where packing mistakes would show.
    reg.driver.put("FileName", writeBitmap(dir.path(), 101, 37));
    reg.driver.put("Scale", 100);
    reg.driver.put("AutoSize", false);
    QCOMPARE(reg.driver.call("AddPictureFromFile"), 0);
    QCOMPARE(reg.driver.getInt("PictureNumber"), 1);
    const QList<ecremu::PictureInfo> original = reg.emulator.pictures();
    QCOMPARE(original.size(), 1);
    QCOMPARE(original[0].width, 101);
    QVERIFY(original[0].bits.count('\0') < original[0].bits.size()); // something is black

    QCOMPARE(reg.driver.call("GetStatusPictureArray"), 0);
    QCOMPARE(reg.driver.getInt("PictureNumber"), 1);
    const QStringList records = exportPicture(reg, 1);
    // One record describes the picture and each of the 37 rows has a record of its own.
    QCOMPARE(records.size(), 1 + 37);
    // The array must be empty before the import, or the copy would become picture 2 and the checks
    // on the first entry would see the original.
    QCOMPARE(reg.driver.call("ClearPictureArray"), 0);
    QCOMPARE(importPicture(reg, records), 0);

    const QList<ecremu::PictureInfo> imported = reg.emulator.pictures();
    QCOMPARE(imported.size(), 1);
    QCOMPARE(imported[0].width, original[0].width);
    QCOMPARE(imported[0].height, original[0].height);
    QVERIFY(imported[0].complete);
    QCOMPARE(imported[0].bits, original[0].bits);

    // A picture cut short stays in the array, added incompletely; the picture
    // being filled cannot be deleted while its records arrive.
    QCOMPARE(reg.driver.call("BeginAdd"), 0);
    // Five records are the description and four of the 37 rows. The deletion is tried right after
    // the first, when the picture exists but has no rows.
    for (const QString& record : records.mid(0, 5)) {
        reg.driver.put("OutboundStream", record);
        QCOMPARE(reg.driver.call("SetRecord"), 0);
        if (record == records.first())
            QCOMPARE(reg.driver.call("DeleteLastPicture"), -24);
    }
    QCOMPARE(reg.driver.call("ClearOutput"), 0);
    QCOMPARE(reg.driver.call("GetStatusPictureArray"), 0);
    // The unfinished picture counts in the array, and state 1 marks it. A complete picture shows 0
    // and an empty array 2.
    QCOMPARE(reg.driver.getInt("PictureNumber"), 2);
    QCOMPARE(reg.driver.getInt("PictureState"), 1);
    reg.driver.put("OutboundStream", QStringLiteral("garbage"));
    QCOMPARE(reg.driver.call("SetRecord"), -24); // nothing open any more

    // Its report gives what arrived, so exporting every picture still works
    // and an import puts the same incomplete picture back.
    const QStringList partial = exportPicture(reg, 2);
    QCOMPARE(partial, records.mid(0, 5));
    // Taken as a copy before the array is cleared, for comparison with the picture that is
    // imported again.
    const ecremu::PictureInfo incomplete = reg.emulator.pictures().at(1);
    QCOMPARE(reg.driver.call("ClearPictureArray"), 0);
    // EndAdd reports the missing rows with -27, yet the picture stays in the array. An importer
    // must therefore not read this code as "nothing was added".
    QCOMPARE(importPicture(reg, partial), -27);
    QCOMPARE(reg.emulator.pictures().size(), 1);
    QVERIFY(!reg.emulator.pictures().first().complete);
    QCOMPARE(reg.emulator.pictures().first().bits, incomplete.bits);
}

void TestEmulator::pictureLoadingAndErrors() {
    QTemporaryDir dir;
    const QString bitmap = writeBitmap(dir.path(), 200, 100);
    Register reg;
    // The width of the print line in dots, read from the register because it depends on the model.
    const int lineWidth = reg.driver.getInt("PixelLineLength");

    QCOMPARE(reg.driver.call("DeleteLastPicture"), ArrayEmpty);
    reg.driver.put("FileName", dir.path() + "/missing.bmp");
    QCOMPARE(reg.driver.call("AddPictureFromFile"), PictureFileError);
    QVERIFY(reg.driver.getText("BadParamDescription").startsWith("FileName"));

    reg.driver.put("FileName", bitmap);
    // Half size: 200 x 100 dots become 100 x 50, checked below as picture 1.
    reg.driver.put("Scale", 50.0);
    reg.driver.put("AutoSize", false);
    QCOMPARE(reg.driver.call("AddPictureFromFile"), 0);
    // Scale is still 50 here, so the second picture also shows that AutoSize overrides it.
    reg.driver.put("AutoSize", true); // the width of the print line
    QCOMPARE(reg.driver.call("AddPictureFromFile"), 0);
    // After an addition PictureNumber holds the number of the new picture, so it must be put again
    // before another picture is asked about.
    QCOMPARE(reg.driver.getInt("PictureNumber"), 2);

    reg.driver.put("PictureNumber", 1);
    QCOMPARE(reg.driver.call("GetStatusPicture"), 0);
    QCOMPARE(reg.driver.getInt("Width"), 100);
    QCOMPARE(reg.driver.getInt("Height"), 50);
    QCOMPARE(reg.driver.getInt("PictureState"), 0);
    reg.driver.put("PictureNumber", 2);
    QCOMPARE(reg.driver.call("GetStatusPicture"), 0);
    QCOMPARE(reg.driver.getInt("Width"), lineWidth);

    QCOMPARE(reg.driver.call("GetStatusPictureArray"), 0);
    // Count holds the free bytes, not a number of pictures, and so must rise when a picture is
    // deleted.
    const int freeBytes = reg.driver.getInt("Count");
    QCOMPARE(reg.driver.call("DeleteLastPicture"), 0);
    QCOMPARE(reg.driver.call("GetStatusPictureArray"), 0);
    QVERIFY(reg.driver.getInt("Count") > freeBytes);
    // The last picture is the one removed, so number 1 remains and keeps its number.
    QCOMPARE(reg.driver.getInt("PictureNumber"), 1);

    // No picture 9 exists. The code -20 differs from that of an empty array, since one picture is
    // still there.
    reg.driver.put("PictureNumber", 9);
    QCOMPARE(reg.driver.call("PrintPicture"), -20);
    reg.driver.put("PictureNumber", 1);
    reg.driver.put("Alignment", 1);
    QCOMPARE(reg.driver.call("PrintPicture"), 0);
    QVERIFY(reg.emulator.tape().first().contains(QStringLiteral("картинка №1")));

    QCOMPARE(reg.driver.call("ClearPictureArray"), 0);
    QCOMPARE(reg.driver.call("GetStatusPictureArray"), 0);
    QCOMPARE(reg.driver.getInt("PictureNumber"), 0);
    // State 2 marks an empty array, which is told from both a complete and an unfinished last
    // picture.
    QCOMPARE(reg.driver.getInt("PictureState"), 2);
}

void TestEmulator::barcodeParameterCheck_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("controlCode");
    QTest::addColumn<int>("correction");
    QTest::addColumn<QString>("badParameter"); // empty: accepted

    QTest::newRow("EAN-13 of 13 digits") << 2 << "4902030060503" << false << 0 << "";
    // Without the control code the check digit must be part of the data, so 12 digits are one too
    // few.
    QTest::newRow("EAN-13 of 12 digits") << 2 << "490203006050" << false << 0 << "Barcode";
    // The odd places of these digits sum to 15 and the even ones to 14. 15 + 3 * 14 = 57, and 3
    // more make 60, so the computed check digit is 3, the last digit of the row with 13.
    QTest::newRow("EAN-13 of 12, check digit computed") << 2 << "490203006050" << true << 0 << "";
    QTest::newRow("EAN-13 wrong check digit") << 2 << "4902030060504" << false << 0 << "Barcode";
    // The length is right at 13 characters, so it is the letter that must be refused.
    QTest::newRow("EAN-13 with a letter") << 2 << "49020300605A3" << false << 0 << "Barcode";
    QTest::newRow("QR") << 84 << "https://example.org" << false << 3 << "";
    // The allowed correction levels depend on the type: 5 is too high for a QR code, while the
    // PDF-417 row below passes with 8.
    QTest::newRow("QR correction 5") << 84 << "text" << false << 5 << "CorrectionLevel";
    QTest::newRow("PDF-417") << 10 << "text" << false << 8 << "";
    QTest::newRow("unknown type") << 7 << "text" << false << 0 << "BarcodeType";
    QTest::newRow("no data") << 84 << "" << false << 0 << "Barcode";
}

void TestEmulator::barcodeParameterCheck() {
    QFETCH(int, type);
    QFETCH(QString, data);
    QFETCH(bool, controlCode);
    QFETCH(int, correction);
    QFETCH(QString, badParameter);

    Register reg;
    reg.driver.put("Barcode", data);
    reg.driver.put("BarcodeType", type);
    reg.driver.put("BarcodeControlCode", controlCode);
    reg.driver.put("CorrectionLevel", correction);
    // With 0 the barcode is printed at once. With 2, as the array tests use it, the barcode is
    // stored and nothing is printed.
    reg.driver.put("BarcodeOptionsEx", 0);
    const int code = reg.driver.call("PrintBarcode");
    if (badParameter.isEmpty()) {
        QCOMPARE(code, 0);
        QVERIFY(reg.emulator.tape().first().contains(data));
    } else {
        QCOMPARE(code, BadParameter);
        QCOMPARE(reg.driver.getInt("ResultCode"), BadParameter);
        // The colon ends the name. Without it a complaint about BarcodeType would pass as one
        // about Barcode.
        QVERIFY2(reg.driver.getText("BadParamDescription").startsWith(badParameter + ':'),
                 qPrintable(reg.driver.getText("BadParamDescription")));
        // All parameters must be checked before anything is printed, so a refused barcode leaves
        // no trace on the tape.
        QVERIFY(reg.emulator.tape().isEmpty());
    }
}

void TestEmulator::barcodeArray() {
    Register reg;
    QCOMPARE(reg.driver.call("DeleteBarcode"), ArrayEmpty);
    QCOMPARE(reg.driver.call("GetBarcodeArrayState"), 0);
    // The free bytes of an empty array, the measure for the filled and the cleared one below.
    const int freeBytes = reg.driver.getInt("Count");
    reg.driver.put("BarcodeType", 2);
    reg.driver.put("BarcodeControlCode", true);
    reg.driver.put("BarcodeOptionsEx", 2);
    for (const char* data : {"490203006050", "460000000001"}) {
        reg.driver.put("Barcode", QString::fromLatin1(data));
        QCOMPARE(reg.driver.call("PrintBarcode"), 0);
    }
    // The array keeps the completed codes. For 460000000001 the sum is 4 + 3 * 7 = 25, so the
    // digit added is 5.
    QCOMPARE(reg.emulator.barcodes(), QStringList({"4902030060503", "4600000000015"}));
    QVERIFY(reg.emulator.tape().isEmpty()); // added, not printed
    QCOMPARE(reg.driver.call("GetBarcodeArrayState"), 0);
    // The barcode array reports its number of entries in PictureNumber, the same property the
    // picture array uses.
    QCOMPARE(reg.driver.getInt("PictureNumber"), 2);
    QVERIFY(reg.driver.getInt("Count") < freeBytes);
    QCOMPARE(reg.driver.call("DeleteBarcode"), 0);
    QCOMPARE(reg.emulator.barcodes(), QStringList({"4902030060503"}));
    QCOMPARE(reg.driver.call("ClearBarcodeArray"), 0);
    QCOMPARE(reg.driver.call("GetBarcodeArrayState"), 0);
    QCOMPARE(reg.driver.getInt("PictureNumber"), 0);
    // Clearing must give back every byte, including what was taken beyond the data itself.
    QCOMPARE(reg.driver.getInt("Count"), freeBytes);
}

void TestEmulator::headerAndTrailerGoToTheTape() {
    QTemporaryDir dir;
    Options options;
    options.tapePath = dir.filePath("tape.txt");
    Register reg(options);
    // Value 66 is the number of header lines. With 3, captions 69 to 71 form the header and
    // caption 72 is the first line of the trailer.
    reg.emulator.setValue(66, 3);
    reg.emulator.setCaption(69, QStringLiteral("ООО \"Ромашка\""));
    // An empty caption inside the header must still take a line on the tape and not be skipped.
    reg.emulator.setCaption(70, QString());
    reg.emulator.setCaption(71, QString(QChar(11)) + QChar(1)); // barcode 1
    reg.emulator.setCaption(72, QStringLiteral("Спасибо за покупку"));
    reg.driver.put("BarcodeType", 2);
    reg.driver.put("Barcode", QStringLiteral("4902030060503"));
    // Stores the barcode as number 1 of the array, where the marker in caption 71 looks for it.
    // The header therefore has to be printed after this call.
    reg.driver.put("BarcodeOptionsEx", 2);
    QCOMPARE(reg.driver.call("PrintBarcode"), 0);

    QCOMPARE(reg.driver.call("PrintHeader"), 0);
    QCOMPARE(
        reg.emulator.tape(),
        QStringList({QStringLiteral("ООО \"Ромашка\""), QString(), QStringLiteral("[штрихкод №1]"),
                     QStringLiteral("[штрихкод EAN-13: 4902030060503]")}));

    reg.driver.put("Mode", 4);
    reg.driver.call("SetMode");
    // Refused because of the mode alone; the same call succeeds below once the mode is 2.
    QCOMPARE(reg.driver.call("PrintFooter"), WrongMode);
    reg.driver.put("Mode", 2);
    QCOMPARE(reg.driver.call("SetMode"), 0);
    QCOMPARE(reg.emulator.mode(), 2);
    QCOMPARE(reg.driver.call("PrintFooter"), 0);
    // Index 4 follows directly after the four header lines, so the refused trailer printed
    // nothing.
    QCOMPARE(reg.emulator.tape().at(4), QStringLiteral("Спасибо за покупку"));

    reg.driver.put("Caption", QStringLiteral("Яркость        5"));
    QCOMPARE(reg.driver.call("PrintString"), 0);
    QFile tape(options.tapePath);
    QVERIFY(tape.open(QIODevice::ReadOnly));
    // Starts at -1, a count the parser cannot give, so a 0 afterwards shows that it was really
    // set.
    int skipped = -1;
    const QList<ecrtape::TapeItem> items = ecrtape::parseTape(tape.readAll(), &skipped);
    QCOMPARE(skipped, 0);
    // The file and the list in memory must describe the same print, item for item.
    QCOMPARE(items, reg.emulator.tapeItems());
    QCOMPARE(items.first().text, QStringLiteral("ООО \"Ромашка\""));
    QCOMPARE(items[2].kind, ecrtape::ItemKind::Barcode);
    QCOMPARE(items[2].number, 1);
    QCOMPARE(items[2].symbology, QStringLiteral("EAN13"));
    QCOMPARE(items[2].data, QStringLiteral("4902030060503"));
    // The trailer ends the receipt with a cut; the header here does not.
    QCOMPARE(items[3].text, QStringLiteral("Спасибо за покупку"));
    const auto cuts = std::count_if(items.begin(), items.end(), [](const ecrtape::TapeItem& i) {
        return i.kind == ecrtape::ItemKind::Cut;
    });
    QCOMPARE(cuts, 1);
    // The cut comes after the whole trailer and before the separately printed string, which is the
    // last item.
    QCOMPARE(items[items.size() - 2].kind, ecrtape::ItemKind::Cut);
    QCOMPARE(items.last().text, QStringLiteral("Яркость        5"));
    // PrintString takes its font from value 62, and the item must carry that number.
    QCOMPARE(items.last().font, int(reg.emulator.value(62)));
}

// What the tape file holds of a printed picture and barcode: the register's
// bitmap where it was put, and the options the barcode was printed with.
void TestEmulator::tapeItemsKeepWhatWasPrinted() {
    Register reg;
    QTemporaryDir dir;
    // In this one-bit image 1 is white and 0 black. The two black dots lie in opposite corners, so
    // a mirrored or flipped bitmap would differ, and a width of 20 leaves the last byte of each
    // row partly used.
    QImage image(20, 3, QImage::Format_Mono);
    image.fill(1);
    image.setPixel(0, 0, 0);
    image.setPixel(19, 2, 0);
    const QString bmp = dir.filePath("logo.bmp");
    QVERIFY(image.save(bmp, "BMP"));
    reg.driver.put("FileName", bmp);
    QCOMPARE(reg.driver.call("AddPictureFromFile"), 0);
    reg.driver.put("PictureNumber", 1);
    reg.driver.put("Alignment", 1);
    reg.driver.put("LeftMargin", 0);
    QCOMPARE(reg.driver.call("PrintPicture"), 0);

    // Cyrillic letters and the number sign in the data must reach the tape item unchanged.
    reg.driver.put("Barcode", QStringLiteral("Чек №5"));
    reg.driver.put("BarcodeType", 84);
    reg.driver.put("BarcodeOptionsEx", 0);
    // The alignment is put again for the barcode, 2 for right after 1 for centre. The picture's
    // item must keep the value that held when it was printed.
    reg.driver.put("Alignment", 2);
    reg.driver.put("Scale", 150);
    reg.driver.put("Height", 3);
    reg.driver.put("CorrectionLevel", 2);
    QCOMPARE(reg.driver.call("PrintBarcode"), 0);

    const QList<ecrtape::TapeItem> items = reg.emulator.tapeItems();
    QCOMPARE(items.size(), 2);
    const ecrtape::TapeItem& picture = items[0];
    QCOMPARE(picture.kind, ecrtape::ItemKind::Picture);
    QCOMPARE(picture.alignment, ecrtape::Alignment::Centre);
    // The item carries the dots as the register stores them, not the contents of the BMP file.
    QCOMPARE(picture.bits, reg.emulator.pictures().first().bits);
    QCOMPARE(picture.linePixels, 576);
    const ecrtape::TapeItem& qr = items[1];
    QCOMPARE(qr.symbology, QStringLiteral("QR"));
    QCOMPARE(qr.data, QStringLiteral("Чек №5"));
    QCOMPARE(qr.alignment, ecrtape::Alignment::Right);
    QCOMPARE(qr.scale, 150);
    QCOMPARE(qr.barHeight, 3);
    QCOMPARE(qr.correctionLevel, 2);
}

void TestEmulator::stateFilePersistsAcrossRuns() {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    // A picture marker whose margin's high byte is 0: texts keep control
    // characters, and the file holds them escaped.
    const QString marker = QString(QChar(10)) + QChar(1) + QChar(0) + QChar(5);
    const ecremu::ValueSetting setting = plainRangeSetting();
    {
        // The block ends the first run. A state file is held by one driver at a time, so the
        // second register can open the path only after this one is destroyed.
        Register reg(modelOptions(57, path));
        QCOMPARE(reg.getValue(setting.purpose), 0);
        QCOMPARE(reg.getCaption(69), 0);
        QVERIFY2(!QFile::exists(path), "reading alone writes nothing");
        QCOMPARE(reg.setValue(setting.purpose, setting.minimum + 2), 0);
        QCOMPARE(reg.setCaption(69, QStringLiteral("Клише")), 0);
        QCOMPARE(reg.setCaption(70, marker), 0);
        reg.driver.put("FileName", writeBitmap(dir.path(), 40, 20));
        QCOMPARE(reg.driver.call("AddPictureFromFile"), 0);
        reg.driver.put("BarcodeType", 84);
        reg.driver.put("Barcode", QStringLiteral("qr data"));
        // With option 2 the barcode goes into the array, which is kept in the state file, and not
        // onto the tape.
        reg.driver.put("BarcodeOptionsEx", 2);
        QCOMPARE(reg.driver.call("PrintBarcode"), 0);
    }
    Register again(modelOptions(57, path));
    // From here on the contents come from the file alone, as this register was given no settings
    // of its own.
    QCOMPARE(again.emulator.value(setting.purpose), setting.minimum + 2);
    QCOMPARE(again.emulator.caption(69), QStringLiteral("Клише"));
    QCOMPARE(again.emulator.pictures().size(), 1);
    QCOMPARE(again.emulator.pictures().first().width, 40);
    QCOMPARE(again.emulator.barcodes(), QStringList({"qr data"}));
    QCOMPARE(again.emulator.caption(70), marker);
    // Nothing beside the file but its lock, held while the driver lives.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({"logo.bmp", "state.json", "state.json.lock"}));
}

// One change of each kind that is stored in the state file, and what the
// register shows of it.
struct StoredChange {
    // Makes the change and returns the code of its last call, which is where a failed store must
    // show.
    std::function<int(Register&)> apply;
    // Gives the stored part as text, so states of different kinds can be compared in one way.
    std::function<QString(Register&)> observe;
};

// Picks the change by name. The last return serves "barcode" and also any name not handled before
// it, so a misspelt kind would silently test barcodes.
StoredChange storedChange(const QString& kind) {
    const auto pictureCount = [](Register& reg) {
        return QString::number(reg.emulator.pictures().size());
    };
    if (kind == "value") {
        const ecremu::ValueSetting setting = plainRangeSetting();
        // The setting is captured by value because both functions are called after this one has
        // returned and its locals are gone.
        return {
            [=](Register& reg) { return reg.setValue(setting.purpose, setting.minimum + 3); },
            [=](Register& reg) { return QString::number(reg.emulator.value(setting.purpose)); }};
    }
    if (kind == "caption")
        return {[](Register& reg) { return reg.setCaption(69, QStringLiteral("Клише")); },
                [](Register& reg) { return reg.emulator.caption(69); }};
    if (kind == "table field") {
        // Both functions select the field again, so observe gives the PIN even if apply has not
        // run or other selectors were put since.
        const auto selectPin = [](Register& reg) {
            reg.driver.put("Table", 2);
            reg.driver.put("Row", 1);
            reg.driver.put("Field", 86);
        };
        return {[=](Register& reg) {
                    selectPin(reg);
                    reg.driver.put("Caption", QStringLiteral("4321"));
                    return reg.driver.call("SetSettings");
                },
                [=](Register& reg) {
                    selectPin(reg);
                    reg.driver.call("GetSettings");
                    return reg.driver.getText("Caption");
                }};
    }
    if (kind == "picture records")
        return {[](Register& reg) {
                    reg.driver.put("RecordType", 3);
                    reg.driver.call("BeginAdd");
                    // A picture 8 dots wide and 1 row high, then its only row with all eight dots
                    // set. The codes on the way are not looked at; the one that counts is that of
                    // EndAdd.
                    for (const char* record : {"PICTURE;8;1", "FF"}) {
                        reg.driver.put("OutboundStream", QString::fromLatin1(record));
                        reg.driver.call("SetRecord");
                    }
                    return reg.driver.call("EndAdd");
                },
                pictureCount};
    // Needs a picture in the array beforehand, or clearing would change nothing that observe could
    // see.
    if (kind == "cleared pictures")
        return {[](Register& reg) { return reg.driver.call("ClearPictureArray"); }, pictureCount};
    return {[](Register& reg) {
                reg.driver.put("BarcodeType", 84);
                reg.driver.put("Barcode", QStringLiteral("qr data"));
                reg.driver.put("BarcodeOptionsEx", 2);
                return reg.driver.call("PrintBarcode");
            },
            [](Register& reg) { return reg.emulator.barcodes().join(';'); }};
}

void TestEmulator::failedStoreKeepsTheOldState_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("model");

    QTest::newRow("value") << "value" << 57;
    QTest::newRow("caption") << "caption" << 57;
    // The PIN field belongs to model 51, so this kind cannot run on model 57 like the others.
    QTest::newRow("table field") << "table field" << 51;
    QTest::newRow("picture records") << "picture records" << 57;
    QTest::newRow("cleared pictures") << "cleared pictures" << 57;
    QTest::newRow("barcode") << "barcode" << 57;
}

// A change whose store fails is not kept, so writing it again stores it.
void TestEmulator::failedStoreKeepsTheOldState() {
    QFETCH(QString, kind);
    QFETCH(int, model);

    QTemporaryDir dir;
    // A folder just for the state file. It can be removed to make a store fail while the bitmap
    // beside it stays readable.
    const QString folder = dir.filePath("state");
    QVERIFY(QDir().mkpath(folder));
    const Options options = modelOptions(model, folder + "/state.json");
    const StoredChange change = storedChange(kind);
    QString after;
    {
        Register reg(options);
        reg.driver.put("FileName", writeBitmap(dir.path(), 40, 20));
        QCOMPARE(reg.driver.call("AddPictureFromFile"), 0); // something to clear
        const QString before = change.observe(reg);

        QVERIFY(QDir(folder).removeRecursively());
        // With its folder gone the file cannot be written, and the change itself must answer -28
        // instead of succeeding in memory only.
        QCOMPARE(change.apply(reg), -28);
        // The change must also be undone in memory. Otherwise the register would show something
        // that a later run does not find.
        QCOMPARE(change.observe(reg), before);

        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(change.apply(reg), 0);
        after = change.observe(reg);
        // Makes sure that the change is visible at all, as otherwise the comparison after the
        // failed store would pass for any behaviour. For cleared pictures the text goes from 1 to
        // 0.
        QVERIFY(after != before);
    }
    // The first register is gone by now, so a new one shows what really reached the file.
    Register reloaded(options);
    QCOMPARE(change.observe(reloaded), after);
}

// Why an emulator with these options cannot be made; nothing when it can.
std::optional<QString> creationRefusal(const Options& options) {
    try {
        // The emulator is destroyed at the end of the try block, so a successful creation does not
        // keep the state file locked for the caller.
        Emulator emulator(options);
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

// A state file of model 57 whose entry key holds json.
QByteArray stateWith(const char* key, const QByteArray& json) {
    return "{\"version\": 1, \"model\": 57, \"" + QByteArray(key) + "\": " + json + "}";
}

// A complete picture of width x height dots, all white.
QByteArray pictureJson(int width, int height) {
    // Each row is rounded up to whole bytes: 1000 x 1 dots take 125 bytes and 8 x 40000 take
    // 40000.
    const QByteArray bits((width + 7) / 8 * height, '\0');
    // The height is used twice, also as the number of rows filled, which makes the picture
    // complete.
    return QStringLiteral("{\"width\": %1, \"height\": %2, \"complete\": true, \"rowsFilled\": "
                          "%2, \"bits\": \"%3\"}")
        .arg(width)
        .arg(height)
        .arg(QString::fromLatin1(bits.toBase64()))
        .toUtf8();
}

void TestEmulator::corruptStateFileIsRefused_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("entry"); // what the message names

    QTest::newRow("not JSON") << QByteArray("{\"version\": 1, \"values\": {") << 57 << "JSON";
    // Valid JSON, but with an array at the top where an object is required.
    QTest::newRow("not an object") << QByteArray("[1, 2]") << 57 << "JSON object";
    QTest::newRow("no version") << QByteArray("{\"model\": 57}") << 57 << "version";
    QTest::newRow("values not an object") << stateWith("values", "[1]") << 57 << "\"values\"";
    QTest::newRow("value not a number")
        << stateWith("values", "{\"11\": \"x\"}") << 57 << "value \"11\"";
    // A lenient number parser could read the keys of this row and the next two as 0, 11 and 69.
    // They must be refused, since a key counts only in its plain decimal form.
    QTest::newRow("value key with a space")
        << stateWith("values", "{\" 0\": 1}") << 57 << "value \" 0\"";
    QTest::newRow("value key with a sign")
        << stateWith("values", "{\"+11\": 1}") << 57 << "value \"+11\"";
    QTest::newRow("caption key with a leading zero")
        << stateWith("captions", "{\"069\": \"x\"}") << 57 << "caption \"069\"";
    QTest::newRow("value outside its range")
        << stateWith("values", "{\"13\": 101}") << 57 << "value 13";
    QTest::newRow("value not one of the choices")
        << stateWith("values", "{\"48\": 2}") << 57 << "value 48";
    QTest::newRow("caption too long")
        << stateWith("captions", "{\"69\": \"" + QByteArray(500, 'x') + "\"}") << 57
        << "caption 69";
    QTest::newRow("caption outside 1251")
        << stateWith("captions", "{\"69\": \"日本\"}") << 57 << "caption 69";
    // Written out in full because stateWith always names model 57, and the field exists in model
    // 51.
    QTest::newRow("table field not digits")
        << QByteArray("{\"version\": 1, \"model\": 51, \"tableFields\": {\"2.1.86\": \"12a4\"}}")
        << 51 << "table field 2.1.86";
    QTest::newRow("table field key not table.row.field")
        << QByteArray("{\"version\": 1, \"model\": 51, \"tableFields\": {\"2.1\": \"1\"}}") << 51
        << "table field \"2.1\"";
    // The length 13 is passed because the text would otherwise end at the NUL, and the row would
    // test cut JSON instead of a control character.
    QTest::newRow("raw NUL in a caption")
        << stateWith("captions", QByteArray("{\"69\": \"a\0b\"}", 13)) << 57
        << "caption 69 holds a raw control character";
    QTest::newRow("raw control character in a key")
        << stateWith("values", QByteArray("{\"1\x01\": 0}", 9)) << 57 << "value 1\\u0001";
    QTest::newRow("EAN-13 of letters")
        << stateWith("barcodes", "[{\"type\": 2, \"data\": \"abc\"}]") << 57 << "barcode 1";
    // The first barcode is valid, so the message has to count from 1 and point at the second. Its
    // last digit is 4 where the digits before it require 3.
    QTest::newRow("EAN-13 with a wrong check digit")
        << stateWith("barcodes", "[{\"type\": 84, \"data\": \"q\"}, "
                                 "{\"type\": 2, \"data\": \"4902030060504\"}]")
        << 57 << "barcode 2";
    QTest::newRow("QR that prints its text")
        << stateWith("barcodes", "[{\"type\": 84, \"data\": \"q\", \"printText\": true}]") << 57
        << "barcode 1";
    QTest::newRow("broken picture")
        << stateWith("pictures", "[{\"width\": 8}]") << 57 << "picture 1";
    // For this width the sum width + 7 does not fit in 32 bits, so the row size must not be worked
    // out in an int before the width has been checked.
    QTest::newRow("picture of width 2^31 - 1")
        << stateWith("pictures", "[{\"width\": 2147483647, \"height\": 1, \"complete\": false, "
                                 "\"rowsFilled\": 0, \"bits\": \"\"}]")
        << 57 << "picture 1";
    // The second picture is 1000 dots wide against a line of 576. The valid one before it makes
    // sure that the right number is named.
    QTest::newRow("picture wider than the print line")
        << stateWith("pictures", "[" + pictureJson(8, 1) + ", " + pictureJson(1000, 1) + "]") << 57
        << "picture 2";
    // The two pictures have 40000 bytes of dots each, 80000 together. The remaining 8 bytes of the
    // message are 4 more for each picture.
    QTest::newRow("pictures beyond the capacity")
        << stateWith("pictures", "[" + pictureJson(8, 40000) + ", " + pictureJson(8, 40000) + "]")
        << 57 << "pictures take 80008 bytes";
    // Two codes of 2500 characters make 5000 bytes. The message counts 5016, which is 8 more for
    // each barcode.
    const QByteArray longQr = "{\"type\": 84, \"data\": \"" + QByteArray(2500, 'q') + "\"}";
    QTest::newRow("barcodes beyond the capacity")
        << stateWith("barcodes", "[" + longQr + ", " + longQr + "]") << 57
        << "barcodes take 5016 bytes";
    // The file is sound but belongs to model 57, while a register of model 72 is being made. The
    // message names the model found in the file.
    QTest::newRow("another model")
        << QByteArray("{\"version\": 1, \"model\": 57}") << 72 << "model 57";
}

void TestEmulator::corruptStateFileIsRefused() {
    QFETCH(QByteArray, content);
    QFETCH(int, model);
    QFETCH(QString, entry);

    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    const std::optional<QString> message = creationRefusal(modelOptions(model, path));
    QVERIFY(message.has_value());
    // Whoever reads the message needs both the file and the place in it, so the path and the entry
    // are each required.
    QVERIFY2(message->contains(path), qPrintable(*message));
    QVERIFY2(message->contains(entry), qPrintable(*message));
    // Refusing must leave the file untouched, byte for byte, so its owner can still repair it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

namespace {

// A driver made through the C interface; released at the end.
struct PluginDriver {
    // The UTF-8 copy of the arguments lives only until this initialiser ends, so the pointer is
    // good for the call alone.
    explicit PluginDriver(const QString& args)
        : dispatch(ecr_driver_create(args.toUtf8().constData())) {}
    ~PluginDriver() {
        // A refused creation leaves a null pointer, and several tests expect exactly that, so the
        // destructor has to allow for it.
        if (dispatch)
            dispatch->lpVtbl->Release(dispatch);
    }
    // A copy would release the same reference a second time.
    PluginDriver(const PluginDriver&) = delete;
    PluginDriver& operator=(const PluginDriver&) = delete;
    EcrDispatch* dispatch;
};

bool makeFifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A sparse file of the size given.
bool makeFileOfSize(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

} // namespace

// Two drivers on one state file would each overwrite the other's changes.
void TestEmulator::stateFileIsHeldByOneDriver() {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    const QString link = dir.filePath("link.json");
    const ecremu::ValueSetting setting = plainRangeSetting();
    {
        // No model is named here, and the default is 57, the model the later attempts on this file
        // ask for.
        const PluginDriver first("state=" + path);
        QVERIFY(first.dispatch);
        const EcrDriver driver(first.dispatch);
        driver.put("ValuePurpose", setting.purpose);
        driver.put("Value", setting.minimum + 1);
        // This first store creates the file, which must exist before the links to it are made.
        QCOMPARE(driver.call("SetValue"), 0);
        QVERIFY(QFile::link(path, link));

        // The temporary is null on refusal. Had it succeeded, it would be released at the end of
        // this statement.
        QVERIFY(!PluginDriver("state=" + path).dispatch);
        // The symbolic link has another name, so the path must be resolved before the lock is
        // looked for.
        QVERIFY(!PluginDriver("model=57;state=" + link).dispatch);
        // A second name of the same file is the same register.
        const QString hardLink = dir.filePath("hard-link.json");
        // A hard link has a path of its own that resolves to nothing else, so a check by path
        // alone would let the second driver in.
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(hardLink).constData()) == 0);
        QVERIFY(!PluginDriver("model=57;state=" + hardLink).dispatch);
        // The lock moves with each store to the file that takes the name.
        driver.put("Value", setting.minimum + 1);
        QCOMPARE(driver.call("SetValue"), 0);
        // The store put a new file under the name, while the old hard link still leads to the
        // previous one. It is made again to point at the file now in use.
        QVERIFY(::unlink(QFile::encodeName(hardLink).constData()) == 0);
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(hardLink).constData()) == 0);
        QVERIFY(!PluginDriver("model=57;state=" + hardLink).dispatch);
        // The C interface answers just null, so the constructor is used to see the reason for the
        // refusal.
        const std::optional<QString> refusal = creationRefusal(modelOptions(57, path));
        QVERIFY(refusal.has_value());
        QVERIFY2(refusal->contains(path) && refusal->contains("in use"), qPrintable(*refusal));
        // Only the one file is held: another state file in the same folder can be opened at the
        // same time.
        QVERIFY(PluginDriver("state=" + dir.filePath("other.json")).dispatch);
    }
    // Both references to the driver ended with the block, and its release must take the lock file
    // away.
    QVERIFY(!QFile::exists(path + ".lock"));
    const PluginDriver after("state=" + link);
    QVERIFY(after.dispatch);
    const EcrDriver driver(after.dispatch);
    driver.put("ValuePurpose", setting.purpose);
    QCOMPARE(driver.call("GetValue"), 0);
    // The stored number is read back through the link, so both names lead to the same register.
    QCOMPARE(driver.getDouble("Value"), setting.minimum + 1);
}

void TestEmulator::unusableStateFileIsRefused_data() {
    QTest::addColumn<QString>("name"); // in the test's folder, or an absolute path
    QTest::addColumn<QString>("reason");

    QTest::newRow("device") << "/dev/zero"
                            << "device";
    QTest::newRow("FIFO") << "fifo"
                          << "FIFO";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("larger than 8 MiB") << "large.json"
                                       << "larger than 8388608 bytes";
    QTest::newRow("in a missing folder") << "missing/state.json"
                                         << "does not exist";
}

// Refused at once: a device or a FIFO is neither read nor waited for.
void TestEmulator::unusableStateFileIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    // filePath leaves an absolute name such as /dev/zero as it is and puts the others into the
    // test's folder.
    const QString path = QDir(dir.path()).filePath(name);
    QVERIFY(makeFifo(dir.filePath("fifo")));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    // One byte more than the 8388608 allowed, so the row checks the limit exactly.
    QVERIFY(makeFileOfSize(dir.filePath("large.json"), 8 * 1024 * 1024 + 1));

    QVERIFY(!PluginDriver("state=" + path).dispatch);
    const std::optional<QString> refusal = creationRefusal(modelOptions(57, path));
    QVERIFY(refusal.has_value());
    QVERIFY2(refusal->contains(path) && refusal->contains(reason), qPrintable(*refusal));
    // A refused path must not leave a lock file behind, not even beside a device or in a folder
    // that was there before.
    QVERIFY(!QFile::exists(path + ".lock"));
}

// The file holds the register's passwords; a kill in the middle of a store
// leaves a temporary file, which the next store removes.
void TestEmulator::stateFileIsPrivateAndLeavesNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    // Permissions that must all be off: reading and writing by the group or others, and execution
    // by the owner.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOwner;
    const ecremu::ValueSetting setting = plainRangeSetting();
    {
        Register reg(modelOptions(57, path));
        QCOMPARE(reg.setValue(setting.purpose, setting.minimum + 1), 0);
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(path) & QFile::ReadOwner);
    }
    // Opens the file to others by hand, so the checks below show that the next store takes this
    // back and does not copy the permissions it finds.
    QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther));
    // Plays the part of a store that was interrupted: a half-written temporary file beside the
    // state file.
    QFile leftover(path + ".tmp");
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.write("{\"half\": ");
    leftover.close();
    const QString link = dir.filePath("link.json");
    QVERIFY(QFile::link(path, link));

    Register reg(modelOptions(57, link));
    QCOMPARE(reg.setValue(setting.purpose, setting.minimum + 2), 0);
    QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
    QVERIFY(QFileInfo(link).isSymLink()); // written through the link
    // Neither the temporary file nor a lock named after the link may appear. The lock bears the
    // name of the real file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System),
             QStringList({"link.json", "state.json", "state.json.lock"}));
}

void TestEmulator::printingAtTheLimits_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("code");

    const int intMax = std::numeric_limits<int32_t>::max();
    const int intMin = std::numeric_limits<int32_t>::min();
    // Turns the plain numbers of the calls below into the QVariant that the value column was
    // declared with.
    const auto row = [](const char* name, const char* method, const char* property,
                        const QVariant& value,
                        int code) { QTest::newRow(name) << method << property << value << code; };
    row("margin 2^31 - 1", "PrintPicture", "LeftMargin", intMax, BadParameter);
    // The margin 2147483643 is itself a valid int, but with the 8 dots of the picture it would be
    // 2147483651, beyond the largest int of 2147483647.
    row("margin that overflows with the width", "PrintPicture", "LeftMargin", intMax - 4,
        BadParameter);
    row("margin -2^31", "PrintPicture", "LeftMargin", intMin, BadParameter);
    // No overflow here: 600 simply lies beyond the print line of 576 dots.
    row("margin 600", "PrintPicture", "LeftMargin", 600, BadParameter);
    row("margin to the edge", "PrintPicture", "LeftMargin", -8, 0); // from the right edge
    row("barcode scale 1e10", "PrintBarcode", "Scale", 1e10, BadParameter);
    row("barcode scale -1e300", "PrintBarcode", "Scale", -1e300, BadParameter);
    row("barcode scale 1000.4", "PrintBarcode", "Scale", 1000.4, 0);
    // An enormous but positive scale is answered as a picture that is too wide, while the negative
    // one in the next row is a bad parameter.
    row("picture scale 1e300", "AddPictureFromFile", "Scale", 1e300, PictureTooWide);
    row("picture scale -1e300", "AddPictureFromFile", "Scale", -1e300, BadParameter);
}

// Every bound is checked in a type that cannot overflow (the sanitizers also
// see a number converted out of range).
void TestEmulator::printingAtTheLimits() {
    QFETCH(QString, method);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(int, code);

    QTemporaryDir dir;
    Register reg;
    reg.driver.put("RecordType", 3);
    // Adds a picture of 8 x 1 dots, small enough that its width alone never causes a refusal in
    // PrintPicture.
    reg.driver.call("BeginAdd");
    for (const char* record : {"PICTURE;8;1", "FF"}) {
        reg.driver.put("OutboundStream", QString::fromLatin1(record));
        reg.driver.call("SetRecord");
    }
    QCOMPARE(reg.driver.call("EndAdd"), 0);
    reg.driver.put("PictureNumber", 1);
    // The picture, the barcode and the file are all prepared, so the method of any row finds its
    // input and just the property under test can make it fail.
    reg.driver.put("BarcodeType", 84);
    reg.driver.put("Barcode", QStringLiteral("qr"));
    reg.driver.put("FileName", writeBitmap(dir.path(), 40, 20));

    // The number -8 is a mark for "8 dots before the right edge". On a line of 576 dots it becomes
    // 568, and 568 + 8 just fits.
    if (value == QVariant(-8))
        value = reg.driver.getInt("PixelLineLength") - 8;
    reg.driver.put(property.toLatin1(), value);
    QCOMPARE(reg.driver.call(method.toLatin1()), code);
    // PictureTooWide is left out, as the method there objects to the resulting width and not to a
    // single property.
    if (code == BadParameter)
        QVERIFY2(reg.driver.getText("BadParamDescription").startsWith(property),
                 qPrintable(reg.driver.getText("BadParamDescription")));
}

void TestEmulator::unreadablePictureFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("device") << "/dev/zero"
                            << "не обычный файл";
    QTest::newRow("FIFO") << "fifo"
                          << "не обычный файл";
    // The dot stands for the test's folder itself, which exists but is not a file.
    QTest::newRow("folder") << "."
                            << "не обычный файл";
    QTest::newRow("larger than 64 MiB") << "large.bmp"
                                        << "больше 64 МБ";
    QTest::newRow("missing") << "missing.bmp"
                             << "нет файла BMP";
    QTest::newRow("not a bitmap") << "text.bmp"
                                  << "поврежден";
}

// Refused at once, naming the file: a FIFO is not waited for.
void TestEmulator::unreadablePictureFile() {
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(makeFifo(dir.filePath("fifo")));
    // One byte above the limit of 67108864, so the refusal must come from the size and not from
    // reading the contents.
    QVERIFY(makeFileOfSize(dir.filePath("large.bmp"), 64 * 1024 * 1024 + 1));
    QFile text(dir.filePath("text.bmp"));
    // A BMP file begins with the letters BM, so this text has the right signature and nothing
    // valid after it.
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("BM not really") > 0);
    text.close();
    const QString path = QDir(dir.path()).filePath(name);

    Register reg;
    reg.driver.put("FileName", path);
    QCOMPARE(reg.driver.call("AddPictureFromFile"), PictureFileError);
    const QString description = reg.driver.getText("BadParamDescription");
    // The description must name the file as well as the reason, because the result code is the
    // same for all rows.
    QVERIFY2(description.contains(path) && description.contains(reason), qPrintable(description));
    QVERIFY(reg.emulator.pictures().isEmpty());
}

void TestEmulator::unwritableTapeIsADeviceError_data() {
    QTest::addColumn<QString>("name");

    QTest::newRow("in a missing folder") << "missing/tape.txt";
    // Opening a FIFO for writing normally waits until somebody reads it, so a plain open would
    // hang the test here.
    QTest::newRow("a FIFO without a reader") << "fifo";
    QTest::newRow("a folder") << "folder";
}

// A print whose tape cannot be written answers an error and prints nothing.
void TestEmulator::unwritableTapeIsADeviceError() {
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(makeFifo(dir.filePath("fifo")));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    Options options;
    options.tapePath = QDir(dir.path()).filePath(name);
    // Making the register succeeds even with such a path; the error belongs to the print that
    // needs the tape.
    Register reg(options);
    reg.driver.put("Caption", QStringLiteral("строка"));
    QCOMPARE(reg.driver.call("PrintString"), PrinterError);
    QCOMPARE(reg.driver.getInt("ResultCode"), PrinterError);
    QCOMPARE(reg.driver.getText("ResultDescription"),
             QStringLiteral("Ошибка печатающего устройства"));
    QCOMPARE(reg.driver.call("PrintHeader"), PrinterError);
    // The tape in memory must agree with the file: lines that could not be written may not appear
    // in it either.
    QVERIFY(reg.emulator.tape().isEmpty());

    // This obstacle alone can be removed by adding a folder. The same register must then print,
    // and the tape holds one line, so the refused prints were not queued for later.
    if (name.startsWith("missing")) {
        QVERIFY(QDir(dir.path()).mkdir("missing"));
        QCOMPARE(reg.driver.call("PrintString"), 0);
        QCOMPARE(reg.emulator.tape(), QStringList({QStringLiteral("строка")}));
    }
}

// Bounded like the call log: the latest lines stay.
void TestEmulator::tapeKeepsTheLatestLines() {
    Register reg;
    const int width = reg.driver.getInt("CharLineLength");
    const qsizetype limit = 100000;
    // One text that wraps into 100001 full lines, one more than the limit, so a single call
    // already overflows the tape.
    QString text(width * (limit + 1), QLatin1Char('x'));
    // The last line gets another letter. If the newest lines were dropped instead of the oldest,
    // the tape would end in x.
    text.replace(text.size() - width, width, QString(width, QLatin1Char('z')));
    reg.driver.put("Caption", text);
    QCOMPARE(reg.driver.call("PrintString"), 0);
    // Not an exact count, so the emulator may drop more than the one surplus line at a time.
    QVERIFY(reg.emulator.tape().size() <= limit);
    QCOMPARE(reg.emulator.tape().last(), QString(width, QLatin1Char('z')));
    // After the overflow a short line must still be added at the end.
    reg.driver.put("Caption", QStringLiteral("last"));
    QCOMPARE(reg.driver.call("PrintString"), 0);
    QCOMPARE(reg.emulator.tape().last(), QStringLiteral("last"));
}

void TestEmulator::latencyDelaysEachMethod() {
    Options options;
    options.latencyMs = 50;
    Register reg(options);
    QElapsedTimer timer;
    timer.start();
    // No purpose is selected and the answer is not checked, since the delay applies whatever the
    // method returns.
    reg.driver.call("GetValue");
    // Checks just the lower bound, as a busy machine may take any time longer.
    QVERIFY(timer.elapsed() >= 50);
}

void TestEmulator::injectedResults() {
    Register reg;
    // The method name is accepted in any case, like the names used through the driver.
    reg.emulator.injectResult("getvalue", -3838);
    QCOMPARE(reg.getValue(11), -3838);
    QCOMPARE(reg.driver.getInt("ResultCode"), -3838);
    // The code has no text of its own that the test knows, so the description must at least show
    // the number.
    QVERIFY(reg.driver.getText("ResultDescription").contains("-3838"));
    // The new result takes the place of the earlier one for the same method, so GetValue answers 0
    // again.
    reg.emulator.injectResult("GetValue", 0);
    QCOMPARE(reg.getValue(11), 0);

    // Limited to one purpose: 69 is still read normally while 70 fails.
    reg.emulator.injectPurposeResult("GetCaption", 70, -3905);
    QCOMPARE(reg.getCaption(69), 0);
    QCOMPARE(reg.getCaption(70), -3905);
    reg.emulator.injectPurposeResult("SetValue", 11, 2);
    // Value 11 answers the injected 2, and value 12 in the next line is written as usual.
    QCOMPARE(reg.setValue(11, 0), 2);
    QCOMPARE(reg.setValue(12, 0), 0);
    reg.emulator.clearInjections();
    QCOMPARE(reg.getCaption(70), 0);

    // A misspelt name would silently inject nothing.
    const auto refusal = [](const std::function<void()>& inject) {
        // An empty string is returned when nothing is raised, which fails the contains checks
        // below.
        try {
            inject();
        } catch (const std::invalid_argument& error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    QVERIFY(refusal([&] { reg.emulator.injectResult("GetValeu", -1); }).contains("GetValeu"));
    // Value exists but is a property, and results can be injected just for methods. The quotes
    // belong to the text looked for in the message.
    QVERIFY(
        refusal([&] { reg.emulator.injectPurposeResult("Value", 11, -1); }).contains("\"Value\""));
}

void TestEmulator::parseOptions_data() {
    QTest::addColumn<QString>("args");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("statePath");
    QTest::addColumn<QString>("tapePath");

    // No options at all are valid and give the default model 57.
    QTest::newRow("empty") << "" << true << 57 << ""
                           << "";
    // A space after a separator is ignored, and the one at the end does not count as an option
    // without a value.
    QTest::newRow("all keys") << "model=72; state=/tmp/s.json;tape=/tmp/t.txt;latency_ms=5;" << true
                              << 72 << "/tmp/s.json"
                              << "/tmp/t.txt";
    // In the rows that are not valid the last three columns are fillers, which the test does not
    // compare.
    QTest::newRow("unknown key") << "bogus=1" << false << 0 << ""
                                 << "";
    QTest::newRow("model not a number") << "model=abc" << false << 0 << ""
                                        << "";
    QTest::newRow("negative latency") << "latency_ms=-1" << false << 0 << ""
                                      << "";
    QTest::newRow("empty state") << "state=" << false << 0 << ""
                                 << "";
    QTest::newRow("key without value") << "model" << false << 0 << ""
                                       << "";
    // In the C++ literal the two backslashes are one character, so the option contains \; and the
    // rest stays part of the path.
    QTest::newRow("escaped separator")
        << "state=/tmp/x.json\\;tape=t.txt" << true << 57 << "/tmp/x.json;tape=t.txt"
        << "";
    // The option holds two backslashes before the separator. The first escapes the second, so the
    // path ends in one backslash and the tape is an option again.
    QTest::newRow("escaped backslash before a separator")
        << "state=/tmp/x\\\\;tape=t.txt" << true << 57 << "/tmp/x\\"
        << "t.txt";
    // A backslash before any other character is kept, so such paths need no escaping.
    QTest::newRow("other backslashes as they are")
        << "state=C:\\data\\x.json" << true << 57 << "C:\\data\\x.json"
        << "";
    // Just the first equals sign divides key and value; later ones belong to the path.
    QTest::newRow("equals sign in a path") << "tape=/tmp/a=b.txt" << true << 57 << ""
                                           << "/tmp/a=b.txt";
}

void TestEmulator::parseOptions() {
    QFETCH(QString, args);
    QFETCH(bool, valid);
    QFETCH(int, model);
    QFETCH(QString, statePath);
    QFETCH(QString, tapePath);

    Options options;
    QString error;
    QCOMPARE(ecremu::parseOptions(args, options, error), valid);
    // An error text must be given exactly when parsing fails, so callers may rely on either one.
    QCOMPARE(error.isEmpty(), valid);
    if (valid) {
        QCOMPARE(options.model, model);
        QCOMPARE(options.statePath, statePath);
        QCOMPARE(options.tapePath, tapePath);
    }
}

// A ';' in a path, escaped, names one file and adds no option.
void TestEmulator::escapedSeparatorStaysInThePath() {
    QTemporaryDir dir;
    const PluginDriver plugin("model=57;state=" + dir.path() + "/x.json\\;tape=t.txt");
    QVERIFY(plugin.dispatch);
    const EcrDriver driver(plugin.dispatch);
    const ecremu::ValueSetting setting = plainRangeSetting();
    driver.put("ValuePurpose", setting.purpose);
    driver.put("Value", setting.minimum + 1);
    QCOMPARE(driver.call("SetValue"), 0);
    driver.put("Caption", QStringLiteral("строка"));
    // The print must succeed without a tape file, as no tape option was given.
    QCOMPARE(driver.call("PrintString"), 0);
    // A split at the separator would have left a file name without ";tape=t.txt". The lock is
    // listed because the driver is still alive.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({"x.json;tape=t.txt", "x.json;tape=t.txt.lock"}));
}

QTEST_GUILESS_MAIN(TestEmulator)
#include "tst_emulator.moc"
