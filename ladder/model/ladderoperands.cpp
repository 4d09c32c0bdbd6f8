// Operand names of the ladder program: the digit converters, the reader of a
// cell's operand, the comment look-ups and the usage recount.
#include "ladder/model/ladderprogram.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cmath>

// Turns the characters of the ladder grid into operands, each a kind and a 1-based number, and
// turns operands back into names such as "AR0F". CellOperandAt takes a cell from the grid and
// ReadCellOperand decodes it, checking the number against LadderKindMaxNumber. The comment
// look-ups rebuild the name from the result and use it as the key into the note store.
// RecountUsage sends each cell through the same decoding, so ProgramRows, CharsPerRow and
// RowLayout must agree before it runs.
const int kUsageStringLength[LAD_USAGE_STRINGS] = {14, 6, 14, 14, 14, 18, 18, 18, 18, 18, 18, 11, 4};

int VoltHundredths(float volts)
{
    // Rounding matters: 1.15f is stored slightly below 1.15, so cutting off the fraction would
    // give 114 instead of 115.
    return int(std::lround(double(volts) * 100.0));
}

int ScaledAnalogValue(const BYTE* record, int inputHundredths)
{
    // The gain has no sign: record[1] = 0x01 and record[2] = 0x50 give 150. With offset -20 and
    // input 500 the result is 150 * 500 - 2000 = 73000.
    const int gain = 100 * (record[1] & 0x0F) + BcdToInt(record[2]);
    const int offset = (record[3] >> 4) ? -BcdToInt(record[4]) : BcdToInt(record[4]);
    // Computed in 64 bits, so the product cannot overflow before the clamp.
    const long long v = (long long)gain * inputHundredths + (long long)offset * 100;
    return int(std::clamp(v, -999999LL, 999999LL));
}

char IntToHexChar(int v)
{
    return HexDigitChar(unsigned(v)); // past 'F' the letters go on, kept to a byte
}

