// The tabs "Настройки GSM/Wi-Fi" and "ОФД".

#include "controls/IntNumberEdit.h"
#include "pages/GsmPage.h"
#include "pages/OfdPage.h"
#include "support/PageFaults.h"
#include "support/PageOnTab.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ecr;

namespace {

// The settings kept as text, in the order the page reads and writes them. 344 is missing because
// it is a number; tests append it where they need the whole page.
const QList<int> GsmCaptions = {253, 254, 255, 256, 257, 258, 259, 260, 297, 298, 299};

// Model 57 is the default because it has Wi-Fi; registerWithoutWifi passes 56 to get the
// greyed-out page.
struct GsmTab : PageOnTab<GsmPage> {
    explicit GsmTab(int model = 57)
        : PageOnTab(model, "tsGSM") {}
};

// A type of its own, so that the applyUnchanged overloads can choose an edit that exists on the
// page.
struct OfdTab : PageOnTab<OfdPage> {
    explicit OfdTab(int model = 57)
        : PageOnTab(model, "TSOFD") {}
};

// An edit that leaves every setting as it was: a letter typed at the end of
// edit and taken back.
void typeAndUndo(QLineEdit* edit) {
    // End drops any selection, so the letter is appended and does not replace the text. Backspace
    // then restores it, but the edit has reported two user changes. The text must be shorter than
    // the edit's maxLength: in a full edit the letter would be refused and Backspace would take a
    // real character.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_X);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

// Applies the page after an edit that changes no setting; returns the
// settings written.
QStringList applyUnchanged(GsmTab& tab) {
    // The edit must be enabled, since a disabled widget ignores key presses and the page would
    // have no change to apply.
    typeAndUndo(tab.control<QLineEdit>("edConfig"));
    return tab.apply();
}
QStringList applyUnchanged(OfdTab& tab) {
    typeAndUndo(tab.control<QLineEdit>("edAddress"));
    return tab.apply();
}

// Chooses item index of a list as the user does, with the keyboard.
void pick(QComboBox* list, int index) {
    // Home selects item 0 whatever was selected before, and each Down then moves one item on. A
    // negative index, such as findData gives for a missing value, runs no loop and ends on item 0.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// The settings of the purposes, captions spelled "c253".
QStringList captions(const QList<int>& purposes) {
    // The "c" keeps a text setting apart from a numeric one in the same list: 261 is listed as
    // "c261", but 286 as "286". The order of the purposes is kept.
    QStringList result;
    for (const int purpose : purposes)
        result << QStringLiteral("c%1").arg(purpose);
    return result;
}

} // namespace

class TestGsmOfdPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row.
    void init() { clearWizardRegistry(); }

    // --- GSM and Wi-Fi -------------------------------------------------------

    void gsmReadsAndWritesInOrder() {
        GsmTab tab;
        // Eleven captions and then the number 344, which together make the twelve steps checked
        // below.
        const QStringList order = captions(GsmCaptions) << "344";
        QCOMPARE(tab.read(), order);
        QCOMPARE(tab.page->stepCount(), 12);
        QVERIFY(!tab.page->modified);
        // These defaults come from the texts "1", "6" and "3" in 256, 259 and 260. The checks
        // after the write expect the same texts back, so the trip through list and number edit
        // must lose nothing.
        QCOMPARE(tab.control<QComboBox>("cbWIFIMode")->currentText(), QStringLiteral("station"));
        QCOMPARE(tab.control<IntNumberEdit>("edWIFICannelNumber")->Value(), 6);
        QCOMPARE(tab.control<QComboBox>("cbWIFIEncryption")->currentText(), QStringLiteral("wpa2"));

        // The edit changed no value, yet all twelve settings are written, in the order of the
        // read.
        QCOMPARE(settingsOf(applyUnchanged(tab)), order);
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.emulator.caption(256), QStringLiteral("1"));
        QCOMPARE(tab.w.emulator.caption(259), QStringLiteral("6"));
        QCOMPARE(tab.w.emulator.caption(260), QStringLiteral("3"));
    }

