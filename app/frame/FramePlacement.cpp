/*
 * Saves the main window's rectangle and bar layout to the registry and puts them back, passing
 * over a place the user could not reach. RestoreFramePlacement reads the rectangle, tests it
 * against the screens, fits it and then restores the bars, which does not depend on the rectangle
 * being usable. SaveFramePlacement writes what those steps read, so the two must agree on value
 * names, exclusive edges and layout version. An empty program key path turns both into no-ops.
 */
#include "app/frame/FramePlacement.h"

#include "app/Preferences.h"
#include "platform/Registry.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <cstdint>

namespace {

using platform::RegistryAccess;
using platform::RegistryEntry;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryValue;

// Starts with a backslash because BarStatePath appends it directly to the settings path.
constexpr const char* kBarStateSubKey = "\\Toolbar_Settings";
constexpr const char* kBarStateValue = "MainWindowState";
// Raised whenever the set of bars changes, so that an older layout is not applied.
constexpr int kBarStateVersion = 1;
// How much of the top edge must be on a screen for the window to be dragged back.
constexpr int kReachableEdge = 48;
constexpr int kTitleBarHeight = 24;

std::string SettingsPath(const QString& programKeyPath) {
    return programKeyPath.toStdString() + kSettingsSubKey;
}

std::string BarStatePath(const QString& programKeyPath) {
    return SettingsPath(programKeyPath) + kBarStateSubKey;
}

// DWORDs hold the signed coordinates of screens left of or above the primary one.
int Coordinate(std::uint32_t stored) {
    return static_cast<std::int32_t>(stored);
}

// The inverse of Coordinate: -1920 is stored as 4294965376 and reads back as -1920.
std::uint32_t Stored(int coordinate) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(coordinate));
}

} // namespace

std::optional<QRect> ReadFrameRect(const QString& programKeyPath) {
    const auto key = RegistryKey::open(RegistryRoot::CurrentUser, SettingsPath(programKeyPath),
                                       RegistryAccess::Read);
    if (!key)
        return std::nullopt;
    const auto top = key->dwordValue("Top");
    const auto left = key->dwordValue("Left");
    const auto bottom = key->dwordValue("Bottom");
    const auto right = key->dwordValue("Right");
    if (!top || !left || !bottom || !right)
        return std::nullopt;
    const int x = Coordinate(*left);
    const int y = Coordinate(*top);
    // The stored edges are exclusive, so plain subtraction gives the size: Left 100 and Right 900
    // make a width of 800.
    return QRect(x, y, Coordinate(*right) - x, Coordinate(*bottom) - y);
}

bool FrameRectReachable(const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return false;
    const QRect titleBar(rect.left(), rect.top(), rect.width(), kTitleBarHeight);
    // A window narrower than 48 pixels must have its whole width on the screen.
    const int needed = std::min(kReachableEdge, rect.width());
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect onScreen = titleBar.intersected(screen->availableGeometry());
        // With Left at -760 and a width of 800, a screen starting at 0 shows 40 pixels, too few.
        // The second test refuses a top edge above the available area: a top at 10 fails where a
        // panel pushes that area down to 30.
        if (onScreen.width() >= needed && onScreen.top() == titleBar.top())
            return true;
    }
    return false;
}

QRect FitFrameRect(const QRect& rect) {
    const QRect titleBar(rect.left(), rect.top(), rect.width(), kTitleBarHeight);
    const QScreen* home = nullptr;
    int shared = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const int width = titleBar.intersected(screen->availableGeometry()).width();
        // The screen sharing the most title bar width is home; on a tie the first one stays.
        if (width > shared) {
            home = screen;
            shared = width;
        }
    }
    if (home == nullptr)
        return rect;
    const QRect area = home->availableGeometry();
    QRect fitted = rect;
    if (rect.width() > area.width()) {
        // setLeft keeps the right edge and so changes the width, which is why setWidth comes
        // second. For 3000 pixels at 100 on a 1920 area starting at 0, this order gives 1920; the
        // reverse would give 2020.
        fitted.setLeft(area.left());
        fitted.setWidth(area.width());
    }
    if (rect.height() > area.height()) {
        fitted.setTop(area.top());
        fitted.setHeight(area.height());
    }
    return fitted;
}

void RestoreFramePlacement(QMainWindow& frame, const QString& programKeyPath) {
    if (programKeyPath.isEmpty())
        return;
    const std::optional<QRect> rect = ReadFrameRect(programKeyPath);
    if (rect && FrameRectReachable(*rect))
        frame.setGeometry(FitFrameRect(*rect));
    const auto bars = RegistryKey::open(RegistryRoot::CurrentUser, BarStatePath(programKeyPath),
                                        RegistryAccess::Read);
    const auto state = bars ? bars->binaryValue(kBarStateValue) : std::nullopt;
    if (state) {
        // restoreState refuses a layout saved under another version number and leaves the bars as
        // they are.
        frame.restoreState(QByteArray(reinterpret_cast<const char*>(state->data()),
                                      static_cast<qsizetype>(state->size())),
                           kBarStateVersion);
    }
}

void SaveFramePlacement(const QMainWindow& frame, const QString& programKeyPath) {
    if (programKeyPath.isEmpty())
        return;
    // A maximised or minimised window keeps the place it returns to.
    const QRect normal = frame.isMaximized() || frame.isMinimized() || frame.isFullScreen()
                             ? frame.normalGeometry()
                             : frame.geometry();
    if (const auto key =
            RegistryKey::create(RegistryRoot::CurrentUser, SettingsPath(programKeyPath))) {
        // Top plus height, not QRect::bottom(), which is one less: top 50 and height 600 store
        // Bottom as 650, as ReadFrameRect expects.
        key->setValues({
            RegistryEntry{"Top", RegistryValue::dword(Stored(normal.top()))},
            RegistryEntry{"Left", RegistryValue::dword(Stored(normal.left()))},
            RegistryEntry{"Bottom", RegistryValue::dword(Stored(normal.top() + normal.height()))},
            RegistryEntry{"Right", RegistryValue::dword(Stored(normal.left() + normal.width()))},
        });
    }
    if (const auto bars =
            RegistryKey::create(RegistryRoot::CurrentUser, BarStatePath(programKeyPath))) {
        const QByteArray state = frame.saveState(kBarStateVersion);
        bars->setBinary(kBarStateValue, std::vector<std::uint8_t>(state.begin(), state.end()));
    }
}
