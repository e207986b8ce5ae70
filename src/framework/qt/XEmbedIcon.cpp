#include "XEmbedIcon.h"

#include "X11Connection.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// The tray's selection for the X screen the toolkit shows windows on: the display's default.
xcb_atom_t TraySelection(xcb_connection_t* c)
{
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    else
        screen = 0;
    return Atom(c, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str());
}

xcb_window_t TrayOwner(xcb_connection_t* c)
{
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, TraySelection(c)), nullptr), &std::free);
    return reply ? reply->owner : xcb_window_t(XCB_NONE);
}

constexpr std::uint32_t SystemTrayRequestDock = 0;
constexpr std::uint32_t XEmbedMapped = 1;
} // namespace

TXEmbedIcon::TXEmbedIcon()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QCoreApplication::applicationName());
    resize(22, 22); // until the tray gives its size
    if (xcb_connection_t* c = ToolkitConnection()) {
        // A tray that comes announces itself to the root window (MANAGER).
        const xcb_window_t root = RootWindow(c);
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr), &std::free);
        if (attributes) {
            const std::uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

TXEmbedIcon::~TXEmbedIcon()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void TXEmbedIcon::SetIcon(const QIcon& Icon)
{
    icon_ = Icon;
    update();
}

void TXEmbedIcon::ChooseVisual(xcb_connection_t* c, xcb_window_t Tray)
{
    // Chosen once, before the window is made: a window keeps the visual it was made with.
    if (visualChosen_)
        return;
    visualChosen_ = true;
    const xcb_atom_t property = Atom(c, "_NET_SYSTEM_TRAY_VISUAL");
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, Tray, property, XCB_ATOM_VISUALID, 0, 1), nullptr),
        &std::free);
    xcb_visualid_t visual = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) == 4)
        visual = *static_cast<const xcb_visualid_t*>(xcb_get_property_value(reply.get()));
    bool argb = false;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem && visual;
         xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem; xcb_depth_next(&depth))
            for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual && depth.data->depth == 32)
                    argb = true;
    setAttribute(Qt::WA_TranslucentBackground, argb);
    if (!argb) {
        // The tray's own background shows through the window until it is painted over (see
        // paintEvent).
        const std::uint32_t parentRelative = XCB_BACK_PIXMAP_PARENT_RELATIVE;
        xcb_change_window_attributes(c, static_cast<xcb_window_t>(winId()), XCB_CW_BACK_PIXMAP,
                                     &parentRelative);
    }
}

void TXEmbedIcon::Dock()
{
    xcb_connection_t* c = ToolkitConnection();
    const xcb_window_t tray = c ? TrayOwner(c) : xcb_window_t(XCB_NONE);
    if (tray == XCB_NONE) {
        hide();
        return;
    }
    ChooseVisual(c, tray);
    // The window is shown off every screen before the tray is asked to take it, so that it
    // exists and is mapped; the tray reparents it into its own window, and _XEMBED_INFO asks
    // it to keep it mapped there.
    const auto window = static_cast<xcb_window_t>(winId());
    const std::uint32_t info[] = {0, XEmbedMapped};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_XEMBED_INFO"), Atom(c, "_XEMBED_INFO"),
                        32, 2, info);
    if (!isVisible()) {
        move(-1000, -1000);
        show();
    }
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = tray;
    request.type = Atom(c, "_NET_SYSTEM_TRAY_OPCODE");
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = SystemTrayRequestDock;
    request.data.data32[2] = window;
    xcb_send_event(c, 0, tray, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

bool TXEmbedIcon::nativeEventFilter(const QByteArray& Type, void* Message, qintptr*)
{
    if (Type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    xcb_connection_t* c = ToolkitConnection();
    switch (event->response_type & 0x7F) {
    case XCB_CLIENT_MESSAGE: {
        // A tray came (or came back): dock there.
        const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (c && e->window == RootWindow(c) && e->type == Atom(c, "MANAGER") &&
            e->data.data32[1] == TraySelection(c))
            Dock();
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        // The tray went: the server gives the icon back to the root, where it must not show.
        const auto* e = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
        if (c && internalWinId() && e->window == static_cast<xcb_window_t>(internalWinId()) &&
            e->parent == RootWindow(c)) {
            hide();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

// The icon's see-through ground shows the tray: through the window itself where it has a
// 32-bit visual; otherwise the tray's background, which the server paints into the window
// (ParentRelative), is read back and the icon drawn over it.
void TXEmbedIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else if (xcb_connection_t* c = ToolkitConnection(); c && windowHandle() && screen()) {
        const auto window = static_cast<xcb_window_t>(winId());
        xcb_clear_area(c, 0, window, 0, 0, 0, 0);
        painter.drawPixmap(rect(), screen()->grabWindow(winId()));
    } else {
        painter.fillRect(rect(), palette().window());
    }
    icon_.paint(&painter, rect());
}

// A click is a press and a release of the same button over the icon, as the platform has it.
void TXEmbedIcon::mousePressEvent(QMouseEvent* Event)
{
    click_.Press(Event->button());
}

void TXEmbedIcon::mouseDoubleClickEvent(QMouseEvent*)
{
    click_.DoubleClick();
}

void TXEmbedIcon::mouseReleaseEvent(QMouseEvent* Event)
{
    const Qt::MouseButton button =
        click_.Release(Event->button(), rect().contains(Event->position().toPoint()));
    if (button != Qt::NoButton && OnClick)
        OnClick(button, Event->globalPosition().toPoint());
}
