/*
 * Presents a form to screen readers as one COM object whose controls are numbered elements.
 * AnswerGetObject makes the object on the first request and hands it out; from then on readers
 * call its methods, which look the controls up afresh through the form. NotifyAccessibleChanges
 * compares the controls' texts with those it last saw and announces the differences under the same
 * numbers. DisconnectAccessible must run before the form goes, since the object can outlive the
 * window in a reader's hands and holds a plain pointer to the form.
 */
#include "Win32Accessible.h"

#include "Forms.h"
#include "Smooth.h"
#include "Win32Backend.h"

#include <oleacc.h>

// The interfaces' ids come from the headers (__uuidof), not from the import library, where
// MinGW's IID_IAccessible names oleacc.dll's import entry instead of the id.

#include <string>
#include <vector>

namespace
{

// The system's COM and accessibility libraries, loaded when a screen reader first asks for the
// window's object: a program that nobody reads aloud does not load them (they cost about a
// mebibyte and some start-up time).
struct TAccessibilityApi {
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&AccessibleObjectFromWindow) accessibleObjectFromWindow = nullptr;
    decltype(&SysAllocStringLen) sysAllocStringLen = nullptr;
};

// The function's type comes from the caller and is not checked against the library, so it must
// match the name. A missing library and a missing function both give null.
template <typename Function> Function Find(HMODULE Module, const char* Name)
{
    return Module ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(Module, Name)))
                  : nullptr;
}

// Null where the libraries are missing; the window then answers as if it had no object.
const TAccessibilityApi* Api()
{
    // The attempt is made once, and a failure is kept as well: the libraries are not tried again.
    static const TAccessibilityApi* const api = []() -> const TAccessibilityApi* {
        const HMODULE ole32 = LoadLibraryW(L"ole32.dll");
        const HMODULE oleaut32 = LoadLibraryW(L"oleaut32.dll");
        const HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
        static TAccessibilityApi found;
        found.lresultFromObject = Find<decltype(&LresultFromObject)>(oleacc, "LresultFromObject");
        found.accessibleObjectFromWindow =
            Find<decltype(&AccessibleObjectFromWindow)>(oleacc, "AccessibleObjectFromWindow");
        found.sysAllocStringLen = Find<decltype(&SysAllocStringLen)>(oleaut32, "SysAllocStringLen");
        const auto coInitializeEx = Find<decltype(&CoInitializeEx)>(ole32, "CoInitializeEx");
        // All or nothing: whoever has a non-null Api() can call each of its functions without a
        // further check.
        if (!found.lresultFromObject || !found.accessibleObjectFromWindow || !found.sysAllocStringLen ||
            !coInitializeEx)
            return nullptr;
        // The object is handed to readers through COM, in this thread's apartment: the UI
        // thread's, which answers WM_GETOBJECT. Once, for the program's life.
        coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        return &found;
    }();
    return api;
}

// Needs Api() to be non-null, which holds inside the object because AnswerGetObject checks it
// before making one. The length is passed, so an empty text gives an empty string rather than
// null. The reader that receives the string frees it.
BSTR Bstr(const std::string& Text)
{
    const std::wstring wide = Wide(Text);
    return Api()->sysAllocStringLen(wide.data(), UINT(wide.size()));
}

// Only the type is set and nothing is released: an out parameter may hold garbage when it arrives.
void Empty(VARIANT* Variant)
{
    Variant->vt = VT_EMPTY;
}

} // namespace

// The client area's object. The system's reference counting keeps it alive while a reader
// holds it; the window lets go of its own reference as it goes.
class TWin32Accessible : public IAccessible
{
  public:
    // The count starts at 1 for the window that makes the object, so no AddRef follows;
    // DisconnectAccessible gives that reference back.
    TWin32Accessible(TForm& Form, HWND Window) : form_(&Form), window_(Window) {}

    // From here on the methods that need the form answer RPC_E_DISCONNECTED, while the object
    // itself lives until the last Release.
    void Disconnect() { form_ = nullptr; }

