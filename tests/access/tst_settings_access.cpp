// Reading and writing settings through the access layer, against the emulator
// answering the codes a register answers, and what a read means for the
// controls that show the setting (framework/SettingControls.h).

#include "EcrEmulator.h"
#include "core/EcrError.h"
#include "driver/SettingsAccess.h"
#include "framework/SettingControls.h"
#include "platform/StringGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <cstring>

using namespace ecr;

namespace {
constexpr int DeviceFault = -3838;
// What this code means depends on the purpose: the tests expect an error when caption 100 is read,
// but a quiet "not there" for 70.
constexpr int NoSuchEntry = -3905;

// A driver that has a caption and sets no limit on its length: its
// MaxCaptionLength answers 0, as drivers do for an unlimited text.
struct UnlimitedCaptionDriver {
    // Must stay the first member: self() casts the EcrDispatch pointer straight back to the whole
    // struct.
    EcrDispatch base;
    uint32_t references = 1;

    enum Member { CaptionPurpose = 1, GetCaption, Caption, MaxCaptionLength, ResultCode };

    static UnlimitedCaptionDriver* self(EcrDispatch* d) {
        return reinterpret_cast<UnlimitedCaptionDriver*>(d);
    }
    static uint32_t addRef(EcrDispatch* d) { return ++self(d)->references; }
    // Counts down and frees nothing, as the object lives on the test's stack.
    static uint32_t release(EcrDispatch* d) { return --self(d)->references; }
    // The id is the name's place in the list plus one, so the list and the Member enum must keep
    // the same order: "Caption" is at index 2 and has id 3. An unknown name gives id 0 and -1.
    static int32_t idOf(EcrDispatch*, const char* name, int32_t* id) {
        static const QStringList names{"CaptionPurpose", "GetCaption", "Caption",
                                       "MaxCaptionLength", "ResultCode"};
        const int index = int(names.indexOf(QLatin1String(name)));
        *id = index + 1;
        return index < 0 ? -1 : 0;
    }
    static int32_t invoke(EcrDispatch*, int32_t id, uint16_t flags, const EcrVariant*,
                          EcrVariant* result) {
        // Writes are accepted and forgotten, so the caption is the same whatever purpose was
        // selected.
        if (flags & ECR_DISPATCH_PROPERTYPUT)
            return 0;
        // The answer for every member but Caption: 0 serves as the result code of a read that went
        // well and as a MaxCaptionLength without limit.
        result->vt = ECR_VT_I4;
        result->u.i4 = 0;
        if (id == Caption) {
            static const char text[] = "Длинный текст без предела";
            result->vt = ECR_VT_STR;
            // The size is in bytes and leaves out the closing zero, which is allocated and copied
            // all the same. Each read gets its own malloc block, and this struct keeps no pointer
            // to it.
            result->u.str.size = sizeof text - 1;
            result->u.str.data = static_cast<char*>(malloc(sizeof text));
            memcpy(result->u.str.data, text, sizeof text);
        }
        return 0;
    }

    // Filled by position, so the functions must stand in the order in which EcrDispatchVtbl
    // declares them.
    static constexpr EcrDispatchVtbl vtbl{addRef, release, idOf, invoke};
    UnlimitedCaptionDriver() { base.lpVtbl = &vtbl; }
};
} // namespace

class TestSettingsAccess : public QObject {
    Q_OBJECT

    ecremu::Emulator* emulator = nullptr;
    EcrDriver driver;

    SettingsAccessor access() const { return SettingsAccessor(driver); }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so an injected code
    // or a caption never reaches the next case.
    void init() {
        emulator = new ecremu::Emulator;
        driver = EcrDriver(emulator->dispatch());
    }
    void cleanup() {
        // The driver lets go of the dispatch while the emulator behind it still exists; the other
        // order would leave it holding a deleted object.
        driver = EcrDriver();
        delete emulator;
    }

