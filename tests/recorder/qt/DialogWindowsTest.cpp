/*
 * Drives the recorder's modal windows (export, print, notes, method, system name and data
 * recovery) through their real widgets, backed by fakes and a real chart object. Each test queues
 * its actions with whileOpen, then opens the window; the actions run from inside the window's
 * event loop and close it with one of its own buttons, and the results are checked once the
 * opening call returns. One table of typed texts is sent through the print title, the notes and
 * the system name, to see which characters each of them keeps, drops or turns into "?".
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "dialogs/frmDataRecovery.h"
#include "dialogs/frmExport.h"
#include "dialogs/frmLogName.h"
#include "dialogs/frmMethod.h"
#include "dialogs/frmNotes.h"
#include "dialogs/frmPrint.h"
#include "fakes/FakeFaultReport.h"
#include "fakes/FakeBusyCursor.h"
#include "fakes/FakeDialogChart.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/FakeUi.h"
#include "core/registry/PosixRecorderFileSystem.h"
#include "pelomar/Pelomar.h"
#include "ui/PelomarHost.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

// Texts a user types, with the characters the code page cannot hold and the
// code-page bytes that are kept when the user lets them go.
struct TypedText {
    // Label passed to QVERIFY2 so a failing row can be named.
    const char* what;
    QString typed;
    // Each character the code page cannot hold, in the order typed; the last one is the letter the
    // print title's hint names.
    QStringList lost;
    // The expected bytes of the saved notes, one per kept character, with "?" for each lost one.
    std::string kept;
};

const TypedText kTexts[] = {
    {"ASCII", QStringLiteral("Run 7; pH 7.4"), {}, "Run 7; pH 7.4"},
    {"code-page letters", QStringLiteral("Caf\u00E9 \u00B5L \u00FC \u20AC \u00B1"), {},
     "Caf\xE9 \xB5L \xFC \x80 \xB1"},
    {"Greek", QStringLiteral("Enzyme \u03B1-amylase 5 \u00B5L"), {QStringLiteral("\u03B1")},
     "Enzyme ?-amylase 5 \xB5L"},
    {"CJK", QStringLiteral("\u4E2D sample"), {QStringLiteral("\u4E2D")}, "? sample"},
    {"emoji", QStringLiteral("ok \U0001F600"), {QStringLiteral("\U0001F600")}, "ok ?"},
    {"mixed", QStringLiteral("Enzyme \u03B1-amylase 5 \u00B5L; \u4E2D"),
     {QStringLiteral("\u03B1"), QStringLiteral("\u4E2D")}, "Enzyme ?-amylase 5 \xB5L; ?"},
};

// Types `text` letter by letter as a keyboard does; a surrogate pair comes
// in one key event.
void typeInto(QWidget* box, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate with a following unit is sent together with it as one letter; a lone
        // high surrogate at the end is sent alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, length);
        i += length - 1;
        // Only single ASCII characters get a real key code; every other letter goes by its text
        // with Key_unknown, as input methods deliver it.
        const auto key = letter.size() == 1 && letter.at(0).unicode() < 128 ? QTest::asciiToKey(letter.at(0).toLatin1())
                                                                            : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// The text without the characters that are lost.
QString withoutLost(const TypedText& t) {
    QString kept = t.typed;
    // QString::remove drops every occurrence, so a lost letter typed twice is gone both times.
    for (const QString& letter : t.lost) kept.remove(letter);
    return kept;
}

}  // namespace

// The windows run modally; each test acts from the event loop of the open
// window and closes it with one of its own buttons.
class DialogWindowsTest : public QObject {
    Q_OBJECT

    static void whileOpen(const std::function<void()>& act) { QTimer::singleShot(0, act); }

private slots:
    void exportWindowFollowsItsBoxesAndExportsThroughTheChart() {
        QTemporaryDir dir;
        pelomar::Pelomar chart;
        // Each added point must report 0; the 600 points give the 120 points and the 0.00 to 2.00
        // minute span read at sample rate 1.
        for (int i = 0; i < 600; ++i) QCOMPARE(chart.AddPoints(0.1f, 2.0f), int16_t{0});
        PelomarHost dialogChart(chart);
        FakeFileDialog files;
        files.answer = (dir.path() + QStringLiteral("/run.txt")).toStdString();
        FakeBusyCursor cursor;
        std::vector<int16_t> errors;
        // The callback collects any error codes, so the check after closing can require that there
        // were none.
        ExportLogic setup({dialogChart, files, cursor, [&](int16_t e) { errors.push_back(e); }}, 0.5f, 1.5f, '.');
        frmExport w(setup, failOnFault());
        whileOpen([&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Export Data"));
            QCOMPARE(w.cmbSamlingRate->count(), 15);
            QCOMPARE(w.cmbSamlingRate->currentText(), QStringLiteral("1"));
            QVERIFY(w.optDataRegion[1]->isChecked());
            QCOMPARE(w.optDataRegion[1]->text(),
                     QStringLiteral("All Data               (Time:  0.00  to  2.00  minutes) "));
            QCOMPARE(w.lblNumPoints->text(), QStringLiteral("120  data points"));
            w.chkMethod->click();
            QVERIFY(!w.optMethodPos[0]->isEnabled());
            // With UV, Cond, Events and Notes all unticked (Method already was), nothing is left
            // to export and the button is disabled; ticking UV again enables it.
            for (QCheckBox* box : {w.chkUV, w.chkCond, w.chkEvents, w.chkNotes}) box->click();
            QVERIFY(!w.cmdExport->isEnabled());
            w.chkUV->click();
            QVERIFY(w.cmdExport->isEnabled());
            w.optDataRegion[0]->click();
            w.cmbSamlingRate->setCurrentIndex(14);
            // After picking the first region and the last of the 15 rates, the total reads 300;
            // the file must then hold at least that many lines.
            QCOMPARE(w.lblTotal->text(), QStringLiteral("300  Data Points)"));
            w.cmdExport->click();
        });
        // showModal returns only after cmdExport closed the window, so the checks below see the
        // finished export.
        w.showModal();
        QVERIFY(!w.isVisible());
        QVERIFY(errors.empty());
        QFile out(dir.path() + QStringLiteral("/run.txt"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.readAll().count('\n') >= 300);
    }

    void printWindowKeepsTheMasterBoxInStepAndSetsTheTitle() {
        FakeDialogChart chart;
        chart.title = "Run 4";
        PrintChoices choices;
        PrintLogic setup(chart, choices, nullptr);
        frmPrint w(setup, failOnFault());
        whileOpen([&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Print"));
            QCOMPARE(w.txtTitel->text(), QStringLiteral("Run 4"));
            // The title starts out selected, so typing replaces it.
            QCOMPARE(w.txtTitel->selectedText(), QStringLiteral("Run 4"));
            w.chkUVTrace->click();
            w.chkCondTrace->click();
            w.chkEvents->click();
            // Unticking all three traces unticks the chromatogram box with them.
            QVERIFY(!w.chkChromotogram->isChecked());
            w.chkMethod->click();
            w.chkNotes->click();
            // With methods and notes also off nothing is left to print, so OK is disabled.
            QVERIFY(!w.cmdOk->isEnabled());
            // Ticking the chromatogram box ticks every trace again; unticking only Cond afterwards
            // leaves it ticked, as PrintChromotogram shows after closing.
            w.chkChromotogram->click();
            QVERIFY(w.chkUVTrace->isChecked() && w.chkCondTrace->isChecked() && w.chkEvents->isChecked());
            w.chkCondTrace->click();
            w.txtTitel->setText(QStringLiteral("Run 4b"));
            w.cmdOk->click();
        });
        w.showModal();
        QVERIFY(!choices.PrintCancelled);
        // The expected option for this mix of boxes, compared as given.
        QCOMPARE(choices.PrintOption, 5);
        QVERIFY(choices.PrintChromotogram && !choices.PrintMethods && !choices.PrintNotes);
        QCOMPARE(chart.title, std::string("Run 4b"));
    }

    // A title made from a file's name keeps that name's letters; a letter
    // typed or pasted that the code page lacks is refused with a hint.
    void aTitleFromAFileNameKeepsItsLettersAndTypedOnesKeepTheCodePage() {
        const struct {
            const char* preset;  // the chart's title, UTF-8
            QString pasted;
            QString shown;  // the box's text after the paste
            QString hint;   // empty: none
        } cases[] = {
            {"\xCE\x94-run", QStringLiteral(" \u0394 2"), QStringLiteral("\u0394-run \u0394 2"), QString()},
            {"\xCE\x94-run", QStringLiteral(" \u03A9 \u0394"), QStringLiteral("\u0394-run"),
             QStringLiteral("The title cannot hold \u03A9: only Western European letters and signs.")},
            {"Run 4", QStringLiteral(" \u00F6 \u20AC \u0394\u200B \U0001F600"), QStringLiteral("Run 4"),
             QStringLiteral("The title cannot hold \u0394 U+200B \U0001F600: only Western European letters and "
                            "signs.")},
        };
        // Case 1: a letter the title already holds may be pasted again. Case 2: one refused letter
        // drops the whole paste, and the hint names only that letter. Case 3: letters the code
        // page holds are not named, and the invisible U+200B is named by its code.
        for (const auto& c : cases) {
            FakeDialogChart chart;
            chart.title = c.preset;
            PrintChoices choices;
            PrintLogic setup(chart, choices, nullptr);
            frmPrint w(setup, failOnFault());
            QString shown;
            QString hint;
            whileOpen([&] {
                shown = w.txtTitel->text();
                // Moves the cursor to the end without selecting, so the paste is added after the
                // title and does not replace it.
                w.txtTitel->end(false);
                w.txtTitel->insert(c.pasted);
                // The hint is read while the window is still open, before OK can hide it.
                hint = QToolTip::isVisible() ? QToolTip::text() : QString();
                w.cmdOk->click();
            });
            w.showModal();
            QCOMPARE(shown, QString::fromUtf8(c.preset));
            QCOMPARE(hint, c.hint);
            QCOMPARE(QString::fromStdString(chart.title), c.shown);
            // Hides the hint so the next case can't read this one's tooltip.
            QToolTip::hideText();
        }
    }

    void typedTextsThroughThePrintTitle() {
        for (const TypedText& t : kTexts) {
            FakeDialogChart chart;
            chart.title = "Run 4";
            PrintChoices choices;
            PrintLogic setup(chart, choices, nullptr);
            frmPrint w(setup, failOnFault());
            QString held;
            QString hint;
            whileOpen([&] {
                // Each lost letter is refused on its own, so the box keeps everything else; with
                // the mixed row the hint shows the CJK letter, the last refused.
                typeInto(w.txtTitel, t.typed);  // over the selected title
                held = w.txtTitel->text();
                hint = QToolTip::isVisible() ? QToolTip::text() : QString();
                w.cmdOk->click();
            });
            w.showModal();
            QVERIFY2(held == withoutLost(t), t.what);
            // Typed one by one, the hint names the last letter refused.
            QCOMPARE(hint, t.lost.isEmpty() ? QString()
                                            : QStringLiteral("The title cannot hold %1: only Western European "
                                                             "letters and signs.")
                                                  .arg(t.lost.last()));
            QCOMPARE(chart.title, withoutLost(t).toStdString());
            QToolTip::hideText();
        }
    }

    // The notes tell which characters would become "?" before they are
    // kept; the saved file holds the code-page bytes.
    void typedTextsThroughTheNotes() {
        for (const TypedText& t : kTexts) {
            QTemporaryDir dir;
            pelomar::Pelomar chart;
            PelomarHost notesChart(chart);
            modGlobas g;
            // Index 1 is the chart whose saved flag is later expected to be cleared.
            g.CurrentChart = 1;
            g.Saved.fill(true);
            FakeUi ui;
            // Ok accepts the warning, so the notes are kept, with "?" for the lost letters.
            ui.answer = UiServices::Answer::Ok;
            NotesLogic editor(notesChart, g, ui, nullptr);
            frmNotes w(editor, failOnFault());
            whileOpen([&] {
                // Pasted in one piece, so all lost letters come up in one box, joined by spaces.
                w.txtNotes->insertPlainText(t.typed);
                w.cmdOK->click();
            });
            w.showModal();
            if (t.lost.isEmpty()) {
                QVERIFY2(ui.boxes.empty(), t.what);
            } else {
                QCOMPARE(ui.boxes.size(), size_t(1));
                QCOMPARE(QString::fromStdString(ui.boxes[0].text),
                         QStringLiteral("These characters cannot be kept in the notes: %1\rThey will be stored as "
                                        "\"?\".")
                             .arg(t.lost.join(QLatin1Char(' '))));
                QCOMPARE(ui.boxes[0].buttons, UiServices::Buttons::OkCancel);
            }
            QVERIFY(!g.Saved[1]);
            const QString file = dir.filePath(QStringLiteral("notes.chd"));
            // The real chart writes the file, so the check covers the stored bytes and not only
            // the string in memory.
            QVERIFY(chart.SaveToFile(file.toStdString()));
            QFile saved(file);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray bytes = saved.readAll();
            // Two bytes, low one first: for the ASCII row 13 and 0 give a length of 13, the 13
            // bytes of "Run 7; pH 7.4".
            const auto length = static_cast<qsizetype>(static_cast<uint8_t>(bytes[136]) |
                                                       static_cast<uint8_t>(bytes[137]) << 8);
            QCOMPARE(bytes.mid(138, length).toStdString(), t.kept);
        }
    }

    void notesGoBackToTheTextWhenTheLossIsRefused() {
        FakeDialogChart chart;
        // The stored notes already hold "?" where the letter was lost, so typing the letter back
        // leaves the same bytes but still counts as a loss.
        chart.notes = "Enzyme ?-amylase";
        modGlobas g;
        FakeUi ui;
        ui.answer = UiServices::Answer::Cancel;
        NotesLogic editor(chart, g, ui, nullptr);
        frmNotes w(editor, failOnFault());
        const std::string lost = "These characters cannot be kept in the notes: \xCE\xB1\rThey will be stored as \"?\".";
        whileOpen([&] {
            // Typed over the "?": the bytes stay the same, the letter would not.
            w.txtNotes->setPlainText(QStringLiteral("Enzyme \u03B1-amylase"));
            w.cmdOK->click();
            // Cancel on the warning keeps the window open with the typed text as it was.
            QVERIFY(w.isVisible());
            QCOMPARE(ui.boxes.size(), size_t(1));
            QCOMPARE(ui.boxes[0].text, lost);
            QCOMPARE(w.txtNotes->toPlainText(), QStringLiteral("Enzyme \u03B1-amylase"));
            // Changed, the close box asks first; its Yes still tells.
            w.txtNotes->setPlainText(QStringLiteral("Enzyme \u03B1-amylase, 2 mg"));
            // Closing with changed notes asks first; Cancel keeps the window open.
            w.close();
            QVERIFY(w.isVisible());
            QCOMPARE(ui.boxes.size(), size_t(2));
            ui.answer = UiServices::Answer::Yes;
            w.close();
        });
        w.showModal();
        QVERIFY(!w.isVisible());
        // Boxes three and four: the Yes to the save question, then the loss warning again, which
        // Yes also accepts, so the notes are stored once, with "?".
        QCOMPARE(ui.boxes.size(), size_t(4));
        QCOMPARE(ui.boxes[2].text, std::string("Your notes have been changed\rSave changes ?"));
        QCOMPARE(ui.boxes[3].text, lost);
        QCOMPARE(chart.notes, std::string("Enzyme ?-amylase, 2 mg"));
        QCOMPARE(chart.noteUpdates, 1);
    }

    void notesWindowKeepsEditsWithTheSystemsLineBreaks() {
        FakeDialogChart chart;
        chart.notes = "line 1\r\nline 2";
        modGlobas g;
        g.CurrentChart = 1;
        g.Saved.fill(true);
        FakeUi ui;
        int releases = 0;
        NotesLogic editor(chart, g, ui, [&] { ++releases; });
        frmNotes w(editor, failOnFault());
        whileOpen([&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Notes"));
            // Stored CRLF line breaks show as single newlines and are written back as CRLF.
            QCOMPARE(w.txtNotes->toPlainText(), QStringLiteral("line 1\nline 2"));
            w.txtNotes->appendPlainText(QStringLiteral("line 3"));
            w.cmdOK->click();
        });
        w.showModal();
        QCOMPARE(chart.notes, std::string("line 1\r\nline 2\r\nline 3"));
        QVERIFY(!g.Saved[1]);
        // The release callback runs once, on OK.
        QCOMPARE(releases, 1);
        QVERIFY(ui.boxes.empty());
    }

    void notesWindowStaysOpenWhenTheQuestionIsCancelled() {
        FakeDialogChart chart;
        modGlobas g;
        FakeUi ui;
        ui.answer = UiServices::Answer::Cancel;
        NotesLogic editor(chart, g, ui, nullptr);
        frmNotes w(editor, failOnFault());
        whileOpen([&] {
            w.txtNotes->setPlainText(QStringLiteral("draft"));
            w.close();
            // Both the close box and Cancel ask about the unsaved draft; each Cancel answer keeps
            // the window open, which is why two boxes are counted.
            QVERIFY(w.isVisible());
            w.cmdCancel->click();
            QVERIFY(w.isVisible());
            QCOMPARE(ui.boxes.size(), size_t{2});
            // No throws the draft away, so the window closes and the notes are never updated.
            ui.answer = UiServices::Answer::No;
            w.cmdCancel->click();
        });
        w.showModal();
        QVERIFY(!w.isVisible());
        QCOMPARE(chart.noteUpdates, 0);
    }

    void methodWindowShowsTheListInFixedPitchAndReleasesItsButton() {
        FakeDialogChart chart;
        chart.methods = "0.0 Start\r\n2.5 Wash\r\n";
        int releases = 0;
        frmMethod w(chart, [&] { ++releases; }, failOnFault());
        whileOpen([&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Method"));
            // CRLF from the chart shows as plain newlines.
            QCOMPARE(w.txtMethod->toPlainText(), QStringLiteral("0.0 Start\n2.5 Wash\n"));
            QCOMPARE(w.txtMethod->font().family(), QStringLiteral("Courier New"));
            QCOMPARE(w.cmdClose->text(), QStringLiteral("&OK"));
            // Escape closes the window like cmdClose and releases once.
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        w.showModal();
        QVERIFY(!w.isVisible());
        QCOMPARE(releases, 1);
    }

    void systemNameWindowTakesOnlyNameKeys() {
        modGlobas g;
        g.LogName = "Default";
        FakeUi ui;
        std::string caption;
        int registryWrites = 0;
        LogNameLogic entry({g, ui, [&](const std::string& c) { caption = c; }, [&] { ++registryWrites; }});
        frmLogName w(entry);
        whileOpen([&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Enter Vestrel Kado System Name"));
            QCOMPARE(w.txtLogFileName->selectedText(), QStringLiteral("Default"));
            // The hyphen and underscore are refused with one beep each; letters, digits and the
            // space stay.
            QTest::keyClicks(w.txtLogFileName, QStringLiteral("Kado-2_b c"));
            QCOMPARE(w.txtLogFileName->text(), QStringLiteral("Kado2b c"));
            QCOMPARE(ui.beeps, 2);
            w.txtLogFileName->clear();
            QVERIFY(!w.cmdOKButton->isEnabled());
            // 26 letters are typed but only 25 fit.
            QTest::keyClicks(w.txtLogFileName, QString(26, QLatin1Char('x')));
            QCOMPARE(w.txtLogFileName->text().size(), 25);
            w.cmdOKButton->click();
        });
        // The menu handler opens the window modally; the name, the caption and one registry write
        // follow the OK.
        w.mnuLogName_Click();
        QCOMPARE(g.LogName, std::string(25, 'x'));
        QCOMPARE(caption, "Tavrin MS - System: " + std::string(25, 'x'));
        QCOMPARE(registryWrites, 1);
    }

    // Only digits, letters and spaces reach the system name; anything else
    // beeps, as the window's label says.
    void typedTextsThroughTheSystemName() {
        for (const TypedText& t : kTexts) {
            modGlobas g;
            FakeUi ui;
            LogNameLogic entry({g, ui, [](const std::string&) {}, [] {}});
            frmLogName w(entry);
            QString expected;
            for (const QChar c : t.typed)
                if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char(' ')) expected += c;
            whileOpen([&] {
                w.txtLogFileName->clear();
                typeInto(w.txtLogFileName, t.typed);
                QCOMPARE(w.txtLogFileName->text(), expected);
                // Compares code units, so any dropped character, an emoji included, must give at
                // least one beep.
                QVERIFY2((ui.beeps > 0) == (expected.size() < t.typed.size()), t.what);
                w.cmdOKButton->click();
            });
            w.mnuLogName_Click();
            QCOMPARE(g.LogName, expected.toStdString());
            // Pasted, the same characters go.
            const int beeps = ui.beeps;
            QString pasted;
            whileOpen([&] {
                w.txtLogFileName->clear();
                // insert stands for a paste; the same characters are removed, and the window is
                // then left with Cancel.
                w.txtLogFileName->insert(t.typed);
                pasted = w.txtLogFileName->text();
                w.cmdCancelButton->click();
            });
            w.mnuLogName_Click();
            QCOMPARE(pasted, expected);
            QCOMPARE(ui.beeps > beeps, expected.size() < t.typed.size());
        }
    }

    void recoveryWindowEnablesRecoverWithATick() {
        QTemporaryDir dir;
        // A Log folder holding one numbered instance with its backup files is the one entry the
        // registry offers.
        QDir(dir.path()).mkpath(QStringLiteral("Log/417"));
        QFile(dir.path() + QStringLiteral("/Log/417/TLog.bak")).open(QIODevice::WriteOnly);
        QFile(dir.path() + QStringLiteral("/Log/417/DLog1.bak")).open(QIODevice::WriteOnly);
        modGlobas g;
        FakeUi ui;
        pelomar::Pelomar logChart;
        PelomarHost recorderChart(logChart);
        PosixRecorderFileSystem files;
        FakeSettingsStore settings;
        InstanceRegistry registry({settings, files, ui, recorderChart}, g, dir.path().toStdString(), false);
        std::vector<std::string> saved;
        DataRecoveryLogic recovery({g, ui, registry, [&] {
                                   g.LogSaved = true;
                                   saved.push_back(g.LogName);
                               }});
        frmDataRecovery w(recovery, failOnFault());
        whileOpen([&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Tavrin - Recover Data"));
            QCOMPARE(w.lstLogFiles->count(), 1);
            // No name is known for instance 417, so the entry is listed by its number.
            QCOMPARE(w.lstLogFiles->item(0)->text(), QStringLiteral("  Unknown Log File 417"));
            QVERIFY(!w.cmdRecoverButton->isEnabled());
            // Ticking the entry, not selecting it, is what enables Recover.
            w.lstLogFiles->item(0)->setCheckState(Qt::Checked);
            QVERIFY(w.cmdRecoverButton->isEnabled());
            w.cmdRecoverButton->click();
        });
        w.OfferRecovery();
        QVERIFY(!w.isVisible());
        // The save callback ran once, with the log name set to the instance number.
        QCOMPARE(saved, std::vector<std::string>{"417"});
        // After recovery the instance's backup file is gone.
        QVERIFY(!QFile::exists(dir.path() + QStringLiteral("/Log/417/TLog.bak")));
    }
};

QTEST_MAIN(DialogWindowsTest)
#include "DialogWindowsTest.moc"
