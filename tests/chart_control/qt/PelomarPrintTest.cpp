#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "../support/RecordingUiServices.h"
#include "ReportSample.h"
#include "pelomar/Pelomar.h"

using pelomar::Pelomar;

class PelomarPrintTest : public QObject {
    Q_OBJECT

    // Pages of a PDF as pdfinfo counts them; -1 when it cannot be read.
    static int pageCount(const QString& pdf) {
        QProcess info;
        info.start("pdfinfo", {pdf});
        if (!info.waitForFinished(30000)) return -1;
        const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // Page 1 as pdftoppm shows it at `dpi`.
    static QImage page1(const QString& pdf, int dpi) {
        QProcess raster;
        const QString base = pdf + QString::number(dpi);
        raster.start("pdftoppm", {"-r", QString::number(dpi), "-f", "1", "-l", "1", "-png", "-singlefile", pdf, base});
        if (!raster.waitForFinished(60000) || raster.exitCode() != 0) return {};
        return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
    }

    static QString printToFile(Pelomar& chart, const QString& file, QPrinter::PrinterMode mode,
                               pelomar::PrintOptionTypeEnm option) {
        QPrinter printer(mode);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(file);
        chart.setPrinter(&printer);
        chart.PrintGraph(true, true, true, option);
        chart.setPrinter(nullptr);
        return file;
    }

private slots:
    // A printer set up at screen resolution and one at high resolution get
    // the same report, line for line.
    void theReportLooksTheSameWhateverThePrintersResolution() {
        QTemporaryDir dir;
        Pelomar chart;
        pelomar::testing::fillReportSample(chart, 12, 6);
        const auto all = pelomar::PrintOptionTypeEnm::UVTrace_EventMark_CondTrace;
        const QImage high = page1(printToFile(chart, dir.filePath("high.pdf"), QPrinter::HighResolution, all), 150);
        const QImage screen =
            page1(printToFile(chart, dir.filePath("screen.pdf"), QPrinter::ScreenResolution, all), 150);
        QVERIFY(!high.isNull());
        QCOMPARE(high, screen);
    }

    // A flat conductivity trace drawn through many short segments shows as
    // dots on paper: along it, ink and gaps take turns.
    void aDottedTraceIsSeenDotted() {
        QTemporaryDir dir;
        Pelomar chart;
        chart.resize(1000, 560);
        chart.setXEnd(10);
        chart.setY2End(100);
        for (int i = 0; i < 3000; ++i) chart.AddPoints(0.5f, 50);
        chart.Redraw();
        const QImage page =
            page1(printToFile(chart, dir.filePath("dots.pdf"), QPrinter::HighResolution,
                              pelomar::PrintOptionTypeEnm::CondTrace), 300);
        QVERIFY(!page.isNull());
        // The row with most red pixels is the trace; count its runs of red.
        int bestRuns = 0, bestRed = 0;
        for (int y = 0; y < page.height(); ++y) {
            int red = 0, runs = 0;
            bool inRun = false;
            for (int x = 0; x < page.width(); ++x) {
                const QRgb c = page.pixel(x, y);
                const bool isRed = qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
                red += isRed;
                if (isRed && !inRun) ++runs;
                inRun = isRed;
            }
            if (red > bestRed) bestRed = red, bestRuns = runs;
        }
        // About 2 inches of trace at 2.5 points a dot: some 60 dots; a solid
        // or blurred line is one or a few runs.
        QVERIFY2(bestRuns > 40, qPrintable(QString("%1 runs, %2 red pixels").arg(bestRuns).arg(bestRed)));
    }

    void reportGoesOnOverPagesAndAlwaysReturnsFalse() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Pelomar chart;
        pelomar::testing::fillReportSample(chart, 60, 5);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(dir.filePath("report.pdf"));
        chart.setPrinter(&printer);

        QCOMPARE(chart.PrintGraph(true, true, true, pelomar::PrintOptionTypeEnm::UVTrace_EventMark_CondTrace), false);
        // A4 holds about 30 method lines under the chart and about 68 on a
        // continuation page: 60 lines take two pages.
        QCOMPARE(pageCount(dir.filePath("report.pdf")), 2);

        printer.setOutputFileName(dir.filePath("title.pdf"));
        QCOMPARE(chart.PrintGraph(false, false, false, pelomar::PrintOptionTypeEnm::None), false);
        QCOMPARE(pageCount(dir.filePath("title.pdf")), 1);
    }

    void withoutAPrinterTheReportIsAFileInTheControlFolder() {
        QTemporaryDir dir;
        pelomar::test::RecordingUiServices ui;
        Pelomar chart;
        chart.setUiServices(&ui);
        pelomar::testing::fillReportSample(chart, 2, 2);
        chart.setControlFolder(dir.filePath("control").toStdString());
        // The tests run with no print server.
        QCOMPARE(chart.PrintGraph(true, true, true, pelomar::PrintOptionTypeEnm::UVTrace_EventMark_CondTrace), false);
        QCOMPARE(pageCount(dir.filePath("control/Report.pdf")), 1);
        QCOMPARE(ui.boxes.size(), size_t{1});
    }
};

QTEST_MAIN(PelomarPrintTest)
#include "PelomarPrintTest.moc"
