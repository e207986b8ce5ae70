#pragma once
// Reads seven-segment digits and the HH:MM:SS clock back from pixels.
//
// A segment counts as lit when the pixel in its middle is dark. `dark(x, y)` answers for a
// point of whatever holds the picture: a bitmap in unit tests, a screenshot end to end.
#include <array>
#include <string>

namespace segment_reader
{

// The middle of each segment, from the digit's top-left, in drawing order.
inline constexpr std::array<std::array<int, 2>, 7> SegmentMiddles{
    {{2, 14}, {2, 38}, {26, 14}, {26, 38}, {14, 2}, {14, 26}, {14, 50}}};

// Bit i set for segment i lit, for each digit 0-9.
inline constexpr std::array<unsigned, 10> DigitMasks{0b1011111, 0b0001100, 0b1110110, 0b1111100, 0b0101101,
                                                     0b1111001, 0b1111011, 0b0011100, 0b1111111, 0b1111101};

template <typename Dark> unsigned ReadMask(const Dark& dark, int x, int y)
{
    unsigned mask = 0;
    for (std::size_t i = 0; i < SegmentMiddles.size(); ++i)
        if (dark(x + SegmentMiddles[i][0], y + SegmentMiddles[i][1]))
            mask |= 1u << i;
    return mask;
}

// The digit shown at (x, y), or '?' for a pattern that is no digit.
template <typename Dark> char ReadDigit(const Dark& dark, int x, int y)
{
    const unsigned mask = ReadMask(dark, x, y);
    for (std::size_t d = 0; d < DigitMasks.size(); ++d)
        if (DigitMasks[d] == mask)
            return static_cast<char>('0' + d);
    return '?';
}

// The clock picture whose top-left is at (x, y), as "HH:MM:SS"; a colon whose two dots are not
// both dark reads as ' '.
template <typename Dark> std::string ReadClock(const Dark& dark, int x = 0, int y = 0)
{
    auto colon = [&](int cx) { return dark(x + cx, y + 25) && dark(x + cx, y + 50) ? ':' : ' '; };
    std::string text;
    text += ReadDigit(dark, x + 10, y + 10);
    text += ReadDigit(dark, x + 45, y + 10);
    text += colon(85);
    text += ReadDigit(dark, x + 95, y + 10);
    text += ReadDigit(dark, x + 130, y + 10);
    text += colon(170);
    text += ReadDigit(dark, x + 180, y + 10);
    text += ReadDigit(dark, x + 215, y + 10);
    return text;
}

} // namespace segment_reader
