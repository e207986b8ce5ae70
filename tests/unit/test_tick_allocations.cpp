// One tick of the clock allocates nothing on the heap.
#include "clock/ClockFace.h"
#include "graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(TickAllocations, ThousandsOfTicksAllocateNothing)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    bitmap.OnChange = [] {};
    ElapsedCounter counter;
    const long before = allocations.load();
    for (int i = 0; i < 20000; ++i)
        TickClock(*bitmap.Canvas(), counter);
    EXPECT_EQ(allocations.load() - before, 0);
}

TEST(TickAllocations, TheCounterSeesAnAllocation)
{
    // The hook itself works: a vector of pixels is counted.
    const long before = allocations.load();
    TBitmap bitmap(4, 4);
    EXPECT_GT(allocations.load() - before, 0);
}

} // namespace
