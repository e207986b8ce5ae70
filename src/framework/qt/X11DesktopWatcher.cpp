#include "X11DesktopWatcher.h"

#include "X11Connection.h"
#include "X11Stacking.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace
{

// One for the program: it listens to the root window and to every window that may be a
// panel, keeps their struts, and tells each form's window of a change.
class DesktopWatcher : public QObject, public QAbstractNativeEventFilter
{
  public:
    explicit DesktopWatcher(xcb_connection_t* c)
        : QObject(QCoreApplication::instance()), c_(c), struts_(c, [this](xcb_window_t w) { return Ours(w); })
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
        connect(&settle_, &QTimer::timeout, this, [this] { Settled(); });
        ListenToRoot();
        struts_.Update();
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DesktopWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // The program's one watcher, made when first asked for; none off X11.
    static DesktopWatcher* Instance()
    {
        static QPointer<DesktopWatcher> instance;
        if (!instance && QCoreApplication::instance())
            if (xcb_connection_t* c = ToolkitConnection())
                instance = new DesktopWatcher(c);
        return instance;
    }

    void AddListener(QObject* context, std::function<void()> changed, QWidget* stayOnTop)
    {
        listeners_.push_back({context, std::move(changed), stayOnTop});
    }

    [[nodiscard]] std::vector<TReservedStrip> Strips() const { return struts_.Strips(); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const xcb_window_t root = RootWindow(c_);
        switch (event->response_type & 0x7F) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (e->atom == strut_ || e->atom == strutPartial_) {
                struts_.StrutChanged(e->window);
                settle_.start();
            } else if (e->window == root && e->atom == workArea_) {
                struts_.WorkAreaChanged();
                settle_.start();
            } else if (e->window == root && e->atom == clientList_) {
                struts_.WindowsChanged();
                settle_.start();
            } else if (e->window == root && e->atom == windowManagerCheck_) {
                settle_.start();
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (e->event == root && !Ours(e->window)) {
                struts_.WindowsChanged();
                settle_.start();
                if (!e->override_redirect)
                    StayOnTopOf(e->window);
            }
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event);
            if (e->event == root && !Ours(e->window)) {
                struts_.WindowsChanged();
                settle_.start();
            }
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            // Heard from the root for its children, and from each window listened to.
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (!Ours(e->window)) {
                struts_.Destroyed(e->window);
                struts_.WindowsChanged();
                settle_.start();
            }
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if (e->event != root || Ours(e->window))
                break;
            if (!e->override_redirect)
                StayOnTopOf(e->window);
            // A panel may move (onto another monitor) with its strut unchanged: the places of
            // the windows with a strut are read again once the moves settle.
            if (struts_.AnyStrut())
                settle_.start();
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    struct Listener {
        QPointer<QObject> context;
        std::function<void()> changed;
        QPointer<QWidget> stayOnTop;
    };

    bool Ours(xcb_window_t window) const { return (window & ~ownMask_) == ownBase_; }

    // Adds to what this program hears of the root, keeping what the toolkit asked for.
    void ListenToRoot()
    {
        const xcb_window_t root = RootWindow(c_);
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, root), nullptr), &std::free);
        if (!attributes)
            return;
        const std::uint32_t value =
            attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, root, XCB_CW_EVENT_MASK, &value);
        xcb_flush(c_);
    }

    void Settled()
    {
        windowManager_ = WindowManagerRunning(c_);
        struts_.Update();
        xcb_flush(c_);
        std::erase_if(listeners_, [](const Listener& l) { return !l.context; });
        // A listener may add another, or go, while it is told.
        const std::vector<Listener> told = listeners_;
        for (const Listener& l : told)
            if (l.context)
                l.changed();
    }

    // Where no window manager keeps the window above others, it keeps itself above any other
    // window that is mapped or restacked (X11Stacking.h).
    void StayOnTopOf(xcb_window_t other)
    {
        if (windowManager_)
            return;
        for (const Listener& l : listeners_)
            if (l.context && l.stayOnTop && l.stayOnTop->isVisible() &&
                (l.stayOnTop->windowFlags() & Qt::WindowStaysOnTopHint))
                StayAbove(c_, static_cast<xcb_window_t>(l.stayOnTop->winId()), other, above_);
    }

    xcb_connection_t* c_;
    TPanelStruts struts_;
    std::vector<Listener> listeners_;
    xcb_atom_t workArea_ = XCB_ATOM_NONE;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t strut_ = XCB_ATOM_NONE;
    xcb_atom_t strutPartial_ = XCB_ATOM_NONE;
    xcb_atom_t windowManagerCheck_ = XCB_ATOM_NONE;
    xcb_atom_t above_ = XCB_ATOM_NONE;
    bool windowManager_ = false;
    std::uint32_t ownBase_ = 0;
    std::uint32_t ownMask_ = 0;
    QTimer settle_;
};

} // namespace

void WatchDesktop(QObject* context, std::function<void()> changed, QWidget* stayOnTop)
{
    if (DesktopWatcher* watcher = DesktopWatcher::Instance())
        watcher->AddListener(context, std::move(changed), stayOnTop);
}

std::optional<std::vector<TReservedStrip>> PanelStrips()
{
    if (DesktopWatcher* watcher = DesktopWatcher::Instance())
        return watcher->Strips();
    return std::nullopt;
}
