// The clock tick inside the running form: what it repaints, what it allocates, how it keeps
// time, and a hundred hours of it.
#include "GuiSupport.h"

#include <QPaintEvent>

#include "support/CountingNew.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{

// Records the rectangles that a widget is asked to paint.
class PaintLog : public QObject
{
  public:
    explicit PaintLog(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintLog() override { widget_->removeEventFilter(this); }
    std::vector<QRect> rects;

  protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }

  private:
    QWidget* widget_;
};

void Flush()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class Tick : public testing::Test
{
  protected:
    void SetUp() override
    {
        F_Root->B_OKClick(F_Root);
        if (!WindowShown())
            F_Root->TrayIcon1Click(F_Root->TrayIcon1);
        Flush();
    }
};

TEST_F(Tick, RepaintsTheClockImageAloneAndReusesThePanelBackground)
{
    PaintLog window(Window());
    for (int i = 0; i < 3; ++i) {
        F_Root->Timer1Timer(F_Root->Timer1);
        Flush();
    }
    ASSERT_FALSE(window.rects.empty());
    const TRect clock = F_Root->I_Canvas_PRoot->ClientRectInForm();
    for (const QRect& r : window.rects)
        EXPECT_EQ(r, QRect(clock.Left, clock.Top, clock.Width(), clock.Height()))
            << "the window repaints only the clock";
    // The panel's gradient is kept: painting the whole form again makes no new picture of it,
    // and allocates nothing; a change of the panel's size makes one anew.
    const TRect whole = TRect::FromSize(0, 0, F_Root->Width(), F_Root->Height());
    TAdvSmoothPanel* panel = F_Root->P_Root;
    const int renders = panel->Renders();
    const long before = HeapAllocations.load();
    (void)F_Root->PaintBuffer(whole);
    EXPECT_EQ(HeapAllocations.load() - before, 0) << "painting the whole form again allocates";
    EXPECT_EQ(panel->Renders(), renders) << "the gradient is drawn again";
    panel->SetBounds(panel->Left(), panel->Top(), panel->Width() - 1, panel->Height());
    panel->SetBounds(panel->Left(), panel->Top(), panel->Width() + 1, panel->Height());
    (void)F_Root->PaintBuffer(whole);
    EXPECT_EQ(panel->Renders(), renders + 1) << "a panel of another size keeps its old picture";
}

TEST_F(Tick, DrawingATickAllocatesNothing)
{
    // Ticks as the running program has them: each one followed by its repaint. The toolkit
    // allocates to queue a repaint request; measured here on the clock image itself, the
    // tick may cost exactly that and nothing more: painting the back buffer allocates nothing.
    const TRect clock = F_Root->I_Canvas_PRoot->ClientRectInForm();
    Flush();
    long request = HeapAllocations.load();
    Window()->update(clock.Left, clock.Top, clock.Width(), clock.Height());
    request = HeapAllocations.load() - request;
    Flush();

    long inTicks = 0;
    for (int i = 0; i < 100; ++i) {
        const long before = HeapAllocations.load();
        F_Root->Timer1Timer(F_Root->Timer1);
        inTicks += HeapAllocations.load() - before;
        Flush();
    }
    EXPECT_EQ(inTicks, 100 * request)
        << "allocations in 100 ticks, with a repaint request costing " << request;
    // With no repaint between them, the request is queued once and the drawing adds nothing.
    const long before = HeapAllocations.load();
    for (int i = 0; i < 1000; ++i)
        F_Root->Timer1Timer(F_Root->Timer1);
    EXPECT_EQ(HeapAllocations.load() - before, request) << "1000 ticks with one repaint request between them";
    Flush();
    // Painting the clock's part of the back buffer again, as each repaint does.
    const long painting = HeapAllocations.load();
    for (int i = 0; i < 100; ++i) {
        F_Root->Timer1Timer(F_Root->Timer1);
        (void)F_Root->PaintBuffer(clock);
    }
    EXPECT_EQ(HeapAllocations.load() - painting, request) << "100 ticks painted into the back buffer";
    Flush();
}

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

TEST_F(Tick, AHundredHoursOfTicksWrapAroundWithoutGrowing)
{
    F_Root->Timer1->SetEnabled(false); // only the ticks driven here
    const std::string start = ClockText(*F_Root->I_Canvas_PRoot);
    // Warm up, so that the toolkit's caches are in place before measuring.
    for (int i = 0; i < 3600; ++i) {
        F_Root->Timer1Timer(F_Root->Timer1);
        if (i % 100 == 0)
            Flush();
    }
    const long residentBefore = ResidentKb();
    for (int i = 3600; i < 360000; ++i) {
        F_Root->Timer1Timer(F_Root->Timer1);
        if (i % 100 == 0)
            Flush();
    }
    Flush();
    EXPECT_EQ(ClockText(*F_Root->I_Canvas_PRoot), start) << "a full period brings the display back";
    F_Root->Timer1Timer(F_Root->Timer1);
    EXPECT_NE(ClockText(*F_Root->I_Canvas_PRoot), start);
    const long growth = ResidentKb() - residentBefore;
    EXPECT_LT(growth, 256) << "resident memory grew by " << growth << " KiB";
    F_Root->Timer1->SetEnabled(true);
}

TEST(TimerGrid, AStallDeliversOneEventAndTheNextStaysOnTheGrid)
{
    using Clock = std::chrono::steady_clock;
    TTimer timer(nullptr);
    timer.SetInterval(200);
    std::vector<Clock::time_point> events;
    const Clock::time_point t0 = Clock::now();
    timer.SetOnTimer(TNotifyEvent([&](TObject*) {
        events.push_back(Clock::now());
        if (events.size() == 1) // hold the loop up past four more deadlines
            std::this_thread::sleep_until(t0 + std::chrono::milliseconds(1100));
    }));
    ASSERT_TRUE(ProcessUntil([&] { return events.size() >= 3; }, 3000));
    const auto ms = [&](std::size_t i) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(events[i] - t0).count();
    };
    EXPECT_GE(ms(1), 1100) << "one late event once the loop is free";
    EXPECT_GE(ms(2) - ms(1), 50) << "not a burst of the missed ones";
    EXPECT_GE(ms(2), 1200) << "the next deadline on the grid";
    EXPECT_LT(ms(2), 1290) << "is not pushed back by the late one";
}

} // namespace
