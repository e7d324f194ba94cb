/*
 * Lets the user describe a QR, PDF-417 or EAN-13 barcode and hands it to the register through the
 * driver's named properties. The type list decides which of three option groups is visible and how
 * tall the window is. Both action buttons first set BarcodeOptionsEx and then run
 * TransferAndPrint, which writes the common fields, adds the options of the type and calls
 * PrintBarcode. For QR and PDF-417 the option number is summed up inside the driver's
 * BarcodeOptions property, so it has to be reset before anything is added. A refused barcode
 * surfaces as an EcrError.
 */
#include "service/Wizard_Barcode.h"

#include "controls/ZemIntNumberEdit.h"
#include "core/EcrError.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The register's barcode types, in the order of cbBarcode.
constexpr int TypeQR = 84;
constexpr int TypePDF417 = 10;
constexpr int TypeEAN13 = 2;
// Indexed by the position in cbBarcode. The item texts in buildCommonRows and the groups array in
// cbBarcodeChange follow the same order, so a new type has to go into all three at the same place,
// and into the switch of TransferAndPrint.
constexpr int BarcodeTypes[] = {TypeQR, TypePDF417, TypeEAN13};

// The option bits of PDF-417 and the base of the QR and PDF-417 modes.
constexpr int OptionNoProportions = 1;
constexpr int OptionColumns = 2;
constexpr int OptionRows = 4;
constexpr int OptionAutoCorrection = 16;
constexpr int OptionInvert = 128;
// A mode is passed as this base plus its position in the list: the third packing mode, position 2,
// adds 258.
constexpr int ModeBase = 256;

// BarcodeOptionsEx: print at once, or add to the array as dynamic or static.
constexpr int OptionsExPrint = 0;

// The window: the common rows above the one visible group, the buttons
// below it; the window's height follows the group.
constexpr int WindowWidth = 361;
// Serves both as the fixed height of the common panel and as the first term of the window height,
// so the two cannot drift apart.
constexpr int GroupTop = 144;
constexpr int BelowGroup = 85;
// Each height is fixed on its group by the builder and read back by cbBarcodeChange. A group that
// gains a row needs a larger value here, as the fixed height will not grow by itself.
constexpr int QRGroupHeight = 145;
constexpr int PDFGroupHeight = 225;
constexpr int EANGroupHeight = 89;

// An unsigned number edit with buttons; a bound checked while typing is
// checked at every keystroke, the others when leaving the field.
TZemIntNumberEdit* NewNumberEdit(QWidget* parent, const char* name, int minimum, int maximum,
                                 int value, bool checkMinimumWhileTyping,
                                 bool checkMaximumWhileTyping, int width) {
    auto* edit = new TZemIntNumberEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinValue(minimum);
    edit->setMaxValue(maximum);
    edit->setMinBoundCheck(checkMinimumWhileTyping);
    edit->setMaxBoundCheck(checkMaximumWhileTyping);
    edit->setIncrement(1);
    edit->setIntDecimals(10);
    edit->setUpDownButtons(true);
    edit->setValue(value);
    edit->setFixedWidth(width);
    return edit;
}

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items, int chosen,
                   int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    // The items go in before the width is taken, because the size hint depends on their texts.
    combo->addItems(items);
    combo->setCurrentIndex(chosen);
    // The designed width, or more where the font needs it.
    combo->setMinimumWidth(qMax(width, combo->sizeHint().width()));
    return combo;
}

QCheckBox* newPlainCheckBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // In a QDialog, Enter pressed in a field would otherwise click an auto-default button, and so
    // could print while the user is still typing.
    button->setAutoDefault(false);
    button->setFixedSize(75, 25);
    return button;
}

QGridLayout* GroupGrid(QGroupBox* group) {
    // Constructing the grid with the group installs it there, so the group owns it and the callers
    // only fill in the cells.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    return grid;
}

} // namespace

