/*
 * Shows nine payment names in a grid, with four lists below that set payment rules and the default
 * mode. The settings table does the reading, but the names are written by the page itself: the
 * first four are compared with a copy taken at the last read and sent only when they differ, the
 * other five are sent each time. A read must therefore come before a write, otherwise the copy is
 * empty and any filled name among the first four counts as changed.
 */
#include "pages/PaymentsPage.h"

#include "core/EcrError.h"
#include "core/TextUtils.h"
#include "framework/ControlHelpers.h"
#include "framework/GridEditing.h"
#include "framework/ProgressWindow.h"
#include "framework/WizardControls.h"
#include "platform/ErrorDisplay.h"
#include "platform/StringGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ecr {

namespace {
constexpr int NameColumn = 1;
constexpr int Payments = 9;
// This limit is independent of the split of purposes into two ranges: row 4 belongs to the second
// range but is still a checked name. It must match the size of readNames.
constexpr int CheckedNames = 4;
constexpr int ListWidth = 181;
} // namespace

// buildControls comes first because it sets the label, list and grid pointers that setUpControls
// fills and the settings rows then bind.
PaymentsPage::PaymentsPage(QWidget* parent, bool keyCommands, PageAlign align)
    : WizardTablePage(parent, align)
    , keyCommands(keyCommands) {
    setObjectName(QStringLiteral("frmWizard_PaymentsProp"));
    buildControls();
    setUpControls();

    settings.indexList(2, lblPayment2, cbPayment2);
    settings.indexList(3, lblPayment3, cbPayment3);
    settings.indexList(41, lblPayment4, cbPayment4);
    // Names 1 to 3, then 4 to 9 from a second range.
    SettingRow& names = settings
                            .gridList(SGPayments, Payments,
                                      {{.column = NameColumn,
                                        .purposeBase = 65,
                                        .tabSigns = true,
                                        .laterFrom = 4,
                                        .laterBase = 219,
                                        .editor = columnLengthEditor}})
                            .rowCaptions([](int r) { return QString::number(r); });
    // Replaces the grid row's writing only; its reading stays with the settings table. The new
    // function has to report progress itself, which writeNames does once per name.
    names.write = [this](const SettingRow& row, const SettingsAccessor& access,
                         RowSteps& progress) { writeNames(row, access, progress); };
    settings.valueList(322, lblPaymentMode, cbPaymentMode);

    connectGuarded(SGPayments, &StringGrid::keyDown, this, [this](QKeyEvent* event, bool& handled) {
        handlePaymentGridKey(event, handled);
    });
}

void PaymentsPage::buildControls() {
    SGPayments = newStringGrid(this, "SGPayments", {180, 311}, 18);
    listsPanel = newPanel(this, "Panel3");
    auto* lists = new QGridLayout(listsPanel);
    lists->setContentsMargins(4, 4, 4, 4);
    ListRows rows(lists, ListWidth);
    rows.add(lblPayment2, "Label2", QStringLiteral("Применение способа расчета 1:"), cbPayment2,
             "cbPayment2");
    rows.add(lblPayment3, "Label94", QStringLiteral("Применение способа расчета 2:"), cbPayment3,
             "cbPayment3");
    rows.add(lblPayment4, "Label95", QStringLiteral("Применение способа расчета 3:"), cbPayment4,
             "cbPayment4");
    rows.add(lblPaymentMode, "Label1", QStringLiteral("Признак сп. расчета по умолч.:"),
             cbPaymentMode, "cbPaymentMode");
    lists->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(SGPayments, 1);
    page->addWidget(listsPanel);
}

