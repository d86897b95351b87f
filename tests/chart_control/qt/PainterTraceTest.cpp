// The screen picture's traces: the surface sets the rasteriser's pixels on a
// picture of scale 1 and, at device resolution, the pixels of its vertices
// at the scale and a line of round(scale) pixels; what the picture cannot
// take directly the painter still draws.
#include <QtTest>
#include <vector>

#include "PainterSurface.h"
#include "core/drawing/TraceRaster.h"

using pelomar::PainterSurface;
using pelomar::core::DevicePoint;

namespace {

constexpr pelomar::OleColor kOleBlue = 0xFF0000;  // BGR
const QRgb kBlue = qRgb(0, 0, 255);

// A walk like a trace's, leaving the picture at both sides and its top.
std::vector<DevicePoint> traceWalk(int width, int height) {
    std::vector<DevicePoint> pts;
    QRandomGenerator g(3);
    int y = height / 2;
    for (int x = -7; x < width + 9; x += static_cast<int>(g.bounded(0, 4))) {
        pts.push_back({x, y});
        y = std::clamp(y + static_cast<int>(g.bounded(-12, 13)), -10, height - 1);
    }
    return pts;
}

QImage rasterOnly(QSize size, const std::vector<DevicePoint>& pts, int width) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    pelomar::core::rasterTrace({reinterpret_cast<uint32_t*>(img.bits()), img.bytesPerLine() / 4, img.width(),
                                img.height()},
                               pts.data(), pts.size(), kBlue, width);
    return img;
}

int inked(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == kBlue ? 1 : 0;
    return n;
}

}  // namespace

class PainterTraceTest : public QObject {
    Q_OBJECT

private slots:
    void theScreenPictureTakesTheRastersPixels_data() {
        QTest::addColumn<int>("format");
        QTest::newRow("RGB32") << int(QImage::Format_RGB32);
        QTest::newRow("ARGB32 premultiplied") << int(QImage::Format_ARGB32_Premultiplied);
    }
    void theScreenPictureTakesTheRastersPixels() {
        QFETCH(int, format);
        QImage picture(120, 80, static_cast<QImage::Format>(format));
        picture.fill(Qt::white);
        const std::vector<DevicePoint> pts = traceWalk(picture.width(), picture.height());
        PainterSurface surface;
        surface.begin(&picture);
        surface.setForeColor(kOleBlue);
        surface.polyline(pts.data(), pts.size());
        surface.end();
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), rasterOnly(picture.size(), pts, 1));
    }

    // Logical vertex v goes to device pixel round(2 v - 1/2) = 2 v - 1: the
    // first of the two its line covers at scale 2.
    void atScaleTwoEachVertexIsTwoPixelsAcross() {
        QImage picture(240, 160, QImage::Format_RGB32);
        picture.setDevicePixelRatio(2);
        picture.fill(Qt::white);
        const std::vector<DevicePoint> pts = traceWalk(120, 80);
        PainterSurface surface;
        surface.beginPicture(picture, QSize(120, 80));
        surface.setForeColor(kOleBlue);
        surface.polyline(pts.data(), pts.size());
        surface.end();
        std::vector<DevicePoint> device;
        for (const DevicePoint& p : pts) device.push_back({2 * p.x - 1, 2 * p.y - 1});
        QImage plain = picture;
        plain.setDevicePixelRatio(1);
        QCOMPARE(plain, rasterOnly(plain.size(), device, 2));
    }

    // A picture of another kind: the painter draws its one-pixel line.
    void otherPicturesAndColoursAreLeftToThePainter() {
        QImage picture(60, 40, QImage::Format_RGB888);
        picture.fill(Qt::white);
        const std::vector<DevicePoint> line = {{5, 5}, {50, 30}};
        PainterSurface surface;
        surface.begin(&picture);
        surface.setForeColor(kOleBlue);
        surface.polyline(line.data(), line.size());
        surface.end();
        const int n = inked(picture.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(n >= 45 && n <= 47, qPrintable(QString::number(n)));
    }
};

QTEST_MAIN(PainterTraceTest)
#include "PainterTraceTest.moc"
