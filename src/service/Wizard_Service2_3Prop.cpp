/*
 * A modal dialog manages the array of pictures held through the register driver: it adds BMP
 * files, deletes, clears, prints and shows state. A button handler writes its inputs to named
 * driver properties, calls a driver method by name and, for the state buttons and after adding a
 * file, reads results back from properties. The properties are shared by all the calls, so inputs
 * must be written before a call and results read right after it. Return codes go through one of
 * two checks, strict for state queries and looser for changes and printing.
 */
#include "service/Wizard_Service2_3Prop.h"

#include "controls/ZemDoubleNumberEdit.h"
#include "controls/ZemIntNumberEdit.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemFileDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Auto-default is switched off because a push button in a QDialog has it on, and Enter pressed in
// a number field would then click a button.
QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setMinimumSize(140, 25);
    return button;
}

// Builds a whole-number field that holds its value between minimum and maximum. Three digits are
// enough for both uses here: 1 to 255 for the picture number and 0 to 999 for the left margin. A
// wider range would also need a larger setIntDecimals.
TZemIntNumberEdit* newNumberEdit(QWidget* parent, const char* name, int minimum, int maximum,
                                 int value) {
    auto* edit = named(new TZemIntNumberEdit(parent), name);
    edit->setMinBoundCheck(true);
    edit->setMaxBoundCheck(true);
    edit->setIncrement(1);
    edit->setIntDecimals(3);
    edit->setMinValue(minimum);
    edit->setMaxValue(maximum);
    // The limits are set before the value, so the starting value has to lie within them.
    edit->setUpDownButtons(true);
    edit->setValue(value);
    edit->setFixedWidth(80);
    return edit;
}

// A group box with its inputs on the left and its three buttons on the right.
QGridLayout* groupLayout(QGroupBox* group, const QList<QPushButton*>& buttons) {
    auto* grid = new QGridLayout(group);
    // Column 2 stays empty and takes the spare width, which keeps the inputs in columns 0 and 1
    // apart from the buttons in column 3. Buttons fill rows from 0 in list order, so the list
    // order is the order on screen.
    grid->setColumnStretch(2, 1);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i, 3);
    return grid;
}

} // namespace

TfrmWizard_Service2_3Prop::TfrmWizard_Service2_3Prop(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_Service2_3Prop"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Параметры оборудования"));

    MInfo = named(new QPlainTextEdit(this), "MInfo");
    MInfo->setReadOnly(true);
    MInfo->setFocusPolicy(Qt::NoFocus);
    MInfo->setFixedHeight(96);
    // Both groups must be built before the layout takes them in and before connectButtons uses
    // their buttons.
    buildEditGroup();
    buildArrayGroup();
    btnClose = newButton(this, "btnClose", QStringLiteral("Закрыть"));
    // Replaces the 140 by 25 minimum that newButton has just set.
    btnClose->setMinimumSize(104, 24);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MInfo);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox1);
    layout->addLayout(closeRow);
    setMinimumWidth(329);
    connectButtons();
    // Index 0 is left alignment; the index itself is what btnPrintPictureClick sends to the
    // driver.
    cbAlignment->setCurrentIndex(0);
}

void TfrmWizard_Service2_3Prop::buildEditGroup() {
    GroupBox2 =
        named(new QGroupBox(QStringLiteral("Редактирование массива картинок"), this), "GroupBox2");
    Label2 = named(new QLabel(QStringLiteral("Масштаб:"), GroupBox2), "Label2");
    edtScale = named(new TZemDoubleNumberEdit(GroupBox2), "edtScale");
    edtScale->setIncrement(1);
    edtScale->setIntDecimals(5);
    edtScale->setFracDecimals(2);
    // The bounds match the digits allowed above: five before the point and two after it give 0.01
    // to 99999.99.
    edtScale->setMinValue(0.01);
    edtScale->setMaxValue(99999.99);
    edtScale->setUpDownButtons(true);
    edtScale->setValue(100);
    edtScale->setFixedWidth(80);
    chbAutoSize = named(new QCheckBox(QStringLiteral("Авто-размер:"), GroupBox2), "chbAutoSize");
    // Right-to-left direction puts the box after its caption, in line with the other rows, where
    // the label comes first.
    chbAutoSize->setLayoutDirection(Qt::RightToLeft);
    btnAddPictureLineFromFile =
        newButton(GroupBox2, "btnAddPictureLineFromFile", QStringLiteral("Добавление из файла"));
    btnDeleteLastPicture =
        newButton(GroupBox2, "btnDeleteLastPicture", QStringLiteral("Удалить последнюю"));
    btnClearPictureArray =
        newButton(GroupBox2, "btnClearPictureArray", QStringLiteral("Очистить массив"));

    QGridLayout* grid = groupLayout(
        GroupBox2, {btnAddPictureLineFromFile, btnDeleteLastPicture, btnClearPictureArray});
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(edtScale, 0, 1);
    grid->addWidget(chbAutoSize, 1, 0, 1, 2, Qt::AlignLeft);
}

