// The main window's controls, layout, menus, toolbar, help, first activation
// and unload.
#include <QActionGroup>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMargins>
#include <QMoveEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <algorithm>

#include "common/CodePage.h"
#include "core/window/MainLayout.h"
#include "common/Rounding.h"
#include "frmMain.h"

namespace {

// Design sizes, in twips, of the window, the axis frame, the receive frame and the LED.
constexpr int32_t kWindowWidthTwips = 8650;
constexpr int32_t kWindowHeightTwips = 6300;
constexpr int32_t kAxisFrameWidthTwips = 8400;
constexpr int32_t kAxisFrameHeightTwips = 1575;
constexpr int32_t kLedsFrameWidthTwips = 1800;
constexpr int32_t kLedsFrameHeightTwips = 450;
constexpr int32_t kLedTwips = 150;
constexpr const char* kHelpContext = "HelpContextID";

int px(int32_t twips) {
    // Rounds half to even. For example, 8650/15 = 576.67 gives 577, 1575/15 = 105 exactly, and
    // 100/15 = 6.67 gives 7.
    return static_cast<int>(pelomar::core::roundHalfEven(static_cast<double>(twips) / tavrin::kTwipsPerPixel));
}
// This is the exact inverse only at whole pixels: 577 pixels give 8655 twips, not 8650.
int32_t twips(int pixels) { return pixels * tavrin::kTwipsPerPixel; }

struct MenuEntry {
    // The name becomes the action's object name, which `menuItem` and `SetHelpContexts` look up. A
    // help context of 0 means none is set.
    const char* name;
    const char* caption;
    QKeySequence shortcut;
    bool disabled;
    int32_t helpContext;
};

// Menu bar, top level by top level; "-" is a separator.
const std::vector<std::pair<MenuEntry, std::vector<MenuEntry>>>& menuTable() {
    // Built once on first use and shared by `buildMenus` and `SetHelpContexts`, so both walk the
    // same names in the same order.
    static const std::vector<std::pair<MenuEntry, std::vector<MenuEntry>>> table = {
        {{"mnuFile", "&File", {}, false, 0},
         {{"mnuOpenData", "&Open Data...", QKeySequence(Qt::CTRL | Qt::Key_O), false, 10},
          {"mnuSpace0", "-", {}, false, 0},
          {"mnuOpenLog", "Open &Log...", {}, false, 10},
          {"mnuSpace1", "-", {}, false, 0},
          {"mnuClose", "&Close", QKeySequence(Qt::CTRL | Qt::Key_C), true, 0},
          {"mnuSpace2", "-", {}, false, 0},
          {"mnuSaveData", "&Save Data", QKeySequence(Qt::CTRL | Qt::Key_S), false, 8},
          {"mnuSaveDataAs", "Save Data &As...", {}, false, 8},
          {"mnuSaveSlectedData", "Save Selec&ted Data As...", {}, false, 9},
          {"mnuSpace3", "-", {}, false, 0},
          {"mnuSaveLog", "Save Lo&g...", {}, true, 11},
          {"mnuSpace4", "-", {}, false, 0},
          {"mnuExport", "&Export", QKeySequence(Qt::CTRL | Qt::Key_E), false, 2},
          {"mnuSpace5", "-", {}, false, 0},
          {"mnuPrintSetup", "P&rint Setup", {}, false, 0},
          {"mnuPrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P), false, 5},
          {"mnuSpace6", "-", {}, false, 0},
          {"mnuExit", "E&xit", {}, false, 0}}},
        {{"mnuColectData", "Collect &Data", {}, false, 0},
         {{"mnuStart", "&Record", QKeySequence(Qt::CTRL | Qt::Key_R), false, 0},
          {"mnuStop", "&Stop", QKeySequence(Qt::CTRL | Qt::Key_T), false, 0},
          {"mnuSpace7", "-", {}, false, 0},
          {"mnuClear", "&Clear Chart Recorder", {}, false, 0},
          {"mnuSpace8", "-", {}, false, 0},
          {"mnuLogOn", "&Log ON", {}, false, 0},
          {"mnuLogOff", "Log O&FF", {}, false, 0},
          {"mnuSpace9", "-", {}, false, 0},
          {"mnuLogName", "Kado System &Name", {}, false, 0},
          {"mnuComPort", "COM &Port", {}, false, 6}}},
        {{"mnuView", "&View", {}, false, 0},
         {{"mnuMethod", "&Method", QKeySequence(Qt::CTRL | Qt::Key_M), false, 3},
          {"mnuNotes", "&Notes", QKeySequence(Qt::CTRL | Qt::Key_N), false, 4}}},
        {{"mnuHelp", "&Help", {}, false, 0},
         {{"mnuIntro", "Introduction to &Tavrin", {}, false, 0},
          {"mnuIndex", "Help &Index", {}, false, 0},
          {"mnuAbout", "&About", {}, false, 0}}},
    };
    return table;
}

// `key` becomes the action's object name, which `Toolsbar_ButtonClick` dispatches on; `image` is
// kept as the "ImageKey" property.
struct ButtonEntry {
    const char* key;
    const char* caption;
    const char* image;
    const char* toolTip;
    QStyle::StandardPixmap icon;
    bool separatorAfter;
};

// A separator follows Clear, Stop and Notes, grouping file, run, window and log buttons.
const ButtonEntry kButtons[] = {
    {"cmdOpen", "Open", "picOpen", "Open data file", QStyle::SP_DialogOpenButton, false},
    {"cmdSave", "Save", "picSave", "Save Chart Recorder", QStyle::SP_DialogSaveButton, false},
    {"cmdPrint", "Print", "picPrint", "Print graph", QStyle::SP_FileDialogDetailedView, false},
    {"cmdClear", "Clear", "picClear", "Clear Chart Recorder  data", QStyle::SP_TrashIcon, true},
    {"cmdRecord", "Record", "picRecord", "Start record form Kado", QStyle::SP_MediaPlay, false},
    {"cmdStop", "Stop", "picStop", "Stop record form Kado", QStyle::SP_MediaStop, true},
    {"cmdMethod", "Methods", "picMethod", "Show Methods", QStyle::SP_FileDialogContentsView, false},
    {"cmdNotes", "Notes", "picNotes", "Show Notes ", QStyle::SP_FileDialogInfoView, true},
    {"cmdLogOn", "Log ON", "picLogOn", "Start log data.", QStyle::SP_DialogYesButton, false},
    {"cmdLogOff", "Log OFF", "picLogOff", "Stop log data.", QStyle::SP_DialogNoButton, false},
};

}  // namespace

// The menus must come before `SetHelpContexts`, which looks items up by name. The controls are
// placed on the central widget, which must exist by now.
void frmMain::buildWindow() {
    setWindowTitle(QStringLiteral("Tavrin MS - Kado System: Default"));
    buildMenus();
    buildToolbar();
    SetHelpContexts();

    QWidget* form = centralWidget();
    TabChart = new QTabBar(form);
    // Tabs as wide as their captions: stretched over the strip, the last one
    // would run under the receive frame.
    TabChart->setExpanding(false);
    TabChart->addTab(QStringLiteral("Chart Recorder"));
    TabChart->setTabData(0, QStringLiteral("tabRecorder"));
    // Five tabs: the recorder tab and four file tabs, one for each of the five chart slots that
    // `ArrangeControls` places.
    for (int k = 1; k < 5; ++k) TabChart->addTab(QStringLiteral("(empty)"));

    // The axis frame keeps at least its design size, and grows to what its
    // controls need.
    frameScaleAxis->setParent(form);
    // Opaque: on a screen too low for it, the panel lies over the tab strip.
    frameScaleAxis->setAutoFillBackground(true);
    // The axis frame starts at the larger of its content hint and its design size of 560x105
    // pixels.
    frameScaleAxis->resize(
        frameScaleAxis->sizeHint().expandedTo(QSize(px(kAxisFrameWidthTwips), px(kAxisFrameHeightTwips))));

    frameLeds = new QFrame(form);
    // A row, so that a large desktop font pushes the logo aside instead of
    // laying it over the light.
    auto* leds = new QHBoxLayout(frameLeds);
    leds->setContentsMargins(4, 0, 4, 0);
    leds->setSpacing(6);
    lblRecive = new QLabel(QStringLiteral("Receive:"), frameLeds);
    leds->addWidget(lblRecive);
    // The LED widget already exists; here it is reparented into the frame's row at a fixed 10x10
    // pixels.
    ShapeReciveLed->setParent(frameLeds);
    ShapeReciveLed->setFixedSize(px(kLedTwips), px(kLedTwips));
    leds->addWidget(ShapeReciveLed, 0, Qt::AlignVCenter);
    leds->addStretch(1);
    picLogo = new QLabel(QStringLiteral("Kado"), frameLeds);
    QFont bold = picLogo->font();
    bold.setBold(true);
    picLogo->setFont(bold);
    leds->addWidget(picLogo);
    // Sized after its contents are in, so the frame's hint covers the label, LED and logo.
    fitFrameLeds();

    Chart[kLiveChart]->setGraphTitle("Chart Recorder");
    // The initial size of 577x420 pixels may later be cut down to the screen by `Form_Load` and
    // `showEvent`.
    resize(px(kWindowWidthTwips), px(kWindowHeightTwips));
}

void frmMain::buildMenus() {
    for (const auto& [top, items] : menuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(top.caption));
        menu->setObjectName(QString::fromLatin1(top.name));
        // Each top-level menu reports its events to this window's event filter.
        menu->installEventFilter(this);
        for (const MenuEntry& e : items) {
            // Separators also get an object name and a place in `menuItems_`, so the list keeps
            // full menu order.
            QAction* a = std::string_view(e.caption) == "-" ? menu->addSeparator()
                                                            : menu->addAction(QString::fromLatin1(e.caption));
            a->setObjectName(QString::fromLatin1(e.name));
            if (!e.shortcut.isEmpty()) a->setShortcut(e.shortcut);
            // Close and Save Log start disabled.
            a->setEnabled(!e.disabled);
            menuItems_.push_back(a);
        }
    }
    // Looked up by name after every item exists, since `menuItem` returns null for an unknown
    // name.
    mnuStart = menuItem(QStringLiteral("mnuStart"));
    mnuStop = menuItem(QStringLiteral("mnuStop"));
    mnuComPort = menuItem(QStringLiteral("mnuComPort"));
    mnuLogOn = menuItem(QStringLiteral("mnuLogOn"));
    mnuLogOff = menuItem(QStringLiteral("mnuLogOff"));
    mnuSaveLog = menuItem(QStringLiteral("mnuSaveLog"));

