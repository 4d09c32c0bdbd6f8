// The up and down keys on the FUN.BLOCK and PARAMETER pages: with the hold
// modifier they step the number of the element shown; while the kind is
// being chosen they step the kind around its ring and the number.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstring>

using namespace elementcells;

namespace {

struct KindStep {
    const char* from; // first letter and kind letter
    const char* up;
    const char* down;
};

// The FUN.BLOCK page's ring; "L?", "P?" and "S?" stand for the kinds the
// model may lack (L, P) and the small model's shorter ring, and are
// resolved by the caller.
const KindStep kBlockRing[] = {
    {" T", " C", "MU"}, {" C", " R", " T"}, {" R", " G", " C"}, {" G", " H", " R"}, {" H", "L?", " G"},
    {" L", "P?", " H"}, {" P", "S?", "L?"}, {" S", "AS", "P?"}, {"AS", "MD", " S"}, {"MD", "PI", "AS"},
    {"PI", "MX", "MD"}, {"MX", "AR", "PI"}, {"AR", "MU", "MX"}, {"MU", " T", "AR"},
};

// The PARAMETER page's ring.
const KindStep kParamRing[] = {
    {" T", " C", "MU"}, {" C", " R", " T"}, {" R", " G", " C"}, {" G", "AS", " R"}, {"AS", "MD", " G"},
    {"MD", "PI", "AS"}, {"PI", "MX", "MD"}, {"MX", "AR", "PI"}, {"AR", "MU", "MX"}, {"MU", " T", "AR"},
};

int HighestNumber(const char* kind, bool small)
{
    const char k = kind[1];
    if (small)
        return k == 'L' ? 8 : k == 'P' ? 1 : 15;
    if (k == 'L')
        return 8;
    if (k == 'P')
        return 2;
    if (k == 'S' && kind[0] == ' ')
        return 1;
    if (std::strcmp(kind, "PI") == 0 || std::strcmp(kind, "MX") == 0 || std::strcmp(kind, "AR") == 0 ||
        std::strcmp(kind, "MU") == 0)
        return 15;
    return 31;
}

} // namespace

void CLadderPanel::StepFunctionBlockKey(bool up)
{
    const bool paramPage = m_menus.Page() == MENU_PAGE_PARAMETER;
    const int B = paramPage ? 0 : BlockScreenBase();
    auto ch = [&](int i) { return GlyphToChar(m_display.Cell(B + i)); };
    auto hex2 = [&](int i) { return 16 * HexDigitValueOr0(ch(i)) + HexDigitValueOr0(ch(i + 1)); };
    const int labelRow = paramPage ? 0 : 32; // the label's row: 0 or 2
    auto rebuild = [&](char first, char kind, int n) {
        if (paramPage)
            BuildFunctionBlockEditScreen(first, kind, n);
        else
            BuildFunctionBlockScreen(first, kind, n);
    };
    // The cursor protocol: its glyph back before anything moves.
    if (m_display.CursorInBuffer())
        m_display.RestoreGlyphUnderCursor();

    if (m_keys.Hold()) {
        // The number of the element shown steps.
        m_keys.SetHold(0);
        m_display.SetCursorCell(B + labelRow + 13);
        StepBlockNumber(up ? 1 : 0);
        if (paramPage)
            m_display.PutGlyph(63, LCD_GLYPH_BLANK);
        const char first = ch(labelRow + 12), kind = ch(labelRow + 13);
        const int n = hex2(labelRow + 14);
        rebuild(first, kind, n);
        m_display.SetCursorCell(B + labelRow + 13);
    } else if (m_menus.State() == MENU_STATE_KIND_CHOICE) {
        const int q = m_display.CursorCell() - B;
        char kind[3] = {ch(labelRow + 12), ch(labelRow + 13), 0};
        if (kind[0] != 'A' && kind[0] != 'M' && kind[0] != 'P')
            kind[0] = ' ';
        const bool small = m_Program.SmallProgram == 1;
        if (q == labelRow + 13) {
            const KindStep* ring = paramPage ? kParamRing : kBlockRing;
            const int count = paramPage ? int(std::size(kParamRing)) : int(std::size(kBlockRing));
            const char* next = nullptr;
            for (int i = 0; i < count && !next; ++i)
                if (std::strcmp(ring[i].from, kind) == 0)
                    next = up ? ring[i].up : ring[i].down;
            if (!next)
                next = " T";
            // Data links and PWM outputs belong to the models with those
            // bits; a small model's ring ends at P and goes on with T.
            const int model = m_Doc.PanelModelCode();
            const bool hasL = (model & MODEL_DATA_LINK) != 0, hasP = (model & MODEL_PWM) != 0;
            const char* afterPwm = small ? " T" : " S";
            const char* beforeS = hasP ? " P" : hasL ? " L" : " H";
            if (std::strcmp(next, "L?") == 0)
                next = up ? (hasL ? " L" : hasP ? " P" : afterPwm) : (hasL ? " L" : " H");
            else if (std::strcmp(next, "P?") == 0)
                next = up ? (hasP ? " P" : afterPwm) : beforeS;
            else if (std::strcmp(next, "S?") == 0)
                next = afterPwm;
            if (paramPage && small && up && std::strcmp(kind, " G") == 0)
                next = " T";
            if (paramPage && small && !up && std::strcmp(kind, " T") == 0)
                next = " G";
            if (!paramPage && small && !up && std::strcmp(kind, " T") == 0)
                next = beforeS;
            const bool paged = std::strcmp(next, "PI") == 0 || std::strcmp(next, "AR") == 0;
            if (paged || std::strcmp(next, "MX") == 0 || (!up && std::strcmp(next, "MU") == 0))
                m_display.PutGlyph(B + 63, LCD_GLYPH_BLANK);
            // Only PI and AR pictures have two pages; their builder sets the flag.
            m_element.SetHasPages(0);
            const int cursor = m_display.CursorCell();
            rebuild(next[0], next[1], 1);
            m_display.SetCursorCell(cursor);
        } else if (q == labelRow + 15) {
            const int highest = HighestNumber(kind, small);
            int n = hex2(labelRow + 14);
            n = up ? (n + 1 > highest ? 1 : n + 1) : (n - 1 < 1 || n - 1 > highest ? highest : n - 1);
            const int cursor = m_display.CursorCell();
            rebuild(kind[0], kind[1], n);
            m_display.SetCursorCell(cursor);
        }
    } else if (m_menus.State() == MENU_STATE_BLOCK_SCREEN || m_menus.State() == MENU_STATE_PARAM_EDIT) {
        StepBlockScreenField(up);
    }
    if (m_display.CursorInBuffer())
        m_display.SaveGlyphUnderCursor();
    m_Window.PanelRedraw();
}
