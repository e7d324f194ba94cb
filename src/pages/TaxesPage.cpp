/*
 * Builds the tax page: a grid of taxes above a panel with the default taxation system, the
 * rounding rule and two switches. The model decides how the grid works. Either it is an editable
 * list of five names handled by a gridList row, or it shows six taxes with name, rate and tag,
 * filled by readFixedTaxes and not written back. The constructor creates the widgets, fills them,
 * and only then declares the settings, which are bound to those widgets.
 */
#include "pages/TaxesPage.h"

#include "core/LocaleFormat.h"
#include "core/TextUtils.h"
#include "framework/ControlHelpers.h"
#include "framework/GridEditing.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ecr {

namespace {
// Column 0 holds the row captions, so the data columns count from 1; row 0 holds the headers.
constexpr int NameColumn = 1;
constexpr int RateColumn = 2;
constexpr int TagColumn = 3;
constexpr int NamedTaxes = 5;
constexpr int FixedTaxes = 6;
// The sixth name lies apart from the first five, whose numbers are counted from 201.
constexpr int SixthTaxName = 263;

// Takes the row number counted from 1. Both forms of the grid use it, so their captions agree.
QString rowCaption(int r) {
    return QStringLiteral("Наименование налога %1").arg(r);
}
} // namespace

TaxesPage::TaxesPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align)
    , fixedTaxes(isDepartmentTaxModel(Model())) {
    // The two calls below must stay in this order: setUpControls fills the grid and lists that
    // buildControls creates. It also reads fixedTaxes, already set in the initializer list.
    setObjectName(QStringLiteral("frmWizard_TaxesProp"));
    buildControls();
    setUpControls();

    if (fixedTaxes)
        declareFixedTaxes();
    else
        declareTaxNames();
    // These four rows are declared for both kinds of model, after the grid's row.
    settings.valueList(301, lblDefaultSNO, cbDefaultSNO).editorFirst();
    settings.valueList(323, lblTaxRounding, cbTaxRounding).editorFirst();
    settings.checkBox(324, chbTaxSummControl);
    settings.checkBox(325, chbTaxRecalcAfterDiscount);
}

void TaxesPage::buildControls() {
    SGTaxes = newStringGrid(this, "SGTaxes", {180, 180}, 18);
    pnlSNO = newPanel(this, "pnlSNO");
    lblDefaultSNO = NewLabel(pnlSNO, "lblDefaultSNO", QStringLiteral("СНО по умолчанию:"));
    cbDefaultSNO = newDropDownList(pnlSNO, "cbDefaultSNO");
    cbDefaultSNO->setMinimumWidth(210);
    lblTaxRounding = NewLabel(pnlSNO, "lblTaxRounding", QStringLiteral("Округлять сумму налога:"));
    cbTaxRounding = newDropDownList(pnlSNO, "cbTaxRounding");
    chbTaxSummControl =
        newCheckBox(pnlSNO, "chbTaxSummControl", QStringLiteral("Контролировать сумму налогов"));
    chbTaxRecalcAfterDiscount =
        new QCheckBox(QStringLiteral("Пересчёт суммы налогов после скидки на итог"), pnlSNO);
    chbTaxRecalcAfterDiscount->setObjectName(QStringLiteral("chbTaxRecalcAfterDiscount"));

    auto* panel = new QGridLayout(pnlSNO);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addWidget(lblDefaultSNO, 0, 0);
    panel->addWidget(cbDefaultSNO, 0, 1);
    panel->addWidget(lblTaxRounding, 1, 0);
    panel->addWidget(cbTaxRounding, 1, 1);
    panel->addWidget(chbTaxSummControl, 2, 0, 1, 2, Qt::AlignLeft | Qt::AlignAbsolute);
    panel->addWidget(chbTaxRecalcAfterDiscount, 3, 0, 1, 2);
    panel->setColumnStretch(1, 1);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The stretch of 1 gives spare height to the grid, while the panel below keeps the height it
    // needs.
    page->addWidget(SGTaxes, 1);
    page->addWidget(pnlSNO);
}

