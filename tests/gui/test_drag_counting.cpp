// Where the pointer is during a drag of the native Wayland window, from surface positions
// counted the way the compositor counts them.
#include "DragCounting.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace
{
struct Event {
    QPointF local;
    QPointF counted; // where the compositor has the window
    std::optional<QPointF> step;
    QPointF place; // where the pointer is
};

struct DragCase {
    const char* name;
    std::vector<Event> events;
};

// The window starts at (1664, 974), pressed at (40, 60) in it: the pointer at (1704, 1034).
// The window follows the pointer an event late, as the compositor takes up its moves.
const DragCase DragCases[] = {
    {"counted from the press, as sway does",
     {{{32, 54}, {1664, 974}, QPointF(-8, -6), {1696, 1028}},
      {{24, 48}, {1656, 968}, QPointF(-8, -6), {1688, 1022}},
      {{16, 42}, {1648, 962}, QPointF(-8, -6), {1680, 1016}},
      {{6, 40}, {1640, 956}, QPointF(-10, -2), {1670, 1014}}}},
    {"counted from the window now, as KWin does",
     {{{32, 54}, {1664, 974}, QPointF(-8, -6), {1696, 1028}},
      {{30, 58}, {1656, 968}, QPointF(-10, -2), {1686, 1026}},
      {{30, 58}, {1646, 966}, QPointF(-10, -2), {1676, 1024}},
      {{28, 60}, {1636, 964}, QPointF(-12, 0), {1664, 1024}}}},
    {"an absolute pointer, with no relative motion, on KWin",
     {{{32, 54}, {1664, 974}, std::nullopt, {1696, 1028}},
      {{32, 54}, {1656, 968}, std::nullopt, {1688, 1022}},
      {{30, 58}, {1648, 962}, std::nullopt, {1678, 1020}}}},
    // The cursor stops in the output's corner at (1919, 1079); the mouse goes on.
    {"a mouse pushed on past the corner, counted from the press",
     {{{240, 80}, {1664, 974}, QPointF(200, 20), {1904, 1054}},
      {{255, 105}, {1864, 994}, QPointF(200, 200), {1919, 1079}},
      {{255, 105}, {1879, 1019}, QPointF(200, 200), {1919, 1079}},
      {{255, 105}, {1879, 1019}, QPointF(200, 200), {1919, 1079}}}},
    {"a mouse pushed past the corner from the start, counted from the press",
     {{{255, 105}, {1664, 974}, QPointF(900, 600), {1919, 1079}},
      {{255, 105}, {1879, 1019}, QPointF(30, 20), {1919, 1079}},
      {{255, 105}, {1879, 1019}, QPointF(30, 20), {1919, 1079}},
      {{235, 95}, {1879, 1019}, QPointF(-20, -10), {1899, 1069}},
      {{225, 90}, {1859, 1009}, QPointF(-10, -5), {1889, 1064}}}},
};

class DragCounting : public ::testing::TestWithParam<DragCase>
{
};

TEST_P(DragCounting, KeepsThePointerWhereTheCursorIs)
{
    TDragCounting drag;
    drag.Pressed({1664, 974}, {40, 60});
    int n = 0;
    for (const Event& event : GetParam().events)
        EXPECT_EQ(drag.Place(event.local, event.counted, event.step), event.place)
            << GetParam().name << ", event " << ++n;
}

INSTANTIATE_TEST_SUITE_P(Cases, DragCounting, ::testing::ValuesIn(DragCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// What a compositor's way is learnt once holds for the drags after it.
TEST(DragCounting, KeepsTheWayLearntForTheNextDrag)
{
    TDragCounting drag;
    drag.Pressed({1664, 974}, {40, 60});
    ASSERT_EQ(drag.Place({32, 54}, {1664, 974}, QPointF(-8, -6)), QPointF(1696, 1028));
    ASSERT_EQ(drag.Place({30, 58}, {1656, 968}, QPointF(-10, -2)),
              QPointF(1686, 1026)); // from the window now
    drag.Pressed({1600, 900}, {32, 54});
    // A cursor stopped at an edge moves nothing, the window took up a move meanwhile: counted
    // from the window now, as learnt.
    EXPECT_EQ(drag.Place({32, 54}, {1610, 900}, QPointF(10, 0)), QPointF(1642, 954));
}
} // namespace
