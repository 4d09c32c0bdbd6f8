#include "platform/gui/xpmtext.h"

#include <QImage>

#include <cstdio>
#include <string_view>
#include <vector>

namespace vlm {

namespace {

// Larger pictures go through Qt's reader, with its own limits.
constexpr long kMaxSide = 4096;
// Characters per pixel an XPM may use.
constexpr long kMaxCharsPerPixel = 4;

// The quoted strings of the array between its braces, in order. Comments
// between them are skipped; a string with an escape is refused.
bool ArrayStrings(std::string_view text, std::vector<std::string>& out)
{
    std::size_t i = text.find('{');
    if (i == std::string_view::npos)
        return false;
    ++i;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '}')
            return true;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const std::size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos)
                return false;
            i = end + 2;
        } else if (c == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos)
                return false;
            std::string_view s = text.substr(i + 1, end - i - 1);
            if (s.find('\\') != std::string_view::npos)
                return false;
            out.emplace_back(s);
            i = end + 1;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else {
            return false;
        }
    }
    return false;
}

} // namespace

bool DecodeXpmText(const std::string& text, QImage& out)
{
    std::vector<std::string> strings;
    if (!ArrayStrings(text, strings) || strings.empty())
        return false;
    long width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(strings[0].c_str(), "%ld %ld %ld %ld", &width, &height, &colours, &perPixel) != 4)
        return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || colours <= 0 || perPixel <= 0 ||
        perPixel > kMaxCharsPerPixel)
        return false;
    // One string for the header, one per colour, one per row (the colour
    // count is compared alone first: a huge one must not overflow the sum).
    const std::size_t count = strings.size();
    if (std::size_t(colours) >= count || count - 1 - std::size_t(colours) < std::size_t(height))
        return false;
    for (long c = 1; c <= colours; ++c)
        if (long(strings[std::size_t(c)].size()) < perPixel)
            return false;
    for (long y = 0; y < height; ++y)
        if (long(strings[std::size_t(1 + colours + y)].size()) < width * perPixel)
            return false;
    std::vector<const char*> lines;
    lines.reserve(strings.size() + 1);
    for (const std::string& s : strings)
        lines.push_back(s.c_str());
    lines.push_back(nullptr);
    QImage image(lines.data());
    if (image.isNull())
        return false;
    out = image;
    return true;
}

} // namespace vlm
