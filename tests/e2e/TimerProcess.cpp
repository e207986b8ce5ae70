/*
 * Runs the program under test as a child process and watches it from outside. The constructor
 * builds the environment and command line, then spawns the child with standard error sent to a
 * temporary file that ErrorOutput reads back. Running polls for the exit and stores the status,
 * WaitForExit repeats that poll up to a limit, and the destructor uses both to end the child
 * before removing the file.
 */
#include "TimerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

TimerProcess::TimerProcess(const std::vector<std::string>& environment, const std::string& program)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& change : environment) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
        // "NAME=value" replaces an inherited entry, while "NAME=" or a bare "NAME" only removes
        // it.
        if (change.size() > name.size() + 1)
            env.push_back(change);
    }
    // These pointers lead into env's own strings, so env must not change from here until the
    // spawn.
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    char pattern[] = "/tmp/timer-e2e-stderr-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        throw std::runtime_error("cannot make a file for standard error");
    errorFile_ = pattern;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, 2);
    // TIMER_E2E_PROGRAM, where set, runs another build of the program the same way: the
    // Windows one under Wine ("wine64 build-windows/bin/timer.exe"), words split at spaces.
    std::vector<std::string> words;
    if (!program.empty()) {
        words.push_back(program);
    } else if (const char* other = std::getenv("TIMER_E2E_PROGRAM"); other && *other) {
        std::istringstream split(other);
        for (std::string word; split >> word;)
            words.push_back(word);
    } else {
        words.push_back(TIMER_BINARY);
    }
    const std::string started = words.front();
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int error = posix_spawnp(&pid_, started.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own duplicate as descriptor 2, so the parent's copy can go.
    close(fd);
    if (error != 0)
        throw std::runtime_error("cannot start " + started + ": " + std::strerror(error));
}

TimerProcess::~TimerProcess()
{
    if (Running()) {
        kill(pid_, SIGTERM);
        if (!WaitForExit(std::chrono::milliseconds(2000))) {
            kill(pid_, SIGKILL);
            WaitForExit(std::chrono::milliseconds(2000));
        }
    }
    std::remove(errorFile_.c_str());
}

bool TimerProcess::Running()
{
    // A child can be reaped only once, so the stored status answers every later call.
    if (status_)
        return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        // An exit code is kept as it is and a signal is negated: exit 3 gives 3, SIGTERM gives
        // -15.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        return false;
    }
    return true;
}

std::optional<int> TimerProcess::WaitForExit(std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        // Checked only after a poll, so even a zero limit notices a child that has already ended.
        if (std::chrono::steady_clock::now() > end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

std::string TimerProcess::ErrorOutput() const
{
    std::ifstream in(errorFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long TimerProcess::ResidentKb() const
{
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // A line such as "VmRSS:    5120 kB" yields 5120, as stol skips the leading blanks and stops
    // at the unit; with no such line the result is -1.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}
