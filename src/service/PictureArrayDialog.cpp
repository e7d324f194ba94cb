/*
 * Builds a modal window with two groups of buttons that run the picture array through the driver.
 * A handler puts the inputs into driver properties, calls one driver method by name and reads any
 * results back from properties, so the order put, call, get matters. The calls go through
 * callStatus or callAction, which differ in what they take for a failure. The picture number edit
 * joins the two groups: a load writes the driver's number into it, and the state and print
 * handlers read it from there.
 */
#include "service/PictureArrayDialog.h"

#include "controls/DoubleNumberEdit.h"
#include "controls/IntNumberEdit.h"
#include "framework/ControlHelpers.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "platform/FileDialog.h"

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

namespace ecr {

namespace {

// A push button in a dialog is auto-default unless told otherwise, so Enter in an edit could press
// it and print or clear something. The size is only a minimum, which a longer caption may exceed
// and a caller may lower.
QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = named(new QPushButton(caption, parent), name);
    button->setAutoDefault(false);
    button->setMinimumSize(140, 25);
    return button;
}

IntNumberEdit* newNumberEdit(QWidget* parent, const char* name, int minimum, int maximum,
                             int value) {
    auto* edit = named(new IntNumberEdit(parent), name);
    edit->setMinBoundCheck(true);
    edit->setMaxBoundCheck(true);
    edit->setIncrement(1);
    // Three digits cover the upper limits in use, 255 for the picture number and 999 for the left
    // margin.
    edit->setIntDecimals(3);
    edit->setMinValue(minimum);
    edit->setMaxValue(maximum);
    edit->setUpDownButtons(true);
    edit->setValue(value);
    edit->setFixedWidth(80);
    return edit;
}

// A group box with its inputs on the left and its three buttons on the right.
QGridLayout* groupLayout(QGroupBox* group, const QList<QPushButton*>& buttons) {
    // Columns 0 and 1 are left for the inputs, and the empty column 2 takes the spare width, which
    // pushes the buttons in column 3 to the right edge. The list order is the row order, so the
    // third button lands in row 2 beside whatever the caller puts there.
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(2, 1);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], i, 3);
    return grid;
}

} // namespace

// The widget pointers have no initial values, so both groups and the close button must be built
// before the layout and connectButtons use them.
PictureArrayDialog::PictureArrayDialog(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_Service2_3Prop"));
    // CustomizeWindowHint drops the default window decorations, so the title, system menu and
    // close button are asked for one by one, and minimize and maximize are left out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Параметры оборудования"));

    MInfo = named(new QPlainTextEdit(this), "MInfo");
    // Read-only stops the user's typing alone; the handlers can still append text. Without focus
    // the box is also skipped when tabbing through the inputs.
    MInfo->setReadOnly(true);
    MInfo->setFocusPolicy(Qt::NoFocus);
    MInfo->setFixedHeight(96);
    buildEditGroup();
    buildArrayGroup();
    btnClose = newButton(this, "btnClose", QStringLiteral("Закрыть"));
    btnClose->setMinimumSize(104, 24);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(MInfo);
    layout->addWidget(gbEditArray);
    layout->addWidget(gbUseArray);
    layout->addLayout(closeRow);
    setMinimumWidth(329);
    connectButtons();
    // Gives printPicture a real choice to send from the start, since a combo box with no selection
    // reports -1.
    cbAlignment->setCurrentIndex(0);
}

