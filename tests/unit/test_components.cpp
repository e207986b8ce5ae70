// The framework's core on its own: components and their owners, which control a press
// reaches, and what the controls paint into the form's back buffer.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Painting.h"
#include "Smooth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A component that notes its destruction.
class TNoted : public TComponent
{
  public:
    TNoted(TComponent* Owner, std::string Name, std::vector<std::string>& Gone)
        : TComponent(Owner), gone_(Gone)
    {
        SetName(std::move(Name));
    }
    // Runs before the base destructor, where the owned components are deleted, so an owner's name
    // is noted ahead of theirs. The name is still readable because the base part is still whole.
    ~TNoted() override { gone_.push_back(Name()); }

  private:
    std::vector<std::string>& gone_;
};

TEST(Components, OwnedComponentsGoWithTheirOwner)
{
    // Declared outside the block below, because root and what it owns write to it as they are
    // destroyed at the block's end.
    std::vector<std::string> gone;
    {
        TNoted root(nullptr, "root", gone);
        auto* a = new TNoted(&root, "a", gone);
        // Owned by a and not by root, so it goes with a, and FindComponent on root has to search
        // below the first level to find it.
        new TNoted(a, "a1", gone);
        auto* b = new TNoted(&root, "b", gone);
        EXPECT_EQ(root.FindComponent("a1")->Owner(), a) << "found at any depth";
        EXPECT_EQ(root.FindComponent("nobody"), nullptr);
        delete b; // goes alone, and off its owner's list
        EXPECT_EQ(root.Components().size(), 1u);
    }
    // Each notes its going before its own components go.
    EXPECT_EQ(gone, (std::vector<std::string>{"b", "root", "a", "a1"}));
}

// A control is listed for its caption or its text function. The panel, the plain picture and the
// button without a caption have neither and are left out.
TEST(Components, ReadersGetTheControlsWithSomethingToSayInTheOrderTheyWereMade)
{
    TForm form;
    auto* panel = new TAdvSmoothPanel(&form);
    auto* clock = new TImage(panel);
    SetAccessibleText(clock, [] { return std::string("00:00:01"); });
    new TImage(panel); // a picture with nothing to say
    auto* button = new TAdvSmoothButton(panel);
    button->SetCaption("OK");
    auto* unnamed = new TAdvSmoothButton(panel); // no caption yet
    auto* later = new TImage(&form);
    SetAccessibleText(later, [] { return std::string(); }); // says something when asked
    // `later` is listed although its function returns an empty text: the listing goes by there
    // being a function, not by its answer.
    EXPECT_EQ(AccessibleControls(&form), (std::vector<TControl*>{clock, button, later}));
    unnamed->SetCaption("Назад");
    // The newly captioned button comes in at its place by creation. `later` is missing because it
    // belongs to the form, not to the panel asked.
    EXPECT_EQ(AccessibleControls(panel), (std::vector<TControl*>{clock, button, unnamed}));
}

// A form with a panel, a picture on it and a button, each noting the presses it gets.
class Pointer : public testing::Test
{
  protected:
    // The picture covers x 10 to 109 and y 30 to 79, the button x 150 to 189 and y 60 to 89, and
    // the panel shows everywhere else; the tests' points are chosen from these boxes. The picture
    // gets neither a handler nor a menu of its own, which the press tests rely on.
    Pointer()
    {
        form.SetBounds(0, 0, 200, 100);
        panel = new TAdvSmoothPanel(&form);
        panel->SetAlign(alClient);
        picture = new TImage(panel);
        picture->SetBounds(10, 30, 100, 50);
        button = new TAdvSmoothButton(panel);
        button->SetBounds(150, 60, 40, 30);
        menu = new TPopupMenu(&form);
        panel->SetPopupMenu(menu);
        panel->SetOnMouseDown(TMouseEvent([this](TObject* sender, TMouseButton, TShiftState, int x, int y) {
            pressed.push_back({sender, {x, y}});
            if (panelMovesTheWindow)
                form.BeginMove(); // as the program's handler asks for a move
        }));
        button->SetOnClick(TNotifyEvent([this](TObject*) { ++clicks; }));
        menu->SetOnPopup(TNotifyEvent([this](TObject*) { ++menusOpened; }));
    }

    struct Press {
        TObject* sender;
        TPoint at;
    };
    TForm form;
    TAdvSmoothPanel* panel;
    TImage* picture;
    TAdvSmoothButton* button;
    TPopupMenu* menu;
    std::vector<Press> pressed;
    int clicks = 0;
    int menusOpened = 0;
    bool panelMovesTheWindow = false;
};

