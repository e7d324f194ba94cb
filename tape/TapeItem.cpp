/*
 * Turns items into JSON lines and back, and into plain text. toJsonLine writes the paper size for
 * every kind and then the fields of the item's own kind. fromJsonLine finds the type first, bounds
 * the paper size and fills in that kind's fields, leaving the others at their defaults. parseTape
 * cuts a buffer with lineEnd and passes each line that is not blank to fromJsonLine. The keys in
 * the put and take functions must stay the same, since a missing key reads as a default without
 * any error.
 */
#include "TapeItem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace ecrtape {

namespace {

const char* kindName(ItemKind kind) {
    switch (kind) {
    case ItemKind::Picture:
        return "picture";
    case ItemKind::Barcode:
        return "barcode";
    case ItemKind::Cut:
        return "cut";
    case ItemKind::Text:
    default:
        return "text";
    }
}

// Compares against kindName's own strings, so that writing and reading share one spelling. A new
// kind has to join this list as well, or its lines are refused as an unknown type.
std::optional<ItemKind> kindOf(const QString& name) {
    for (ItemKind kind : {ItemKind::Text, ItemKind::Picture, ItemKind::Barcode, ItemKind::Cut}) {
        if (name == QLatin1String(kindName(kind)))
            return kind;
    }
    return std::nullopt;
}

const char* alignmentName(Alignment alignment) {
    switch (alignment) {
    case Alignment::Centre:
        return "centre";
    case Alignment::Right:
        return "right";
    case Alignment::Left:
    default:
        return "left";
    }
}

// Anything but the two names tested, a missing field included, reads as left.
Alignment alignmentOf(const QString& name) {
    if (name == QLatin1String("centre"))
        return Alignment::Centre;
    if (name == QLatin1String("right"))
        return Alignment::Right;
    return Alignment::Left;
}

void putPicture(QJsonObject& o, const TapeItem& item) {
    o[QStringLiteral("number")] = item.number;
    o[QStringLiteral("width")] = item.width;
    o[QStringLiteral("height")] = item.height;
    o[QStringLiteral("bits")] = QString::fromLatin1(item.bits.toBase64());
    o[QStringLiteral("alignment")] = QLatin1String(alignmentName(item.alignment));
    o[QStringLiteral("leftMargin")] = item.leftMargin;
}

void putBarcode(QJsonObject& o, const TapeItem& item) {
    o[QStringLiteral("number")] = item.number;
    o[QStringLiteral("symbology")] = item.symbology;
    o[QStringLiteral("data")] = item.data;
    o[QStringLiteral("alignment")] = QLatin1String(alignmentName(item.alignment));
    o[QStringLiteral("scale")] = item.scale;
    // The key is the one a picture uses for its height, but here it carries barHeight, and
    // takeBarcode reads it back into that field.
    o[QStringLiteral("height")] = item.barHeight;
    o[QStringLiteral("correctionLevel")] = item.correctionLevel;
    o[QStringLiteral("autoCorrection")] = item.autoCorrection;
    o[QStringLiteral("rows")] = item.rows;
    o[QStringLiteral("columns")] = item.columns;
    o[QStringLiteral("proportions")] = item.proportions;
    o[QStringLiteral("checkDigit")] = item.checkDigit;
    o[QStringLiteral("printText")] = item.printText;
}

// The size is taken as it stands, not clamped, because a changed width would no longer fit the
// bits. A missing width or height reads as 0, which pictureIsWhole then refuses.
void takePicture(const QJsonObject& o, TapeItem& item) {
    item.number = o[QStringLiteral("number")].toInt();
    item.width = o[QStringLiteral("width")].toInt();
    item.height = o[QStringLiteral("height")].toInt();
    item.bits = QByteArray::fromBase64(o[QStringLiteral("bits")].toString().toLatin1());
    item.alignment = alignmentOf(o[QStringLiteral("alignment")].toString());
    item.leftMargin = std::clamp(o[QStringLiteral("leftMargin")].toInt(), 0, MaxLinePixels);
}

void takeBarcode(const QJsonObject& o, TapeItem& item) {
    item.number = o[QStringLiteral("number")].toInt();
    item.symbology = o[QStringLiteral("symbology")].toString();
    item.data = o[QStringLiteral("data")].toString();
    item.alignment = alignmentOf(o[QStringLiteral("alignment")].toString());
    // A missing scale reads as 100, the normal size, while one that is present is only bounded: -5
    // becomes 0.
    item.scale = std::clamp(o[QStringLiteral("scale")].toInt(100), 0, MaxBarcodeScale);
    item.barHeight = o[QStringLiteral("height")].toInt();
    item.correctionLevel = o[QStringLiteral("correctionLevel")].toInt();
    item.autoCorrection = o[QStringLiteral("autoCorrection")].toBool();
    item.rows = o[QStringLiteral("rows")].toInt();
    item.columns = o[QStringLiteral("columns")].toInt();
    item.proportions = o[QStringLiteral("proportions")].toInt();
    item.checkDigit = o[QStringLiteral("checkDigit")].toBool();
    item.printText = o[QStringLiteral("printText")].toBool();
}

// A picture whose bits do not cover its size, or that is absurdly large, is
// not a picture the register printed.
bool pictureIsWhole(const TapeItem& item) {
    // The bounds are tested first, so the product below is at most 10000 rows of 256 bytes.
    if (item.width <= 0 || item.height <= 0 || item.width > MaxLinePixels ||
        item.height > MaxPictureHeight)
        return false;
    // Rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes, so a height of 3
    // needs exactly 6. Longer data is refused as well as shorter.
    return item.bits.size() == qsizetype(item.height) * ((item.width + 7) / 8);
}

} // namespace

