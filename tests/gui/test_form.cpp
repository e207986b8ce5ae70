// The main form as its stored layout builds it.
#include "GuiSupport.h"

#include <functional>
#include <utility>
#include <variant>

#include <gtest/gtest.h>

namespace
{

// One expected component. `parent` is compared with the name of the component's Owner(), so a menu
// item names its menu here and a label its panel.
struct ComponentRow {
    const char* name;
    const char* className;
    const char* parent;
};

// Rows are looked up by name, so their order is free, but their number counts: a component added
// to the layout needs its row here, or the closing count fails.
const ComponentRow Tree[] = {
    {"P_Root", "TAdvSmoothPanel", "F_Root"},
    {"I_Canvas_PRoot", "TImage", "P_Root"},
    {"P_Settings", "TAdvSmoothPanel", "F_Root"},
    {"Image1", "TImage", "P_Settings"},
    {"Label1", "TLabel", "P_Settings"},
    {"B_OK", "TAdvSmoothButton", "P_Settings"},
    {"PM_P_Root", "TPopupMenu", "F_Root"},
    {"N1", "TMenuItem", "PM_P_Root"},
    {"N2", "TMenuItem", "PM_P_Root"},
    {"N3", "TMenuItem", "PM_P_Root"},
    {"Timer1", "TTimer", "F_Root"},
    {"TrayIcon1", "TTrayIcon", "F_Root"},
    {"PopupMenu1", "TPopupMenu", "F_Root"},
    {"N4", "TMenuItem", "PopupMenu1"},
    {"N5", "TMenuItem", "PopupMenu1"},
    {"N6", "TMenuItem", "PopupMenu1"},
};

// Works from both sides: each row must be found through its published field, then a walk down from
// the form counts what exists, so neither a lost component nor an extra one passes.
TEST(MainForm, HasExactlyItsComponentTreeAndEveryFieldBound)
{
    const TPublishedMembers& published = F_Root->Published();
    std::size_t components = 0;
    for (const ComponentRow& row : Tree) {
        SCOPED_TRACE(row.name);
        // Stays null when no field has the row's name; the ASSERT after the search then ends the
        // test before Read is called through it.
        const TPublishedField* field = nullptr;
        for (const TPublishedField& f : published.Fields)
            if (f.Name == row.name)
                field = &f;
        ASSERT_NE(field, nullptr);
        TComponent* component = field->Read(*F_Root);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->Name(), row.name);
        EXPECT_EQ(component->ClassName(), row.className);
        ASSERT_NE(component->Owner(), nullptr);
        EXPECT_EQ(component->Owner()->Name(), row.parent);
        // The field and the lookup by name must lead to the same object, for nested components
        // such as N1 as well as for those the form owns directly.
        EXPECT_EQ(F_Root->FindComponent(row.name), component);
        ++components;
    }
    // Nothing else was made from the layout.
    std::size_t made = 0;
    // A std::function, because the lambda calls itself by name and so needs a declared type. It
    // counts the children at every depth, but not the component it is first given.
    std::function<void(const TComponent&)> count = [&](const TComponent& c) {
        for (const TComponent* child : c.Components()) {
            ++made;
            count(*child);
        }
    };
    count(*F_Root);
    // Each of the 16 rows has been matched by now, so equal counts rule out a component the table
    // does not name: a 17th would make `made` 17 against 16.
    EXPECT_EQ(made, components);
    // The walk leaves out the form itself, so its class and name are checked on their own.
    EXPECT_EQ(F_Root->ClassName(), "TF_Root");
    EXPECT_EQ(F_Root->Name(), "F_Root");
}

