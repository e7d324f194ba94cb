// The tab "Устройства": ports, speeds, the computer's link, network and Bluetooth.

#include "controls/IntNumberEdit.h"
#include "framework/WizardRegistry.h"
#include "pages/DevicesPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using namespace ecr;

namespace {

// The register lacks the setting.
constexpr int NotSupported = -3840;

// Adds to the common tab fixture what the device tests share: an edit that leaves the settings as
// they were, and views of the register's log short enough to compare with a list.
struct DevicesTab : PageOnTab<DevicesPage> {
    explicit DevicesTab(int model = 57)
        : PageOnTab(model, "TSDevices") {}

    // Applies the page after an edit that changes no setting: a digit typed
    // at the end of the first editable text and taken back or, where the
    // register has none, the next item of port 2 chosen and the shown one
    // again.
    QStringList applyUnchanged() {
        // The first usable edit is taken. isEnabledTo(page) asks whether the edit is enabled in
        // relation to the page, so a disabled parent further up does not matter.
        for (QLineEdit* edit : {page->edtIPaddr, page->edtGateway, page->edtBTPin}) {
            if (edit->isEnabledTo(page)) {
                edit->setFocus();
                // The cursor must stand at the end, so that Backspace removes the digit just typed
                // and the text is the same as before.
                QTest::keyClick(edit, Qt::Key_End);
                QTest::keyClick(edit, Qt::Key_1);
                QTest::keyClick(edit, Qt::Key_Backspace);
                return apply();
            }
        }
        QComboBox* list = page->cbDevice2;
        // The first key must have an item to move to. At index 9 of 10 items, 9 + 1 >= 10 holds
        // and the keys are Up, then Down; at index 0 they are Down, then Up. Either way the list
        // ends where it began.
        const bool last = list->currentIndex() + 1 >= list->count();
        QTest::keyClick(list, last ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(list, last ? Qt::Key_Down : Qt::Key_Up);
        return apply();
    }

    // What a pass asked of the register, purposes and table calls in order.
    QStringList selectors() const {
        // The log is filtered by the beginning of its lines. A purpose keeps its number, so "put
        // ValuePurpose=34" becomes "ValuePurpose=34", while a table call loses its result and
        // "call SetSettings=0" becomes "SetSettings".
        QStringList lines = w.calls(
            {"put ValuePurpose", "put CaptionPurpose", "call GetSettings", "call SetSettings"});
        for (QString& line : lines) {
            line.remove(QStringLiteral("put "));
            if (line.startsWith(QLatin1String("call ")))
                line = line.mid(5).section(QLatin1Char('='), 0, 0);
        }
        return lines;
    }
    // The text the last SetSettings sent.
    QString tableFieldWritten() const {
        // The equals sign in the filter keeps CaptionPurpose lines out. Network texts go out
        // through Caption too, so taking the last one works only because the page writes the table
        // field after them. Cutting at the first equals sign leaves any further ones in the text.
        const QStringList puts = w.calls({"put Caption="});
        return puts.isEmpty() ? QString() : puts.last().section(QLatin1Char('='), 1);
    }
};

// Chooses the item carrying value, as the user does, with a click in the
// list's popup.
void choose(QComboBox* list, int value) {
    // The value must be in the list: findData() gives -1 otherwise and there is no item to click.
    // A click on the item already shown still counts as a choice by the user, since QComboBox
    // emits activated() even when the index does not change.
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QRect item = view->visualRect(view->model()->index(list->findData(value), 0));
    // visualRect() answers in coordinates of the viewport, so the click has to go there and not to
    // the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

// Has to run before the tab is built and read, as bluetoothPin() does, so that the default is in
// place whenever the page looks for it.
void storeDefaultPin(const QString& pin) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelan"),
                       QStringLiteral("5.0"));
    settings.setValue(QStringLiteral("ECRs/Kesta/WizardForm/") + DefaultBluetoothPinName, pin);
}

// Gives lines in the form that selectors() returns, so {34, 35} becomes ValuePurpose=34,
// ValuePurpose=35 and the lists compare directly.
QStringList valueLines(const QList<int>& purposes) {
    QStringList lines;
    for (const int purpose : purposes)
        lines << QStringLiteral("ValuePurpose=%1").arg(purpose);
    return lines;
}

QString caption(int purpose) {
    return QStringLiteral("CaptionPurpose=%1").arg(purpose);
}

} // namespace

class TestDevicesPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row. The rows of
    // bluetoothPin() with no stored PIN need settings that hold none from an earlier run.
    void init() { clearWizardRegistry(); }

    void readsAndWritesInTheRegistersOrders() {
        DevicesTab tab(51);
        tab.read();
        // Seven port settings and seven others: the PIN, the MAC address, four network settings
        // and the check box. Model 51 has a PIN, so no step is left out.
        QCOMPARE(tab.page->stepCount(), 14);
        // The three speeds, 34 to 36, come before the devices, 31 to 33 and 44, in the read and in
        // the write.
        const QStringList ports = valueLines({34, 35, 36, 31, 32, 33, 44});
        const QStringList read =
            ports + QStringList{"GetSettings", caption(249), caption(250),      "ValuePurpose=257",
                                caption(251),  caption(252), "ValuePurpose=341"};
        QCOMPARE(tab.selectors(), read);
        QVERIFY(!tab.page->modified);
        QVERIFY(tab.w.errors.isEmpty());

        tab.applyUnchanged();
        // The write differs from the read in two ways: caption 249, the MAC address, is left out,
        // and the PIN moves from the front of the group to just before 341. That makes 13 settings
        // instead of 14.
        const QStringList written =
            ports + QStringList{caption(250), "ValuePurpose=257", caption(251),
                                caption(252), "SetSettings",      "ValuePurpose=341"};
        QCOMPARE(tab.selectors(), written);
        QVERIFY(tab.w.errors.isEmpty());
    }

    void speedLists_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("52: 19200") << 52 << 34 << 9 << "19200 бод";
        // Value 9 is 19200 on model 52 only. Ports 1 and 2 of other models show 9600 for it, but
        // that is display alone: the register keeps 9 until the user chooses an item.
        QTest::newRow("50 port 1: 9600 for a speed not offered") << 50 << 34 << 9 << "9600 бод";
        QTest::newRow("50 port 2: 9600 for a speed not offered") << 50 << 35 << 9 << "9600 бод";
        QTest::newRow("57 port 2: 115200") << 57 << 35 << 8 << "115200 бод";
        // Port 3 has no 9600 to fall back on, so no item is selected and the text is empty.
        QTest::newRow("port 3: no 9600 in its list") << 57 << 36 << 5 << "";
    }

    void speedLists() {
        QFETCH(int, model);
        QFETCH(int, purpose);
        QFETCH(int, value);
        QFETCH(QString, shown);
        DevicesTab tab(model);
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        QComboBox* list = purpose == 34   ? tab.page->cbSpeed1
                          : purpose == 35 ? tab.page->cbSpeed2
                                          : tab.page->cbSpeed3;
        QCOMPARE(list->currentText(), shown);
        QCOMPARE(listItems(tab.page->cbSpeed1).contains(QStringLiteral("19200 бод")), model == 52);
        QVERIFY(!tab.page->modified);
        // Through an unrelated edit the register keeps every speed, also one
        // that no item carries, whatever the list shows for it.
        tab.applyUnchanged();
        QVERIFY(tab.w.errors.isEmpty());
        // On model 50 the list shows 9600 here while the register must still hold 9, so the page
        // cannot simply write the data of the item shown.
        QCOMPARE(tab.w.emulator.value(purpose), double(value));
        // Choosing the item shown writes it with the next edit.
        if (!shown.isEmpty()) {
            // Choosing the shown item turns the fallback into a real choice. On model 50 the 9 in
            // the register is now replaced by the code that the 9600 item carries. With an empty
            // text there is no item to choose, hence the condition.
            choose(list, list->currentData().toInt()); // the item shown, from the popup
            tab.applyUnchanged();
            QCOMPARE(tab.w.emulator.value(purpose), double(list->currentData().toInt()));
        }
    }

    void deviceListsByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("port2");
        QTest::addColumn<QStringList>("port4");
        const QString rs232 = QStringLiteral("ПК по RS-232"), usb = QStringLiteral("ПК по USB"),
                      bt = QStringLiteral("ПК по Bluetooth"),
                      eth = QStringLiteral("ПК по Ethernet"), wifi = QStringLiteral("ПК по WiFi");
        // An empty port2 means the usual list of ten items, which is checked by its size only; an
        // empty port4 means a list that is really empty.
        QTest::newRow("39") << 39 << QStringList{"Дисплей покупателя"} << QStringList{};
        QTest::newRow("71") << 71 << QStringList{} << QStringList{wifi};
        QTest::newRow("74") << 74 << QStringList{} << QStringList{usb, wifi};
        QTest::newRow("57") << 57 << QStringList{} << QStringList{rs232, usb, bt, eth, wifi};
        // 57 | 0x200 is 569. The lists must be those of 57, so the added bit may not take part in
        // choosing them.
        QTest::newRow("57 with high bits")
            << (57 | 0x200) << QStringList{} << QStringList{rs232, usb, bt, eth, wifi};
    }

    void deviceListsByModel() {
        QFETCH(int, model);
        QFETCH(QStringList, port2);
        QFETCH(QStringList, port4);
        DevicesTab tab(model);
        if (!port2.isEmpty())
            QCOMPARE(listItems(tab.page->cbDevice2), port2);
        else
            QCOMPARE(listItems(tab.page->cbDevice2).size(), 10);
        // Where port 2 offers a single item, as on model 39, port 3 has its own list of two.
        // Otherwise both ports offer the same items.
        const QStringList port3 = port2.size() == 1 ? QStringList{"Нет устройства", "ПК по USB"}
                                                    : listItems(tab.page->cbDevice2);
        QCOMPARE(listItems(tab.page->cbDevice3), port3);
        QCOMPARE(listItems(tab.page->cbDevice4), port4);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
    }

    void portOneAndFourStayConsistent_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("changePortOne");
        // The same number means different things on the two ports: 4 is the computer by RS-232 on
        // port 1 but by USB on port 4, and 0 is no device on port 1 but RS-232 on port 4. 5 is
        // Bluetooth on port 4.
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("otherBefore");
        QTest::addColumn<int>("otherAfter"); // -1: no selection
        QTest::newRow("RS-232 on port 1 moves port 4 off USB") << 57 << true << 4 << 4 << 0;
        QTest::newRow("nothing on port 1 puts port 4 on USB") << 57 << true << 0 << 0 << 4;
        QTest::newRow("USB on port 4 frees port 1") << 57 << false << 4 << 4 << 0;
        QTest::newRow("RS-232 on port 4 links port 1") << 57 << false << 0 << 0 << 4;
        QTest::newRow("Bluetooth on port 4 leaves port 1") << 57 << false << 5 << 4 << 4;
        QTest::newRow("51: port 4 never changes port 1") << 51 << false << 4 << 4 << 4;
        QTest::newRow("75: port 4 never changes port 1") << 75 << false << 4 << 4 << 4;
        // Port 4 of model 74 offers only USB and WiFi. Leaving USB would need item 0, which is not
        // there, so the list ends with no selection.
        QTest::newRow("74: no RS-232 on port 4 to move to") << 74 << true << 4 << 4 << -1;
    }

    void portOneAndFourStayConsistent() {
        QFETCH(int, model);
        QFETCH(bool, changePortOne);
        QFETCH(int, chosen);
        QFETCH(int, otherBefore);
        QFETCH(int, otherAfter);
        DevicesTab tab(model);
        QComboBox* changed = changePortOne ? tab.page->cbDevice1 : tab.page->cbDevice4;
        QComboBox* other = changePortOne ? tab.page->cbDevice4 : tab.page->cbDevice1;
        const int changedPurpose = changePortOne ? 31 : 44;
        tab.w.emulator.setValue(changePortOne ? 44 : 31, otherBefore);
        // The changed port starts from a value other than the chosen one, so that the click is a
        // real change: 5 starts from 4, 4 from 0, and 0 from 4.
        tab.w.emulator.setValue(changedPurpose, chosen == 5 ? 4 : (chosen == 4 ? 0 : 4));
        tab.read();
        // Reading must not adjust the other port. The Bluetooth row starts with 4 on both ports, a
        // pair that choosing USB by hand would have changed, and it has to be shown as the
        // register holds it.
        QCOMPARE(other->currentData().toInt(), otherBefore);
        choose(changed, chosen);
        QVERIFY(tab.page->modified);
        if (otherAfter < 0)
            QCOMPARE(other->currentIndex(), -1);
        else
            QCOMPARE(other->currentData().toInt(), otherAfter);
    }

    void bluetoothPin_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("stored");  // the host's default PIN; empty: none stored
        QTest::addColumn<QString>("typed");   // what the user leaves in the edit
        QTest::addColumn<QString>("written"); // into the edit and the table field
        // clang-format off
        QTest::newRow("54 keeps the register's PIN") << 54 << "" << "1234" << "1234";
        QTest::newRow("54 takes a new PIN") << 54 << "" << "5555" << "5555";
        QTest::newRow("54 empty: the built-in default") << 54 << "" << "" << "7391";
        // Blanks count as an empty PIN. The default is handled as text, so its leading zero
        // survives.
        QTest::newRow("75 blank: the host's default") << 75 << "0420" << "  " << "0420";
        // A stored default with a letter in it is passed over for the built-in one.
        QTest::newRow("51 empty, malformed default") << 51 << "12a4" << "" << "7391";
        // clang-format on
    }

    void bluetoothPin() {
        QFETCH(int, model);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        if (!stored.isEmpty())
            storeDefaultPin(stored);
        DevicesTab tab(model);
        tab.read();
        QLineEdit* pin = tab.page->edtBTPin;
        QCOMPARE(pin->echoMode(), QLineEdit::Password);
        QCOMPARE(pin->text(), QStringLiteral("1234"));
        QVERIFY(pin->isEnabled() && tab.page->lblBTPin->isEnabled());
        pin->setFocus();
        pin->selectAll();
        // Emptying the edit first makes the page modified even in the rows that type nothing or
        // type the same PIN again.
        QTest::keyClick(pin, Qt::Key_Delete);
        QTest::keyClicks(pin, typed);
        QVERIFY(tab.page->modified);
        // The button is clicked directly below, without apply(), so the log has to be emptied
        // here; otherwise the table access of the read would be listed with that of the write.
        tab.w.emulator.clearLog();
        tab.w.form->btnApply->click();
        QVERIFY(tab.w.errors.isEmpty());
        // The filter "put Field" also lets "put FieldType" through, which is why the type appears
        // in the expected list.
        QCOMPARE(tab.w.calls({"put Table", "put Row", "put Field", "call SetSettings"}),
                 (QStringList{"put Table=2", "put Row=1", "put Field=86", "put FieldType=0",
                              "call SetSettings=0"}));
        QCOMPARE(tab.tableFieldWritten(), written);
        // A default that was put in for an empty PIN must show in the edit too, so the page agrees
        // with the register after the write.
        QCOMPARE(pin->text(), written);
        QVERIFY(!tab.page->modified);
    }

    void pinNeitherReadNorWrittenWithoutPinModel() {
        DevicesTab tab(57);
        tab.read();
        QVERIFY(!tab.page->edtBTPin->isEnabled() && !tab.page->lblBTPin->isEnabled());
        // The text is empty, unlike the "0" shown when a model with a PIN finds the setting
        // unsupported.
        QCOMPARE(tab.page->edtBTPin->text(), QString());
        tab.applyUnchanged();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.calls({"call GetSettings", "call SetSettings"}), QStringList());
    }

    void unsupportedPinShowsZeroGreyed() {
        DevicesTab tab(51);
        // The refused table call is taken as a missing setting: no error is reported, and the edit
        // is greyed together with its label.
        tab.w.emulator.injectResult("GetSettings", NotSupported);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.page->edtBTPin->text(), QStringLiteral("0"));
        QVERIFY(!tab.page->edtBTPin->isEnabled() && !tab.page->lblBTPin->isEnabled());
    }

    void macAddressShownOnly() {
        DevicesTab tab(57);
        tab.read();
        QCOMPARE(tab.page->edtMACaddr->text(), tab.w.emulator.caption(249));
        QVERIFY(!tab.page->edtMACaddr->text().isEmpty());
        QVERIFY(tab.page->edtMACaddr->isReadOnly() && !tab.page->edtMACaddr->isEnabled());
        tab.applyUnchanged();
        QVERIFY(!tab.w.purposes("CaptionPurpose").contains(249));
    }

    void networkSettingsWritten() {
        DevicesTab tab(57);
        // The edit clamps what it reads, so 70000 shows as 65535.
        tab.w.emulator.setValue(257, 70000); // beyond any IP port
        tab.w.emulator.setValue(341, 2);
        tab.read();
        QCOMPARE(tab.page->lveIPPort->MaxValue(), 65535);
        QCOMPARE(tab.page->lveIPPort->Value(), 65535);
        QVERIFY(!tab.page->chkAdjunction->isChecked()); // only 1 ticks it
        tab.page->edtIPaddr->setFocus();
        tab.page->edtIPaddr->selectAll();
        QTest::keyClicks(tab.page->edtIPaddr, QStringLiteral("10.0.0.7"));
        tab.page->lveIPPort->setFocus();
        tab.page->lveIPPort->selectAll();
        QTest::keyClicks(tab.page->lveIPPort, QStringLiteral("8080"));
        // The box was unticked for the value 2, so this click ticks it and the write sends 1.
        tab.page->chkAdjunction->click();
        tab.w.form->btnApply->click();
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.emulator.caption(250), QStringLiteral("10.0.0.7"));
        QCOMPARE(tab.w.emulator.value(257), 8080.0);
        QCOMPARE(tab.w.emulator.value(341), 1.0);
    }

    void readSurvivesEachDeviceFault() {
        QCOMPARE(verifyReadSurvivesEachFault(51, "TSDevices").size(), 14);
    }

    // The MAC address is not written: 13 calls.
    void writeSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            // Toggling the box is an edit that every pass can repeat, whatever the texts hold.
            w.form->findChild<DevicesPage*>()->chkAdjunction->click();
        };
        QCOMPARE(verifyWriteSurvivesEachFault(51, "TSDevices", change).size(), 13);
    }
};

QTEST_MAIN(TestDevicesPage)
#include "tst_devices_page.moc"
