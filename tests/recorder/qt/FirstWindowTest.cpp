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
        QTest::addColumn<int>("points");
        QTest::newRow("desktop font") << QString() << 0;
        QTest::newRow("DejaVu Sans 11") << QStringLiteral("DejaVu Sans") << 11;
    }

    void fitsTheScreen() {
        QFETCH(QString, family);
        QFETCH(int, points);
        const QFont desktop = QApplication::font();
        if (!family.isEmpty()) {
            QFont font(family);
            font.setPointSize(points);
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
            // The axis panel's bottom row is inside the window.
            QVERIFY(w.frameScaleAxis->geometry().bottom() < w.centralWidget()->height());
        }
        QApplication::setFont(desktop);
    }
};

QTEST_MAIN(FirstWindowTest)
#include "FirstWindowTest.moc"
