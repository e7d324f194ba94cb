#include "pages/PrintPage.h"

#include "core/EcrError.h"
#include "core/LocaleFormat.h"
#include "framework/ControlHelpers.h"
#include "framework/WizardControls.h"
#include "pages/PrintPlaceLists.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ecr {

namespace {

constexpr int ListWidth = 194;

// The register's journal formats in the order of the list's items.
constexpr int FullJournal = 0;
constexpr int ReducedJournal = 2;
constexpr int NoJournal = 3;

// The format a journal value shows: any value but the full and the reduced
// journal shows the third item (no selection where the list has two).
double journalFormatShown(double value) {
    const int format = roundToInt(value);
    return format == FullJournal || format == ReducedJournal ? format : NoJournal;
}

const QStringList PermissionItems = {
    QStringLiteral("Запрещена"),
    QStringLiteral("Разрешена на ЧЛ"),
    QStringLiteral("Разрешена на КЛ"),
    QStringLiteral("Разрешена на ЧЛ и КЛ"),
};

void addValues(QComboBox* combo, const QStringList& texts, const QList<int>& values) {
    for (int i = 0; i < texts.size(); ++i)
        addComboValue(combo, texts[i], values[i]);
}

} // namespace

PrintPage::PrintPage(QWidget* parent, PageAlign align)
    : WizardTablePage(parent, align) {
    setObjectName(QStringLiteral("frmWizard_Print2_3Prop"));
    buildControls();
    setUpControls();
    declareSettings();
}

void PrintPage::declareSettings() {
    settings.indexList(73, lblPrintDocOpenSession, cbPrintDocOpenSession);
    // The separator label names the list and the character: it greys out
    // only when the register has neither.
    settings.indexList(71, lblPrintDocSeparator, cbPrintDocSeparator)
        .sharesLabel({cbPrintDocSeparator, edtDelimChar});
    settings.caption(201, lblPrintDocSeparator, edtDelimChar)
        .editorFirst()
        .sharesLabel({cbPrintDocSeparator, edtDelimChar});
    settings.checkBox(69, chkPrintNumberECROnJourn);
    settings.checkBox(70, chkPrintINNOnJourn);
    settings.checkBox(204, chkPrintOnJourn);
    settings.valueList(48, lblPrintDontZeroSumm, cbPrintDontZeroSumm, NoSelection::SendsFirstItem);
    settings.checkBox(10, chkPrintmemoryRest);
    settings.checkBox(207, chkExtendReport);
    settings.indexList(83, lblPrintString, cbPrintString);
    settings.checkBox(222, chkAutoReprint);
    settings.checkBox(282, chkPrintReceiptCount);
    settings.checkBox(329, chkPrintNotNullReturnSales, CheckRule::NonZero);
    settings.checkBox(330, chkPrintNotNullReturnBuy, CheckRule::NonZero);
    settings.checkBox(331, chkPrintNumberCancelledReceipts, CheckRule::NonZero);

    // The items carry the formats they write; any other value shows the third.
    settings.valueList(228, lblFormatEZH, cbFormatEZH).mapRead(journalFormatShown);

    settings.valueList(229, lblTiynMode, cbTiynMode);
    settings.checkBox(234, chkEZhAfterZReport);
    settings.valueList(277, lblDuplicateReceipt, cbDuplicateReceipt);

    // Some registers reject this purpose outright; the page reads on, and the
    // list, showing no value, writes none.
    settings.valueList(235, lblDiscAfterZReport, cbDiscAfterZReport).readErrorClears();

    settings.valueList(252, lblTaxAfterZReport, cbTaxAfterZReport);
    settings.indexList(274, lblWorkReadyDocument, cbWorkReadyDocument);
    settings.indexList(275, lblDateTimeMessage, cbDateTimeMessage);
    settings.valueList(276, lblQRCodeCorrectionLevel, cbQRCodeCorrectionLevel,
                       NoSelection::SendsFirstItem);
    settings.checkBox(283, chkPrintZReportCopy);
    settings.checkBox(284, chkPrintFiscalMarkers);
    settings.checkBox(335, chkPrintNotNullByTypeCloseIncomeReturn, CheckRule::NonZero);
    settings.checkBox(336, chkPrintNotNullByTypeCloseChargeReturn, CheckRule::NonZero);

    // The register takes the page in an order of its own: the separator
    // character after the string commands, the unrounded options last.
    settings.writeOrder({73,  71,  69,  70,  204, 48,  10,  207, 83,  201, 222, 282, 228, 229,
                         234, 277, 235, 252, 274, 275, 276, 283, 284, 329, 330, 331, 335, 336});
}

