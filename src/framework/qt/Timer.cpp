#include "Timer.h"

#include "SysUtils.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>

TTimer::TTimer(QObject* Owner) : QObject(Owner) {}

void TTimer::SetInterval(int Milliseconds)
{
    if (Milliseconds == interval_)
        return;
    interval_ = Milliseconds;
    UpdateTimer();
}

void TTimer::SetEnabled(bool Enabled)
{
    if (Enabled == enabled_)
        return;
    enabled_ = Enabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Event)
{
    onTimer_ = std::move(Event);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (timerId_ != 0) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    if (!enabled_ || interval_ <= 0 || !onTimer_)
        return;
    if (QAbstractEventDispatcher::instance(thread()) == nullptr)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
    start_ = Clock::now();
    next_ = start_ + std::chrono::milliseconds(interval_);
    ArmFor(start_);
}

void TTimer::ArmFor(Clock::time_point Now)
{
    using namespace std::chrono;
    // Round up, so that the toolkit's millisecond timer never fires before the deadline.
    const auto wait = ceil<milliseconds>(next_ - Now);
    timerId_ = startTimer(std::max(wait, milliseconds(0)), Qt::PreciseTimer);
    if (timerId_ == 0)
        throw EOutOfResources(QStringLiteral("Not enough timers available"));
}

void TTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(timerId_);
    timerId_ = 0;
    const Clock::time_point now = Clock::now();
    if (now >= next_) {
        // The next deadline on the grid that is still ahead: missed ones are dropped.
        const auto period = std::chrono::milliseconds(interval_);
        const auto due = (now - start_) / period; // deadlines passed so far
        next_ = start_ + (due + 1) * period;
        onTimer_(this);
    }
    // The handler may have stopped or re-armed the timer.
    if (timerId_ == 0 && enabled_ && interval_ > 0 && onTimer_) {
        try {
            ArmFor(Clock::now());
        } catch (...) {
            HandleCurrentException();
        }
    }
}
