#pragma once
// The tray icon on Linux. Where a StatusNotifierItem host is on the session bus, the icon is an
// item there; elsewhere it is docked in an XEmbed tray, whenever one appears. It moves between
// the two as hosts come and go.
#include "Backend.h"
#include "TrayClick.h"

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

class TTrayIcon;
class TStatusNotifierItem;

class TQtTray : public QObject, public TTrayPeer
{
  public:
    explicit TQtTray(TTrayIcon& Tray);
    ~TQtTray() override;

    void SetIcon(std::span<const std::uint8_t> Picture) override;
    void SetHint(const std::string& Hint) override;
    void SetMenu(TPopupMenu* Menu) override;
    void SetVisible(bool Visible) override;
    void Loaded() override;

    [[nodiscard]] const QIcon& Icon() const { return icon_; }
    // What the tray reports: a click (Trigger), a double click's second half (DoubleClick,
    // no click of its own), or a request for the menu (Context).
    void Activated(QSystemTrayIcon::ActivationReason Reason);

  protected:
    // The icon that the toolkit docks in an XEmbed tray acts on the press; this takes its
    // presses and releases to act on the release, as the platform does.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Clicked(Qt::MouseButton Button, QPoint Global);
    // Shows the icon in the kind of tray there is now.
    void ChooseTray();

    TTrayIcon& tray_;
    bool visible_ = false;
    bool loaded_ = false;
    QIcon icon_;
    QString hint_;
    TTrayClick click_;
    TStatusNotifierItem* item_ = nullptr;
    // Made only while no StatusNotifierItem host is there: the toolkit would otherwise make it
    // an item of its own, and it decides that once for the whole process.
    std::unique_ptr<QSystemTrayIcon> xembed_;
};