void PrintPage::setUpControls() {
    setComboItems(cbPrintDocOpenSession, placeItems(*this));
    if (isPrintSetBModel(Model())) {
        setComboItems(cbPrintString, PermissionItems);
        setComboItems(cbPrintDocSeparator,
                      {QStringLiteral("Не печатать"), QStringLiteral("Печатать")});
    } else {
        copyComboItems(cbPrintDocOpenSession, cbPrintString);
        copyComboItems(cbPrintDocOpenSession, cbPrintDocSeparator);
    }
    addValues(cbPrintDontZeroSumm,
              {QStringLiteral("Не печатать"), QStringLiteral("Печатать всю"),
               QStringLiteral("Печатать последнюю")},
              {0, 1, 3});
    if (isModel({47, 50, 51, 52, 53, 54, 75}))
        addValues(cbFormatEZH,
                  {QStringLiteral("Полный ЭЖ"), QStringLiteral("Сокращенный ЭЖ"),
                   QStringLiteral("ЭЖ не ведется")},
                  {FullJournal, ReducedJournal, NoJournal});
    else
        addValues(cbFormatEZH, {QStringLiteral("Полный ЭЖ"), QStringLiteral("Сокращённый ЭЖ")},
                  {FullJournal, ReducedJournal});
    addValues(cbTiynMode,
              {QStringLiteral("Учитываются"), QStringLiteral("Не учитываются, всегда 0"),
               QStringLiteral("Не учитываются, но контролируются")},
              {0, 1, 2});
    if (isModel({47, 50, 51, 52, 53, 54})) {
        addValues(cbDiscAfterZReport, PermissionItems, {0, 1, 2, 3});
        addValues(cbTaxAfterZReport, PermissionItems, {0, 1, 2, 3});
    }
    if (isModel({47, 51, 52, 53, 54})) {
        copyComboItems(cbPrintDocOpenSession, cbWorkReadyDocument);
        copyComboItems(cbPrintDocOpenSession, cbDateTimeMessage);
    }
    addValues(cbQRCodeCorrectionLevel,
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
              {1, 2, 3, 4});
    addValues(cbDuplicateReceipt,
              {QStringLiteral("Отключено"),
               QStringLiteral("Сохранять последний печатаемый документ в память"),
               QStringLiteral("Сохранять в память только отчеты об открытии и закрытии смены")},
              {0, 1, 2});
}

void PrintPage::buildControls() {
    scrollArea = newScrollBox(this, "ScrollBox1", false);
    pnlHost = newPanel(scrollArea, "pnlHost");

    auto* lists = new QGridLayout;
    lists->setColumnStretch(0, 1);
    int next = 0;
    const auto row = [&](QLabel*& label, const char* labelName, const QString& text,
                         QComboBox*& combo, const char* comboName) {
        label = NewLabel(pnlHost, labelName, text);
        combo = newDropDownList(pnlHost, comboName);
        combo->setFixedWidth(ListWidth);
        lists->addWidget(label, next, 0);
        lists->addWidget(combo, next++, 1, Qt::AlignRight);
    };
    row(lblPrintDocOpenSession, "lblPrintDocOpenSession",
        QStringLiteral("Документ открытия смены:"), cbPrintDocOpenSession, "cbPrintDocOpenSession");

    lblPrintDocSeparator =
        NewLabel(pnlHost, "lblPrintDocSeparator", QStringLiteral("Разделители в отчётах:"));
    cbPrintDocSeparator = newDropDownList(pnlHost, "cbPrintDocSeparator");
    cbPrintDocSeparator->setFixedWidth(163);
    edtDelimChar = newEdit(pnlHost, "edtDelimChar");
    edtDelimChar->setMinimumWidth(0);
    edtDelimChar->setFixedWidth(30);
    auto* separator = new QHBoxLayout;
    separator->setSpacing(ListWidth - 163 - 30);
    separator->addWidget(cbPrintDocSeparator);
    separator->addWidget(edtDelimChar);
    lists->addWidget(lblPrintDocSeparator, next, 0);
    lists->addLayout(separator, next++, 1, Qt::AlignRight);

    row(lblPrintDontZeroSumm, "lblPrintDontZeroSumm",
        QStringLiteral("Необнуляемая сумма в отчете с гашением:"), cbPrintDontZeroSumm,
        "cbPrintDontZeroSumm");
    row(lblPrintString, "lblPrintString",
        QStringLiteral("Команды \"Печать строки\" и \"Формирование реквизита\":"), cbPrintString,
        "cbPrintString");
    lblPrintString->setWordWrap(true);
    row(lblFormatEZH, "lblFormatEZH", QStringLiteral("Формат и печать ЭЖ:"), cbFormatEZH,
        "cbFormatEZH");
    row(lblTiynMode, "lblTiynMode", QStringLiteral("Режим отображения тиын:"), cbTiynMode,
        "cbTiynMode");
    row(lblDiscAfterZReport, "lblDiscAfterZReport", QStringLiteral("Печать скидок/надбавок:"),
        cbDiscAfterZReport, "cbDiscAfterZReport");
    row(lblTaxAfterZReport, "lblTaxAfterZReport", QStringLiteral("Печать налогов:"),
        cbTaxAfterZReport, "cbTaxAfterZReport");
    row(lblWorkReadyDocument, "lblWorkReadyDocument",
        QStringLiteral("Документ готовности к работе:"), cbWorkReadyDocument,
        "cbWorkReadyDocument");
    row(lblDateTimeMessage, "lblDateTimeMessage", QStringLiteral("Сообщение о вводе даты-времени:"),
        cbDateTimeMessage, "cbDateTimeMessage");
    row(lblQRCodeCorrectionLevel, "lblQRCodeCorrectionLevel",
        QStringLiteral("Уровень коррекции ошибок QR-кода:"), cbQRCodeCorrectionLevel,
        "cbQRCodeCorrectionLevel");
    row(lblDuplicateReceipt, "lblDuplicateReceipt", QStringLiteral("Печать копии документа:"),
        cbDuplicateReceipt, "cbDuplicateReceipt");
    // Wide enough to read the long items.
    cbTiynMode->view()->setMinimumWidth(200);
    cbDuplicateReceipt->view()->setMinimumWidth(350);

    buildCheckboxes();

    auto* host = new QVBoxLayout(pnlHost);
    host->addLayout(lists);
    host->addWidget(pnlCheckboxes);
    auto* lastPair = new QGridLayout;
    lastPair->addWidget(chkPrintNotNullReturnSales, 0, 0);
    lastPair->addWidget(chkPrintNotNullReturnBuy, 0, 1);
    lastPair->setHorizontalSpacing(24);
    host->addLayout(lastPair);
    host->addStretch(1);
    scrollArea->setWidget(pnlHost);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scrollArea);
}

