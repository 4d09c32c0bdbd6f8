// The up and down keys while a parameter of a shown element is edited: the
// field under the cursor changes in the key's direction, inside the range
// the field allows. Nothing reaches the element's record before OK.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "shell/panel/lcdcalendar.h"
#include "ladder/panel/lcdcellclass.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

using namespace elementcells;
using namespace lcdcell;

namespace {

constexpr int Pos(int r, int c) { return 16 * r + c; }

bool OneOf(int v, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), v) != set.end();
}

int Wrap(int v, int lo, int hi, bool up)
{
    if (up)
        return v >= hi || v < lo ? lo : v + 1;
    return v <= lo || v > hi ? hi : v - 1;
}

// The days of `month` in a year whose last two digits are `year`.
int MonthLength(int year, int month)
{
    return LcdClampDayToMonth(year, month, 31);
}

} // namespace

void CLadderPanel::StepBlockParameterValue(bool up)
{
    const int B = BlockScreenBase();
    auto cell = [&](int x) -> int& { return LcdCells[std::clamp(B + x, 0, LCD_CELLS - 1)]; };
    auto ch = [&](int x) { return GlyphToChar(cell(x)); };
    auto digit = [&](int x) { return IsDigit(cell(x)) ? cell(x) - LCD_GLYPH_DIGIT0 : 0; };
    const int p = LcdCursorCell - B, r = p / 16, c = p % 16;
    const char kind = ch(Pos(2, 13)), first = ch(Pos(2, 12));
    const bool small = m_Program.SmallProgram == 1;
    // Cursor-relative helpers: the steps of Part-wide operand routines work
    // on the cursor cell.
    auto operandDigit = [&] { StepOperandDigit(up ? 1 : 0); };
    auto operandLetter = [&] { StepOperandLetter(up ? 1 : 0); };
    auto plainDigit = [&](int x) { cell(x) = LCD_GLYPH_DIGIT0 + Wrap(digit(x), 0, 9, up); };
    auto hexDigit = [&](int x) {
        const int v = Wrap(HexDigitValueOr0(ch(x)), 0, 15, up);
        cell(x) = AsciiGlyph(NibbleToHex(BYTE(v)));
    };
    auto twoDigits = [&](int last, int value) {
        cell(last - 1) = LCD_GLYPH_DIGIT0 + value / 10 % 10;
        cell(last) = LCD_GLYPH_DIGIT0 + value % 10;
    };
    auto twoValue = [&](int last) { return 10 * digit(last - 1) + digit(last); };
    // A mode digit: the value wraps in its range; the flag asks OK to apply
    // the mode, the reset writes the new mode's placeholders.
    auto modeDigit = [&](int x, int lo, int hi, char resetKind, bool flag, bool reset) {
        const int v = Wrap(digit(x), lo, hi, up);
        cell(x) = LCD_GLYPH_DIGIT0 + v;
        if (flag)
            LcdModeDigitChanged = 1;
        if (reset)
            ResetBlockScreenForMode(resetKind, v);
    };
    // The six cells of a value field from column 4 of the cursor's row (a
    // point in column 8 left out, the field then running to column 10).
    auto editDigit = [&](int isSigned) {
        const int row = Pos(r, 0);
        int cells[6], at[6];
        const bool pointed = IsPoint(cell(row + 8));
        for (int i = 0, col = 4; i < 6; ++col) {
            if (pointed && col == 8)
                continue;
            at[i] = row + col;
            cells[i] = cell(row + col);
            ++i;
        }
        int index = -1;
        for (int i = 0; i < 6; ++i)
            if (at[i] == p)
                index = i;
        if (index < 0)
            return;
        StepEditDigit(cells, index, up ? 1 : 0, isSigned);
        for (int i = 0; i < 6; ++i)
            cell(at[i]) = cells[i];
    };
    // A digit of a five-digit constant that stays at most `limit`.
    auto boundedDigit = [&](int firstCol, int limit) {
        const int row = Pos(r, 0);
        int value = 0;
        for (int k = 0; k < 5; ++k)
            value = 10 * value + digit(row + firstCol + k);
        static const int kWeight[5] = {10000, 1000, 100, 10, 1};
        const int w = kWeight[c - firstCol];
        const int d = digit(p), rest = value - d * w;
        int next;
        if (up) {
            next = d + 1;
            if (next > 9 || rest + next * w > limit)
                next = 0;
        } else {
            next = d - 1;
            if (next < 0)
                for (next = 9; next > 0 && rest + next * w > limit; --next) {
                }
        }
        cell(p) = LCD_GLYPH_DIGIT0 + next;
    };

    if (IsBlank(cell(Pos(2, 13))) && ch(Pos(2, 0)) == 'D' && ch(Pos(2, 1)) == 'R') {
        // The data-register display: sign and five digits, or an operand.
        if (IsBlank(cell(Pos(2, 10)))) {
            if (p == Pos(2, 8) || p == Pos(2, 9))
                operandDigit();
        } else if (p >= Pos(2, 5) && p <= Pos(2, 10)) {
            StepEditDigit(&cell(Pos(2, 5)), p - Pos(2, 5), up ? 1 : 0, m_Program.SignedData == 1);
        }
        return;
    }
    if (first == 'A' && kind == 'R') {
        if (p == Pos(0, 2)) {
            cell(p) = LCD_GLYPH_DIGIT0 + (digit(p) == 1 ? 2 : 1);
            if (up)
                LcdModeDigitChanged = 1;
            ResetBlockScreenForMode('A', digit(p));
        } else if (c >= 4 && c <= 10 && !(c >= 7 && c <= 8 && IsBlank(cell(Pos(r, 9))))) {
            editDigit(1);
        } else if ((c == 7 || c == 8) && IsBlank(cell(Pos(r, 9)))) {
            operandDigit();
        } else if (p == Pos(1, 0) || p == Pos(2, 0)) {
            operandLetter();
        } else if (OneOf(p, {Pos(1, 1), Pos(1, 2), Pos(2, 1), Pos(2, 2)}) && ch(p) != 'w') {
            operandDigit();
        }
        return;
    }
    if ((first == 'P' && kind == 'I') || (first == 'M' && kind == 'X')) {
        if (p == Pos(0, 2)) {
            cell(p) = LCD_GLYPH_DIGIT0 + Wrap(digit(p), 0, 3, up);
        } else if ((c == 7 || c == 8) && IsBlank(cell(Pos(r, 9)))) {
            operandDigit();
        } else if (c >= 4 && c <= 10) {
            const bool secondPage = first == 'P' && ch(Pos(3, 15)) == '2';
            editDigit(secondPage ? 0 : 1);
        } else if (p == Pos(1, 0) || p == Pos(2, 0)) {
            operandLetter();
        } else if (OneOf(p, {Pos(1, 1), Pos(1, 2), Pos(2, 1), Pos(2, 2)}) && ch(p) != 'w') {
            operandDigit();
        }
        return;
    }
    if ((first == 'A' && kind == 'S') || (first == 'M' && kind == 'D')) {
        if (r >= 1 && c == 4) {
            cell(p) = IsBlank(cell(p)) ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK;
        } else if (r >= 1 && c >= 5 && c <= 9) {
            if (!IsBlank(cell(Pos(r, 9))))
                boundedDigit(5, 32767);
            else if (c == 7 || c == 8)
                operandDigit();
        } else if (p == Pos(1, 13) || p == Pos(1, 14)) {
            operandDigit();
        }
        return;
    }
    if (first == 'M' && kind == 'U') {
        if (p == Pos(0, 4))
            modeDigit(p, 1, 5, 'U', true, false);
        else if (p == Pos(1, 7))
            plainDigit(p);
        else if (p == Pos(1, 8))
            hexDigit(p);
        else if (p >= Pos(2, 5) && p <= Pos(2, 8) && ch(Pos(2, 5)) != 'D')
            hexDigit(p);
        else if ((p == Pos(2, 7) || p == Pos(2, 8)) && ch(Pos(2, 5)) == 'D')
            operandDigit();
        else if (p == Pos(3, 7) || p == Pos(3, 8))
            operandDigit();
        return;
    }
    switch (kind) {
    case 'C': {
        const int m = digit(Pos(0, 4));
        if (p == Pos(0, 4)) {
            modeDigit(p, 0, 8, 'C', true, true);
        } else if ((p == Pos(1, 0) && m != 7 && m != 8) || (p == Pos(3, 0) && m != 8)) {
            operandLetter();
        } else if (p == Pos(1, 2) && (m == 7 || m == 8)) {
            cell(p) = LCD_GLYPH_DIGIT0 + (digit(p) == 1 ? 2 : 1);
        } else if ((p == Pos(1, 1) || p == Pos(1, 2)) && ch(Pos(1, 0)) != 'L') {
            operandDigit();
        } else if ((p == Pos(3, 1) || p == Pos(3, 2)) && m != 8 && ch(Pos(3, 0)) != 'L') {
            operandDigit();
        } else if (r >= 1 && c >= 5 && c <= (r == 1 ? 9 : 10)) {
            if (IsDigit(cell(Pos(r, 5)))) {
                if (!IsPoint(cell(p)))
                    plainDigit(p);
            } else if (c == 7 || c == 8) {
                operandDigit();
            }
        }
        break;
    }
    case 'G':
        if (p == Pos(0, 4)) {
            modeDigit(p, 0, small ? 5 : 7, 'G', true, true);
        } else if (OneOf(p, {Pos(1, 5), Pos(1, 6), Pos(2, 5), Pos(2, 6)}) && IsDigit(cell(p))) {
            plainDigit(p);
        } else if ((r == 1 || r == 2) && (c == 8 || c == 9) && IsDigit(cell(Pos(r, 5)))) {
            plainDigit(p);
        } else if ((r == 1 || r == 2) && (c == 7 || c == 8) && !IsDigit(cell(Pos(r, 5)))) {
            operandDigit();
        } else if (r == 3) {
            if (IsDigit(cell(Pos(3, 5))) && OneOf(c, {5, 6, 8, 9}))
                plainDigit(p);
            else if ((IsDigit(cell(Pos(3, 5))) && c == 7) || (!IsDigit(cell(Pos(3, 5))) && (c == 7 || c == 8)))
                operandDigit();
        }
        break;
    case 'H':
        if (p == Pos(0, 4)) {
            cell(p) = LCD_GLYPH_DIGIT0 + (digit(p) == 1 ? 2 : 1);
            if (!up)
                LcdModeDigitChanged = 1;
        }
        break;
    case 'L':
        if (p == Pos(0, 4)) {
            modeDigit(p, 1, 2, 'L', true, true);
        } else if (p == Pos(1, 4)) {
            static const char kRing[] = "INMYQX";
            const char* at = std::find(kRing, kRing + 6, ch(p));
            int i = at == kRing + 6 ? 0 : int(at - kRing);
            do
                i = (i + (up ? 1 : 5)) % 6;
            while (small && kRing[i] == 'N');
            cell(p) = AsciiGlyph(kRing[i]);
            cell(Pos(1, 5)) = LCD_GLYPH_DIGIT0;
            cell(Pos(1, 6)) = LCD_GLYPH_DIGIT0 + 1;
            cell(Pos(1, 9)) = cell(Pos(1, 2));
        } else if (p == Pos(1, 2)) {
            const char letter = ch(Pos(1, 4));
            const int start = 16 * HexDigitValueOr0(ch(Pos(1, 5))) + HexDigitValueOr0(ch(Pos(1, 6)));
            const int lastOf = letter == 'Q' ? 9 : (letter == 'M' || letter == 'N') ? (small ? 16 : 64) : 13;
            const int limit = std::clamp(lastOf - start, 1, 8);
            const int count = Wrap(digit(p), 1, limit, up);
            cell(p) = LCD_GLYPH_DIGIT0 + count;
            char end[4];
            std::snprintf(end, sizeof end, "%.2X", (start + count - 1) & 0xFF);
            cell(Pos(1, 8)) = AsciiGlyph(end[0]), cell(Pos(1, 9)) = AsciiGlyph(end[1]);
        } else if ((p == Pos(1, 5) && (ch(Pos(1, 4)) == 'M' || ch(Pos(1, 4)) == 'N')) || p == Pos(1, 6)) {
            // The start number: the high digit in steps of 16, the low one by
            // one, back to 1 when the range would pass the letter's last.
            const char letter = ch(Pos(1, 4));
            const int start = 16 * HexDigitValueOr0(ch(Pos(1, 5))) + HexDigitValueOr0(ch(Pos(1, 6)));
            const int lastOf = letter == 'Q' ? 9 : (letter == 'M' || letter == 'N') ? (small ? 16 : 64) : 13;
            const int count = std::max(digit(Pos(1, 2)), 1);
            const int step = p == Pos(1, 5) ? 16 : 1;
            int next = up ? start + step : start - step;
            if (next < 1 || next + count > lastOf)
                next = 1;
            char text[8];
            std::snprintf(text, sizeof text, "%.2X", next & 0xFF);
            cell(Pos(1, 5)) = AsciiGlyph(text[0]), cell(Pos(1, 6)) = AsciiGlyph(text[1]);
            std::snprintf(text, sizeof text, "%.2X", (next + count - 1) & 0xFF);
            cell(Pos(1, 8)) = AsciiGlyph(text[0]), cell(Pos(1, 9)) = AsciiGlyph(text[1]);
        } else if (p == Pos(3, 6)) {
            const int firstRegister = 10 * digit(Pos(3, 5)) + digit(Pos(3, 6));
            int next = up ? firstRegister + 8 : firstRegister - 8;
            if (next > 57)
                next = 1;
            if (next < 1)
                next = 57;
            twoDigits(Pos(3, 6), next);
            twoDigits(Pos(3, 9), next + std::max(digit(Pos(1, 2)), 1) - 1);
        }
        break;
    case 'P':
        if (p == Pos(0, 4) && !small)
            modeDigit(p, 1, 2, 'P', true, true);
        break;
    case 'R': {
        const int m = digit(Pos(1, 2));
        if (p == Pos(1, 2)) {
            modeDigit(p, 0, 4, 'R', true, true);
        } else if (p == Pos(2, 6) || p == Pos(3, 6)) {
            if (m == 3) {
                const int month = Wrap(twoValue(p), 1, 12, up);
                twoDigits(p, month);
                const int yearAt = p == Pos(2, 6) ? Pos(0, 4) : Pos(0, 7);
                const int year = twoValue(yearAt);
                const int day = twoValue(p + 3);
                if (day > MonthLength(year, month))
                    twoDigits(p + 3, MonthLength(year, month));
            } else {
                twoDigits(p, Wrap(twoValue(p), 0, 23, up));
            }
        } else if (p == Pos(2, 9) || p == Pos(3, 9)) {
            if (m == 3) {
                const int yearAt = p == Pos(2, 9) ? Pos(0, 4) : Pos(0, 7);
                twoDigits(p, Wrap(twoValue(p), 1, MonthLength(twoValue(yearAt), twoValue(p - 3)), up));
            } else {
                twoDigits(p, Wrap(twoValue(p), 0, 59, up));
            }
        } else if ((p == Pos(0, 6) || p == Pos(0, 9)) && (m == 1 || m == 2 || m == 4)) {
            const int w = Wrap(ReadLcdWeekday(B + p - 1, B + p), 0, 6, up);
            PutLcdWeekday(w, B + p - 1, B + p);
        } else if (m == 3 && OneOf(p, {Pos(0, 5), Pos(0, 6), Pos(0, 8), Pos(0, 9)})) {
            plainDigit(p);
        }
        break;
    }
    case 'S': {
        static const char kLetters[] = "QNMY";
        const char letter = ch(Pos(2, 8));
        const int limit = letter == 'Q' ? 9 : letter == 'Y' ? 13 : 64;
        const int lastNumber = letter == 'Q' ? 8 : letter == 'Y' ? 12 : 63;
        auto writeEnd = [&](int start, int count) {
            char end[4];
            std::snprintf(end, sizeof end, "%.2X", (start + count - 1) & 0xFF);
            cell(Pos(2, 9)) = AsciiGlyph(end[0]), cell(Pos(2, 10)) = AsciiGlyph(end[1]);
        };
        auto start = [&] { return 16 * HexDigitValueOr0(ch(Pos(2, 5))) + HexDigitValueOr0(ch(Pos(2, 6))); };
        if (p == Pos(2, 4)) {
            const char* at = std::find(kLetters, kLetters + 4, ch(p));
            const int i = ((at == kLetters + 4 ? 0 : int(at - kLetters)) + (up ? 1 : 3)) % 4;
            cell(p) = AsciiGlyph(kLetters[i]);
            PutLcdText(B + Pos(2, 5), "01");
            cell(Pos(2, 8)) = cell(p);
            cell(Pos(2, 9)) = LCD_GLYPH_DIGIT0;
            cell(Pos(2, 10)) = cell(Pos(1, 2));
        } else if (p == Pos(1, 2)) {
            const int count = Wrap(digit(p), 1, std::clamp(limit - start(), 1, 8), up);
            cell(p) = LCD_GLYPH_DIGIT0 + count;
            writeEnd(start(), count);
        } else if (p == Pos(2, 5) || p == Pos(2, 6)) {
            operandDigit();
            if (start() + digit(Pos(1, 2)) - 1 > lastNumber)
                PutLcdText(B + Pos(2, 5), "01");
            writeEnd(start(), digit(Pos(1, 2)));
        } else if (p == Pos(2, 0)) {
            operandLetter();
        } else if ((p == Pos(2, 1) || p == Pos(2, 2)) && ch(Pos(2, 2)) != 'w') {
            operandDigit();
        }
        break;
    }
    case 'T': {
        if (p == Pos(0, 4)) {
            modeDigit(p, 0, 6, 'T', true, true);
        } else if (p == Pos(1, 2)) {
            const int timeBase = Wrap(digit(p), 1, 4, up);
            cell(p) = LCD_GLYPH_DIGIT0 + timeBase;
            const int n = 16 * HexDigitValueOr0(ch(Pos(2, 14))) + HexDigitValueOr0(ch(Pos(2, 15)));
            const BYTE* rec = ElementRecord(m_Program.Params, PT_T, n);
            const CString t = ParamText(rec + REC_T_PRESET, 4, 1);
            for (int x = Pos(2, 4); x <= Pos(2, 8); ++x)
                cell(x) = LCD_GLYPH_BLANK;
            if (t.GetLength() == 4 && t[0] >= '0' && t[0] <= '9' && timeBase <= 2)
                PlacePointed(B + Pos(2, 4), t, timeBase == 1 ? 2 : 3);
            else if (t.GetLength() == 4 && t[0] >= '0' && t[0] <= '9')
                PutCellText(B + Pos(2, 4), t);
            else
                PutCellText(B + Pos(2, 4), t.Right(3));
            PutLcdText(B + Pos(2, 9), timeBase == 4 ? "Min" : "Sec");
        } else if (p >= Pos(2, 4) && p <= Pos(2, 8)) {
            if (IsDigit(cell(Pos(2, 4)))) {
                if (!IsPoint(cell(p)))
                    plainDigit(p);
            } else if (p == Pos(2, 6) || p == Pos(2, 7)) {
                operandDigit();
            }
        } else if (p == Pos(3, 0)) {
            operandLetter();
        } else if ((p == Pos(3, 1) || p == Pos(3, 2)) && ch(Pos(3, 2)) != 'w') {
            operandDigit();
        }
        break;
    }
    default:
        break;
    }
}

