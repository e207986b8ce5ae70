// Times one tick of the clock (wipe, four dots, 42 segments) on our canvas, the same figures
// drawn by QPainter into a QImage with anti-aliasing off, and a plain fill of the 256 x 82
// pixels, so that the ratios show in one run; and a tick drawn again at a fractional scale.
#include "clock/ClockFace.h"
#include "clock/DrawDigit.h"
#include "graphics/Bitmap.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace
{

void BM_TickClock(benchmark::State& state)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    ElapsedCounter counter;
    for (auto _ : state) {
        TickClock(*bitmap.Canvas(), counter);
        benchmark::DoNotOptimize(std::as_const(bitmap).Bits().data());
    }
}
BENCHMARK(BM_TickClock);

// A tick, then its picture drawn again from its figures at 1.5, as a Wayland compositor that
// scales by 1.5 has it shown.
void BM_TickDrawnAtOneAndAHalf(benchmark::State& state)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    constexpr TScale scale{180};
    TBitmap scaled(scale.Px(ClockWidth), scale.Px(ClockHeight));
    std::unique_ptr<TBitmap> scratch;
    ElapsedCounter counter;
    for (auto _ : state) {
        TickClock(*bitmap.Canvas(), counter);
        bitmap.Figures().DrawScaled(scaled, scale, scratch);
        benchmark::DoNotOptimize(std::as_const(scaled).Bits().data());
    }
}
BENCHMARK(BM_TickDrawnAtOneAndAHalf);

void BM_QPainterEquivalent(benchmark::State& state)
{
    QImage image(ClockWidth, ClockHeight, QImage::Format_RGB32);
    const QColor yellow(255, 255, 0);
    ElapsedCounter counter;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(yellow);
        painter.setBrush(yellow);
        painter.drawRect(0, 0, ClockWidth - 1, ClockHeight - 1);
        counter.Advance();
        painter.setPen(Qt::black);
        painter.setBrush(Qt::black);
        for (const auto& [x, y] :
             {std::pair{80, 20}, std::pair{80, 45}, std::pair{165, 20}, std::pair{165, 45}})
            painter.drawEllipse(x, y, 9, 9);
        const int digits[] = {counter.SecUnits, counter.SecTens,   counter.MinUnits,
                              counter.MinTens,  counter.HourUnits, counter.HourTens};
        const int xs[] = {215, 180, 130, 95, 45, 10};
        painter.setPen(yellow);
        for (int d = 0; d < 6; ++d)
            for (const Segment& segment : SegmentTable) {
                const bool lit =
                    std::find(segment.LitFor, segment.LitFor + 10, '0' + digits[d]) != segment.LitFor + 10;
                painter.setBrush(lit ? Qt::black : yellow);
                QPolygon polygon;
                for (const TPoint p : segment.Points)
                    polygon << QPoint(xs[d] + p.x, 10 + p.y);
                painter.drawPolygon(polygon, Qt::OddEvenFill);
            }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QPainterEquivalent);

void BM_PlainFill(benchmark::State& state)
{
    TBitmap bitmap(ClockWidth, ClockHeight);
    const std::uint32_t yellow = TBitmap::ToRgb32(clYellow);
    for (auto _ : state) {
        std::fill(bitmap.Bits().begin(), bitmap.Bits().end(), yellow);
        benchmark::DoNotOptimize(bitmap.Bits().data());
    }
}
BENCHMARK(BM_PlainFill);

} // namespace

BENCHMARK_MAIN();
