/*
 * Edits the payment names in a grid and four payment rules in drop-down lists below it. Lists and
 * most of the grid's work are left to the table framework, but the page replaces the grid's write
 * step. To do so it copies the first four names after each read and compares them with the cells
 * at the next write. Those names are sent only if they differ, the other five at every write.
 * Names are shown with visible tab signs and turned into real tabs just before sending.
 */
#include "pages/Wizard_PaymentsProp.h"

#include "core/EcrError.h"
#include "core/ZemStrUtils.h"
#include "framework/GridEditing.h"
#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "framework/ZemProgressForm.h"
#include "platform/ErrorDisplay.h"
#include "platform/ZemStringGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int NameColumn = 1;
constexpr int Payments = 9;
// Must equal the size of ReadNames, which is indexed by row number minus one.
constexpr int CheckedNames = 4;
constexpr int ListWidth = 181;
} // namespace

TfrmWizard_PaymentsProp::TfrmWizard_PaymentsProp(QWidget* parent, bool keyCommands,
                                                 TPageAlign align)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands) {
    setObjectName(QStringLiteral("frmWizard_PaymentsProp"));
    buildControls();
    FormCreate();

    settings.indexList(2, Label2, cbPayment2);
    settings.indexList(3, Label94, cbPayment3);
    settings.indexList(41, Label95, cbPayment4);
    // Names 1 to 3, then 4 to 9 from a second range.
    SettingRow& names = settings
                            .gridList(SGPayments, Payments,
                                      {{.column = NameColumn,
                                        .purposeBase = 65,
                                        .tabSigns = true,
                                        .laterFrom = 4,
                                        .laterBase = 219,
                                        .editor = ColumnLengthEditor}})
                            .rowCaptions([](int r) { return QString::number(r); });
    // Only writing is replaced; the names are still read by the grid row's own code.
    names.write = [this](const SettingRow& row, const SettingsAccessor& access,
                         RowSteps& progress) { writeNames(row, access, progress); };
    settings.valueList(322, Label1, cbPaymentMode);

    connectGuarded(SGPayments, &ZemStringGrid::keyDown, this,
                   [this](QKeyEvent* event, bool& handled) { SGPaymentsKeyDown(event, handled); });
}

void TfrmWizard_PaymentsProp::buildControls() {
    SGPayments = NewStringGrid(this, "SGPayments", {180, 311}, 18);
    Panel3 = NewPanel(this, "Panel3");
    auto* lists = new QGridLayout(Panel3);
    lists->setContentsMargins(4, 4, 4, 4);
    ListRows rows(lists, ListWidth);
    // The captions count from 1 while the members count from 2, so the list for payment type 2 is
    // captioned 1.
    rows.add(Label2, "Label2", QStringLiteral("Применение способа расчета 1:"), cbPayment2,
             "cbPayment2");
    rows.add(Label94, "Label94", QStringLiteral("Применение способа расчета 2:"), cbPayment3,
             "cbPayment3");
    rows.add(Label95, "Label95", QStringLiteral("Применение способа расчета 3:"), cbPayment4,
             "cbPayment4");
    rows.add(Label1, "Label1", QStringLiteral("Признак сп. расчета по умолч.:"), cbPaymentMode,
             "cbPaymentMode");
    lists->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(SGPayments, 1);
    page->addWidget(Panel3);
}

void TfrmWizard_PaymentsProp::FormCreate() {
    // These items carry no value of their own, so their order is what gives the selected index its
    // meaning: position 0 is the rule that forbids the payment type. Do not sort or insert items.
    const QStringList rules = {QStringLiteral("Способ расчета запрещён"),
                               QStringLiteral("Контроль отключать нельзя"),
                               QStringLiteral("Контроль отключать можно")};
    SetComboItems(cbPayment2, rules);
    SetComboItems(cbPayment3, rules);
    SetComboItems(cbPayment4, rules);
    SGPayments->setCell(0, 0, QStringLiteral("Сп. расчета в драйвере"));
    SGPayments->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    const QStringList modes = {QStringLiteral("1 - ПРЕДОПЛАТА 100%"),
                               QStringLiteral("2 - ПРЕДОПЛАТА"),
                               QStringLiteral("3 - АВАНС"),
                               QStringLiteral("4 - ПОЛНЫЙ РАСЧЕТ"),
                               QStringLiteral("5 - ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ"),
                               QStringLiteral("6 - ПЕРЕДАЧА В КРЕДИТ"),
                               QStringLiteral("7 - ОПЛАТА КРЕДИТА")};
    // The value is the number that opens the text: the item at position 3, "4 - ПОЛНЫЙ РАСЧЕТ",
    // carries 4.
    for (int i = 0; i < modes.size(); ++i)
        AddComboValue(cbPaymentMode, modes[i], i + 1);
    cbPaymentMode->view()->setMinimumWidth(200);
}

// The copies are taken after the shared read has filled the cells; taken earlier, they would hold
// the previous names and unchanged rows would look edited. Row 1 goes to element 0, row 4 to
// element 3.
void TfrmWizard_PaymentsProp::ReadSettings(TZemProgressForm& progress) {
    WizardTablePage::ReadSettings(progress);
    for (int r = 1; r <= CheckedNames; ++r)
        ReadNames[r - 1] = SGPayments->cell(NameColumn, r);
}

// Writes row by row, with no undoing. If name 3 is refused, the exception ends the loop: names 1
// and 2 stay as sent and 4 to 9 are not reached. The progress moves one step per row even when a
// name is skipped, so a full pass makes nine steps.
void TfrmWizard_PaymentsProp::writeNames(const SettingRow& grid, const SettingsAccessor& access,
                                         RowSteps& progress) {
    const GridColumn& names = grid.gridColumns.front();
    for (int r = 1; r <= Payments; ++r) {
        if (r <= CheckedNames)
            writeCheckedName(access, names.purpose(r), r);
        else
            access.SetCaptionByPurpose(names.purpose(r),
                                       TabSignsToTabs(SGPayments->cell(NameColumn, r)));
        progress.Step(1);
    }
}

// The first four names may be kept by the register: one is written only
// when the user changed it, and a refusal is an error, whatever its code.
void TfrmWizard_PaymentsProp::writeCheckedName(const SettingsAccessor& access, int purpose, int r) {
    const QString name = SGPayments->cell(NameColumn, r);
    // Both sides still contain the visible tab signs. The conversion to tabs must stay below this
    // test, or a name with a tab sign would differ each time.
    if (name == ReadNames[r - 1])
        return;
    // This variant hands back a result code, which allows a read-only name to be reported with its
    // number. After that exception the copy is unchanged, so the next write tries the name again.
    const int code = access.TrySetCaptionByPurpose(purpose, TabSignsToTabs(name));
    if (code == ResultCodes::ReadOnly)
        throw EcrError(
            QStringLiteral("Параметр \"Способ расчета %1\" доступен только для чтения.").arg(r));
    if (code != ResultCodes::Ok)
        access.RaiseDeviceError();
    // The register holds it now: a later edit is compared with it.
    ReadNames[r - 1] = name;
}

void TfrmWizard_PaymentsProp::SGPaymentsKeyDown(QKeyEvent* event, bool& handled) {
    // No column test is needed here, as the names are the grid's only data column.
    if (keyCommands && IsTabSignKey(event)) {
        TypeTabSign(SGPayments);
        handled = true;
    }
}
