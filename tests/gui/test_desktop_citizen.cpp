// What makes the program at home on a desktop: what assistive technology reads, the icon in
// every size, and the window kept on a screen when screens change.
#include "Desktop.h"
#include "GuiSupport.h"
#include "Icons.h"

#include <QAccessible>
#include <QApplication>

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace
{

TEST(Accessibility, TheClockReadsAsTheTimeItShows)
{
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(F_Root->I_Canvas_PRoot);
    ASSERT_NE(clock, nullptr);
    for (int i = 0; i < 3; ++i) {
        const std::string shown = ClockText(*F_Root->I_Canvas_PRoot);
        EXPECT_EQ(clock->text(QAccessible::Name).toStdString(), shown);
        EXPECT_EQ(clock->text(QAccessible::Value).toStdString(), shown);
        F_Root->Timer1Timer(F_Root->Timer1);
    }
}

TEST(Accessibility, MenusAndTheButtonHaveTheirNames)
{
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(F_Root->B_OK);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("OK"));

    struct Menu {
        TPopupMenu* menu;
        QStringList names;
    };
    for (const Menu& m : {Menu{F_Root->PM_P_Root, {QStringLiteral("О программе"), QStringLiteral("Выход")}},
                          Menu{F_Root->PopupMenu1, {QStringLiteral("Назад"), QStringLiteral("Выход")}}}) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(m.menu);
        ASSERT_NE(menu, nullptr);
        QStringList names;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->role() != QAccessible::Separator)
                names << menu->child(i)->text(QAccessible::Name);
        EXPECT_EQ(names, m.names) << m.menu->objectName();
    }
}

TEST(Icons, TheTrayIconComesInEverySizeTraysAskFor)
{
    const QIcon icon = F_Root->TrayIcon1->Icon();
    const QList<QSize> sizes = icon.availableSizes();
    for (const int side : IconSizes) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        const QImage image = icon.pixmap(QSize(side, side)).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        // The picture's blue bar runs down the middle at every size.
        const QColor middle = image.pixelColor(side / 2, side / 2);
        EXPECT_GT(middle.blue(), 2 * middle.red()) << side;
    }
    EXPECT_FALSE(QApplication::windowIcon().isNull()) << "the main icon";
}

struct ScreenChange {
    const char* name;
    QRect screen;
    QRect workArea;
    QPoint before;
    QPoint after;
    friend void PrintTo(const ScreenChange& c, std::ostream* os) { *os << c.name; }
};

const ScreenChange ScreenChanges[] = {
    {"ShrunkUnderTheWindow", {0, 0, 1280, 720}, {0, 0, 1280, 690}, {1664, 934}, {1024, 584}},
    {"StillPartlyOnScreen", {0, 0, 1280, 720}, {0, 0, 1280, 690}, {1200, 600}, {1200, 600}},
    {"WindowAboveAndLeft", {0, 0, 1280, 720}, {0, 30, 1280, 690}, {-400, -300}, {0, 30}},
    {"NothingChanged", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1664, 934}, {1664, 934}},
};

class KeepOnScreen : public testing::TestWithParam<ScreenChange>
{
};

TEST_P(KeepOnScreen, AWindowOffEveryScreenComesBackToTheNearestWorkArea)
{
    const ScreenChange& c = GetParam();
    const QPoint saved = F_Root->pos();
    F_Root->move(c.before);
    SetDesktopForTesting(DesktopGeometry{c.screen, c.workArea});
    F_Root->KeepOnScreen();
    SetDesktopForTesting(std::nullopt);
    EXPECT_EQ(F_Root->pos(), c.after);
    F_Root->move(saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, KeepOnScreen, testing::ValuesIn(ScreenChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fonts, TheCaptionsUseTahomaWhichTheProgramLoadsForItselfAlone)
{
    // Registered once the loop runs, before the first paint.
    ASSERT_TRUE(
        ProcessUntil([] { return QFontDatabase::families().contains(QStringLiteral("Tahoma")); }, 2000));
    EXPECT_EQ(QFontInfo(F_Root->Font()->ToQFont()).family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(QFontInfo(F_Root->P_Root->Caption()->Font()->ToQFont()).family(), QStringLiteral("Tahoma"));
}

} // namespace
