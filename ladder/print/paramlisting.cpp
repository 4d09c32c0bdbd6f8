// The parameter listing of a print run: one text line (three fields split
// by ';') per function block a coil cell uses, grouped by kind and sorted by
// block number within a group.
#include "ladder/print/ladderprint.h"

#include "ladder/model/ladconstants.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct GroupInfo {
    ParamTable table;
    const char* prefix; // the name's letters in front of the block number
};
// Indexed by the LG_ group value, so the rows must keep that order. Each prefix must match the
// name ListingLinesOf prints, because FindListingInsertIndex skips its length to reach the block
// number: in "AS0C" the digits start at 2.
const GroupInfo kGroups[LG_COUNT] = {
    {PT_T, "T"},   {PT_C, "C"},   {PT_G, "G"},      {PT_R, "R"},   {PT_H, "H"},   {PT_AS, "AS"}, {PT_MD, "MD"},
    {PT_SHIFT, "S"}, {PT_PI, "PI"}, {PT_MX, "MX"}, {PT_AR, "AR"}, {PT_DR, "DR"}, {PT_MU, "MU"},
};

// Mode names by kind: string ids for modes 0, 1, ...
const UINT kTimerModes[] = {61467, 61460, 61461, 61462, 61463, 61464, 61465, 61466};
const UINT kCounterModes[] = {61467, 61468, 61469, 61470, 61471, 61472, 61473, 61474, 61475};
const UINT kClockModes[] = {61467, 61480, 61481, 61482, 61483};
// The ids do not run on without a gap, so a mode has to index the table and cannot be added to a
// first id.
const UINT kComparatorModes[] = {61493, 61494, 61495, 61496, 61497, 61498, 61685, 61686};
const UINT kTextModes[] = {61493, 61499, 61500, 61657, 61658, 61509, 61510};
// The Modbus mode names: 61699 is the shell's save question in this library.
const UINT kModbusModes[] = {64920, 64921, 64922, 64923};

constexpr UINT IDS_OPERAND_LABEL = 61567;   // a timer's or counter's operand
constexpr UINT IDS_DIRECTION_LABEL = 61568; // a counter's direction operand
constexpr UINT IDS_INPUT_LABEL = 61569;     // a high-speed counter's input
constexpr UINT IDS_SHIFT_BITS = 61625;
constexpr UINT IDS_SHIFT_INPUT = 61741;
constexpr UINT IDS_SHIFT_CLOCK = 61742;
constexpr UINT IDS_OUTPUT_LABEL = 61740;
constexpr UINT IDS_RAMP_MODE1 = 61738, IDS_RAMP_MODE2 = 61739, IDS_RAMP_LEVEL = 61777;

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

template <std::size_t N>
CString ModeName(const UINT (&ids)[N], int m)
{
    // Modes come from a four-bit field and can reach 15, beyond the end of these tables. Such a
    // mode gets an empty name, while the caller still prints its number.
    return m >= 0 && m < int(N) ? Text(ids[m]) : CString();
}