void TaxesPage::setUpControls() {
    SGTaxes->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    // From 1 on, the codes are single bits, so they part from the positions: the fourth item, at
    // position 3, carries 4 and the last carries 32. That is why each text is added with its
    // value.
    addComboValue(cbDefaultSNO, QStringLiteral("Не используется"), 0);
    addComboValue(cbDefaultSNO, QStringLiteral("Общая"), 1);
    addComboValue(cbDefaultSNO, QStringLiteral("Упрощенная Доход"), 2);
    addComboValue(cbDefaultSNO, QStringLiteral("Упрощенная Доход минус Расход"), 4);
    addComboValue(cbDefaultSNO, QStringLiteral("Единый налог на вмененный доход"), 8);
    addComboValue(cbDefaultSNO, QStringLiteral("Единый сельскохозяйственный налог"), 16);
    addComboValue(cbDefaultSNO, QStringLiteral("Патентная система налогообложения"), 32);
    addComboValue(cbTaxRounding, QStringLiteral("На весь чек"), 0);
    addComboValue(cbTaxRounding, QStringLiteral("После каждой позиции"), 1);
    if (fixedTaxes) {
        // The register only shows these taxes.
        SGTaxes->setDataColumns(TagColumn);
        SGTaxes->setCell(RateColumn, 0, QStringLiteral("Ставка"));
        SGTaxes->setCell(TagColumn, 0, QStringLiteral("Тэг"));
        SGTaxes->setColumnWidth(RateColumn, 55);
        SGTaxes->setColumnWidth(TagColumn, 40);
        // Stops editing by the user only; readFixedTaxes still fills the cells through setCell.
        SGTaxes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void TaxesPage::declareTaxNames() {
    settings
        .gridList(SGTaxes, NamedTaxes,
                  {{.column = NameColumn,
                    .purposeBase = 201,
                    .tabSigns = true,
                    .editor = columnLengthEditor}})
        .rowCaptions(rowCaption);
}

// Names 1 to 5 a step each, the sixth with them; then rate and tag of each
// tax, a step each. Nothing of it is written.
void TaxesPage::declareFixedTaxes() {
    // Describes where each column's values come from, for the reader and for the row's own
    // description below. For the sixth name the base is 263 - 6 = 257, so that adding row number 6
    // gives 263. The rate and tag bases, 288 and 294, are six apart, one number for each tax. A
    // stored rate of 2000 stands for 20 per cent.
    const FixedTaxColumns columns = {
        .names = {.column = NameColumn,
                  .purposeBase = 201,
                  .laterFrom = FixedTaxes,
                  .laterBase = SixthTaxName - FixedTaxes},
        // Kept in hundredths of a per cent.
        .rates = {.column = RateColumn,
                  .purposeBase = 288,
                  .selector = SettingSelector::Value,
                  .scale = 100},
        .tags = {.column = TagColumn,
                 .purposeBase = 294,
                 .selector = SettingSelector::Value,
                 .decimals = 0},
    };
    // The step count is 5 + 2 * 6 = 17: five names, then six rates and six tags. It has to follow
    // any change in what readFixedTaxes reads.
    SettingRow& taxes = settings
                            .custom(
                                NamedTaxes + 2 * FixedTaxes,
                                [this, columns](const SettingsAccessor& access) {
                                    // The columns are captured by copy, since the reader runs
                                    // after this function has returned and its local is gone.
                                    readFixedTaxes(access, columns);
                                },
                                [](const SettingsAccessor&) {})
                            .shownOnly();
    // A custom row knows nothing of the grid, so its kind, grid, row count and columns are filled
    // in by hand, from the same columns the reader uses.
    taxes.selector = SettingSelector::Caption;
    taxes.kind = RowKind::GridList;
    taxes.grid = SGTaxes;
    taxes.gridRows = FixedTaxes;
    taxes.gridColumns = {columns.names, columns.rates, columns.tags};
}

void TaxesPage::readFixedTaxes(const SettingsAccessor& access, const FixedTaxColumns& columns) {
    // Reset before the first name, so that a repeated reading starts from the top again.
    SGTaxes->setRowCounter(0);
    for (int r = 1; r <= NamedTaxes; ++r)
        readTaxName(access, columns.names, r);
    // The sixth tax has its row whether or not the register names it.
    SGTaxes->setGridRowCount(SGTaxes->gridRowCount() + 1);
    // Row 6 is past the named block, so its number comes from laterBase and not from purposeBase.
    readTaxName(access, columns.names, FixedTaxes);
    // Goes tax by tax, not column by column: rate 1, tag 1, rate 2, tag 2 and so on.
    for (int r = 1; r <= FixedTaxes; ++r) {
        for (const GridColumn& column : {columns.rates, columns.tags}) {
            const double value = readValueFor(access, column.purpose(r), {SGTaxes}, column.column);
            // Each column formats its own number: the rate by its scale of 100, the tag without
            // decimals.
            SGTaxes->setCell(column.column, r, column.valueText(value));
        }
    }
}

void TaxesPage::readTaxName(const SettingsAccessor& access, const GridColumn& names, int r) {
    // Starts empty, so if the reading leaves it untouched the name cell is blank and the row still
    // gets its caption.
    QString text;
    readCaptionFor(access, names.purpose(r), {SGTaxes}, NameColumn, text);
    SGTaxes->setCell(0, r, rowCaption(r));
    // Tabs become visible signs, as tabSigns asks for in the editable grid, so a name looks the
    // same in both.
    SGTaxes->setCell(NameColumn, r, tabsToTabSigns(text));
}

} // namespace ecr
