#pragma once
// Helpers that compare a bitmap with a picture written as rows of characters.
#include "graphics/Bitmap.h"

#include <map>
#include <string>
#include <vector>

// The character for each colour used in the reference pictures; '*' for any other.
inline char ColourChar(TColor c)
{
    static const std::map<TColor, char> chars{{clYellow, '.'}, {clBlack, '#'}, {clRed, 'R'}, {clLime, 'L'}};
    const auto it = chars.find(c);
    return it == chars.end() ? '*' : it->second;
}

// The bitmap's pixels in the box at (x, y) of the given size, as rows of characters.
inline std::vector<std::string> Rows(const TBitmap& bitmap, int x, int y, int width, int height)
{
    std::vector<std::string> rows;
    for (int row = 0; row < height; ++row) {
        std::string text;
        for (int col = 0; col < width; ++col)
            text += ColourChar(bitmap.Pixel(x + col, y + row));
        rows.push_back(text);
    }
    return rows;
}

// The number of pixels outside the box at (x, y) of the given size that are not `colour`.
inline int CountOutside(const TBitmap& bitmap, int x, int y, int width, int height, TColor colour)
{
    int count = 0;
    for (int py = 0; py < bitmap.Height(); ++py)
        for (int px = 0; px < bitmap.Width(); ++px) {
            const bool inside = px >= x && px < x + width && py >= y && py < y + height;
            if (!inside && bitmap.Pixel(px, py) != colour)
                ++count;
        }
    return count;
}

inline void Wipe(TBitmap& bitmap, TColor colour)
{
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bitmap.SetPixel(x, y, colour);
}
