// The keys and limits every text a register keeps shares, one row per page
// and control, through the real window and keyboard: Alt+D types the tab
// sign in a name, and an edit or a grid's editor takes no more characters
// than the register keeps.

#include "support/GridCells.h"
#include "support/WizardFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The tab sign a name shows where the register keeps a tab.
constexpr QChar TabSign(0xBB);

// The wizard window on one of its tabs, with that tab's controls by objectName.
struct WindowOnTab {
    WizardFixture w;
    QWidget* sheet;

    WindowOnTab(int model, const QString& sheetName)
        : w(model)
        , sheet(w.form->findChild<QWidget*>(sheetName)) {}

    // Shows the window on the tab, as the user opens it, so that its pages
    // are read.
    void read() {
        w.form->pagesInfo->setCurrentWidget(sheet);
        w.show();
    }
    template <class T> T* control(const QString& name) const { return sheet->findChild<T*>(name); }
    void apply() {
        w.emulator.clearLog();
        w.form->btnApply->click();
    }
};

// Types text into edit as the user does, after selecting what it holds.
QString typeIntoEdit(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    return edit->text();
}

// The same key as Alt+D under a Cyrillic layout, where it is В.
void pressAltCyrillicVe(QWidget* target) {
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(0x0412), QStringLiteral("в"),
                        Qt::AltModifier);
    QCoreApplication::processEvents();
}

} // namespace

class TestPageKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { clearWizardRegistry(); }

    // A name with a tab shows the sign and keeps the tab; Alt+D, in either
    // layout, types the sign, which the register gets as a tab.
    void altDTypesTheTabSign_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("keptRow");
        QTest::addColumn<int>("keptPurpose");
        QTest::newRow("Кассиры, name") << 57 << "TSPasswords"
                                       << "SGPasswords" << 1 << 89 << 2 << 90;
        QTest::newRow("Секции, name in the second range")
            << 14 << "TSDepartments"
            << "SGDepartments" << 40 << 131 << 69 << 160;
        QTest::newRow("Расчеты, name") << 57 << "TSPayment"
                                       << "SGPayments" << 2 << 67 << 5 << 224;
    }

    void altDTypesTheTabSign() {
        QFETCH(int, model);
        QFETCH(QString, sheet);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, purpose);
        QFETCH(int, keptRow);
        QFETCH(int, keptPurpose);
        WindowOnTab tab(model, sheet);
        tab.w.emulator.setCaption(keptPurpose, QStringLiteral("Пред\tоплата"));
        tab.read();
        auto* names = tab.control<StringGrid>(grid);
        QVERIFY(names);
        QCOMPARE(names->cell(1, keptRow), QStringLiteral("Пред") + TabSign + "оплата");

        QLineEdit* editor = EditCell(names, 1, row);
        QVERIFY(editor);
        TypeText(editor, QStringLiteral("Кафе"));
        PressAltD(editor);
        TypeText(editor, QStringLiteral("1"));
        pressAltCyrillicVe(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(names->cell(1, row), QStringLiteral("Кафе") + TabSign + "1" + TabSign);
        tab.apply();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.emulator.caption(purpose), QStringLiteral("Кафе\t1\t"));
        QCOMPARE(tab.w.emulator.caption(keptPurpose), QStringLiteral("Пред\tоплата"));
    }

    // Alt+D types the sign in names only: a password or a taxpayer number
    // has no tab.
    void altDLeavesOtherColumnsAlone_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::newRow("Кассиры, password") << 57 << "TSPasswords"
                                           << "SGPasswords" << 2;
        QTest::newRow("Кассиры, taxpayer number") << 57 << "TSPasswords"
                                                  << "SGPasswords" << 3;
    }

    void altDLeavesOtherColumnsAlone() {
        QFETCH(int, model);
        QFETCH(QString, sheet);
        QFETCH(QString, grid);
        QFETCH(int, col);
        WindowOnTab tab(model, sheet);
        tab.read();
        auto* cells = tab.control<StringGrid>(grid);
        QVERIFY(cells);
        QLineEdit* editor = EditCell(cells, col, 1);
        QVERIFY(editor);
        PressAltD(editor);
        QVERIFY2(!cells->cell(col, 1).contains(TabSign), qPrintable(cells->cell(col, 1)));
        QVERIFY2(!editor->text().contains(TabSign), qPrintable(editor->text()));
    }

    // A grid's cell takes no more characters than the register keeps of it.
    void cellsStopAtTheRegistersLength_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Кассиры, name of 21")
            << 57 << "TSPasswords"
            << "SGPasswords" << 1 << 1 << QString(25, 'a') << QString(21, 'a');
        QTest::newRow("Кассиры, password of 4 digits") << 57 << "TSPasswords"
                                                       << "SGPasswords" << 2 << 1 << "12345"
                                                       << "1234";
        QTest::newRow("Секции, name of 20")
            << 57 << "TSDepartments"
            << "SGDepartments" << 1 << 1 << QString(30, 'z') << QString(20, 'z');
        QTest::newRow("Расчеты, name of 24")
            << 57 << "TSPayment"
            << "SGPayments" << 1 << 7 << QString(30, 'p') << QString(24, 'p');
        QTest::newRow("Скидки/надбавки, name of 20")
            << 57 << "TSDiscount"
            << "SGDiscount" << 1 << 2 << QString(25, 'd') << QString(20, 'd');
    }

    void cellsStopAtTheRegistersLength() {
        QFETCH(int, model);
        QFETCH(QString, sheet);
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, typed);
        WindowOnTab tab(model, sheet);
        tab.read();
        auto* cells = tab.control<StringGrid>(grid);
        QVERIFY(cells);
        QTEST(TypeIntoCell(cells, col, row, typed), "kept");
    }

    // A plain edit takes no more characters than the register keeps.
    void editsStopAtTheRegistersLength_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("length");
        QTest::newRow("GSM/Wi-Fi, configuration of 64") << 57 << "tsGSM"
                                                        << "edConfig" << QString(70, 'a') << 64;
        QTest::newRow("GSM/Wi-Fi, Wi-Fi address of 15") << 57 << "tsGSM"
                                                        << "edWIFIIPaddr" << QString(20, '1') << 15;
        QTest::newRow("ОФД, address of 64") << 57 << "TSOFD"
                                            << "edAddress" << QString(70, 'o') << 64;
        QTest::newRow("ОФД, name server of 15") << 57 << "TSOFD"
                                                << "edDNS" << QString(20, '8') << 15;
        QTest::newRow("Печать, separator sign of 1") << 47 << "TSPrint"
                                                     << "edtDelimChar"
                                                     << "*#" << 1;
    }

    void editsStopAtTheRegistersLength() {
        QFETCH(int, model);
        QFETCH(QString, sheet);
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(int, length);
        WindowOnTab tab(model, sheet);
        tab.read();
        auto* text = tab.control<QLineEdit>(edit);
        QVERIFY(text);
        QVERIFY(text->isEnabled());
        QCOMPARE(text->maxLength(), length);
        QCOMPARE(typeIntoEdit(text, typed), typed.left(length));
    }
};

QTEST_MAIN(TestPageKeys)
#include "tst_page_keys.moc"
