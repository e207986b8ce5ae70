/*
 * Joins the framework to Qt: the constructor prepares the environment and makes the application
 * object, the Create methods wrap forms, timers, trays and menus in Qt peers, and Run enters the
 * event loop until Quit. The monitor list is shared state, filled by Monitors and emptied by
 * ForgetDesktop.
 */
#pragma once
// The framework's back end on Qt 6 Widgets and X11.
#include "Backend.h"
#include "QtText.h"
#include "WinApi.h"

#include <QApplication>

#include <memory>
#include <optional>
#include <vector>

class TQtBackend : public TBackend
{
  public:
    TQtBackend();
    ~TQtBackend() override;

    std::unique_ptr<TWindowPeer> CreateWindowPeer(TForm& Form) override;
    std::unique_ptr<TTimerPeer> CreateTimerPeer(std::function<void()> Fired) override;
    std::unique_ptr<TTrayPeer> CreateTrayPeer(TTrayIcon& Tray) override;
    std::unique_ptr<TMenuPeer> CreateMenuPeer(TPopupMenu& Menu, TWindowPeer* Over) override;
    TTextRenderer& Text() override { return text_; }

    std::vector<TMonitor> Monitors() override;
    // Has to be called when screens or panels change, or Monitors goes on giving the old list.
    void ForgetDesktop() override { monitors_.reset(); }
    std::optional<bool> PointerButtonsHeld() override;
    int DragDistance() override;
    TColor SystemColor(TColor Color) override;

    HWND ApplicationHandle() override { return &applicationHandle_; }
    void SetTitle(const std::string& Title) override;
    void Run() override;
    void Quit() override;
    void ShowMessage(const std::string& Title, const std::string& Text) override;

  private:
    // The application's own window. It is never mapped: hiding it is all there is to do.
    struct ApplicationWindow : HWND__ {
        TRect ScreenRect() const override { return {}; }
        bool Show(int) override { return false; }
    };

    // Declared first so that it is destroyed last, after the text renderer and the other members.
    std::unique_ptr<QApplication> app_;
    TQtText text_;
    ApplicationWindow applicationHandle_;
    std::optional<std::vector<TMonitor>> monitors_;
};
