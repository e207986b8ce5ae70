// libFuzzer target: the JPEG loader on any bytes.
#include "jpeg/Jpeg.h"
#include "vcl/SysUtils.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromData(std::span(data, size));
        const auto bitmap = jpeg.ToBitmap();
        if (bitmap->Width() != jpeg.Width())
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
        // Bad data, reported: what is wanted.
    }
    return 0;
}
