/*
 * Paints by writing 32-bit pixels straight into a bitmap's rows. Figures are first cut to the clip
 * and the bitmap by Clipped, and the pixel loops rely on that, as they make no bounds checks of
 * their own. Gradients, hatches and pictures still count positions from the uncut area or origin,
 * so repainting a part gives the same pixels as painting the whole.
 */
#include "Painting.h"

#include "Colors.h"
#include "graphics/Bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace
{
// An 8 x 8 tile with 19 of its 64 pixels set: the 30 percent hatch.
constexpr auto HatchTile = [] {
    std::array<std::array<bool, 8>, 8> tile{};
    int set = 0;
    // Even rows match at x = 0, 4 and 7 and odd rows at x = 2 and 5, which makes 20; the limit of
    // 19 drops the last one, in the bottom row.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x * 3 + y * 5) % 10 < 3 && set < 19) {
                tile[y][x] = true;
                ++set;
            }
    return tile;
}();

TRect Clipped(const TBitmap& Bitmap, const TRect& Area, const TRect& Clip)
{
    return Area.Intersected(Clip).Intersected(TRect::FromSize(0, 0, Bitmap.Width(), Bitmap.Height()));
}

// Area must already lie within the bitmap, because the writes are not checked.
void Fill(TBitmap& Bitmap, const TRect& Area, std::uint32_t Pixel)
{
    auto bits = Bitmap.Bits();
    for (int y = Area.Top; y < Area.Bottom; ++y)
        std::fill_n(bits.begin() + std::ptrdiff_t(y) * Bitmap.Width() + Area.Left, Area.Width(), Pixel);
}

int Mix(int From, int To, int Step, int Steps)
{
    // Multiplying before dividing keeps the fraction: a quarter of the way from 0 to 255 gives 63.
    // Zero steps, as in an area one pixel high, gives From.
    return Steps <= 0 ? From : From + (To - From) * Step / Steps;
}

TColor MixColor(TColor From, TColor To, int Step, int Steps)
{
    return RGB(static_cast<std::uint8_t>(Mix(GetRValue(From), GetRValue(To), Step, Steps)),
               static_cast<std::uint8_t>(Mix(GetGValue(From), GetGValue(To), Step, Steps)),
               static_cast<std::uint8_t>(Mix(GetBValue(From), GetBValue(To), Step, Steps)));
}

// Scales the colour's HSV value by Factor / 100; past full value, the saturation gives way.
TColor ScaleValue(TColor Color, int Factor)
{
    const int r = GetRValue(Color), g = GetGValue(Color), b = GetBValue(Color);
    const int v = std::max({r, g, b});
    // Black has no value to scale, and v is a divisor below.
    if (v == 0)
        return Factor > 100 ? RGB(0, 0, 0) : Color;
    const int target = v * Factor / 100;
    if (target <= 255) {
        auto scale = [&](int c) { return static_cast<std::uint8_t>(c * target / v); };
        return RGB(scale(r), scale(g), scale(b));
    }
    // Past full value the saturation gives way by what exceeds it, as HSV has it: the
    // smallest component rises, the hue stays.
    const int least = std::min({r, g, b});
    // RGB(200, 100, 50) at 150 has a target of 300, 45 too many. Its saturation of 191 falls to
    // 146, so floor is 109 and the result is RGB(255, 157, 109).
    const int saturation = 255 * (v - least) / v;
    const int floor = 255 - std::max(0, saturation - (target - 255));
    auto lift = [&](int c) {
        // A grey has equal components, so v - least would divide by zero; its floor is 255, which
        // makes it white.
        return static_cast<std::uint8_t>(v == least ? floor
                                                    : floor + (c - least) * (255 - floor) / (v - least));
    };
    return RGB(lift(r), lift(g), lift(b));
}
} // namespace

TColor Lighter(TColor Color, int Factor)
{
    return ScaleValue(ColorToRGB(Color), Factor);
}

TColor Darker(TColor Color, int Factor)
{
    // Darkening is scaling by the inverse: a Factor of 200 becomes 50 percent. The lower limit of
    // 1 avoids dividing by zero.
    return ScaleValue(ColorToRGB(Color), 10000 / std::max(1, Factor));
}

void FillRect(TBitmap& Bitmap, const TRect& Area, TColor Color, const TRect& Clip)
{
    if (Color != clNone)
        Fill(Bitmap, Clipped(Bitmap, Area, Clip), TBitmap::ToRgb32(ColorToRGB(Color)));
}

void FillRect(TBitmap& Bitmap, const TRect& Area, TColor Color)
{
    FillRect(Bitmap, Area, Color, Area);
}

