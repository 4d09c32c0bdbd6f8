// The parameter screens of the analog function blocks on the LCD: add and
// subtract, multiply and divide, PID, multiplexer, analog ramp and the
// Modbus request. PID, multiplexer and ramp have two pages; the page digit
// in the last cell of the screen says which one is shown.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/funcblocks.h"

#include <cstdio>

namespace {

// The precision in "%.5d" counts digits only, so 42 gives "00042" while -42 gives "-00042": a
// negative value is six characters long, not five.
CString Printf5(int n)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5d", n);
    return CString(text);
}

} // namespace

void CFrontPanel::PutRightAligned(int row, int lastColumn, int value)
{
    PutTextEndingAt(row, lastColumn, Printf5(value));
}

void CFrontPanel::PutTextEndingAt(int row, int lastColumn, const CString& text)
{
    // The start is worked back from the end: five digits ending at column 9 start at column 5. A
    // minus sign moves the start to column 4 and leaves the digits in their columns.
    PutLcdTextAt(row, lastColumn + 1 - text.GetLength(), text);
}

// The equals sign has a glyph of its own and does not go through CharToGlyph. Cells outside 0-63
// are skipped, so a label that runs off the screen is clipped.
void CFrontPanel::PutLcdLabel(int row, int column, const char* label)
{
    for (int i = 0; label[i]; ++i) {
        const int c = 16 * row + column + i;
        if (c >= 0 && c < 64)
            m_lcd.SetCell(c, label[i] == '=' ? GLYPH_EQUALS : CharToGlyph(label[i]));
    }
}

void CFrontPanel::PutOperandSource(const CItemBase* block, int pin, int row)
{
    // The sign of a negative value stands in column 4, just left of the source field, so it would
    // remain beside the reference. It is cleared only when a reference is about to cover the
    // value; the text " " means there is none to show.
    if (!PanelLive() && GetPinSourceText(block, pin) != " ")
        m_lcd.SetCell(16 * row + 4, LCD_GLYPH_BLANK);
    PutPinSourceField(block, pin, row, 5, 10, 6);
}

// A label of three characters in columns 1-3 and a value whose five digits
// end at column 9.
void CFrontPanel::PutLabelledValue(int row, const char* label, int value)
{
    PutLcdLabel(row, 1, label);
    PutRightAligned(row, 9, value);
}

int CFrontPanel::ShownParameterPage() const
{
    // One-page blocks leave the page at 0, which counts as page 1 here.
    return m_blockScreens.Page() == 2 ? 2 : 1;
}

void CFrontPanel::BuildArithmeticScreen(CItemBase* block, const char* kind, int number, const int (&values)[3],
                                        int result)
{
    PutLcdTextAt(0, 12, kind);
    PutLcdTextAt(0, 14, PanelHex2(number), 2);
    static const char* const labels[3] = {"V1=", "V2=", "V3="};
    for (int i = 0; i < 3; ++i) {
        PutLabelledValue(i + 1, labels[i], values[i]);
        // Pins 2-4 belong to V1-V3. The source must follow the value, because it is written over
        // the digits just put there.
        PutOperandSource(block, i + 2, i + 1);
    }
    // The live result shares row 0 with the block name in columns 0-3 and the kind at column 12.
    if (PanelLive())
        PutRightAligned(0, 9, result);
}

void CFrontPanel::BuildPidScreen(CPID* p, int page)
{
    PutLcdTextAt(0, 12, "PI");
    PutLcdTextAt(0, 14, PanelHex2(p->m_nNumber), 2);
    if (page == 1) {
        PutLabelledValue(1, "SP=", p->m_nSV);
        PutLabelledValue(2, "PV=", p->m_nPV);
        PutLcdLabel(3, 1, "Ts=");
        // Ts is held in hundredths: 150 becomes 1.5 and then "001.50", which fills columns 5-10
        // right up to "Sec".
        PutTextEndingAt(3, 10, FormatFixedPoint(float(p->m_nTs) * 0.01f, 3, 2));
        PutLcdTextAt(3, 11, "Sec");
        PutOperandSource(p, 2, 1);
        PutOperandSource(p, 3, 2);
        // The six characters of the time start at column 5, so there is no sign in column 4 to
        // clear and the plain field is enough.
        PutPinSourceField(p, 4, 3, 5, 10, 6);
        if (PanelLive())
            PutRightAligned(0, 9, p->m_nCurrent);
    } else {
        PutLabelledValue(1, "Kp=", p->m_nKp);
        PutLcdLabel(2, 1, "Ti=");
        // Ti is held in tenths, unlike Ts and Td: 25 becomes "0002.5", again six characters.
        PutTextEndingAt(2, 10, FormatFixedPoint(float(p->m_nTi) * 0.1f, 4, 1));
        PutLcdTextAt(2, 11, "Sec");
        PutLcdLabel(3, 1, "Td=");
        PutTextEndingAt(3, 10, FormatFixedPoint(float(p->m_nTd) * 0.01f, 3, 2));
        PutLcdTextAt(3, 11, "Sec");
        PutOperandSource(p, 5, 1);
        PutPinSourceField(p, 6, 2, 5, 10, 6);
        PutPinSourceField(p, 7, 3, 5, 10, 6);
    }
}

