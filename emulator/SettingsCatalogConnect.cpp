// Connectivity settings: the devices and ports page, the GSM and Wi-Fi page
// and the fiscal data operator (ОФД) page.

#include "SettingsCatalogBuild.h"

#include <iterator>

namespace ecremu::catalog {

namespace {

constexpr int AddressLength = 15; // "255.255.255.255"
constexpr int MacLength = 17;     // "02:00:00:00:39:01"
constexpr int HostLength = 64;
constexpr int NameLength = 32;

// How a computer reaches the register (the list of port 4), by model.
bool offersRs232AndUsb(const ModelTraits& m) {
    return m.is({32, 47, 51, 52, 53, 54, 57, 62, 63, 64, 67, 69, 76});
}

bool offersUsbOnly(const ModelTraits& m) {
    return m.is({61, 74, 75, 77, 78, 80, 81, 82, 83, 84, 86, 91});
}

bool hasBluetooth(const ModelTraits& m) {
    return m.is({51, 54, 57, 61, 62, 63, 64, 67, 69, 75, 78, 80, 81, 82, 84, 86, 91});
}

bool offersEthernetLink(const ModelTraits& m) {
    return m.is({53, 57, 62, 63, 64, 69, 77, 82, 84});
}

bool hasWifi(const ModelTraits& m) {
    return m.is(
        {51, 57, 61, 62, 63, 64, 67, 69, 71, 74, 75, 76, 77, 78, 80, 81, 82, 83, 84, 86, 91});
}

bool hasBluetoothPin(const ModelTraits& m) {
    return m.is({51, 54, 75});
}

// The channels by which each model reaches its ОФД, bit j for channel j
// (0 protocol commands, 1 Ethernet over USB, 2 Ethernet, 3 Wi-Fi, 4 GSM modem,
// 5 Ethernet over transport).
struct OfdChannels {
    int model;
    unsigned channels;
};

constexpr unsigned bits(std::initializer_list<int> channels) {
    unsigned set = 0;
    for (int channel : channels)
        set |= 1u << channel;
    return set;
}

constexpr OfdChannels OfdChannelTable[] = {
    {74, bits({1, 5})},          {83, bits({1, 5})},          {67, bits({1, 3, 4, 5})},
    {63, bits({1, 2, 3, 4, 5})}, {57, bits({1, 2, 3, 4, 5})}, {61, bits({1, 3, 4, 5})},
    {62, bits({1, 2, 3, 4, 5})}, {69, bits({1, 2, 3, 4, 5})}, {72, bits({1, 3, 4})},
    {82, bits({1, 2, 3, 4, 5})}, {84, bits({1, 2, 3, 4, 5})}, {64, bits({1, 2, 3, 4, 5})},
    {75, bits({1, 3, 4, 5})},    {76, bits({1, 2, 3, 4, 5})}, {77, bits({1, 2, 3, 4})},
    {78, bits({1, 3, 5})},       {80, bits({1, 3, 4, 5})},    {86, bits({1, 3, 4, 5})},
    {91, bits({1, 3, 4, 5})},    {81, bits({1, 3, 4, 5})},
};

QList<int> ofdChannelsOf(const ModelTraits& m) {
    QList<int> channels;
    for (const OfdChannels& entry : OfdChannelTable) {
        if (entry.model != m.low)
            continue;
        for (int j = 0; j <= 5; ++j) {
            if (entry.channels & (1u << j))
                channels << j;
        }
        break;
    }
    return channels;
}

bool hasGsm(const ModelTraits& m) {
    return ofdChannelsOf(m).contains(4);
}

// Ethernet of its own: a computer link over Ethernet or an Ethernet channel to the ОФД.
bool hasEthernet(const ModelTraits& m) {
    return offersEthernetLink(m) || ofdChannelsOf(m).contains(2);
}

// The values of the port 4 list, in the page's order.
QList<int> computerChannels(const ModelTraits& m) {
    QList<int> channels;
    if (offersRs232AndUsb(m))
        channels << 0 << 4; // "ПК по RS-232", "ПК по USB"
    else if (offersUsbOnly(m))
        channels << 4;
    if (hasBluetooth(m))
        channels << 5;
    if (offersEthernetLink(m))
        channels << 6;
    if (hasWifi(m))
        channels << 7;
    return channels;
}

QList<int> portSpeeds(const ModelTraits& m) {
    QList<int> speeds = {1, 2, 3, 4, 5}; // 1200 .. 14400 бод
    if (m.is({47, 52, 53}))
        speeds << 9;              // 19200 бод
    return speeds << 6 << 7 << 8; // 38400, 57600, 115200 бод
}

// devices and ports page
void addDevices(ProfileBuilder& b, const ModelTraits& m) {
    const bool twoPortModel = m.is({39, 46});
    const QList<int> peripherals = {0, 4, 7, 8, 10, 11, 12, 14, 15, 16};
    const QList<int> channels = computerChannels(m);
    // The computer sits on port 1 unless the model links it by USB or radio only.
    const bool computerOnPort1 = channels.isEmpty() || channels.first() == 0;
    const int computerOnRs232 = twoPortModel ? 3 : 4;

    b.choice(34, 8, portSpeeds(m)); // cbSpeed1: 115200 бод, the computer's port
    b.choice(35, 4, portSpeeds(m)); // cbSpeed2: 9600 бод, scales and scanners
    b.choice(36, 3, {1, 2, 3});     // cbSpeed3: 4800 бод
    b.choice(31, computerOnPort1 ? computerOnRs232 : 0,
             twoPortModel ? QList<int>{0, 3} : QList<int>{0, 4});   // cbDevice1
    b.choice(32, 0, twoPortModel ? QList<int>{0} : peripherals);    // cbDevice2
    b.choice(33, 0, twoPortModel ? QList<int>{0, 3} : peripherals); // cbDevice3
    if (!channels.isEmpty())
        b.choice(44, channels.first(), channels); // cbDevice4
    if (hasBluetoothPin(m))
        b.tableField(2, 1, 86, 0, QStringLiteral("1234"), 4); // edtBTPin
    if (hasEthernet(m) || hasWifi(m) || hasBluetooth(m)) {
        const QString mac = QStringLiteral("02:00:00:00:%1:01").arg(m.low, 2, 16, QChar('0'));
        b.fixedText(249, mac.toUpper(), MacLength); // edtMACaddr, shown only
    }
    if (hasEthernet(m)) {
        b.text(250, QStringLiteral("192.168.137.111"), AddressLength); // edtIPaddr
        b.number(257, 7778, 0, 65535);                                 // lveIPPort
        b.text(251, QStringLiteral("255.255.255.0"), AddressLength);   // edtSubnetMask
        b.text(252, QStringLiteral("192.168.137.1"), AddressLength);   // edtGateway
    }
    if (hasBluetooth(m))
        b.flag(341, 0); // chkAdjunction
}

// GSM and Wi-Fi page; the mode, channel and encryption travel as decimal text
void addGsmAndWifi(ProfileBuilder& b, const ModelTraits& m) {
    if (hasGsm(m)) {
        b.text(253, QStringLiteral("internet.beeline.ru"), HostLength); // edConfig
        b.text(254, QStringLiteral("beeline"), NameLength);             // edUser
        b.text(255, QStringLiteral("beeline"), NameLength);             // edPassword
    }
    if (!hasWifi(m))
        return;
    b.text(256, QStringLiteral("1"), 1);                         // cbWIFIMode: "station" (1, 2)
    b.text(257, QStringLiteral("Magazin-WiFi"), NameLength);     // edWIFIAccessPoint
    b.text(258, QStringLiteral("12345678"), HostLength);         // edWIFIPassword
    b.text(259, QStringLiteral("6"), 2);                         // edWIFICannelNumber: 0..14
    b.text(260, QStringLiteral("3"), 1);                         // cbWIFIEncryption: "wpa2" (0..4)
    b.text(297, QStringLiteral("192.168.1.50"), AddressLength);  // edWIFIIPaddr
    b.text(298, QStringLiteral("255.255.255.0"), AddressLength); // edWIFISubnetMask
    b.text(299, QStringLiteral("192.168.1.1"), AddressLength);   // edWIFIGateway
    b.flag(344, 0);                                              // chkWIFIDynamicIP
}

// fiscal data operator page: registers with a fiscal storage
void addOfd(ProfileBuilder& b, const ModelTraits& m) {
    if (!m.departmentTax)
        return;
    b.text(261, QStringLiteral("ofd.example.ru"), HostLength); // edAddress
    b.number(286, 7777, 0, 65535);                             // edPort
    b.text(262, QStringLiteral("8.8.8.8"), AddressLength);     // edDNS
    // A register on the shop's network reaches its operator over Ethernet,
    // the others over the computer's USB link.
    const QList<int> channels = ofdChannelsOf(m);
    if (!channels.isEmpty())
        b.choice(287, channels.contains(2) ? 2 : channels.first(), channels); // cbChannel
    b.flag(302, 1);                                // chkDHCP
    b.number(327, 5, 1, 5);                        // edReceiptInterval, minutes
    b.number(328, 30, 5, 120);                     // edRepeatInterval, seconds
}

} // namespace

void addConnectivitySettings(ProfileBuilder& b, const ModelTraits& m) {
    addDevices(b, m);
    addGsmAndWifi(b, m);
    addOfd(b, m);
}

} // namespace ecremu::catalog
