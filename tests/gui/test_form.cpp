// The main form as its stored layout builds it.
#include "GuiSupport.h"

#include <QMetaProperty>

#include <utility>

#include <gtest/gtest.h>

namespace
{

struct ComponentRow {
    const char* name;
    const char* className;
    const char* parent;
};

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

TEST(MainForm, HasExactlyItsComponentTreeAndEveryFieldBound)
{
    int components = 0;
    for (const ComponentRow& row : Tree) {
        SCOPED_TRACE(row.name);
        const QVariant field = F_Root->property(row.name);
        QObject* component = field.value<QObject*>();
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->objectName(), QString::fromLatin1(row.name));
        EXPECT_STREQ(component->metaObject()->className(), row.className);
        EXPECT_EQ(component->parent()->objectName(), QString::fromLatin1(row.parent));
        ++components;
    }
    // Nothing else was made from the layout.
    int named = 0;
    for (QObject* child : F_Root->findChildren<QObject*>())
        if (!child->objectName().isEmpty() && F_Root->property(child->objectName().toLatin1()).isValid())
            ++named;
    EXPECT_EQ(named, components);
    EXPECT_STREQ(F_Root->metaObject()->className(), "TF_Root");
    EXPECT_EQ(F_Root->objectName(), QStringLiteral("F_Root"));
}

TEST(MainForm, FieldsAndHandlersAreDeclaredInTheirOrder)
{
    const QMetaObject* meta = F_Root->metaObject();
    const char* fields[] = {
        "P_Root", "P_Settings", "B_OK",   "PM_P_Root",  "N1", "N2", "N3", "I_Canvas_PRoot",
        "Timer1", "TrayIcon1",  "Label1", "PopupMenu1", "N4", "N5", "N6", "Image1"};
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), int(std::size(fields)));
    for (int i = 0; i < int(std::size(fields)); ++i)
        EXPECT_STREQ(meta->property(meta->propertyOffset() + i).name(), fields[i]);
    const char* handlers[] = {"B_OKClick",       "N1Click",        "N3Click",  "FormCreate", "Timer1Timer",
                              "P_RootMouseDown", "TrayIcon1Click", "FormShow", "N6Click",    "N4Click"};
    ASSERT_EQ(meta->methodCount() - meta->methodOffset(), int(std::size(handlers)));
    for (int i = 0; i < int(std::size(handlers)); ++i)
        EXPECT_EQ(meta->method(meta->methodOffset() + i).name(), QByteArray(handlers[i]));
    EXPECT_EQ(meta->indexOfMethod("TickClock()"), -1) << "TickClock is not published";
}

struct SettingRow {
    const char* object;
    const char* path; // dotted into nested settings
    QVariant value;
};

QVariant Read(QObject* object, const QString& path)
{
    const QStringList parts = path.split(u'.');
    for (int i = 0; i + 1 < parts.size(); ++i)
        object = object->property(parts[i].toLatin1()).value<QObject*>();
    return object->property(parts.last().toLatin1());
}

TEST(MainForm, CarriesEverySettingOfItsLayout)
{
    const SettingRow rows[] = {
        {"F_Root", "BorderStyle", int(bsNone)},
        {"F_Root", "ClientWidth", 256},
        {"F_Root", "ClientHeight", 106},
        {"F_Root", "Caption", QStringLiteral("Таймер")},
        {"F_Root", "Color", clBtnFace},
        {"F_Root", "Font.Name", QStringLiteral("Tahoma")},
        {"F_Root", "Font.Height", -11},
        {"F_Root", "FormStyle", int(fsStayOnTop)},
        {"F_Root", "ScreenSnap", true},
        {"F_Root", "SnapBuffer", 10},
        {"P_Root", "Align", int(alClient)},
        {"P_Root", "Caption.Text", QStringLiteral("Таймер")},
        {"P_Root", "Caption.Location", int(plTopCenter)},
        {"P_Root", "Caption.Font.Name", QStringLiteral("Tahoma")},
        {"P_Root", "Caption.Font.Height", -16},
        {"P_Root", "Caption.HTMLFont.Height", -11},
        {"P_Root", "Caption.HatchStyle", int(HatchStyle30Percent)},
        {"P_Root", "Caption.ColorStart", 11563548},
        {"P_Root", "Caption.ColorEnd", 10446362},
        {"P_Root", "Fill.Color", 16445929},
        {"P_Root", "Fill.ColorTo", 15587527},
        {"P_Root", "Fill.ColorMirror", 15587527},
        {"P_Root", "Fill.ColorMirrorTo", 16773863},
        {"P_Root", "Fill.GradientMirrorType", int(gtVertical)},
        {"P_Root", "Fill.BorderColor", 14922381},
        {"P_Root", "Fill.Rounding", 0},
        {"P_Root", "Fill.ShadowOffset", 0},
        {"I_Canvas_PRoot", "Left", 0},
        {"I_Canvas_PRoot", "Top", 24},
        {"I_Canvas_PRoot", "Width", 256},
        {"I_Canvas_PRoot", "Height", 82},
        {"I_Canvas_PRoot", "Transparent", true},
        {"P_Settings", "Align", int(alClient)},
        {"P_Settings", "Caption.Text", QStringLiteral("О программе")},
        {"P_Settings", "Caption.Location", int(plTopCenter)},
        {"P_Settings", "Caption.Font.Height", -16},
        {"P_Settings", "Caption.ColorStart", clFuchsia},
        {"P_Settings", "Caption.ColorEnd", clRed},
        {"P_Settings", "Caption.LineColor", clRed},
        {"P_Settings", "Fill.Color", 16440060},
        {"P_Settings", "Fill.ColorTo", 15965179},
        {"P_Settings", "Fill.ColorMirror", 15965179},
        {"P_Settings", "Fill.ColorMirrorTo", 16440060},
        {"P_Settings", "Fill.GradientMirrorType", int(gtVertical)},
        {"P_Settings", "Fill.BorderColor", 14922381},
        {"Image1", "Align", int(alClient)},
        {"Image1", "Width", 256},
        {"Image1", "Height", 106},
        {"Label1", "Left", 11},
        {"Label1", "Top", 82},
        {"Label1", "Font.Name", QStringLiteral("Tahoma")},
        {"Label1", "Font.Height", -11},
        {"Label1", "Font.Color", clWhite},
        {"Label1", "ParentColor", false},
        {"Label1", "ParentFont", false},
        {"B_OK", "Left", 192},
        {"B_OK", "Top", 72},
        {"B_OK", "Width", 61},
        {"B_OK", "Height", 31},
        {"B_OK", "Caption", QStringLiteral("OK")},
        {"B_OK", "Color", clLime},
        {"N1", "Caption", QStringLiteral("О программе")},
        {"N2", "Caption", QStringLiteral("-")},
        {"N3", "Caption", QStringLiteral("Выход")},
        {"N4", "Caption", QStringLiteral("Назад")},
        {"N5", "Caption", QStringLiteral("-")},
        {"N6", "Caption", QStringLiteral("Выход")},
        {"Timer1", "Interval", 1000},
        {"Timer1", "Enabled", true},
        {"TrayIcon1", "Visible", true},
        {"TrayIcon1", "Hint", QStringLiteral("Таймер")},
    };
    for (const SettingRow& row : rows) {
        QObject* object = QString::fromLatin1(row.object) == QLatin1String("F_Root")
                              ? static_cast<QObject*>(F_Root)
                              : F_Root->property(row.object).value<QObject*>();
        ASSERT_NE(object, nullptr) << row.object;
        QVariant actual = Read(object, QString::fromLatin1(row.path));
        if (actual.metaType().flags() & QMetaType::IsEnumeration)
            actual = QVariant(actual.toInt());
        EXPECT_EQ(actual, row.value) << row.object << "." << row.path;
    }
}

