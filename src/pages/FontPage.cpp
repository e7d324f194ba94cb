/*
 * Builds a settings page of paired lists, one for each of two tapes, and a single list of tape
 * widths in characters. The constructor chooses the items by register model and binds every list
 * to a numbered setting through SettingsForm. The width list starts empty: rebuildWidthList fills
 * it before its setting is read, and updateWidthList fills it again when the receipt font changes.
 * If the old width then has no item, updateWidthList takes the last one and shows a message.
 */
#include "pages/FontPage.h"

#include "controls/WizardMessageBox.h"
#include "framework/ControlHelpers.h"
#include "framework/DropDownList.h"
#include "framework/SettingsForm.h"
#include "platform/ErrorDisplay.h"

#include <QComboBox>

namespace ecr {

namespace {

constexpr int ExclamationIconOkButton = 48;

// Model 50 has two fonts of its own. The others start from four and gain more by model: 47 stops
// at font 4, 53 passes the first test but not the second and stops at 6, and a model in neither
// list reaches 7.
ValueItems fontItems(const WizardTablePage& page) {
    if (page.isModel({50}))
        return {{QStringLiteral("1 (13 x 24)"), 1}, {QStringLiteral("2 (10 x 24)"), 2}};
    ValueItems fonts = {{QStringLiteral("1 (12 x 24)"), 1},
                        {QStringLiteral("2 (12 x 20)"), 2},
                        {QStringLiteral("3 (12 x 16)"), 3},
                        {QStringLiteral("4 (12 x 10)"), 4}};
    if (!page.isModel({47, 51, 52, 54}))
        fonts += {{QStringLiteral("5 (12 x 10 bold)"), 5}, {QStringLiteral("6 (10 x 14)"), 6}};
    if (!page.isModel({47, 51, 52, 53, 54}))
        fonts += {{QStringLiteral("7 (9 x 14)"), 7}};
    return fonts;
}

const ValueItems ReceiptHeights = {{QStringLiteral("Больше"), 1}, {QStringLiteral("Меньше"), 3}};
// The same word stands for another number here: "Больше" is 3 for the journal width but 1 in
// ReceiptHeights, which also serves the receipt width. The two lists cannot be merged.
const ValueItems JournalWidths = {{QStringLiteral("Больше"), 3}, {QStringLiteral("Меньше"), 2}};

// Rows shown from the brightest setting down; read from the spacing on.
const FormOptions Tapes = {.listWidth = 84,
                           .shownOrder = {FormSection::ColumnHeads, 47, 60, 62, 64, 201}};

} // namespace

FontPage::FontPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_Font2_3Prop"));

    // A value no item carries writes the first item's.
    constexpr NoSelection first = NoSelection::SendsFirstItem;
    const ValueItems spacings = numberItems(isModel({47, 51, 52, 53, 54, 57, 73, 75}) ? 0 : 1, 15);
    const ValueItems fonts = fontItems(*this);
    const ValueItems brightness = numberItems(1, 15);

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
    // The list was made without items, so it must be filled before the read looks for the
    // register's width in it.
    width.setting.beforeRead([this] { rebuildWidthList(); });

    // The width list stands across both columns, as narrow as it may be.
    cbWidthLength = width.editor;
    cbWidthLength->setMinimumWidth(0);
    // The cast is unchecked and holds only as long as valueList makes its editor a DropDownList.
    static_cast<DropDownList*>(cbWidthLength)->setWidthRule(DropDownList::Width::Minimum);
    for (QComboBox* list : {bright.firstList, bright.secondList})
        list->setMaxVisibleItems(50);
    for (QComboBox* list : {spacing.firstList, spacing.secondList})
        list->setMaxVisibleItems(16);
    connectGuarded(font.firstList, &QComboBox::currentIndexChanged, this,
                   &FontPage::updateWidthList);
}

void FontPage::rebuildWidthList() {
    const int narrowest = isModel({30, 32, 34}) ? 40 : 24;
    // No model stands in two of these groups, so their order does not matter. Model 34 gets 40 to
    // 48, model 47 gets 24 to 36, and model 30, named in no group, gets 40 to 64.
    const int widest = isModel({23})                       ? 39
                       : isModel({24})                     ? 38
                       : isModel({29, 35, 47})             ? 36
                       : isModel({31, 51, 54, 72, 82, 84}) ? 32
                       : isModel({34, 52, 62, 64})         ? 48
                       : isModel({53, 73, 74, 83})         ? 57
                       : isModel({61, 67, 75, 78})         ? 42
                                                           : 64;
    // Taken before the list is cleared. 0 lies below both lower bounds, so "nothing chosen"
    // matches no item.
    const int chosen = cbWidthLength->currentIndex() >= 0 ? ComboValue(cbWidthLength) : 0;
    {
        // Clearing drops the selection, which would otherwise signal an index change that no user
        // made.
        const QSignalBlocker blocker(cbWidthLength);
        cbWidthLength->clear();
    }
    for (const ValueItem& item : numberItems(narrowest, widest))
        addComboValue(cbWidthLength, item.text, item.value);
    selectComboValue(cbWidthLength, chosen);
}

void FontPage::updateWidthList() {
    rebuildWidthList();
    // Nothing to do when the old width was found again. isEnabledTo ignores the state of the page
    // itself, so only a list disabled within the page is left without a selection.
    if (cbWidthLength->currentIndex() >= 0 || !cbWidthLength->isEnabledTo(this))
        return;
    // Items are added in rising order, so the last is the widest.
    setItemIndexQuietly(cbWidthLength, cbWidthLength->count() - 1);
    showMessageBox(QStringLiteral("Изменён параметр \"Ширина ленты, знаков\"!"),
                   ExclamationIconOkButton, 0);
}

} // namespace ecr
