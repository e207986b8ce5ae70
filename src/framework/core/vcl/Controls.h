#pragma once
// TControl: what every visible component shares. Position and size, Align, Visible, the
// mouse-down event, and the popup menu that a right click opens.
#include "Classes.h"
#include "Types.h"

#include <QPoint>
#include <QWidget>

class TForm;
class TPopupMenu;
Q_MOC_INCLUDE("Menus.h")

class TControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)

  public:
    explicit TControl(QObject* Owner);

    // A form's position counts from the primary monitor's top-left; a control's from its
    // parent's.
    [[nodiscard]] virtual int Left() const { return x(); }
    virtual void SetLeft(int Left) { move(Left, y()); }
    [[nodiscard]] virtual int Top() const { return y(); }
    virtual void SetTop(int Top) { move(x(), Top); }
    [[nodiscard]] int Width() const { return width(); }
    void SetWidth(int Width) { resize(Width, height()); }
    [[nodiscard]] int Height() const { return height(); }
    void SetHeight(int Height) { resize(width(), Height); }
    [[nodiscard]] bool Visible() const { return visible_; }
    virtual void SetVisible(bool Visible);
    [[nodiscard]] Vcl::TAlign Align() const { return align_; }
    void SetAlign(Vcl::TAlign Align);
    [[nodiscard]] TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Menu) { popupMenu_ = Menu; }
    [[nodiscard]] TMouseEvent OnMouseDown() const { return onMouseDown_; }
    void SetOnMouseDown(TMouseEvent Event) { onMouseDown_ = std::move(Event); }

    // The menu a right click opens: the control's own, or else the nearest parent's.
    [[nodiscard]] TPopupMenu* ContextMenu() const;
    // The form this control sits on, or itself for a form.
    [[nodiscard]] TForm* ParentForm() const;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FollowParentSize();

    bool visible_ = true;
    Vcl::TAlign align_ = Vcl::alNone;
    TPopupMenu* popupMenu_ = nullptr;
    TMouseEvent onMouseDown_;
};
