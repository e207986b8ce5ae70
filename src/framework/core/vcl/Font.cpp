/*
 * Gives a font's four properties their names for layouts, and setters that store the value, then
 * report a change even if it is equal.
 */
#include "Font.h"

namespace
{
const TPropertyInfo FontProperties[] = {
    Property<&TFont::SetName>("Name"),
    Property<&TFont::SetHeight>("Height").Within(-MaxCoordinate, MaxCoordinate),
    Property<&TFont::SetColor>("Color"),
    Property<&TFont::SetBold>("Bold"),
};
} // namespace

DEFINE_CLASS_INFO(TFont, TPersistent, FontProperties)

void TFont::SetName(const std::string& Name)
{
    name_ = Name;
    Changed();
}

void TFont::SetHeight(int Height)
{
    height_ = Height;
    Changed();
}

void TFont::SetColor(TColor Color)
{
    color_ = Color;
    Changed();
}

void TFont::SetBold(bool Bold)
{
    bold_ = Bold;
    Changed();
}

void TFont::Assign(const TFont& Other)
{
    // Fields are copied directly, not through the setters, so four new values report one change,
    // after the last.
    name_ = Other.name_;
    height_ = Other.height_;
    color_ = Other.color_;
    bold_ = Other.bold_;
    Changed();
}
