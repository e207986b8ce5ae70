// Where FormCreate puts the window, for every edge the desktop's panel may sit at.
#include "Desktop.h"
#include "GuiSupport.h"

#include <gtest/gtest.h>

namespace
{

struct PlacementCase {
    const char* name;
    QRect screen;
    QRect workArea;
    QPoint expected; // as the program counts: from the primary monitor's top-left
    std::vector<MonitorGeometry> others = {};
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

const PlacementCase Cases[] = {
    {"BottomTaskbar40", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1664, 934}},
    {"BottomTaskbar30OnSmallScreen", {0, 0, 1024, 768}, {0, 0, 1024, 738}, {768, 632}},
    {"NoTaskbar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1664, 974}},
    {"TopTaskbar", {0, 0, 1920, 1080}, {0, 40, 1920, 1040}, {1664, 974}},
    {"LeftTaskbar", {0, 0, 1920, 1080}, {60, 0, 1860, 1080}, {1664, 974}},
    {"RightTaskbar", {0, 0, 1920, 1080}, {0, 0, 1860, 1080}, {1604, 974}},
    // Panels on two edges: the bottom one is the taskbar, the right one moves the window
    // left when it is first shown.
    {"BottomAndRightPanels", {0, 0, 1920, 1080}, {0, 0, 1860, 1040}, {1604, 934}},
    {"PrimaryOnTheRight",
     {1920, 0, 1920, 1080},
     {1920, 0, 1920, 1040},
     {1664, 934},
     {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}}},
    {"PrimaryBelow",
     {0, 1080, 1280, 1024},
     {0, 1080, 1280, 994},
     {1024, 888},
     {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}}},
    {"PrimaryOnTheLeftOfAnother",
     {0, 0, 1920, 1080},
     {0, 0, 1920, 1040},
     {1664, 934},
     {{{1920, 0, 1920, 1080}, {1920, 0, 1920, 1080}}}},
};

class Placement : public testing::TestWithParam<PlacementCase>
{
};

TEST_P(Placement, WindowSitsInTheFreeBottomRightCorner)
{
    const PlacementCase& c = GetParam();
    SetDesktopForTesting(DesktopGeometry{c.screen, c.workArea, c.others});
    TF_Root form(nullptr);
    form.FormCreate(&form);
    form.show();
    EXPECT_EQ(QPoint(form.Left(), form.Top()), c.expected);
    EXPECT_EQ(form.pos(), c.screen.topLeft() + c.expected) << "on the primary monitor";
    EXPECT_TRUE(c.workArea.contains(form.frameGeometry())) << "on screen and clear of the panels";
    EXPECT_EQ(form.FormStyle(), fsStayOnTop);
    form.hide();
    SetDesktopForTesting(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Placement, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PanelChange {
    const char* name;
    QPoint window;
    QRect before; // work areas of a 1920 x 1080 monitor
    QRect after;
    QPoint expected;
    friend void PrintTo(const PanelChange& c, std::ostream* os) { *os << c.name; }
};

const PanelChange Changes[] = {
    {"PanelGrowsUnderTheWindow", {1664, 934}, {0, 0, 1920, 1040}, {0, 0, 1920, 1020}, {1664, 914}},
    {"PanelComesLate", {1664, 974}, {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1664, 934}},
    {"PanelComesOnTheRight", {1664, 934}, {0, 0, 1920, 1040}, {0, 0, 1860, 1040}, {1604, 934}},
    {"WindowElsewhereStays", {800, 500}, {0, 0, 1920, 1040}, {0, 0, 1920, 1020}, {800, 500}},
    {"WindowTheUserLeftOverThePanelStays",
     {1664, 1000},
     {0, 0, 1920, 1040},
     {0, 0, 1920, 1020},
     {1664, 1000}},
    {"PanelGoneWindowStays", {1664, 934}, {0, 0, 1920, 1040}, {0, 0, 1920, 1080}, {1664, 934}},
};

class PanelChanges : public testing::TestWithParam<PanelChange>
{
};

TEST_P(PanelChanges, AWindowThatAPanelNowCoversMovesTheLeastDistanceOut)
{
    const PanelChange& c = GetParam();
    SetDesktopForTesting(DesktopGeometry{{0, 0, 1920, 1080}, c.before});
    TF_Root form(nullptr);
    form.move(c.window);
    form.show();
    form.move(c.window); // where the user left it
    form.DesktopChanged();
    ASSERT_EQ(form.pos(), c.window) << "nothing changed yet";
    SetDesktopForTesting(DesktopGeometry{{0, 0, 1920, 1080}, c.after});
    form.DesktopChanged();
    EXPECT_EQ(form.pos(), c.expected);
    form.hide();
    SetDesktopForTesting(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PanelChanges, testing::ValuesIn(Changes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowFunctions, TaskbarIsTheStripTheWorkAreaLeavesOut)
{
    SetDesktopForTesting(DesktopGeometry{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}});
    RECT r{};
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    ASSERT_NE(taskbar, nullptr);
    EXPECT_TRUE(GetWindowRect(taskbar, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 1040);
    EXPECT_EQ(r.right, 1920);
    EXPECT_EQ(r.bottom, 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // A primary monitor right of another: still (0, 0) at its top-left.
    SetDesktopForTesting(DesktopGeometry{
        {1920, 0, 1280, 1024}, {1920, 0, 1280, 994}, {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}}});
    EXPECT_TRUE(GetWindowRect(FindWindowA("Shell_TrayWnd", nullptr), &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 994);
    EXPECT_EQ(r.right, 1280);
    EXPECT_EQ(r.bottom, 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    SetDesktopForTesting(DesktopGeometry{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}});
    EXPECT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr);
    EXPECT_FALSE(GetWindowRect(nullptr, &r));
    SetDesktopForTesting(std::nullopt);
    EXPECT_EQ(FindWindowA("TF_Root", "Таймер"), F_Root->Handle());
}

} // namespace