    // Each item maps to a pointer to a `Commands` member. The member is read when the item is
    // triggered, so commands assigned after construction take effect.
    const std::pair<const char*, std::function<void()> Commands::*> routed[] = {
        {"mnuOpenData", &Commands::mnuOpenData_Click},
        {"mnuOpenLog", &Commands::mnuOpenLog_Click},
        {"mnuClose", &Commands::mnuClose_Click},
        {"mnuSaveData", &Commands::mnuSaveData_Click},
        {"mnuSaveDataAs", &Commands::mnuSaveDataAs_Click},
        {"mnuSaveSlectedData", &Commands::mnuSaveSlectedData_Click},
        {"mnuSaveLog", &Commands::mnuSaveLog_Click},
        {"mnuExport", &Commands::mnuExport_Click},
        {"mnuPrintSetup", &Commands::mnuPrintSetup_Click},
        {"mnuPrint", &Commands::mnuPrint_Click},
        {"mnuClear", &Commands::mnuClear_Click},
        {"mnuLogName", &Commands::mnuLogName_Click},
        {"mnuAbout", &Commands::mnuAbout_Click},
    };
    for (const auto& [name, member] : routed) {
        connect(menuItem(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, m = member] { runCommand(commands.*m); });
    }
    connect(menuItem(QStringLiteral("mnuExit")), &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(menuItem(QStringLiteral("mnuMethod")), &QAction::triggered, this, &frmMain::mnuMethod_Click);
    connect(menuItem(QStringLiteral("mnuNotes")), &QAction::triggered, this, &frmMain::mnuNotes_Click);
    connect(menuItem(QStringLiteral("mnuIntro")), &QAction::triggered, this, &frmMain::mnuIntro_Click);
    connect(menuItem(QStringLiteral("mnuIndex")), &QAction::triggered, this, &frmMain::mnuIndex_Click);
}

// The style's icon holds its images at every size it has, up to 128 pixels;
// the toolbar draws one size. The icon keeps what that size draws, at the
// screen's pixel ratio, and the other states are made from it as before.
QIcon frmMain::toolbarIcon(QStyle::StandardPixmap which) const {
    // Asking the style for the full icon and cutting it to the toolbar's size keeps a single
    // pixmap size per ratio.
    const QIcon full = style()->standardIcon(which);
    const QSize size = Toolsbar->iconSize();
    QIcon icon(full.pixmap(size, 1.0));
    // A second pixmap is added only on a scaled screen; for example, ratio 1.5 at a 24-pixel size
    // adds a 36-device-pixel image.
    if (const qreal ratio = devicePixelRatioF(); ratio != 1.0) icon.addPixmap(full.pixmap(size, ratio));
    return icon;
}

// Icons need `Toolsbar->iconSize()`, so the toolbar is created before any button.
void frmMain::buildToolbar() {
    Toolsbar = new QToolBar(centralWidget());
    Toolsbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolsbar->setMovable(false);
    for (const ButtonEntry& b : kButtons) {
        QAction* a = Toolsbar->addAction(toolbarIcon(b.icon), QString::fromLatin1(b.caption));
        a->setObjectName(QString::fromLatin1(b.key));
        a->setProperty("ImageKey", QString::fromLatin1(b.image));
        a->setToolTip(QString::fromLatin1(b.toolTip));
        if (b.separatorAfter) Toolsbar->addSeparator();
    }
    cmdRecord = toolButton(QStringLiteral("cmdRecord"));
    cmdStop = toolButton(QStringLiteral("cmdStop"));
    cmdLogOn = toolButton(QStringLiteral("cmdLogOn"));
    cmdLogOff = toolButton(QStringLiteral("cmdLogOff"));
    // Record, Stop, Log ON, Log OFF, Methods and Notes hold a checked state; the other buttons are
    // plain.
    for (QAction* a : {cmdRecord, cmdStop, cmdLogOn, cmdLogOff, toolButton(QStringLiteral("cmdMethod")),
                       toolButton(QStringLiteral("cmdNotes"))})
        a->setCheckable(true);
    // Action groups are exclusive by default, so Record and Stop, and Log ON and Log OFF, each
    // form a pair with one button checked.
    auto* runButtons = new QActionGroup(this);
    runButtons->addAction(cmdRecord);
    runButtons->addAction(cmdStop);
    auto* logButtons = new QActionGroup(this);
    logButtons->addAction(cmdLogOn);
    logButtons->addAction(cmdLogOff);
    // The window starts showing stopped with logging on.
    cmdStop->setChecked(true);
    cmdLogOn->setChecked(true);
    // Every toolbar action, checkable or not, goes to one dispatcher keyed by object name.
    connect(Toolsbar, &QToolBar::actionTriggered, this, &frmMain::Toolsbar_ButtonClick);
}

void frmMain::SetHelpContexts() {
    for (const auto& [top, items] : menuTable()) {
        for (const MenuEntry& e : items) {
            // Names come from the same table `buildMenus` used, so every lookup finds its item.
            if (e.helpContext != 0) menuItem(QString::fromLatin1(e.name))->setProperty(kHelpContext, e.helpContext);
        }
    }
    // Context 1 is the main window's help; Help Index sets it to 0 only for the duration of its
    // call.
    HelpContextID = 1;
}

QAction* frmMain::menuItem(const QString& name) const {
    // A linear search over every item, separators included; the first match wins and null means
    // not found.
    for (QAction* a : menuItems_) {
        if (a->objectName() == name) return a;
    }
    return nullptr;
}

QAction* frmMain::toolButton(const QString& key) const {
    // Null before `buildToolbar` has run.
    if (Toolsbar == nullptr) return nullptr;
    for (QAction* a : Toolsbar->actions()) {
        if (a->objectName() == key) return a;
    }
    return nullptr;
}

void frmMain::runCommand(const std::function<void()>& command) {
    guard("command", [&] {
        // An empty command is skipped, and any failure is handled by the error guard.
        if (command) command();
    });
}

// Settings load before the window is sized and the port chosen. It returns false when no port is
// free, so the caller can end the program.
bool frmMain::Form_Load() {
    setWindowTitle(QStringLiteral("Tavrin MS - Kado System: Default"));
    LoadSettings();
    // The live chart (slot 0) starts as current, and it counts as saved.
    recorder().globals.CurrentChart = 0;
    resize(fittedToScreen(QSize(px(kWindowWidthTwips), px(kWindowHeightTwips))));
    recorder().globals.Saved[0] = true;
    // The charts share one rectangle, so the live chart and its bar are raised above the file
    // charts.
    ScrollChart[0]->raise();
    Chart[kLiveChart]->raise();
    if (!ChooseComPort(app_.otherCopyWasRunning())) return false;
    // The buffer size is set and collection disabled before the port is opened.
    app_.port().setInBufferSize(32000);
    recorder().decoder.DisableDataCollection();
    Chart[kLiveChart]->setGraphTitle("Chart Recorder");
    // The log menu items start as the opposite pair, following the loaded log state.
    mnuLogOn->setEnabled(!recorder().globals.LogOn);
    mnuLogOff->setEnabled(recorder().globals.LogOn);
    OpenComPort();
    return true;
}

tavrin::StartupSequence::Hooks frmMain::startupHooks() {
    tavrin::StartupSequence::Hooks h;
    // Each hook reads `commands` when it is called, so commands bound later still reach the
    // startup sequence.
    h.showDataRecovery = [this](const std::vector<std::string>& lines) {
        if (commands.showDataRecovery) commands.showDataRecovery(lines);
    };
    h.mnuLogName_Click = [this] { runCommand(commands.mnuLogName_Click); };
    h.OpenChartFile = [this](const std::string& name) {
        if (commands.OpenChartFile) commands.OpenChartFile(name);
    };
    h.mnuSaveLog_Click = [this] { runCommand(commands.mnuSaveLog_Click); };
    h.saveLogEnabled = [this] { return mnuSaveLog->isEnabled(); };
    h.SaveSettings = [this] { SaveSettings(); };
    // The caption arrives in the code page and is converted back for Qt.
    h.setCaption = [this](const std::string& caption) { setWindowTitle(pelomar::fromCodePage(caption)); };
    // Date and time are formatted in the current locale and passed to the core as code-page text.
    h.dateText = [] { return pelomar::toCodePage(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)); };
    h.timeText = [] { return pelomar::toCodePage(QLocale().toString(QTime::currentTime(), QLocale::LongFormat)); };
    return h;
}

