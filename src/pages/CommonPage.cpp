/*
 * Builds the page of general register settings. The constructor creates each control, puts it in a
 * grid cell and binds it to a numbered setting, either in one call on the cell or by hand where
 * several widgets share a cell. The inherited passes then move the values, and the order of
 * writing is given separately from the layout. Two things go beyond the table: the cash drawer,
 * where two check boxes share one number, and the access password, whose length is checked when
 * the focus leaves its editor.
 */
#include "pages/CommonPage.h"

#include "controls/InputFilters.h"
#include "controls/IntNumberEdit.h"
#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "framework/ControlHelpers.h"
#include "framework/SettingsForm.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace ecr {

namespace {

// The cash drawer value: bit 0 opens the drawer; bit 1, on model 51 only,
// ignores a drawer that does not open while the register runs on its battery.
constexpr int OpenDrawer = 1;
constexpr int IgnoreDrawerError = 2;
constexpr int BatteryDrawerModel = 51;

// On this model alone a password of fewer than four characters is refused; see
// checkAccessPassword.
constexpr int ShortPasswordModel = 118;
constexpr int MinimumPasswordLength = 4;

constexpr int EditorWidth = 194;
constexpr int SoundIndent = 16;

// A whole number kept in a plain edit: no minus, no fraction, never empty.
void attachDigitsFilter(QLineEdit* edit, int digits, bool leadingZeros) {
    new NumericFilter(edit, {.maxIntDigits = digits, .allowLeadingZeros = leadingZeros});
}

// The setting is bound to the position of an item, so the order here is part of its meaning.
// Position 1 is "Полностью" on model 13 but "Не полностью" on models 20 and 23 and on the print
// set B models. Reordering a branch would change what the register is told to do.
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

// Models other than 14 and 27 have a single mode, so their list holds only position 0.
QStringList modeItems(const SettingsPage& page) {
    QStringList items = {QStringLiteral("Для торговли")};
    if (page.isModel({14, 27}))
        items << QStringLiteral("Для сферы услуг") << QStringLiteral("Для отелей и ресторанов")
              << QStringLiteral("Для нефтеторговли");
    return items;
}

// Widgets side by side in one cell, at its left.
QWidget* sideBySide(FormSection& section, std::initializer_list<QWidget*> widgets) {
    // Adding a widget to the layout makes the panel its parent, so the panel owns it from then on,
    // whatever parent it was created with. The stretch at the end takes the spare width and keeps
    // the widgets at the left.
    auto* panel = new QWidget(section.widget());
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return panel;
}

// Leading zeros are refused here because these fields hold numbers; the password editor uses the
// filter directly in order to allow them.
QLineEdit* digitsEdit(FormSection& section, const char* name, int digits, int width) {
    QLineEdit* edit = newEdit(section.widget(), name);
    attachDigitsFilter(edit, digits, false);
    edit->setFixedWidth(width);
    return edit;
}

// Places the box in the left column and returns it, so that the caller can tie it to its bit of
// the sound setting.
QCheckBox* soundBox(FormSection& section, int row, const char* name, const QString& text) {
    QCheckBox* box = newCheckBox(section.widget(), name, text);
    box->setContentsMargins(SoundIndent, 0, 0, 0);
    section.putInCell(row, 0, box);
    return box;
}

} // namespace

