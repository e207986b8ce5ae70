// The layout reader on small forms of its own: what it binds, and every fault it reports.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Layout.h"
#include "Menus.h"
#include "StdCtrls.h" // TLabel, which a layout below names

#include <gtest/gtest.h>

// The tests run the layout reader on short texts and check either the objects it builds or the
// error it raises. Load hands the text to a TLayoutReader under the name "test.layout", and the
// reader fills this form, matching object and handler names against what Published lists. Handlers
// do nothing but raise a counter, so a test can call a bound event and see which method it
// reached. One test loads a correct layout, a table of faulty ones drives a parameterised test,
// and a last one creates a control class registered here.
class TTestForm : public TForm
{
  public:
    // Both pointers start as null, so a value other than null after Load shows that the reader
    // bound the field.
    TImage* Picture1 = nullptr;
    TPopupMenu* Menu1 = nullptr;
    // Counts calls from whatever event is bound to Clicked, so a test that fires two events must
    // add them up.
    int clicks = 0;
    int presses = 0;

    explicit TTestForm() : TForm(nullptr) {}
    CLASS_INFO(TTestForm)
    void Load(const std::string& text) { TLayoutReader("test.layout", text).LoadInto(*this); }

    // Clicked and Pressed differ in their parameters on purpose of the table below: Clicked fits
    // OnShow and a menu item's OnClick, Pressed fits OnMouseDown, and each is refused where the
    // other belongs.
    void Clicked(TObject*) { ++clicks; }
    void Pressed(TObject*, TMouseButton, TShiftState, int, int) { ++presses; }

    // The tables are static because the method returns a reference, which must outlive the call. A
    // field listed here needs a component in each layout that is to load without error, so adding
    // one means extending GoodLayout and the layout with Dial1 too.
    const TPublishedMembers& Published() const override
    {
        static const TPublishedField fields[] = {PUBLISHED_FIELD(TTestForm, Picture1),
                                                 PUBLISHED_FIELD(TTestForm, Menu1)};
        static const TPublishedHandler handlers[] = {PUBLISHED_HANDLER(TTestForm, Clicked),
                                                     PUBLISHED_HANDLER(TTestForm, Pressed)};
        static const TPublishedMembers members{fields, handlers};
        return members;
    }
};
// The form exists before the layout is read and is only filled in, so it uses the plain macro;
// TTestDial, which the reader has to create from its class name, uses the creatable one.
DEFINE_CLASS_INFO(TTestForm, TForm, {})

namespace
{

const char* const GoodLayout = R"(object Form1: TTestForm
  Caption = 'It''s a test'
  OnShow = Clicked
  object Picture1: TImage
    Left = 3
    PopupMenu = Menu1
    OnMouseDown = Pressed
  end
  object Menu1: TPopupMenu
    object Item1: TMenuItem
      Caption = 'One'
      OnClick = Clicked
    end
  end
end
)";

TEST(LayoutReader, BindsFieldsReferencesAndHandlers)
{
    TTestForm form;
    form.Load(GoodLayout);
    // These two checks are ASSERTs because the lines below dereference both pointers.
    ASSERT_NE(form.Picture1, nullptr);
    ASSERT_NE(form.Menu1, nullptr);
    EXPECT_EQ(form.Caption(), "It's a test");
    EXPECT_EQ(form.Picture1->Left(), 3);
    EXPECT_EQ(form.Picture1->PopupMenu(), form.Menu1) << "a reference to a component named later";
    // The event is called directly with made-up arguments, so no window or real mouse input is
    // needed to prove that it leads to this form's Pressed.
    form.Picture1->OnMouseDown()(form.Picture1, TMouseButton::mbLeft, 0, 1, 1);
    EXPECT_EQ(form.presses, 1);
    // Item1 is nested in Menu1, yet the form itself finds it by name.
    auto* item = dynamic_cast<TMenuItem*>(form.FindComponent("Item1"));
    ASSERT_NE(item, nullptr) << "a component without a field is found by name";
    EXPECT_EQ(form.Menu1->Items(), std::vector<TMenuItem*>{item});
    item->Click();
    // Exactly 1 here also shows that loading did not fire OnShow, which shares the counter;
    // calling OnShow below brings it to 2.
    EXPECT_EQ(form.clicks, 1);
    form.OnShow()(&form);
    EXPECT_EQ(form.clicks, 2);
    EXPECT_EQ(form.OnShow().HandlerName(), "Clicked");
}

// One faulty layout and the error it must cause. The name becomes part of the test's name, so it
// has to be unique in the table and made of letters, digits or underscores.
struct BadLayout {
    const char* name;
    const char* text;
    const char* message; // what the ELayoutError must say
    // GoogleTest finds this overload through the argument's type and prints the case's name
    // instead of the raw bytes of the struct.
    friend void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.name; }
};

