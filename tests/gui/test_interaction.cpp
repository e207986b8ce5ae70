// What the user does with the window: the panels, the tray toggle, window moves, exit.
#include "GuiSupport.h"
#include "Monitors.h"
#include "PointerLog.h"
#include "ShellContract.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace
{

// Puts the form back as it starts: clock panel up, window shown, at a known place.
class Interaction : public testing::Test
{
  protected:
    void SetUp() override
    {
        F_Root->B_OKClick(F_Root);
        if (!WindowShown())
            F_Root->TrayIcon1Click(F_Root->TrayIcon1);
        ASSERT_TRUE(WindowShown());
        SetDesktopForTesting(
            std::vector<TMonitor>{{TRect::FromSize(0, 0, 1920, 1080), TRect::FromSize(0, 0, 1920, 1040)}});
        Place(800, 500);
    }
    void TearDown() override
    {
        SetDesktopForTesting(std::nullopt);
        for (QWidget* popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
    }

    static void Place(int x, int y)
    {
        F_Root->SetLeft(x);
        F_Root->SetTop(y);
    }
    static bool ClockShown() { return F_Root->P_Root->Visible() && !F_Root->P_Settings->Visible(); }
    static bool AboutShown() { return !F_Root->P_Root->Visible() && F_Root->P_Settings->Visible(); }
    static void Tick() { F_Root->Timer1->OnTimer()(F_Root->Timer1); }

    // A press at `from` on a control, moves along to `to`, and a release there; all in the
    // control's own coordinates, sent to the window as the toolkit delivers them, with the
    // screen positions that go with them. The window moves under the pointer as it goes.
    static void Drag(const TControl* control, QPoint from, QPoint to, Qt::MouseButton button)
    {
        const QPoint origin = Window()->mapToGlobal(InWindow(control, QPoint(0, 0)));
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            const QPoint global = origin + at;
            QMouseEvent event(type, QPointF(Window()->mapFromGlobal(global)), QPointF(global), button, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(Window(), &event);
        };
        send(QEvent::MouseButtonPress, from, button);
        constexpr int Steps = 5;
        for (int i = 1; i <= Steps; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / Steps, button);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
};

TEST_F(Interaction, PanelHandlersSetBothPanelsWhateverWasShown)
{
    using Handler = void (TF_Root::*)(TObject*);
    struct Row {
        const char* name;
        Handler handler;
        bool aboutBefore;
        bool aboutAfter;
    };
    const Row rows[] = {
        {"N1Click", &TF_Root::N1Click, false, true},     {"N1Click", &TF_Root::N1Click, true, true},
        {"B_OKClick", &TF_Root::B_OKClick, true, false}, {"B_OKClick", &TF_Root::B_OKClick, false, false},
        {"N4Click", &TF_Root::N4Click, true, false},     {"N4Click", &TF_Root::N4Click, false, false},
    };
    for (const Row& row : rows) {
        if (row.aboutBefore)
            F_Root->N1Click(F_Root->N1);
        else
            F_Root->N4Click(F_Root->N4);
        (F_Root->*row.handler)(F_Root);
        EXPECT_EQ(AboutShown(), row.aboutAfter)
            << row.name << " from " << (row.aboutBefore ? "About" : "clock");
        EXPECT_EQ(ClockShown(), !row.aboutAfter) << row.name;
    }
}

TEST_F(Interaction, MenuItemsAndTheButtonReachTheirHandlers)
{
    Trigger(F_Root->PM_P_Root, F_Root->N1);
    EXPECT_TRUE(AboutShown());
    Trigger(F_Root->PopupMenu1, F_Root->N4);
    EXPECT_TRUE(ClockShown());
    Trigger(F_Root->PM_P_Root, F_Root->N1);
    F_Root->B_OK->Click();
    EXPECT_TRUE(ClockShown());
}

// What the XEmbed tray passes on to the icon's window: a press, a release, the second press
// of a double click.
void Mouse(QWidget* Icon, QEvent::Type Type, Qt::MouseButton Button = Qt::LeftButton, QPoint At = {5, 5})
{
    const Qt::MouseButtons held =
        Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
    QMouseEvent event(Type, QPointF(At), QPointF(Icon->mapToGlobal(At)), Button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(Icon, &event);
}

void ClickIcon(QWidget* Icon)
{
    Mouse(Icon, QEvent::MouseButtonPress);
    Mouse(Icon, QEvent::MouseButtonRelease);
}

TEST_F(Interaction, TrayClicksHideAndShowTheWindowWhereItWas)
{
    ASSERT_NE(Tray()->XEmbed(), nullptr);
    const QPoint place = WindowPlace();
    ClickIcon(Tray()->XEmbed());
    EXPECT_FALSE(WindowShown());
    ClickIcon(Tray()->XEmbed());
    EXPECT_TRUE(WindowShown());
    EXPECT_EQ(WindowPlace(), place);
}

TEST_F(Interaction, DoubleClickOnTheTrayIconTogglesOnce)
{
    QWidget* icon = Tray()->XEmbed();
    ASSERT_NE(icon, nullptr);
    for (const bool shownAfter : {false, true}) {
        Mouse(icon, QEvent::MouseButtonPress);
        Mouse(icon, QEvent::MouseButtonRelease);
        Mouse(icon, QEvent::MouseButtonDblClick);
        Mouse(icon, QEvent::MouseButtonRelease);
        EXPECT_EQ(WindowShown(), shownAfter);
    }
}

TEST_F(Interaction, ATrayClickIsAReleaseOverTheIconOfTheButtonPressed)
{
    QWidget* icon = Tray()->XEmbed();
    ASSERT_NE(icon, nullptr);
    Mouse(icon, QEvent::MouseButtonPress);
    EXPECT_TRUE(WindowShown()) << "nothing on the press";
    Mouse(icon, QEvent::MouseButtonRelease, Qt::LeftButton, {icon->width() + 10, 5});
    EXPECT_TRUE(WindowShown()) << "released away from the icon";
    Mouse(icon, QEvent::MouseButtonPress, Qt::RightButton);
    Mouse(icon, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(WindowShown()) << "released another button";
}

TEST_F(Interaction, PanelsAndTrayStateAreIndependent)
{
    // About chosen while hidden: the panels switch, the window stays hidden.
    F_Root->TrayIcon1Click(F_Root->TrayIcon1);
    Trigger(F_Root->PM_P_Root, F_Root->N1);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(AboutShown());
    F_Root->TrayIcon1Click(F_Root->TrayIcon1);
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(AboutShown()) << "restored with the About panel still up";
    // A tray click while About is up hides the window with About still up.
    F_Root->TrayIcon1Click(F_Root->TrayIcon1);
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(AboutShown());
    F_Root->TrayIcon1Click(F_Root->TrayIcon1);
}

TEST_F(Interaction, TheClockCountsOnBehindTheAboutPanelAndWhileHidden)
{
    auto seconds = [] {
        const std::string t = ClockText(*F_Root->I_Canvas_PRoot);
        return std::stoi(t.substr(0, 2)) * 3600 + std::stoi(t.substr(3, 2)) * 60 + std::stoi(t.substr(6, 2));
    };
    const int start = seconds();
    F_Root->N1Click(F_Root->N1);
    Tick();
    Tick();
    F_Root->TrayIcon1Click(F_Root->TrayIcon1);
    Tick();
    F_Root->TrayIcon1Click(F_Root->TrayIcon1);
    F_Root->B_OKClick(F_Root->B_OK);
    EXPECT_TRUE(ClockShown());
    EXPECT_EQ(seconds(), start + 3) << "the clock panel comes back with the current count";
}

TEST_F(Interaction, DraggingAnyPartOfTheWindowMovesItByTheDragVector)
{
    struct Part {
        const char* name;
        const TControl* control;
        QPoint at;
        bool about;
    };
    const Part parts[] = {
        {"digits", F_Root->I_Canvas_PRoot, {60, 30}, false},
        {"caption bar", F_Root->P_Root, {128, 10}, false},
        {"About picture", F_Root->Image1, {60, 40}, true},
        {"credit line", F_Root->Label1, {20, 6}, true},
    };
    for (const Part& part : parts)
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            if (part.about)
                F_Root->N1Click(F_Root->N1);
            else
                F_Root->N4Click(F_Root->N4);
            Place(800, 500);
            Drag(part.control, part.at, part.at + QPoint(-130, -75), button);
            EXPECT_EQ(WindowPlace(), QPoint(670, 425))
                << part.name << (button == Qt::LeftButton ? " left" : " right");
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a drag opens no menu";
        }
}

// On a native Wayland window the shell tells the pointer's places (the application's
// PointerPlacesProperty). A press carries no position of its own: the toolkit gives it the last
// motion's, which may have been counted from before the window moved on under the still
// pointer, far outside the window as it is now. The press lands where the pointer is all the
// same, and drags the window; and a drag ends where its release is.
TEST_F(Interaction, APressWhoseToolkitPositionIsStaleLandsWhereThePointerIs)
{
    TPointerLog log;
    qApp->setProperty(PointerPlacesProperty, QVariant::fromValue<QObject*>(&log));
    const QPoint start(800 + 60, 500 + 40); // on the digits
    const QPointF stale(-300, -200);        // counted from where the window was a drop ago
    std::uint32_t time = 5000;
    const auto send = [&](QEvent::Type type, QPointF local, QPoint place, Qt::MouseButtons held) {
        log.Add(time, local, QPointF(place));
        QMouseEvent event(type, local, QPointF(Window()->mapToGlobal(local.toPoint())), Qt::LeftButton, held,
                          Qt::NoModifier);
        event.setTimestamp(time++);
        QCoreApplication::sendEvent(Window(), &event);
    };
    send(QEvent::MouseButtonPress, stale, start, Qt::LeftButton);
    for (int i = 1; i <= 5; ++i)
        send(QEvent::MouseMove, stale - QPointF(i, i), start + QPoint(-20 * i, -10 * i), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, stale - QPointF(5, 5), start + QPoint(-100, -50), Qt::NoButton);
    EXPECT_EQ(WindowPlace(), QPoint(700, 450));

    // The toolkit drops a motion that looks to it like the one before: the release, heard at
    // a place of its own, ends the drag there.
    const QPoint from = start + QPoint(-100, -50);
    send(QEvent::MouseButtonPress, QPointF(60, 40), from, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(60, 40), from + QPoint(-30, -20), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(60, 40), from + QPoint(-38, -26), Qt::NoButton);
    qApp->setProperty(PointerPlacesProperty, QVariant());
    EXPECT_EQ(WindowPlace(), QPoint(662, 424)) << "the drag did not end where the release was";
}

TEST_F(Interaction, RightClickOpensThePanelsOwnMenuAndLeftClickNothing)
{
    struct Row {
        bool about;
        const TControl* control;
        TPopupMenu* menu;
    };
    const Row rows[] = {{false, F_Root->I_Canvas_PRoot, F_Root->PM_P_Root},
                        {false, F_Root->P_Root, F_Root->PM_P_Root},
                        {true, F_Root->Image1, F_Root->PopupMenu1},
                        {true, F_Root->Label1, F_Root->PopupMenu1}};
    for (const Row& row : rows) {
        if (row.about)
            F_Root->N1Click(F_Root->N1);
        else
            F_Root->N4Click(F_Root->N4);
        const QPoint place = WindowPlace();
        Drag(row.control, {5, 5}, {6, 5}, Qt::LeftButton);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Drag(row.control, {5, 5}, {6, 6}, Qt::RightButton);
        EXPECT_EQ(QApplication::activePopupWidget(), MenuOf(row.menu)) << row.control->Name();
        EXPECT_EQ(WindowPlace(), place) << "a click does not move the window";
        MenuOf(row.menu)->close();
    }
}

// On a native Wayland window a menu opens over a see-through ground that takes what the user
// does outside the menu (the shell plugin's MenuCatcherProperty): Escape, typed on it, closes the
// menu, and so does a click on it; the ground goes with the menu, and an item chosen goes
// through.
TEST_F(Interaction, OverItsGroundAMenuClosesOnEscapeOrAClickElsewhere)
{
    qApp->setProperty(MenuCatcherProperty, true);
    const auto ground = []() -> QWidget* {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->windowHandle() &&
                widget->windowHandle()->property(MenuCatcherProperty).toBool())
                return widget;
        return nullptr;
    };
    QMenu* menu = MenuOf(F_Root->PM_P_Root);
    enum class Way { Escape, Click };
    for (const Way way : {Way::Escape, Way::Click}) {
        F_Root->PM_P_Root->Popup({900, 540});
        ASSERT_TRUE(ProcessUntil([&] { return menu->isVisible() && ground(); }, 2000))
            << "no menu over a ground";
        EXPECT_EQ(menu->windowHandle()->transientParent(), ground()->windowHandle())
            << "the menu is not over it";
        if (way == Way::Escape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(ground(), &escape);
        } else {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10),
                              ground()->mapToGlobal(QPointF(10, 10)), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(ground(), &press);
        }
        EXPECT_TRUE(ProcessUntil([&] { return !menu->isVisible() && !ground(); }, 2000))
            << (way == Way::Escape ? "Escape" : "a click elsewhere") << " left the menu or its ground open";
    }
    qApp->setProperty(MenuCatcherProperty, QVariant());
}

TEST_F(Interaction, PressingOkClicksAndNeverMoves)
{
    F_Root->N1Click(F_Root->N1);
    const QPoint place = WindowPlace();
    Drag(F_Root->B_OK, {10, 10}, {90, 40}, Qt::LeftButton); // released outside: no click
    EXPECT_EQ(WindowPlace(), place);
    EXPECT_TRUE(AboutShown());
    Drag(F_Root->B_OK, {10, 10}, {30, 15}, Qt::LeftButton);
    EXPECT_EQ(WindowPlace(), place);
    EXPECT_TRUE(ClockShown());
}

TEST_F(Interaction, RightClickOnOkOpensTheAboutMenuWithoutClickingIt)
{
    F_Root->N1Click(F_Root->N1);
    // Through the window's native handle, as the toolkit routes a real press.
    const QPoint at = InWindow(F_Root->B_OK, QPoint(20, 15));
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), QPointF(Window()->mapToGlobal(at)), Qt::RightButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Window()->windowHandle(), &event);
    };
    const QPoint place = WindowPlace();
    send(QEvent::MouseButtonPress, Qt::RightButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(QApplication::activePopupWidget(), MenuOf(F_Root->PopupMenu1));
    EXPECT_TRUE(AboutShown()) << "the button was not clicked";
    EXPECT_EQ(WindowPlace(), place);
}

