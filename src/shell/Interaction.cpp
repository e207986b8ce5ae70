// What the main form does for the user: window moves, the tray toggle, the panels and exit.
#include "TF_Root.h"

#include "WinApi.h"

namespace
{
// '0' while the application is shown, 's' once minimised from the tray.
char TrayState = '0';
} // namespace

void TF_Root::P_RootMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    ReleaseCapture();
    SendMessageA(F_Root->Handle(), WM_SYSCOMMAND, 0xF012, 0);
}

void TF_Root::TrayIcon1Click(TObject*)
{
    if (TrayState == '0') {
        Application->Minimize();
        ShowWindow(Application->Handle(), SW_HIDE);
        TrayState = 's';
    } else {
        TrayState = '0';
        Application->Restore();
        ShowWindow(Application->Handle(), SW_HIDE);
    }
}

void TF_Root::N1Click(TObject*)
{
    P_Root->SetVisible(false);
    P_Settings->SetVisible(true);
}

void TF_Root::B_OKClick(TObject*)
{
    P_Root->SetVisible(true);
    P_Settings->SetVisible(false);
}

void TF_Root::N4Click(TObject*)
{
    P_Root->SetVisible(true);
    P_Settings->SetVisible(false);
}

void TF_Root::N3Click(TObject*)
{
    F_Root->Close();
}

void TF_Root::N6Click(TObject*)
{
    F_Root->Close();
}
