/*
 * Draws one printed document onto a PDF writer. The constructor begins painting and applies the
 * fit transform, newPage applies it again on each new page, and endDoc or the destructor ends the
 * document. Page size is reported in twips taken from the page's full rectangle in points. Line
 * pens are widened to a fixed fraction of an inch at the writer's resolution.
 */
#include "PrinterSurface.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace pelomar {

namespace {
constexpr double kTwipsPerPoint = 20;
constexpr double kPointsPerInch = 72;
// A fine line that any printer shows whole: 1/300 inch.
constexpr double kLineInches = 1.0 / 300;
// Dots and gaps of a dotted line, long enough to be seen apart on paper.
constexpr double kDotPoints = 1.0;
constexpr double kGapPoints = 1.5;
}  // namespace

PrinterSurface::PrinterSurface(QPdfWriter& writer, const QTransform& fit) : writer_(writer), fit_(fit) {
    begin(&writer_);
    // started_ records whether painting began; newPage does nothing while it is false.
    started_ = painter() != nullptr && painter()->isActive();
    if (started_) painter()->setTransform(fit_);
}

PrinterSurface::~PrinterSurface() { end(); }

double PrinterSurface::pixelsPerInchX() const { return writer_.logicalDpiX(); }
double PrinterSurface::pixelsPerInchY() const { return writer_.logicalDpiY(); }

double PrinterSurface::pageWidthTwips() const {
    return writer_.pageLayout().fullRect(QPageLayout::Point).width() * kTwipsPerPoint;
}
double PrinterSurface::pageHeightTwips() const {
    return writer_.pageLayout().fullRect(QPageLayout::Point).height() * kTwipsPerPoint;
}

void PrinterSurface::newPage() {
    if (!started_) return;
    writer_.newPage();
    // Set again here so that every page gets the same fit as the first.
    painter()->setTransform(fit_);
}

void PrinterSurface::endDoc() {
    end();
    started_ = false;
}

QPen PrinterSurface::linePen(Qt::PenStyle style, int width) const {
    const double dpi = writer_.logicalDpiX();
    // At 1200 dpi this is 1200/300 = 4 pixels; at 72 dpi it is 0.24, which rounds to 0 and is
    // raised to 1.
    const double fine = std::max(1.0, std::round(dpi * kLineInches));
    QPen pen(foreground(), std::max(fine, static_cast<double>(width)));
    if (style == Qt::DotLine) {
        // The pattern counts in pen widths.
        const double pointPixels = dpi / kPointsPerInch;
        pen.setCapStyle(Qt::FlatCap);
        // At 1200 dpi a point is 16.67 pixels, so with a 4-pixel pen the dot is about 4.17 widths
        // and the gap 6.25. Flat caps keep each dot from growing into the gaps beside it.
        pen.setDashPattern({kDotPoints * pointPixels / pen.widthF(), kGapPoints * pointPixels / pen.widthF()});
    }
    return pen;
}

}  // namespace pelomar