// Compares by index, so moving a field or handler in the published lists fails here even when no
// name is lost.
TEST(MainForm, FieldsAndHandlersArePublishedInTheirOrder)
{
    const TPublishedMembers& published = F_Root->Published();
    const char* fields[] = {
        "P_Root", "P_Settings", "B_OK",   "PM_P_Root",  "N1", "N2", "N3", "I_Canvas_PRoot",
        "Timer1", "TrayIcon1",  "Label1", "PopupMenu1", "N4", "N5", "N6", "Image1"};
    // An ASSERT, since the loop below indexes the published list by the length of the expected
    // one; a shorter list must not get that far.
    ASSERT_EQ(published.Fields.size(), std::size(fields));
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(published.Fields[i].Name, fields[i]);
    const char* handlers[] = {"B_OKClick",       "N1Click",        "N3Click",  "FormCreate", "Timer1Timer",
                              "P_RootMouseDown", "TrayIcon1Click", "FormShow", "N6Click",    "N4Click"};
    ASSERT_EQ(published.Handlers.size(), std::size(handlers));
    for (std::size_t i = 0; i < std::size(handlers); ++i)
        EXPECT_EQ(published.Handlers[i].Name, handlers[i]);
    for (const TPublishedHandler& handler : published.Handlers)
        EXPECT_NE(handler.Name, "TickClock") << "TickClock is not published";
}

using Value = std::variant<int, bool, std::string>;

// One setting as read and as expected. Variants are equal only when they hold the same
// alternative, so true does not match 1; both sides of a row must be of one kind, which is why
// enumerations are cast to int on both.
struct SettingRow {
    const char* setting;
    Value actual;
    Value expected;
};

