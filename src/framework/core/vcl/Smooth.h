#pragma once
// TAdvSmoothPanel, a panel with a two-part gradient fill and a gradient caption bar, and
// TAdvSmoothButton, a glossy push button.
#include "Controls.h"
#include "Font.h"
#include "graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

// How a panel's body is filled: the upper half a vertical gradient Color -> ColorTo, the
// lower half its mirror ColorMirror -> ColorMirrorTo, inside a one-pixel border.
class TGDIPFill : public TPersistent
{
  public:
    CLASS_INFO(TGDIPFill)

    TColor Color = clWhite;
    TColor ColorTo = clWhite;
    TColor ColorMirror = clWhite;
    TColor ColorMirrorTo = clWhite;
    TGradientType GradientType = gtVertical;
    TGradientType GradientMirrorType = gtSolid;
    TColor BorderColor = clBlack;
    int Rounding = 0;
    int ShadowOffset = 0;
};

// The caption bar across the top of a panel.
class TAdvSmoothPanelCaption : public TPersistent
{
  public:
    TAdvSmoothPanelCaption();
    CLASS_INFO(TAdvSmoothPanelCaption)

    [[nodiscard]] TFont* Font() const { return font_.get(); }
    [[nodiscard]] TFont* HTMLFont() const { return htmlFont_.get(); }
    // The bar's height for its font; none without a text.
    [[nodiscard]] int BarHeight() const;

    std::string Text;
    TCaptionLocation Location = plTopLeft;
    THatchStyle HatchStyle = HatchStyleNone;
    TColor ColorStart = RGB(28, 114, 176);
    TColor ColorEnd = RGB(26, 102, 159);
    TColor LineColor = clNone;

  private:
    std::unique_ptr<TFont> font_;
    std::unique_ptr<TFont> htmlFont_;
};

class TAdvSmoothPanel : public TControl
{
  public:
    explicit TAdvSmoothPanel(TComponent* Owner);
    CLASS_INFO(TAdvSmoothPanel)

    [[nodiscard]] TGDIPFill* Fill() const { return fill_.get(); }
    [[nodiscard]] TAdvSmoothPanelCaption* Caption() const { return caption_.get(); }
    // How many times the panel's picture has been made: it is kept between paints.
    [[nodiscard]] int Renders() const { return renders_; }

  protected:
    void Paint(const TPaintTarget& Target) override;
    void Resized() override { Forget(); }

  private:
    // The painted panel is kept until its size or a setting changes; Paint makes it anew at
    // another scale.
    void Forget();
    void Render(TScale Scale);

    std::unique_ptr<TGDIPFill> fill_;
    std::unique_ptr<TAdvSmoothPanelCaption> caption_;
    std::unique_ptr<TBitmap> background_;
    TScale backgroundScale_;
    int renders_ = 0;
};
REGISTER_CREATABLE_CLASS(TAdvSmoothPanel)

class TAdvSmoothButton : public TControl
{
  public:
    explicit TAdvSmoothButton(TComponent* Owner);
    CLASS_INFO(TAdvSmoothButton)

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Caption);
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor Color);
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }
    // Clicks the button, as a press and release over it does.
    void Click() { onClick_(this); }
    [[nodiscard]] bool Down() const { return down_; }

    [[nodiscard]] std::string AccessibleText() const override { return caption_; }
    // The button is pressed with the left button only; a press of another one goes on to the
    // control under it, so a right click there opens that control's menu.
    [[nodiscard]] bool TakesPress(TMouseButton Button) const override
    {
        return Button == TMouseButton::mbLeft;
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, TPoint At) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, TPoint At) override;
    void PressCancelled() override;

  protected:
    void Paint(const TPaintTarget& Target) override;

  private:
    std::string caption_;
    TColor color_ = clBtnFace;
    bool down_ = false;
    TNotifyEvent onClick_;
};
REGISTER_CREATABLE_CLASS(TAdvSmoothButton)
