/*
 * Finds known pictures on a screen by comparing pixels exactly. ReadXpm turns a picture file into
 * a colour and an opaque flag for each pixel, StripPart cuts one button out of such a picture, and
 * ReadPpm loads the screen in the same 0xRRGGBB form. Find then compares the two, and FindEach and
 * ShowsNone build their answers on it. FramedArea needs only the screen: it measures outwards from
 * a point to a margin colour. Both images keep their pixels row by row from the top left, so a
 * picture and the screen must be read before they are searched.
 */
#include "tests/e2e/screenimage.h"

#include "tests/harness/testenv.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

namespace e2e {

namespace {

// The quoted strings of an XPM file, in order.
std::vector<std::string> QuotedStrings(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = text.find('"', at);
        // A quote that has no partner ends the list, and the text after it is dropped.
        if (open == std::string::npos)
            return out;
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos)
            return out;
        out.push_back(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
}

// The colour key's value of one colour line ("#000000", "None").
std::string ColourValue(const std::string& rest)
{
    // The words before the "c" key are passed over: "s mask c None" gives "None". Without a "c"
    // the result is empty, which ReadXpm refuses as a colour.
    std::istringstream words(rest);
    std::string key, value;
    while (words >> key)
        if (key == "c" && words >> value)
            return value;
    return std::string();
}

// The hexadecimal colour of six digits after '#'.
constexpr int kHexColourDigits = 6;
constexpr int kHexBase = 16;

} // namespace

bool Picture::ReadXpm(const std::string& path, std::string* why)
{
    auto fail = [why, &path](const std::string& reason) {
        if (why)
            *why = path + ": " + reason;
        return false;
    };
    const std::vector<std::string> lines = QuotedStrings(testenv::ReadFile(path));
    if (lines.empty())
        return fail("no picture");
    int colours = 0, perPixel = 0;
    std::istringstream head(lines[0]);
    if (!(head >> m_width >> m_height >> colours >> perPixel) || m_width <= 0 || m_height <= 0 || perPixel != 1)
        return fail("a header of one character a pixel expected");
    // The header, one string for each colour and one for each row: 16 rows in 3 colours need 20
    // strings. Further strings are ignored.
    if (lines.size() < std::size_t(1 + colours + m_height))
        return fail("fewer lines than the header tells");
    std::map<char, std::pair<bool, std::uint32_t>> palette; // opaque, colour
    for (int i = 0; i < colours; ++i) {
        const std::string& line = lines[std::size_t(1 + i)];
        if (line.empty())
            return fail("an empty colour line");
        // The first character stands for the pixel and may itself be a space or a "c", so it is
        // cut off before the words are split.
        const std::string value = ColourValue(line.substr(1));
        if (value == "None") {
            palette[line[0]] = {false, 0};
        } else if (value.size() == 1 + kHexColourDigits && value[0] == '#') {
            const auto rgb = std::uint32_t(std::strtoul(value.c_str() + 1, nullptr, kHexBase));
            // The button face keeps its colour but is not opaque, so Find passes over it.
            palette[line[0]] = {rgb != kButtonFace, rgb};
        } else {
            return fail("colour \"" + value + "\" is not #RRGGBB");
        }
    }
    m_rgb.assign(std::size_t(m_width) * std::size_t(m_height), 0);
    m_opaque.assign(m_rgb.size(), 0);
    for (int y = 0; y < m_height; ++y) {
        const std::string& row = lines[std::size_t(1 + colours + y)];
        if (int(row.size()) < m_width)
            return fail("a short row");
        for (int x = 0; x < m_width; ++x) {
            // Looked up with find, since operator[] would add an unknown character as a
            // transparent black entry instead of failing.
            const auto c = palette.find(row[std::size_t(x)]);
            if (c == palette.end())
                return fail("a pixel of no colour");
            m_opaque[Index(x, y)] = c->second.first ? 1 : 0;
            m_rgb[Index(x, y)] = c->second.second;
        }
    }
    return true;
}

Picture Picture::StripPart(int index, int width) const
{
    Picture part;
    // In a strip 64 wide with parts of 16, index 3 ends at 64 and fits; index 4 would end at 80
    // and gives an empty picture, which Find finds nowhere.
    if (index < 0 || width <= 0 || (index + 1) * width > m_width)
        return part;
    part.m_width = width;
    part.m_height = m_height;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < width; ++x) {
            part.m_rgb.push_back(Colour(index * width + x, y));
            part.m_opaque.push_back(Opaque(index * width + x, y) ? 1 : 0);
        }
    return part;
}

