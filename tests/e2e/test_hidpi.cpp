// The program at a device-pixel ratio of 2 and 3: the same window in logical pixels, and a
// clock whose every pixel is an n x n block of exactly one colour. The Windows program (under
// Wine, TIMER_E2E_PROGRAM) the same at the system's 150 % and 200 %.
#include "E2eSupport.h"
#include "support/SegmentReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace std::chrono_literals;

namespace
{

struct Scale {
    const char* name;
    std::vector<std::string> environment;
    int ratio;
    // The Windows system's resolution to set (96 is 100 %), for the Windows program; 0 for
    // the Linux one.
    int windowsDpi = 0;
    friend void PrintTo(const Scale& s, std::ostream* os) { *os << s.name; }
};

// Runs a command to its end.
void RunCommand(std::vector<std::string> words)
{
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0) << words[0];
    waitpid(pid, nullptr, 0);
}

bool WindowsProgram()
{
    const char* program = std::getenv("TIMER_E2E_PROGRAM");
    return program && std::string(program).find(".exe") != std::string::npos;
}

// Wine's setting of the system's resolution, read by each program as it starts. Wine 10 also
// gives each monitor the resolution the system had when its server started, and keeps it while
// the server runs, as Windows keeps a monitor's scale until the user changes it: the server
// starts again, as at a new sign-in, and stays for the programs after.
void SetWindowsDpi(int Dpi)
{
    RunCommand({"wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                "/d", std::to_string(Dpi), "/f"});
    RunCommand({"wineserver", "-k"});
    RunCommand({"wineserver", "-w"});
    RunCommand({"wineserver", "-p"});
}

class HiDpi : public testing::TestWithParam<Scale>
{
  protected:
    void TearDown() override
    {
        if (GetParam().windowsDpi && WindowsProgram())
            SetWindowsDpi(96);
    }
};

TEST_P(HiDpi, TheWindowKeepsItsSizeAndTheClockItsPixels)
{
    const Scale& scale = GetParam();
    if ((scale.windowsDpi != 0) != WindowsProgram())
        GTEST_SKIP() << (scale.windowsDpi ? "for the Windows program" : "for the Linux program");
    if (scale.windowsDpi)
        SetWindowsDpi(scale.windowsDpi);
    else if (scale.environment.empty())
        // A fractional factor from the desktop's font resolution: 144 dpi is 1.5.
        RunCommand({"sh", "-c", "echo 'Xft.dpi: 144' | xrdb -merge"});
    X11Desktop desktop;
    TimerProcess timer(scale.environment);
    const auto window = WaitForTimerWindow(desktop, timer);
    ASSERT_TRUE(window) << timer.ErrorOutput();
    const int n = scale.ratio;
    EXPECT_EQ(window->width, 256 * n);
    EXPECT_EQ(window->height, 106 * n);
    EXPECT_EQ(window->x, 1920 - 256 * n) << "in the corner";
    // The work area's bottom in logical pixels is rounded down, so that the window stays
    // clear of the panel: 1040 / 3 is 346.
    EXPECT_EQ(window->y, (1040 / n - 106) * n) << "above the panel";
    EXPECT_LE(window->y + window->height, 1040) << "not a device row over the panel";

    const int top = window->y + 24 * n;
    std::vector<unsigned long> pixels;
    const auto at = [&](int px, int py) { return pixels[std::size_t(py) * 256 * n + px]; };
    const auto light = [](unsigned long c) {
        return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) > 450;
    };
    // Each clock pixel is an n x n block: all black, or none of it black. What is not black
    // is the light panel behind the clock: nothing in between, as blurring would leave.
    // Read until the first paint is on screen, then the faults of that picture are shown.
    std::vector<std::string> faultsSeen;
    const auto countFaults = [&] {
        pixels = desktop.Pixels(window->x, top, 256 * n, 82 * n);
        faultsSeen.clear();
        int faults = 0;
        if (pixels.size() != std::size_t(256 * n * 82 * n))
            return -1;
        // A window not painted yet is all black, which has no faulty block either: the
        // picture is there once the light panel shows.
        if (std::none_of(pixels.begin(), pixels.end(), light))
            return -1;
        for (int ly = 0; ly < 82; ++ly)
            for (int lx = 0; lx < 256; ++lx) {
                const bool black = at(lx * n, ly * n) == 0;
                for (int dy = 0; dy < n; ++dy)
                    for (int dx = 0; dx < n; ++dx) {
                        const unsigned long c = at(lx * n + dx, ly * n + dy);
                        if ((black ? c != 0 : !light(c)) && ++faults <= 3) {
                            std::ostringstream fault;
                            fault << "block " << lx << "," << ly << " has " << std::hex << c;
                            faultsSeen.push_back(fault.str());
                        }
                    }
            }
        return faults;
    };
    int faults = -1;
    WaitFor([&] { return (faults = countFaults()) == 0; }, 3s);
    ASSERT_EQ(pixels.size(), std::size_t(256 * n * 82 * n));
    for (const std::string& fault : faultsSeen)
        ADD_FAILURE() << fault;
    EXPECT_EQ(faults, 0);
    // The panel's border is the outermost ring of n x n blocks, with nothing lighter outside.
    const auto frame = desktop.Pixels(window->x, window->y, 256 * n, 106 * n);
    const unsigned long border = frame[std::size_t(106 * n - 1) * 256 * n + 256 * n - 1];
    for (int d = 0; d < n; ++d) {
        EXPECT_EQ(frame[std::size_t(106 * n - 1 - d) * 256 * n + 128 * n], border)
            << "bottom border row " << d;
        EXPECT_EQ(frame[std::size_t(50 * n) * 256 * n + 256 * n - 1 - d], border)
            << "right border column " << d;
    }
    const auto dark = [&](int lx, int ly) { return pixels[std::size_t(ly * n) * 256 * n + lx * n] == 0; };
    const std::string shown = segment_reader::ReadClock(dark);
    EXPECT_EQ(shown.find('?'), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(0, 6), "00:00:") << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, HiDpi,
    testing::Values(Scale{"two", {"QT_SCALE_FACTOR=2"}, 2}, Scale{"three", {"QT_SCALE_FACTOR=3"}, 3},
                    Scale{"one_and_a_half_rounded", {}, 2},
                    Scale{"factor_one_and_a_half_rounded", {"QT_SCALE_FACTOR=1.5"}, 2},
                    Scale{"screen_factor_one_and_a_half_rounded", {"QT_SCREEN_SCALE_FACTORS=1.5"}, 2},
                    Scale{"windows_200_percent", {}, 2, 192},
                    Scale{"windows_150_percent_rounded", {}, 2, 144}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
