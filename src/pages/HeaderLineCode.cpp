/*
 * Converts a header line between the register's character string and a HeaderLine, and words the
 * label of a marker. The first character decides on decoding; the type held in marker decides on
 * encoding. Text lines only have their tabs exchanged for tab signs and back.
 */
#include "pages/HeaderLineCode.h"

#include "core/CodePage.h"
#include "core/TextUtils.h"

namespace ecr {

namespace {

constexpr char16_t PictureCode = 10;
constexpr char16_t BarcodeCode = 11;
constexpr int PictureCodeLength = 4;

// The Windows-1251 byte of a character of a line code; a character the code
// page lacks reads as '?', as the driver's conversion makes it.
quint8 byteOf(QChar ch) {
    const int code = ansiCode(ch);
    return code < 0 ? '?' : static_cast<quint8>(code);
}

} // namespace

HeaderLine decodeLineCode(const QString& code) {
    // The length test comes first and keeps the indexes 0 to 3 in range.
    if (code.size() >= PictureCodeLength && code[0] == QChar(PictureCode)) {
        // The margin is joined high byte first: bytes 1 and 44 give 1 * 256 + 44 = 300.
        const LinePicture picture{.Number = byteOf(code[1]),
                                  .LeftMargin =
                                      static_cast<quint16>(byteOf(code[2]) << 8 | byteOf(code[3]))};
        return {.marker = QVariant::fromValue(picture)};
    }
    if (!code.isEmpty() && code[0] == QChar(BarcodeCode)) {
        const LineBarcode barcode{.Number = code.size() >= 2 ? byteOf(code[1]) : quint8(0)};
        return {.marker = QVariant::fromValue(barcode)};
    }
    return {.text = tabsToTabSigns(code)};
}

QString encodeLineCode(const HeaderLine& line) {
    if (line.isPicture()) {
        const auto picture = line.marker.value<LinePicture>();
        // Splits the margin the same way: 300 gives 300 >> 8 = 1, then 300 & 0xFF = 44.
        return QString(QChar(PictureCode))
            .append(ansiChar(picture.Number))
            .append(ansiChar(static_cast<quint8>(picture.LeftMargin >> 8)))
            .append(ansiChar(static_cast<quint8>(picture.LeftMargin & 0xFF)));
    }
    if (line.isBarcode())
        return QString(QChar(BarcodeCode))
            .append(ansiChar(line.marker.value<LineBarcode>().Number));
    return tabSignsToTabs(line.text);
}

// An empty variant matches neither type and gives an empty label, by which
// HeaderLineGrid::drawMarker knows a cell it should not paint.
QString markerLabel(const QVariant& marker) {
    if (marker.metaType() == QMetaType::fromType<LinePicture>()) {
        const auto picture = marker.value<LinePicture>();
        return QStringLiteral("№%1 >%2").arg(picture.Number).arg(picture.LeftMargin);
    }
    if (marker.metaType() == QMetaType::fromType<LineBarcode>())
        return QStringLiteral("№%1").arg(marker.value<LineBarcode>().Number);
    return {};
}

} // namespace ecr
