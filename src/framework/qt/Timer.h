#pragma once
// TTimer: an event every Interval milliseconds, on a grid that does not drift.
//
// Events fall due at t0 + k * Interval of the monotonic clock, t0 being the moment the timer
// was armed. A late event does not delay the ones after it, and deadlines missed while the
// program was held up are dropped: after a stall one event is delivered, not a burst.
#include "Classes.h"

#include <QObject>

#include <chrono>

class TTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TNotifyEvent OnTimer READ OnTimer WRITE SetOnTimer)

  public:
    using Clock = std::chrono::steady_clock;

    explicit TTimer(QObject* Owner);

    [[nodiscard]] int Interval() const { return interval_; }
    void SetInterval(int Milliseconds);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool Enabled);
    [[nodiscard]] TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent Event);

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    // Arms the timer afresh, or stops it, after a change of its settings. Throws
    // EOutOfResources when the system has no timer to give.
    void UpdateTimer();
    void ArmFor(Clock::time_point Now);

    int interval_ = 1000;
    bool enabled_ = true;
    TNotifyEvent onTimer_;
    int timerId_ = 0;
    Clock::time_point start_{};
    Clock::time_point next_{};
};
