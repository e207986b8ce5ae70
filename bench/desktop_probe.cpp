// desktop_probe SECONDS PROGRAM [ARGUMENTS...]: starts PROGRAM (looked up on PATH: "wine
// build-windows/bin/timer.exe" measures the Windows program) on the current X display, or on
// the Wayland desktop where there is no X display, and prints, as name=value pairs on one
// line: the time from exec to its first viewable window (on Wayland: to the first change of
// the output's pixels, read with grim, which the program's window is the only cause of),
// its resident and proportional memory 5 s after start with the number of fontconfig caches
// (one a font folder) it has mapped then, and over the next SECONDS of idling
// its wake-ups per second (context switches of all its threads) and CPU time, with each
// thread's share. With PROBE_CHURN=N on X11, then also its CPU time, wake-ups and writes
// (each a flush of requests to the X server: every round trip is one) while other windows
// come and go: N rounds of 50 top-level windows mapped, then destroyed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;
using Clock = std::chrono::steady_clock;

namespace
{

bool HasViewableWindow(Display* d, Window w, long pid, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool mine = false;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1)
        mine = *reinterpret_cast<long*>(data) == pid;
    if (data)
        XFree(data);
    if (mine) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable && a.width >= 100)
            return true;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    bool found = false;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = HasViewableWindow(d, children[i], pid, pidAtom);
        XFree(children);
    }
    return found;
}

// The fontconfig caches a process has mapped: each holds one font folder's faces, and is kept
// mapped while a face from it is listed.
int MappedFontCaches(const std::string& proc)
{
    std::ifstream maps(proc + "/maps");
    std::set<std::string> caches;
    for (std::string line; std::getline(maps, line);)
        if (const auto at = line.find('/'); at != std::string::npos &&
                                            line.find("cache-", at) != std::string::npos &&
                                            line.find("fontconfig", at) != std::string::npos)
            caches.insert(line.substr(at));
    return int(caches.size());
}

long StatusField(const std::string& file, const std::string& field)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

struct ThreadCounts {
    std::string name;
    long switches = 0;
    long cpuTicks = 0;
};

std::map<int, ThreadCounts> Threads(pid_t pid)
{
    std::map<int, ThreadCounts> threads;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return threads;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string task = dir + "/" + e->d_name;
        ThreadCounts t;
        std::ifstream comm(task + "/comm");
        std::getline(comm, t.name);
        t.switches = StatusField(task + "/status", "voluntary_ctxt_switches") +
                     StatusField(task + "/status", "nonvoluntary_ctxt_switches");
        std::ifstream stat(task + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i)
            fields >> skip;
        long utime = 0;
        long stime = 0;
        fields >> utime >> stime;
        t.cpuTicks = utime + stime;
        threads[std::atoi(e->d_name)] = t;
    }
    closedir(d);
    return threads;
}

// The output's pixels on the Wayland desktop, as grim gives them.
std::string OutputPixels()
{
    std::string pixels;
    if (FILE* grim = popen("grim -t ppm - 2>/dev/null", "r")) {
        char block[65536];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, grim)) > 0;)
            pixels.append(block, n);
        pclose(grim);
    }
    return pixels;
}

// CPU time (ms) and context switches of all of the process's threads.
std::pair<double, long> Totals(pid_t pid)
{
    long cpu = 0;
    long switches = 0;
    for (const auto& [tid, t] : Threads(pid)) {
        cpu += t.cpuTicks;
        switches += t.switches;
    }
    return {cpu * 1000.0 / sysconf(_SC_CLK_TCK), switches};
}

// The write system calls the process has made: the X connection's flushes among them.
long Writes(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    for (std::string line; std::getline(io, line);)
        if (line.rfind("syscw:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// `Rounds` times: 50 windows of another client mapped at once, then destroyed at once, each
// half a second apart, as a busy desktop has windows come and go.
void ChurnWindows(Display* d, int Rounds)
{
    for (int round = 0; round < Rounds; ++round) {
        Window windows[50];
        for (Window& w : windows) {
            w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 100, 80, 0, 0, 0xFFFFFF);
            XMapWindow(d, w);
        }
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (Window w : windows)
            XDestroyWindow(d, w);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

} // namespace

int main(int argc, char** argv)
{
    pid_t pid = 0;
    if (argc < 3) {
        std::fprintf(stderr, "usage: desktop_probe SECONDS PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int seconds = std::atoi(argv[1]);
    Display* d = XOpenDisplay(nullptr);
    const std::string bare = d ? std::string() : OutputPixels();
    if (!d && bare.empty()) {
        std::fprintf(stderr, "desktop_probe: no X display, and no Wayland output grim can read\n");
        return 1;
    }
    const Atom pidAtom = d ? XInternAtom(d, "_NET_WM_PID", False) : None;
    const auto shown = [&] {
        return d ? HasViewableWindow(d, DefaultRootWindow(d), pid, pidAtom) : OutputPixels() != bare;
    };

    char** child = argv + 2; // argv ends with a null pointer
    const auto start = Clock::now();
    if (posix_spawnp(&pid, argv[2], nullptr, nullptr, child, environ) != 0) {
        std::fprintf(stderr, "desktop_probe: cannot start %s\n", argv[2]);
        return 1;
    }
    while (!shown()) {
        if (Clock::now() - start > std::chrono::seconds(10)) {
            std::fprintf(stderr, "desktop_probe: no window after 10 s\n");
            kill(pid, SIGKILL);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    std::this_thread::sleep_until(start + std::chrono::seconds(5));
    const std::string proc = "/proc/" + std::to_string(pid);
    const long rss = StatusField(proc + "/status", "VmRSS");
    const long pss = StatusField(proc + "/smaps_rollup", "Pss");
    const int fontCaches = MappedFontCaches(proc);

    const auto before = Threads(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const auto after = Threads(pid);
    long switches = 0;
    long cpu = 0;
    std::string perThread;
    for (const auto& [tid, t] : after) {
        const auto b = before.find(tid);
        const long s = t.switches - (b == before.end() ? 0 : b->second.switches);
        const long c = t.cpuTicks - (b == before.end() ? 0 : b->second.cpuTicks);
        switches += s;
        cpu += c;
        char entry[128];
        std::snprintf(entry, sizeof entry, " thread[%s]=%.2f/s", t.name.c_str(), double(s) / seconds);
        perThread += entry;
    }
    const double cpuMs = cpu * 1000.0 / sysconf(_SC_CLK_TCK);
    std::printf("startup_ms=%.1f rss_kb=%ld pss_kb=%ld font_caches=%d wakeups_per_s=%.2f cpu_ms=%.0f",
                startupMs, rss, pss, fontCaches, double(switches) / seconds, cpuMs);
    if (const char* churn = std::getenv("PROBE_CHURN"); churn && *churn && d) {
        const auto [cpuBefore, switchesBefore] = Totals(pid);
        const long writesBefore = Writes(pid);
        ChurnWindows(d, std::atoi(churn));
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // the last burst settles
        const auto [cpuAfter, switchesAfter] = Totals(pid);
        const long writes = Writes(pid) - writesBefore;
        std::printf(" churn_cpu_ms=%.0f churn_wakeups=%ld churn_writes=%ld", cpuAfter - cpuBefore,
                    switchesAfter - switchesBefore, writes);
    }
    std::printf("%s\n", perThread.c_str());
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (d)
        XCloseDisplay(d);
    return 0;
}
