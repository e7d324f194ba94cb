#pragma once

#include <QPixmap>

namespace ecr {

// The signs of the header lines page, drawn in code so that they follow the
// screen's scale: the picture sign and the barcode sign (tool bar buttons and
// marker cells) and the sign of removing a marker.
QPixmap pictureSign();
QPixmap barcodeSign();
QPixmap removeMarkerSign();

} // namespace ecr
