/*
 * A modal print dialog whose title box and checkboxes drive the print logic. Every checkbox or
 * button handler runs guarded and is followed by a refresh that rewrites all checkboxes and the OK
 * button from the logic's fields, so the logic can veto or cascade changes. The title is stored as
 * UTF-8: code-page letters and letters of the preset title are kept, and others become "?". A
 * validator installed on each show refuses other letters as they are typed and shows a hint.
 */
#include "dialogs/frmPrint.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

#include "common/CodePage.h"
#include "dialogs/CaptionWidth.h"
#include "dialogs/CodePageValidator.h"

namespace {

// The title as the chart keeps it, in UTF-8: what the user types is a
// code-page text, a letter the code page lacks becoming "?", but a title
// made from a file's name keeps that name's letters.
std::string typedTitle(const QString& text, const QString& preset) {
    QString kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by another unit is taken as a two-unit pair, so a character
        // outside the Basic Multilingual Plane is tested whole; a lone surrogate at the end is
        // taken alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, length);
        // This skips the second unit of a pair, since the loop adds the other one.
        i += length - 1;
        // A letter is in the code page when converting it there and back returns it unchanged.
        const bool inCodePage = pelomar::fromCodePage(pelomar::toCodePage(letter)) == letter;
        // For example, with an empty preset, "a€😀" keeps "a" and "€" and turns the emoji into "?"
        // if the code page cannot round-trip it.
        kept += inCodePage || preset.contains(letter) ? letter : QStringLiteral("?");
    }
    return kept.toStdString();
}

}  // namespace

