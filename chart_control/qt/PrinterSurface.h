#pragma once

#include <QTransform>

#include "PainterSurface.h"

class QPdfWriter;

namespace pelomar {

// The drawing surface of one printed document, a PDF at the writer's
// resolution. The document starts with the surface and ends with endDoc()
// (or the destructor). Lines are drawn at a fixed width on paper, so the
// report looks the same at any resolution, and a dotted line stays visibly
// dotted.
class PrinterSurface : public PainterSurface {
public:
    // `fit` maps the drawing onto the page, applied on every page.
    explicit PrinterSurface(QPdfWriter& writer, const QTransform& fit = {});
    ~PrinterSurface() override;

    double pixelsPerInchX() const override;
    double pixelsPerInchY() const override;
    double pageWidthTwips() const override;
    double pageHeightTwips() const override;
    void newPage() override;
    void endDoc() override;

    // False when the writer refused the document.
    bool started() const { return started_; }

protected:
    QPen linePen(Qt::PenStyle style, int width) const override;

private:
    QPdfWriter& writer_;
    QTransform fit_;
    bool started_ = false;
};

}  // namespace pelomar
