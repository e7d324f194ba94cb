/*
 * Draws three small signs on transparent pixmaps. Each public function hands its drawing steps to
 * drawSign, which prepares pixmap and painter for the screen's scale, so the steps use coordinates
 * from 0 to 16 at any scale.
 */
#include "pages/HeaderLineGlyphs.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace ecr {

namespace {

constexpr int Size = 16;

QPixmap drawSign(const std::function<void(QPainter&)>& draw) {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // At a ratio of 2 this is 32 x 32 device pixels, still addressed as 16 x 16.
    QPixmap pixmap(QSize(Size, Size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so it is cleared before painting starts.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

} // namespace

QPixmap pictureSign() {
    return drawSign([](QPainter& p) {
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
        p.setBrush(QColor(0xdd, 0xee, 0xff));
        // At a ratio of 1, the half coordinates centre the 1-wide outline on whole pixels and keep
        // it sharp.
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        QPainterPath hills;
        hills.moveTo(2, 13);
        hills.lineTo(6, 7);
        hills.lineTo(9, 10.5);
        hills.lineTo(11, 8.5);
        hills.lineTo(14, 13);
        hills.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x3a, 0x8a, 0x3a));
        p.drawPath(hills);
        p.setBrush(QColor(0xf0, 0xb0, 0x20));
        p.drawEllipse(QPointF(11, 5.5), 1.6, 1.6);
    });
}

QPixmap barcodeSign() {
    return drawSign([](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        static const int widths[] = {1, 2, 1, 1, 3, 1, 2, 1, 1, 2};
        int x = 1;
        bool bar = true;
        // Widths alternate between bar and gap. Bars start at 1, 4, 6, 10 and 13, and the closing
        // gap ends at 16, the sign's edge.
        for (const int width : widths) {
            if (bar)
                p.fillRect(x, 2, width, 12, Qt::black);
            x += width;
            bar = !bar;
        }
    });
}

QPixmap removeMarkerSign() {
    return drawSign([](QPainter& p) {
        // Round caps add half the pen width, 1.1, beyond each end.
        p.setPen(QPen(QColor(0xc0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    });
}

} // namespace ecr
