/*
 * Pairs a sign's icon with a disabled pixmap made by recolouring the drawing pixel by pixel into
 * light greys.
 */
#include "platform/ToolIcon.h"

#include <QImage>

namespace ecr {

namespace {
// Black becomes this light a grey; lighter colours stay lighter.
constexpr int DarkestGrey = 150;
} // namespace

QPixmap greyedSign(const QPixmap& sign) {
    // Unpremultiplied 32-bit pixels can be read as QRgb and recoloured without regard to their
    // alpha.
    QImage image = sign.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Maps brightness 0..255 onto 150..255: black gives 150, 128 gives 150 + 52 = 202,
            // white stays 255.
            const int grey = DarkestGrey + qGray(line[x]) * (255 - DarkestGrey) / 255;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    QPixmap greyed = QPixmap::fromImage(image);
    greyed.setDevicePixelRatio(sign.devicePixelRatio());
    return greyed;
}

QIcon toolButtonIcon(const QPixmap& sign) {
    QIcon icon(sign);
    icon.addPixmap(greyedSign(sign), QIcon::Disabled);
    return icon;
}

} // namespace ecr
