// A tick of the clock allocates nothing on the heap, once the first has sized its storage.
#include "clock/ClockFace.h"
#include "graphics/Bitmap.h"

#include "support/CountingNew.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

TEST(TickAllocations, ThousandsOfTicksAllocateNothing)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    bitmap.OnChange = [] {};
    ElapsedCounter counter;
    // The first tick sizes the storage that keeps a tick's figures (for drawing them again at
    // a fractional scale); every tick after it reuses that storage.
    TickClock(*bitmap.Canvas(), counter);
    ASSERT_EQ(bitmap.Figures().Count(), 47u);
    const long before = HeapAllocations.load();
    for (int i = 0; i < 20000; ++i)
        TickClock(*bitmap.Canvas(), counter);
    EXPECT_EQ(HeapAllocations.load() - before, 0);
}

TEST(TickAllocations, TheCounterSeesAnAllocation)
{
    // The hook itself works: a vector of pixels is counted.
    const long before = HeapAllocations.load();
    TBitmap bitmap(4, 4);
    EXPECT_GT(HeapAllocations.load() - before, 0);
}

} // namespace
