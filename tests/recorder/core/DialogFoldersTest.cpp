/*
 * Tests that DialogFolders opens each kind of file dialog in the folder where a file of that kind
 * was last chosen. It keeps that folder in a settings store under "Options" and falls back to a
 * default folder when nothing usable is stored. Rig wires a fake dialog, a fake store, an
 * existence check against a set of folders and a default folder into the object. shownIn runs one
 * open or save and returns the starting folder the fake dialog was given. The tests cover memory
 * per kind, stale or relative folders, pass-through of the caller's settings and a failing store.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/DialogFolders.h"
#include "fakes/FakeFileDialog.h"
#include "fakes/FakeSettingsStore.h"

using namespace tavrin;
using namespace tavrin::test;
using Kind = FileDialog::Kind;

namespace {

// The dialogs over a store and a file system of the folders named.
struct Rig {
    FakeFileDialog dialog;
    FakeSettingsStore settings;
    // The existence check sees only this set, so removing or adding a path here decides whether a
    // stored folder counts as present.
    std::set<std::string> folders{"/home/ann", "/home/ann/Documents", "/data/runs", "/data/logs"};
    std::string defaultFolder = "/home/ann/Documents";

    DialogFolders make() {
        // The lambdas capture this and read folders and defaultFolder at call time. Later edits to
        // the Rig are therefore seen, and the DialogFolders must not outlive the Rig.
        return DialogFolders({dialog, settings, [this](const std::string& f) { return folders.count(f) > 0; },
                              [this] { return defaultFolder; }});
    }
    std::string shownIn(DialogFolders& d, Kind kind, bool save = false) {
        FileDialog::Settings s;
        s.FileKind = kind;
        if (save) d.ShowSave(s); else d.ShowOpen(s);
        // The fake dialog records every Settings it is shown, so back() is the one this call
        // produced.
        return dialog.shown.back().InitDir;
    }
};

}  // namespace

TEST(DialogFolders, EachKindOpensWhereAFileOfItsKindWasLastChosen) {
    Rig rig;
    DialogFolders dialogs = rig.make();
    // None chosen yet: the default folder for every kind.
    for (Kind kind : {Kind::Data, Kind::Log, Kind::Export}) EXPECT_EQ(rig.shownIn(dialogs, kind), "/home/ann/Documents");

    // The answer is the path the fake dialog returns. The folder up to the last slash is
    // remembered, so "/data/runs/day 1.chd" stores "/data/runs".
    rig.dialog.answer = "/data/runs/day 1.chd";
    rig.shownIn(dialogs, Kind::Data, true);
    rig.dialog.answer = "/data/logs/night.chl";
    rig.shownIn(dialogs, Kind::Log);
    // The empty answer stands for a cancel.
    rig.dialog.answer = "";  // a cancel remembers nothing
    rig.shownIn(dialogs, Kind::Export, true);

    // Open and save of one kind share a single memory: Data was saved here but is shown on open,
    // and Log was opened but is shown on save.
    EXPECT_EQ(rig.shownIn(dialogs, Kind::Data), "/data/runs");
    EXPECT_EQ(rig.shownIn(dialogs, Kind::Log, true), "/data/logs");
    EXPECT_EQ(rig.shownIn(dialogs, Kind::Export), "/home/ann/Documents");
    EXPECT_EQ(rig.settings.GetSetting("Options", "LastDataFolder", ""), "/data/runs");
    EXPECT_EQ(rig.settings.GetSetting("Options", "LastLogFolder", ""), "/data/logs");
    // The "none" fallback shows that no key was written for Export at all, rather than an empty
    // one.
    EXPECT_EQ(rig.settings.GetSetting("Options", "LastExportFolder", "none"), "none");

    // The next start reads the same store.
    DialogFolders restarted = rig.make();
    // The new object is built on the same store, so it starts from the folders saved by the first.
    EXPECT_EQ(rig.shownIn(restarted, Kind::Data), "/data/runs");
}

TEST(DialogFolders, AFolderThatIsGoneOrNotAbsoluteGivesTheDefault) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"/data/runs", "/data/runs"},
        {"/data/removed", "/home/ann/Documents"},
        {"runs", "/home/ann/Documents"},  // relative: it would be the working folder
        {"", "/home/ann/Documents"},
    };
    for (const auto& c : cases) {
        Rig rig;
        // "runs" exists in the set, so the relative case falls back only because it is not
        // absolute, not because it is missing.
        rig.folders.insert("runs");
        rig.settings.SaveSetting("Options", "LastDataFolder", c.stored);
        DialogFolders dialogs = rig.make();
        EXPECT_EQ(rig.shownIn(dialogs, Kind::Data), c.shown) << c.stored;
    }
}

TEST(DialogFolders, AGivenFolderAndTheOtherSettingsPassThrough) {
    Rig rig;
    DialogFolders dialogs = rig.make();
    FileDialog::Settings s;
    s.DialogTitle = "Save Log File As...";
    s.Filter = "Pelomar Log(*.chl)|*.chl";
    s.DefaultExt = "chl";
    s.FileName = "Default";
    s.Flags = 2054;
    s.FileKind = Kind::Log;
    // A folder the caller gives is shown as is, ahead of any remembered or default folder.
    s.InitDir = "/data/logs";
    // A file directly in the root leaves "/" as its folder, and FileTitle is the part after the
    // last slash.
    rig.dialog.answer = "/top.chl";
    const FileDialog::Result r = dialogs.ShowSave(s);
    EXPECT_EQ(r.FileName, "/top.chl");
    EXPECT_EQ(r.FileTitle, "top.chl");
    const FileDialog::Settings& shown = rig.dialog.shown.back();
    EXPECT_EQ(shown.DialogTitle, s.DialogTitle);
    EXPECT_EQ(shown.Filter, s.Filter);
    EXPECT_EQ(shown.DefaultExt, s.DefaultExt);
    EXPECT_EQ(shown.FileName, s.FileName);
    EXPECT_EQ(shown.Flags, s.Flags);
    EXPECT_EQ(shown.InitDir, "/data/logs");
    // A file in the root folder remembers the root.
    EXPECT_EQ(rig.settings.GetSetting("Options", "LastLogFolder", ""), "/");
}

TEST(DialogFolders, AStoreThatFailsCostsOnlyTheMemory) {
    Rig rig;
    DialogFolders dialogs = rig.make();
    // The fake store is made to fail on reads and writes. The dialog must still return the chosen
    // file, only showing the default folder.
    rig.settings.failReads = 70;
    rig.settings.failWrites = 70;
    rig.dialog.answer = "/data/runs/a.chd";
    FileDialog::Settings s;
    FileDialog::Result r;
    EXPECT_NO_THROW(r = dialogs.ShowSave(s));
    EXPECT_EQ(r.FileName, "/data/runs/a.chd");
    EXPECT_EQ(rig.dialog.shown.back().InitDir, "/home/ann/Documents");
}
