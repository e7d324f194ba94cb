#include "BarcodeImage.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace ecrtape {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Printer dots per module at the register's normal size (scale 100).
int baseModule(const QString& symbology) {
    return symbology == QLatin1String("QR") ? 4 : 2;
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

void setOptions(zint_symbol* symbol, const TapeItem& item, const QByteArray& utf8) {
    if (item.symbology == QLatin1String("QR")) {
        symbol->symbology = BARCODE_QRCODE;
        symbol->option_1 = std::clamp(item.correctionLevel + 1, 1, 4);
        if (item.barHeight > 0)
            symbol->option_2 = std::min(item.barHeight, 40);
    } else if (item.symbology == QLatin1String("PDF417")) {
        symbol->symbology = BARCODE_PDF417;
        symbol->option_1 = item.autoCorrection ? -1 : std::clamp(item.correctionLevel, 0, 8);
        if (item.columns > 0)
            symbol->option_2 = std::min(item.columns, 30);
        if (item.rows > 0)
            symbol->option_3 = std::clamp(item.rows, 3, 90);
    } else {
        symbol->symbology = BARCODE_EANX;
    }
    symbol->show_hrt = item.printText ? 1 : 0;
    symbol->input_mode = UNICODE_MODE;
    // Text beyond ASCII goes as UTF-8 and says so, so that a phone shows it right.
    if (!isAscii(utf8) && symbol->symbology != BARCODE_EANX)
        symbol->eci = 26;
}

void fail(QString* error, const QString& why) {
    if (error)
        *error = why;
}

// libzint's drawing in 8-bit grey; a null image when memory runs out.
QImage fromBitmap(const zint_symbol* symbol, QString* error) {
    QImage image(symbol->bitmap_width, symbol->bitmap_height, QImage::Format_Grayscale8);
    if (image.isNull()) {
        fail(error, QStringLiteral("недостаточно памяти"));
        return {};
    }
    const unsigned char* rgb = symbol->bitmap;
    for (int y = 0; y < symbol->bitmap_height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < symbol->bitmap_width; ++x, rgb += 3)
            line[x] = uchar(qGray(rgb[0], rgb[1], rgb[2]));
    }
    return image;
}

QImage encode(const TapeItem& item, const QByteArray& utf8, int module, QString* error) {
    Symbol symbol(ZBarcode_Create());
    if (!symbol) {
        fail(error, QStringLiteral("недостаточно памяти"));
        return {};
    }
    setOptions(symbol.get(), item, utf8);
    // libzint draws two pixels a module at scale 1.
    symbol->scale = float(module) / 2.0f;
    const int result = ZBarcode_Encode_and_Buffer(
        symbol.get(), reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()),
        0);
    if (result >= ZINT_ERROR) {
        fail(error, QString::fromLatin1(symbol->errtxt));
        return {};
    }
    return fromBitmap(symbol.get(), error);
}

// Dots a module at the item's scale, computed wide enough not to overflow.
int requestedModule(const TapeItem& item) {
    const qint64 dots = qint64(baseModule(item.symbology)) * std::max(item.scale, 1) / 100;
    return int(std::clamp<qint64>(dots, 1, MaxLinePixels));
}

} // namespace

QImage barcodeImage(const TapeItem& item, QString* error) {
    const QByteArray utf8 = item.data.toUtf8();
    if (utf8.isEmpty()) {
        fail(error, QStringLiteral("нет данных"));
        return {};
    }
    // The symbol at one dot a module says how many modules wide it is; the
    // register never prints beyond its line, so the module is bounded by it
    // before the symbol is drawn at its size.
    QImage image = encode(item, utf8, 1, error);
    if (image.isNull())
        return {};
    if (image.width() > item.linePixels) {
        fail(error, QStringLiteral("шире строки"));
        return {};
    }
    int module = std::min(requestedModule(item), std::max(1, item.linePixels / image.width()));
    if (module > 1)
        image = encode(item, utf8, module, error);
    // Text under a code does not grow exactly with the module: one smaller until it fits.
    while (!image.isNull() && image.width() > item.linePixels && module > 1)
        image = encode(item, utf8, --module, error);
    return image;
}

} // namespace ecrtape
