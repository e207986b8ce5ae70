#pragma once
// Text in the desktop's fonts, drawn with the toolkit into the back buffer.
#include "Backend.h"

#include <QFont>

class TQtText : public TTextRenderer
{
  public:
    [[nodiscard]] TSize Measure(const TFont& Font, std::string_view Text) override;
    void Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, TScale Scale, const TFont& Font,
              std::string_view Text, TTextAlign Align) override;

    // The toolkit's font for a font of a layout, its size at `Scale`.
    static QFont ToQFont(const TFont& Font, TScale Scale = {});
};