void PaymentsPage::setUpControls() {
    const QStringList rules = {QStringLiteral("Способ расчета запрещён"),
                               QStringLiteral("Контроль отключать нельзя"),
                               QStringLiteral("Контроль отключать можно")};
    // The position in the list is the value bound by indexList: 0 forbids the payment type, 1 and
    // 2 allow it and differ in whether the check can be switched off.
    setComboItems(cbPayment2, rules);
    setComboItems(cbPayment3, rules);
    setComboItems(cbPayment4, rules);
    SGPayments->setCell(0, 0, QStringLiteral("Сп. расчета в драйвере"));
    SGPayments->setCell(NameColumn, 0, QStringLiteral("Наименование"));
    const QStringList modes = {QStringLiteral("1 - ПРЕДОПЛАТА 100%"),
                               QStringLiteral("2 - ПРЕДОПЛАТА"),
                               QStringLiteral("3 - АВАНС"),
                               QStringLiteral("4 - ПОЛНЫЙ РАСЧЕТ"),
                               QStringLiteral("5 - ЧАСТИЧНЫЙ РАСЧЕТ И КРЕДИТ"),
                               QStringLiteral("6 - ПЕРЕДАЧА В КРЕДИТ"),
                               QStringLiteral("7 - ОПЛАТА КРЕДИТА")};
    // Values start at 1 while positions start at 0, so each value equals the digit its text begins
    // with: position 3 shows "4 - ..." and carries 4. That is why this list is bound by value and
    // not by index.
    for (int i = 0; i < modes.size(); ++i)
        addComboValue(cbPaymentMode, modes[i], i + 1);
    cbPaymentMode->view()->setMinimumWidth(200);
}

// The copy is taken after the base class has filled the grid. Row 0 holds the headings, so row r
// goes to element r - 1.
void PaymentsPage::readSettings(ProgressWindow& progress) {
    WizardTablePage::readSettings(progress);
    for (int r = 1; r <= CheckedNames; ++r)
        readNames[r - 1] = SGPayments->cell(NameColumn, r);
}

// Writes in row order and stops at the first exception. If name 3 is refused, names 1 and 2 are
// already written and remembered, so a second attempt skips them unless they were edited again.
void PaymentsPage::writeNames(const SettingRow& grid, const SettingsAccessor& access,
                              RowSteps& progress) {
    const GridColumn& names = grid.gridColumns.front();
    for (int r = 1; r <= Payments; ++r) {
        if (r <= CheckedNames)
            writeCheckedName(access, names.purpose(r), r);
        else
            access.setCaptionByPurpose(names.purpose(r),
                                       tabSignsToTabs(SGPayments->cell(NameColumn, r)));
        // Counted for skipped names too, so a complete pass always makes nine steps.
        progress.Step(1);
    }
}

// The first four names may be kept by the register: one is written only
// when the user changed it, and a refusal is an error, whatever its code.
void PaymentsPage::writeCheckedName(const SettingsAccessor& access, int purpose, int r) {
    // Both sides of the comparison hold the grid's form, with tab signs. Conversion to real tabs
    // happens only in the call to the register; comparing the converted text would make an
    // untouched name with a tab look changed.
    const QString name = SGPayments->cell(NameColumn, r);
    if (name == readNames[r - 1])
        return;
    const int code = access.trySetCaptionByPurpose(purpose, tabSignsToTabs(name));
    // A read-only refusal gets its own message naming the payment type; the other codes go through
    // the general device error. Both paths must leave by exception, or the refused name would be
    // remembered below as written.
    if (code == ResultCodes::ReadOnly)
        throw EcrError(
            QStringLiteral("Параметр \"Способ расчета %1\" доступен только для чтения.").arg(r));
    if (code != ResultCodes::Ok)
        access.RaiseDeviceError();
    // The register holds it now: a later edit is compared with it.
    readNames[r - 1] = name;
}

// Sets handled only for the key it consumes. Other keys, and all keys when keyCommands is off,
// pass with the flag untouched.
void PaymentsPage::handlePaymentGridKey(QKeyEvent* event, bool& handled) {
    if (keyCommands && isTabSignKey(event)) {
        typeTabSign(SGPayments);
        handled = true;
    }
}

} // namespace ecr
