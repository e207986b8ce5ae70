#pragma once
// Where the pointer is on the screen at each of its events over our windows.
//
// A window that follows the pointer by hand cannot take the pointer's place from the toolkit:
// events are counted from the surface, the surface moves as the window follows, and the
// toolkit adds the event's surface position to its own idea of the window's place, which the
// compositor may not have taken up yet when it sent the event (the window then chases the
// pointer off screen, or lags behind it). So the place is worked out here, on a seat and
// pointer of our own that hear the same events in the same order as the toolkit's:
// the event's surface position plus where the compositor had the window when it counted it:
// where it had taken up the window's place when it sent the event (TLayerSurface::CountedPlace),
// or, while a button is held, where the window was at the press on a compositor that counts
// from there (sway; DragCounting.h). The surface position follows the cursor, which stops at
// the screens' edges, so the window never goes further than the cursor can; the pointer's
// relative motion only tells the compositor's way of counting.
//
// The places go in a log (PointerLog.h) that the toolkit's events are matched against,
// published as the application's property PointerPlacesProperty (ShellContract.h).
#include "DragCounting.h"
#include "PointerLog.h"
#include "qwayland-relative-pointer-unstable-v1.h"

#include <QtWaylandClient/private/qwayland-wayland.h>

#include <memory>
#include <optional>

struct wl_registry;

class TPointerTracker : public QtWayland::wl_seat
{
  public:
    TPointerTracker();
    ~TPointerTracker() override;

    // Binds the seat, and the relative pointer where the compositor offers it.
    void Bind(::wl_registry* Registry, uint32_t Seat, std::optional<uint32_t> RelativePointers);

  protected:
    void seat_capabilities(uint32_t capabilities) override;

  private:
    class TRelativePointers : public QtWayland::zwp_relative_pointer_manager_v1
    {
      public:
        ~TRelativePointers() override;
    };

    class TPointer;
    class TRelativePointer;

    TPointerLog log_;
    TRelativePointers relativePointers_;
    std::unique_ptr<TPointer> pointer_;
    std::unique_ptr<TRelativePointer> relative_;
};
