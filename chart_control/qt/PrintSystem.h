#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

namespace pelomar {

// The print system (CUPS) reached through its command-line client, so that
// a server that hangs costs a child process, never the window: every call
// is given up after timeoutMs and the process killed.
class PrintSystem : public QObject {
    Q_OBJECT
public:
    struct DefaultQueue {
        enum class Kind { Found, None, NoAnswer } kind = Kind::None;
        QString queue;
    };

    explicit PrintSystem(QObject* parent = nullptr) : QObject(parent) {}

    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int timeoutMs() const { return timeoutMs_; }

    // Asks for the user's default queue and waits for the answer with the
    // event loop turning (timers, serial reads, painting; user input waits).
    // None when there is no print system, no server or no default queue.
    DefaultQueue defaultQueue();

    // Hands a PDF document to `queue` and returns at once; `done` follows on
    // this thread with an empty text when the job was accepted, else why not.
    // `options` are the queue's job options ("sides=one-sided").
    void submit(const QByteArray& pdf, const QString& queue, const QString& title, int copies,
                const QStringList& options, std::function<void(const QString& failure)> done);

private:
    QProcess* make(const QString& program, const QStringList& arguments);
    void explain(const QString& lpError, const std::function<void(const QString&)>& done);

    int timeoutMs_ = 15000;
};

}  // namespace pelomar
