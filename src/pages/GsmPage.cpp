/*
 * Lays out two group boxes, GSM and Wi-Fi, in a scrolling panel. Plain text rows are bound
 * directly to their setting numbers. The Wi-Fi mode, encryption and channel show a list or a
 * number but are exchanged as text, so decimalList and channelNumber register custom read and
 * write functions for them in settings. Those functions run after the constructor has returned and
 * skip the write when there is no usable value.
 */
#include "pages/GsmPage.h"

#include "controls/IntNumberEdit.h"
#include "framework/ControlHelpers.h"
#include "framework/SettingsForm.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <optional>

namespace ecr {

namespace {

constexpr int EditorWidth = 265;

// Gives no value for an empty text, for "abc" or "3.5", and for a number too large for int. The
// optional keeps such a failure apart from a real 0, which is a valid encryption and a valid
// channel.
std::optional<int> decimalInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The text starts empty, so a read that leaves it untouched ends as "no value" in decimalInteger.
QString readCaption(const SettingsAccessor& access, int purpose, const ControlList& controls) {
    QString text;
    readCaptionFor(access, purpose, controls, 0, text);
    return text;
}

const ValueItems WifiModes = {{QStringLiteral("station"), 1}, {QStringLiteral("accessPoint"), 2}};
// The number travels, not the word or the position: choosing "wpa2" writes "3". Positions would
// not do for both lists, since the modes count from 1 and these from 0.
const ValueItems Encryptions = {{QStringLiteral("open"), 0},
                                {QStringLiteral("wep"), 1},
                                {QStringLiteral("wpa"), 2},
                                {QStringLiteral("wpa2"), 3},
                                {QStringLiteral("wpawpa2"), 4}};

// A list made for one of the section's rows, with its items.
QComboBox* newList(FormSection& section, const char* name, const ValueItems& items) {
    QComboBox* list = newDropDownList(section.widget(), name);
    for (const ValueItem& item : items)
        addComboValue(list, item.text, item.value);
    list->setFixedWidth(EditorWidth);
    return list;
}

// A text edit whose row goes to the register before its label, so that a
// read also limits the edit to the register's maximum length.
QLineEdit* text(FormSection& section, int purpose, const char* labelName, const QString& label,
                const char* editName) {
    const auto row = section.textEdit(purpose, labelName, label, editName);
    row.setting.editorFirst();
    row.editor->setFixedWidth(EditorWidth);
    // Returned so that the password rows can go on to set the echo mode.
    return row.editor;
}

} // namespace

GsmPage::GsmPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_GSM"));

    // No margins here, because the panel inside the scroll area brings its own 8 pixels.
    SettingsForm form(this, settings,
                      {.layout = FormLayout::Stacked, .margins = QMargins(), .emptyBelow = false});
    FormSection& panel = form.scrollPanel(
        "ScrollBox1", "Panel1", {.layout = FormLayout::Stacked, .margins = QMargins(8, 8, 8, 8)});
    const FormOptions groupRows = {.spare = SpareWidth::Editors,
                                   .emptyBelow = false,
                                   .rowSpacing = 4,
                                   .editorAlignment = Qt::AlignLeft};

    FormSection& gsm = panel.groupBox("gbGSM", QStringLiteral("GSM"), groupRows);
    text(gsm, 253, "lblConfig", "Конфигурационная строка:", "edConfig");
    text(gsm, 254, "lblUser", "Имя пользователя:", "edUser");
    // Password echo only masks what is displayed; the edit still holds the plain text.
    text(gsm, 255, "lblPassword", "Пароль:", "edPassword")->setEchoMode(QLineEdit::Password);