TfrmWizard_Barcode::TfrmWizard_Barcode(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_Barcode"));
    // These flags leave a title bar without a close button; the dialog is left through its buttons
    // or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Штрихкод"));
    buildControls();
    // Comes after the building because filling a list already emits currentIndexChanged, and
    // cbBarcodeChange uses groups that are created later than the type list.
    connectControls();
    // Wide enough for the widest group, whichever is shown.
    windowWidth = qMax(WindowWidth, layout()->totalMinimumSize().width());
    // The first choices were made before the signals were connected, so both handlers are run once
    // by hand. The width has to be measured before this call: it hides two groups, and a layout
    // leaves hidden widgets out of its minimum size.
    cbBarcodeChange();
    cbBarcodeStyleChange();
}

void TfrmWizard_Barcode::buildControls() {
    QWidget* common = buildCommonRows();
    buildQRGroup();
    buildPDFGroup();
    buildEANGroup();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 16);
    layout->setSpacing(0);
    layout->addWidget(common);
    // All three groups share one column. A hidden group takes no room, so the visible one always
    // sits right below the common rows.
    layout->addWidget(grpQR);
    layout->addWidget(grpPDF);
    layout->addWidget(grpEAN);
    // Takes up what is left of BelowGroup: 85 less the 25 of the button row and the 16 of the
    // bottom margin leaves 44 pixels between group and buttons.
    layout->addStretch();
    layout->addLayout(buildButtonRow());
}

