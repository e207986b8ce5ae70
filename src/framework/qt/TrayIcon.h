#pragma once
// TTrayIcon: the program's icon in the desktop's notification area. Where a
// StatusNotifierItem host is on the session bus, the icon is an item there; elsewhere it is
// docked in an XEmbed tray, whenever one appears. It moves between the two as hosts come and
// go.
#include "Classes.h"
#include "TrayClick.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <memory>

class TPopupMenu;
class TStatusNotifierItem;
Q_MOC_INCLUDE("Menus.h")

class TTrayIcon : public QObject, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(QString Icon READ IconName WRITE SetIcon)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

  public:
    // The hint starts as the application's title.
    explicit TTrayIcon(QObject* Owner);
    ~TTrayIcon() override;

    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool Visible);
    // An icon among the program's resources, by its file name.
    [[nodiscard]] QString IconName() const { return iconName_; }
    void SetIcon(const QString& Name);
    [[nodiscard]] const QIcon& Icon() const { return icon_; }
    [[nodiscard]] QString Hint() const { return hint_; }
    void SetHint(const QString& Hint);
    [[nodiscard]] TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Menu);
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }

    void Loaded() override;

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

    bool visible_ = false;
    bool loaded_ = false;
    QString iconName_;
    QIcon icon_;
    QString hint_;
    TPopupMenu* popupMenu_ = nullptr;
    TNotifyEvent onClick_;
    TTrayClick click_;
    TStatusNotifierItem* item_ = nullptr;
    // Made only while no StatusNotifierItem host is there: the toolkit would otherwise make it
    // an item of its own, and it decides that once for the whole process.
    std::unique_ptr<QSystemTrayIcon> xembed_;
};
