/*
 * Checks a ladder program against what a model or firmware can run, and puts the first problem
 * found into a message text. The coil column drives most of it: the last four characters of a row
 * name an element, and MarksOf turns them into entries of BlockUsageTables. BuildBlockUsage fills
 * such a table for the caller, who passes it to CheckModelLimits and CheckFirmwareModes, so it has
 * to be built from the same program first. CheckProgram needs no table from outside, since it
 * fills its own row by row to notice repeated coils. Results are 1 for a pass and 0 for a refusal.
 */
#include "ladder/link/programcheck.h"

#include "ladder/model/ladconstants.h"
#include "ladder/model/ladderprogram.h"
#include "link/linkview.h"
#include "platform/core/hexdigit.h"
#include "shell/modelcode.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace lad {

namespace {

// Callers take a negative result as "not a hex digit".
int HexDigit(BYTE c) { return UpperHexDigitValue(char(c)); }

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
    // A row count outside 1 .. 300 is replaced by 300, so the scan never goes beyond 300 rows.
    return {p.ProgramRows > 0 && p.ProgramRows <= 300 ? p.ProgramRows : 300, 16};
}

// The last four characters of the row: offset 12 of 16, or 20 of 24. Characters 0 and 1 hold the
// kind, 2 and 3 the number in hex.
const BYTE* CoilCell(const CLadderProgram& p, const Geometry& g, int row)
{
    return p.LadderTextGrid + row * g.chars + g.chars - 4;
}

// One table entry a coil marks: the table and the 0-based number.
using Mark = std::pair<BYTE*, int>;