TEST_F(Pointer, AlignedToTheClientAreaAndFoundWhereTheyAre)
{
    EXPECT_EQ(panel->ClientRectInForm(), TRect::FromSize(0, 0, 200, 100));
    EXPECT_EQ(form.ControlAt({50, 50}), picture);
    EXPECT_EQ(form.ControlAt({160, 70}), button);
    EXPECT_EQ(form.ControlAt({5, 5}), panel);
    EXPECT_EQ(form.ControlAt({250, 5}), nullptr);
    picture->SetVisible(false);
    EXPECT_EQ(form.ControlAt({50, 50}), panel) << "a hidden control is not hit";
    // The picture is still hidden here: its menu is looked up through its parents whether or not
    // it shows.
    EXPECT_EQ(picture->ContextMenu(), menu) << "the nearest parent's menu";
    EXPECT_EQ(button->ContextMenu(), menu);
}

TEST_F(Pointer, APressReachesTheNearestControlThatTakesIt)
{
    struct Row {
        const char* name;
        TMouseButton button;
        TPoint at;
        bool panelPressed;
        bool buttonDown;
    };
    // The picture has no handler, yet it takes the left press because the panel's menu counts as
    // its own, so the panel notes nothing. The button takes only the left press, and a right one
    // falls through to the panel.
    const Row rows[] = {
        {"picture, whose menu is the panel's", TMouseButton::mbLeft, {50, 50}, false, false},
        {"caption bar", TMouseButton::mbMiddle, {100, 5}, true, false},
        {"button, left", TMouseButton::mbLeft, {160, 70}, false, true},
        {"button, right", TMouseButton::mbRight, {160, 70}, true, false},
    };
    for (const Row& row : rows) {
        pressed.clear();
        form.WindowMouseDown(row.button, 0, row.at, row.at);
        EXPECT_EQ(!pressed.empty(), row.panelPressed) << row.name;
        if (!pressed.empty()) {
            EXPECT_EQ(pressed[0].sender, panel) << row.name;
            EXPECT_EQ(pressed[0].at, row.at) << row.name << ": in the panel's coordinates";
        }
        EXPECT_EQ(button->Down(), row.buttonDown) << row.name;
        // Ends the row's press, so that the next row starts with none under way.
        form.WindowMouseUp(row.button, 0, row.at, row.at);
        EXPECT_FALSE(button->Down());
    }
    EXPECT_EQ(clicks, 1) << "the left press and release on the button";
    // With neither a handler nor a menu, the picture leaves the press to the panel under it.
    panel->SetPopupMenu(nullptr);
    pressed.clear();
    form.WindowMouseDown(TMouseButton::mbLeft, 0, {50, 50}, {50, 50});
    form.WindowMouseUp(TMouseButton::mbLeft, 0, {50, 50}, {50, 50});
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].sender, panel);
    // In the panel's coordinates; in those of the picture, which is at (10, 30), the point would
    // be (40, 20).
    EXPECT_EQ(pressed[0].at, TPoint(50, 50));
}

TEST_F(Pointer, APressWhoseReleaseNeverCameIsOverAtTheNextPress)
{
    // A window manager that takes the pointer for a move keeps the release for itself.
    form.WindowMouseDown(TMouseButton::mbLeft, ssLeft, {50, 10}, {50, 10});
    // Only the left button is held, and it is the one just pressed, so the earlier press cannot
    // still be going on.
    form.WindowMouseDown(TMouseButton::mbLeft, ssLeft, {60, 10}, {60, 10});
    EXPECT_EQ(pressed.size(), 2u) << "the next press is a press of its own";
    // A second button while the first is held belongs to the first press.
    form.WindowMouseDown(TMouseButton::mbRight, ssLeft | ssRight, {70, 10}, {70, 10});
    // The held state still includes the left button, so the first press is alive and keeps the
    // right one from the panel.
    EXPECT_EQ(pressed.size(), 2u);
}

TEST_F(Pointer, TheButtonClicksOnlyWhenReleasedOverIt)
{
    form.WindowMouseDown(TMouseButton::mbLeft, 0, {160, 70}, {160, 70});
    // (120, 20) is left of the button, which starts at x = 150, and above the picture, so the bare
    // panel lies under the pointer. The button still gets the release but does not count it as a
    // click.
    form.WindowMouseMove(ssLeft, {120, 20}, {120, 20});
    form.WindowMouseUp(TMouseButton::mbLeft, 0, {120, 20}, {120, 20});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(pressed.empty()) << "the moves and the release stay with the button";
}

