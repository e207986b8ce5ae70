#pragma once
// Colours and points as the form framework spells them.
#include <cstdint>

// 0x00BBGGRR: red in the low byte, then green, then blue.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clFuchsia = 0x00FF00FF;
constexpr TColor clWhite = 0x00FFFFFF;

// No colour: what has it is not drawn.
constexpr TColor clNone = 0x1FFFFFFF;

// The system colours carry this bit; the value below it picks the colour.
constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr bool IsSystemColor(TColor c)
{
    return (c & clSystemColor) == clSystemColor;
}

constexpr std::uint8_t GetRValue(TColor c)
{
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c)
{
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c)
{
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

struct TPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(TPoint, TPoint) = default;
};