CommonPage::CommonPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_CommonProp_2_3"));

    SettingsForm form(this, settings,
                      {.layout = FormLayout::Stacked, .margins = QMargins(), .emptyBelow = false});
    FormSection& grid = form.scrollPanel("ScrollBox1", "Panel1",
                                         {.margins = QMargins(8, 8, 8, 8),
                                          .listsFitItems = false,
                                          .rowSpacing = 4,
                                          .columnSpacing = 12});
    QWidget* p = grid.widget();

    // The calls do not follow the rows of the grid. Each one names its own row and column, so a
    // control is moved by changing those numbers, with care for cells already taken further down.
    grid.cell(3, 0)
        .indexList(40, "lblPrinter", "Работа с принтером ПД :", "cbPrinter",
                   {QStringLiteral("Запрещена"), QStringLiteral("Разрешена")})
        .editor->setFixedWidth(EditorWidth);
    grid.cell(11, 1).oneLineCheckBox(215, "chkDenyCut", "Запретить отрезку");
    grid.cell(12, 1).oneLineCheckBox(271, "chkDenyCutReceipt", "Запретить отрезку чеков");
    grid.cell(13, 1).oneLineCheckBox(272, "chkDenyCutReport", "Запретить отрезку отчетов");
    grid.cell(2, 0)
        .indexList(51, "lblCut", "Отрезка:", "cbCut", cutItems(*this))
        .editor->setFixedWidth(EditorWidth);
    grid.cell(1, 0)
        .indexList(8, "lblMode", "Режим работы ККТ:", "cbMode", modeItems(*this))
        .editor->setFixedWidth(EditorWidth);
    auto* number = grid.cell(0, 0)
                       .number(0, "lblECRNumber", "Номер ККТ в магазине:",
                               newIntNumberEdit(p, "lveECRNumber", 3, 0, 255, 0, true))
                       .editor;
    // The number is limited to 99 when the low byte of the model is below 15, and to 255
    // otherwise. Model 269 (256 + 13), for instance, has the low byte 13 and is limited to 99.
    number->setMaxValue((Model() & 0xFF) < 15 ? 99 : 255);
    number->setFixedWidth(EditorWidth);
    // Kept in a member because the focus watcher and the length check use this editor after
    // construction.
    edtAccessPassword =
        grid.cell(4, 0)
            .textEdit(121, "lblAccessPassword", "Пароль для доступа к ККТ:", "edtAccessPassword")
            .editor;
    edtAccessPassword->setEchoMode(QLineEdit::Password);
    // Leading zeros must be allowed: the password is handled as text, so "0012" is a password of
    // four characters and not the number 12.
    attachDigitsFilter(edtAccessPassword, 4, true);
    edtAccessPassword->setFixedWidth(EditorWidth);
    grid.cell(7, 1).oneLineCheckBox(55, "chkIncassation", "Производить инкассацию");
    grid.cell(10, 1).oneLineCheckBox(58, "chkReceiptCounterToZero", "Обнулять счетчик чеков");

    // The test run: its period and its count beside one label.
    QLabel* testRun =
        NewLabel(p, "lblTechProgon", QStringLiteral("Тестовый прогон (период, сек / кол-во):"));
    QLineEdit* period = digitsEdit(grid, "edtTechProgonPeriod", 4, 91);
    QLabel* slash = NewLabel(p, "Label1", QStringLiteral("/"));
    QFont slashFont = slash->font();
    slashFont.setPixelSize(13);
    slash->setFont(slashFont);
    QLineEdit* count = digitsEdit(grid, "edtTechProgonCount", 4, 87);
    grid.putInCell(5, 0, testRun);
    grid.putInCell(5, 1, sideBySide(grid, {period, slash, count}));
    // The period and the count are two separate settings, 202 and 203, that share one label.
    settings.integerText(202, testRun, period);
    settings.integerText(203, testRun, count);

    // Registers 42 and 43 keep the idle limit without showing it; it is
    // still read and written.
    QLabel* idleLabel =
        NewLabel(p, "lblMaxEKLZIdle", QStringLiteral("Макс. время простоя ЭКЛЗ, часов:"));
    QLineEdit* idle = digitsEdit(grid, "edtMaxEKLZIdle", 2, 92);
    grid.putInCell(6, 0, idleLabel);
    grid.putInCell(6, 1, sideBySide(grid, {idle}));
    settings.integerText(205, idleLabel, idle);
    idleLabel->setVisible(!isModel({42, 43}));
    idle->setVisible(!isModel({42, 43}));

    grid.cell(8, 1).oneLineCheckBox(54, "chkWeightSensors", "Весовые датчики");

    QLabel* sdLabel = NewLabel(p, "lblSDCard", QStringLiteral("SD-карта:"));
    QComboBox* sdCard = newDropDownList(p, "cbSDCard");
    // The modes are stored as 0, 1 and 3. The third item sits at position 2 but stands for 3, so
    // the list is bound with valueList; indexList would not fit.
    addComboValue(sdCard, QStringLiteral("Не использовать"), 0);
    addComboValue(sdCard, QStringLiteral("Легкий режим"), 1);
    addComboValue(sdCard, QStringLiteral("Жёсткий режим"), 3);
    sdCard->setMinimumWidth(135);
    grid.putInCell(9, 1, sideBySide(grid, {sdLabel, sdCard}));
    settings.valueList(256, sdLabel, sdCard).editorFirst();

    // Neither box has a setting of its own. Both belong to setting 46, which is why they are
    // created by hand and read and written by one custom row.
    chkMoneyHandler = newCheckBox(p, "chkMoneyHandler", QStringLiteral("Открывать денежный ящик"));
    chkIgnoreDraverError = newCheckBox(p, "chkIgnoreDraverError",
                                       QStringLiteral("Игнор. ошибку откр. ДЯ при раб. от АКБ"));
    grid.putInCell(7, 0, chkMoneyHandler);
    grid.putInCell(8, 0, chkIgnoreDraverError);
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

    QLabel* sound = NewLabel(p, "lblErrSound", QStringLiteral("Звуковой сигнал при:"));
    grid.putInCell(9, 0, sound);
    // Each pair is a bit number and its box, so the boxes add 1, 2 and 4: ticking only the paper
    // and power-on boxes gives 2 + 4 = 6.
    settings.bitField(258, sound,
                      {{0, soundBox(grid, 10, "cbProtocolErrors", "протокольных ошибках")},
                       {1, soundBox(grid, 11, "cbPaperOut", "конце бумаги/открытии крышки")},
                       {2, soundBox(grid, 12, "cbSwitchOn", "включении ККТ")}});

    // Two lines, as the column is narrow.
    grid.cell(13, 0).oneLineCheckBox(269, "chkAutoReportZ",
                                     "Автоматическое снятие отчета по секциям\n"
                                     "перед отчетом с гашением");
    grid.cell(14, 1).oneLineCheckBox(270, "chkPowerOff", "Программное отключение", CheckRule::One);
    grid.cell(14, 0).oneLineCheckBox(273, "chkCutAfterHeader", "Отрезка после клише",
                                     CheckRule::One);

    QLabel* cashLabel = NewLabel(p, "lblCashControl", QStringLiteral("Контроль наличности:"));
    QComboBox* cash = newDropDownList(p, "cbxCashControl");
    // The position is the value, so 0 means that control is on and 1 that it is off, the opposite
    // of a usual check box. The items must not be swapped.
    setComboItems(cash, {QStringLiteral("Включить"), QStringLiteral("Отключить")});
    setItemIndexQuietly(cash, 0);
    cash->setMinimumWidth(105);
    grid.putInCell(15, 0, sideBySide(grid, {cashLabel, cash}));
    settings.indexList(326, cashLabel, cash);

    grid.cell(16, 0).oneLineCheckBox(343, "chkEJWorking", "Работа с ЭЖ", CheckRule::One);

    // Lists every setting bound above exactly once, in the order in which they are to be written.
    // That order differs from the order of the calls: the cash drawer, 46, is bound late but
    // stands second. A newly bound setting needs its place here too.
    settings.writeOrder({40,  46,  51,  215, 271, 272, 8,   0,   121, 55,  58,
                         202, 203, 205, 54,  256, 326, 258, 269, 270, 273, 343});
    watchPasswordExit();
}
// Splits setting 46 into the two boxes. On model 51 the value 3 ticks both and 2 ticks only the
// second; on other models the second box is disabled and its tick is left alone. The tests compare
// whole values and not bits, so a number outside 0 to 3 ticks nothing.
void CommonPage::readCashDrawer(const SettingsAccessor& access) {
    const bool batteryModel = isModel({BatteryDrawerModel});
    // Done before the device is asked, so the box is enabled or disabled correctly even if the
    // read raises an error.
    chkIgnoreDraverError->setEnabled(batteryModel);
    const int value = roundToInt(readValueFor(access, 46, {chkMoneyHandler}));
    setCheckedQuietly(chkMoneyHandler, value == 1 || value == 3);
    if (batteryModel)
        setCheckedQuietly(chkIgnoreDraverError, value == 2 || value == 3);
}

