// The program's window on Windows, told what the system tells it (sent here as the system
// sends it): a monitor of another scale (WM_DPICHANGED), where it takes the new scale, keeps
// its size in form pixels, goes where the system suggests and stays pixel-exact; and a drag
// whose mouse capture the system takes away, which must end there; the side buttons, which do
// nothing. Runs under Wine on a virtual desktop.
#include "TF_Root.h"

#include <gtest/gtest.h>

#include "Monitors.h"
#include "SystemApi.h"
#include "Win32Backend.h"
#include "Win32Tray.h"
#include "graphics/Bitmap.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#ifndef WM_GETDPISCALEDSIZE
constexpr UINT WM_GETDPISCALEDSIZE = 0x02E4;
#endif

namespace
{

// The window's pixels as the screen shows them, top row first.
std::vector<COLORREF> Capture(HWND Window, int& Width, int& Height)
{
    RECT r{};
    GetClientRect(Window, &r);
    Width = r.right;
    Height = r.bottom;
    HDC window = GetDC(Window);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, Width, Height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, Width, Height, window, 0, 0, SRCCOPY);
    std::vector<COLORREF> pixels;
    pixels.reserve(std::size_t(Width) * std::size_t(Height));
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(Window, window);
    return pixels;
}

void DpiChanged(HWND Window, int Dpi, RECT Suggested)
{
    SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&Suggested));
    UpdateWindow(Window);
}

TEST(DpiChange, TheWindowTakesTheMonitorsScaleKeepsItsFormSizeAndStaysPixelExact)
{
    const HWND window = F_Root->Handle();
    ASSERT_NE(window, nullptr);
    const int width = F_Root->Width();
    const int height = F_Root->Height();
    UpdateWindow(window);
    RECT first{};
    GetWindowRect(window, &first);
    ASSERT_EQ(first.right - first.left, width) << "100 % at first";

    // Each step as Windows 10 (1703 and later) does it, asking the window for its size at the
    // new resolution and suggesting a rectangle of that size; or as a system that does not ask
    // (older ones, Wine), suggesting the old size times the ratio of the two resolutions.
    struct Step {
        int dpi, scale, left, top;
        bool asks;
    } const steps[] = {{192, 2, 40, 30, true},  {144, 2, 40, 30, false}, {96, 1, 120, 80, false},
                       {288, 3, 10, 20, false}, {120, 1, 60, 50, true},  {144, 2, 300, 200, false},
                       {96, 1, 500, 300, true}};
    int scale = 1;
    int dpi = 96;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.dpi << (step.asks ? " asking" : " not asking"));
        const int oldScale = scale;
        RECT before{};
        GetWindowRect(window, &before);
        SIZE size{(before.right - before.left) * step.dpi / dpi,
                  (before.bottom - before.top) * step.dpi / dpi};
        if (step.asks) {
            ASSERT_TRUE(SendMessageW(window, WM_GETDPISCALEDSIZE, step.dpi, reinterpret_cast<LPARAM>(&size)));
            EXPECT_EQ(size.cx, width * step.scale) << "the size it asks for at the new resolution";
            EXPECT_EQ(size.cy, height * step.scale);
        }
        const RECT suggested{step.left, step.top, step.left + size.cx, step.top + size.cy};
        DpiChanged(window, step.dpi, suggested);
        scale = step.scale;
        dpi = step.dpi;
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_EQ(r.right - r.left, width * scale) << "the form's size, times the new scale";
        EXPECT_EQ(r.bottom - r.top, height * scale);
        if (scale != oldScale) {
            // Where the system suggests: about the centre of the rectangle it suggested.
            EXPECT_NEAR(r.left + r.right, suggested.left + suggested.right, 1);
            EXPECT_NEAR(r.top + r.bottom, suggested.top + suggested.bottom, 1);
        }
        EXPECT_EQ(F_Root->Width(), width) << "the form keeps its size in form pixels";
        EXPECT_EQ(F_Root->Height(), height);
        int w = 0;
        int h = 0;
        const std::vector<COLORREF> after = Capture(window, w, h);
        ASSERT_EQ(w, width * scale);
        // What the screen shows is the form's own picture drawn at the new scale, pixel for
        // pixel (not the old one stretched by the system).
        const TBitmap& picture = F_Root->PaintBuffer(TRect::FromSize(0, 0, width, height));
        ASSERT_EQ(picture.Width(), w);
        ASSERT_EQ(picture.Height(), h);
        int faults = 0;
        for (int y = 0; y < h && faults < 5; ++y)
            for (int x = 0; x < w && faults < 5; ++x) {
                // A TColor is laid out as a COLORREF: red in the low byte.
                const auto expected = COLORREF(picture.Pixel(x, y));
                if (after[std::size_t(y) * std::size_t(w) + std::size_t(x)] != expected) {
                    ADD_FAILURE() << "screen pixel " << x << ", " << y << " is not the picture's";
                    ++faults;
                }
            }
    }
}

