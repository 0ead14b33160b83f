#include "app/frame/ShownNotice.h"

#include <QByteArray>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kShownFdVariable = "QUILLARD_SHOWN_FD";

// Watches the window's paint events; the notice goes out from the event loop after the
// first one, when that paint has reached the screen.
class CFirstPaintWatch : public QObject {
public:
    CFirstPaintWatch(QWidget& window, int fd) : QObject(&window), m_fd(fd) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                static constexpr char kShown[] = "shown\n";
                [[maybe_unused]] const ssize_t written = ::write(m_fd, kShown, sizeof kShown - 1);
                ::close(m_fd);
                deleteLater();
            });
        }
        return false;
    }

private:
    int m_fd;
};

} // namespace

void NoticeFirstPaint(QWidget& window) {
    const QByteArray value = qgetenv(kShownFdVariable);
    // Programs the designer starts (the help browser) are not the ones waited for.
    qunsetenv(kShownFdVariable);
    if (value.isEmpty())
        return;
    char* end = nullptr;
    const long fd = std::strtol(value.constData(), &end, 10);
    if (*end != '\0' || fd < 0 || ::fcntl(static_cast<int>(fd), F_GETFD) == -1)
        return;
    new CFirstPaintWatch(window, static_cast<int>(fd));
}
