#pragma once

#include <QRect>

// Where the wizard and the tape view go on a screen, frames included. The
// wizard comes first: it keeps its whole size, and the tape takes the room
// beside it, or below it, or starts minimised where neither has room.
struct DesktopLayout {
    QRect wizard;
    QRect tape;
    bool tapeMinimised = false;
};

// The narrowest and the lowest tape that still shows a receipt's lines.
constexpr int TapeMinimumWidth = 300;
constexpr int TapeMinimumHeight = 220;
constexpr int TapeMaximumWidth = 560;

// area is the screen's available area; wizardFrame the wizard's size with
// its frame.
DesktopLayout LayOutBeside(const QRect& area, const QSize& wizardFrame);
