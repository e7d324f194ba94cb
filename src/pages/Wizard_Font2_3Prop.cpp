/*
 * Builds the print settings for two tapes side by side, with items that depend on the register
 * model, and one tape width across both columns. The constructor works out the item lists, then
 * declares each row through SettingsForm, which makes the controls and binds them. The width list
 * starts empty: RebuildWidthList fills it before a read and again whenever the receipt font
 * changes. In the second case a width that has no item is replaced and the user is told.
 */
#include "pages/Wizard_Font2_3Prop.h"

#include "controls/ZemMessageBox.h"
#include "framework/SettingsForm.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ErrorDisplay.h"

#include <QComboBox>

namespace {

constexpr int ExclamationIconOkButton = 48;

// Model 50 has two fonts of its own. Of the others, 47, 51, 52 and 54 get fonts 1 to 4, model 53
// gets 1 to 6, and the rest get all seven.
ValueItems fontItems(const WizardTablePage& page) {
    if (page.IsModel({50}))
        return {{QStringLiteral("1 (13 x 24)"), 1}, {QStringLiteral("2 (10 x 24)"), 2}};
    ValueItems fonts = {{QStringLiteral("1 (12 x 24)"), 1},
                        {QStringLiteral("2 (12 x 20)"), 2},
                        {QStringLiteral("3 (12 x 16)"), 3},
                        {QStringLiteral("4 (12 x 10)"), 4}};
    if (!page.IsModel({47, 51, 52, 54}))
        fonts += {{QStringLiteral("5 (12 x 10 bold)"), 5}, {QStringLiteral("6 (10 x 14)"), 6}};
    if (!page.IsModel({47, 51, 52, 53, 54}))
        fonts += {{QStringLiteral("7 (9 x 14)"), 7}};
    return fonts;
}

const ValueItems ReceiptHeights = {{QStringLiteral("Больше"), 1}, {QStringLiteral("Меньше"), 3}};
// The same words stand for other values here: the larger width is 3, which in the receipt's list
// is the smaller one. The two lists cannot be swapped.
const ValueItems JournalWidths = {{QStringLiteral("Больше"), 3}, {QStringLiteral("Меньше"), 2}};

// Rows shown from the brightest setting down; read from the spacing on.
const FormOptions Tapes = {.listWidth = 84,
                           .shownOrder = {FormSection::ColumnHeads, 47, 60, 62, 64, 201}};

} // namespace

TfrmWizard_Font2_3Prop::TfrmWizard_Font2_3Prop(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_Font2_3Prop"));

    // A value no item carries writes the first item's.
    constexpr NoSelection first = NoSelection::SendsFirstItem;
    // The listed models also accept a spacing of 0; for the others the items begin at 1.
    const ValueItems spacings = NumberItems(IsModel({47, 51, 52, 53, 54, 57, 73, 75}) ? 0 : 1, 15);
    const ValueItems fonts = fontItems(*this);
    const ValueItems brightness = NumberItems(1, 15);

    SettingsForm form(this, settings, Tapes);
    form.columnHeads("Label1", "ЧЛ", "Label2", "КЛ");
    const FormListPair spacing = form.listPair(60, 61, "lblLineSpacingReceipt",
                                               "Межстрочный интервал:", "cbLineSpacingReceipt",
                                               "cbLineSpacingJourn", spacings, spacings, first);
    const FormListPair font = form.listPair(62, 63, "lblFontReceipt", "Шрифт:", "cbFontReceipt",
                                            "cbFontJourn", fonts, fonts, first);
    form.listPair(64, 65, "lblMulerFontVertReceipt", "Высота шрифта:", "cbMulerFontVertReceipt",
                  "cbMulerFontVertJourn", ReceiptHeights, ReceiptHeights, first);
    form.listPair(201, 227, "lblMulerFontHorz", "Ширина шрифта:", "cbMulerFontHorz",
                  "cbMulerFontJrnHorz", ReceiptHeights, JournalWidths, first);
    const FormListPair bright =
        form.listPair(47, 68, "lblBrightReceipt", "Яркость печати:", "cbBrightReceipt",
                      "cbBrightJourn", brightness, brightness, first);
    const FormRow<QComboBox> width =
        form.valueList(200, "lblWidthLength", "Ширина ленты, знаков:", "cbWidthLength", {}, first);
    // The row is declared without items, so the list has to be filled before the value arrives, or
    // there would be no item to select.
    width.setting.beforeRead([this] { RebuildWidthList(); });

    // The width list stands across both columns, as narrow as it may be.
    cbWidthLength = width.editor;
    cbWidthLength->setMinimumWidth(0);
    // The cast is not checked at run time: it relies on the form making its lists as
    // ZemDropDownList.
    static_cast<ZemDropDownList*>(cbWidthLength)->setWidthRule(ZemDropDownList::Width::Minimum);
    for (QComboBox* list : {bright.firstList, bright.secondList})
        list->setMaxVisibleItems(50);
    // Sixteen rows show the longest range of spacings, 0 to 15, without scrolling.
    for (QComboBox* list : {spacing.firstList, spacing.secondList})
        list->setMaxVisibleItems(16);
    connectGuarded(font.firstList, &QComboBox::currentIndexChanged, this,
                   &TfrmWizard_Font2_3Prop::cbFontReceiptChange);
}

void TfrmWizard_Font2_3Prop::RebuildWidthList() {
    // The two limits are chosen separately: model 34 gets 40 to 48, model 30 gets 40 to 64, model
    // 23 gets 24 to 39, and a model named in neither choice gets 24 to 64.
    const int narrowest = IsModel({30, 32, 34}) ? 40 : 24;
    const int widest = IsModel({23})                       ? 39
                       : IsModel({24})                     ? 38
                       : IsModel({29, 35, 47})             ? 36
                       : IsModel({31, 51, 54, 72, 82, 84}) ? 32
                       : IsModel({34, 52, 62, 64})         ? 48
                       : IsModel({53, 73, 74, 83})         ? 57
                       : IsModel({61, 67, 75, 78})         ? 42
                                                           : 64;
    // The chosen width is remembered by value, since its index may differ in the new list. Without
    // a choice it is 0, which lies below both ranges and so matches no item.
    const int chosen = cbWidthLength->currentIndex() >= 0 ? ComboValue(cbWidthLength) : 0;
    {
        // Without the blocker, clearing the list would announce a change of choice that the user
        // did not make.
        const QSignalBlocker blocker(cbWidthLength);
        cbWidthLength->clear();
    }
    for (const ValueItem& item : NumberItems(narrowest, widest))
        AddComboValue(cbWidthLength, item.text, item.value);
    SelectComboValue(cbWidthLength, chosen);
}

void TfrmWizard_Font2_3Prop::cbFontReceiptChange() {
    RebuildWidthList();
    // Nothing more to do if the width kept its item, or if the list is disabled and so not the
    // user's to change.
    if (cbWidthLength->currentIndex() >= 0 || !cbWidthLength->isEnabledTo(this))
        return;
    // Falls back to the last and widest item: with widths 24 to 64 there are 41 items, so index 40
    // is chosen. The message follows because the user did not make this change.
    SetItemIndexQuietly(cbWidthLength, cbWidthLength->count() - 1);
    ShowMessageBox(QStringLiteral("Изменён параметр \"Ширина ленты, знаков\"!"),
                   ExclamationIconOkButton, 0);
}
