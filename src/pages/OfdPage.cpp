/*
 * Lays out the exchange settings as bound rows and keeps two rules on top of them. The channel
 * list is refilled from a table by model before each read of the channel, so the value read is
 * matched against the current model's choices. The DHCP box follows the selected channel, both
 * after its own row is read and on each change that reaches markModified.
 */
#include "pages/OfdPage.h"

#include "controls/IntNumberEdit.h"
#include "framework/ControlHelpers.h"
#include "framework/SettingsForm.h"
#include "framework/WizardControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>
#include <array>

namespace ecr {

namespace {

// The exchange channels; a channel's number is its value in the list.
const std::array<const char*, 6> ChannelNames = {
    "Команды протокола", "Ethernet Over Usb",      "Ethernet", "Wi-Fi",
    "GSM модем",         "Ethenet Over Transport",
};
// Must stay equal to the position of "Ethernet" in ChannelNames, since applyDhcpRule compares it
// with the list's value.
constexpr int EthernetChannel = 2;
constexpr int NumberWidth = 79;

// The channels of each model, bit j for channel j, searched in this order.
struct ModelChannels {
    quint8 model;
    quint8 channels;
};

// Packs channel numbers into a bit set: {1, 5} gives 2 + 32 = 34. Numbers must lie between 0 and
// 7, because a higher bit is cut off by the cast to quint8.
constexpr quint8 channels(std::initializer_list<int> numbers) {
    quint8 set = 0;
    for (const int j : numbers)
        set |= quint8(1u << j);
    return set;
}

// The first entry that matches the model wins. Keep the array size in step with the entries: too
// many do not compile, while too few leave zeroed entries at the end. No entry lists channel 0,
// but its name must stay in ChannelNames to keep the other positions right.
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

OfdPage::OfdPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_OFD"));

    // The texts, the port and the channel go to the register before their
    // label, so that a read also limits a text to the register's length.
    SettingsForm form(this, settings,
                      {.spare = SpareWidth::Editors,
                       .margins = QMargins(8, 8, 8, 8),
                       .listsFitItems = false,
                       .rowSpacing = 6,
                       .editorAlignment = Qt::AlignLeft,
                       .labelsMinWidth = 150});
    const auto address = form.textEdit(261, "lblAddress", "Адрес:", "edAddress");
    address.setting.editorFirst();
    address.editor->setFixedWidth(265);
    const auto port = form.number(286, "lblPort", "Порт:", numberEdit("edPort", 0, 65535, 0));
    port.setting.editorFirst();
    port.editor->setFixedWidth(NumberWidth);
    const auto dns = form.textEdit(262, "lblDNS", "DNS:", "edDNS");
    dns.setting.editorFirst();
    dns.editor->setMinimumWidth(140);
    form.align(dns.editor, {}); // it takes the width left over
    const auto channel = form.valueList(287, "lblCannel", "Канал обмена:", "cbChannel", {});
    // The list has to hold the model's channels before the value is read, or there would be no
    // item to select.
    channel.setting.editorFirst().beforeRead([this] { fillChannels(); });
    cbChannel = channel.editor;
    cbChannel->setFixedWidth(266);
    const auto dhcp = form.oneLineCheckBox(302, "chkDHCP", "Использовать DHCP");
    // Applied after the row's own read, so that the channel has the last word on whether the box
    // is enabled.
    dhcp.setting.afterRead([this] { applyDhcpRule(); });
    chkDHCP = dhcp.editor;
    form.align(chkDHCP, Qt::AlignLeft | Qt::AlignAbsolute);
    form.number(327, "lblReceiptInterval",
                "Интервал ожидания\nквитанции, мин.:", numberEdit("edReceiptInterval", 1, 5, 5))
        .editor->setFixedWidth(NumberWidth);
    const auto repeat = form.number(
        328, "lblRepeatInterval",
        "Интервал повтора попытки соединения, сек.:", numberEdit("edRepeatInterval", 5, 120, 30));
    repeat.editor->setFixedWidth(NumberWidth);
    repeat.label->setWordWrap(true);
    repeat.label->setMaximumWidth(160);

    // Filled now for the catalogue, and anew at every read.
    fillChannels();
}

IntNumberEdit* OfdPage::numberEdit(const char* name, int minimum, int maximum, int value) {
    return newIntNumberEdit(this, name, 5, minimum, maximum, value);
}

// The rule runs before the base class marks the page, so the box already fits the new channel by
// then.
void OfdPage::markModified() {
    applyDhcpRule();
    WizardTablePage::markModified();
}

// Each item carries its channel number as value, because positions differ by model: model 74 gets
// values 1 and 5 at positions 0 and 1. Signals are blocked only while clearing; adding items can
// raise them, which is why the constructor calls this once chkDHCP is set.
void OfdPage::fillChannels() {
    {
        const QSignalBlocker blocker(cbChannel);
        cbChannel->clear();
    }
    const auto entry = std::find_if(ChannelTable.begin(), ChannelTable.end(),
                                    [this](const ModelChannels& e) { return isModel({e.model}); });
    // A model without an entry leaves the list empty, and the DHCP box is then disabled by
    // applyDhcpRule.
    if (entry == ChannelTable.end())
        return;
    for (int j = 0; j < int(ChannelNames.size()); ++j) {
        if (entry->channels & (1u << j))
            addComboValue(cbChannel, QString::fromUtf8(ChannelNames[j]), j);
    }
}

void OfdPage::applyDhcpRule() {
    // The index is tested first, as an empty list has no value to ask for. A model without channel
    // 2, such as 74, therefore never gets the box enabled by this rule.
    chkDHCP->setEnabled(cbChannel->currentIndex() >= 0 && ComboValue(cbChannel) == EthernetChannel);
}

} // namespace ecr
