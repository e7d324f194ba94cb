/*
 * A modal dialog manages the register's barcode array through named driver methods and properties.
 * Its centre is the state query, which fills driver properties and then the memo; clearing,
 * deleting and adding each end by running it again, so the memo follows the array. Adding is
 * handed to the separate barcode editor, which gets the same driver. The window opens with an
 * empty memo, as no query is made until a button is pressed.
 */
#include "service/Wizard_Service2_3PropBC.h"

#include "controls/ZemIntNumberEdit.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "service/Wizard_Barcode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The given width is only a lower limit: with 140 asked for and a caption needing 155, the button
// gets 155, so a long caption or large font is not cut off.
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Auto-default is on for push buttons in a QDialog; switched off, Enter does not click one of
    // them.
    button->setAutoDefault(false);
    button->setMinimumSize(qMax(width, button->sizeHint().width()), 25);
    return button;
}

} // namespace

TfrmWizard_Service2_3PropBC::TfrmWizard_Service2_3PropBC(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_Service2_3PropBC"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Параметры оборудования"));
    // The controls must exist before connectControls, which uses the button pointers set here.
    buildControls();
    connectControls();
}

void TfrmWizard_Service2_3PropBC::buildControls() {
    MInfo = new QPlainTextEdit(this);
    MInfo->setObjectName(QStringLiteral("MInfo"));
    MInfo->setReadOnly(true);
    MInfo->setFocusPolicy(Qt::NoFocus);
    MInfo->setFixedHeight(91);

    GroupBox2 =
        NewGroupBox(this, "GroupBox2", QStringLiteral("  Редактирование массива штрихкодов  "));
    btnGetStatusPictureArray =
        NewButton(GroupBox2, "btnGetStatusPictureArray", QStringLiteral("Состояние массива"), 140);
    btnClearPictureArray =
        NewButton(GroupBox2, "btnClearPictureArray", QStringLiteral("Очистить массив"), 140);
    btnDeleteLastPicture =
        NewButton(GroupBox2, "btnDeleteLastPicture", QStringLiteral("Удалить последний ШК"), 140);
    btnAddBarcode = NewButton(GroupBox2, "btnAddBarcode", QStringLiteral("Добавить ШК..."), 140);
    auto* grid = new QGridLayout(GroupBox2);
    grid->setContentsMargins(12, 8, 9, 9);
    grid->setHorizontalSpacing(28);
    grid->addWidget(btnGetStatusPictureArray, 0, 0);
    grid->addWidget(btnDeleteLastPicture, 0, 1);
    grid->addWidget(btnClearPictureArray, 1, 0);
    grid->addWidget(btnAddBarcode, 1, 1);

    // Kept as the window was designed, hidden: no handler uses the number.
    lblPicture = NewLabel(this, "lblPicture", QStringLiteral("Штрихкод:"));
    // Neither this label nor the number field is in a layout, so without hide they would show at
    // the window's top left corner, over the memo.
    lblPicture->hide();
    edtBarcodeNumber = new TZemIntNumberEdit(this);
    edtBarcodeNumber->setObjectName(QStringLiteral("edtBarcodeNumber"));
    edtBarcodeNumber->setMinValue(1);
    edtBarcodeNumber->setMaxValue(255);
    edtBarcodeNumber->setMinBoundCheck(true);
    edtBarcodeNumber->setMaxBoundCheck(true);
    edtBarcodeNumber->setValue(1);
    edtBarcodeNumber->hide();

    btnClose = NewButton(this, "btnClose", QStringLiteral("Закрыть"), 104);
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 12, 10);
    closeRow->addStretch();
    closeRow->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MInfo);
    layout->addWidget(GroupBox2);
    layout->addStretch();
    layout->addLayout(closeRow);
    // Must come after the layout is filled, since the size hint is taken from it. The larger value
    // wins in each direction: a hint of 340 by 210 gives a window of 340 by 230.
    setFixedSize(QSize(329, 230).expandedTo(minimumSizeHint()));
}

void TfrmWizard_Service2_3PropBC::connectControls() {
    // GetArrayState serves both as this button's slot and as the closing step of the other three
    // handlers.
    connectGuarded(btnGetStatusPictureArray, &QPushButton::clicked, this,
                   &TfrmWizard_Service2_3PropBC::GetArrayState);
    connectGuarded(btnClearPictureArray, &QPushButton::clicked, this,
                   &TfrmWizard_Service2_3PropBC::ClearArray);
    connectGuarded(btnDeleteLastPicture, &QPushButton::clicked, this,
                   &TfrmWizard_Service2_3PropBC::DeleteBarcode);
    connectGuarded(btnAddBarcode, &QPushButton::clicked, this,
                   &TfrmWizard_Service2_3PropBC::btnAddBarcodeClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmWizard_Service2_3PropBC::callState() {
    // Besides the check, the call refreshes the Count and PictureNumber properties that its
    // callers read next.
    if (Driver.call("GetBarcodeArrayState") != 0)
        Driver.raiseDeviceError();
}

void TfrmWizard_Service2_3PropBC::callChange(const char* method) {
    // A positive result passes here, although callState would treat the same number as an error.
    if (Driver.call(method) < 0)
        Driver.raiseDeviceError();
}

void TfrmWizard_Service2_3PropBC::GetArrayState() {
    // The query comes first; without it the properties below would hold whatever an earlier call
    // left in them.
    callState();
    // Both lines are read before the memo changes, so a failed read leaves it as it was.
    const QString freeBytes = QStringLiteral("Свободно байт: %1").arg(Driver.getInt("Count"));
    const QString count = QStringLiteral("Количество ШК: %1").arg(Driver.getInt("PictureNumber"));
    // Replaces the whole text in one step, so repeated queries do not pile up lines.
    MInfo->setPlainText(freeBytes + QLatin1Char('\n') + count);
}

void TfrmWizard_Service2_3PropBC::ClearArray() {
    callChange("ClearBarcodeArray");
    // Queries the register again instead of assuming zero, so the free space shown is the reported
    // one.
    GetArrayState();
}

void TfrmWizard_Service2_3PropBC::DeleteBarcode() {
    callState();
    Driver.put("PictureNumber", Driver.getInt("Count"));
    callChange("DeleteBarcode");
    // A second query is needed because the values read before the deletion no longer describe the
    // array.
    GetArrayState();
}

void TfrmWizard_Service2_3PropBC::btnAddBarcodeClick() {
    {
        // The inner block destroys the editor before the state is read again.
        TfrmWizard_Barcode editor(Driver, this);
        editor.exec();
    }
    // Runs however the editor was closed, as its result is not looked at; the array may have
    // changed while it was open.
    GetArrayState();
}

void ShowBarcodeArrayManager(const EcrDriver& driver, QWidget* parent) {
    TfrmWizard_Service2_3PropBC manager(driver, parent);
    // Returns only when the manager is closed.
    manager.exec();
}