void TfrmWizard_Service2_3Prop::buildArrayGroup() {
    GroupBox1 = named(new QGroupBox(QStringLiteral("Работа с массивом"), this), "GroupBox1");
    lblPicture = named(new QLabel(QStringLiteral("Картинка:"), GroupBox1), "lblPicture");
    edtPictureNumber = newNumberEdit(GroupBox1, "edtPictureNumber", 1, 255, 1);
    lblLeftMargin = named(new QLabel(QStringLiteral("Левый отступ:"), GroupBox1), "lblLeftMargin");
    edtLeftMargin = newNumberEdit(GroupBox1, "edtLeftMargin", 0, 999, 0);
    Label1 = named(new QLabel(QStringLiteral("Выравнивание:"), GroupBox1), "Label1");
    cbAlignment = named(new QComboBox(GroupBox1), "cbAlignment");
    // The order matters, since the position in this list is sent as the Alignment property: 0
    // left, 1 centre, 2 right. Reordering or inserting items changes what is printed.
    SetComboItems(cbAlignment,
                  {QStringLiteral("Лево"), QStringLiteral("Центр"), QStringLiteral("Право")});
    cbAlignment->setFixedWidth(80);
    btnPrintPicture = newButton(GroupBox1, "btnPrintPicture", QStringLiteral("Печать"));
    btnGetStatusPicture = newButton(GroupBox1, "btnGetStatusPicture", QStringLiteral("Состояние"));
    btnGetStatusPictureArray =
        newButton(GroupBox1, "btnGetStatusPictureArray", QStringLiteral("Состояние массива"));

    QGridLayout* grid =
        groupLayout(GroupBox1, {btnPrintPicture, btnGetStatusPicture, btnGetStatusPictureArray});
    grid->addWidget(lblPicture, 0, 0);
    grid->addWidget(edtPictureNumber, 0, 1);
    grid->addWidget(lblLeftMargin, 1, 0);
    grid->addWidget(edtLeftMargin, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(cbAlignment, 2, 1);
}

void TfrmWizard_Service2_3Prop::connectButtons() {
    // The lambda fixes the signal and receiver, so each line below only pairs a button with its
    // handler. Close is connected directly, as accept makes no driver call.
    const auto guarded = [this](QPushButton* button, void (TfrmWizard_Service2_3Prop::*handler)()) {
        connectGuarded(button, &QPushButton::clicked, this, handler);
    };
    guarded(btnGetStatusPictureArray, &TfrmWizard_Service2_3Prop::btnGetStatusPictureArrayClick);
    guarded(btnGetStatusPicture, &TfrmWizard_Service2_3Prop::btnGetStatusPictureClick);
    guarded(btnAddPictureLineFromFile, &TfrmWizard_Service2_3Prop::btnAddPictureLineFromFileClick);
    guarded(btnDeleteLastPicture, &TfrmWizard_Service2_3Prop::btnDeleteLastPictureClick);
    guarded(btnClearPictureArray, &TfrmWizard_Service2_3Prop::btnClearPictureArrayClick);
    guarded(btnPrintPicture, &TfrmWizard_Service2_3Prop::btnPrintPictureClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmWizard_Service2_3Prop::callStatus(const char* method) const {
    // State queries accept only 0. A result of 2, for example, is an error here but passes in
    // callAction.
    if (Driver.call(method) != 0)
        Driver.raiseDeviceError();
}

void TfrmWizard_Service2_3Prop::callAction(const char* method) const {
    // Only a negative result is an error; zero and positive results both count as success.
    if (Driver.call(method) < 0)
        Driver.raiseDeviceError();
}

void TfrmWizard_Service2_3Prop::addStateLine(const QString& prefix) {
    // PictureState is left by the state call made just before, so this must follow callStatus.
    // Values other than 0 and 1 add no line at all.
    switch (Driver.getInt("PictureState")) {
    case 0:
        MInfo->appendPlainText(prefix + QStringLiteral("добавлена полностью"));
        break;
    case 1:
        MInfo->appendPlainText(prefix + QStringLiteral("добавлена не полностью"));
        break;
    default:
        break;
    }
}

void TfrmWizard_Service2_3Prop::btnGetStatusPictureArrayClick() {
    callStatus("GetStatusPictureArray");
    // The memo is cleared only after the state call, so old text is not wiped before the result
    // has been checked.
    MInfo->clear();
    MInfo->appendPlainText(QStringLiteral("Свободно байт: %1").arg(Driver.getInt("Count")));
    // After the array query PictureNumber holds the number of pictures, while in the
    // single-picture handlers the same property is an input that selects one.
    MInfo->appendPlainText(
        QStringLiteral("Количество картинок: %1").arg(Driver.getInt("PictureNumber")));
    addStateLine(QStringLiteral("Состояние последней картинки: "));
}

void TfrmWizard_Service2_3Prop::btnGetStatusPictureClick() {
    // Written anew on each click, because other calls also use PictureNumber and may have left
    // another value in it.
    Driver.put("PictureNumber", edtPictureNumber->Value());
    callStatus("GetStatusPicture");
    MInfo->clear();
    MInfo->appendPlainText(QStringLiteral("Ширина: %1").arg(Driver.getInt("Width")));
    MInfo->appendPlainText(QStringLiteral("Высота: %1").arg(Driver.getInt("Height")));
    addStateLine(QStringLiteral("Состояние: "));
}

void TfrmWizard_Service2_3Prop::btnAddPictureLineFromFileClick() {
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("BMP files (*.bmp)"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    PrepareFileDialog(dialog);
    // Cancelling leaves before any driver property is touched; the empty check protects constFirst
    // below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Qt returns paths with forward slashes; on Windows C:/img/a.bmp becomes C:\img\a.bmp before
    // it reaches the driver.
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // The scale is sent whether or not auto-size is ticked, so both properties always reflect the
    // form.
    Driver.put("AutoSize", chbAutoSize->isChecked());
    Driver.put("Scale", edtScale->Value());
    Driver.put("FileName", path);
    Driver.put("ShowProgress", true);
    callAction("AddPictureFromFile");
    // The number reported after the add goes into the picture field, so a following state query or
    // print starts from that picture.
    edtPictureNumber->setValue(Driver.getInt("PictureNumber"));
}

void TfrmWizard_Service2_3Prop::btnDeleteLastPictureClick() {
    // Takes no number from the form and leaves the memo alone; the text there stays as it was
    // until a state button is pressed.
    callAction("DeleteLastPicture");
}

void TfrmWizard_Service2_3Prop::btnClearPictureArrayClick() {
    callAction("ClearPictureArray");
}

void TfrmWizard_Service2_3Prop::btnPrintPictureClick() {
    // All three properties are set on every print, so nothing left by an earlier call decides the
    // number, margin or alignment. The margin is sent with any alignment.
    Driver.put("PictureNumber", edtPictureNumber->Value());
    Driver.put("LeftMargin", edtLeftMargin->Value());
    Driver.put("Alignment", cbAlignment->currentIndex());
    callAction("PrintPicture");
}

void ShowPictureArrayManager(const EcrDriver& driver, QWidget* parent) {
    TfrmWizard_Service2_3Prop dialog(driver, parent);
    // Blocks until the dialog is closed. The result is ignored, since the handlers have already
    // applied their changes through the driver.
    dialog.exec();
}
