/*
 * Builds the page of print and report settings by declaring rows, each tied to the number of a
 * register setting; the inherited settings table does the reading and writing. The constructor
 * picks the texts and codes that depend on the register's model, creates three sections in one
 * scrolling panel, then declares the rows. Three orders are kept apart: rows are read as declared,
 * shown in the order of ListsShown and CheckColumns, and written in the order given to writeOrder
 * at the end. A new row in the first two sections needs its place in each.
 */
#include "pages/PrintPage.h"

#include "core/LocaleFormat.h"
#include "framework/SettingsForm.h"
#include "pages/PrintPlaceLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace ecr {

namespace {

constexpr int ListWidth = 194;
constexpr int DelimCharWidth = 30;

// The register's journal formats in the order of the list's items.
constexpr int FullJournal = 0;
// No item carries 1, so position and code differ: the second item of the list writes 2.
constexpr int ReducedJournal = 2;
constexpr int NoJournal = 3;

// The format a journal value shows: any value but the full and the reduced
// journal shows the third item (no selection where the list has two).
double journalFormatShown(double value) {
    // Rounding first makes this a comparison of integers: 0 and 2 pass through unchanged, while 1
    // or 7 comes out as 3.
    const int format = roundToInt(value);
    return format == FullJournal || format == ReducedJournal ? format : NoJournal;
}

// For lists where the item's position is the value; PermissionItems spells its codes out instead.
// The two agree only while the texts keep this order: the third text is at position 2, and its
// item carries 2.
const QStringList PermissionTexts = {"Запрещена", "Разрешена на ЧЛ", "Разрешена на КЛ",
                                     "Разрешена на ЧЛ и КЛ"};
const ValueItems PermissionItems = {
    {"Запрещена", 0}, {"Разрешена на ЧЛ", 1}, {"Разрешена на КЛ", 2}, {"Разрешена на ЧЛ и КЛ", 3}};

// The check boxes in the two columns, left then right, as shown.
const QList<int> CheckColumns = {69, 70, 207, 234, 284, 335, 283, 204, 10, 222, 282, 331, 336};
// Splits the 13 numbers above into 7 on the left, from 69 to 283, and 6 on the right, from 204 to
// 336. A number inserted among the first seven moves 283 to the right column unless this count
// grows too.
constexpr int CheckColumnRows = 7;
constexpr int ColumnGap = 24;

// The lists as shown, where they are read in another order.
const QList<int> ListsShown = {73, 71, 48, 83, 228, 229, 235, 252, 274, 275, 276, 277};

} // namespace