// A monitor that goes from 100 % to 150 % under a window in its start corner: the system
// suggests the same top-left, and the window, twice its size now, stays in the corner above
// the taskbar instead of reaching under it and off the screen.
TEST(DpiChange, AWindowInTheStartCornerStaysInItAtTheNewScale)
{
    const HWND window = F_Root->Handle();
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    RECT r{};
    GetWindowRect(window, &r);
    if (r.right - r.left != F_Root->Width())
        DpiChanged(window, 96, {0, 0, F_Root->Width(), F_Root->Height()});
    const int left = work.right - F_Root->Width();
    const int top = work.bottom - F_Root->Height();
    SetWindowPos(window, nullptr, left, top, F_Root->Width(), F_Root->Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    DpiChanged(window, 144, {left, top, left + F_Root->Width() * 3 / 2, top + F_Root->Height() * 3 / 2});
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, F_Root->Width() * 2);
    EXPECT_EQ(r.right, work.right) << "in the corner";
    EXPECT_EQ(r.bottom, work.bottom) << "above the taskbar";
    DpiChanged(window, 96, {r.left, r.top, r.left + F_Root->Width(), r.top + F_Root->Height()});
}

// The shell's tooltip for a version-4 icon shows only when every add and change that carries
// it asks for it (NIF_SHOWTIP); the shell is played here by a function that keeps what the
// program passes.
std::vector<NOTIFYICONDATAW> ShellCalls;
BOOL WINAPI KeepShellCall(DWORD Command, PNOTIFYICONDATAW Data)
{
    NOTIFYICONDATAW copy = *Data;
    copy.dwState = Command; // which call it was
    ShellCalls.push_back(copy);
    return TRUE;
}

// What the tray asks of the shell while `Steps` run, beginning with the icon taken away and
// added again; then the real shell's icon, as it was.
std::vector<NOTIFYICONDATAW> ShellCallsDuring(TWin32Tray& Tray, const std::function<void()>& Steps)
{
    ShellCalls.clear();
    ShellNotifyIcon = &KeepShellCall;
    Tray.SetShown(false);
    Tray.SetShown(true);
    Steps();
    ShellNotifyIcon = &Shell_NotifyIconW;
    Tray.SetShown(false);
    Tray.SetShown(true);
    return ShellCalls;
}

TEST(Tray, EveryCallThatCarriesTheTipAsksForItToBeShown)
{
    auto* tray = dynamic_cast<TWin32Tray*>(F_Root->TrayIcon1->Peer());
    ASSERT_NE(tray, nullptr);
    const auto calls = ShellCallsDuring(*tray, [&] {
        tray->SetHint("Таймер"); // changed
        tray->TaskbarCreated();  // added again
    });
    int carryingTheTip = 0;
    for (const NOTIFYICONDATAW& call : calls)
        if (call.uFlags & NIF_TIP) {
            ++carryingTheTip;
            EXPECT_TRUE(call.uFlags & NIF_SHOWTIP) << "call " << call.dwState;
            EXPECT_STREQ(call.szTip, L"Таймер");
        }
    EXPECT_GE(carryingTheTip, 3);
}

