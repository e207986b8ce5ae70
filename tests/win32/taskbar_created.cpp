// taskbar_created: tells every top-level window that the taskbar was created, as Explorer does
// when it starts again. The end-to-end tests use it under Wine, whose explorer does not.
#include <windows.h>

int main()
{
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message != 0 && SendNotifyMessageW(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
}
