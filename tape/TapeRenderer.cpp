/*
 * Draws register tape items as 8-bit grey images. renderItem makes a strip as wide as the item's
 * own line; TapeRoll sets that strip into a block of full roll width, with paper margins and table
 * around it; renderTape stacks a head, the item blocks and a tail into one image. It asks for the
 * heights first and draws afterwards, so itemHeight must give the height that drawItem will
 * produce, or blocks overlap or leave gaps. Text keeps to this by measuring and drawing with the
 * same cached font.
 */
#include "TapeRenderer.h"

#include "BarcodeImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace ecrtape {

namespace {

constexpr uchar Paper = 255;
constexpr uchar Table = 0xc8;
constexpr uchar Ink = 0;
constexpr int CutGap = 20;    // table between the two pieces of a cut tape
constexpr int ToothWidth = 8; // the torn edge's teeth
constexpr int ToothHeight = 5;
constexpr int MinFontPixels = 6;
// A register's tallest characters are a few times its normal ones: a paper
// of one character a line does not make a letter the size of the roll.
constexpr int MaxFontPixels = 96;
// The most a whole roll drawn in one image may take.
constexpr qint64 MaxImageBytes = 256LL * 1024 * 1024;

QColor grey(uchar level) {
    return QColor(level, level, level);
}

QFont makeLineFont(int lineChars, int linePixels) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    // A first guess that takes a character as 3/5 as wide as its pixel size: 32 characters on 384
    // pixels give 384 * 5 / 3 / 32 = 20. The loop below can lower it but never raises it.
    int size =
        std::clamp(linePixels * 5 / 3 / std::max(lineChars, 1), MinFontPixels, MaxFontPixels);
    font.setPixelSize(size);
    const QString line(lineChars, u'M');
    // Measures the real font, which may be a substitute with wider characters. At MinFontPixels it
    // stops even if the line is still too wide, and the strip's edge then cuts the text.
    while (size > MinFontPixels && QFontMetrics(font).horizontalAdvance(line) > linePixels)
        font.setPixelSize(--size);
    return font;
}

// A monospaced font in which lineChars characters fill linePixels; fitted
// once for each paper, since every line of a tape asks again.
const QFont& lineFont(int lineChars, int linePixels) {
    // The returned reference points into this table, where a later insert or clear may move or
    // drop it: finish with it before asking for another paper.
    static QHash<qint64, QFont> fitted;
    // Characters in the upper 32 bits, pixels in the lower; quint32 keeps a negative width from
    // spreading its sign over the upper half.
    const qint64 key = qint64(lineChars) << 32 | quint32(linePixels);
    auto it = fitted.constFind(key);
    if (it != fitted.constEnd())
        return *it;
    if (fitted.size() >= 64) // a hostile tape changes its paper on every line
        fitted.clear();
    return *fitted.insert(key, makeLineFont(lineChars, linePixels));
}

int textHeight(const TapeItem& item) {
    return std::max(1, QFontMetrics(lineFont(item.lineChars, item.linePixels)).height());
}

// Negative when the content is wider than the line: 400 centred on 384 gives -8, so both sides
// lose the same.
qint64 alignedX(Alignment alignment, qint64 width, qint64 linePixels) {
    switch (alignment) {
    case Alignment::Centre:
        return (linePixels - width) / 2;
    case Alignment::Right:
        return linePixels - width;
    case Alignment::Left:
    default:
        return 0;
    }
}

// A height of 0 becomes 1, since a QImage without rows is null and callers take null as an image
// that could not be made.
QImage strip(int width, int height) {
    QImage image(width, std::max(height, 1), QImage::Format_Grayscale8);
    if (!image.isNull())
        image.fill(Paper);
    return image;
}

QImage textStrip(const TapeItem& item) {
    const QFont& font = lineFont(item.lineChars, item.linePixels);
    const QFontMetrics metrics(font);
    QImage image = strip(item.linePixels, metrics.height());
    if (image.isNull())
        return {};
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(grey(Ink));
    // drawText takes the baseline, so the ascent puts the top of the font at row 0. Text beyond
    // lineChars is dropped, not wrapped.
    painter.drawText(0, metrics.ascent(), item.text.left(item.lineChars));
    return image;
}

