/*
 * Starts an X server and a window manager, then drives them over one Xlib connection, m_display,
 * which the methods share. The constructor must succeed first: the methods use m_display without
 * checking it, so a caller tests name() for an empty string before going on. Searches walk the
 * window tree afresh on each poll of waitUntil, because windows change between looks. Input takes
 * window coordinates, turns them into root coordinates and goes out as XTEST events, followed by
 * XSync so the server has handled them. Pictures are read from the root window, clipped to the
 * fixed screen size.
 */
#include "e2e/VirtualScreen.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kPollStep = 20ms;
// Applies twice in the constructor, once to the server's display number and once to the window
// manager, each with a deadline of its own.
constexpr auto kStartTimeout = 20s;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kDragSteps = 12;
// The toolkit learns of a held modifier from a keyboard state event of its own; at a
// hand's pace that event comes before the next key, with none between they can swap.
constexpr auto kKeyGap = 12ms;

// Reads byte by byte up to the newline, which alone marks the number as complete: "99\n" gives
// "99", while "99" followed by end of file or an error gives an empty string.
std::string readDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        if (got <= 0)
            break;
        if (c == '\n')
            return number;
        number += c;
    }
    return {};
}

// Windows come and go while the journey looks at them; a request on one just gone is
// answered with an error, which Xlib's default handler would turn into the end of the test.
int ignoreError(Display*, XErrorEvent*) {
    // Xlib ignores the returned value. A failed request shows in the result of the call that made
    // it, so callers test those results.
    return 0;
}

} // namespace

// The condition is tested before the clock, so it runs at least once even with a zero timeout, and
// once more after the last sleep. With 50 ms and a quick condition the tests fall at about 0, 20,
// 40 and 60 ms. A slow condition is not interrupted.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

// Each failure returns early and leaves m_name empty, the one sign of it a caller sees. The order
// is fixed: the number is needed to connect, and the connection is needed to see the window
// manager arrive.
VirtualScreen::VirtualScreen(const std::string& folder) {
    // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    const std::string size = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight);
    // QUILLARD_E2E_WATCH=1 shows the screen in a window on the desktop (Xephyr) instead.
    const char* watch = std::getenv("QUILLARD_E2E_WATCH");
    // Xvfb wants a screen number and a depth, "0" and "1280x1024x24", where Xephyr takes the bare
    // size. The 24-bit depth suits the pixel copy in grabRect.
    std::vector<std::string> server =
        watch && std::string(watch) == "1"
            ? std::vector<std::string>{"/usr/bin/Xephyr", "-screen", size}
            : std::vector<std::string>{"/usr/bin/Xvfb", "-screen", "0", size + "x24"};
    // -displayfd names the pipe by its number, so the server must find it open under that same
    // number, which also goes to start. With -noreset the server keeps its state when its last
    // client disconnects.
    server.insert(server.end(),
                  {"-displayfd", std::to_string(pipeFds[1]), "-nolisten", "tcp", "-noreset"});
    const bool started = m_server.start(server, {}, folder + "/xserver.log", pipeFds[1]);
    ::close(pipeFds[1]);
    // The parent's own write end is closed by now. If the server dies, no writer is left, read
    // returns 0 and the wait ends without a number.
    const std::string number = started ? readDisplayNumber(pipeFds[0], kStartTimeout) : "";
    ::close(pipeFds[0]);
    if (number.empty())
        return;
    const std::string name = ":" + number;
    // The handler holds for the whole process, not just this connection. It covers failed requests
    // only; a lost connection goes to Xlib's separate I/O error handler.
    XSetErrorHandler(ignoreError);
    m_display = XOpenDisplay(name.c_str());
    if (!m_display)
        return;
    m_windowManager.start({"/usr/bin/openbox", "--sm-disable"},
                          {"DISPLAY=" + name, "HOME=" + folder, "XDG_CONFIG_HOME=" + folder,
                           "XDG_CACHE_HOME=" + folder},
                          folder + "/openbox.log");
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", False);
    // A window manager that follows EWMH puts this property on the root window once it runs.
    // Reading an absent property still returns Success, so the item count, not the return value,
    // tells whether it is there.
    const bool managed = waitUntil(
        [&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False,
                               XA_WINDOW, &type, &format, &count, &after, &data);
            if (data)
                XFree(data);
            return count == 1;
        },
        kStartTimeout);
    // On a timeout the connection stays open although the name is empty; the destructor closes it.
    if (managed)
        m_name = name;
}

// Clients go before the server. Closing the connection still talks to the server, and a server
// already gone would set off Xlib's I/O error handler, which by default ends the process.
VirtualScreen::~VirtualScreen() {
    if (m_display)
        XCloseDisplay(m_display);
    m_windowManager.stop();
    m_server.stop();
}

