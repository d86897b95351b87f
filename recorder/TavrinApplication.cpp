/*
 * Builds and wires the recorder program around its main window. The constructor creates one chart
 * host per chart widget, then the controls, the recorder, logging, options, port choice, the axis
 * panel, registration and startup. Each of these is handed references into the recorder's shared
 * globals and errors. It then fills the window's command table with handlers that open the modal
 * dialogs and starts the processing timer. The destructor stops the timers, cuts signal links, and
 * releases the parts in an order where each goes before whatever it refers to.
 */
#include "TavrinApplication.h"

#include <map>

#include "core/registry/DataRecoveryLogic.h"
#include "core/dialogs/ExportLogic.h"
#include "core/dialogs/NotesLogic.h"
#include "core/dialogs/PrintLogic.h"
#include "core/dialogs/LogNameLogic.h"
#include "dialogs/frmDataRecovery.h"
#include "dialogs/frmExport.h"
#include "dialogs/frmLogName.h"
#include "dialogs/frmMethod.h"
#include "dialogs/frmNotes.h"
#include "dialogs/frmPrint.h"
#include "dialogs/frmSetup.h"
#include "common/CodePage.h"
#include "frmMain.h"

using Item = tavrin::MainWindowControls::Item;

namespace {

// Every item the run control and the logging set, by its menu or toolbar name.
std::map<Item, QAction*> mainWindowActions(const frmMain& w) {
    // Each item paired with the object name that the window looks up for it.
    const std::pair<Item, const char*> menu[] = {
        {Item::mnuStart, "mnuStart"},
        {Item::mnuStop, "mnuStop"},
        {Item::mnuComPort, "mnuComPort"},
        {Item::mnuSaveData, "mnuSaveData"},
        {Item::mnuSaveSlectedData, "mnuSaveSlectedData"},
        {Item::mnuSaveDataAs, "mnuSaveDataAs"},
        {Item::mnuClear, "mnuClear"},
        {Item::mnuPrint, "mnuPrint"},
        {Item::mnuPrintSetup, "mnuPrintSetup"},
        {Item::mnuExport, "mnuExport"},
        {Item::mnuLogOn, "mnuLogOn"},
        {Item::mnuLogOff, "mnuLogOff"},
        {Item::mnuSaveLog, "mnuSaveLog"},
    };
    const std::pair<Item, const char*> buttons[] = {
        {Item::cmdRecord, "cmdRecord"}, {Item::cmdStop, "cmdStop"},     {Item::cmdPrint, "cmdPrint"},
        {Item::cmdSave, "cmdSave"},     {Item::cmdClear, "cmdClear"},   {Item::cmdLogOn, "cmdLogOn"},
        {Item::cmdLogOff, "cmdLogOff"},
    };
    std::map<Item, QAction*> actions;
    for (const auto& [item, name] : menu) actions[item] = w.menuItem(QString::fromLatin1(name));
    for (const auto& [item, name] : buttons) actions[item] = w.toolButton(QString::fromLatin1(name));
    return actions;
}

}  // namespace