// The reverse of readCashDrawer: on model 51 both boxes ticked give 1 + 2 = 3. The model is tested
// again, so on other models the second box cannot add its bit and the value is 0 or 1.
void CommonPage::writeCashDrawer(const SettingsAccessor& access) const {
    int value = chkMoneyHandler->isChecked() ? OpenDrawer : 0;
    if (isModel({BatteryDrawerModel}) && chkIgnoreDraverError->isChecked())
        value += IgnoreDrawerError;
    access.setValueByPurpose(46, value);
}

// Listens to the application and not to the editor, because the decision needs both the widget
// that lost the focus and the one that received it. Passing the page as context ends the
// connection when the page is destroyed.
void CommonPage::watchPasswordExit() {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Leaving for another window (a message box, another program), for
        // "Отмена", which discards the page anyway, or because the page went
        // out of sight (another tab, a read pass) is not checked.
        if (old != edtAccessPassword || !now || now->window() != window() ||
            NumberEdit::skipsValidation(now) || !edtAccessPassword->isVisible())
            return;
        // The check reports a short password by throwing, and an exception must not escape into
        // Qt's signal delivery.
        runGuarded([this] { checkAccessPassword(); });
    });
}

// On model 118 an empty password is refused as well, since its length is 0; other models accept
// any length the editor allows.
void CommonPage::checkAccessPassword() {
    if (!isModel({ShortPasswordModel}) || edtAccessPassword->text().size() >= MinimumPasswordLength)
        return;
    // Must come before the throw, which ends the method. Returning the focus does not start the
    // check again, because this time the password editor is the widget that gains the focus, not
    // the one that loses it.
    edtAccessPassword->setFocus();
    throw EcrError(QStringLiteral("Длина пароля должна составлять не менее 4-х сиволов!"));
}

} // namespace ecr
