/*
 * Shows a local HTML help file by handing its file URL, with a topic anchor when a context number
 * is given, to an opener function; by default that is the desktop's URL handler. When the file is
 * missing or the opener fails, it tells the user through a message box that names the file by its
 * canonical path.
 */
#include "platform/HtmlHelp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace tavrin {

namespace {
// The path as the user would type it to find the file: no "..", no links;
// for a missing file, its folder's canonical path where that exists.
QString canonicalPath(const QString& path) {
    const QFileInfo info(path);
    // canonicalFilePath is empty for a file that does not exist, so the folder is tried next.
    if (QString canonical = info.canonicalFilePath(); !canonical.isEmpty()) return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    if (folder.isEmpty()) return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}
}  // namespace

HtmlHelp::HtmlHelp(QString path, UiServices* ui, Opener open)
    : path_(std::move(path)), ui_(ui), open_(std::move(open)) {
    if (!open_) open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QUrl HtmlHelp::urlFor(int32_t context) const {
    QUrl url = QUrl::fromLocalFile(path_);
    // Context 42 gives the fragment "#context-42"; zero or a negative number opens the top of the
    // file.
    if (context > 0) url.setFragment(QStringLiteral("context-%1").arg(context));
    return url;
}

void HtmlHelp::ShowHelp(int32_t context) {
    const bool found = QFileInfo(path_).isFile();
    // An existing file that the opener cannot show falls through to the "no program" message.
    if (found && open_(urlFor(context))) return;
    // Without UI services, a failure is silent.
    if (ui_ == nullptr) return;
    const std::string file = QDir::toNativeSeparators(canonicalPath(path_)).toStdString();
    ui_->messageBox(found ? "The help file " + file + " cannot be shown: no program to show it was found."
                          : "The help file " + file + " was not found.",
                    "Tavrin MS", UiServices::Buttons::Ok, UiServices::Icon::Exclamation);
}

QString HtmlHelp::defaultPath() {
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/tavrin-ms/Tavrin.html")));
}

}  // namespace tavrin