void CFrontPanel::BuildMultiplexerScreen(CMX* m, int page)
{
    PutLcdTextAt(0, 12, "MX");
    PutLcdTextAt(0, 14, PanelHex2(m->m_nNumber), 2);
    if (page == 1) {
        // The labels count from V0 but the members from m_nValue1, so label and member differ by
        // one on both pages. The sources are pins 4-7 in the same order.
        PutLabelledValue(1, "V0=", m->m_nValue1);
        PutLabelledValue(2, "V1=", m->m_nValue2);
        PutOperandSource(m, 4, 1);
        PutOperandSource(m, 5, 2);
        if (PanelLive())
            PutRightAligned(0, 9, m->m_nCurValue);
    } else {
        PutLabelledValue(1, "V2=", m->m_nValue3);
        PutLabelledValue(2, "V3=", m->m_nValue4);
        PutOperandSource(m, 6, 1);
        PutOperandSource(m, 7, 2);
    }
}

void CFrontPanel::BuildRampScreen(CAR* a, int page)
{
    PutLcdTextAt(0, 12, "AR");
    PutLcdTextAt(0, 14, PanelHex2(a->m_nNumber), 2);
    // Modes other than 2 are shown as the level form of mode 1.
    const bool levelForm = a->m_nMode != 2;
    if (page == 1) {
        static const char* const mode1[3] = {"L1=", "L2=", "ML="};
        static const char* const mode2[3] = {"L0=", "L1=", "L2="};
        // Both forms read the same three members and differ only in labels: m_nLevel1 is "L1=" in
        // the level form and "L0=" in mode 2.
        const int values[3] = {a->m_nLevel1, a->m_nLevel2, a->m_nMaxLevel};
        for (int i = 0; i < 3; ++i) {
            PutLabelledValue(i + 1, levelForm ? mode1[i] : mode2[i], values[i]);
            PutOperandSource(a, i + 4, i + 1);
        }
        if (PanelLive())
            PutRightAligned(0, 9, a->m_nCurrent);
        return;
    }
    if (levelForm) {
        // This page needs four value rows, so the label is written over the block name that
        // BuildFunctionBlockScreen has already put in cells 0-3.
        PutLcdLabel(0, 0, " S =");
        PutRightAligned(0, 9, a->m_nStartLevel);
        PutLcdLabel(1, 1, "R =");
        PutRightAligned(1, 9, a->m_nRate);
        PutLcdLabel(2, 1, "A =");
        PutTextEndingAt(2, 9, FormatFixedPoint(a->m_fGain, 2, 2));
        PutLcdLabel(3, 1, "B =");
        PutRightAligned(3, 9, a->m_nOffset);
        PutOperandSource(a, 7, 0);
        PutOperandSource(a, 8, 1);
        PutPinSourceField(a, 9, 2, 5, 10, 6);
        PutOperandSource(a, 10, 3);
        return;
    }
    // Mode 2 shows the members of the level form's S, R and A under other labels: m_nStartLevel as
    // L3, m_nRate as ML and m_fGain as Ta.
    PutLabelledValue(1, "L3=", a->m_nStartLevel);
    PutLabelledValue(2, "ML=", a->m_nRate);
    PutLcdLabel(3, 1, "Ta=");
    PutTextEndingAt(3, 10, FormatFixedPoint(a->m_fGain, 4, 1));
    PutOperandSource(a, 7, 1);
    PutOperandSource(a, 8, 2);
    // The ramp time's reference is put whole into the field, its last
    // character at column 8 where the cursor of a chosen source stands.
    if (!PanelLive()) {
        CString text = GetPinSourceText(a, 9);
        if (text != " ") {
            // Cells 53-58 are columns 5-10 of row 3, the six characters of Ta. They are cleared
            // first because the reference covers only four of them.
            for (int c = 53; c <= 58; ++c)
                m_lcd.SetCell(c, LCD_GLYPH_BLANK);
            if (text.GetLength() == 3)
                text = CString(" ") + text;
            PutLcdTextAt(3, 5, text, 4);
        }
    }
}

void CFrontPanel::BuildModbusScreen(CMU* u)
{
    PutLcdTextAt(0, 12, "MU");
    PutLcdTextAt(0, 14, PanelHex2(u->m_nNumber), 2);
    PutLcdLabel(1, 1, "ID=");
    // The slave number is shown as two hexadecimal digits: 31 gives 1 and F.
    m_lcd.SetCell(20, HexDigitToGlyph((u->m_nSlaveId / 16) & 15));
    m_lcd.SetCell(21, HexDigitToGlyph(u->m_nSlaveId % 16));
    PutLcdLabel(2, 1, "V1=");
    // Register 0 stands for a literal address, shown as four hexadecimal digits from the highest
    // down (shifts 12, 8, 4, 0). Otherwise "DR" and the register's two digits fill the same cells,
    // 36-39.
    if (u->m_nAddressReg == 0) {
        for (int i = 0; i < 4; ++i)
            m_lcd.SetCell(36 + i, HexDigitToGlyph((u->m_nAddress >> (12 - 4 * i)) & 15));
    } else {
        PutLcdTextAt(2, 4, "DR");
        m_lcd.SetCell(38, HexDigitToGlyph((u->m_nAddressReg / 16) & 15));
        m_lcd.SetCell(39, HexDigitToGlyph(u->m_nAddressReg % 16));
    }
    PutLcdLabel(3, 1, "V2=DR");
    m_lcd.SetCell(54, HexDigitToGlyph((u->m_nDataReg / 16) & 15));
    m_lcd.SetCell(55, HexDigitToGlyph(u->m_nDataReg % 16));
}
