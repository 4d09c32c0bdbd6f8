// Program data kept in step with the emulated relay: an element's record
// reset to the defaults of a newly confirmed mode, the DATA REGISTER page's
// list of the 240 registers, and the first link word of the data links
// from the station ID.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstring>

using namespace elementcells;

void CLadderPanel::ResetBlockParamsForMode(char kind, int mode, int index)
{
    ParamTable table;
    switch (kind) {
    case 'T': table = PT_T; break;
    case 'C': table = PT_C; break;
    case 'G': table = PT_G; break;
    case 'R': table = PT_R; break;
    case 'L': table = PT_L; break;
    case 'P': table = PT_P; break;
    case 'A': table = PT_AR; break;
    default: return;
    }
    BYTE* rec = m_Program.Params.Record(table, index + 1);
    if (!rec)
        return;
    auto zero = [&](int from, int to) { std::memset(rec + from, 0, std::size_t(to - from + 1)); };
    // An input that is not connected ("Low").
    auto low = [&](int at) { rec[at] = 'L', rec[at + 1] = 'o'; };
    switch (kind) {
    case 'T':
        zero(2, 3);
        low(4);
        break;
    case 'C':
        if (mode == 8) {
            zero(2, 9);
            break;
        }
        zero(2, 3), zero(8, 9);
        if (mode == 7)
            rec[4] = rec[5] = ' ';
        else
            low(4);
        low(6);
        break;
    case 'G':
        zero(2, 3);
        rec[4] = 1, rec[5] = 2;
        rec[6] = rec[7] = 0xF3;
        break;
    case 'R':
        if (mode >= 0 && mode <= 2) {
            rec[2] = rec[3] = 7;
            zero(4, 7);
        } else if (mode == 3) {
            std::memset(rec + 2, 1, 6);
        } else if (mode == 4) {
            zero(2, 7);
            rec[3] = 7;
        }
        break;
    case 'L':
        rec[1] = BYTE((rec[1] & 0xF0) | (mode & 0x0F));
        break;
    case 'P':
        rec[1] = mode == 1 ? 0x11 : 0x20;
        for (int g = 0; g < 8; ++g) {
            BYTE* pair = rec + 2 + 6 * g;
            std::memset(pair, 0, 6);
            pair[2] = 1;
        }
        rec[56] = 1;
        break;
    case 'A':
        zero(2, mode == 1 ? 22 : 19);
        low(23);
        low(25);
        break;
    default:
        break;
    }
    m_Doc.PanelDocModified();
}

void CLadderPanel::BuildDataRegisterList()
{
    std::fill(LcdCells, LcdCells + LCD_CELLS, LCD_GLYPH_BLANK);
    for (int i = 1; i <= 240; ++i) {
        const int row = 16 * (i - 1);
        PutCellText(row, "DR" + TwoHex(i));
        LcdCells[row + 4] = LCD_GLYPH_EQUALS;
        const BYTE* rec = m_Program.Params.Record(PT_DR, i);
        CString t = ParamText(rec + 1, 6, 2);
        if (t.IsEmpty())
            continue;
        if (t[0] == '0')
            t.SetAt(0, ' ');
        else if (t[0] == '-')
            t = t.Left(1) + t.Mid(2);
        else
            t = " " + t;
        PutCellText(row + 5, t.Left(11));
    }
}

int CLadderPanel::UpdateDataLinkBlocks()
{
    if (!(m_Doc.PanelModelCode() & MODEL_DATA_LINK))
        return 0;
    const int word = 8 * (m_Doc.PanelStationId() % 8) + 1;
    for (int n = 1; n <= 8; ++n) {
        BYTE* rec = m_Program.Params.Record(PT_L, n);
        if (rec && (rec[1] & 0x0F) == 1)
            rec[4] = BYTE((word / 10) << 4 | word % 10);
    }
    return 0;
}
