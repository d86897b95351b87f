/*
 * Drives the main window's menu items and toolbar buttons through a TavrinApplication built over
 * fakes, and checks that each reaches its dialog, the printer or the file dialog. Each test builds
 * its own application from services(), which combines the fakes held here with the rest of
 * AppFakes. These fakes are members shared by every test function and are not reset between them,
 * so a test that changes one, such as printer.failWith or files.answer, puts it back. A window a
 * command opens is answered by a handler set with onModal before the command is triggered, and the
 * results are read once the trigger returns.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "dialogs/frmDataRecovery.h"
#include "dialogs/frmExport.h"
#include "dialogs/frmLogName.h"
#include "dialogs/frmMethod.h"
#include "dialogs/frmNotes.h"
#include "dialogs/frmPrint.h"
#include "dialogs/frmStartup.h"
#include "fakes/FakeFaultReport.h"
#include "fakes/FakeBusyCursor.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeErrorLog.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakePrinterDialog.h"
#include "fakes/FakeSerialPort.h"
#include "fakes/FakeUi.h"
#include "frmMain.h"
#include "qt/AppFakes.h"
#include "qt/ModalWindows.h"

using namespace tavrin::test;


// Every menu item and toolbar button of the dialogs reaches its window.
class MainWindowCommandsTest : public QObject {
    Q_OBJECT

    FakeSerialPort port;
    FakeUi ui;
    FakeErrorLog errorLog;
    FakeClock clock;
    // Tests set the answers these fakes give (files.answer, printer.nextCopies, printer.failWith)
    // and read what they recorded (files.shown, printer.shown).
    FakeFileDialog files;
    FakePrinterDialog printer;
    FakeBusyCursor cursor;
    AppFakes fakes;

    // The default About box is the one from AppFakes; the overload lets a test pass in a real
    // startup splash instead.
    TavrinApplication::Services services() { return services(fakes.about); }
    TavrinApplication::Services services(QDialog& about) {
        // The members are given by position, so their order has to follow Services'; both
        // AppFakes' file service and the test's own file dialog are passed.
        TavrinApplication::Services s{port,       ui,          errorLog, clock,   fakes.settings, fakes.probe,
                                      fakes.help, fakes.files, files,    printer, cursor,         about};
        s.programFolder = fakes.programFolder();
        return s;
    }

    // Triggers `item` and returns the title of the window it opened, closed
    // with its button `close` (object name of the member, or a caption).
    static QString openAndClose(QAction* item, const QString& closeCaption, QWidget** parent = nullptr) {
        // The handler fills title and parent before it closes the window, since they are read only
        // after the trigger returns.
        QString title;
        onModal([&](QWidget* modal) {
            title = modal->windowTitle();
            if (parent != nullptr) *parent = modal->parentWidget();
            // The caption is compared as written, mnemonic included, e.g. "&Cancel"; a hidden
            // button with that text is skipped.
            for (QPushButton* b : modal->findChildren<QPushButton*>()) {
                if (b->text() == closeCaption && b->isVisible()) {
                    b->click();
                    return;
                }
            }
            // If no visible button matches, the window is closed directly, so the trigger still
            // returns and the wrong title shows up in the comparison instead of a hang.
            modal->close();
        });
        // The handler must already be in place here, because the window opens inside the trigger.
        item->trigger();
        return title;
    }

private slots:
    void everyDialogItemOpensItsWindow() {
        TavrinApplication app(services());
        frmMain& w = app.window();
        struct Row {
            const char* item;
            const char* title;
            const char* close;
        };
        // The About row is answered by fakes.about, whose title is expected to be empty; the
        // Method window is closed with OK, the others with Cancel or Close.
        const Row rows[] = {
            {"mnuExport", "Export Data", "&Cancel"},
            {"mnuPrint", "Print", "&Cancel"},
            {"mnuMethod", "Method", "&OK"},
            {"mnuNotes", "Notes", "&Cancel"},
            {"mnuLogName", "Enter Vestrel Kado System Name", "&Cancel"},
            {"mnuComPort", "Data Collection Setup", "&Cancel"},
            {"mnuAbout", "", "&Close"},
        };
        for (const Row& r : rows) {
            // Items are found by object name; a null result fails with that name.
            QAction* item = w.menuItem(QString::fromLatin1(r.item));
            QVERIFY2(item != nullptr, r.item);
            // Each window belongs to the main window, so that it stays in
            // front of the window it blocks.
            QWidget* parent = nullptr;
            QCOMPARE(openAndClose(item, QString::fromLatin1(r.close), &parent), QString::fromLatin1(r.title));
            QVERIFY2(parent == &w, r.item);
            // No modal may be left open, or the next row's handler could catch the wrong window.
            QVERIFY2(QApplication::activeModalWidget() == nullptr, r.item);
        }
        // Nothing was printed and no box came up on the way.
        QVERIFY(ui.boxes.empty());
        // Cancelling the Print window never reaches the printer dialog.
        QCOMPARE(printer.shown, 0);
    }

    // Only the program's end is left to the one who starts the program.
    void noCommandHookIsLeftEmpty() {
        // A real startup splash with an empty settings store stands in for the About box; its load
        // timer is stopped so its tick does not run on its own during the test.
        FakeSettingsStore noSettings;
        frmStartup splash(noSettings, nullptr, failOnFault());
        splash.TimerLoadMain.stop();
        TavrinApplication::Services s = services(splash);
        TavrinApplication app(s);
        const frmMain::Commands& c = app.window().commands;
        // Each hook is tested for being set; a false entry fails with the hook's name.
        const std::pair<const char*, bool> hooks[] = {
            {"mnuOpenData_Click", bool(c.mnuOpenData_Click)},
            {"mnuOpenLog_Click", bool(c.mnuOpenLog_Click)},
            {"mnuClose_Click", bool(c.mnuClose_Click)},
            {"mnuSaveData_Click", bool(c.mnuSaveData_Click)},
            {"mnuSaveDataAs_Click", bool(c.mnuSaveDataAs_Click)},
            {"mnuSaveSlectedData_Click", bool(c.mnuSaveSlectedData_Click)},
            {"mnuSaveLog_Click", bool(c.mnuSaveLog_Click)},
            {"mnuExport_Click", bool(c.mnuExport_Click)},
            {"mnuPrintSetup_Click", bool(c.mnuPrintSetup_Click)},
            {"mnuPrint_Click", bool(c.mnuPrint_Click)},
            {"mnuClear_Click", bool(c.mnuClear_Click)},
            {"mnuLogName_Click", bool(c.mnuLogName_Click)},
            {"mnuAbout_Click", bool(c.mnuAbout_Click)},
            {"showMethodWindow", bool(c.showMethodWindow)},
            {"unloadMethodWindow", bool(c.unloadMethodWindow)},
            {"showNotesWindow", bool(c.showNotesWindow)},
            {"unloadNotesWindow", bool(c.unloadNotesWindow)},
            {"showDataRecovery", bool(c.showDataRecovery)},
            {"OpenChartFile", bool(c.OpenChartFile)},
        };
        for (const auto& [name, set] : hooks) QVERIFY2(set, name);
    }

    void toolbarButtonsOpenTheirWindowsAndAreReleasedOnClose() {
        TavrinApplication app(services());
        frmMain& w = app.window();
        // The toolbar's Print button opens the same Print window as the menu.
        QCOMPARE(openAndClose(w.toolButton(QStringLiteral("cmdPrint")), QStringLiteral("&Cancel")),
                 QStringLiteral("Print"));
        for (const char* key : {"cmdMethod", "cmdNotes"}) {
            QAction* button = w.toolButton(QString::fromLatin1(key));
            // A click presses the toggle first, then runs its handler.
            onModal([](QWidget* modal) { modal->close(); });
            button->trigger();
            QVERIFY2(!button->isChecked(), key);
            QVERIFY2(button->toolTip().startsWith(QStringLiteral("Show ")), key);
            QVERIFY2(QApplication::activeModalWidget() == nullptr, key);
        }
    }

    void printSetupAndPrintReachThePrinter() {
        TavrinApplication app(services());
        frmMain& w = app.window();
        // The printer dialog answers with zero copies, which the program reads back as its copy
        // count.
        printer.nextCopies = 0;  // no copies: the report is not printed
        w.menuItem(QStringLiteral("mnuPrintSetup"))->trigger();
        QCOMPARE(printer.shown, 1);
        QCOMPARE(printer.Copies(), int16_t{0});
        // The print dialog's own Print Setup button reaches the same printer.
        onModal([](QWidget* modal) {
            auto* dialog = qobject_cast<frmPrint*>(modal);
            QVERIFY(dialog != nullptr);
            // Print Setup inside the Print window reaches the same fake printer, so its shown
            // count goes from 1 to 2; OK then closes the window.
            dialog->cmdPrintSetup->click();
            dialog->cmdOk->click();
        });
        w.menuItem(QStringLiteral("mnuPrint"))->trigger();
        QCOMPARE(printer.shown, 2);
        QVERIFY(!app.printing().Choices.PrintCancelled);
    }

    void printSetupFailureIsReported() {
        TavrinApplication app(services());
        frmMain& w = app.window();
        // The fake printer dialog is set to fail; the window must turn this into exactly one
        // message box with the fixed text.
        printer.failWith = 28663;
        w.menuItem(QStringLiteral("mnuPrintSetup"))->trigger();
        QCOMPARE(ui.boxes.size(), size_t{1});
        QCOMPARE(ui.boxes[0].text, std::string("Cannot Load Print Setup dialog box."));
        // Put back, since the fake is shared with the later tests.
        printer.failWith = 0;
    }

    void exportWritesTheSelectedTabsChart() {
        QTemporaryDir dir;
        TavrinApplication app(services());
        frmMain& w = app.window();
        // Fills the first tab's chart with 120 points so the export has data to write.
        for (int i = 0; i < 120; ++i) QCOMPARE(w.Chart[0]->AddPoints(0.5f, 3.0f), int16_t{0});
        // The fake file dialog answers with this path when asked where to save.
        files.answer = (dir.path() + QStringLiteral("/run.txt")).toStdString();
        onModal([](QWidget* modal) {
            auto* dialog = qobject_cast<frmExport*>(modal);
            QVERIFY(dialog != nullptr);
            dialog->cmdExport->click();
        });
        w.menuItem(QStringLiteral("mnuExport"))->trigger();
        // Cleared so later file dialogs in the run do not get this path.
        files.answer.clear();
        QVERIFY(QFileInfo(dir.path() + QStringLiteral("/run.txt")).size() > 0);
        // The last file dialog shown is the one export asked with.
        QCOMPARE(files.shown.back().DialogTitle, std::string("Export Data Text File As..."));
    }

    void systemNameSetsTheTitle() {
        TavrinApplication app(services());
        frmMain& w = app.window();
        onModal([](QWidget* modal) {
            auto* dialog = qobject_cast<frmLogName*>(modal);
            QVERIFY(dialog != nullptr);
            // The name typed into the dialog is appended to the fixed title prefix and kept as the
            // log name.
            dialog->txtLogFileName->setText(QStringLiteral("Column 7"));
            dialog->cmdOKButton->click();
        });
        w.menuItem(QStringLiteral("mnuLogName"))->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tavrin MS - System: Column 7"));
        QCOMPARE(w.recorder().globals.LogName, std::string("Column 7"));
    }

    void aboutShowsTheSplashWithItsCloseButton() {
        FakeSettingsStore noSettings;
        frmStartup splash(noSettings, nullptr, failOnFault());
        splash.TimerLoadMain.stop();
        // After stopping the timer, its handler is run once by hand.
        splash.TimerLoadMain_Timer();
        TavrinApplication::Services s = services(splash);
        TavrinApplication app(s);
        frmMain& w = app.window();
        keepSystemName();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Waits until start-up is done and no modal is open, so the About handler cannot catch a
        // start-up window.
        QTRY_VERIFY(w.recorder().globals.InstanceNumber != 0 && QApplication::activeModalWidget() == nullptr);
        bool closeShown = false;
        bool overTheWindow = false;
        onModal([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(&splash));
            closeShown = splash.cmdClose->isVisible() && splash.cmdClose->text() == QStringLiteral("&Close");
            // Made before the main window, it is placed over it all the same.
            overTheWindow = splash.parentWidget() == &w && splash.isWindow() &&
                            w.frameGeometry().contains(splash.frameGeometry().center());
            splash.cmdClose->click();
        });
        w.menuItem(QStringLiteral("mnuAbout"))->trigger();
        QVERIFY(closeShown);
        QVERIFY(overTheWindow);
        // Close hides the splash rather than leaving it up.
        QVERIFY(!splash.isVisible());
    }

    // The application gives the About box back to whoever made it.
    void theAboutBoxOutlivesTheApplication() {
        FakeSettingsStore noSettings;
        frmStartup splash(noSettings, nullptr, failOnFault());
        splash.TimerLoadMain.stop();
        {
            TavrinApplication app(services(splash));
            // While the application lives, the splash belongs to its main window.
            QCOMPARE(splash.parentWidget(), &app.window());
        }
        // On destruction the application takes the splash back out of the window, so it is not
        // deleted along with its parent a second time, being a local made before the application.
        QCOMPARE(splash.parentWidget(), nullptr);
        QVERIFY(splash.isWindow());
    }
};

QTEST_MAIN(MainWindowCommandsTest)
#include "MainWindowCommandsTest.moc"
