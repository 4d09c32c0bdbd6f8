// The picture of one function-block parameter box: its lines (thin or
// thick) and texts (black or magenta), in 6-element coordinates relative to
// the row's corner (X0, 62 d). The kinds build it; one painter draws it, and
// the tests read its texts.
#pragma once
#include "platform/core/platform.h"

#include <vector>

struct ParamBoxLine {
    int X1, Y1, X2, Y2;
    bool Thick;
};

struct ParamBoxText {
    int X, Y;
    CString Text;
    bool Magenta;
};

struct ParamBoxPicture {
    std::vector<ParamBoxLine> Lines;
    std::vector<ParamBoxText> Texts;

    void Thin(int x1, int y1, int x2, int y2) { Lines.push_back({x1, y1, x2, y2, false}); }
    void Thick(int x1, int y1, int x2, int y2) { Lines.push_back({x1, y1, x2, y2, true}); }
    void Text(int x, int y, const CString& text, bool magenta = false) { Texts.push_back({x, y, text, magenta}); }
    // The text at a place, or null.
    const ParamBoxText* TextAt(int x, int y) const
    {
        for (const ParamBoxText& t : Texts)
            if (t.X == x && t.Y == y)
                return &t;
        return nullptr;
    }
    void Clear()
    {
        Lines.clear();
        Texts.clear();
    }
};

// Shared text rules of the boxes.
// A text of exactly five characters gets one blank in front.
CString FiveCharRule(const CString& text);
// The second box of the two-box elements (timer mode 7, PI, AR); its label
// belongs to the element.
void ExtensionBox(ParamBoxPicture& box);
// printf-style formatting into a CString.
template <typename... Args>
CString Fmt(const char* format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return s;
}
