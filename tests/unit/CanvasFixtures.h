#pragma once
// Reference pictures of GDI figures, read from tests/unit/fixtures/canvas.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fixtures
{

// Rows of characters, top row first: '.' yellow, '#' black, 'R' pen, 'L' brush.
using Mask = std::vector<std::string>;

std::string ReadFile(const std::string& name);

// rect_*.txt: the rows of the picture, which follow two header lines.
Mask RectanglePicture(const std::string& name, int height);
// ellipse_WxH.txt: Ellipse(0, 0, W, H), pen and brush black.
Mask BlackEllipse(int width, int height);
// The same box drawn with a red pen and a lime brush (from masks.txt).
Mask PenBrushEllipse(int width, int height);

// A segment of the digit drawn alone with a red pen and a lime brush, or with no pen: the
// pixels at digit-relative (x, y) that are not yellow.
using Pixels = std::map<std::pair<int, int>, char>;
struct SegmentPictures {
    Pixels withPen;
    Pixels fillOnly;
};
std::vector<SegmentPictures> Segments();

} // namespace fixtures
