#pragma once

#include "pages/HeaderLineCode.h"
#include "platform/StringGrid.h"

#include <QHash>
#include <QList>
#include <QPixmap>

class QKeyEvent;

namespace ecr {

// The grid of header and trailer lines: line n is row n, in column 1. A text
// line is the cell's text, edited in place whenever the line is current; a
// marker line has no text and a LinePicture or LineBarcode as the cell's value,
// drawn as its sign and number, and is never edited in place. Lines beyond
// the rows shown keep what they were given.
//
// With key commands on: Enter inserts an empty line and Delete deletes the
// line (at the start of an empty text line, or on a marker), Alt+D types the
// tab sign, Alt+T removes a marker, and Alt+P asks for a picture
// (pictureKeyPressed). Every change the user makes to the lines is reported
// by lineChanged.
class HeaderLineGrid : public StringGrid {
    Q_OBJECT

public:
    static constexpr int LineColumn = 1;

    HeaderLineGrid(QWidget* parent, bool keyCommands);

    // The lines shown are 1 .. lastRow().
    int lastRow() const { return dataRows(); }
    bool isShown(int n) const { return n >= 1 && n <= lastRow(); }
    // The current line; 0 when there is none.
    int currentLine() const { return currentCell().y(); }

    // Line n as it would be written, shown or not; setLine reports no change.
    HeaderLine line(int n) const;
    void setLine(int n, const HeaderLine& line);
    void forgetHiddenLines() { hiddenLines.clear(); }
    // The current line's marker of type Marker, or otherwise.
    template <class Marker> Marker currentMarker(const Marker& otherwise) const {
        const QVariant marker = line(currentLine()).marker;
        return marker.metaType() == QMetaType::fromType<Marker>() ? marker.value<Marker>()
                                                                  : otherwise;
    }

    // The user's changes of the current line, each reported by lineChanged.
    void replaceCurrentLine(const HeaderLine& line);
    void removeMarker();
    // Types ch at the caret of the current text line; posted, so that it
    // arrives after the key or click that asked for it.
    void typeIntoLine(QChar ch);

    // The line column as wide as the register's line length in the grid's font.
    void fitLineColumn();

Q_SIGNALS:
    void lineChanged();
    // Alt+P: set handled when a picture is asked for.
    void pictureKeyPressed(bool& handled);

private:
    void buildLook();
    void followCurrentLine();
    void handleKey(QKeyEvent* event, bool& handled);
    void insertLine();
    void deleteLine();
    // The caret of the current line at its start with nothing selected.
    bool caretAtLineStart() const;
    void showEditor();
    void showEditorSoon();
    bool drawMarker(QPainter* painter, const QStyleOptionViewItem& option, int col, int row) const;

    bool keyCommands;
    QList<QPixmap> signs; // 0: the picture sign, 1: the barcode sign
    QHash<int, HeaderLine> hiddenLines;
};

} // namespace ecr
