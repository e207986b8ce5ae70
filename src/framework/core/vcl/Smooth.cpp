/*
 * Draws a gradient panel with an optional caption bar, and a glossy button, and lists the
 * properties that layouts may set on them. The panel renders its look into a bitmap and copies
 * that on later paints; a change to its fill or caption goes to Forget, which drops the bitmap and
 * asks for a repaint. The button keeps no picture and draws itself row by row from its colour and
 * pressed state. Text goes through the back end's renderer and is left out while there is no back
 * end.
 */
#include "Smooth.h"

#include "Colors.h"
#include "Forms.h"
#include "Painting.h"

#include <cmath>

// ---- the fill and the caption ----

namespace
{
// These entries write straight into the fields and then call Changed on the fill, so no setter is
// needed for a layout's value to be noticed.
const TPropertyInfo FillProperties[] = {
    FieldProperty<&TGDIPFill::Color>("Color"),
    FieldProperty<&TGDIPFill::ColorTo>("ColorTo"),
    FieldProperty<&TGDIPFill::ColorMirror>("ColorMirror"),
    FieldProperty<&TGDIPFill::ColorMirrorTo>("ColorMirrorTo"),
    FieldProperty<&TGDIPFill::GradientType>("GradientType"),
    FieldProperty<&TGDIPFill::GradientMirrorType>("GradientMirrorType"),
    FieldProperty<&TGDIPFill::BorderColor>("BorderColor"),
    FieldProperty<&TGDIPFill::Rounding>("Rounding").Within(0, MaxCoordinate),
    FieldProperty<&TGDIPFill::ShadowOffset>("ShadowOffset").Within(MinCoordinate, MaxCoordinate),
};

const TPropertyInfo CaptionProperties[] = {
    FieldProperty<&TAdvSmoothPanelCaption::Text>("Text"),
    FieldProperty<&TAdvSmoothPanelCaption::Location>("Location"),
    ObjectProperty<&TAdvSmoothPanelCaption::Font>("Font"),
    ObjectProperty<&TAdvSmoothPanelCaption::HTMLFont>("HTMLFont"),
    FieldProperty<&TAdvSmoothPanelCaption::HatchStyle>("HatchStyle"),
    FieldProperty<&TAdvSmoothPanelCaption::ColorStart>("ColorStart"),
    FieldProperty<&TAdvSmoothPanelCaption::ColorEnd>("ColorEnd"),
    FieldProperty<&TAdvSmoothPanelCaption::LineColor>("LineColor"),
};

const TPropertyInfo PanelProperties[] = {
    ObjectProperty<&TAdvSmoothPanel::Fill>("Fill"),
    ObjectProperty<&TAdvSmoothPanel::Caption>("Caption"),
};

// Unlike the fill's fields, these go through the button's setters; those for the caption and the
// colour ask for the repaint themselves.
const TPropertyInfo ButtonProperties[] = {
    Property<&TAdvSmoothButton::SetCaption>("Caption"),
    Property<&TAdvSmoothButton::SetColor>("Color"),
    Property<&TAdvSmoothButton::SetOnClick>("OnClick"),
};

TTextRenderer* Text()
{
    // Asked for anew at each use and not kept. The result may be null, so callers test it before
    // they draw.
    TBackend* backend = Application->Backend();
    return backend ? &backend->Text() : nullptr;
}
} // namespace

DEFINE_CLASS_INFO(TGDIPFill, TPersistent, FillProperties)

DEFINE_CLASS_INFO(TAdvSmoothPanelCaption, TPersistent, CaptionProperties)

TAdvSmoothPanelCaption::TAdvSmoothPanelCaption()
    : font_(std::make_unique<TFont>()), htmlFont_(std::make_unique<TFont>())
{
    // The colour is set before the hook is in place, so this default raises no change. After that,
    // a change in either font is passed on as a change of the caption itself.
    font_->SetColor(clWhite);
    font_->OnChange = [this] { Changed(); };
    htmlFont_->OnChange = [this] { Changed(); };
}

