// The report on a real print server of the test's own: what reaches the
// queues, what the user is told when it does not, and the window's event
// loop while the server hangs.
#include <QElapsedTimer>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "../../support/PrivateCups.h"
#include "../support/RecordingUiServices.h"
#include "ReportSample.h"
#include "pelomar/Pelomar.h"

using pelomar::Pelomar;
using pelomar::PrintOptionTypeEnm;

namespace {

constexpr auto kAll = PrintOptionTypeEnm::UVTrace_EventMark_CondTrace;
constexpr int kTimeoutMs = 2000;

QString pdfInfo(const QString& pdf) {
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

// The page size in whole points.
QSize pageSize(const QString& info) {
    const QRegularExpressionMatch m = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(info);
    return m.hasMatch() ? QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble())) : QSize();
}

QString infoField(const QString& info, const QString& field) {
    const QRegularExpressionMatch m = QRegularExpression("(?m)^" + field + ":\\s+(.*)$").match(info);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The first page at 144 dpi.
QImage firstPage(const QString& pdf, const QString& folder) {
    QProcess raster;
    raster.start("pdftoppm", {"-r", "144", "-f", "1", "-l", "1", "-png", "-singlefile", pdf, folder + "/page"});
    if (!raster.waitForFinished(60000) || raster.exitCode() != 0) return {};
    return QImage(folder + "/page.png").convertToFormat(QImage::Format_RGB32);
}

// The dark pixels of `page` that lie within `margin` pixels of its edges.
int inkNearEdges(const QImage& page, int margin) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const bool edge = x < margin || y < margin || x >= page.width() - margin || y >= page.height() - margin;
            if (edge && qGray(page.pixel(x, y)) < 200) ++count;
        }
    return count;
}

}  // namespace

class PelomarCupsTest : public QObject {
    Q_OBJECT

    struct Sample {
        pelomar::test::RecordingUiServices ui;
        QTemporaryDir dir;
        Pelomar chart;
        Sample() {
            pelomar::testing::fillReportSample(chart, 12, 6);
            chart.setUiServices(&ui);
            chart.setControlFolder(dir.filePath("control").toStdString());
            chart.setPrintTimeoutMs(kTimeoutMs);
        }
    };

    // One server for the program, with an A4 default queue and a Letter
    // queue with the margins of an office laser printer.
    std::unique_ptr<PrivateCups> cups;

    // A printer as Print Setup leaves it: the queue with its own paper.
    static std::unique_ptr<QPrinter> chosen(const QString& queue, int copies) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
        auto printer = std::make_unique<QPrinter>(info);
        printer->setPageSize(info.defaultPageSize());
        printer->setCopyCount(copies);
        return printer;
    }

