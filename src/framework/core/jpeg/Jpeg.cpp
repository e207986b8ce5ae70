#include "Jpeg.h"

#include "vcl/SysUtils.h"

#include <string>

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <vector>

namespace
{

// libjpeg reports a fatal error by calling error_exit, which must not return. Ours jumps
// back to the decoder with the message kept, and the decoder then throws: a C++ exception
// must not unwind through libjpeg's C frames.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// libjpeg only warns about entropy-coded data that ends early or breaks off, and fills the
// rest of the picture with grey. That is corrupt data, so those warnings end the decoding.
// Other warnings (extra bytes between markers, an unusual JFIF version) are harmless.
void EmitMessage(j_common_ptr info, int level)
{
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC))
        (*info->err->error_exit)(info);
}

} // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::Width() const
{
    return picture_ ? picture_->Width() : 0;
}
int TJPEGImage::Height() const
{
    return picture_ ? picture_->Height() : 0;
}

std::unique_ptr<TBitmap> TJPEGImage::TakeBitmap()
{
    return std::move(picture_);
}

namespace
{

// All the decoder's state, reached through one reference so that nothing the error jump
// skips over is left in a register.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    std::unique_ptr<TBitmap> picture;
    std::vector<JSAMPLE> row;
    std::string fault;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    // Frees libjpeg's memory on every way out, an exception (bad_alloc) included. Safe on a
    // decoder that was never created, or whose creation failed: its memory manager is null.
    ~Decoder() { jpeg_destroy_decompress(&info); }
};

// Answers false with `fault` set when libjpeg or the size check refuses the data. Only
// libjpeg's errors jump back here; exceptions of our own (bad_alloc) are thrown from this
// frame, never through libjpeg's.
bool Decode(Decoder& d, std::span<const std::uint8_t> data)
{
    d.info.err = jpeg_std_error(&d.errors.base);
    d.errors.base.error_exit = ErrorExit;
    d.errors.base.output_message = IgnoreMessage; // nothing is printed on the console
    d.errors.base.emit_message = EmitMessage;
    if (setjmp(d.errors.jump) != 0) {
        d.fault = d.errors.message;
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.info, TRUE);
    if (d.info.image_width > unsigned(TJPEGImage::MaxSide) ||
        d.info.image_height > unsigned(TJPEGImage::MaxSide)) {
        d.fault = "the picture is larger than " + std::to_string(TJPEGImage::MaxSide) + " pixels on a side";
        return false;
    }
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    const std::size_t width = d.info.output_width;
    d.picture = std::make_unique<TBitmap>(int(width), int(d.info.output_height));
    d.row.resize(width * 3);
    const auto bits = d.picture->Bits();
    while (d.info.output_scanline < d.info.output_height) {
        const std::size_t y = d.info.output_scanline;
        JSAMPROW rows[1] = {d.row.data()};
        jpeg_read_scanlines(&d.info, rows, 1);
        for (std::size_t x = 0; x < width; ++x) {
            const JSAMPLE* rgb = &d.row[x * 3];
            bits[y * width + x] =
                0xFF000000u | (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

} // namespace

void TJPEGImage::LoadFromData(std::span<const std::uint8_t> Data)
{
    if (Data.empty())
        throw EInvalidGraphic("JPEG error: the picture's data is empty");
    auto d = std::make_unique<Decoder>();
    if (!Decode(*d, Data))
        throw EInvalidGraphic("JPEG error: " + d->fault);
    picture_ = std::move(d->picture);
}