void PictureArrayDialog::buildEditGroup() {
    gbEditArray =
        named(new QGroupBox(QStringLiteral("Редактирование массива картинок"), this), "GroupBox2");
    lblScale = named(new QLabel(QStringLiteral("Масштаб:"), gbEditArray), "Label2");
    edtScale = named(new DoubleNumberEdit(gbEditArray), "edtScale");
    edtScale->setIncrement(1);
    // Five integer and two fractional digits are just what the upper limit of 99999.99 needs; a
    // change to one calls for a change to the other. The lower limit of 0.01 keeps a zero scale
    // out.
    edtScale->setIntDecimals(5);
    edtScale->setFracDecimals(2);
    edtScale->setMinValue(0.01);
    edtScale->setMaxValue(99999.99);
    edtScale->setUpDownButtons(true);
    edtScale->setValue(100);
    edtScale->setFixedWidth(80);
    chbAutoSize = named(new QCheckBox(QStringLiteral("Авто-размер:"), gbEditArray), "chbAutoSize");
    // Puts the caption to the left of the box, in line with the label above it.
    chbAutoSize->setLayoutDirection(Qt::RightToLeft);
    btnAddPictureLineFromFile =
        newButton(gbEditArray, "btnAddPictureLineFromFile", QStringLiteral("Добавление из файла"));
    btnDeleteLastPicture =
        newButton(gbEditArray, "btnDeleteLastPicture", QStringLiteral("Удалить последнюю"));
    btnClearPictureArray =
        newButton(gbEditArray, "btnClearPictureArray", QStringLiteral("Очистить массив"));

    QGridLayout* grid = groupLayout(
        gbEditArray, {btnAddPictureLineFromFile, btnDeleteLastPicture, btnClearPictureArray});
    grid->addWidget(lblScale, 0, 0);
    grid->addWidget(edtScale, 0, 1);
    grid->addWidget(chbAutoSize, 1, 0, 1, 2, Qt::AlignLeft);
}

void PictureArrayDialog::buildArrayGroup() {
    gbUseArray = named(new QGroupBox(QStringLiteral("Работа с массивом"), this), "GroupBox1");
    lblPicture = named(new QLabel(QStringLiteral("Картинка:"), gbUseArray), "lblPicture");
    edtPictureNumber = newNumberEdit(gbUseArray, "edtPictureNumber", 1, 255, 1);
    lblLeftMargin = named(new QLabel(QStringLiteral("Левый отступ:"), gbUseArray), "lblLeftMargin");
    edtLeftMargin = newNumberEdit(gbUseArray, "edtLeftMargin", 0, 999, 0);
    lblAlignment = named(new QLabel(QStringLiteral("Выравнивание:"), gbUseArray), "Label1");
    cbAlignment = named(new QComboBox(gbUseArray), "cbAlignment");
    // The position in this list is the value that printPicture sends as Alignment: 0 left, 1
    // centre, 2 right. Reordering the items would change the printed result.
    setComboItems(cbAlignment,
                  {QStringLiteral("Лево"), QStringLiteral("Центр"), QStringLiteral("Право")});
    cbAlignment->setFixedWidth(80);
    btnPrintPicture = newButton(gbUseArray, "btnPrintPicture", QStringLiteral("Печать"));
    btnGetStatusPicture = newButton(gbUseArray, "btnGetStatusPicture", QStringLiteral("Состояние"));
    btnGetStatusPictureArray =
        newButton(gbUseArray, "btnGetStatusPictureArray", QStringLiteral("Состояние массива"));

    QGridLayout* grid =
        groupLayout(gbUseArray, {btnPrintPicture, btnGetStatusPicture, btnGetStatusPictureArray});
    grid->addWidget(lblPicture, 0, 0);
    grid->addWidget(edtPictureNumber, 0, 1);
    grid->addWidget(lblLeftMargin, 1, 0);
    grid->addWidget(edtLeftMargin, 1, 1);
    grid->addWidget(lblAlignment, 2, 0);
    grid->addWidget(cbAlignment, 2, 1);
}

