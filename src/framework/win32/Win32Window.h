#pragma once
// A form's one top-level window on Windows: it shows the form's back buffer, hands the pointer
// to the form, and moves with the system's move loop.
#include "DesktopScale.h"
#include "Forms.h"
#include "Win32Accessible.h"
#include "WineGuards.h"

#include "SystemApi.h"

// Registers the window class of the forms' windows, once.
void RegisterWindowClass();

class TWin32Window : public TWindowPeer
{
  public:
    explicit TWin32Window(TForm& Form);
    ~TWin32Window() override;

    HWND Handle() override { return window_; }
    [[nodiscard]] TRect Frame() const override;
    void SetBounds(const TRect& Bounds) override;
    void SetCaption(const std::string& Caption) override;
    void SetStyle(bool Frameless, bool StayOnTop) override;
    void Show() override;
    void Hide() override;
    [[nodiscard]] bool Showing() const override { return IsWindowVisible(window_) != FALSE; }
    void Raise() override;
    void Repaint(const TRect& Area) override;
    // Screen pixels per form pixel: the scale of the monitor the window is on, as the system
    // last told it (WM_DPICHANGED).
    [[nodiscard]] TScale Scale() const override { return TScale::Whole(scale_); }
    [[nodiscard]] std::optional<TSystemPlaces> SystemPlaces() const override { return std::nullopt; }
    bool StartSystemMove(TMouseButton Button, TPoint Global, TPoint Fallback,
                         const std::optional<TSystemPlaces>& AtPress) override;
    void StartSystemMoveNow() override;

    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM W, LPARAM L);

  private:
    LRESULT Dispatch(UINT Message, WPARAM W, LPARAM L);
    void Mouse(UINT Message, WPARAM W, LPARAM L);
    void Paint();
    void PaintInto(HDC Dc, const RECT& Area);
    void DpiChanged(int Dpi, const RECT& Suggested);

    TForm& form_;
    HWND window_ = nullptr;
    // What screen readers ask for, made when first asked.
    TWin32Accessible* accessible_ = nullptr;
    int scale_ = DesktopScale();
    // The program moves the window itself; the system's move loop runs.
    bool settingBounds_ = false;
    bool inSystemMove_ = false;
    TFirstPlacementGuard firstPlacement_;
    // A failed paint's message is in its box.
    bool paintFailureShowing_ = false;
};