CString Fmt(const char* format, ...)
{
    // Longer results are cut to 255 characters. A CString argument must be passed through
    // GetString, as %s needs a plain character pointer.
    char buf[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return CString(buf);
}

// "Low" where a selector byte holds 'L', else the operand in `format`.
CString Selector(BYTE kind, BYTE number, const char* low, const char* format)
{
    // The format must take a character and then a number: 'M' and 0x1F with "%c%.2X" give "M1F".
    // For 'L' the number is ignored.
    return kind == 'L' ? CString(low) : Fmt(format, kind, number);
}

CString Weekday(int x)
{
    return Text(IDS_LADPRINT_WEEKDAY_0 + UINT(x % 7));
}

// The characters of the small print font the mode column (50 to 115 mm)
// and the values column (115 to 195 mm) hold on a line.
constexpr int kModeColumnChars = 30;
constexpr int kValueColumnChars = 34;

// A text broken at blanks into lines of at most `width` characters; a word
// longer than a line is split where the line ends.
std::vector<CString> WrapWords(const CString& text, int width)
{
    std::vector<CString> lines;
    CString line;
    int at = 0;
    const int n = text.GetLength();
    while (at < n) {
        // Runs of blanks are skipped here and words are joined again by one blank, so wrapping
        // also collapses wider gaps.
        while (at < n && text[at] == ' ')
            ++at;
        int end = at;
        while (end < n && text[end] != ' ')
            ++end;
        if (end == at)
            break;
        CString word = text.Mid(at, end - at);
        at = end;
        while (!word.IsEmpty()) {
            // One place is set aside for the joining blank: at width 30, a line of 24 characters
            // has room for a word of 5.
            const int room = line.IsEmpty() ? width : width - line.GetLength() - 1;
            if (word.GetLength() <= room) {
                line += (line.IsEmpty() ? CString() : CString(" ")) + word;
                word.Empty();
            } else if (line.IsEmpty()) {
                // Only a word wider than a whole line gets here. At width 34 a word of 75
                // characters gives two full lines, and its last 7 characters start a line that the
                // next word may join.
                lines.push_back(word.Left(width));
                word = word.Mid(width);
            } else {
                // The word is not used up yet; the next pass tries it again on the emptied line.
                lines.push_back(line);
                line.Empty();
            }
        }
    }
    // Empty or blank text still yields one empty line, so callers always get at least one piece.
    if (!line.IsEmpty() || lines.empty())
        lines.push_back(line);
    return lines;
}

// A listing line whose mode text or values do not fit their columns becomes
// several: the first keeps the name and the first piece of each column, the
// next ones carry the rest of either column under it, so nothing runs past
// the page's frame.
std::vector<CString> WrapModeColumn(const CString& line)
{
    // A line reads name;mode;values. With fewer than two separators there are no columns to wrap,
    // and the line is returned as it is.
    const int semi1 = line.Find(';');
    const int semi2 = semi1 < 0 ? -1 : line.Find(';', semi1 + 1);
    if (semi2 < 0)
        return {line};
    const CString mode = line.Mid(semi1 + 1, semi2 - semi1 - 1);
    const CString values = line.Mid(semi2 + 1);
    if (mode.GetLength() <= kModeColumnChars && values.GetLength() <= kValueColumnChars)
        return {line};
    // A column that fits is passed on untouched, so that its blanks are not collapsed just because
    // the other column needs wrapping.
    auto pieces = [](const CString& text, int width) {
        return text.GetLength() <= width ? std::vector<CString>{text} : WrapWords(text, width);
    };
    const std::vector<CString> modes = pieces(mode, kModeColumnChars);
    const std::vector<CString> valueLines = pieces(values, kValueColumnChars);
    std::vector<CString> out;
    // Runs to the longer column's count and leaves the shorter one empty. One mode piece and two
    // value pieces give "T05;mode;first" and " ;;second"; both separators stay, so
    // PrintParameterGroup still finds three columns.
    for (std::size_t i = 0; i < std::max(modes.size(), valueLines.size()); ++i)
        out.push_back((i == 0 ? line.Left(semi1) : CString(" ")) + ";" + (i < modes.size() ? modes[i] : CString()) +
                      ";" + (i < valueLines.size() ? valueLines[i] : CString()));
    return out;
}

} // namespace

int CLadderPrintJob::FindListingInsertIndex(int group, int n) const
{
    // Returns the last line whose block number is at most n, or -1 if there is none, so the new
    // line belongs one place after the result. With blocks 01, 04, 04, n = 4 gives 2, n = 3 gives
    // 0 and n = 0 gives -1. It reads the number from the line's text and therefore needs lines
    // that are not wrapped yet.
    if (group < 0 || group >= LG_COUNT)
        return -1;
    const std::vector<CString>& lines = ParameterListing[group];
    const int at = int(std::strlen(kGroups[group].prefix));
    int found = -1;
    for (int i = 0; i < int(lines.size()); ++i) {
        const CString& line = lines[std::size_t(i)];
        // The line must hold the prefix and two digits before they can be read.
        if (line.GetLength() < at + 2)
            continue;
        const int number = 16 * HexCharToInt(line[at]) + HexCharToInt(line[at + 1]);
        if (number <= n)
            found = i;
    }
    return found;
}

