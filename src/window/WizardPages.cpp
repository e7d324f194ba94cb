#include "window/WizardPages.h"

#include "pages/Wizard_Clishe2_3Prop.h"
#include "pages/Wizard_CommonProp_2_3.h"
#include "pages/Wizard_DepartmentsProp.h"
#include "pages/Wizard_Devices_2_3.h"
#include "pages/Wizard_DiscountProp.h"
#include "pages/Wizard_DiscountsProp.h"
#include "pages/Wizard_Font2_3Prop.h"
#include "pages/Wizard_GSM.h"
#include "pages/Wizard_OFD.h"
#include "pages/Wizard_PasswordsWithNamesProp.h"
#include "pages/Wizard_PaymentsProp.h"
#include "pages/Wizard_Print2_3Prop.h"
#include "pages/Wizard_PrintParams2_3Prop.h"
#include "pages/Wizard_PrintRec2_3Prop.h"
#include "pages/Wizard_PrintSpeed_2_3.h"
#include "pages/Wizard_RetractorProp.h"
#include "pages/Wizard_TaxesByDepartmentProp.h"
#include "pages/Wizard_TaxesProp.h"
#include "pages/Wizard_WinterSummerTime2_3Prop.h"
#include "service/Wizard_InputPicture.h"

#include <algorithm>

namespace {

template <class Page> TCustomWizardForm* create(QWidget* parent, TPageAlign align) {
    return new Page(parent, align);
}

// The header lines page with its key commands, asking for the numbers of
// its markers with the service dialogs on the window's driver.
TCustomWizardForm* createClishePage(QWidget* parent, TPageAlign align) {
    auto* page = new TfrmWizard_Clishe2_3Prop(parent, align, true);
    page->MarkerDialogs = {
        .askPicture =
            [page](quint8& number, int& margin) {
                return AskPicture(OwnerMainForm(page)->Driver, number, margin, page);
            },
        .askBarcodeNumber =
            [page](quint8& number) {
                return AskBarcodeNumber(OwnerMainForm(page)->Driver, number, page);
            }};
    return page;
}

// Pages whose grids take key commands (Alt+D types the tab sign).
template <class Page> TCustomWizardForm* createWithKeys(QWidget* parent, TPageAlign align) {
    return new Page(parent, true, align);
}

} // namespace

// The pages' pass order predates the tab order and is kept as it is: the
// register sees the same sequence of calls whichever way the tabs are laid out.
const QList<WizardTab>& WizardTabs() {
    using enum TPageAlign;
    static const QList<WizardTab> tabs = {
        {"TSCommon",
         QStringLiteral("Основные"),
         {{.pass = 0, .make = create<TfrmWizard_CommonProp_2_3>}}},
        {"TSDevices",
         QStringLiteral("Устройства"),
         {{.pass = 1, .make = create<Tfrmwizard_devices_2_3>}}},
        {"TSRasresh",
         QStringLiteral("Скидки/время"),
         {{.pass = 5, .align = Top, .make = create<TfrmWizard_DiscountsProp>},
          {.pass = 6, .align = Top, .make = create<TfrmWizard_WinterSummerTime2_3Prop>}}},
        {"TSPasswords",
         QStringLiteral("Кассиры"),
         {{.pass = 2, .make = createWithKeys<TfrmWizard_PasswordsWithNamesProp>}}},
        {"TSClishe",
         QStringLiteral("Клише/реклама"),
         {{.pass = 4, .parent = "PClishe", .make = createClishePage}}},
        {"TSTaxes", QStringLiteral("Налоги"), {{.pass = 11, .make = create<TfrmWizard_TaxesProp>}}},
        {"TSTaxesByDepartment",
         QStringLiteral("Налоги по секциям"),
         {{.pass = 12, .make = create<TfrmWizard_TaxesByDepartmentProp>}}},
        {"TSDepartments",
         QStringLiteral("Секции"),
         {{.pass = 3, .make = createWithKeys<TfrmWizard_DepartmentsProp>}}},
        {"TSPrintRec",
         QStringLiteral("Печать чека"),
         {{.pass = 7, .make = create<TfrmWizard_PrintRec2_3Prop>}}},
        {"TSPrint",
         QStringLiteral("Печать"),
         {{.pass = 8, .make = create<TfrmWizard_Print2_3Prop>}}},
        {"TSPrintParams",
         QStringLiteral("Параметры печати"),
         {{.pass = 9, .make = create<TfrmWizard_PrintParams2_3Prop>}}},
        {"TSPrintSpeed",
         QStringLiteral("Скорость печати"),
         {{.pass = 16, .make = create<TfrmWizard_PrintSpeed_2_3>}}},
        {"TSFont", QStringLiteral("Шрифт"), {{.pass = 10, .make = create<TfrmWizard_Font2_3Prop>}}},
        {"tsRetractor",
         QStringLiteral("Параметры ретрактора"),
         {{.pass = 13, .make = create<TfrmWizard_RetractorProp>}}},
        {"TSDiscount",
         QStringLiteral("Скидки/надбавки"),
         {{.pass = 14, .make = create<TfrmWizard_DiscountProp>}}},
        {"TSPayment",
         QStringLiteral("Расчеты"),
         {{.pass = 15, .make = createWithKeys<TfrmWizard_PaymentsProp>}}},
        {"tsGSM",
         QStringLiteral("Настройки GSM/Wi-Fi"),
         {{.pass = 17, .make = create<TfrmWizard_GSM>}}},
        {"TSOFD", QStringLiteral("ОФД"), {{.pass = 18, .make = create<TfrmWizard_OFD>}}},
    };
    return tabs;
}

namespace {

QList<WizardPassPage> sortedByPass() {
    QList<WizardPassPage> order;
    for (const WizardTab& tab : WizardTabs()) {
        for (const WizardPage& page : tab.pages)
            order.append({&tab, &page});
    }
    std::ranges::sort(order, {}, [](const WizardPassPage& p) { return p.page->pass; });
    // Every place in the pass is taken exactly once.
    for (qsizetype i = 0; i < order.size(); ++i)
        Q_ASSERT_X(order[i].page->pass == i, "WizardPassOrder", "a gap or a repeat in the passes");
    return order;
}

} // namespace

const QList<WizardPassPage>& WizardPassOrder() {
    static const QList<WizardPassPage> order = sortedByPass();
    return order;
}
