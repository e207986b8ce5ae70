#pragma once
// What the end-to-end tests share: the desktop, the program, and its window once shown.
#include "TimerProcess.h"
#include "X11Desktop.h"

#include <chrono>
#include <optional>

// The program's window once it is on screen, or nothing after five seconds.
inline std::optional<WindowInfo> WaitForTimerWindow(X11Desktop& desktop, TimerProcess& timer)
{
    std::optional<WindowInfo> info;
    WaitFor(
        [&] {
            const auto windows = desktop.ClientWindows(timer.Pid());
            if (windows.empty())
                return false;
            info = desktop.Info(windows.front());
            return info && info->viewable;
        },
        std::chrono::seconds(5));
    if (info && info->viewable)
        Sleep(std::chrono::milliseconds(100)); // let the first paint reach the screen
    return info && info->viewable ? info : std::nullopt;
}
