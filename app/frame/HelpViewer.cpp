/*
 * Turns a topic number into an address, the address into a page of the help folder, and shows that
 * page in a single reused window. The folder is looked up again on each request, and without a
 * folder or page nothing opens.
 */
#include "app/frame/HelpViewer.h"

#include "app/frame/HelpWindow.h"
#include "platform/DataDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <iterator>

namespace {

constexpr const char* kHelpFile = "tarn_quillard.chm";
constexpr const char* kTopicPage = "ContextHelp/CH_PlaceHolder.html";
constexpr const char* kContentsPage = "index.html";

// The pages of topics 1 to 7: the property sheet, Save, Connect, Open, Page Size, User
// Preferences and Zoom.
constexpr const char* kTopicPages[] = {
    "properties.html", "save.html",        "connect.html", "open.html",
    "page-size.html",  "preferences.html", "zoom.html",
};

} // namespace

QString HelpDirectory() {
    const QString candidates[] = {
        QDir::current().filePath(QStringLiteral("resources/help")),
        QFile::decodeName(QByteArray::fromStdString(platform::dataDirectory() + "/help")),
    };
    // The first folder that exists wins, so help under the start directory hides the installed
    // one.
    for (const QString& dir : candidates) {
        if (QFileInfo(dir).isDir())
            return QDir(dir).absolutePath();
    }
    return QString();
}

QString HelpTopicAddress(int topic) {
    QString address = QString::fromLatin1(kHelpFile);
    // Topic 7 gives "tarn_quillard.chm::/ContextHelp/CH_PlaceHolder.html#7".
    if (topic > 0)
        address += QStringLiteral("::/%1#%2").arg(QString::fromLatin1(kTopicPage)).arg(topic);
    return address;
}

QString HelpPageForAddress(const QString& address) {
    const QString topicPrefix =
        QStringLiteral("%1::/%2#").arg(QLatin1String(kHelpFile), QLatin1String(kTopicPage));
    if (address.startsWith(topicPrefix, Qt::CaseInsensitive)) {
        bool isNumber = false;
        const int topic = address.mid(topicPrefix.size()).toInt(&isNumber);
        // Topics count from 1 and the array from 0: 7 picks "zoom.html", while 8 falls through to
        // the contents page.
        if (isNumber && topic >= 1 && topic <= int(std::size(kTopicPages)))
            return QLatin1String(kTopicPages[topic - 1]);
    }
    return QLatin1String(kContentsPage);
}

namespace {

// The QPointer turns null when the window is deleted along with its parent, so OpenHelpTopic then
// makes a new one.
QPointer<CHelpWindow>& HelpWindow() {
    static QPointer<CHelpWindow> window;
    return window;
}

} // namespace

void OpenHelpTopic(int topic, QWidget* parent) {
    const QString dir = HelpDirectory();
    const QString path =
        dir.isEmpty() ? QString() : QDir(dir).filePath(HelpPageForAddress(HelpTopicAddress(topic)));
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QPointer<CHelpWindow>& window = HelpWindow();
    // Only the call that creates the window sets its parent and contents page; later calls reuse
    // it as it is.
    if (!window) {
        window =
            new CHelpWindow(QUrl::fromLocalFile(QDir(dir).filePath(QLatin1String(kContentsPage))),
                            parent ? parent->window() : nullptr);
    }
    window->ShowPage(QUrl::fromLocalFile(path));
    window->show();
    window->raise();
    window->activateWindow();
}

QUrl ShownHelpPage() {
    const QPointer<CHelpWindow>& window = HelpWindow();
    // A closed window still holds its last page, so visibility is tested too.
    return window && window->isVisible() ? window->ShownPage() : QUrl();
}
