#include "CountingNew.h"

#include <cstdlib>
#include <new>

std::atomic<long> HeapAllocations{0};

// Every form of new and delete but the over-aligned ones, each on malloc and free: a form left
// to the runtime (a sanitizer's, for one) would hand out memory that one of ours then frees.
// The over-aligned forms are the runtime's, new and delete alike (nothing here is
// over-aligned; Windows' runtime has no aligned_alloc).
namespace
{
void* Allocate(std::size_t size)
{
    ++HeapAllocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* OrThrow(void* p)
{
    if (!p)
        throw std::bad_alloc();
    return p;
}
} // namespace

void* operator new(std::size_t size)
{
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size)
{
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
