/*
 * Holds the table of the main window's tabs and pages and derives from it the order of the read
 * and write passes. The table is laid out by tab, and each page in it carries its pass number and
 * a function that makes it. The small makers above the table bring page constructors with
 * differing arguments to that one signature. sortedByPass flattens the table into pointers to its
 * rows, sorted by pass, and WizardPassOrder keeps the result. Both lists are built on first use
 * and stay unchanged afterwards.
 */
#include "window/WizardPages.h"

#include "framework/WizardWindowBase.h"
#include "pages/CashiersPage.h"
#include "pages/CommonPage.h"
#include "pages/DepartmentTaxesPage.h"
#include "pages/DepartmentsPage.h"
#include "pages/DevicesPage.h"
#include "pages/DiscountRulesPage.h"
#include "pages/DiscountTablePage.h"
#include "pages/FontPage.h"
#include "pages/GsmPage.h"
#include "pages/HeaderLinesPage.h"
#include "pages/OfdPage.h"
#include "pages/PaymentsPage.h"
#include "pages/PrintPage.h"
#include "pages/PrintParamsPage.h"
#include "pages/PrintSpeedPage.h"
#include "pages/ReceiptPrintPage.h"
#include "pages/RetractorPage.h"
#include "pages/SummerTimePage.h"
#include "pages/TaxesPage.h"
#include "service/PictureInputDialog.h"

#include <algorithm>

namespace ecr {

namespace {

// Each instantiation is a plain function of the PageMaker signature, so the table can hold its
// address.
template <class Page> SettingsPage* create(QWidget* parent, PageAlign align) {
    return new Page(parent, align);
}

// The header lines page with its key commands, asking for the numbers of
// its markers with the service dialogs on the window's driver.
SettingsPage* createClishePage(QWidget* parent, PageAlign align) {
    auto* page = new HeaderLinesPage(parent, align, true);
    // Both lambdas are stored in the page they capture. They look up the window and its Driver
    // when called, not here, so they use the driver the window has at that moment.
    page->markerDialogs = {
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
template <class Page> SettingsPage* createWithKeys(QWidget* parent, PageAlign align) {
    // These constructors take the flag before the alignment, unlike HeaderLinesPage, hence a maker
    // of their own.
    return new Page(parent, true, align);
}

} // namespace

// The pages' pass order predates the tab order and is kept as it is: the
// register sees the same sequence of calls whichever way the tabs are laid out.
const QList<WizardTab>& wizardTabs() {
    using enum PageAlign;
    // Rows stand in tab order, pass numbers do not: TSPrintSpeed is the twelfth tab but has pass
    // 16. The passes must run from 0 without gaps, so a page added at the end takes 19. The sheet
    // and parent strings become or must match objectNames in the window, which finds a page's
    // place by them. The list has to stay static, because WizardPassOrder points into it.
    static const QList<WizardTab> tabs = {
        {"TSCommon", QStringLiteral("Основные"), {{.pass = 0, .make = create<CommonPage>}}},
        {"TSDevices", QStringLiteral("Устройства"), {{.pass = 1, .make = create<DevicesPage>}}},
        {"TSRasresh",
         QStringLiteral("Скидки/время"),
         {{.pass = 5, .align = Top, .make = create<DiscountRulesPage>},
          {.pass = 6, .align = Top, .make = create<SummerTimePage>}}},
        {"TSPasswords",
         QStringLiteral("Кассиры"),
         {{.pass = 2, .make = createWithKeys<CashiersPage>}}},
        {"TSClishe",
         QStringLiteral("Клише/реклама"),
         {{.pass = 4, .parent = "PClishe", .make = createClishePage}}},
        {"TSTaxes", QStringLiteral("Налоги"), {{.pass = 11, .make = create<TaxesPage>}}},
        {"TSTaxesByDepartment",
         QStringLiteral("Налоги по секциям"),
         {{.pass = 12, .make = create<DepartmentTaxesPage>}}},
        {"TSDepartments",
         QStringLiteral("Секции"),
         {{.pass = 3, .make = createWithKeys<DepartmentsPage>}}},
        {"TSPrintRec",
         QStringLiteral("Печать чека"),
         {{.pass = 7, .make = create<ReceiptPrintPage>}}},
        {"TSPrint", QStringLiteral("Печать"), {{.pass = 8, .make = create<PrintPage>}}},
        {"TSPrintParams",
         QStringLiteral("Параметры печати"),
         {{.pass = 9, .make = create<PrintParamsPage>}}},
        {"TSPrintSpeed",
         QStringLiteral("Скорость печати"),
         {{.pass = 16, .make = create<PrintSpeedPage>}}},
        {"TSFont", QStringLiteral("Шрифт"), {{.pass = 10, .make = create<FontPage>}}},
        {"tsRetractor",
         QStringLiteral("Параметры ретрактора"),
         {{.pass = 13, .make = create<RetractorPage>}}},
        {"TSDiscount",
         QStringLiteral("Скидки/надбавки"),
         {{.pass = 14, .make = create<DiscountTablePage>}}},
        {"TSPayment",
         QStringLiteral("Расчеты"),
         {{.pass = 15, .make = createWithKeys<PaymentsPage>}}},
        {"tsGSM", QStringLiteral("Настройки GSM/Wi-Fi"), {{.pass = 17, .make = create<GsmPage>}}},
        {"TSOFD", QStringLiteral("ОФД"), {{.pass = 18, .make = create<OfdPage>}}},
    };
    return tabs;
}

namespace {

QList<WizardPassPage> sortedByPass() {
    QList<WizardPassPage> order;
    for (const WizardTab& tab : wizardTabs()) {
        for (const WizardPage& page : tab.pages)
            order.append({&tab, &page});
    }
    // Only the pointer pairs move; the table keeps its tab order. TSCommon, TSDevices, TSPasswords
    // and TSDepartments come first, with passes 0 to 3, and TSRasresh gives two entries, 5 and 6.
    std::ranges::sort(order, {}, [](const WizardPassPage& p) { return p.page->pass; });
    // Every place in the pass is taken exactly once.
    for (qsizetype i = 0; i < order.size(); ++i)
        Q_ASSERT_X(order[i].page->pass == i, "WizardPassOrder", "a gap or a repeat in the passes");
    // The window uses a pass number as an index into a list of this length. With a repeated number
    // the second page would find its slot taken and not be made. The assertion above is compiled
    // out of release builds.
    return order;
}

} // namespace

const QList<WizardPassPage>& WizardPassOrder() {
    static const QList<WizardPassPage> order = sortedByPass();
    return order;
}

} // namespace ecr
