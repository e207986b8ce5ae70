#pragma once
// The end-to-end tests' view of a Wayland desktop (sway, see run-sway.sh): the output's
// pixels through grim, and a pointer through the virtual-pointer tool.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Box {
    int left = 0;
    int top = 0;
    int right = 0;  // one past the last column
    int bottom = 0; // one past the last row
    [[nodiscard]] int Width() const { return right - left; }
    [[nodiscard]] int Height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// "left, top (width x height)" of a box, for a failure's message.
std::string Where(const std::optional<Box>& box);

struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // three bytes a pixel, row by row
    [[nodiscard]] std::uint32_t At(int x, int y) const;
    // The desktop's ground: the colour at the middle of the left edge, where no bar reaches.
    [[nodiscard]] std::uint32_t Ground() const { return At(0, height / 2); }
    // The first row of a bar along the bottom: the rows below it differ from the ground at the
    // left edge; the height where there is none.
    [[nodiscard]] int BarTop() const;
    // The first row below a bar along the top; 0 where there is none.
    [[nodiscard]] int BarBottom() const;
    // The middle of the icon furthest right in the bar (the tray's place in swaybar), by its
    // colour; nothing where the bar shows none.
    [[nodiscard]] std::optional<std::pair<int, int>> TrayIcon() const;
    // What is drawn on the desktop between the bars (the windows and menus of the test), apart
    // from the ground; nothing where it is bare. Only in the columns from fromX up to toX, where
    // given (one output of several side by side).
    [[nodiscard]] std::optional<Box> Drawn(int fromX = 0, std::optional<int> toX = std::nullopt) const;
    // What differs from a picture of the same desktop taken bare, above row `bottom`: for a
    // ground that is no one colour (a wallpaper).
    [[nodiscard]] std::optional<Box> DrawnOver(const Shot& bare, int bottom) const;
};

// The whole output, in its device pixels; nothing if grim failed. On a KWin that offers no
// screenshots (TIMER_E2E_SHOT=kwin-map: KWin 6 with no GPU), a map of where KWin has each
// window instead: the ground black, every window a box of a grey of its own.
std::optional<Shot> TakeShot();
// Whether the shots are such maps, which show places and sizes, never what a window draws.
bool ShotsAreWindowMaps();

// The virtual pointer, alive as long as this object (a drag spans many steps).
class WaylandPointer
{
  public:
    WaylandPointer();
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    void Move(int x, int y);
    // The pointer's own way, as a mouse moves it (relative motion, on wlroots compositors).
    void Push(int dx, int dy);
    void Down(const std::string& button = "left");
    void Up(const std::string& button = "left");
    // Moves in steps of a few pixels, as a hand does.
    void Glide(int fromX, int fromY, int toX, int toY);
    void Click(int x, int y, const std::string& button = "left");
    // The device's clock reads Time now, and counts on from there (wrapping after 2^32 ms).
    void SetClock(std::uint32_t time);
    // Presses at a point, glides to another and lets go there.
    void Drag(int fromX, int fromY, int toX, int toY);

  private:
    void Step(const std::string& line);
    FILE* tool_ = nullptr;
};
