/*
 * Builds a scrolling wizard page of sixteen drop-down lists and five check boxes that decide what
 * a receipt shows and how its lines are emphasised. The constructor works in a fixed order:
 * buildControls makes the widgets, FormCreate fills the lists, and the settings calls then tie
 * each widget to the number of the setting it edits. The last two steps use the widget pointers,
 * so neither can run before buildControls. A new list needs a row in buildControls, its items in
 * FormCreate and a binding in the constructor.
 */
#include "pages/Wizard_PrintRec2_3Prop.h"

#include "framework/WizardControls.h"
#include "framework/ZemControlsUtils.h"
#include "pages/PrintPlaceLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmWizard_PrintRec2_3Prop::TfrmWizard_PrintRec2_3Prop(QWidget* parent, TPageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_PrintRec2_3Prop"));
    buildControls();
    FormCreate();

    // The number links a list to its setting. These calls follow the rows on the screen, not the
    // numbers: 72 comes before 39. The items are added without values of their own, so only their
    // position tells them apart, and reordering them in FormCreate would change what a stored
    // number means.
    settings.indexList(56, lblPrintCashierName, cbPrintCashierName);
    settings.indexList(57, lblPrintThroughDicNumber, cbPrintThroughDicNumber);
    settings.indexList(72, lblPrintDepartmentNumber, cbPrintDepartmentNumber);
    settings.indexList(39, lblPrintDepartmentName, cbPrintDepartmentName);
    settings.indexList(59, lblPrintNameSaleReceipt, cbPrintNameSaleReceipt);
    settings.indexList(78, lblHeightItogSum, cbHeightItogSum);
    settings.indexList(199, lblWidthItogSum, cbWidthItogSum);
    settings.indexList(216, lblInvertItogSum, cbInvertItogSum);
    settings.indexList(217, lblBoldItogSum, cbBoldItogSum);
    settings.indexList(80, lblQuantityOnReceipt, cbQuntityOnReceipt);
    settings.indexList(81, lblQuntityOnJourn, cbQuntityOnJourn);
    settings.indexList(218, lblUnderlineReg, cbUnderlineReg);
    settings.indexList(219, lblBoldReg, cbBoldReg);
    settings.indexList(220, lblHeightDisc, cbHeightDisc);
    settings.indexList(225, lblInvDisc, cbInvDisc);
    settings.indexList(226, lblBoldDisc, cbBoldDisc);
    settings.checkBox(303, chkQR);
    settings.checkBox(334, chkPrintCheckVault);
    // Two boxes share setting 342, one bit each: bit 0 counts 1 and bit 1 counts 2, so the second
    // box alone gives 2 and both give 3. That is why they are bound in one call. The null stands
    // where the lists pass their label.
    settings.bitField(342, nullptr, {{0, chkPrintParamCheck1117}, {1, chkPrintParamCheck1046}});
    settings.checkBox(345, chkPrintParamCheck1226);
}

void TfrmWizard_PrintRec2_3Prop::FormCreate() {
    // Must be filled before the loop below, which copies its items.
    SetComboItems(cbPrintCashierName, PlaceItems(*this));
    // Replaces the caption set in buildControls: model 27 reads "ФС", any other model "ЧЛ".
    lblQuantityOnReceipt->setText(IsModel({27}) ? QStringLiteral("Количество товара на ФС:")
                                                : QStringLiteral("Количество товара на ЧЛ:"));
    // The change line is split between two sets of choices: its inversion and bold type are here,
    // with the places, while its double height (cbHeightDisc) takes the no/yes items below.
    for (QComboBox* copy : {cbPrintThroughDicNumber, cbPrintDepartmentNumber, cbPrintDepartmentName,
                            cbPrintNameSaleReceipt, cbHeightItogSum, cbWidthItogSum,
                            cbInvertItogSum, cbBoldItogSum, cbInvDisc, cbBoldDisc})
        CopyComboItems(cbPrintCashierName, copy);
    SetComboItems(cbUnderlineReg, {QStringLiteral("Нет"), QStringLiteral("Да")});
    CopyComboItems(cbUnderlineReg, cbBoldReg);
    CopyComboItems(cbUnderlineReg, cbHeightDisc);
    // Positions 0, 1 and 2. A quantity of 1 is printed only with the last, a quantity of 3 with
    // either of the last two.
    SetComboItems(cbQuntityOnReceipt,
                  {QStringLiteral("Не печатать"), QStringLiteral("Печатать неединичное"),
                   QStringLiteral("Печатать любое")});
    CopyComboItems(cbQuntityOnReceipt, cbQuntityOnJourn);
}

