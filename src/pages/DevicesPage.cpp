/*
 * Builds a wizard page for the register's ports, their speeds, the computer's channel and the
 * network and Bluetooth parameters. The constructor creates the widgets, lays them out, fills the
 * lists with what the model offers and ties each editor to a setting; the model decides the
 * choices and whether the Bluetooth PIN takes part. Lists carry the register's values beside their
 * texts, so a choice is known by its value and not by its position. After that, changes on ports 1
 * and 4 pass through linkComputer(), which adjusts one list to suit the other so that the computer
 * keeps one link.
 */
#include "pages/DevicesPage.h"

#include "controls/IntNumberEdit.h"
#include "framework/ControlHelpers.h"
#include "framework/WizardControls.h"
#include "framework/WizardRegistry.h"
#include "platform/ErrorDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace ecr {

namespace {

// The Bluetooth PIN lives in the device table, not under a purpose.
constexpr TableAddress BluetoothPinField{
    .table = 2, .row = 1, .field = 86, .fieldType = FieldNumber};

// Port 1 and port 4 share one meaning of the values 0 and 4: port 1 has
// "Нет устройства" = 0 and "ПК по RS-232" = 4; port 4 "ПК по RS-232" = 0 and
// "ПК по USB" = 4.
constexpr int NoLink = 0;
// Models 39 and 46 number the computer on port 1 as 3 and get no channels on port 4, so the rule
// against two links does not match there.
constexpr int ComputerLink = 4;

// The models whose Bluetooth PIN the page edits.
constexpr std::initializer_list<int> BluetoothPinModels = {51, 54, 75};

// "9600 бод", taken when the register's speed is none of the list's.
constexpr int FallbackSpeedIndex = 3;

void addItems(QComboBox* list, const QList<std::pair<QString, int>>& items) {
    for (const auto& [text, value] : items)
        addComboValue(list, text, value);
}

// Speeds 1 and 2 show "9600 бод" for a value none of their items carries;
// the register keeps that value unless the user picks a speed.
std::function<void()> fallBackTo9600(QComboBox* list) {
    // Position 3 is "9600 бод" in both lists, with the value 4. The optional 19200 item is
    // inserted after 14400, at position 5, and so does not shift it. The list pointer is captured
    // by value because the function runs after this call has returned.
    return [list] {
        if (list->currentIndex() < 0)
            setItemIndexQuietly(list, FallbackSpeedIndex);
    };
}

bool noLinkOrNone(const QComboBox* list) {
    // No selection counts as no link. That covers a value missing from the list as well as a port
    // 4 list left empty for the model.
    return list->currentIndex() < 0 || ComboValue(list) == NoLink;
}

} // namespace

DevicesPage::DevicesPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmwizard_devices_2_3"));
    // The three calls after this one use the widgets it creates, so it has to stay first.
    buildControls();
    layOut();
    setUpControls();
    declareSettings();
    // After the table's own handler, so the page is marked first.
    connectGuarded(cbDevice1, &QComboBox::currentIndexChanged, this,
                   [this] { linkComputer(cbDevice1, cbDevice4); });
    connectGuarded(cbDevice4, &QComboBox::currentIndexChanged, this, [this] {
        // On the models with an editable PIN, a change on port 4 leaves port 1 as it is; a change
        // on port 1 still adjusts port 4.
        if (!editsBluetoothPin())
            linkComputer(cbDevice4, cbDevice1);
    });
}

void DevicesPage::declareSettings() {
    settings.valueList(34, lblSpeed1, cbSpeed1).afterRead(fallBackTo9600(cbSpeed1));
    settings.valueList(35, lblSpeed2, cbSpeed2).afterRead(fallBackTo9600(cbSpeed2));
    // No fallback here: this list ends at "4800 бод" and has no item at position 3.
    settings.valueList(36, lblSpeed3, cbSpeed3);
    settings.valueList(31, lblDevice1, cbDevice1);
    settings.valueList(32, lblDevice2, cbDevice2);
    settings.valueList(33, lblDevice3, cbDevice3);
    settings.valueList(44, lblDevice4, cbDevice4);
    // Only these models let the PIN be edited; for the others it is neither
    // read nor written. An empty PIN is written as the default one.
    const SettingRow& pin = settings.tableField(BluetoothPinField, lblBTPin, edtBTPin)
                                .onlyForModels(BluetoothPinModels)
                                .beforeWrite([this] {
                                    // A PIN made of spaces alone counts as empty too. Other text
                                    // is left as typed, with any spaces around it.
                                    if (edtBTPin->text().trimmed().isEmpty())
                                        setTextQuietly(edtBTPin, defaultBluetoothPin());
                                });
    settings.caption(249, lblMACaddr, edtMACaddr).shownOnly();
    settings.caption(250, lblIPaddr, edtIPaddr);
    settings.number(257, lblIPport, lveIPPort);
    settings.caption(251, lblSubnetMask, edtSubnetMask);
    settings.caption(252, lblGateway, edtGateway);
    settings.checkBox(341, chkAdjunction, CheckRule::One);

    // The PIN has no purpose number, so its row stands in the list itself. It is also the one
    // entry out of declaration order: it is declared after 44 but goes after the network
    // parameters.
    settings.writeOrder({34, 35, 36, 31, 32, 33, 44, 249, 250, 257, 251, 252, pin, 341});
}

