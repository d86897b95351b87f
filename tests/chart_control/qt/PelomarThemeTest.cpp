// The chart on light and dark desktops: each palette is set on the
// application as a desktop theme sets it.
#include <QtTest>

#include "HiDpiCharts.h"
#include "Legibility.h"
#include "pelomar/Pelomar.h"

using namespace pelomar::testing;
using pelomar::Pelomar;

namespace {

// A light theme whose texts are not black: the chart's black stays black.
QPalette lightPalette(QColor base = Qt::white) {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xF6, 0xF5, 0xF4));
    p.setColor(QPalette::WindowText, QColor(0x2E, 0x34, 0x36));
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, QColor(0x2E, 0x34, 0x36));
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    return p;
}

// A dark theme as a desktop's dark scheme gives it.
QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    p.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    p.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::ToolTipBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::ToolTipText, QColor(0xFF, 0xFF, 0xFF));
    return p;
}

const GoldenChart& golden(const char* name) {
    return *std::find_if(goldenCharts().begin(), goldenCharts().end(),
                         [&](const GoldenChart& c) { return qstrcmp(c.name, name) == 0; });
}

QImage kept(const char* name) {
    return QImage(QStringLiteral(TAVRIN_TEST_DATA "/pictures/") + QLatin1String(name) + ".png")
        .convertToFormat(QImage::Format_RGB32);
}

QRgb corner(const QImage& picture) { return picture.pixel(0, 0) & 0xFFFFFF; }

void addDesktops() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light desktop") << lightPalette();
    QTest::newRow("dark desktop") << darkPalette();
}

}  // namespace

class PelomarThemeTest : public QObject {
    Q_OBJECT

    QPalette original_;

private slots:
    void initTestCase() { original_ = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(original_); }

    // On a dark desktop too: the chart's inks were chosen for white, and keep it.
    void thePicturesAreTheKeptOnes_data() { addDesktops(); }
    void thePicturesAreTheKeptOnes() {
        QFETCH(QPalette, palette);
        QCOMPARE(qApp->devicePixelRatio(), 1.0);
        QApplication::setPalette(palette);
        for (const GoldenChart& g : goldenCharts()) {
            Stage stage(g.size, QPoint(0, 0), g.designTime);
            QVERIFY(stage.show());
            g.fill(*stage.chart);
            paintPending();
            const QImage want = kept(g.name);
            QVERIFY2(!want.isNull(), g.name);
            QCOMPARE(stage.chart->picture().convertToFormat(QImage::Format_RGB32), want);
            QCOMPARE(stage.pixels(), want);
        }
    }

    void everyPartReads_data() { addDesktops(); }
    void everyPartReads() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        const GoldenChart& g = golden("run");
        Stage stage(g.size);
        QVERIFY(stage.show());
        g.fill(*stage.chart);
        paintPending();
        const Legibility m = measureLegibility(stage.pixels());
        qInfo("%s: %s", QTest::currentDataTag(), qPrintable(m.text()));
        for (const double black : {m.frame, m.timeNumbers, m.timeCaption})
            QVERIFY2(black >= 4.5, qPrintable(m.text()));
        for (const double coloured : {m.uvNumbers, m.uvCaption, m.condNumbers, m.condCaption})
            QVERIFY2(coloured >= 3, qPrintable(m.text()));
        // What the host set is what it reads back.
        QCOMPARE(stage.chart->BackColor(), 0x80000005u);
        QCOMPARE(stage.chart->Y1Color(), 0xFF0000u);
        QCOMPARE(stage.chart->Y2Color(), 0x0000FFu);
    }

    void theCursorLineReads_data() { addDesktops(); }
    void theCursorLineReads() {
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        Stage stage(QSize(640, 400));
        QVERIFY(stage.show());
        stage.chart->Redraw();
        paintPending();
        // From outside the plot, so that each run moves the mouse.
        QTest::mouseMove(stage.chart, QPoint(3, 3));
        paintPending();
        const QImage before = stage.pixels();
        QTest::mouseMove(stage.chart, QPoint(300, 200));
        paintPending();
        const QImage after = stage.pixels();
        double best = 0;
        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            if (after.pixel(300, y) != before.pixel(300, y)) {
                ++changed;
                best = std::max(best, contrast(after.pixel(300, y), before.pixel(300, y)));
            }
        QVERIFY2(changed > 100, qPrintable(QString::number(changed)));
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    }

    // A desktop that changes its theme while the chart shows: the chart is
    // drawn anew on the background it now takes, without the host's Redraw.
    void followsAThemeChangedAtRunTime() {
        const QColor grey(0xE0, 0xE0, 0xE0);
        QApplication::setPalette(lightPalette(grey));
        const GoldenChart& g = golden("lines");
        Stage stage(g.size);
        QVERIFY(stage.show());
        g.fill(*stage.chart);
        paintPending();
        QCOMPARE(corner(stage.chart->picture()), grey.rgb() & 0xFFFFFF);

        // The window shows the new picture at its next paints.
        QApplication::setPalette(darkPalette());
        paintPending();
        QCOMPARE(stage.chart->picture().convertToFormat(QImage::Format_RGB32), kept(g.name));
        QTRY_COMPARE(stage.pixels(), kept(g.name));

        QApplication::setPalette(lightPalette(grey));
        paintPending();
        QCOMPARE(corner(stage.chart->picture()), grey.rgb() & 0xFFFFFF);
        QTRY_COMPARE(corner(stage.pixels()), grey.rgb() & 0xFFFFFF);
    }

    // Paper is white whatever the desktop.
    void thePrintedReportIsTheKeptOneOnADarkDesktop() {
        QApplication::setPalette(darkPalette());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage page = printedReportPage(dir.path());
        QVERIFY(!page.isNull());
        QCOMPARE(page, QImage(QStringLiteral(TAVRIN_TEST_DATA "/pictures/report-page1.png"))
                           .convertToFormat(QImage::Format_RGB32));
    }

    // Only the desktop's colours give way to white: a colour the host set is
    // the host's choice.
    void aBackColorTheHostSetsIsKept() {
        QApplication::setPalette(darkPalette());
        Stage stage(QSize(320, 200));
        stage.chart->setBackColor(0x00402010);
        QVERIFY(stage.show());
        stage.chart->Redraw();
        paintPending();
        QCOMPARE(corner(stage.chart->picture()), 0x102040u);
        QCOMPARE(corner(stage.pixels()), 0x102040u);
    }
};

QTEST_MAIN(PelomarThemeTest)
#include "PelomarThemeTest.moc"
