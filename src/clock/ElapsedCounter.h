#pragma once
// The time the clock shows, as six decimal digits, moved on one second per step.
//
// It knows nothing of real time: one Advance is one tick of the clock. Hours run 00 to 99
// and then wrap, so the count has a period of 360 000 steps.
#include <cstdint>
#include <string>

struct ElapsedCounter {
    std::int32_t SecUnits = 0;
    std::int32_t SecTens = 0;
    std::int32_t MinUnits = 0;
    std::int32_t MinTens = 0;
    std::int32_t HourUnits = 0;
    std::int32_t HourTens = 0;

    // Every test runs on every call; a digit only passes its limit through the carry before it.
    void Advance()
    {
        if (++SecUnits > 9) {
            SecUnits = 0;
            ++SecTens;
        }
        if (SecTens > 5) {
            SecTens = 0;
            ++MinUnits;
        }
        if (MinUnits > 9) {
            MinUnits = 0;
            ++MinTens;
        }
        if (MinTens > 5) {
            MinTens = 0;
            ++HourUnits;
        }
        if (HourUnits > 9) {
            HourUnits = 0;
            ++HourTens;
        }
        if (HourTens > 9)
            HourTens = 0;
    }

    // The count as the clock shows it: "HH:MM:SS".
    [[nodiscard]] std::string Text() const
    {
        const auto d = [](std::int32_t digit) { return static_cast<char>('0' + digit); };
        return {d(HourTens), d(HourUnits), ':', d(MinTens), d(MinUnits), ':', d(SecTens), d(SecUnits)};
    }

    friend bool operator==(const ElapsedCounter&, const ElapsedCounter&) = default;
};
