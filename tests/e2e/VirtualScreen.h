// A display of a journey's own: an X server (Xvfb) on a free display number with a real
// window manager on it, and one X connection through which the journey finds windows by
// their titles, presses keys and buttons as a person would (XTEST) and takes pictures of
// what is shown. Everything it started ends with the object.
#pragma once

#include "e2e/ChildProcess.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

using XWindow = unsigned long; // Xlib's Window, kept out of the journeys' namespace
struct _XDisplay;

class VirtualScreen {
public:
    // Starts Xvfb and the window manager with their logs and settings in the folder.
    explicit VirtualScreen(const std::string& folder);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N" once the server and the window manager are up, empty when they did not start.
    const std::string& name() const { return m_name; }

    // The viewable top-level window whose title is exactly title, or 0 once the time is out.
    XWindow waitForWindow(const std::string& title, std::chrono::milliseconds timeout);
    XWindow waitForWindow(const std::function<bool(const std::string&)>& titleMatches,
                          std::chrono::milliseconds timeout);
    bool waitForNoWindow(const std::string& title, std::chrono::milliseconds timeout);
    // The titles of every viewable window, for failure messages.
    std::vector<std::string> titles();
    std::string title(XWindow window);
    // Waits until the window holds the keyboard focus (activating it once when another
    // does); keys typed after that reach it.
    bool waitForFocus(XWindow window, std::chrono::milliseconds timeout);

    // A key with modifiers by their X names, "ctrl+shift+s", "Return", "alt+f", "End".
    void key(const std::string& combination);
    // Types printable ASCII text, shifting where the keyboard needs it.
    void type(const std::string& text);
    // Points and clicks at a spot of the window (window coordinates), holding the
    // modifier ("shift", "ctrl") when one is named.
    void click(XWindow window, QPoint at, int button = 1, const std::string& held = "");
    void doubleClick(XWindow window, QPoint at);
    // Presses at from, moves in small steps to to (both in window coordinates), releases.
    void drag(XWindow window, QPoint from, QPoint to);

    // The text the clipboard's owner gives, as a paste would get it; empty when nobody
    // answers within the time.
    std::string clipboardText(std::chrono::milliseconds timeout);

    // The window's place on the screen, frame left out.
    QRect geometry(XWindow window);
    // What the screen shows where the window is.
    QImage grab(XWindow window);
    QImage grabScreen();

private:
    std::vector<XWindow> viewableWindows();
    void keyEvent(unsigned char code, bool press);
    unsigned char keyCode(const std::string& name);
    void moveTo(QPoint rootPoint);
    QPoint toRoot(XWindow window, QPoint at);
    QImage grabRect(QRect rect);

    ChildProcess m_server;
    ChildProcess m_windowManager;
    _XDisplay* m_display = nullptr;
    std::string m_name;
};

// Polls the condition until it holds or the time is out; the journeys' one way of waiting.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
