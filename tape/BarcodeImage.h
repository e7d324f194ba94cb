#pragma once

#include "TapeItem.h"

#include <QImage>
#include <QString>

namespace ecrtape {

// The barcode of item in printer dots, black on white, drawn by libzint from
// the options the register was given, at most linePixels wide. A null image,
// with error set, for data the symbology cannot encode.
QImage barcodeImage(const TapeItem& item, QString* error = nullptr);

} // namespace ecrtape
