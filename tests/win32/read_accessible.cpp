// read_accessible: reads the program's window as a screen reader does, through MSAA: the
// window's accessible object (WM_GETOBJECT, from another process), its name and each child's
// role, name, value, state and default action, one line each. The end-to-end tests run it
// under Wine.
//   read_accessible                 the window and its children
//   read_accessible press NAME      also does the default action of the child named NAME
//   read_accessible listen SECONDS  also counts the value changes the window tells of meanwhile
#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// A null text becomes "(none)", which keeps a missing name apart from an empty one in the output.
std::string Utf8(const wchar_t* Text)
{
    if (!Text)
        return "(none)";
    const int n = WideCharToMultiByte(CP_UTF8, 0, Text, -1, nullptr, 0, nullptr, nullptr);
    // The length of -1 makes the count include the terminator: "ab" gives n = 3 and a string of 2.
    // The second call then writes its final zero onto the string's own terminator. A failed count
    // of 0 yields an empty string.
    std::string text(std::size_t(n > 0 ? n - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Text, -1, text.data(), n, nullptr, nullptr);
    return text;
}

// Takes over a BSTR that the accessible object handed out and frees it, so the caller must not use
// it again. SysFreeString accepts null.
std::string Take(BSTR Text)
{
    std::string text = Utf8(Text);
    SysFreeString(Text);
    return text;
}

const char* RoleName(long Role)
{
    switch (Role) {
    case ROLE_SYSTEM_CLIENT:
        return "client";
    case ROLE_SYSTEM_STATICTEXT:
        return "text";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "button";
    default:
        return "other";
    }
}

// These are globals because a WinEvent callback has no parameter through which main could pass its
// own data.
HWND target = nullptr;
int valueChanges = 0;

// The hook covers the whole process, so events of its other windows and objects are dropped here.
// The child's number is not looked at: a change in any child of the client area counts.
void CALLBACK Heard(HWINEVENTHOOK, DWORD, HWND Window, LONG Object, LONG, DWORD, DWORD)
{
    if (Window == target && Object == OBJID_CLIENT)
        ++valueChanges;
}

} // namespace

// The window and its children are always printed first; "press" acts inside that loop and "listen"
// starts after it. The exit code is 1 without a window or accessible object, or when the default
// action fails.
int main(int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    target = FindWindowW(L"TForm", nullptr);
    if (!target) {
        std::printf("no window\n");
        return 1;
    }
    IAccessible* window = nullptr;
    const HRESULT found = AccessibleObjectFromWindow(target, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&window));
    if (FAILED(found) || !window) {
        // The raw reply to WM_GETOBJECT is printed too, which helps tell a window that does not
        // answer from a reply that could not be turned into an object.
        std::printf("no accessible object (0x%08lx, WM_GETOBJECT 0x%llx)\n",
                    static_cast<unsigned long>(found),
                    static_cast<unsigned long long>(SendMessageW(target, WM_GETOBJECT, 0, OBJID_CLIENT)));
        return 1;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    VARIANT role{};
    window->get_accName(self, &name);
    window->get_accRole(self, &role);
    std::printf("window \"%s\" %s\n", Take(name).c_str(), RoleName(role.lVal));
    long count = 0;
    window->get_accChildCount(&count);
    int status = 0;
    // Child numbers start at 1, because 0 is CHILDID_SELF, the window's own object read above.
    for (long i = 1; i <= count; ++i) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = i;
        BSTR childName = nullptr;
        BSTR value = nullptr;
        BSTR action = nullptr;
        VARIANT childRole{};
        VARIANT state{};
        window->get_accName(child, &childName);
        window->get_accRole(child, &childRole);
        window->get_accState(child, &state);
        // Compared with S_OK and not tested with SUCCEEDED, since S_FALSE is also a success code
        // but means that there is nothing to report.
        const bool hasValue = window->get_accValue(child, &value) == S_OK;
        const bool hasAction = window->get_accDefaultAction(child, &action) == S_OK;
        // Kept as a string because it is used twice, for printing and for the comparison with
        // NAME, while Take has already freed the BSTR.
        const std::string named = Take(childName);
        std::printf("child %ld %s \"%s\"", i, RoleName(childRole.lVal), named.c_str());
        if (hasValue)
            std::printf(" value \"%s\"", Take(value).c_str());
        if (hasAction)
            std::printf(" action \"%s\"", Take(action).c_str());
        std::printf(" %s\n", (state.lVal & STATE_SYSTEM_INVISIBLE) ? "invisible" : "shown");
        // The child's line is printed before its action runs, so it shows the state before the
        // press, while later children are read after it.
        if (argc == 3 && std::strcmp(argv[1], "press") == 0 && named == argv[2]) {
            const HRESULT done = window->accDoDefaultAction(child);
            std::printf("pressed: %s\n", SUCCEEDED(done) ? "yes" : "no");
            status = SUCCEEDED(done) ? 0 : 1;
        }
    }
    if (argc == 3 && std::strcmp(argv[1], "listen") == 0) {
        DWORD process = 0;
        GetWindowThreadProcessId(target, &process);
        // The same event as lowest and highest limits the hook to value changes. Out of context,
        // Heard runs on this thread and only while it fetches messages, so the counter needs no
        // lock.
        const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE,
                                                   nullptr, &Heard, process, 0, WINEVENT_OUTOFCONTEXT);
        const DWORD end = GetTickCount() + DWORD(std::atoi(argv[2]) * 1000);
        while (GetTickCount() < end) {
            // The wait ends after 50 ms even without a message, so that the loop gets to check its
            // deadline.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        UnhookWinEvent(hook);
        std::printf("value changes %d\n", valueChanges);
    }
    // The interface has to be released before COM is shut down on this thread.
    window->Release();
    CoUninitialize();
    std::fflush(stdout);
    return status;
}