TEST(MainForm, CarriesEverySettingOfItsLayout)
{
    // The values are all read while the table is built, before the first comparison. Some belong
    // together: the clock's Top 24 and Height 82 add up to the form's ClientHeight of 106, so
    // changing one means changing the others.
    const TF_Root& f = *F_Root;
    const SettingRow rows[] = {
        {"F_Root.BorderStyle", int(f.BorderStyle()), int(bsNone)},
        {"F_Root.ClientWidth", f.ClientWidth(), 256},
        {"F_Root.ClientHeight", f.ClientHeight(), 106},
        {"F_Root.Caption", f.Caption(), "Таймер"},
        {"F_Root.Color", f.Color(), clBtnFace},
        {"F_Root.Font.Name", f.Font()->Name(), "Tahoma"},
        {"F_Root.Font.Height", f.Font()->Height(), -11},
        {"F_Root.FormStyle", int(f.FormStyle()), int(fsStayOnTop)},
        {"F_Root.ScreenSnap", f.ScreenSnap(), true},
        {"F_Root.SnapBuffer", f.SnapBuffer(), 10},
        {"P_Root.Align", int(f.P_Root->Align()), int(alClient)},
        {"P_Root.Caption.Text", f.P_Root->Caption()->Text, "Таймер"},
        {"P_Root.Caption.Location", int(f.P_Root->Caption()->Location), int(plTopCenter)},
        {"P_Root.Caption.Font.Name", f.P_Root->Caption()->Font()->Name(), "Tahoma"},
        {"P_Root.Caption.Font.Height", f.P_Root->Caption()->Font()->Height(), -16},
        {"P_Root.Caption.HTMLFont.Height", f.P_Root->Caption()->HTMLFont()->Height(), -11},
        {"P_Root.Caption.HatchStyle", int(f.P_Root->Caption()->HatchStyle), int(HatchStyle30Percent)},
        {"P_Root.Caption.ColorStart", f.P_Root->Caption()->ColorStart, 11563548},
        {"P_Root.Caption.ColorEnd", f.P_Root->Caption()->ColorEnd, 10446362},
        {"P_Root.Fill.Color", f.P_Root->Fill()->Color, 16445929},
        {"P_Root.Fill.ColorTo", f.P_Root->Fill()->ColorTo, 15587527},
        {"P_Root.Fill.ColorMirror", f.P_Root->Fill()->ColorMirror, 15587527},
        {"P_Root.Fill.ColorMirrorTo", f.P_Root->Fill()->ColorMirrorTo, 16773863},
        {"P_Root.Fill.GradientMirrorType", int(f.P_Root->Fill()->GradientMirrorType), int(gtVertical)},
        {"P_Root.Fill.BorderColor", f.P_Root->Fill()->BorderColor, 14922381},
        {"P_Root.Fill.Rounding", f.P_Root->Fill()->Rounding, 0},
        {"P_Root.Fill.ShadowOffset", f.P_Root->Fill()->ShadowOffset, 0},
        {"I_Canvas_PRoot.Left", f.I_Canvas_PRoot->Left(), 0},
        {"I_Canvas_PRoot.Top", f.I_Canvas_PRoot->Top(), 24},
        {"I_Canvas_PRoot.Width", f.I_Canvas_PRoot->Width(), 256},
        {"I_Canvas_PRoot.Height", f.I_Canvas_PRoot->Height(), 82},
        {"I_Canvas_PRoot.Transparent", f.I_Canvas_PRoot->Transparent(), true},
        {"P_Settings.Align", int(f.P_Settings->Align()), int(alClient)},
        {"P_Settings.Caption.Text", f.P_Settings->Caption()->Text, "О программе"},
        {"P_Settings.Caption.Location", int(f.P_Settings->Caption()->Location), int(plTopCenter)},
        {"P_Settings.Caption.Font.Height", f.P_Settings->Caption()->Font()->Height(), -16},
        {"P_Settings.Caption.ColorStart", f.P_Settings->Caption()->ColorStart, clFuchsia},
        {"P_Settings.Caption.ColorEnd", f.P_Settings->Caption()->ColorEnd, clRed},
        {"P_Settings.Caption.LineColor", f.P_Settings->Caption()->LineColor, clRed},
        {"P_Settings.Fill.Color", f.P_Settings->Fill()->Color, 16440060},
        {"P_Settings.Fill.ColorTo", f.P_Settings->Fill()->ColorTo, 15965179},
        {"P_Settings.Fill.ColorMirror", f.P_Settings->Fill()->ColorMirror, 15965179},
        {"P_Settings.Fill.ColorMirrorTo", f.P_Settings->Fill()->ColorMirrorTo, 16440060},
        {"P_Settings.Fill.GradientMirrorType", int(f.P_Settings->Fill()->GradientMirrorType),
         int(gtVertical)},
        {"P_Settings.Fill.BorderColor", f.P_Settings->Fill()->BorderColor, 14922381},
        {"Image1.Align", int(f.Image1->Align()), int(alClient)},
        {"Image1.Width", f.Image1->Width(), 256},
        {"Image1.Height", f.Image1->Height(), 106},
        {"Image1.Picture", f.Image1->Picture(), "about.jpg"},
        {"Label1.Left", f.Label1->Left(), 11},
        {"Label1.Top", f.Label1->Top(), 82},
        {"Label1.Caption", f.Label1->Caption(), "«Циферблат», Тверь, 2011"},
        {"Label1.Font.Name", f.Label1->Font()->Name(), "Tahoma"},
        {"Label1.Font.Height", f.Label1->Font()->Height(), -11},
        {"Label1.Font.Color", f.Label1->Font()->Color(), clWhite},
        {"Label1.ParentColor", f.Label1->ParentColor(), false},
        {"Label1.ParentFont", f.Label1->ParentFont(), false},
        {"B_OK.Left", f.B_OK->Left(), 192},
        {"B_OK.Top", f.B_OK->Top(), 72},
        {"B_OK.Width", f.B_OK->Width(), 61},
        {"B_OK.Height", f.B_OK->Height(), 31},
        {"B_OK.Caption", f.B_OK->Caption(), "OK"},
        {"B_OK.Color", f.B_OK->Color(), clLime},
        {"N1.Caption", f.N1->Caption(), "О программе"},
        {"N2.Caption", f.N2->Caption(), "-"},
        {"N3.Caption", f.N3->Caption(), "Выход"},
        {"N4.Caption", f.N4->Caption(), "Назад"},
        {"N5.Caption", f.N5->Caption(), "-"},
        {"N6.Caption", f.N6->Caption(), "Выход"},
        {"Timer1.Interval", f.Timer1->Interval(), 1000},
        {"Timer1.Enabled", f.Timer1->Enabled(), true},
        {"TrayIcon1.Visible", f.TrayIcon1->Visible(), true},
        {"TrayIcon1.Icon", f.TrayIcon1->IconName(), "timer.bmp"},
        {"TrayIcon1.Hint", f.TrayIcon1->Hint(), "Таймер"},
    };
    // EXPECT rather than ASSERT, so that one run reports each setting that differs, by its name.
    for (const SettingRow& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.setting;
}

TEST(MainForm, ReferencesAndEventsAreBound)
{
    // The clock panel and the tray icon share one menu object; a change to its items shows in both
    // places.
    EXPECT_EQ(F_Root->P_Root->PopupMenu(), F_Root->PM_P_Root);
    EXPECT_EQ(F_Root->P_Settings->PopupMenu(), F_Root->PopupMenu1);
    EXPECT_EQ(F_Root->TrayIcon1->PopupMenu(), F_Root->PM_P_Root);
    EXPECT_TRUE(F_Root->N2->IsSeparator());
    EXPECT_TRUE(F_Root->N5->IsSeparator());
    EXPECT_FALSE(F_Root->N1->IsSeparator());
    // Each event is bound to its own handler, by name: a swapped binding fails here.
    for (TControl* control :
         {static_cast<TControl*>(F_Root->P_Root), static_cast<TControl*>(F_Root->I_Canvas_PRoot),
          static_cast<TControl*>(F_Root->P_Settings), static_cast<TControl*>(F_Root->Image1),
          static_cast<TControl*>(F_Root->Label1)})
        EXPECT_EQ(control->OnMouseDown().HandlerName(), "P_RootMouseDown") << control->Name();
    // The five controls above share one handler for presses; the button has none, and is reached
    // through its OnClick in the table below.
    EXPECT_FALSE(bool(F_Root->B_OK->OnMouseDown())) << "the button's presses are its own";
    const std::pair<const TNotifyEvent, const char*> events[] = {
        {F_Root->B_OK->OnClick(), "B_OKClick"},
        {F_Root->Timer1->OnTimer(), "Timer1Timer"},
        {F_Root->TrayIcon1->OnClick(), "TrayIcon1Click"},
        {F_Root->OnCreate(), "FormCreate"},
        {F_Root->OnShow(), "FormShow"},
        {F_Root->N1->OnClick(), "N1Click"},
        {F_Root->N3->OnClick(), "N3Click"},
        {F_Root->N4->OnClick(), "N4Click"},
        {F_Root->N6->OnClick(), "N6Click"}};
    // An unbound event and one bound to the wrong handler fail separately, and the expected name
    // tells which row it was.
    for (const auto& [event, handler] : events) {
        EXPECT_TRUE(bool(event)) << handler;
        EXPECT_EQ(event.HandlerName(), handler);
    }
    EXPECT_FALSE(bool(F_Root->N2->OnClick())) << "a separator does nothing";
    // The vectors compare pointers in order: the menu must hold the very items the form's fields
    // refer to, not others with the same captions.
    EXPECT_EQ(F_Root->PM_P_Root->Items(), (std::vector<TMenuItem*>{F_Root->N1, F_Root->N2, F_Root->N3}));
    EXPECT_EQ(F_Root->PopupMenu1->Items(), (std::vector<TMenuItem*>{F_Root->N4, F_Root->N5, F_Root->N6}));
    // The toolkit's menus show the same items.
    for (const TPopupMenu* menu : {F_Root->PM_P_Root, F_Root->PopupMenu1}) {
        // The size is asserted first because the checks below index actions 0 to 2.
        const QList<QAction*> actions = MenuOf(menu)->actions();
        ASSERT_EQ(actions.size(), 3);
        EXPECT_EQ(actions[0]->text().toStdString(), menu->Items()[0]->Caption());
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_EQ(actions[2]->text().toStdString(), menu->Items()[2]->Caption());
    }
}

TEST(MainForm, StartsOnTheClockPanelReadingOneSecond)
{
    // FirstPicture is compared, not the clock's present text, because each tick of Timer1 moves
    // that text on by a second.
    EXPECT_EQ(FirstPicture, "00:00:01");
    // Visible is a control's own setting, while Showing also depends on what it sits on: Label1
    // must not show while its panel is hidden.
    EXPECT_TRUE(F_Root->P_Root->Showing());
    EXPECT_FALSE(F_Root->P_Settings->Visible());
    EXPECT_FALSE(F_Root->P_Settings->Showing());
    EXPECT_FALSE(F_Root->Label1->Showing());
    EXPECT_EQ(Window()->size(), QSize(256, 106));
    EXPECT_TRUE(Window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    // The back buffer shows the clock panel: the caption bar's blue at the top.
    const TBitmap& buffer = F_Root->PaintBuffer(TRect::FromSize(0, 0, 256, 106));
    // The point is halfway across the 256 pixels and in the 24 rows above the clock. A lower bound
    // on blue, not an exact colour, leaves room for the bar's shading.
    EXPECT_GT(GetBValue(buffer.Pixel(128, 3)), 140);
    // The clock over it: its own pixels, and the panel where it has its key colour.
    const TBitmap& clock = *F_Root->I_Canvas_PRoot->Bitmap();
    // The key colour is taken from the bottom left pixel, (0, 81). No digit may cover it, or the
    // two counts below would lose their meaning.
    const TColor key = clock.Pixel(0, clock.Height() - 1);
    int drawn = 0;
    int through = 0;
    for (int y = 0; y < clock.Height(); ++y)
        for (int x = 0; x < clock.Width(); ++x) {
            // The clock's Top is 24 and its Left 0, so its rows 0 to 81 are the buffer's rows 24
            // to 105 and x needs no shift.
            const TColor shown = buffer.Pixel(x, y + 24);
            if (clock.Pixel(x, y) != key)
                drawn += shown == clock.Pixel(x, y);
            else
                through += shown != key;
        }
    // Without this bound a clock with nothing drawn on it would pass the next check, with `drawn`
    // at 0.
    EXPECT_GT(drawn, 500) << "the digits' pixels";
    // Of the 256 * 82 = 20992 pixels, 3000 drawn would need 17992 showing the panel. A digit's
    // pixel changed on its way to the buffer, or a key pixel left in it, adds to neither count, so
    // the sum falls short.
    EXPECT_EQ(through, clock.Width() * clock.Height() - drawn) << "every other pixel shows the panel";
    // The bitmap is as large as its control, so the loop above compared pixel with pixel, with no
    // scaling between.
    EXPECT_EQ(F_Root->I_Canvas_PRoot->Bitmap()->Width(), 256);
    EXPECT_EQ(F_Root->I_Canvas_PRoot->Bitmap()->Height(), 82);
}

// JPEG is lossy and decoders may differ slightly, so the picture is judged by its size and
// brightness, not by exact colours.
TEST(MainForm, AboutPictureIsTheDecodedLogo)
{
    const TBitmap* logo = F_Root->Image1->Bitmap();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 256);
    EXPECT_EQ(logo->Height(), 106);
    // A black ground with a light drawing on it.
    const TColor corner = logo->Pixel(250, 100);
    // The three channels together stay under 30 of a possible 765, near black but not necessarily
    // pure black.
    EXPECT_LT(GetRValue(corner) + GetGValue(corner) + GetBValue(corner), 30);
    int light = 0;
    for (int y = 0; y < 106; ++y)
        for (int x = 0; x < 256; ++x)
            if (GetRValue(logo->Pixel(x, y)) > 128)
                ++light;
    // Red alone stands for brightness here. More than 300 of the 27136 pixels, about one in
    // ninety, must be light, so an all-black bitmap of the right size fails.
    EXPECT_GT(light, 300);
}

} // namespace