CString OperandKindName(int code)
{
    static const char* const kNames[] = {" V", " A", " T", " C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
    // Names start at code 2, so code 6 gives "AT". Every result, the blank one included, is two
    // characters wide.
    if (code < 2 || code > 13) return CString("  ");
    return CString(kNames[code - 2]);
}

// The kind letter decides, and the first letter only separates the R and S families. Unlike
// ReadCellOperand, a lone 'I', 'X' or 'D' already means PI, MX or MD here, and lower-case letters
// give -1.
int CoilKindFromLetters(char first, char kind)
{
    switch (kind) {
    case 'C': return LK_C;
    case 'D': return LK_MD;
    case 'G': return LK_G;
    case 'H': return LK_H;
    case 'I': return LK_PI;
    case 'L': return LK_L;
    case 'M': return LK_M;
    case 'N': return LK_N;
    case 'P': return LK_P;
    case 'Q': return LK_Q;
    case 'R': return first == 'A' ? LK_AR : first == 'D' ? LK_DR : LK_R;
    case 'S': return first == 'A' ? LK_AS : LK_SHIFT;
    case 'T': return LK_T;
    case 'U': return LK_MU;
    case 'X': return LK_MX;
    case 'Y': return LK_Y;
    default: return -1;
    }
}

// An unknown kind gives an empty string, which GetOperandComment uses as its test for a valid
// kind.
CString LadderKindPrefix(int kind)
{
    switch (kind) {
    case LK_I: return "I";
    case LK_X: return "X";
    case LK_Z: return "Z";
    case LK_Q: return "Q";
    case LK_Y: return "Y";
    case LK_M: return "M";
    case LK_T: return "T";
    case LK_C: return "C";
    case LK_R: return "R";
    case LK_G: return "G";
    case LK_H: return "H";
    case LK_P: return "P";
    case LK_L: return "L";
    case LK_AS: return "AS";
    case LK_MD: return "MD";
    case LK_PI: return "PI";
    case LK_MX: return "MX";
    case LK_AR: return "AR";
    case LK_N: return "N";
    case LK_DR: return "DR";
    case LK_SHIFT: return "S";
    case LK_MU: return "MU";
    default: return CString();
    }
}

int LadderKindMaxNumber(int kind)
{
    switch (kind) {
    case LK_I: case LK_X: case LK_Z: case LK_Q: case LK_Y: case LK_M: case LK_N:
        // The largest number two hexadecimal digits can hold.
        return 0xFF;
    case LK_T: case LK_C: case LK_G: case LK_R: case LK_H: case LK_L: case LK_AS: case LK_MD:
        return 31;
    case LK_P: return 2;
    case LK_MX: case LK_AR: case LK_PI: case LK_MU: return 15;
    case LK_DR: return 240;
    case LK_SHIFT: return 1;
    // A maximum of 0 makes ReadCellOperand refuse every number of such a kind.
    default: return 0;
    }
}

// Expects the kind letter and two hexadecimal digits at letter, with a possible first letter in
// before. Kind and Number are set only once everything has passed: 'A' with "R0F" gives AR 15,
// while "R10" is refused because 16 exceeds 15. Negated is set earlier, so it says nothing about
// whether an operand was found.
CellOperand ReadCellOperand(char before, const char* letter)
{
    CellOperand op;
    const char b = char(before >= 'a' && before <= 'z' ? before - 32 : before);
    const char c = letter[0];
    const char up = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    op.Negated = c >= 'a' && c <= 'z';
    int kind = LK_NONE;
    switch (up) {
    case 'I': kind = b == 'P' ? LK_PI : LK_I; break;
    case 'X': kind = b == 'M' ? LK_MX : LK_X; break;
    case 'R': kind = b == 'A' ? LK_AR : b == 'D' ? LK_DR : LK_R; break;
    case 'S': kind = b == 'A' ? LK_AS : LK_SHIFT; break;
    case 'D':
        if (b != 'M') {
            // A D without an M in front is an edge contact. It carries no number, so it must
            // return before the digits are checked.
            op.Edge = true;
            return op;
        }
        kind = LK_MD;
        break;
    case 'U': kind = b == 'M' ? LK_MU : LK_NONE; break;
    case 'Z': kind = LK_Z; break;
    case 'Q': kind = LK_Q; break;
    case 'Y': kind = LK_Y; break;
    case 'M': kind = LK_M; break;
    case 'N': kind = LK_N; break;
    case 'T': kind = LK_T; break;
    case 'C': kind = LK_C; break;
    case 'G': kind = LK_G; break;
    case 'H': kind = LK_H; break;
    case 'P': kind = LK_P; break;
    case 'L': kind = LK_L; break;
    default: break;
    }
    if (kind == LK_NONE) return op;
    const int hi = HexDigitValue(letter[1]);
    const int lo = HexDigitValue(letter[2]);
    // The "--" of a link and blank cells end here without an operand.
    if (hi < 0 || lo < 0) return op;
    const int number = hi * 16 + lo;
    if (number < 1 || number > LadderKindMaxNumber(kind)) return op;
    op.Kind = kind;
    op.Number = number;
    return op;
}

CellOperand CLadderProgram::CellOperandAt(int letterIndex) const
{
    if (letterIndex < 0 || letterIndex + 2 >= LAD_GRID_BYTES) return CellOperand{};
    // Only a coil's kind letter has a first letter in front of it; in front
    // of a contact stands a connector, or at the start of a row the last
    // digit of the coil above, which names no kind.
    const bool coil = (letterIndex + 3) % CharsPerRow == 0;
    // With 16 characters per row, a coil's kind letter stands at 13, 29 and so on, and its first
    // letter one place before. Contacts pass 0, so an R there is always plain R.
    const char before = coil ? char(LadderTextGrid[letterIndex - 1]) : 0;
    return ReadCellOperand(before, reinterpret_cast<const char*>(LadderTextGrid + letterIndex));
}

namespace {
CString OperandName(int kind, int number)
{
    CString name;
    name.Format("%02X", number);
    return LadderKindPrefix(kind) + name;
}
} // namespace

// The name is rebuilt from the decoded operand, so a negated "i01" finds the comment of "I01".
CString CLadderProgram::GetCellComment(int letterIndex) const
{
    const CellOperand op = CellOperandAt(letterIndex);
    if (op.Kind == LK_NONE || !Notes()) return CString();
    return Notes()->GetNote(OperandName(op.Kind, op.Number));
}

// The text has the first letter or a blank in front of the kind letter, as in "AR0F" or " I01". A
// bare "I01" would be read with '0' as its kind letter and find nothing.
CString CLadderProgram::GetOperandTextComment(const char* text) const
{
    if (!text || !Notes()) return CString();
    const char cell[3] = {text[1], text[1] ? text[2] : '\0', text[1] && text[2] ? text[3] : '\0'};
    const CellOperand op = ReadCellOperand(text[0], cell);
    if (op.Kind == LK_NONE) return CString();
    return Notes()->GetNote(OperandName(op.Kind, op.Number));
}

CString CLadderProgram::GetOperandComment(int kind, int number) const
{
    // The number is 0-based here; the limit keeps number + 1 within two hexadecimal digits.
    if (LadderKindPrefix(kind).IsEmpty() || !Notes() || number < 0 || number >= 0xFF) return CString();
    return Notes()->GetNote(OperandName(kind, number + 1));
}

// ---- Usage recount -------------------------------------------------------------------------

void CLadderProgram::RecountUsage()
{
    BlankUsageStrings();
    EdgeContactCount = 0;
    const bool six = RowLayout != 0;
    // Starts with every cell free, the coil's included; the loop subtracts the occupied ones. 200
    // rows of four give 800.
    FreeCellCount = ProgramRows * (six ? 6 : 4);
    const int contacts = six ? 5 : 3;
    for (int r = 0; r < ProgramRows; ++r) {
        const int row = r * CharsPerRow;
        for (int k = 0; k < contacts; ++k) MarkOperandUsage(row + 4 * k);
        // Points at the coil's kind letter, its second character, as CellOperandAt expects.
        const int coil = (r + 1) * CharsPerRow - 3;
        MarkOperandUsage(coil);
        for (int k = 0; k < contacts; ++k) {
            const BYTE ch = LadderTextGrid[row + 4 * k];
            // Any character but blank or zero occupies the cell, so links count even though they
            // name no operand.
            if (ch != ' ' && ch != 0) --FreeCellCount;
        }
        if (LadderTextGrid[coil] != ' ' && LadderTextGrid[coil] != 0) --FreeCellCount;
    }
}

void CLadderProgram::MarkOperandUsage(int letterIndex)
{
    const CellOperand op = CellOperandAt(letterIndex);
    if (op.Edge) {
        ++EdgeContactCount;
        return;
    }
    const int n = op.Number;
    auto mark = [this](UsageString s, int at) {
        if (at >= 0 && at < OperandUsageStrings[s].GetLength()) OperandUsageStrings[s].SetAt(at, '*');
    };
    // Number n is marked at position n + 1, so a string of 14 has room for 1 .. 12. The spare
    // places at the end stay reserved.
    auto fits = [n](UsageString s, int spare = 0) { return n + 2 <= kUsageStringLength[s] - spare; };
    auto markBlock = [&](UsageString s) {
        // The length alone would let 16 into a string of 18; instances from 16 up get no mark.
        if (fits(s) && n < 16) mark(s, n + 1);
    };
    switch (op.Kind) {
    case LK_C: markBlock(US_C); break;
    case LK_G: markBlock(US_G); break;
    case LK_M: markBlock(US_M); break;
    case LK_R: markBlock(US_R); break;
    case LK_H:
        HUsedFlags[n - 1] = 1; // n is 1 .. 31 here
        markBlock(US_H);
        break;
    case LK_I: if (fits(US_I)) mark(US_I, n + 1); break;
    case LK_X: if (fits(US_X)) mark(US_X, n + 1); break;
    case LK_Y: if (fits(US_Y)) mark(US_Y, n + 1); break;
    case LK_Z: if (fits(US_Z)) mark(US_Z, n + 1); break;
    case LK_L: if (fits(US_L)) mark(US_L, n + 1); break;
    // The last four places are kept free of Q marks, since P1 is marked in the last one.
    case LK_Q: if (fits(US_Q, 4)) mark(US_Q, n + 1); break;
    case LK_P:
        if (n < 2) mark(US_Q, kUsageStringLength[US_Q] - 1); // under "P:1"
        break;
    case LK_T:
        if (fits(US_T)) {
            if (n < 16) mark(US_T, n + 1);
            // A coil with the toggle code in front also takes the next timer.
            const bool coil = (letterIndex + 3) % CharsPerRow == 0;
            // Timer 3 under a toggle coil marks positions 4 and 5. Testing coil first keeps
            // letterIndex - 1 from being read for a contact at index 0.
            if (coil && LadderTextGrid[letterIndex - 1] == 'P' && n + 1 < 16) mark(US_T, n + 2);
        }
        break;
    // Kinds without a usage string, such as AS or DR, leave no mark, though RecountUsage still
    // counts their cells as occupied.
    default: break;
    }
}