const BadLayout BadLayouts[] = {
    {"UnknownClass", "object Form1: TTestForm\n  object Picture1: TPicture\n  end\nend\n",
     "test.layout:2: unknown class 'TPicture'"},
    {"UnknownProperty", "object Form1: TTestForm\n  Colour = 5\nend\n",
     "test.layout:2: unknown property 'Colour' of TTestForm"},
    {"UnknownNestedProperty", "object Form1: TTestForm\n  Font.Size = 5\nend\n",
     "test.layout:2: unknown property 'Size' of TFont"},
    {"NotANestedObject", "object Form1: TTestForm\n  Caption.Text = 'x'\nend\n",
     "test.layout:2: 'Caption' has no settings of its own"},
    {"UnknownEnumValue", "object Form1: TTestForm\n  BorderStyle = bsRound\nend\n",
     "test.layout:2: bad value 'bsRound' for BorderStyle: expected a value of TFormBorderStyle"},
    {"BadNumber", "object Form1: TTestForm\n  ClientWidth = wide\nend\n",
     "test.layout:2: bad value 'wide' for ClientWidth: expected a whole number or a colour"},
    {"BadBoolean", "object Form1: TTestForm\n  ScreenSnap = Yes\nend\n",
     "test.layout:2: bad value 'Yes' for ScreenSnap: expected True or False"},
    {"UnquotedString", "object Form1: TTestForm\n  Caption = Hello\nend\n",
     "test.layout:2: bad value 'Hello' for Caption: expected a 'quoted string'"},
    {"LoneQuote", "object Form1: TTestForm\n  Caption = 'it's'\nend\n",
     "test.layout:2: bad value ''it's'' for Caption"},
    {"UnknownHandler", "object Form1: TTestForm\n  OnShow = Vanish\nend\n",
     "test.layout:2: unknown handler 'Vanish' for OnShow: TTestForm has no such method"},
    {"HandlerOfWrongShape", "object Form1: TTestForm\n  OnShow = Pressed\nend\n",
     "test.layout:2: the handler 'Pressed' does not fit OnShow"},
    {"NotifyHandlerForAMouseEvent",
     "object Form1: TTestForm\n  object Picture1: TImage\n    OnMouseDown = Clicked\n"
     "  end\nend\n",
     "test.layout:3: the handler 'Clicked' does not fit OnMouseDown"},
    {"NestedObjectSetDirectly", "object Form1: TTestForm\n  Font = 'Tahoma'\nend\n",
     "test.layout:2: the property 'Font' cannot be set"},
    {"FieldWithNoComponent", "object Form1: TTestForm\n  object Menu1: TPopupMenu\n  end\nend\n",
     "test.layout:4: no component for the field 'Picture1'"},
    {"FieldOfAnotherClass", "object Form1: TTestForm\n  object Picture1: TLabel\n  end\nend\n",
     "test.layout:2: the field 'Picture1' is a TImage*, not a TLabel"},
    {"UnknownComponent",
     "object Form1: TTestForm\n  object Picture1: TImage\n    PopupMenu = Menu9\n  end\n"
     "  object Menu1: TPopupMenu\n  end\nend\n",
     "test.layout:3: unknown component 'Menu9'"},
    {"ComponentOfAnotherClass",
     "object Form1: TTestForm\n  object Picture1: TImage\n    PopupMenu = Picture1\n  end\n"
     "  object Menu1: TPopupMenu\n  end\nend\n",
     "test.layout:3: 'Picture1' is a TImage, which PopupMenu cannot hold"},
    {"WrongTopClass", "object Form1: TForm\nend\n",
     "test.layout:1: the layout is of a TForm, not of a TTestForm"},
    {"MissingEnd", "object Form1: TTestForm\n  Caption = 'x'\n",
     "test.layout:1: 'object Form1' has no 'end'"},
    {"Garbage", "object Form1: TTestForm\n  Caption: 'x'\nend\n",
     "test.layout:2: expected 'Property = value', found 'Caption: 'x''"},
    {"TextAfterEnd", "object Form1: TTestForm\nend\nend\n", "test.layout:3: text after the last 'end'"},
    {"Empty", "", "test.layout:1: expected 'object Name: TClass'"},
    {"NestedTooDeep",
     "object Form1: TTestForm\n"
     "object A1: TPopupMenu\nobject A2: TPopupMenu\nobject A3: TPopupMenu\nobject A4: TPopupMenu\n"
     "object A5: TPopupMenu\nobject A6: TPopupMenu\nobject A7: TPopupMenu\nobject A8: TPopupMenu\n"
     "object A9: TPopupMenu\nobject A10: TPopupMenu\nobject A11: TPopupMenu\nobject A12: TPopupMenu\n"
     "object A13: TPopupMenu\nobject A14: TPopupMenu\nobject A15: TPopupMenu\nobject A16: TPopupMenu\n"
     "object A17: TPopupMenu\nobject A18: TPopupMenu\nobject A19: TPopupMenu\nobject A20: TPopupMenu\n"
     "object A21: TPopupMenu\nobject A22: TPopupMenu\nobject A23: TPopupMenu\nobject A24: TPopupMenu\n"
     "object A25: TPopupMenu\nobject A26: TPopupMenu\nobject A27: TPopupMenu\nobject A28: TPopupMenu\n"
     "object A29: TPopupMenu\nobject A30: TPopupMenu\nobject A31: TPopupMenu\nobject A32: TPopupMenu\n",
     "test.layout:33: objects nested more than 32 deep"},
    {"LeftBeyondTheScreen",
     "object Form1: TTestForm\n  object Picture1: TImage\n    Left = 2147483647\n"
     "    Width = 5\n  end\nend\n",
     "test.layout:3: bad value '2147483647' for Left: expected a whole number from -32768 to 32767"},
    {"NegativeWidth", "object Form1: TTestForm\n  object Picture1: TImage\n    Width = -1\n  end\nend\n",
     "test.layout:3: bad value '-1' for Width: expected a whole number from 0 to 32767"},
    {"FontHeightOfIntMin", "object Form1: TTestForm\n  Font.Height = -2147483648\nend\n",
     "test.layout:2: bad value '-2147483648' for Height: expected a whole number from -32767 to 32767"},
    {"NumberBeyondAnInt", "object Form1: TTestForm\n  ClientWidth = 99999999999999999999\nend\n",
     "test.layout:2: bad value '99999999999999999999' for ClientWidth: expected a whole number from 0 "
     "to 32767"},
    {"NegativeInterval",
     "object Form1: TTestForm\n  object Timer1: TTimer\n    Interval = -1000\n  end\nend\n",
     "test.layout:3: bad value '-1000' for Interval: expected a whole number from 0 to 2147483647"},
    {"TwoComponentsOfOneName",
     "object Form1: TTestForm\n  object Picture1: TImage\n  end\n  object Menu1: TPopupMenu\n"
     "    object Picture1: TMenuItem\n    end\n  end\nend\n",
     "test.layout:5: a component named 'Picture1' already exists"},
    {"ComponentNamedAsTheForm", "object Form1: TTestForm\n  object Form1: TPopupMenu\n  end\nend\n",
     "test.layout:2: a component named 'Form1' already exists"},
    {"MissingPicture",
     "object Form1: TTestForm\n  object Picture1: TImage\n    Picture = 'nowhere.jpg'\n  end\nend\n",
     "test.layout:3: Picture: The picture \"nowhere.jpg\" is not among the program's resources."},
};

