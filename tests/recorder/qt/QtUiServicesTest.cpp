/*
 * Tests the Qt message-box service by driving real QMessageBox dialogs instead of a fake. onBox
 * hands onModal a callback for the next modal window, armed before the blocking messageBox call,
 * because that call does not return until the box is answered. The callback records what the box
 * shows into a Seen, performs the scripted Escape, Close and Enter acts, and notes after each
 * whether the box is still open. It then clicks a chosen button if the box is still up. The last
 * test runs the application's exit path, where a polling timer answers the first question and arms
 * onBox for the second.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QtTest>

#include "fakes/FakeClock.h"
#include "fakes/FakeErrorLog.h"
#include "frmMain.h"
#include "qt/AppFakes.h"
#include "qt/ModalWindows.h"
#include "ui/QtUiServices.h"

using namespace tavrin::test;
using Answer = tavrin::UiServices::Answer;
using Buttons = tavrin::UiServices::Buttons;
using Icon = tavrin::UiServices::Icon;

// Registers the enums with the meta-type system so QTest data columns can hold them and QFETCH can
// read them back.
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(Answer)

namespace {

// What the user does to the next box.
enum class Act { Escape, Close, Enter };

// Filled in by the onBox callback; open stays false if no QMessageBox appeared, so tests check it
// before trusting the other fields.
struct Seen {
    bool open = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QWidget* parent = nullptr;
    QString defaultButton;
    // Still open after each act.
    std::vector<bool> stayed;
};

// Looks the answer up in a five-entry table and returns the box's standard button for it; returns
// nullptr for an answer not in the table or a button the box does not have.
QAbstractButton* buttonOf(QMessageBox* box, Answer a) {
    const std::pair<Answer, QMessageBox::StandardButton> map[] = {{Answer::Ok, QMessageBox::Ok},
                                                                   {Answer::Cancel, QMessageBox::Cancel},
                                                                   {Answer::Yes, QMessageBox::Yes},
                                                                   {Answer::No, QMessageBox::No},
                                                                   {Answer::Retry, QMessageBox::Retry}};
    for (const auto& [answer, button] : map)
        if (answer == a) return box->button(button);
    return nullptr;
}

// On the next box: note what it shows, do `acts` one by one, then click
// `click` if it is still open.
void onBox(Seen& seen, std::vector<Act> acts, std::optional<Answer> click) {
    // seen is captured by reference and acts and click by value; the Seen must outlive the box,
    // which holds because the box closes before the blocking messageBox call in the test returns.
    onModal([&seen, acts, click](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Any other modal window is ignored, leaving seen untouched.
        if (box == nullptr) return;
        seen.open = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.parent = box->parentWidget();
        // Mnemonic ampersands are stripped so captions compare as plain "OK", "Cancel" and so on.
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove(QLatin1Char('&'));
        if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text().remove(QLatin1Char('&'));
        // Stops at the first act that finds the box closed, so stayed holds one entry per act
        // performed; a box closed by its first act gives {false}.
        for (Act act : acts) {
            if (!box->isVisible()) break;
            switch (act) {
            case Act::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case Act::Close: box->close(); break;
            case Act::Enter: QTest::keyClick(box, Qt::Key_Return); break;
            }
            // Lets the key or close event take effect before visibility is sampled.
            QCoreApplication::processEvents();
            seen.stayed.push_back(box->isVisible());
        }
        // With std::nullopt nothing is clicked, and the box must be answered by the acts or by
        // someone else.
        if (click && box->isVisible()) buttonOf(box, *click)->click();
    });
}

}  // namespace

// The message boxes over QMessageBox, driven over the whole interface: every
// button set answered by each of its buttons, by Esc and by the close button.
class QtUiServicesTest : public QObject {
    Q_OBJECT

    FakeErrorLog errorLog;
    FakeClock clock;

private slots:
    // Ten rows: every button set answered by each of its buttons, with the captions the box should
    // show.
    void eachButtonAnswersAsItSays_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QStringList>("shown");
        const QStringList ok{"OK"}, okCancel{"OK", "Cancel"}, yesNo{"Yes", "No"}, yesNoCancel{"Yes", "No", "Cancel"},
            retryCancel{"Retry", "Cancel"};
        QTest::newRow("Ok") << Buttons::Ok << Answer::Ok << ok;
        QTest::newRow("OkCancel Ok") << Buttons::OkCancel << Answer::Ok << okCancel;
        QTest::newRow("OkCancel Cancel") << Buttons::OkCancel << Answer::Cancel << okCancel;
        QTest::newRow("YesNo Yes") << Buttons::YesNo << Answer::Yes << yesNo;
        QTest::newRow("YesNo No") << Buttons::YesNo << Answer::No << yesNo;
        QTest::newRow("YesNoCancel Yes") << Buttons::YesNoCancel << Answer::Yes << yesNoCancel;
        QTest::newRow("YesNoCancel No") << Buttons::YesNoCancel << Answer::No << yesNoCancel;
        QTest::newRow("YesNoCancel Cancel") << Buttons::YesNoCancel << Answer::Cancel << yesNoCancel;
        QTest::newRow("RetryCancel Retry") << Buttons::RetryCancel << Answer::Retry << retryCancel;
        QTest::newRow("RetryCancel Cancel") << Buttons::RetryCancel << Answer::Cancel << retryCancel;
    }

    void eachButtonAnswersAsItSays() {
        QFETCH(Buttons, buttons);
        QFETCH(Answer, answer);
        QFETCH(QStringList, shown);
        QWidget parent;
        tavrin::QtUiServices ui(&parent);
        Seen seen;
        // No acts; the box is answered straight away by clicking the row's button.
        onBox(seen, {}, answer);
        // The text mixes "\r\n" and a lone "\r"; both must come out as "\n" in the shown text.
        QCOMPARE(ui.messageBox("First line\r\nsecond\rthird", "A title", buttons, Icon::Question), answer);
        QVERIFY(seen.open);
        QCOMPARE(seen.title, QStringLiteral("A title"));
        QCOMPARE(seen.text, QStringLiteral("First line\nsecond\nthird"));
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.parent, &parent);
        // Captions are compared as sorted lists, so the order in which the box lays out its
        // buttons does not matter.
        std::sort(shown.begin(), shown.end());
        seen.buttons.sort();
        QCOMPARE(seen.buttons, shown);
    }

    // Esc and the close button give Cancel where there is one, OK on a lone
    // OK; a Yes/No question stays until Yes or No is pressed.
    void escapeAndCloseAnswerOnlyWhereTheBoxHasACancel_data() {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<Answer>("answer");
        for (bool escape : {true, false}) {
            const char* how = escape ? "Esc" : "close";
            QTest::addRow("Ok %s", how) << Buttons::Ok << escape << false << Answer::Ok;
            QTest::addRow("OkCancel %s", how) << Buttons::OkCancel << escape << false << Answer::Cancel;
            QTest::addRow("YesNoCancel %s", how) << Buttons::YesNoCancel << escape << false << Answer::Cancel;
            QTest::addRow("RetryCancel %s", how) << Buttons::RetryCancel << escape << false << Answer::Cancel;
            // Esc and close do not answer a YesNo box; the row expects it to stay and then take
            // the Yes click armed in the test.
            QTest::addRow("YesNo %s", how) << Buttons::YesNo << escape << true << Answer::Yes;
        }
    }

    void escapeAndCloseAnswerOnlyWhereTheBoxHasACancel() {
        QFETCH(Buttons, buttons);
        QFETCH(bool, escape);
        QFETCH(bool, stays);
        QFETCH(Answer, answer);
        // No parent widget here, unlike the first test.
        tavrin::QtUiServices ui;
        Seen seen;
        const Act act = escape ? Act::Escape : Act::Close;
        // A box that stays is then answered Yes by its button.
        onBox(seen, {act, act}, Answer::Yes);
        QCOMPARE(ui.messageBox("Sure?", "", buttons, Icon::None), answer);
        // front() exists because the box is open when the first act is tried; for the rows that
        // close, that first act is the one that closes it.
        QCOMPARE(seen.stayed.front(), stays);
        // A box that stays must survive both acts, so stayed is {true, true}.
        if (stays) QCOMPARE(seen.stayed, (std::vector<bool>{true, true}));
    }

    void theNamedDefaultTakesEnter() {
        tavrin::QtUiServices ui;
        for (Answer d : {Answer::No, Answer::Yes}) {
            Seen seen;
            // Only Enter and no click, so the answer must come from the default button.
            onBox(seen, {Act::Enter}, std::nullopt);
            QCOMPARE(ui.messageBoxWithDefault("Exit?", "Data is not saved", Buttons::YesNo, Icon::Exclamation, d), d);
            QCOMPARE(seen.defaultButton, d == Answer::No ? QStringLiteral("No") : QStringLiteral("Yes"));
            // Icon::Exclamation is shown as QMessageBox::Warning.
            QCOMPARE(seen.icon, QMessageBox::Warning);
        }
        // The same Seen is reused for both boxes; each box overwrites icon, so each check reads
        // the box just shown.
        Seen seen;
        onBox(seen, {}, Answer::Ok);
        ui.messageBox("Stop.", "", Buttons::Ok, Icon::Critical);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        onBox(seen, {}, Answer::Ok);
        ui.messageBox("Note.", "", Buttons::Ok, Icon::Information);
        QCOMPARE(seen.icon, QMessageBox::Information);
        // Called only to run it; nothing is observed.
        ui.beep();
    }

    // Both questions at exit, asked by the real boxes: Esc and the close
    // button leave the program running with its backup logs; No to the
    // second keeps the window open.
    void theExitQuestionsWaitForAnAnswer() {
        AppFakes fakes;
        tavrin::QtUiServices ui;
        TavrinApplication app(fakes.services(fakes.port, ui, errorLog, clock));
        frmMain& w = app.window();
        // Parenting the service to the main window is what makes the exit question's parent &w,
        // checked at the end.
        ui.setParent(&w);
        QVERIFY(w.Form_Load());
        keepSystemName();
        w.show();
        // Waits until startup has assigned an instance number; the end of the test checks that it
        // is kept.
        QTRY_VERIFY(w.recorder().globals.InstanceNumber != 0);
        // Thirty points give the log chart data, so saving the log has something to do.
        for (int i = 0; i < 30; ++i) w.Chart[frmMain::kLogChart]->AddPoints(0.01f * static_cast<float>(i), 2.0f);
        w.recorder().globals.LogOn = true;
        w.logging().TimerSaveLog_Timer();
        QVERIFY(w.mnuSaveLog->isEnabled());
        // Clears Saved[0] so closing has unsaved state to ask about.
        w.recorder().globals.Saved[0] = false;
        const QString folder = QString::fromStdString(w.recorder().globals.LogPath);
        QVERIFY(QFileInfo(folder).isDir());
        bool ended = false;
        // Both commands are replaced by flags, so the test sees whether exit or saving would run
        // without either of them happening.
        w.commands.endProgram = [&] { ended = true; };
        bool saveLogAsked = false;
        w.commands.mnuSaveLog_Click = [&] { saveLogAsked = true; };

        Seen saveLog, exitWithoutSave;
        // No click: the first box must stay through Esc, Close and Esc, and is left for the
        // polling timer to answer.
        onBox(saveLog, {Act::Escape, Act::Close, Act::Escape}, std::nullopt);
        // The second box comes after the first is answered.
        auto* second = pollingTimer();
        // Waits until the first box has taken all three acts, then finds it as the active modal
        // widget by its text. It arms onBox for the second box before clicking No, since No brings
        // up the second box modally.
        connect(second, &QTimer::timeout, second, [&, second] {
            if (!saveLog.open || saveLog.stayed.size() < 3) return;
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box->text() != saveLog.text) return;
            second->stop();
            onBox(exitWithoutSave, {Act::Escape, Act::Close}, Answer::No);
            buttonOf(box, Answer::No)->click();
        });
        // Polls every 10 ms until the first box is answered.
        second->start(10);
        // close() returns false because the close was refused.
        QVERIFY(!w.close());

        QCOMPARE(saveLog.text, QStringLiteral("Do you want to save the LOG file before exiting "));
        QCOMPARE(saveLog.stayed, (std::vector<bool>{true, true, true}));
        QVERIFY(!saveLogAsked);
        QVERIFY(exitWithoutSave.text.endsWith(QStringLiteral("Exit without save?")));
        QCOMPARE(exitWithoutSave.stayed, (std::vector<bool>{true, true}));
        QCOMPARE(exitWithoutSave.parent, &w);
        QVERIFY(!ended);
        QVERIFY(w.isVisible());
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(w.recorder().globals.InstanceNumber != 0);
    }
};

QTEST_MAIN(QtUiServicesTest)
#include "QtUiServicesTest.moc"
