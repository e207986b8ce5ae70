// The unit tests run the framework's core alone, with no platform beneath it.
#include "Backend.h"
#include "SysUtils.h"

std::unique_ptr<TBackend> CreatePlatformBackend()
{
    throw Exception("the unit tests run without a platform");
}
