#include "platform/gui/xpmtext.h"
#include "platform/core/hexdigit.h"

#include <QImage>

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <strings.h>
#include <vector>

namespace vlm {

namespace {

// Larger pictures go through Qt's reader, with its own limits.
constexpr long kMaxSide = 4096;
// Characters per pixel an XPM may use.
constexpr long kMaxCharsPerPixel = 4;

// The quoted strings of the array between its braces, in order, as parts of
// the text. Comments between them are skipped; a string with an escape is
// refused.
bool ArrayStrings(std::string_view text, std::vector<std::string_view>& out)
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
            out.push_back(s);
            i = end + 1;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else {
            return false;
        }
    }
    return false;
}

// The colour of a colour string (after its key character) when all it says
// is "c" and either "None" (transparent) or six hexadecimal digits; nothing
// otherwise.
std::optional<QRgb> PlainColour(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.size() < 2 || text[0] != 'c' || !isBlank(text[1]))
        return std::nullopt;
    text.remove_prefix(2);
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    if (text.size() == 4 && strncasecmp(text.data(), "none", 4) == 0)
        return QRgb(0);
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    QRgb rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        rgb = rgb << 4 | QRgb(digit);
    }
    return 0xFF000000u | rgb;
}

// The pictures the resource libraries hold: one character a pixel, colours
// given as "c #RRGGBB" or "c None". Their pixels are set straight from a
// table of the characters, which is many times quicker than Qt's reader of
// the general case. false leaves any other picture to that reader.
bool DecodePlainPicture(const std::vector<std::string_view>& strings, long width, long height, long colours,
                        QImage& out)
{
    std::array<QRgb, 256> colourOf{};
    std::array<bool, 256> known{};
    for (long c = 1; c <= colours; ++c) {
        const std::string_view s = strings[std::size_t(c)];
        const auto colour = PlainColour(s.substr(1));
        const auto key = static_cast<unsigned char>(s[0]);
        if (!colour || known[key])
            return false;
        colourOf[key] = *colour;
        known[key] = true;
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32);
    if (image.isNull())
        return false;
    for (long y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(strings[std::size_t(1 + colours + y)].data());
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (long x = 0; x < width; ++x) {
            if (!known[row[x]])
                return false;
            line[x] = colourOf[row[x]];
        }
    }
    out = image;
    return true;
}

} // namespace

bool DecodeXpmText(const std::string& text, QImage& out)
{
    std::vector<std::string_view> strings;
    if (!ArrayStrings(text, strings) || strings.empty())
        return false;
    long width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(std::string(strings[0]).c_str(), "%ld %ld %ld %ld", &width, &height, &colours, &perPixel) != 4)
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
    if (perPixel == 1 && DecodePlainPicture(strings, width, height, colours, out))
        return true;
    // Qt's reader takes the strings one by one, each ended by a NUL.
    const std::vector<std::string> owned(strings.begin(), strings.end());
    std::vector<const char*> lines;
    lines.reserve(owned.size() + 1);
    for (const std::string& s : owned)
        lines.push_back(s.c_str());
    lines.push_back(nullptr);
    QImage image(lines.data());
    if (image.isNull())
        return false;
    out = image;
    return true;
}

} // namespace vlm
