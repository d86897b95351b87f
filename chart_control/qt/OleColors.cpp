/*
 * Converts OLE colours (0x00BBGGRR, or a palette index when the top bit is set) to QColor, reading
 * the application palette on each call so theme changes take effect at once. The picture's
 * background and its cursor line are chosen together: a system background too dark for black ink
 * becomes white, and the cursor line then turns black.
 */
#include "OleColors.h"

#include <QApplication>
#include <QPalette>

#include "core/drawing/Contrast.h"

namespace pelomar {

namespace {
constexpr OleColor kSystemColor = 0x80000000u;
constexpr OleColor kWindowText = 0x80000008u;

OleColor toOleColor(const QColor& c) {
    const QRgb rgb = c.rgb();
    // Packs red low and blue high; for example, RGB (0x12, 0x34, 0x56) gives 0x563412.
    return static_cast<OleColor>(qRed(rgb)) | static_cast<OleColor>(qGreen(rgb)) << 8 |
           static_cast<OleColor>(qBlue(rgb)) << 16;
}

bool onPaper(OleColor backColor) {
    // Only system colours are replaced. The palette colour's RGB is tested, never the index
    // itself.
    return (backColor & kSystemColor) && !core::blackInkReadsOn(toOleColor(toQColor(backColor)));
}
}  // namespace

QColor toQColor(OleColor color) {
    if (color & kSystemColor) {
        const QPalette palette = QApplication::palette();
        switch (color & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);         // window background
        case 0x08: return palette.color(QPalette::Text);         // window text
        case 0x0F: return palette.color(QPalette::Button);       // button face
        case 0x12: return palette.color(QPalette::ButtonText);   // button text
        case 0x17: return palette.color(QPalette::ToolTipText);  // tool-tip text
        case 0x18: return palette.color(QPalette::ToolTipBase);  // tool-tip background
        // Any other system index falls back to the window colour.
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QColor pictureBackground(OleColor backColor) {
    return onPaper(backColor) ? QColor(Qt::white) : toQColor(backColor);
}

QColor cursorLineColor(OleColor backColor) {
    return onPaper(backColor) ? QColor(Qt::black) : toQColor(kWindowText);
}

}  // namespace pelomar
