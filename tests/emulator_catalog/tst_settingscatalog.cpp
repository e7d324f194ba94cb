// The settings catalogue: every model's defaults are values its pages offer,
// list settings have the model's number of entries, purposes are unique.

#include "SettingsCatalog.h"

#include <QSet>
#include <QTest>
#include <QTextCodec>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace ecremu;

namespace {

// The purpose of row r of a list setting.
using RowPurpose = std::function<int(int)>;

// The rows a page reading purpose after purpose gets: present rows up to the
// first absent one. Also fails when a row past that one is present, since such
// a row would never be shown.
template <typename Find> int listLength(Find present, const RowPurpose& purposeOf, int maxRows) {
    // With rows 1, 2 and 4 present and maxRows 5, this stops at 2 because row 3 is absent. The
    // bound is tested first, so purposeOf is not asked for a row past maxRows.
    int rows = 0;
    while (rows < maxRows && present(purposeOf(rows + 1)))
        ++rows;
    // Row rows + 1 is already known to be absent, or lies past maxRows, so the search for stray
    // rows starts one further on. In the example above, r = 4 is present and the result is -1,
    // which equals no expected count and so fails the comparison.
    for (int r = rows + 2; r <= maxRows; ++r) {
        if (present(purposeOf(r)))
            return -1;
    }
    return rows;
}

// Captions and values are numbered independently, so the same number can stand for one of each: 16
// is a caption in the list that starts at 6 and a value in the list that starts at 15. Hence one
// wrapper for each lookup.
int captionListLength(const ModelProfile& p, const RowPurpose& purposeOf, int maxRows) {
    return listLength([&](int purpose) { return p.findCaption(purpose) != nullptr; }, purposeOf,
                      maxRows);
}

int valueListLength(const ModelProfile& p, const RowPurpose& purposeOf, int maxRows) {
    return listLength([&](int purpose) { return p.findValue(purpose) != nullptr; }, purposeOf,
                      maxRows);
}

bool isWhole(double value, int decimals) {
    // Scaling by the number of decimals turns an allowed value into a whole number: 2.5 with one
    // decimal gives 25, while 2.55 gives 25.5 and fails. The tolerance absorbs binary rounding,
    // since 0.29 * 100 comes out slightly below 29.
    const double scaled = value * std::pow(10.0, decimals);
    return std::abs(scaled - std::round(scaled)) < 1e-9;
}

// Every model the catalogue knows, an unknown one and one with high bits set.
void addModelRows() {
    // Columns have to be declared before the first row. The last model added is 72 | 0x100 = 328,
    // whose low byte is still 72.
    QTest::addColumn<int>("model");
    QList<int> models = knownModels();
    models << 200 << (72 | 0x100);
    for (int model : models)
        QTest::addRow("model %d", model) << model;
}

} // namespace

// Qt Test runs the slot with the suffix _data first and then calls the test once for each row it
// added. The pairing is by name alone, so both slots must be renamed together.
class tst_SettingsCatalog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultsLieInLimits_data() { addModelRows(); }
    void defaultsLieInLimits();
    void purposesAreUniqueAndExported_data() { addModelRows(); }
    void purposesAreUniqueAndExported();
    void listsHaveTheModelsCount_data();
    void listsHaveTheModelsCount();
    void modelRulesSetLimits_data();
    void modelRulesSetLimits();
};

void tst_SettingsCatalog::defaultsLieInLimits() {
    QFETCH(int, model);
    const ModelProfile p = profileForModel(model);
    QTextCodec* cp1251 = QTextCodec::codecForName("Windows-1251");
    QVERIFY(cp1251);

    for (const ValueSetting& s : p.values) {
        const QByteArray what = "value purpose " + QByteArray::number(s.purpose);
        // The purpose goes into the message because one loop checks many settings under a single
        // row name, which tells only the model.
        QVERIFY2(s.minimum <= s.defaultValue && s.defaultValue <= s.maximum, what);
        QVERIFY2(isWhole(s.defaultValue, s.decimals), what);
        if (!s.choices.isEmpty()) {
            QVERIFY2(s.choices.contains(int(s.defaultValue)), what);
            // The limits of a list setting must be the extremes of its choices: choices 0, 2 and 5
            // need minimum 0 and maximum 5. Extending a list at either end therefore means
            // changing the limit too.
            QVERIFY2(s.minimum == *std::min_element(s.choices.begin(), s.choices.end()), what);
            QVERIFY2(s.maximum == *std::max_element(s.choices.begin(), s.choices.end()), what);
        }
    }
    for (const CaptionSetting& s : p.captions) {
        const QByteArray what = "caption purpose " + QByteArray::number(s.purpose);
        // The length is counted in UTF-16 units. Windows-1251 has one byte per character, so for a
        // text that passes the encoding check below this is also its length in bytes.
        QVERIFY2(s.maxLength > 0 && s.defaultText.size() <= s.maxLength, what);
        QVERIFY2(cp1251->canEncode(s.defaultText), what);
    }
    for (const TableFieldSetting& s : p.tableFields)
        QVERIFY(s.defaultText.size() <= s.maxLength);
    // The profile has to report the number it was asked for, high bits included: 328 stays 328 and
    // does not become 72.
    QCOMPARE(p.model, model);
    QVERIFY(cp1251->canEncode(p.description));
    QVERIFY(p.charLineLength > 0 && p.pixelLineLength > 0);
}