void frmMain::Form_Activate() {
    guard("Form_Activate", [&] { app_.startup().Form_Activate(); });
}

QMargins frmMain::frameMargins() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // A zero frame means the window manager has not reported one yet, so typical margins of 4
    // pixels on the sides and 38 on top are assumed.
    if (!frame.isNull()) return frame;
    // A window manager adds its frame after the first show, and some never
    // tell it: allow for the title bars and borders of the common desktops.
    return QMargins(4, 38, 4, 4);
}

QSize frmMain::screenRoom() const {
    const QScreen* on = screen();
    // Without a screen, an empty, invalid size tells callers the room is unknown.
    if (on == nullptr) return {};
    const QMargins frame = frameMargins();
    // For example, a 1920x1040 free area less the fallback frame leaves 1912x998.
    return on->availableGeometry().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

QSize frmMain::fittedToScreen(QSize size) const {
    const QSize room = screenRoom();
    // An unknown room leaves the size unchanged; otherwise each dimension is capped separately.
    return room.isValid() ? size.boundedTo(room) : size;
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window has its screen and, where the platform tells it, its frame
    // only now; a small or highly scaled screen must not lose the bottom
    // of the window.
    if (!shownBefore_) {
        shownBefore_ = true;
        const QSize fitted = fittedToScreen(size());
        if (fitted != size()) resize(fitted);
    }
    // The first activation runs once the window is on screen, after the
    // show that started it has returned.
    if (!app_.startup().activated()) QTimer::singleShot(0, this, &frmMain::Form_Activate);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // After a successful unload, a later close (for example one prompted by `endProgram`) is
    // accepted without running the unload again.
    if (unloaded_) {
        event->accept();
        return;
    }
    // A failed unload does not keep the window open.
    bool cancel = false;
    // The unload sees the current number of charts and may cancel the close.
    guard("Form_Unload", [&] { cancel = app_.startup().Form_Unload(app_.chartSlots().NumCharts); });
    if (cancel) {
        event->ignore();
        return;
    }
    // Set before the timers stop and the program ends, so a re-entrant close takes the branch
    // above.
    unloaded_ = true;
    TimerProcess.stop();
    TimerSaveLog.stop();
    TimerStopWaitForMethod.stop();
    event->accept();
    // Ending the program comes last, after the close has been accepted.
    runCommand(commands.endProgram);
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Every resize re-runs the whole layout, including the snap check.
    ArrangeControls();
}

void frmMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager's frame arrives with a move: fit once more with
    // the frame it really has.
    if (shownBefore_ && !frameSeen_ && frameGeometry() != geometry()) {
        frameSeen_ = true;
        const QSize fitted = fittedToScreen(size());
        if (fitted != size()) resize(fitted);
    }
}

