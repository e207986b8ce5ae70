// close_as_restart_manager: asks every clock window to close the way the Restart Manager asks a
// program that holds a file an installer replaces: WM_QUERYENDSESSION, then WM_ENDSESSION, both
// with ENDSESSION_CLOSEAPP. Wine's Restart Manager does nothing, so the installer's test sends
// them itself. Exits with 1 if no window was found or one said no.
#include <windows.h>

int main()
{
    int asked = 0;
    while (HWND window = FindWindowW(L"TForm", L"Таймер")) {
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000,
                                 &answer) ||
            !answer)
            return 1;
        SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_CLOSEAPP, SMTO_ABORTIFHUNG, 5000,
                            nullptr);
        if (++asked == 10)
            return 1; // a window that stays
        Sleep(200);
    }
    return asked ? 0 : 1;
}
