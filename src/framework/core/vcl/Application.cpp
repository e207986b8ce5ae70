#include "Application.h"

#include <cstdio>

namespace
{
TApplication application;
} // namespace

TApplication* const Application = &application;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    // Reached only at exit, when the platform's own statics may already be gone: what is
    // left is for the operating system to reclaim, not for a destructor to touch.
    for (auto& form : forms_)
        (void)form.release();
    (void)backend_.release();
}

void TApplication::Shutdown()
{
    forms_.clear();
    backend_.reset();
}

void TApplication::Initialize()
{
    if (backend_)
        return;
    backend_ = CreatePlatformBackend();
    if (!title_.empty())
        backend_->SetTitle(title_);
}

void TApplication::SetTitle(const std::string& Title)
{
    title_ = Title;
    if (backend_)
        backend_->SetTitle(Title);
}

TForm* TApplication::Adopt(std::unique_ptr<TForm> Form)
{
    forms_.push_back(std::move(Form));
    return forms_.back().get();
}

void TApplication::Run()
{
    TForm* main = MainForm();
    if (!backend_ || !main || terminated_)
        return;
    main->SetVisible(true);
    backend_->Run();
    Shutdown();
}

void TApplication::Terminate()
{
    terminated_ = true;
    if (backend_)
        backend_->Quit();
}

void TApplication::FormClosed(TForm* Form)
{
    if (Form == MainForm())
        Terminate();
}

void TApplication::Minimize()
{
    for (const auto& form : forms_)
        if (TWindowPeer* peer = form->Peer(); peer && peer->Showing())
            peer->Hide();
}

void TApplication::Restore()
{
    for (const auto& form : forms_)
        if (TWindowPeer* peer = form->Peer(); peer && form->Visible() && !peer->Showing()) {
            peer->Show();
            peer->Raise();
        }
}

HWND TApplication::Handle()
{
    return backend_ ? backend_->ApplicationHandle() : nullptr;
}

void TApplication::ShowException(const Exception& E)
{
    if (OnException) {
        OnException(E);
        return;
    }
    // An empty box tells the user nothing: say at least that something failed.
    const std::string& text = E.Message().empty() ? std::string(UnknownErrorText) : E.Message();
    if (!backend_) { // no display: nowhere to show a box
        std::fprintf(stderr, "%s: %s\n", title_.empty() ? "timer" : title_.c_str(), text.c_str());
        return;
    }
    backend_->ShowMessage(title_, text);
}

// What an event handler let escape (Events.h): shown, and the program goes on.
void HandleCurrentException() noexcept
{
    Application->ShowException(CurrentExceptionAsOurs());
}
