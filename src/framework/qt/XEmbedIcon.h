#pragma once
// The tray icon in an XEmbed system tray (freedesktop's System Tray protocol: tint2,
// xfce4-panel, stalonetray, Wine's explorer...): a small window of the program's own that the
// tray takes in. The tray is found through its selection (_NET_SYSTEM_TRAY_S<screen>); the
// icon docks again whenever a tray comes or comes back, and nothing here waits for an answer.
#include <QAbstractNativeEventFilter>
#include <QIcon>
#include <QWidget>

#include <functional>

#include "TrayClick.h"

#include <xcb/xcb.h>

class TXEmbedIcon : public QWidget, public QAbstractNativeEventFilter
{
  public:
    TXEmbedIcon();
    ~TXEmbedIcon() override;

    void SetIcon(const QIcon& Icon);
    // A click of a button on the icon, at the pointer's place on the screen.
    std::function<void(Qt::MouseButton, QPoint)> OnClick;

    // Docks the icon in the tray there is now; without one, waits for one to come.
    void Dock();

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr* Result) override;

  protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

  private:
    // Whether the window shows the tray through its see-through pixels itself (a 32-bit
    // visual, where the tray offers one), or is drawn over what the tray shows behind it.
    void ChooseVisual(xcb_connection_t* c, xcb_window_t Tray);

    QIcon icon_;
    bool visualChosen_ = false;
    TTrayClick click_;
};
