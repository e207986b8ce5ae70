/*
 * Polls a condition about every 5 ms against a steady-clock deadline, asking it before looking at
 * the time, so at least once.
 */
#include "Waiting.h"

#include <thread>

void Sleep(std::chrono::milliseconds ms)
{
    std::this_thread::sleep_for(ms);
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Sleep(std::chrono::milliseconds(5));
    }
    return true;
}
