/*
 * Talks to the CUPS command-line clients, each run in a child process. defaultQueue runs lpstat -d
 * and blocks in a local event loop that ignores user input until the process ends, fails to start
 * or the timeout passes. submit runs lp with the PDF on its standard input and returns at once.
 * The outcome reaches done at most once, from the first of exit, start failure or timeout. When lp
 * exits with an error, explain turns its message into a sentence, asking lpstat -r whether the
 * scheduler runs when lp's wording cannot tell.
 */
#include "PrintSystem.h"

#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTimer>
#include <memory>

namespace pelomar {

namespace {

// The client's messages in English whatever the user's language, so that
// the few that need a reason of our own can be recognised.
QProcessEnvironment plainEnvironment() {
    // Sets the C locale for the child, so lpstat and lp print the English wording matched below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    return env;
}

// One call's end, reached once: by the process's end, its failure to
// start, or the timeout.
struct Call {
    bool over = false;
    bool timedOut = false;
};

}  // namespace

// Each process is a child of this object, so any not yet deleted are deleted with it.
QProcess* PrintSystem::make(const QString& program, const QStringList& arguments) {
    auto* process = new QProcess(this);
    process->setProcessEnvironment(plainEnvironment());
    process->setProgram(program);
    process->setArguments(arguments);
    return process;
}

PrintSystem::DefaultQueue PrintSystem::defaultQueue() {
    QProcess* process = make(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    // On every return the process is killed if still running, waited for up to a second and
    // scheduled for deletion.
    const std::unique_ptr<QProcess, void (*)(QProcess*)> owned(process, [](QProcess* p) {
        p->kill();
        p->waitForFinished(1000);
        p->deleteLater();
    });
    Call call;
    QEventLoop loop;
    const auto end = [&] {
        call.over = true;
        loop.quit();
    };
    // The connections use the loop as context, and the loop is destroyed before the deleter above
    // kills the process. Signals caused by that kill therefore reach no dangling lambda.
    connect(process, &QProcess::finished, &loop, end);
    connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        // Only a failed start ends the wait here; a crash is followed by finished anyway.
        if (e == QProcess::FailedToStart) end();
    });
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, [&] {
        call.timedOut = true;
        end();
    });
    process->start();
    // If start already ended the call, the loop is skipped; otherwise the timer bounds the wait.
    if (!call.over) {
        timer.start(timeoutMs_);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (call.timedOut) return {DefaultQueue::Kind::NoAnswer, {}};
    // A failed start, a crash or a nonzero exit gives a default DefaultQueue.
    if (process->error() == QProcess::FailedToStart || process->exitStatus() != QProcess::NormalExit ||
        process->exitCode() != 0)
        return {};
    const QString out = QString::fromLocal8Bit(process->readAllStandardOutput());
    // Takes the name up to the first whitespace: "system default destination: office" gives
    // "office". Any other output gives a default DefaultQueue.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("system default destination: (\\S+)")).match(out);
    if (!m.hasMatch()) return {};
    return {DefaultQueue::Kind::Found, m.captured(1)};
}

void PrintSystem::submit(const QByteArray& pdf, const QString& queue, const QString& title, int copies,
                         const QStringList& options, std::function<void(const QString&)> done) {
    // With no file argument, lp reads the job from standard input. Each extra option gets its own
    // -o, so with {"sides=one-sided"} the list ends -o collate=true -o sides=one-sided.
    QStringList arguments{QStringLiteral("-d"), queue, QStringLiteral("-n"), QString::number(copies),
                          QStringLiteral("-t"), title, QStringLiteral("-o"), QStringLiteral("collate=true")};
    for (const QString& option : options) arguments << QStringLiteral("-o") << option;
    QProcess* process = make(QStringLiteral("lp"), arguments);
    // Shared by the callbacks, so it lives as long as any of them. The timer is a child of the
    // process and is deleted with it.
    auto call = std::make_shared<Call>();
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    // The first of exit, start failure or timeout wins. Later calls, such as a finished signal
    // caused by the kill, return at once.
    const auto finish = [this, call, process, done](const QString& failure, bool explainIt) {
        if (call->over) return;
        call->over = true;
        process->kill();
        process->deleteLater();
        if (explainIt)
            explain(failure, done);
        else
            done(failure);
    };
    connect(process, &QProcess::finished, this, [process, finish](int code, QProcess::ExitStatus status) {
        if (status == QProcess::NormalExit && code == 0) {
            finish(QString(), false);
            return;
        }
        // A failed job is explained from lp's error output.
        finish(QString::fromLocal8Bit(process->readAllStandardError()), true);
    });
    connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish(QStringLiteral("The print system cannot be started: ") + process->errorString(), false);
    });
    connect(timer, &QTimer::timeout, this, [this, finish] {
        finish(QStringLiteral("The print server did not answer within %1 seconds.").arg((timeoutMs_ + 999) / 1000),
               false);
    });
    process->start();
    // A failed start may already have ended the call; in that case nothing is written.
    if (call->over) return;
    timer->start(timeoutMs_);
    process->write(pdf);
    // Closing the write channel gives lp its end of input.
    process->closeWriteChannel();
}

// lp says "does not exist" for a queue that is gone and for a server that
// is down alike; a bare connection tells the two apart.
void PrintSystem::explain(const QString& lpError, const std::function<void(const QString&)>& done) {
    if (lpError.contains(QStringLiteral("not accepting jobs"))) {
        done(QStringLiteral("The printer does not accept jobs."));
        return;
    }
    if (!lpError.contains(QStringLiteral("does not exist"))) {
        // For other errors, the reason is the first line of lp's message without its prefix, so
        // "lp: Error - no paper" becomes "no paper".
        QString reason = lpError.section(QLatin1Char('\n'), 0, 0).trimmed();
        reason.remove(QRegularExpression(QStringLiteral("^lp: (Error - )?")));
        if (reason.isEmpty()) reason = QStringLiteral("The print system refused the report.");
        done(reason);
        return;
    }
    // Otherwise the scheduler's state decides: running means the queue is gone, and anything else
    // means the server is down.
    QProcess* process = make(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    auto call = std::make_shared<Call>();
    const auto finish = [call, process, done](bool serverDown) {
        if (call->over) return;
        call->over = true;
        process->kill();
        process->deleteLater();
        done(serverDown ? QStringLiteral("The print server is not running.")
                        : QStringLiteral("The printer does not exist."));
    };
    connect(process, &QProcess::finished, this, [process, finish] {
        // The C locale makes this phrase reliable, and "scheduler is not running" does not contain
        // it.
        finish(!process->readAllStandardOutput().contains("scheduler is running"));
    });
    connect(process, &QProcess::errorOccurred, this, [finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) finish(true);
    });
    // With the process as context, the timer is dropped if the process is deleted first. No answer
    // counts as the server being down.
    QTimer::singleShot(timeoutMs_, process, [finish] { finish(true); });
    process->start();
}

}  // namespace pelomar