int CLadderPrintJob::ListingLineCount() const
{
    int n = 0;
    for (const auto& g : ParameterListing)
        n += int(g.size());
    return n;
}

CString CLadderPrintJob::TimerLine(int n) const
{
    const BYTE* rec = Program ? Program->Params.Record(PT_T, n) : nullptr;
    if (!rec)
        return CString();
    // Byte 1 packs the mode in its high half and the time unit in its low half: 0x21 is mode 2,
    // unit 1.
    const int m = rec[1] >> 4, u = rec[1] & 0x0F;
    CString line = Fmt("T%.2X;", n) + Fmt("%d:", m) + ModeName(kTimerModes, m) + ";";
    // The preset's three bytes are not adjacent: the third is byte 6, behind the operand in bytes
    // 4 and 5.
    const BYTE value[3] = {rec[2], rec[3], rec[6]};
    CString preset = FormatParamValue ? FormatParamValue(value, 4, 1) : CString();
    // Unit 1 puts the point after two characters and unit 2 after three, so "1234" becomes "12.34"
    // or "123.4". A preset that does not start with a digit is left alone.
    if ((u == 1 || u == 2) && !preset.IsEmpty() && std::isdigit(static_cast<unsigned char>(preset[0])))
        preset = preset.Left(u + 1) + "." + preset.Mid(u + 1);
    line += preset + (u == 4 ? " min" : " sec");
    // Only these modes print the operand from bytes 4 and 5.
    if (m == 2 || m == 3 || m == 4 || m == 6 || m == 7)
        line += " " + Text(IDS_OPERAND_LABEL) + Selector(rec[4], rec[5], "Low", "%c%.2X");
    return line;
}

