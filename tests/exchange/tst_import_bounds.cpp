// The import checks a file's numbers against the bounds the pages keep them
// in before anything is written, and takes every file a register of the same
// model exported, whatever the register held.

#include "ExchangeTestSupport.h"
#include "SettingsCatalog.h"
#include "core/EcrError.h"
#include "core/IniFile.h"
#include "exchange/ExchangeWindows.h"
#include "settings/ExchangeFile.h"
#include "settings/ExportSettings.h"
#include "settings/ImportChecks.h"
#include "support/WizardFixture.h"
#include "window/SettingsCatalogue.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

using namespace ecr;

namespace {

// What checkPlanAgainstCatalogue says of a file; nullopt when it takes it.
std::optional<QString> refusal(const QByteArray& bytes, int model) {
    try {
        checkPlanAgainstCatalogue(readImportPlan(IniFile::fromBytes(bytes)), model);
        return std::nullopt;
    } catch (const EcrError& error) {
        return error.message();
    }
}

// What a register holds in each setting.
enum class Held { Defaults, Other, Least, Greatest };

double heldValue(const ecremu::ValueSetting& setting, Held held) {
    if (!setting.choices.isEmpty()) {
        return held == Held::Least      ? setting.choices.first()
               : held == Held::Greatest ? setting.choices.last()
                                        : setting.choices[setting.choices.size() / 2];
    }
    if (held == Held::Least)
        return setting.minimum;
    if (held == Held::Greatest)
        return setting.maximum;
    const double scale = std::pow(10.0, setting.decimals);
    return setting.minimum + std::round((setting.maximum - setting.minimum) * 0.37 * scale) / scale;
}

// A text of the caption's full length, so that a length the page fixes
// shorter than the register's shows.
QString heldText(const ecremu::CaptionSetting& setting) {
    const int length = setting.maxLength > 0 ? std::min(setting.maxLength, 64) : 64;
    return QString(length, QChar(0x0416)); // 'Ж'
}

void setEverySetting(ecremu::Emulator& emulator, int model, Held held) {
    if (held == Held::Defaults)
        return;
    const ecremu::ModelProfile profile = ecremu::profileForModel(model);
    for (const ecremu::ValueSetting& setting : profile.values)
        emulator.setValue(setting.purpose, heldValue(setting, held));
    for (const ecremu::CaptionSetting& setting : profile.captions)
        emulator.setCaption(setting.purpose, heldText(setting));
}

QByteArray exportOf(ecremu::Emulator& emulator, const QString& path) {
    EcrDriver driver(emulator.dispatch());
    SettingsSelection selection;
    selection.everythingSelected = true;
    ExchangeProgressWindow progress;
    writeSettingsFile(driver, path, selection, progress);
    return fileBytes(path);
}

QStringList setCalls(const ecremu::Emulator& emulator) {
    QStringList calls = methodCalls(emulator);
    calls.removeIf([](const QString& call) { return !call.startsWith(QLatin1String("Set")); });
    return calls;
}

} // namespace

Q_DECLARE_METATYPE(Held)

