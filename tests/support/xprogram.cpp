#include "xprogram.h"

#include "ui/layout.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>

namespace {

QString TitleOf(Display* display, Window window) {
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    QString title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    }
    if (data) XFree(data);
    return title;
}

// The first viewable window below root whose title is title, or 0.
Window FindWindow(Display* display, Window root, const QString& title) {
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && TitleOf(display, children[i]) == title)
            found = children[i];
        else
            found = FindWindow(display, children[i], title);
    }
    if (children) XFree(children);
    return found;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

XProgram::XProgram(QString path) : path_(std::move(path)) {}

XProgram::~XProgram() {
    if (Running()) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    if (display_) XCloseDisplay(display_);
}

bool XProgram::Start(const QString& title, int timeoutMs, const QStringList& arguments) {
    // Windows may vanish while the tree is walked; that is not an error here.
    XSetErrorHandler(IgnoreErrors);
    // A busy server may turn a connection away for a moment (the socket's backlog is full).
    const QDeadlineTimer connecting(timeoutMs);
    while (!(display_ = XOpenDisplay(nullptr)) && !connecting.hasExpired()) QThread::msleep(50);
    if (!display_) {
        problem_ = QStringLiteral("cannot open the display");
        return false;
    }
    // A runtime directory of its own, as a desktop session would give it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    // Settings of its own, empty: the window starts as it does the first time, in Chinese.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configDir_.path());
    process_.setProcessEnvironment(environment);
    process_.start(path_, arguments);
    if (!process_.waitForStarted(timeoutMs)) {
        problem_ = QStringLiteral("cannot start: ") + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && Running() && !window_) {
        window_ = FindWindow(display_, DefaultRootWindow(display_), title);
        if (!window_) QThread::msleep(20);
    }
    // The window is found as soon as it is mapped, before the program may have laid it out and
    // painted it; a click or key sent then can land on the wrong spot or be lost. It is ready
    // once its size and its client area's pixels have held for a while and show a drawing.
    QSize size;
    QByteArray pixels;
    int steady = 0;
    while (window_ && !deadline.hasExpired() && Running()) {
        const QSize now = WindowSize();
        const QByteArray shown = ClientPixels();
        const bool drawn = !shown.isEmpty() && shown.count(shown.at(0)) < shown.size();
        if (drawn && now == size && shown == pixels) {
            if (++steady == 5) return true;
        } else {
            size = now;
            pixels = shown;
            steady = 0;
        }
        QThread::msleep(30);
    }
    problem_ = !Running() ? QStringLiteral("it exited")
               : window_  ? QStringLiteral("the window was not drawn in time")
                          : QStringLiteral("no window in time");
    return false;
}

QByteArray XProgram::ClientPixels() const {
    const QPoint at = ClientOrigin();
    if (!window_ || at.y() < 0) return {};
    XImage* image = XGetImage(display_, window_, at.x(), at.y(), unsigned(layout::kClientWidth),
                              unsigned(layout::kClientHeight), AllPlanes, ZPixmap);
    if (!image) return {};
    QByteArray pixels;
    pixels.reserve(layout::kClientWidth * layout::kClientHeight);
    // One byte a pixel is enough to see a change or a second colour.
    for (int y = 0; y < layout::kClientHeight; ++y)
        for (int x = 0; x < layout::kClientWidth; ++x) {
            const unsigned long rgb = XGetPixel(image, x, y);
            pixels.append(char(rgb ^ (rgb >> 8) ^ (rgb >> 16)));
        }
    XDestroyImage(image);
    return pixels;
}

QSize XProgram::WindowSize() const {
    XWindowAttributes attributes;
    if (!window_ || !XGetWindowAttributes(display_, window_, &attributes)) return {};
    return {attributes.width, attributes.height};
}

QPoint XProgram::ClientOrigin() const {
    // The menu bar's height depends on the fonts; the client area and the status line under it
    // have fixed heights, counted from the bottom.
    return {0, WindowSize().height() - layout::kClientHeight - layout::kStatusHeight};
}

QString XProgram::Title() const {
    return window_ ? TitleOf(display_, window_) : QString();
}

void XProgram::Click(QPoint client, int holdMs) {
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    const QPoint at = client + ClientOrigin();
    XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), at.x(), at.y(), &rootX,
                          &rootY, &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    if (holdMs > 0) {
        Flush();
        QThread::msleep(holdMs);
    }
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    Flush();
}

void XProgram::HoldKey(unsigned long keysym, int holdMs) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    Flush();
    QThread::msleep(holdMs);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    Flush();
}

void XProgram::Key(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
}

void XProgram::Chord(unsigned long modifier, unsigned long key) {
    const KeyCode code = XKeysymToKeycode(display_, modifier);
    if (code == 0) return;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    Key(key);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    Flush();
}

void XProgram::Type(const QString& keys) {
    for (const QChar c : keys) Key(c.unicode());
    Flush();
}

void XProgram::EnterBoard(const QString& board) {
    Click({20, 20});
    for (const QChar c : board) Key(c >= '1' && c <= '9' ? c.unicode() : XK_Right);
    Flush();
}

int XProgram::CountPixels(const QRect& client, unsigned long rgb) const {
    const QPoint at = client.topLeft() + ClientOrigin();
    XImage* image = XGetImage(display_, window_, at.x(), at.y(), unsigned(client.width()),
                              unsigned(client.height()), AllPlanes, ZPixmap);
    if (!image) return 0;
    int count = 0;
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x)
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == rgb) ++count;
    XDestroyImage(image);
    return count;
}

void XProgram::Close() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    Flush();
}

bool XProgram::WaitForExit(int timeoutMs) {
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

QByteArray XProgram::Errors() {
    if (process_.isOpen()) errors_ += process_.readAllStandardError();
    return errors_;
}

void XProgram::Flush() {
    XSync(display_, False);
}