QByteArray toJsonLine(const TapeItem& item) {
    QJsonObject o;
    o[QStringLiteral("type")] = QLatin1String(kindName(item.kind));
    o[QStringLiteral("lineChars")] = item.lineChars;
    o[QStringLiteral("linePixels")] = item.linePixels;
    switch (item.kind) {
    case ItemKind::Text:
        o[QStringLiteral("text")] = item.text;
        o[QStringLiteral("font")] = item.font;
        break;
    case ItemKind::Picture:
        putPicture(o, item);
        break;
    case ItemKind::Barcode:
        putBarcode(o, item);
        break;
    case ItemKind::Cut:
        break;
    }
    // JSON escapes line feeds inside strings and the compact form adds none between fields, so the
    // one appended here is the only one in the line.
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<TapeItem> fromJsonLine(const QByteArray& line, QString* error) {
    const auto fail = [error](const QString& why) -> std::optional<TapeItem> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(line, &parse);
    // A line holding a valid array parses without an error and still is no object, hence the
    // second reason.
    if (!document.isObject())
        return fail(parse.error != QJsonParseError::NoError ? parse.errorString()
                                                            : QStringLiteral("not an object"));
    const QJsonObject o = document.object();
    const std::optional<ItemKind> kind = kindOf(o[QStringLiteral("type")].toString());
    if (!kind)
        return fail(QStringLiteral("unknown type"));
    TapeItem item;
    item.kind = *kind;
    // Defaults stand in for missing values, then the bounds apply: a lineChars of 5000 becomes
    // 1000. The lower bound of 1 also keeps the dashed line that itemText draws for a cut from
    // being empty.
    item.lineChars = std::clamp(o[QStringLiteral("lineChars")].toInt(48), 1, MaxLineChars);
    item.linePixels = std::clamp(o[QStringLiteral("linePixels")].toInt(576), 8, MaxLinePixels);
    if (item.kind == ItemKind::Text) {
        item.text = o[QStringLiteral("text")].toString();
        // A missing font reads as 1, but a 0 in the file stays 0.
        item.font = o[QStringLiteral("font")].toInt(1);
    } else if (item.kind == ItemKind::Picture) {
        takePicture(o, item);
        if (!pictureIsWhole(item))
            return fail(QStringLiteral("picture bits do not match its size"));
    } else if (item.kind == ItemKind::Barcode) {
        takeBarcode(o, item);
    }
    return item;
}

qsizetype lineEnd(const QByteArray& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r')
            return i;
    }
    return -1;
}

QList<TapeItem> parseTape(const QByteArray& contents, int* skipped) {
    QList<TapeItem> items;
    int bad = 0;
    // For "a\r\nb" the ends found are 1, 2 and then none, which becomes the size, 4. The lines are
    // "a", an empty one between the two end bytes, and "b". Empty lines are passed over without
    // being counted as bad, so such a pair does no harm.
    for (qsizetype start = 0; start < contents.size();) {
        qsizetype end = lineEnd(contents, start);
        if (end < 0)
            end = contents.size();
        const QByteArray line = contents.mid(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (std::optional<TapeItem> item = fromJsonLine(line))
            items.append(*item);
        else
            ++bad;
    }
    if (skipped)
        *skipped = bad;
    return items;
}

QStringList itemText(const TapeItem& item) {
    switch (item.kind) {
    case ItemKind::Picture:
        return {QStringLiteral("[картинка №%1, %2x%3]")
                    .arg(item.number)
                    .arg(item.width)
                    .arg(item.height)};
    case ItemKind::Barcode: {
        const QString type = item.symbology == QLatin1String("PDF417")  ? QStringLiteral("PDF-417")
                             : item.symbology == QLatin1String("EAN13") ? QStringLiteral("EAN-13")
                                                                        : item.symbology;
        // Both values go into a single arg call, so a %1 or %2 inside the barcode's data is
        // printed as it is and not replaced.
        return {QStringLiteral("[штрихкод %1: %2]").arg(type, item.data)};
    }
    case ItemKind::Cut:
        return {QString(item.lineChars, QLatin1Char('-'))};
    case ItemKind::Text:
    default:
        return {item.text};
    }
}

} // namespace ecrtape
