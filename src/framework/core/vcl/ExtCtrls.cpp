#include "ExtCtrls.h"

#include "SysUtils.h"
#include "jpeg/Jpeg.h"

#include <QFile>
#include <QPainter>

TImage::TImage(QObject* Owner) : TControl(Owner) {}
TImage::~TImage() = default;

TCanvas* TImage::Canvas()
{
    if (!bitmap_)
        Adopt(std::make_unique<TBitmap>(width(), height()));
    return bitmap_->Canvas();
}

void TImage::Adopt(std::unique_ptr<TBitmap> Bitmap)
{
    bitmap_ = std::move(Bitmap);
    bitmap_->OnChange = [this] { update(); };
    update();
}

void TImage::SetTransparent(bool Transparent)
{
    transparent_ = Transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !Transparent);
    update();
}

void TImage::SetPicture(const QString& Name)
{
    QFile file(QStringLiteral(":/pictures/") + Name);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(
            QStringLiteral("The picture \"%1\" is not among the program's resources.").arg(Name));
    const QByteArray data = file.readAll();
    TJPEGImage jpeg;
    jpeg.LoadFromData(std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), data.size()));
    Adopt(jpeg.TakeBitmap());
    picture_ = Name;
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!bitmap_ || bitmap_->Width() == 0 || bitmap_->Height() == 0)
        return;
    const int w = bitmap_->Width();
    const int h = bitmap_->Height();
    const auto bits = bitmap_->Bits();
    QPainter painter(this);
    if (!transparent_) {
        const QImage view(reinterpret_cast<const uchar*>(bits.data()), w, h, w * 4, QImage::Format_RGB32);
        painter.drawImage(0, 0, view);
        return;
    }
    if (keyed_.size() != QSize(w, h))
        keyed_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    const std::uint32_t key = bits[std::size_t(h - 1) * w];
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = bits.data() + std::size_t(y) * w;
        auto* to = reinterpret_cast<std::uint32_t*>(keyed_.scanLine(y));
        for (int x = 0; x < w; ++x)
            to[x] = from[x] == key ? 0u : from[x];
    }
    painter.drawImage(0, 0, keyed_);
}
