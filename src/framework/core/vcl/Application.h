#pragma once
// TApplication, the program's application object: it starts the platform's back end, owns
// the forms, runs the loop and shows what went wrong.
#include "Backend.h"
#include "Forms.h"
#include "SysUtils.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication
{
  public:
    TApplication();
    ~TApplication();

    // Starts the platform's back end. Throws an Exception, with a message a user can act on,
    // when there is no display to show windows on.
    void Initialize();
    [[nodiscard]] bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool OnTaskBar) { mainFormOnTaskBar_ = OnTaskBar; }
    [[nodiscard]] const std::string& Title() const { return title_; }
    void SetTitle(const std::string& Title);
    // The platform, once initialized; nullptr before.
    [[nodiscard]] TBackend* Backend() const { return backend_.get(); }

    // Creates a form owned by the application: loads its layout, runs OnCreate (Reference is
    // set by then), and makes its window. The first form created is the main form.
    template <typename FormClass> void CreateForm(FormClass*& Reference)
    {
        auto form = std::make_unique<FormClass>(nullptr);
        Reference = form.get();
        TForm* adopted = Adopt(std::move(form));
        adopted->AfterConstruction();
        (void)adopted->Handle();
    }
    [[nodiscard]] TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

    // Shows the main form and runs the loop until it closes; then destroys the forms and the
    // back end.
    void Run();
    void Terminate();
    // Takes the program's windows off the screen / brings them back where they were.
    void Minimize();
    void Restore();
    // The message box titled with the application title, or standard error where no window
    // can be shown. OnException, where set, is called instead.
    void ShowException(const Exception& E);
    std::function<void(const Exception&)> OnException;

    // The application's own window. It is never shown, so it never shows a taskbar entry.
    [[nodiscard]] HWND Handle();

    // Called by a form when it closes.
    void FormClosed(TForm* Form);
    // Destroys the forms and the back end. Run ends with it; a program that never runs the
    // loop calls it before it returns from main.
    void Shutdown();

  private:
    TForm* Adopt(std::unique_ptr<TForm> Form);

    std::unique_ptr<TBackend> backend_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::string title_;
    bool mainFormOnTaskBar_ = true;
    bool terminated_ = false;
};

extern TApplication* const Application;
