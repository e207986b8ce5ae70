// TJPEGImage over libjpeg: a good picture decodes; bad data raises an exception, never exits.
#include "Resources.h"
#include "jpeg/Jpeg.h"
#include "vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Feeds TJPEGImage the program's own logo, first whole and then damaged in various ways. The whole
// picture must decode and hand over its bitmap; each bad input must raise EInvalidGraphic and
// leave the image empty. Most bad inputs are made by altering a fresh copy of the logo, so the
// cases do not affect each other.
std::vector<std::uint8_t> Logo()
{
    const auto data = ProgramResource("about.jpg");
    EXPECT_TRUE(data);
    // EXPECT_TRUE records a failure but does not return, so a missing resource still needs a value
    // here: an empty vector.
    return data ? std::vector<std::uint8_t>(data->begin(), data->end()) : std::vector<std::uint8_t>{};
}

TEST(Jpeg, DecodesTheLogo)
{
    TJPEGImage jpeg;
    jpeg.LoadFromData(Logo());
    EXPECT_EQ(jpeg.Width(), 256);
    EXPECT_EQ(jpeg.Height(), 106);
    const auto bitmap = jpeg.TakeBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), 256);
    EXPECT_EQ(jpeg.Width(), 0) << "handed over, not copied";
    // JPEG is lossy, so black may decode to slightly more than zero.
    EXPECT_LT(GetRValue(bitmap->Pixel(0, 0)), 16) << "a black ground";
}

struct BadData {
    const char* name;
    // A plain function pointer, so the table holds no picture data and the logo is loaded only
    // when a case runs.
    std::vector<std::uint8_t> (*make)();
    friend void PrintTo(const BadData& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::uint8_t> NotAJpeg()
{
    return {'P', '6', '\n', '1', ' ', '1', '\n', '2', '5', '5', '\n', 0, 0, 0};
}

std::vector<std::uint8_t> OnlyTheStartMarker()
{
    return {0xFF, 0xD8};
}

const BadData Bad[] = {
    {"Empty", [] { return std::vector<std::uint8_t>{}; }},
    {"NotAJpeg", NotAJpeg},
    {"OnlyTheStartMarker", OnlyTheStartMarker},
    {"TruncatedHeader",
     [] {
         auto d = Logo();
         d.resize(100);
         return d;
     }},
    {"TruncatedData",
     [] {
         auto d = Logo();
         d.resize(d.size() / 2);
         return d;
     }},
    {"LastBytesMissing",
     [] {
         auto d = Logo();
         d.resize(d.size() - 40);
         return d;
     }},
    {"EndMarkerMissing",
     [] {
         auto d = Logo();
         // A JPEG ends with a two-byte end marker. libjpeg on its own only warns when data runs
         // out early, so this case needs such warnings turned into exceptions.
         d.resize(d.size() - 2);
         return d;
     }},
    {"CorruptHeader",
     [] {
         auto d = Logo();
         for (std::size_t i = 20; i < 200; ++i)
             d[i] = 0xFF ^ d[i];
         return d;
     }},
    {"HugeDimensions",
     [] {
         auto d = Logo();
         // The frame header (SOF0) holds the height and width after its marker.
         for (std::size_t i = 0; i + 8 < d.size(); ++i)
             if (d[i] == 0xFF && d[i + 1] == 0xC0) {
                 // Counted from the marker, two bytes of marker, two of length and one of
                 // precision come first, so height is at 5 and 6 and width at 7 and 8. Both become
                 // 65535.
                 d[i + 5] = 0xFF;
                 d[i + 6] = 0xFF;
                 d[i + 7] = 0xFF;
                 d[i + 8] = 0xFF;
                 break;
             }
         return d;
     }},
};

class BadJpeg : public testing::TestWithParam<BadData>
{
};

TEST_P(BadJpeg, RaisesAnException)
{
    TJPEGImage jpeg;
    const auto data = GetParam().make();
    try {
        jpeg.LoadFromData(data);
        ADD_FAILURE() << "decoded " << jpeg.Width() << " x " << jpeg.Height();
    } catch (const EInvalidGraphic& e) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(e.Message().rfind("JPEG error: ", 0), 0u) << e.what();
        EXPECT_EQ(jpeg.Width(), 0) << "nothing is kept";
    }
}

INSTANTIATE_TEST_SUITE_P(Data, BadJpeg, testing::ValuesIn(Bad),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
