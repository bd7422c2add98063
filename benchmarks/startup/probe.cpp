// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
//
// Measures one start of a windowed program on the current X display and prints one line:
//
//   startup_probe [--title TITLE] [--wrapped] [--settle MS] [--trace] -- PROGRAM [ARGUMENTS...]
//
//   map_ms=… paint_ms=… cpu_ms=… rss_kb=… anon_kb=… exit_ms=… exit=…
//
// Time zero is taken just before fork(). The program's window is the first top-level window
// mapped whose _NET_WM_PID is the child's (and whose title is TITLE, if given). First paint is the
// first XDamage report on that window after it is mapped: Qt's windows have no background
// pixmap, so the server draws nothing into them by itself and the first damage is the program's
// own first frame. SETTLE ms (500) after the first paint, /proc/PID/smaps_rollup gives the
// resident and anonymous memory, and the scheduler the processor time of its threads so far.
// The window is then closed through the window system (WM_DELETE_WINDOW), as a window manager's
// close button does; a program that has not exited 5 s later is killed and reported as such.
//
// With --wrapped, PROGRAM is a profiler or tracer (strace -f, valgrind, gdb) that runs the real
// program: the window is then found by TITLE alone, the figures are read from the process that
// owns it, and the time limits are long.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

double nowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const char *message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message);
    std::exit(2);
}

// Windows vanish and change under us (Qt's own helper windows, damage on an input-only window):
// such errors are expected and say nothing about the measurement.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// A window property's value as raw items of its format (8 or 32 bits), or nothing where the
// window has no such property of that type.
struct Property {
    int format = 0;
    std::vector<unsigned char> bytes;
    unsigned long count = 0;
};

std::optional<Property> readProperty(Display *display, Window window, const char *name, Atom type,
                                     long length)
{
    Atom actualType = None;
    Property property;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    const bool read =
        XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False,
                           type, &actualType, &property.format, &property.count, &after, &data)
            == Success
        && data;
    if (read) {
        // Xlib hands 32-bit items as longs.
        const std::size_t itemSize = property.format == 32 ? sizeof(long) : property.format / 8;
        property.bytes.assign(data, data + property.count * itemSize);
    }
    if (data)
        XFree(data);
    if (!read)
        return std::nullopt;
    return property;
}

std::optional<unsigned long> windowPid(Display *display, Window window)
{
    const auto property = readProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 1);
    if (!property || property->format != 32 || property->count != 1)
        return std::nullopt;
    unsigned long pid = 0;
    std::memcpy(&pid, property->bytes.data(), sizeof pid);
    return pid;
}

std::string windowTitle(Display *display, Window window)
{
    const auto property = readProperty(display, window, "_NET_WM_NAME",
                                       XInternAtom(display, "UTF8_STRING", False), 1024);
    if (!property || property->format != 8)
        return {};
    return { property->bytes.begin(), property->bytes.end() };
}

// Rss and Anonymous from /proc/PID/smaps_rollup, in kB; -1 where missing.
std::pair<long, long> memoryKb(pid_t pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    long rss = -1;
    long anonymous = -1;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        if (!(fields >> key >> value))
            continue;
        if (key == "Rss:")
            rss = value;
        else if (key == "Anonymous:")
            anonymous = value;
    }
    return { rss, anonymous };
}

// Processor time so far of the program's threads that are still running, in ms, from the
// scheduler's own account (nanoseconds, where /proc/PID/stat counts in clock ticks); -1 if
// unreadable.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
    DIR *directory = opendir(tasks.c_str());
    if (!directory)
        return -1;
    unsigned long long totalNs = 0;
    while (const dirent *entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + entry->d_name + "/schedstat");
        unsigned long long runNs = 0;
        if (schedstat >> runNs)
            totalNs += runNs;
    }
    closedir(directory);
    return static_cast<double>(totalNs) / 1e6;
}

struct Options {
    std::string title;
    double settleMs = 500;
    bool trace = false;
    bool wrapped = false;
    std::vector<char *> command;
};

Options parseOptions(int argc, char *argv[])
{
    Options options;
    int index = 1;
    for (; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--") {
            ++index;
            break;
        }
        if (argument == "--title" && index + 1 < argc)
            options.title = argv[++index];
        else if (argument == "--settle" && index + 1 < argc)
            options.settleMs = std::atof(argv[++index]);
        else if (argument == "--wrapped")
            options.wrapped = true;
        else if (argument == "--trace")
            options.trace = true;
        else
            fail("usage: startup_probe [--title TITLE] [--wrapped] [--settle MS] [--trace] -- "
                 "PROGRAM [ARGS]");
    }
    for (; index < argc; ++index)
        options.command.push_back(argv[index]);
    if (options.command.empty())
        fail("no program given");
    if (options.wrapped && options.title.empty())
        fail("--wrapped needs --title");
    options.command.push_back(nullptr);
    return options;
}

