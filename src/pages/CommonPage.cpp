#include "pages/CommonPage.h"

#include "controls/InputFilters.h"
#include "controls/IntNumberEdit.h"
#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "framework/ControlHelpers.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ecr {

namespace {

// The cash drawer value: bit 0 opens the drawer; bit 1, on model 51 only,
// ignores a drawer that does not open while the register runs on its battery.
constexpr int OpenDrawer = 1;
constexpr int IgnoreDrawerError = 2;
constexpr int BatteryDrawerModel = 51;

constexpr int ShortPasswordModel = 118;
constexpr int MinimumPasswordLength = 4;

// A whole number kept in a plain edit: no minus, no fraction, never empty.
void attachDigitsFilter(QLineEdit* edit, int digits, bool leadingZeros) {
    new NumericFilter(edit, {.maxIntDigits = digits, .allowLeadingZeros = leadingZeros});
}

QStringList cutItems(const SettingsPage& page) {
    const QString full = QStringLiteral("Полностью");
    const QString partial = QStringLiteral("Не полностью");
    QStringList items = {QStringLiteral("Нет")};
    if (page.isModel({13}))
        items << full << partial;
    else if (page.isModel({20, 23}))
        items << partial;
    else if (isPrintSetBModel(page.Model()))
        items << partial << full;
    else
        items << full;
    return items;
}

QStringList modeItems(const SettingsPage& page) {
    QStringList items = {QStringLiteral("Для торговли")};
    if (page.isModel({14, 27}))
        items << QStringLiteral("Для сферы услуг") << QStringLiteral("Для отелей и ресторанов")
              << QStringLiteral("Для нефтеторговли");
    return items;
}

QWidget* row(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return panel;
}

} // namespace

CommonPage::CommonPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_CommonProp_2_3"));
    buildControls();
    layOut();
    setUpControls();
    declareSettings();
    watchPasswordExit();
}

void CommonPage::declareSettings() {
    settings.indexList(40, lblPrinter, cbPrinter);
    settings.checkBox(215, chkDenyCut);
    settings.checkBox(271, chkDenyCutReceipt);
    settings.checkBox(272, chkDenyCutReport);
    settings.indexList(51, lblCut, cbCut);
    settings.indexList(8, lblMode, cbMode);
    settings.number(0, lblECRNumber, lveECRNumber);
    settings.caption(121, lblAccessPassword, edtAccessPassword);
    settings.checkBox(55, chkIncassation);
    settings.checkBox(58, chkReceiptCounterToZero);
    settings.integerText(202, lblTechProgon, edtTechProgonPeriod);
    settings.integerText(203, lblTechProgon, edtTechProgonCount);
    settings.integerText(205, lblMaxEKLZIdle, edtMaxEKLZIdle);
    settings.checkBox(54, chkWeightSensors);
    settings.valueList(256, lblSDCard, cbSDCard).editorFirst();
    settings
        .custom(
            1, [this](const SettingsAccessor& access) { readCashDrawer(access); },
            [this](const SettingsAccessor& access) { writeCashDrawer(access); })
        .describedAs(RowKind::BitField, SettingSelector::Value, {46}, {chkMoneyHandler})
        // Whether the drawer opens is offered even when the register did not
        // answer it, except by the two models without a drawer.
        .afterRead([this] {
            chkMoneyHandler->setEnabled(!isModel({82, 84}));
        });
    settings.bitField(258, lblErrSound, {{0, cbProtocolErrors}, {1, cbPaperOut}, {2, cbSwitchOn}});
    settings.checkBox(269, chkAutoReportZ);
    settings.checkBox(270, chkPowerOff, CheckRule::One);
    settings.checkBox(273, chkCutAfterHeader, CheckRule::One);
    settings.indexList(326, lblCashControl, cbxCashControl);
    settings.checkBox(343, chkEJWorking, CheckRule::One);

    settings.writeOrder({40,  46,  51,  215, 271, 272, 8,   0,   121, 55,  58,
                         202, 203, 205, 54,  256, 326, 258, 269, 270, 273, 343});
}

