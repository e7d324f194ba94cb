/*
 * Builds a wizard page with a grid of 16 discounts and charges, where the name is typed into its
 * cell and the flag is chosen in a combo box placed over its cell. The combo boxes are made once,
 * one per row, and the settings table reaches them through rowList(). After each read the flag
 * cells are emptied and locked, leaving the combo box as the way to change a flag. Selecting a
 * flag cell passes the focus to its combo box, and a new choice marks the page as modified.
 */
#include "pages/DiscountTablePage.h"

#include "framework/ControlHelpers.h"
#include "framework/GridEditing.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"
#include "platform/WheelGuard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ecr {

namespace {
constexpr int NameColumn = 1;
constexpr int FlagColumn = 2;
constexpr int Discounts = 16;
} // namespace

DiscountTablePage::DiscountTablePage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_DiscountProp"));
    buildControls();
    // Creates the row lists in the grid, so it has to follow buildControls().
    setUpControls();

    settings
        .gridList(SGDiscount, Discounts,
                  {{.column = NameColumn, .purposeBase = 206, .editor = columnLengthEditor},
                   {.column = FlagColumn,
                    .purposeBase = 235,
                    .selector = SettingSelector::Value,
                    .rowList = [this](int r) { return rowList(r); }}})
        .rowCaptions([](int r) { return QStringLiteral("Скидка/надбавка %1").arg(r); });

    connectGuarded(
        SGDiscount, &StringGrid::cellSelected, this,
        [this](int col, int row, bool& canSelect) { discountCellSelected(col, row, canSelect); });
}

void DiscountTablePage::buildControls() {
    gridPanel = newPanel(this, "Panel1");
    SGDiscount = newStringGrid(gridPanel, "SGDiscount", {112, 176, 103}, 19, false);
    auto* panel = new QVBoxLayout(gridPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(SGDiscount);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(gridPanel);
}

void DiscountTablePage::setUpControls() {
    SGDiscount->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    SGDiscount->setCell(FlagColumn, 0, QStringLiteral("Флаг"));
    // Each list stands over its flag cell and goes with its row.
    for (int r = 1; r <= Discounts; ++r) {
        auto* list = new QComboBox(SGDiscount->viewport());
        list->setObjectName(QStringLiteral("cbDiscountFlag%1").arg(r));
        setComboItems(list, {QStringLiteral("Скидка"), QStringLiteral("Надбавка")});
        WheelGuard::protect(list);
        // Reached from its cell, not by Tab: Tab goes on past the grid.
        list->setFocusPolicy(Qt::ClickFocus);
        // Connected after the items are in, so filling the list does not mark the page as
        // modified.
        connectGuarded(list, &QComboBox::currentIndexChanged, this,
                       &DiscountTablePage::rowListChanged);
        SGDiscount->setCellWidget(FlagColumn, r, list);
        // Appending in row order is what keeps row r at index r - 1.
        rowLists.append(list);
    }
}

QComboBox* DiscountTablePage::rowList(int r) const {
    // Row 1 gives the first list and row 16 the last. The header row 0 and rows past the end give
    // null, which callers have to expect.
    return r >= 1 && r <= rowLists.size() ? rowLists[r - 1] : nullptr;
}

void DiscountTablePage::readSettings(ProgressWindow& progress) {
    // The base class reads first; the loop then goes over the rows the grid has after that and
    // clears what the read may have left in the flag cells.
    WizardTablePage::readSettings(progress);
    // A flag is chosen in its list only: its cell takes no typing.
    for (int r = 1; r <= SGDiscount->dataRows(); ++r) {
        SGDiscount->setCell(FlagColumn, r, QString());
        SGDiscount->setCellObject(FlagColumn, r, rowList(r));
        SGDiscount->setCellEditable(FlagColumn, r, false);
    }
}

void DiscountTablePage::discountCellSelected(int col, int row, bool&) {
    QComboBox* list = col == FlagColumn ? rowList(row) : nullptr;
    // A hidden list gets no focus, so the grid keeps it. The selection itself is never refused:
    // the last argument is left untouched.
    if (list && list->isVisible())
        list->setFocus();
}

void DiscountTablePage::rowListChanged() {
    markModified();
}

} // namespace ecr