// Waits up to timeoutMs for X events; returns false on time-out.
bool waitForEvents(Display *display, double timeoutMs)
{
    if (XPending(display))
        return true;
    pollfd descriptor { ConnectionNumber(display), POLLIN, 0 };
    const int waitMs = timeoutMs <= 0 ? 0 : static_cast<int>(timeoutMs) + 1;
    const int ready = poll(&descriptor, 1, waitMs);
    return ready > 0 && XPending(display);
}

} // namespace

int main(int argc, char *argv[])
{
    const Options options = parseOptions(argc, argv);

    Display *display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display (is DISPLAY set?)");
    XSetErrorHandler(ignoreXError);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        fail("fork failed");
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(options.command[0], options.command.data());
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", options.command[0],
                     std::strerror(errno));
        _exit(127);
    }

    // Damage is watched from a window's creation on, so that no frame can slip in between its
    // mapping and the start of the watch.
    std::map<Window, Damage> damages;
    Window target = None;
    pid_t owner = child;
    double mapMs = -1;
    double paintMs = -1;
    int childStatus = 0;
    bool exited = false;
    const double appearTimeoutMs = options.wrapped ? 120000 : 30000;

    while (paintMs < 0) {
        const double elapsed = nowMs() - start;
        if (elapsed > appearTimeoutMs)
            break;
        if (waitpid(child, &childStatus, WNOHANG) == child) {
            exited = true;
            break;
        }
        if (!waitForEvents(display, 50))
            continue;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double at = nowMs() - start;
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                const Window window = event.xcreatewindow.window;
                damages[window] = XDamageCreate(display, window, XDamageReportRawRectangles);
                if (options.trace)
                    std::fprintf(stderr, "%8.2f create 0x%lx %dx%d\n", at, window,
                                 event.xcreatewindow.width, event.xcreatewindow.height);
            } else if (event.type == MapNotify && target == None) {
                const Window window = event.xmap.window;
                const auto pid = windowPid(display, window);
                const std::string title = windowTitle(display, window);
                if (options.trace)
                    std::fprintf(stderr, "%8.2f map 0x%lx pid %ld \"%s\"\n", at, window,
                                 pid ? static_cast<long>(*pid) : -1L, title.c_str());
                const bool ours =
                    pid && (options.wrapped || *pid == static_cast<unsigned long>(child));
                if (ours && (options.title.empty() || title == options.title)) {
                    target = window;
                    owner = static_cast<pid_t>(*pid);
                    mapMs = at;
                }
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                if (options.trace)
                    std::fprintf(stderr, "%8.2f damage 0x%lx %d,%d %dx%d of %dx%d\n", at,
                                 damage.drawable, damage.area.x, damage.area.y, damage.area.width,
                                 damage.area.height, damage.geometry.width, damage.geometry.height);
                if (target != None && damage.drawable == target && paintMs < 0)
                    paintMs = at;
            }
        }
    }

    long rssKb = -1;
    long anonKb = -1;
    double cpu = -1;
    double exitMs = -1;
    std::string exitText;
    if (paintMs >= 0) {
        // Let the program come to rest, answering the server meanwhile so nothing is held up.
        const double sampleAt = start + paintMs + options.settleMs;
        while (nowMs() < sampleAt) {
            if (waitForEvents(display, sampleAt - nowMs()))
                while (XPending(display)) {
                    XEvent event;
                    XNextEvent(display, &event);
                }
        }
        std::tie(rssKb, anonKb) = memoryKb(owner);
        cpu = cpuMs(owner);

        XEvent deleteWindow {};
        deleteWindow.xclient.type = ClientMessage;
        deleteWindow.xclient.window = target;
        deleteWindow.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        deleteWindow.xclient.format = 32;
        deleteWindow.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        deleteWindow.xclient.data.l[1] = CurrentTime;
        const double closedAt = nowMs();
        XSendEvent(display, target, False, NoEventMask, &deleteWindow);
        XFlush(display);
        const double exitTimeoutMs = options.wrapped ? 60000 : 5000;
        while (nowMs() - closedAt < exitTimeoutMs) {
            if (waitpid(child, &childStatus, WNOHANG) == child) {
                exited = true;
                exitMs = nowMs() - closedAt;
                break;
            }
            usleep(2000);
        }
    } else if (!exited) {
        std::fprintf(stderr, "startup_probe: no window of the program was painted in %.0f s\n",
                     appearTimeoutMs / 1e3);
    }

    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &childStatus, 0);
        exitText = "killed";
    } else if (WIFEXITED(childStatus)) {
        exitText = std::to_string(WEXITSTATUS(childStatus));
    } else {
        exitText = std::string("signal") + std::to_string(WTERMSIG(childStatus));
    }

    for (const auto &[window, damage] : damages)
        XDamageDestroy(display, damage);
    XCloseDisplay(display);

    std::printf("map_ms=%.2f paint_ms=%.2f cpu_ms=%.1f rss_kb=%ld anon_kb=%ld exit_ms=%.1f "
                "exit=%s\n",
                mapMs, paintMs, cpu, rssKb, anonKb, exitMs, exitText.c_str());
    return paintMs >= 0 && exitText == "0" ? 0 : 1;
}
