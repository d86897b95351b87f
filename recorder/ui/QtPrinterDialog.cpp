#include "ui/QtPrinterDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QPrintDialog>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "common/RuntimeError.h"
#include "common/RuntimeErrors.h"

namespace tavrin {

namespace {

// What the report does not honour: it prints whole, in order, each copy
// whole, in its own colours. Qt names these parts of its dialog.
const char* const kNotOffered[] = {"gbPrintRange", "reverse", "collate", "colorMode"};

// Qt shows some parts again as the dialog opens or the printer changes.
class KeepHidden : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShowToParent) static_cast<QWidget*>(watched)->hide();
        return false;
    }
};

// The printer's properties window, opened from the dialog, offers job
// options, the driver's own options, margins and pages per sheet, none of
// which the report honours: it keeps the paper and the orientation.
class PruneProperties : public QObject {
public:
    explicit PruneProperties(QDialog& printDialog) : QObject(&printDialog), printDialog_(printDialog) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || window == nullptr || !openedFromPrintDialog(window)) return false;
        for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) {
                QWidget* page = tabs->widget(i);
                if (page->inherits("QCupsJobWidget") || page->objectName() == QStringLiteral("cupsPropertiesPage"))
                    tabs->setTabVisible(i, false);
            }
        for (QWidget* part : window->findChildren<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup"))) part->hide();
        for (QWidget* margin : window->findChildren<QWidget*>(QStringLiteral("topMargin")))
            if (margin->parentWidget()) margin->parentWidget()->hide();
        return false;
    }

private:
    bool openedFromPrintDialog(QWidget* window) const {
        if (window == &printDialog_) return false;
        for (QWidget* w = window->parentWidget(); w != nullptr; w = w->parentWidget())
            if (w == &printDialog_) return true;
        return false;
    }

    QDialog& printDialog_;
};

// The dialog chooses a printer and prints nothing itself.
void offerOnlyWhatPrints(QPrintDialog& dialog) {
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    auto* keepHidden = new KeepHidden(&dialog);
    new PruneProperties(dialog);
    for (const char* name : kNotOffered)
        for (QWidget* part : dialog.findChildren<QWidget*>(QString::fromLatin1(name))) {
            part->hide();
            part->installEventFilter(keepHidden);
        }
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
}

// The dialog asks the print server for its printers on the window's thread;
// a server that hangs would freeze the window, so it is asked first by a
// child process, with the window's timers running meanwhile. A missing
// print system or a server that is down answers at once.
bool printServerAnswers(int timeoutMs) {
    QProcess ask;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ask.setProcessEnvironment(env);
    QEventLoop loop;
    bool over = false;
    const auto end = [&] {
        over = true;
        loop.quit();
    };
    QObject::connect(&ask, &QProcess::finished, &loop, end);
    QObject::connect(&ask, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) end();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    ask.start(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    if (!over) {
        timeout.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (over) return true;
    ask.kill();
    ask.waitForFinished(1000);
    return false;
}

}  // namespace

QPrinter& QtPrinterDialog::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

int16_t QtPrinterDialog::Copies() const {
    return printer_ ? static_cast<int16_t>(std::clamp(printer_->copyCount(), 0, 9999)) : int16_t{1};
}

void QtPrinterDialog::ShowPrinter() {
    if (!printServerAnswers(timeoutMs_))
        throw pelomar::RuntimeError(pelomar::core::err::kDeviceIoError, "the print server does not answer");
    QPrinter& target = printer();
    QPrintDialog dialog(&target, parent_);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    offerOnlyWhatPrints(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    chosen_ = true;
    if (onChosen_) onChosen_(target);
}

}  // namespace tavrin
