// The rules of a press, as decisions: which button's events belong to it, and when it becomes
// a move of the window.
#include "Press.h"

#include <gtest/gtest.h>

namespace
{

using TDown = TPointerPress::TDown;
using TKind = TPointerPress::TStep::TKind;
using TPhase = TPointerPress::TPhase;

// It must not be null, since a null Control is how a press reports that it is over.
TControl* const SomeControl = reinterpret_cast<TControl*>(0x1000); // only compared, never used

// The decision rests on the held buttons as they are after the new one went down. A right press
// with left and right held is ignored, because the left press goes on; with right alone held, the
// left button must have come up unseen, so the old press is cancelled first. A second left press
// proves the same even though left is held, as a button cannot go down twice without a release
// between.
TEST(Press, APressBelongsToTheButtonThatBeganIt)
{
    struct {
        const char* name;
        bool underWay;
        TMouseButton pressed;
        TShiftState held;
        TDown expected;
    } const cases[] = {
        {"first press", false, TMouseButton::mbLeft, ssLeft, TDown::Begin},
        {"right while left is held", true, TMouseButton::mbRight, ssLeft | ssRight, TDown::Ignore},
        {"middle while left is held", true, TMouseButton::mbMiddle, ssLeft | ssMiddle, TDown::Ignore},
        {"right with left found up: its release was lost", true, TMouseButton::mbRight, ssRight,
         TDown::CancelThenBegin},
        {"left again: its release was lost", true, TMouseButton::mbLeft, ssLeft, TDown::CancelThenBegin},
    };
    for (const auto& c : cases) {
        TPointerPress press;
        if (c.underWay)
            press.Begin(SomeControl, TMouseButton::mbLeft, {});
        EXPECT_EQ(press.DecideDown(c.pressed, c.held), c.expected) << c.name;
    }
    // EndedBy and StillHeld only ask: the press stays under way until End, which returns its
    // control once and then null.
    TPointerPress press;
    press.Begin(SomeControl, TMouseButton::mbLeft, {});
    EXPECT_FALSE(press.EndedBy(TMouseButton::mbRight)) << "another button's release";
    EXPECT_TRUE(press.StillHeld(ssLeft | ssRight));
    EXPECT_FALSE(press.StillHeld(ssRight)) << "a move with the left button up";
    EXPECT_TRUE(press.EndedBy(TMouseButton::mbLeft));
    EXPECT_EQ(press.End().Control, SomeControl);
    EXPECT_FALSE(press.EndedBy(TMouseButton::mbLeft)) << "nothing after the end";
    EXPECT_EQ(press.End().Control, nullptr) << "ended once";
}

// A press of `Button` at (10, 10) on a window at (0, 0), whose control asked to move the window.
TPointerPress PressThatMayMove(TMouseButton Button)
{
    // AskMove must come after Begin, since it is refused when no press is under way.
    TPointerPress press;
    press.Begin(SomeControl, Button, {{10, 10}, {0, 0}, std::nullopt});
    EXPECT_TRUE(press.AskMove());
    return press;
}

TEST(Press, ItMovesTheWindowPastTheDragDistanceOnlyWhenAsked)
{
    // The distance is the sum along both axes, and reaching it is enough. From (100, 100), the
    // point (102, 101) gives 2 + 1 = 3, still short, while (103, 101) gives 3 + 1 = 4 and starts
    // the move.
    constexpr int Distance = 4;
    TPointerPress press;
    press.Begin(SomeControl, TMouseButton::mbLeft, {{100, 100}, {1664, 934}, std::nullopt});
    // Ten pixels is well past the distance, so only the missing AskMove holds the window still.
    EXPECT_EQ(press.DecideMove({110, 100}, Distance).Kind, TKind::Nothing) << "no move asked for";
    ASSERT_TRUE(press.AskMove());
    EXPECT_EQ(press.DecideMove({102, 101}, Distance).Kind, TKind::Nothing) << "within the drag distance";
    const auto first = press.DecideMove({103, 101}, Distance);
    EXPECT_EQ(first.Kind, TKind::HandToSystem) << "at the drag distance: the window manager first";
    // The window's place at the press plus the pointer's way: 1664 + 3 and 934 + 1.
    EXPECT_EQ(first.To, (TPoint{1667, 935}));
    // DecideMove only proposes the hand-over; the caller answers with MovingByHand or
    // HandedToSystem, and that answer settles what later moves do.
    press.MovingByHand(); // it would not
    EXPECT_EQ(press.Phase(), TPhase::MovedByHand);
    const auto next = press.DecideMove({90, 80}, Distance);
    EXPECT_EQ(next.Kind, TKind::MoveTo);
    // The way is taken from the press point and not from the previous step: 90 - 100 = -10 and 80
    // - 100 = -20, added to (1664, 934).
    EXPECT_EQ(next.To, (TPoint{1654, 914})) << "by the pointer's way since the press";
    const auto release = press.End();
    EXPECT_FALSE(release.Click) << "a drag is no click";
    EXPECT_TRUE(release.ByHand);
    EXPECT_EQ(press.DecideMove({200, 200}, Distance).Kind, TKind::Nothing) << "over after the release";
}

TEST(Press, APressThatDidNotMoveIsAClick)
{
    TPointerPress press = PressThatMayMove(TMouseButton::mbRight);
    // The pointer went 1 + 1 = 2 of the 4 pixels needed, so the press remains a click although a
    // move was asked for.
    EXPECT_EQ(press.DecideMove({11, 11}, 4).Kind, TKind::Nothing);
    const auto release = press.End();
    EXPECT_TRUE(release.Click);
    EXPECT_FALSE(release.ByHand);
    EXPECT_EQ(press.Phase(), TPhase::Idle);
    TPointerPress idle;
    EXPECT_FALSE(idle.AskMove()) << "no press to carry a move: the window manager's, at once";
}

TEST(Press, OnceTheWindowManagerHasThePointerThePressIsOver)
{
    TPointerPress press = PressThatMayMove(TMouseButton::mbLeft);
    ASSERT_EQ(press.DecideMove({30, 10}, 4).Kind, TKind::HandToSystem);
    press.HandedToSystem();
    EXPECT_EQ(press.Control(), nullptr);
    EXPECT_FALSE(press.EndedBy(TMouseButton::mbLeft)) << "the release goes to the window manager";
    EXPECT_FALSE(press.AskMove()) << "no press of ours to carry another move";
    EXPECT_EQ(press.DecideDown(TMouseButton::mbLeft, ssLeft), TDown::Begin) << "the next press is a new one";
    // A late End finds nothing to finish, so the hand-over cannot turn into a click.
    const auto release = press.End();
    EXPECT_FALSE(release.Click);
    EXPECT_FALSE(release.ByHand);
}

} // namespace
