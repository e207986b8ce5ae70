#include "StdCtrls.h"

#include "Colors.h"
#include "Forms.h"

#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(QObject* Owner) : TControl(Owner), font_(new TFont(this))
{
    connect(font_, &TFont::Changed, this, &TLabel::FontChanged);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TLabel::SetCaption(const QString& Caption)
{
    caption_ = Caption;
    setAccessibleName(Caption);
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

void TLabel::Loaded()
{
    loading_ = false;
    FontChanged();
}

void TLabel::FontChanged()
{
    if (loading_)
        return;
    setFont(font_->ToQFont());
    if (autoSize_) {
        const QFontMetrics metrics(font());
        resize(metrics.horizontalAdvance(caption_), metrics.height());
    }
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
