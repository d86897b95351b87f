/*
 * Turns 0x00BBGGRR colours into relative luminance and a contrast ratio, which decides whether
 * black ink reads on a background.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>

namespace pelomar::core {

namespace {
// One 8-bit sRGB channel as linear light.
double linear(uint32_t channel) {
    const double c = static_cast<double>(channel & 0xFFu) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double relativeLuminance(OleColor rgb) noexcept {
    // Red is the low byte, so the shifts give red, green and blue in turn; linear() masks off the
    // higher bytes.
    return 0.2126 * linear(rgb) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb >> 16);
}

double contrastRatio(OleColor a, OleColor b) noexcept {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool blackInkReadsOn(OleColor background) noexcept { return contrastRatio(0, background) >= kTextContrast; }

}  // namespace pelomar::core
