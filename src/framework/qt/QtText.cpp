#include "QtText.h"

#include "Colors.h"
#include "Font.h"
#include "graphics/Bitmap.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

QFont TQtText::ToQFont(const TFont& Font, TScale Scale)
{
    QFont font(QString::fromStdString(Font.Name()));
    // A character height maps onto the em size; a cell height includes the leading.
    font.setPixelSize(Scale.Px(Font.PixelSize()));
    font.setBold(Font.Bold());
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

TSize TQtText::Measure(const TFont& Font, std::string_view Text)
{
    const QFontMetrics metrics(ToQFont(Font));
    return {metrics.horizontalAdvance(QString::fromUtf8(Text.data(), qsizetype(Text.size()))),
            metrics.height()};
}

void TQtText::Draw(TBitmap& Target, const TRect& Box, const TRect& Clip, TScale Scale, const TFont& Font,
                   std::string_view Text, TTextAlign Align)
{
    QImage view(reinterpret_cast<uchar*>(Target.Bits().data()), Target.Width(), Target.Height(),
                Target.Width() * 4, QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setClipRect(QRect(Clip.Left, Clip.Top, Clip.Width(), Clip.Height()));
    // At a whole scale the font is that many times its size. At a fractional one a whole pixel
    // size would be off by up to half a pixel, and the text wider than the box measured for
    // it: the text is laid out at its own size and the drawing scaled.
    QRectF box(Box.Left, Box.Top, Box.Width(), Box.Height());
    if (Scale.IsWhole()) {
        painter.setFont(ToQFont(Font, Scale));
    } else {
        painter.setFont(ToQFont(Font));
        painter.translate(box.topLeft());
        painter.scale(Scale.Factor(), Scale.Factor());
        box = QRectF(0, 0, box.width() / Scale.Factor(), box.height() / Scale.Factor());
    }
    const TColor color = ColorToRGB(Font.Color());
    painter.setPen(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
    painter.setRenderHint(QPainter::TextAntialiasing);
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (Align == TTextAlign::Left)
        flags |= Qt::AlignLeft;
    else if (Align == TTextAlign::Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignHCenter;
    painter.drawText(box, flags, QString::fromUtf8(Text.data(), qsizetype(Text.size())));
}
