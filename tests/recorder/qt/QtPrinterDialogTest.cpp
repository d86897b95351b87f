// Print Setup over a print server of the test's own: what it offers, what
// it keeps and what it hands on.
#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "../../support/PrivateCups.h"
#include "qt/ModalWindows.h"
#include "common/RuntimeError.h"
#include "ui/QtPrinterDialog.h"

using tavrin::test::onModal;

namespace {

// What the dialog showed when it was answered; filled by the handler set in answer().
struct Shown {
    QStringList propertyTabs;  // the printer's properties window
    QStringList propertyParts;
    QString ok;
    QString printer;
    // Stays at -1 unless the dialog was opened and its copy count read.
    int copies = -1;
    QStringList offered;  // parts the report does not honour, still shown
};

// Shown once the dialog's options are opened: neither the part nor a
// container of it within its tab page is hidden.
bool offered(QWidget* part) {
    // Walks up from the part; any hidden widget on the way means it is not shown, and reaching a
    // tab page, or the top with nothing hidden, counts as shown.
    for (QWidget* w = part; w != nullptr; w = w->parentWidget()) {
        if (w->isHidden()) return false;
        if (w->objectName() == "copiesTab" || w->objectName() == "optionsTab") return true;
    }
    return true;
}

// Reads the open dialog, then sets printer and copies and accepts, or
// cancels when `queue` is empty.
void answer(Shown& shown, const QString& queue, int copies) {
    // The queue and copies are copied in because the handler runs later, inside ShowPrinter;
    // `shown` is taken by reference and must outlive that call.
    onModal([&shown, queue, copies](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        QVERIFY(dialog != nullptr);
        QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        shown.ok = buttons->button(QDialogButtonBox::Ok)->text();
        // This second handler is set before the properties button is clicked, since that click
        // opens a modal of its own.
        onModal([&shown](QWidget* properties) {
            for (QTabWidget* tabs : properties->findChildren<QTabWidget*>())
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->isTabVisible(i)) shown.propertyTabs << tabs->tabText(i);
            // A part is listed once for each visible widget with that name.
            for (const char* name : {"pageSizeCombo", "portrait", "landscape", "topMargin", "pagesPerSheetCombo"})
                for (QWidget* part : properties->findChildren<QWidget*>(name))
                    if (part->isVisible()) shown.propertyParts << name;
            properties->close();
        });
        dialog->findChild<QAbstractButton*>("properties")->click();
        auto* printers = dialog->findChild<QComboBox*>("printers");
        auto* count = dialog->findChild<QSpinBox*>("copies");
        QVERIFY(printers != nullptr && count != nullptr);
        shown.printer = printers->currentText();
        shown.copies = count->value();
        for (const char* name : {"gbPrintRange", "reverse", "collate", "colorMode", "printRange", "pageSetCombo"})
            for (QWidget* part : dialog->findChildren<QWidget*>(name))
                if (offered(part)) shown.offered << name;
        // The printer and copies are already recorded, so a cancel still reports what was shown.
        if (queue.isEmpty()) {
            dialog->reject();
            return;
        }
        // The queue is picked by its shown name.
        printers->setCurrentIndex(printers->findText(queue));
        count->setValue(copies);
        buttons->button(QDialogButtonBox::Ok)->click();
    });
}

}  // namespace

class QtPrinterDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateCups> cups;

private slots:
    void initTestCase() {
        // One private print server serves all the tests; any start-up error is reported as its
        // text.
        cups = std::make_unique<PrivateCups>();
        QVERIFY2(cups->error().isEmpty(), qPrintable(cups->error()));
        // The lab queues include A4pdf, shown first, and Letterpdf.
        QVERIFY(cups->addLabQueues());
    }
    // Stops the server once the tests are done.
    void cleanupTestCase() { cups.reset(); }

    void showsWhatPrintsAndKeepsTheLastChoice() {
        tavrin::QtPrinterDialog setup;
        QStringList handed;
        // The callback receives the printer on each accept; `handed` records which one.
        setup.setOnChosen([&](QPrinter& p) { handed << p.printerName(); });
        // Before any choice the copy count is 1 and nothing is chosen.
        QCOMPARE(setup.Copies(), int16_t{1});
        QVERIFY(!setup.chosen());

        Shown first;
        answer(first, "Letterpdf", 2);
        setup.ShowPrinter();
        QCOMPARE(first.ok, QString("OK"));
        QCOMPARE(first.propertyTabs, QStringList{"Page"});
        QCOMPARE(first.propertyParts, (QStringList{"pageSizeCombo", "portrait", "landscape"}));
        QCOMPARE(first.printer, QString("A4pdf"));
        QCOMPARE(first.copies, 1);
        // None of the listed print options is offered.
        QCOMPARE(first.offered.join(","), QString());
        QVERIFY(setup.chosen());
        QCOMPARE(setup.Copies(), int16_t{2});
        QCOMPARE(handed, QStringList{"Letterpdf"});
        QCOMPARE(setup.printer().printerName(), QString("Letterpdf"));
        QCOMPARE(setup.printer().copyCount(), 2);

        // Shown again as left; a cancel changes nothing.
        Shown again;
        // An empty queue makes the handler cancel.
        answer(again, QString(), 0);
        setup.ShowPrinter();
        QCOMPARE(again.printer, QString("Letterpdf"));
        QCOMPARE(again.copies, 2);
        QCOMPARE(setup.Copies(), int16_t{2});
        // A cancel does not call the callback.
        QCOMPARE(handed.size(), 1);
    }

    // A hung server fails the dialog after the bound instead of freezing the
    // window; its timers run on meanwhile.
    void aServerThatDoesNotAnswerFailsTheDialogInTime() {
        tavrin::QtPrinterDialog setup;
        // The bound is 1500 ms.
        setup.setTimeoutMs(1500);
        int ticks = 0;
        // A 50 ms timer proves the event loop keeps running while the dialog waits; at least 1500
        // ms should give about 30 ticks, and 20 leave room.
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(50);
        // The paused server no longer answers.
        cups->pause();
        QElapsedTimer elapsed;
        elapsed.start();
        int error = 0;
        try {
            // The failure comes out of ShowPrinter as a RuntimeError, whose number is kept.
            setup.ShowPrinter();
        } catch (const pelomar::RuntimeError& e) {
            error = e.number();
        }
        // The server is resumed before any check, so a failed check does not leave it paused.
        cups->resume();
        QCOMPARE(error, 57);
        // The wait is at least the bound and ends well under 5000 ms.
        QVERIFY(elapsed.elapsed() >= 1500 && elapsed.elapsed() < 5000);
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
        // A failed dialog leaves no choice and the default copy count.
        QVERIFY(!setup.chosen());
        QCOMPARE(setup.Copies(), int16_t{1});
    }
};

QTEST_MAIN(QtPrinterDialogTest)
#include "QtPrinterDialogTest.moc"
