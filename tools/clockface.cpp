// clockface N: writes the 256 x 82 clock picture after N ticks from the start as a binary PPM.
#include "clock/ClockFace.h"
#include "graphics/Bitmap.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace
{
constexpr long long MaxTicks = 100'000'000;

bool ParseTicks(std::string_view text, long long& ticks)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    return error == std::errc{} && end == text.data() + text.size() && ticks >= 1 && ticks <= MaxTicks;
}
} // namespace

int main(int argc, char* argv[])
{
    long long ticks = 0;
    if (argc != 2 || !ParseTicks(argv[1], ticks)) {
        std::fprintf(stderr, "usage: clockface N  (N, the number of ticks, a whole number from 1 to %lld)\n",
                     MaxTicks);
        return 2;
    }
    TBitmap bitmap(ClockWidth, ClockHeight);
    ElapsedCounter counter;
    // Every tick wipes and redraws the whole picture, so only the last one needs drawing.
    for (long long i = 1; i < ticks; ++i)
        counter.Advance();
    TickClock(*bitmap.Canvas(), counter);

    std::printf("P6\n%d %d\n255\n", bitmap.Width(), bitmap.Height());
    for (const std::uint32_t pixel : bitmap.Bits()) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                      static_cast<unsigned char>(pixel >> 8),
                                      static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, 3, stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
