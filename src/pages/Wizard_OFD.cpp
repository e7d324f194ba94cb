/*
 * Edits the connection settings on one page and fits the channel list to the register's model. The
 * channels come from a table of bit sets, in which the first entry that matches the model decides
 * what the list offers. The list is filled once while the page is built and again before its
 * setting is read. Whether DHCP can be changed depends on the channel selected, so that rule is
 * applied after a read and at every change of an editor.
 */
#include "pages/Wizard_OFD.h"

#include "controls/ZemIntNumberEdit.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace {

// The exchange channels; a channel's number is its value in the list.
const std::array<const char*, 6> ChannelNames = {
    "Команды протокола", "Ethernet Over Usb",      "Ethernet", "Wi-Fi",
    "GSM модем",         "Ethenet Over Transport",
};
// Must stay the position of "Ethernet" in ChannelNames, because that position is the value the
// list item carries.
constexpr int EthernetChannel = 2;

// The channels of each model, bit j for channel j, searched in this order.
struct ModelChannels {
    quint8 model;
    quint8 channels;
};

// Packs channel numbers into bits: {1, 5} gives 2 + 32 = 34. Numbers must lie in 0 to 7, as a
// higher bit is lost in the cast to quint8.
constexpr quint8 channels(std::initializer_list<int> numbers) {
    quint8 set = 0;
    for (const int j : numbers)
        set |= quint8(1u << j);
    return set;
}

// The array size must follow the number of entries: with fewer, the rest would be filled with
// zeros as entries for model 0. No entry contains channel 0, but its name has to stay in
// ChannelNames to keep the others at their numbers.
constexpr std::array<ModelChannels, 20> ChannelTable = {{
    {74, channels({1, 5})},          {83, channels({1, 5})},
    {67, channels({1, 3, 4, 5})},    {63, channels({1, 2, 3, 4, 5})},
    {57, channels({1, 2, 3, 4, 5})}, {61, channels({1, 3, 4, 5})},
    {62, channels({1, 2, 3, 4, 5})}, {69, channels({1, 2, 3, 4, 5})},
    {72, channels({1, 3, 4})},       {82, channels({1, 2, 3, 4, 5})},
    {84, channels({1, 2, 3, 4, 5})}, {64, channels({1, 2, 3, 4, 5})},
    {75, channels({1, 3, 4, 5})},    {76, channels({1, 2, 3, 4, 5})},
    {77, channels({1, 2, 3, 4})},    {78, channels({1, 3, 5})},
    {80, channels({1, 3, 4, 5})},    {86, channels({1, 3, 4, 5})},
    {91, channels({1, 3, 4, 5})},    {81, channels({1, 3, 4, 5})},
}};

} // namespace

TfrmWizard_OFD::TfrmWizard_OFD(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_OFD"));
    buildControls();
    layOut();
    // Filled now for the catalogue, and anew at every read.
    fillChannels();

    settings.caption(261, lblAddress, edAddress).editorFirst();
    settings.number(286, lblPort, edPort).editorFirst();
    settings.caption(262, lblDNS, edDNS).editorFirst();
    settings.valueList(287, lblCannel, cbChannel).editorFirst().beforeRead([this] {
        fillChannels();
    });
    // The hook looks at the channel list's selection, so keep the channel's row declared above
    // this one.
    settings.checkBox(302, chkDHCP).afterRead([this] { applyDhcpRule(); });
    settings.number(327, lblReceiptInterval, edReceiptInterval);
    settings.number(328, lblRepeatInterval, edRepeatInterval);
}

void TfrmWizard_OFD::ControlChange() {
    applyDhcpRule();
    WizardTablePage::ControlChange();
}

void TfrmWizard_OFD::fillChannels() {
    {
        // Clearing a list that has a selection emits currentIndexChanged, which the blocker keeps
        // from anything connected to the list. It ends with the braces, so adding items below is
        // not covered.
        const QSignalBlocker blocker(cbChannel);
        cbChannel->clear();
    }
    const auto entry = std::find_if(ChannelTable.begin(), ChannelTable.end(),
                                    [this](const ModelChannels& e) { return IsModel({e.model}); });
    // A model missing from the table leaves the list empty, and with no selection DHCP is disabled
    // too.
    if (entry == ChannelTable.end())
        return;
    // Model 72 has channels 1, 3 and 4, bits 2 + 8 + 16 = 26, so three items are added at
    // positions 0 to 2 with the values 1, 3 and 4.
    for (int j = 0; j < int(ChannelNames.size()); ++j) {
        if (entry->channels & (1u << j))
            AddComboValue(cbChannel, QString::fromUtf8(ChannelNames[j]), j);
    }
}

// Only the availability changes; the check mark stays as it is. The index is tested first, since
// an empty list has no value to compare.
void TfrmWizard_OFD::applyDhcpRule() {
    chkDHCP->setEnabled(cbChannel->currentIndex() >= 0 && ComboValue(cbChannel) == EthernetChannel);
}

void TfrmWizard_OFD::buildControls() {
    lblAddress = NewLabel(this, "lblAddress", QStringLiteral("Адрес:"));
    edAddress = NewEdit(this, "edAddress");
    lblPort = NewLabel(this, "lblPort", QStringLiteral("Порт:"));
    edPort = NewIntNumberEdit(this, "edPort", 5, 0, 65535, 0);
    lblDNS = NewLabel(this, "lblDNS", QStringLiteral("DNS:"));
    edDNS = NewEdit(this, "edDNS");
    lblCannel = NewLabel(this, "lblCannel", QStringLiteral("Канал обмена:"));
    cbChannel = NewDropDownList(this, "cbChannel");
    chkDHCP = NewCheckBox(this, "chkDHCP", QStringLiteral("Использовать DHCP"));
    lblReceiptInterval =
        NewLabel(this, "lblReceiptInterval", QStringLiteral("Интервал ожидания\nквитанции, мин.:"));
    edReceiptInterval = NewIntNumberEdit(this, "edReceiptInterval", 5, 1, 5, 5);
    lblRepeatInterval = NewLabel(this, "lblRepeatInterval",
                                 QStringLiteral("Интервал повтора попытки соединения, сек.:"));
    lblRepeatInterval->setWordWrap(true);
    edRepeatInterval = NewIntNumberEdit(this, "edRepeatInterval", 5, 5, 120, 30);
}

void TfrmWizard_OFD::layOut() {
    edAddress->setFixedWidth(265);
    for (TZemIntNumberEdit* number : {edPort, edReceiptInterval, edRepeatInterval})
        number->setFixedWidth(79);
    edDNS->setMinimumWidth(140);
    cbChannel->setFixedWidth(266);
    lblRepeatInterval->setMaximumWidth(160);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(6);
    int r = 0;
    const auto line = [&](QWidget* label, QWidget* editor) {
        grid->addWidget(label, r, 0);
        grid->addWidget(editor, r++, 1, Qt::AlignLeft);
    };
    line(lblAddress, edAddress);
    line(lblPort, edPort);
    // The DNS edit gets no alignment, so unlike the others it widens with its column.
    grid->addWidget(lblDNS, r, 0);
    grid->addWidget(edDNS, r++, 1);
    line(lblCannel, cbChannel);
    grid->addWidget(chkDHCP, r++, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    line(lblReceiptInterval, edReceiptInterval);
    line(lblRepeatInterval, edRepeatInterval);
    // By now r is the first row below the editors, and it takes the spare height.
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 150);
}
