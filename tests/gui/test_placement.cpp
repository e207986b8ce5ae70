// Where FormCreate puts the window, for every edge the desktop's panel may sit at.
#include "Desktop.h"
#include "GuiSupport.h"

#include <gtest/gtest.h>

namespace {

struct PlacementCase {
    const char* name;
    QRect screen;
    QRect workArea;
    QPoint expected;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

const PlacementCase Cases[] = {
    {"BottomTaskbar40", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1664, 934}},
    {"BottomTaskbar30OnSmallScreen", {0, 0, 1024, 768}, {0, 0, 1024, 738}, {768, 632}},
    {"NoTaskbar", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1664, 974}},
    {"TopTaskbar", {0, 0, 1920, 1080}, {0, 40, 1920, 1040}, {1664, 974}},
    {"LeftTaskbar", {0, 0, 1920, 1080}, {60, 0, 1860, 1080}, {1664, 974}},
    {"RightTaskbar", {0, 0, 1920, 1080}, {0, 0, 1860, 1080}, {1604, 974}},
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, WindowSitsInTheFreeBottomRightCorner)
{
    const PlacementCase& c = GetParam();
    SetDesktopForTesting(DesktopGeometry{c.screen, c.workArea});
    TF_Root form(nullptr);
    form.FormCreate(&form);
    SetDesktopForTesting(std::nullopt);
    EXPECT_EQ(QPoint(form.Left(), form.Top()), c.expected);
    const QRect window(form.Left(), form.Top(), form.Width(), form.Height());
    EXPECT_TRUE(c.workArea.contains(window)) << "on screen and clear of the taskbar";
    EXPECT_EQ(form.FormStyle(), fsStayOnTop);
}

INSTANTIATE_TEST_SUITE_P(Desktops, Placement, testing::ValuesIn(Cases),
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
    SetDesktopForTesting(DesktopGeometry{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}});
    EXPECT_EQ(FindWindowA("Shell_TrayWnd", nullptr), nullptr);
    EXPECT_FALSE(GetWindowRect(nullptr, &r));
    SetDesktopForTesting(std::nullopt);
    EXPECT_EQ(FindWindowA("TF_Root", "Таймер"), F_Root->Handle());
}

} // namespace
