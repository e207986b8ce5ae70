// libFuzzer target: the JPEG loader on any bytes.
#include "jpeg/Jpeg.h"
#include "vcl/SysUtils.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromData(std::span(data, size));
        const int width = jpeg.Width();
        const auto bitmap = jpeg.TakeBitmap();
        if (!bitmap || bitmap->Width() != width)
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
        // Bad data, reported: what is wanted.
    }
    return 0;
}
