#pragma once

#include <QIcon>
#include <QPixmap>

namespace ecr {

// The icon of a tool button drawn from a sign, with a greyed variant of its
// own for a disabled button: the styles grey an icon by shifting its colours
// towards the background, which leaves black drawing black.
QIcon toolButtonIcon(const QPixmap& sign);

// The sign in light grey, transparency kept: how a disabled button shows it.
QPixmap greyedSign(const QPixmap& sign);

} // namespace ecr
