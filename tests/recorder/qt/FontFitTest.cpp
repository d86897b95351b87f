// The main window laid out for the desktop's font: every text of the axis
// panel and the receive frame whole inside its control, the receive light
// uncovered, at the fonts desktops set, from 9 to 14 points and with large
// text (x 1.25); the window on its screen. Run once per display scale, and
// on a small screen where the axis panel needs rows.
#include <QFontDatabase>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QtTest>

#include "fakes/FakeClock.h"
#include "fakes/FakeErrorLog.h"
#include "fakes/FakeUi.h"
#include "frmMain.h"
#include "qt/AppFakes.h"
#include "qt/ModalWindows.h"

using namespace tavrin::test;

namespace {

const char* const kFamilies[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Cantarell"};

QString where(const QWidget* w) { return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(); }

// The whole of a line edit's text is in sight: going from its first to its
// last character scrolls nothing.
QRect cursorAt(QLineEdit* edit) { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

QString entryCut(QLineEdit* edit) {
    const QString text = edit->text();
    edit->setCursorPosition(0);
    edit->repaint();
    const int first = cursorAt(edit).center().x();
    edit->end(false);
    edit->repaint();
    const int last = cursorAt(edit).center().x();
    const int needed = edit->fontMetrics().horizontalAdvance(text);
    if (std::abs(last - first - needed) > 1 || cursorAt(edit).center().x() >= edit->width())
        return QStringLiteral("\"%1\" needs %2 px, shows %3").arg(text).arg(needed).arg(last - first);
    return {};
}

QString textCut(const QString& what, const QString& text, const QFontMetrics& metrics, int room) {
    const int needed = metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&')));
    if (needed > room) return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(what, text).arg(needed).arg(room);
    return {};
}

QString buttonCut(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    QRect room = button->style()->subElementRect(contents, &option, button);
    return textCut(QStringLiteral("button"), button->text(), button->fontMetrics(), room.width());
}

// The style sizes a frame's title to the text; the frame must hold it.
QString groupCut(const QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect ink = box->fontMetrics().boundingRect(box->title());
    if (!box->rect().contains(label) || ink.right() >= label.width())
        return QStringLiteral("frame \"%1\" needs %2 px, has %3").arg(box->title()).arg(ink.right() + 1).arg(
            std::min(label.width(), box->width() - label.left()));
    return {};
}

// Nothing lies over `w` at its centre, and all of it is inside `within`.
QString covered(QWidget* w, QWidget* within) {
    QWidget* form = w->window();
    const QPoint centre = w->mapTo(form, w->rect().center());
    QWidget* top = form->childAt(centre);
    if (top != w && !w->isAncestorOf(top))
        return QStringLiteral("%1 lies under %2").arg(where(w), top ? where(top) : QStringLiteral("nothing"));
    const QRect rect(w->mapTo(within, QPoint(0, 0)), w->size());
    if (!within->rect().contains(rect)) return QStringLiteral("%1 is cut by %2").arg(where(w), where(within));
    return {};
}

}  // namespace

class FontFitTest : public QObject {
    Q_OBJECT

    FakeUi ui;
    FakeErrorLog errorLog;
    FakeClock clock;
    QFont desktop;

private slots:
    void initTestCase() {
        desktop = QApplication::font();
        for (const char* family : kFamilies)
            QVERIFY2(QFontDatabase::hasFamily(QString::fromLatin1(family)), family);
    }
    void cleanup() { QApplication::setFont(desktop); }

    void everyTextFitsAndTheLightIsInSight_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        for (const char* family : kFamilies) {
            for (int points = 9; points <= 14; ++points) {
                QTest::addRow("%s %d", family, points) << QString::fromLatin1(family) << double(points);
                QTest::addRow("%s %d x1.25", family, points) << QString::fromLatin1(family) << points * 1.25;
            }
        }
    }

    void everyTextFitsAndTheLightIsInSight() {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFont font(family);
        font.setPointSizeF(points);
        QApplication::setFont(font);

        AppFakes fakes;
        TavrinApplication app(fakes.services(fakes.port, ui, errorLog, clock));
        frmMain& w = app.window();
        keepSystemName();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr && w.recorder().globals.InstanceNumber != 0);
        QCOMPARE(w.frameScaleAxis->font().family(), QFontInfo(font).family());

        QStringList cuts;
        const auto note = [&cuts](const QString& cut) {
            if (!cut.isEmpty()) cuts << cut;
        };
        FrameScaleAxis& f = *w.frameScaleAxis;
        // The entries as the program fills them at start: the widest full
        // scales and minimums of both lists and the window's length.
        QCOMPARE(f.cmbYAxis[0]->currentText(), QStringLiteral("2.000"));
        QCOMPARE(f.cmbYAxis[1]->currentText(), QStringLiteral("500.0"));
        f.txtYAxisMin[1]->setText(QStringLiteral("-50.0"));
        for (QLineEdit* edit : {f.cmbYAxis[0]->lineEdit(), f.cmbYAxis[1]->lineEdit(), f.txtYAxisMin[0],
                                f.txtYAxisMin[1], f.txtChartTime})
            note(entryCut(edit));
        for (QLabel* label : {f.lblAxis[0], f.lblAxis[1], f.lblAxisMin[0], f.lblAxisMin[1], f.lblWindow,
                              w.lblRecive, w.picLogo})
            note(textCut(QStringLiteral("label"), label->text(), label->fontMetrics(), label->contentsRect().width()));
        for (QPushButton* button : {f.cmdSet[0], f.cmdSet[1], f.cmdSetTime})
            note(buttonCut(button, QStyle::SE_PushButtonContents));
        for (QRadioButton* option : f.optTimeAxis) note(buttonCut(option, QStyle::SE_RadioButtonContents));
        for (QGroupBox* box : f.FrameAxis) note(groupCut(box));

        QWidget* form = w.centralWidget();
        for (QWidget* control : std::initializer_list<QWidget*>{
                 f.cmbYAxis[0], f.cmbYAxis[1], f.txtYAxisMin[0], f.txtYAxisMin[1], f.txtChartTime, f.cmdSet[0],
                 f.cmdSet[1], f.cmdSetTime, f.optTimeAxis[0], f.optTimeAxis[1], f.lblAxis[0], f.lblAxis[1],
                 f.lblAxisMin[0], f.lblAxisMin[1], f.lblWindow})
            note(covered(control, form));
        for (QWidget* control : std::initializer_list<QWidget*>{w.ShapeReciveLed, w.lblRecive, w.picLogo})
            note(covered(control, w.frameLeds));
        note(covered(w.frameLeds, form));
        // The light is clear of both texts beside it.
        const QRect light = w.ShapeReciveLed->geometry();
        if (light.intersects(w.lblRecive->geometry()) || light.intersects(w.picLogo->geometry()))
            cuts << QStringLiteral("the receive light is covered");
        // The window with its frame fits the screen's free area (a Wayland
        // window is not told where it is).
        const QRect free = w.screen()->availableGeometry();
        if (w.frameGeometry().width() > free.width() || w.frameGeometry().height() > free.height())
            cuts << QStringLiteral("the window's %1x%2 is off the screen's free %3x%4")
                        .arg(w.frameGeometry().width()).arg(w.frameGeometry().height()).arg(free.width()).arg(free.height());
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(FontFitTest)
#include "FontFitTest.moc"
