/*
 * Lets the user compose a barcode and sends it to the driver, either to print it at once or to add
 * it to the barcode array. The type list decides which of three option groups is visible and how
 * tall the window is. Both sending buttons set the property that tells the two uses apart and then
 * run transferAndPrint, which writes the common fields, lets the option writer of the type add its
 * own, calls the driver and throws EcrError on a bad result. The driver's properties carry state
 * between these steps, so their order matters.
 */
#include "service/BarcodeEditor.h"

#include "controls/IntNumberEdit.h"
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

namespace ecr {

namespace {

// The register's barcode types, in the order of cbBarcode.
constexpr int TypeQR = 84;
constexpr int TypePDF417 = 10;
constexpr int TypeEAN13 = 2;
// Indexed by the current index of cbBarcode, so the order has to match that list's items and the
// group array in barcodeTypeChanged: index 1 is PDF-417, sent as type 10 and shown with grpPDF.
constexpr int BarcodeTypes[] = {TypeQR, TypePDF417, TypeEAN13};

// The option bits of PDF-417 and the base of the QR and PDF-417 modes.
constexpr int OptionNoProportions = 1;
constexpr int OptionColumns = 2;
constexpr int OptionRows = 4;
constexpr int OptionAutoCorrection = 16;
constexpr int OptionInvert = 128;
constexpr int ModeBase = 256;

// BarcodeOptionsEx: print at once, or add to the array as dynamic or static.
constexpr int OptionsExPrint = 0;

// The window: the common rows above the one visible group, the buttons
// below it; the window's height follows the group.
constexpr int WindowWidth = 361;
// Also the fixed height of the common rows, so that the group begins where the calculation of the
// window's height assumes.
constexpr int GroupTop = 144;
constexpr int BelowGroup = 85;
constexpr int QRGroupHeight = 145;
constexpr int PDFGroupHeight = 225;
constexpr int EANGroupHeight = 89;

// An unsigned number edit with buttons; a bound checked while typing is
// checked at every keystroke, the others when leaving the field.
IntNumberEdit* newNumberEdit(QWidget* parent, const char* name, int minimum, int maximum, int value,
                             bool checkMinimumWhileTyping, bool checkMaximumWhileTyping,
                             int width) {
    auto* edit = new IntNumberEdit(parent);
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

QComboBox* newList(QWidget* parent, const char* name, const QStringList& items, int chosen,
                   int width) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    // Chosen before a signal is connected, so no handler runs for it; the constructor calls the
    // handlers itself.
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

QPushButton* newButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Without this, Enter typed in one of the fields could press a button and send a barcode.
    button->setAutoDefault(false);
    button->setFixedSize(75, 25);
    return button;
}

QGridLayout* groupGrid(QGroupBox* group) {
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    return grid;
}

} // namespace

BarcodeEditor::BarcodeEditor(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_Barcode"));
    // No close button is asked for: the window is left by the cancel button, by Esc, or after a
    // successful add.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Штрихкод"));
    buildControls();
    connectControls();
    // Wide enough for the widest group, whichever is shown.
    windowWidth = qMax(WindowWidth, layout()->totalMinimumSize().width());
    // Has to follow the measuring above: it hides two of the groups, and a layout leaves hidden
    // widgets out of its minimum width.
    barcodeTypeChanged();
    barcodeStyleChanged();
}

// Makes the groups before the layout that stacks all three in one column. A hidden group takes no
// room there, so the visible one sits directly under the common rows.
void BarcodeEditor::buildControls() {
    QWidget* common = buildCommonRows();
    buildQRGroup();
    buildPDFGroup();
    buildEANGroup();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 16);
    layout->setSpacing(0);
    layout->addWidget(common);
    layout->addWidget(grpQR);
    layout->addWidget(grpPDF);
    layout->addWidget(grpEAN);
    layout->addStretch();
    layout->addLayout(buildButtonRow());
}

