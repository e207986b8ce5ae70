#include "WaylandDesktop.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

std::uint32_t Shot::At(int x, int y) const
{
    const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3;
    return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
}

int Shot::BarTop() const
{
    const std::uint32_t ground = Ground();
    int top = height;
    while (top > 0 && At(0, top - 1) != ground)
        --top;
    return top;
}

int Shot::BarBottom() const
{
    const std::uint32_t ground = Ground();
    int bottom = 0;
    while (bottom < height && At(0, bottom) != ground)
        ++bottom;
    return bottom;
}

std::optional<std::pair<int, int>> Shot::TrayIcon() const
{
    // The bar's text is grey; an icon has colour (its channels differ).
    const auto coloured = [](std::uint32_t c) {
        const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
        return std::max({r, g, b}) - std::min({r, g, b}) > 60;
    };
    const int top = BarTop();
    for (int x = width - 1; x >= 0; --x)
        for (int y = top; y < height; ++y)
            if (coloured(At(x, y)))
                return std::pair{x - (height - top) / 4, top + (height - top) / 2};
    return std::nullopt;
}

std::optional<Box> Shot::Drawn() const
{
    const std::uint32_t ground = Ground();
    std::optional<Box> box;
    for (int y = BarBottom(); y < BarTop(); ++y)
        for (int x = 0; x < width; ++x) {
            if (At(x, y) == ground)
                continue;
            if (!box)
                box = Box{x, y, x + 1, y + 1};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    return box;
}

namespace
{
// KWin writes its picture to a file and answers its name; ImageMagick makes a PPM of it.
std::string KWinShotCommand()
{
    return "f=$(dbus-send --session --print-reply --dest=org.kde.KWin /Screenshot "
           "org.kde.kwin.Screenshot.screenshotFullscreen boolean:false 2>/dev/null | "
           "sed -n 's/^ *string \"\\(.*\\)\"$/\\1/p') && [ -n \"$f\" ] && convert \"$f\" ppm:- && rm -f "
           "\"$f\"";
}
} // namespace

std::optional<Shot> TakeShot()
{
    const char* from = std::getenv("TIMER_E2E_SHOT");
    const std::string command =
        from && std::string(from) == "kwin" ? KWinShotCommand() : "grim -t ppm - 2>/dev/null";
    std::unique_ptr<FILE, decltype(&pclose)> grim(popen(command.c_str(), "r"), &pclose);
    if (!grim)
        return std::nullopt;
    Shot shot;
    int depth = 0;
    if (std::fscanf(grim.get(), "P6 %d %d %d", &shot.width, &shot.height, &depth) != 3 || depth != 255 ||
        std::fgetc(grim.get()) == EOF || shot.width <= 0 || shot.height <= 0)
        return std::nullopt;
    shot.rgb.resize(std::size_t(shot.width) * std::size_t(shot.height) * 3);
    if (std::fread(shot.rgb.data(), 1, shot.rgb.size(), grim.get()) != shot.rgb.size())
        return std::nullopt;
    return shot;
}

WaylandPointer::WaylandPointer() : tool_(popen(TIMER_E2E_WAYLAND_POINTER, "w")) {}

WaylandPointer::~WaylandPointer()
{
    if (tool_)
        pclose(tool_);
}

void WaylandPointer::Step(const std::string& line)
{
    if (!tool_)
        return;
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
    Move(fromX, fromY);
    Down();
    Glide(fromX, fromY, toX, toY);
    Up();
}

std::string Where(const std::optional<Box>& box)
{
    return box ? std::to_string(box->left) + ", " + std::to_string(box->top) : "nowhere";
}
