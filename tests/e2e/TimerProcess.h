#pragma once
// The built program, started as a user starts it, and stopped at the end of a test.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class TimerProcess
{
  public:
    // Starts the program with the test's environment, changed by `environment` entries of
    // the form NAME=value (an empty value unsets NAME). Standard error goes to a file.
    // `program`, where given, is started in its place (another program a test needs).
    explicit TimerProcess(const std::vector<std::string>& environment = {}, const std::string& program = {});
    ~TimerProcess();
    TimerProcess(const TimerProcess&) = delete;
    TimerProcess& operator=(const TimerProcess&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }
    // The exit status once the program has ended within `limit`; -signal if killed by one.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    [[nodiscard]] bool Running();
    [[nodiscard]] std::string ErrorOutput() const;
    // Resident memory in kilobytes, from /proc.
    [[nodiscard]] long ResidentKb() const;

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string errorFile_;
};
