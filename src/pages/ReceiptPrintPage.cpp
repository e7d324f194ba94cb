/*
 * Builds the page that says what is printed on a receipt and where. Lists come first, in a panel
 * of their own, and the check boxes follow in the scroll box around it. Each list stores the
 * position of its item, so the order of texts in the shared string lists is part of what the
 * register receives. The model affects the choice of places and one caption; the rows themselves
 * are declared for all models.
 */
#include "pages/ReceiptPrintPage.h"

#include "framework/SettingsForm.h"
#include "pages/PrintPlaceLists.h"

namespace ecr {

namespace {

// Positions are the values: 0 for no, 1 for yes.
const QStringList NoYes = {QStringLiteral("Нет"), QStringLiteral("Да")};
// The position is written: 0 prints no quantity, 1 prints it only when it differs from one, 2
// prints it always.
const QStringList QuantityItems = {QStringLiteral("Не печатать"),
                                   QStringLiteral("Печатать неединичное"),
                                   QStringLiteral("Печатать любое")};

// Model 27 keeps the receipt tape's place for the fiscal storage.
QString quantityOnReceiptText(const SettingsPage& page) {
    // Only the caption changes with the model. The row keeps setting 80 and the same three items.
    return page.isModel({27}) ? QStringLiteral("Количество товара на ФС:")
                              : QStringLiteral("Количество товара на ЧЛ:");
}

} // namespace

ReceiptPrintPage::ReceiptPrintPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_PrintRec2_3Prop"));
    // One list, built once for the model and given to each row that asks for a place; on a
    // two-place model these rows all offer two items.
    const QStringList places = placeItems(*this);

    SettingsForm form(this, settings,
                      {.layout = FormLayout::Stacked, .margins = QMargins(), .emptyBelow = false});
    FormSection& scrolled = form.scrollBox("ScrollBox1", {.layout = FormLayout::Stacked});
    FormSection& lists = scrolled.panel("Panel2", {.margins = QMargins(), .emptyBelow = false});
    lists.indexList(56, "lblPrintCashierName", "Имя кассира:", "cbPrintCashierName", places);
    lists.indexList(57, "lblPrintThroughDicNumber",
                    "Сквозной номер документа:", "cbPrintThroughDicNumber", places);
    lists.indexList(72, "lblPrintDepartmentNumber", "Номер секции:", "cbPrintDepartmentNumber",
                    places);
    lists.indexList(39, "lblPrintDepartmentName", "Название секции:", "cbPrintDepartmentName",
                    places);
    lists.indexList(59, "lblPrintNameSaleReceipt",
                    "Название чека продажи:", "cbPrintNameSaleReceipt", places);
    // The emphasis rows for the total take a place, not yes or no: the item at position 1 turns
    // double height on for the receipt tape, or for the fiscal storage on model 27.
    lists.indexList(78, "lblHeightItogSum", "Двойная высота итога чека:", "cbHeightItogSum",
                    places);
    lists.indexList(199, "lblWidthItogSum", "Двойная ширина итога чека:", "cbWidthItogSum", places);
    lists.indexList(216, "lblInvertItogSum", "Инвертирование итога чека:", "cbInvertItogSum",
                    places);
    lists.indexList(217, "lblBoldItogSum", "Жирный шрифт в итоге чека:", "cbBoldItogSum", places);
    lists.indexList(80, "lblQuantityOnReceipt", quantityOnReceiptText(*this), "cbQuntityOnReceipt",
                    QuantityItems);
    lists.indexList(81, "lblQuntityOnJourn", "Количество товара на КЛ:", "cbQuntityOnJourn",
                    QuantityItems);
    // This row and the next two are plain switches with the values 0 and 1, while the other
    // change-line rows, 225 and 226, take a place again.
    lists.indexList(218, "lblUnderlineReg", "Подчёркивание итогов регистраций:", "cbUnderlineReg",
                    NoYes);
    lists.indexList(219, "lblBoldReg", "Жирный шрифт в итогах регистраций:", "cbBoldReg", NoYes);
    lists.indexList(220, "lblHeightDisc", "Двойная высота строки сдачи:", "cbHeightDisc", NoYes);
    lists.indexList(225, "lblInvDisc", "Инвертирование строки сдачи:", "cbInvDisc", places);
    lists.indexList(226, "lblBoldDisc", "Жирный шрифт в строке сдачи:", "cbBoldDisc", places);
    // The boxes line up with the lists' right edge.
    scrolled.checkBox(303, "chkQR", "Печать QR-кода с реквизитами чека");
    scrolled.checkBox(334, "chkPrintCheckVault", "Печатать реквизиты чека на аннулированном чеке");
    // Two boxes share setting 342, one bit each: the first alone gives 1, the second alone 2, both
    // 3. The boxes around them have a setting number of their own.
    scrolled.bitField(
        342, {{0, "chkPrintParamCheck1117", "Печатать тег \"Адрес эл. почты отправителя чека\""},
              {1, "chkPrintParamCheck1046", "Печатать тег \"Наименование ОФД\""}});
    scrolled.checkBox(345, "chkPrintParamCheck1226", "Печатать тег \"ИНН поставщика\"");
}

} // namespace ecr
