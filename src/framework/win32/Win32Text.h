/*
 * Declares the GDI text renderer, whose one memory DC serves both measuring and drawing, and the
 * font maker they share.
 */
#pragma once
#include "Backend.h"
#include "Font.h"

#include "SystemApi.h"

// Text with GDI, in the layout's fonts.
class TWin32Text : public TTextRenderer
{
  public:
    TWin32Text();
    ~TWin32Text() override;
    TSize Measure(const TFont& Font, std::string_view Text) override;
    void Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, TScale Scale, const TFont& Font,
              std::string_view Text, TTextAlign Align) override;

  private:
    HDC dc_;
};

// The caller owns the font and must release it with DeleteObject.
HFONT MakeFont(const TFont& Font, int Scale);
