/*
 * Finds the help folder, turns a topic number into a page and an anchor on it, and shows that page
 * in one browser window that later calls reuse.
 */
#include "app/HelpViewer.h"

#include "app/Strings.h"
#include "platform/DataDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

constexpr const char* kHelpFile = "tarn_quillard.chm";
constexpr const char* kTopicPage = "ContextHelp/CH_PlaceHolder.html";

} // namespace

QString HelpDirectory() {
    // Order matters: a help folder below the current directory wins over the installed one.
    const QString candidates[] = {
        QDir::current().filePath(QStringLiteral("resources/help")),
        QFile::decodeName(QByteArray::fromStdString(platform::dataDirectory() + "/help")),
    };
    for (const QString& dir : candidates) {
        if (QFileInfo(dir).isDir())
            return QDir(dir).absolutePath();
    }
    return QString();
}

// Topic 12 gives "tarn_quillard.chm::/ContextHelp/CH_PlaceHolder.html#12"; zero or a negative
// number gives the file name alone.
QString HelpTopicAddress(int topic) {
    QString address = QString::fromLatin1(kHelpFile);
    if (topic > 0)
        address += QStringLiteral("::/%1#%2").arg(QString::fromLatin1(kTopicPage)).arg(topic);
    return address;
}

void OpenHelpTopic(int topic, QWidget* parent) {
    const QString dir = HelpDirectory();
    const QString page = topic > 0 ? QString::fromLatin1(kTopicPage) : QStringLiteral("index.html");
    const QString path = dir.isEmpty() ? QString() : QDir(dir).filePath(page);
    QUrl url = QUrl::fromLocalFile(path);
    if (topic > 0)
        url.setFragment(QString::number(topic));
    // Checked before the window is touched, so a missing page leaves an open help window as it
    // was.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Closing deletes the window (WA_DeleteOnClose) and QPointer then turns null, so the next call
    // makes a new one instead of using a dangling pointer.
    static QPointer<QTextBrowser> window;
    if (!window) {
        window = new QTextBrowser(parent ? parent->window() : nullptr);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(Str(Ids::ApplicationTitle));
        window->resize(640, 480);
    }
    window->setSource(url);
    window->show();
    window->raise();
}
