/*
 * Turns a Wayland output into an RGB picture and measures it, and drives a pointer by writing text
 * lines to a helper process. TakeShot chooses its source by TIMER_E2E_SHOT: a PPM read from a
 * command's pipe, or a picture painted from KWin's window frames. The measuring methods compare
 * pixels with the ground colour or with a bare picture; the bars' edges are found first and bound
 * the search between them. The pointer's moves, buttons and clock go through Step to one tool
 * process, which lasts from constructor to destructor.
 */
#include "WaylandDesktop.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

std::uint32_t Shot::At(int x, int y) const
{
    // In a shot 100 wide, (2, 1) starts at byte (100 + 2) * 3 = 306. The coordinates are not
    // checked, so callers must stay inside the picture.
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
}

int Shot::BarTop() const
{
    const std::uint32_t ground = Ground();
    // Climbs from the last row until the left edge shows the ground: with 600 rows and a bar of
    // 30, it stops at 570.
    int top = height;
    while (top > 0 && At(0, top - 1) != ground)
        --top;
    return top;
}

int Shot::BarBottom() const
{
    const std::uint32_t ground = Ground();
    // Counts down from row 0: a bar on rows 0 to 29 gives 30, the first row that shows the ground.
    int bottom = 0;
    while (bottom < height && At(0, bottom) != ground)
        ++bottom;
    return bottom;
}

std::optional<std::pair<int, int>> Shot::TrayIcon() const
{
    // The bar's text is grey; an icon has colour (its channels differ).
    const auto coloured = [](std::uint32_t c) {
        // The spread between channels tells colour from grey: 0x808080 gives 0, 0xFF8000 gives
        // 255.
        const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        return std::max({r, g, b}) - std::min({r, g, b}) > 60;
    };
    const int top = BarTop();
    // Columns go from the right, so the first hit lies on the icon's right side; a quarter of the
    // bar's height leads back towards its middle. With a bar 40 high, a hit at x = 1000 gives 990.
    // With no bar, top equals height and nothing is scanned.
    for (int x = width - 1; x >= 0; --x)
        for (int y = top; y < height; ++y)
            if (coloured(At(x, y)))
                return std::pair{x - (height - top) / 4, top + (height - top) / 2};
    return std::nullopt;
}

namespace
{
// Grows a box, or makes one, to take in the pixel at (x, y).
void Take(std::optional<Box>& box, int x, int y)
{
    // The far edges are exclusive, hence the + 1: the single pixel (5, 7) makes the box 5, 7, 6,
    // 8, which is 1 x 1.
    if (!box)
        box = Box{x, y, x + 1, y + 1};
    box->left = std::min(box->left, x);
    box->top = std::min(box->top, y);
    box->right = std::max(box->right, x + 1);
    box->bottom = std::max(box->bottom, y + 1);
}
} // namespace

std::optional<Box> Shot::Drawn(int fromX, std::optional<int> toX) const
{
    const std::uint32_t ground = Ground();
    // Both column limits are clipped to the picture, as At does no check of its own.
    const int right = std::min(width, toX.value_or(width));
    std::optional<Box> box;
    for (int y = BarBottom(); y < BarTop(); ++y)
        for (int x = std::max(0, fromX); x < right; ++x)
            if (At(x, y) != ground)
                Take(box, x, y);
    return box;
}

std::optional<Box> Shot::DrawnOver(const Shot& bare, int bottom) const
{
    // Pictures of two sizes cannot be matched pixel by pixel, and At would index the bare one
    // beyond its data. The caller gets the same answer as for no difference.
    if (bare.width != width || bare.height != height)
        return std::nullopt;
    std::optional<Box> box;
    for (int y = 0; y < std::min(bottom, height); ++y)
        for (int x = 0; x < width; ++x)
            if (At(x, y) != bare.At(x, y))
                Take(box, x, y);
    return box;
}

namespace
{
// KWin writes its picture to a file and answers its name; ImageMagick makes a PPM of it.
std::string KWinShotCommand()
{
    // If sed finds no file name in the reply, the chain stops before convert, and the empty output
    // makes TakeShot's header read fail.
    return "f=$(dbus-send --session --print-reply --dest=org.kde.KWin /Screenshot "
           "org.kde.kwin.Screenshot.screenshotFullscreen boolean:false 2>/dev/null | "
           "sed -n 's/^ *string \"\\(.*\\)\"$/\\1/p') && [ -n \"$f\" ] && convert \"$f\" ppm:- && rm -f "
           "\"$f\"";
}
} // namespace