QWidget* BarcodeEditor::buildCommonRows() {
    QWidget* panel = newPanel(this, "pnlCommon");
    panel->setFixedHeight(GroupTop);
    lblBarcode = NewLabel(panel, "Label1", QStringLiteral("Штрихкод:"));
    edtBarcode = newEdit(panel, "edtBarcode");
    edtBarcode->setText(QStringLiteral("4902030060503"));
    lblBarcodeType = NewLabel(panel, "Label10", QStringLiteral("Тип ШК"));
    cbBarcode = newList(panel, "cbBarcode", {"QR", "PDF-417", "EAN-13"}, 0, 65);
    cbBarcodeStyle =
        newList(panel, "cbBarcodeStyle",
                {QStringLiteral("Динамический"), QStringLiteral("Статический")}, 1, 169);
    lblAlignment = NewLabel(panel, "Label3", QStringLiteral("Выравнивание:"));
    cbAlign = newList(panel, "cbAlign",
                      {QStringLiteral("По левому краю"), QStringLiteral("По центру"),
                       QStringLiteral("По правому краю")},
                      0, 249);
    lblScale = NewLabel(panel, "Label2", QStringLiteral("Масштаб:"));
    edtScale = newNumberEdit(panel, "edtScale", 0, 1000, 100, false, false, 64);

    // A row layout of their own lets the two lists share the one grid cell beside the label.
    auto* type = new QHBoxLayout;
    type->setSpacing(15);
    type->addWidget(cbBarcode);
    type->addWidget(cbBarcodeStyle);
    type->addStretch();
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 14, 0, 8);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(0, 80);
    grid->addWidget(lblBarcode, 0, 0);
    grid->addWidget(edtBarcode, 0, 1);
    grid->addWidget(lblBarcodeType, 1, 0);
    grid->addLayout(type, 1, 1);
    grid->addWidget(lblAlignment, 2, 0);
    grid->addWidget(cbAlign, 2, 1, Qt::AlignLeft);
    grid->addWidget(lblScale, 3, 0);
    grid->addWidget(edtScale, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    return panel;
}

void BarcodeEditor::buildQRGroup() {
    grpQR = newGroupBox(this, "grpQR", QStringLiteral("  Параметры QR  "));
    grpQR->setFixedHeight(QRGroupHeight);
    lblQrVersion = NewLabel(grpQR, "Label4", QStringLiteral("Версия:"));
    edtVersion = newNumberEdit(grpQR, "edtVersion", 0, 12, 0, false, false, 73);
    lblQrEncoding = NewLabel(grpQR, "Label5", QStringLiteral("Кодировка"));
    cbEncode = newList(grpQR, "cbEncode", {"ISO8859", "UTF-8"}, 0, 73);
    cbEncodeMode =
        newList(grpQR, "cbEncodeMode",
                {QStringLiteral("Числовой режим"), QStringLiteral("Буквенно-числовой режим"),
                 QStringLiteral("8-битный режим"), QStringLiteral("8-битный режим ECI")},
                1, 169);
    lblQrCorrection = NewLabel(grpQR, "Label6", QStringLiteral("Коррекция:"));
    // Valid values from 0 to 4 have a single digit, so checking both bounds at every keystroke
    // does not get in the way of typing one.
    edtQRCorr = newNumberEdit(grpQR, "edtQRCorr", 0, 4, 0, true, true, 73);

    QGridLayout* grid = groupGrid(grpQR);
    grid->addWidget(lblQrVersion, 0, 0);
    grid->addWidget(edtVersion, 0, 1);
    grid->addWidget(lblQrEncoding, 1, 0);
    grid->addWidget(cbEncode, 1, 1);
    grid->addWidget(cbEncodeMode, 1, 2, Qt::AlignLeft);
    grid->addWidget(lblQrCorrection, 2, 0);
    grid->addWidget(edtQRCorr, 2, 1);
    grid->setColumnStretch(2, 1);
}

