#pragma once
// TJPEGImage: a JPEG picture decoded by libjpeg into a bitmap.
#include "graphics/Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>

class TJPEGImage
{
  public:
    TJPEGImage();
    ~TJPEGImage();

    // Decodes a whole JPEG file held in memory. Any fault of the data raises an
    // EInvalidGraphic with libjpeg's own message; nothing is kept then.
    void LoadFromData(std::span<const std::uint8_t> Data);

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    // Hands the decoded picture over; the image is empty afterwards.
    [[nodiscard]] std::unique_ptr<TBitmap> TakeBitmap();

    // Pictures larger than this on either side are refused rather than decoded.
    static constexpr int MaxSide = 4096;

  private:
    std::unique_ptr<TBitmap> picture_;
};
