#include "ui/QtPrinterDialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPrintDialog>
#include <QPushButton>
#include <algorithm>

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

// The dialog chooses a printer and prints nothing itself.
void offerOnlyWhatPrints(QPrintDialog& dialog) {
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    auto* keepHidden = new KeepHidden(&dialog);
    for (const char* name : kNotOffered)
        for (QWidget* part : dialog.findChildren<QWidget*>(QString::fromLatin1(name))) {
            part->hide();
            part->installEventFilter(keepHidden);
        }
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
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
    QPrinter& target = printer();
    QPrintDialog dialog(&target, parent_);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    offerOnlyWhatPrints(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    chosen_ = true;
    if (onChosen_) onChosen_(target);
}

}  // namespace tavrin