// Goes down the tree because a window manager may put a program's window inside a frame of its
// own. Parents come before their children, siblings from the bottom of the stack up. A hidden or
// override-redirect window is skipped with everything below it.
std::vector<XWindow> VirtualScreen::viewableWindows() {
    std::vector<XWindow> found;
    std::function<void(Window)> walk = [&](Window parent) {
        Window root = 0, parentOut = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // Fails when the window vanished since its parent was listed; only that branch is given
        // up.
        if (!XQueryTree(m_display, parent, &root, &parentOut, &children, &count))
            return;
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Menus and tooltips (override-redirect) are no windows a journey waits for.
            if (XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.map_state == IsViewable && !attributes.override_redirect) {
                found.push_back(children[i]);
                walk(children[i]);
            }
        }
        if (children)
            XFree(children);
    };
    walk(DefaultRootWindow(m_display));
    return found;
}

// Prefers the UTF-8 _NET_WM_NAME and falls back to the older WM_NAME when no data comes back. A
// _NET_WM_NAME that is present but empty counts as the answer. A window that is gone gives an
// empty string.
std::string VirtualScreen::title(XWindow window) {
    const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    // The length counts 32-bit units, so 1024 reads at most 4096 bytes of title.
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return text;
    }
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

std::vector<std::string> VirtualScreen::titles() {
    std::vector<std::string> result;
    for (XWindow window : viewableWindows()) {
        std::string text = title(window);
        // The walk also returns frames and inner windows without a title, which would only clutter
        // the list.
        if (!text.empty())
            result.push_back(text);
    }
    return result;
}

XWindow VirtualScreen::waitForWindow(const std::string& wanted, std::chrono::milliseconds timeout) {
    return waitForWindow([&](const std::string& text) { return text == wanted; }, timeout);
}

XWindow VirtualScreen::waitForWindow(const std::function<bool(const std::string&)>& titleMatches,
                                     std::chrono::milliseconds timeout) {
    XWindow match = 0;
    // The result can be ignored: match is set just when the condition holds and stays 0 on a
    // timeout. If several titles match, the first in walk order wins.
    waitUntil(
        [&] {
            for (XWindow window : viewableWindows())
                if (titleMatches(title(window))) {
                    match = window;
                    return true;
                }
            return false;
        },
        timeout);
    return match;
}

// Holds at once if the window has not appeared yet, so wait for it to open before waiting for it
// to go. With several windows of that title, the last must be gone.
bool VirtualScreen::waitForNoWindow(const std::string& wanted, std::chrono::milliseconds timeout) {
    return waitUntil(
        [&] {
            for (XWindow window : viewableWindows())
                if (title(window) == wanted)
                    return false;
            return true;
        },
        timeout);
}

bool VirtualScreen::waitForFocus(XWindow window, std::chrono::milliseconds timeout) {
    const auto focusedInside = [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        // The focus may sit on a window nested inside the wanted one, so the search climbs from
        // the focus through its parents. None and PointerRoot are not real windows, and reaching
        // the root means the focus is elsewhere.
        while (focus && focus != PointerRoot && focus != DefaultRootWindow(m_display)) {
            if (focus == window)
                return true;
            Window root = 0, parent = 0;
            Window* children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    };
    // A new window often gets the focus by itself, so it has up to a second before being
    // activated. The second wait has the full timeout again: 10 s can take 11 s in all, 500 ms one
    // second.
    if (waitUntil(focusedInside, std::min<std::chrono::milliseconds>(timeout, 1s)))
        return true;
    // Ask the window manager as a pager would; it raises and focuses the window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // The 2 is the EWMH source indication for a pager or other direct user action.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, the message reaches the window manager, which
    // listens there, and not the window itself.
    XSendEvent(m_display, DefaultRootWindow(m_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(m_display);
    return waitUntil(focusedInside, timeout);
}

// Names other than the three short ones must be X keysym names, case included. 0 means no such
// key, which is free for that since X key codes start at 8. "a" and "A" share a key, so "A" does
// not bring Shift along.
unsigned char VirtualScreen::keyCode(const std::string& name) {
    const std::string sym = name == "ctrl"    ? "Control_L"
                            : name == "shift" ? "Shift_L"
                            : name == "alt"   ? "Alt_L"
                                              : name;
    const KeySym keySym = XStringToKeysym(sym.c_str());
    return keySym == NoSymbol ? 0 : XKeysymToKeycode(m_display, keySym);
}

// "ctrl+shift+s" splits at positions 4 and 10 into three keys, pressed in that order and released
// in reverse, so the modifiers are down for as long as the s is. A part without a key code is left
// out.
void VirtualScreen::key(const std::string& combination) {
    std::vector<KeyCode> codes;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = combination.find('+', start);
        if (const KeyCode code =
                keyCode(combination.substr(start, plus == std::string::npos ? plus : plus - start)))
            codes.push_back(code);
        if (plus == std::string::npos)
            break;
        start = plus + 1;
    }
    for (KeyCode code : codes)
        keyEvent(code, true);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        keyEvent(*code, false);
}

// XSync returns once the server has processed the event, so the pause counts from then. One key
// press and release takes at least 24 ms.
void VirtualScreen::keyEvent(unsigned char code, bool press) {
    XTestFakeKeyEvent(m_display, code, press, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(kKeyGap);
}

void VirtualScreen::type(const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    for (char c : text) {
        // For printable ASCII the keysym equals the character code; only newline and tab need
        // keysyms of their own.
        const KeySym sym = c == '\n'   ? XK_Return
                           : c == '\t' ? XK_Tab
                                       : static_cast<KeySym>(static_cast<unsigned char>(c));
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        if (!code)
            continue;
        // Compares with what the key gives unshifted. On a US layout 'a' and 'A' share a key whose
        // plain symbol is 'a', so 'A' differs and gets Shift.
        const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != sym;
        if (shifted)
            keyEvent(shift, true);
        keyEvent(code, true);
        keyEvent(code, false);
        if (shifted)
            keyEvent(shift, false);
    }
}

// The window's origin is its own corner inside any frame: with that at (100, 80) on the screen,
// (8, 6) becomes (108, 86).
QPoint VirtualScreen::toRoot(XWindow window, QPoint at) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), at.x(), at.y(), &x, &y,
                          &child);
    return {x, y};
}

