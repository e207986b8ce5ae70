#include "PointerLog.h"

#include <cmath>

namespace
{
// Enough for the longest pause between the compositor's events and the toolkit's handing
// them on.
constexpr std::size_t KeptEntries = 512;

// Surface positions are fixed-point numbers: the same event gives the same position.
bool SamePosition(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 0.001 && std::abs(a.y() - b.y()) < 0.001;
}
} // namespace

QVariant TPointerLog::PointerAt(qulonglong Time, QPointF Local) const
{
    // The toolkit's times are the compositor's 32-bit ones, widened.
    const auto time = std::uint32_t(Time);
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
        if (entry->time == time && SamePosition(entry->local, Local))
            return entry->place;
    if (!entries_.empty() && SamePosition(entries_.back().local, Local))
        return entries_.back().place;
    return {};
}

void TPointerLog::Add(std::uint32_t Time, QPointF Local, QPointF Place)
{
    if (Time == 0)
        return;
    entries_.push_back({Time, Local, Place});
    if (entries_.size() > KeptEntries)
        entries_.pop_front();
}
