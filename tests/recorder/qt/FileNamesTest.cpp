/*
 * Drives the application window and the real Qt file dialogs with file and folder names in several
 * scripts, then checks the bytes that reach the disk and the text shown back on screen. The
 * helpers list a folder through POSIX calls, turn a QString into UTF-8 bytes, type text into a
 * widget as key events, and queue an answer for the next modal file dialog through onModal. Most
 * slots build a TavrinApplication over AppFakes plus the shared QtFileDialog, parent that dialog
 * adapter to the window, and reset the parent at the end. An answer to a dialog has to be queued
 * before the step that opens the dialog.
 */
#include <QDir>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <dirent.h>

#include <set>
#include <string>

#include "dialogs/frmDataRecovery.h"
#include "dialogs/frmExport.h"
#include "dialogs/frmPrint.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeErrorLog.h"
#include "fakes/FakeSerialPort.h"
#include "fakes/FakeUi.h"
#include "frmMain.h"
#include "qt/AppFakes.h"
#include "qt/ModalWindows.h"
#include "ui/QtFileDialog.h"

using namespace tavrin::test;

namespace {

// The names in `folder` as the file system holds them.
std::set<std::string> namesOnDisk(const std::string& folder) {
    // A set sorts the names and drops duplicates, so comparing it with an expected set ignores the
    // order in which the directory is read.
    std::set<std::string> names;
    // If the folder cannot be opened, the result is an empty set and no error is reported.
    if (DIR* dir = ::opendir(folder.c_str())) {
        // readdir gives each entry's raw bytes with no conversion by Qt, so names are compared
        // exactly as they are stored.
        while (const dirent* e = ::readdir(dir))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        ::closedir(dir);
    }
    return names;
}

// The app's file names are compared against this form: the UTF-8 bytes of the QString held in a
// std::string.
std::string bytes(const QString& name) { return name.toUtf8().toStdString(); }

// Types `text` as a keyboard and an input method do: every character, also
// those no key of the keyboard gives.
void typeInto(QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two UTF-16 units. For a text of "x" followed
        // by such a pair, i=0 gives length 1, and i=1 gives length 2 with both units in one
        // letter, after which i moves past the low surrogate.
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString letter = text.mid(i, length);
        i += length - 1;
        // Qt::Key_unknown carries the character only in the event's text, as an input method's
        // commit does, so the key code does not decide what is inserted.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        // sendEvent delivers the event synchronously, so each letter is in the box before the next
        // one is sent.
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(box, &release);
    }
}

// What a file dialog showed when it opened.
struct Shown {
    QString title;
    QString name;
    QString folder;
    QStringList filters;
};

// The next file dialog: goes to `folder`, types `name` into its name box as
// a user does and accepts; or is cancelled when `name` is empty.
void answerFileDialog(const QString& folder, const QString& name, Shown* shown = nullptr) {
    // The lambda captures by copy, so folder and name outlive the caller's frame. Only the pointer
    // to Shown is copied, so the caller's Shown must still exist when the dialog runs.
    onModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            // Closing the unexpected window first lets the caller's modal call return before QFAIL
            // leaves the handler.
            modal->close();
            QFAIL(qPrintable(QStringLiteral("not a file dialog: ") + modal->windowTitle()));
        }
        // The name box is found by its object name. If it is missing, QVERIFY returns from the
        // handler and leaves the dialog open.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit != nullptr);
        if (shown != nullptr)
            *shown = {dialog->windowTitle(), edit->text(), dialog->directory().absolutePath(), dialog->nameFilters()};
        // An empty name is the cancel path, used only to read what the dialog showed.
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        // The folder is set before typing, so a bare name that is typed in resolves inside it.
        dialog->setDirectory(folder);
        // The name box has the focus as the user types, so the dialog's
        // completion of the name does not write over it.
        QApplication::setActiveWindow(dialog);
        edit->setFocus();
        edit->clear();
        typeInto(edit, name);
        // A mismatch means the completer or the events changed the text. The dialog is rejected
        // first so the application's call returns, and then the test fails.
        if (edit->text() != name) {
            dialog->reject();
            QFAIL(qPrintable(QStringLiteral("typed ") + edit->text()));
        }
        // accept is virtual, so QFileDialog's own accept still runs, together with checks such as
        // the overwrite question.
        static_cast<QDialog*>(dialog)->accept();  // the Save or Open button
    });
}

}  // namespace

// Names in any letters go through the real file dialogs and the command line
// into the real file system and come back on the screen as the user typed them.
class FileNamesTest : public QObject {
    Q_OBJECT

