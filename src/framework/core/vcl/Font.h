#pragma once
// A font as layouts describe it: a face name, a height in pixels, a colour and the weight.
#include "Classes.h"

#include <algorithm>
#include <string>

class TFont : public TPersistent
{
  public:
    CLASS_INFO(TFont)

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(const std::string& Name);
    // Negative: the height of the characters in pixels; positive: of the cell.
    [[nodiscard]] int Height() const { return height_; }
    void SetHeight(int Height);
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor Color);
    [[nodiscard]] bool Bold() const { return bold_; }
    void SetBold(bool Bold);
    // The size of the characters (the em) in pixels.
    [[nodiscard]] int PixelSize() const { return height_ < 0 ? -height_ : std::max(1, height_ * 4 / 5); }

    void Assign(const TFont& Other);

  private:
    std::string name_ = "Tahoma";
    int height_ = -11;
    TColor color_ = clBlack;
    bool bold_ = false;
};