// The icon the shell gets is of the size it shows small icons at, with its ground
// see-through (alpha 0) and the picture's blue bar opaque in the middle.
TEST(Tray, TheIconIsOfTheShellsSizeAndItsGroundSeeThrough)
{
    auto* tray = dynamic_cast<TWin32Tray*>(F_Root->TrayIcon1->Peer());
    ASSERT_NE(tray, nullptr);
    HICON icon = nullptr;
    for (const NOTIFYICONDATAW& call : ShellCallsDuring(*tray, [] {}))
        if (call.dwState == NIM_ADD)
            icon = call.hIcon;
    ASSERT_NE(icon, nullptr);
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon, &parts));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, parts.hbmColor, 0, 0, nullptr, &info, DIB_RGB_COLORS);
    const int side = info.bmiHeader.biWidth;
    EXPECT_EQ(side, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(std::abs(info.bmiHeader.biHeight), side);
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biHeight = -side;
    std::vector<std::uint32_t> pixels(std::size_t(side) * std::size_t(side));
    ASSERT_EQ(GetDIBits(screen, parts.hbmColor, 0, UINT(side), pixels.data(), &info, DIB_RGB_COLORS), side);
    ReleaseDC(nullptr, screen);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    const auto at = [&](int x, int y) { return pixels[std::size_t(y) * std::size_t(side) + std::size_t(x)]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "a corner: the ground";
    EXPECT_EQ(at(side - 1, side - 1) >> 24, 0u);
    EXPECT_EQ(at(side / 2, side / 2) >> 24, 0xFFu) << "the middle: the blue bar";
    EXPECT_GT(at(side / 2, side / 2) & 0xFF, 2 * ((at(side / 2, side / 2) >> 16) & 0xFF));
}

// For Enter the shell sends NIN_KEYSELECT twice in a row: one key press, one toggle. A second
// press later toggles again.
TEST(Tray, OneEnterOnTheIconTogglesOnce)
{
    const HWND owner = Application->Handle();
    const HWND window = F_Root->Handle();
    const bool shown = IsWindowVisible(window);
    const auto enter = [&] {
        for (int i = 0; i < 2; ++i)
            SendMessageW(owner, WM_TRAY, 0, MAKELPARAM(NIN_KEYSELECT, 1));
    };
    enter();
    EXPECT_NE(bool(IsWindowVisible(window)), shown) << "toggled once, not twice";
    // The user's next press comes later than the shell's second message of the first.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 400)
        Sleep(20);
    enter();
    EXPECT_EQ(bool(IsWindowVisible(window)), shown) << "the next press toggles back";
}

// The shell's second message of one Enter waits while the first toggle runs; a first toggle
// slower than the gap the two are told apart by (a first paint, a busy machine) still makes one
// toggle.
TEST(Tray, OneEnterWhoseFirstToggleIsSlowTogglesOnce)
{
    const HWND owner = Application->Handle();
    const HWND window = F_Root->Handle();
    const bool shown = IsWindowVisible(window);
    const TNotifyEvent toggle = F_Root->TrayIcon1->OnClick();
    F_Root->TrayIcon1->SetOnClick(TNotifyEvent([&](TObject* Sender) {
        Sleep(400);
        toggle(Sender);
    }));
    // A new key press, well after any other test's.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 400)
        Sleep(20);
    for (int i = 0; i < 2; ++i)
        SendMessageW(owner, WM_TRAY, 0, MAKELPARAM(NIN_KEYSELECT, 1));
    F_Root->TrayIcon1->SetOnClick(toggle);
    EXPECT_NE(bool(IsWindowVisible(window)), shown) << "toggled once, not twice";
    if (bool(IsWindowVisible(window)) != shown)
        F_Root->TrayIcon1Click(F_Root->TrayIcon1);
}

// Handles what was posted meanwhile (the window decides about a lost capture that way). The
// tests play the pointer themselves: what the system makes of the real one is dropped. Wine 10
// makes a move when a window moves under the captured pointer, with the real buttons up, which
// would end a press the test is holding.
void HandlePosted()
{
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST)
                DispatchMessageW(&message);
        Sleep(10);
    }
}

POINT WindowTopLeft(HWND Window)
{
    RECT r{};
    GetWindowRect(Window, &r);
    return {r.left, r.top};
}

void Mouse(HWND Window, UINT Message, WPARAM Keys, int X, int Y)
{
    SendMessageW(Window, Message, Keys, MAKELPARAM(X, Y));
}

struct CaptureLoss {
    const char* name;
    void (*take)(HWND Window, HWND Other);
};

TEST(CaptureLoss, ADragWhoseCaptureTheSystemTakesEndsWhereItIs)
{
    const HWND window = F_Root->Handle();
    ASSERT_NE(window, nullptr);
    const CaptureLoss cases[] = {
        {"another window takes the capture (Alt+Tab, the Windows key, a locked screen)",
         [](HWND, HWND Other) { SetCapture(Other); }},
        {"the system ends every mouse mode (WM_CANCELMODE)",
         [](HWND Window, HWND) { SendMessageW(Window, WM_CANCELMODE, 0, 0); }},
    };
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    for (const CaptureLoss& c : cases) {
        SCOPED_TRACE(c.name);
        const POINT start = WindowTopLeft(window);
        // A press on the clock and a drag of (30, 20): the window follows.
        Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, 60, 50);
        Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 90, 70);
        HandlePosted();
        const POINT dragged = WindowTopLeft(window);
        ASSERT_EQ(dragged.x - start.x, 30) << "the drag moves the window";
        ASSERT_EQ(dragged.y - start.y, 20);
        c.take(window, other);
        HandlePosted();
        // Whatever comes after, the release did not come here: the press is over.
        Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 120, 100);
        HandlePosted();
        const POINT after = WindowTopLeft(window);
        EXPECT_EQ(after.x, dragged.x) << "the window no longer follows the pointer";
        EXPECT_EQ(after.y, dragged.y);
        ReleaseCapture();
        Mouse(window, WM_LBUTTONUP, 0, 120, 100);
        HandlePosted();
    }
    DestroyWindow(other);
}