    FakeSerialPort port;
    FakeUi ui;
    FakeErrorLog errorLog;
    FakeClock clock;
    // This one dialog adapter is shared by every slot and outlives each slot's window, which is
    // why slots reset its parent.
    tavrin::QtFileDialog dialogs;

    // Each window has a program folder and settings of its own: one that
    // ends without its shut-down leaves nothing to recover for the next.
    TavrinApplication::Services services(AppFakes& fakes, const std::string& commandLine = {}) {
        // The order of the fields follows the order of the Services aggregate: the shared fakes of
        // this class first, then the per-window AppFakes.
        TavrinApplication::Services s{port,       ui,          errorLog, clock,         fakes.settings, fakes.probe,
                                      fakes.help, fakes.files, dialogs,  fakes.printer, fakes.cursor,   fakes.about};
        s.programFolder = fakes.programFolder();
        s.commandLine = commandLine;
        return s;
    }

    // The window registered and its backup log written once.
    static bool started(frmMain& w) {
        // Returns false at the first step that fails, so the caller's QVERIFY covers loading and
        // registering alike.
        if (!w.Form_Load()) return false;
        keepSystemName();
        w.show();
        // qWaitFor polls while processing events, for five seconds by default. A nonzero
        // InstanceNumber marks the window as registered.
        if (!QTest::qWaitFor([&] { return w.recorder().globals.InstanceNumber != 0; })) return false;
        // This gives 60 points at x = 0.00 to 0.59, each at y = 2, in both the live chart and the
        // log chart, so there is data to save and to back up.
        for (int i = 0; i < 60; ++i) {
            w.Chart[frmMain::kLiveChart]->AddPoints(0.01f * static_cast<float>(i), 2.0f);
            w.Chart[frmMain::kLogChart]->AddPoints(0.01f * static_cast<float>(i), 2.0f);
        }
        // LogOn is set before the timer handler is called directly, so the backup is written once
        // without waiting for the timer.
        w.recorder().globals.LogOn = true;
        w.logging().TimerSaveLog_Timer();
        return true;
    }

    // Every place that shows the name of the file in tab 2.
    static void checkShownName(frmMain& w, const QString& title, const QString& base) {
        // Tab index 1 is the opened file's tab. Its text is the bare base name, and its tooltip is
        // the title with the extension.
        QCOMPARE(w.TabChart->tabText(1), base);
        QCOMPARE(w.TabChart->tabToolTip(1), title);
        QCOMPARE(w.toolButton(QStringLiteral("cmdClear"))->toolTip(), QStringLiteral("Close ") + base);
        QCOMPARE(w.toolButton(QStringLiteral("cmdSave"))->toolTip(), QStringLiteral("Save ") + base);
        QCOMPARE(QString::fromStdString(w.Chart[1]->GraphTitle()), base);
    }

private slots:
    // Only the dialog adapter is used here, with no window and no parent.
    void theDialogsTakeEverySettingAndGiveTheNamesBytes() {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("\u8A66\u6599"));
        QVERIFY(QDir().mkpath(dir));
        // Three empty files; each QFile closes when the loop body ends.
        for (const QString& name : {QStringLiteral("a.chd"), QStringLiteral("Notiz"), QStringLiteral("b.txt")}) {
            QFile f(dir + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        tavrin::FileDialog::Settings open;
        open.DialogTitle = "Open Data File...";
        // The filter string holds label and pattern pairs separated by '|'. The dialog shows the
        // labels as its name filters, as the check of the filters in the next slot shows.
        open.Filter = "Pelomar Data(*.chd)|*.chd|All Files(*.*)|*.*";
        open.DefaultExt = "chd";

        // The data filter lists data files; "All Files(*.*)", chosen in the
        // dialog, lists a name without a dot too.
        QStringList listed[2];
        QString title;
        // Captures by reference. The handler runs inside ShowOpen, so the locals still exist.
        onModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            title = dialog->windowTitle();
            dialog->setDirectory(dir);
            auto* model = dialog->findChild<QFileSystemModel*>();
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(model != nullptr && types != nullptr);
            listed[0] = model->nameFilters();
            // Down on the type box selects the second filter. The expected "*" shows that "*.*"
            // lists every name, including one without a dot.
            QTest::keyClick(types, Qt::Key_Down);
            listed[1] = model->nameFilters();
            dialog->reject();
        });
        // A cancelled dialog gives an empty FileName.
        QCOMPARE(dialogs.ShowOpen(open).FileName, std::string());
        QCOMPARE(title, QStringLiteral("Open Data File..."));
        QCOMPARE(listed[0], QStringList{QStringLiteral("*.chd")});
        QCOMPARE(listed[1], QStringList{QStringLiteral("*")});

