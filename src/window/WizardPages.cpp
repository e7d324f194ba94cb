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

const QList<WizardTab>& WizardTabs() {
    static const QList<WizardTab> tabs = {
        {"TSCommon", QStringLiteral("Основные")},
        {"TSDevices", QStringLiteral("Устройства")},
        {"TSRasresh", QStringLiteral("Скидки/время")},
        {"TSPasswords", QStringLiteral("Кассиры")},
        {"TSClishe", QStringLiteral("Клише/реклама")},
        {"TSTaxes", QStringLiteral("Налоги")},
        {"TSTaxesByDepartment", QStringLiteral("Налоги по секциям")},
        {"TSDepartments", QStringLiteral("Секции")},
        {"TSPrintRec", QStringLiteral("Печать чека")},
        {"TSPrint", QStringLiteral("Печать")},
        {"TSPrintParams", QStringLiteral("Параметры печати")},
        {"TSPrintSpeed", QStringLiteral("Скорость печати")},
        {"TSFont", QStringLiteral("Шрифт")},
        {"tsRetractor", QStringLiteral("Параметры ретрактора")},
        {"TSDiscount", QStringLiteral("Скидки/надбавки")},
        {"TSPayment", QStringLiteral("Расчеты")},
        {"tsGSM", QStringLiteral("Настройки GSM/Wi-Fi")},
        {"TSOFD", QStringLiteral("ОФД")},
    };
    return tabs;
}

QString WizardTabCaption(const char* sheet) {
    for (const WizardTab& tab : WizardTabs()) {
        if (qstrcmp(tab.sheet, sheet) == 0)
            return tab.caption;
    }
    return {};
}

const QList<WizardPageKind>& WizardPageKinds() {
    static const QList<WizardPageKind> kinds = {
        {"TSCommon", "TSCommon", TPageAlign::Client, create<TfrmWizard_CommonProp_2_3>},
        {"TSDevices", "TSDevices", TPageAlign::Client, create<Tfrmwizard_devices_2_3>},
        {"TSPasswords", "TSPasswords", TPageAlign::Client,
         createWithKeys<TfrmWizard_PasswordsWithNamesProp>},
        {"TSDepartments", "TSDepartments", TPageAlign::Client,
         createWithKeys<TfrmWizard_DepartmentsProp>},
        {"TSClishe", "PClishe", TPageAlign::Client, createClishePage},
        {"TSRasresh", "TSRasresh", TPageAlign::Top, create<TfrmWizard_DiscountsProp>},
        {"TSRasresh", "TSRasresh", TPageAlign::Top, create<TfrmWizard_WinterSummerTime2_3Prop>},
        {"TSPrintRec", "TSPrintRec", TPageAlign::Client, create<TfrmWizard_PrintRec2_3Prop>},
        {"TSPrint", "TSPrint", TPageAlign::Client, create<TfrmWizard_Print2_3Prop>},
        {"TSPrintParams", "TSPrintParams", TPageAlign::Client,
         create<TfrmWizard_PrintParams2_3Prop>},
        {"TSFont", "TSFont", TPageAlign::Client, create<TfrmWizard_Font2_3Prop>},
        {"TSTaxes", "TSTaxes", TPageAlign::Client, create<TfrmWizard_TaxesProp>},
        {"TSTaxesByDepartment", "TSTaxesByDepartment", TPageAlign::Client,
         create<TfrmWizard_TaxesByDepartmentProp>},
        {"tsRetractor", "tsRetractor", TPageAlign::Client, create<TfrmWizard_RetractorProp>},
        {"TSDiscount", "TSDiscount", TPageAlign::Client, create<TfrmWizard_DiscountProp>},
        {"TSPayment", "TSPayment", TPageAlign::Client, createWithKeys<TfrmWizard_PaymentsProp>},
        {"TSPrintSpeed", "TSPrintSpeed", TPageAlign::Client, create<TfrmWizard_PrintSpeed_2_3>},
        {"tsGSM", "tsGSM", TPageAlign::Client, create<TfrmWizard_GSM>},
        {"TSOFD", "TSOFD", TPageAlign::Client, create<TfrmWizard_OFD>},
    };
    return kinds;
}
