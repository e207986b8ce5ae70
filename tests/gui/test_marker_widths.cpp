// Which of the compositor's sizes of the move marker tell that the latest move is arranged.
#include "MarkerWidths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Configure {
    std::uint32_t width;
    int margin; // the marker's latest margin when the size came
    bool tells;
};

struct WidthsCase {
    const char* name;
    std::vector<Configure> configures;
};

// An output 1920 wide; each move turns the margin over.
const WidthsCase WidthsCases[] = {
    {"each move's own size tells", {{1920, 0, true}, {1919, 1, true}, {1920, 0, true}, {1919, 1, true}}},
    {"a size said again after the next move has gone tells nothing",
     {{1920, 0, true}, {1919, 1, true}, {1919, 0, false}, {1920, 0, true}}},
    {"the first size, before any move", {{1920, 0, true}, {1920, 0, true}}},
    {"a usable area that changed is counted from",
     {{1920, 0, true}, {1879, 1, true}, {1880, 0, true}, {1879, 0, false}, {1879, 1, true}}},
    {"a move sent before the first size", {{1919, 1, true}, {1920, 0, true}, {1920, 1, false}}},
};

class MarkerWidthsTest : public ::testing::TestWithParam<WidthsCase>
{
};

TEST_P(MarkerWidthsTest, OnlyTheLatestMarginTells)
{
    TMarkerWidths widths;
    int at = 0;
    for (const Configure& configure : GetParam().configures) {
        EXPECT_EQ(widths.TellsTheLatest(configure.width, configure.margin), configure.tells)
            << GetParam().name << ": configure " << at << ", width " << configure.width << ", margin "
            << configure.margin;
        ++at;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkerWidthsTest, ::testing::ValuesIn(WidthsCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });
} // namespace
