#include "QtTimer.h"

#include "Events.h"

#include <QAbstractEventDispatcher>
#include <QTimerEvent>

bool TQtTimer::Start(std::chrono::milliseconds Delay)
{
    Stop();
    // Without an event loop on this thread there is no timer to give.
    if (QAbstractEventDispatcher::instance(thread()) == nullptr)
        return false;
    id_ = startTimer(Delay, Qt::PreciseTimer);
    return id_ != 0;
}

void TQtTimer::Stop()
{
    if (id_ != 0) {
        killTimer(id_);
        id_ = 0;
    }
}

void TQtTimer::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != id_) {
        QObject::timerEvent(event);
        return;
    }
    Stop();
    CallFromPlatform(fired_);
}
