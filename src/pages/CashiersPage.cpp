/*
 * Shows the register's cashiers in a grid whose rows are cashiers and whose columns are bound to
 * settings by the page's table. The constructor creates the grid, sets its headings and then
 * describes the columns, so that the inherited passes can read and write the cells. After a read,
 * the last two rows are renamed for the administrators. Key presses in the grid come back to the
 * page, which handles the tab sign itself.
 */
#include "pages/CashiersPage.h"

#include "controls/InputFilters.h"
#include "framework/GridEditing.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ecr {

namespace {
constexpr int Cashiers = 30;
// Column 0 holds the row captions, so the data starts at column 1.
constexpr int NameColumn = 1;
constexpr int PasswordColumn = 2;
constexpr int TaxpayerNumberColumn = 3;
constexpr int TaxpayerNumberDigits = 12;
} // namespace

CashiersPage::CashiersPage(QWidget* parent, bool keyCommands, PageAlign align)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands) {
    setObjectName(QStringLiteral("frmWizard_PasswordsWithNamesProp"));
    SGPasswords = newStringGrid(this, "SGPasswords", {90, 147, 86, 90}, 18);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SGPasswords);
    setUpControls();

    QList<GridColumn> columns = {
        {.column = NameColumn, .purposeBase = 88, .tabSigns = true, .editor = columnLengthEditor},
        {.column = PasswordColumn, .purposeBase = 5, .editor = columnLengthDigitsEditor},
    };
    // The same model test limits the data columns in setUpControls; the two must agree, or the
    // grid and the settings table would differ about the taxpayer number column.
    if (isDepartmentTaxModel(Model()))
        columns.append({.column = TaxpayerNumberColumn,
                        .purposeBase = 265,
                        .editor = DigitsEditor(TaxpayerNumberDigits)});
    settings.gridList(SGPasswords, Cashiers, columns).rowCaptions([](int r) {
        return QStringLiteral("Кассир %1").arg(r);
    });

    connectGuarded(
        SGPasswords, &StringGrid::keyDown, this,
        [this](QKeyEvent* event, bool& handled) { handlePasswordGridKey(event, handled); });
}

void CashiersPage::setUpControls() {
    SGPasswords->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    SGPasswords->setCell(PasswordColumn, 0, QStringLiteral("Пароль"));
    SGPasswords->setCell(TaxpayerNumberColumn, 0, QStringLiteral("ИНН"));
    // Passwords are kept as they are, but never shown.
    SGPasswords->setColumnEchoMode(PasswordColumn, QLineEdit::Password);
    // Only these registers keep cashiers' taxpayer numbers.
    if (!isDepartmentTaxModel(Model()))
        SGPasswords->setDataColumns(PasswordColumn);
}

void CashiersPage::readSettings(ProgressWindow& progress) {
    WizardTablePage::readSettings(progress);
    // The register's last two cashiers are its administrators.
    const int rows = SGPasswords->gridRowCount();
    // Rows are counted with the heading row: with 31 rows, row 29 becomes "Админ." and row 30
    // "Сис.админ.". The test keeps the first caption out of the fixed rows when there are too few
    // cashiers.
    if (rows - 2 >= StringGrid::FixedRows)
        SGPasswords->setCell(0, rows - 2, QStringLiteral("Админ."));
    SGPasswords->setCell(0, rows - 1, QStringLiteral("Сис.админ."));
}

// The tab sign is typed only in the name column and only if the page was created with keyCommands;
// otherwise handled is left as it came.
void CashiersPage::handlePasswordGridKey(QKeyEvent* event, bool& handled) {
    if (keyCommands && SGPasswords->currentCell().x() == NameColumn && isTabSignKey(event)) {
        typeTabSign(SGPasswords);
        handled = true;
    }
}

} // namespace ecr