void CommonPage::buildControls() {
    scrollArea = newScrollBox(this, "ScrollBox1");
    content = newPanel(scrollArea, "Panel1");
    QWidget* p = content;
    lblECRNumber = NewLabel(p, "lblECRNumber", QStringLiteral("Номер ККТ в магазине:"));
    lveECRNumber = newIntNumberEdit(p, "lveECRNumber", 3, 0, 255, 0, true);
    lblMode = NewLabel(p, "lblMode", QStringLiteral("Режим работы ККТ:"));
    cbMode = newDropDownList(p, "cbMode");
    lblCut = NewLabel(p, "lblCut", QStringLiteral("Отрезка:"));
    cbCut = newDropDownList(p, "cbCut");
    lblPrinter = NewLabel(p, "lblPrinter", QStringLiteral("Работа с принтером ПД :"));
    cbPrinter = newDropDownList(p, "cbPrinter");
    lblAccessPassword =
        NewLabel(p, "lblAccessPassword", QStringLiteral("Пароль для доступа к ККТ:"));
    edtAccessPassword = newEdit(p, "edtAccessPassword");
    edtAccessPassword->setEchoMode(QLineEdit::Password);
    lblTechProgon =
        NewLabel(p, "lblTechProgon", QStringLiteral("Тестовый прогон (период, сек / кол-во):"));
    edtTechProgonPeriod = newEdit(p, "edtTechProgonPeriod");
    lblPeriodSlash = NewLabel(p, "Label1", QStringLiteral("/"));
    edtTechProgonCount = newEdit(p, "edtTechProgonCount");
    lblMaxEKLZIdle =
        NewLabel(p, "lblMaxEKLZIdle", QStringLiteral("Макс. время простоя ЭКЛЗ, часов:"));
    edtMaxEKLZIdle = newEdit(p, "edtMaxEKLZIdle");
    chkMoneyHandler = newCheckBox(p, "chkMoneyHandler", QStringLiteral("Открывать денежный ящик"));
    chkIncassation = newCheckBox(p, "chkIncassation", QStringLiteral("Производить инкассацию"));
    chkIgnoreDraverError = newCheckBox(p, "chkIgnoreDraverError",
                                       QStringLiteral("Игнор. ошибку откр. ДЯ при раб. от АКБ"));
    chkWeightSensors = newCheckBox(p, "chkWeightSensors", QStringLiteral("Весовые датчики"));
    lblErrSound = NewLabel(p, "lblErrSound", QStringLiteral("Звуковой сигнал при:"));
    lblSDCard = NewLabel(p, "lblSDCard", QStringLiteral("SD-карта:"));
    cbSDCard = newDropDownList(p, "cbSDCard");
    cbProtocolErrors = newCheckBox(p, "cbProtocolErrors", QStringLiteral("протокольных ошибках"));
    chkReceiptCounterToZero =
        newCheckBox(p, "chkReceiptCounterToZero", QStringLiteral("Обнулять счетчик чеков"));
    cbPaperOut = newCheckBox(p, "cbPaperOut", QStringLiteral("конце бумаги/открытии крышки"));
    chkDenyCut = newCheckBox(p, "chkDenyCut", QStringLiteral("Запретить отрезку"));
    cbSwitchOn = newCheckBox(p, "cbSwitchOn", QStringLiteral("включении ККТ"));
    chkDenyCutReceipt =
        newCheckBox(p, "chkDenyCutReceipt", QStringLiteral("Запретить отрезку чеков"));
    // Two lines, as the column is narrow.
    chkAutoReportZ = newCheckBox(p, "chkAutoReportZ",
                                 QStringLiteral("Автоматическое снятие отчета по секциям\n"
                                                "перед отчетом с гашением"));
    chkDenyCutReport =
        newCheckBox(p, "chkDenyCutReport", QStringLiteral("Запретить отрезку отчетов"));
    chkCutAfterHeader = newCheckBox(p, "chkCutAfterHeader", QStringLiteral("Отрезка после клише"));
    chkPowerOff = newCheckBox(p, "chkPowerOff", QStringLiteral("Программное отключение"));
    lblCashControl = NewLabel(p, "lblCashControl", QStringLiteral("Контроль наличности:"));
    cbxCashControl = newDropDownList(p, "cbxCashControl");
    chkEJWorking = newCheckBox(p, "chkEJWorking", QStringLiteral("Работа с ЭЖ"));
}

