#pragma once
// TTrayIcon: the program's icon in the desktop's notification area.
#include "Classes.h"
#include "TrayClick.h"

#include <QSystemTrayIcon>

class TPopupMenu;
Q_MOC_INCLUDE("Menus.h")

class TTrayIcon : public QSystemTrayIcon, public TLoadable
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

    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool Visible);
    // An icon among the program's resources, by its file name.
    [[nodiscard]] QString IconName() const { return iconName_; }
    void SetIcon(const QString& Name);
    [[nodiscard]] QString Hint() const { return toolTip(); }
    void SetHint(const QString& Hint) { setToolTip(Hint); }
    [[nodiscard]] TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* Menu);
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }

    void Loaded() override;

  protected:
    // The icon that the toolkit docks in an XEmbed tray acts on the press; this takes its
    // presses and releases to act on the release, as the platform does.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Activated(QSystemTrayIcon::ActivationReason Reason);
    void Clicked(Qt::MouseButton Button, QPoint Global);

    bool visible_ = false;
    bool loaded_ = false;
    QString iconName_;
    TPopupMenu* popupMenu_ = nullptr;
    TNotifyEvent onClick_;
    TTrayClick click_;
};
