/*
 * Shows the core's message boxes through QMessageBox. show converts the text, buttons, icon and
 * optional default answer into Qt terms, runs the box modally, and maps the pressed button back to
 * a core answer. For a Yes/No question the QuestionBox subclass ignores Esc and the close button,
 * so only Yes or No can end it. beep is passed straight to QApplication.
 */
#include "ui/QtUiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace tavrin {

namespace {
// A Yes/No question has no "don't know": Esc and the window's close button
// must not pick No for the user (at exit, No deletes the backup logs).
class QuestionBox : public QMessageBox {
public:
    // show passes true for answerRequired only when the buttons are YesNo; every other button set
    // keeps QMessageBox's usual Esc and close handling.
    QuestionBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent,
                bool answerRequired)
        : QMessageBox(icon, title, text, buttons, parent), answerRequired_(answerRequired) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Esc is matched as the Cancel key sequence, so this also covers any other key the
        // platform binds to Cancel.
        if (answerRequired_ && event->matches(QKeySequence::Cancel)) {
            // Accepting the event without calling the base class keeps QMessageBox from choosing
            // its escape button.
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (answerRequired_) {
            // Ignoring the close event keeps the box open when the window's close button is used.
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool answerRequired_;
};

// None, and any value outside the listed cases, falls through to NoIcon.
QMessageBox::Icon toQt(UiServices::Icon icon) {
    switch (icon) {
    case UiServices::Icon::Exclamation: return QMessageBox::Warning;
    case UiServices::Icon::Critical: return QMessageBox::Critical;
    case UiServices::Icon::Question: return QMessageBox::Question;
    case UiServices::Icon::Information: return QMessageBox::Information;
    case UiServices::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(UiServices::Buttons buttons) {
    switch (buttons) {
    case UiServices::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case UiServices::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case UiServices::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case UiServices::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case UiServices::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

// exec returns the StandardButton that was pressed; any other value means the box closed without
// one, and the answer then depends on the buttons shown.
UiServices::Answer fromQt(int button, UiServices::Buttons buttons) {
    switch (button) {
    case QMessageBox::Ok: return UiServices::Answer::Ok;
    case QMessageBox::Yes: return UiServices::Answer::Yes;
    case QMessageBox::No: return UiServices::Answer::No;
    case QMessageBox::Retry: return UiServices::Answer::Retry;
    case QMessageBox::Cancel: return UiServices::Answer::Cancel;
    default: break;
    }
    // Closed without a button.
    if (buttons == UiServices::Buttons::Ok) return UiServices::Answer::Ok;
    // For example, a YesNoCancel box closed with Esc gives Cancel, and a RetryCancel box gives
    // Cancel.
    return buttons == UiServices::Buttons::YesNo ? UiServices::Answer::No : UiServices::Answer::Cancel;
}


// Answers outside the listed cases give NoButton.
QMessageBox::StandardButton toQt(UiServices::Answer answer) {
    switch (answer) {
    case UiServices::Answer::Ok: return QMessageBox::Ok;
    case UiServices::Answer::Cancel: return QMessageBox::Cancel;
    case UiServices::Answer::Yes: return QMessageBox::Yes;
    case UiServices::Answer::No: return QMessageBox::No;
    case UiServices::Answer::Retry: return QMessageBox::Retry;
    }
    return QMessageBox::NoButton;
}
}  // namespace

UiServices::Answer QtUiServices::messageBox(const std::string& text, const std::string& title,
                                            Buttons buttons, Icon icon) {
    return show(text, title, buttons, icon, nullptr);
}

UiServices::Answer QtUiServices::messageBoxWithDefault(const std::string& text, const std::string& title,
                                                       Buttons buttons, Icon icon, Answer defaultAnswer) {
    return show(text, title, buttons, icon, &defaultAnswer);
}

UiServices::Answer QtUiServices::show(const std::string& text, const std::string& title, Buttons buttons,
                                      Icon icon, const Answer* defaultAnswer) {
    QString body = QString::fromStdString(text);
    // A lone CR breaks the line in the system's texts.
    body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QuestionBox box(toQt(icon), QString::fromStdString(title), body, toQt(buttons), parent_,
                    buttons == Buttons::YesNo);
    // With no default answer given, Qt chooses the default button itself.
    if (defaultAnswer != nullptr) box.setDefaultButton(toQt(*defaultAnswer));
    // fromQt needs the button set as well as the result, so that a box closed without a button can
    // still be mapped to an answer.
    return fromQt(box.exec(), buttons);
}

void QtUiServices::beep() { QApplication::beep(); }

}  // namespace tavrin