// The side buttons ("back" and "forward") and any others beyond the three do nothing: no move,
// no click of OK, and a drag under way goes on through them.
TEST_F(Interaction, ButtonsBeyondTheThreeDoNothing)
{
    for (const Qt::MouseButton side : {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3}) {
        F_Root->N4Click(F_Root->N4);
        Place(800, 500);
        Drag(F_Root->I_Canvas_PRoot, {60, 30}, {-70, -45}, side);
        EXPECT_EQ(WindowPlace(), QPoint(800, 500)) << "no move";
        F_Root->N1Click(F_Root->N1);
        Drag(F_Root->B_OK, {10, 10}, {12, 11}, side);
        EXPECT_TRUE(AboutShown()) << "OK not pressed";

        // A left drag with a side button pressed and released in the middle of it.
        F_Root->N4Click(F_Root->N4);
        Place(800, 500);
        const QPoint origin = Window()->mapToGlobal(InWindow(F_Root->I_Canvas_PRoot, QPoint(0, 0)));
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            const QPoint global = origin + at;
            QMouseEvent event(type, QPointF(Window()->mapFromGlobal(global)), QPointF(global), button, held,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(Window(), &event);
        };
        send(QEvent::MouseButtonPress, {60, 30}, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, {30, 10}, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonPress, {30, 10}, side, Qt::LeftButton | side);
        send(QEvent::MouseButtonRelease, {30, 10}, side, Qt::LeftButton);
        send(QEvent::MouseMove, {0, -10}, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {0, -10}, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(WindowPlace(), QPoint(740, 460)) << "the drag went on to its end";
    }
}

TEST(Menus, ASeparatorIsAPlainLine)
{
    // The separators of the layout look exactly like the toolkit's own, with no "-" beside.
    for (TPopupMenu* source : {F_Root->PM_P_Root, F_Root->PopupMenu1}) {
        QMenu* menu = MenuOf(source);
        QMenu reference;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                reference.addSeparator();
            else
                reference.addAction(action->text());
        }
        EXPECT_EQ(menu->actions()[1]->text(), QString()) << "a separator has no text";
        EXPECT_EQ(source->Items()[1]->Caption(), "-");
        const QRect line = menu->actionGeometry(menu->actions()[1]);
        ASSERT_EQ(line, reference.actionGeometry(reference.actions()[1]));
        const QImage drawn = menu->grab(line).toImage();
        const QImage plain = reference.grab(line).toImage();
        EXPECT_EQ(drawn, plain) << source->Name();
    }
}