class BadLayoutTest : public testing::TestWithParam<BadLayout>
{
};

TEST_P(BadLayoutTest, RaisesAnErrorNamingFileLineAndFault)
{
    // Each case gets a new form, so nothing bound by one faulty layout can reach the next.
    TTestForm form;
    try {
        form.Load(GetParam().text);
        // Reached only if Load returned normally. An exception of another type is not caught
        // below, and GoogleTest then fails the test by itself.
        FAIL() << "no error raised";
    } catch (const ELayoutError& e) {
        // rfind with position 0 can match only at the start, so the expected text is a prefix:
        // LoneQuote, for one, leaves the rest of its message open. The full message is printed on
        // a mismatch.
        EXPECT_EQ(e.Message().rfind(GetParam().message, 0), 0u) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BadLayoutTest, testing::ValuesIn(BadLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutReader, ProgramLayoutMissingFromResourcesIsAnError)
{
    // With a single argument the reader looks the name up in the program's resources, and the
    // constructor itself throws, before any LoadInto.
    EXPECT_THROW(TLayoutReader("nothing.layout"), ELayoutError);
}

} // namespace

// A control of the test's own: once registered, layouts create it like the framework's.
class TTestDial : public TControl
{
  public:
    CLASS_INFO(TTestDial)
    explicit TTestDial(TComponent* Owner) : TControl(Owner) {}
};
// Registration happens at namespace scope, so the test below needs no set-up call before it can
// name TTestDial in a layout.
REGISTER_CREATABLE_CLASS(TTestDial)
DEFINE_CREATABLE_CLASS_INFO(TTestDial, TControl, {})

namespace
{
TEST(LayoutReader, CreatesAnyClassThatRegisteredItself)
{
    TTestForm form;
    // Picture1 and Menu1 are there only because the form publishes fields for them; without them
    // the load would end in an error about a missing component.
    form.Load("object Form1: TTestForm\n  object Picture1: TImage\n  end\n  object Menu1: TPopupMenu\n  end\n"
              "  object Dial1: TTestDial\n    Left = 7\n  end\nend\n");
    // The form has no field for the dial, so it is looked up by name, and the cast proves that the
    // registered class was created and not some base. TTestDial declares no Left of its own.
    auto* dial = dynamic_cast<TTestDial*>(form.FindComponent("Dial1"));
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->Left(), 7) << "with the properties of the class it derives from";
}
} // namespace
