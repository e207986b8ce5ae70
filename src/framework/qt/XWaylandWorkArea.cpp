#include "XWaylandWorkArea.h"

#include "WaylandShell.h"
#include "X11Connection.h"

#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>

namespace
{
// One X connection of its own (the toolkit has none on Wayland), owned by the application.
class TWorkAreaWatcher : public QObject
{
    Q_OBJECT
  public:
    // The one watcher, made at the first question; null where there is nothing to watch.
    static TWorkAreaWatcher* Instance()
    {
        static TWorkAreaWatcher* const watcher = Make();
        return watcher;
    }

    ~TWorkAreaWatcher() override { xcb_disconnect(c_); }

    [[nodiscard]] std::optional<QRect> Area() const { return area_; }

  signals:
    void Changed();

  private:
    TWorkAreaWatcher(xcb_connection_t* c, QObject* owner)
        : QObject(owner), c_(c), notifier_(xcb_get_file_descriptor(c), QSocketNotifier::Read)
    {
        const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, RootWindow(c_), XCB_CW_EVENT_MASK, &mask);
        area_ = Read();
        connect(&notifier_, &QSocketNotifier::activated, this, &TWorkAreaWatcher::Heard);
    }

    static TWorkAreaWatcher* Make()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QGuiApplication::platformName() != QLatin1String("wayland") ||
            qEnvironmentVariableIsEmpty("DISPLAY") || !CompositorOffers() || !CompositorOffers()->plasmaShell)
            return nullptr;
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return nullptr;
        }
        return new TWorkAreaWatcher(c, app);
    }

    std::optional<QRect> Read()
    {
        const xcb_window_t root = RootWindow(c_);
        const std::vector<std::uint32_t> desktop = Cardinals(c_, root, Atom(c_, "_NET_CURRENT_DESKTOP"));
        const std::size_t current = desktop.empty() ? 0 : desktop.front();
        const std::vector<std::uint32_t> areas = Cardinals(c_, root, Atom(c_, "_NET_WORKAREA"));
        if (areas.size() < 4 * (current + 1))
            return std::nullopt;
        const std::uint32_t* area = &areas[4 * current];
        return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
    }

    void Heard()
    {
        bool reread = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const xcb_atom_t atom = reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom;
                reread |= atom == Atom(c_, "_NET_WORKAREA") || atom == Atom(c_, "_NET_CURRENT_DESKTOP");
            }
            std::free(event);
        }
        std::optional<QRect> area = area_;
        if (xcb_connection_has_error(c_)) {
            // XWayland has gone: no work area from it any more.
            notifier_.setEnabled(false);
            area.reset();
        } else if (reread) {
            area = Read();
        }
        if (area != area_) {
            area_ = area;
            emit Changed();
        }
    }

    xcb_connection_t* c_;
    QSocketNotifier notifier_;
    std::optional<QRect> area_;
};
} // namespace

std::optional<QRect> XWaylandWorkArea()
{
    TWorkAreaWatcher* watcher = TWorkAreaWatcher::Instance();
    return watcher ? watcher->Area() : std::nullopt;
}

void WatchXWaylandWorkArea(QObject* Context, std::function<void()> Changed)
{
    if (TWorkAreaWatcher* watcher = TWorkAreaWatcher::Instance())
        QObject::connect(watcher, &TWorkAreaWatcher::Changed, Context, std::move(Changed));
}

#include "XWaylandWorkArea.moc"