bool ShotsAreWindowMaps()
{
    const char* from = std::getenv("TIMER_E2E_SHOT");
    return from && std::string(from) == "kwin-map";
}

namespace
{
// KWin's windows as KWin places them, asked of its scripting interface: a script prints the
// output's size and each shown window's frame to KWin's log, tagged with a token of its own,
// and is unloaded again. Left out: docks, desktops, and what is on KWin's overlay layer (9):
// the menus' see-through ground, which draws nothing.
std::optional<Shot> KWinWindowMap()
{
    // The process id and a counter make a token such as 4711-2, so an earlier map's line in the
    // same log is not taken for this one.
    static int asked = 0;
    const std::string token = std::to_string(getpid()) + "-" + std::to_string(++asked);
    const char* tmp = std::getenv("TMPDIR");
    const std::string script = std::string(tmp ? tmp : "/tmp") + "/timer-map-" + token + ".js";
    // The stream is a temporary, closed at the end of this statement, so the script is written out
    // before KWin is asked to load it.
    std::ofstream(script)
        << "const size = workspace.virtualScreenSize;\n"
           "const frames = [];\n"
           "for (const w of workspace.stackingOrder) {\n"
           "  if (w.dock || w.desktopWindow || w.hidden || w.minimized || w.layer == 9) continue;\n"
           "  const g = w.frameGeometry;\n"
           "  frames.push([g.x, g.y, g.width, g.height].map(Math.round).join(','));\n"
           "}\n"
           "print('TIMERMAP "
        << token << "', size.width, size.height, frames.join(';'));\n";
    const std::string name = "timer-map-" + token;
    // The id that loadScript answers names the object to run. Without one the chain fails, and the
    // log is not polled at all.
    const std::string run = "id=$(dbus-send --session --print-reply --dest=org.kde.KWin /Scripting "
                            "org.kde.kwin.Scripting.loadScript string:'" +
                            script + "' string:'" + name +
                            "' | awk '/int32/ {print $2}') && [ -n \"$id\" ] && "
                            "dbus-send --session --type=method_call --dest=org.kde.KWin /Scripting/Script$id "
                            "org.kde.kwin.Script.run";
    const bool ran = std::system(run.c_str()) == 0;
    std::optional<Shot> map;
    const char* log = std::getenv("TIMER_E2E_KWIN_LOG");
    const std::string tag = "TIMERMAP " + token + " ";
    // The log is reopened on each try, up to 100 times with 20 ms between, since the script's line
    // may arrive after the run command has returned.
    for (int tries = 0; ran && log && !map && tries < 100; ++tries) {
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            const std::size_t at = line.find(tag);
            if (at == std::string::npos)
                continue;
            // The frame list holds commas and semicolons but no spaces, so one >> takes it whole.
            // With no windows it stays empty, and the map is bare ground.
            std::istringstream fields(line.substr(at + tag.size()));
            Shot shot;
            std::string frames;
            fields >> shot.width >> shot.height >> frames;
            if (shot.width <= 0 || shot.height <= 0)
                break;
            // The ground black, each window a grey of its own, lighter the lower it is: a menu
            // over the clock shows.
            shot.rgb.assign(std::size_t(shot.width) * std::size_t(shot.height) * 3, 0);
            std::istringstream list(frames);
            // The greys run 0xFF, 0xCF, 0x9F, 0x6F, 0x3F and then stay at 0x20, so a window cannot
            // take on the black of the ground.
            std::uint8_t grey = 0xFF;
            for (std::string frame; std::getline(list, frame, ';'); grey = std::max(0x20, grey - 0x30)) {
                int x = 0, y = 0, w = 0, h = 0;
                if (std::sscanf(frame.c_str(), "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
                    continue;
                // Clipped to the output: a frame at x = -10 and 50 wide paints columns 0 to 39.
                // Later frames paint over earlier ones, as the windows are stacked.
                for (int row = std::max(y, 0); row < std::min(y + h, shot.height); ++row)
                    for (int col = std::max(x, 0); col < std::min(x + w, shot.width); ++col)
                        std::fill_n(shot.rgb.begin() + (std::ptrdiff_t(row) * shot.width + col) * 3, 3, grey);
            }
            map = std::move(shot);
            break;
        }
        if (!map)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Done whether or not a map came back, so a failed try also asks for its script to be unloaded
    // and deletes the file.
    std::system(("dbus-send --session --type=method_call --dest=org.kde.KWin /Scripting "
                 "org.kde.kwin.Scripting.unloadScript "
                 "string:'" +
                 name + "'")
                    .c_str());
    std::remove(script.c_str());
    return map;
}
} // namespace

std::optional<Shot> TakeShot()
{
    if (ShotsAreWindowMaps())
        return KWinWindowMap();
    const char* from = std::getenv("TIMER_E2E_SHOT");
    const std::string command =
        from && std::string(from) == "kwin" ? KWinShotCommand() : "grim -t ppm - 2>/dev/null";
    // The deleter closes the pipe and waits for the command on every way out below.
    std::unique_ptr<FILE, decltype(&pclose)> grim(popen(command.c_str(), "r"), &pclose);
    if (!grim)
        return std::nullopt;
    Shot shot;
    int depth = 0;
    // The fgetc takes the one whitespace byte that ends the header; left in, it would shift every
    // channel by a byte. A depth of 255 means one byte a channel, as At expects.
    if (std::fscanf(grim.get(), "P6 %d %d %d", &shot.width, &shot.height, &depth) != 3 || depth != 255 ||
        std::fgetc(grim.get()) == EOF || shot.width <= 0 || shot.height <= 0)
        return std::nullopt;
    shot.rgb.resize(std::size_t(shot.width) * std::size_t(shot.height) * 3);
    // A short read means the command broke off, so the partial picture is dropped.
    if (std::fread(shot.rgb.data(), 1, shot.rgb.size(), grim.get()) != shot.rgb.size())
        return std::nullopt;
    return shot;
}

WaylandPointer::WaylandPointer() : tool_(popen(TIMER_E2E_WAYLAND_POINTER, "w")) {}

WaylandPointer::~WaylandPointer()
{
    // Closing the pipe gives the tool its end of input; pclose then waits for it to exit.
    if (tool_)
        pclose(tool_);
}

void WaylandPointer::Step(const std::string& line)
{
    // If popen failed, the steps are dropped silently.
    if (!tool_)
        return;
    // Without the flush, lines would wait in the stdio buffer and the tool would see them late, in
    // one burst.
    std::fputs((line + "\n").c_str(), tool_);
    std::fflush(tool_);
}

void WaylandPointer::Move(int x, int y)
{
    Step("move " + std::to_string(x) + " " + std::to_string(y));
}

void WaylandPointer::Push(int dx, int dy)
{
    Step("push " + std::to_string(dx) + " " + std::to_string(dy));
}

void WaylandPointer::Down(const std::string& button)
{
    Step("down " + button);
}

void WaylandPointer::Up(const std::string& button)
{
    Step("up " + button);
}

void WaylandPointer::Glide(int fromX, int fromY, int toX, int toY)
{
    // About 8 pixels a step along the longer axis: 0 to 100 takes 12 steps, by way of 8, 16 and
    // 25. At least one step avoids a division by zero, and multiplying before dividing lands the
    // last step exactly on the target.
    const int steps = std::max({1, std::abs(toX - fromX) / 8, std::abs(toY - fromY) / 8});
    for (int i = 1; i <= steps; ++i)
        Move(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
}

void WaylandPointer::Click(int x, int y, const std::string& button)
{
    Move(x, y);
    Down(button);
    Up(button);
}

void WaylandPointer::SetClock(std::uint32_t time)
{
    Step("clock " + std::to_string(time));
}

void WaylandPointer::Drag(int fromX, int fromY, int toX, int toY)
{
    // Glide leaves out its starting point, so the pointer must be put there before the press.
    Move(fromX, fromY);
    Down();
    Glide(fromX, fromY, toX, toY);
    Up();
}

std::string Where(const std::optional<Box>& box)
{
    return box ? std::to_string(box->left) + ", " + std::to_string(box->top) + " (" +
                     std::to_string(box->Width()) + " x " + std::to_string(box->Height()) + ")"
               : "nowhere";
}
