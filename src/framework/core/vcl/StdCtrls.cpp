/*
 * Draws a label and keeps its bounds fitted to its text. Changes to the caption, the font or
 * auto-size all run Measure, which works only once the layout is loaded and the label is showing;
 * Loaded and BecameVisible run it again for whatever was put off.
 */
#include "StdCtrls.h"

#include "Forms.h"

namespace
{
const TPropertyInfo LabelProperties[] = {
    Property<&TLabel::SetCaption>("Caption"),       ObjectProperty<&TLabel::Font>("Font"),
    Property<&TLabel::SetAutoSize>("AutoSize"),     Property<&TLabel::SetParentColor>("ParentColor"),
    Property<&TLabel::SetParentFont>("ParentFont"),
};
} // namespace

DEFINE_CREATABLE_CLASS_INFO(TLabel, TControl, LabelProperties)

TLabel::TLabel(TComponent* Owner) : TControl(Owner), font_(std::make_unique<TFont>())
{
    font_->OnChange = [this] { Measure(); };
}

void TLabel::SetCaption(const std::string& Caption)
{
    caption_ = Caption;
    Measure();
}

void TLabel::SetAutoSize(bool AutoSize)
{
    autoSize_ = AutoSize;
    Measure();
}

void TLabel::SetParentFont(bool ParentFont)
{
    // With no parent form yet, only the flag is kept. Turning the flag off leaves the label's font
    // as it was last set.
    parentFont_ = ParentFont;
    if (ParentFont)
        if (const TForm* form = ParentForm())
            font_->Assign(*form->Font());
}

void TLabel::Loaded()
{
    loaded_ = true;
    Measure();
}

void TLabel::BecameVisible()
{
    if (!measured_)
        Measure();
}

void TLabel::Measure()
{
    // Cleared before the test, so a call turned back here leaves a mark by which BecameVisible
    // knows to measure.
    measured_ = false;
    if (!loaded_ || !Showing())
        return;
    measured_ = true;
    TBackend* backend = Application->Backend();
    if (autoSize_ && backend) {
        const TSize size = backend->Text().Measure(*font_, caption_);
        SetBounds(Left(), Top(), size.Width, size.Height);
    }
    Invalidate();
}

// The text alone, over whatever is behind the label.
void TLabel::Paint(const TPaintTarget& Target)
{
    if (TBackend* backend = Application->Backend()) {
        const TScale s = Target.Scale;
        const TRect box = TRect::FromSize(Target.Origin.x, Target.Origin.y, s.Px(Width()), s.Px(Height()));
        backend->Text().Draw(Target.Bitmap, box, Target.Clip, s, *font_, caption_, TTextAlign::Left);
    }
}
