#pragma once
// Counts the program's heap allocations: a test binary that links CountingNew.cpp has every
// operator new counted here.
#include <atomic>

extern std::atomic<long> HeapAllocations;