    void valueReadCodes_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("raises");
        // The one code here that raises lies between two that do not, -3837 and -3839, so a check
        // by range would fail these rows.
        QTest::newRow("-3838 is a real error") << -3838 << true;
        QTest::newRow("-3837 not supported") << -3837 << false;
        QTest::newRow("-3839 not supported") << -3839 << false;
        QTest::newRow("-6 not supported") << -6 << false;
        QTest::newRow("-12 not supported") << -12 << false;
        QTest::newRow("-3841 not supported") << -3841 << false;
    }

    void valueReadCodes() {
        QFETCH(int, code);
        QFETCH(bool, raises);
        QLabel label;
        QLineEdit edit;
        emulator->injectPurposeResult("GetValue", 13, code);
        if (raises) {
            QVERIFY_THROWS_EXCEPTION(EcrError, readValueFor(access(), 13, {&label, &edit}));
            // A read that raises leaves the controls as they were; just the unsupported codes grey
            // them out.
            QVERIFY(label.isEnabled() && edit.isEnabled());
        } else {
            QCOMPARE(readValueFor(access(), 13, {&label, &edit}), 0.0);
            QVERIFY(!label.isEnabled() && !edit.isEnabled());
            // The injected code holds for a second read, this time through the function that takes
            // no controls and reports the result in a SettingRead.
            const SettingRead read = getValueByPurpose(13, driver);
            QVERIFY(!read.supported);
            QCOMPARE(read.value, 0.0);
        }
    }

    void errorCarriesDriverDescription() {
        emulator->injectPurposeResult("GetCaption", 100, NoSuchEntry);
        QString text;
        try {
            readCaptionFor(access(), 100, {}, 0, text);
            QFAIL("no error raised");
        } catch (const EcrError& error) {
            // The description is read from the driver after the throw, so it must still belong to
            // the failed call. The check for empty below keeps two empty strings from passing as
            // equal.
            QCOMPARE(error.message(), driver.getText("ResultDescription"));
            QVERIFY(!error.message().isEmpty());
        }
    }

    void missingListEntryIsNotAnError() {
        emulator->injectPurposeResult("GetCaption", 70, NoSuchEntry);
        QLabel label;
        // Starts with old text to show that a missing entry clears it and does not just leave it
        // alone.
        QString text = QStringLiteral("old");
        QVERIFY(!readCaptionFor(access(), 70, {&label}, 0, text));
        QVERIFY(text.isEmpty());
        QVERIFY(!label.isEnabled());
    }

    void listReadGrowsGridUntilFirstMissingEntry() {
        StringGrid grid;
        grid.setDataColumns(2);
        for (int purpose = 201; purpose <= 205; ++purpose)
            emulator->setCaption(purpose, QStringLiteral("Строка %1").arg(purpose));
        for (int purpose = 206; purpose <= 220; ++purpose)
            emulator->injectPurposeResult("GetCaption", purpose, -3840);
        // The counter is set to 0 before the list is read, since each entry found adds to it.
        grid.setRowCounter(0);
        QString text;
        // The loop goes on past the first missing entry: the 15 failed reads from 206 must neither
        // add rows nor disable a grid that already has some.
        for (int purpose = 201; purpose <= 220; ++purpose)
            readCaptionFor(access(), purpose, {&grid}, 1, text);
        QVERIFY(grid.isEnabled());
        QCOMPARE(grid.rowCounter(), 5);
        // One more than the counter: 5 entries give 6 rows, and a grid without entries has 1.
        QCOMPARE(grid.gridRowCount(), 6);
        QVERIFY(grid.columnMaxLength(1) > 0);
    }

    void listWithNoEntryDisablesOnlyTheListedControls() {
        StringGrid grid;
        QLabel other;
        emulator->injectPurposeResult("GetCaption", 201, -3840);
        QString text;
        // The first entry is already missing, so the grid has no rows to keep it enabled, unlike
        // in the test above.
        readCaptionFor(access(), 201, {&grid}, 1, text);
        QVERIFY(!grid.isEnabled());
        QVERIFY(other.isEnabled());
        QCOMPARE(grid.gridRowCount(), 1);
    }

    void otherColumnRecordsLengthWithoutAddingRow() {
        StringGrid grid;
        grid.setDataColumns(3);
        grid.setRowCounter(0);
        // The same kind of read with column 2 in place of 1: the column's length is recorded, but
        // the row counter and the row count stay.
        readValueFor(access(), 13, {&grid}, 2);
        QCOMPARE(grid.rowCounter(), 0);
        QCOMPARE(grid.gridRowCount(), 1);
        QCOMPARE(grid.columnMaxLength(2), driver.getInt("MaxCaptionLength"));
    }

    void maxLengthGoesToPlainEditOnly() {
        emulator->setCaption(119, QStringLiteral("01.04.2027"));
        QLineEdit edit;
        QLabel label;
        QString text;
        QVERIFY(readCaptionFor(access(), 119, {&edit}, 0, text));
        QCOMPARE(text, QStringLiteral("01.04.2027"));
        QCOMPARE(edit.maxLength(), driver.getInt("MaxCaptionLength"));
        readCaptionFor(access(), 119, {&label, &edit}, 0, text);
        // The read hands the caption back through text and leaves the label's own text alone.
        QVERIFY(label.text().isEmpty());
    }

    // A maximum length of 0 sets no limit, so the text is kept whole.
    void zeroMaxLengthSetsNoLimit() {
        // Declared before the EcrDriver that points to it, so it is destroyed after it.
        UnlimitedCaptionDriver fake;
        const EcrDriver unlimited(&fake.base);
        QLineEdit edit;
        QString text;
        QVERIFY(readCaptionFor(SettingsAccessor(unlimited), 121, {&edit}, 0, text));
        // setText cuts at the edit's maxLength, so a 0 passed on as a limit would leave nothing of
        // the text here.
        edit.setText(text);
        QCOMPARE(edit.text(), QStringLiteral("Длинный текст без предела"));
        QVERIFY(edit.maxLength() > text.size());
    }

    void unsupportedTableFieldGivesNeutralText_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << 0 << QStringLiteral("0");
        QTest::newRow("text") << 1 << QString();
        QTest::newRow("type 2") << 2 << QStringLiteral("000");
        // For a type without a neutral text of its own, the last argument of readTableFieldFor
        // comes back unchanged.
        QTest::newRow("other types keep the text") << 3 << QStringLiteral("keep");
    }

    void unsupportedTableFieldGivesNeutralText() {
        QFETCH(int, fieldType);
        QFETCH(QString, expected);
        StringGrid grid;
        grid.setRowCounter(3); // a grid with rows is still disabled here
        emulator->injectResult("GetSettings", -3840);
        const QString text =
            readTableFieldFor(access(), {.table = 1, .row = 1, .field = 1, .fieldType = fieldType},
                              {&grid}, QStringLiteral("keep"));
        QCOMPARE(text, expected);
        QVERIFY(!grid.isEnabled());
    }

    // The first three writes pass by not throwing, each with another code for an unsupported
    // setting.
    void writesIgnoreMissingSettingsButNotErrors() {
        emulator->injectResult("SetValue", -3840);
        setValueByPurpose(13, driver, 5);
        emulator->injectResult("SetCaption", -3841);
        setCaptionByPurpose(119, QString(), driver);
        emulator->injectResult("SetSettings", -12);
        setTableField({.table = 1, .row = 1, .field = 1}, QStringLiteral("1"), driver);
        // Replaces the -3841 injected for the same method. Reading caption 70 with this code is
        // quiet, writing it is an error.
        emulator->injectResult("SetCaption", NoSuchEntry);
        QVERIFY_THROWS_EXCEPTION(EcrError, setCaptionByPurpose(70, QString(), driver));
    }

    void writeSendsSelectorThenValueThenMethod() {
        emulator->clearLog();
        setValueByPurpose(13, driver, 2.5);
        // The selector must come first, as SetValue acts on the purpose set before it. Just the
        // first three lines are compared, so what follows the call is left open.
        QCOMPARE(emulator->logLines().mid(0, 3),
                 (QStringList{"put ValuePurpose=13", "put Value=2.5", "call SetValue=0"}));
        QCOMPARE(emulator->value(13), 2.5);
    }

    void captionTextPassesThroughRegisterCharacterSet() {
        emulator->setCaption(201, QStringLiteral("Чек\u20ac")); // the euro sign is in 1251
        emulator->setCaption(202, QStringLiteral("a\u4e2db"));  // a CJK sign is not
        QString text;
        readCaptionFor(access(), 201, {}, 0, text);
        QCOMPARE(text, QStringLiteral("Чек\u20ac"));
        // The unknown sign becomes a single "?", and the letters around it stay in place.
        readCaptionFor(access(), 202, {}, 0, text);
        QCOMPARE(text, QStringLiteral("a?b"));
    }

    // The layer itself touches no control: it reports what it found, and asks
    // for the maximum length only when told to, right after the read.
    void readReportsWhatItFound_data() {
        QTest::addColumn<bool>("caption");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("value") << false << false
                               << QStringList{"put ValuePurpose=13", "call GetValue=0",
                                              "get Value=7"};
        // With a length asked for, it is fetched between the call and the value. For a caption the
        // expected list ends at the length, so the reading of the text itself is checked by its
        // result alone.
        QTest::newRow("value with length") << false << true
                                           << QStringList{"put ValuePurpose=13", "call GetValue=0",
                                                          "get MaxCaptionLength=6", "get Value=7"};
        QTest::newRow("caption with length")
            << true << true
            << QStringList{"put CaptionPurpose=119", "call GetCaption=0",
                           "get MaxCaptionLength=10"};
    }

    void readReportsWhatItFound() {
        QFETCH(bool, caption);
        QFETCH(bool, asked);
        QFETCH(QStringList, calls);
        emulator->setValue(13, 7);
        emulator->setCaption(119, QStringLiteral("01.04.2027"));
        const MaxLength length = asked ? MaxLength::Asked : MaxLength::NotAsked;
        // Cleared after the settings are prepared, so that the log starts with the read.
        emulator->clearLog();
        const SettingRead read = caption ? getCaptionByPurpose(119, driver, length)
                                         : getValueByPurpose(13, driver, length);
        QCOMPARE(emulator->logLines().mid(0, calls.size()), calls);
        QVERIFY(read.supported);
        // maxLength is empty when it was not asked for, which is not the same as a limit of 0.
        QCOMPARE(read.maxLength.has_value(), asked);
        if (caption)
            QCOMPARE(read.text, QStringLiteral("01.04.2027"));
        else
            QCOMPARE(read.value, 7.0);
    }
};

QTEST_MAIN(TestSettingsAccess)
#include "tst_settings_access.moc"