void PrintPage::buildCheckboxes() {
    pnlCheckboxes = newPanel(pnlHost, "pnlCheckboxes");
    const auto check = [this](const char* name, const QString& text) {
        return newLeftCaptionCheckBox(pnlCheckboxes, name, text);
    };
    chkPrintNumberECROnJourn =
        check("chkPrintNumberECROnJourn", QStringLiteral("Зав. номер ККТ на КЛ"));
    chkPrintINNOnJourn = check("chkPrintINNOnJourn", QStringLiteral("ИНН/РНН на КЛ"));
    chkExtendReport = check("chkExtendReport", QStringLiteral("Расширенные отчеты с/без гашен."));
    chkEZhAfterZReport =
        check("chkEZhAfterZReport", QStringLiteral("Печать ЭЖ при закрытии смены"));
    chkPrintFiscalMarkers =
        check("chkPrintFiscalMarkers",
              QStringLiteral("Печать фиск. признаков в копии отчета с гашением"));
    chkPrintNotNullByTypeCloseIncomeReturn = check(
        "chkPrintNotNullByTypeCloseIncomeReturn",
        QStringLiteral("Печать необнуляемых сумм по способам расчета продаж и возвратов продаж"));
    chkPrintOnJourn = check("chkPrintOnJourn", QStringLiteral("Печатать на КЛ"));
    chkPrintmemoryRest =
        check("chkPrintmemoryRest", QStringLiteral("Остаток ФП в отчете с гашением"));
    chkAutoReprint =
        check("chkAutoReprint", QStringLiteral("Автоперепечатка отложенного документа"));
    chkPrintReceiptCount =
        check("chkPrintReceiptCount", QStringLiteral("Печатать информацию о количестве чеков"));
    chkPrintNumberCancelledReceipts = check("chkPrintNumberCancelledReceipts",
                                            QStringLiteral("Печатать количество отменённых чеков"));
    chkPrintNotNullByTypeCloseChargeReturn = check(
        "chkPrintNotNullByTypeCloseChargeReturn",
        QStringLiteral("Печать необнуляемых сумм по способам расчета покупок и возвратов покупок"));
    chkPrintZReportCopy =
        check("chkPrintZReportCopy", QStringLiteral("Печать КЛ и копии отчета с гашен."));
    chkPrintNotNullReturnSales =
        newLeftCaptionCheckBox(pnlHost, "chkPrintNotNullReturnSales",
                               QStringLiteral("Печать необнуляемой суммы возвратов продаж"));
    chkPrintNotNullReturnBuy =
        newLeftCaptionCheckBox(pnlHost, "chkPrintNotNullReturnBuy",
                               QStringLiteral("Печать необнуляемой суммы возвратов покупок"));

    auto* columns = new QGridLayout(pnlCheckboxes);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setHorizontalSpacing(24);
    const QList<QCheckBox*> left = {
        chkPrintNumberECROnJourn, chkPrintINNOnJourn,    chkExtendReport,
        chkEZhAfterZReport,       chkPrintFiscalMarkers, chkPrintNotNullByTypeCloseIncomeReturn,
        chkPrintZReportCopy};
    const QList<QCheckBox*> right = {chkPrintOnJourn,
                                     chkPrintmemoryRest,
                                     chkAutoReprint,
                                     chkPrintReceiptCount,
                                     chkPrintNumberCancelledReceipts,
                                     chkPrintNotNullByTypeCloseChargeReturn};
    for (int r = 0; r < left.size(); ++r)
        columns->addWidget(left[r], r, 0);
    for (int r = 0; r < right.size(); ++r)
        columns->addWidget(right[r], r, 1);
    columns->setColumnStretch(0, 1);
    columns->setColumnStretch(1, 1);
}

} // namespace ecr
