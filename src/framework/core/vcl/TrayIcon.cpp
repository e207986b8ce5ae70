/*
 * Keeps a tray icon's settings and passes them to the desktop's peer, which the constructor asks
 * of the backend if there is one. Setters store the value first, so it can be read back even
 * without a peer. Clicks on the icon come back through Clicked.
 */
#include "TrayIcon.h"

#include "graphics/Bmp.h"

#include "Forms.h"
#include "Menus.h"
#include "Resources.h"

namespace
{
const TPropertyInfo TrayProperties[] = {
    Property<&TTrayIcon::SetVisible>("Visible"), Property<&TTrayIcon::SetIcon>("Icon"),
    Property<&TTrayIcon::SetHint>("Hint"),       Property<&TTrayIcon::SetPopupMenu>("PopupMenu"),
    Property<&TTrayIcon::SetOnClick>("OnClick"),
};
} // namespace

DEFINE_CREATABLE_CLASS_INFO(TTrayIcon, TComponent, TrayProperties)

TTrayIcon::TTrayIcon(TComponent* Owner) : TComponent(Owner), hint_(Application->Title())
{
    if (TBackend* backend = Application->Backend())
        peer_ = backend->CreateTrayPeer(*this);
    if (peer_)
        peer_->SetHint(hint_);
}

TTrayIcon::~TTrayIcon() = default;

void TTrayIcon::SetVisible(bool Visible)
{
    visible_ = Visible;
    // Before Loaded only the wish is kept, so the icon does not appear while its settings are
    // still arriving.
    if (peer_ && loaded_)
        peer_->SetShown(Shown());
}

void TTrayIcon::Loaded()
{
    loaded_ = true;
    if (peer_)
        peer_->SetShown(Shown());
}

void TTrayIcon::SetIcon(const std::string& Name)
{
    // Both checks come before any member changes: a name or picture that is refused throws and
    // leaves the old icon in place.
    const auto data = ProgramResource(Name);
    if (!data)
        throw EInvalidGraphic("The icon \"" + Name + "\" is not among the program's resources.");
    std::unique_ptr<TBitmap> picture = ReadBmp(*data);
    if (!picture)
        throw EInvalidGraphic("The icon \"" + Name + "\" is not a BMP picture.");
    icon_ = std::move(picture);
    iconName_ = Name;
    if (peer_)
        peer_->SetIcon(*icon_);
}

void TTrayIcon::SetHint(const std::string& Hint)
{
    hint_ = Hint;
    if (peer_)
        peer_->SetHint(Hint);
}

void TTrayIcon::SetPopupMenu(TPopupMenu* Menu)
{
    popupMenu_ = Menu;
    if (peer_)
        peer_->SetMenu(Menu);
}

void TTrayIcon::Clicked(TMouseButton Button, TPoint Global)
{
    if (Button == TMouseButton::mbLeft)
        onClick_(this);
    else if (Button == TMouseButton::mbRight && popupMenu_)
        popupMenu_->Popup(Global);
}
