#include "CountingNew.h"

#include <cstdlib>
#include <new>

std::atomic<long> HeapAllocations{0};

void* operator new(std::size_t size)
{
    ++HeapAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
