// Starts a program and reports, in milliseconds from its start, when its window with the
// given title was mapped, first drawn into, and done drawing (the last change before a
// quiet spell). Drawing is seen through the X Damage extension, so it is measured, not
// guessed. Usage: bench_paint_wait TITLE PROGRAM [ARGS...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The first drawing ends when nothing more is drawn for this long; the blinking text cursor
// toggles far less often.
constexpr int kQuietMs = 300;
constexpr int kGiveUpMs = 30000;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string WindowTitle(Display* display, Window window) {
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Ignores errors about windows that went away between an event and a request.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];
    // BENCH_TRACE=1 lists every drawing into the window, to see what the figures are made of.
    const bool trace = std::getenv("BENCH_TRACE") != nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        std::fprintf(stderr, "the display has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    // Every new top-level window is watched from its creation, so no drawing after its
    // mapping can be missed.
    std::map<Window, Damage> watched;
    Window target = None;
    double mapped_ms = -1, first_ms = -1, last_ms = -1;
    bool done = false;
    while (!done) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                watched[window] = XDamageCreate(display, window, XDamageReportRawRectangles);
            } else if (event.type == MapNotify && target == None &&
                       WindowTitle(display, event.xmap.window) == wanted) {
                target = event.xmap.window;
                mapped_ms = MsSince(start);
            } else if (event.type == damage_event + XDamageNotify) {
                const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
                if (target != None && damage.drawable == target) {
                    last_ms = MsSince(start);
                    if (trace) {
                        std::fprintf(stderr, "damage %.1f ms: %dx%d at %d,%d\n", last_ms,
                                     damage.area.width, damage.area.height, damage.area.x,
                                     damage.area.y);
                    }
                    if (first_ms < 0) {
                        first_ms = last_ms;
                    }
                }
            }
        }
        const double now = MsSince(start);
        if (first_ms >= 0 && now - last_ms >= kQuietMs) {
            done = true;
            break;
        }
        if (now > kGiveUpMs) {
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "the program ended before its window was drawn\n");
            return 1;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!done) {
        std::fprintf(stderr, "no window \"%s\" was drawn in time\n", wanted.c_str());
        return 1;
    }
    std::printf("%.1f %.1f %.1f\n", mapped_ms, first_ms, last_ms);
    XCloseDisplay(display);
    return 0;
}
