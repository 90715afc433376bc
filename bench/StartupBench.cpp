// Start-up of the program against a bare Qt main window built with the same Qt, measured from outside
// in one run: pairs of starts (program, bare; the order swaps every pair), each with a fresh settings
// folder. For each start: the time from exec to the X map event of its first normal top-level window
// (a splash does not count; when it maps is shown beside), then, once the start has settled, its peak
// memory (VmHWM) and the shared libraries it has loaded. Prints every pair, the medians and the ratios.
//
//   bench_startup [pairs] [settle-ms] [program]   (9 pairs, 1500 ms, the program of this tree)
//
// Uses the X server of DISPLAY, or starts its own Xvfb when DISPLAY is not set.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Start {
    double mapMs = -1;
    double splashMs = -1; // the splash's map, -1 when none showed within half a second of the main window
    long hwmKiB = 0;
    int libraries = 0;
};

pid_t g_xvfb = 0;

void stopXvfb() {
    if (g_xvfb > 0) {
        kill(g_xvfb, SIGTERM);
        waitpid(g_xvfb, nullptr, 0);
        g_xvfb = 0;
    }
}

// Starts Xvfb on a free display and returns ":N" (empty on failure).
std::string startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return {};
    g_xvfb = fork();
    if (g_xvfb == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < limit && poll(&p, 1, 200) >= 0) {
        if (!(p.revents & (POLLIN | POLLHUP))) continue;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        stopXvfb();
        return {};
    }
    return ":" + number;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

bool hasWindowType(xcb_connection_t* c, xcb_window_t w, xcb_atom_t typeProperty, xcb_atom_t type) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, typeProperty, XCB_ATOM_ATOM, 0, 16), nullptr);
    bool found = false;
    if (r && r->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        const int n = xcb_get_property_value_length(r) / 4;
        found = std::find(atoms, atoms + n, type) != atoms + n;
    }
    std::free(r);
    return found;
}

long vmHwmKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

int sharedLibraries(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    std::string line;
    while (std::getline(in, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) files.insert(path);
    }
    return int(files.size());
}

// One start of program with a fresh settings folder; the program is ended after settleMs.
Start runOnce(const std::string& display, const char* program, int settleMs) {
    Start s;
    char dir[] = "/tmp/quor-startup-XXXXXX";
    if (!mkdtemp(dir)) return s;
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot connect to the X server %s\n", display.c_str());
        xcb_disconnect(c);
        return s;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t typeProperty = atom(c, "_NET_WM_WINDOW_TYPE");
    const xcb_atom_t splashType = atom(c, "_NET_WM_WINDOW_TYPE_SPLASH");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    const std::string base = dir;
    const std::string config = "XDG_CONFIG_HOME=" + base + "/config";
    const std::string data = "XDG_DATA_HOME=" + base + "/data";
    const std::string cache = "XDG_CACHE_HOME=" + base + "/cache";
    const std::string home = "HOME=" + base;
    const std::string disp = "DISPLAY=" + display;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        putenv(const_cast<char*>(config.c_str()));
        putenv(const_cast<char*>(data.c_str()));
        putenv(const_cast<char*>(cache.c_str()));
        putenv(const_cast<char*>(home.c_str()));
        putenv(const_cast<char*>(disp.c_str()));
        putenv(const_cast<char*>("QT_QPA_PLATFORM=xcb"));
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto limit = t0 + std::chrono::seconds(20);
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    // After the main window, half a second more for the splash to show.
    auto until = limit;
    while (Clock::now() < until && (s.mapMs < 0 || s.splashMs < 0)) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (xcb_connection_has_error(c)) break;
            poll(&p, 1, 100);
            continue;
        }
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto now = Clock::now();
            const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            const double ms = std::chrono::duration<double, std::milli>(now - t0).count();
            if (m->event == root && !m->override_redirect) {
                if (hasWindowType(c, m->window, typeProperty, splashType)) {
                    if (s.splashMs < 0) s.splashMs = ms;
                } else if (s.mapMs < 0) {
                    s.mapMs = ms;
                    until = std::min(limit, now + std::chrono::milliseconds(500));
                }
            }
        }
        std::free(e);
    }
    xcb_disconnect(c);
    if (s.mapMs >= 0) {
        const double waited = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() - s.mapMs;
        if (settleMs > waited) usleep(useconds_t((settleMs - waited) * 1000));
        s.hwmKiB = vmHwmKiB(pid);
        s.libraries = sharedLibraries(pid);
    } else {
        std::fprintf(stderr, "%s: no main window within 20 s\n", program);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    const std::string rm = "rm -rf '" + base + "'";
    if (std::system(rm.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir);
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

} // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int settleMs = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1500;
    const char* const program = argc > 3 ? argv[3] : QUOR_PROGRAM;
    std::string display;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        display = d;
    } else {
        display = startXvfb();
        if (display.empty()) {
            std::fprintf(stderr, "no DISPLAY and Xvfb could not be started\n");
            return 1;
        }
    }

    std::vector<Start> app, bare;
    // One start of each first, not counted: the disk cache and the X server warm up.
    runOnce(display, program, 0);
    runOnce(display, QUOR_BARE_PROGRAM, 0);
    std::printf("%-5s %12s %12s %12s %10s %10s %7s %7s\n", "pair", "program ms", "bare ms", "splash ms",
                "prog MiB", "bare MiB", "libs", "bare");
    for (int i = 0; i < pairs; ++i) {
        Start a, b;
        if (i % 2 == 0) {
            a = runOnce(display, program, settleMs);
            b = runOnce(display, QUOR_BARE_PROGRAM, settleMs);
        } else {
            b = runOnce(display, QUOR_BARE_PROGRAM, settleMs);
            a = runOnce(display, program, settleMs);
        }
        if (a.mapMs < 0 || b.mapMs < 0) {
            stopXvfb();
            return 1;
        }
        app.push_back(a);
        bare.push_back(b);
        std::printf("%-5d %12.1f %12.1f %12.1f %10.1f %10.1f %7d %7d\n", i + 1, a.mapMs, b.mapMs, a.splashMs,
                    a.hwmKiB / 1024.0, b.hwmKiB / 1024.0, a.libraries, b.libraries);
    }
    stopXvfb();

    auto col = [](const std::vector<Start>& v, auto field) {
        std::vector<double> out;
        for (const Start& s : v)
            out.push_back(double(field(s)));
        return median(out);
    };
    const double am = col(app, [](const Start& s) { return s.mapMs; });
    const double bm = col(bare, [](const Start& s) { return s.mapMs; });
    const double ah = col(app, [](const Start& s) { return s.hwmKiB; }) / 1024.0;
    const double bh = col(bare, [](const Start& s) { return s.hwmKiB; }) / 1024.0;
    const double al = col(app, [](const Start& s) { return s.libraries; });
    const double bl = col(bare, [](const Start& s) { return s.libraries; });
    std::printf("\nmedian of %d pairs\n", pairs);
    std::vector<double> ratios;
    for (size_t i = 0; i < app.size(); ++i)
        ratios.push_back(app[i].mapMs / bare[i].mapMs);
    std::printf("exec to main window mapped: %.1f ms vs %.1f ms bare = %.2f x (median of the pairs' ratios %.2f x)\n",
                am, bm, bm > 0 ? am / bm : 0, median(ratios));
    std::printf("peak memory (VmHWM):        %.1f MiB vs %.1f MiB bare = bare + %.1f MiB\n", ah, bh, ah - bh);
    std::printf("shared libraries loaded:    %.0f vs %.0f bare\n", al, bl);
    return 0;
}
