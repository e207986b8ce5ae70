// Which of the moves nobody asked for, just after the first show, the program takes back.
#include "WineGuards.h"

#include <gtest/gtest.h>

namespace
{

struct Case {
    const char* name;
    TRect now;
    bool undone;
};

class FirstPlacement : public testing::TestWithParam<Case>
{
};

constexpr TRect Corner = TRect::FromSize(1664, 934, 256, 106);
constexpr TPoint Origin{0, 0};

TEST_P(FirstPlacement, UndoesOnlyTheOriginAndANudge)
{
    ASSERT_TRUE(RunningUnderWine()) << "the guard watches under Wine only";
    TFirstPlacementGuard guard;
    guard.Shown(Corner);
    const Case& c = GetParam();
    const std::optional<TRect> back = guard.Undo(c.now, Origin);
    EXPECT_EQ(back.has_value(), c.undone);
    if (back)
        EXPECT_EQ(*back, Corner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPlacement,
    testing::Values(Case{"where_it_was", Corner, false},
                    Case{"to_the_origin", TRect::FromSize(0, 0, 256, 106), true},
                    Case{"nudged_by_a_title_bar", TRect::FromSize(1664, 934 + 22, 256, 106), true},
                    Case{"nudged_by_a_border_and_title", TRect::FromSize(1664 - 4, 934 + 26, 256, 106), true},
                    Case{"a_rule_puts_it_well_away", TRect::FromSize(1000, 500, 256, 106), false},
                    Case{"just_past_a_nudge", TRect::FromSize(1664 - 40, 934 - 25, 256, 106), false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Once the program or the user has put the window somewhere, that is the place to go back to.
TEST(FirstPlacement, GoesBackToTheLastPlaceKept)
{
    TFirstPlacementGuard guard;
    guard.Shown(Corner);
    const TRect dragged = TRect::FromSize(900, 400, 256, 106);
    guard.Kept(dragged);
    const std::optional<TRect> back = guard.Undo(TRect::FromSize(0, 0, 256, 106), Origin);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, dragged);
}

} // namespace
