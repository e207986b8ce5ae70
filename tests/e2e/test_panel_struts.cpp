// The panels' struts as they change, on an X server of their own (run-desktop.sh with no window
// manager and no panel): windows of this test's own hold the struts, and the strips are read
// through the same incremental updates the desktop watcher makes.
#include "X11Connection.h"
#include "X11Struts.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// Waits until the server has done what was asked.
void RoundTrip(xcb_connection_t* c)
{
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

void SetStrut(xcb_connection_t* c, xcb_window_t window, const std::vector<std::uint32_t>& strut)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                        32, std::uint32_t(strut.size()), strut.data());
    RoundTrip(c);
}

// A mapped window of ours on the root, with a strut (empty: none).
void MakeWindow(xcb_connection_t* c, xcb_window_t id, QRect place, const std::vector<std::uint32_t>& strut)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // With no window manager it stays where it is made, as a panel places itself.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, id, screen->root, std::int16_t(place.x()),
                      std::int16_t(place.y()), std::uint16_t(place.width()), std::uint16_t(place.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    if (!strut.empty())
        SetStrut(c, id, strut);
    xcb_map_window(c, id);
    RoundTrip(c);
}

// The window goes, and the watcher tells the struts so, as it does at its DestroyNotify.
void Destroy(xcb_connection_t* c, xcb_window_t window, TPanelStruts& struts)
{
    xcb_destroy_window(c, window);
    RoundTrip(c);
    struts.Destroyed(window);
    struts.WindowsChanged();
}

std::vector<std::uint32_t> Bottom(std::uint32_t height, std::uint32_t from, std::uint32_t to)
{
    return {0, 0, 0, height, 0, 0, 0, 0, 0, 0, from, to};
}

// A strip, and the panel's window that reserves it.
struct Strip {
    TReservedStrip::TEdge edge;
    QRect area;
    QRect panel;
    bool operator==(const Strip&) const = default;
};

void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

void PrintTo(const Strip& s, std::ostream* out)
{
    *out << "edge " << int(s.edge) << " area ";
    PrintTo(s.area, out);
    *out << " panel ";
    PrintTo(s.panel, out);
}

std::vector<Strip> StripsOf(const TPanelStruts& struts)
{
    std::vector<Strip> strips;
    for (const TReservedStrip& s : struts.Strips())
        strips.push_back({s.Edge, s.Area, s.Panel});
    return strips;
}

using E = TReservedStrip::TEdge;

// What happens to a panel between two updates, and what the watcher tells the struts of it.
struct Case {
    const char* name;
    void (*change)(xcb_connection_t* c, xcb_window_t panel, TPanelStruts& struts);
    std::vector<Strip> after;
};

const Case Cases[] = {
    {"a strut changed and not told: the one read before stands (struts are read only when told)",
     [](xcb_connection_t* c, xcb_window_t panel, TPanelStruts&) { SetStrut(c, panel, Bottom(60, 0, 1919)); },
     {{E::Bottom, QRect(0, 1040, 1920, 40), QRect(0, 1040, 1920, 40)}}},
    {"a strut changed",
     [](xcb_connection_t* c, xcb_window_t panel, TPanelStruts& struts) {
         SetStrut(c, panel, Bottom(60, 0, 1919));
         struts.StrutChanged(panel);
     },
     {{E::Bottom, QRect(0, 1020, 1920, 60), QRect(0, 1040, 1920, 40)}}},
    {"a window destroyed",
     [](xcb_connection_t* c, xcb_window_t panel, TPanelStruts& struts) { Destroy(c, panel, struts); },
     {}},
    {"an id reused by a window with a strut of its own",
     [](xcb_connection_t* c, xcb_window_t panel, TPanelStruts& struts) {
         Destroy(c, panel, struts);
         MakeWindow(c, panel, QRect(1880, 0, 40, 1080), {0, 40, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0});
         struts.WindowsChanged();
     },
     {{E::Right, QRect(1880, 0, 40, 1080), QRect(1880, 0, 40, 1080)}}},
    {"a panel moved, its strut unchanged: the place is read anew",
     [](xcb_connection_t* c, xcb_window_t panel, TPanelStruts&) {
         const std::uint32_t to[] = {0, 0};
         xcb_configure_window(c, panel, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, to);
         RoundTrip(c);
     },
     {{E::Bottom, QRect(0, 1040, 1920, 40), QRect(0, 0, 1920, 40)}}},
};

class PanelStruts : public ::testing::TestWithParam<Case>
{
};

TEST_P(PanelStruts, FollowWhatTheWatcherTellsThem)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c)) << "no X server";
    const xcb_window_t panel = xcb_generate_id(c);
    MakeWindow(c, panel, QRect(0, 1040, 1920, 40), Bottom(40, 0, 1919));
    TPanelStruts struts(c, [](xcb_window_t) { return false; });
    struts.Update();
    ASSERT_EQ(StripsOf(struts),
              (std::vector<Strip>{{E::Bottom, QRect(0, 1040, 1920, 40), QRect(0, 1040, 1920, 40)}}));

    GetParam().change(c, panel, struts);
    struts.Update();
    EXPECT_EQ(StripsOf(struts), GetParam().after) << GetParam().name;
    xcb_disconnect(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, PanelStruts, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.index);
                         });
} // namespace