QImage pictureStrip(const TapeItem& item) {
    QImage image = strip(item.linePixels, item.height);
    if (image.isNull())
        return {};
    // Wide arithmetic: a margin from a file may be anything.
    const qint64 x0 = alignedX(item.alignment, item.width, item.linePixels) + item.leftMargin;
    // The picture's columns that land on the strip. A width of 400 centred on 384 without margin
    // has x0 = -8, so columns 8 to 391 go to 0 to 383; a picture wholly outside leaves an empty
    // range.
    const qint64 first = std::max<qint64>(0, -x0);
    const qint64 last = std::min<qint64>(item.width, item.linePixels - x0);
    // Each row starts on a whole byte, so a width of 10 takes 2 bytes; bits must hold item.height
    // such rows.
    const qsizetype rowBytes = (item.width + 7) / 8;
    for (int y = 0; y < item.height; ++y) {
        uchar* line = image.scanLine(y);
        const auto* row = reinterpret_cast<const uchar*>(item.bits.constData()) + y * rowBytes;
        for (qint64 x = first; x < last; ++x) {
            // The highest bit is the leftmost dot: x = 10 is byte 1, mask 0x20.
            if (row[x / 8] & (0x80 >> (x % 8)))
                line[x0 + x] = Ink;
        }
    }
    return image;
}

QImage barcodeStrip(const TapeItem& item, const TapeLook& look) {
    QString error;
    const QImage code = barcodeImage(item, &error);
    if (code.isNull()) {
        // The copy keeps the item's paper, so the note has the same width and font as text, and is
        // cut at lineChars like it.
        TapeItem note = item;
        note.text = QStringLiteral("[штрихкод не печатается: %1]").arg(error);
        return textStrip(note);
    }
    QImage image = strip(item.linePixels, code.height() + 2 * look.itemSpacing);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    painter.drawImage(int(alignedX(item.alignment, code.width(), item.linePixels)),
                      look.itemSpacing, code);
    return image;
}

// Teeth of table colour bitten into the paper's edge at y, pointing down
// (the bottom of a piece) or up (the top of the next one).
void tornEdge(QPainter& painter, int left, int right, int y, bool bottom) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(grey(Table));
    for (int x = left; x < right; x += ToothWidth) {
        QPolygon tooth;
        // The tip goes into the paper: with the default look the upper edge at 16 has tips at 11,
        // the lower edge at 36 has them at 41. A last tooth may pass the right edge, where the
        // table has the same colour.
        const int tip = bottom ? y - ToothHeight : y + ToothHeight;
        tooth << QPoint(x, y) << QPoint(x + ToothWidth / 2, tip) << QPoint(x + ToothWidth, y);
        painter.drawPolygon(tooth);
    }
}

} // namespace

QImage renderItem(const TapeItem& item, const TapeLook& look) {
    switch (item.kind) {
    case ItemKind::Picture:
        return pictureStrip(item);
    case ItemKind::Barcode:
        return barcodeStrip(item, look);
    case ItemKind::Cut:
        return {};
    case ItemKind::Text:
    default:
        return textStrip(item);
    }
}

TapeRoll::TapeRoll(int linePixels, const TapeLook& look)
    : linePixels(std::clamp(linePixels, 8, MaxLinePixels))
    , look(look) {}

int TapeRoll::width() const {
    return linePixels + 2 * look.paperMargin + 2 * look.tableMargin;
}

// A cut takes 20 + 2 * 16 = 52 rows by default. A barcode is drawn in full just to be measured, as
// its error note is a line of text and so has another height.
int TapeRoll::itemHeight(const TapeItem& item) const {
    switch (item.kind) {
    case ItemKind::Cut:
        return CutGap + 2 * look.paperMargin;
    case ItemKind::Picture:
        return std::max(1, item.height);
    case ItemKind::Text:
        return textHeight(item);
    case ItemKind::Barcode:
    default:
        return std::max(1, renderItem(item, look).height());
    }
}

