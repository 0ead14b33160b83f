#include "app/frame/FirstPaint.h"

#include <QByteArray>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kShownFdVariable = "QUILLARD_SHOWN_FD";

// Watches the window's paint events; the action runs from the event loop after the first
// one, when that paint has reached the screen.
class CFirstPaintWatch : public QObject {
public:
    CFirstPaintWatch(QWidget& window, std::function<void()> action)
        : QObject(&window), m_action(std::move(action)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_action();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void WhenFirstPainted(QWidget& window, std::function<void()> action) {
    new CFirstPaintWatch(window, std::move(action));
}

void NoticeFirstPaint(QWidget& window) {
    const QByteArray value = qgetenv(kShownFdVariable);
    // Programs the designer starts (the help browser) are not the ones waited for.
    qunsetenv(kShownFdVariable);
    if (value.isEmpty())
        return;
    char* end = nullptr;
    const long number = std::strtol(value.constData(), &end, 10);
    if (*end != '\0' || number < 0 || ::fcntl(static_cast<int>(number), F_GETFD) == -1)
        return;
    const int fd = static_cast<int>(number);
    WhenFirstPainted(window, [fd] {
        static constexpr char kShown[] = "shown\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, kShown, sizeof kShown - 1);
        ::close(fd);
    });
}
