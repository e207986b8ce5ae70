// The stopwatch: a frameless, always-on-top window that counts the time since it started.
#include "TF_Root.h"

int main()
{
    try {
        Application->Initialize();
        Application->SetMainFormOnTaskBar(false);
        Application->SetTitle("Таймер");
        Application->CreateForm(F_Root);
        Application->Run();
    } catch (const Exception& E) {
        Application->ShowException(E);
        return 1; // a start-up that failed must not look like success
    } catch (...) {
        // Any other exception is shown as one of ours, with the text it carries.
        Application->ShowException(CurrentExceptionAsOurs());
        return 1;
    }
    return 0;
}