private slots:
    void initTestCase() {
        cups = std::make_unique<PrivateCups>();
        QVERIFY2(cups->error().isEmpty(), qPrintable(cups->error()));
        QVERIFY(cups->addLabQueues());
    }
    void cleanupTestCase() { cups.reset(); }
    // Each test starts with the server running.
    void init() {
        if (cups) cups->resume();
        if (cups && !cups->running()) cups->start();
    }

    void reportsReachTheDefaultAndTheChosenQueue() {
        Sample s;
        const qsizetype before = cups->outputs().size(), jobs = cups->pageLog().size();

        s.chart.PrintGraph(true, true, true, kAll);
        // A job is logged once its file is whole.
        QTRY_COMPARE_WITH_TIMEOUT(cups->pageLog().size(), jobs + 1, 60000);
        QCOMPARE(cups->outputs().size(), before + 1);
        const QString a4 = pdfInfo(cups->outputs().last());
        QCOMPARE(pageSize(a4), QSize(595, 842));
        // cups-pdf keeps the title as a PostScript string, in brackets.
        QCOMPARE(infoField(a4, "Title"), QString("(Desalting run 12)"));

        // Print Setup chose the Letter queue and two copies.
        const auto letter = chosen("Letterpdf", 2);
        s.chart.setPrinter(letter.get());
        s.chart.PrintGraph(true, true, true, kAll);
        QTRY_COMPARE_WITH_TIMEOUT(cups->pageLog().size(), jobs + 2, 60000);
        QCOMPARE(cups->outputs().size(), before + 2);
        const QString out = cups->outputs().last();
        QCOMPARE(pageSize(pdfInfo(out)), QSize(612, 792));
        // Not a mark within the 18 pt the printer cannot print on (36
        // pixels at 144 dpi), less one pixel of rasterising.
        const QImage page = firstPage(out, s.dir.path());
        QCOMPARE(page.size(), QSize(1224, 1584));
        QCOMPARE(inkNearEdges(page, 35), 0);

        // The queue lists each job under the report's title, with its copies.
        QCOMPARE(cups->pageLog()[jobs].section('|', 1, 2), QString("1|Desalting run 12"));
        QCOMPARE(cups->pageLog()[jobs + 1].section('|', 1, 2), QString("2|Desalting run 12"));
        QVERIFY(s.ui.boxes.empty());
        QVERIFY(!QFileInfo::exists(s.dir.filePath("control/Report.pdf")));
    }

    void aReportThatDoesNotReachItsQueueIsToldWithTheReason_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("queue rejecting") << "reject" << "The printer does not accept jobs.";
        QTest::newRow("queue removed") << "remove" << "The printer does not exist.";
        QTest::newRow("server down") << "stop" << "The print server is not running.";
    }
    void aReportThatDoesNotReachItsQueueIsToldWithTheReason() {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QString queue = "Office_" + fault;
        QVERIFY(cups->addQueue(queue, "Letter", 18));
        const auto printer = chosen(queue, 1);
        if (fault == "reject") QVERIFY(cups->reject(queue));
        if (fault == "remove") QVERIFY(cups->remove(queue));
        if (fault == "stop") cups->stop();
        const qsizetype before = cups->outputs().size();
        Sample s;
        s.chart.setPrinter(printer.get());

        s.chart.PrintGraph(true, false, false, kAll);
        QTRY_COMPARE_WITH_TIMEOUT(s.ui.boxes.size(), size_t{1}, 30000);
        const QString told = QString::fromStdString(s.ui.boxes[0].prompt);
        QCOMPARE(told, "The report was not printed on " + queue + ".\r" + reason);
        QCOMPARE(s.ui.boxes[0].title, std::string("ERROR!"));
        QCOMPARE(s.ui.boxes[0].buttons, pelomar::ChartUiServices::kExclamation);
        QTest::qWait(500);
        QCOMPARE(s.ui.boxes.size(), size_t{1});
        QCOMPARE(cups->outputs().size(), before);
        QVERIFY(!QFileInfo::exists(s.dir.filePath("control")));
    }

    // While the server hangs the window's timers run on, a backup among
    // them; the report is given up after the bound with a message.
    void aHungServerNeverStallsTheEventLoop() {
        const auto printer = chosen("A4pdf", 1);
        Sample s;

        Pelomar log;
        const std::string backups = s.dir.filePath("backups").toStdString();
        QVERIFY(QDir().mkpath(QString::fromStdString(backups)));
        int written = 0;
        QTimer backup;
        QObject::connect(&backup, &QTimer::timeout, [&] {
            for (int i = 0; i < 10; ++i) log.AddPoints(0.2f, 3);
            if (log.BackUpLog2(backups, 1, 20000, 24) == 0) ++written;
        });
        QElapsedTimer sinceTick;
        qint64 longestGapMs = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapMs = std::max(longestGapMs, sinceTick.restart());
        });

        cups->pause();
        const auto run = [&](const char* what, QPrinter* chosenPrinter, const QString& message) {
            s.ui.boxes.clear();
            written = 0;
            longestGapMs = 0;
            sinceTick.start();
            tick.start(20);
            backup.start(300);
            QElapsedTimer elapsed;
            elapsed.start();
            s.chart.setPrinter(chosenPrinter);
            s.chart.PrintGraph(true, true, true, kAll);
            QTRY_COMPARE_WITH_TIMEOUT(s.ui.boxes.size(), size_t{1}, 20000);
            const qint64 waitedMs = elapsed.elapsed();
            tick.stop();
            backup.stop();
            qInfo("%s: message after %lld ms, the event loop's longest gap %lld ms, %d backups", what,
                  static_cast<long long>(waitedMs), static_cast<long long>(longestGapMs), written);
            QCOMPARE(QString::fromStdString(s.ui.boxes[0].prompt), message);
            QVERIFY(waitedMs >= kTimeoutMs);
            QVERIFY(written >= 3);
            // The longest gap is the drawing of the report, which stays on the
            // window's thread; the wait for the server is not in it.
            QVERIFY2(longestGapMs < waitedMs / 2, qPrintable(QString::number(longestGapMs)));
        };
        run("chosen queue", printer.get(),
            "The report was not printed on A4pdf.\rThe print server did not answer within 2 seconds.");
        run("default queue", nullptr, "The report was not printed: the print server did not answer within 2 seconds.");
        cups->resume();
        QVERIFY(!QFileInfo::exists(s.dir.filePath("control")));
    }

    void withoutAPrinterTheReportIsANewFileThatIsNamed_data() {
        QTest::addColumn<bool>("printSystem");
        QTest::newRow("no print system") << false;
        QTest::newRow("print server down") << true;
    }
    void withoutAPrinterTheReportIsANewFileThatIsNamed() {
        QFETCH(bool, printSystem);
        QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        if (printSystem) {
            cups->stop();
        } else {
            qputenv("PATH", empty.path().toLocal8Bit());
        }
        Sample s;
        s.chart.PrintGraph(true, true, true, kAll);
        s.chart.PrintGraph(false, true, false, kAll);
        qputenv("PATH", path);

        const QString first = s.dir.filePath("control/Report.pdf"), second = s.dir.filePath("control/Report 2.pdf");
        const QString saved = "There is no printer: the report was saved as\r";
        QCOMPARE(s.ui.boxes.size(), size_t{2});
        QCOMPARE(QString::fromStdString(s.ui.boxes[0].prompt), saved + first);
        QCOMPARE(QString::fromStdString(s.ui.boxes[1].prompt), saved + second);
        QCOMPARE(s.ui.boxes[1].buttons, pelomar::ChartUiServices::kInformation);
        // The first report is kept: it had the chromatogram, the second not.
        QCOMPARE(infoField(pdfInfo(first), "Title"), QString("Desalting run 12"));
        QVERIFY(QFileInfo(first).size() > QFileInfo(second).size());
    }
};

QTEST_MAIN(PelomarCupsTest)
#include "PelomarCupsTest.moc"
