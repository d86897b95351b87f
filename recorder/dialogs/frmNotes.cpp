/*
 * A modal notes dialog that copies its text into the notes logic before each button or close
 * handler runs, and closes only when that logic says so. The logic holds the text in the code page
 * and also gets a readable list of the characters the code page cannot hold. Loading fills the
 * editor from the logic before the dialog opens.
 */
#include "dialogs/frmNotes.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "common/CodePage.h"
#include "dialogs/CaptionWidth.h"
#include "dialogs/CodePageValidator.h"

frmNotes::frmNotes(tavrin::NotesLogic& editor, tavrin::FaultReport report, QWidget* parent)
    : QDialog(parent), editor_(editor), report_(std::move(report)) {
    setWindowTitle(QStringLiteral("Notes"));
    setModal(true);
    setProperty("HelpContextID", tavrin::NotesLogic::kHelpContext);
    auto* layout = new QVBoxLayout(this);
    fitCaption(*this, *layout);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setMinimumSize(420, 260);
    layout->addWidget(txtNotes);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter stays in the text.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // The text is copied first so that the handler works on what is on screen.
        takeText();
        tavrin::guardSlot(report_, "frmNotes.cmdOK_Click", [&] { editor_.cmdOk_Click(); });
        // The dialog stays open unless the handler set `Closed`, for example when it declined to
        // close.
        if (editor_.Closed) done(QDialog::Accepted);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        takeText();
        tavrin::guardSlot(report_, "frmNotes.cmdCancel_Click", [&] { editor_.cmdCancel_Click(); });
        if (editor_.Closed) done(QDialog::Rejected);
    });
}

void frmNotes::takeText() {
    const QString text = txtNotes->toPlainText();
    editor_.txtNotes = pelomar::toCodePage(text);
    // The characters that the conversion above cannot keep are passed on in readable form, such as
    // "U+200B".
    editor_.txtNotesUnheld = shownCharacters(pelomar::notInCodePage(text)).toStdString();
}

void frmNotes::showModal() {
    // The notes are loaded before the editor is filled, so the editor shows the loaded text.
    tavrin::guardSlot(report_, "frmNotes.LoadNotes", [&] { editor_.LoadNotes(); });
    txtNotes->setPlainText(pelomar::fromCodePage(editor_.txtNotes));
    exec();
}

void frmNotes::closeEvent(QCloseEvent* event) {
    takeText();
    bool cancel = false;
    tavrin::guardSlot(report_, "frmNotes.Form_Unload", [&] { cancel = editor_.Form_Unload(); });
    // `Form_Unload` returning true keeps the dialog open.
    if (cancel) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape presses Cancel.
void frmNotes::reject() { cmdCancel->click(); }