        answerFileDialog(dir, QStringLiteral("a.chd"));
        const tavrin::FileDialog::Result opened = dialogs.ShowOpen(open);
        // FileName is the full path in UTF-8 bytes, and FileTitle is the last part of the path
        // only.
        QCOMPARE(opened.FileName, bytes(dir + QStringLiteral("/a.chd")));
        QCOMPARE(opened.FileTitle, std::string("a.chd"));

        // A save adds the default extension; over an existing file it asks
        // only with the prompt flag.
        tavrin::FileDialog::Settings save = open;
        save.DialogTitle = "Save Data File As...";
        // A full path as the preset. The dialog is expected to open on its folder with its name
        // already filled in.
        save.FileName = bytes(dir + QStringLiteral("/a.chd"));
        Shown preset;
        answerFileDialog(dir, QStringLiteral("b"), &preset);
        // The typed "b" has no extension, so the default "chd" is added, which gives b.chd.
        QCOMPARE(dialogs.ShowSave(save).FileName, bytes(dir + QStringLiteral("/b.chd")));
        QCOMPARE(preset.name, QStringLiteral("a.chd"));
        QCOMPARE(QDir(preset.folder).absolutePath(), QDir(dir).absolutePath());
        // No question handler is queued, so without the prompt flag the existing a.chd is returned
        // without a question being answered.
        answerFileDialog(dir, QStringLiteral("a"));
        QCOMPARE(dialogs.ShowSave(save).FileName, bytes(dir + QStringLiteral("/a.chd")));

        save.Flags = tavrin::FileDialog::kOverwritePrompt;
        QString asked;
        onModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            // This handler is queued before accept, so it catches the question window that accept
            // raises. No keeps the file dialog open, and reject then cancels it.
            onModal([&, dialog](QWidget* question) {
                asked = question->windowTitle();
                auto* box = qobject_cast<QMessageBox*>(question);
                QVERIFY(box != nullptr);
                box->button(QMessageBox::No)->click();
                dialog->reject();
            });
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The name here is plain ASCII, so setText is used instead of typing.
            edit->setText(QStringLiteral("a.chd"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QCOMPARE(dialogs.ShowSave(save).FileName, std::string());
        // A title shows that a question window did appear.
        QVERIFY(!asked.isEmpty());
    }

    void namesInAnyLettersAreSavedOpenedAndShown_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("caption");
        // In every row, caption equals base. The last row puts a space and a dot in the folder
        // part of the path only.
        QTest::newRow("ascii") << "runs" << "run 1" << "run 1";
        QTest::newRow("code page") << QStringLiteral("Prüfung") << QStringLiteral("Lösung µ") << QStringLiteral("Lösung µ");
        QTest::newRow("greek") << QStringLiteral("Δelta") << QStringLiteral("Δ-run") << QStringLiteral("Δ-run");
        QTest::newRow("japanese") << QStringLiteral("試料") << QStringLiteral("試料") << QStringLiteral("試料");
        QTest::newRow("space and dot in the folder") << QStringLiteral("Säule 2.b") << QStringLiteral("Lauf 7") << QStringLiteral("Lauf 7");
    }