void VirtualScreen::moveTo(QPoint rootPoint) {
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootPoint.x(), rootPoint.y(),
                         CurrentTime);
    XSync(m_display, False);
}

void VirtualScreen::click(XWindow window, QPoint at, int button, const std::string& held) {
    moveTo(toRoot(window, at));
    // The modifier goes down before the button and up after it, so both button events carry it.
    // Without a name, or with an unknown one, the click is plain.
    const KeyCode modifier = held.empty() ? 0 : keyCode(held);
    if (modifier)
        keyEvent(modifier, true);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
    if (modifier)
        keyEvent(modifier, false);
}

// No pause lies between the clicks and both hit the same point, as toolkits require both nearness
// in time and in place.
void VirtualScreen::doubleClick(XWindow window, QPoint at) {
    click(window, at);
    click(window, at);
}

void VirtualScreen::drag(XWindow window, QPoint from, QPoint to) {
    // Both ends are fixed in root coordinates before the press, so they hold even if the window
    // moves during the drag.
    const QPoint start = toRoot(window, from);
    const QPoint end = toRoot(window, to);
    moveTo(start);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XSync(m_display, False);
    // A drag is recognised from motion seen over time, as a hand makes it.
    for (int step = 1; step <= kDragSteps; ++step) {
        // Multiplying before dividing makes step 12 land exactly on end. For a way of (551, 132)
        // the first step is (46, 11), as QPoint rounds to the nearest integer.
        moveTo(start + (end - start) * step / kDragSteps);
        std::this_thread::sleep_for(kPollStep);
    }
    // The hand rests before letting go, so the drop lands where the pointer ended.
    std::this_thread::sleep_for(kPollStep * 5);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

std::string VirtualScreen::clipboardText(std::chrono::milliseconds timeout) {
    const Atom clipboard = XInternAtom(m_display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    const Atom into = XInternAtom(m_display, "QUILLARD_E2E_PASTE", False);
    // The owner answers a window of the asker's, which receives SelectionNotify whatever
    // its event mask.
    const Window asker =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(m_display, clipboard, utf8, into, asker, CurrentTime);
    XFlush(m_display);
    XEvent event;
    std::string text;
    // The check does not block, so the timeout holds even if the owner stays silent. A property of
    // None says that there is no owner or that it cannot give UTF-8 text.
    if (waitUntil([&] { return XCheckTypedWindowEvent(m_display, asker, SelectionNotify, &event); },
                  timeout) &&
        event.xselection.property != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads up to 65536 units of 32 bits, 256 KiB, and deletes the property once it is read to
        // its end. Any type is accepted here, so the format is checked before the bytes are taken
        // as text.
        if (XGetWindowProperty(m_display, asker, into, 0, 1 << 16, True, AnyPropertyType, &type,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            if (format == 8)
                text.assign(reinterpret_cast<const char*>(data), count);
            XFree(data);
        }
    }
    XDestroyWindow(m_display, asker);
    return text;
}

QRect VirtualScreen::geometry(XWindow window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return {};
    // The position in the attributes is relative to the parent, possibly a frame, so the place on
    // the screen comes from translating the window's corner.
    return {toRoot(window, {0, 0}), QSize(attributes.width, attributes.height)};
}

QImage VirtualScreen::grabRect(QRect rect) {
    // XGetImage refuses an area that reaches beyond the screen. A window 200 wide at x = 1200 is
    // cut to its visible 80 columns, and one wholly outside, or already gone, gives a null image.
    rect &= QRect(0, 0, kScreenWidth, kScreenHeight);
    if (rect.isEmpty())
        return {};
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(),
                              rect.width(), rect.height(), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(rect.size(), QImage::Format_RGB32);
    // XGetPixel deals with the image's byte order and row padding. Its value is taken as red,
    // green and blue bytes without conversion, which relies on the server's pixel layout matching
    // QRgb.
    for (int y = 0; y < rect.height(); ++y)
        for (int x = 0; x < rect.width(); ++x)
            result.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return result;
}

QImage VirtualScreen::grab(XWindow window) {
    return grabRect(geometry(window));
}

QImage VirtualScreen::grabScreen() {
    return grabRect({0, 0, kScreenWidth, kScreenHeight});
}
