/*
 * Shows sixteen discounts and charges in a grid, each with a name typed into its cell and a flag
 * picked in a drop-down list laid over the cell. FormCreate makes the lists before the constructor
 * binds the grid, and rowList hands the binding the list of each row. After a read the flag cells
 * are emptied and locked, which leaves the flag to the lists alone.
 */
#include "pages/Wizard_DiscountProp.h"

#include "framework/GridEditing.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemStringGrid.h"
#include "platform/ZemWheelGuard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int NameColumn = 1;
constexpr int FlagColumn = 2;
constexpr int Discounts = 16;
} // namespace

TfrmWizard_DiscountProp::TfrmWizard_DiscountProp(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_DiscountProp"));
    buildControls();
    FormCreate();

    // A purpose is the base of the column plus the row: row 1 has its name at 207 and its flag at
    // 236, row 16 at 222 and 251.
    settings
        .gridList(SGDiscount, Discounts,
                  {{.column = NameColumn, .purposeBase = 206, .editor = ColumnLengthEditor},
                   {.column = FlagColumn,
                    .purposeBase = 235,
                    .selector = SettingSelector::Value,
                    .rowList = [this](int r) { return rowList(r); }}})
        .rowCaptions([](int r) { return QStringLiteral("Скидка/надбавка %1").arg(r); });

    connectGuarded(
        SGDiscount, &ZemStringGrid::cellSelected, this,
        [this](int col, int row, bool& canSelect) { SGDiscountSelectCell(col, row, canSelect); });
}

void TfrmWizard_DiscountProp::buildControls() {
    Panel1 = NewPanel(this, "Panel1");
    SGDiscount = NewStringGrid(Panel1, "SGDiscount", {112, 176, 103}, 19, false);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(SGDiscount);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(Panel1);
}

void TfrmWizard_DiscountProp::FormCreate() {
    SGDiscount->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    SGDiscount->setCell(FlagColumn, 0, QStringLiteral("Флаг"));
    // Each list stands over its flag cell and goes with its row.
    for (int r = 1; r <= Discounts; ++r) {
        // A child of the viewport lies in the same coordinates as the cells and is clipped at the
        // edge of the grid.
        auto* list = new QComboBox(SGDiscount->viewport());
        list->setObjectName(QStringLiteral("cbDiscountFlag%1").arg(r));
        SetComboItems(list, {QStringLiteral("Скидка"), QStringLiteral("Надбавка")});
        ZemWheelGuard::Protect(list);
        // Reached from its cell, not by Tab: Tab goes on past the grid.
        list->setFocusPolicy(Qt::ClickFocus);
        // Connected only after the items are in, so filling the list does not report a change.
        connectGuarded(list, &QComboBox::currentIndexChanged, this,
                       &TfrmWizard_DiscountProp::ComboBox1Click);
        SGDiscount->setCellWidget(FlagColumn, r, list);
        RowLists.append(list);
    }
}

QComboBox* TfrmWizard_DiscountProp::rowList(int r) const {
    // Row 1 gives RowLists[0] and row 16 gives RowLists[15]. The heading row 0 and rows past the
    // last give null, which callers have to check.
    return r >= 1 && r <= RowLists.size() ? RowLists[r - 1] : nullptr;
}

void TfrmWizard_DiscountProp::ReadSettings(TZemProgressForm& progress) {
    // The base class reads first, because the loop below goes by the number of data rows the grid
    // has after the read.
    WizardTablePage::ReadSettings(progress);
    // A flag is chosen in its list only: its cell takes no typing.
    for (int r = 1; r <= SGDiscount->dataRows(); ++r) {
        SGDiscount->setCell(FlagColumn, r, QString());
        SGDiscount->setCellObject(FlagColumn, r, rowList(r));
        SGDiscount->setCellEditable(FlagColumn, r, false);
    }
}

void TfrmWizard_DiscountProp::SGDiscountSelectCell(int col, int row, bool&) {
    // Other columns and the heading row have no list and keep the focus. The parameter that could
    // refuse the selection is left alone, so the cell is selected either way.
    QComboBox* list = col == FlagColumn ? rowList(row) : nullptr;
    if (list && list->isVisible())
        list->setFocus();
}

void TfrmWizard_DiscountProp::ComboBox1Click() {
    ControlChange();
}
