#pragma once
// Pictures stored as BMP files: uncompressed, 24 or 32 bits a pixel, rows bottom-up or
// top-down, as the program's icon is kept.
#include "Bitmap.h"

#include <cstdint>
#include <memory>
#include <span>

// The picture in the file, or nullptr where the bytes are not such a BMP (or a truncated one).
std::unique_ptr<TBitmap> ReadBmp(std::span<const std::uint8_t> File);
