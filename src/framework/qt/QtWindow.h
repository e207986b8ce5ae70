#pragma once
// A form's one top-level window on Qt: it shows the form's back buffer, hands the pointer to
// the form, and does the window-manager work (flags, taskbar state, moves, screens).
#include "Forms.h"
#include "SpillWindow.h"
#include "WinApi.h"

#include <QPoint>
#include <QPointF>
#include <QTimer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>

class TQtWindow : public QWidget, public TWindowPeer, public HWND__
{
  public:
    explicit TQtWindow(TForm& Form);
    ~TQtWindow() override;

    [[nodiscard]] TForm& Form() const { return form_; }

    // ---- TWindowPeer ----
    HWND Handle() override;
    [[nodiscard]] TRect Frame() const override;
    void SetBounds(const TRect& Bounds) override;
    void SetCaption(const std::string& Caption) override;
    void SetStyle(bool Frameless, bool StayOnTop) override;
    void Show() override { show(); }
    void Hide() override { hide(); }
    [[nodiscard]] bool Showing() const override { return isVisible(); }
    void Raise() override { raise(); }
    void Repaint(const TRect& Area) override;
    [[nodiscard]] TScale Scale() const override;
    [[nodiscard]] std::optional<TSystemPlaces> SystemPlaces() const override;
    bool StartSystemMove(TMouseButton Button, TPoint Global, TPoint Fallback,
                         const std::optional<TSystemPlaces>& AtPress) override;
    void StartSystemMoveNow() override;

    // ---- HWND__: the window functions ----
    [[nodiscard]] TRect ScreenRect() const override { return Frame(); }
    bool Show(int Command) override;
    void SystemMove() override { form_.BeginMove(); }
    void CloseWindow() override { form_.Close(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void WatchScreens();
    void PaintFailed(const Exception& Failure);
    void KeepFormSize();
    // Asks sway to put the window at Place, where the window goes through sway's XWayland
    // (SwayIpc.h), and keeps it there for a second. False where the window is not on sway's
    // XWayland.
    bool PlaceThroughSway(QPoint Place);
    // One of PlaceThroughSway's asks again, every 20 ms while it keeps the place.
    void KeepSwayPlace();
    // The form's picture of Area (in form pixels) into Painter.
    void PaintPicture(QPainter& Painter, const QRect& Area);
    // On a native Wayland window: the part of the window over another output than its own is
    // shown there (SpillWindow.h), while it is dragged and where it is dropped.
    void ShowSpill();
    void HideSpill();
    // Where the pointer is at this event: in the window, and on the desktop.
    struct TPointerAt {
        TPoint At;
        TPoint Global;
        bool FromShell = false; // the place is the Wayland shell's, not the toolkit's
    };
    [[nodiscard]] TPointerAt PointerOf(const QMouseEvent& event) const;
    void ButtonEvent(QMouseEvent* event, const TPointerAt& pointer,
                     void (TForm::*Report)(TMouseButton, TShiftState, TPoint, TPoint));

    TForm& form_;
    // Where the window was put as it was shown, until the window manager has placed it (the
    // window system's first move, or two seconds). One that nudges it on its own (i3 moves a
    // floating window down by the title bar it then leaves off) is asked once more; a place
    // well away (a rule, a keyboard move) and later moves are the user's.
    std::optional<QPoint> placing_;
    // The place sway is being asked to keep the window at (PlaceThroughSway), until the user
    // takes the window.
    std::optional<QPoint> swayPlace_;
    QTimer swayKeeper_;
    int swayTicksLeft_ = 0;
    // The pointer's place at the last motion during a press.
    std::optional<TPoint> lastMove_;
    // Made the first time the window lies over two outputs, where our Wayland shell makes them.
    std::unique_ptr<TSpillWindow> spill_;
    // A failed paint's message is on its way to the box.
    bool paintFailureShowing_ = false;
};
