#pragma once
// How many device pixels a form pixel is, in 120ths as Wayland's fractional scale counts them:
// 120 is 1, 180 is 1.5, 240 is 2.
//
// A form coordinate x lies at device pixel Px(x), halves rounded up. Boxes that meet in form
// pixels meet on screen too, and a box measured from its own snapped corner, Px(Width), has the
// same size wherever it lies.
#include <cstdint>

struct TScale {
    int Per120 = 120;

    [[nodiscard]] static constexpr TScale Whole(int Factor) { return {Factor * 120}; }
    // The nearest 120th of Factor, at least 1.
    [[nodiscard]] static constexpr TScale FromFactor(double Factor)
    {
        const double per120 = Factor * 120 + 0.5;
        return {per120 < 120 ? 120 : static_cast<int>(per120)};
    }

    [[nodiscard]] constexpr bool IsWhole() const { return Per120 % 120 == 0; }
    // The factor rounded to a whole number, at least 1: what a platform that scales only by
    // whole numbers takes.
    [[nodiscard]] constexpr int Rounded() const { return Per120 < 180 ? 1 : (Per120 + 60) / 120; }
    [[nodiscard]] constexpr double Factor() const { return Per120 / 120.0; }

    [[nodiscard]] constexpr int Px(int x) const
    {
        return static_cast<int>(FloorDiv(std::int64_t(x) * Per120 + 60, 120));
    }
    // The form pixel that device pixel d shows: the last x with Px(x) <= d.
    [[nodiscard]] constexpr int FormAt(int d) const
    {
        return static_cast<int>(-FloorDiv(-(std::int64_t(d) * 120 + 60), Per120) - 1);
    }

    friend constexpr bool operator==(TScale, TScale) = default;

  private:
    static constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
    {
        return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
    }
};
