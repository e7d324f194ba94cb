/*
 * Shows a modal window whose buttons run barcode array methods on the driver and put the array's
 * state into a read-only memo. The driver works through named properties: a call leaves its
 * results there and the handlers read them back, so a state call has to come before its values are
 * read. The handlers that can change the array end in getArrayState, which keeps the memo in step
 * with the device.
 */
#include "service/BarcodeArrayDialog.h"

#include "controls/IntNumberEdit.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "service/BarcodeEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ecr {

namespace {

QPushButton* newButton(QWidget* parent, const char* name, const QString& text, int width) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // Buttons in a dialog are auto default otherwise, and Enter could then press one that changes
    // the array.
    button->setAutoDefault(false);
    // The given width is a minimum, so a longer caption or a larger font widens the button instead
    // of being cut off.
    button->setMinimumSize(qMax(width, button->sizeHint().width()), 25);
    return button;
}

} // namespace

BarcodeArrayDialog::BarcodeArrayDialog(const EcrDriver& driver, QWidget* parent)
    : QDialog(parent)
    , Driver(driver) {
    setObjectName(QStringLiteral("frmWizard_Service2_3PropBC"));
    // CustomizeWindowHint drops the default title bar hints, which leaves the ones named here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Параметры оборудования"));
    // The connections need the widgets, so building comes first.
    buildControls();
    connectControls();
}

void BarcodeArrayDialog::buildControls() {
    MInfo = new QPlainTextEdit(this);
    MInfo->setObjectName(QStringLiteral("MInfo"));
    MInfo->setReadOnly(true);
    // As the first widget made, the memo would otherwise be the first stop for the keyboard focus.
    MInfo->setFocusPolicy(Qt::NoFocus);
    MInfo->setFixedHeight(91);

    gbEditArray =
        newGroupBox(this, "GroupBox2", QStringLiteral("  Редактирование массива штрихкодов  "));
    btnGetStatusPictureArray = newButton(gbEditArray, "btnGetStatusPictureArray",
                                         QStringLiteral("Состояние массива"), 140);
    btnClearPictureArray =
        newButton(gbEditArray, "btnClearPictureArray", QStringLiteral("Очистить массив"), 140);
    btnDeleteLastPicture =
        newButton(gbEditArray, "btnDeleteLastPicture", QStringLiteral("Удалить последний ШК"), 140);
    btnAddBarcode = newButton(gbEditArray, "btnAddBarcode", QStringLiteral("Добавить ШК..."), 140);
    auto* grid = new QGridLayout(gbEditArray);
    grid->setContentsMargins(12, 8, 9, 9);
    grid->setHorizontalSpacing(28);
    grid->addWidget(btnGetStatusPictureArray, 0, 0);
    grid->addWidget(btnDeleteLastPicture, 0, 1);
    grid->addWidget(btnClearPictureArray, 1, 0);
    grid->addWidget(btnAddBarcode, 1, 1);

    // Kept as the window was designed, hidden: no handler uses the number.
    lblPicture = NewLabel(this, "lblPicture", QStringLiteral("Штрихкод:"));
    lblPicture->hide();
    edtBarcodeNumber = new IntNumberEdit(this);
    edtBarcodeNumber->setObjectName(QStringLiteral("edtBarcodeNumber"));
    edtBarcodeNumber->setMinValue(1);
    edtBarcodeNumber->setMaxValue(255);
    edtBarcodeNumber->setMinBoundCheck(true);
    edtBarcodeNumber->setMaxBoundCheck(true);
    edtBarcodeNumber->setValue(1);
    edtBarcodeNumber->hide();

    btnClose = newButton(this, "btnClose", QStringLiteral("Закрыть"), 104);
    auto* closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 12, 10);
    closeRow->addStretch();
    closeRow->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MInfo);
    layout->addWidget(gbEditArray);
    layout->addStretch();
    layout->addLayout(closeRow);
    // Measured once the layout is filled: the window is 329 by 230, or larger where its contents
    // need it, and cannot be resized by the user.
    setFixedSize(QSize(329, 230).expandedTo(minimumSizeHint()));
}

void BarcodeArrayDialog::connectControls() {
    connectGuarded(btnGetStatusPictureArray, &QPushButton::clicked, this,
                   &BarcodeArrayDialog::getArrayState);
    connectGuarded(btnClearPictureArray, &QPushButton::clicked, this,
                   &BarcodeArrayDialog::clearArray);
    connectGuarded(btnDeleteLastPicture, &QPushButton::clicked, this,
                   &BarcodeArrayDialog::DeleteBarcode);
    connectGuarded(btnAddBarcode, &QPushButton::clicked, this, &BarcodeArrayDialog::addBarcode);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

void BarcodeArrayDialog::callState() {
    if (Driver.call("GetBarcodeArrayState") != 0)
        Driver.raiseDeviceError();
}

void BarcodeArrayDialog::callChange(const char* method) {
    // A positive result is no error for a change: 1 passes, -1 goes to raiseDeviceError.
    if (Driver.call(method) < 0)
        Driver.raiseDeviceError();
}

void BarcodeArrayDialog::getArrayState() {
    // Fetches the state first, as the properties read below hold whatever the last call left in
    // them.
    callState();
    // Both lines are read before the memo changes, so a failed read leaves it as it was.
    const QString freeBytes = QStringLiteral("Свободно байт: %1").arg(Driver.getInt("Count"));
    const QString count = QStringLiteral("Количество ШК: %1").arg(Driver.getInt("PictureNumber"));
    MInfo->setPlainText(freeBytes + QLatin1Char('\n') + count);
}

void BarcodeArrayDialog::clearArray() {
    callChange("ClearBarcodeArray");
    getArrayState();
}

void BarcodeArrayDialog::DeleteBarcode() {
    callState();
    Driver.put("PictureNumber", Driver.getInt("Count"));
    callChange("DeleteBarcode");
    getArrayState();
}

void BarcodeArrayDialog::addBarcode() {
    {
        // The block destroys the editor before the state is read again. The result of exec is not
        // looked at, so the memo is refreshed after a cancel too.
        BarcodeEditor editor(Driver, this);
        editor.exec();
    }
    getArrayState();
}

void showBarcodeArrayManager(const EcrDriver& driver, QWidget* parent) {
    // exec returns when the window is closed, so the manager can live on the stack even though it
    // may have a parent.
    BarcodeArrayDialog manager(driver, parent);
    manager.exec();
}

} // namespace ecr
