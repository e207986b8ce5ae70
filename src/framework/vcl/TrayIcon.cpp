#include "TrayIcon.h"

#include "Forms.h"
#include "Icons.h"
#include "Menus.h"
#include "SysUtils.h"

#include <QFile>
#include <QIcon>
#include <QImage>

TTrayIcon::TTrayIcon(QObject* Owner) : QSystemTrayIcon(Owner)
{
    setToolTip(Application->Title());
    connect(this, &QSystemTrayIcon::activated, this, &TTrayIcon::Activated);
}

void TTrayIcon::SetVisible(bool Visible)
{
    visible_ = Visible;
    // Shown once the layout is read, with its icon and menu in place.
    if (loaded_)
        setVisible(Visible);
}

void TTrayIcon::Loaded()
{
    loaded_ = true;
    setVisible(visible_);
}

void TTrayIcon::SetIcon(const QString& Name)
{
    QImage picture;
    if (!picture.load(QStringLiteral(":/pictures/") + Name))
        throw EInvalidGraphic(QStringLiteral("The icon \"%1\" is not among the program's resources.").arg(Name));
    setIcon(IconInAllSizes(picture));
    iconName_ = Name;
}

void TTrayIcon::SetPopupMenu(TPopupMenu* Menu)
{
    popupMenu_ = Menu;
    setContextMenu(Menu);
}

// A click gives one Trigger; a double click gives a Trigger and then a DoubleClick, which
// is not a second click.
void TTrayIcon::Activated(QSystemTrayIcon::ActivationReason Reason)
{
    if (Reason == QSystemTrayIcon::Trigger)
        onClick_(this);
}