void CommonPage::layOut() {
    constexpr int EditorWidth = 194;
    constexpr int Indent = 16;
    for (QWidget* editor : {static_cast<QWidget*>(lveECRNumber), static_cast<QWidget*>(cbMode),
                            static_cast<QWidget*>(cbCut), static_cast<QWidget*>(cbPrinter),
                            static_cast<QWidget*>(edtAccessPassword)})
        editor->setFixedWidth(EditorWidth);
    edtTechProgonPeriod->setFixedWidth(91);
    edtTechProgonCount->setFixedWidth(87);
    edtMaxEKLZIdle->setFixedWidth(92);
    cbSDCard->setMinimumWidth(135);
    cbxCashControl->setMinimumWidth(105);
    QFont slash = lblPeriodSlash->font();
    slash.setPixelSize(13);
    lblPeriodSlash->setFont(slash);
    for (QCheckBox* sound : {cbProtocolErrors, cbPaperOut, cbSwitchOn})
        sound->setContentsMargins(Indent, 0, 0, 0);

    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(12);
    int r = 0;
    const auto pair = [&](QWidget* left, QWidget* right) {
        grid->addWidget(left, r, 0);
        if (right)
            grid->addWidget(right, r, 1);
        ++r;
    };
    pair(lblECRNumber, lveECRNumber);
    pair(lblMode, cbMode);
    pair(lblCut, cbCut);
    pair(lblPrinter, cbPrinter);
    pair(lblAccessPassword, edtAccessPassword);
    pair(lblTechProgon, row(content, {edtTechProgonPeriod, lblPeriodSlash, edtTechProgonCount}));
    pair(lblMaxEKLZIdle, row(content, {edtMaxEKLZIdle}));
    pair(chkMoneyHandler, chkIncassation);
    pair(chkIgnoreDraverError, chkWeightSensors);
    pair(lblErrSound, row(content, {lblSDCard, cbSDCard}));
    pair(cbProtocolErrors, chkReceiptCounterToZero);
    pair(cbPaperOut, chkDenyCut);
    pair(cbSwitchOn, chkDenyCutReceipt);
    pair(chkAutoReportZ, chkDenyCutReport);
    pair(chkCutAfterHeader, chkPowerOff);
    pair(row(content, {lblCashControl, cbxCashControl}), nullptr);
    pair(chkEJWorking, nullptr);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(0, 1);

    scrollArea->setWidget(content);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scrollArea);
}

void CommonPage::setUpControls() {
    setComboItems(cbCut, cutItems(*this));
    setComboItems(cbMode, modeItems(*this));
    setComboItems(cbPrinter, {QStringLiteral("Запрещена"), QStringLiteral("Разрешена")});
    lveECRNumber->setMaxValue((Model() & 0xFF) < 15 ? 99 : 255);
    attachDigitsFilter(edtAccessPassword, 4, true);
    attachDigitsFilter(edtTechProgonPeriod, 4, false);
    attachDigitsFilter(edtTechProgonCount, 4, false);
    attachDigitsFilter(edtMaxEKLZIdle, 2, false);
    // Registers 42 and 43 keep the idle limit without showing it; it is still
    // read and written.
    const bool showIdle = !isModel({42, 43});
    edtMaxEKLZIdle->setVisible(showIdle);
    lblMaxEKLZIdle->setVisible(showIdle);
    addComboValue(cbSDCard, QStringLiteral("Не использовать"), 0);
    addComboValue(cbSDCard, QStringLiteral("Легкий режим"), 1);
    addComboValue(cbSDCard, QStringLiteral("Жёсткий режим"), 3);
    setComboItems(cbxCashControl, {QStringLiteral("Включить"), QStringLiteral("Отключить")});
    setItemIndexQuietly(cbxCashControl, 0);
}

void CommonPage::readCashDrawer(const SettingsAccessor& access) {
    const bool batteryModel = isModel({BatteryDrawerModel});
    chkIgnoreDraverError->setEnabled(batteryModel);
    const int value = roundToInt(readValueFor(access, 46, {chkMoneyHandler}));
    setCheckedQuietly(chkMoneyHandler, value == 1 || value == 3);
    if (batteryModel)
        setCheckedQuietly(chkIgnoreDraverError, value == 2 || value == 3);
}

void CommonPage::writeCashDrawer(const SettingsAccessor& access) const {
    int value = chkMoneyHandler->isChecked() ? OpenDrawer : 0;
    if (isModel({BatteryDrawerModel}) && chkIgnoreDraverError->isChecked())
        value += IgnoreDrawerError;
    access.setValueByPurpose(46, value);
}

void CommonPage::watchPasswordExit() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving for another window (a message box, another program), for
        // "Отмена", which discards the page anyway, or because the page went
        // out of sight (another tab, a read pass) is not checked.
        if (old != edtAccessPassword || !now || now->window() != window() ||
            NumberEdit::skipsValidation(now) || !edtAccessPassword->isVisible())
            return;
        runGuarded([this] { checkAccessPassword(); });
    });
}

void CommonPage::checkAccessPassword() {
    if (!isModel({ShortPasswordModel}) || edtAccessPassword->text().size() >= MinimumPasswordLength)
        return;
    edtAccessPassword->setFocus();
    throw EcrError(QStringLiteral("Длина пароля должна составлять не менее 4-х сиволов!"));
}

} // namespace ecr