void BarcodeEditor::buildPDFGroup() {
    grpPDF = newGroupBox(this, "grpPDF", QStringLiteral("  Параметры PDF-417  "));
    grpPDF->setFixedHeight(PDFGroupHeight);
    lblPdfCorrection = NewLabel(grpPDF, "Label9", QStringLiteral("Коррекция:"));
    edtPDFCorr = newNumberEdit(grpPDF, "edtPDFCorr", 0, 8, 0, true, true, 57);
    chkCorrAuto = newPlainCheckBox(grpPDF, "chkCorrAuto", QStringLiteral("автоматически"));
    chkUseProp = newPlainCheckBox(grpPDF, "chkUseProp", QStringLiteral("Пропорции ШК"));
    // Minimums above 1 are checked on leaving: checked at every keystroke
    // they would refuse the first digit of 10 to 29.
    edtBarcodeProp = newNumberEdit(grpPDF, "edtBarcodeProp", 3, 37, 3, false, true, 57);
    lblPdfPixels = NewLabel(grpPDF, "Label8", QStringLiteral("пикселя:"));
    edtPixelProp = newNumberEdit(grpPDF, "edtPixelProp", 1, 1000, 300, true, true, 64);
    chkRows = newPlainCheckBox(grpPDF, "chkRows", QStringLiteral("Строк:"));
    edtRows = newNumberEdit(grpPDF, "edtRows", 3, 90, 3, false, true, 57);
    chkCols = newPlainCheckBox(grpPDF, "chkCols", QStringLiteral("Столбцов:"));
    // A minimum of 1 can be checked while typing, because the first digit of 10 to 13 is itself
    // within the range.
    edtCols = newNumberEdit(grpPDF, "edtCols", 1, 13, 1, true, true, 57);
    chkInvert = newPlainCheckBox(grpPDF, "chkInvert", QStringLiteral("Инвертировать штрихкод"));
    lblPdfPacking = NewLabel(grpPDF, "Label7", QStringLiteral("Упаковка:"));
    cbPackMode = newList(grpPDF, "cbPackMode",
                         {QStringLiteral("Автоматически"), QStringLiteral("Текстовый"),
                          QStringLiteral("Бинарный"), QStringLiteral("Числовой")},
                         0, 156);

    QGridLayout* grid = groupGrid(grpPDF);
    grid->addWidget(lblPdfCorrection, 0, 0);
    grid->addWidget(edtPDFCorr, 0, 1);
    grid->addWidget(chkCorrAuto, 0, 2, 1, 2);
    grid->addWidget(chkUseProp, 1, 0);
    grid->addWidget(edtBarcodeProp, 1, 1);
    grid->addWidget(lblPdfPixels, 1, 2);
    grid->addWidget(edtPixelProp, 1, 3, Qt::AlignLeft);
    grid->addWidget(chkRows, 2, 0);
    grid->addWidget(edtRows, 2, 1);
    grid->addWidget(chkCols, 3, 0);
    grid->addWidget(edtCols, 3, 1);
    // Spans all four columns, so that the long caption does not widen the first one.
    grid->addWidget(chkInvert, 4, 0, 1, 4);
    grid->addWidget(lblPdfPacking, 5, 0);
    grid->addWidget(cbPackMode, 5, 1, 1, 3, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
}

void BarcodeEditor::buildEANGroup() {
    grpEAN = newGroupBox(this, "grpEAN", QStringLiteral("  Параметры EAN-13  "));
    grpEAN->setFixedHeight(EANGroupHeight);
    chkAutoCRC =
        newPlainCheckBox(grpEAN, "chkAutoCRC", QStringLiteral("Авторасчет контрольной цифры"));
    chkPrintDigits =
        newPlainCheckBox(grpEAN, "chkPrintDigits", QStringLiteral("Печать цифр под штрихкодом"));
    auto* column = new QVBoxLayout(grpEAN);
    column->setContentsMargins(8, 6, 8, 6);
    column->addWidget(chkAutoCRC);
    column->addWidget(chkPrintDigits);
}

// The returned row has no parent yet; addLayout in buildControls takes ownership of it. The
// stretch keeps the cancel button at the right edge, apart from the two that send.
QLayout* BarcodeEditor::buildButtonRow() {
    btn1 = newButton(this, "btn1", QStringLiteral("Печать"));
    btnSave = newButton(this, "btnSave", QStringLiteral("Добавить"));
    btnClose = newButton(this, "btnClose", QStringLiteral("Отмена"));
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(btn1);
    row->addWidget(btnSave);
    row->addStretch();
    row->addWidget(btnClose);
    return row;
}

// Runs after the building, so filling the lists and setting their first choice triggers no
// handler. Cancelling goes straight to reject and sends nothing to the driver.
void BarcodeEditor::connectControls() {
    connectGuarded(cbBarcode, &QComboBox::currentIndexChanged, this,
                   &BarcodeEditor::barcodeTypeChanged);
    connectGuarded(cbBarcodeStyle, &QComboBox::currentIndexChanged, this,
                   &BarcodeEditor::barcodeStyleChanged);
    connectGuarded(btn1, &QPushButton::clicked, this, &BarcodeEditor::printBarcode);
    connectGuarded(btnSave, &QPushButton::clicked, this, &BarcodeEditor::saveAndPrint);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void BarcodeEditor::barcodeTypeChanged() {
    const int type = cbBarcode->currentIndex();
    // A list without a selection has index -1, which would read outside the array below.
    if (type < 0)
        return;
    QGroupBox* const groups[] = {grpQR, grpPDF, grpEAN};
    for (int i = 0; i < 3; ++i)
        groups[i]->setVisible(i == type);
    // The height is 144 + 145 + 85 = 374 for QR, 454 for PDF-417 and 318 for EAN-13. The groups
    // have fixed heights, so height() is right even before the window is first shown. The width is
    // the same for each type, so a switch changes the height alone.
    setFixedSize(windowWidth, GroupTop + groups[type]->height() + BelowGroup);
}

void BarcodeEditor::barcodeStyleChanged() {
    // The text can be edited for the static style, index 1, which is also the one chosen at the
    // start. Disabling the field does not clear it, and transferAndPrint reads it for either
    // style.
    edtBarcode->setEnabled(cbBarcodeStyle->currentIndex() == 1);
}

void BarcodeEditor::printBarcode() {
    // Written on each print, as the property may still hold the value of an earlier add.
    Driver.put("BarcodeOptionsEx", OptionsExPrint);
    transferAndPrint();
}

void BarcodeEditor::saveAndPrint() {
    // 1: dynamic, 2: static, as the style list is ordered.
    Driver.put("BarcodeOptionsEx", cbBarcodeStyle->currentIndex() + 1);
    transferAndPrint();
    // Reached when transferAndPrint has not thrown. After a failure the window stays open with its
    // entries, so the user can correct them and try again.
    accept();
}

// Writes the fields into the driver's properties and starts the printing method for both buttons;
// BarcodeOptionsEx must be set before the call, as it is not touched here.
void BarcodeEditor::transferAndPrint() {
    Driver.put("Barcode", edtBarcode->text());
    // Without a chosen type the property is left alone, and the switch below goes by the type it
    // already holds.
    if (const int type = cbBarcode->currentIndex(); type >= 0)
        Driver.put("BarcodeType", BarcodeTypes[type]);
    // Sent as the position in the list: left 0, centre 1, right 2.
    Driver.put("Alignment", cbAlign->currentIndex());
    Driver.put("Scale", edtScale->Value());
    // The options follow the type the driver took.
    switch (Driver.getInt("BarcodeType")) {
    case TypeEAN13:
        writeEANOptions();
        break;
    case TypePDF417:
        writePDFOptions();
        break;
    case TypeQR:
        writeQROptions();
        break;
    // Another type gets no options of its own, but the call below is still made.
    default:
        break;
    }
    // The return value is passed over; success is judged by ResultCode, which has to be read after
    // this call and before another one can replace it.
    Driver.call("PrintBarcode");
    // A code other than 0, positive or negative, is a failure. The message has two lines, the
    // description of the result and then the text of BadParamDescription.
    if (Driver.getInt("ResultCode") != 0)
        throw EcrError(Driver.getText("ResultDescription") + QStringLiteral("\r\n") +
                       Driver.getText("BadParamDescription"));
}

void BarcodeEditor::writeQROptions() {
    Driver.put("BarcodeOptions", 0);
    // The QR version travels in the Height property; there is no separate one for it here.
    Driver.put("Height", edtVersion->Value());
    // Replaces the options with the encoding, 0 for ISO8859 and 1 for UTF-8. It has to come before
    // the mode is added, or it would wipe the mode out.
    Driver.put("BarcodeOptions", cbEncode->currentIndex());
    Driver.put("CorrectionLevel", edtQRCorr->Value());
    // A list without a selection, index -1, counts as its first mode.
    addToOptions(ModeBase + qMax(0, cbEncodeMode->currentIndex()));
}

void BarcodeEditor::writePDFOptions() {
    // addToOptions builds on the stored value, so the sum has to start from 0; otherwise the
    // options of the previous barcode would be added in again.
    Driver.put("BarcodeOptions", 0);
    // The option is the opposite of the box: an unticked box adds 1, a ticked one adds nothing.
    if (!chkUseProp->isChecked())
        addToOptions(OptionNoProportions);
    // With the proportions box ticked as well, ticking columns and rows adds 2 and then 4, so the
    // options stand at 6 after these two tests.
    if (chkCols->isChecked())
        addToOptions(OptionColumns);
    if (chkRows->isChecked())
        addToOptions(OptionRows);
    if (chkCorrAuto->isChecked())
        addToOptions(OptionAutoCorrection);
    if (chkInvert->isChecked())
        addToOptions(OptionInvert);
    // Unlike in writeQROptions, a list without a selection adds nothing here, not even the base.
    if (cbPackMode->currentIndex() >= 0)
        addToOptions(ModeBase + cbPackMode->currentIndex());
    // The numbers are sent whether or not the boxes beside them are ticked; the boxes change
    // BarcodeOptions and nothing else.
    Driver.put("CorrectionLevel", edtPDFCorr->Value());
    Driver.put("BarcodeRows", edtRows->Value());
    Driver.put("BarcodeColumns", edtCols->Value());
    Driver.put("BarcodeProportions", edtBarcodeProp->Value());
    Driver.put("BarcodePixelProportions", edtPixelProp->Value());
}

void BarcodeEditor::writeEANOptions() {
    // The control digit setting is sent as a bool, the one for the printed digits as the number 1
    // or 0. Neither goes through BarcodeOptions.
    Driver.put("BarcodeControlCode", chkAutoCRC->isChecked());
    Driver.put("PrintBarcodeText", chkPrintDigits->isChecked() ? 1 : 0);
}

// Reads the property back and adds to it, so the driver holds the running sum. This is an addition
// and not a bitwise or: the same option added twice would turn into another one, as 4 + 4 gives 8.
// A caller therefore sets a starting value first and adds an option once.
void BarcodeEditor::addToOptions(int addend) {
    Driver.put("BarcodeOptions", Driver.getInt("BarcodeOptions") + addend);
}

} // namespace ecr
