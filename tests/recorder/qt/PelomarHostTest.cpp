/*
 * Checks PelomarHost through each interface it offers over one pelomar::Pelomar: the recorder's,
 * the backup log's and the dialogs'. Each test binds a host to a chart it owns, calls only through
 * an interface reference and reads the effect back from the chart itself. The tests that can show
 * a message give the chart a RecordingUiServices, so boxes are counted instead of shown.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "../../chart_control/support/RecordingUiServices.h"
#include "ui/PelomarHost.h"

// The host over a chart control, through the members the recorder, the
// backup tick and the dialogs call (the tab slots' and the rebuild's are
// driven in the chart tabs' test).
class PelomarHostTest : public QObject {
    Q_OBJECT

private slots:
    void recorderMembersReachTheControl() {
        pelomar::Pelomar chart;
        tavrin::PelomarHost host(chart);
        tavrin::RecorderChart& live = host;
        // Every point is accepted; point 29 is the last of the 30 and carries the second value
        // given.
        for (int i = 0; i < 30; ++i) QCOMPARE(live.AddPoints(0.5f, 3.0f), int16_t{0});
        QCOMPARE(chart.NumPoints(), 30);
        QCOMPARE(chart.PointAt(29).Y2, 3.0f);
        // Label text, colour and offset reach the chart unchanged.
        QCOMPARE(live.AddLabel("S", 0xFFFF00, 50, 0.05f), int16_t{0});
        QCOMPARE(chart.LabelCount(), 1);
        QCOMPARE(chart.LabelAt(0).Label, std::string("S"));
        QCOMPARE(chart.LabelAt(0).Color, 0xFFFF00);
        QCOMPARE(chart.LabelAt(0).Offset, int16_t{50});
        QCOMPARE(live.AddMethod("Gradient", 0.05f), int16_t{0});
        QCOMPARE(chart.MethodCount(), 1);
        QCOMPARE(chart.MethodAt(0).Method, std::string("Gradient"));
        // The host's duration is the chart's own.
        QCOMPARE(live.GetDuration(), chart.GetDuration());
        live.setXStart(0);
        live.setXEnd(10);
        QCOMPARE(live.XStart(), 0.0f);
        QCOMPARE(live.XEnd(), 10.0f);
        QVERIFY(live.LastPointInScale());
        // With the end narrowed to 0.01 the last point falls outside the X range.
        live.setXEnd(0.01f);
        QVERIFY(!live.LastPointInScale());
        // These are only checked to run without failing.
        live.Redraw();
        live.DrawNewPoints();

        tavrin::DialogChart& dialog = host;
        // The methods string is passed through as is, so the added method appears in it.
        QCOMPARE(dialog.GetAllMethods(), chart.GetAllMethods());
        QVERIFY(dialog.GetAllMethods().find("Gradient") != std::string::npos);
    }

    void backupMembersWriteFindAndClearTheLog() {
        QTemporaryDir dir;
        // The log folder is made first and its path ends with a slash, as the backup members take
        // it.
        const std::string logPath = dir.filePath(QStringLiteral("A1")).toStdString() + "/";
        QVERIFY(QDir().mkpath(QString::fromStdString(logPath)));
        pelomar::Pelomar chart;
        pelomar::test::RecordingUiServices ui;
        chart.setUiServices(&ui);
        tavrin::PelomarHost host(chart);
        for (int i = 0; i < 50; ++i) chart.AddPoints(0.2f, 3);
        tavrin::RecorderChart& log = host;
        tavrin::BackupLogChart& backup = host;
        QVERIFY(!log.IsLogFileExist2(logPath));
        QCOMPARE(backup.BackUpLog2(logPath, 1, 20000, 24), int16_t{0});
        QVERIFY(log.IsLogFileExist2(logPath));
        // Clearing the same log number removes the file the backup wrote.
        log.ClearLog2(logPath, 1);
        QVERIFY(!log.IsLogFileExist2(logPath));
    }

    void dialogMembersExportAndPrint() {
        QTemporaryDir dir;
        pelomar::Pelomar chart;
        // The control folder is where the printed report is written.
        chart.setControlFolder(dir.filePath(QStringLiteral("control")).toStdString());
        for (int i = 0; i < 600; ++i) chart.AddPoints(0.1f, 2.0f);
        tavrin::PelomarHost host(chart);
        tavrin::DialogChart& dialog = host;
        dialog.setGraphTitle("run");
        QCOMPARE(dialog.GraphTitle(), std::string("run"));
        dialog.UpdateNotes("notes");
        QCOMPARE(dialog.GetNotes(), std::string("notes"));

        const QString exported = dir.filePath(QStringLiteral("run.txt"));
        QCOMPARE(dialog.ExportTextData(exported.toStdString(), true, true, true, true, true, 0, 0, 2, 1, 120),
                 int16_t{0});
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The notes set through the host are in the exported text.
        QVERIFY(file.readAll().contains("notes"));

        // Options beyond the three trace bits are ignored. The tests run with
        // no print server: the report is a file, and a message says so.
        pelomar::test::RecordingUiServices ui;
        chart.setUiServices(&ui);
        // The value 8 | 1 mixes a bit past the three trace bits with one inside them.
        dialog.PrintGraph(true, false, false, 8 | 1);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("control/Report.pdf"))));
        // The single box is the message saying the report went to a file.
        QCOMPARE(ui.boxes.size(), size_t{1});
    }
};

QTEST_MAIN(PelomarHostTest)
#include "PelomarHostTest.moc"
