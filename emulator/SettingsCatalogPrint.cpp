// Printing settings: header and trailer lines, documents and reports, receipt
// layout, print parameters, font, print speed and retractor.
//
// Models that print on the receipt tape only (TwoPlaceModels) have no
// journal tape, so they lack the journal's settings.

#include "SettingsCatalogBuild.h"

namespace ecremu::catalog {

namespace {

// The place lists of the printing pages: "Нет", "На ЧЛ" (, "На КЛ", "На ЧЛ и КЛ").
int placeCount(const ModelTraits& m) {
    return m.twoPlace && !m.fiscalStoragePlaces ? 2 : 4;
}

bool hasJournal(const ModelTraits& m) {
    return !m.twoPlace;
}

// header and trailer lines page: lines 69..88 (6 for model 72) and their counts
void addHeaderLines(ProfileBuilder& b, const ModelTraits& m, int tapeWidth) {
    const int lineCount = m.low == 72 ? 6 : 20;
    QStringList lines = {
        QStringLiteral("ООО \"Ромашка\""),
        QStringLiteral("Магазин \"Продукты у дома\""),
        QStringLiteral("г. Москва, ул. Ленина, д. 1"),
        QStringLiteral("Тел. +7 (495) 123-45-67"),
        QStringLiteral("Спасибо за покупку!"),
    };
    while (lines.size() < lineCount)
        lines << QString();
    b.textList(69, lines.mid(0, lineCount), tapeWidth);

    // The count lists offer "0" to "20" whatever the number of lines.
    constexpr int CountItems = 21;

    b.index(66, 4, CountItems); // cbCountPrintLinesReceipt
    if (hasJournal(m))
        b.index(67, 4, CountItems); // cbCountPrintLinesJourn
    b.index(174, 0, CountItems);    // cbCountPrintLinesSlip
    if (!m.is({47, 51, 52, 53, 54, 75}))
        b.index(221, 0, CountItems); // cbCountAddLinesReceipt
    b.index(210, 0, CountItems);     // cbStartPrintLinesSlip
    QList<int> titleLines;
    for (int n = 0; n <= 20; ++n)
        titleLines << n;
    b.choice(259, 99, titleLines << 99); // cbHeaderLineCount: "По умолчанию"
    b.number(260, 96, 0, 255);           // edtKnifeDist, pixels
    b.number(261, 48, 0, 255);           // edtCombDist, pixels
    b.flag(285, 1);                      // chkPrintInService
}

// documents and reports printing page
void addDocumentPrinting(ProfileBuilder& b, const ModelTraits& m) {
    const int places = placeCount(m);
    const bool setB = m.is({47, 51, 52, 53, 54, 75});
    const bool setC = m.is({47, 50, 51, 52, 53, 54, 75});
    const bool setD = m.is({47, 50, 51, 52, 53, 54});
    const bool setE = m.is({47, 51, 52, 53, 54});

    b.index(73, 1, places);              // cbPrintDocOpenSession: "На ЧЛ"
    b.index(71, 1, setB ? 2 : places);   // cbPrintDocSeparator
    b.text(201, QStringLiteral("-"), 1); // edtDelimChar
    if (hasJournal(m)) {
        b.flag(69, 0);  // chkPrintNumberECROnJourn
        b.flag(70, 0);  // chkPrintINNOnJourn
        b.flag(204, 1); // chkPrintOnJourn
    }
    b.choice(48, 1, {0, 1, 3});        // cbPrintDontZeroSumm: "Печатать всю"
    b.flag(10, 1);                     // chkPrintmemoryRest
    b.flag(207, 0);                    // chkExtendReport
    b.index(83, 1, setB ? 4 : places); // cbPrintString
    b.flag(222, 1);                    // chkAutoReprint
    b.flag(282, 0);                    // chkPrintReceiptCount
    b.flag(329, 0);                    // chkPrintNotNullReturnSales
    b.flag(330, 0);                    // chkPrintNotNullReturnBuy
    b.flag(331, 0);                    // chkPrintNumberCancelledReceipts
    b.choice(228, 0, setC ? QList<int>{0, 2, 3} : QList<int>{0, 2}); // cbFormatEZH: "Полный ЭЖ"
    b.index(229, 0, 3); // cbTiynMode: "Учитываются"
    b.flag(234, 0);     // chkEZhAfterZReport
    b.index(277, 0, 3); // cbDuplicateReceipt: "Отключено"
    if (setD) {
        b.index(235, 1, 4); // cbDiscAfterZReport: "Разрешена на ЧЛ"
        b.index(252, 1, 4); // cbTaxAfterZReport
    }
    if (setE) {
        b.index(274, 1, places); // cbWorkReadyDocument
        b.index(275, 1, places); // cbDateTimeMessage
    }
    if (m.departmentTax)
        b.number(276, 2, 1, 4); // cbQRCodeCorrectionLevel
    if (hasJournal(m))
        b.flag(283, 0); // chkPrintZReportCopy
    b.flag(284, 0);     // chkPrintFiscalMarkers
    b.flag(335, 0);     // chkPrintNotNullByTypeCloseIncomeReturn
    b.flag(336, 0);     // chkPrintNotNullByTypeCloseChargeReturn
}

// receipt layout page
void addReceiptLayout(ProfileBuilder& b, const ModelTraits& m) {
    const int places = placeCount(m);
    b.index(56, 1, places);  // cbPrintCashierName: "На ЧЛ"
    b.index(57, 1, places);  // cbPrintThroughDicNumber
    b.index(72, 1, places);  // cbPrintDepartmentNumber
    b.index(39, 1, places);  // cbPrintDepartmentName
    b.index(59, 1, places);  // cbPrintNameSaleReceipt
    b.index(78, 1, places);  // cbHeightItogSum
    b.index(199, 0, places); // cbWidthItogSum
    b.index(216, 0, places); // cbInvertItogSum
    b.index(217, 1, places); // cbBoldItogSum
    b.index(80, 1, 3);       // cbQuntityOnReceipt: "Печатать неединичное"
    if (hasJournal(m))
        b.index(81, 1, 3);   // cbQuntityOnJourn
    b.flag(218, 0);          // cbUnderlineReg: "Нет"
    b.flag(219, 0);          // cbBoldReg
    b.flag(220, 0);          // cbHeightDisc
    b.index(225, 0, places); // cbInvDisc
    b.index(226, 0, places); // cbBoldDisc
    if (!m.departmentTax)
        return;
    b.flag(303, 1);         // chkQR
    b.flag(334, 0);         // chkPrintCheckVault
    b.number(342, 2, 0, 3); // tag bits: 1117 (1), 1046 (2)
    b.flag(345, 0);         // chkPrintParamCheck1226
}

// print parameters page
void addPrintParameters(ProfileBuilder& b, const ModelTraits& m) {
    const int printModes = m.low == 30 ? 8 : m.low == 32 ? 4 : 2;
    const int leftMargin = m.low == 32              ? 16
                           : m.low == 47            ? 24
                           : m.is({51, 52, 54, 75}) ? 32
                           : m.low == 53            ? 8
                                                    : 40;
    b.number(79, 10, 1, 15);         // cbPrintQuality
    b.index(74, 1, 2);               // cbSingleStationMode: "Качественная"
    b.number(75, 1, 1, printModes);  // cbPrintSimpleLine: "1 (Макс. качество)"
    b.choice(208, 1, {1, 4});        // cbFiscalStation: "Чековая лента"
    b.index(209, 0, 4);              // cbSlipAfterCloseRec
    b.number(211, 0, 0, leftMargin); // cbLeftMargin, characters
    b.number(212, 1, 1, m.low == 32 ? 4 : 15); // cbInterSymbInterval
    b.index(223, 0, 2);                        // cbTopSensor: "Использовать"
    b.index(224, 0, 2);                        // cbBottomSensor
    b.number(254, 5, 1, 15);                   // cbTermocompBrightness
    b.index(255, 1, 3);     // cbWordWrap: "Если не умещается, переносить"
    b.number(340, 1, 1, 7); // cbCheckReqFont: "1 - 12х24 пикселя"
}

// font page
void addFont(ProfileBuilder& b, const ModelTraits& m, int tapeWidth) {
    const int lowestSpacing = m.is({47, 51, 52, 53, 54, 57, 73, 75}) ? 0 : 1;
    const int fonts = m.low == 50 ? 2 : m.is({47, 51, 52, 54}) ? 4 : m.low == 53 ? 6 : 7;
    b.number(60, 5, lowestSpacing, 15); // cbLineSpacingReceipt
    b.number(62, 1, 1, fonts);          // cbFontReceipt
    b.choice(64, 1, {1, 3});            // cbMulerFontVertReceipt: "Больше"
    b.choice(201, 1, {1, 3});           // cbMulerFontHorz: "Больше"
    b.number(47, 8, 1, 15);             // cbBrightReceipt
    if (hasJournal(m)) {
        b.number(61, 5, lowestSpacing, 15); // cbLineSpacingJourn
        b.number(63, 1, 1, fonts);          // cbFontJourn
        b.choice(65, 1, {1, 3});            // cbMulerFontVertJourn: "Больше"
        b.choice(227, 3, {2, 3});           // cbMulerFontJrnHorz: "Больше"
        b.number(68, 8, 1, 15);             // cbBrightJourn
    }
    b.number(200, tapeWidth, minimumTapeWidth(m), maximumTapeWidth(m)); // cbWidthLength
}

// print speed page: 0 .. 4 for 140 .. 300 mm/s
void addPrintSpeed(ProfileBuilder& b) {
    for (int font = 1; font <= 6; ++font)
        b.index(261 + font, 4, 5); // cbSpeedFont1..6: "300мм/с"
    b.index(268, 2, 5);            // cbSpeedBitmap: "220мм/с"
}

// retractor page: not used on a new register
void addRetractor(ProfileBuilder& b) {
    b.flag(230, 1);              // chkUseRetractor, inverted: 1 = not used
    b.flag(231, 0);              // chkEatPrvousCheck
    b.choice(232, 3, {0, 2, 3}); // cbActionsAfterCut: "Выдвинуть полностью"
    b.number(233, 20, 0, 255);   // lveCheckMoveValue
}

} // namespace

void addPrintingSettings(ProfileBuilder& b, const ModelTraits& m, int tapeWidth) {
    addHeaderLines(b, m, tapeWidth);
    addDocumentPrinting(b, m);
    addReceiptLayout(b, m);
    addPrintParameters(b, m);
    addFont(b, m, tapeWidth);
    addPrintSpeed(b);
    addRetractor(b);
}

} // namespace ecremu::catalog
