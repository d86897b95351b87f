#include "ui/FrameScaleAxis.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "core/window/AxisPanelRows.h"

namespace {

// The frame is laid out for about 8400 by 1575 twips (560 by 105 pixels);
// the entries are short numbers. These widths are the least the controls
// take: a larger desktop font widens them to what their texts need.
constexpr int kEntryWidth = 64;
constexpr int kButtonWidth = 36;
constexpr int kGroupSpacing = 4;

// The widest number each entry shows: eights are the widest digits in most
// faces.
const QString kWidestUv = QStringLiteral("-8.888");
const QString kWidestConductivity = QStringLiteral("-888.8");
const QString kWidestWindow = QStringLiteral("8888.8");

// The groups from left to right: UV, conductivity, time.
constexpr std::array<size_t, 3> kRowOrder{0, 2, 1};

// Room for `text` inside a line edit's frame and margins, and its cursor.
int entryWidthFor(const QLineEdit& edit, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QMargins margins = edit.textMargins() + edit.contentsMargins();
    // The line edit keeps 2 pixels free on each side of its text.
    const int inner = edit.fontMetrics().horizontalAdvance(text) + 4 + 1 + margins.left() + margins.right();
    const QSize size =
        edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, edit.fontMetrics().height()), &edit);
    return std::max(kEntryWidth, size.width());
}

// A push button's frame and margins around its caption; the style's own
// size hint would make "Set" as wide as "Cancel".
int buttonWidthFor(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    const int text = button.fontMetrics().horizontalAdvance(button.text().remove(QLatin1Char('&')));
    return std::max(kButtonWidth, text + 2 * (margin + frame));
}

void compact(QGridLayout* grid) {
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(2);
}

QGroupBox* yAxisFrame(const QString& caption, const QString& unit, QComboBox*& list, QLabel*& unitLabel,
                      QLineEdit*& minimum, QLabel*& minimumLabel, QPushButton*& set, QWidget* parent) {
    auto* frame = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(frame);
    compact(grid);
    list = new QComboBox(frame);
    list->setEditable(true);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Enter applies the entry; it must not grow the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    // A typed full scale stays as typed: "50" must not become "500.0".
    list->setCompleter(nullptr);
    unitLabel = new QLabel(unit, frame);
    minimum = new QLineEdit(frame);
    minimumLabel = new QLabel(QStringLiteral("Axis Minimum"), frame);
    set = new QPushButton(QStringLiteral("Set"), frame);
    set->setEnabled(false);
    grid->addWidget(list, 0, 0);
    grid->addWidget(unitLabel, 0, 1);
    grid->addWidget(set, 0, 2, 2, 1);
    grid->addWidget(minimum, 1, 0);
    grid->addWidget(minimumLabel, 1, 1);
    return frame;
}

}  // namespace

FrameScaleAxis::FrameScaleAxis(QWidget* parent) : QFrame(parent) {
    FrameAxis[0] = yAxisFrame(QStringLiteral("UV Axis"), QStringLiteral("AUFS"), cmbYAxis[0], lblAxis[0],
                              txtYAxisMin[0], lblAxisMin[0], cmdSet[0], this);
    FrameAxis[2] = yAxisFrame(QStringLiteral("Conductivity Axis"), QStringLiteral("mSFS"), cmbYAxis[1], lblAxis[1],
                              txtYAxisMin[1], lblAxisMin[1], cmdSet[1], this);

    FrameAxis[1] = new QGroupBox(QStringLiteral("Time Axis"), this);
    auto* grid = new QGridLayout(FrameAxis[1]);
    compact(grid);
    optTimeAxis[0] = new QRadioButton(QStringLiteral("Full View"), FrameAxis[1]);
    optTimeAxis[1] = new QRadioButton(QStringLiteral("Window:"), FrameAxis[1]);
    auto* options = new QButtonGroup(this);
    options->addButton(optTimeAxis[0], 0);
    options->addButton(optTimeAxis[1], 1);
    optTimeAxis[0]->setChecked(true);
    txtChartTime = new QLineEdit(QStringLiteral("10.0"), FrameAxis[1]);
    txtChartTime->setEnabled(false);
    lblWindow = new QLabel(QStringLiteral("Minutes"), FrameAxis[1]);
    cmdSetTime = new QPushButton(QStringLiteral("Set"), FrameAxis[1]);
    cmdSetTime->setEnabled(false);
    grid->addWidget(optTimeAxis[0], 0, 0);
    grid->addWidget(optTimeAxis[1], 1, 0);
    grid->addWidget(txtChartTime, 1, 1);
    grid->addWidget(lblWindow, 1, 2);
    grid->addWidget(cmdSetTime, 0, 3, 2, 1);

    fitToFont();
    arrangeRows({FrameAxis.size()});
}

void FrameScaleAxis::fitWithin(int roomWidth) {
    std::array<int32_t, 3> widths{};
    for (size_t i = 0; i < widths.size(); ++i) widths[i] = FrameAxis[kRowOrder[i]]->minimumSizeHint().width();
    std::vector<size_t> rows = tavrin::AxisPanelRows(widths, kGroupSpacing, 0, roomWidth);
    if (rows == rows_) return;
    arrangeRows(std::move(rows));
    layout()->activate();
}

void FrameScaleAxis::arrangeRows(std::vector<size_t> groupsPerRow) {
    rows_ = std::move(groupsPerRow);
    delete layout();
    // The frame sits on the window's bottom edge: a small margin keeps the
    // axis frames' lower borders in sight.
    const QMargins margins(0, 0, 0, 3);
    size_t next = 0;
    const auto fill = [&](QHBoxLayout* row, size_t count) {
        row->setSpacing(kGroupSpacing);
        for (size_t k = 0; k < count && next < kRowOrder.size(); ++k) row->addWidget(FrameAxis[kRowOrder[next++]]);
    };
    if (rows_.size() == 1) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(margins);
        fill(row, rows_[0]);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(margins);
        column->setSpacing(kGroupSpacing);
        for (const size_t count : rows_) {
            auto* row = new QHBoxLayout;
            fill(row, count);
            // A shorter row keeps its groups at their own width, on the left.
            row->addStretch(1);
            column->addLayout(row);
        }
    }
}

void FrameScaleAxis::fitToFont() {
    for (size_t i = 0; i < cmbYAxis.size(); ++i) {
        const QString& widest = i == 0 ? kWidestUv : kWidestConductivity;
        txtYAxisMin[i]->setFixedWidth(entryWidthFor(*txtYAxisMin[i], widest));
        // The list's own entry at least as wide as the minimum's below it.
        cmbYAxis[i]->setMinimumWidth(txtYAxisMin[i]->width());
        cmdSet[i]->setFixedWidth(buttonWidthFor(*cmdSet[i]));
    }
    txtChartTime->setFixedWidth(entryWidthFor(*txtChartTime, kWidestWindow));
    cmdSetTime->setFixedWidth(buttonWidthFor(*cmdSetTime));
}

void FrameScaleAxis::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // The desktop's font can change while the program runs.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitToFont();
}
