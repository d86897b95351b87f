#include "platform/DocumentsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/FileNames.h"

namespace tavrin {

std::string documentsFolder() {
    // Read from the user's XDG folder list each time: it may change while
    // the program runs.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return pelomar::nameFromQt(documents);
    return pelomar::nameFromQt(QDir::homePath());
}

bool folderExists(const std::string& path) { return !path.empty() && QFileInfo(pelomar::nameToQt(path)).isDir(); }

}  // namespace tavrin
