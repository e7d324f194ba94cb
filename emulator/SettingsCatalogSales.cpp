// Fiscal and sales settings: the common page, cashiers, departments, taxes,
// taxes by department, payments, discount rules, summer/winter time and the
// discount table.

#include "SettingsCatalogBuild.h"

#include <iterator>

namespace ecremu::catalog {

namespace {

constexpr int CashierCount = 30;
constexpr int CashierNameLength = 21;
constexpr int PasswordLength = 4;
constexpr int TaxpayerNumberLength = 12;
constexpr int DepartmentNameLength = 20;
constexpr int TaxNameLength = 16;
constexpr int PaymentNameLength = 24;
constexpr int DiscountCount = 16;
constexpr int DiscountNameLength = 20;

// Registers for services and hotels keep 99 departments and 99 taxes.
bool hasLargeLists(const ModelTraits& m) {
    return m.is({14, 27});
}

// common settings page
void addCommonSettings(ProfileBuilder& b, const ModelTraits& m) {
    const int cutItems = m.is({13, 47, 51, 52, 53, 54, 75}) ? 3 : 2;
    const int fullCut = m.is({47, 51, 52, 53, 54, 75}) ? 2 : 1; // "Полностью" where offered
    b.number(0, 1, 0, m.low < 15 ? 99 : 255);                   // lveECRNumber
    b.index(8, 0, m.is({14, 27}) ? 4 : 1);                      // cbMode: "Для торговли"
    b.index(51, m.is({20, 23}) ? 1 : fullCut, cutItems);        // cbCut
    b.index(40, 1, 2);                                          // cbPrinter: "Разрешена"
    b.text(121, QStringLiteral("0000"), PasswordLength);        // edtAccessPassword
    b.flag(215, 0);                                             // chkDenyCut
    b.flag(271, 0);                                             // chkDenyCutReceipt
    b.flag(272, 0);                                             // chkDenyCutReport
    b.flag(55, 0);                                              // chkIncassation
    b.flag(58, 0);                                              // chkReceiptCounterToZero
    b.number(202, 0, 0, 9999);                                  // edtTechProgonPeriod, seconds
    b.number(203, 0, 0, 9999);                                  // edtTechProgonCount
    if (!m.departmentTax)
        b.number(205, 0, 0, 99);                 // edtMaxEKLZIdle, hours (ЭКЛЗ registers)
    b.flag(54, 0);                               // chkWeightSensors
    b.choice(256, 0, {0, 1, 3});                 // cbSDCard: "Не использовать"
    if (!m.is({82, 84}))                         // these two have no cash drawer
        b.number(46, 1, 0, m.low == 51 ? 3 : 1); // cash drawer bits: open the drawer
    b.number(258, 7, 0, 7);                      // sound signal bits: all three
    b.flag(269, 0);                              // chkAutoReportZ
    b.flag(270, 0);                              // chkPowerOff
    b.flag(273, 0);                              // chkCutAfterHeader
    b.index(326, 0, 2);                          // cbxCashControl: "Включить"
    b.flag(343, 0);                              // chkEJWorking
}

// cashiers page: names 89..118, passwords 6..35, taxpayer numbers 266..295
void addCashiers(ProfileBuilder& b, const ModelTraits& m) {
    QStringList names, passwords, taxpayerNumbers;
    for (int r = 1; r <= CashierCount; ++r) {
        names << QStringLiteral("Кассир %1").arg(r);
        passwords << QString::number(r);
        taxpayerNumbers << QString();
    }
    names[CashierCount - 2] = QStringLiteral("Администратор");
    names[CashierCount - 1] = QStringLiteral("Сист. администратор");
    b.textList(89, names, CashierNameLength);
    b.textList(6, passwords, PasswordLength);
    if (m.departmentTax)
        b.textList(266, taxpayerNumbers, TaxpayerNumberLength);
}

// departments page: the name of department r, and its tax for DepartmentTaxModels
struct Department {
    const char* name;
    int tax; // 1 "НДС 20%", 2 "НДС 10%" (food and children's goods)
};

const Department Departments[] = {
    {"Продукты", 1},
    {"Бакалея", 1},
    {"Молочные продукты", 2},
    {"Хлеб", 2},
    {"Овощи и фрукты", 2},
    {"Напитки", 1},
    {"Кондитерские изделия", 1},
    {"Мясо и птица", 2},
    {"Рыба", 2},
    {"Заморозка", 1},
    {"Бытовая химия", 1},
    {"Хозтовары", 1},
    {"Табачные изделия", 1},
    {"Алкоголь", 1},
    {"Детские товары", 2},
    {"Прочее", 1},
};
constexpr int NamedDepartments = int(std::size(Departments));

QString departmentName(int r) {
    return r <= NamedDepartments ? QString::fromUtf8(Departments[r - 1].name)
                                 : QStringLiteral("Секция %1").arg(r);
}

int departmentNamePurpose(int r) {
    return r <= 30 ? 35 + r : 91 + r;
}

void addDepartments(ProfileBuilder& b, const ModelTraits& m) {
    const int count = m.departmentTax ? 16 : hasLargeLists(m) ? 99 : 30;
    for (int r = 1; r <= count; ++r) {
        b.text(departmentNamePurpose(r), departmentName(r), DepartmentNameLength);
        if (m.departmentTax)
            b.number(303 + r, Departments[r - 1].tax, 1, 6); // tax number 1..6
    }
}

// taxes page
struct Tax {
    const char* name;
    int rateHundredths; // rate × 100, as the register keeps it
    int tag;            // the fiscal tag of the tax's sum
};

const Tax FiscalTaxes[] = {
    {"НДС 20%", 2000, 1102}, {"НДС 10%", 1000, 1103},    {"НДС 0%", 0, 1104},
    {"Без НДС", 0, 1105},    {"НДС 20/120", 2000, 1106}, {"НДС 10/110", 1000, 1107},
};

void addTaxes(ProfileBuilder& b, const ModelTraits& m) {
    if (m.departmentTax) {
        // Six taxes the register shows and keeps: names 202..206 and 263,
        // rates 289..294, tags 295..300.
        for (int r = 1; r <= 6; ++r) {
            const Tax& tax = FiscalTaxes[r - 1];
            b.fixedText(r <= 5 ? 201 + r : 263, QString::fromUtf8(tax.name), TaxNameLength);
            b.fixedNumber(288 + r, tax.rateHundredths, 0, 9999);
            b.fixedNumber(294 + r, tax.tag, 0, 9999);
        }
        b.choice(301, 1, {0, 1, 2, 4, 8, 16, 32}); // cbDefaultSNO: "Общая"
        b.choice(323, 0, {0, 1});                  // cbTaxRounding: "На весь чек"
        b.flag(324, 0);                            // chbTaxSummControl
        b.flag(325, 0);                            // chbTaxRecalcAfterDiscount
        return;
    }
    for (int r = 1; r <= 5; ++r)
        b.text(201 + r, QString::fromUtf8(FiscalTaxes[r - 1].name), TaxNameLength);
}

// taxes by department page: rates 15..30 and 84..166 (percent), application mode 9
void addTaxesByDepartment(ProfileBuilder& b, const ModelTraits& m) {
    if (m.departmentTax)
        return; // the page is hidden: the taxes live with the departments
    const double rates[] = {20, 10, 0, 0};
    const int count = hasLargeLists(m) ? 99 : 16;
    for (int r = 1; r <= count; ++r)
        b.number(r <= 16 ? 14 + r : 67 + r, r <= 4 ? rates[r - 1] : 0, 0, 99.99, 2);
    b.index(9, 1, m.low > 13 ? 5 : 3); // cbTaxType: "На весь чек"
}

// payments page: names 66..68, 223, 224..228; rules 2, 3, 41; mode sign 322
void addPayments(ProfileBuilder& b, const ModelTraits& m) {
    const QStringList names = {
        QStringLiteral("Наличными"),     QStringLiteral("Картой"),
        QStringLiteral("Кредитом"),      QStringLiteral("Тарой"),
        QStringLiteral("Предоплатой"),   QStringLiteral("Постоплатой"),
        QStringLiteral("Взаимозачетом"), QStringLiteral("Сертификатом"),
        QStringLiteral("Бонусами"),
    };
    b.index(2, 1, 3);  // cbPayment2: "Контроль отключать нельзя"
    b.index(3, 1, 3);  // cbPayment3
    b.index(41, 1, 3); // cbPayment4
    b.textList(66, names.mid(0, 3), PaymentNameLength);
    b.text(223, names.at(3), PaymentNameLength);
    if (m.departmentTax) {
        b.textList(224, names.mid(4), PaymentNameLength);
        b.number(322, 4, 1, 7); // cbPaymentMode: "4 - ПОЛНЫЙ РАСЧЕТ"
    }
}

// discounts page
void addDiscountRules(ProfileBuilder& b) {
    b.index(11, 3, 4);          // cbDiscount: "Разрешены все"
    b.index(12, 3, 4);          // cbCharge: "Разрешены все"
    b.number(13, 5, 0, 100, 2); // edtLeftValue: default discount, percent
    b.number(14, 0, 0, 100, 2); // edtRightValue: default charge, percent
}

// summer/winter time page: Russia does not switch, so no dates are set
void addSummerWinterTime(ProfileBuilder& b) {
    b.index(82, 0, 4);          // cbModeWinSumTime: "Не переходить"
    b.text(119, QString(), 10); // dtpDateSumTime, dd.MM.yyyy or empty
    b.text(120, QString(), 10); // dtpDateWinTime
}

// discount table page: names 207..222, flags 236..251 (0 discount, 1 charge)
void addDiscountTable(ProfileBuilder& b) {
    struct Row {
        const char* name;
        int flag;
    };
    const Row rows[] = {
        {"Скидка 5%", 0},          {"Скидка 10%", 0},   {"Скидка по карте", 0},
        {"Скидка пенсионерам", 0}, {"Надбавка 10%", 1}, {"За обслуживание", 1},
    };
    for (int r = 1; r <= DiscountCount; ++r) {
        const bool named = r <= int(std::size(rows));
        b.text(206 + r, named ? QString::fromUtf8(rows[r - 1].name) : QString(),
               DiscountNameLength);
        b.flag(235 + r, named ? rows[r - 1].flag : 0);
    }
}

} // namespace

void addSalesSettings(ProfileBuilder& b, const ModelTraits& m) {
    addCommonSettings(b, m);
    addCashiers(b, m);
    addDepartments(b, m);
    addTaxes(b, m);
    addTaxesByDepartment(b, m);
    addPayments(b, m);
    addDiscountRules(b);
    addSummerWinterTime(b);
    addDiscountTable(b);
}

} // namespace ecremu::catalog
