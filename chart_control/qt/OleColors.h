#pragma once

#include <QColor>

#include "pelomar/Enums.h"

namespace pelomar {

// 0x00BBGGRR to a QColor; a system colour (top bit set) takes the palette's.
QColor toQColor(OleColor color);

// The background the screen picture is drawn on. The chart's inks (black
// frame and texts, the trace and mark colours) were chosen for a light
// background, so a desktop colour too dark for black ink gives way to white,
// the paper of the printed report; a colour the host set stays its choice.
QColor pictureBackground(OleColor backColor);

// The cursor line's colour: the desktop's window text, or black where the
// picture is drawn on white in place of a dark desktop colour.
QColor cursorLineColor(OleColor backColor);

}  // namespace pelomar
