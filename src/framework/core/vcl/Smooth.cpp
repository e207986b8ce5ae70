#include "Smooth.h"

#include "Accessibility.h"
#include "Colors.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace
{

// An 8 x 8 tile with 19 of its 64 pixels set: the 30 percent hatch.
QBrush Hatch30(const QColor& colour)
{
    static const QImage tile = [] {
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        int set = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if ((x * 3 + y * 5) % 10 < 3 && set < 19) {
                    image.setPixel(x, y, 0xFFFFFFFF);
                    ++set;
                }
        return image;
    }();
    QImage coloured = tile;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (qAlpha(tile.pixel(x, y)))
                coloured.setPixelColor(x, y, colour);
    return QBrush(coloured);
}

void FillGradient(QPainter& painter, const QRect& area, TColor from, TColor to, Vcl::TGradientType type)
{
    if (area.isEmpty())
        return;
    if (type == Vcl::gtSolid) {
        painter.fillRect(area, ToQColor(from));
        return;
    }
    QLinearGradient gradient(area.topLeft(), type == Vcl::gtHorizontal ? area.topRight() : area.bottomLeft());
    gradient.setColorAt(0, ToQColor(from));
    gradient.setColorAt(1, ToQColor(to));
    painter.fillRect(area, gradient);
}

} // namespace

TAdvSmoothPanelCaption::TAdvSmoothPanelCaption(QObject* Owner)
    : QObject(Owner), font_(new TFont(this)), htmlFont_(new TFont(this))
{
    font_->SetColor(clWhite);
    connect(font_, &TFont::Changed, this, &TAdvSmoothPanelCaption::Changed);
    connect(htmlFont_, &TFont::Changed, this, &TAdvSmoothPanelCaption::Changed);
}

int TAdvSmoothPanelCaption::BarHeight() const
{
    return Text.isEmpty() ? 0 : QFontMetrics(font_->ToQFont()).height() + 6;
}

TAdvSmoothPanel::TAdvSmoothPanel(QObject* Owner)
    : TControl(Owner), fill_(new TGDIPFill(this)), caption_(new TAdvSmoothPanelCaption(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(fill_, &TGDIPFill::Changed, this, &TAdvSmoothPanel::Invalidate);
    connect(caption_, &TAdvSmoothPanelCaption::Changed, this, &TAdvSmoothPanel::Invalidate);
}

void TAdvSmoothPanel::Invalidate()
{
    cache_ = QPixmap();
    update();
}

void TAdvSmoothPanel::resizeEvent(QResizeEvent* event)
{
    TControl::resizeEvent(event);
    cache_ = QPixmap();
}

void TAdvSmoothPanel::paintEvent(QPaintEvent* event)
{
    const qreal ratio = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != ratio)
        cache_ = Render();
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawPixmap(
        dirty, cache_,
        QRectF(dirty.x() * ratio, dirty.y() * ratio, dirty.width() * ratio, dirty.height() * ratio));
}

QPixmap TAdvSmoothPanel::Render() const
{
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    const QRect all = rect();

    // The body: two halves, each its own gradient.
    const int half = all.height() / 2;
    FillGradient(painter, QRect(0, 0, all.width(), half), fill_->Color, fill_->ColorTo, fill_->GradientType);
    FillGradient(painter, QRect(0, half, all.width(), all.height() - half), fill_->ColorMirror,
                 fill_->ColorMirrorTo, fill_->GradientMirrorType);

    // The caption bar: a gradient, the hatch over it, a line under it, the text.
    const int bar = caption_->BarHeight();
    if (bar > 0) {
        const QRect barRect(0, 0, all.width(), bar);
        FillGradient(painter, barRect, caption_->ColorStart, caption_->ColorEnd, Vcl::gtVertical);
        if (caption_->HatchStyle != Vcl::HatchStyleNone) {
            QColor hatch = ToQColor(caption_->ColorStart).lighter(125);
            painter.fillRect(barRect, Hatch30(hatch));
        }
        if (caption_->LineColor >= 0)
            painter.fillRect(QRect(0, bar - 1, all.width(), 1), ToQColor(caption_->LineColor));
        painter.setFont(caption_->Font()->ToQFont());
        painter.setPen(ToQColor(caption_->Font()->Color()));
        Qt::Alignment align = Qt::AlignVCenter;
        switch (caption_->Location) {
        case Vcl::plTopLeft:
        case Vcl::plCenterLeft:
            align |= Qt::AlignLeft;
            break;
        case Vcl::plTopRight:
        case Vcl::plCenterRight:
            align |= Qt::AlignRight;
            break;
        default:
            align |= Qt::AlignHCenter;
        }
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.drawText(barRect.adjusted(4, 0, -4, 0), align, caption_->Text);
    }

    // The border as four one-pixel strips: filled rectangles scale to whole blocks of device
    // pixels at any ratio, where a pen's line would leave a strip of the fill outside it.
    const QColor border = ToQColor(fill_->BorderColor);
    painter.fillRect(QRect(0, 0, all.width(), 1), border);
    painter.fillRect(QRect(0, all.height() - 1, all.width(), 1), border);
    painter.fillRect(QRect(0, 0, 1, all.height()), border);
    painter.fillRect(QRect(all.width() - 1, 0, 1, all.height()), border);
    return pixmap;
}

TAdvSmoothButton::TAdvSmoothButton(QObject* Owner) : TControl(Owner)
{
    setFocusPolicy(Qt::StrongFocus);
    SetAccessibleText(
        this, [this] { return caption_; }, QAccessible::Button);
}

void TAdvSmoothButton::SetCaption(const QString& Caption)
{
    caption_ = Caption;
    update();
}

void TAdvSmoothButton::SetColor(TColor Color)
{
    color_ = Color;
    update();
}

void TAdvSmoothButton::mousePressEvent(QMouseEvent* event)
{
    // The button is pressed with the left button only; a press of another one goes on to
    // the panel under it, so a right click there opens the panel's menu.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    down_ = true;
    update();
}

// While the left button is not held on the button, the pointer's moves and releases go on
// to the panel under it, as that button's press did.
void TAdvSmoothButton::mouseMoveEvent(QMouseEvent* event)
{
    event->setAccepted(down_);
}

void TAdvSmoothButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    if (!down_)
        return;
    down_ = false;
    update();
    if (rect().contains(event->position().toPoint()))
        Click();
}

// A rounded face in the button's colour, lighter in its upper half for the gloss, darker
// while pressed, with the caption centred.
void TAdvSmoothButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor base = ToQColor(color_);
    if (down_)
        base = base.darker(115);
    QPainterPath shape;
    shape.addRoundedRect(face, 4, 4);
    QLinearGradient body(face.topLeft(), face.bottomLeft());
    body.setColorAt(0, base.lighter(150));
    body.setColorAt(0.5, base.lighter(115));
    body.setColorAt(0.51, base);
    body.setColorAt(1, base.darker(110));
    painter.fillPath(shape, body);
    painter.setPen(base.darker(160));
    painter.drawPath(shape);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}