// A full export walks value purposes 0 to 346 and caption purposes 0 to 302.
void tst_SettingsCatalog::purposesAreUniqueAndExported() {
    QFETCH(int, model);
    const ModelProfile p = profileForModel(model);
    // One set for each kind, as a value and a caption may share a number without clashing.
    QSet<int> values, captions, fields;
    for (const ValueSetting& s : p.values) {
        // The check has to come before the insertion, because a set silently absorbs a duplicate.
        QVERIFY2(!values.contains(s.purpose), QByteArray::number(s.purpose));
        QVERIFY2(s.purpose >= 0 && s.purpose <= 346, QByteArray::number(s.purpose));
        values << s.purpose;
    }
    for (const CaptionSetting& s : p.captions) {
        QVERIFY2(!captions.contains(s.purpose), QByteArray::number(s.purpose));
        QVERIFY2(s.purpose >= 0 && s.purpose <= 302, QByteArray::number(s.purpose));
        captions << s.purpose;
    }
    for (const TableFieldSetting& s : p.tableFields) {
        // Packs the three numbers into one: table 2, row 1, field 86 gives 2001086. Keys stay
        // distinct while row and field are below 1000, and fit an int for tables up to 2146.
        const int key = (s.table * 1000 + s.row) * 1000 + s.field;
        QVERIFY(!fields.contains(key));
        fields << key;
    }
}

void tst_SettingsCatalog::listsHaveTheModelsCount_data() {
    // Each row below must supply its values in the order of these declarations. QTEST later looks
    // the expected value up by column name, so a renamed column must be renamed there as well.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("headerLines");
    QTest::addColumn<int>("departments");
    QTest::addColumn<int>("departmentTaxes");
    QTest::addColumn<int>("taxNames");
    QTest::addColumn<int>("taxRatesAndTags");
    QTest::addColumn<int>("ratesByDepartment");
    QTest::addColumn<int>("taxpayerNumbers");
    QTest::addColumn<int>("paymentNames");
    QTest::addColumn<bool>("bluetoothPin");

    // model: lines, depts, dept taxes, tax names, rates/tags, rates by dept, ИНН, payments, PIN
    QTest::newRow("57") << 57 << 20 << 16 << 16 << 6 << 6 << 0 << 30 << 9 << false;
    QTest::newRow("72") << 72 << 6 << 16 << 16 << 6 << 6 << 0 << 30 << 9 << false;
    // Expects the same counts as plain 72: the high bits must not turn the model into an unknown
    // one.
    QTest::newRow("72 with high bits")
        << (72 | 0x100) << 6 << 16 << 16 << 6 << 6 << 0 << 30 << 9 << false;
    QTest::newRow("56") << 56 << 20 << 30 << 0 << 5 << 0 << 16 << 0 << 4 << false;
    QTest::newRow("51") << 51 << 20 << 30 << 0 << 5 << 0 << 16 << 0 << 4 << true;
    QTest::newRow("54") << 54 << 20 << 30 << 0 << 5 << 0 << 16 << 0 << 4 << true;
    QTest::newRow("75") << 75 << 20 << 16 << 16 << 6 << 6 << 0 << 30 << 9 << true;
    QTest::newRow("27") << 27 << 20 << 99 << 0 << 5 << 0 << 99 << 0 << 4 << false;
    QTest::newRow("200 unknown") << 200 << 20 << 30 << 0 << 5 << 0 << 16 << 0 << 4 << false;
}

