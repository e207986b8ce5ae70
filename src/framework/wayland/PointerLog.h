#pragma once
// The pointer's places over the last moments, for the toolkit's events to be matched against.
//
// The toolkit hands each event on later than it came, with the compositor's time and the
// event's position in the surface; the place that goes with it is the one logged for the same
// time and position. Times come from each device's own clock (a second mouse, a tablet, a
// remote desktop's pointer each have theirs) and wrap after 2^32 ms, so they are compared only
// for being equal: the log keeps the order in which events came, never a time order.
#include <QObject>
#include <QPointF>
#include <QVariant>

#include <cstdint>
#include <deque>

class TPointerLog : public QObject
{
    Q_OBJECT
  public:
    // The place of the newest event at Time whose surface position was Local (several events
    // may share a millisecond); else, where the newest event of all had that position too, its
    // place (the pointer has stayed where it was last heard). An invalid QVariant for an event
    // not heard here (a tablet's come another way) or whose place is not known.
    Q_INVOKABLE QVariant PointerAt(qulonglong Time, QPointF Local) const;
    // An event with no time (a compositor's own motion, as sway gives the pointer to the
    // surface under it at a release) is not logged: the toolkit's event for it has none either,
    // and takes the toolkit's own place.
    void Add(std::uint32_t Time, QPointF Local, QPointF Place);

  private:
    struct TEntry {
        std::uint32_t time;
        QPointF local;
        QPointF place;
    };
    std::deque<TEntry> entries_;
};
