#include "PointerTravel.h"

#include <QCoreApplication>
#include <QVariant>

namespace
{
// Enough for the longest pause between the compositor's events and the toolkit's handing
// them on; older steps are summed into the first.
constexpr std::size_t KeptSteps = 512;
} // namespace

QPointF TTravelLog::TravelAt(qulonglong Time) const
{
    QPointF travel;
    for (const auto& [time, total] : travel_) {
        if (time > Time)
            break;
        travel = total;
    }
    return travel;
}

void TTravelLog::Add(qulonglong Time, QPointF Step)
{
    const QPointF total = (travel_.empty() ? QPointF() : travel_.back().second) + Step;
    travel_.emplace_back(Time, total);
    if (travel_.size() > KeptSteps)
        travel_.pop_front();
}

TPointerTravel::TPointerTravel()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("timerPointerTravel", QVariant::fromValue<QObject*>(&log_));
}

TPointerTravel::~TPointerTravel()
{
    // The toolkit's Wayland connection may go as the application itself is going.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->setProperty("timerPointerTravel", QVariant());
    Forget();
    if (QtWayland::wl_seat::isInitialized() && QtWayland::wl_seat::version() >= WL_SEAT_RELEASE_SINCE_VERSION)
        release();
    if (QtWayland::zwp_relative_pointer_manager_v1::isInitialized())
        QtWayland::zwp_relative_pointer_manager_v1::destroy();
}

void TPointerTravel::Bind(::wl_registry* Registry, uint32_t Manager, uint32_t Seat)
{
    QtWayland::zwp_relative_pointer_manager_v1::init(Registry, int(Manager), 1);
    QtWayland::wl_seat::init(Registry, int(Seat), 5);
}

void TPointerTravel::seat_capabilities(uint32_t capabilities)
{
    const bool hasPointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (hasPointer && !pointer_) {
        pointer_ = get_pointer();
        relative_ = std::make_unique<TRelativePointer>(get_relative_pointer(pointer_), log_);
    } else if (!hasPointer) {
        Forget();
    }
}

void TPointerTravel::Forget()
{
    relative_.reset();
    if (pointer_)
        wl_pointer_release(pointer_);
    pointer_ = nullptr;
}

TPointerTravel::TRelativePointer::TRelativePointer(::zwp_relative_pointer_v1* Object, TTravelLog& Log)
    : QtWayland::zwp_relative_pointer_v1(Object), log_(Log)
{
}

void TPointerTravel::TRelativePointer::zwp_relative_pointer_v1_relative_motion(uint32_t TimeHigh,
                                                                               uint32_t TimeLow,
                                                                               wl_fixed_t dx, wl_fixed_t dy,
                                                                               wl_fixed_t, wl_fixed_t)
{
    // In microseconds on the clock of the pointer's events (which count milliseconds); the
    // accelerated way, the one the pointer on the screen takes.
    const qulonglong microseconds = qulonglong(TimeHigh) << 32 | TimeLow;
    log_.Add(microseconds / 1000, QPointF(wl_fixed_to_double(dx), wl_fixed_to_double(dy)));
}