void FillGradient(TBitmap& Bitmap, const TRect& Area, TColor From, TColor To, TGradientType Type,
                  const TRect& Clip)
{
    const TRect r = Clipped(Bitmap, Area, Clip);
    if (r.IsEmpty())
        return;
    // Mixing works on red, green and blue parts, so system colours must be resolved first.
    From = ColorToRGB(From);
    To = ColorToRGB(To);
    if (Type == gtSolid) {
        Fill(Bitmap, r, TBitmap::ToRgb32(From));
        return;
    }
    if (Type == gtVertical) {
        // Dividing by the height less one makes the last row exactly To: five rows use steps 0 to
        // 4.
        for (int y = r.Top; y < r.Bottom; ++y)
            Fill(Bitmap, {r.Left, y, r.Right, y + 1},
                 TBitmap::ToRgb32(MixColor(From, To, y - Area.Top, Area.Height() - 1)));
        return;
    }
    for (int x = r.Left; x < r.Right; ++x)
        Fill(Bitmap, {x, r.Top, x + 1, r.Bottom},
             TBitmap::ToRgb32(MixColor(From, To, x - Area.Left, Area.Width() - 1)));
}

void FillHatch(TBitmap& Bitmap, const TRect& Area, TColor Color, TScale Scale, const TRect& Clip)
{
    if (Color == clNone)
        return;
    const TRect r = Clipped(Bitmap, Area, Clip);
    const std::uint32_t pixel = TBitmap::ToRgb32(ColorToRGB(Color));
    auto bits = Bitmap.Bits();
    for (int y = r.Top; y < r.Bottom; ++y) {
        // r lies inside Area, so the offsets are not negative and the remainder is a valid tile
        // index.
        const int ty = Scale.FormAt(y - Area.Top) % 8;
        for (int x = r.Left; x < r.Right; ++x) {
            const int tx = Scale.FormAt(x - Area.Left) % 8;
            if (HatchTile[ty][tx])
                bits[std::size_t(y) * Bitmap.Width() + x] = pixel;
        }
    }
}

void FrameRect(TBitmap& Bitmap, const TRect& Area, TColor Color, TScale Scale, const TRect& Clip)
{
    const int width = Scale.Px(1);
    // The four bars overlap at the corners, which does no harm because they write the same opaque
    // colour.
    FillRect(Bitmap, {Area.Left, Area.Top, Area.Right, Area.Top + width}, Color, Clip);
    FillRect(Bitmap, {Area.Left, Area.Bottom - width, Area.Right, Area.Bottom}, Color, Clip);
    FillRect(Bitmap, {Area.Left, Area.Top, Area.Left + width, Area.Bottom}, Color, Clip);
    FillRect(Bitmap, {Area.Right - width, Area.Top, Area.Right, Area.Bottom}, Color, Clip);
}

void DrawPicture(TBitmap& Target, TPoint Origin, const TBitmap& Picture, TScale Scale, bool Keyed,
                 const TRect& Clip)
{
    const int w = Picture.Width();
    const int h = Picture.Height();
    if (w == 0 || h == 0)
        return;
    const TRect r = Clipped(Target, TRect::FromSize(Origin.x, Origin.y, Scale.Px(w), Scale.Px(h)), Clip);
    if (r.IsEmpty())
        return;
    const auto from = Picture.Bits();
    // The first pixel of the last row is the key; the test for an empty picture above makes this
    // read valid.
    const std::uint32_t key = from[std::size_t(h - 1) * w];
    auto to = Target.Bits();
    const bool oneToOne = Scale == TScale::Whole(1);
    for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint32_t* row = from.data() + std::size_t(Scale.FormAt(y - Origin.y)) * w;
        std::uint32_t* out = to.data() + std::size_t(y) * Target.Width();
        if (oneToOne) {
            // When clipping cuts off the left side, reading starts that many pixels into the
            // picture's row.
            const std::uint32_t* in = row + (r.Left - Origin.x);
            if (!Keyed) {
                std::copy(in, in + r.Width(), out + r.Left);
                continue;
            }
            // A select rather than a branch: the compiler makes it a vector blend.
            std::uint32_t* o = out + r.Left;
            for (int i = 0; i < r.Width(); ++i)
                o[i] = in[i] == key ? o[i] : in[i];
            continue;
        }
        // Each picture pixel covers the device pixels up to where the next one starts: step
        // through them without dividing.
        int source = Scale.FormAt(r.Left - Origin.x);
        int next = Origin.x + Scale.Px(source + 1);
        for (int x = r.Left; x < r.Right; ++x) {
            if (x == next) {
                ++source;
                next = Origin.x + Scale.Px(source + 1);
            }
            const std::uint32_t p = row[source];
            if (!Keyed || p != key)
                out[x] = p;
        }
    }
}
