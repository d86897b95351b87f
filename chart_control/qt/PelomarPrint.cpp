// The printed report: drawn here into a PDF, then handed to the chosen
// queue, the default one, or a file.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>
#include <exception>

#include "PrintSystem.h"
#include "PrinterSurface.h"
#include "common/CodePage.h"
#include "core/drawing/ChartDrawing.h"
#include "core/model/ChartModel.h"
#include "core/report/ReportPrinter.h"
#include "pelomar/Pelomar.h"

namespace pelomar {

namespace {

// One resolution for every report, whatever printer it goes to.
constexpr int kReportDpi = 600;

// Titles of the message boxes for a report that was not printed and for one saved to a file.
const char kNotPrintedTitle[] = "ERROR!";
const char kSavedTitle[] = "Print";

// The page of a queue with the margins its paper cannot be printed in.
QPageLayout printableLayout(QPageLayout layout) {
    // The margins are set to the paper's minimum, so the paint rect is the whole printable area.
    layout.setMargins(layout.minimumMargins());
    return layout;
}

QPageLayout queueLayout(const QString& queue) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    // An unknown queue gets A4 portrait with no margins, the same page used when the report goes
    // to a file.
    if (info.isNull()) return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    QPrinter printer(info);
    // Uses the queue's default paper rather than whatever QPrinter starts with.
    printer.setPageSize(info.defaultPageSize());
    return printableLayout(printer.pageLayout());
}

// The smallest change that brings the ink inside the printable area: a
// shift when it fits, else a uniform shrink too.
QTransform fitInside(const QRectF& ink, double width, double height) {
    // Returns the identity when there is no ink or the ink already lies within 0..width by
    // 0..height.
    if (ink.isEmpty() || (ink.left() >= 0 && ink.top() >= 0 && ink.right() <= width && ink.bottom() <= height))
        return {};
    // Never enlarges. The shift moves whichever scaled edge lies outside back to the border. With
    // width 100 and ink from -50 to 150, s is 0.5 and the scaled ink runs from -25 to 75. A shift
    // of 25 then puts it at 0 to 100.
    const double s = std::min({1.0, width / ink.width(), height / ink.height()});
    const auto shift = [s](double low, double high, double size) {
        if (s * low < 0) return -s * low;
        if (s * high > size) return size - s * high;
        return 0.0;
    };
    // The matrix scales first and then translates, which matches shift working on already scaled
    // edges.
    return QTransform(s, 0, 0, s, shift(ink.left(), ink.right(), width), shift(ink.top(), ink.bottom(), height));
}

// Turns the duplex setting into lp's sides option; DuplexAuto gives no option at all.
QStringList sides(QPrinter::DuplexMode duplex) {
    switch (duplex) {
    case QPrinter::DuplexNone: return {QStringLiteral("sides=one-sided")};
    case QPrinter::DuplexLongSide: return {QStringLiteral("sides=two-sided-long-edge")};
    case QPrinter::DuplexShortSide: return {QStringLiteral("sides=two-sided-short-edge")};
    case QPrinter::DuplexAuto: break;
    }
    return {};
}

// Used as the PDF's title and as the print job's name; "Report" when the chart has no title.
QString reportTitle(const std::string& graphTitle) {
    const QString title = QString::fromStdString(graphTitle);
    return title.isEmpty() ? QStringLiteral("Report") : title;
}

}  // namespace

// Created once, with this widget as parent. The timeout is refreshed on each access, so a changed
// printTimeoutMs_ applies to the next query or job.
PrintSystem& Pelomar::printSystem() {
    if (!printSystem_) printSystem_ = new PrintSystem(this);
    printSystem_->setTimeoutMs(printTimeoutMs_);
    return *printSystem_;
}

QByteArray Pelomar::drawReport(const QPageLayout& layout, bool PrintChromotogram, bool PrintMethods,
                               bool PrintNotes, int32_t option) {
    // One rendering into an in-memory PDF at kReportDpi, with the given page and transform. When
    // asked for, ink receives the bounds of what was drawn, in the same device pixels.
    const auto pass = [&](const QTransform& fit, QRectF* ink) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(kReportDpi);
        writer.setPageLayout(layout);
        writer.setTitle(reportTitle(GraphTitle()));
        {
            PrinterSurface page(writer, fit);
            core::ReportPrinter report(*model_, *drawing_, ui());
            report.PrintGraph(page, *surface_, PrintChromotogram, PrintMethods, PrintNotes, option);
            if (ink) *ink = page.inkBounds();
        }
        return out.data();
    };
    // A page whose ink lies inside the printable area is the report; only
    // one that reaches beyond it is drawn again, moved or shrunk to fit.
    QRectF ink;
    QByteArray pdf = pass({}, &ink);
    // The printable area at the same resolution, so it compares directly with the ink bounds.
    const QRectF area = layout.paintRectPixels(kReportDpi);
    const QTransform fit = fitInside(ink, area.width(), area.height());
    // At most two renderings: the second happens only when fitInside returns a real change.
    return fit.isIdentity() ? pdf : pass(fit, nullptr);
}

