#include "X11DesktopWatcher.h"

#include "X11Connection.h"
#include "X11Stacking.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <set>

namespace
{

class DesktopWatcher : public QObject, public QAbstractNativeEventFilter
{
  public:
    DesktopWatcher(QObject* context, std::function<void()> changed, QWidget* stayOnTop)
        : QObject(context), changed_(std::move(changed)), stayOnTop_(stayOnTop), c_(ToolkitConnection())
    {
        workArea_ = Atom(c_, "_NET_WORKAREA");
        clientList_ = Atom(c_, "_NET_CLIENT_LIST");
        strut_ = Atom(c_, "_NET_WM_STRUT");
        strutPartial_ = Atom(c_, "_NET_WM_STRUT_PARTIAL");
        windowManagerCheck_ = Atom(c_, "_NET_SUPPORTING_WM_CHECK");
        above_ = Atom(c_, "_NET_WM_STATE_ABOVE");
        windowManager_ = WindowManagerRunning(c_);
        const xcb_setup_t* setup = xcb_get_setup(c_);
        ownBase_ = setup->resource_id_base;
        ownMask_ = setup->resource_id_mask;
        // A burst of changes (a panel maps, sets its strut, the window manager follows) is
        // read once.
        settle_.setSingleShot(true);
        settle_.setInterval(50);
        connect(&settle_, &QTimer::timeout, this, [this] {
            windowManager_ = WindowManagerRunning(c_);
            ListenToTopLevels();
            changed_();
        });
        AddEventMask(RootWindow(c_), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
        ListenToTopLevels();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DesktopWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e->atom == workArea_ || e->atom == clientList_ || e->atom == strut_ ||
                e->atom == strutPartial_ || e->atom == windowManagerCheck_)
                settle_.start();
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (e->event == RootWindow(c_) && !Ours(e->window)) {
                settle_.start();
                if (!e->override_redirect)
                    StayOnTopOf(e->window);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY: {
            // The two events begin alike: the window heard of, then the one gone.
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_DESTROY_NOTIFY)
                heard_.erase(e->window); // its id may come back for another window
            if (e->event == RootWindow(c_) && !Ours(e->window))
                settle_.start();
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (e->event == RootWindow(c_) && !Ours(e->window) && !e->override_redirect)
                StayOnTopOf(e->window);
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    bool Ours(xcb_window_t window) const { return (window & ~ownMask_) == ownBase_; }

    // Adds to what this program hears of a window, keeping what the toolkit asked for.
    void AddEventMask(xcb_window_t window, std::uint32_t mask)
    {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr), &std::free);
        if (!attributes)
            return;
        const std::uint32_t value = attributes->your_event_mask | mask;
        xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &value);
    }

    // A panel may set its strut after it maps: hear the property changes of every other
    // top-level window.
    void ListenToTopLevels()
    {
        for (const xcb_window_t window : TopLevels(c_))
            if (!Ours(window) && heard_.insert(window).second)
                AddEventMask(window, XCB_EVENT_MASK_PROPERTY_CHANGE);
        xcb_flush(c_);
    }

    // Where no window manager keeps the window above others, it keeps itself above any other
    // window that is mapped or restacked (X11Stacking.h).
    void StayOnTopOf(xcb_window_t other)
    {
        if (!windowManager_ && stayOnTop_ && stayOnTop_->isVisible() &&
            (stayOnTop_->windowFlags() & Qt::WindowStaysOnTopHint))
            StayAbove(c_, static_cast<xcb_window_t>(stayOnTop_->winId()), other, above_);
    }

    std::function<void()> changed_;
    QPointer<QWidget> stayOnTop_;
    xcb_connection_t* c_;
    xcb_atom_t workArea_ = XCB_ATOM_NONE;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t strut_ = XCB_ATOM_NONE;
    xcb_atom_t strutPartial_ = XCB_ATOM_NONE;
    xcb_atom_t windowManagerCheck_ = XCB_ATOM_NONE;
    xcb_atom_t above_ = XCB_ATOM_NONE;
    bool windowManager_ = false;
    std::uint32_t ownBase_ = 0;
    std::uint32_t ownMask_ = 0;
    std::set<xcb_window_t> heard_;
    QTimer settle_;
};

} // namespace

void WatchDesktop(QObject* context, std::function<void()> changed, QWidget* stayOnTop)
{
    if (ToolkitConnection())
        new DesktopWatcher(context, std::move(changed), stayOnTop);
}
