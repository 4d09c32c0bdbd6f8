#include "programcheck.h"

#include "ladderprogram.h"
#include "linkview.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace lad {

namespace {

int HexDigit(BYTE c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Geometry {
    int rows;
    int chars;
};

// The rows the checks visit: 200 rows of 24 characters in the 6-element
// layout, otherwise the program rows of 16 characters.
Geometry RowsOf(const CLadderProgram& p)
{
    if (!p.IsFourElementLayout())
        return {200, 24};
    return {p.ProgramRows > 0 && p.ProgramRows <= 300 ? p.ProgramRows : 300, 16};
}

const BYTE* CoilCell(const CLadderProgram& p, const Geometry& g, int row)
{
    return p.LadderTextGrid + row * g.chars + g.chars - 4;
}

// One table entry a coil marks: the table and the 0-based number.
using Mark = std::pair<BYTE*, int>;

// What a coil cell marks in the tables, in the order of the table tests.
std::vector<Mark> MarksOf(const BYTE* cell, BlockUsageTables& u)
{
    std::vector<Mark> marks;
    if (cell[1] == ' ')
        return marks;
    const int hi = HexDigit(cell[2]), lo = HexDigit(cell[3]);
    if (hi < 0 || lo < 0)
        return marks;
    const int n = hi * 16 + lo - 1; // 0-based
    auto add = [&](BYTE* table, int size, int at) {
        if (at >= 0 && at < size)
            marks.emplace_back(table, at);
    };
    const char a = char(cell[0]), k = char(cell[1]);
    auto is = [&](const char* two) { return a == two[0] && k == two[1]; };
    if (is("DR"))
        add(u.DR, 240, n);
    else if (is("AS"))
        add(u.AS, 31, n);
    else if (is("MD"))
        add(u.MD, 31, n);
    else if (is("MU"))
        add(u.MU, 15, n);
    else if (is("PI"))
        add(u.PI, 15, n);
    else if (is("MX"))
        add(u.MX, 15, n);
    else if (is("AR"))
        add(u.AR, 15, n);
    else if (is("PT")) {
        add(u.T, 31, n);
        add(u.T, 31, n + 1);
    } else {
        switch (k) {
        case 'T': add(u.T, 31, n); break;
        case 'H': add(u.H, 31, n); break;
        case 'P': add(u.P, 2, n); break;
        case 'L': add(u.L, 8, n); break;
        case 'S':
            if (n >= 0)
                marks.emplace_back(&u.S, 0);
            break;
        case 'C': add(u.C, 31, n); break;
        case 'R': add(u.R, 31, n); break;
        case 'G': add(u.G, 31, n); break;
        default: break;
        }
    }
    return marks;
}

CString Text(UINT id, const char* fallback)
{
    CString text;
    if (text.LoadString(id) && !text.IsEmpty())
        return text;
    return CString(fallback);
}

} // namespace

void BuildBlockUsage(const CLadderProgram& program, BlockUsageTables& usage)
{
    std::memset(&usage, 0, sizeof usage);
    const Geometry g = RowsOf(program);
    for (int row = 0; row < g.rows; ++row)
        for (const Mark& m : MarksOf(CoilCell(program, g, row), usage))
            m.first[m.second] = 1;
}

int CheckProgram(const CLadderProgram& program, int modelCode, CString* message)
{
    CString text;
    const CString& q = program.OperandUsageStrings[US_Q];
    if (!(modelCode & 0x04) && !q.IsEmpty() && q.GetAt(q.GetLength() - 1) == '*') {
        text.Format(Text(IDS_LAD_MODEL_LACKS, "This model has no %s operands.").GetString(), "P");
        *message = text;
        return 0;
    }
    const Geometry g = RowsOf(program);
    if (!(modelCode & 0x20)) {
        if (program.OperandUsageStrings[US_L].Find('*') >= 0) {
            text.Format(Text(IDS_LAD_MODEL_LACKS, "This model has no %s operands.").GetString(), "L");
            *message = text;
            return 0;
        }
        for (int row = 0; row < g.rows; ++row) {
            const BYTE* cell = CoilCell(program, g, row);
            if (cell[0] == 'M' && cell[1] == 'U') {
                text.Format(Text(IDS_LAD_MODEL_LACKS, "This model has no %s operands.").GetString(), "MU");
                *message = text;
                return 0;
            }
        }
    }
    // A coil that drives an element an earlier coil already drives: the
    // usage tables decide, so a "PT" pair (two timers) and a separate coil of
    // its second timer collide as well.
    BlockUsageTables seen;
    std::memset(&seen, 0, sizeof seen);
    for (int row = 0; row < g.rows; ++row) {
        const BYTE* cell = CoilCell(program, g, row);
        const std::vector<Mark> marks = MarksOf(cell, seen);
        for (const Mark& m : marks) {
            if (m.first[m.second]) {
                CString coil;
                if (cell[0] == 'A' || cell[0] == 'M' || cell[0] == 'P' || cell[0] == 'D')
                    coil.Format("%c%c%c%c", char(cell[0]), char(cell[1]), char(cell[2]), char(cell[3]));
                else
                    coil.Format(" %c%c%c", char(cell[1]), char(cell[2]), char(cell[3]));
                text.Format(Text(IDS_LAD_COIL_TWICE, "The coil %s is used more than once.").GetString(),
                    coil.GetString());
                *message = text;
                return 0;
            }
        }
        for (const Mark& m : marks)
            m.first[m.second] = 1;
    }
    return 1;
}

int CheckFirmwareModes(const CLadderProgram& program, const BlockUsageTables& usage, bool linkOpen,
    float firmware, const CString& firmwareText, CString* message)
{
    CString text;
    if (linkOpen) {
        if (CompareFirmware(firmware, 3.22) < 0) {
            for (int n = 1; n <= 15; ++n) {
                const BYTE* r = program.Params.Record(PT_AR, n);
                if (usage.AR[n - 1] && r && (r[1] >> 4) == 2) {
                    text.Format(Text(IDS_LAD_MODE_NEWER, "%s%02d in mode %d needs a newer firmware.").GetString(),
                        "AR", n, 2);
                    *message = text;
                    return 0;
                }
            }
        }
        if (std::atof(firmwareText.GetString()) > 2.0)
            return 1;
    }
    const struct {
        char letter;
        ParamTable table;
        const BYTE* used;
    } kinds[] = {{'T', PT_T, usage.T}, {'G', PT_G, usage.G}, {'R', PT_R, usage.R}};
    for (int n = 1; n <= 31; ++n) {
        for (const auto& k : kinds) {
            const BYTE* r = program.Params.Record(k.table, n);
            if (k.used[n - 1] && r && (r[1] >> 4) == 0) {
                text.Format(Text(IDS_LAD_MODE_FIRMWARE, "%c%02d: this mode is not supported by the firmware.").GetString(),
                    k.letter, n);
                *message = text;
                return 0;
            }
        }
    }
    return 1;
}

} // namespace lad
