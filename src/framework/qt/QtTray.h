#pragma once
// The tray icon on Linux. Where a StatusNotifierItem host is on the session bus, the icon is an
// item there; elsewhere it is docked in an XEmbed tray, whenever one appears. It moves between
// the two as hosts come and go.
#include "Backend.h"

#include <QIcon>
#include <QImage>
#include <QObject>

#include <memory>

class TTrayIcon;
class TStatusNotifierItem;
class TXEmbedIcon;

class TQtTray : public QObject, public TTrayPeer
{
  public:
    explicit TQtTray(TTrayIcon& Tray);
    ~TQtTray() override;

    void SetIcon(const TBitmap& Picture) override;
    void SetHint(const std::string& Hint) override;
    void SetMenu(TPopupMenu* Menu) override;
    void SetShown(bool Shown) override;

    [[nodiscard]] const QIcon& Icon() const { return icon_; }
    // The icon's window for an XEmbed tray, while no StatusNotifierItem host shows the item.
    [[nodiscard]] QWidget* XEmbed() const;

  private:
    void Clicked(Qt::MouseButton Button, QPoint Global);
    // Shows the icon in the kind of tray there is now.
    void ChooseTray();

    TTrayIcon& tray_;
    QIcon icon_;
    QString hint_;
    TStatusNotifierItem* item_ = nullptr;
    // Made only while no StatusNotifierItem host shows the item.
    std::unique_ptr<TXEmbedIcon> xembed_;
};