std::vector<CString> CLadderPrintJob::ListingLinesOf(int group, int n) const
{
    // Builds the unwrapped lines of one block: usually one, two for a timer in mode 7 whose
    // successor has a record, three for AR. The result is empty without a program, for a group out
    // of range or when the block has no record.
    std::vector<CString> out;
    if (!Program || group < 0 || group >= LG_COUNT)
        return out;
    const BYTE* rec = Program->Params.Record(kGroups[group].table, n);
    if (!rec)
        return out;
    const int bytes = BlockParamTables::RecordBytes(kGroups[group].table);
    // Bytes beyond the end of the record read as 0, so the cases below can ask for a position
    // without checking the record's length.
    auto b = [&](int k) -> BYTE { return k < bytes ? rec[k] : BYTE(0); };
    // Takes three byte positions because a value's bytes may lie apart in the record. Without a
    // formatter the value is left blank.
    auto v = [&](int a, int bb, int c, int w, int e) {
        const BYTE value[3] = {b(a), b(bb), b(c)};
        return FormatParamValue ? FormatParamValue(value, w, e) : CString();
    };
    auto v52 = [&](int a) { return v(a, a + 1, a + 2, 5, 2); };
    const int m = b(1) >> 4, u = b(1) & 0x0F;
    CString line;
    switch (group) {
    case LG_T: {
        out.push_back(TimerLine(n));
        // A timer pair lists its second timer too, with that one's own mode,
        // but never a further line.
        if (m == 7 && Program->Params.Record(PT_T, n + 1))
            out.push_back(TimerLine(n + 1));
        // Returns here because the lines are already in out; the push after the switch would add
        // an empty one.
        return out;
    }
    case LG_C: {
        line = Fmt("C%.2X;", n) + Fmt("%d:", m) + ModeName(kCounterModes, m) + ";";
        // The layout of the bytes after the mode depends on the mode: below 7 there is a direction
        // and an operand, in 7 and 8 the low half of byte 1 selects the input.
        if (m < 7) {
            line += v(2, 3, 8, 6, 1) + " " + Text(IDS_DIRECTION_LABEL) + Selector(b(4), b(5), "Low", "%c%.2X") + "," +
                    Text(IDS_OPERAND_LABEL) + Selector(b(6), b(7), "Low", "%c%.2X");
        } else if (m == 7) {
            line += v(2, 3, 8, 6, 1) + " " + Text(IDS_OPERAND_LABEL) + Selector(b(6), b(7), "Low", "%c%c") + "," +
                    Text(IDS_INPUT_LABEL) + "I0" + CString(char('0' + u));
        } else if (m == 8) {
            // The third byte of this time comes from outside the record, from a table with one
            // entry per counter. The cap at 31 keeps the index at 380 or below.
            const BYTE value[3] = {b(8), b(9), Program->Params.C[349 + std::min(n, 31)]};
            CString time = FormatParamValue ? FormatParamValue(value, 4, 1) : CString();
            // Four characters are split in the middle, "1250" to "12.50"; any other length is
            // printed unchanged.
            if (time.GetLength() == 4)
                time = time.Left(2) + "." + time.Mid(2);
            line += time + " " + v(2, 3, 6, 6, 1) + " " + v(4, 5, 7, 6, 1) + ",I:" + "I0" + CString(char('0' + u));
        }
        break;
    }
    case LG_R: {
        line = Fmt("R%.2X;", n) + Fmt("%d:", m) + ModeName(kClockModes, m) + ";";
        if (m == 0)
            line += " ;";
        else if (m == 1 || m == 2)
            line += Weekday(b(2)) + "-" + Weekday(b(3)) + " " + Fmt("%.2d:%.2d", BcdToInt(b(4)), BcdToInt(b(5))) + " " +
                    Fmt("%.2d:%.2d", BcdToInt(b(6)), BcdToInt(b(7)));
        else if (m == 3)
            line += Fmt("%.2d-%.2d", BcdToInt(b(2)), BcdToInt(b(3))) + " " +
                    Fmt("%.2d.%.2d", BcdToInt(b(4)), BcdToInt(b(5))) + " " +
                    Fmt("%.2d.%.2d", BcdToInt(b(6)), BcdToInt(b(7)));
        else if (m == 4)
            line += Weekday(b(3)) + " " + Fmt("%.2d:%.2d:%.2d", BcdToInt(b(4)), BcdToInt(b(5)), BcdToInt(b(7)));
        break;
    }
    case LG_G: {
        // A first byte whose high half is below 0xA is a constant, shown digit by digit: 0x12 and
        // 0x50 give "12.50". Otherwise its low half selects the operand's kind and the second byte
        // is the number.
        auto operand = [](BYTE x, BYTE y) {
            return (x >> 4) < 0xA ? Fmt("%.2X.%.2X", x, y) : Fmt("%s%.2X", OperandKindName(x & 0x0F).GetString(), y);
        };
        line = Fmt("G%.2X;", n) + Fmt("%d:", m) + ModeName(kComparatorModes, m) + ";";
        // Only the values the mode compares: no reference in modes 2 and 3
        // (Ax with Ay), no Ay in modes 4 to 7 (Ax with the reference).
        const ComparatorOperands uses = ComparatorOperandsOf(m);
        if (m == 0) {
            line += " ;";
        } else if (uses.Ref) {
            // The third byte of the reference is byte 0 of the record. A text such as "0550" is
            // printed as "05.50V".
            CString ref = v(2, 3, 0, 4, 1);
            if (ref.GetLength() >= 2)
                ref = ref.Left(2) + "." + ref.Mid(2);
            line += ref + "V ";
        }
        line += "Ax:" + operand(b(6), b(4));
        // Up to mode 3 the Ay label is printed even if its value is left out; from mode 4 on both
        // are dropped.
        if (m <= 3)
            line += " Ay:" + (uses.Ay ? operand(b(7), b(5)) : CString());
        break;
    }
    case LG_H: line = Fmt("H%.2X;", n) + Fmt("%d:", m) + ModeName(kTextModes, m) + "; "; break;
    case LG_AS:
    case LG_MD: {
        // Both kinds share one record layout and differ only in the name.
        line = Fmt(group == LG_AS ? "AS%.2X;" : "MD%.2X;", n) + Text(IDS_OUTPUT_LABEL);
        if (b(10) == 0)
            line += "Nop;";
        else
            line += CString(b(10) == 1 ? "M" : "N") + Fmt("%.2X;", b(11));
        line += "V1:" + v52(1) + " " + "V2:" + v52(4) + " " + "V3:" + v52(7) + " ";
        break;
    }
    case LG_SHIFT:
        line = Fmt("S%.2X;", n) + Text(IDS_SHIFT_BITS) + Fmt("%d;", b(1)) + Text(IDS_SHIFT_INPUT) +
               Selector(b(4), b(5), "Low ", "%c%.2x ") + Text(IDS_SHIFT_CLOCK) + Fmt("%c%.2x", b(2), b(3));
        break;
    case LG_PI:
        line = Fmt("PI%.2X;", n) + "SV:" + v52(2) + " " + "PV:" + v52(5) + " " + "Ts:" + v52(8) + ";" + "Kp:" + v52(11) +
               " " + "Ti:" + v52(14) + " " + "Td:" + v52(17);
        break;
    case LG_MX:
        line = Fmt("MX%.2X;", n) + "S1:" + Selector(b(14), b(15), "Low ", "%c%.2x ") + "S2:" +
               Selector(b(16), b(17), "Low", "%c%.2x") + ";" + "V0:" + v52(2) + " " + "V1:" + v52(5) + " " + "V2:" +
               v52(8) + " " + "V3:" + v52(11) + " ";
        break;
    case LG_AR: {
        // Mode 1 and the other modes share the byte positions but label them differently. All
        // three lines repeat the block's name, since FindListingInsertIndex reads the number from
        // each of them.
        const bool one = m == 1;
        const CString N = Text(IDS_RAMP_LEVEL);
        CString output;
        if (b(27) == 0) output = "Nop ";
        else if (b(27) == 1) output = Fmt("M%.2X ", b(28));
        else if (b(27) == 2) output = Fmt("N%.2X ", b(28));
        out.push_back(Fmt("AR%.2X;", n) + Fmt("%d:", m) + Text(one ? IDS_RAMP_MODE1 : IDS_RAMP_MODE2) + ";" +
                      Text(IDS_OUTPUT_LABEL) + output + (one ? "Sel" : "Sel1") + ":" +
                      Selector(b(23), b(24), "Low ", "%c%.2x ") + (one ? "St" : "Sel2") + ":" +
                      Selector(b(25), b(26), "Low", "%c%.2x"));
        // Levels count from 1 in mode 1 and from 0 otherwise, where the next two values are levels
        // 2 and 3 as well.
        out.push_back(Fmt("AR%.2X;", n) + N + (one ? "1:" : "0:") + v52(2) + " " + N + (one ? "2:" : "1:") + v52(5) +
                      ";" + (one ? Text(61730) : N + "2") + ":" + v52(8) + " " + (one ? Text(61731) : N + "3") + ":" +
                      v52(11));
        line = Fmt("AR%.2X; ;", n) + Text(one ? 61732 : 61730) + ":" + v52(14) + " " + Text(one ? 61733 : 61735) + ":" +
               v52(17);
        // Byte 20 holds a further value that is listed in mode 1 only.
        if (one)
            line += " " + Text(61734) + ":" + v52(20);
        break;
    }
    case LG_DR: line = Fmt("DR%.2X; ;", n) + v52(1); break;
    case LG_MU: {
        line = Fmt("MU%.2X;", n) + Fmt("%d:", m) + ModeName(kModbusModes, m) + ";";
        // The number is stored as decimal digits but printed in hexadecimal: 1 and 0x23 make 123,
        // shown as "7B".
        line += "ID:" + Fmt("%.2X,", 100 * b(8) + BcdToInt(b(9)));
        // 0x80 in byte 2 marks an address that goes through the parameter formatter. Otherwise
        // bytes 2 to 4 are decimal digits printed in hexadecimal: 1, 0x23, 0x45 make 12345, shown
        // as "3039".
        if (b(2) == 0x80)
            line += "Add.:" + v52(2);
        else
            line += "Add.:" + Fmt("%.4X", 10000 * int(static_cast<signed char>(b(2))) + 100 * BcdToInt(b(3)) + BcdToInt(b(4)));
        line += CString(",") + "Data:" + Fmt("DR%.2X", b(6));
        break;
    }
    default: break;
    }
    out.push_back(line);
    return out;
}