    void numbersTravelAsDecimalText_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("written"); // a write without the user's change
        // clang-format off
        QTest::newRow("mode 2") << 256 << "2" << "accessPoint" << true;
        QTest::newRow("encryption 3") << 260 << "3" << "wpa2" << true;
        // With no item for 7 the list has no selection and an empty text, and the register must
        // keep its "7".
        QTest::newRow("encryption 7: no item") << 260 << "7" << "" << false;
        QTest::newRow("encryption not a number") << 260 << "x" << "" << false;
        // The channel is cut to 14 on reading. The cut value is written at the next apply even
        // though the user never touched the channel.
        QTest::newRow("channel 20 clamped") << 259 << "20" << "14" << true;
        // The edit shows 0 for a text it cannot read, but that 0 is not the register's value and
        // must not replace the empty text.
        QTest::newRow("channel empty: as it was") << 259 << "" << "0" << false;
        QTest::newRow("channel not a number") << 259 << "6a" << "0" << false;
        // clang-format on
    }

    void numbersTravelAsDecimalText() {
        QFETCH(int, purpose);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, written);
        GsmTab tab;
        tab.w.emulator.setCaption(purpose, text);
        tab.read();
        // The two lists are compared by the item shown and 259 by the raw text of its edit, so
        // that an empty or unreadable channel can be told from a number.
        const QString onPage = purpose == 256 ? tab.control<QComboBox>("cbWIFIMode")->currentText()
                               : purpose == 260
                                   ? tab.control<QComboBox>("cbWIFIEncryption")->currentText()
                                   : tab.control<IntNumberEdit>("edWIFICannelNumber")->text();
        QCOMPARE(onPage, shown);
        // Neither cutting a value nor failing to match it may count as the user's edit.
        QVERIFY(!tab.page->modified);
        applyUnchanged(tab);
        QVERIFY(tab.w.errors.isEmpty());
        QCOMPARE(tab.w.purposes("CaptionPurpose").contains(purpose), written);
        // Checked only for values not written, since a written one may differ from what was set:
        // "20" goes back as "14".
        if (!written)
            QCOMPARE(tab.w.emulator.caption(purpose), text);
    }

    void channelTypedIsWritten() {
        GsmTab tab;
        // An empty text shows as 0 and is not written by itself, so only the typing below can put
        // a channel into the register.
        tab.w.emulator.setCaption(259, QString());
        tab.read();
        IntNumberEdit* channel = tab.control<IntNumberEdit>("edWIFICannelNumber");
        channel->setFocus();
        // Without the selection the digits would join the 0 already shown instead of replacing it.
        channel->selectAll();
        QTest::keyClicks(channel, QStringLiteral("11"));
        QVERIFY(tab.page->modified);
        tab.w.form->btnApply->click();
        QCOMPARE(tab.w.emulator.caption(259), QStringLiteral("11"));
    }

    void registerWithoutWifi() {
        // Model 56 lacks Wi-Fi, which must grey the controls out without an error being reported.
        GsmTab tab(56);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        for (const char* name : {"cbWIFIMode", "lblWIFIMode", "edWIFICannelNumber", "edWIFIGateway",
                                 "chkWIFIDynamicIP"}) {
            // A misspelt name gives a null pointer, so the check below tests the pointer first and
            // names the control that failed.
            const QWidget* control = tab.control<QWidget>(name);
            QVERIFY2(control && !control->isEnabled(), name);
        }
        QCOMPARE(tab.control<QComboBox>("cbWIFIMode")->currentIndex(), -1);
        QCOMPARE(tab.control<QComboBox>("cbWIFIEncryption")->currentIndex(), -1);
        // Every control is greyed out; one is enabled again to give the page a
        // real edit, so that it is written.
        tab.control<QLineEdit>("edConfig")->setEnabled(true);
        applyUnchanged(tab);
        QVERIFY(tab.w.errors.isEmpty());
        QVERIFY(!tab.page->modified);
    }

    void passwordsMaskedAndKept() {
        GsmTab tab;
        // The spaces at both ends show that the text is trimmed neither on reading nor on writing.
        tab.w.emulator.setCaption(255, QStringLiteral(" gprs pass "));
        tab.read();
        QCOMPARE(tab.control<QLineEdit>("edPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(tab.control<QLineEdit>("edWIFIPassword")->echoMode(), QLineEdit::Password);
        QCOMPARE(tab.control<QLineEdit>("edPassword")->text(), QStringLiteral(" gprs pass "));
        // echoMode changes only the display: text() still returns the real password, so writing
        // the untouched page puts back the password and not the mask.
        applyUnchanged(tab);
        QCOMPARE(tab.w.emulator.caption(255), QStringLiteral(" gprs pass "));
        QCOMPARE(tab.w.emulator.caption(258), QStringLiteral("12345678"));
    }

    void dynamicAddressTickedByOneOnly_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("1") << 1 << true;
        // Tells a comparison with 1 from a test for non-zero, which would tick the box here.
        QTest::newRow("2") << 2 << false;
        QTest::newRow("0") << 0 << false;
    }

    void dynamicAddressTickedByOneOnly() {
        QFETCH(int, value);
        QFETCH(bool, ticked);
        GsmTab tab;
        tab.w.emulator.setValue(344, value);
        tab.read();
        QCOMPARE(tab.control<QCheckBox>("chkWIFIDynamicIP")->isChecked(), ticked);
    }

    void gsmReadSurvivesEachDeviceFault() {
        QCOMPARE(verifyReadSurvivesEachFault(57, "tsGSM").size(), 12);
    }

    void gsmWriteSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            // A click toggles the box whatever the register held, so it is a change in either
            // state; selecting a fixed item of a list might not be.
            w.find<QCheckBox>("chkWIFIDynamicIP")->click();
        };
        QCOMPARE(verifyWriteSurvivesEachFault(57, "tsGSM", change).size(), 12);
    }

    // --- ОФД ------------------------------------------------------------------

    void ofdReadsAndWritesInOrder() {
        OfdTab tab;
        // Texts and numbers alternate here, so the order follows the page's rows and not the kind
        // of setting.
        const QStringList order = {"c261", "286", "c262", "287", "302", "327", "328"};
        QCOMPARE(tab.read(), order);
        QCOMPARE(tab.page->stepCount(), 7);
        QVERIFY(!tab.page->modified);
        QCOMPARE(settingsOf(applyUnchanged(tab)), order);
        QVERIFY(tab.w.errors.isEmpty());
    }

    void channelsByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("channels");
        const QString usb = QStringLiteral("Ethernet Over Usb"), eth = QStringLiteral("Ethernet"),
                      wifi = QStringLiteral("Wi-Fi"), gsm = QStringLiteral("GSM модем"),
                      transport = QStringLiteral("Ethenet Over Transport");
        QTest::newRow("74") << 74 << QStringList{usb, transport};
        // Model 57 offers all five channels; the other rows are subsets of it in the same order.
        QTest::newRow("57") << 57 << QStringList{usb, eth, wifi, gsm, transport};
        QTest::newRow("72") << 72 << QStringList{usb, wifi, gsm};
        QTest::newRow("78") << 78 << QStringList{usb, wifi, transport};
        QTest::newRow("81, the table's last") << 81 << QStringList{usb, wifi, gsm, transport};
        // A model outside the table gets an empty list, not a default set of channels.
        QTest::newRow("51, not in the table") << 51 << QStringList{};
    }

    void channelsByModel() {
        QFETCH(int, model);
        QFETCH(QStringList, channels);
        OfdTab tab(model);
        tab.read();
        QCOMPARE(listItems(tab.page->cbChannel), channels);
        // A read after an import shows each channel once.
        tab.w.form->invalidatePages(true);
        QCOMPARE(listItems(tab.page->cbChannel), channels);
        QVERIFY(!tab.page->modified);
    }

    void dhcpOnlyForEthernet() {
        OfdTab tab;
        // Channel value 2 is Ethernet. The register is set before the read, so the box must be
        // enabled by the read itself, without any change of the list.
        tab.w.emulator.setValue(287, 2);
        tab.read();
        QComboBox* channel = tab.page->cbChannel;
        QCOMPARE(channel->currentText(), QStringLiteral("Ethernet"));
        QVERIFY(tab.page->chkDHCP->isEnabled());
        // findData looks for the stored value and not the position, since the same channel stands
        // at different places on different models.
        pick(channel, channel->findData(3));
        QVERIFY(!tab.page->chkDHCP->isEnabled());
        QVERIFY(tab.page->modified);
        // Going back must enable the box again: its state follows each change of channel and is
        // not set once by the read.
        pick(channel, channel->findData(2));
        QVERIFY(tab.page->chkDHCP->isEnabled());
    }

    void dhcpNeverForOtherChannels_data() {
        QTest::addColumn<int>("model");
        // Model 74 has channels but no Ethernet among them. Model 51 has none at all, so the loop
        // below does not run for it and only the checks around the loop count.
        QTest::newRow("74") << 74;
        QTest::newRow("51") << 51;
    }

    void dhcpNeverForOtherChannels() {
        QFETCH(int, model);
        OfdTab tab(model);
        tab.read();
        QVERIFY(!tab.page->chkDHCP->isEnabled());
        for (int i = 0; i < tab.page->cbChannel->count(); ++i) {
            pick(tab.page->cbChannel, i);
            QVERIFY(!tab.page->chkDHCP->isEnabled());
        }
        QLineEdit* address = tab.control<QLineEdit>("edAddress");
        address->setEnabled(true); // greyed out where the register lacks it
        address->setFocus();
        address->selectAll();
        // An edit of another control must not bring the box back either; modified shows that the
        // typing did reach the page.
        QTest::keyClicks(address, QStringLiteral("ofd.ru"));
        QVERIFY(!tab.page->chkDHCP->isEnabled());
        QVERIFY(tab.page->modified);
    }

    void emptyChannelListWritesNoChannel() {
        OfdTab tab(51);
        tab.read();
        QVERIFY(tab.w.errors.isEmpty());
        // The register has none of the page's settings, so every control is
        // greyed out; one is enabled again to give the page a real edit.
        tab.control<QLineEdit>("edAddress")->setEnabled(true);
        applyUnchanged(tab);
        QVERIFY(tab.w.errors.isEmpty());
        // With no item there is no current channel, so 287 must be left out of the write
        // altogether, not sent as 0 or -1.
        QVERIFY(!tab.w.purposes("ValuePurpose").contains(287));
    }

    void numbersClampedToTheirBounds_data() {
        QTest::addColumn<int>("purpose");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // Time-outs run from 1 to 5, so 9 shows as 5 and, in the next row, 0 as 1. The repeat
        // interval runs from 5 to 120, and a port ends at 65535.
        QTest::newRow("receipt time-out 9") << 327 << 9 << 5;
        QTest::newRow("receipt time-out 0") << 327 << 0 << 1;
        QTest::newRow("repeat interval 2") << 328 << 2 << 5;
        QTest::newRow("repeat interval 121") << 328 << 121 << 120;
        QTest::newRow("port 70000") << 286 << 70000 << 65535;
    }

    void numbersClampedToTheirBounds() {
        QFETCH(int, purpose);
        QFETCH(int, value);
        QFETCH(int, shown);
        OfdTab tab;
        tab.w.emulator.setValue(purpose, value);
        tab.read();
        // Any purpose other than 327 and 328 falls to the port, so a new row for another setting
        // needs its own branch here.
        const char* name = purpose == 327   ? "edReceiptInterval"
                           : purpose == 328 ? "edRepeatInterval"
                                            : "edPort";
        const IntNumberEdit* edit = tab.control<IntNumberEdit>(name);
        QVERIFY(edit);
        QCOMPARE(edit->Value(), shown);
        // The number shown differs from the register's, but the page must not take that for an
        // edit.
        QVERIFY(!tab.page->modified);
    }

    void ofdReadSurvivesEachDeviceFault() {
        // One entry for each of the seven settings the page reads.
        QCOMPARE(verifyReadSurvivesEachFault(57, "TSOFD").size(), 7);
    }

    void ofdWriteSurvivesEachDeviceFault() {
        const auto change = [](WizardFixture& w) {
            // click() does nothing on a disabled box, so this edit needs a register whose channel
            // leaves chkDHCP enabled.
            w.form->findChild<OfdPage*>()->chkDHCP->click();
        };
        QCOMPARE(verifyWriteSurvivesEachFault(57, "TSOFD", change).size(), 7);
    }
};

// Supplies main() with a QApplication for the widgets. The moc file follows because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestGsmOfdPages)
#include "tst_gsm_ofd_pages.moc"
