#pragma once

#include <QRect>

class QWidget;

namespace ecr {

// Places a top-level window that is about to be shown so that its frame is
// centred in area. The frame is known only once a window is on the screen;
// the frame of like (a shown window of the same program) is taken as the
// guess, none without one.
void centreWindowIn(QWidget* window, const QRect& area, const QWidget* like);

} // namespace ecr