void TfrmWizard_PrintRec2_3Prop::buildControls() {
    ScrollBox1 = NewScrollBox(this, "ScrollBox1", false);
    // Made without a parent; the scroll area becomes its owner in setWidget below.
    auto* host = new QWidget;
    Panel2 = NewPanel(host, "Panel2");

    auto* lists = new QGridLayout(Panel2);
    lists->setContentsMargins(0, 0, 0, 0);
    // The captions' column takes the spare width, which pushes the lists to the right edge.
    lists->setColumnStretch(0, 1);
    ListRows rows(lists);
    rows.add(lblPrintCashierName, "lblPrintCashierName", QStringLiteral("Имя кассира:"),
             cbPrintCashierName, "cbPrintCashierName");
    rows.add(lblPrintThroughDicNumber, "lblPrintThroughDicNumber",
             QStringLiteral("Сквозной номер документа:"), cbPrintThroughDicNumber,
             "cbPrintThroughDicNumber");
    rows.add(lblPrintDepartmentNumber, "lblPrintDepartmentNumber", QStringLiteral("Номер секции:"),
             cbPrintDepartmentNumber, "cbPrintDepartmentNumber");
    rows.add(lblPrintDepartmentName, "lblPrintDepartmentName", QStringLiteral("Название секции:"),
             cbPrintDepartmentName, "cbPrintDepartmentName");
    rows.add(lblPrintNameSaleReceipt, "lblPrintNameSaleReceipt",
             QStringLiteral("Название чека продажи:"), cbPrintNameSaleReceipt,
             "cbPrintNameSaleReceipt");
    rows.add(lblHeightItogSum, "lblHeightItogSum", QStringLiteral("Двойная высота итога чека:"),
             cbHeightItogSum, "cbHeightItogSum");
    rows.add(lblWidthItogSum, "lblWidthItogSum", QStringLiteral("Двойная ширина итога чека:"),
             cbWidthItogSum, "cbWidthItogSum");
    rows.add(lblInvertItogSum, "lblInvertItogSum", QStringLiteral("Инвертирование итога чека:"),
             cbInvertItogSum, "cbInvertItogSum");
    rows.add(lblBoldItogSum, "lblBoldItogSum", QStringLiteral("Жирный шрифт в итоге чека:"),
             cbBoldItogSum, "cbBoldItogSum");
    rows.add(lblQuantityOnReceipt, "lblQuantityOnReceipt",
             QStringLiteral("Количество товара на ЧЛ:"), cbQuntityOnReceipt, "cbQuntityOnReceipt");
    rows.add(lblQuntityOnJourn, "lblQuntityOnJourn", QStringLiteral("Количество товара на КЛ:"),
             cbQuntityOnJourn, "cbQuntityOnJourn");
    rows.add(lblUnderlineReg, "lblUnderlineReg",
             QStringLiteral("Подчёркивание итогов регистраций:"), cbUnderlineReg, "cbUnderlineReg");
    rows.add(lblBoldReg, "lblBoldReg", QStringLiteral("Жирный шрифт в итогах регистраций:"),
             cbBoldReg, "cbBoldReg");
    rows.add(lblHeightDisc, "lblHeightDisc", QStringLiteral("Двойная высота строки сдачи:"),
             cbHeightDisc, "cbHeightDisc");
    rows.add(lblInvDisc, "lblInvDisc", QStringLiteral("Инвертирование строки сдачи:"), cbInvDisc,
             "cbInvDisc");
    rows.add(lblBoldDisc, "lblBoldDisc", QStringLiteral("Жирный шрифт в строке сдачи:"), cbBoldDisc,
             "cbBoldDisc");

    auto* layout = new QVBoxLayout(host);
    layout->addWidget(Panel2);
    // The boxes line up with the lists' right edge.
    const auto check = [&](const char* name, const QString& text) {
        // Adds each box to the layout as it is made, so the order of the calls below is the order
        // on the screen.
        QCheckBox* box = NewLeftCaptionCheckBox(host, name, text);
        layout->addWidget(box);
        return box;
    };
    chkQR = check("chkQR", QStringLiteral("Печать QR-кода с реквизитами чека"));
    chkPrintCheckVault = check("chkPrintCheckVault",
                               QStringLiteral("Печатать реквизиты чека на аннулированном чеке"));
    chkPrintParamCheck1117 =
        check("chkPrintParamCheck1117",
              QStringLiteral("Печатать тег \"Адрес эл. почты отправителя чека\""));
    chkPrintParamCheck1046 =
        check("chkPrintParamCheck1046", QStringLiteral("Печатать тег \"Наименование ОФД\""));
    chkPrintParamCheck1226 =
        check("chkPrintParamCheck1226", QStringLiteral("Печатать тег \"ИНН поставщика\""));
    layout->addStretch(1);
    // Comes after the host has its layout: QScrollArea does not show a widget whose layout is set
    // later.
    ScrollBox1->setWidget(host);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(ScrollBox1);
}
