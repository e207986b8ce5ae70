#include "Font.h"

void TFont::Assign(const TFont& Other)
{
    name_ = Other.name_;
    height_ = Other.height_;
    color_ = Other.color_;
    bold_ = Other.bold_;
    emit Changed();
}

QFont TFont::ToQFont() const
{
    QFont font(name_);
    // A character height maps onto the em size; a cell height includes the leading.
    font.setPixelSize(height_ < 0 ? -height_ : qMax(1, height_ * 4 / 5));
    font.setBold(bold_);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
