/*
 * Keeps the pictures as packed one-bit rows under two limits, a number of pictures and a byte
 * budget that cost() charges. A picture comes in whole from a BMP, row by row through beginAdding,
 * addRecord and endAdding, or from saved JSON, and each way checks both limits before the array
 * grows. During a record exchange addOpen says that records are welcome, and addTarget, a 1-based
 * number, says which picture they fill; 0 means that the header is still due. renderPicture stands
 * apart and only reads a picture.
 */
#include "PictureArray.h"

#include "ResultCodes.h"

#include <QImage>
#include <QJsonObject>

#include <cmath>

namespace ecremu {

namespace {

const QString headerTag = QStringLiteral("PICTURE");

// Reads each scan line as 32-bit QRgb values, so the image has to be in a 32-bit format.
QByteArray toMonochrome(const QImage& image) {
    const int rowBytes = (image.width() + 7) / 8;
    QByteArray bits(rowBytes * image.height(), '\0');
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Transparent pixels count as the white paper.
            const int alpha = qAlpha(line[x]);
            // Blends the grey value with white by its opacity: black at alpha 128 gives 127 and
            // prints, at alpha 127 it gives 128 and stays white.
            const int light = (qGray(line[x]) * alpha + 255 * (255 - alpha)) / 255;
            if (light < 128)
                bits[y * rowBytes + x / 8] = char(bits[y * rowBytes + x / 8] | (0x80 >> (x % 8)));
        }
    }
    return bits;
}

} // namespace

// No bounds check; the caller keeps x and y inside the picture. For x = 10 it tests mask 0x20 in
// the row's second byte.
bool Picture::pixel(int x, int y) const {
    return (static_cast<unsigned char>(bits[y * rowBytes() + x / 8]) & (0x80 >> (x % 8))) != 0;
}

qint64 PictureArray::cost(qint64 width, qint64 height) {
    // Whole bytes per row plus 4 for each picture: 384 x 100 dots cost 48 * 100 + 4 = 4804 bytes.
    return (width + 7) / 8 * height + 4;
}

int PictureArray::freeBytes() const {
    qint64 used = 0;
    for (const Picture& picture : pictures)
        used += cost(picture.width, picture.height);
    // The array never holds more than its capacity (fromJson refuses it).
    return int(capacityBytes - used);
}

const Picture* PictureArray::at(int number) const {
    if (number < 1 || number > count())
        return nullptr;
    return &pictures[number - 1];
}

int PictureArray::addFromBmp(const QByteArray& bmp, double scale, bool autoSize, int lineWidth,
                             int& number) {
    QImage image;
    if (!image.loadFromData(bmp, "BMP") || image.isNull())
        return Code::PictureFileError;
    // scale is a percentage: 150 turns 200 dots into 300. With autoSize it is ignored and the
    // picture is stretched or shrunk to the full print line.
    const double factor = autoSize ? double(lineWidth) / image.width() : scale / 100.0;
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0) || !std::isfinite(factor))
        return Code::BadParameter;
    const double width = std::max(1.0, std::round(image.width() * factor));
    const double height = std::max(1.0, std::round(image.height() * factor));
    if (width > lineWidth)
        return Code::PictureTooWide;
    // Checked before scaling, so an oversized result is never allocated. The height is compared as
    // a double first, because a huge factor could give a value that does not fit the cast to
    // qint64.
    if (count() >= maxPictures || height > capacityBytes ||
        cost(qint64(width), qint64(height)) > freeBytes())
        return Code::PictureArrayFull;

    const QImage scaled =
        image.convertToFormat(QImage::Format_ARGB32)
            .scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Picture picture;
    picture.width = scaled.width();
    picture.height = scaled.height();
    picture.complete = true;
    picture.rowsFilled = picture.height;
    picture.bits = toMonochrome(scaled);
    pictures.append(picture);
    number = count();
    return Code::Ok;
}

bool PictureArray::deleteLast() {
    if (pictures.isEmpty())
        return false;
    pictures.removeLast();
    return true;
}

bool PictureArray::clear() {
    const bool hadPictures = !pictures.isEmpty();
    pictures.clear();
    // The old number no longer names a picture.
    addTarget = 0;
    return hadPictures;
}

