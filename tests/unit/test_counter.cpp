// The elapsed-time counter: its carries, the 24-hour and 100-hour cases and its period.
#include "clock/ElapsedCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Checks ElapsedCounter one step at a time and over its whole period. The table test turns text
// into a counter, advances it once and compares the result as text again. The long test works out
// the expected digits by division instead, so it does not depend on the two text helpers.
ElapsedCounter FromText(const std::string& hhmmss)
{
    auto digit = [&](std::size_t i) { return hhmmss.at(i) - '0'; };
    // The fields run from the units of seconds up to the tens of hours, so the text is read from
    // its end: "12:34:56" gives {6, 5, 4, 3, 2, 1}. Positions 2 and 5 are the colons.
    return {digit(7), digit(6), digit(4), digit(3), digit(1), digit(0)};
}

std::string ToText(const ElapsedCounter& c)
{
    std::string text = "00:00:00";
    text[0] = char('0' + c.HourTens);
    text[1] = char('0' + c.HourUnits);
    text[3] = char('0' + c.MinTens);
    text[4] = char('0' + c.MinUnits);
    text[6] = char('0' + c.SecTens);
    text[7] = char('0' + c.SecUnits);
    return text;
}

struct Step {
    const char* before;
    const char* after;
    friend void PrintTo(const Step& s, std::ostream* os) { *os << s.before; }
};

class AdvanceStep : public testing::TestWithParam<Step>
{
};

TEST_P(AdvanceStep, MovesOnOneSecond)
{
    ElapsedCounter counter = FromText(GetParam().before);
    counter.Advance();
    EXPECT_EQ(ToText(counter), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Carries, AdvanceStep,
                         testing::Values(Step{"00:00:00", "00:00:01"}, Step{"00:00:08", "00:00:09"},
                                         Step{"00:00:09", "00:00:10"}, Step{"00:00:59", "00:01:00"},
                                         Step{"00:09:59", "00:10:00"}, Step{"00:59:59", "01:00:00"},
                                         Step{"09:59:59", "10:00:00"}, Step{"19:59:59", "20:00:00"},
                                         Step{"23:59:59", "24:00:00"}, Step{"24:00:00", "24:00:01"},
                                         Step{"98:59:59", "99:00:00"}, Step{"99:59:58", "99:59:59"},
                                         Step{"99:59:59", "00:00:00"}));

TEST(ElapsedCounter, StartsAtZero)
{
    EXPECT_EQ(ToText(ElapsedCounter{}), "00:00:00");
}

TEST(ElapsedCounter, CountsEverySecondOfAHundredHoursAndComesBack)
{
    ElapsedCounter counter;
    // 360000 is 100 hours of 3600 seconds, so only the last step wraps to zero. Step 86400 gives h
    // = 24, m = 0, s = 0 and expects {0, 0, 0, 0, 4, 2}.
    for (int step = 1; step <= 360000; ++step) {
        counter.Advance();
        const int seconds = step % 360000;
        const int h = seconds / 3600;
        const int m = seconds / 60 % 60;
        const int s = seconds % 60;
        const ElapsedCounter expected{s % 10, s / 10, m % 10, m / 10, h % 10, h / 10};
        // Stops at the first mismatch, as one wrong carry could otherwise report thousands of
        // failures.
        ASSERT_EQ(counter, expected) << "after " << step << " steps";
    }
    EXPECT_EQ(counter, ElapsedCounter{});
}

} // namespace
