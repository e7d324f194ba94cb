#include "DesktopLayout.h"

#include <algorithm>

namespace {

// Starts at an offset into length that centres size in it, never before 0.
int centred(int length, int size) {
    return std::max(0, (length - size) / 2);
}

} // namespace

DesktopLayout LayOutBeside(const QRect& area, const QSize& wizardFrame) {
    DesktopLayout layout;
    const int roomBeside = area.width() - wizardFrame.width();
    const int roomBelow = area.height() - wizardFrame.height();
    if (roomBeside >= TapeMinimumWidth) {
        // Side by side, the pair centred; the tape as high as the area.
        const int tapeWidth = std::min(roomBeside, TapeMaximumWidth);
        const int left = area.left() + centred(area.width(), wizardFrame.width() + tapeWidth);
        layout.wizard = QRect(
            QPoint(left, area.top() + centred(area.height(), wizardFrame.height())), wizardFrame);
        layout.tape = QRect(left + wizardFrame.width(), area.top(), tapeWidth, area.height());
        return layout;
    }
    const int wizardLeft = area.left() + centred(area.width(), wizardFrame.width());
    if (roomBelow >= TapeMinimumHeight) {
        // The wizard at the top, the tape below it as wide as the wizard.
        layout.wizard = QRect(QPoint(wizardLeft, area.top()), wizardFrame);
        const int tapeWidth =
            std::min(area.width(), std::max(wizardFrame.width(), TapeMinimumWidth));
        layout.tape = QRect(area.left() + centred(area.width(), tapeWidth),
                            area.top() + wizardFrame.height(), tapeWidth, roomBelow);
        return layout;
    }
    // No room: the wizard centred (its title bar on the screen even when it is
    // higher than the area), the tape minimised at the area's right edge.
    layout.wizard = QRect(
        QPoint(wizardLeft, area.top() + centred(area.height(), wizardFrame.height())), wizardFrame);
    const int tapeWidth = std::min(area.width(), TapeMaximumWidth);
    layout.tape = QRect(area.right() + 1 - tapeWidth, area.top(), tapeWidth, area.height());
    layout.tapeMinimised = true;
    return layout;
}