QWidget* TfrmWizard_Barcode::buildCommonRows() {
    QWidget* panel = NewPanel(this, "pnlCommon");
    panel->setFixedHeight(GroupTop);
    Label1 = NewLabel(panel, "Label1", QStringLiteral("Штрихкод:"));
    edtBarcode = NewEdit(panel, "edtBarcode");
    edtBarcode->setText(QStringLiteral("4902030060503"));
    Label10 = NewLabel(panel, "Label10", QStringLiteral("Тип ШК"));
    cbBarcode = NewList(panel, "cbBarcode", {"QR", "PDF-417", "EAN-13"}, 0, 65);
    // Position 1, static, is preselected. cbBarcodeStyleChange and btnSaveClick both rely on
    // dynamic being 0 and static being 1.
    cbBarcodeStyle =
        NewList(panel, "cbBarcodeStyle",
                {QStringLiteral("Динамический"), QStringLiteral("Статический")}, 1, 169);
    Label3 = NewLabel(panel, "Label3", QStringLiteral("Выравнивание:"));
    // The position itself is sent as Alignment: 0 left, 1 centre, 2 right. Reordering the texts
    // would change what is sent.
    cbAlign = NewList(panel, "cbAlign",
                      {QStringLiteral("По левому краю"), QStringLiteral("По центру"),
                       QStringLiteral("По правому краю")},
                      0, 249);
    Label2 = NewLabel(panel, "Label2", QStringLiteral("Масштаб:"));
    edtScale = NewNumberEdit(panel, "edtScale", 0, 1000, 100, false, false, 64);

    auto* type = new QHBoxLayout;
    type->setSpacing(15);
    type->addWidget(cbBarcode);
    type->addWidget(cbBarcodeStyle);
    type->addStretch();
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 14, 0, 8);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, 80);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(edtBarcode, 0, 1);
    grid->addWidget(Label10, 1, 0);
    grid->addLayout(type, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(cbAlign, 2, 1, Qt::AlignLeft);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(edtScale, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return panel;
}

void TfrmWizard_Barcode::buildQRGroup() {
    grpQR = NewGroupBox(this, "grpQR", QStringLiteral("  Параметры QR  "));
    grpQR->setFixedHeight(QRGroupHeight);
    Label4 = NewLabel(grpQR, "Label4", QStringLiteral("Версия:"));
    // Sent to the driver as Height, not under a version name.
    edtVersion = NewNumberEdit(grpQR, "edtVersion", 0, 12, 0, false, false, 73);
    Label5 = NewLabel(grpQR, "Label5", QStringLiteral("Кодировка"));
    cbEncode = NewList(grpQR, "cbEncode", {"ISO8859", "UTF-8"}, 0, 73);
    cbEncodeMode =
        NewList(grpQR, "cbEncodeMode",
                {QStringLiteral("Числовой режим"), QStringLiteral("Буквенно-числовой режим"),
                 QStringLiteral("8-битный режим"), QStringLiteral("8-битный режим ECI")},
                1, 169);
    Label6 = NewLabel(grpQR, "Label6", QStringLiteral("Коррекция:"));
    // Both bounds have one digit, so checking them at every keystroke does not get in the way of
    // typing a valid level.
    edtQRCorr = NewNumberEdit(grpQR, "edtQRCorr", 0, 4, 0, true, true, 73);

    QGridLayout* grid = GroupGrid(grpQR);
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(edtVersion, 0, 1);
    grid->addWidget(Label5, 1, 0);
    grid->addWidget(cbEncode, 1, 1);
    grid->addWidget(cbEncodeMode, 1, 2, Qt::AlignLeft);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(edtQRCorr, 2, 1);
    grid->setColumnStretch(2, 1);
}

void TfrmWizard_Barcode::buildPDFGroup() {
    grpPDF = NewGroupBox(this, "grpPDF", QStringLiteral("  Параметры PDF-417  "));
    grpPDF->setFixedHeight(PDFGroupHeight);
    Label9 = NewLabel(grpPDF, "Label9", QStringLiteral("Коррекция:"));
    edtPDFCorr = NewNumberEdit(grpPDF, "edtPDFCorr", 0, 8, 0, true, true, 57);
    // Ticking this does not disable the level field, whose value is still sent along with the
    // option.
    chkCorrAuto = newPlainCheckBox(grpPDF, "chkCorrAuto", QStringLiteral("автоматически"));
    chkUseProp = newPlainCheckBox(grpPDF, "chkUseProp", QStringLiteral("Пропорции ШК"));
    // Minimums above 1 are checked on leaving: checked at every keystroke
    // they would refuse the first digit of 10 to 29.
    edtBarcodeProp = NewNumberEdit(grpPDF, "edtBarcodeProp", 3, 37, 3, false, true, 57);
    Label8 = NewLabel(grpPDF, "Label8", QStringLiteral("пикселя:"));
    edtPixelProp = NewNumberEdit(grpPDF, "edtPixelProp", 1, 1000, 300, true, true, 64);
    chkRows = newPlainCheckBox(grpPDF, "chkRows", QStringLiteral("Строк:"));
    edtRows = NewNumberEdit(grpPDF, "edtRows", 3, 90, 3, false, true, 57);
    chkCols = newPlainCheckBox(grpPDF, "chkCols", QStringLiteral("Столбцов:"));
    // A minimum of 1 can be checked while typing, since each number from 1 to 13 starts with a
    // digit of at least 1.
    edtCols = NewNumberEdit(grpPDF, "edtCols", 1, 13, 1, true, true, 57);
    chkInvert = newPlainCheckBox(grpPDF, "chkInvert", QStringLiteral("Инвертировать штрихкод"));
    Label7 = NewLabel(grpPDF, "Label7", QStringLiteral("Упаковка:"));
    // WritePDFOptions adds the position in this list to ModeBase, so the order of the texts is
    // part of what the register receives.
    cbPackMode = NewList(grpPDF, "cbPackMode",
                         {QStringLiteral("Автоматически"), QStringLiteral("Текстовый"),
                          QStringLiteral("Бинарный"), QStringLiteral("Числовой")},
                         0, 156);

    QGridLayout* grid = GroupGrid(grpPDF);
    grid->addWidget(Label9, 0, 0);
    grid->addWidget(edtPDFCorr, 0, 1);
    grid->addWidget(chkCorrAuto, 0, 2, 1, 2);
    grid->addWidget(chkUseProp, 1, 0);
    grid->addWidget(edtBarcodeProp, 1, 1);
    grid->addWidget(Label8, 1, 2);
    grid->addWidget(edtPixelProp, 1, 3, Qt::AlignLeft);
    grid->addWidget(chkRows, 2, 0);
    grid->addWidget(edtRows, 2, 1);
    grid->addWidget(chkCols, 3, 0);
    grid->addWidget(edtCols, 3, 1);
    grid->addWidget(chkInvert, 4, 0, 1, 4);
    grid->addWidget(Label7, 5, 0);
    grid->addWidget(cbPackMode, 5, 1, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
}

void TfrmWizard_Barcode::buildEANGroup() {
    grpEAN = NewGroupBox(this, "grpEAN", QStringLiteral("  Параметры EAN-13  "));
    grpEAN->setFixedHeight(EANGroupHeight);
    chkAutoCRC = newPlainCheckBox(grpEAN, "chkAutoCRC", QStringLiteral("Авторасчет контрольной цифры"));
    chkPrintDigits =
        newPlainCheckBox(grpEAN, "chkPrintDigits", QStringLiteral("Печать цифр под штрихкодом"));
    auto* column = new QVBoxLayout(grpEAN);
    column->setContentsMargins(8, 6, 8, 6);
    column->addWidget(chkAutoCRC);
    column->addWidget(chkPrintDigits);
}

// The buttons are children of the dialog from the start; the row itself gets its owner when
// buildControls adds it to the main layout.
QLayout* TfrmWizard_Barcode::buildButtonRow() {
    btn1 = NewButton(this, "btn1", QStringLiteral("Печать"));
    btnSave = NewButton(this, "btnSave", QStringLiteral("Добавить"));
    btnClose = NewButton(this, "btnClose", QStringLiteral("Отмена"));
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(btn1);
    row->addWidget(btnSave);
    row->addStretch();
    row->addWidget(btnClose);
    return row;
}

void TfrmWizard_Barcode::connectControls() {
    connectGuarded(cbBarcode, &QComboBox::currentIndexChanged, this,
                   &TfrmWizard_Barcode::cbBarcodeChange);
    connectGuarded(cbBarcodeStyle, &QComboBox::currentIndexChanged, this,
                   &TfrmWizard_Barcode::cbBarcodeStyleChange);
    // TransferAndPrint can throw EcrError out of both click handlers, and Qt does not support
    // exceptions that leave a slot.
    connectGuarded(btn1, &QPushButton::clicked, this, &TfrmWizard_Barcode::btn1Click);
    connectGuarded(btnSave, &QPushButton::clicked, this, &TfrmWizard_Barcode::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmWizard_Barcode::cbBarcodeChange() {
    const int type = cbBarcode->currentIndex();
    // A combo box without a choice reports -1, which must not reach the array below.
    if (type < 0)
        return;
    QGroupBox* const groups[] = {grpQR, grpPDF, grpEAN};
    for (int i = 0; i < 3; ++i)
        groups[i]->setVisible(i == type);
    // The height is the sum of common rows, visible group and button area: 144 + 145 + 85 = 374
    // for QR, 454 for PDF-417 and 318 for EAN-13. height() is right even before the first show,
    // because setFixedHeight resizes a widget at once.
    setFixedSize(windowWidth, GroupTop + groups[type]->height() + BelowGroup);
}

// The text can be edited for a static barcode only. Disabling the field does not clear it, and
// TransferAndPrint sends its text either way.
void TfrmWizard_Barcode::cbBarcodeStyleChange() {
    edtBarcode->setEnabled(cbBarcodeStyle->currentIndex() == 1);
}

void TfrmWizard_Barcode::btn1Click() {
    // Has to be set before the transfer, since PrintBarcode is called at the end of it. The dialog
    // stays open afterwards, so the same barcode can be printed again.
    Driver.put("BarcodeOptionsEx", OptionsExPrint);
    TransferAndPrint();
}

void TfrmWizard_Barcode::btnSaveClick() {
    // 1: dynamic, 2: static, as the style list is ordered.
    Driver.put("BarcodeOptionsEx", cbBarcodeStyle->currentIndex() + 1);
    TransferAndPrint();
    // Reached only when the transfer did not throw; after an error the dialog stays open with its
    // input.
    accept();
}

void TfrmWizard_Barcode::TransferAndPrint() {
    Driver.put("Barcode", edtBarcode->text());
    // Without a choice in the list the driver keeps the type it had, and the switch below works
    // from that one.
    if (const int type = cbBarcode->currentIndex(); type >= 0)
        Driver.put("BarcodeType", BarcodeTypes[type]);
    Driver.put("Alignment", cbAlign->currentIndex());
    Driver.put("Scale", edtScale->Value());
    // The options follow the type the driver took.
    switch (Driver.getInt("BarcodeType")) {
    case TypeEAN13:
        WriteEANOptions();
        break;
    case TypePDF417:
        WritePDFOptions();
        break;
    case TypeQR:
        WriteQROptions();
        break;
    // For a type other than the three no options are written, and the barcode is still sent.
    default:
        break;
    }
    Driver.call("PrintBarcode");
    // Success is judged by ResultCode, not by what the call returns. The error text has two lines:
    // the general description and the one about the bad parameter.
    if (Driver.getInt("ResultCode") != 0)
        throw EcrError(Driver.getText("ResultDescription") + QStringLiteral("\r\n") +
                       Driver.getText("BadParamDescription"));
}

void TfrmWizard_Barcode::WriteQROptions() {
    Driver.put("BarcodeOptions", 0);
    Driver.put("Height", edtVersion->Value());
    // Replaces the whole option value with the encoding's position, so it must come before
    // AddToOptions; placed after it, the mode would be lost.
    Driver.put("BarcodeOptions", cbEncode->currentIndex());
    Driver.put("CorrectionLevel", edtQRCorr->Value());
    // With nothing chosen the position is -1; qMax turns that into mode 0, where the sum would
    // otherwise be 255.
    AddToOptions(ModeBase + qMax(0, cbEncodeMode->currentIndex()));
}

void TfrmWizard_Barcode::WritePDFOptions() {
    // The options below are added to whatever the property holds, so without this reset a second
    // print would pile up on the first. With all boxes clear and automatic packing the result is 1
    // + 256 = 257.
    Driver.put("BarcodeOptions", 0);
    // The sense is reversed here: the option is added when the box is not ticked.
    if (!chkUseProp->isChecked())
        AddToOptions(OptionNoProportions);
    if (chkCols->isChecked())
        AddToOptions(OptionColumns);
    if (chkRows->isChecked())
        AddToOptions(OptionRows);
    if (chkCorrAuto->isChecked())
        AddToOptions(OptionAutoCorrection);
    if (chkInvert->isChecked())
        AddToOptions(OptionInvert);
    // Unlike the QR mode, a missing choice adds nothing at all, not even ModeBase.
    if (cbPackMode->currentIndex() >= 0)
        AddToOptions(ModeBase + cbPackMode->currentIndex());
    // This and the four numbers below are sent whatever the boxes say; the boxes decide only which
    // options are added above.
    Driver.put("CorrectionLevel", edtPDFCorr->Value());
    Driver.put("BarcodeRows", edtRows->Value());
    Driver.put("BarcodeColumns", edtCols->Value());
    Driver.put("BarcodeProportions", edtBarcodeProp->Value());
    Driver.put("BarcodePixelProportions", edtPixelProp->Value());
}

void TfrmWizard_Barcode::WriteEANOptions() {
    // The two EAN-13 settings are properties of their own, so AddToOptions plays no part here.
    Driver.put("BarcodeControlCode", chkAutoCRC->isChecked());
    Driver.put("PrintBarcodeText", chkPrintDigits->isChecked() ? 1 : 0);
}

// Reads the driver's value and writes it back increased. It adds and does not combine bits, so an
// option may be added once per reset: OptionColumns added twice would give 4, which is OptionRows.
void TfrmWizard_Barcode::AddToOptions(int addend) {
    Driver.put("BarcodeOptions", Driver.getInt("BarcodeOptions") + addend);
}