int CLadderPrintJob::BuildParameterListing()
{
    // Cleared before the program is checked, so a run without a program does not keep the previous
    // listing.
    for (auto& g : ParameterListing)
        g.clear();
    if (!Program)
        return 0;
    const CLadderProgram& p = *Program;
    const int r = p.CharsPerRow;
    // A row is read only if it lies wholly inside the grid, whatever ProgramRows says.
    for (int row = 0; row < p.ProgramRows && (row + 1) * r <= LAD_GRID_BYTES; ++row) {
        // The coil takes the last four characters of a row: two letters, then the block number as
        // two hexadecimal digits, so "1F" is block 31.
        const BYTE* coil = p.LadderTextGrid + (row + 1) * r - 4;
        const char c0 = char(coil[0]), c1 = char(coil[1]);
        const int n = 16 * HexDigitValue(char(coil[2])) + HexDigitValue(char(coil[3]));
        int group = -1;
        // The second letter selects the group. The first matters only where kinds share it: 'S' is
        // AS after an 'A' and a shift block otherwise, 'R' is AR, DR or a clock.
        switch (c1) {
        case 'S': group = c0 == 'A' ? LG_AS : LG_SHIFT; break;
        case 'D': group = LG_MD; break;
        case 'I': group = LG_PI; break;
        case 'X': group = LG_MX; break;
        case 'R': group = c0 == 'A' ? LG_AR : c0 == 'D' ? LG_DR : LG_R; break;
        case 'U': group = LG_MU; break;
        case 'T': group = LG_T; break;
        case 'C': group = LG_C; break;
        case 'G': group = LG_G; break;
        case 'H': group = LG_H; break;
        default: break; // 'P', 'L' and the bit coils are not listed
        }
        if (group < 0)
            continue;
        std::vector<CString>& lines = ParameterListing[group];
        for (const CString& line : ListingLinesOf(group, n)) {
            // Each line goes behind those with the same or a lower number, which keeps the three
            // AR lines in order. The search uses n for a timer pair's second line too, so T06
            // lands right behind its T05.
            const int at = lines.empty() ? -1 : FindListingInsertIndex(group, n);
            lines.insert(lines.begin() + (at + 1), line);
        }
    }
    // Wrapping has to wait until all lines are in place: continuation lines have a blank name and
    // would be misread by FindListingInsertIndex.
    for (std::vector<CString>& lines : ParameterListing) {
        std::vector<CString> wrapped;
        for (const CString& line : lines)
            for (CString& piece : WrapModeColumn(line))
                wrapped.push_back(std::move(piece));
        lines = std::move(wrapped);
    }
    // Counts the wrapped lines, the same ones PrintParameterListing spreads over pages, 46 on the
    // first and 47 on each later one. A count of 100 thus leaves 7 lines for the third page.
    return ListingLineCount();
}
