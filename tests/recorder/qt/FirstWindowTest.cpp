// The first window on the platform the test is run on (a compositor, an X
// server or offscreen): frame and title bar inside the screen's free area,
// at the desktop's font and at a larger one.
#include <QScreen>
#include <QtTest>

#include "fakes/FakeClock.h"
#include "fakes/FakeErrorLog.h"
#include "fakes/FakeUi.h"
#include "frmMain.h"
#include "qt/AppFakes.h"
#include "qt/ModalWindows.h"

using namespace tavrin::test;

class FirstWindowTest : public QObject {
    Q_OBJECT

    FakeUi ui;
    FakeErrorLog errorLog;
    FakeClock clock;

private slots:
    void fitsTheScreen_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::newRow("desktop font") << QString() << 0.0;
        // The axis panel in rows: too wide for the screen in one.
        QTest::newRow("DejaVu Sans 11") << QStringLiteral("DejaVu Sans") << 11.0;
        QTest::newRow("DejaVu Sans 14") << QStringLiteral("DejaVu Sans") << 14.0;
        QTest::newRow("DejaVu Sans 11 x1.25") << QStringLiteral("DejaVu Sans") << 11 * 1.25;
        QTest::newRow("DejaVu Sans 14 x1.25") << QStringLiteral("DejaVu Sans") << 14 * 1.25;
    }

    void fitsTheScreen() {
        QFETCH(QString, family);
        QFETCH(double, points);
        const QFont desktop = QApplication::font();
        if (!family.isEmpty()) {
            QFont font(family);
            font.setPointSizeF(points);
            QApplication::setFont(font);
        }
        {
            AppFakes fakes;
            TavrinApplication app(fakes.services(fakes.port, ui, errorLog, clock));
            frmMain& w = app.window();
            keepSystemName();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTRY_VERIFY(w.recorder().globals.InstanceNumber != 0 && QApplication::activeModalWidget() == nullptr);
            QCoreApplication::processEvents();
            const QRect free = w.screen()->availableGeometry();
            const QRect frame = w.frameGeometry();
            qInfo("screen %dx%d free at scale %g, window %dx%d with its frame", free.width(), free.height(),
                  w.screen()->devicePixelRatio(), frame.width(), frame.height());
            QVERIFY(frame.width() <= free.width());
            QVERIFY(frame.height() <= free.height());
            // The axis panel is inside the window, its groups side by side
            // in rows: none over another, none cut.
            const QRect panel = w.frameScaleAxis->geometry();
            QVERIFY(panel.bottom() < w.centralWidget()->height());
            QVERIFY(panel.left() >= 0 && panel.right() < w.centralWidget()->width());
            FrameScaleAxis& f = *w.frameScaleAxis;
            for (size_t i = 0; i < f.FrameAxis.size(); ++i) {
                QVERIFY(f.rect().contains(f.FrameAxis[i]->geometry()));
                QVERIFY(f.FrameAxis[i]->width() >= f.FrameAxis[i]->minimumSizeHint().width());
                for (size_t k = i + 1; k < f.FrameAxis.size(); ++k)
                    QVERIFY(!f.FrameAxis[i]->geometry().intersects(f.FrameAxis[k]->geometry()));
            }
            qInfo("axis panel %dx%d in %zu rows", panel.width(), panel.height(), f.rows().size());
        }
        QApplication::setFont(desktop);
    }
};

QTEST_MAIN(FirstWindowTest)
#include "FirstWindowTest.moc"
