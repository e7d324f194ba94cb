// The printing members: header and trailer lines, strings, and the tape.

#include "Cp1251.h"
#include "EmulatorState.h"
#include "ResultCodes.h"

#include <algorithm>
#include <cstdio>

namespace ecremu {

namespace {

constexpr int firstHeaderLine = 69; // caption purpose of line 1
constexpr int lastHeaderLine = 88;
constexpr int headerLineCount = 66; // value purpose: lines printed on the receipt tape
constexpr int footerMode = 2;
constexpr int cutMode = 51;         // value purpose: 0 no cut, else partly or fully
constexpr int cutAfterHeader = 273; // value purpose: cut after the header
constexpr int receiptFont = 62;     // value purpose: the receipt tape's font

unsigned char byteAt(const QString& code, int position) {
    unsigned char byte = 0;
    return toCp1251(code[position], byte) ? byte : 0;
}

} // namespace

int EmulatorState::printLines(const QStringList& lines) {
    return printItems(textPrints(lines, profile.charLineLength, int(profile.pixelLineLength)));
}

int EmulatorState::printItems(const QList<TapePrint>& prints) {
    QString error;
    if (tape.print(prints, error))
        return Code::Ok;
    std::fprintf(stderr, "ecremu: cannot write the tape file %s: %s\n",
                 qPrintable(options.tapePath), qPrintable(error));
    return Code::PrinterError;
}

ecrtape::TapeItem EmulatorState::paperItem(ecrtape::ItemKind kind) const {
    ecrtape::TapeItem item;
    item.kind = kind;
    item.lineChars = std::max(1, profile.charLineLength);
    item.linePixels = int(profile.pixelLineLength);
    return item;
}

TapePrint EmulatorState::picturePrint(const Picture& picture, int number, int alignment,
                                      int margin) const {
    ecrtape::TapeItem item = paperItem(ecrtape::ItemKind::Picture);
    item.number = number;
    item.width = picture.width;
    item.height = picture.height;
    item.bits = picture.bits;
    item.alignment = ecrtape::Alignment(std::clamp(alignment, 0, 2));
    item.leftMargin = margin;
    QStringList lines{
        QStringLiteral("[картинка №%1, %2x%3]").arg(number).arg(picture.width).arg(picture.height)};
    lines.append(renderPicture(picture, margin, alignment, item.linePixels, item.lineChars));
    return {item, lines};
}

TapePrint EmulatorState::barcodePrint(const Barcode& barcode, int number) const {
    ecrtape::TapeItem item = paperItem(ecrtape::ItemKind::Barcode);
    item.number = number;
    item.symbology = symbologyName(barcode.type);
    item.data = barcode.data;
    item.alignment = ecrtape::Alignment(std::clamp(barcode.alignment, 0, 2));
    item.scale = barcode.look.scale;
    item.barHeight = barcode.look.height;
    item.correctionLevel = barcode.look.correctionLevel;
    item.autoCorrection = barcode.look.autoCorrection;
    item.rows = barcode.look.rows;
    item.columns = barcode.look.columns;
    item.proportions = barcode.look.proportions;
    item.checkDigit = barcode.look.checkDigit;
    item.printText = barcode.printText;
    QStringList lines;
    if (number > 0)
        lines.append(QStringLiteral("[штрихкод №%1]").arg(number));
    lines.append(renderBarcode(barcode));
    return {item, lines};
}

// A header line code: text, or a marker of a picture (code 10, number, margin
// high byte, margin low byte) or of a barcode (code 11, number), printed
// after a line naming its number. A marker of a picture or barcode the
// register lacks prints nothing.
QList<TapePrint> EmulatorState::headerLine(const QString& code) const {
    if (code.size() >= 4 && code[0] == QChar(10)) {
        const int number = byteAt(code, 1);
        const int margin = byteAt(code, 2) * 256 + byteAt(code, 3);
        const Picture* picture = pictures.at(number);
        if (!picture || !picture->complete)
            return {};
        return {picturePrint(*picture, number, 0, margin)};
    }
    if (!code.isEmpty() && code[0] == QChar(11)) {
        const int number = code.size() >= 2 ? byteAt(code, 1) : 0;
        const Barcode* barcode = barcodes.at(number);
        if (!barcode)
            return {};
        return {barcodePrint(*barcode, number)};
    }
    return textPrints({code}, profile.charLineLength, int(profile.pixelLineLength));
}

// The trailer ends a receipt: the register cuts after it unless its cut
// setting says "no cut" (0); after the header only when set to (purpose 273).
bool EmulatorState::cutsAfter(bool header) const {
    const auto setting = values.constFind(header ? cutAfterHeader : cutMode);
    if (setting == values.constEnd())
        return !header;
    return setting->value > 0;
}

// The header is the first lines, as many as value purpose 66 says (all lines
// when the model lacks it); the trailer is the lines after them.
int EmulatorState::printHeaderLines(bool header) {
    if (!header && mode != footerMode)
        return Code::WrongMode;
    QStringList codes;
    for (int purpose = firstHeaderLine; purpose <= lastHeaderLine; ++purpose) {
        const auto it = captions.constFind(purpose);
        if (it != captions.constEnd())
            codes.append(it->text);
    }
    const auto count = values.constFind(headerLineCount);
    qsizetype headerLines = codes.size();
    // Bounded as a number first: only a number in range becomes an integer.
    if (count != values.constEnd())
        headerLines =
            !(count->value > 0) ? 0 : qRound(std::min(count->value, double(codes.size())));
    const QStringList part = header ? codes.mid(0, headerLines) : codes.mid(headerLines);
    QList<TapePrint> prints;
    for (const QString& code : part)
        prints.append(headerLine(code));
    if (cutsAfter(header))
        prints.append({paperItem(ecrtape::ItemKind::Cut), {}});
    return printItems(prints);
}

// A string prints in the receipt tape's font (value purpose 62) where the
// register has that setting.
int EmulatorState::printString() {
    QList<TapePrint> prints =
        textPrints({text(Member::Caption)}, profile.charLineLength, int(profile.pixelLineLength));
    const auto font = values.constFind(receiptFont);
    if (font != values.constEnd()) {
        for (TapePrint& print : prints)
            print.item.font = qRound(std::clamp(font->value, 0.0, 255.0));
    }
    return printItems(prints);
}

} // namespace ecremu
