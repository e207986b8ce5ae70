// What the message box is given for each kind of exception a handler or the start-up raises.
#include "SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

namespace
{

struct Case {
    const char* name;
    std::function<void()> raise;
    std::string shown;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class ExceptionText : public testing::TestWithParam<Case>
{
};

TEST_P(ExceptionText, IsWhatTheExceptionSays)
{
    try {
        GetParam().raise();
        FAIL() << "nothing was raised";
    } catch (...) {
        EXPECT_EQ(CurrentExceptionAsOurs().Message(), GetParam().shown);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExceptionText,
    testing::Values(Case{"Ours", [] { throw EOutOfResources("Not enough timers available"); },
                         "Not enough timers available"},
                    Case{"StandardLibrary", [] { throw std::out_of_range("index 7 is past the end"); },
                         "index 7 is past the end"},
                    Case{"OutOfMemory", [] { throw std::bad_alloc(); }, "Недостаточно памяти."},
                    // Nothing to say: the box shows UnknownErrorText instead of an empty line.
                    Case{"NotAnException", [] { throw 42; }, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