// A press belongs to the button that began it; a press whose release went elsewhere ends.
TEST_F(Pointer, OnlyThePressingButtonsReleaseEndsAPress)
{
    constexpr TMouseButton L = TMouseButton::mbLeft;
    constexpr TMouseButton R = TMouseButton::mbRight;
    // One step of the pointer. `at` is a place on the desktop; the loop below works out the client
    // point from it.
    struct Event {
        enum { Down, Move, Up, Cancel } kind;
        TMouseButton button;
        TShiftState held; // the buttons held after the event
        TPoint at;
    };
    struct Row {
        const char* name;
        std::vector<Event> events;
        int clicks;
        bool buttonDown;
        std::size_t panelPresses;
        TPoint windowAt;
        // Last and with a default, so that rows which open no menu can leave it out.
        int menus = 0; // the panel's menu opened
    };
    const TPoint ok{160, 70};
    // A drag moves the window by as much as the pointer has moved since the press: from {5, 5} to
    // {105, 55} gives {100, 50}, and on to {205, 105} gives {200, 100}. Where the release was
    // lost, the move to {555, 455} comes with no button held, so the drag is over and the window
    // stays at {100, 50}. In the same way a move with no button ends the press on OK, and the late
    // release gives no click.
    const std::vector<Row> rows = {
        {"left on OK, right pressed and released, left released on OK",
         {{Event::Down, L, ssLeft, ok},
          {Event::Down, R, ssLeft | ssRight, ok},
          {Event::Up, R, ssLeft, ok},
          {Event::Up, L, 0, ok}},
         1,
         false,
         0,
         {0, 0}},
        {"left on OK, right released last",
         {{Event::Down, L, ssLeft, ok},
          {Event::Down, R, ssLeft | ssRight, ok},
          {Event::Up, L, ssRight, ok},
          {Event::Up, R, 0, ok}},
         1,
         false,
         0,
         {0, 0}},
        {"left on OK, its release lost: the next move has no button",
         {{Event::Down, L, ssLeft, ok}, {Event::Move, L, 0, ok}, {Event::Up, L, 0, ok}},
         0,
         false,
         0,
         {0, 0}},
        {"left on OK, the system takes the pointer",
         {{Event::Down, L, ssLeft, ok}, {Event::Cancel, L, 0, ok}, {Event::Up, L, 0, ok}},
         0,
         false,
         0,
         {0, 0}},
        {"left on the panel, a right press during it reaches nobody",
         {{Event::Down, L, ssLeft, {5, 5}},
          {Event::Down, R, ssLeft | ssRight, {5, 5}},
          {Event::Up, R, ssLeft, {5, 5}},
          {Event::Up, L, 0, {5, 5}}},
         0,
         false,
         1,
         {0, 0}},
        {"a drag by hand follows the pointer while the button is held",
         {{Event::Down, L, ssLeft, {5, 5}},
          {Event::Move, L, ssLeft, {105, 55}},
          {Event::Up, L, 0, {105, 55}}},
         0,
         false,
         1,
         {100, 50}},
        {"a drag whose release was lost stops at the first move with no button",
         {{Event::Down, L, ssLeft, {5, 5}},
          {Event::Move, L, ssLeft, {105, 55}},
          {Event::Move, L, 0, {555, 455}},
          {Event::Move, L, 0, {600, 500}}},
         0,
         false,
         1,
         {100, 50}},
        {"a right press during a drag neither ends it nor opens a menu",
         {{Event::Down, L, ssLeft, {5, 5}},
          {Event::Move, L, ssLeft, {105, 55}},
          {Event::Down, R, ssLeft | ssRight, {105, 55}},
          {Event::Up, R, ssLeft, {105, 55}},
          {Event::Move, L, ssLeft, {205, 105}},
          {Event::Up, L, 0, {205, 105}}},
         0,
         false,
         1,
         {200, 100}},
        {"a right click on the panel opens its menu",
         {{Event::Down, R, ssRight, {5, 5}}, {Event::Up, R, 0, {5, 5}}},
         0,
         false,
         1,
         {0, 0},
         1},
    };
    // The panel's handler now calls BeginMove at each press, which the drag rows need.
    panelMovesTheWindow = true;
    for (const Row& row : rows) {
        // A drag leaves the form elsewhere, so each row puts it back at the origin and clears the
        // counts.
        form.SetBounds(0, 0, 200, 100);
        pressed.clear();
        clicks = 0;
        menusOpened = 0;
        // The client point is worked out anew for each event because the form may have moved:
        // after the move to {105, 55} the form is at {100, 50}, and `local` is {5, 5} again.
        for (const Event& e : row.events) {
            // The pointer in the form's client area is where it is on the desktop, less the
            // window's place.
            const TPoint local{e.at.x - form.Left(), e.at.y - form.Top()};
            switch (e.kind) {
            case Event::Down:
                form.WindowMouseDown(e.button, e.held, local, e.at);
                break;
            case Event::Move:
                form.WindowMouseMove(e.held, local, e.at);
                break;
            case Event::Up:
                form.WindowMouseUp(e.button, e.held, local, e.at);
                break;
            case Event::Cancel:
                // Takes no point or button; the release that follows in the row must then give no
                // click.
                form.WindowPressCancelled();
                break;
            }
        }
        EXPECT_EQ(clicks, row.clicks) << row.name;
        EXPECT_EQ(button->Down(), row.buttonDown) << row.name;
        EXPECT_EQ(pressed.size(), row.panelPresses) << row.name;
        EXPECT_EQ(TPoint(form.Left(), form.Top()), row.windowAt) << row.name;
        EXPECT_EQ(menusOpened, row.menus) << row.name;
    }
}