    // The texts the children said when last asked: a change is told to readers.
    std::vector<std::string> lastTexts;

    // A control's place in this list plus 1 is its number for readers. The list is built anew at
    // each call, so a number holds only as long as the list keeps its order.
    std::vector<TControl*> Children() const
    {
        return form_ ? AccessibleControls(form_) : std::vector<TControl*>{};
    }

    // ---- IUnknown ----
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override
    {
        if (!Object)
            return E_POINTER;
        if (IsEqualIID(Id, __uuidof(IUnknown)) || IsEqualIID(Id, __uuidof(IDispatch)) ||
            IsEqualIID(Id, __uuidof(IAccessible))) {
            *Object = static_cast<IAccessible*>(this);
            // The caller gets a reference of its own and must release it.
            AddRef();
            return S_OK;
        }
        *Object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local, because references_ no longer exists after the delete.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return ULONG(left);
    }

    // ---- IDispatch: readers use IAccessible's own methods ----
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override
    {
        if (Count)
            *Count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override
    {
        return E_NOTIMPL;
    }

    // ---- IAccessible ----
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override
    {
        if (!Parent)
            return E_POINTER;
        *Parent = nullptr;
        // Checked before window_ is used, since the handle is of no use once the window has gone.
        if (!form_)
            return RPC_E_DISCONNECTED;
        // The window's frame, as the system describes it.
        return Api()->accessibleObjectFromWindow(window_, DWORD(OBJID_WINDOW), __uuidof(IDispatch),
                                                 reinterpret_cast<void**>(Parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* Count) override
    {
        if (!Count)
            return E_POINTER;
        *Count = form_ ? LONG(Children().size()) : 0;
        return form_ ? S_OK : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override
    {
        if (!Object)
            return E_POINTER;
        *Object = nullptr;
        // The children are simple elements of this object, not objects of their own.
        return ControlOf(Child) ? S_FALSE : E_INVALIDARG;
    }
    // The form answers with its caption, a control with its text. A number outside the list is an
    // invalid argument, unlike a form that has gone.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override
    {
        if (!Name)
            return E_POINTER;
        *Name = nullptr;
        if (!form_)
            return RPC_E_DISCONNECTED;
        // The form itself is asked for first: ControlOf gives null for it just as it does for a
        // wrong number.
        if (IsSelf(Child)) {
            *Name = Bstr(form_->Caption());
            return S_OK;
        }
        TControl* control = ControlOf(Child);
        if (!control)
            return E_INVALIDARG;
        *Name = Bstr(control->AccessibleText());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override
    {
        if (!Value)
            return E_POINTER;
        *Value = nullptr;
        if (!form_)
            return RPC_E_DISCONNECTED;
        // Null stands for both the form and a wrong number. The form and the buttons exist but
        // have no value, so they get DISP_E_MEMBERNOTFOUND; a wrong number gets E_INVALIDARG.
        TControl* control = ControlOf(Child);
        // A text's value is what it says (the clock: the time it shows); a button has none.
        if (!control || dynamic_cast<TAdvSmoothButton*>(control))
            return IsSelf(Child) || control ? DISP_E_MEMBERNOTFOUND : E_INVALIDARG;
        *Value = Bstr(control->AccessibleText());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT, BSTR* Text) override { return Nothing(Text); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override
    {
        if (!Role)
            return E_POINTER;
        Empty(Role);
        if (!form_)
            return RPC_E_DISCONNECTED;
        TControl* control = ControlOf(Child);
        // After this check a null control can only mean the form itself, which the lines below
        // rely on.
        if (!IsSelf(Child) && !control)
            return E_INVALIDARG;
        Role->vt = VT_I4;
        Role->lVal = IsSelf(Child)                              ? ROLE_SYSTEM_CLIENT
                     : dynamic_cast<TAdvSmoothButton*>(control) ? ROLE_SYSTEM_PUSHBUTTON
                                                                : ROLE_SYSTEM_STATICTEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override
    {
        if (!State)
            return E_POINTER;
        Empty(State);
        if (!form_)
            return RPC_E_DISCONNECTED;
        TControl* control = ControlOf(Child);
        if (!IsSelf(Child) && !control)
            return E_INVALIDARG;
        // A hidden window hides its controls too, even those whose own Showing() is true.
        const bool shown = IsWindowVisible(window_) && (!control || control->Showing());
        State->vt = VT_I4;
        State->lVal = shown ? 0 : STATE_SYSTEM_INVISIBLE;
        // Buttons are reported as focusable and other controls as read-only; the form gets neither
        // flag.
        if (control && dynamic_cast<TAdvSmoothButton*>(control))
            State->lVal |= STATE_SYSTEM_FOCUSABLE;
        if (control && !dynamic_cast<TAdvSmoothButton*>(control))
            State->lVal |= STATE_SYSTEM_READONLY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* Text) override { return Nothing(Text); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT, LONG* Topic) override
    {
        if (File)
            *File = nullptr;
        if (Topic)
            *Topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* Text) override { return Nothing(Text); }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focus) override
    {
        if (!Focus)
            return E_POINTER;
        Empty(Focus); // nothing in the window takes the keyboard
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selection) override
    {
        if (!Selection)
            return E_POINTER;
        Empty(Selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override
    {
        if (!Action)
            return E_POINTER;
        *Action = nullptr;
        // No check of form_ is needed: ControlOf gives null once disconnected, and the cast of
        // null is null, so the answer is S_FALSE.
        if (dynamic_cast<TAdvSmoothButton*>(ControlOf(Child))) {
            *Action = Bstr("Press");
            return S_OK;
        }
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* Left, LONG* Top, LONG* Width, LONG* Height,
                                          VARIANT Child) override
    {
        if (!Left || !Top || !Width || !Height)
            return E_POINTER;
        if (!form_)
            return RPC_E_DISCONNECTED;
        TControl* control = ControlOf(Child);
        if (!IsSelf(Child) && !control)
            return E_INVALIDARG;
        RECT window{};
        GetWindowRect(window_, &window);
        // The form takes the whole window rectangle, already in screen pixels, so no scale is
        // applied.
        if (!control) {
            *Left = window.left;
            *Top = window.top;
            *Width = window.right - window.left;
            *Height = window.bottom - window.top;
            return S_OK;
        }
        // Form pixels to the screen's: n x n a form pixel at the window's scale.
        const int scale = form_->Peer() ? form_->Peer()->Scale().Rounded() : 1;
        // With the window at 300 and scale 2, a control at form pixel 10 and 40 wide is reported
        // at 300 + 10 * 2 = 320, 80 wide.
        const TRect r = control->ClientRectInForm();
        *Left = window.left + r.Left * scale;
        *Top = window.top + r.Top * scale;
        *Width = r.Width() * scale;
        *Height = r.Height() * scale;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG, VARIANT, VARIANT* End) override
    {
        if (End)
            Empty(End);
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG X, LONG Y, VARIANT* Child) override
    {
        if (!Child)
            return E_POINTER;
        Empty(Child);
        if (!form_)
            return RPC_E_DISCONNECTED;
        RECT window{};
        GetWindowRect(window_, &window);
        // The right and bottom edges are already outside. Points left of or above the window end
        // here too, so the divisions below never see a negative number.
        if (X < window.left || X >= window.right || Y < window.top || Y >= window.bottom)
            return S_FALSE;
        const int scale = form_->Peer() ? form_->Peer()->Scale().Rounded() : 1;
        // The reverse of accLocation: screen 321 in a window at 300 with scale 2 is form pixel 21
        // / 2 = 10.
        const TPoint at{(X - window.left) / scale, (Y - window.top) / scale};
        Child->vt = VT_I4;
        // The form is the answer where no shown control holds the point.
        Child->lVal = CHILDID_SELF;
        const std::vector<TControl*> children = Children();
        // The search does not stop at the first hit, so where controls overlap the later one in
        // the list wins.
        for (std::size_t i = 0; i < children.size(); ++i)
            if (children[i]->Showing() && children[i]->ClientRectInForm().Contains(at))
                Child->lVal = LONG(i + 1);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override
    {
        if (!form_)
            return RPC_E_DISCONNECTED;
        // The form, a text and a wrong number all come out null here: only buttons have an action.
        auto* button = dynamic_cast<TAdvSmoothButton*>(ControlOf(Child));
        if (!button)
            return DISP_E_MEMBERNOTFOUND;
        if (!button->Showing())
            return E_FAIL; // a hidden button is not pressed
        // The click runs through CallFromPlatform, as the application window's handlers do, and no
        // member is touched after it.
        CallFromPlatform([button] { button->Click(); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

  private:
    // Private, so that the object can only end through Release and cannot be made on the stack.
    virtual ~TWin32Accessible() = default;

    static bool IsSelf(const VARIANT& Child) { return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF; }
    // Numbers start at 1, since 0 is the form itself: with three children 3 gives index 2, while 4
    // gives null. The sign is checked before the cast to an unsigned type, where a negative number
    // would become huge.
    TControl* ControlOf(const VARIANT& Child) const
    {
        if (!form_ || Child.vt != VT_I4 || Child.lVal <= 0)
            return nullptr;
        const std::vector<TControl*> children = Children();
        return std::size_t(Child.lVal) <= children.size() ? children[std::size_t(Child.lVal - 1)] : nullptr;
    }
    // The answer for texts the object does not have: a null string and S_FALSE, which is not an
    // error.
    static HRESULT Nothing(BSTR* Text)
    {
        if (!Text)
            return E_POINTER;
        *Text = nullptr;
        return S_FALSE;
    }

    // Not owned; null once the window has disconnected.
    TForm* form_;
    HWND window_;
    LONG references_ = 1; // the window's own
};

LRESULT AnswerGetObject(TWin32Accessible*& Accessible, TForm& Form, HWND Window, WPARAM W, LPARAM L)
{
    // Only the low 32 bits of L hold the object's number. OBJID_CLIENT is negative, so without the
    // cast a 64-bit L that was not sign-extended would not match it.
    if (static_cast<LONG>(L) != OBJID_CLIENT || !Api())
        return 0;
    // Kept in the window's own pointer, so later requests get the same object and its lastTexts
    // carry on.
    if (!Accessible)
        Accessible = new TWin32Accessible(Form, Window);
    // The system takes the references it needs; the window's own is not given away here.
    return Api()->lresultFromObject(__uuidof(IAccessible), W, Accessible);
}

void DisconnectAccessible(TWin32Accessible*& Accessible)
{
    if (!Accessible)
        return;
    // The form is let go first, because Release may delete the object. The pointer is then
    // cleared, which makes a second call do nothing.
    Accessible->Disconnect();
    Accessible->Release();
    Accessible = nullptr;
}

void NotifyAccessibleChanges(TWin32Accessible* Accessible, HWND Window)
{
    // Nobody listens: nothing is worked out.
    if (!Accessible || !IsWinEventHookInstalled(EVENT_OBJECT_VALUECHANGE))
        return;
    // Empty after a disconnect, in which case nothing is announced.
    const std::vector<TControl*> children = Accessible->Children();
    std::vector<std::string>& last = Accessible->lastTexts;
    // New places start with an empty text, so at the first run each shown control with something
    // to say is announced. Texts are matched by place: when a control leaves the list, those after
    // it are compared with their neighbours' old texts.
    last.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        std::string text = children[i]->AccessibleText();
        if (text == last[i])
            continue;
        // Stored even for a hidden control, whose change is not announced; showing it later with
        // the same text announces nothing either.
        last[i] = std::move(text);
        if (children[i]->Showing())
            NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Window, OBJID_CLIENT, LONG(i + 1));
    }
}
