/*
 * Runs one-shot timers on the application window: Start registers the object with the backend and
 * arms SetTimer under the id it gets, and Stop undoes both.
 */
#include "Win32Timer.h"

#include "Events.h"
#include "Win32Backend.h"

bool TWin32Timer::Start(std::chrono::milliseconds Delay)
{
    Stop();
    TWin32Backend* backend = TWin32Backend::Instance();
    if (!backend)
        return false;
    id_ = backend->AddTimer(this);
    // Shorter delays, 0 or negative ones too, are raised to the system's minimum.
    const auto ms =
        static_cast<UINT>(std::max<std::chrono::milliseconds::rep>(Delay.count(), USER_TIMER_MINIMUM));
    if (SetTimer(backend->ApplicationHandle(), id_, ms, nullptr) == 0) {
        backend->RemoveTimer(id_);
        id_ = 0;
        return false;
    }
    return true;
}

void TWin32Timer::Stop()
{
    if (id_ == 0)
        return;
    if (TWin32Backend* backend = TWin32Backend::Instance()) {
        KillTimer(backend->ApplicationHandle(), id_);
        backend->RemoveTimer(id_);
    }
    id_ = 0;
}

void TWin32Timer::Fire()
{
    // Stopped first, since WM_TIMER repeats and the callback may start the timer again.
    Stop();
    CallFromPlatform(fired_);
}
