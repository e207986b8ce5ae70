// A pointer for tests on a Wayland desktop with no input devices: a virtual pointer
// (wlr-virtual-pointer), or on KWin its fake input (org_kde_kwin_fake_input, which KWin lets
// in with KWIN_WAYLAND_NO_PERMISSION_CHECKS), driven by lines on standard input, one per step:
//   move X Y       the pointer to (X, Y) of the output, in its logical pixels
//   push DX DY     the pointer's own way by (DX, DY), as a mouse moves it: relative motion, which
//                  goes on where the cursor stops at the output's edge (virtual pointer only)
//   down BUTTON    press left, right or middle
//   up BUTTON      release it
//   clock MS       the device's clock reads MS now (a clock of its own, or one about to wrap)
// Each step reaches the compositor before the next line is read. The device lasts as long as
// this program, so a drag can span many lines.
#include "wayland-fake-input-client-protocol.h"
#include "wayland-wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct TOutput {
    int width = 0;
    int height = 0;
    int scale = 1;
};

struct TGlobals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
    org_kde_kwin_fake_input* fakeInput = nullptr;
    std::vector<TOutput*> outputs;
};

void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t)
{
    auto* output = static_cast<TOutput*>(data);
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        output->width = width;
        output->height = height;
    }
}
void OutputGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                    int32_t)
{
}
void OutputDone(void*, wl_output*) {}
void OutputScale(void* data, wl_output*, int32_t scale)
{
    static_cast<TOutput*>(data)->scale = std::max(1, scale);
}
void OutputText(void*, wl_output*, const char*) {}
const wl_output_listener OutputListener = {&OutputGeometry, &OutputMode, &OutputDone,
                                           &OutputScale,    &OutputText, &OutputText};

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    auto* globals = static_cast<TGlobals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        globals->fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3));
    else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto* output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        globals->outputs.push_back(new TOutput);
        wl_output_add_listener(output, &OutputListener, globals->outputs.back());
    }
}
void Removed(void*, wl_registry*, uint32_t) {}
const wl_registry_listener RegistryListener = {&Announced, &Removed};

// The device's clock, in milliseconds: its own, as every device's is, wrapping after 2^32.
// Each step is a millisecond later than the one before at least, as a hand's steps are: a
// step's time tells it from the others.
uint32_t clockShift = 0;
uint32_t lastTime = 0;

uint32_t Now()
{
    using namespace std::chrono;
    uint32_t now =
        uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) + clockShift;
    if (int32_t(now - lastTime) <= 0)
        now = lastTime + 1;
    // 0 is the time compositors give motion of their own; a device's step never has it here.
    if (now == 0)
        now = 1;
    lastTime = now;
    return now;
}

// The next step at Time, and the clock counting on from there.
void SetClock(uint32_t time)
{
    using namespace std::chrono;
    clockShift = time - uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    lastTime = time - 1;
}

uint32_t ButtonCode(const std::string& name)
{
    if (name == "right")
        return BTN_RIGHT;
    if (name == "middle")
        return BTN_MIDDLE;
    return BTN_LEFT;
}
} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_pointer: no Wayland display\n");
        return 1;
    }
    TGlobals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);
    if ((!globals.manager || !globals.seat) && !globals.fakeInput) {
        std::fprintf(stderr, "wayland_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    // The outputs' layout in logical pixels is what absolute steps span: one output's mode over
    // its scale, or, with several, what TIMER_E2E_POINTER_EXTENT ("WIDTHxHEIGHT") says (sway
    // tells no client where its outputs lie but through xdg-output).
    int extentX = 0;
    int extentY = 0;
    if (const char* extent = std::getenv("TIMER_E2E_POINTER_EXTENT"); extent && *extent) {
        std::sscanf(extent, "%dx%d", &extentX, &extentY);
    } else if (!globals.outputs.empty()) {
        const TOutput* output = globals.outputs.front();
        extentX = output->width / output->scale;
        extentY = output->height / output->scale;
    }
    if (extentX <= 0 || extentY <= 0) {
        std::fprintf(stderr, "wayland_pointer: no output\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        globals.manager && globals.seat
            ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat)
            : nullptr;
    if (!pointer)
        org_kde_kwin_fake_input_authenticate(globals.fakeInput, "wayland_pointer", "end-to-end tests");
    wl_display_roundtrip(display);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string step;
        words >> step;
        if (step == "clock") {
            uint32_t time = 0;
            words >> time;
            SetClock(time);
            continue;
        }
        if (step == "move") {
            int x = 0;
            int y = 0;
            words >> x >> y;
            if (pointer)
                zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), uint32_t(x), uint32_t(y),
                                                        uint32_t(extentX), uint32_t(extentY));
            else
                org_kde_kwin_fake_input_pointer_motion_absolute(globals.fakeInput, wl_fixed_from_int(x),
                                                                wl_fixed_from_int(y));
        } else if (step == "push" && pointer) {
            int dx = 0;
            int dy = 0;
            words >> dx >> dy;
            zwlr_virtual_pointer_v1_motion(pointer, Now(), wl_fixed_from_int(dx), wl_fixed_from_int(dy));
        } else if (step == "down" || step == "up") {
            std::string button;
            words >> button;
            const uint32_t state =
                step == "down" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
            if (pointer)
                zwlr_virtual_pointer_v1_button(pointer, Now(), ButtonCode(button), state);
            else
                org_kde_kwin_fake_input_button(globals.fakeInput, ButtonCode(button), state);
        } else {
            continue;
        }
        if (pointer)
            zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0)
            return 1;
    }
    if (pointer)
        zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
