#pragma once
// How far the pointer has gone, summed from the compositor's relative motion.
//
// A window that follows the pointer by hand cannot take the pointer's place from its events:
// they are relative to the surface, and compositors differ on which place of a moving surface
// (sway: where it was at the press; others: where it is now), so the toolkit's global
// position runs ahead of the pointer or lags behind it, and the window chases it off screen.
// The pointer's own way does not depend on the window. The application's property
// "timerPointerTravel" is an object whose TravelAt(timestamp) answers how far the pointer had
// gone at a pointer event's time (the toolkit hands events on later than they come, so the
// way now would be too far). It is measured on a seat and pointer of our own, from the moment
// the seat has a pointer, so that no motion is missed between a press and the measuring.
#include "qwayland-relative-pointer-unstable-v1.h"

#include <QtWaylandClient/private/qwayland-wayland.h>

#include <QObject>
#include <QPointF>

#include <deque>
#include <memory>
#include <utility>

struct wl_registry;

// The way of the pointer over the last moments, by the compositor's time in milliseconds.
class TTravelLog : public QObject
{
    Q_OBJECT
  public:
    Q_INVOKABLE QPointF TravelAt(qulonglong Time) const;
    void Add(qulonglong Time, QPointF Step);

  private:
    std::deque<std::pair<qulonglong, QPointF>> travel_;
};

class TPointerTravel : public QtWayland::zwp_relative_pointer_manager_v1, public QtWayland::wl_seat
{
  public:
    TPointerTravel();
    ~TPointerTravel() override;

    // Binds what is needed, where the compositor offers it; nothing is measured otherwise.
    void Bind(::wl_registry* Registry, uint32_t Manager, uint32_t Seat);

  protected:
    void seat_capabilities(uint32_t capabilities) override;

  private:
    class TRelativePointer : public QtWayland::zwp_relative_pointer_v1
    {
      public:
        TRelativePointer(::zwp_relative_pointer_v1* Object, TTravelLog& Log);
        ~TRelativePointer() override { destroy(); }

      protected:
        void zwp_relative_pointer_v1_relative_motion(uint32_t TimeHigh, uint32_t TimeLow, wl_fixed_t dx,
                                                     wl_fixed_t dy, wl_fixed_t, wl_fixed_t) override;

      private:
        TTravelLog& log_;
    };

    void Forget();

    TTravelLog log_;
    ::wl_pointer* pointer_ = nullptr;
    std::unique_ptr<TRelativePointer> relative_;
};
