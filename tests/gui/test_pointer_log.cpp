// The native Wayland window's log of the pointer's places, which the toolkit's events are
// matched against.
#include "PointerLog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

namespace
{
// The local field is the position on the window's surface, and place is where the pointer was at
// that moment. In the first drag 1704 - 40 = 1664 is the window's left edge.
struct LoggedEvent {
    std::uint32_t time;
    QPointF local;
    QPointF place;
};

// Both time and local are needed: two events may share a millisecond and differ only in local, and
// a drag does the reverse.
struct LookUp {
    std::uint32_t time;
    QPointF local;
    std::optional<QPointF> place; // nothing: not known
};

struct LogCase {
    const char* name;
    std::vector<LoggedEvent> logged;
    std::vector<LookUp> asked;
};

// A drag by hand keeps the pressed point under the pointer: the surface position stays the
// same while the place moves, so only the time tells the events apart.
const LogCase LogCases[] = {
    {"a drag whose events the toolkit hands on late",
     {{100, {40, 60}, {1704, 1034}}, {116, {40, 60}, {1680, 1016}}, {132, {40, 60}, {1656, 998}}},
     {{116, {40, 60}, QPointF(1680, 1016)},
      {100, {40, 60}, QPointF(1704, 1034)},
      {132, {40, 60}, QPointF(1656, 998)}}},
    {"several events in one millisecond",
     {{500, {10, 10}, {1000, 900}}, {500, {12, 11}, {1002, 901}}},
     {{500, {10, 10}, QPointF(1000, 900)}, {500, {12, 11}, QPointF(1002, 901)}}},
    {"a second device whose clock is far behind the first one's",
     {{900000, {40, 60}, {1704, 1034}},
      {900016, {40, 60}, {1600, 1000}},
      {52, {40, 60}, {1300, 800}},
      {68, {40, 60}, {1200, 700}}},
     {{52, {40, 60}, QPointF(1300, 800)},
      {68, {40, 60}, QPointF(1200, 700)},
      {900016, {40, 60}, QPointF(1600, 1000)}}},
    {"a clock that wraps during a drag",
     {{4294967146u, {40, 60}, {1704, 1034}},
      {4294967290u, {40, 60}, {1700, 1030}},
      {1, {40, 60}, {1690, 1020}},
      {336, {40, 60}, {1600, 950}}},
     {{4294967290u, {40, 60}, QPointF(1700, 1030)},
      {1, {40, 60}, QPointF(1690, 1020)},
      {336, {40, 60}, QPointF(1600, 950)}}},
    {"an event at a moment not heard, where the pointer was last heard",
     {{100, {40, 60}, {1704, 1034}}, {116, {41, 60}, {1705, 1034}}},
     {{130, {41, 60}, QPointF(1705, 1034)}, {130, {80, 60}, std::nullopt}}},
    {"a compositor's motion with no time",
     {{100, {40, 60}, {1704, 1034}}, {0, {5, 5}, {1669, 979}}},
     {{0, {5, 5}, std::nullopt}, {100, {40, 60}, QPointF(1704, 1034)}}},
};

class PointerLog : public ::testing::TestWithParam<LogCase>
{
};

// Times cannot be taken as rising. A second device may start again at 52 after 900016, and a
// 32-bit clock goes from 4294967290 to 1 in 7 milliseconds, so a search that relies on sorted
// times would miss entries.
TEST_P(PointerLog, AnswersEachEventWithItsOwnPlace)
{
    TPointerLog log;
    for (const LoggedEvent& event : GetParam().logged)
        log.Add(event.time, event.local, event.place);
    // The questions come after the whole log is filled and not always in its order: the first case
    // asks for 116 before 100, so an answer must not drop older entries. An unknown time is
    // answered only if local equals the last one heard, as (41, 60) does at 130.
    for (const LookUp& asked : GetParam().asked) {
        const QVariant place = log.PointerAt(asked.time, asked.local);
        if (!asked.place)
            EXPECT_FALSE(place.isValid()) << "time " << asked.time;
        else
            EXPECT_EQ(place.toPointF(), *asked.place) << "time " << asked.time;
    }
}

// The case names are sentences, so whatever is not a letter or digit becomes an underscore to suit
// GoogleTest. The cast matters because isalnum is undefined for negative values.
INSTANTIATE_TEST_SUITE_P(Cases, PointerLog, ::testing::ValuesIn(LogCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST(PointerLog, ForgetsTheOldestOnceFull)
{
    TPointerLog log;
    // Times start at 1, since an event with time 0 gets no answer. All entries share one local
    // position, which lets the question about the forgotten time 1 fall back to the newest place.
    for (std::uint32_t time = 1; time <= 2000; ++time)
        log.Add(time, {40, 60}, {double(time), 0});
    // Forgotten: the pointer is taken to be where it was last heard.
    EXPECT_EQ(log.PointerAt(1, {40, 60}).toPointF(), QPointF(2000, 0));
    // An entry still held is found by its own time: the fallback would give 2000 here, not 1999.
    EXPECT_EQ(log.PointerAt(1999, {40, 60}).toPointF(), QPointF(1999, 0));
}

} // namespace