TavrinApplication::TavrinApplication(const Services& services)
    : services_(services), window_(std::make_unique<frmMain>(*this)) {
    frmMain& w = *window_;
    // Made before the main window, the splash becomes the About box of it:
    // without a parent a modal box can fall behind the window it blocks.
    services.about.setParent(&w, services.about.windowFlags());
    // charts_ is filled first because the controls, the recorder and logging all take references
    // to these hosts.
    for (size_t i = 0; i < charts_.size(); ++i) charts_[i] = std::make_unique<tavrin::PelomarHost>(*w.Chart[i]);
    tavrin::PelomarHost& logChart = *charts_[frmMain::kLogChart];
    controls_ = std::make_unique<tavrin::ActionControls>(
        mainWindowActions(w), *w.ShapeReciveLed, *w.ScrollChart[0],
        std::array<QWidget*, 5>{w.Chart[0], w.Chart[1], w.Chart[2], w.Chart[3], w.Chart[4]});
    recorder_ = std::make_unique<tavrin::Recorder>(tavrin::RecorderServices{
        services.port, *charts_[frmMain::kLiveChart], logChart, *controls_, services.ui, services.errorLog,
        services.clock,
        w.TimerProcess, w.TimerCheckComData, w.TimerSaveLog, w.TimerStopWaitForMethod});

    w.NoData = new frmNoData(&w);
    logging_ = std::make_unique<tavrin::LogControl>(recorder_->decoder, recorder_->run, logChart, *w.NoData,
                                                    *controls_, w.TimerCheckComData, w.TimerSaveLog,
                                                    recorder_->globals, recorder_->errors);
    // These lambdas hold the window by reference. The destructor resets logging_ in its body, so
    // window_ is still alive at that point.
    logging_->setCommands({[&w] { w.mnuComPort_Click(); }, [&w] { w.mnuExit_Click(); }});
    options_ = std::make_unique<tavrin::OptionsSettings>(services.settings, recorder_->globals, recorder_->errors,
                                                         services.decimalSeparator);
    portChoice_ = std::make_unique<tavrin::PortChoice>(
        services.port, services.probe, w.TimerCheckComData, recorder_->globals, services.ui, recorder_->errors,
        [&w, report = faultReport()](tavrin::SetupLogic& setup) {
            frmSetup dialog(setup, report, &w);
            dialog.showModal();
        },
        services.comPortNames);

    recorder_->globals.DecimalSeparator = services.decimalSeparator;
    // Needs charts_ and recorder_, so it can only run after both exist.
    buildAxisPanel();
    // The empty live chart needs no saving.
    recorder_->globals.Saved[0] = true;
    // Registration and the first activation.
    registry_ = std::make_unique<tavrin::InstanceRegistry>(
        tavrin::InstanceRegistry::Services{services.settings, services.files, services.ui, logChart},
        recorder_->globals, services.programFolder, services.otherCopyWasRunning);
    recorder_->globals.LogInfoSettings = services.logInfoSettings;
    // Takes *registry_, and is reset before it in the destructor.
    startup_ = std::make_unique<tavrin::StartupSequence>(
        recorder_->globals, *registry_, services.ui, *controls_, w.TimerCheckComData,
        tavrin::StartupSequence::Start{services.otherCopyWasRunning, services.copyNumber, services.commandLine},
        w.startupHooks());

    bindDialogs();
    buildChartSlots();
    w.bindCommands();
    // No instrument until the stream is aligned; the decoder ticks from load.
    recorder_->decoder.DisableDataCollection();
    // The timer starts last, once every part its ticks can reach is built.
    w.TimerProcess.start();
}

TavrinApplication::~TavrinApplication() {
    // Stopping the timers first keeps any tick from reaching parts that are being released.
    window_->stopTimers();
    // The About box belongs to whoever made it, not to the window.
    services_.about.setParent(nullptr, services_.about.windowFlags());
    // The axis controls' signals must not reach a panel that is gone.
    if (axisControls_) axisControls_->disconnect();
    // Nor the tab strip's reach the slots.
    if (chartTabs_) QObject::disconnect(window_->TabChart, nullptr, chartTabs_.get(), nullptr);
    // Released in order: users of the registry and recorder go first, then the registry, then the
    // recorder whose members the others hold by reference.
    chartSlots_.reset();
    axisPanel_.reset();
    portChoice_.reset();
    logging_.reset();
    startup_.reset();
    registry_.reset();
    recorder_.reset();
}

void TavrinApplication::buildAxisPanel() {
    frmMain& w = *window_;
    std::array<tavrin::AxisChart*, 5> charts{};
    std::array<QWidget*, 5> chartWidgets{};
    for (size_t i = 0; i < charts.size(); ++i) {
        charts[i] = charts_[i].get();
        chartWidgets[i] = w.Chart[i];
    }
    axisControls_ = std::make_unique<tavrin::QtAxisControls>(*w.frameScaleAxis, w.ScrollChart, chartWidgets);
    axisPanel_ = std::make_unique<tavrin::AxisPanel>(tavrin::AxisPanel::Services{
        *axisControls_, charts, recorder_->axisView, recorder_->globals, services_.ui,
        [this] { return recorder_->run.Recording(); }, [this](int16_t n) { recorder_->HandelError(n); }});
    axisControls_->bind(*axisPanel_, recorder_->errors);
    // The setup runs inside the recorder's error guard under the handler name Form_Load.
    recorder_->errors.guard("Form_Load", [&] {
        axisPanel_->FillYAxisLists();
        for (int s = 0; s < 5; ++s) axisPanel_->InitSlot(s);
        // Full View at start: no scrolling, no window entry.
        for (tavrin::SlotScrollBar* bar : w.ScrollChart) bar->setEnabled(false);
        w.frameScaleAxis->txtChartTime->setEnabled(false);
    });
}

tavrin::DialogChart& TavrinApplication::currentChart() {
    const int16_t current = recorder_->globals.CurrentChart;
    // Any CurrentChart outside 0..4, for example -1 or 7, falls back to chart 0.
    return *charts_[current >= 0 && current < 5 ? static_cast<size_t>(current) : 0];
}

