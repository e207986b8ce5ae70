// libFuzzer target: the layout reader on any text, into a small form of its own. Every class
// the program's layout uses is included, so that layouts can create them all.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Layout.h"
#include "Menus.h"
#include "Smooth.h"
#include "StdCtrls.h"
#include "TrayIcon.h"

#include <cstdint>
#include <cstdlib>
#include <string>

class TFuzzForm : public TForm
{
  public:
    TImage* Image1 = nullptr;
    TPopupMenu* Menu1 = nullptr;
    TFuzzForm() : TForm(nullptr) {}
    CLASS_INFO(TFuzzForm)

    void Clicked(TObject*) {}
    void Pressed(TObject*, TMouseButton, TShiftState, int, int) {}

    const TPublishedMembers& Published() const override
    {
        static const TPublishedField fields[] = {PUBLISHED_FIELD(TFuzzForm, Image1),
                                                 PUBLISHED_FIELD(TFuzzForm, Menu1)};
        static const TPublishedHandler handlers[] = {PUBLISHED_HANDLER(TFuzzForm, Clicked),
                                                     PUBLISHED_HANDLER(TFuzzForm, Pressed)};
        static const TPublishedMembers members{fields, handlers};
        return members;
    }
};
DEFINE_CLASS_INFO(TFuzzForm, TForm, {})

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Application->OnException = [](const Exception&) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    // The program's own layout names its form TF_Root: the seed reads as this form's.
    if (const auto at = text.find("TF_Root"); at != std::string::npos)
        text.replace(at, 7, "TFuzzForm");
    TFuzzForm form;
    try {
        TLayoutReader("fuzz.layout", std::move(text)).LoadInto(form);
    } catch (const Exception&) {
        // A fault of the layout, reported: what is wanted.
    }
    return 0;
}