// What a coil cell marks in the tables, in the order of the table tests.
std::vector<Mark> MarksOf(const BYTE* cell, BlockUsageTables& u)
{
    // The marks are pointers into `u`, so they are valid only as long as that table lives. Nothing
    // is set here; the caller reads or writes the entries.
    std::vector<Mark> marks;
    if (cell[1] == ' ')
        return marks;
    const int hi = HexDigit(cell[2]), lo = HexDigit(cell[3]);
    if (hi < 0 || lo < 0)
        return marks;
    // "1F" gives 1 * 16 + 15 - 1 = 30, the last entry of a table of 31; "00" gives -1.
    const int n = hi * 16 + lo - 1; // 0-based
    // Numbers outside the table are dropped without a message: "00" (-1) and, for a table of 31,
    // "20" (31) leave no mark.
    auto add = [&](BYTE* table, int size, int at) {
        if (at >= 0 && at < size)
            marks.emplace_back(table, at);
    };
    const char a = char(cell[0]), k = char(cell[1]);
    // The two-letter kinds must be tested before the single letters. The switch below looks at the
    // second character alone, so "DR" or "AR" would otherwise be counted as R, and "AS" as S.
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
        // "PT01" marks timers 01 and 02. For "PT1F" the second index is 31, which add drops, so
        // only timer 1F is marked.
        add(u.T, 31, n);
        add(u.T, 31, n + 1);
    } else {
        switch (k) {
        case 'T': add(u.T, 31, n); break;
        case 'H': add(u.H, 31, n); break;
        case 'P': add(u.P, 2, n); break;
        case 'L': add(u.L, 8, n); break;
        case 'S':
            // All S coils share one flag, so two of them collide in CheckProgram even when their
            // numbers differ.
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

// The built-in English text stands in when the resource is missing or empty, so a message never
// comes out blank.
CString Text(UINT id, const char* fallback)
{
    CString text;
    if (text.LoadString(id) && !text.IsEmpty())
        return text;
    return CString(fallback);
}

} // namespace

// Repeated coils just set the same entry to 1 again; finding them is left to CheckProgram. The
// memset suits the struct because it holds nothing but BYTE fields.
void BuildBlockUsage(const CLadderProgram& program, BlockUsageTables& usage)
{
    std::memset(&usage, 0, sizeof usage);
    const Geometry g = RowsOf(program);
    for (int row = 0; row < g.rows; ++row)
        for (const Mark& m : MarksOf(CoilCell(program, g, row), usage))
            m.first[m.second] = 1;
}

// Model limits come before the search for repeated coils, and the first failure ends the check.
// `message` is written only on failure, so after a pass it still holds what the caller had in it.
int CheckProgram(const CLadderProgram& program, int modelCode, CString* message)
{
    CString text;
    const CString& q = program.OperandUsageStrings[US_Q];
    if (!(modelCode & MODEL_PWM) && !q.IsEmpty() && q.GetAt(q.GetLength() - 1) == '*') {
        text.Format(Text(IDS_LAD_MODEL_LACKS, "This model has no %s operands.").GetString(), "P");
        *message = text;
        return 0;
    }
    const Geometry g = RowsOf(program);
    if (!(modelCode & MODEL_DATA_LINK)) {
        if (program.OperandUsageStrings[US_L].Find('*') >= 0) {
            text.Format(Text(IDS_LAD_MODEL_LACKS, "This model has no %s operands.").GetString(), "L");
            *message = text;
            return 0;
        }
        // MU is looked for in the coil cells themselves, whereas P and L above are judged by '*'
        // in the usage strings.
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
        // A row's marks are tested before they are set, otherwise a coil would collide with
        // itself. With "PT01" in one row and " T02" further down, T[1] is already set when the
        // second is reached, and the message names " T02".
        const std::vector<Mark> marks = MarksOf(cell, seen);
        for (const Mark& m : marks) {
            if (m.first[m.second]) {
                CString coil;
                // These four are the first letters of the two-letter kinds. For other coils the
                // first character is not part of the name and is shown as a blank.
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

namespace {

// A character that is no hex digit counts as 0, so a blank number reads as 0 and passes the "> 0F"
// limits. MarksOf differs: it ignores such a cell.
int HexPair(const BYTE* at)
{
    const int hi = HexDigit(at[0]), lo = HexDigit(at[1]);
    return (hi < 0 ? 0 : hi) * 16 + (lo < 0 ? 0 : lo);
}

// Tests the first byte of a preset or reference value. BCD constants go up to 0x99 and pass, as
// does 0xA1; 0xA0, 0xE3 and 0xF2 do not.
bool FarReference(BYTE b) { return b == 0xA0 || (b >> 4) == 0xE || (b >> 4) == 0xF; }

// An operand the small model lacks: N, or M, T, C, R, G above 0F.
bool BadOperand(BYTE letter, BYTE number)
{
    // Lower-case letters are folded first, so 'm' with 0x10 is refused just like 'M', and 'n' is
    // refused with any number.
    const BYTE l = BYTE(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
    if (l == 'N')
        return true;
    return (l == 'M' || l == 'T' || l == 'C' || l == 'R' || l == 'G') && number > 0x0F;
}

// The element problems of one row, or of the text screens (first pass only).
CString ElementProblem(const CLadderProgram& p, int row)
{
    // Rows are taken as 16 characters wide whatever the program's layout. The kind letters stand
    // at 0, 4, 8 and, for the coil, 13, because the coil cell starts one character earlier; the
    // two digits follow the letter.
    const BYTE* r = p.LadderTextGrid + row * 16;
    const int places[4] = {0, 4, 8, 13};
    auto numberAt = [r](int at) { return HexPair(r + (at == 13 ? 14 : at + 1)); };
    struct Rule {
        char letter;
        CString text;
    };
    const Rule rules[] = {
        {'T', Text(IDS_LAD_TIMER_NAME, "Timer") + " > 0F"},
        {'C', Text(IDS_LAD_COUNTER_NAME, "Counter") + " > 0F"},
        {'G', "G > 0F"},
        {'M', "M > 0F"},
    };
    // The order of the rules decides, not the place in the row: with G10 in the first cell and T10
    // in the coil, the timer is reported.
    for (const Rule& rule : rules)
        for (int at : places)
            if (r[at] == BYTE(rule.letter) && numberAt(at) > 0x0F)
                return rule.text;
    for (int at : places)
        if (r[at] == 'N')
            return "N";
    // Keeps "AR" and "AS" coils from being taken for R and S by their second letter; they are
    // caught by name in the last loop.
    const bool plainCoil = r[12] != 'A';
    const int coilNumber = HexPair(r + 14);
    if (plainCoil && r[13] == 'R' && coilNumber > 0x0F)
        return "RTC > 0F";
    if (plainCoil && r[13] == 'H' && coilNumber > 0x0F)
        return "H > 0F";
    // The text screens belong to no row, so they are scanned once, along with row 0.
    if (row == 0)
        for (int screen = 1; screen <= 15; ++screen) {
            const BYTE* t = p.TextScreens[screen];
            for (int i = 0; i + 1 < LAD_TEXT_SCREEN_SAVED; ++i) {
                // Bytes F0 .. F2 introduce an operand in the text. M is refused when its first
                // digit is not '0', thus above 0F; D is refused with any number. On screen 10, F0
                // followed by "M12" is reported as "M12(HA)".
                if (t[i] < 0xF0 || t[i] > 0xF2)
                    continue;
                CString item;
                if (t[i + 1] == 'M' && i + 2 < LAD_TEXT_SCREEN_SAVED && t[i + 2] != '0') {
                    const char m[4] = {'M', char(t[i + 2]), i + 3 < LAD_TEXT_SCREEN_SAVED ? char(t[i + 3]) : ' ', 0};
                    item.Format("%s(H%X)", m, screen);
                    return item;
                }
                if (t[i + 1] == 'D') {
                    const char d[3] = {i + 2 < LAD_TEXT_SCREEN_SAVED ? char(t[i + 2]) : ' ',
                                       i + 3 < LAD_TEXT_SCREEN_SAVED ? char(t[i + 3]) : ' ', 0};
                    item.Format("DR%s(H%X)", d, screen);
                    return item;
                }
            }
        }
    if (plainCoil && r[13] == 'P' && coilNumber > 1)
        return "P > 01";
    if (plainCoil && r[13] == 'S')
        return "S";
    for (const char* kind : {"AR", "AS", "MD", "PI", "MX", "DR", "MU"})
        if (r[12] == BYTE(kind[0]) && r[13] == BYTE(kind[1]))
            return kind;
    return CString();
}

// A row counts as empty when the letter and first digit of its four cells are blank and no link
// value exceeds 1; link values 0 and 1 are both accepted.
bool RowEmptyForLegacy(const CLadderProgram& p, int row)
{
    const BYTE* r = p.LadderTextGrid + row * 16;
    for (int k : {0, 1, 4, 5, 8, 9, 13, 14})
        if (r[k] != ' ')
            return false;
    for (int k = 0; k < 16; ++k)
        if (p.LadderLinkGrid[row * 16 + k] > 1)
            return false;
    return true;
}

// The function-block problems of the used records 1 .. 15.
CString BlockProblem(const CLadderProgram& p, const BlockUsageTables& u)
{
    // Only elements marked in `u` are examined, so leftover parameters of an unused element do not
    // block the program. The mode is the high half of the REC_MODE byte.
    const BlockParamTables& t = p.Params;
    for (int n = 1; n <= 15; ++n) {
        if (!u.T[n - 1])
            continue;
        const BYTE* rec = t.Record(PT_T, n);
        if ((rec[REC_MODE] >> 4) > 7 || FarReference(rec[REC_T_PRESET]))
            return "TIMER";
        if (BadOperand(rec[REC_T_INPUT_LETTER], rec[REC_T_INPUT_NUMBER]))
            return Text(IDS_LAD_TIMER_NAME, "Timer");
    }
    for (int n = 1; n <= 15; ++n) {
        if (!u.C[n - 1])
            continue;
        const BYTE* rec = t.Record(PT_C, n);
        const int mode = rec[REC_MODE] >> 4;
        bool bad = mode < 1 || mode > 8 || FarReference(rec[REC_C_PRESET]);
        // Mode 8 has further values to test, while the input operands are tested for modes 1 .. 7
        // only, and mode 7 leaves out input 1.
        if (!bad && mode == 8)
            bad = FarReference(rec[REC_C8_C]) || FarReference(rec[REC_C8_B]);
        if (!bad && mode <= 7)
            bad = BadOperand(rec[REC_C_INPUT2_LETTER], rec[REC_C_INPUT2_NUMBER]) ||
                  (mode != 7 && BadOperand(rec[REC_C_INPUT1_LETTER], rec[REC_C_INPUT1_NUMBER]));
        if (bad)
            return Text(IDS_LAD_COUNTER_NAME, "Counter");
    }
    for (int n = 1; n <= 15; ++n) {
        if (!u.G[n - 1])
            continue;
        const BYTE* rec = t.Record(PT_G, n);
        const int mode = rec[REC_MODE] >> 4;
        // F2 .. F5 are the kinds that ComparatorInput in paramwrite.cpp writes as V, A, T and C.
        // F6 ("AT") and above are refused, and so is a kind byte of 0.
        auto input = [](BYTE kind, BYTE number) { return kind >= 0xF2 && kind <= 0xF5 && number <= 0x0F; };
        if (!input(rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]) ||
            !input(rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]) || FarReference(rec[REC_G_REFERENCE]) ||
            mode == 6 || mode == 7)
            return "G";
    }
    if (u.P[0] || u.P[1]) {
        const BYTE* rec = t.P + 1; // the first output's record
        bool bad = (rec[REC_MODE] >> 4) > 1;
        for (int at = REC_P_SELECTORS; at < REC_P_CHANNEL; at += 2)
            bad = bad || rec[at] == 'N' || rec[at] == 'n';
        // Only the first byte of each value is tested: above 0x99 it cannot be a BCD pair, so 0xA1
        // is refused and 0x99 passes.
        for (int v = 0; v < 2 * REC_P_SETTING_COUNT; ++v)
            bad = bad || rec[REC_P_SETTINGS + REC_VALUE_BYTES * v] > 0x99;
        if (bad)
            return "PWM";
    }
    for (int n = 1; n <= 8; ++n)
        if (u.L[n - 1] && t.Record(PT_L, n)[REC_L_FIRST_LETTER] == 'N')
            return "L";
    return CString();
}

} // namespace

// Unlike CheckProgram, this clears `message` at the start, because an empty message with result 0
// has its own meaning: rows from 200 on are in use and nothing else is wrong.
int CheckModelLimits(const CLadderProgram& program, const BlockUsageTables& usage, CString* message)
{
    message->Empty();
    int result = 1;
    CString item;
    for (int row = 0; row < 300; ++row) {
        item = ElementProblem(program, row);
        if (!item.IsEmpty()) {
            message->Format(Text(IDS_LAD_LIMIT_ELEMENT, "This relay cannot hold the element %s.").GetString(),
                item.GetString());
            return 0;
        }
        // No return here: the scan goes on, so that a problem with a text, in a later row or a
        // function block, is still found and reported.
        if (row >= 200 && !RowEmptyForLegacy(program, row))
            result = 0;
    }
    item = BlockProblem(program, usage);
    if (!item.IsEmpty()) {
        message->Format(Text(IDS_LAD_LIMIT_BLOCK, "This relay cannot run the function block %s.").GetString(),
            item.GetString());
        return 0;
    }
    return result;
}

// Without a link the firmware arguments are ignored and just the mode 0 test runs. With one, AR in
// mode 2 is tested against `firmware`, and the mode 0 test is skipped when `firmwareText` is above
// 2.0.
int CheckFirmwareModes(const CLadderProgram& program, const BlockUsageTables& usage, bool linkOpen,
    float firmware, const CString& firmwareText, CString* message)
{
    CString text;
    if (linkOpen) {
        if (CompareFirmware(firmware, 3.22) < 0) {
            for (int n = 1; n <= 15; ++n) {
                const BYTE* r = program.Params.Record(PT_AR, n);
                if (usage.AR[n - 1] && r && (r[REC_MODE] >> 4) == 2) {
                    text.Format(Text(IDS_LAD_MODE_NEWER, "%s%02d in mode %d needs a newer firmware.").GetString(),
                        "AR", n, 2);
                    *message = text;
                    return 0;
                }
            }
        }
        // "2.0" itself is not above the limit and goes on to the mode 0 test, as does a text
        // without a leading number, which atof reads as 0.
        if (std::atof(firmwareText.GetString()) > 2.0)
            return 1;
    }
    const struct {
        char letter;
        ParamTable table;
        const BYTE* used;
    } kinds[] = {{'T', PT_T, usage.T}, {'G', PT_G, usage.G}, {'R', PT_R, usage.R}};
    // Numbers form the outer loop, so the lowest one is reported first: G03 before T05. For equal
    // numbers the order is T, G, R.
    for (int n = 1; n <= 31; ++n) {
        for (const auto& k : kinds) {
            const BYTE* r = program.Params.Record(k.table, n);
            if (k.used[n - 1] && r && (r[REC_MODE] >> 4) == 0) {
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
