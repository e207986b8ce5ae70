#pragma once
// TImage: a control that shows a bitmap, drawn on through its canvas or loaded from a picture.
#include "Controls.h"
#include "graphics/Bitmap.h"

#include <QImage>

#include <memory>

class TImage : public TControl
{
    Q_OBJECT
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString Picture READ Picture WRITE SetPicture)

  public:
    explicit TImage(QObject* Owner);
    ~TImage() override;

    // The bitmap's canvas; the bitmap is made on first use, at the control's size.
    [[nodiscard]] TCanvas* Canvas();
    [[nodiscard]] const TBitmap* Bitmap() const { return bitmap_.get(); }

    // With Transparent on, the colour of the bitmap's bottom-left pixel, read at every paint,
    // lets what is behind the control show through.
    [[nodiscard]] bool Transparent() const { return transparent_; }
    void SetTransparent(bool Transparent);

    // A JPEG picture among the program's resources, by its file name.
    [[nodiscard]] QString Picture() const { return picture_; }
    void SetPicture(const QString& Name);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Adopt(std::unique_ptr<TBitmap> Bitmap);

    std::unique_ptr<TBitmap> bitmap_;
    QImage keyed_; // the bitmap with its key colour made clear, reused between paints
    bool transparent_ = false;
    QString picture_;
};