bool DevicesPage::editsBluetoothPin() const {
    return isModel(BluetoothPinModels);
}

// Port 1 set to 4 while port 4 is 4 turns port 4 to 0, the computer on RS-232. Port 1 set to 0
// while port 4 is 0 turns port 4 to 4, the computer on USB. Bluetooth, Ethernet and WiFi (5 to 7)
// match neither rule, so port 1 stays as it is. The pair 4 and 0 that results is left alone by
// both rules, so a change signal from the other list would not start a loop.
void DevicesPage::linkComputer(QComboBox* changed, QComboBox* other) {
    // The computer on RS-232 at port 1 and on USB at port 4 at once: port 4
    // (or port 1) gives way.
    if (changed->currentIndex() >= 0 && other->currentIndex() >= 0 &&
        ComboValue(changed) == ComputerLink && ComboValue(other) == ComputerLink)
        selectComboValue(other, NoLink);
    // No link at all: the other list links the computer.
    if (noLinkOrNone(cbDevice1) && noLinkOrNone(cbDevice4))
        selectComboValue(other, ComputerLink);
}

void DevicesPage::buildControls() {
    // Label and list are references to the member pointers, so the call itself fills them in.
    const auto port = [this](int n, QLabel*& label, QComboBox*& list) {
        // The joined name is a temporary: its constData() pointer is valid until the end of the
        // call it is passed to and must not be kept beyond that.
        const QByteArray number = QByteArray::number(n);
        label =
            NewLabel(this, ("lblDevice" + number).constData(), QStringLiteral("Порт %1:").arg(n));
        list = newDropDownList(this, ("cbDevice" + number).constData());
    };
    const auto speed = [this](int n, QLabel*& label, QComboBox*& list) {
        const QByteArray number = QByteArray::number(n);
        label = NewLabel(this, ("lblSpeed" + number).constData(), QStringLiteral("Скорость:"));
        list = newDropDownList(this, ("cbSpeed" + number).constData());
        list->setMinimumWidth(104);
    };
    port(1, lblDevice1, cbDevice1);
    speed(1, lblSpeed1, cbSpeed1);
    port(2, lblDevice2, cbDevice2);
    speed(2, lblSpeed2, cbSpeed2);
    port(3, lblDevice3, cbDevice3);
    speed(3, lblSpeed3, cbSpeed3);
    port(4, lblDevice4, cbDevice4);
    lblBTPin = NewLabel(this, "lblBTPin", QStringLiteral("Пин-код:"));
    edtBTPin = newEdit(this, "edtBTPin");
    edtBTPin->setEchoMode(QLineEdit::Password);
    lblMACaddr = NewLabel(this, "lblMACaddr", QStringLiteral("MAC-адрес:"));
    edtMACaddr = newEdit(this, "edtMACaddr");
    edtMACaddr->setReadOnly(true);
    // The address is for display: the editor takes no input, and its setting is declared as shown
    // only.
    edtMACaddr->setEnabled(false);
    lblIPaddr = NewLabel(this, "lblIPaddr", QStringLiteral("IP-адрес:"));
    edtIPaddr = newEdit(this, "edtIPaddr");
    lblIPport = NewLabel(this, "lblIPport", QStringLiteral("IP-порт:"));
    // The limits are those of a 16-bit port number, which needs five digits.
    lveIPPort = newIntNumberEdit(this, "lveIPPort", 5, 0, 65535, 0, true);
    lblSubnetMask = NewLabel(this, "lblSubnetMask", QStringLiteral("Маска подсети:"));
    edtSubnetMask = newEdit(this, "edtSubnetMask");
    lblGateway = NewLabel(this, "lblGateway", QStringLiteral("Шлюз:"));
    edtGateway = newEdit(this, "edtGateway");
    chkAdjunction = newCheckBox(this, "chkAdjunction", QStringLiteral("Сопряжение BT-устройств"));
}