// The side buttons ("back", "forward": WM_XBUTTON*) do nothing: no press on the clock or on
// "OK", and a left drag goes on through one pressed and released in the middle of it.
TEST(SideButtons, DoNothing)
{
    const HWND window = F_Root->Handle();
    ASSERT_NE(window, nullptr);
    auto side = [&](UINT Message, WORD Button, int X, int Y) {
        const WORD held = Message == WM_XBUTTONDOWN ? (Button == XBUTTON1 ? MK_XBUTTON1 : MK_XBUTTON2) : 0;
        SendMessageW(window, Message, MAKEWPARAM(held, Button), MAKELPARAM(X, Y));
        HandlePosted();
    };
    for (const WORD button : {WORD(XBUTTON1), WORD(XBUTTON2)}) {
        SCOPED_TRACE(button == XBUTTON1 ? "back" : "forward");
        const POINT start = WindowTopLeft(window);
        side(WM_XBUTTONDOWN, button, 60, 50);
        Mouse(window, WM_MOUSEMOVE, button == XBUTTON1 ? MK_XBUTTON1 : MK_XBUTTON2, 90, 70);
        side(WM_XBUTTONUP, button, 90, 70);
        POINT now = WindowTopLeft(window);
        EXPECT_EQ(now.x, start.x) << "no move";
        EXPECT_EQ(now.y, start.y);

        F_Root->N1Click(F_Root->N1);
        ASSERT_TRUE(F_Root->P_Settings->Visible());
        RECT client{};
        GetClientRect(window, &client);
        const int scale = client.right / F_Root->Width();
        const TRect ok = F_Root->B_OK->ClientRectInForm();
        const int x = (ok.Left + 10) * scale;
        const int y = (ok.Top + 10) * scale;
        side(WM_XBUTTONDOWN, button, x, y);
        side(WM_XBUTTONUP, button, x, y);
        EXPECT_TRUE(F_Root->P_Settings->Visible()) << "OK not pressed";
        F_Root->N4Click(F_Root->N4);

        Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, 60, 50);
        Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 90, 70);
        side(WM_XBUTTONDOWN, button, 90, 70);
        side(WM_XBUTTONUP, button, 90, 70);
        // The window has moved by (30, 20) under the pointer, whose place in it is now (60, 50)
        // again; (10, 20) on from there, and let go where the pointer stopped: (60, 50) again in
        // the window, which followed it.
        Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 70, 70);
        Mouse(window, WM_LBUTTONUP, 0, 60, 50);
        HandlePosted();
        now = WindowTopLeft(window);
        EXPECT_EQ(now.x - start.x, 40) << "the left drag went on to its end";
        EXPECT_EQ(now.y - start.y, 40);
        SetWindowPos(window, nullptr, start.x, start.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Where the system shows no taskbar (no shell, one still starting, or Wine outside its virtual
// desktop), the taskbar the program reads is the strip the primary monitor's work area leaves
// out: the window starts in the free bottom-right corner, clear of a panel on any edge or two.
TEST(Placement, WithNoTaskbarShownTheWindowStartsInTheCornerTheWorkAreaLeavesFree)
{
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    if (taskbar && IsWindowVisible(taskbar))
        GTEST_SKIP() << "the system shows its taskbar, which the program reads as it is";
    const int W = GetSystemMetrics(SM_CXSCREEN);
    const int H = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        int left, top, right, bottom; // what panels take off each edge
        int besideRight, aboveBottom; // how far the window keeps from the screen's corner
    } const cases[] = {
        {"no panel", 0, 0, 0, 0, 0, 0},       {"bottom", 0, 0, 0, 40, 0, 40},
        {"right", 0, 0, 60, 0, 60, 0},        {"bottom and right", 0, 0, 60, 40, 60, 40},
        {"top and left", 50, 30, 0, 0, 0, 0}, {"all four", 50, 30, 60, 40, 60, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDesktopForTesting(
            std::vector<TMonitor>{{TRect{0, 0, W, H}, TRect{c.left, c.top, W - c.right, H - c.bottom}}});
        F_Root->FormCreate(F_Root);
        EXPECT_EQ(F_Root->Left(), W - F_Root->Width() - c.besideRight);
        EXPECT_EQ(F_Root->Top(), H - F_Root->Height() - c.aboveBottom);
    }
    SetDesktopForTesting(std::nullopt);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // As the program's manifest declares it: the window is told when its monitor's scale changes.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    Application->Initialize();
    Application->SetMainFormOnTaskBar(false);
    Application->SetTitle("Таймер");
    Application->CreateForm(F_Root);
    F_Root->SetVisible(true);
    return RUN_ALL_TESTS();
}
