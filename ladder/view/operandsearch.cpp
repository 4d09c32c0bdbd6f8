#include "ladder/view/operandsearch.h"

#include "ladder/model/ladderprogram.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"
#include "platform/core/hexdigit.h"
#include "shell/modelcode.h"

#include <cstring>

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    return c < '0' ? c - '0' : UncheckedHexDigitValue(BYTE(c)); // unchecked: below '0' its distance from '0'
}

bool IsTwoLetterKind(char c0, char c1)
{
    return (c0 == 'M' && (c1 == 'D' || c1 == 'X')) || (c0 == 'P' && c1 == 'I') ||
           (c0 == 'A' && (c1 == 'S' || c1 == 'R')) || (c0 == 'D' && c1 == 'R');
}

bool IsOneLetterKind(char c0)
{
    return std::strchr("IiXxYyZzQqMmNnTtCcRrGgSPLH", c0) != nullptr && c0 != 0;
}

// The numbers each kind accepts, by its letters.
struct KindRange {
    const char* Letters;
    int Low;
    int High;
};
const KindRange kKindRanges[] = {
    {"I", 1, 12}, {"i", 1, 12}, {"X", 1, 12}, {"x", 1, 12}, {"Y", 1, 12}, {"y", 1, 12},
    {"Z", 1, 4},  {"z", 1, 4},
    {"Q", 1, 8},  {"q", 1, 8},  {"L", 1, 8},
    {"M", 0, 63}, {"m", 0, 63}, {"N", 0, 63}, {"n", 0, 63},
    {"P", 0, 2},  {"S", 0, 1},
    {"MX", 1, 14}, {"AR", 1, 14}, {"PI", 1, 14},
    // T, C, R, G (with their negated contacts), H, AS, MD, DR
    {"", 1, 49},
};

bool InRange(const CString& letters, int number)
{
    for (const KindRange& k : kKindRanges)
        if (k.Letters[0] == 0 || letters == k.Letters)
            return number >= k.Low && number <= k.High;
    return false;
}

} // namespace

int CheckLadderOperand(CString& text, int modelCode, bool replaceForm)
{
    std::string t(text.GetString(), std::size_t(text.GetLength()));
    if (!replaceForm && t.size() == 1)
        t += (t[0] == 'D' || t[0] == 'd' || t[0] == '-') ? "--" : " ";
    while (t.size() < 4)
        t += ' ';
    if (replaceForm)
        t.resize(4);
    const char c0 = t[0], c1 = t[1];
    auto done = [&](int result) {
        text = t.c_str();
        return result;
    };
    CString letters;
    int number = 0;
    if (IsTwoLetterKind(c0, c1)) {
        if (!IsHexDigit(t[2]))
            return done(OPERAND_INVALID);
        if (!IsHexDigit(t[3])) {
            if (t[3] != ' ')
                return done(OPERAND_INVALID);
            t.insert(2, 1, '0');
        }
        t.resize(4);
        letters = t.substr(0, 2).c_str();
        number = HexValue(t[2]) * 16 + HexValue(t[3]);
    } else if (IsOneLetterKind(c0)) {
        if (!IsHexDigit(t[1]))
            return done(OPERAND_INVALID);
        if (!IsHexDigit(t[2])) {
            if (t[2] != ' ' || t[3] != ' ')
                return done(OPERAND_INVALID);
            t.insert(1, 1, '0');
        } else if (IsHexDigit(t[3])) {
            if (t[1] == '0')
                t.erase(1, 1);
        } else if (t[3] != ' ') {
            return done(OPERAND_INVALID);
        }
        t.resize(3);
        letters = t.substr(0, 1).c_str();
        number = HexValue(t[1]) * 16 + HexValue(t[2]);
    } else {
        if (t == "    " || c0 == 'D' || c0 == 'd' || c0 == '-')
            return done(OPERAND_OK);
        return done(OPERAND_INVALID);
    }
    // Operands that the relay model lacks.
    if ((modelCode & MODEL_TEXT_DISPLAY) && letters == "H" && number >= 1 && number <= 31)
        return done(OPERAND_NOT_ON_MODEL);
    if (!(modelCode & MODEL_PWM) && letters == "P" && (number == 1 || number == 2))
        return done(OPERAND_NOT_ON_MODEL);
    if (!(modelCode & MODEL_DATA_LINK) && letters == "L")
        return done(number >= 1 && number <= 8 ? OPERAND_NOT_ON_MODEL : OPERAND_INVALID);
    return done(InRange(letters, number) ? OPERAND_OK : OPERAND_INVALID);
}

void ShowOperandRefusal(int result, const CString& text)
{
    CMessageDlg dlg;
    dlg.Caption = LoadText(IDS_LAD_BAD_OPERAND_BEFORE) + LoadText(IDS_LAD_BAD_OPERAND_MIDDLE) +
                  LoadText(IDS_LAD_BAD_OPERAND_AFTER);
    dlg.Text = LoadText(IDS_LAD_BAD_OPERAND_BEFORE) + text + LoadText(IDS_LAD_BAD_OPERAND_AFTER);
    if (result == OPERAND_NOT_ON_MODEL) {
        CString lacking;
        lacking.Format(LoadText(IDS_LAD_NOT_ON_MODEL).GetString(), text.IsEmpty() ? ' ' : text[0]);
        dlg.Text += "\r\n" + lacking;
    }
    dlg.DoModal();
}

void ShowNothingFound(UINT introId, const CString& text)
{
    CMessageDlg dlg;
    dlg.Caption = LoadText(IDS_LAD_NOT_FOUND_CAPTION);
    dlg.Text = LoadText(introId) + text + LoadText(IDS_LAD_NOT_FOUND_END);
    dlg.DoModal();
}

bool LadderCellHolds(const CLadderProgram& program, int p, int e, const CString& name)
{
    const int elements = program.ElementsPerRow();
    if (p < 0 || p >= program.ProgramRows || e < 0 || e >= elements)
        return false;
    const BYTE* cell = program.LadderTextGrid + p * program.CharsPerRow + 4 * e;
    const bool coil = e == elements - 1;
    if (coil && name.GetLength() == 4)
        return std::memcmp(cell, name.GetString(), 4) == 0;
    if (name.GetLength() < 3)
        return false;
    return std::memcmp(cell + (coil ? 1 : 0), name.GetString(), 3) == 0;
}

bool FindLadderCell(const CLadderProgram& program, const std::vector<CString>& names, int startRow,
                    int startElement, bool downward, LadderCellPos& found, int stopRow)
{
    const int elements = program.ElementsPerRow();
    const int lastRow = std::min(program.DisplayedRows, int(LAD_MAX_DISPLAYED_ROWS)) - 1;
    const int step = downward ? 1 : -1;
    int e = startElement;
    for (int d = startRow; d >= 0 && d <= lastRow; d += step) {
        if (stopRow >= 0 && d == stopRow + step)
            break;
        const int p = program.ProgramRowOf(d);
        if (p >= 0) {
            for (; e >= 0 && e < elements; e += step)
                for (const CString& name : names)
                    if (LadderCellHolds(program, p, e, name)) {
                        found.Row = d;
                        found.Element = e;
                        return true;
                    }
        }
        e = downward ? 0 : elements - 1;
    }
    return false;
}