PrintPage::PrintPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_Print2_3Prop"));
    const QStringList places = placeItems(*this);
    // Decides the choices of two lists below: the separators (setting 71) and the string commands
    // (setting 83).
    const bool setB = isPrintSetBModel(Model());
    // Only these models are offered code 3, no journal. Elsewhere the list has two items, so a
    // value mapped to 3 by journalFormatShown finds none to select.
    const ValueItems journalFormats =
        isModel({47, 50, 51, 52, 53, 54, 75})
            ? ValueItems{{"Полный ЭЖ", FullJournal},
                         {"Сокращенный ЭЖ", ReducedJournal},
                         {"ЭЖ не ведется", NoJournal}}
            : ValueItems{{"Полный ЭЖ", FullJournal}, {"Сокращённый ЭЖ", ReducedJournal}};
    // Shared by the lists for settings 235 and 252. On other models, 75 among them, both lists are
    // built without items.
    const ValueItems permissions =
        isModel({47, 50, 51, 52, 53, 54}) ? PermissionItems : ValueItems{};
    // Nearly the same models as above, but without 50: there the lists for settings 274 and 275
    // are empty while the permissions are filled.
    const QStringList readyPlaces = isModel({47, 51, 52, 53, 54}) ? places : QStringList{};

    SettingsForm form(this, settings,
                      {.layout = FormLayout::Stacked, .margins = QMargins(), .emptyBelow = false});
    FormSection& host =
        form.scrollPanel("ScrollBox1", "pnlHost", {.layout = FormLayout::Stacked}, false);
    // The rows below are added to the three sections by turns, because the sequence of calls is
    // the reading order; shownOrder puts the lists back in their places on the screen.
    FormSection& lists = host.nested({.emptyBelow = false,
                                      .listWidth = ListWidth,
                                      .listsFitItems = false,
                                      .listsFixed = true,
                                      .shownOrder = ListsShown,
                                      .editorAlignment = Qt::AlignRight});
    FormSection& checks = host.panel("pnlCheckboxes", {.layout = FormLayout::Columns,
                                                       .margins = QMargins(),
                                                       .emptyBelow = false,
                                                       .gap = ColumnGap,
                                                       .shownOrder = CheckColumns,
                                                       .columnRows = CheckColumnRows});
    FormSection& lastPair = host.nested({.layout = FormLayout::Columns,
                                         .emptyBelow = false,
                                         .gap = ColumnGap,
                                         .evenColumns = false});

    lists.indexList(73, "lblPrintDocOpenSession",
                    "Документ открытия смены:", "cbPrintDocOpenSession", places);
    // The row is kept so that the field for the separator character, setting 201, can be put
    // beside this list. That field is read right after 71 but written only after 83.
    const auto separator =
        lists.indexList(71, "lblPrintDocSeparator", "Разделители в отчётах:", "cbPrintDocSeparator",
                        setB ? QStringList{"Не печатать", "Печатать"} : places);
    lists.captionBeside(separator, 201, "edtDelimChar", DelimCharWidth).setting.editorFirst();
    checks.checkBox(69, "chkPrintNumberECROnJourn", "Зав. номер ККТ на КЛ");
    checks.checkBox(70, "chkPrintINNOnJourn", "ИНН/РНН на КЛ");
    checks.checkBox(204, "chkPrintOnJourn", "Печатать на КЛ");
    // The codes skip 2, so a list by position would not do: the last item is at position 2 and
    // writes 3.
    lists.valueList(48, "lblPrintDontZeroSumm",
                    "Необнуляемая сумма в отчете с гашением:", "cbPrintDontZeroSumm",
                    {{"Не печатать", 0}, {"Печатать всю", 1}, {"Печатать последнюю", 3}},
                    NoSelection::SendsFirstItem);
    checks.checkBox(10, "chkPrintmemoryRest", "Остаток ФП в отчете с гашением");
    checks.checkBox(207, "chkExtendReport", "Расширенные отчеты с/без гашен.");
    // Both alternatives have the position as the value, so indexList serves either. The caption is
    // too long for one line and has to wrap.
    lists
        .indexList(83, "lblPrintString",
                   "Команды \"Печать строки\" и \"Формирование реквизита\":", "cbPrintString",
                   setB ? PermissionTexts : places)
        .label->setWordWrap(true);
    checks.checkBox(222, "chkAutoReprint", "Автоперепечатка отложенного документа");
    checks.checkBox(282, "chkPrintReceiptCount", "Печатать информацию о количестве чеков");
    lastPair.checkBox(329, "chkPrintNotNullReturnSales",
                      "Печать необнуляемой суммы возвратов продаж", CheckRule::NonZero);
    lastPair.checkBox(330, "chkPrintNotNullReturnBuy",
                      "Печать необнуляемой суммы возвратов покупок", CheckRule::NonZero);
    checks.checkBox(331, "chkPrintNumberCancelledReceipts", "Печатать количество отменённых чеков",
                    CheckRule::NonZero);
    // The items carry the formats they write; any other value shows the third.
    lists.valueList(228, "lblFormatEZH", "Формат и печать ЭЖ:", "cbFormatEZH", journalFormats)
        .setting.mapRead(journalFormatShown);
    // Wide enough to read the long items.
    lists
        .valueList(229, "lblTiynMode", "Режим отображения тиын:", "cbTiynMode",
                   {{"Учитываются", 0},
                    {"Не учитываются, всегда 0", 1},
                    {"Не учитываются, но контролируются", 2}})
        .editor->view()
        ->setMinimumWidth(200);
    checks.checkBox(234, "chkEZhAfterZReport", "Печать ЭЖ при закрытии смены");
    // Read here, between 234 and 235, but shown as the last of the lists. Only the drop-down view
    // is widened to 350; the closed list stays in a column of ListWidth, where these texts would
    // not fit.
    lists
        .valueList(277, "lblDuplicateReceipt", "Печать копии документа:", "cbDuplicateReceipt",
                   {{"Отключено", 0},
                    {"Сохранять последний печатаемый документ в память", 1},
                    {"Сохранять в память только отчеты об открытии и закрытии смены", 2}})
        .editor->view()
        ->setMinimumWidth(350);
    // Some registers reject this purpose outright; the page reads on, and the
    // list, showing no value, writes none.
    lists
        .valueList(235, "lblDiscAfterZReport", "Печать скидок/надбавок:", "cbDiscAfterZReport",
                   permissions)
        .setting.readErrorClears();
    // Takes the same items as setting 235 but does not ask for readErrorClears, so the two rows
    // treat a failed read differently.
    lists.valueList(252, "lblTaxAfterZReport", "Печать налогов:", "cbTaxAfterZReport", permissions);
    lists.indexList(274, "lblWorkReadyDocument",
                    "Документ готовности к работе:", "cbWorkReadyDocument", readyPlaces);
    lists.indexList(275, "lblDateTimeMessage",
                    "Сообщение о вводе даты-времени:", "cbDateTimeMessage", readyPlaces);
    // The codes run from 1 to 4, one ahead of the position, which is why they are carried by the
    // items. A register that lacks the setting is sent 1.
    lists.valueList(276, "lblQRCodeCorrectionLevel",
                    "Уровень коррекции ошибок QR-кода:", "cbQRCodeCorrectionLevel",
                    numberItems(1, 4), NoSelection::SendsFirstItem);
    checks.checkBox(283, "chkPrintZReportCopy", "Печать КЛ и копии отчета с гашен.");
    checks.checkBox(284, "chkPrintFiscalMarkers",
                    "Печать фиск. признаков в копии отчета с гашением");
    checks.checkBox(335, "chkPrintNotNullByTypeCloseIncomeReturn",
                    "Печать необнуляемых сумм по способам расчета продаж и возвратов продаж",
                    CheckRule::NonZero);
    checks.checkBox(336, "chkPrintNotNullByTypeCloseChargeReturn",
                    "Печать необнуляемых сумм по способам расчета покупок и возвратов покупок",
                    CheckRule::NonZero);

    // The register takes the page in an order of its own: the separator
    // character after the string commands, the unrounded options last.
    settings.writeOrder({73,  71,  69,  70,  204, 48,  10,  207, 83,  201, 222, 282, 228, 229,
                         234, 277, 235, 252, 274, 275, 276, 283, 284, 329, 330, 331, 335, 336});
}

} // namespace ecr