void DevicesPage::layOut() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(4);
    int r = 0;
    // Each call fills the next grid row, so the order of the calls below is the order on the page.
    // The speed list is used only if a speed label is given; the two must be passed together.
    const auto line = [&](QLabel* label, QWidget* editor, QLabel* speedLabel = nullptr,
                          QComboBox* speed = nullptr) {
        grid->addWidget(label, r, 0);
        grid->addWidget(editor, r, 1);
        if (speedLabel) {
            grid->addWidget(speedLabel, r, 2, Qt::AlignRight);
            grid->addWidget(speed, r, 3);
        }
        ++r;
    };
    line(lblDevice1, cbDevice1, lblSpeed1, cbSpeed1);
    line(lblDevice2, cbDevice2, lblSpeed2, cbSpeed2);
    line(lblDevice3, cbDevice3, lblSpeed3, cbSpeed3);
    line(lblDevice4, cbDevice4);
    line(lblBTPin, edtBTPin);
    line(lblMACaddr, edtMACaddr);
    line(lblIPaddr, edtIPaddr);
    line(lblIPport, lveIPPort);
    line(lblSubnetMask, edtSubnetMask);
    line(lblGateway, edtGateway);
    // The check box spans the label and editor columns. The ten lines above take rows 0 to 9, this
    // one takes row 10, and the empty row 11 then absorbs the spare height.
    grid->addWidget(chkAdjunction, r++, 0, 1, 2);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 12);
}

void DevicesPage::setUpControls() {
    const auto speeds = [this](QComboBox* list) {
        addItems(list, {{QStringLiteral("1200 бод"), 1},
                        {QStringLiteral("2400 бод"), 2},
                        {QStringLiteral("4800 бод"), 3},
                        {QStringLiteral("9600 бод"), 4},
                        {QStringLiteral("14400 бод"), 5}});
        // The item stands in order of speed, but its value 9 is out of sequence, between 5 and 6.
        // Positions and values therefore differ from here on.
        if (isModel({47, 52, 53}))
            addComboValue(list, QStringLiteral("19200 бод"), 9);
        addItems(list, {{QStringLiteral("38400 бод"), 6},
                        {QStringLiteral("57600 бод"), 7},
                        {QStringLiteral("115200 бод"), 8}});
    };
    speeds(cbSpeed1);
    speeds(cbSpeed2);
    addItems(cbSpeed3, {{QStringLiteral("1200 бод"), 1},
                        {QStringLiteral("2400 бод"), 2},
                        {QStringLiteral("4800 бод"), 3}});

    const QString none = QStringLiteral("Нет устройства");
    // These two models use 3 for the computer where the others use 4, and have it on USB at port
    // 3. Port 2 is fixed to the customer display.
    if (isModel({39, 46})) {
        addItems(cbDevice1, {{none, 0}, {QStringLiteral("ПК по RS-232"), 3}});
        addItems(cbDevice2, {{QStringLiteral("Дисплей покупателя"), 0}});
        addItems(cbDevice3, {{none, 0}, {QStringLiteral("ПК по USB"), 3}});
    } else {
        addItems(cbDevice1, {{none, 0}, {QStringLiteral("ПК по RS-232"), 4}});
        addItems(cbDevice2, {{none, 0},
                             {QStringLiteral("ПК по RS-232"), 4},
                             {QStringLiteral("Принтер Star SP-298"), 7},
                             {QStringLiteral("Весы ВТ/ВР/Dovor"), 8},
                             {QStringLiteral("Memo Plus 3"), 10},
                             {QStringLiteral("Сканер ШК"), 11},
                             {QStringLiteral("Клавиатура ОТ-201"), 12},
                             {QStringLiteral("Весы CAS"), 14},
                             {QStringLiteral("Весы VE (Масса) ВЕ-15ТЕ"), 15},
                             {QStringLiteral("Весы Мера ВНУ-2/15 1Т"), 16}});
        // Ports 2 and 3 offer the same devices, so a device added to the port 2 list above reaches
        // port 3 as well.
        copyComboItems(cbDevice2, cbDevice3);
    }

    // The tests for port 4 add up, in order of value. Model 57 passes all four and gets 0, 4, 5, 6
    // and 7; model 52 gets 0 and 4; model 71 gets WiFi alone. A model named in none of them keeps
    // an empty list.
    if (isModel({32, 47, 51, 52, 53, 54, 57, 62, 63, 64, 67, 69, 76}))
        addItems(cbDevice4,
                 {{QStringLiteral("ПК по RS-232"), 0}, {QStringLiteral("ПК по USB"), 4}});
    else if (isModel({61, 74, 75, 77, 78, 80, 81, 82, 83, 84, 86, 91}))
        addComboValue(cbDevice4, QStringLiteral("ПК по USB"), 4);
    if (isModel({51, 54, 57, 61, 62, 63, 64, 67, 69, 75, 78, 80, 81, 82, 84, 86, 91}))
        addComboValue(cbDevice4, QStringLiteral("ПК по Bluetooth"), 5);
    if (isModel({53, 57, 62, 63, 64, 69, 77, 82, 84}))
        addComboValue(cbDevice4, QStringLiteral("ПК по Ethernet"), 6);
    if (isModel(
            {51, 57, 61, 62, 63, 64, 67, 69, 71, 74, 75, 76, 77, 78, 80, 81, 82, 83, 84, 86, 91}))
        addComboValue(cbDevice4, QStringLiteral("ПК по WiFi"), 7);
}

} // namespace ecr