// The bar is one line of the caption's font, at 9/8 of its pixel size, and 3 pixels above and
// below: from the font's size alone, since the platforms' line heights differ (Tahoma of 16
// pixels is 18 in Qt, 19 in Wine's GDI), and the bar must be the same on every platform.
int TAdvSmoothPanelCaption::BarHeight() const
{
    // Zero makes Render leave out the whole bar, not just the text.
    if (Text.empty())
        return 0;
    // The multiplication comes first because 9 / 8 alone is 1 in integers. A font of 16 pixels
    // gives 144 / 8 = 18, plus 6 is 24.
    return font_->PixelSize() * 9 / 8 + 6;
}

// ---- the panel ----

DEFINE_CREATABLE_CLASS_INFO(TAdvSmoothPanel, TControl, PanelProperties)

TAdvSmoothPanel::TAdvSmoothPanel(TComponent* Owner)
    : TControl(Owner),
      fill_(std::make_unique<TGDIPFill>()),
      caption_(std::make_unique<TAdvSmoothPanelCaption>())
{
    fill_->OnChange = [this] { Forget(); };
    caption_->OnChange = [this] { Forget(); };
}

void TAdvSmoothPanel::Forget()
{
    background_.reset();
    Invalidate();
}

void TAdvSmoothPanel::Paint(const TPaintTarget& Target)
{
    const TScale s = Target.Scale;
    // The bitmap is in the pixels of one scale, so another scale needs a new one even when no
    // setting has changed.
    if (!background_ || backgroundScale_ != s)
        Render(s);
    DrawPicture(Target.Bitmap, Target.Origin, *background_, TScale::Whole(1), false, Target.Clip);
}

void TAdvSmoothPanel::Render(TScale Scale)
{
    const TScale s = Scale;
    background_ = std::make_unique<TBitmap>(s.Px(Width()), s.Px(Height()));
    backgroundScale_ = s;
    ++renders_;
    TBitmap& b = *background_;
    const TRect all = TRect::FromSize(0, 0, b.Width(), b.Height());

    // The body: two halves, each its own gradient.
    const int half = s.Px(Height() / 2);
    // The halves meet at row `half`, which belongs to the lower one. At scale 1 a height of 101
    // gives 50 rows above and 51 below, as the lower half runs to the bottom and takes the odd
    // row.
    FillGradient(b, {0, 0, all.Right, half}, fill_->Color, fill_->ColorTo, fill_->GradientType, all);
    FillGradient(b, {0, half, all.Right, all.Bottom}, fill_->ColorMirror, fill_->ColorMirrorTo,
                 fill_->GradientMirrorType, all);

    // The caption bar: a gradient, the hatch over it, a line under it, the text.
    if (const int bar = s.Px(caption_->BarHeight()); bar > 0) {
        // Painted after the body, whose top it covers; the border comes last so that nothing hides
        // it.
        const TRect barRect{0, 0, all.Right, bar};
        FillGradient(b, barRect, caption_->ColorStart, caption_->ColorEnd, gtVertical, all);
        if (caption_->HatchStyle != HatchStyleNone)
            FillHatch(b, barRect, Lighter(caption_->ColorStart, 125), s, all);
        FillRect(b, {0, bar - s.Px(1), all.Right, bar}, caption_->LineColor, all);
        // Only the four values tested below move the text to a side, and top and centre count
        // alike; any other Location leaves it centred.
        TTextAlign align = TTextAlign::Center;
        if (caption_->Location == plTopLeft || caption_->Location == plCenterLeft)
            align = TTextAlign::Left;
        else if (caption_->Location == plTopRight || caption_->Location == plCenterRight)
            align = TTextAlign::Right;
        if (TTextRenderer* text = Text())
            text->Draw(b, {s.Px(4), 0, all.Right - s.Px(4), bar}, all, s, *caption_->Font(), caption_->Text,
                       align);
    }

    // The border.
    FrameRect(b, all, fill_->BorderColor, s, all);
}

// ---- the button ----