tavrin::FaultReport TavrinApplication::faultReport() {
    // Faults from dialogs go to the recorder's error log; this lambda holds this, not a copy of
    // the log.
    return [this](const std::string& handler, const std::string& what) { recorder_->errors.LogFault(handler, what); };
}

void TavrinApplication::releaseButton(const char* key) {
    QAction* button = window_->toolButton(QString::fromLatin1(key));
    // A key with no button found does nothing.
    if (button == nullptr) return;
    button->setChecked(false);
    // The button is unchecked and then handled as if it had been clicked.
    window_->Toolsbar_ButtonClick(button);
}

void TavrinApplication::showMethodWindow() {
    frmMethod dialog(currentChart(), [this] { releaseButton("cmdMethod"); }, faultReport(), window_.get());
    // Points at a stack dialog so that unloadMethodWindow can close it while it is open.
    methodWindow_ = &dialog;
    dialog.showModal();
}

void TavrinApplication::showNotesWindow() {
    tavrin::NotesLogic editor(currentChart(), recorder_->globals, services_.ui,
                               [this] { releaseButton("cmdNotes"); });
    frmNotes dialog(editor, faultReport(), window_.get());
    notesWindow_ = &dialog;
    dialog.showModal();
}

void TavrinApplication::showDataRecovery(const std::vector<std::string>& lines) {
    frmMain& w = *window_;
    tavrin::DataRecoveryLogic recovery(tavrin::DataRecoveryLogic::Services{
        recorder_->globals, services_.ui, *registry_, [&w] {
            // The window's Save Log, whoever provides it by then.
            if (w.commands.mnuSaveLog_Click) w.commands.mnuSaveLog_Click();
        }});
    // Each recovered line is added with false.
    for (const std::string& line : lines) recovery.AddItem(line, false);
    frmDataRecovery dialog(recovery, faultReport(), &w);
    dialog.showModal();
}

void TavrinApplication::bindDialogs() {
    frmMain& w = *window_;
    const auto handelError = [this](int16_t n) { recorder_->HandelError(n); };
    // One print command is kept for the application's life, so its Choices carry over from one
    // print to the next.
    print_ = std::make_unique<tavrin::PrintCommand>(
        tavrin::PrintCommand::Services{services_.printer, services_.cursor, handelError});

    frmMain::Commands& c = w.commands;
    c.mnuExport_Click = [this, &w, handelError] {
        float from = 0;
        float to = 0;
        // Only the zoomed time range is passed on as the selected region.
        w.GetZoomedTime(from, to);
        tavrin::ExportLogic setup(
            tavrin::ExportLogic::Services{currentChart(), services_.fileDialog, services_.cursor, handelError}, from, to,
            services_.decimalSeparator);
        frmExport dialog(setup, faultReport(), &w);
        dialog.showModal();
    };
    c.mnuPrintSetup_Click = [this] { print_->mnuPrintSetup_Click(); };
    c.mnuPrint_Click = [this, &w] {
        tavrin::DialogChart& chart = currentChart();
        // The chart is a reference into charts_, so it stays valid for the callback. The print
        // command decides whether the print dialog is shown.
        print_->mnuPrint_Click(chart, [this, &w, &chart] {
            tavrin::PrintLogic setup(chart, print_->Choices, [&w] {
                // Looked up at the moment the user asks for setup from inside the print dialog.
                if (w.commands.mnuPrintSetup_Click) w.commands.mnuPrintSetup_Click();
            });
            frmPrint dialog(setup, faultReport(), &w);
            dialog.showModal();
        });
    };
    c.showMethodWindow = [this] { showMethodWindow(); };
    c.unloadMethodWindow = [this] {
        // Ends the open Method dialog's modal loop as accepted.
        if (methodWindow_) methodWindow_->done(QDialog::Accepted);
    };
    c.showNotesWindow = [this] { showNotesWindow(); };
    c.unloadNotesWindow = [this] {
        if (notesWindow_) notesWindow_->done(QDialog::Accepted);
    };
    c.mnuLogName_Click = [this, &w] {
        tavrin::LogNameLogic entry(tavrin::LogNameLogic::Services{
            recorder_->globals, services_.ui,
            [&w](const std::string& caption) { w.setWindowTitle(pelomar::fromCodePage(caption)); },
            [this] { registry_->UpdateRegistry(); }});
        frmLogName dialog(entry, &w);
        dialog.mnuLogName_Click();
    };
    c.showDataRecovery = [this](const std::vector<std::string>& lines) { showDataRecovery(lines); };
    // The About box was parented to the window in the constructor.
    c.mnuAbout_Click = [this] { services_.about.exec(); };
}