std::uint32_t ScreenImage::Colour(int x, int y) const
{
    // The point is not checked here: callers keep x and y within the image.
    return m_rgb[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
}

bool ScreenImage::ReadPpm(const std::string& bytes)
{
    // "P6", width, height, the largest value, one white space, then the pixels.
    std::size_t at = 0;
    // Each call moves `at` on, so the calls must follow the header's order. It stops on the white
    // space after the word, and comments from # to the line's end are skipped.
    auto word = [&]() {
        while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
            if (bytes[at] == '#')
                while (at < bytes.size() && bytes[at] != '\n')
                    ++at;
            else
                ++at;
        }
        const std::size_t start = at;
        while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at])))
            ++at;
        return bytes.substr(start, at - start);
    };
    constexpr int kEightBits = 255;
    constexpr int kChannels = 3;
    if (word() != "P6")
        return false;
    const int width = std::atoi(word().c_str());
    const int height = std::atoi(word().c_str());
    // atoi gives 0 for a word that is no number, so such a header is refused here too.
    if (std::atoi(word().c_str()) != kEightBits || width <= 0 || height <= 0)
        return false;
    // Just one byte is skipped, because the first pixel byte may have the value of a white space
    // character.
    ++at; // the one white space before the pixels
    const std::size_t count = std::size_t(width) * std::size_t(height);
    if (bytes.size() < at + count * kChannels)
        return false;
    // The members change only once every check has passed, so a failed read keeps the former
    // image.
    m_width = width;
    m_height = height;
    m_rgb.resize(count);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // Red goes highest: the bytes 12, 34, 56 (hex) become 0x123456.
    for (std::size_t i = 0; i < count; ++i, p += kChannels)
        m_rgb[i] = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | std::uint32_t(p[2]);
    return true;
}

std::vector<CPoint> ScreenImage::Find(const Picture& picture) const
{
    // The opaque pixels, the first of them tried first at each place.
    struct Pixel {
        int x, y;
        std::uint32_t rgb;
    };
    std::vector<Pixel> opaque;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Opaque(x, y))
                opaque.push_back({x, y, picture.Colour(x, y)});
    std::vector<CPoint> found;
    // With no opaque pixel to compare, every place would count as a match.
    if (opaque.empty())
        return found;
    // The last place still holds the whole picture: 16 wide on a screen of 100, `left` runs from 0
    // to 84. A picture larger than the screen is tried nowhere.
    for (int top = 0; top + picture.Height() <= m_height; ++top)
        for (int left = 0; left + picture.Width() <= m_width; ++left) {
            bool all = true;
            for (const Pixel& p : opaque)
                if (Colour(left + p.x, top + p.y) != p.rgb) {
                    all = false;
                    break;
                }
            if (all)
                found.push_back({left, top});
        }
    return found;
}

bool ScreenImage::FindEach(const std::vector<Picture>& pictures, std::vector<CPoint>& at) const
{
    at.clear();
    for (const Picture& p : pictures) {
        const std::vector<CPoint> found = Find(p);
        // Two matches fail as none does, as the place would be ambiguous. `at` then holds only the
        // places of the pictures before this one.
        if (found.size() != 1)
            return false;
        at.push_back(found.front());
    }
    return true;
}

bool ScreenImage::ShowsNone(const std::vector<Picture>& pictures) const
{
    for (const Picture& p : pictures)
        if (!Find(p).empty())
            return false;
    return true;
}

bool ScreenImage::FramedArea(std::uint32_t margin, const CPoint& inside, CRect& area) const
{
    // The bounds come first, since Colour reads without checking them.
    if (inside.x < 0 || inside.y < 0 || inside.x >= m_width || inside.y >= m_height ||
        Colour(inside.x, inside.y) == margin)
        return false;
    // The first margin pixel from the point in one direction; -1 when none.
    auto reach = [&](int x, int y, int dx, int dy) {
        // Starts one step away from the point. One of dx and dy is 0, so the coordinate returned
        // is the one that moved.
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < m_width && y < m_height; x += dx, y += dy)
            if (Colour(x, y) == margin)
                return dx ? x : y;
        return -1;
    };
    const int left = reach(inside.x, inside.y, -1, 0), right = reach(inside.x, inside.y, 1, 0);
    if (left < 0 || right < 0)
        return false;
    // The point is not margin, so `left` and `right` are at least 2 apart and the middle lies
    // strictly between them: 10 and 50 give 30.
    const int middle = (left + right) / 2;
    const int top = reach(middle, inside.y, 0, -1), bottom = reach(middle, inside.y, 0, 1);
    if (top < 0 || bottom < 0)
        return false;
    // The left and top edges step off the margin, while right and bottom are the margin pixels
    // themselves, one past the last inner pixel: margins at 10 and 50 frame columns 11 to 49.
    area = CRect{left + 1, top + 1, right, bottom};
    return true;
}

} // namespace e2e
