#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/FileDialog.h"
#include "core/SettingsStore.h"

namespace tavrin {

// The file dialogs as the user expects them: each kind of file opens where
// the user last opened or saved one, remembered in the settings store
// across starts; with none yet (or that folder gone), the user's default
// folder. Never the folder the program was started from.
class DialogFolders : public FileDialog {
public:
    static constexpr const char* kSection = "Options";
    static constexpr const char* kDataKey = "LastDataFolder";
    static constexpr const char* kLogKey = "LastLogFolder";
    static constexpr const char* kExportKey = "LastExportFolder";

    struct Services {
        FileDialog& dialog;
        SettingsStore& settings;
        std::function<bool(const std::string& folder)> folderExists;
        // The user's documents folder, else the home folder.
        std::function<std::string()> defaultFolder;
    };

    explicit DialogFolders(Services services) : s_(std::move(services)) {}

    Result ShowOpen(const Settings& settings) override;
    Result ShowSave(const Settings& settings) override;

    // The folder a dialog of this kind opens in now.
    std::string InitDir(Kind kind) const;

    static const char* keyOf(Kind kind);

private:
    Result remember(Kind kind, Result result);
    Settings withInitDir(const Settings& settings) const;

    Services s_;
};

}  // namespace tavrin