void tst_SettingsCatalog::listsHaveTheModelsCount() {
    QFETCH(int, model);
    const ModelProfile p = profileForModel(model);

    QTEST(captionListLength(
              p, [](int n) { return 68 + n; }, 20),
          "headerLines");
    // The numbering has a gap: rows 1 to 30 are captions 36 to 65, and row 31 continues at 122, up
    // to 190 for row 99. The numbers right after 65 belong to payment names and header lines.
    QTEST(captionListLength(
              p, [](int r) { return r <= 30 ? 35 + r : 91 + r; }, 99),
          "departments");
    QTEST(valueListLength(
              p, [](int r) { return 303 + r; }, 16),
          "departmentTaxes");
    // The sixth name sits apart at 263, because 207, the number after the fifth, is the first of
    // the 16 captions checked at the end.
    QTEST(captionListLength(
              p, [](int r) { return r <= 5 ? 201 + r : 263; }, 6),
          "taxNames");
    QTEST(valueListLength(
              p, [](int r) { return 288 + r; }, 6),
          "taxRatesAndTags");
    // A second list, values 295 to 300 right after 289 to 294, must be as long as the first, so
    // both are compared with one column.
    QTEST(valueListLength(
              p, [](int r) { return 294 + r; }, 6),
          "taxRatesAndTags");
    // Rows 1 to 16 are values 15 to 30; row 17 jumps to 84 and row 99 ends at 166.
    QTEST(valueListLength(
              p, [](int r) { return r <= 16 ? 14 + r : 67 + r; }, 99),
          "ratesByDepartment");
    QTEST(captionListLength(
              p, [](int r) { return 265 + r; }, 30),
          "taxpayerNumbers");
    // Rows 1 to 3 are captions 66 to 68, rows 4 to 9 are 223 to 228.
    QTEST(captionListLength(
              p, [](int r) { return r <= 3 ? 65 + r : 219 + r; }, 9),
          "paymentNames");
    QTEST(p.findTableField(2, 1, 86) != nullptr, "bluetoothPin");

    // Every model has 30 cashiers with passwords and 16 discounts with flags.
    QCOMPARE(captionListLength(
                 p, [](int r) { return 88 + r; }, 30),
             30);
    // Captions 6 to 35, ending just before the first department at 36.
    QCOMPARE(captionListLength(
                 p, [](int r) { return 5 + r; }, 30),
             30);
    QCOMPARE(captionListLength(
                 p, [](int r) { return 206 + r; }, 16),
             16);
    QCOMPARE(valueListLength(
                 p, [](int r) { return 235 + r; }, 16),
             16);
}

void tst_SettingsCatalog::modelRulesSetLimits_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("purpose");
    // The limits are doubles, and Qt Test rejects a row whose value has another type than its
    // column, so the rows write 0.0 and not 0.
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");

    QTest::newRow("register number below model 15") << 12 << 0 << 0.0 << 99.0;
    QTest::newRow("register number from model 15") << 15 << 0 << 0.0 << 255.0;
    QTest::newRow("three cut items on model 13") << 13 << 51 << 0.0 << 2.0;
    QTest::newRow("cash drawer bits on model 51") << 51 << 46 << 0.0 << 3.0;
    QTest::newRow("tape width of model 34") << 34 << 200 << 40.0 << 48.0;
    QTest::newRow("tape width of model 53") << 53 << 200 << 24.0 << 57.0;
    QTest::newRow("left margin of model 53") << 53 << 211 << 0.0 << 8.0;
    QTest::newRow("print modes of model 30") << 30 << 75 << 1.0 << 8.0;
    QTest::newRow("ОФД channels of model 74") << 74 << 287 << 1.0 << 5.0;
    // Minimum and maximum coincide, so 7 is the sole value allowed; together with the check of
    // defaults in limits this forces the default to 7 as well.
    QTest::newRow("port 4 of model 71: Wi-Fi only") << 71 << 44 << 7.0 << 7.0;
    QTest::newRow("discount percent") << 57 << 13 << 0.0 << 100.0;
}

void tst_SettingsCatalog::modelRulesSetLimits() {
    QFETCH(int, model);
    QFETCH(int, purpose);
    const ValueSetting* s = profileForModel(model).findValue(purpose);
    QVERIFY(s);
    QTEST(s->minimum, "minimum");
    QTEST(s->maximum, "maximum");
}

QTEST_GUILESS_MAIN(tst_SettingsCatalog)
#include "tst_settingscatalog.moc"
