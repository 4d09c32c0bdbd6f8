// What the screen shows, looked at as a user does: a picture of the whole
// screen, and where on it a known picture (a tool bar button's) is drawn.
//
// The tool bars draw their buttons' pictures pixel for pixel from the
// programs' own picture files (XPM); a button is found where every opaque
// pixel of its picture is on the screen, whatever lies behind the
// transparent ones (a raised or pressed button's face).
#pragma once

#include "platform/core/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// A picture whose pixels are opaque colours (0xRRGGBB) or transparent.
class Picture {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Opaque(int x, int y) const { return m_opaque[Index(x, y)] != 0; }
    std::uint32_t Colour(int x, int y) const { return m_rgb[Index(x, y)]; }

    // Reads an XPM picture (one character a pixel; "None" transparent). False,
    // with the reason in `why`, when the file cannot be read as one.
    bool ReadXpm(const std::string& path, std::string* why);
    // The `index`-th picture of a tool bar's strip of pictures `width` wide.
    Picture StripPart(int index, int width) const;

private:
    std::size_t Index(int x, int y) const { return std::size_t(y) * std::size_t(m_width) + std::size_t(x); }
    // Light grey, the button face the tool bars' pictures are drawn on, is
    // transparent too.
    static constexpr std::uint32_t kButtonFace = 0xC0C0C0;

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_rgb;
    std::vector<std::uint8_t> m_opaque;
};

// A picture of the screen (or a part of it).
class ScreenImage {
public:
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::uint32_t Colour(int x, int y) const;

    // Reads a binary PPM of 8 bits a channel (P6), as ImageMagick's `import
    // -depth 8` writes it; false when the bytes are none.
    bool ReadPpm(const std::string& bytes);
    // Every place (top left corner) where all opaque pixels of `picture` are
    // on the screen.
    std::vector<CPoint> Find(const Picture& picture) const;
    // Whether each picture is on the screen exactly once; where, in `at`.
    bool FindEach(const std::vector<Picture>& pictures, std::vector<CPoint>& at) const;
    // Whether none of the pictures is on the screen.
    bool ShowsNone(const std::vector<Picture>& pictures) const;
    // The area around `inside` that a margin of colour `margin` frames: from
    // the point out to the first margin pixel left and right of it, then up
    // and down along the area's middle column. False when the point is on
    // the margin or the margin does not close the area on every side.
    bool FramedArea(std::uint32_t margin, const CPoint& inside, CRect& area) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_rgb;
};

} // namespace e2e