    void namesInAnyLettersAreSavedOpenedAndShown() {
        QFETCH(QString, folder);
        QFETCH(QString, base);
        QFETCH(QString, caption);
        // The temporary root and everything in it are removed when the slot ends.
        QTemporaryDir root;
        const QString dir = root.filePath(folder);
        QVERIFY(QDir().mkpath(dir));
        const std::string dirBytes = bytes(dir);
        AppFakes fakes;
        TavrinApplication app(services(fakes));
        frmMain& w = app.window();
        dialogs.setParent(&w);
        QVERIFY(started(w));
        // Message boxes from start-up are cleared, so the check near the end sees only those
        // raised by the steps below.
        ui.boxes.clear();

        // Save Data As of the live chart.
        Shown saveAs;
        answerFileDialog(dir, base, &saveAs);
        // trigger runs the action synchronously, and the file dialog handler queued just before
        // answers it.
        w.menuItem(QStringLiteral("mnuSaveDataAs"))->trigger();
        QCOMPARE(saveAs.title, QStringLiteral("Save Data File As..."));
        QCOMPARE(saveAs.filters, QStringList({QStringLiteral("Pelomar Data(*.chd)"), QStringLiteral("All Files(*.*)")}));
        const QString title = base + QStringLiteral(".chd");
        QVERIFY(namesOnDisk(dirBytes).count(bytes(title)));
        // Slot 0 holds the live chart's file name, as the full path in bytes.
        QCOMPARE(app.chartSlots().FileNames[0], bytes(dir + QLatin1Char('/') + title));

        // Open Data of the file just saved, by its name in the folder.
        answerFileDialog(dir, title);
        w.menuItem(QStringLiteral("mnuOpenData"))->trigger();
        // Two charts are the live chart and the file just opened. Both have the same number of
        // points, so the file kept all of them.
        QCOMPARE(app.chartSlots().NumCharts, int16_t{2});
        QCOMPARE(w.Chart[1]->NumPoints(), w.Chart[0]->NumPoints());
        checkShownName(w, title, caption);

        // Save As offers the tab's own name in its folder.
        Shown preset;
        // Cancelling reads only the preset of Save As, and no file is written.
        answerFileDialog(dir, QString(), &preset);
        w.menuItem(QStringLiteral("mnuSaveDataAs"))->trigger();
        QCOMPARE(QDir(preset.folder).absolutePath(), QDir(dir).absolutePath());
        QCOMPARE(preset.name, title);

        // Save Selected, Export and Save Log write where the user said.
        answerFileDialog(dir, base + QStringLiteral(" sel"));
        w.menuItem(QStringLiteral("mnuSaveSlectedData"))->trigger();
        // The export window is modal. Inside its handler, the file dialog answer is queued before
        // the Export click that opens the file dialog.
        onModal([&](QWidget* modal) {
            auto* exporting = qobject_cast<frmExport*>(modal);
            QVERIFY(exporting != nullptr);
            answerFileDialog(dir, base);
            exporting->cmdExport->click();
        });
        w.menuItem(QStringLiteral("mnuExport"))->trigger();
        answerFileDialog(dir, base);
        w.menuItem(QStringLiteral("mnuSaveLog"))->trigger();

        // Exact set equality: the four saved files and nothing else in the folder, with a .chd, a
        // .txt and a .chl for the base name.
        const std::set<std::string> expected = {bytes(title), bytes(base + QStringLiteral(" sel.chd")),
                                                bytes(base + QStringLiteral(".txt")), bytes(base + QStringLiteral(".chl"))};
        QCOMPARE(namesOnDisk(dirBytes), expected);
        QVERIFY(QFileInfo(dir + QLatin1Char('/') + base + QStringLiteral(".chl")).size() > 0);
        QVERIFY(QFileInfo(dir + QLatin1Char('/') + base + QStringLiteral(".txt")).size() > 0);
        // When the list is not empty, the failure message is the first box's text.
        QVERIFY2(ui.boxes.empty(), ui.boxes.empty() ? "" : ui.boxes[0].text.c_str());
        // Save Log is disabled once the log has been saved.
        QVERIFY(!w.menuItem(QStringLiteral("mnuSaveLog"))->isEnabled());
        dialogs.setParent(nullptr);
    }

    void aFileFromTheCommandLineShowsItsNameEverywhere() {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("Prüf Δ"));
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + QStringLiteral("/Lö µΔ試.chd");
        {
            AppFakes makerFakes;
            TavrinApplication maker(services(makerFakes));
            maker.window().Chart[0]->AddPoints(0.5f, 3.0f);
            QVERIFY(maker.window().Chart[0]->SaveToFile(bytes(path)));
        }
        AppFakes fakes;
        // The command line carries the path as raw UTF-8 bytes.
        TavrinApplication app(services(fakes, bytes(path)));
        frmMain& w = app.window();
        dialogs.setParent(&w);
        QVERIFY(started(w));
        // Opening from the command line happens after start-up, so QTRY polls until there are two
        // charts.
        QTRY_COMPARE(app.chartSlots().NumCharts, int16_t{2});
        const QString base = QStringLiteral("Lö µΔ試");
        checkShownName(w, QStringLiteral("Lö µΔ試.chd"), base);

        Shown preset;
        answerFileDialog(dir, QString(), &preset);
        w.menuItem(QStringLiteral("mnuSaveDataAs"))->trigger();
        QCOMPARE(preset.name, QStringLiteral("Lö µΔ試.chd"));
        QCOMPARE(QDir(preset.folder).absolutePath(), QDir(dir).absolutePath());

