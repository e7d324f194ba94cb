#include "TapeRenderer.h"

#include "BarcodeImage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace ecrtape {

namespace {

const QColor Paper(Qt::white);
const QColor Table(0xc8, 0xc8, 0xc8);
const QColor Ink(Qt::black);
constexpr int CutGap = 20;    // table between the two pieces of a cut tape
constexpr int ToothWidth = 8; // the torn edge's teeth
constexpr int ToothHeight = 5;

// A monospaced font in which lineChars characters fill linePixels.
QFont lineFont(int lineChars, int linePixels) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    int size = std::max(6, linePixels * 5 / 3 / std::max(lineChars, 1));
    font.setPixelSize(size);
    while (size > 6 && QFontMetrics(font).horizontalAdvance(QString(lineChars, u'M')) > linePixels)
        font.setPixelSize(--size);
    return font;
}

int alignedX(Alignment alignment, int width, int linePixels) {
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

QImage strip(int width, int height) {
    QImage image(width, std::max(height, 1), QImage::Format_RGB32);
    image.fill(Paper);
    return image;
}

QImage textStrip(const TapeItem& item) {
    const QFont font = lineFont(item.lineChars, item.linePixels);
    const QFontMetrics metrics(font);
    QImage image = strip(item.linePixels, metrics.height());
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Ink);
    painter.drawText(0, metrics.ascent(), item.text.left(item.lineChars));
    return image;
}

QImage pictureStrip(const TapeItem& item) {
    QImage image = strip(item.linePixels, item.height);
    const int x0 = alignedX(item.alignment, item.width, item.linePixels) + item.leftMargin;
    const int rowBytes = (item.width + 7) / 8;
    for (int y = 0; y < item.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* row = reinterpret_cast<const uchar*>(item.bits.constData()) + y * rowBytes;
        for (int x = 0; x < item.width; ++x) {
            const int px = x0 + x;
            if (px >= 0 && px < item.linePixels && (row[x / 8] & (0x80 >> (x % 8))))
                line[px] = Ink.rgb();
        }
    }
    return image;
}

QImage barcodeStrip(const TapeItem& item, const TapeLook& look) {
    QString error;
    const QImage code = barcodeImage(item, &error);
    if (code.isNull()) {
        TapeItem note = item;
        note.text = QStringLiteral("[штрихкод не печатается: %1]").arg(error);
        return textStrip(note);
    }
    QImage image = strip(item.linePixels, code.height() + 2 * look.itemSpacing);
    QPainter painter(&image);
    painter.drawImage(alignedX(item.alignment, code.width(), item.linePixels), look.itemSpacing,
                      code);
    return image;
}

// Teeth of table colour bitten into the paper's edge at y, pointing down
// (the bottom of a piece) or up (the top of the next one).
void tornEdge(QPainter& painter, int left, int right, int y, bool bottom) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(Table);
    for (int x = left; x < right; x += ToothWidth) {
        QPolygon tooth;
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

QImage renderTape(const QList<TapeItem>& items, const TapeLook& look, QList<QRect>* rects) {
    int linePixels = 0;
    for (const TapeItem& item : items)
        linePixels = std::max(linePixels, item.linePixels);
    linePixels = std::max(linePixels, 8);
    QList<QImage> strips;
    int height = 2 * look.tableMargin + 2 * look.paperMargin;
    for (const TapeItem& item : items) {
        strips.append(renderItem(item, look));
        height +=
            item.kind == ItemKind::Cut ? CutGap + 2 * look.paperMargin : strips.last().height();
    }
    const int paperLeft = look.tableMargin;
    const int paperRight = paperLeft + linePixels + 2 * look.paperMargin;
    QImage tape(paperRight + look.tableMargin, height, QImage::Format_RGB32);
    tape.fill(Table);
    QPainter painter(&tape);
    QList<std::pair<int, int>> pieces; // top and bottom of each piece of paper
    QList<std::pair<int, QImage>> placed;
    int pieceTop = look.tableMargin;
    int y = pieceTop + look.paperMargin;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].kind == ItemKind::Cut) {
            const int bottom = y + look.paperMargin;
            pieces.append({pieceTop, bottom});
            if (rects)
                rects->append(QRect(paperLeft, bottom, paperRight - paperLeft, CutGap));
            pieceTop = bottom + CutGap;
            y = pieceTop + look.paperMargin;
            continue;
        }
        placed.append({y, strips[i]});
        if (rects)
            rects->append(
                QRect(paperLeft + look.paperMargin, y, strips[i].width(), strips[i].height()));
        y += strips[i].height();
    }
    pieces.append({pieceTop, y + look.paperMargin});
    for (const auto& [top, bottom] : pieces)
        painter.fillRect(QRect(paperLeft, top, paperRight - paperLeft, bottom - top), Paper);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        tornEdge(painter, paperLeft, paperRight, pieces[i].second, true);
        tornEdge(painter, paperLeft, paperRight, pieces[i + 1].first, false);
    }
    for (const auto& [top, image] : placed)
        painter.drawImage(paperLeft + look.paperMargin, top, image);
    return tape;
}

} // namespace ecrtape