TEST(MainForm, ReferencesAndEventsAreBound)
{
    EXPECT_EQ(F_Root->P_Root->PopupMenu(), F_Root->PM_P_Root);
    EXPECT_EQ(F_Root->P_Settings->PopupMenu(), F_Root->PopupMenu1);
    EXPECT_EQ(F_Root->TrayIcon1->PopupMenu(), F_Root->PM_P_Root);
    EXPECT_TRUE(F_Root->N2->isSeparator());
    EXPECT_TRUE(F_Root->N5->isSeparator());
    EXPECT_FALSE(F_Root->N1->isSeparator());
    // Each event is bound to its own handler, by name: a swapped binding fails here.
    for (TControl* control :
         {static_cast<TControl*>(F_Root->P_Root), static_cast<TControl*>(F_Root->I_Canvas_PRoot),
          static_cast<TControl*>(F_Root->P_Settings), static_cast<TControl*>(F_Root->Image1),
          static_cast<TControl*>(F_Root->Label1)})
        EXPECT_EQ(control->OnMouseDown().HandlerName(), "P_RootMouseDown") << control->objectName();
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
    for (const auto& [event, handler] : events) {
        EXPECT_TRUE(bool(event)) << handler;
        EXPECT_EQ(event.HandlerName(), handler);
    }
    EXPECT_FALSE(bool(F_Root->N2->OnClick())) << "a separator does nothing";
    EXPECT_EQ(F_Root->PM_P_Root->actions(), (QList<QAction*>{F_Root->N1, F_Root->N2, F_Root->N3}));
    EXPECT_EQ(F_Root->PopupMenu1->actions(), (QList<QAction*>{F_Root->N4, F_Root->N5, F_Root->N6}));
}

TEST(MainForm, StartsOnTheClockPanelReadingOneSecond)
{
    EXPECT_EQ(FirstPicture, "00:00:01");
    EXPECT_TRUE(F_Root->P_Root->Visible());
    EXPECT_TRUE(F_Root->P_Root->isVisible());
    EXPECT_FALSE(F_Root->P_Settings->Visible());
    EXPECT_FALSE(F_Root->P_Settings->isVisible());
    EXPECT_EQ(F_Root->size(), QSize(256, 106));
    EXPECT_TRUE(F_Root->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(F_Root->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(F_Root->I_Canvas_PRoot->Bitmap()->Width(), 256);
    EXPECT_EQ(F_Root->I_Canvas_PRoot->Bitmap()->Height(), 82);
}

TEST(MainForm, AboutPictureIsTheDecodedLogo)
{
    const TBitmap* logo = F_Root->Image1->Bitmap();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 256);
    EXPECT_EQ(logo->Height(), 106);
    // A black ground with a light drawing on it.
    const TColor corner = logo->Pixel(250, 100);
    EXPECT_LT(GetRValue(corner) + GetGValue(corner) + GetBValue(corner), 30);
    int light = 0;
    for (int y = 0; y < 106; ++y)
        for (int x = 0; x < 256; ++x)
            if (GetRValue(logo->Pixel(x, y)) > 128)
                ++light;
    EXPECT_GT(light, 300);
}

} // namespace
