// What makes the program at home on a desktop: what assistive technology reads, the icon in
// every size, and the window kept on a screen when screens change.
#include "GuiSupport.h"
#include "Icons.h"
#include "Monitors.h"
#include "QtAccessibility.h"
#include "QtText.h"

#include <QAccessible>
#include <QApplication>

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace
{

TEST(Accessibility, TheClockReadsAsTheTimeItShows)
{
    // Found the way assistive technology finds it: among the window's children.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
    ASSERT_NE(window, nullptr);
    QAccessibleInterface* clock = AccessibleControl(Window(), F_Root->I_Canvas_PRoot);
    ASSERT_GE(window->indexOfChild(clock), 0);
    EXPECT_EQ(window->child(window->indexOfChild(clock)), clock);
    for (int i = 0; i < 3; ++i) {
        const std::string shown = ClockText(*F_Root->I_Canvas_PRoot);
        EXPECT_EQ(clock->text(QAccessible::Name).toStdString(), shown);
        EXPECT_EQ(clock->text(QAccessible::Value).toStdString(), shown);
        F_Root->Timer1Timer(F_Root->Timer1);
    }
}

TEST(Accessibility, MenusAndTheButtonHaveTheirNames)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Window());
    ASSERT_NE(window, nullptr);
    QStringList children;
    for (int i = 0; i < window->childCount(); ++i)
        children << window->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(children.contains(QStringLiteral("OK"))) << children.join(u',').toStdString();
    EXPECT_TRUE(children.contains(QStringLiteral("«Циферблат», Тверь, 2011")));
    QAccessibleInterface* button = AccessibleControl(Window(), F_Root->B_OK);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("OK"));
    EXPECT_EQ(button->role(), QAccessible::Button);

    struct Menu {
        TPopupMenu* menu;
        QStringList names;
    };
    for (const Menu& m : {Menu{F_Root->PM_P_Root, {QStringLiteral("О программе"), QStringLiteral("Выход")}},
                          Menu{F_Root->PopupMenu1, {QStringLiteral("Назад"), QStringLiteral("Выход")}}}) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(MenuOf(m.menu));
        ASSERT_NE(menu, nullptr);
        QStringList names;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->role() != QAccessible::Separator)
                names << menu->child(i)->text(QAccessible::Name);
        EXPECT_EQ(names, m.names) << m.menu->Name();
    }
}

TEST(Icons, TheTrayIconComesInEverySizeTraysAskFor)
{
    const QIcon icon = Tray()->Icon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : IconSizes) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        // The picture's blue bar runs down the middle at every size.
        const QColor middle = image.pixelColor(side / 2, side / 2);
        EXPECT_GT(middle.blue(), 2 * middle.red()) << side;
        // Its ground is see-through, so that it shows on light and dark trays alike.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
            EXPECT_EQ(image.pixelColor(corner).alpha(), 0)
                << side << " at " << corner.x() << "," << corner.y();
    }
    EXPECT_FALSE(QApplication::windowIcon().isNull()) << "the main icon";
}

struct ScreenChange {
    const char* name;
    TRect screen;
    TRect workArea;
    QPoint before;
    QPoint after;
    friend void PrintTo(const ScreenChange& c, std::ostream* os) { *os << c.name; }
};

const ScreenChange ScreenChanges[] = {
    {"ShrunkUnderTheWindow", {0, 0, 1280, 720}, {0, 0, 1280, 690}, {1664, 934}, {1024, 584}},
    {"StillPartlyOnScreen", {0, 0, 1280, 720}, {0, 0, 1280, 690}, {1200, 600}, {1200, 600}},
    {"WindowAboveAndLeft", {0, 0, 1280, 720}, {0, 30, 1280, 720}, {-400, -300}, {0, 30}},
    {"NothingChanged", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1664, 934}, {1664, 934}},
};

class KeepOnScreen : public testing::TestWithParam<ScreenChange>
{
};

TEST_P(KeepOnScreen, AWindowOffEveryScreenComesBackToTheNearestWorkArea)
{
    const ScreenChange& c = GetParam();
    const QPoint saved = WindowPlace();
    SetDesktopForTesting(std::vector<TMonitor>{{c.screen, c.workArea}});
    F_Root->SetLeft(c.before.x());
    F_Root->SetTop(c.before.y());
    F_Root->KeepOnScreen();
    EXPECT_EQ(WindowPlace(), c.after);
    SetDesktopForTesting(std::nullopt);
    F_Root->SetLeft(saved.x());
    F_Root->SetTop(saved.y());
}

INSTANTIATE_TEST_SUITE_P(Screens, KeepOnScreen, testing::ValuesIn(ScreenChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fonts, TheCaptionsUseTahomaWhichTheProgramLoadsForItselfAlone)
{
    // Registered once the loop runs, before the first paint.
    ASSERT_TRUE(
        ProcessUntil([] { return QFontDatabase::families().contains(QStringLiteral("Tahoma")); }, 2000));
    EXPECT_EQ(QFontInfo(TQtText::ToQFont(*F_Root->Font())).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(TQtText::ToQFont(*F_Root->P_Root->Caption()->Font())).family(),
              QStringLiteral("Tahoma"));
}

// However many faces the desktop has (gui.ManyFaces runs this with 2,400), the toolkit lists
// the two the program draws in, and pays for no other.
TEST(Fonts, TheToolkitListsOnlyTheFacesTheProgramDraws)
{
    ASSERT_TRUE(
        ProcessUntil([] { return QFontDatabase::families().contains(QStringLiteral("Tahoma")); }, 2000));
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans"))) << families.join(", ").toStdString();
    // DejaVu Sans' condensed and light faces are DejaVu Sans too; the toolkit adds its generic
    // names to any list.
    const QStringList kept = {
        "Tahoma", "DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Sans Light", "Sans Serif",
        "Serif",  "Monospace"};
    for (const QString& family : families)
        EXPECT_TRUE(kept.contains(family)) << "listed: " << family.toStdString();
    // The menus and the About panel take the toolkit's own font: one of the two.
    EXPECT_EQ(QFontInfo(QApplication::font("QMenu")).family(), QStringLiteral("DejaVu Sans"));
}

} // namespace
