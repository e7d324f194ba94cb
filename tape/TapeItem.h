#pragma once

// One printed item of the register's tape, whole: a text line, a picture, a
// barcode or a cut. The emulator appends each to its tape file as one line of
// JSON (JSON Lines), so a reader following the file never sees half an item.
// docs/tape-format.md describes the fields.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ecrtape {

enum class ItemKind { Text, Picture, Barcode, Cut };

// What a reader takes from a tape file at most: wider paper than any register
// has, and no picture taller than a register's picture array holds. Larger
// values in a file are bounded to these.
constexpr int MaxLinePixels = 2048;
constexpr int MaxLineChars = 1000;
constexpr int MaxPictureHeight = 10000;
constexpr int MaxBarcodeScale = 100000; // per cent; the drawing fits it to the line

enum class Alignment { Left = 0, Centre = 1, Right = 2 };

struct TapeItem {
    ItemKind kind = ItemKind::Text;
    // The paper: characters and pixels on one printed line.
    int lineChars = 48;
    int linePixels = 576;

    // Text
    QString text;
    int font = 1; // the register's font number; 0 when it does not say

    // Picture: rows of (width + 7) / 8 bytes, most significant bit leftmost, 1 black
    int number = 0; // its number in the register's array; 0 for none
    int width = 0;
    int height = 0;
    QByteArray bits;
    Alignment alignment = Alignment::Left;
    int leftMargin = 0;

    // Barcode (alignment above)
    QString symbology; // "QR", "PDF417", "EAN13"
    QString data;
    int scale = 100;         // per cent of the register's normal size
    int barHeight = 0;       // QR: the version (0 automatic); others: bar height in dots
    int correctionLevel = 0; // QR 0..3, PDF-417 0..8
    bool autoCorrection = false;
    int rows = 0;            // PDF-417, 0 automatic
    int columns = 0;         // PDF-417, 0 automatic
    int proportions = 0;     // PDF-417 row height to module width
    bool checkDigit = false; // EAN-13: the register computed the check digit
    bool printText = false;  // digits under the code

    bool operator==(const TapeItem&) const = default;
};

// The item as one JSON line ending in a line feed.
QByteArray toJsonLine(const TapeItem& item);
// An item from one line (without its line feed); nullopt with error set for a
// line that is not an item.
std::optional<TapeItem> fromJsonLine(const QByteArray& line, QString* error = nullptr);

// The items of a whole tape file's contents. Lines end in a line feed, a
// carriage return or both; a last line without its end is read too. Lines
// that are not items are skipped and counted in skipped.
QList<TapeItem> parseTape(const QByteArray& contents, int* skipped = nullptr);

// Where the first line of text ends (at a line feed or carriage return), or
// -1 when text holds no line end.
qsizetype lineEnd(const QByteArray& text, qsizetype from = 0);

// The item as text lines: a text as it is, a picture and a barcode as a
// bracketed marker, a cut as a dashed line.
QStringList itemText(const TapeItem& item);

} // namespace ecrtape
