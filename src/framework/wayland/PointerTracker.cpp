#include "PointerTracker.h"

#include "LayerSurface.h"
#include "ShellContract.h"

#include <QtWaylandClient/private/qwaylandwindow_p.h>

#include <QCoreApplication>

namespace
{
// The window of ours that the compositor lets us place, of this surface.
TLayerSurface* LayerSurfaceOf(::wl_surface* surface)
{
    QtWaylandClient::QWaylandWindow* window =
        surface ? QtWaylandClient::QWaylandWindow::fromWlSurface(surface) : nullptr;
    return window ? dynamic_cast<TLayerSurface*>(window->shellSurface()) : nullptr;
}

// Where the compositor had that window when it sent its latest events.
std::optional<QPointF> CountedPlaceOf(::wl_surface* surface)
{
    TLayerSurface* layer = LayerSurfaceOf(surface);
    if (!layer)
        return std::nullopt;
    return QPointF(layer->CountedPlace());
}
} // namespace

// The pointer's events, a frame at a time: a frame may carry a surface position, a relative
// step, or both, in either order.
class TPointerTracker::TPointer : public QtWayland::wl_pointer
{
  public:
    TPointer(::wl_pointer* Object, TPointerLog& Log) : QtWayland::wl_pointer(Object), log_(Log) {}
    ~TPointer() override { release(); }

    void Step(QPointF Step) { step_ = step_.value_or(QPointF()) + Step; }

  protected:
    void pointer_enter(uint32_t, ::wl_surface* surface, wl_fixed_t x, wl_fixed_t y) override
    {
        focus_ = surface;
        place_.reset();
        Position(x, y);
    }

    void pointer_leave(uint32_t, ::wl_surface*) override
    {
        LogButton();
        focus_ = nullptr;
        place_.reset();
        step_.reset();
        moved_ = false;
        held_ = 0;
    }

    void pointer_motion(uint32_t time, wl_fixed_t x, wl_fixed_t y) override
    {
        LogButton();
        time_ = time;
        Position(x, y);
    }

    void pointer_button(uint32_t, uint32_t time, uint32_t, uint32_t state) override
    {
        time_ = time;
        pressed_ = true;
        if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
            if (held_ == 0)
                if (const std::optional<QPointF> counted = CountedPlaceOf(focus_))
                    drag_.Pressed(*counted, local_);
            ++held_;
        } else if (held_ > 0 && --held_ == 0) {
            if (TLayerSurface* layer = LayerSurfaceOf(focus_))
                layer->Dropped();
        }
    }

    void pointer_frame() override
    {
        // While a button is held some compositors go on counting from where the surface was
        // at the press (TDragCounting); otherwise from where they have it.
        const std::optional<QPointF> counted = CountedPlaceOf(focus_);
        if (!counted)
            place_.reset();
        else if (held_ > 0 && place_) {
            if (moved_)
                place_ = drag_.Place(local_, *counted, step_);
        } else if (moved_ || !place_)
            place_ = *counted + local_;
        // A press or release too: a motion in the same millisecond may follow it.
        if (place_ && (moved_ || step_ || pressed_))
            log_.Add(time_, local_, *place_);
        step_.reset();
        moved_ = false;
        pressed_ = false;
    }

  private:
    // A button in a frame that goes on to leave the surface or to move (sway does both as it
    // gives the pointer back to the surface under it at a release): its place is the one before.
    void LogButton()
    {
        if (pressed_ && place_)
            log_.Add(time_, local_, *place_);
        pressed_ = false;
    }

    void Position(wl_fixed_t x, wl_fixed_t y)
    {
        local_ = QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y));
        moved_ = true;
    }

    TPointerLog& log_;
    ::wl_surface* focus_ = nullptr;
    // The latest event's time and surface position, and the pointer's place then.
    std::uint32_t time_ = 0;
    QPointF local_;
    std::optional<QPointF> place_;
    int held_ = 0;
    TDragCounting drag_;
    // What the frame being heard carries.
    bool moved_ = false;
    bool pressed_ = false;
    std::optional<QPointF> step_;
};

class TPointerTracker::TRelativePointer : public QtWayland::zwp_relative_pointer_v1
{
  public:
    TRelativePointer(::zwp_relative_pointer_v1* Object, TPointer& Pointer)
        : QtWayland::zwp_relative_pointer_v1(Object), pointer_(Pointer)
    {
    }
    ~TRelativePointer() override { destroy(); }

  protected:
    void zwp_relative_pointer_v1_relative_motion(uint32_t, uint32_t, wl_fixed_t dx, wl_fixed_t dy, wl_fixed_t,
                                                 wl_fixed_t) override
    {
        // The accelerated way: the one the pointer on the screen takes.
        pointer_.Step(QPointF(wl_fixed_to_double(dx), wl_fixed_to_double(dy)));
    }

  private:
    TPointer& pointer_;
};

TPointerTracker::TRelativePointers::~TRelativePointers()
{
    if (isInitialized())
        destroy();
}

TPointerTracker::TPointerTracker()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(PointerPlacesProperty, QVariant::fromValue<QObject*>(&log_));
}

TPointerTracker::~TPointerTracker()
{
    // The toolkit's Wayland connection may go as the application itself is going.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty(PointerPlacesProperty, QVariant());
    relative_.reset();
    pointer_.reset();
    if (isInitialized() && version() >= WL_SEAT_RELEASE_SINCE_VERSION)
        release();
}

void TPointerTracker::Bind(::wl_registry* Registry, uint32_t Seat, std::optional<uint32_t> RelativePointers)
{
    if (RelativePointers)
        relativePointers_.init(Registry, int(*RelativePointers), 1);
    init(Registry, int(Seat), 5);
}

void TPointerTracker::seat_capabilities(uint32_t capabilities)
{
    const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (hasPointer && !pointer_) {
        pointer_ = std::make_unique<TPointer>(get_pointer(), log_);
        if (relativePointers_.isInitialized())
            relative_ = std::make_unique<TRelativePointer>(
                relativePointers_.get_relative_pointer(pointer_->object()), *pointer_);
    } else if (!hasPointer) {
        relative_.reset();
        pointer_.reset();
    }
}
