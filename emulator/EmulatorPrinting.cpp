// The printing members: header and trailer lines, strings, and the tape.

#include "Cp1251.h"
#include "EmulatorState.h"
#include "ResultCodes.h"

#include <cstdio>

namespace ecremu {

namespace {

constexpr int firstHeaderLine = 69; // caption purpose of line 1
constexpr int lastHeaderLine = 88;
constexpr int headerLineCount = 66; // value purpose: lines printed on the receipt tape
constexpr int footerMode = 2;

unsigned char byteAt(const QString& code, int position) {
    unsigned char byte = 0;
    return toCp1251(code[position], byte) ? byte : 0;
}

} // namespace

int EmulatorState::printLines(const QStringList& lines) {
    QString error;
    if (tape.print(lines, profile.charLineLength, error))
        return Code::Ok;
    std::fprintf(stderr, "ecremu: cannot write the tape file %s: %s\n",
                 qPrintable(options.tapePath), qPrintable(error));
    return Code::PrinterError;
}

// A header line code: text, or a marker of a picture (code 10, number, margin
// high byte, margin low byte) or of a barcode (code 11, number). A marker of
// a picture or barcode the register lacks prints nothing.
QStringList EmulatorState::headerLine(const QString& code) const {
    if (code.size() >= 4 && code[0] == QChar(10)) {
        const int number = byteAt(code, 1);
        const int margin = byteAt(code, 2) * 256 + byteAt(code, 3);
        const Picture* picture = pictures.at(number);
        if (!picture || !picture->complete)
            return {};
        QStringList lines{QStringLiteral("[картинка №%1, %2x%3]")
                              .arg(number)
                              .arg(picture->width)
                              .arg(picture->height)};
        lines.append(renderPicture(*picture, margin, 0, int(profile.pixelLineLength),
                                   profile.charLineLength));
        return lines;
    }
    if (!code.isEmpty() && code[0] == QChar(11)) {
        const Barcode* barcode = barcodes.at(code.size() >= 2 ? byteAt(code, 1) : 0);
        return barcode ? renderBarcode(*barcode) : QStringList();
    }
    return {code};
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
    QStringList lines;
    for (const QString& code : part)
        lines.append(headerLine(code));
    return printLines(lines);
}

int EmulatorState::printString() {
    return printLines({text(Member::Caption)});
}

} // namespace ecremu
