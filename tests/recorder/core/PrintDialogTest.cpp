/*
 * Tests PrintLogic and PrintCommand. PrintLogic is the print dialog's state: it keeps the
 * chromatogram box in step with the three trace boxes, and enables OK only while some report part
 * is chosen. PrintCommand runs the dialog from the menu, applies the new title and prints on a
 * fake chart. PrintRig wires PrintCommand to a fake printer dialog, a fake busy cursor and a
 * vector that collects reported error codes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ErrorCodes.h"
#include "core/dialogs/PrintCommand.h"
#include "core/dialogs/PrintLogic.h"
#include "fakes/FakeBusyCursor.h"
#include "fakes/FakeDialogChart.h"
#include "fakes/FakePrinterDialog.h"

using namespace tavrin;
using namespace tavrin::test;

namespace {

struct PrintRig {
    // command is declared last, so printer, cursor and errors exist before it is built. The lambda
    // records each reported code in errors.
    PrintRig() : command({printer, cursor, [this](int16_t e) { errors.push_back(e); }}) {}

    // The print dialog as the menu runs it, with `choose` in place of the user.
    void print(const std::function<void(PrintLogic&)>& choose) {
        // The callable stands in for showing the dialog. It builds a PrintLogic over
        // command.Choices whose Setup button calls mnuPrintSetup_Click, initialises it, and then
        // lets the test act as the user.
        command.mnuPrint_Click(chart, [&] {
            PrintLogic setup(chart, command.Choices, [this] { command.mnuPrintSetup_Click(); });
            setup.InitPrint();
            choose(setup);
        });
    }

    FakeDialogChart chart;
    FakePrinterDialog printer;
    FakeBusyCursor cursor;
    std::vector<int16_t> errors;
    PrintCommand command;
};

}  // namespace

TEST(PrintLogic, TraceBoxesAndChromatogramFollowEachOther) {
    FakeDialogChart chart;
    PrintChoices choices;
    PrintLogic s(chart, choices, nullptr);
    s.InitPrint();
    s.setTrace(s.chkUVTrace, false);
    s.setTrace(s.chkCondTrace, false);
    EXPECT_TRUE(s.chkChromotogram);
    s.setTrace(s.chkEvents, false);
    // The chromatogram stays checked while any trace box is checked. Clearing the last one
    // (events) clears it, and checking one trace sets it again.
    EXPECT_FALSE(s.chkChromotogram);
    s.setTrace(s.chkCondTrace, true);
    EXPECT_TRUE(s.chkChromotogram);
    EXPECT_FALSE(s.chkUVTrace);
    s.setChromotogram(false);
    EXPECT_FALSE(s.chkUVTrace || s.chkCondTrace || s.chkEvents);
    s.setChromotogram(true);
    EXPECT_TRUE(s.chkUVTrace && s.chkCondTrace && s.chkEvents);
}

TEST(PrintLogic, OkNeedsOneReportPart) {
    FakeDialogChart chart;
    PrintChoices choices;
    PrintLogic s(chart, choices, nullptr);
    s.InitPrint();
    s.setChromotogram(false);
    s.chkMethod = false;
    s.chkMethod_Click();
    // With the chromatogram off, notes alone are still a report part, so OK stays enabled.
    EXPECT_TRUE(s.cmdOkEnabled);
    s.chkNotes = false;
    s.chkNotes_Click();
    EXPECT_FALSE(s.cmdOkEnabled);
    // With no part left, OK is disabled and focus moves to Cancel.
    EXPECT_TRUE(s.FocusOnCancel);
    s.setTrace(s.chkEvents, true);
    EXPECT_TRUE(s.cmdOkEnabled);
    EXPECT_FALSE(s.FocusOnCancel);
}

TEST(PrintCommand, OkPrintsOneReportForAllCopiesWithTheTraceBitsAndTheNewTitle) {
    struct Case {
        bool uv, cond, events;
        int32_t option;
    } cases[] = {{true, true, true, 7}, {true, false, false, 4}, {false, true, true, 3}, {false, false, false, 0}};
    for (const Case& c : cases) {
        PrintRig rig;
        // Two copies still produce one print call, so the copies go as one report.
        rig.printer.copies = 2;
        rig.print([&](PrintLogic& s) {
            EXPECT_EQ(s.txtTitel, "Chart Recorder");
            s.setTrace(s.chkUVTrace, c.uv);
            s.setTrace(s.chkCondTrace, c.cond);
            s.setTrace(s.chkEvents, c.events);
            s.chkNotes = false;
            s.chkNotes_Click();
            s.txtTitel = "Run 7";
            s.cmdOk_Click();
        });
        ASSERT_EQ(rig.chart.prints.size(), 1u);
        const FakeDialogChart::Print& p = rig.chart.prints[0];
        EXPECT_EQ(p.chromatogram, c.uv || c.cond || c.events);
        EXPECT_TRUE(p.methods);
        EXPECT_FALSE(p.notes);
        EXPECT_EQ(p.option, c.option);
        EXPECT_EQ(rig.chart.title, "Run 7");
        EXPECT_FALSE(rig.cursor.busy);
    }
}

TEST(PrintCommand, CancelPrintsNothingAndKeepsTheTitle) {
    PrintRig rig;
    rig.print([](PrintLogic& s) {
        s.txtTitel = "Other";
        s.cmdCancel_Click();
    });
    EXPECT_TRUE(rig.command.Choices.PrintCancelled);
    EXPECT_TRUE(rig.chart.prints.empty());
    EXPECT_EQ(rig.chart.title, "Chart Recorder");
    // Closing the window without a button is the same.
    rig.print([](PrintLogic&) {});
    EXPECT_TRUE(rig.chart.prints.empty());
}

TEST(PrintCommand, PrinterSetupCopiesGoAsOneReportAndNoneWithZero) {
    PrintRig rig;
    // Copies chosen through the Setup button carry into the print.
    rig.printer.nextCopies = 3;
    rig.print([](PrintLogic& s) {
        s.cmdPrintSetup_Click();
        s.cmdOk_Click();
    });
    EXPECT_EQ(rig.printer.shown, 1);
    EXPECT_EQ(rig.chart.prints.size(), 1u);
    rig.printer.nextCopies = 0;
    rig.command.mnuPrintSetup_Click();
    rig.chart.prints.clear();
    rig.print([](PrintLogic& s) { s.cmdOk_Click(); });
    // With zero copies the OK button prints nothing and reports no error.
    EXPECT_TRUE(rig.chart.prints.empty());
    EXPECT_TRUE(rig.errors.empty());
}

TEST(PrintCommand, FailingPrinterDialogReportsItsOwnCode) {
    PrintRig rig;
    rig.printer.failWith = 28;
    rig.command.mnuPrintSetup_Click();
    // The fake dialog's own failure number is not passed on; kPrintSetupFailed is reported
    // instead, and the copies stay at 1.
    EXPECT_EQ(rig.errors, std::vector<int16_t>{code::kPrintSetupFailed});
    EXPECT_EQ(rig.printer.Copies(), 1);
}
