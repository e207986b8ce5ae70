#pragma once
// A bitmap of 32-bit pixels with the canvas that draws on it.
//
// Pixels are stored as 0xFFRRGGBB, the layout that toolkits call RGB32, so that a
// window can show the bitmap without converting it. Pixel() and SetPixel() speak TColor.
#include "Canvas.h"
#include "Figures.h"
#include "Graphics.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class TBitmap
{
  public:
    TBitmap(int Width, int Height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] TCanvas* Canvas() { return &canvas_; }

    // The colour at (x, y); clBlack for a point outside the bitmap.
    [[nodiscard]] TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor Color);

    // Raw rows in 0xFFRRGGBB, Width() pixels each, top row first.
    [[nodiscard]] std::span<const std::uint32_t> Bits() const { return pixels_; }
    // Writing through it leaves the figures behind: they no longer give the picture.
    [[nodiscard]] std::span<std::uint32_t> Bits()
    {
        figures_.Forget();
        return pixels_;
    }
    // What the canvas drew since it last covered the whole bitmap.
    [[nodiscard]] const TFigureLog& Figures() const { return figures_; }
    // Counts every change of the pixels: a copy made at another scale is good while it holds.
    [[nodiscard]] std::uint64_t Version() const { return version_; }

    // Called after each drawing operation that changed pixels, so that a view can repaint.
    std::function<void()> OnChange;

    static constexpr std::uint32_t ToRgb32(TColor c)
    {
        return 0xFF000000u | (std::uint32_t{GetRValue(c)} << 16) | (std::uint32_t{GetGValue(c)} << 8) |
               GetBValue(c);
    }
    static constexpr TColor FromRgb32(std::uint32_t p)
    {
        return RGB(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                   static_cast<std::uint8_t>(p));
    }

  private:
    friend class TCanvas;
    void Changed();

    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    TCanvas canvas_;
    TFigureLog figures_;
    std::uint64_t version_ = 0;
};