void CLadderPanel::StepParamPageValue(bool up)
{
    auto cell = [&](int x) -> int& { return LcdCells[std::clamp(x, 0, 63)]; };
    auto ch = [&](int x) { return GlyphToChar(cell(x)); };
    auto digit = [&](int x) { return IsDigit(cell(x)) ? cell(x) - LCD_GLYPH_DIGIT0 : 0; };
    const int p = LcdCursorCell, r = p / 16, c = p % 16;
    const char first = ch(12), kind = ch(13);
    const int n = 16 * HexDigitValueOr0(ch(14)) + HexDigitValueOr0(ch(15));
    const ElementKind ek = ElementKindOf(first, kind);
    const int mode = ElementRecord(m_Program.Params, ek.Table, n)[REC_MODE] >> 4;
    auto operandDigit = [&] { StepOperandDigit(up ? 1 : 0); };
    auto plainDigit = [&](int x) { cell(x) = LCD_GLYPH_DIGIT0 + Wrap(digit(x), 0, 9, up); };
    auto twoValue = [&](int last) { return 10 * digit(last - 1) + digit(last); };
    auto twoDigits = [&](int last, int v) {
        cell(last - 1) = LCD_GLYPH_DIGIT0 + v / 10 % 10;
        cell(last) = LCD_GLYPH_DIGIT0 + v % 10;
    };
    auto editDigit = [&](int isSigned) {
        const int row = 16 * r;
        int cells[6], at[6];
        const bool pointed = IsPoint(cell(row + 8));
        for (int i = 0, col = 4; i < 6; ++col) {
            if (pointed && col == 8)
                continue;
            at[i] = row + col, cells[i] = cell(row + col), ++i;
        }
        for (int i = 0; i < 6; ++i)
            if (at[i] == p) {
                StepEditDigit(cells, i, up ? 1 : 0, isSigned);
                for (int k = 0; k < 6; ++k)
                    cell(at[k]) = cells[k];
                return;
            }
    };
    switch (ek.Code) {
    case LK_C:
        if (r >= 1 && c >= 4 && c <= (r == 1 ? 8 : 9)) {
            if (IsDigit(cell(16 * r + 4))) {
                if (!IsPoint(cell(p)))
                    plainDigit(p);
            } else if (c == 6 || c == 7) {
                operandDigit();
            }
        }
        break;
    case LK_AS:
    case LK_MD:
        if (r >= 1 && c == 4) {
            cell(p) = IsBlank(cell(p)) ? LCD_GLYPH_VALUE_MINUS : LCD_GLYPH_BLANK;
        } else if (r >= 1 && c >= 5 && c <= 9) {
            if (IsBlank(cell(16 * r + 9))) {
                if (c == 7 || c == 8)
                    operandDigit();
            } else {
                int value = 0;
                for (int k = 5; k <= 9; ++k)
                    value = 10 * value + digit(16 * r + k);
                static const int kWeight[5] = {10000, 1000, 100, 10, 1};
                const int w = kWeight[c - 5], d = digit(p), rest = value - d * w;
                int next = up ? d + 1 : d - 1;
                if (up && (next > 9 || rest + next * w > 32767))
                    next = 0;
                if (!up && next < 0)
                    for (next = 9; next > 0 && rest + next * w > 32767; --next) {
                    }
                cell(p) = LCD_GLYPH_DIGIT0 + next;
            }
        }
        break;
    case LK_G:
        if (OneOf(p, {Pos(1, 4), Pos(1, 5), Pos(2, 4), Pos(2, 5)}) && IsDigit(cell(p)))
            plainDigit(p);
        else if ((r == 1 || r == 2) && (c == 7 || c == 8) && IsDigit(cell(16 * r + 4)))
            plainDigit(p);
        else if ((r == 1 || r == 2) && (c == 6 || c == 7) && !IsDigit(cell(16 * r + 4)))
            operandDigit();
        else if (r == 3 && IsDigit(cell(Pos(3, 4))) && IsDigit(cell(p)))
            plainDigit(p);
        else if (r == 3 && !IsDigit(cell(Pos(3, 4))) && (c == 6 || c == 7))
            operandDigit();
        break;
    case LK_PI:
        if (p == Pos(1, 15))
            cell(p) = LCD_GLYPH_DIGIT0 + Wrap(digit(p), 0, 3, up);
        else if (r >= 1 && c >= 4 && c <= 10)
            editDigit(ch(63) == '1' ? 1 : 0);
        break;
    case LK_AR:
    case LK_MX:
        if (c >= 4 && c <= 10 && p != 13)
            editDigit(1);
        break;
    case LK_R:
        if (mode == 3) {
            if ((r == 2 || r == 3) && (c == 4 || c == 5)) {
                plainDigit(p);
            } else if ((r == 2 || r == 3) && c == 8) {
                twoDigits(p, Wrap(twoValue(p), 1, 12, up));
            } else if ((r == 2 || r == 3) && c == 11) {
                const int year = 10 * digit(Pos(0, 4)) + digit(Pos(0, 5));
                twoDigits(p, Wrap(twoValue(p), 1, MonthLength(year, twoValue(p - 3)), up));
            }
        } else if (mode == 4) {
            if (p == Pos(3, 3))
                PutLcdWeekday(Wrap(ReadLcdWeekday(p - 1, p), 0, 6, up), p - 1, p);
            else if (p == Pos(3, 6))
                twoDigits(p, Wrap(twoValue(p), 0, 23, up));
            else if (p == Pos(3, 9) || p == Pos(3, 12))
                twoDigits(p, Wrap(twoValue(p), 0, 59, up));
        }
        break;
    case LK_T:
        if ((r == 2 || r == 3) && c >= 4 && c <= 8) {
            if (IsDigit(cell(16 * r + 4))) {
                if (!IsPoint(cell(p)))
                    plainDigit(p);
            } else if (p == Pos(2, 6) || p == Pos(2, 7)) {
                operandDigit();
            }
        }
        break;
    case LK_MU:
        if (p == Pos(1, 4)) {
            cell(p) = LCD_GLYPH_DIGIT0 + Wrap(digit(p), 0, 7, up);
        } else if (p == Pos(1, 5) || (p >= Pos(2, 4) && p <= Pos(2, 7) && ch(Pos(2, 5)) != 'R')) {
            const int v = Wrap(HexDigitValueOr0(ch(p)), 0, 15, up);
            cell(p) = AsciiGlyph(NibbleToHex(BYTE(v)));
        } else if ((p == Pos(2, 6) || p == Pos(2, 7)) || p == Pos(3, 6) || p == Pos(3, 7)) {
            operandDigit();
        }
        break;
    default:
        break;
    }
}
