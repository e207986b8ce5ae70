#pragma once
// What a platform gives the framework: the form's window and its back buffer on screen,
// timers, the tray icon, popup menus, text in the platform's fonts, and the desktop's
// monitors. The framework's classes hold the program's logic; a back end only carries out
// what they ask and reports what the user does.
#include "Press.h"
#include "Types.h"
#include "graphics/Scale.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A window as the window functions name it; each platform defines what it is.
struct HWND__;
using HWND = HWND__*;

class TBitmap;
class TFont;
class TForm;
class TPopupMenu;
class TTrayIcon;
enum class TMouseButton;

// The one top-level window of a form. Rectangles are in the desktop's coordinates, in the
// platform's logical pixels.
class TWindowPeer
{
  public:
    virtual ~TWindowPeer() = default;
    [[nodiscard]] virtual HWND Handle() = 0;
    // The window's outer rectangle.
    [[nodiscard]] virtual TRect Frame() const = 0;
    virtual void SetBounds(const TRect& Bounds) = 0;
    virtual void SetCaption(const std::string& Caption) = 0;
    // Takes effect before the window is first shown; a shown window is shown again.
    virtual void SetStyle(bool Frameless, bool StayOnTop) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool Showing() const = 0;
    virtual void Raise() = 0;
    // Asks for the part of the back buffer under `Area` (the form's logical pixels) to be put
    // on screen again.
    virtual void Repaint(const TRect& Area) = 0;
    // Device pixels per logical pixel: a whole number, or a fraction where the window system
    // scales by one.
    [[nodiscard]] virtual TScale Scale() const = 0;
    // Where the pointer and the window are now in the window system's own pixels; nothing
    // where it does not tell. The form keeps them from a press, for a move that may follow.
    [[nodiscard]] virtual std::optional<TSystemPlaces> SystemPlaces() const = 0;
    // Puts the window where the pointer has taken it since the press (from `AtPress`, the
    // system's places then; `Fallback` where there are none), then lets the window manager
    // move it on with the pointer until `Button` is released. Answers false where no window
    // manager does such moves.
    virtual bool StartSystemMove(TMouseButton Button, TPoint Global, TPoint Fallback,
                                 const std::optional<TSystemPlaces>& AtPress) = 0;
    // The same without a press of the form's own: from the pointer's position now.
    virtual void StartSystemMoveNow() = 0;
};

// A one-shot timer: calls back once, no earlier than the delay.
class TTimerPeer
{
  public:
    virtual ~TTimerPeer() = default;
    // Answers false when the system has no timer to give.
    virtual bool Start(std::chrono::milliseconds Delay) = 0;
    virtual void Stop() = 0;
};

class TTrayPeer
{
  public:
    virtual ~TTrayPeer() = default;
    // The icon's picture; its ground shows the tray behind it (IconPixels makes each size).
    virtual void SetIcon(const TBitmap& Picture) = 0;
    virtual void SetHint(const std::string& Hint) = 0;
    virtual void SetMenu(TPopupMenu* Menu) = 0;
    // Puts the icon on show or takes it away (the component says when: once it is visible
    // and its layout is read, with its picture and menu in place).
    virtual void SetShown(bool Shown) = 0;
};

class TMenuPeer
{
  public:
    virtual ~TMenuPeer() = default;
    // The items or their captions changed.
    virtual void ItemsChanged() = 0;
    // Opens the menu with its top-left at a point of the desktop.
    virtual void Popup(TPoint Global) = 0;
};

enum class TTextAlign { Left, Center, Right };

// Text in the platform's fonts. Sizes are in logical pixels; drawing is into device pixels.
class TTextRenderer
{
  public:
    virtual ~TTextRenderer() = default;
    // The width of the text and the height of a line.
    [[nodiscard]] virtual TSize Measure(const TFont& Font, std::string_view Text) = 0;
    // Draws one line into `Box` of `Target` (device pixels), centred vertically, at `Scale`
    // device pixels per logical pixel, in the font's colour, touching nothing outside `Clip`.
    virtual void Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, TScale Scale, const TFont& Font,
                      std::string_view Text, TTextAlign Align) = 0;
};

struct TMonitor {
    TRect Screen;
    TRect WorkArea; // the screen less the strips that panels keep
};

class TBackend
{
  public:
    virtual ~TBackend() = default;

    [[nodiscard]] virtual std::unique_ptr<TWindowPeer> CreateWindowPeer(TForm& Form) = 0;
    [[nodiscard]] virtual std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Fired) = 0;
    [[nodiscard]] virtual std::unique_ptr<TTrayPeer> CreateTrayPeer(TTrayIcon& Tray) = 0;
    // `Over`: the window of the form that owns the menu, which the menu opens over (null for
    // none).
    [[nodiscard]] virtual std::unique_ptr<TMenuPeer> CreateMenuPeer(TPopupMenu& Menu, TWindowPeer* Over) = 0;
    [[nodiscard]] virtual TTextRenderer& Text() = 0;

    // Every monitor, the primary first; read once and kept until ForgetDesktop.
    [[nodiscard]] virtual std::vector<TMonitor> Monitors() = 0;
    virtual void ForgetDesktop() = 0;
    // Whether any pointer button is held now, where the platform can tell.
    [[nodiscard]] virtual std::optional<bool> PointerButtonsHeld() = 0;
    // How far the pointer moves before a press becomes a drag.
    [[nodiscard]] virtual int DragDistance() = 0;
    // The value of a system colour such as clBtnFace.
    [[nodiscard]] virtual TColor SystemColor(TColor Color) = 0;

    [[nodiscard]] virtual HWND ApplicationHandle() = 0;
    virtual void SetTitle(const std::string& Title) = 0;
    // Runs the event loop until Quit.
    virtual void Run() = 0;
    virtual void Quit() = 0;
    // A modal message box with the title, over every window.
    virtual void ShowMessage(const std::string& Title, const std::string& Text) = 0;
};

// The platform's back end, made once the program starts. Throws an Exception, with a message a
// user can act on, where it cannot start (no display to show windows on). Each back end
// defines it.
std::unique_ptr<TBackend> CreatePlatformBackend();
