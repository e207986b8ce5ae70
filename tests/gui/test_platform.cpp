// The small rules beneath the platform: whole scale factors, and what counts as a tray click.
#include "Platform.h"
#include "TrayClick.h"

#include <gtest/gtest.h>

namespace
{

// Halves go up, so 1.5 gives 2, while 1.25 gives 1, and 0.5 does not fall to 0. Spaces around a
// number are dropped, and text that is no number comes back unchanged.
TEST(ScaleFactors, AreRoundedToWholeNumbersOfAtLeastOne)
{
    const std::pair<const char*, const char*> factors[] = {
        {"1", "1"}, {"1.5", "2"}, {"1.25", "1"}, {"2.75", "3"}, {"0.5", "1"}, {" 3 ", "3"}, {"big", "big"}};
    for (const auto& [given, whole] : factors)
        EXPECT_EQ(WholeScaleFactor(given), QByteArray(whole)) << given;
    // In a list each factor is rounded by itself; the semicolons and any screen name before the
    // equals sign are kept.
    const std::pair<const char*, const char*> lists[] = {
        {"1.5", "2"}, {"1.5;1", "2;1"}, {"DP-1=1.5;HDMI-1=1", "DP-1=2;HDMI-1=1"}, {"screen=2.6", "screen=3"}};
    for (const auto& [given, whole] : lists)
        EXPECT_EQ(WholeScreenScaleFactors(given), QByteArray(whole)) << given;
}

TEST(TrayClick, IsAPressAndAReleaseOfOneButtonOverTheIcon)
{
    // The clicked field is the button that Release should report, with Qt::NoButton for no click.
    struct Row {
        const char* name;
        Qt::MouseButton press;
        bool doubleClick;
        Qt::MouseButton release;
        bool over;
        Qt::MouseButton clicked;
    };
    const Row rows[] = {
        {"left click", Qt::LeftButton, false, Qt::LeftButton, true, Qt::LeftButton},
        {"right click", Qt::RightButton, false, Qt::RightButton, true, Qt::RightButton},
        {"released elsewhere", Qt::LeftButton, false, Qt::LeftButton, false, Qt::NoButton},
        {"another button released", Qt::LeftButton, false, Qt::RightButton, true, Qt::NoButton},
        {"second press of a double click", Qt::LeftButton, true, Qt::LeftButton, true, Qt::NoButton},
        {"release with no press", Qt::NoButton, false, Qt::LeftButton, true, Qt::NoButton},
    };
    for (const Row& row : rows) {
        TTrayClick click;
        // A row without a press leaves the object as constructed, so its release has nothing to
        // match.
        if (row.press != Qt::NoButton)
            click.Press(row.press);
        if (row.doubleClick)
            click.DoubleClick();
        EXPECT_EQ(click.Release(row.release, row.over), row.clicked) << row.name;
        // The first release uses up the press, so the same release again must report nothing, even
        // in the rows that clicked.
        EXPECT_EQ(click.Release(row.release, row.over), Qt::NoButton)
            << row.name << ": a release clicks once";
    }
}

} // namespace
