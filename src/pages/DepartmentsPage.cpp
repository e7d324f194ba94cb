/*
 * Builds a wizard page with a grid of department names and, on models that keep a tax per
 * department, a second column of tax numbers. The model is asked once, in the constructor, and the
 * answer decides the number of rows, the columns declared to the settings table and which rows are
 * written. Typed tax numbers are brought into range while the user edits, whereas text that is no
 * number is refused later, when the cell is converted to a value.
 */
#include "pages/DepartmentsPage.h"

#include "core/EcrError.h"
#include "core/TextUtils.h"
#include "framework/GridEditing.h"
#include "framework/ProgressWindow.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ecr {

namespace {
constexpr int NameColumn = 1;
constexpr int TaxColumn = 2;
constexpr int TaxedDepartments = 16;
constexpr int Departments = 99;
constexpr int FirstTax = 1;
constexpr int LastTax = 6;

// A department's tax as written: its cell must hold a whole number.
double taxOf(const QString& text, int r) {
    // toInt() gives 0 for text it cannot read, so the flag is what tells an empty cell or "2.5"
    // from a real number. The error names the row, which is the department number.
    bool number = false;
    const int tax = text.toInt(&number);
    if (!number)
        throw EcrError(QStringLiteral("Не указан налог для секции %1").arg(r));
    return tax;
}
} // namespace

DepartmentsPage::DepartmentsPage(QWidget* parent, bool keyCommands, PageAlign align)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands)
    , departmentTaxes(isDepartmentTaxModel(Model())) {
    setObjectName(QStringLiteral("frmWizard_DepartmentsProp"));
    SGDepartments = newStringGrid(this, "SGDepartments", {80, 251}, 18);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SGDepartments);
    // Needs both the grid and departmentTaxes, which the initializer list has already taken from
    // the model.
    setUpControls();

    // Departments 31 and later have a second range of name purposes.
    QList<GridColumn> columns = {{.column = NameColumn,
                                  .purposeBase = 35,
                                  .tabSigns = true,
                                  .laterFrom = 31,
                                  .laterBase = 91,
                                  .editor = columnLengthEditor}};
    // With taxes the grid has 16 rows and this column; without them it has 99 rows and names
    // alone.
    if (departmentTaxes)
        columns.append({.column = TaxColumn,
                        .purposeBase = 303,
                        .selector = SettingSelector::Value,
                        .decimals = 0,
                        .editor = oneDigitEditor,
                        .textToValue = taxOf});
    // Only the departments the register answered are written.
    settings.gridList(SGDepartments, departmentTaxes ? TaxedDepartments : Departments, columns)
        .rowCaptions([](int r) { return QStringLiteral("Секция %1").arg(r); })
        .writesRows(departmentTaxes ? WrittenRows::Shown : WrittenRows::ShownEveryStep);

    connectGuarded(
        SGDepartments, &StringGrid::editTextChanged, this,
        [this](int col, int row, const QString& text) { departmentTextEdited(col, row, text); });
    connectGuarded(
        SGDepartments, &StringGrid::keyDown, this,
        [this](QKeyEvent* event, bool& handled) { handleDepartmentGridKey(event, handled); });
}

void DepartmentsPage::setUpControls() {
    SGDepartments->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    if (departmentTaxes) {
        // The column number serves as a count here: data columns are numbered from 1, after the
        // caption column, so 2 means name and tax.
        SGDepartments->setDataColumns(TaxColumn);
        SGDepartments->setCell(TaxColumn, 0, QStringLiteral("Налог"));
    }
}

// A tax number typed outside 1 to 6 becomes the nearest of them.
void DepartmentsPage::departmentTextEdited(int col, int row, const QString& text) {
    // A typed 9 becomes 6, and 0 or -3 becomes 1. Text that is not a number is left alone, so the
    // user can empty the cell before typing a new digit; taxOf() rejects it if it stays. The
    // replacement is itself in range, so another pass over it changes nothing.
    bool number = false;
    const int tax = text.toInt(&number);
    if (col != TaxColumn || !number)
        return;
    if (tax > LastTax)
        SGDepartments->setCell(col, row, QString::number(LastTax));
    else if (tax < FirstTax)
        SGDepartments->setCell(col, row, QString::number(FirstTax));
}

void DepartmentsPage::handleDepartmentGridKey(QKeyEvent* event, bool& handled) {
    // The key is marked as handled just when a sign was typed; otherwise the flag keeps the value
    // it came with.
    if (keyCommands && isTabSignKey(event)) {
        typeTabSign(SGDepartments);
        handled = true;
    }
}

} // namespace ecr
