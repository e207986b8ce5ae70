// The main form's creation, start-up placement and the clock tick.
#include "TF_Root.h"

#include "WinApi.h"
#include "clock/ClockFace.h"

TF_Root* F_Root = nullptr;

DEFINE_CLASS_INFO(TF_Root, TForm, {})

namespace
{
// The time the clock shows. It lives as long as the process and only ever moves on.
ElapsedCounter Elapsed;
} // namespace

TF_Root::TF_Root(TComponent* Owner) : TForm(Owner)
{
    LoadLayout("TF_Root.layout");
    // Screen readers read the clock as the time it shows, when they ask for it.
    SetAccessibleText(I_Canvas_PRoot, [] { return Elapsed.Text(); });
}

// Places the window in the bottom-right corner of the primary screen, above the taskbar,
// and draws the first picture.
void TF_Root::FormCreate(TObject*)
{
    const int W = GetSystemMetrics(SM_CXSCREEN);
    const int H = GetSystemMetrics(SM_CYSCREEN);
    RECT Taskbar{};
    const HWND TaskbarWindow = FindWindowA("Shell_TrayWnd", nullptr);
    const bool HasTaskbar = TaskbarWindow && GetWindowRect(TaskbarWindow, &Taskbar);
    const int T = HasTaskbar ? Taskbar.bottom - Taskbar.top : 0;

    // A taskbar along the right edge keeps the window beside it; one at the top or the left
    // edge leaves the bottom-right corner free. Panels along both the bottom and the right
    // edge meet in the corner: the window goes above the one and beside the other.
    const bool AtBottom = HasTaskbar && Taskbar.top > 0 && Taskbar.bottom >= H;
    const bool AtRight = HasTaskbar && Taskbar.left > 0 && Taskbar.right >= W;
    SetLeft(W - Width() - (AtRight ? Taskbar.right - Taskbar.left : 0));
    SetTop(H - Height() - (AtBottom ? T : 0));
    SetFormStyle(fsStayOnTop);
    TickClock();
}

void TF_Root::FormShow(TObject*)
{
    ShowWindow(Application->Handle(), SW_HIDE);
}

void TF_Root::TickClock()
{
    ::TickClock(*I_Canvas_PRoot->Canvas(), Elapsed);
}

void TF_Root::Timer1Timer(TObject*)
{
    TickClock();
}
