#pragma once
// TAdvSmoothPanel, a panel with a two-part gradient fill and a gradient caption bar, and
// TAdvSmoothButton, a glossy push button.
#include "Controls.h"
#include "Font.h"
#include "Types.h"

#include <QPixmap>

// How a panel's body is filled: the upper half a vertical gradient Color -> ColorTo, the
// lower half its mirror ColorMirror -> ColorMirrorTo, inside a one-pixel border.
class TGDIPFill : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Color MEMBER Color NOTIFY Changed)
    Q_PROPERTY(int ColorTo MEMBER ColorTo NOTIFY Changed)
    Q_PROPERTY(int ColorMirror MEMBER ColorMirror NOTIFY Changed)
    Q_PROPERTY(int ColorMirrorTo MEMBER ColorMirrorTo NOTIFY Changed)
    Q_PROPERTY(Vcl::TGradientType GradientType MEMBER GradientType NOTIFY Changed)
    Q_PROPERTY(Vcl::TGradientType GradientMirrorType MEMBER GradientMirrorType NOTIFY Changed)
    Q_PROPERTY(int BorderColor MEMBER BorderColor NOTIFY Changed)
    Q_PROPERTY(int Rounding MEMBER Rounding NOTIFY Changed)
    Q_PROPERTY(int ShadowOffset MEMBER ShadowOffset NOTIFY Changed)

  public:
    explicit TGDIPFill(QObject* Owner) : QObject(Owner) {}

    TColor Color = clWhite;
    TColor ColorTo = clWhite;
    TColor ColorMirror = clWhite;
    TColor ColorMirrorTo = clWhite;
    Vcl::TGradientType GradientType = Vcl::gtVertical;
    Vcl::TGradientType GradientMirrorType = Vcl::gtSolid;
    TColor BorderColor = clBlack;
    int Rounding = 0;
    int ShadowOffset = 0;

  signals:
    void Changed();
};

// The caption bar across the top of a panel.
class TAdvSmoothPanelCaption : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER Text NOTIFY Changed)
    Q_PROPERTY(Vcl::TCaptionLocation Location MEMBER Location NOTIFY Changed)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(TFont* HTMLFont READ HTMLFont)
    Q_PROPERTY(Vcl::THatchStyle HatchStyle MEMBER HatchStyle NOTIFY Changed)
    Q_PROPERTY(int ColorStart MEMBER ColorStart NOTIFY Changed)
    Q_PROPERTY(int ColorEnd MEMBER ColorEnd NOTIFY Changed)
    Q_PROPERTY(int LineColor MEMBER LineColor NOTIFY Changed)

  public:
    explicit TAdvSmoothPanelCaption(QObject* Owner);

    [[nodiscard]] TFont* Font() const { return font_; }
    [[nodiscard]] TFont* HTMLFont() const { return htmlFont_; }
    // The bar's height for its font.
    [[nodiscard]] int BarHeight() const;

    QString Text;
    Vcl::TCaptionLocation Location = Vcl::plTopLeft;
    Vcl::THatchStyle HatchStyle = Vcl::HatchStyleNone;
    TColor ColorStart = RGB(28, 114, 176);
    TColor ColorEnd = RGB(26, 102, 159);
    TColor LineColor = -1; // no line

  signals:
    void Changed();

  private:
    TFont* font_;
    TFont* htmlFont_;
};

class TAdvSmoothPanel : public TControl
{
    Q_OBJECT
    Q_PROPERTY(TGDIPFill* Fill READ Fill)
    Q_PROPERTY(TAdvSmoothPanelCaption* Caption READ Caption)

  public:
    explicit TAdvSmoothPanel(QObject* Owner);

    [[nodiscard]] TGDIPFill* Fill() const { return fill_; }
    [[nodiscard]] TAdvSmoothPanelCaption* Caption() const { return caption_; }
    // Names the painted background; it changes only when the panel is painted anew, after a
    // change of size or setting.
    [[nodiscard]] qint64 BackgroundKey() const { return cache_.cacheKey(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The painted panel, kept until its size or a setting changes.
    void Invalidate();
    QPixmap Render() const;

    TGDIPFill* fill_;
    TAdvSmoothPanelCaption* caption_;
    QPixmap cache_;
};

class TAdvSmoothButton : public TControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

  public:
    explicit TAdvSmoothButton(QObject* Owner);

    [[nodiscard]] QString Caption() const { return caption_; }
    void SetCaption(const QString& Caption);
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor Color);
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }
    // Clicks the button, as a press and release over it does.
    void Click() { onClick_(this); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The button keeps its presses: they never reach the panel under it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString caption_;
    TColor color_ = clBtnFace;
    bool down_ = false;
    TNotifyEvent onClick_;
};
