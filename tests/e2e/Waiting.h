#pragma once
// Waiting in tests: for a state, polled with a deadline, never a fixed time before a check.
#include <chrono>
#include <functional>

void Sleep(std::chrono::milliseconds ms);
// Polls until `done` answers true or the time is up.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);
