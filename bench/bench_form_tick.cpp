// Times a whole tick in the running form on the offscreen platform: TickClock through the
// timer's handler, then the repaint it asks for (the clock's part of the back buffer, put on
// screen).
#include "TF_Root.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

void BM_TickWithRepaint(benchmark::State& state)
{
    F_Root->Timer1->SetEnabled(false); // only the ticks driven here
    for (auto _ : state) {
        F_Root->Timer1Timer(F_Root->Timer1);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TickWithRepaint);

void BM_TickAlone(benchmark::State& state)
{
    F_Root->Timer1->SetEnabled(false);
    for (auto _ : state)
        F_Root->Timer1Timer(F_Root->Timer1);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TickAlone);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->SetTitle("Таймер");
    Application->CreateForm(F_Root);
    F_Root->SetVisible(true);
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Application->Shutdown();
    return 0;
}
