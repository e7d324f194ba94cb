#pragma once

// The register's array of monochrome pictures: loading from a BMP file, the
// records in which a picture leaves and enters the register, and what a
// printed picture looks like on the virtual tape.

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ecremu {

struct Picture {
    int width = 0;
    int height = 0;
    bool complete = false; // every row arrived
    int rowsFilled = 0;
    QByteArray bits; // rows of (width + 7) / 8 bytes, most significant bit leftmost, 1 = black

    qint64 rowBytes() const { return (qint64(width) + 7) / 8; }
    bool pixel(int x, int y) const;
};

class PictureArray {
public:
    static constexpr int capacityBytes = 65536;
    static constexpr int maxPictures = 255;
    static constexpr qint64 maxFileBytes = 64 * 1024 * 1024; // a BMP file to load

    int count() const { return static_cast<int>(pictures.size()); }
    int freeBytes() const;
    // 1-based; nullptr when there is no such picture.
    const Picture* at(int number) const;
    const QList<Picture>& all() const { return pictures; }

    // Decodes a BMP file's bytes, scales and adds the picture; answers a
    // result code, and the new picture's number in number.
    int addFromBmp(const QByteArray& bmp, double scale, bool autoSize, int lineWidth, int& number);
    bool deleteLast();
    bool clear();

    // Report type 21: a header record "PICTURE;width;height", then one record
    // per row received, the row's bytes in hexadecimal.
    QStringList records(int number) const;
    // Record type 3, one record at a time into the picture being added.
    int beginAdding();
    int addRecord(const QString& record, int lineWidth);
    int endAdding();
    bool adding() const { return addOpen; }
    void abandonAdding() { addOpen = false; }
    // Takes out the picture the last record exchange added (its store failed).
    void withdrawAdded();

    QJsonArray toJson() const;
    // Replaces the array; false with a reason when the JSON has a wrong shape
    // or holds pictures the register could not (wider than lineWidth, more
    // than the capacity).
    bool fromJson(const QJsonArray& array, int lineWidth, QString& error);

private:
    static qint64 cost(qint64 width, qint64 height);
    static QString malformation(const Picture& picture, int lineWidth);
    int addHeader(const QString& record, int lineWidth);
    int addRow(const QString& record);

    QList<Picture> pictures;
    bool addOpen = false;
    int addTarget = 0; // picture being filled; 0 until its header arrives
};

// The picture as tape lines: one character per cell of the print line, "#"
// for a mostly black cell.
QStringList renderPicture(const Picture& picture, int leftMargin, int alignment, int lineWidth,
                          int charLineLength);

} // namespace ecremu