    FormSection& wifi = panel.groupBox("gbWIFI", QStringLiteral("Wi-Fi"), groupRows);
    // Makes the function that ownRow calls with the finished label and list. The purpose is copied
    // into it, because the parameter is gone once decimal returns. Each call must repeat the
    // number given to ownRow, as 256 is below, or the row and its setting would part.
    const auto decimal = [this](int purpose) {
        return [this, purpose](QLabel* label, QComboBox* list) -> SettingRow& {
            return decimalList(purpose, label, list);
        };
    };
    wifi.ownRow(256, "lblWIFIMode", "Режим:", newList(wifi, "cbWIFIMode", WifiModes), decimal(256));
    text(wifi, 257, "lblWIFIAccessPoint", "Имя точки доступа:", "edWIFIAccessPoint");
    text(wifi, 258, "lblWIFIPassword", "Пароль:", "edWIFIPassword")
        ->setEchoMode(QLineEdit::Password);
    IntNumberEdit* channel = newIntNumberEdit(wifi.widget(), "edWIFICannelNumber", 2, 0, 14, 0);
    channel->setFixedWidth(47);
    wifi.ownRow(259, "lblWIFICannelNumber", "Номер канала:", channel,
                [this](QLabel* label, IntNumberEdit* edit) -> SettingRow& {
                    return channelNumber(259, label, edit);
                });
    wifi.ownRow(260, "lblWIFIEncryption",
                "Шифрование:", newList(wifi, "cbWIFIEncryption", Encryptions), decimal(260));
    text(wifi, 297, "lblWIFIIPaddr", "IP-адрес (WiFi):", "edWIFIIPaddr");
    text(wifi, 298, "lblWIFISubnetMask", "Маска подсети (WiFi):", "edWIFISubnetMask");
    text(wifi, 299, "lblWIFIGateway", "Шлюз (WiFi):", "edWIFIGateway");
    wifi.oneLineCheckBox(344, "chkWIFIDynamicIP",
                         "Динамический тип IP-адреса (WiFi):", CheckRule::One);
}

// A text that is not a decimal integer leaves the list as it was; with no
// selection nothing is written, so the register keeps what it holds.
SettingRow& GsmPage::decimalList(int purpose, QLabel* label, QComboBox* list) {
    // The reading and writing below are custom, so the link from a new selection to the page's
    // modified mark is made here.
    connectGuarded(list, &QComboBox::currentIndexChanged, this, &SettingsPage::markModified);
    const ControlList controls = {list, label};
    SettingRow& row =
        settings
            .custom(
                1,
                [=](const SettingsAccessor& access) {
                    // Both functions outlive this call, so they copy the purpose, the list pointer
                    // and the controls; references to these locals would dangle. In the encryption
                    // list a register text of "2" selects "wpa".
                    if (const auto value = decimalInteger(readCaption(access, purpose, controls)))
                        selectComboValue(list, *value);
                },
                [=](const SettingsAccessor& access) {
                    if (list->currentIndex() >= 0)
                        access.setCaptionByPurpose(purpose, QString::number(ComboValue(list)));
                })
            .describedAs(RowKind::ValueList, SettingSelector::Caption, {purpose}, controls, label);
    row.list = list;
    return row;
}

// The edit clamps the register's channel into 0 to 14. A text that is not a
// decimal integer leaves the edit as it was, and then only a channel the user
// sets is written.
SettingRow& GsmPage::channelNumber(int purpose, QLabel* label, IntNumberEdit* edit) {
    const ControlList controls = {edit, label};
    // Tells whether the edit holds a channel worth writing. The change handler, the read and the
    // write all share it, and they outlive this function, so it lives on the heap and goes with
    // the last of them.
    auto known = std::make_shared<bool>(false);
    connectGuarded(edit, &IntNumberEdit::valueChanged, this, [this, known] {
        *known = true;
        markModified();
    });
    return settings
        .custom(
            1,
            [=](const SettingsAccessor& access) {
                const auto value = decimalInteger(readCaption(access, purpose, controls));
                // A register text of "20" becomes 14 in the edit and counts as known, so the next
                // write sends "14". A text that fails to parse resets the flag, even if the user
                // had set a channel before this read.
                if (value)
                    edit->setValue(*value);
                *known = value.has_value();
            },
            [=](const SettingsAccessor& access) {
                // Without this test, the number left in the edit would overwrite a register text
                // that could not be read as a channel.
                if (*known)
                    access.setCaptionByPurpose(purpose, QString::number(edit->Value()));
            })
        .describedAs(RowKind::Number, SettingSelector::Caption, {purpose}, controls, label);
}

} // namespace ecr