QStringList PictureArray::records(int number) const {
    const Picture* picture = at(number);
    if (!picture)
        return {};
    QStringList result;
    result.reserve(picture->rowsFilled + 1);
    result.append(
        QStringLiteral("%1;%2;%3").arg(headerTag).arg(picture->width).arg(picture->height));
    const qint64 rowBytes = picture->rowBytes();
    // Only rows that arrived are sent, though the header states the full height. A row 10 dots
    // wide takes 2 bytes, so 4 digits.
    for (int y = 0; y < picture->rowsFilled; ++y)
        result.append(
            QString::fromLatin1(picture->bits.mid(y * rowBytes, rowBytes).toHex().toUpper()));
    return result;
}

int PictureArray::beginAdding() {
    if (addOpen)
        return Code::StreamNotOpen;
    if (count() >= maxPictures)
        return Code::PictureArrayFull;
    addOpen = true;
    addTarget = 0;
    return Code::Ok;
}

int PictureArray::addRecord(const QString& record, int lineWidth) {
    if (!addOpen)
        return Code::StreamNotOpen;
    return addTarget == 0 ? addHeader(record, lineWidth) : addRow(record);
}

int PictureArray::addHeader(const QString& record, int lineWidth) {
    const QStringList parts = record.split(QLatin1Char(';'));
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts.size() == 3 ? parts[1].toInt(&widthOk) : 0;
    const int height = parts.size() == 3 ? parts[2].toInt(&heightOk) : 0;
    // A row costs at least one byte, so a height above the capacity could never fit; it is refused
    // as a bad record, not as a full array.
    if (parts.size() != 3 || parts[0] != headerTag || !widthOk || !heightOk || width < 1 ||
        height < 1 || height > capacityBytes)
        return Code::BadRecord;
    if (width > lineWidth)
        return Code::PictureTooWide;
    if (count() >= maxPictures || cost(width, height) > freeBytes())
        return Code::PictureArrayFull;
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The whole picture is paid for and zeroed at its header, so later rows need no space check
    // and missing rows stay white.
    picture.bits = QByteArray(picture.rowBytes() * height, '\0');
    pictures.append(picture);
    addTarget = count();
    return Code::Ok;
}

int PictureArray::addRow(const QString& record) {
    Picture& picture = pictures[addTarget - 1];
    const QByteArray hex = record.toLatin1();
    const QByteArray row = QByteArray::fromHex(hex);
    // fromHex skips characters that are not hex digits, so the row is encoded again and compared:
    // "0G12" would decode to the two bytes 00 12 and pass the length tests alone. Lower-case
    // digits are accepted. A refused record leaves rowsFilled as it was.
    if (picture.rowsFilled >= picture.height || hex.size() != 2 * picture.rowBytes() ||
        row.size() != picture.rowBytes() || row.toHex().toUpper() != hex.toUpper())
        return Code::BadRecord;
    picture.bits.replace(picture.rowsFilled * picture.rowBytes(), row.size(), row);
    ++picture.rowsFilled;
    return Code::Ok;
}

int PictureArray::endAdding() {
    if (!addOpen)
        return Code::StreamNotOpen;
    // The exchange closes even when the answer is an error. An incomplete picture stays in the
    // array, and addTarget keeps its number for withdrawAdded.
    addOpen = false;
    if (addTarget == 0)
        return Code::BadRecord;
    Picture& picture = pictures[addTarget - 1];
    picture.complete = picture.rowsFilled == picture.height;
    return picture.complete ? Code::Ok : Code::PictureIncomplete;
}

void PictureArray::withdrawAdded() {
    if (addTarget > 0 && addTarget <= count())
        pictures.removeAt(addTarget - 1);
    addTarget = 0;
}

QJsonArray PictureArray::toJson() const {
    QJsonArray array;
    for (const Picture& picture : pictures) {
        array.append(
            QJsonObject{{QStringLiteral("width"), picture.width},
                        {QStringLiteral("height"), picture.height},
                        {QStringLiteral("complete"), picture.complete},
                        {QStringLiteral("rowsFilled"), picture.rowsFilled},
                        {QStringLiteral("bits"), QString::fromLatin1(picture.bits.toBase64())}});
    }
    return array;
}

