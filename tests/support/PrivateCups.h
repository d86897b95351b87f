#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

// A print server of the test's own: cupsd on a socket in a temporary folder
// that also holds its configuration, spool, logs and the PDFs its cups-pdf
// queues write; CUPS_SERVER points the test process and its children at it.
// cups-pdf reads its configuration from a fixed folder, so the server runs
// in a mount namespace where that folder is the test's: the system's print
// server and its files stay untouched. This needs root (as in CI).
class PrivateCups {
public:
    // Starts the server; error() says why when it did not. One a test
    // program: the client library of the process keeps its first server.
    PrivateCups() : dir_(QStringLiteral("/tmp/tavrin-cups-XXXXXX")) {
        if (!dir_.isValid()) {
            error_ = QStringLiteral("no temporary folder");
            return;
        }
        const QString root = dir_.path();
        for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out", "pdfspool"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        // The filters run as the server's own user, who must reach the spool.
        for (const QString& d : {root, root + "/out"})
            QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        write("etc/cupsd.conf",
              "Listen " + socket() + "\nLogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
              "PageLogFormat \"%j|%C|%{job-name}|%{media}\"\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
        write("etc/cups-files.conf", "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
                                         "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                                         "/state\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
                                         "/log/error_log\nPageLog " + root +
                                         "/log/page_log\nPrintcap /dev/null\nUser lp\nGroup lp\n"
                                         "SystemGroup root\n");
        write("etc/cups-pdf.conf", "Out " + root + "/out\nAnonDirName " + root + "/out\nSpool " + root +
                                       "/pdfspool\nLog " + root + "/log\nGrp lp\nTitlePref 1\n");
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        start();
    }

    // (Re)starts the server on the same socket, so that the test process's
    // own client, which keeps the server it first reached, finds it again.
    void start() {
        stop();
        error_.clear();
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(QStringLiteral("unshare"),
                      {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"),
                       QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount --bind \"$0/etc\" /etc/cups && exec cupsd -f -c \"$0/etc/cupsd.conf\" "
                                      "-s \"$0/etc/cups-files.conf\""),
                       dir_.path()});
        for (int i = 0; i < 100 && server_.state() != QProcess::NotRunning; ++i) {
            if (run("lpstat", {"-r"}).contains("scheduler is running")) return;
            QThread::msleep(100);
        }
        error_ = QStringLiteral("cupsd did not start (root is needed): ") + QString::fromLocal8Bit(server_.readAll()) +
                 log("error_log");
    }

    ~PrivateCups() {
        resume();
        stop();
        qunsetenv("CUPS_SERVER");
    }

    QString error() const { return error_; }
    QString socket() const { return dir_.path() + "/cups.sock"; }
    QString folder() const { return dir_.path(); }

    // A cups-pdf queue on the paper `pageSize` ("A4", "Letter") with
    // `margin` points its printer cannot print on each side.
    bool addQueue(const QString& name, const QString& pageSize, int margin) {
        QFile source(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
        if (!source.open(QIODevice::ReadOnly)) return false;
        QStringList lines = QString::fromLatin1(source.readAll()).split('\n');
        for (QString& line : lines) {
            if (line.startsWith("*DefaultPageSize:")) line = "*DefaultPageSize: " + pageSize;
            if (line.startsWith("*DefaultImageableArea:")) line = "*DefaultImageableArea: " + pageSize;
            if (line.startsWith("*ImageableArea " + pageSize + "/") && margin > 0) {
                const QStringList box = line.section('"', 1, 1).split(' ');
                line = line.section('"', 0, 0) + QString("\"%1 %2 %3 %4\"")
                                                     .arg(margin)
                                                     .arg(margin)
                                                     .arg(box[2].toInt() - margin)
                                                     .arg(box[3].toInt() - margin);
            }
        }
        const QString ppd = dir_.path() + "/" + name + ".ppd";
        write(name + ".ppd", lines.join('\n'));
        QProcess admin;
        admin.start("lpadmin", {"-p", name, "-E", "-v", "cups-pdf:/", "-P", ppd});
        return admin.waitForFinished(30000) && admin.exitCode() == 0;
    }
    bool setDefault(const QString& name) { return runOk("lpadmin", {"-d", name}); }

    // The two queues of a lab: an A4 default, and US Letter with the
    // unprintable margins of an office laser printer.
    bool addLabQueues() {
        return addQueue("A4pdf", "A4", 0) && addQueue("Letterpdf", "Letter", 18) && setDefault("A4pdf");
    }
    bool reject(const QString& name) { return runOk("cupsreject", {name}); }
    bool remove(const QString& name) { return runOk("lpadmin", {"-x", name}); }

    bool running() const { return server_.state() != QProcess::NotRunning; }
    void pause() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }
    void stop() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    // The PDFs the queues wrote, oldest first.
    QStringList outputs() const {
        QStringList files;
        const QDir out(dir_.path() + "/out");
        for (const QFileInfo& f : out.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
            files << f.filePath();
        return files;
    }
    // The finished jobs, one line each: "id|copies|job name|media".
    QStringList pageLog() const {
        QStringList jobs;
        for (const QString& line : log("page_log").split('\n', Qt::SkipEmptyParts)) jobs << line;
        return jobs;
    }
    QString log(const QString& name) const {
        QFile f(dir_.path() + "/log/" + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    void write(const QString& name, const QString& text) {
        QFile f(dir_.path() + "/" + name);
        if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
    }
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAll());
    }
    static bool runOk(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    void signal(int sig) {
        if (server_.state() != QProcess::NotRunning) ::kill(static_cast<pid_t>(server_.processId()), sig);
    }

    QTemporaryDir dir_;
    QProcess server_;
    QString error_;
};
