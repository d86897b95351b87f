/*
 * Wraps another file dialog so that each kind of file opens in the folder last used for that kind.
 * ShowOpen and ShowSave fill in a missing starting folder from the settings store, run the dialog,
 * and store the chosen file's folder under the kind's key.
 */
#include "core/DialogFolders.h"

#include <exception>

namespace tavrin {

const char* DialogFolders::keyOf(Kind kind) {
    switch (kind) {
    case Kind::Log: return kLogKey;
    case Kind::Export: return kExportKey;
    case Kind::Data: break;
    }
    return kDataKey;
}

std::string DialogFolders::InitDir(Kind kind) const {
    std::string folder;
    // A store that cannot be read costs the remembered folder, not the dialog.
    try {
        // A failed read counts as no remembered folder.
        folder = s_.settings.GetSetting(kSection, keyOf(kind), "");
    } catch (const std::exception&) {
        folder.clear();
    }
    // Only a folder that starts with '/' and still exists is used. With no folderExists check set,
    // the default folder is used instead.
    if (!folder.empty() && folder.front() == '/' && s_.folderExists && s_.folderExists(folder)) return folder;
    return s_.defaultFolder ? s_.defaultFolder() : std::string();
}

FileDialog::Settings DialogFolders::withInitDir(const Settings& settings) const {
    Settings shown = settings;
    // A starting folder given by the caller takes precedence.
    if (shown.InitDir.empty()) shown.InitDir = InitDir(settings.FileKind);
    return shown;
}

FileDialog::Result DialogFolders::remember(Kind kind, Result result) {
    // "/home/a/x.txt" stores "/home/a" and "/x.txt" stores "/". A name with no slash, such as the
    // empty one from a cancel, stores nothing.
    const size_t slash = result.FileName.find_last_of('/');
    if (slash == std::string::npos) return result;
    const std::string folder = slash == 0 ? std::string("/") : result.FileName.substr(0, slash);
    // The file was chosen; failing to remember where must not undo that.
    try {
        s_.settings.SaveSetting(kSection, keyOf(kind), folder);
    } catch (const std::exception&) {
    }
    return result;
}

FileDialog::Result DialogFolders::ShowOpen(const Settings& settings) {
    return remember(settings.FileKind, s_.dialog.ShowOpen(withInitDir(settings)));
}

FileDialog::Result DialogFolders::ShowSave(const Settings& settings) {
    return remember(settings.FileKind, s_.dialog.ShowSave(withInitDir(settings)));
}

}  // namespace tavrin
