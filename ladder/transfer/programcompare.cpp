#include "ladder/transfer/programcompare.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cstring>

namespace lad {

namespace {

int HexDigitOrZero(BYTE c) { return std::max(0, HexDigitValue(char(c))); }

// A coil cell holds a coil when it has a kind letter; an empty cell's
// fourth character is only a connector (blank or 0) and tells nothing.
bool HoldsCoil(const BYTE* cell) { return cell[1] != ' ' && cell[1] != 0; }

// The table of a coil and how many record bytes (from byte 1) tell its
// parameters; PT_COUNT when the coil has no block.
struct CoilTable {
    ParamTable Table;
    int Bytes;
};

CoilTable TableOfCoil(BYTE c0, BYTE c1)
{
    struct Named { char a, b; ParamTable t; int bytes; };
    static const Named kNamed[] = {
        {'A', 'S', PT_AS, 10}, {'M', 'D', PT_MD, 11}, {'M', 'X', PT_MX, 10}, {'P', 'I', PT_PI, 21},
        {'A', 'R', PT_AR, 28}, {'D', 'R', PT_DR, 3},  {'M', 'U', PT_MU, 9},
    };
    for (const Named& n : kNamed)
        if (c0 == BYTE(n.a) && c1 == BYTE(n.b))
            return {n.t, n.bytes};
    switch (c1) {
    case 'S': return {PT_SHIFT, 5};
    case 'T': return {PT_T, 9};
    case 'C': return {PT_C, 9};
    case 'G': return {PT_G, 9};
    case 'R': return {PT_R, 9};
    case 'H': return {PT_H, 9};
    case 'L': return {PT_L, 9};
    case 'P': return {PT_P, 9};
    default: return {PT_COUNT, 0};
    }
}

// Whether the coil's block parameters differ. A block number outside its
// table counts as a difference: there is no record to compare it with.
bool ParametersDiffer(const CLadderProgram& editor, const CLadderProgram& relay, const BYTE* editorCoil,
    const BYTE* relayCoil)
{
    const CoilTable t = TableOfCoil(editorCoil[0], editorCoil[1]);
    if (t.Table == PT_COUNT)
        return false;
    const int n = t.Table == PT_SHIFT ? 1 : HexDigitOrZero(relayCoil[2]) * 16 + HexDigitOrZero(relayCoil[3]);
    const BYTE* mine = editor.Params.Record(t.Table, n);
    const BYTE* theirs = relay.Params.Record(t.Table, n);
    if (!mine || !theirs)
        return true;
    return std::memcmp(mine + 1, theirs + 1, std::size_t(t.Bytes)) != 0;
}

} // namespace

void ResetCompareImage(CLadderProgram& image)
{
    std::memset(image.LadderTextGrid, ' ', sizeof image.LadderTextGrid);
    std::memset(image.LadderLinkGrid, 0, sizeof image.LadderLinkGrid);
    for (int k = 0; k < LAD_HOLDING_REGISTERS; ++k)
        image.HoldingRegister(k) = 0;
    image.ResetBlockParameters();
}

std::deque<CompareFinding> CompareProgramImages(const CLadderProgram& editor, const CLadderProgram& relay)
{
    std::deque<CompareFinding> out;
    const int s = editor.CharsPerRow;
    const int cells = s / 4;
    for (int r = 0; r < editor.ProgramRows && (r + 1) * s <= LAD_GRID_BYTES; ++r) {
        for (int c = 0; c < cells; ++c) {
            const int at = r * s + 4 * c;
            const bool coil = c == cells - 1;
            const BYTE* mine = editor.LadderTextGrid + at;
            const BYTE* theirs = relay.LadderTextGrid + at;
            if (std::memcmp(mine, theirs, 3) != 0)
                out.push_back({r, c, coil ? CMP_COIL : CMP_CONTACT});
            else if (coil && HoldsCoil(mine) && mine[3] != theirs[3])
                out.push_back({r, c, CMP_COIL}); // the coil's number continues in its fourth character
            else if (coil && ParametersDiffer(editor, relay, mine, theirs))
                out.push_back({r, c, CMP_PARAMETERS});
            for (int k = 0; k < 4; ++k) {
                const BYTE a = editor.LadderLinkGrid[at + k], b = relay.LadderLinkGrid[at + k];
                if (a != b && (a == 3 || b == 3)) {
                    out.push_back({r, c, CMP_LINKS});
                    break;
                }
            }
        }
    }
    return out;
}

void ToDisplayRows(std::deque<CompareFinding>& findings, const BYTE* rowFlags, int flagCount)
{
    int entry = 0;      // next entry of the flag table to look at
    int programRow = 0; // program row of that entry when it is not a comment row
    int lastRow = -1, lastDisplay = 0;
    for (CompareFinding& f : findings) {
        if (f.Row == lastRow) {
            f.Row = lastDisplay;
            continue;
        }
        const int wanted = f.Row;
        lastRow = wanted;
        while (entry < flagCount) {
            if (rowFlags[entry] != 1) {
                if (programRow == wanted)
                    break;
                ++programRow;
            }
            ++entry;
        }
        if (entry < flagCount)
            f.Row = entry;
        lastDisplay = f.Row;
    }
}

} // namespace lad
