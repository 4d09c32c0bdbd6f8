#include "ladder/hmi/hmifieldupkeep.h"
#include "platform/core/hexdigit.h"

#include "ladder/editors/contactletters.h"

#include <cstring>

namespace {

enum : BYTE { PRESET_ROW = 0xF0, VALUE_ROW = 0xF1, INLINE_FIELD = 0xF2 };

// Whether block n of a kind letter is used by the program and set up (its
// mode, the high nibble of record byte 1, is not 0); the mode goes to `mode`.
bool BlockAlive(const CLadderProgram& program, const lad::BlockUsageTables& usage, char letter, int n, int& mode)
{
    mode = 0;
    if (n < 1 || n > 31)
        return false;
    const BYTE* used = nullptr;
    ParamTable table = PT_T;
    switch (letter) {
    case 'T': used = usage.T, table = PT_T; break;
    case 'C': used = usage.C, table = PT_C; break;
    case 'R': used = usage.R, table = PT_R; break;
    case 'G': used = usage.G, table = PT_G; break;
    default: return false;
    }
    const BYTE* record = program.Params.Record(table, n);
    mode = record ? record[1] >> 4 : 0;
    return used[n - 1] != 0 && mode != 0;
}

void Blank(BYTE* line, int from, int count)
{
    for (int i = from; i < from + count && i < 16; ++i)
        line[i] = ' ';
}

void KeepRow(CLadderProgram& program, const lad::BlockUsageTables& usage, BYTE* screen, int lineIndex)
{
    BYTE* line = screen + 16 * lineIndex;
    const char letter = char(line[1]);
    if (letter != 'T' && letter != 'R' && letter != 'G' && letter != 'C')
        return;
    const int n = CharToDigit36(char(line[2])) * 16 + CharToDigit36(char(line[3]));
    int mode = 0;
    if (!BlockAlive(program, usage, letter, n, mode)) {
        if (letter == 'R' && line[0] == PRESET_ROW) {
            // A clock preset group goes as a whole, with every other clock
            // preset row of the screen.
            for (int l = 0; l < 4; ++l)
                if (screen[16 * l] == PRESET_ROW && screen[16 * l + 1] == 'R')
                    Blank(screen + 16 * l, 0, 16);
        } else {
            Blank(line, 0, 16);
        }
        return;
    }
    if (letter == 'C' && mode != 8 && line[5] >= '2')
        Blank(line, 0, 16); // a counter that left mode 8 keeps only its first preset row
    else if (letter == 'G' && mode >= 4 && line[5] == '2')
        Blank(line, 0, 16); // no Ay row from comparator mode 4 on
}

void KeepInlineFields(const CLadderProgram& program, const lad::BlockUsageTables& usage, BYTE* line)
{
    for (int c = 0; c < 16;) {
        if (line[c] != INLINE_FIELD || c + 1 >= 16) {
            ++c;
            continue;
        }
        const char letter = char(line[c + 1]);
        if (letter != 'T' && letter != 'G' && letter != 'C') {
            ++c;
            continue;
        }
        const int n = c + 3 < 16 ? CharToDigit36(char(line[c + 2])) * 16 + CharToDigit36(char(line[c + 3])) : 0;
        int mode = 0;
        const bool alive = BlockAlive(program, usage, letter, n, mode);
        if (letter == 'T' || letter == 'G') {
            if (!alive)
                Blank(line, c, 5);
        } else if (!alive) {
            Blank(line, c, 6);
        } else if (mode >= 1 && mode <= 7) {
            if (c + 5 < 16)
                line[c + 4] = line[c + 5] = '#';
        } else if (mode == 8) {
            // Only the '#' fillers of the 6-cell form go; two other bytes
            // after a field already in the 4-cell form are the text after it.
            if (c + 5 < 16 && line[c + 4] == '#' && line[c + 5] == '#')
                line[c + 4] = line[c + 5] = ' ';
        }
        c += 5;
    }
}

} // namespace

void UpkeepTextScreenFields(CLadderProgram& program, const lad::BlockUsageTables& usage)
{
    for (int s = 1; s <= 31; ++s) {
        BYTE* screen = program.TextScreens[s];
        for (int l = 0; l < 4; ++l) {
            BYTE* line = screen + 16 * l;
            if (line[0] == PRESET_ROW || line[0] == VALUE_ROW)
                KeepRow(program, usage, screen, l);
            else
                KeepInlineFields(program, usage, line);
        }
    }
}