TEST(Painting, ThePanelFillsItsHalvesInsideItsBorder)
{
    TForm form;
    form.SetBounds(0, 0, 40, 20);
    auto* panel = new TAdvSmoothPanel(&form);
    panel->SetAlign(alClient);
    TGDIPFill& fill = *panel->Fill();
    fill.Color = RGB(200, 0, 0);
    fill.ColorTo = RGB(100, 0, 0);
    fill.ColorMirror = RGB(0, 0, 90);
    fill.ColorMirrorTo = RGB(0, 0, 90);
    fill.GradientMirrorType = gtSolid;
    fill.BorderColor = clLime;
    fill.Changed();
    const TBitmap& buffer = form.PaintBuffer(TRect::FromSize(0, 0, 40, 20));
    // A corner, then the right, bottom and left edges; {0, 12} shows that the border runs on
    // beside the mirror half.
    for (const TPoint p : {TPoint{0, 0}, TPoint{39, 5}, TPoint{20, 19}, TPoint{0, 12}})
        EXPECT_EQ(buffer.Pixel(p.x, p.y), clLime) << p.x << "," << p.y;
    // Red goes from 200 to 100 in ninths: 200 - 100 / 9 = 188.9, rounded to 189. At row 9 all nine
    // are done, which gives 100.
    EXPECT_EQ(buffer.Pixel(5, 1), RGB(189, 0, 0)) << "a tenth of the way down the upper half";
    EXPECT_EQ(buffer.Pixel(5, 9), RGB(100, 0, 0)) << "the upper half's last row";
    EXPECT_EQ(buffer.Pixel(5, 10), RGB(0, 0, 90)) << "the mirror half";
    EXPECT_EQ(buffer.Pixel(5, 18), RGB(0, 0, 90));
}

TEST(Painting, PicturesScaleByWholePixelsAndLeaveTheirKeyColourOut)
{
    TBitmap picture(2, 2);
    picture.SetPixel(0, 0, clRed);
    picture.SetPixel(1, 0, clYellow);
    picture.SetPixel(0, 1, clWhite); // the key colour: the bottom-left pixel's
    picture.SetPixel(1, 1, clBlack);
    TBitmap target(6, 6);
    FillRect(target, TRect::FromSize(0, 0, 6, 6), clLime);
    // Each picture pixel becomes a 2 by 2 block, so the picture covers columns and rows 1 to 4.
    // With `true` the key colour is left out, and the lime shows through at the lower left.
    DrawPicture(target, {1, 1}, picture, TScale::Whole(2), true, TRect::FromSize(0, 0, 6, 6));
    const TColor expected[6][6] = {
        {clLime, clLime, clLime, clLime, clLime, clLime},
        {clLime, clRed, clRed, clYellow, clYellow, clLime},
        {clLime, clRed, clRed, clYellow, clYellow, clLime},
        {clLime, clLime, clLime, clBlack, clBlack, clLime},
        {clLime, clLime, clLime, clBlack, clBlack, clLime},
        {clLime, clLime, clLime, clLime, clLime, clLime},
    };
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.Pixel(x, y), expected[y][x]) << x << "," << y;
    // Clipped: nothing outside the clip is touched.
    FillRect(target, TRect::FromSize(0, 0, 6, 6), clLime);
    // The clip ends before column and row 2, so of the picture only (1, 1) is drawn; without the
    // clip (2, 2) would be red as well.
    DrawPicture(target, {1, 1}, picture, TScale::Whole(2), false, TRect::FromSize(0, 0, 2, 2));
    EXPECT_EQ(target.Pixel(1, 1), clRed);
    EXPECT_EQ(target.Pixel(2, 2), clLime);
}