frmPrint::frmPrint(tavrin::PrintLogic& setup, tavrin::FaultReport report, QWidget* parent)
    : QDialog(parent), setup_(setup), report_(std::move(report)) {
    setWindowTitle(QStringLiteral("Print"));
    setModal(true);
    setProperty("HelpContextID", tavrin::PrintLogic::kHelpContext);
    auto* layout = new QVBoxLayout(this);
    fitCaption(*this, *layout);
    auto* title = new QHBoxLayout;
    lblTitle = new QLabel(QStringLiteral("Print Title:"), this);
    txtTitel = new QLineEdit(this);
    title->addWidget(lblTitle);
    title->addWidget(txtTitel, 1);
    layout->addLayout(title);
    connect(txtTitel, &QLineEdit::textChanged, this,
            [this](const QString& text) { setup_.txtTitel = typedTitle(text, presetTitle_); });
    // A letter the title cannot hold is refused as it is typed, with a hint.
    connect(txtTitel, &QLineEdit::inputRejected, this, [this] {
        // The validator is only installed in `showModal`; without it the cast yields null and no
        // hint is shown.
        const auto* letters = dynamic_cast<const CodePageValidator*>(txtTitel->validator());
        if (letters == nullptr) return;
        QApplication::beep();
        // The tooltip is placed just below the box's left edge.
        QToolTip::showText(txtTitel->mapToGlobal(QPoint(0, txtTitel->height())),
                           QStringLiteral("The title cannot hold %1: only Western European letters and signs.")
                               .arg(shownCharacters(letters->refused())),
                           txtTitel);
    });

    framePrint = new QGroupBox(QStringLiteral("Add Information to the report"), this);
    auto* grid = new QGridLayout(framePrint);
    // Each checkbox goes into the group box's grid at the given cell.
    auto box = [&](const char* caption, int row, int column) {
        auto* check = new QCheckBox(QString::fromLatin1(caption), framePrint);
        grid->addWidget(check, row, column);
        return check;
    };
    chkChromotogram = box("Chromatogram", 0, 0);
    // The three trace boxes sit in column 1, indented under Chromatogram in column 0.
    chkUVTrace = box("UV Trace", 1, 1);
    chkCondTrace = box("Conductivity Trace", 2, 1);
    chkEvents = box("Events Marks", 3, 1);
    chkMethod = box("Method", 4, 0);
    chkNotes = box("Notes", 5, 0);
    layout->addWidget(framePrint);
    // The toggled state is passed to the logic, and `run` then mirrors back whatever state the
    // logic settled on.
    connect(chkChromotogram, &QCheckBox::toggled, this,
            [this](bool on) { run([&] { setup_.setChromotogram(on); }); });
    connect(chkUVTrace, &QCheckBox::toggled, this,
            [this](bool on) { run([&] { setup_.setTrace(setup_.chkUVTrace, on); }); });
    connect(chkCondTrace, &QCheckBox::toggled, this,
            [this](bool on) { run([&] { setup_.setTrace(setup_.chkCondTrace, on); }); });
    connect(chkEvents, &QCheckBox::toggled, this,
            [this](bool on) { run([&] { setup_.setTrace(setup_.chkEvents, on); }); });
    connect(chkMethod, &QCheckBox::toggled, this, [this](bool on) {
        run([&] {
            // The field is set before the click handler, which reads it.
            setup_.chkMethod = on;
            setup_.chkMethod_Click();
        });
    });
    connect(chkNotes, &QCheckBox::toggled, this, [this](bool on) {
        run([&] {
            setup_.chkNotes = on;
            setup_.chkNotes_Click();
        });
    });

    auto* buttons = new QHBoxLayout;
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdPrintSetup = new QPushButton(QStringLiteral("&Print Setup"), this);
    // OK is the default button, so Enter in the title box prints.
    cmdOk->setDefault(true);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdPrintSetup);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdOk, &QPushButton::clicked, this, [this] { run([&] { setup_.cmdOk_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { run([&] { setup_.cmdCancel_Click(); }); });
    connect(cmdPrintSetup, &QPushButton::clicked, this, [this] { run([&] { setup_.cmdPrintSetup_Click(); }); });
    // The logic closes the dialog through this callback, always as Accepted.
    setup_.onClose = [this] { done(QDialog::Accepted); };
}

template <typename Handler>
void frmPrint::run(Handler&& handler) {
    // The refresh follows every guarded handler, so the controls match the logic after each event.
    tavrin::guardSlot(report_, "frmPrint", handler);
    refresh();
}

void frmPrint::refresh() {
    // Blocking the checkboxes' signals stops `setChecked` from firing `toggled` again, which would
    // re-enter the logic and recurse into `run`.
    const QSignalBlocker blocks[] = {QSignalBlocker(chkChromotogram), QSignalBlocker(chkUVTrace),
                                     QSignalBlocker(chkCondTrace),    QSignalBlocker(chkEvents),
                                     QSignalBlocker(chkMethod),       QSignalBlocker(chkNotes)};
    chkChromotogram->setChecked(setup_.chkChromotogram);
    chkUVTrace->setChecked(setup_.chkUVTrace);
    chkCondTrace->setChecked(setup_.chkCondTrace);
    chkEvents->setChecked(setup_.chkEvents);
    chkMethod->setChecked(setup_.chkMethod);
    chkNotes->setChecked(setup_.chkNotes);
    cmdOk->setEnabled(setup_.cmdOkEnabled);
    // The logic can move focus to Cancel, for example after it disables OK.
    if (setup_.FocusOnCancel) cmdCancel->setFocus();
}

void frmPrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the title after the base show, so typing lands in the title box.
    txtTitel->setFocus();
}

void frmPrint::showModal() {
    // `InitPrint` runs first, so the preset title and the checkboxes reflect the logic's state.
    run([&] { setup_.InitPrint(); });
    {
        // Signals are blocked so that `setText` does not fire `textChanged` and rewrite
        // `setup_.txtTitel` through `typedTitle`.
        const QSignalBlocker block(txtTitel);
        presetTitle_ = QString::fromStdString(setup_.txtTitel);
        txtTitel->setText(presetTitle_);
        // The preset's own letters stay allowed, so a title from a file name is not refused. The
        // validator is parented to the box.
        txtTitel->setValidator(new CodePageValidator(presetTitle_, txtTitel));
    }
    // The title is selected so that typing replaces the preset.
    txtTitel->selectAll();
    exec();
}