// Why the register could not hold the picture; empty when it could.
QString PictureArray::malformation(const Picture& picture, int lineWidth) {
    if (picture.width < 1 || picture.height < 1 || picture.height > capacityBytes)
        return QStringLiteral("a size of %1 x %2").arg(picture.width).arg(picture.height);
    if (picture.width > lineWidth)
        return QStringLiteral("a width of %1, more than the print line's %2 dots")
            .arg(picture.width)
            .arg(lineWidth);
    // All rows filled without complete is allowed: a picture is in that state between its last row
    // and endAdding.
    if (picture.rowsFilled < 0 || picture.rowsFilled > picture.height ||
        (picture.complete && picture.rowsFilled != picture.height))
        return QStringLiteral("%1 of %2 rows filled").arg(picture.rowsFilled).arg(picture.height);
    if (picture.bits.size() != picture.rowBytes() * picture.height)
        return QStringLiteral("%1 bytes of bits for %2 x %3 dots")
            .arg(picture.bits.size())
            .arg(picture.width)
            .arg(picture.height);
    return {};
}

bool PictureArray::fromJson(const QJsonArray& array, int lineWidth, QString& error) {
    // Collected apart from the register's own list, which stays unchanged if any entry or the
    // total is refused.
    QList<Picture> loaded;
    qint64 used = 0;
    for (const QJsonValue& entry : array) {
        const QJsonObject object = entry.toObject();
        const QJsonValue bits = object.value(QStringLiteral("bits"));
        Picture picture;
        picture.width = object.value(QStringLiteral("width")).toInt(0);
        picture.height = object.value(QStringLiteral("height")).toInt(0);
        picture.complete = object.value(QStringLiteral("complete")).toBool(false);
        // A missing count becomes -1, which malformation refuses, whereas 0 would pass as a
        // picture without rows yet.
        picture.rowsFilled = object.value(QStringLiteral("rowsFilled")).toInt(-1);
        picture.bits = QByteArray::fromBase64(bits.toString().toLatin1());
        const QString fault = !entry.isObject() || !bits.isString()
                                  ? QStringLiteral("not a picture object")
                                  : malformation(picture, lineWidth);
        if (!fault.isEmpty()) {
            error = QStringLiteral("picture %1 is malformed: %2").arg(loaded.size() + 1).arg(fault);
            return false;
        }
        used += cost(picture.width, picture.height);
        loaded.append(picture);
    }
    if (loaded.size() > maxPictures || used > capacityBytes) {
        error = QStringLiteral("the %1 pictures take %2 bytes, more than the array's %3 bytes "
                               "and %4 pictures")
                    .arg(loaded.size())
                    .arg(used)
                    .arg(capacityBytes)
                    .arg(maxPictures);
        return false;
    }
    pictures = loaded;
    return true;
}

QStringList renderPicture(const Picture& picture, int leftMargin, int alignment, int lineWidth,
                          int charLineLength) {
    // A 384-dot line of 32 characters gives cells 12 dots wide and 24 high.
    const int cellWidth = std::max(1, lineWidth / std::max(1, charLineLength));
    const int cellHeight = 2 * cellWidth;
    int left = leftMargin;
    // Centring and right alignment replace the margin: 100 dots on a 384-dot line start at 142 or
    // at 284.
    if (alignment == 1)
        left = (lineWidth - picture.width) / 2;
    else if (alignment == 2)
        left = lineWidth - picture.width;
    left = std::max(0, left);

    QStringList lines;
    for (int top = 0; top < picture.height; top += cellHeight) {
        QString line;
        for (int column = 0; column * cellWidth < lineWidth; ++column) {
            int black = 0;
            int total = 0;
            for (int y = top; y < std::min(top + cellHeight, picture.height); ++y) {
                // x is relative to the picture, so it can be negative or past its width; such dots
                // count as white. Rows below the picture are not counted at all, so a short last
                // cell is judged by the rows it has.
                for (int x = column * cellWidth - left; x < (column + 1) * cellWidth - left; ++x) {
                    ++total;
                    if (x >= 0 && x < picture.width && picture.pixel(x, y))
                        ++black;
                }
            }
            line.append(2 * black >= total && black > 0 ? QLatin1Char('#') : QLatin1Char(' '));
        }
        // A blank strip becomes an empty line but is still appended, which keeps the picture's
        // height.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

} // namespace ecremu