DEFINE_CREATABLE_CLASS_INFO(TAdvSmoothButton, TControl, ButtonProperties)

TAdvSmoothButton::TAdvSmoothButton(TComponent* Owner) : TControl(Owner) {}

void TAdvSmoothButton::SetCaption(const std::string& Caption)
{
    caption_ = Caption;
    Invalidate();
}

void TAdvSmoothButton::SetColor(TColor Color)
{
    color_ = Color;
    Invalidate();
}

void TAdvSmoothButton::MouseDown(TMouseButton, TShiftState, TPoint)
{
    down_ = true;
    Invalidate();
}

void TAdvSmoothButton::MouseUp(TMouseButton Button, TShiftState, TPoint At)
{
    if (!down_ || Button != TMouseButton::mbLeft)
        return;
    // The face comes up again even where the pointer was let go outside the button; only the click
    // depends on the place. Click comes last, so a handler finds the button already released and
    // nothing here touches it afterwards.
    down_ = false;
    Invalidate();
    if (TRect::FromSize(0, 0, Width(), Height()).Contains(At))
        Click();
}

void TAdvSmoothButton::PressCancelled()
{
    // A release that still arrives after this finds down_ false and makes no click.
    if (!down_)
        return;
    down_ = false;
    Invalidate();
}

// A face with rounded corners in the button's colour, lighter in its upper half for the gloss,
// darker while pressed, with its caption centred.
void TAdvSmoothButton::Paint(const TPaintTarget& Target)
{
    const TScale s = Target.Scale;
    const TColor base = down_ ? Darker(color_, 115) : ColorToRGB(color_);
    const TRect face = TRect::FromSize(Target.Origin.x, Target.Origin.y, s.Px(Width()), s.Px(Height()));
    const int radius = s.Px(4);
    const int edge = s.Px(1);
    const int h = face.Height();
    const int upper = h / 2;
    const TColor outline = Darker(base, 160);
    for (int row = 0; row < h; ++row) {
        // How far the rounded corners take this row in from each side.
        const int fromEdge = std::min(row, h - 1 - row);
        int inset = 0;
        if (fromEdge < radius) {
            // The half measures to the middle of the pixel row. With a radius of 4, row 0 has dy
            // 3.5 and an inset of 4 - 1.94, rounded to 2; row 1 gets 1, and rows 2 and 3 get 0.
            // The bottom rows mirror this through fromEdge.
            const double dy = radius - fromEdge - 0.5;
            inset = int(std::lround(radius - std::sqrt(double(radius) * radius - dy * dy)));
        }
        // For 22 rows the upper 11 go from 150 down to 115 and the lower 11 from 100 up to 110.
        // The max keeps the divisor from being zero where a half has a single row.
        TColor colour = row < upper ? Lighter(base, 150 - 35 * row / std::max(1, upper - 1))
                                    : Darker(base, 100 + 10 * (row - upper) / std::max(1, h - upper - 1));
        const bool edgeRow = row < edge || row >= h - edge;
        const TRect line{face.Left + inset, face.Top + row, face.Right - inset, face.Top + row + 1};
        FillRect(Target.Bitmap, line, edgeRow ? outline : colour, Target.Clip);
        // The outermost rows are outline from end to end. The others get it only at their two
        // ends, which follow the inset and so trace the corners.
        if (!edgeRow) {
            FillRect(Target.Bitmap, {line.Left, line.Top, line.Left + edge, line.Bottom}, outline,
                     Target.Clip);
            FillRect(Target.Bitmap, {line.Right - edge, line.Top, line.Right, line.Bottom}, outline,
                     Target.Clip);
        }
    }
    if (TTextRenderer* text = Text()) {
        // One font shared by all buttons, made at the first paint that has a renderer. The caption
        // is drawn after the rows, which would otherwise cover it.
        static const TFont font; // Tahoma, 11 pixels, black
        text->Draw(Target.Bitmap, face, Target.Clip, s, font, caption_, TTextAlign::Center);
    }
}
