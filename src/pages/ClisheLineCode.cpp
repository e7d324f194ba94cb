/*
 * Converts one header line between the character code the register keeps and a ClisheLine, which
 * is a picture, a barcode or plain text. The first character decides the kind when decoding, and
 * the marker decides it when encoding. Text passes through the tab sign conversion in both
 * directions.
 */
#include "pages/ClisheLineCode.h"

#include "core/CodePage.h"
#include "core/ZemStrUtils.h"

namespace {

constexpr char16_t PictureCode = 10;
constexpr char16_t BarcodeCode = 11;
constexpr int PictureCodeLength = 4;

// The Windows-1251 byte of a character of a line code; a character the code
// page lacks reads as '?', as the driver's conversion makes it.
quint8 byteOf(QChar ch) {
    const int code = AnsiCode(ch);
    return code < 0 ? '?' : static_cast<quint8>(code);
}

} // namespace

// The margin is stored high byte first: the codes 10, 5, 1, 44 give picture 5 with a left margin
// of 1 * 256 + 44 = 300. A code that starts with 10 but has fewer than four characters is treated
// as text.
ClisheLine DecodeLineCode(const QString& code) {
    if (code.size() >= PictureCodeLength && code[0] == QChar(PictureCode)) {
        const TPicture picture{.Number = byteOf(code[1]),
                               .LeftMargin =
                                   static_cast<quint16>(byteOf(code[2]) << 8 | byteOf(code[3]))};
        return {.marker = QVariant::fromValue(picture)};
    }
    if (!code.isEmpty() && code[0] == QChar(BarcodeCode)) {
        // A barcode code without a second character gets number 0.
        const TBarcode barcode{.Number = code.size() >= 2 ? byteOf(code[1]) : quint8(0)};
        return {.marker = QVariant::fromValue(barcode)};
    }
    return {.text = TabsToTabSigns(code)};
}

QString EncodeLineCode(const ClisheLine& line) {
    if (line.isPicture()) {
        // Splits the margin the way decoding joins it: 300 becomes the bytes 1 and 44.
        const auto picture = line.marker.value<TPicture>();
        return QString(QChar(PictureCode))
            .append(AnsiChar(picture.Number))
            .append(AnsiChar(static_cast<quint8>(picture.LeftMargin >> 8)))
            .append(AnsiChar(static_cast<quint8>(picture.LeftMargin & 0xFF)));
    }
    if (line.isBarcode())
        return QString(QChar(BarcodeCode)).append(AnsiChar(line.marker.value<TBarcode>().Number));
    return TabSignsToTabs(line.text);
}

// Picture 5 with margin 300 is labelled "№5 >300"; a marker of neither type gives an empty label.
QString MarkerLabel(const QVariant& marker) {
    if (marker.metaType() == QMetaType::fromType<TPicture>()) {
        const auto picture = marker.value<TPicture>();
        return QStringLiteral("№%1 >%2").arg(picture.Number).arg(picture.LeftMargin);
    }
    if (marker.metaType() == QMetaType::fromType<TBarcode>())
        return QStringLiteral("№%1").arg(marker.value<TBarcode>().Number);
    return {};
}
