// The chart on screen: the drawing engine, the overlays painted over the
// picture (rubber band, cursor line) and the tool tip.
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "FontMapping.h"
#include "OleColors.h"
#include "PainterSurface.h"
#include "UserDecimalSeparator.h"
#include "core/drawing/ChartDrawing.h"
#include "core/model/ChartModel.h"
#include "core/drawing/ChartMouse.h"
#include "core/drawing/ToolTipPlacement.h"
#include "common/CodePage.h"
#include "pelomar/Pelomar.h"

#include "EventGuard.h"

namespace pelomar {

namespace {
// The tool tip's background colour as an OLE colour value; toQColor turns it into a QColor when
// the label's palette is set up below.
constexpr OleColor kToolTipBackground = 0x80000018;
// The interval of the repeating tool tip timer. ChartMouse decides when the timer runs, through
// the toolTipTimer callback.
constexpr int kToolTipDelayMs = 300;

// True only for a finite, nonzero value. Every scale that is divided by below passes this check
// first, so a zero or infinite XPerPixel or Y1PerPixel hides the overlays and leaves the tool tip
// unmoved.
bool finite(double v) { return std::isfinite(v) && v != 0; }
// Keeps pixel coordinates below 1e9 in magnitude, well inside int's range, so the int casts in
// sliderLine stay defined.
bool inPixelRange(double v) { return std::isfinite(v) && std::fabs(v) < 1e9; }
// Extra pixels kept around each overlay, so that repainting its region also covers the edge of the
// pen.
constexpr int kOverlayMargin = 2;
}  // namespace

// The model must already exist. The drawing is built on the model, and the mouse handler on both,
// so this order cannot change. The label and the timer are created before the callbacks that use
// them are handed to ChartMouse.
void Pelomar::initDrawing() {
    surface_ = std::make_unique<PainterSurface>();
    drawing_ = std::make_unique<core::ChartDrawing>(*model_);

    lblToolTip_ = new QLabel(this);
    lblToolTip_->hide();
    lblToolTip_->setAutoFillBackground(true);
    QPalette pal = lblToolTip_->palette();
    pal.setColor(QPalette::Window, toQColor(kToolTipBackground));
    pal.setColor(QPalette::WindowText, toQColor(0x80000017));
    lblToolTip_->setPalette(pal);
    lblToolTip_->setFont(mappedFont("Arial", 8, false, false));
    lblToolTip_->setFrameShape(QFrame::Box);
    lblToolTip_->setMouseTracking(true);
    // Mouse tracking lets the label receive moves with no button held. The event filter routes the
    // label's events through this widget's eventFilter first.
    lblToolTip_->installEventFilter(this);

    // The timer is not single-shot: once started it fires every kToolTipDelayMs until ChartMouse
    // stops it.
    TimerToolTip_ = new QTimer(this);
    TimerToolTip_->setInterval(kToolTipDelayMs);

    // Callbacks through which the core mouse logic repaints the widget, emits its signals and
    // drives the tool tip label and timer.
    core::ChartMouseEvents ev;
    ev.fullRedraw = [this] { fullRedraw(); };
    ev.resetZoom = [this](bool raiseEvt) { ResetZoom(raiseEvt); };
    ev.zoomEnd = [this](float a, float b, float c, float d, float e, float f) {
        emit ZoomEnd(a, b, c, d, e, f);
    };
    ev.rightMouseUp = [this] { emit RightMouseUp(); };
    ev.tipChange = [this](float x, float y) { emit TipChange(x, y); };
    ev.overlayChanged = [this] { overlayChanged(); };
    ev.placeToolTip = [this](const std::string& caption, float x, float y, bool upperHalf) {
        placeToolTip(caption, x, y, upperHalf);
    };
    ev.toolTipTimer = [this](bool on) {
        if (on)
            TimerToolTip_->start();
        else
            TimerToolTip_->stop();
    };
    // The label is raised when shown so it stays above sibling widgets. It is cleared when hidden
    // so stale text is not shown next time.
    ev.toolTipVisible = [this](bool visible) {
        lblToolTip_->setVisible(visible);
        if (visible) lblToolTip_->raise();
        if (!visible) lblToolTip_->clear();
    };
    mouse_ = std::make_unique<core::ChartMouse>(*model_, *drawing_, std::move(ev));

    // Both formatters get the user's separator, so numbers in the picture and in the tool tip read
    // alike.
    const char sep = userDecimalSeparator();
    drawing_->setDecimalSeparator(sep);
    mouse_->setDecimalSeparator(sep);

    connect(TimerToolTip_, &QTimer::timeout, this,
            [this] { guardEvent("TimerToolTip", [&] { mouse_->TimerToolTip(); }); });
    setMouseTracking(true);
}

// A linear map from widget pixels to chart units: x = ScaleLeft + px·XPerPixel. With ScaleLeft 10
// and XPerPixel 0.5, pixel 40 gives 30. The y value uses Y1ScaleTop and Y1PerPixel the same way.
QPointF Pelomar::toChart(const QPointF& pixel) const {
    const core::PlotGeometry& g = model_->geometry();
    return {g.ScaleLeft + pixel.x() * g.XPerPixel, g.Y1ScaleTop + pixel.y() * g.Y1PerPixel};
}

void Pelomar::placeToolTip(const std::string& caption, float x, float y, bool upperHalf) {
    QString text = fromCodePage(caption);
    // Captions break lines with carriage returns, but the label needs line feeds.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblToolTip_->setText(text);
    // The label's size must fit the new text before placement, since core::placeToolTip uses its
    // width and height.
    lblToolTip_->adjustSize();
    const core::PlotGeometry& g = model_->geometry();
    // The text is already set at this point; with an unusable scale the label simply stays where
    // it was.
    if (!finite(g.XPerPixel) || !finite(g.Y1PerPixel)) return;
    // The inverse of toChart: with ScaleLeft 10 and XPerPixel 0.5, x = 30 gives pixel 40.
    const double px = (x - g.ScaleLeft) / g.XPerPixel;
    const double py = (y - g.Y1ScaleTop) / g.Y1PerPixel;
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    // The unit sizes are passed in pixels (XUnit / XPerPixel), along with the anchor, the label
    // size and the widget size. The helper returns the label's top-left corner.
    const core::PixelPoint at = core::placeToolTip(
        static_cast<int32_t>(std::lround(px)), static_cast<int32_t>(std::lround(py)),
        lblToolTip_->width(), lblToolTip_->height(), width(), height(),
        g.XUnit / g.XPerPixel, g.Y1Unit / g.Y1PerPixel, upperHalf);
    lblToolTip_->move(at.x, at.y);
}

// The cursor line from the view's top edge to its bottom edge, in pixels.
std::optional<QLine> Pelomar::sliderLine() const {
    const core::PlotGeometry& g = model_->geometry();
    if (!mouse_->sliderVisible() || !finite(g.XPerPixel) || !finite(g.Y1PerPixel)) return std::nullopt;
    const core::ViewWindow& v = model_->view();
    // sliderX is in chart units. Y1End maps to the line's top end and Y1Start to its bottom end.
    const double x = std::round((mouse_->sliderX() - g.ScaleLeft) / g.XPerPixel);
    const double top = std::round((v.Y1End - g.Y1ScaleTop) / g.Y1PerPixel);
    const double bottom = std::round((v.Y1Start - g.Y1ScaleTop) / g.Y1PerPixel);
    if (!inPixelRange(x) || !inPixelRange(top) || !inPixelRange(bottom)) return std::nullopt;
    return QLine(static_cast<int>(x), static_cast<int>(top), static_cast<int>(x), static_cast<int>(bottom));
}

// The band comes from ChartMouse already in pixels; the scale check only hides it while the
// geometry is unusable. normalized() swaps corners, so a drag up or left still gives a positive
// size.
std::optional<QRect> Pelomar::bandRect() const {
    const core::PlotGeometry& g = model_->geometry();
    if (!finite(g.XPerPixel) || !finite(g.Y1PerPixel)) return std::nullopt;
    const auto band = mouse_->band();
    if (!band) return std::nullopt;
    return QRect(QPoint(band->x0, band->y0), QPoint(band->x1, band->y1)).normalized();
}

void Pelomar::paintOverlay(QPainter& painter) const {
    if (const auto line = sliderLine()) {
        // Width 0 makes a cosmetic pen: one pixel wide whatever the painter's transform.
        painter.setPen(QPen(cursorLineColor(model_->BackColor()), 0));
        painter.drawLine(QPointF(line->p1()), QPointF(line->p2()));
    }
    if (const auto rect = bandRect()) {
        // Inverts what lies under the band's outline, as the XOR pen did;
        // the picture itself is never touched.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(*rect);
        // Restores normal blending so that later painting with this painter is not XORed.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
}

// The pixels the overlays cover, with a margin for the pen: the cursor line's
// column and the band's outline.
QRegion Pelomar::overlayRegion() const {
    constexpr int m = kOverlayMargin;
    QRegion region;
    if (const auto line = sliderLine())
        region += QRect(line->p1(), line->p2()).normalized().adjusted(-m, -m, m, m);
    if (const auto rect = bandRect()) {
        // A stroked rect covers one pixel beyond right() and bottom(), hence m + 1 there. Only the
        // ring is repainted: for a band (10,10)-(20,20), outer is (8,8)-(23,23) and inner is
        // (13,13)-(18,18). A band too small for an inner rect repaints the whole outer one.
        const QRect outer = rect->adjusted(-m, -m, m + 1, m + 1);
        const QRect inner = rect->adjusted(m + 1, m + 1, -m, -m);
        region += inner.isValid() ? QRegion(outer).subtracted(inner) : QRegion(outer);
    }
    return region;
}

// Repaints where the overlays were and where they are now.
void Pelomar::overlayChanged() {
    // overlay_ holds the region painted last time. The union clears the old pixels and draws the
    // new ones in a single update, which only schedules a repaint of those pixels.
    const QRegion now = overlayRegion();
    const QRegion changed = overlay_.united(now);
    overlay_ = now;
    if (!changed.isEmpty()) update(changed);
}

}  // namespace pelomar