// Called when there is no default queue. The folder is created if needed, and the report takes the
// first free name among Report.pdf, Report 2.pdf, Report 3.pdf and so on.
void Pelomar::reportToFile(const QByteArray& pdf) {
    const QDir folder(QString::fromStdString(controlFolder()));
    folder.mkpath(QStringLiteral("."));
    QString path = folder.filePath(QStringLiteral("Report.pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = folder.filePath(QStringLiteral("Report %1.pdf").arg(n));
    QSaveFile file(path);
    // QSaveFile only puts the file in place on commit(), so a failed write leaves no partial
    // report under that name.
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        ui().MsgBox(toCodePage(QStringLiteral("There is no printer, and the report could not be saved as\r%1\r%2")
                                   .arg(QDir::toNativeSeparators(path), file.errorString())),
                    ChartUiServices::kExclamation, kNotPrintedTitle);
        return;
    }
    ui().MsgBox(toCodePage(QStringLiteral("There is no printer: the report was saved as\r%1")
                               .arg(QDir::toNativeSeparators(path))),
                ChartUiServices::kInformation, kSavedTitle);
}

// Every path returns false. What became of the report is told by a message box, or later through
// the callback given to submit. A printer_ with PDF output and a file name is written directly,
// and a named queue prints with the printer's settings. Otherwise the system default queue is
// asked for; with none, the report is saved to a file.
bool Pelomar::PrintGraph(bool PrintChromotogram, bool PrintMethods, bool PrintNotes,
                         PrintOptionTypeEnm PrintChromotogramOption) {
    const auto option = static_cast<int32_t>(PrintChromotogramOption);
    try {
        // A file chosen as the printer is written as it is laid out.
        if (printer_ && printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
            const QByteArray pdf =
                drawReport(printer_->pageLayout(), PrintChromotogram, PrintMethods, PrintNotes, option);
            QSaveFile file(printer_->outputFileName());
            if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
                ui().MsgBox(toCodePage(QStringLiteral("The report could not be saved as\r%1\r%2")
                                           .arg(printer_->outputFileName(), file.errorString())),
                            ChartUiServices::kExclamation, kNotPrintedTitle);
            return false;
        }
        QString queue;
        QPageLayout layout;
        int copies = 1;
        QStringList options;
        if (printer_ && !printer_->printerName().isEmpty()) {
            queue = printer_->printerName();
            layout = printableLayout(printer_->pageLayout());
            // At least one copy, even if the printer reports zero.
            copies = std::max(1, printer_->copyCount());
            options = sides(printer_->duplex());
        } else {
            const PrintSystem::DefaultQueue found = printSystem().defaultQueue();
            if (found.kind == PrintSystem::DefaultQueue::Kind::NoAnswer) {
                // The timeout is shown in whole seconds, rounded up: 2500 ms gives 3.
                ui().MsgBox(toCodePage(QStringLiteral("The report was not printed: the print server did not "
                                                      "answer within %1 seconds.")
                                           .arg((printTimeoutMs_ + 999) / 1000)),
                            ChartUiServices::kExclamation, kNotPrintedTitle);
                return false;
            }
            if (found.kind == PrintSystem::DefaultQueue::Kind::None) {
                // With no default queue, the report is laid out on A4 and saved in the control
                // folder.
                reportToFile(drawReport(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                                        PrintChromotogram, PrintMethods, PrintNotes, option));
                return false;
            }
            queue = found.queue;
            layout = queueLayout(queue);
        }
        const QByteArray pdf = drawReport(layout, PrintChromotogram, PrintMethods, PrintNotes, option);
        // queue is captured by value because the callback runs after this call has returned. An
        // empty failure means the job was accepted.
        const auto told = [this, queue](const QString& failure) {
            if (failure.isEmpty()) return;
            ui().MsgBox(toCodePage(QStringLiteral("The report was not printed on %1.\r%2").arg(queue, failure)),
                        ChartUiServices::kExclamation, kNotPrintedTitle);
        };
        // Returns at once while lp runs in the background.
        printSystem().submit(pdf, queue, reportTitle(GraphTitle()), copies, options, told);
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace pelomar
