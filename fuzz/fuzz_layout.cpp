// libFuzzer target: the layout reader on any text, into a small form of its own.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Layout.h"
#include "Menus.h"

#include <cstdint>
#include <cstdlib>

class TFuzzForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TImage* Image1 MEMBER Image1)
    Q_PROPERTY(TPopupMenu* Menu1 MEMBER Menu1)

  public:
    TImage* Image1 = nullptr;
    TPopupMenu* Menu1 = nullptr;
    TFuzzForm() : TForm(nullptr) {}

  public slots:
    void Clicked(TObject*) {}
    void Pressed(TObject*, TMouseButton, TShiftState, int, int) {}
};

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Application->OnException = [](const Exception&) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TFuzzForm form;
    try {
        TLayoutReader(QStringLiteral("fuzz.layout"), text).LoadInto(form);
    } catch (const Exception&) {
        // A fault of the layout, reported: what is wanted.
    }
    return 0;
}

#include "fuzz_layout.moc"