class TestImportBounds : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    // The bounds and whole-number rule of the number edits reach the
    // catalogue; settings no editor bounds carry none.
    void catalogueCarriesTheEditorsBounds_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("register number, model 57") << 57 << 0 << 0.0 << 255.0;
        QTest::newRow("register number, model 13") << 13 << 0 << 0.0 << 99.0;
        QTest::newRow("receipt interval") << 57 << 327 << 1.0 << 5.0;
        QTest::newRow("knife distance") << 57 << 260 << 0.0 << 255.0;
    }
    void catalogueCarriesTheEditorsBounds() {
        QFETCH(int, model);
        QFETCH(int, purpose);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        bool found = false;
        for (const CatalogueEntry& entry : wizardSettingsCatalogue(model)) {
            if (entry.selector != SettingSelector::Value || entry.purpose != purpose)
                continue;
            found = true;
            QCOMPARE(entry.minimum, std::optional(minimum));
            QCOMPARE(entry.maximum, std::optional(maximum));
            QVERIFY(entry.whole);
            QCOMPARE(entry.maxLength, std::nullopt);
        }
        QVERIFY(found);
    }

    void unboundedSettingsCarryNoBounds() {
        for (const CatalogueEntry& entry : wizardSettingsCatalogue(57)) {
            // The discount percentages are plain edits; lists, check boxes and
            // texts have no bounds of their own.
            if (entry.purpose == 13 || entry.kind != QLatin1String("number")) {
                QVERIFY2(!entry.minimum && !entry.maximum && !entry.whole, qPrintable(entry.label));
            }
        }
    }

    // Each refused file names its line, the page, the label and the purpose.
    void refusedFiles_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QByteArray>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("above the maximum")
            << 57 << QByteArray("11=1\r\n327=9\r\n")
            << "строка 4: значение 9 настройки \"ОФД\", \"Интервал ожидания квитанции, мин.:\" "
               "(значение 327) вне её пределов для модели 57; допустимо: целое число от 1 до 5";
        QTest::newRow("below the minimum")
            << 57 << QByteArray("328=4\r\n")
            << "строка 3: значение 4 настройки \"ОФД\", \"Интервал повтора попытки соединения, "
               "сек.:\" (значение 328) вне её пределов для модели 57; допустимо: целое число от "
               "5 до 120";
        QTest::newRow("a fraction for a whole number")
            << 57 << QByteArray("11=1\r\n13=2\r\n0=2,5\r\n")
            << "строка 5: значение 2,5 настройки \"Основные\", \"Номер ККТ в магазине:\" "
               "(значение 0) вне её пределов для модели 57; допустимо: целое число от 0 до 255";
        QTest::newRow("a model 57 number on model 13")
            << 13 << QByteArray("0=200\r\n")
            << "строка 3: значение 200 настройки \"Основные\", \"Номер ККТ в магазине:\" "
               "(значение 0) вне её пределов для модели 13; допустимо: целое число от 0 до 99";
        QTest::newRow("negative port")
            << 57 << QByteArray("286=-1\r\n")
            << "строка 3: значение -1 настройки \"ОФД\", \"Порт:\" (значение 286) вне её "
               "пределов для модели 57; допустимо: целое число от 0 до 65535";
    }
    void refusedFiles() {
        QFETCH(int, model);
        QFETCH(QByteArray, values);
        QFETCH(QString, message);
        const std::optional<QString> refused = refusal("[ECR]\r\n[Values]\r\n" + values, model);
        QVERIFY(refused);
        QVERIFY2(refused->contains(message), qPrintable(*refused));
    }

    // Values at either bound, and whole numbers written with a fraction of
    // zero, are taken.
    void valuesWithinTheBoundsAreTaken() {
        QCOMPARE(refusal("[ECR]\r\n[Values]\r\n327=1\r\n328=120\r\n0=255,0\r\n286=0\r\n", 57),
                 std::nullopt);
        QCOMPARE(refusal("[ECR]\r\n[Values]\r\n0=99\r\n", 13), std::nullopt);
    }

    // A file a register exported goes into a register of the same model,
    // whatever it held: its defaults, other values, the least or the greatest
    // value of each setting, texts of their full length.
    void exportOfTheSameModelIsTaken_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<Held>("held");
        for (int model : {13, 14, 24, 51, 56, 57, 61, 74, 130, 254}) {
            QTest::addRow("%d defaults", model) << model << Held::Defaults;
            QTest::addRow("%d other values", model) << model << Held::Other;
            QTest::addRow("%d least values", model) << model << Held::Least;
            QTest::addRow("%d greatest values", model) << model << Held::Greatest;
        }
    }
    void exportOfTheSameModelIsTaken() {
        QFETCH(int, model);
        QFETCH(Held, held);
        ecremu::Options options;
        options.model = model;
        ecremu::Emulator emulator(options);
        setEverySetting(emulator, model, held);
        const QString path = dir.filePath(QStringLiteral("held-%1.xch").arg(model));
        const QByteArray bytes = exportOf(emulator, path);
        QVERIFY(bytes.contains("[Values]"));
        const std::optional<QString> refused = refusal(bytes, model);
        QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
    }

    // The window's import refuses a value beyond a page's bounds before its
    // first write.
    void windowRefusesBeforeWriting() {
        WizardFixture w;
        w.show();
        w.selectTab(w.form->sheet("TSRasresh"));
        const QString path = dir.filePath("bounds.xch");
        writeFile(path, "[ECR]\r\nModelNumber=57\r\n[Values]\r\n11=1\r\n13=2\r\n327=0\r\n");
        const double before = w.emulator.value(11);
        w.emulator.clearLog();
        {
            ModalScript script({chooseFile(path)});
            w.form->btnImport->click();
        }
        QCOMPARE(w.errors.size(), 1);
        QVERIFY2(w.errors.first().contains("строка 6: значение 0 настройки \"ОФД\", \"Интервал "
                                           "ожидания квитанции, мин.:\" (значение 327) вне её "
                                           "пределов"),
                 qPrintable(w.errors.first()));
        QCOMPARE(setCalls(w.emulator), QStringList());
        QCOMPARE(w.emulator.value(11), before);
    }
};

QTEST_MAIN(TestImportBounds)
#include "tst_import_bounds.moc"
