/*
 * Turns the text files under the CANVAS_FIXTURES directory into the masks and pixel maps that
 * drawn bitmaps are compared with. Each loader reads its file afresh through ReadFile, splits it
 * with Lines and picks rows out by position or line prefix, so the files' layout is part of the
 * contract. No state is kept between calls, and a file that cannot be opened throws.
 */
#include "CanvasFixtures.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fixtures
{

std::string ReadFile(const std::string& name)
{
    std::ifstream in(std::string(CANVAS_FIXTURES) + "/" + name);
    if (!in)
        throw std::runtime_error("cannot read fixture " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace
{
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
} // namespace

Mask RectanglePicture(const std::string& name, int height)
{
    const auto lines = Lines(ReadFile(name));
    if (lines.size() < std::size_t(2 + height))
        throw std::runtime_error("fixture " + name + " is shorter than its picture");
    return Mask(lines.begin() + 2, lines.begin() + 2 + height);
}

Mask BlackEllipse(int width, int height)
{
    Mask rows = Lines(ReadFile("ellipse_" + std::to_string(width) + "x" + std::to_string(height) + ".txt"));
    rows.resize(height);
    return rows;
}

Mask PenBrushEllipse(int width, int height)
{
    const auto lines = Lines(ReadFile("masks.txt"));
    // The closing bracket is part of the prefix, so a search for Ellipse(0,0,1,1) does not stop at
    // a box 1 wide and 11 high.
    const std::string header = "Ellipse(0,0," + std::to_string(width) + "," + std::to_string(height) + ")";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(header, 0) != 0)
            continue;
        for (std::size_t j = i; j < lines.size(); ++j) {
            if (lines[j].rfind("same box", 0) != 0)
                continue;
            // The picture has a two-pixel margin all round.
            Mask rows;
            // Line j is the title and the next two are the top margin, so row y is at j + 3 + y;
            // at() throws if the file ends early.
            for (int y = 0; y < height; ++y)
                rows.push_back(lines.at(j + 3 + y).substr(2, width));
            return rows;
        }
    }
    throw std::runtime_error("masks.txt has no pen and brush picture for " + header);
}

std::vector<SegmentPictures> Segments()
{
    const auto lines = Lines(ReadFile("segments.txt"));
    std::vector<SegmentPictures> segments;
    Pixels* current = nullptr;
    int firstX = 0;
    for (const std::string& line : lines) {
        if (line.rfind("segment ", 0) == 0) {
            // This may move the vector's elements, so `current` must be taken again from a pen
            // line before the next row is stored.
            segments.emplace_back();
        } else if (line.rfind("pen=red", 0) == 0) {
            current = &segments.back().withPen;
        } else if (line.rfind("NULL_PEN", 0) == 0) {
            current = &segments.back().fillOnly;
        } else if (line.rfind("x=", 0) == 0) {
            firstX = std::stoi(line.substr(2));
        } else if (line.rfind("y=", 0) == 0 && current != nullptr) {
            // Four characters hold the number and the pixels start at index 6. After a line x=-1,
            // the pixel at i = 3 lands at x = 2.
            const int y = std::stoi(line.substr(2, 4));
            const std::string row = line.substr(6);
            for (std::size_t i = 0; i < row.size(); ++i)
                if (row[i] != '.')
                    (*current)[{firstX + static_cast<int>(i), y}] = row[i];
        }
    }
    return segments;
}

} // namespace fixtures
