/*
 * Checks barcode requests against per-type rules, turns accepted ones into stored barcodes, and
 * keeps those in a list bounded by both a count and a byte capacity. A request passes through
 * checkBarcode, which may complete its data and fills the barcode on success; add then decides
 * only whether there is room. Barcodes can be rendered as text lines or saved to JSON. Loading
 * runs each entry back through checkBarcode, so a stored file is held to the same data rules as a
 * live request, and the list is replaced only when the whole file passes.
 */
#include "BarcodeArray.h"

#include "ResultCodes.h"

#include <QJsonObject>

#include <algorithm>

namespace ecremu {

namespace {

// Accepts ASCII 0 to 9 only, since eanCheckDigit subtracts '0' from each character and digits of
// other scripts would give wrong sums. An empty text passes, so length has to be checked
// separately.
bool allDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// Needs at least 12 ASCII digits and ignores anything after them. Weights alternate 1 and 3 from
// the left: 123456789012 gives 26 + 3 * 22 = 92, so the check digit is 8. The outer % 10 turns 10
// into 0 when the sum is a multiple of ten.
QChar eanCheckDigit(const QString& twelveDigits) {
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelveDigits[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return QChar('0' + (10 - sum % 10) % 10);
}

// Both limits are inclusive, and name is the parameter name that goes into the error message.
struct Range {
    const char* name;
    int value;
    int minimum;
    int maximum;
};

// The first value outside its range, named with the range, or an empty text.
QString firstOutOfRange(std::initializer_list<Range> ranges) {
    // List order decides which error is reported when several values are out of range. A Height of
    // 41 against 0 to 40 yields a message with the name and both limits.
    for (const Range& range : ranges) {
        if (range.value < range.minimum || range.value > range.maximum)
            return QStringLiteral("%1: допустимо от %2 до %3")
                .arg(QLatin1String(range.name))
                .arg(range.minimum)
                .arg(range.maximum);
    }
    return {};
}

// An empty result means accepted. The data is also an output: it may come back with its check
// digit added or replaced.
QString checkEan13(const BarcodeRequest& request, QString& data) {
    if (!allDigits(data))
        return QStringLiteral("Barcode: штрихкод EAN-13 состоит только из цифр");
    if (request.controlCode) {
        if (data.size() != 12 && data.size() != 13)
            return QStringLiteral("Barcode: штрихкод EAN-13 должен содержать 12 или 13 цифр");
        // A supplied 13th digit is dropped and recomputed, not verified: 1234567890123 becomes
        // 1234567890128. The length check above guarantees the 12 digits that eanCheckDigit
        // indexes.
        data = data.left(12) + eanCheckDigit(data);
        return {};
    }
    if (data.size() != 13)
        return QStringLiteral("Barcode: штрихкод EAN-13 должен содержать 13 цифр");
    if (data[12] != eanCheckDigit(data))
        return QStringLiteral("Barcode: неверная контрольная цифра EAN-13");
    return firstOutOfRange({{"PrintBarcodeText", request.printText, 0, 1}});
}

// Expects non-empty data; checkBarcode handles the empty case before calling. For an unknown type
// the default branch supplies the error, which checkBarcode relies on even when there is no data
// to check.
QString checkByType(const BarcodeRequest& request, QString& data) {
    switch (request.type) {
    case BarcodeKind::Ean13:
        return checkEan13(request, data);
    case BarcodeKind::Qr:
        if (data.size() > 2953)
            return QStringLiteral("Barcode: данные QR длиннее 2953 символов");
        return firstOutOfRange({{"Height", request.height, 0, 40},
                                {"CorrectionLevel", request.correctionLevel, 0, 3}});
    case BarcodeKind::Pdf417:
        if (data.size() > 1850)
            return QStringLiteral("Barcode: данные PDF-417 длиннее 1850 символов");
        return firstOutOfRange({{"CorrectionLevel", request.correctionLevel, 0, 8},
                                {"BarcodeRows", request.rows, 3, 90},
                                {"BarcodeColumns", request.columns, 1, 30},
                                {"BarcodePixelProportions", request.pixelProportions, 1, 1000}});
    default:
        return QStringLiteral("BarcodeType: допустимо 2 (EAN-13), 10 (PDF-417), 84 (QR)");
    }
}

// Types other than the two named fall through to QR, so a new barcode kind needs its own case here
// and in symbologyName.
QString typeName(int type) {
    switch (type) {
    case BarcodeKind::Ean13:
        return QStringLiteral("EAN-13");
    case BarcodeKind::Pdf417:
        return QStringLiteral("PDF-417");
    default:
        return QStringLiteral("QR");
    }
}

// Copies only the settings that matter for the type; the other fields keep the defaults of
// BarcodeLook.
BarcodeLook lookOf(const BarcodeRequest& request) {
    BarcodeLook look;
    look.scale = request.scale;
    look.checkDigit = request.type == BarcodeKind::Ean13 && request.controlCode;
    if (request.type == BarcodeKind::Qr) {
        look.height = request.height;
        look.correctionLevel = request.correctionLevel;
    } else if (request.type == BarcodeKind::Pdf417) {
        look.correctionLevel = request.correctionLevel;
        // Options are bit flags. Bits 2 and 4 make the requested columns and rows count, while bit
        // 1 works the other way and zeroes the proportions. With options 6, columns, rows and
        // proportions are all taken and autoCorrection is off.
        look.autoCorrection = request.options & 16;
        look.columns = request.options & 2 ? request.columns : 0;
        look.rows = request.options & 4 ? request.rows : 0;
        look.proportions = request.options & 1 ? 0 : request.proportions;
    }
    return look;
}

QJsonObject lookToJson(const BarcodeLook& look) {
    return {{QStringLiteral("scale"), look.scale},
            {QStringLiteral("height"), look.height},
            {QStringLiteral("correctionLevel"), look.correctionLevel},
            {QStringLiteral("autoCorrection"), look.autoCorrection},
            {QStringLiteral("rows"), look.rows},
            {QStringLiteral("columns"), look.columns},
            {QStringLiteral("proportions"), look.proportions},
            {QStringLiteral("checkDigit"), look.checkDigit}};
}

// Arrays stored before barcodes kept their look print at the normal size.
BarcodeLook lookFromJson(const QJsonObject& o) {
    // Out-of-range numbers are clamped instead of failing the load. Rows and columns may be 0
    // here, though a request needs at least 3 and 1, because lookOf stores 0 when their option bit
    // is clear.
    BarcodeLook look;
    look.scale = std::clamp(o.value(QStringLiteral("scale")).toInt(100), 0, maxBarcodeScale);
    look.height = std::clamp(o.value(QStringLiteral("height")).toInt(), 0, 40);
    look.correctionLevel = std::clamp(o.value(QStringLiteral("correctionLevel")).toInt(), 0, 8);
    look.autoCorrection = o.value(QStringLiteral("autoCorrection")).toBool();
    look.rows = std::clamp(o.value(QStringLiteral("rows")).toInt(), 0, 90);
    look.columns = std::clamp(o.value(QStringLiteral("columns")).toInt(), 0, 30);
    look.proportions = std::clamp(o.value(QStringLiteral("proportions")).toInt(), 0, 37);
    look.checkDigit = o.value(QStringLiteral("checkDigit")).toBool();
    return look;
}

// Why the register would not keep the barcode as it stands; empty when it would.
QString refusal(const Barcode& barcode) {
    // Rebuilds a request that would produce this barcode and runs it through checkBarcode, so the
    // loading rules cannot drift from the live ones.
    BarcodeRequest request;
    request.data = barcode.data;
    request.type = barcode.type;
    request.optionsEx = barcode.dynamic ? 1 : 2;
    request.alignment = barcode.alignment;
    request.printText = barcode.printText ? 1 : 0;
    // A stored barcode does not carry these values as requested, so they are filled with ones
    // inside the PDF-417 ranges; otherwise checkByType would refuse every PDF-417 entry that has
    // data.
    request.rows = 3;
    request.columns = 1;
    request.pixelProportions = 300;
    Barcode kept;
    QString badParameter;
    if (checkBarcode(request, kept, badParameter) != Code::Ok)
        return badParameter;
    // The look built from the filled-in request means nothing here, so it is taken out of the
    // comparison. A difference then shows that checkBarcode would have stored something else, such
    // as printText cleared for a QR code.
    kept.look = barcode.look;
    if (kept != barcode)
        return QStringLiteral("printText for a barcode that prints no text");
    return {};
}

} // namespace

// On failure badParameter holds the reason and barcode is left untouched; on success badParameter
// is empty. The checks work on a copy of the data, so the request itself never changes.
int checkBarcode(const BarcodeRequest& request, Barcode& barcode, QString& badParameter) {
    QString data = request.data;
    const bool dynamic = request.optionsEx == 1;
    badParameter = firstOutOfRange({{"BarcodeOptionsEx", request.optionsEx, 0, 2},
                                    {"Alignment", request.alignment, 0, 2},
                                    {"Scale", request.scale, 0, maxBarcodeScale}});
    // A dynamic barcode may leave its data to the document that prints it.
    if (badParameter.isEmpty() && (!data.isEmpty() || !dynamic))
        badParameter = data.isEmpty() ? QStringLiteral("Barcode: не заданы данные штрихкода")
                                      : checkByType(request, data);
    // A dynamic barcode with empty data skips the check above, so its type has to be tested here
    // or an unknown one would be stored.
    if (badParameter.isEmpty() && request.type != BarcodeKind::Ean13 &&
        request.type != BarcodeKind::Qr && request.type != BarcodeKind::Pdf417)
        badParameter = checkByType(request, data);
    if (!badParameter.isEmpty())
        return Code::BadParameter;
    barcode.type = request.type;
    barcode.data = data;
    barcode.dynamic = dynamic;
    barcode.alignment = request.alignment;
    // Only EAN-13 keeps the flag; for other types it is stored as false whatever was requested.
    // The comparison in refusal depends on this.
    barcode.printText = request.type == BarcodeKind::Ean13 && request.printText == 1;
    barcode.look = lookOf(request);
    return Code::Ok;
}

QString symbologyName(int type) {
    switch (type) {
    case BarcodeKind::Ean13:
        return QStringLiteral("EAN13");
    case BarcodeKind::Pdf417:
        return QStringLiteral("PDF417");
    default:
        return QStringLiteral("QR");
    }
}

// The first line describes the barcode, with a placeholder when a dynamic one has no data of its
// own; the data follows as a second line when printText is set.
QStringList renderBarcode(const Barcode& barcode) {
    QStringList lines;
    if (barcode.dynamic && barcode.data.isEmpty())
        lines.append(QStringLiteral("[штрихкод %1, данные документа]").arg(typeName(barcode.type)));
    else
        lines.append(QStringLiteral("[штрихкод %1: %2]").arg(typeName(barcode.type), barcode.data));
    if (barcode.printText)
        lines.append(barcode.data);
    return lines;
}

// Counts characters of data plus a fixed 8, so a 13-digit EAN-13 costs 21. Changing this changes
// which saved arrays still fit when loaded.
qint64 BarcodeArray::cost(const Barcode& barcode) {
    return qint64(barcode.data.size()) + 8;
}

int BarcodeArray::freeBytes() const {
    qint64 used = 0;
    for (const Barcode& barcode : barcodes)
        used += cost(barcode);
    // The array never holds more than its capacity (fromJson refuses it).
    return int(capacityBytes - used);
}

// Numbers start at 1, and anything outside 1 to count() gives null. The pointer leads into the
// list, so do not hold it across add, deleteLast, clear or fromJson.
const Barcode* BarcodeArray::at(int number) const {
    if (number < 1 || number > count())
        return nullptr;
    return &barcodes[number - 1];
}

// Checks room only, not content, so pass barcodes that checkBarcode has filled. One whose cost
// equals the free bytes still fits.
int BarcodeArray::add(const Barcode& barcode) {
    if (count() >= maxBarcodes || cost(barcode) > freeBytes())
        return Code::BarcodeArrayFull;
    barcodes.append(barcode);
    return Code::Ok;
}

bool BarcodeArray::deleteLast() {
    if (barcodes.isEmpty())
        return false;
    barcodes.removeLast();
    return true;
}

// Returns whether there was anything to remove, as deleteLast does.
bool BarcodeArray::clear() {
    const bool hadBarcodes = !barcodes.isEmpty();
    barcodes.clear();
    return hadBarcodes;
}

// List order is kept, since a barcode's number is its position.
QJsonArray BarcodeArray::toJson() const {
    QJsonArray array;
    for (const Barcode& barcode : barcodes) {
        array.append(QJsonObject{{QStringLiteral("type"), barcode.type},
                                 {QStringLiteral("data"), barcode.data},
                                 {QStringLiteral("dynamic"), barcode.dynamic},
                                 {QStringLiteral("alignment"), barcode.alignment},
                                 {QStringLiteral("printText"), barcode.printText},
                                 {QStringLiteral("look"), lookToJson(barcode.look)}});
    }
    return array;
}

bool BarcodeArray::fromJson(const QJsonArray& array, QString& error) {
    // Entries gather in a local list, so a failure at any point leaves the current barcodes as
    // they were.
    QList<Barcode> loaded;
    qint64 used = 0;
    for (const QJsonValue& entry : array) {
        const QJsonObject object = entry.toObject();
        Barcode barcode;
        // A missing or non-numeric type becomes -1, which matches no known kind and is refused
        // below.
        barcode.type = object.value(QStringLiteral("type")).toInt(-1);
        barcode.data = object.value(QStringLiteral("data")).toString();
        barcode.dynamic = object.value(QStringLiteral("dynamic")).toBool();
        barcode.alignment = object.value(QStringLiteral("alignment")).toInt();
        barcode.printText = object.value(QStringLiteral("printText")).toBool();
        barcode.look = lookFromJson(object.value(QStringLiteral("look")).toObject());
        if (!entry.isObject() || !object.value(QStringLiteral("data")).isString() ||
            (barcode.type != BarcodeKind::Ean13 && barcode.type != BarcodeKind::Pdf417 &&
             barcode.type != BarcodeKind::Qr) ||
            barcode.alignment < 0 || barcode.alignment > 2) {
            // Only accepted entries are in loaded, so its size plus one is the 1-based number of
            // the entry at fault.
            error = QStringLiteral("barcode %1 is malformed").arg(loaded.size() + 1);
            return false;
        }
        if (const QString reason = refusal(barcode); !reason.isEmpty()) {
            error = QStringLiteral("barcode %1 is not one the register keeps (%2)")
                        .arg(loaded.size() + 1)
                        .arg(reason);
            return false;
        }
        used += cost(barcode);
        loaded.append(barcode);
    }
    // Keeps the promise freeBytes relies on: the total cost never exceeds the capacity, so the
    // free count cannot go negative.
    if (loaded.size() > maxBarcodes || used > capacityBytes) {
        error = QStringLiteral("the %1 barcodes take %2 bytes, more than the array's %3 bytes "
                               "and %4 barcodes")
                    .arg(loaded.size())
                    .arg(used)
                    .arg(capacityBytes)
                    .arg(maxBarcodes);
        return false;
    }
    barcodes = loaded;
    return true;
}

} // namespace ecremu