TEST(Painting, TheHatchIsNineteenPixelsOfEveryEightByEightTile)
{
    for (const int scale : {1, 2, 3}) {
        const int side = 8 * scale;
        TBitmap target(side, side);
        FillRect(target, TRect::FromSize(0, 0, side, side), clBlack);
        FillHatch(target, TRect::FromSize(0, 0, side, side), clWhite, TScale::Whole(scale),
                  TRect::FromSize(0, 0, side, side));
        int set = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (target.Pixel(x, y) == clWhite) {
                    ++set;
                    // x - x % scale is the left edge of the pixel's block: at scale 3, x = 7 gives
                    // 6. A pixel set in a block whose corner is clear fails here.
                    EXPECT_EQ(target.Pixel(x - x % scale, y - y % scale), clWhite)
                        << "whole blocks at " << scale;
                }
        // Each of the 19 set cells becomes scale * scale pixels: 171 at scale 3.
        EXPECT_EQ(set, 19 * scale * scale) << scale;
    }
}

// With no desktop to ask (these tests run without one), the button face is Windows' default.
constexpr TColor Face = RGB(240, 240, 240);

TEST(Painting, ASystemColourIsPaintedAsTheDesktopShowsItWhereverItIsUsed)
{
    TBitmap target(8, 8);
    const TRect all = TRect::FromSize(0, 0, 8, 8);
    FillRect(target, all, clBtnFace);
    EXPECT_EQ(target.Pixel(3, 3), Face) << "a fill";
    FillGradient(target, all, clBlack, clBtnFace, gtVertical, all);
    EXPECT_EQ(target.Pixel(3, 7), Face) << "a gradient's end";
    // 240 * 100 / 200 = 120 in each channel.
    EXPECT_EQ(Darker(clBtnFace, 200), RGB(120, 120, 120)) << "a shade of it";
    // The gradient left Face in the last row; on a black ground the Face pixels counted below are
    // the hatch's alone.
    FillRect(target, all, clBlack);
    FillHatch(target, all, clBtnFace, TScale::Whole(1), all);
    int hatched = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            hatched += target.Pixel(x, y) == Face;
    EXPECT_EQ(hatched, 19) << "a hatch";
    // The target still holds the hatch, and (3, 3) is one of the pixels it left black. It stays
    // black only if neither call paints there.
    FillRect(target, all, clNone);
    FillHatch(target, all, clNone, TScale::Whole(1), all);
    EXPECT_EQ(target.Pixel(3, 3), clBlack) << "no colour paints nothing";
}

TEST(Painting, TheCaptionsLineIsDrawnInAnyColourAndLeftOutWithNone)
{
    for (const TColor line : {clRed, clBtnFace, clNone}) {
        TForm form;
        form.SetBounds(0, 0, 60, 40);
        auto* panel = new TAdvSmoothPanel(&form);
        panel->SetAlign(alClient);
        TGDIPFill& fill = *panel->Fill();
        fill.Color = fill.ColorTo = fill.ColorMirror = fill.ColorMirrorTo = clBlack;
        fill.BorderColor = clBlack;
        fill.Changed();
        TAdvSmoothPanelCaption& caption = *panel->Caption();
        caption.Text = "x";
        caption.ColorStart = caption.ColorEnd = clBlack;
        caption.LineColor = line;
        const int bar = caption.BarHeight();
        // A bar of no height would put the row read below at -1.
        ASSERT_GT(bar, 0);
        const TBitmap& buffer = form.PaintBuffer(TRect::FromSize(0, 0, 60, 40));
        const TColor expected = line == clNone ? clBlack : line == clBtnFace ? Face : line;
        EXPECT_EQ(buffer.Pixel(30, bar - 1), expected) << "the caption's last row, line " << line;
    }
}

TEST(Painting, LighterAndDarkerWorkOnTheValue)
{
    // The percentage scales the brightest channel and the others keep their ratio to it: 100
    // becomes 150 and 50 becomes 75. Darker divides instead, so 200 halves each channel.
    EXPECT_EQ(Lighter(RGB(100, 50, 0), 150), RGB(150, 75, 0));
    EXPECT_EQ(Darker(RGB(100, 50, 0), 200), RGB(50, 25, 0));
    // 200 * 1.5 = 300 is 45 past 255. The value stops at 255 and the excess lifts the lowest
    // channel from 0 to 45; the middle one stays halfway between them, (255 + 45) / 2 = 150.
    EXPECT_EQ(Lighter(RGB(200, 100, 0), 150), RGB(255, 150, 45)) << "past full value, towards white";
}

} // namespace
