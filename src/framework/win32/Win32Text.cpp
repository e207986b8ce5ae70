/*
 * Measures and draws single lines of text with GDI through one memory DC kept for the object's
 * life. Both paths make a font for the call and put the old one back before deleting it, since GDI
 * objects must not be deleted while selected. Measure works at scale 1; Draw takes a box in the
 * target's pixels and scales only the font.
 */
#include "Win32Text.h"

#include "Colors.h"
#include "Win32Backend.h"
#include "graphics/Bitmap.h"

#include <algorithm>
#include <cstring>

HFONT MakeFont(const TFont& Font, int Scale)
{
    // A negative height asks for the character height, not the cell height: 12 pixels at scale 2
    // gives -24.
    return CreateFontW(-Font.PixelSize() * Scale, 0, 0, 0, Font.Bold() ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, Wide(Font.Name()).c_str());
}

TWin32Text::TWin32Text() : dc_(CreateCompatibleDC(nullptr)) {}

TWin32Text::~TWin32Text()
{
    DeleteDC(dc_);
}

TSize TWin32Text::Measure(const TFont& Font, std::string_view Text)
{
    HFONT font = MakeFont(Font, 1);
    HGDIOBJ old = SelectObject(dc_, font);
    const std::wstring text = Wide(Text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), int(text.size()), &size);
    // The height comes from the font, not the text, so an empty text still has one.
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    SelectObject(dc_, old);
    DeleteObject(font);
    return {int(size.cx), int(metrics.tmHeight)};
}

void TWin32Text::Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, TScale Scale, const TFont& Font,
                      std::string_view Text, TTextAlign Align)
{
    // Within the box and the target alike, so the row and column offsets below stay inside both
    // buffers.
    const TRect area =
        Box.Intersected(Clip).Intersected(TRect::FromSize(0, 0, Target.Width(), Target.Height()));
    if (area.IsEmpty())
        return;
    // The box's pixels go into a DIB section, the text is drawn over them, and the part
    // inside the clip comes back.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Box.Width();
    info.bmiHeader.biHeight = -Box.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section)
        return;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    auto target = Target.Bits();
    // Antialiased edges blend with what is under them, so the target's pixels go in first. With
    // the box at left 10 and the area at 14, each row starts at column 4 of the section.
    for (int y = area.Top; y < area.Bottom; ++y)
        std::copy_n(target.data() + std::size_t(y) * Target.Width() + area.Left, area.Width(),
                    pixels + std::size_t(y - Box.Top) * Box.Width() + (area.Left - Box.Left));
    HGDIOBJ oldBitmap = SelectObject(dc_, section);
    HFONT font = MakeFont(Font, Scale.Rounded()); // Windows scales windows by whole numbers
    HGDIOBJ oldFont = SelectObject(dc_, font);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, static_cast<COLORREF>(ColorToRGB(Font.Color())));
    // The whole box, not the clipped area: a partial repaint must put the text in the same place.
    RECT r{0, 0, Box.Width(), Box.Height()};
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    format |= Align == TTextAlign::Left ? DT_LEFT : Align == TTextAlign::Right ? DT_RIGHT : DT_CENTER;
    const std::wstring text = Wide(Text);
    DrawTextW(dc_, text.c_str(), int(text.size()), &r, format);
    // GDI may batch its drawing, which must be finished before the pixels are read directly.
    GdiFlush();
    for (int y = area.Top; y < area.Bottom; ++y) {
        const std::uint32_t* from = pixels + std::size_t(y - Box.Top) * Box.Width() + (area.Left - Box.Left);
        std::uint32_t* to = target.data() + std::size_t(y) * Target.Width() + area.Left;
        for (int x = 0; x < area.Width(); ++x)
            to[x] = 0xFF000000u | from[x]; // GDI leaves the top byte clear
    }
    SelectObject(dc_, oldFont);
    SelectObject(dc_, oldBitmap);
    DeleteObject(font);
    DeleteObject(section);
}
