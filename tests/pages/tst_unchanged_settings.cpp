// Every page, after a read, an edit that changes no setting and "Применить",
// leaves every setting of the register as it was: written back as read, or
// not written at all. Registers that lack some entries of a list, and values
// that no item of a list carries, are cases of it.

#include "SettingsCatalog.h"
#include "framework/SettingsPage.h"
#include "support/WizardFixture.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace ecr;

namespace {

// Settings the register lacks, and values it holds, beyond its own.
struct RegisterCase {
    QList<int> missingValues;   // value purposes answered as not supported
    QList<int> missingCaptions; // caption purposes answered as not supported
    QMap<int, double> values;   // values no item of the page's list may carry
};

} // namespace

Q_DECLARE_METATYPE(RegisterCase)

namespace {

// A value of the setting's own range other than its default, so that a
// write of anything but what was read shows.
double anotherValue(const ecremu::ValueSetting& setting) {
    if (!setting.choices.isEmpty()) {
        const auto other = std::find_if(setting.choices.rbegin(), setting.choices.rend(),
                                        [&](int choice) { return choice != setting.defaultValue; });
        return other == setting.choices.rend() ? setting.defaultValue : *other;
    }
    const double scale = std::pow(10.0, setting.decimals);
    double value =
        setting.minimum + std::round((setting.maximum - setting.minimum) * 0.37 * scale) / scale;
    if (value == setting.defaultValue)
        value = std::min(setting.maximum, value + 1);
    return value;
}

// What the register holds, by setting ("73", "c201").
QMap<QString, QString> settingsHeld(const ecremu::Emulator& emulator,
                                    const ecremu::ModelProfile& profile) {
    QMap<QString, QString> held;
    for (const ecremu::ValueSetting& setting : profile.values)
        held.insert(QString::number(setting.purpose),
                    QString::number(emulator.value(setting.purpose), 'g', 17));
    for (const ecremu::CaptionSetting& setting : profile.captions)
        held.insert(QStringLiteral("c%1").arg(setting.purpose), emulator.caption(setting.purpose));
    return held;
}

// The settings whose value differs, as "73: 5 -> 0".
QStringList changes(const QMap<QString, QString>& before, const QMap<QString, QString>& after) {
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (after.value(it.key()) != it.value())
            changed << QStringLiteral("%1: \"%2\" -> \"%3\"")
                           .arg(it.key(), it.value(), after.value(it.key()));
    }
    return changed;
}

void addColumns() {
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<RegisterCase>("device");
}

void addRow(const char* name, int model, const char* sheet, RegisterCase device = {}) {
    QTest::newRow(name) << model << QString::fromLatin1(sheet) << device;
}

// Reads the tab of a register holding a value other than its default in
// every setting, marks each page on it as the user's edit would, applies,
// and compares what the register then holds.
void readEditApply() {
    QFETCH(int, model);
    QFETCH(QString, sheet);
    QFETCH(RegisterCase, device);
    WizardFixture w(model);
    const ecremu::ModelProfile profile = ecremu::profileForModel(model);
    for (const ecremu::ValueSetting& setting : profile.values) {
        if (!setting.readOnly)
            w.emulator.setValue(setting.purpose, anotherValue(setting));
    }
    for (auto it = device.values.begin(); it != device.values.end(); ++it)
        w.emulator.setValue(it.key(), it.value());
    for (int purpose : device.missingValues) {
        w.emulator.injectPurposeResult("GetValue", purpose, ecremu::NotSupportedCode);
        w.emulator.injectPurposeResult("SetValue", purpose, ecremu::NotSupportedCode);
    }
    for (int purpose : device.missingCaptions) {
        w.emulator.injectPurposeResult("GetCaption", purpose, ecremu::NotSupportedCode);
        w.emulator.injectPurposeResult("SetCaption", purpose, ecremu::NotSupportedCode);
    }

    QWidget* tab = w.find<QWidget>(qPrintable(sheet));
    QVERIFY(tab);
    w.form->pagesInfo->setCurrentWidget(tab);
    w.show();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    const QMap<QString, QString> before = settingsHeld(w.emulator, profile);

    QList<SettingsPage*> pages;
    for (SettingsPage* page : tab->findChildren<SettingsPage*>())
        pages << page;
    QVERIFY(!pages.isEmpty());
    for (SettingsPage* page : pages)
        page->markModified();
    w.emulator.clearLog();
    w.form->btnApply->click();
    QVERIFY2(w.errors.isEmpty(), qPrintable(w.errors.join('\n')));
    QVERIFY(w.calls({"call SetValue", "call SetCaption"}).size() > 0);
    for (const SettingsPage* page : pages)
        QVERIFY(!page->modified);

    const QStringList changed = changes(before, settingsHeld(w.emulator, profile));
    QVERIFY2(changed.isEmpty(), qPrintable(changed.join('\n')));
}

} // namespace

class TestUnchangedSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    // The pages of lists, check boxes and edits.
    void formPagesWriteBackWhatTheyRead_data() {
        addColumns();
        addRow("Основные", 57, "TSCommon");
        addRow("Основные 14", 14, "TSCommon");
        addRow("Устройства", 57, "TSDevices");
        addRow("Устройства 50: a speed the list lacks", 50, "TSDevices",
               {.values = {{34, 9}, {35, 9}}});
        addRow("Скидки/время", 57, "TSRasresh");
        addRow("Клише/реклама", 57, "TSClishe");
        addRow("Налоги", 57, "TSTaxes");
        addRow("Налоги 14", 14, "TSTaxes");
        addRow("Печать чека", 57, "TSPrintRec");
        addRow("Печать", 57, "TSPrint");
        addRow("Печать 47: no zero sum and journal format no item carries", 47, "TSPrint",
               {.values = {{48, 2}, {228, 1}}});
        addRow("Печать: a QR level no item carries", 57, "TSPrint", {.values = {{276, 7}}});
        addRow("Параметры печати", 57, "TSPrintParams");
        addRow("Параметры печати: fiscal station 2", 57, "TSPrintParams", {.values = {{208, 2}}});
        addRow("Скорость печати", 57, "TSPrintSpeed");
        addRow("Скорость печати: speed 5", 57, "TSPrintSpeed", {.values = {{266, 5}}});
        addRow("Шрифт", 57, "TSFont");
        addRow("Шрифт 56: multiplier 1 and a tape width the list lacks", 56, "TSFont",
               {.values = {{227, 1}, {200, 80}}});
        addRow("Параметры ретрактора", 57, "tsRetractor");
        addRow("Параметры ретрактора: action 1", 57, "tsRetractor", {.values = {{232, 1}}});
        addRow("Настройки GSM/Wi-Fi", 57, "tsGSM");
        addRow("ОФД", 57, "TSOFD");
    }
    void formPagesWriteBackWhatTheyRead() { readEditApply(); }

    // The pages of grid lists, with registers that lack an entry in the
    // middle of a list.
    void gridPagesWriteBackWhatTheyRead_data() {
        addColumns();
        addRow("Кассиры", 57, "TSPasswords");
        addRow("Кассиры 13: name 5 missing", 13, "TSPasswords", {.missingCaptions = {93}});
        QList<int> laterNames;
        for (int r = 11; r <= 30; ++r)
            laterNames << 88 + r;
        addRow("Кассиры 14: 10 names, passwords beyond", 14, "TSPasswords",
               {.missingCaptions = laterNames});
        addRow("Секции", 57, "TSDepartments");
        addRow("Секции 14", 14, "TSDepartments");
        addRow("Секции 14: name 5 missing", 14, "TSDepartments", {.missingCaptions = {40}});
        addRow("Секции 57: name 5 missing", 57, "TSDepartments", {.missingCaptions = {40}});
        addRow("Налоги по секциям 14", 14, "TSTaxesByDepartment");
        addRow("Налоги по секциям 14: rate 6 missing", 14, "TSTaxesByDepartment",
               {.missingValues = {20}});
        addRow("Налоги по секциям 14: rate 1 missing", 14, "TSTaxesByDepartment",
               {.missingValues = {15}});
        addRow("Расчеты", 57, "TSPayment");
        addRow("Расчеты: name 4 missing", 57, "TSPayment", {.missingCaptions = {223}});
        addRow("Скидки/надбавки", 57, "TSDiscount");
        addRow("Скидки/надбавки: name 3 missing", 57, "TSDiscount", {.missingCaptions = {209}});
        addRow("Клише/реклама: line 3 missing", 57, "TSClishe", {.missingCaptions = {71}});
    }
    void gridPagesWriteBackWhatTheyRead() { readEditApply(); }
};

QTEST_MAIN(TestUnchangedSettings)
#include "tst_unchanged_settings.moc"