// Rows of paper on the table, nothing printed.
QImage TapeRoll::blank(int height) const {
    QImage block(width(), std::max(height, 1), QImage::Format_Grayscale8);
    if (block.isNull())
        return {};
    block.fill(Table);
    const int paperWidth = linePixels + 2 * look.paperMargin;
    // Filled row by row, because QImage pads its rows and the table must stay visible on both
    // sides.
    for (int y = 0; y < block.height(); ++y)
        std::fill_n(block.scanLine(y) + look.tableMargin, paperWidth, Paper);
    return block;
}

QImage TapeRoll::drawHead() const {
    QImage block = blank(headHeight());
    // The null test stands in the loop condition since the bound comes from the look, not from the
    // image.
    for (int y = 0; !block.isNull() && y < look.tableMargin; ++y)
        std::fill_n(block.scanLine(y), block.width(), Table);
    return block;
}

QImage TapeRoll::drawTail() const {
    QImage block = blank(tailHeight());
    for (int y = look.paperMargin; !block.isNull() && y < block.height(); ++y)
        std::fill_n(block.scanLine(y), block.width(), Table);
    return block;
}

QImage TapeRoll::drawItem(const TapeItem& item) const {
    const int paperLeft = look.tableMargin;
    if (item.kind == ItemKind::Cut) {
        QImage block = blank(itemHeight(item));
        if (block.isNull())
            return {};
        QPainter painter(&block);
        const int paperRight = paperLeft + linePixels + 2 * look.paperMargin;
        const int top = look.paperMargin;
        // The gap crosses the whole width and comes before the teeth, which are bitten out of the
        // paper left above and below it.
        painter.fillRect(QRect(0, top, block.width(), CutGap), grey(Table));
        tornEdge(painter, paperLeft, paperRight, top, true);
        tornEdge(painter, paperLeft, paperRight, top + CutGap, false);
        return block;
    }
    const QImage printed = renderItem(item, look);
    QImage block = printed.isNull() ? QImage() : blank(printed.height());
    if (block.isNull())
        return {};
    const int left = paperLeft + look.paperMargin;
    // Both images have one byte a pixel, so widths serve as byte counts. The std::min stops an
    // item wider than the roll at the end of the block's row; a narrower one stays at the left.
    for (int y = 0; y < printed.height(); ++y)
        std::copy_n(printed.constScanLine(y), std::min(printed.width(), block.width() - left),
                    block.scanLine(y) + left);
    return block;
}

QRect TapeRoll::printedRect(const TapeItem& item, int blockHeight) const {
    if (item.kind == ItemKind::Cut)
        return QRect(look.tableMargin, look.paperMargin, linePixels + 2 * look.paperMargin, CutGap);
    return QRect(look.tableMargin + look.paperMargin, 0, item.linePixels, blockHeight);
}

int rollLinePixels(const QList<TapeItem>& items) {
    int linePixels = 8;
    for (const TapeItem& item : items)
        linePixels = std::max(linePixels, item.linePixels);
    return linePixels;
}

QImage renderTape(const QList<TapeItem>& items, const TapeLook& look, QList<QRect>* rects) {
    const TapeRoll roll(rollLinePixels(items), look);
    QList<int> heights;
    qint64 total = roll.headHeight() + roll.tailHeight();
    for (const TapeItem& item : items) {
        heights.append(roll.itemHeight(item));
        total += heights.last();
    }
    // One byte a pixel: a roll 464 wide may have 578524 rows. The test comes before the cast of
    // total to int, which it keeps in range.
    if (total * roll.width() > MaxImageBytes)
        return {};
    QImage tape(roll.width(), int(total), QImage::Format_Grayscale8);
    if (tape.isNull())
        return {};
    QPainter painter(&tape);
    int y = 0;
    const auto place = [&](const QImage& block, int height) {
        // A block that could not be drawn leaves its planned height as bare table, so the items
        // after it still match their rects.
        if (block.isNull())
            painter.fillRect(QRect(0, y, tape.width(), height), grey(Table));
        else
            painter.drawImage(0, y, block);
        y += height;
    };
    place(roll.drawHead(), roll.headHeight());
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Taken before place moves y past the block. The rects are appended to what the list
        // already holds.
        if (rects)
            rects->append(roll.printedRect(items[i], heights[i]).translated(0, y));
        place(roll.drawItem(items[i]), heights[i]);
    }
    place(roll.drawTail(), roll.tailHeight());
    return tape;
}

} // namespace ecrtape