void PictureArrayDialog::connectButtons() {
    // Handlers that talk to the driver can raise a device error, so they are connected through
    // connectGuarded. The close button makes no driver call and is connected plainly.
    const auto guarded = [this](QPushButton* button, void (PictureArrayDialog::*handler)()) {
        connectGuarded(button, &QPushButton::clicked, this, handler);
    };
    guarded(btnGetStatusPictureArray, &PictureArrayDialog::showPictureArrayState);
    guarded(btnGetStatusPicture, &PictureArrayDialog::showPictureState);
    guarded(btnAddPictureLineFromFile, &PictureArrayDialog::loadPictureFromFile);
    guarded(btnDeleteLastPicture, &PictureArrayDialog::deleteLastPicture);
    guarded(btnClearPictureArray, &PictureArrayDialog::clearPictureArray);
    guarded(btnPrintPicture, &PictureArrayDialog::printPicture);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void PictureArrayDialog::callStatus(const char* method) const {
    // A result of 1 counts as a failure here, while callAction lets it pass. The method is named
    // by a string, so the compiler won't notice a misspelling.
    if (Driver.call(method) != 0)
        Driver.raiseDeviceError();
}

void PictureArrayDialog::callAction(const char* method) const {
    if (Driver.call(method) < 0)
        Driver.raiseDeviceError();
}

// Reads what the last status call left in PictureState, so it must follow callStatus in the
// handler.
void PictureArrayDialog::addStateLine(const QString& prefix) {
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

void PictureArrayDialog::showPictureArrayState() {
    callStatus("GetStatusPictureArray");
    // The old report is cleared only after the call, so an error raised by callStatus leaves it on
    // screen.
    MInfo->clear();
    MInfo->appendPlainText(QStringLiteral("Свободно байт: %1").arg(Driver.getInt("Count")));
    // After this call PictureNumber is read as the count of pictures, whereas showPictureState
    // writes the same property to choose one.
    MInfo->appendPlainText(
        QStringLiteral("Количество картинок: %1").arg(Driver.getInt("PictureNumber")));
    addStateLine(QStringLiteral("Состояние последней картинки: "));
}

void PictureArrayDialog::showPictureState() {
    // The number must be set before the call, as it selects the picture whose size and state are
    // read below.
    Driver.put("PictureNumber", edtPictureNumber->Value());
    callStatus("GetStatusPicture");
    MInfo->clear();
    MInfo->appendPlainText(QStringLiteral("Ширина: %1").arg(Driver.getInt("Width")));
    MInfo->appendPlainText(QStringLiteral("Высота: %1").arg(Driver.getInt("Height")));
    addStateLine(QStringLiteral("Состояние: "));
}

void PictureArrayDialog::loadPictureFromFile() {
    QFileDialog dialog(this, QString(), QString(), QStringLiteral("BMP files (*.bmp)"));
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    prepareFileDialog(dialog);
    // Cancelling returns before any driver property is written. The check for an empty list
    // protects constFirst, which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Qt reports paths with forward slashes; on Windows this turns them into backslashes for the
    // driver.
    const QString path = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    Driver.put("AutoSize", chbAutoSize->isChecked());
    Driver.put("Scale", edtScale->Value());
    Driver.put("FileName", path);
    Driver.put("ShowProgress", true);
    callAction("AddPictureFromFile");
    // Takes over the number the driver reports after the load, so the state and print buttons work
    // on it without retyping. A raised failure skips this and keeps the old number.
    edtPictureNumber->setValue(Driver.getInt("PictureNumber"));
}

// Sends no parameters and leaves the report and the picture number edit as they were.
void PictureArrayDialog::deleteLastPicture() {
    callAction("DeleteLastPicture");
}

void PictureArrayDialog::clearPictureArray() {
    callAction("ClearPictureArray");
}

void PictureArrayDialog::printPicture() {
    Driver.put("PictureNumber", edtPictureNumber->Value());
    Driver.put("LeftMargin", edtLeftMargin->Value());
    // The index goes to the driver unconverted, which relies on the item order set in
    // buildArrayGroup.
    Driver.put("Alignment", cbAlignment->currentIndex());
    callAction("PrintPicture");
}

// The dialog lives on the stack for the length of exec, and its result is ignored because closing
// it either way changes nothing.
void showPictureArrayManager(const EcrDriver& driver, QWidget* parent) {
    PictureArrayDialog dialog(driver, parent);
    dialog.exec();
}

} // namespace ecr