void frmMain::ArrangeControls() {
    // The layout is skipped while minimised and before the toolbar exists, because resize events
    // can arrive during construction.
    if (Toolsbar == nullptr || isMinimized()) return;
    QWidget* form = centralWidget();
    Toolsbar->setGeometry(0, 0, form->width(), Toolsbar->sizeHint().height());
    // The frame's controls are measured again once the window is on screen:
    // the display's fonts may need more room than was known at creation.
    // A screen too narrow for the frame's row of groups gets them in rows.
    const QSize room = screenRoom();
    // An unknown room passes 0, which leaves the panel's row layout unconstrained.
    frameScaleAxis->fitWithin(room.isValid() ? room.width() - px(tavrin::kLayoutGapTwips) : 0);
    QSize design(px(kAxisFrameWidthTwips), px(kAxisFrameHeightTwips));
    // A panel split into rows no longer needs the design width, so its least width comes from its
    // contents.
    if (frameScaleAxis->rows().size() > 1) design.setWidth(0);
    const QSize least = frameScaleAxis->minimumSizeHint().expandedTo(design);
    QSize axisSize = frameScaleAxis->sizeHint().expandedTo(least);
    // On a screen too narrow for its comfortable size the frame takes the
    // least its texts need.
    if (room.isValid())
        axisSize.setWidth(std::max(least.width(), std::min(axisSize.width(), room.width() - px(tavrin::kLayoutGapTwips))));
    frameScaleAxis->resize(axisSize);
    fitFrameLeds();
    tavrin::MainLayoutInput in;
    in.width = twips(width());
    in.height = twips(height());
    in.scaleWidth = twips(form->width());
    in.scaleHeight = twips(form->height());
    in.toolbarHeight = twips(Toolsbar->height());
    in.axisFrameWidth = twips(frameScaleAxis->width());
    in.axisFrameHeight = twips(frameScaleAxis->height());
    in.ledsFrameWidth = twips(frameLeds->width());
    // The tab strip starts at the left edge, and only the tab row's height counts as an inset.
    in.tabLeft = 0;
    in.tabClientTopInset = twips(TabChart->sizeHint().height());
    in.scrollHeight = twips(ScrollChart[0]->sizeHint().height());
    // A panel in rows no longer widens the window: the tabs keep their room
    // beside the receive frame instead.
    if (frameScaleAxis->rows().size() > 1) in.tabsWidth = twips(TabChart->sizeHint().width());
    // The least size never pushes the window off its screen.
    if (room.isValid()) {
        in.roomWidth = twips(room.width());
        in.roomHeight = twips(room.height());
    }
    // The pure layout works in twips; its results go back through `px`.
    const tavrin::MainLayout l = tavrin::ArrangeControls(in);

    if (l.newWidth || l.newHeight) {
        // Only the dimension that needs it is snapped; the other keeps its current pixel size.
        resize(l.newWidth ? px(*l.newWidth) : width(), l.newHeight ? px(*l.newHeight) : height());
        // A window system may apply the snap later: arrange once more on the
        // size it really gives (only once, in case it refuses the snap).
        if (!snapFollowUp_) {
            QTimer::singleShot(0, this, [this] {
                // The flag stops the follow-up pass from scheduling yet another, so a refused snap
                // cannot loop.
                snapFollowUp_ = true;
                ArrangeControls();
                snapFollowUp_ = false;
            });
        }
    }
    // By edges, so that neighbours that touch in twips touch in pixels.
    const auto rect = [](const tavrin::TwipRect& r) {
        // Edges are converted and the right edge comes from the far edge, so a rectangle ending at
        // 8650 twips ends at pixel 576 and its neighbour starting there begins at 577.
        return QRect(QPoint(px(r.left), px(r.top)), QPoint(px(r.left + r.width) - 1, px(r.top + r.height) - 1));
    };
    frameScaleAxis->move(px(l.axisFrame.left), px(l.axisFrame.top));
    // `tabRect_` keeps the whole logical strip, while the tab bar itself takes only its row
    // height.
    tabRect_ = rect(l.tab);
    if (l.tab.width > 0) TabChart->setGeometry(px(l.tab.left), px(l.tab.top), px(l.tab.width), TabChart->sizeHint().height());
    // Charts are placed only when the client area is positive, for example not on a very low
    // window.
    if (l.chart.width > 0 && l.chart.height > 0) {
        // Only the five tab slots 0 to 4 are laid out here, all in the same rectangle.
        for (size_t i = 0; i < ScrollChart.size(); ++i) {
            Chart[i]->setGeometry(rect(l.chart));
            ScrollChart[i]->setGeometry(rect(l.scroll));
        }
    }
    const auto current = static_cast<size_t>(recorder().globals.CurrentChart);
    // Only a tab slot is redrawn; a current chart of 5 or 6 is skipped.
    if (current < ScrollChart.size()) {
        guard("Form_Resize", [&] { Chart[current]->Redraw(); });
    }
    frameLeds->move(px(l.ledsFrame.left), px(l.ledsFrame.top));
    // A screen too low for the tab strip and the charts keeps the panel's
    // controls and the receive light in sight over them.
    frameScaleAxis->raise();
    frameLeds->raise();
}

