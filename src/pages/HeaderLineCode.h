#pragma once

// Header lines as the register exchanges them: each line is either a text or
// a marker that prints a picture or a barcode stored in the register. The
// register keeps a line as a text of Windows-1251 characters, its line code:
//
//   code 10, number, margin high byte, margin low byte   a picture marker
//   code 11, number                                       a barcode marker
//   anything else                                         a text line
//
// A code 10 text shorter than 4 characters is a text line; characters after
// a marker's own are ignored. A lone code 11 is barcode 0.

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace ecr {

// A picture of the register's picture array, printed with a left margin.
struct LinePicture {
    quint8 Number = 1;
    quint16 LeftMargin = 0; // pixels
};

// A barcode of the register's barcode array.
struct LineBarcode {
    quint8 Number = 1;
};

} // namespace ecr

// Declared before anything below asks for their meta-types.
Q_DECLARE_METATYPE(ecr::LinePicture)
Q_DECLARE_METATYPE(ecr::LineBarcode)

namespace ecr {

// One header line as the page shows it: a text line, whose tabs are shown as
// the tab sign, or a marker (a LinePicture or LineBarcode in marker) with no text.
struct HeaderLine {
    QString text;
    QVariant marker;

    bool isPicture() const { return marker.metaType() == QMetaType::fromType<LinePicture>(); }
    bool isBarcode() const { return marker.metaType() == QMetaType::fromType<LineBarcode>(); }
    bool isMarker() const { return isPicture() || isBarcode(); }
    // An empty text line: no text and no marker.
    bool isEmpty() const { return !isMarker() && text.isEmpty(); }
};

HeaderLine decodeLineCode(const QString& code);
// A picture marker gives exactly 4 characters, a barcode marker 2, a text
// line its text with the tab signs turned back into tabs.
QString encodeLineCode(const HeaderLine& line);

// What a marker cell shows beside its image: "№3 >40" for picture 3 with a
// margin of 40 pixels, "№5" for barcode 5; empty for no marker.
QString markerLabel(const QVariant& marker);

} // namespace ecr
