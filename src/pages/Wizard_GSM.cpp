/*
 * Builds a page with two groups of settings, GSM and Wi-Fi, and ties each editor to a numbered
 * setting of the register. The constructor creates the widgets, lays them out, fills the two
 * drop-down lists and last declares the settings, because each step uses what the one before it
 * made. Most texts and the check box go through ready-made rows. The Wi-Fi mode, encryption and
 * channel use custom rows, which turn decimal text into a number on reading and back into text on
 * writing.
 */
#include "pages/Wizard_GSM.h"

#include "controls/ZemIntNumberEdit.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ErrorDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

constexpr int EditorWidth = 265;

// The whole text must be one base 10 number that fits an int: "12" and "012" both give 12, while
// an empty text, "0x1" or "12a" give nullopt. The callers can thus tell a real 0 from a text that
// is no number.
std::optional<int> decimalInteger(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Returns the text that ReadCaptionFor puts into its last argument, so that a read can pass it
// straight on to decimalInteger.
QString readCaption(const SettingsAccessor& access, int purpose, const ControlList& controls) {
    QString text;
    ReadCaptionFor(access, purpose, controls, 0, text);
    return text;
}

// Puts one label and editor in each row. After the loop r equals the number of rows, so the
// optional last widget lands below them and spans both columns: with the eight Wi-Fi rows 0 to 7,
// the check box goes to row 8. Only the second column stretches, and the editors stay at its left
// edge.
void grid(QGroupBox* box, const QList<std::pair<QLabel*, QWidget*>>& rows, QWidget* last) {
    auto* layout = new QGridLayout(box);
    layout->setVerticalSpacing(4);
    int r = 0;
    for (const auto& [label, editor] : rows) {
        layout->addWidget(label, r, 0);
        layout->addWidget(editor, r++, 1, Qt::AlignLeft);
    }
    if (last)
        layout->addWidget(last, r, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

} // namespace

// The order of these calls matters. The layout and the setting rows take the widget pointers that
// buildControls sets. The lists are filled before declareSettings connects them, since adding the
// first item to an empty QComboBox can emit currentIndexChanged, which would then reach
// ControlChange as if the user had chosen something.
TfrmWizard_GSM::TfrmWizard_GSM(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_GSM"));
    buildControls();
    layOut();
    FormCreate();
    declareSettings();
}

// Each text edit goes to the register before its label, so that a read also
// limits the edit to the register's maximum length.
void TfrmWizard_GSM::declareSettings() {
    settings.caption(253, lblConfig, edConfig).editorFirst();
    settings.caption(254, lblUser, edUser).editorFirst();
    settings.caption(255, lblPassword, edPassword).editorFirst();
    decimalList(256, lblWIFIMode, cbWIFIMode);
    settings.caption(257, lblWIFIAccessPoint, edWIFIAccessPoint).editorFirst();
    settings.caption(258, lblWIFIPassword, edWIFIPassword).editorFirst();
    channelNumber(259);
    decimalList(260, lblWIFIEncryption, cbWIFIEncryption);
    settings.caption(297, lblWIFIIPaddr, edWIFIIPaddr).editorFirst();
    settings.caption(298, lblWIFISubnetMask, edWIFISubnetMask).editorFirst();
    settings.caption(299, lblWIFIGateway, edWIFIGateway).editorFirst();
    settings.checkBox(344, chkWIFIDynamicIP, CheckRule::One);
}

// A text that is not a decimal integer leaves the list as it was; with no
// selection nothing is written, so the register keeps what it holds.
SettingRow& TfrmWizard_GSM::decimalList(int purpose, QLabel* label, QComboBox* list) {
    connectGuarded(list, &QComboBox::currentIndexChanged, this, &TCustomWizardForm::ControlChange);
    const ControlList controls = {list, label};
    SettingRow& row =
        settings
            .custom(
                1,
                [=](const SettingsAccessor& access) {
                    // For the Wi-Fi mode, the text "2" selects the item that carries 2,
                    // "accessPoint", although it stands at position 1.
                    if (const auto value = decimalInteger(readCaption(access, purpose, controls)))
                        SelectComboValue(list, *value);
                },
                [=](const SettingsAccessor& access) {
                    // The value the item carries is sent, not its position. The index is tested
                    // first because a list without a selection has no value to send.
                    if (list->currentIndex() >= 0)
                        access.SetCaptionByPurpose(purpose, QString::number(ComboValue(list)));
                })
            .describedAs(RowKind::ValueList, SettingSelector::Caption, {purpose}, controls, label);
    row.list = list;
    return row;
}

// The edit clamps the register's channel into 0 to 14. A text that is not a
// decimal integer leaves the edit as it was, and then only a channel the user
// sets is written.
SettingRow& TfrmWizard_GSM::channelNumber(int purpose) {
    TZemIntNumberEdit* edit = edWIFICannelNumber;
    const ControlList controls = {edit, lblWIFICannelNumber};
    // The flag is shared by the change handler and by both lambdas of the row. Each lambda copies
    // what it captures, so a plain bool would become separate copies, and the writer would not see
    // what the reader or the user's edit had set. The last lambda to go frees it.
    auto known = std::make_shared<bool>(false);
    connectGuarded(edit, &TZemIntNumberEdit::OnChange, this, [this, known] {
        *known = true;
        ControlChange();
    });
    return settings
        .custom(
            1,
            [=](const SettingsAccessor& access) {
                // Each read decides the flag anew, so a text that is no number also cancels the
                // mark left by an earlier edit. A text of "20" is clamped to 14 in the edit and
                // sets the flag, and a later write then sends "14".
                const auto value = decimalInteger(readCaption(access, purpose, controls));
                if (value)
                    edit->setValue(*value);
                *known = value.has_value();
            },
            [=](const SettingsAccessor& access) {
                if (*known)
                    access.SetCaptionByPurpose(purpose, QString::number(edit->Value()));
            })
        .describedAs(RowKind::Number, SettingSelector::Caption, {purpose}, controls,
                     lblWIFICannelNumber);
}

void TfrmWizard_GSM::buildControls() {
    ScrollBox1 = NewScrollBox(this, "ScrollBox1");
    Panel1 = NewPanel(ScrollBox1, "Panel1");

    gbGSM = NewGroupBox(Panel1, "gbGSM", QStringLiteral("GSM"));
    lblConfig = NewLabel(gbGSM, "lblConfig", QStringLiteral("Конфигурационная строка:"));
    edConfig = NewEdit(gbGSM, "edConfig");
    lblUser = NewLabel(gbGSM, "lblUser", QStringLiteral("Имя пользователя:"));
    edUser = NewEdit(gbGSM, "edUser");
    lblPassword = NewLabel(gbGSM, "lblPassword", QStringLiteral("Пароль:"));
    edPassword = NewEdit(gbGSM, "edPassword");
    // This echo mode hides the characters on the screen only: text() still returns the real
    // password, so reading and writing work as for the other edits.
    edPassword->setEchoMode(QLineEdit::Password);

    gbWIFI = NewGroupBox(Panel1, "gbWIFI", QStringLiteral("Wi-Fi"));
    lblWIFIMode = NewLabel(gbWIFI, "lblWIFIMode", QStringLiteral("Режим:"));
    cbWIFIMode = NewDropDownList(gbWIFI, "cbWIFIMode");
    lblWIFIAccessPoint =
        NewLabel(gbWIFI, "lblWIFIAccessPoint", QStringLiteral("Имя точки доступа:"));
    edWIFIAccessPoint = NewEdit(gbWIFI, "edWIFIAccessPoint");
    lblWIFIPassword = NewLabel(gbWIFI, "lblWIFIPassword", QStringLiteral("Пароль:"));
    edWIFIPassword = NewEdit(gbWIFI, "edWIFIPassword");
    edWIFIPassword->setEchoMode(QLineEdit::Password);
    lblWIFICannelNumber = NewLabel(gbWIFI, "lblWIFICannelNumber", QStringLiteral("Номер канала:"));
    edWIFICannelNumber = NewIntNumberEdit(gbWIFI, "edWIFICannelNumber", 2, 0, 14, 0);
    lblWIFIEncryption = NewLabel(gbWIFI, "lblWIFIEncryption", QStringLiteral("Шифрование:"));
    cbWIFIEncryption = NewDropDownList(gbWIFI, "cbWIFIEncryption");
    lblWIFIIPaddr = NewLabel(gbWIFI, "lblWIFIIPaddr", QStringLiteral("IP-адрес (WiFi):"));
    edWIFIIPaddr = NewEdit(gbWIFI, "edWIFIIPaddr");
    lblWIFISubnetMask =
        NewLabel(gbWIFI, "lblWIFISubnetMask", QStringLiteral("Маска подсети (WiFi):"));
    edWIFISubnetMask = NewEdit(gbWIFI, "edWIFISubnetMask");
    lblWIFIGateway = NewLabel(gbWIFI, "lblWIFIGateway", QStringLiteral("Шлюз (WiFi):"));
    edWIFIGateway = NewEdit(gbWIFI, "edWIFIGateway");
    chkWIFIDynamicIP = NewCheckBox(gbWIFI, "chkWIFIDynamicIP",
                                   QStringLiteral("Динамический тип IP-адреса (WiFi):"));
}

void TfrmWizard_GSM::layOut() {
    for (QWidget* editor : std::initializer_list<QWidget*>{
             edConfig, edUser, edPassword, cbWIFIMode, edWIFIAccessPoint, edWIFIPassword,
             cbWIFIEncryption, edWIFIIPaddr, edWIFISubnetMask, edWIFIGateway})
        editor->setFixedWidth(EditorWidth);
    // The channel edit is left out of the loop above because it holds two digits at most and needs
    // far less width.
    edWIFICannelNumber->setFixedWidth(47);
    grid(gbGSM, {{lblConfig, edConfig}, {lblUser, edUser}, {lblPassword, edPassword}}, nullptr);
    grid(gbWIFI,
         {{lblWIFIMode, cbWIFIMode},
          {lblWIFIAccessPoint, edWIFIAccessPoint},
          {lblWIFIPassword, edWIFIPassword},
          {lblWIFICannelNumber, edWIFICannelNumber},
          {lblWIFIEncryption, cbWIFIEncryption},
          {lblWIFIIPaddr, edWIFIIPaddr},
          {lblWIFISubnetMask, edWIFISubnetMask},
          {lblWIFIGateway, edWIFIGateway}},
         chkWIFIDynamicIP);

    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->addWidget(gbGSM);
    panel->addWidget(gbWIFI);
    panel->addStretch();
    // The panel must have its layout before it is handed over: QScrollArea does not show a widget
    // whose layout is added after setWidget. The scroll area also takes ownership of the panel
    // here.
    ScrollBox1->setWidget(Panel1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(ScrollBox1);
}

// The number beside each item is the value exchanged with the register, and it need not equal the
// position: the modes start at 1, the encryption kinds at 0. The items may be reordered freely as
// long as each one keeps its number.
void TfrmWizard_GSM::FormCreate() {
    AddComboValue(cbWIFIMode, QStringLiteral("station"), 1);
    AddComboValue(cbWIFIMode, QStringLiteral("accessPoint"), 2);
    AddComboValue(cbWIFIEncryption, QStringLiteral("open"), 0);
    AddComboValue(cbWIFIEncryption, QStringLiteral("wep"), 1);
    AddComboValue(cbWIFIEncryption, QStringLiteral("wpa"), 2);
    AddComboValue(cbWIFIEncryption, QStringLiteral("wpa2"), 3);
    AddComboValue(cbWIFIEncryption, QStringLiteral("wpawpa2"), 4);
}
