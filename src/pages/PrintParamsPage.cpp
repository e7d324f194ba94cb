/*
 * Builds the page of the print mechanism's settings as one column of drop-down lists, each tied to
 * the number of a register setting. The helpers at the top supply the items: fixed tables where
 * the choices are the same for all models, and functions that ask the page for its model where the
 * range differs. Items carry their own codes, since for several lists the code is not the
 * position. The constructor declares the rows in reading order and passes the order on the screen
 * separately.
 */
#include "pages/PrintParamsPage.h"

#include "framework/SettingsForm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>

namespace ecr {

namespace {

constexpr int ListWidth = 176;
// Well above the 15 items of the lists that use it, so they open without scrolling; a QComboBox
// shows 10 by default.
constexpr int LongListItems = 50;
// Wide enough for the longest font's text.
constexpr int FontsDropDownWidth = 218;

const ValueItems StationModes = {{QStringLiteral("Быстрая"), 0},
                                 {QStringLiteral("Качественная"), 1}};
// The codes are 1 and 4, not positions: picking the second item writes 4. The first item, sent
// when the register lacks the setting, writes 1.
const ValueItems FiscalStations = {{QStringLiteral("Чековая лента"), 1},
                                   {QStringLiteral("Подкладной документ"), 4}};
const ValueItems SlipActions = {{QStringLiteral("Не пром. и не осв."), 0},
                                {QStringLiteral("Не пром. и осв."), 1},
                                {QStringLiteral("Пром. вперед и осв."), 2},
                                {QStringLiteral("Пром. назад и осв."), 3}};
// Zero means that the sensor is used, so the code reads the other way round from a plain on/off
// flag. Being first, it is also the item sent for a missing setting.
const ValueItems SensorItems = {{QStringLiteral("Использовать"), 0},
                                {QStringLiteral("Не использовать"), 1}};
const ValueItems WrapItems = {{QStringLiteral("на разных строках"), 0},
                              {QStringLiteral("Если не умещается, переносить"), 1},
                              {QStringLiteral("Если не умещается, обрезать"), 2}};
// Codes start at 1 and match the number that opens each text, so the item at position 0 writes 1.
const ValueItems DetailFonts = {{QStringLiteral("1 - 12х24 пикселя"), 1},
                                {QStringLiteral("2 - 12х20 пикселей"), 2},
                                {QStringLiteral("3 - 12х16 пикселей"), 3},
                                {QStringLiteral("4 - 12х10 пикселей"), 4},
                                {QStringLiteral("5 - 12х10 пикселей (аналогичен шрифту 4)"), 5},
                                {QStringLiteral("6 - 10х14 пикселей"), 6},
                                {QStringLiteral("7 - 9х14 пикселей"), 7}};

// From the best quality to the highest speed: 8 modes on model 30, 4 on 32, else 2.
ValueItems printModes(const SettingsPage& page) {
    // Each result must be at least 2: with a single mode the two captions below would land on the
    // same item, and an empty list has no first or last.
    const int modes = page.isModel({30}) ? 8 : page.isModel({32}) ? 4 : 2;
    ValueItems items = numberItems(1, modes);
    // Only the texts of the two ends change, their codes stay. For model 32 the items read 1 with
    // the quality note, 2, 3, and 4 with the speed note, and still write 1 to 4.
    items.first().text = QStringLiteral("1 (Макс. качество)");
    items.last().text = QStringLiteral("%1(Макс. скорость)").arg(modes);
    return items;
}

ValueItems intervals(const SettingsPage& page) {
    // Intervals start at 1, so zero cannot be picked: 1 to 4 on model 32, 1 to 15 elsewhere.
    return numberItems(1, page.isModel({32}) ? 4 : 15);
}

ValueItems leftMargins(const SettingsPage& page) {
    // The widest margin in characters. No model stands in two of the groups, so the order of the
    // tests does not matter; a model named in none gets 40.
    const int widest = page.isModel({32})               ? 16
                       : page.isModel({47})             ? 24
                       : page.isModel({51, 52, 54, 75}) ? 32
                       : page.isModel({53})             ? 8
                                                        : 40;
    // Zero, no margin, is an item too: a widest margin of 16 gives 17 items, and here the position
    // equals the code.
    return numberItems(0, widest);
}

// The list drops down with up to LongListItems items.
void showManyItems(const FormRow<QComboBox>& row) {
    row.editor->setMaxVisibleItems(LongListItems);
}

} // namespace

PrintParamsPage::PrintParamsPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_PrintParams2_3Prop"));

    // Rows shown top to bottom in this order, read and written in the order
    // below. A value no item carries shows no selection; the first item's is
    // written for a setting the register lacks.
    SettingsForm form(this, settings,
                      {.listWidth = ListWidth,
                       .shownOrder = {79, 75, 74, 211, 212, 208, 209, 223, 224, 254, 255, 340}});
    // Passed to each list on the page, so the order of items matters: whichever stands first is
    // the value sent to a register without the setting, for example 1 for brightness and 0 for the
    // margin.
    constexpr NoSelection first = NoSelection::SendsFirstItem;
    showManyItems(form.valueList(79, "lblPrintQuality", "Качество печати:", "cbPrintQuality",
                                 numberItems(1, 15), first));
    // Read before setting 75 but shown below it. In the same way 208 and 209 are read before 211
    // and 212 and shown after them.
    form.valueList(74, "lblSingleStationMode", "Одностанционная печать:", "cbSingleStationMode",
                   StationModes, first);
    form.valueList(75, "lblPrintSimpleLine", "Режим печати:", "cbPrintSimpleLine",
                   printModes(*this), first);
    form.valueList(208, "lblFiscalStation", "Фискальная станция:", "cbFiscalStation",
                   FiscalStations, first);
    form.valueList(209, "lblSlipAfterCloseRec", "ПД после закрытия чека:", "cbSlipAfterCloseRec",
                   SlipActions, first);
    form.valueList(211, "lblLeftMargin", "Левый отступ, знаков:", "cbLeftMargin",
                   leftMargins(*this), first);
    form.valueList(212, "lblInterSymbInterval", "Межсимвольный интервал:", "cbInterSymbInterval",
                   intervals(*this), first);
    form.valueList(223, "lblTopSensor", "Верхний датчик бумаги ПД:", "cbTopSensor", SensorItems,
                   first);
    form.valueList(224, "lblBottomSensor", "Нижний датчик бумаги ПД:", "cbBottomSensor",
                   SensorItems, first);
    // The row is kept because both of its parts are adjusted: the long caption wraps, and the list
    // opens with all 15 values in view.
    const FormRow<QComboBox> brightness =
        form.valueList(254, "lblTermocompBrightness",
                       "Минимальная яркость термокомпенсации на ЧЛ:", "cbTermocompBrightness",
                       numberItems(1, 15), first);
    brightness.label->setWordWrap(true);
    showManyItems(brightness);
    form.valueList(255, "lblWordWrap", "Перенос реквизитов:", "cbWordWrap", WrapItems, first);
    const FormRow<QComboBox> fonts = form.valueList(
        340, "lblCheckReqFont", "Шрифт реквизитов в чеке:", "cbCheckReqFont", DetailFonts, first);
    // The closed list is limited to ListWidth, 176, so only the opened view is made wider.
    fonts.editor->view()->setMinimumWidth(FontsDropDownWidth);
}

} // namespace ecr
