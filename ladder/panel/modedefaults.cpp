// Program data kept in step with the emulated relay: an element's record
// reset to the defaults of a newly confirmed mode, the DATA REGISTER page's
// list of the 240 registers, and the first link word of the data links
// from the station ID.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "shell/modelcode.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstring>

using namespace elementcells;

// The kind letter selects the record table and the mode selects which fields are reset. The index
// counts from 0 while records count from 1. An unknown letter or an absent record returns early,
// so the document is marked modified only once a record has been found.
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
    // Both ends are cleared, so a two-byte field is passed as its offset and its offset + 1.
    auto zero = [&](int from, int to) { std::memset(rec + from, 0, std::size_t(to - from + 1)); };
    // An input that is not connected ("Low").
    auto low = [&](int at) { rec[at] = 'L', rec[at + 1] = 'o'; };
    switch (kind) {
    case 'T':
        zero(REC_T_PRESET, REC_T_PRESET + 1);
        low(REC_T_INPUT_LETTER);
        break;
    case 'C':
        if (mode == 8) {
            zero(REC_C8_A, REC_C8_B + 1);
            break;
        }
        zero(REC_C_PRESET, REC_C_PRESET + 1), zero(REC_C_PRESET_3, REC_C8_B + 1);
        // Mode 7 gets two spaces for its first input; the other modes that reach this point get
        // "Lo".
        if (mode == 7)
            rec[REC_C_INPUT1_LETTER] = rec[REC_C_INPUT1_NUMBER] = ' ';
        else
            low(REC_C_INPUT1_LETTER);
        low(REC_C_INPUT2_LETTER);
        break;
    case 'G':
        zero(REC_G_REFERENCE, REC_G_REFERENCE + 1);
        rec[REC_G_INPUT_NUMBER] = 1, rec[REC_G_INPUT_NUMBER + 1] = 2;
        rec[REC_G_INPUT_KIND] = rec[REC_G_INPUT_KIND + 1] = 0xF3;
        break;
    case 'R':
        if (mode >= 0 && mode <= 2) {
            rec[REC_R_ON_DAY] = rec[REC_R_OFF_DAY] = 7;
            zero(REC_R_ON_TIME, REC_R_OFF_TIME + 1);
        } else if (mode == 3) {
            // The end of the fill is exclusive, so it stops after byte REC_R_OFF_TIME + 1, the
            // same last byte as in the zero calls around it.
            std::fill(rec + REC_R_ON_DAY, rec + REC_R_OFF_TIME + 2, BYTE(1));
        } else if (mode == 4) {
            zero(REC_R_ON_DAY, REC_R_OFF_TIME + 1);
            rec[REC_R_OFF_DAY] = 7;
        }
        break;
    case 'L':
        // The upper four bits of the mode byte survive: 0x32 set to mode 1 becomes 0x31.
        rec[REC_MODE] = BYTE((rec[REC_MODE] & 0xF0) | (mode & 0x0F));
        break;
    case 'P':
        rec[REC_MODE] = mode == 1 ? 0x11 : 0x20;
        for (int g = 0; g < REC_P_SETTING_COUNT; ++g) {
            BYTE* pair = rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * g;
            std::memset(pair, 0, REC_P_SETTING_BYTES);
            pair[2] = 1;
        }
        rec[REC_P_CHANNEL] = 1;
        break;
    case 'A':
        zero(REC_AR_VALUES, REC_AR_VALUES + REC_VALUE_BYTES * (mode == 1 ? 7 : 6) - 1);
        low(REC_AR_INPUT1_LETTER);
        low(REC_AR_INPUT2_LETTER);
        break;
    default:
        break;
    }
    m_Doc.PanelDocModified();
}

void CLadderPanel::BuildDataRegisterList()
{
    m_display.FillCells(0, LCD_CELLS, LCD_GLYPH_BLANK);
    for (int i = 1; i <= 240; ++i) {
        const int row = 16 * (i - 1);
        PutCellText(row, "DR" + TwoHex(i));
        m_display.PutGlyph(row + 4, LCD_GLYPH_EQUALS);
        const BYTE* rec = m_Program.Params.Record(PT_DR, i);
        CString t = ParamText(rec + REC_DR_VALUE, 6, 2);
        if (t.IsEmpty())
            continue;
        // The first cell is kept for the sign: "0123" becomes " 123", "-0123" becomes "-123", and
        // other text gets a space in front.
        if (t[0] == '0')
            t.SetAt(0, ' ');
        else if (t[0] == '-')
            t = t.Left(1) + t.Mid(2);
        else
            t = " " + t;
        // Eleven characters from column 5 fill the 16-cell row exactly, so longer text cannot run
        // into the next register's row.
        PutCellText(row + 5, t.Left(11));
    }
}

int CLadderPanel::UpdateDataLinkBlocks()
{
    if (!(m_Doc.PanelModelCode() & MODEL_DATA_LINK))
        return 0;
    // The words repeat after eight stations: ID 3 gives word 25, ID 7 gives 57 and ID 8 gives 1
    // again.
    const int word = 8 * (m_Doc.PanelStationId() % 8) + 1;
    for (int n = 1; n <= 8; ++n) {
        BYTE* rec = m_Program.Params.Record(PT_L, n);
        // Elements in other modes keep their word. The number is stored as two decimal digits in
        // one byte, so 25 becomes 0x25.
        if (rec && (rec[REC_MODE] & 0x0F) == 1)
            rec[REC_L_FIRST_WORD] = BYTE((word / 10) << 4 | word % 10);
    }
    return 0;
}
