#pragma once
// TForm, a top-level window painted from a back buffer: its properties, its window, showing
// and painting.
#include "Backend.h"
#include "Controls.h"
#include "Font.h"
#include "Press.h"
#include "SysUtils.h"
#include "graphics/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

class TForm : public TControl
{
  public:
    explicit TForm(TComponent* Owner = nullptr);
    ~TForm() override;

    CLASS_INFO(TForm)
    // The fields and handlers of the form's own class; a form class with a layout names them.
    [[nodiscard]] virtual const TPublishedMembers& Published() const;

    [[nodiscard]] TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle Style);
    [[nodiscard]] int ClientWidth() const { return Width(); }
    void SetClientWidth(int Width) { SetWidth(Width); }
    [[nodiscard]] int ClientHeight() const { return Height(); }
    void SetClientHeight(int Height) { SetHeight(Height); }
    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& Caption);
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor Color);
    [[nodiscard]] TFont* Font() const { return font_.get(); }
    [[nodiscard]] TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle Style);
    [[nodiscard]] bool ScreenSnap() const { return screenSnap_; }
    void SetScreenSnap(bool Snap) { screenSnap_ = Snap; }
    [[nodiscard]] int SnapBuffer() const { return snapBuffer_; }
    void SetSnapBuffer(int Pixels) { snapBuffer_ = Pixels; }
    [[nodiscard]] TNotifyEvent OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent Event) { onCreate_ = std::move(Event); }
    [[nodiscard]] TNotifyEvent OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent Event) { onShow_ = std::move(Event); }

    [[nodiscard]] int Left() const override;
    void SetLeft(int Left) override;
    [[nodiscard]] int Top() const override;
    void SetTop(int Top) override;
    void SetBounds(int Left, int Top, int Width, int Height) override;
    void SetVisible(bool Visible) override;
    [[nodiscard]] TForm* ParentForm() const override { return const_cast<TForm*>(this); }
    // Closes the form; closing the main form ends the application's loop.
    void Close();
    // The form's window.
    [[nodiscard]] HWND Handle();
    [[nodiscard]] TWindowPeer* Peer() const { return peer_.get(); }
    // Whether the window has a button in the taskbar: the main form's, where the application
    // asks for one (MainFormOnTaskBar); no other form's. The back ends ask as they show it.
    [[nodiscard]] bool InTaskBar() const;
    // The window's outer rectangle in the desktop's coordinates.
    [[nodiscard]] TRect Frame() const;
    // Whether the window is on screen now.
    [[nodiscard]] bool WindowShowing() const { return peer_ && peer_->Showing(); }

    // Runs OnCreate, once the form is built and its reference is set. An exception it
    // raises reaches the caller, as any failure of start-up does.
    void AfterConstruction();

    // ---- what the window reports ----
    // The back buffer with the area (the form's logical pixels) painted anew where needed.
    const TBitmap& PaintBuffer(const TRect& Area);
    // The pointer, in the form's client coordinates and on the desktop.
    void WindowMouseDown(TMouseButton Button, TShiftState Shift, TPoint At, TPoint Global);
    void WindowMouseMove(TShiftState Shift, TPoint At, TPoint Global);
    void WindowMouseUp(TMouseButton Button, TShiftState Shift, TPoint At, TPoint Global);
    // The press under way ends without its release: the system took the pointer (another
    // window's capture, a system key, a locked screen). No click, no menu.
    void WindowPressCancelled();
    // The window was moved (by the window manager, say) or shown.
    void WindowMoved(TPoint TopLeft);
    // A move loop of the system's that the window was in has ended: the buttons are up.
    void WindowMoveEnded();
    void WindowShown(bool Spontaneous);
    // Monitors or panels changed: a window that was clear of the panels and that a panel now
    // covers moves the least distance that puts it wholly inside the work area again; one off
    // every screen comes back to the nearest. A window the user left over a panel stays.
    // Shown or hidden alike.
    void DesktopChanged();

    // ---- what the form's controls report ----
    void InvalidateArea(const TRect& Area);
    // Moves the window with the pointer until the button is released: through the window
    // manager once the pointer has moved past the drag distance, or by itself where the
    // window manager will not.
    void BeginMove();
    // Brings the window back onto the nearest work area when it lies wholly off every screen.
    void KeepOnScreen();

  protected:
    // Builds the form's components from a stored layout among the program's resources.
    void LoadLayout(const std::string& ResourceName);

  private:
    void ApplyStyle();
    void SnapToWorkArea();
    void SnapWhenButtonsAreUp();
    // Moves the window the least distance that puts it inside the work area, where it lies
    // partly outside it and did not before (`Before` empty: none was known).
    void KeepOutOfPanels(const TRect& Before);
    void MoveWindow(TPoint TopLeft);
    void PointerMoved(TPoint Global);
    // Ends the press under way, released or cancelled; a window moved by hand snaps.
    TPointerPress::TRelease EndPress();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    std::string caption_;
    TColor color_ = clBtnFace;
    std::unique_ptr<TFont> font_;
    bool screenSnap_ = false;
    int snapBuffer_ = 10;
    TNotifyEvent onCreate_;
    TNotifyEvent onShow_;
    std::unique_ptr<TWindowPeer> peer_;
    std::unique_ptr<TTimerPeer> snapLater_;
    // The work area around the window, on the desktop as last read.
    TRect workArea_;

    // The back buffer, in device pixels, and the part of it (logical) to paint anew.
    std::unique_ptr<TBitmap> buffer_;
    TScale bufferScale_;
    TRect dirty_;

    // The press under way: the control that has it, and the window's move.
    TPointerPress press_;
};

// The form that owns a component, directly or through its owners; nullptr if none does.
[[nodiscard]] TForm* FormOf(const TComponent* Component);

// TApplication, which the program reaches through this header as it reaches TForm.
#include "Application.h"