TEST_F(Interaction, MovesSnapOntoWorkAreaEdgesCloserThanTenPixels)
{
    struct Row {
        QPoint to;      // where the drag leaves the window's top-left
        QPoint snapped; // where it ends up
    };
    const Row rows[] = {
        {{1920 - 256 - 6, 1040 - 106 - 6}, {1664, 934}},   // 6 px from the right and bottom
        {{1920 - 256 - 10, 1040 - 106 - 10}, {1654, 924}}, // 10 px: not closer than 10
        {{1920 - 256 - 9, 600}, {1664, 600}},
        {{5, 3}, {0, 0}},
        {{-7, 400}, {0, 400}}, // partly past the left edge
        {{300, 1040 - 106 + 4}, {300, 934}},
    };
    for (const Row& row : rows) {
        Place(800, 500);
        Drag(F_Root->I_Canvas_PRoot, {60, 30}, QPoint(60, 30) + row.to - QPoint(800, 500), Qt::LeftButton);
        EXPECT_EQ(WindowPlace(), row.snapped) << row.to.x() << "," << row.to.y();
    }
}

TEST(InteractionExit, ExitFromAMenuEndsTheLoopAndDestroysTheForm)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Exit {
        TPopupMenu* menu;
        TMenuItem* item;
    };
    for (const Exit exit : {Exit{F_Root->PM_P_Root, F_Root->N3}, Exit{F_Root->PopupMenu1, F_Root->N6}}) {
        EXPECT_EXIT(
            {
                QTimer::singleShot(100, [exit] { Trigger(exit.menu, exit.item); });
                Application->Run();
                std::exit(Application->Forms().empty() ? 0 : 3);
            },
            testing::ExitedWithCode(0), "")
            << exit.item->Name();
    }
}

} // namespace