void frmMain::fitFrameLeds() {
    // Activating the layout first makes `sizeHint` reflect the current texts and font.
    frameLeds->layout()->activate();
    frameLeds->resize(frameLeds->sizeHint().expandedTo(QSize(px(kLedsFrameWidthTwips), px(kLedsFrameHeightTwips))));
}

void frmMain::Toolsbar_ButtonClick(QAction* Button) {
    // `actionTriggered` passes the action, and null is ignored.
    if (Button == nullptr) return;
    const QString key = Button->objectName();
    guard("Toolsbar_ButtonClick", [&] {
        if (key == QLatin1String("cmdMethod")) {
            if (Button->isChecked()) {
                Button->setToolTip(QStringLiteral("Hide method form"));
                runCommand(commands.showMethodWindow);
            } else {
                Button->setToolTip(QStringLiteral("Show method form"));
                runCommand(commands.unloadMethodWindow);
            }
        } else if (key == QLatin1String("cmdNotes")) {
            if (Button->isChecked()) {
                Button->setToolTip(QStringLiteral("Hide notes form"));
                runCommand(commands.showNotesWindow);
            } else {
                Button->setToolTip(QStringLiteral("Show notes form"));
                runCommand(commands.unloadNotesWindow);
            }
        } else if (key == QLatin1String("cmdRecord")) {
            mnuStart_Click();
        } else if (key == QLatin1String("cmdStop")) {
            mnuStop_Click();
        } else if (key == QLatin1String("cmdPrint")) {
            runCommand(commands.mnuPrint_Click);
        } else if (key == QLatin1String("cmdClear")) {
            // On a file tab (current chart not 0) Clear closes that file; on the live tab it
            // clears the recorder.
            runCommand(recorder().globals.CurrentChart != 0 ? commands.mnuClose_Click : commands.mnuClear_Click);
        } else if (key == QLatin1String("cmdSave")) {
            runCommand(commands.mnuSaveData_Click);
        } else if (key == QLatin1String("cmdOpen")) {
            runCommand(commands.mnuOpenData_Click);
        } else if (key == QLatin1String("cmdLogOn")) {
            mnuLogOn_Click();
        } else if (key == QLatin1String("cmdLogOff")) {
            mnuLogOff_Click();
        }
    });
}

void frmMain::mnuMethod_Click() {
    // The button is checked first, so the dispatcher takes its show branch and updates the
    // tooltip.
    QAction* button = toolButton(QStringLiteral("cmdMethod"));
    button->setChecked(true);
    Toolsbar_ButtonClick(button);
}

void frmMain::mnuNotes_Click() {
    QAction* button = toolButton(QStringLiteral("cmdNotes"));
    button->setChecked(true);
    Toolsbar_ButtonClick(button);
}

void frmMain::showHelpFor(int32_t context) {
    guard("ShowHelp", [&] { app_.help().ShowHelp(context); });
}

void frmMain::mnuIntro_Click() { showHelpFor(HelpContextID); }

void frmMain::mnuIndex_Click() {
    // Context 0 asks for the contents, and the main window's context is restored right after.
    HelpContextID = 0;
    showHelpFor(HelpContextID);
    HelpContextID = 1;
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // F1 opens the main window's help; other keys go to the base class.
    if (event->key() == Qt::Key_F1) {
        showHelpFor(HelpContextID);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