        // The print title and the printed page.
        const QString pdf = root.filePath(QStringLiteral("report.pdf"));
        // The chart prints through this PDF printer until its printer is reset, two steps after
        // the print.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        w.Chart[1]->setPrinter(&printer);
        QString offered;
        onModal([&](QWidget* modal) {
            auto* print = qobject_cast<frmPrint*>(modal);
            QVERIFY(print != nullptr);
            // Reads the title the print window offers before OK is clicked.
            offered = print->txtTitel->text();
            print->cmdOk->click();
        });
        w.menuItem(QStringLiteral("mnuPrint"))->trigger();
        w.Chart[1]->setPrinter(nullptr);
        QCOMPARE(offered, base);
        QProcess text;
        // An external tool extracts the PDF's text as UTF-8 to standard output ("-"). If the tool
        // cannot start or takes longer than 30 seconds, waitForFinished returns false.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        QVERIFY2(QString::fromUtf8(text.readAllStandardOutput()).contains(base), qPrintable(pdf));
        dialogs.setParent(nullptr);
    }

    void theRecoveryWindowSavesTheLeftoverRunUnderAnyName() {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("\u0394elta"));
        QVERIFY(QDir().mkpath(dir));
        AppFakes fakes;
        {
            // A copy that backs up and ends without its shut-down.
            TavrinApplication::Services s = services(fakes);
            s.copyNumber = 111;
            TavrinApplication crashed(s);
            QVERIFY(started(crashed.window()));
        }
        TavrinApplication::Services s = services(fakes);
        s.copyNumber = 222;
        // The second copy reads the settings the first copy left under LogInfo.
        s.logInfoSettings = fakes.settings.GetAllSettings("LogInfo");
        TavrinApplication app(s);
        frmMain& w = app.window();
        dialogs.setParent(&w);
        QVERIFY(w.Form_Load());
        bool offered = false;
        onModal([&](QWidget* modal) {
            auto* recovery = qobject_cast<frmDataRecovery*>(modal);
            QVERIFY(recovery != nullptr);
            // The offer counts only when exactly one leftover log is listed.
            offered = recovery->lstLogFiles->count() == 1;
            recovery->lstLogFiles->item(0)->setCheckState(Qt::Checked);
            // Queued before the Recover click, which opens the file dialog.
            answerFileDialog(dir, QStringLiteral("\u0394-run \u8A66\u6599"));
            recovery->cmdRecoverButton->click();
            recovery->cmdDoneButton->click();
            keepSystemName();
        });
        w.show();
        QTRY_VERIFY(offered);
        QTRY_COMPARE(w.recorder().globals.InstanceNumber != 0, true);
        // The folder holds only the recovered .chl file under the typed name.
        QCOMPARE(namesOnDisk(bytes(dir)), std::set<std::string>{bytes(QStringLiteral("\u0394-run \u8A66\u6599.chl"))});
        QVERIFY(QFileInfo(dir + QStringLiteral("/\u0394-run \u8A66\u6599.chl")).size() > 0);
        QVERIFY2(ui.boxes.empty(), ui.boxes.empty() ? "" : ui.boxes[0].text.c_str());
        dialogs.setParent(nullptr);
    }

    void aNameThatIsNotUtf8OpensFromTheCommandLine() {
        QTemporaryDir root;
        // Written by another program in the old code page.
        const std::string path = bytes(root.path()) + "/M\xFCller.chd";
        {
            AppFakes makerFakes;
            TavrinApplication maker(services(makerFakes));
            maker.window().Chart[0]->AddPoints(0.5f, 3.0f);
            QVERIFY(maker.window().Chart[0]->SaveToFile(path));
        }
        // The file on disk holds exactly the bytes of the path.
        QCOMPARE(namesOnDisk(bytes(root.path())), std::set<std::string>{"M\xFCller.chd"});
        AppFakes fakes;
        TavrinApplication app(services(fakes, path));
        frmMain& w = app.window();
        QVERIFY(started(w));
        QTRY_COMPARE(app.chartSlots().NumCharts, int16_t{2});
        // The slot keeps the raw bytes unchanged. The tab text at the next step is a decoded form
        // that cannot give these bytes back.
        QCOMPARE(app.chartSlots().FileNames[1], path);
        QCOMPARE(w.TabChart->tabText(1), QStringLiteral("M\uFFFDller"));
        // Saved again under the same bytes, not under a name of its own.
        QCOMPARE(w.TabChart->currentIndex(), 1);
        // The chart is given a change before Save Data writes it again.
        w.Chart[1]->UpdateNotes("edited");
        w.menuItem(QStringLiteral("mnuSaveData"))->trigger();
        // Still one name in the folder, so the save went to the same bytes and did not create a
        // second file.
        QCOMPARE(namesOnDisk(bytes(root.path())), std::set<std::string>{"M\xFCller.chd"});
        QVERIFY(ui.boxes.empty());
    }
};

QTEST_MAIN(FileNamesTest)
#include "FileNamesTest.moc"
