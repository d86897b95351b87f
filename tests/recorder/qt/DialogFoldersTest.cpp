// The real file dialogs open where the user last chose a file of the same
// kind, remembered in a real settings file; at first in the desktop's
// documents folder, else home; never in the working folder.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "core/DialogFolders.h"
#include "platform/DocumentsFolder.h"
#include "platform/SettingsFile.h"
#include "qt/ModalWindows.h"
#include "ui/QtFileDialog.h"

using namespace tavrin::test;
using Kind = tavrin::FileDialog::Kind;

namespace {

// The next file dialog: notes the folder it opened in, then chooses `name`
// in `folder`, or is cancelled when `name` is empty.
void answerDialog(QString* openedIn, const QString& folder, const QString& name) {
    // onModal is handed the action before the dialog is shown, so the action runs once the dialog
    // is up and while it is still modal.
    onModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // Any other modal window is closed without noting a folder, so openedIn keeps its earlier
        // value and the comparison that follows fails instead of hanging.
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        *openedIn = dialog->directory().absolutePath();
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        // The name box is found by its object name; if the dialog has no such box it is rejected,
        // not accepted with an empty name.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr) {
            dialog->reject();
            return;
        }
        edit->setText(name);
        static_cast<QDialog*>(dialog)->accept();  // the Save or Open button
    });
}

}  // namespace

class DialogFoldersTest : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;
    // Canonical paths, so they compare equal to the absolute paths the dialogs report even when
    // the temporary folder lies under a symbolic link.
    QString home, documents, runs, logs;
    // The environment values replaced in initTestCase, put back by cleanupTestCase.
    QByteArray oldHome, oldConfig;

    // Rewrites the whole user-dirs.dirs file under the scratch config folder with one line, which
    // XDG_CONFIG_HOME points the lookup at.
    void writeUserDirs(const QString& documentsLine) {
        QFile f(scratch.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(documentsLine.toUtf8() + '\n');
    }

    // Arms answerDialog before showing, so the modal dialog is answered from inside ShowSave or
    // ShowOpen; with no name the dialog is cancelled, so nothing new is remembered.
    QString shownFolder(tavrin::FileDialog& dialogs, Kind kind, bool save, const QString& chooseIn = {},
                        const QString& name = {}) {
        QString openedIn;
        answerDialog(&openedIn, chooseIn, name);
        tavrin::FileDialog::Settings s;
        s.DialogTitle = "Folders";
        s.Filter = "All Files(*.*)|*.*";
        s.FileKind = kind;
        if (save) {
            dialogs.ShowSave(s);
        } else {
            dialogs.ShowOpen(s);
        }
        return openedIn;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        const QDir root(scratch.path());
        for (const char* f : {"home/Papers", "config", "data/runs", "data/logs"}) QVERIFY(root.mkpath(QString::fromLatin1(f)));
        // canonicalPath needs the folder to exist, so it is taken only after mkpath.
        home = QDir(root.filePath(QStringLiteral("home"))).canonicalPath();
        documents = home + QStringLiteral("/Papers");
        runs = QDir(root.filePath(QStringLiteral("data/runs"))).canonicalPath();
        logs = QDir(root.filePath(QStringLiteral("data/logs"))).canonicalPath();
        // An empty file in runs that aNameWithAFolderOpensInIt passes as the initial name.
        QFile file(runs + QStringLiteral("/day.chd"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        oldHome = qgetenv("HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", scratch.filePath(QStringLiteral("config")).toUtf8());
        // If the working folder were home, a dialog falling back to it could pass the home check
        // by chance.
        QVERIFY(QDir::currentPath() != home);
    }
    void cleanupTestCase() {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }

    void theDefaultIsTheDocumentsFolderElseHome() {
        writeUserDirs(QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Papers\""));
        QCOMPARE(QString::fromStdString(tavrin::documentsFolder()), documents);
        // Named but not there.
        writeUserDirs(QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Gone\""));
        QCOMPARE(QString::fromStdString(tavrin::documentsFolder()), home);
        // Puts the Papers line back, because the later tests expect the documents folder to be
        // Papers.
        writeUserDirs(QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/Papers\""));
    }

    void eachKindOpensWhereItsLastFileWasChosenAcrossStarts() {
        const std::string settingsPath = scratch.filePath(QStringLiteral("config/settings.ini")).toStdString();
        tavrin::QtFileDialog qt;
        {
            tavrin::SettingsFile settings(settingsPath);
            tavrin::DialogFolders dialogs({qt, settings, tavrin::folderExists, tavrin::documentsFolder});
            // None chosen yet.
            QCOMPARE(shownFolder(dialogs, Kind::Data, false), documents);
            // A save of a data file and an opened log.
            QCOMPARE(shownFolder(dialogs, Kind::Data, true, runs, QStringLiteral("new.chd")), documents);
            QCOMPARE(shownFolder(dialogs, Kind::Data, false), runs);
            // A log opens in documents, not runs: each kind remembers its own folder.
            QCOMPARE(shownFolder(dialogs, Kind::Log, true, logs, QStringLiteral("night.chl")), documents);
            QCOMPARE(shownFolder(dialogs, Kind::Export, true), documents);
        }
        {
            // The next start.
            tavrin::SettingsFile settings(settingsPath);
            tavrin::DialogFolders dialogs({qt, settings, tavrin::folderExists, tavrin::documentsFolder});
            // A new SettingsFile on the same path reads back what the first start wrote, so both
            // kinds reopen where they were last chosen.
            QCOMPARE(shownFolder(dialogs, Kind::Data, false), runs);
            QCOMPARE(shownFolder(dialogs, Kind::Log, false), logs);
            QCOMPARE(QString::fromStdString(settings.GetSetting("Options", "LastDataFolder", "")), runs);
        }
        {
            // The folder was removed since.
            QVERIFY(QDir(logs).removeRecursively());
            tavrin::SettingsFile settings(settingsPath);
            tavrin::DialogFolders dialogs({qt, settings, tavrin::folderExists, tavrin::documentsFolder});
            // The remembered log folder no longer exists, so the default is used instead.
            QCOMPARE(shownFolder(dialogs, Kind::Log, false), documents);
        }
    }

    // An initial name with a folder of its own opens there, whatever the
    // remembered folder.
    void aNameWithAFolderOpensInIt() {
        tavrin::QtFileDialog qt;
        QString openedIn;
        answerDialog(&openedIn, {}, {});
        tavrin::FileDialog::Settings s;
        s.FileName = (runs + QStringLiteral("/day.chd")).toStdString();
        s.InitDir = documents.toStdString();
        // The dialog is called directly, without DialogFolders; the folder of FileName wins over
        // InitDir, and the dialog is then cancelled.
        qt.ShowSave(s);
        QCOMPARE(openedIn, runs);
    }
};

QTEST_MAIN(DialogFoldersTest)
#include "DialogFoldersTest.moc"
