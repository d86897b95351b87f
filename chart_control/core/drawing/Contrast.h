#pragma once

#include "pelomar/Enums.h"

namespace pelomar::core {

// Relative luminance of a colour 0x00BBGGRR read as sRGB: 0 for black, 1 for
// white.
double relativeLuminance(OleColor rgb) noexcept;

// (lighter + 0.05) / (darker + 0.05) of two colours 0x00BBGGRR: 1 for equal
// colours, 21 for black on white, whichever order they come in.
double contrastRatio(OleColor a, OleColor b) noexcept;

// The chart's inks (black frame and texts, the trace and mark colours) were
// chosen for a light background; below this contrast of black on it they no
// longer read, the usual bar for text.
constexpr double kTextContrast = 4.5;
bool blackInkReadsOn(OleColor background) noexcept;

}  // namespace pelomar::core
