#include "StdCtrls.h"

#include "Accessibility.h"
#include "Colors.h"
#include "Forms.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QObject* Owner) : TControl(Owner), font_(new TFont(this))
{
    connect(font_, &TFont::Changed, this, &TLabel::FontChanged);
    setAttribute(Qt::WA_TranslucentBackground);
    SetAccessibleText(this, [this] { return caption_; });
}

void TLabel::SetCaption(const QString& Caption)
{
    caption_ = Caption;
    FontChanged();
}

void TLabel::SetAutoSize(bool AutoSize)
{
    autoSize_ = AutoSize;
    FontChanged();
}

void TLabel::SetParentFont(bool ParentFont)
{
    parentFont_ = ParentFont;
    if (ParentFont)
        if (const TForm* form = ParentForm())
            font_->Assign(*form->Font());
}

void TLabel::FontChanged()
{
    measured_ = false;
    if (isVisible())
        Measure();
}

void TLabel::showEvent(QShowEvent* event)
{
    if (!measured_)
        Measure();
    TControl::showEvent(event);
}

void TLabel::Measure()
{
    setFont(font_->ToQFont());
    if (autoSize_) {
        const QFontMetrics metrics(font());
        resize(metrics.horizontalAdvance(caption_), metrics.height());
    }
    measured_ = true;
    update();
}

// The text alone, over whatever is behind the label.
void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(ToQColor(font_->Color()));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}
