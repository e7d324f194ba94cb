/*
 * Shows the cashiers in a grid, one row each, and lets the table framework read and write its
 * columns. The columns are chosen once, in the constructor, from the register's model. A read
 * first runs the shared code and then renames the last two rows, so their captions depend on how
 * many rows the grid has after that read.
 */
#include "pages/Wizard_PasswordsWithNamesProp.h"

#include "controls/ZemWndProcs.h"
#include "framework/GridEditing.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemStringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int Cashiers = 30;
constexpr int NameColumn = 1;
constexpr int PasswordColumn = 2;
constexpr int TaxpayerNumberColumn = 3;
constexpr int TaxpayerNumberDigits = 12;
} // namespace

TfrmWizard_PasswordsWithNamesProp::TfrmWizard_PasswordsWithNamesProp(QWidget* parent,
                                                                     bool keyCommands,
                                                                     TPageAlign align)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands) {
    setObjectName(QStringLiteral("frmWizard_PasswordsWithNamesProp"));
    SGPasswords = NewStringGrid(this, "SGPasswords", {90, 147, 86, 90}, 18);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SGPasswords);
    FormCreate();

    QList<GridColumn> columns = {
        {.column = NameColumn, .purposeBase = 88, .tabSigns = true, .editor = ColumnLengthEditor},
        {.column = PasswordColumn, .purposeBase = 5, .editor = ColumnLengthDigitsEditor},
    };
    // The same model test in FormCreate limits the grid to the name and password columns; the two
    // must agree, or a column would be shown without a setting or the reverse.
    if (IsDepartmentTaxModel(Model()))
        columns.append({.column = TaxpayerNumberColumn,
                        .purposeBase = 265,
                        .editor = DigitsEditor(TaxpayerNumberDigits)});
    settings.gridList(SGPasswords, Cashiers, columns).rowCaptions([](int r) {
        return QStringLiteral("Кассир %1").arg(r);
    });

    connectGuarded(SGPasswords, &ZemStringGrid::keyDown, this,
                   [this](QKeyEvent* event, bool& handled) { SGPasswordsKeyDown(event, handled); });
}

void TfrmWizard_PasswordsWithNamesProp::FormCreate() {
    SGPasswords->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    SGPasswords->setCell(PasswordColumn, 0, QStringLiteral("Пароль"));
    SGPasswords->setCell(TaxpayerNumberColumn, 0, QStringLiteral("ИНН"));
    // Passwords are kept as they are, but never shown.
    SGPasswords->setColumnEchoMode(PasswordColumn, QLineEdit::Password);
    // Only these registers keep cashiers' taxpayer numbers.
    if (!IsDepartmentTaxModel(Model()))
        SGPasswords->setDataColumns(PasswordColumn);
}

void TfrmWizard_PasswordsWithNamesProp::ReadSettings(TZemProgressForm& progress) {
    // Must come first, because the row count and the captions it leaves are used and overwritten
    // below.
    WizardTablePage::ReadSettings(progress);
    // The register's last two cashiers are its administrators.
    const int rows = SGPasswords->gridRowCount();
    // With 30 cashiers and the heading row the count is 31, so rows 29 and 30 are renamed. With a
    // single cashier, rows - 2 is 0, the heading, which the test protects.
    if (rows - 2 >= ZemStringGrid::FixedRows)
        SGPasswords->setCell(0, rows - 2, QStringLiteral("Админ."));
    SGPasswords->setCell(0, rows - 1, QStringLiteral("Сис.админ."));
}

void TfrmWizard_PasswordsWithNamesProp::SGPasswordsKeyDown(QKeyEvent* event, bool& handled) {
    // In the password and taxpayer number columns the key is left unhandled.
    if (keyCommands && SGPasswords->currentCell().x() == NameColumn && IsTabSignKey(event)) {
        TypeTabSign(SGPasswords);
        handled = true;
    }
}
