#pragma once

#include <functional>
#include <memory>

#include <QPrinter>
#include <QWidget>

#include "core/dialogs/PrinterDialog.h"

namespace tavrin {

// The printer the reports go to, chosen with QPrintDialog: the queue, its
// paper and orientation, and the copies, which the dialog shows again the
// next time.
class QtPrinterDialog : public PrinterDialog {
public:
    explicit QtPrinterDialog(QWidget* parent = nullptr) : parent_(parent) {}

    void setParent(QWidget* parent) { parent_ = parent; }
    // Called with the printer each time the user chooses one.
    void setOnChosen(std::function<void(QPrinter&)> onChosen) { onChosen_ = std::move(onChosen); }

    // A print server that does not answer within the bound is a failure of
    // the dialog.
    void ShowPrinter() override;
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    int16_t Copies() const override;
    // Made on first use: a printer loads the printing system's libraries,
    // which a run that never prints should not carry.
    QPrinter& printer();
    // A printer was chosen at least once; until then the reports go where
    // the chart sends them by default.
    bool chosen() const { return chosen_; }

private:
    QWidget* parent_;
    std::unique_ptr<QPrinter> printer_;
    bool chosen_ = false;
    int timeoutMs_ = 15000;
    std::function<void(QPrinter&)> onChosen_;
};

}  // namespace tavrin
