// The parameter screens of the function blocks on the LCD (the frame, the
// timer and the counter), the number formatters they share, and the list of
// blocks the PARAMETER entry pages through.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The block number of a name "B012" (12).
int BlockNumber(const CItemBase* b)
{
    // Mid(1) drops the leading letter, and atoi reads decimal despite the leading zero. A name
    // with no digits after the first character gives 0.
    return std::atoi(b->m_strName.Mid(1).GetString());
}

// Whether the block has a parameter screen in the PARAMETER list.
bool HasParameterScreen(const CItemBase* b)
{
    // Four of the types have one mode without a parameter screen; the types grouped below qualify
    // in any mode. A type added here also needs a case in BuildFunctionBlockScreen, or paging to
    // it shows only the block name.
    switch (b->m_nType) {
    case TYPE_TIMER: return b->GetMode() != 7;
    case TYPE_COUNTER: return b->GetMode() != 8;
    case TYPE_RTC: return b->GetMode() != 4;
    case TYPE_COMPARE: return b->GetMode() != 5;
    case TYPE_DR: case TYPE_AS: case TYPE_MD: case TYPE_PID: case TYPE_MX: case TYPE_AR: case TYPE_MU: return true;
    default: return false;
    }
}

// The format must consume exactly one int. Text beyond 31 characters is cut off by snprintf.
CString Printf(const char* format, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return CString(text);
}

} // namespace

// Prints with zero padding on the left and a fixed number of decimals. A whole part longer than
// intDigits is kept, so 123.4 with 2 and 2 gives "123.40", one character wider than the usual
// five; callers with a narrow field pass a count to PutLcdTextAt.
CString CFrontPanel::FormatFixedPoint(float value, int intDigits, int fracDigits)
{
    char text[400];
    // The decimals are cut below, not rounded, so the small addition lifts a float lying just
    // under its decimal value: 2.4999 becomes 2.5009 and prints as "2.50" instead of "2.49".
    std::snprintf(text, sizeof text, "%f", double(value) + 0.001);
    std::string s(text);
    const size_t point = s.find('.');
    std::string whole = point == std::string::npos ? s : s.substr(0, point);
    std::string frac = point == std::string::npos ? std::string() : s.substr(point + 1);
    while (int(whole.size()) < intDigits)
        whole.insert(whole.begin(), '0');
    if (fracDigits <= 0)
        return CString(whole.c_str());
    // The resize both cuts surplus decimals and pads missing ones with zeros.
    frac.resize(size_t(fracDigits), '0');
    return CString((whole + "." + frac).c_str());
}

// Moves the decimal point instead of converting the time, so the digits stay the same under
// another base: 12.34 in base 0 becomes "123.4" in base 1 and "1234" in base 2.
CString CFrontPanel::FormatTimerValue(float value, int oldBase, int newBase)
{
    auto decimals = [](int base) { return base == 0 ? 2 : base == 1 ? 1 : 0; };
    // The difference in decimals gives the number of steps: base 0 to 2 is 2 - 0, two
    // multiplications by ten; base 2 to 0 is -2, two divisions. Bases 2 and 3 both have no
    // decimals, so going between them changes only the unit text.
    const int k = decimals(oldBase) - decimals(newBase);
    float x = value;
    for (int i = 0; i < k; ++i)
        x *= 10.0f;
    for (int i = 0; i < -k; ++i)
        x /= 10.0f;
    if (newBase == 0)
        return FormatFixedPoint(x, 2, 2);
    if (newBase == 1)
        return FormatFixedPoint(x, 3, 1);
    return FormatFixedPoint(x, 4, 0);
}

void CFrontPanel::PutLcdTextAt(int row, int column, const CString& text, int count)
{
    // A negative count means the whole text. A count larger than the text is reduced to its
    // length, so no character past the end is read.
    const int n = count < 0 ? text.GetLength() : std::min(count, text.GetLength());
    for (int i = 0; i < n; ++i) {
        const int c = 16 * row + column + i;
        if (c >= 0 && c < 64) // the screen's four rows bound every write
            m_lcd.SetCell(c, CharToGlyph(text[i]));
    }
}

// Writes a pin's reference over the value already in the field. When the panel is live or the pin
// has no reference it returns without touching a cell, and the value stays visible.
void CFrontPanel::PutPinSourceField(const CItemBase* block, int pin, int row, int column, int last, int width)
{
    if (PanelLive())
        return;
    CString text = GetPinSourceText(block, pin);
    if (text == " ")
        return;
    if (text.GetLength() == 3)
        text = CString(" ") + text;
    PutLcdTextAt(row, column, text, width);
    // Clears what is left of the old value, going back from the last column. With column 4, last 8
    // and width 5, a three-character reference is padded to four, fills columns 4-7, and column 8
    // is blanked. Column, last and width must therefore agree.
    for (int i = 0; i < width - text.GetLength(); ++i)
        m_lcd.SetCell(16 * row + last - i, LCD_GLYPH_BLANK);
}

void CFrontPanel::BuildFunctionBlockScreen(CItemBase* block, int editCell, int editValue)
{
    // The page has to be read before it is reset to 0 below, since the two-page blocks carry it
    // over: going from page 2 of one such block straight to another opens that one on page 2.
    const int shownPage = m_blockScreens.Page();
    m_lcd.Blank(0, 64);
    m_blockScreens.SetPage(0);
    if (!block)
        return;
    // The name goes in before the block's own screen is built, so that a builder may write over
    // it, as the ramp does on its second page.
    PutLcdTextAt(0, 0, block->m_strName, 4);
    switch (block->m_nType) {
    case TYPE_TIMER:
        BuildTimerScreen(static_cast<CTimer*>(block), editCell, editValue);
        break;
    case TYPE_COUNTER:
        BuildCounterScreen(static_cast<CCounter*>(block));
        break;
    case TYPE_COMPARE:
        BuildCompareScreen(static_cast<CAnalogCompare*>(block));
        break;
    case TYPE_DR:
        BuildDataRegisterScreen(static_cast<CDR*>(block));
        break;
    case TYPE_RTC:
        BuildRtcBlockScreen(static_cast<CRTC*>(block));
        break;
    case TYPE_AS: {
        CAS* a = static_cast<CAS*>(block);
        BuildArithmeticScreen(a, "AS", a->m_nNumber, {a->m_nValue1, a->m_nValue2, a->m_nValue3}, a->m_nCurrent);
        break;
    }
    case TYPE_MD: {
        CMD* m = static_cast<CMD*>(block);
        BuildArithmeticScreen(m, "MD", m->m_nNumber, {m->m_nValue1, m->m_nValue2, m->m_nValue3}, m->m_nCurValue);
        break;
    }
    case TYPE_MU:
        BuildModbusScreen(static_cast<CMU*>(block));
        break;
    case TYPE_PID:
    case TYPE_MX:
    case TYPE_AR: {
        // The page shown stays; a one-page screen shown before starts the
        // block on page 1.
        const int page = shownPage == 2 ? 2 : 1;
        if (block->m_nType == TYPE_PID)
            BuildPidScreen(static_cast<CPID*>(block), page);
        else if (block->m_nType == TYPE_MX)
            BuildMultiplexerScreen(static_cast<CMX*>(block), page);
        else
            BuildRampScreen(static_cast<CAR*>(block), page);
        // Cell 63 is the last column of row 3. Only two-page blocks store a page other than 0.
        m_lcd.SetCell(63, page == 2 ? GLYPH_PAGE2 : GLYPH_PAGE1);
        m_blockScreens.SetPage(page);
        break;
    }
    default:
        break;
    }
}

void CFrontPanel::BuildTimerScreen(CTimer* t, int editCell, int editValue)
{
    // Cells 41 and 57 are column 9 of rows 2 and 3, where the unit texts begin. While the cursor
    // is there, the base being edited is shown in place of the stored one, and the preset is
    // reformatted to match; a negative editValue means no edit.
    const int shown1 = editCell == 41 && editValue >= 0 ? editValue : t->m_nTimeBase1;
    const int shown2 = editCell == 57 && editValue >= 0 ? editValue : t->m_nTimeBase2;
    const int mode = t->m_nMode;
    PutLcdTextAt(0, 13, "T");
    PutLcdTextAt(0, 14, PanelHex2(t->m_nNumber1), 2);
    PutLcdTextAt(2, 1, "T");
    m_lcd.SetCell(35, GLYPH_EQUALS);
    PutLcdTextAt(2, 4, FormatTimerValue(t->m_fPreset1, t->m_nTimeBase1, shown1));
    PutLcdTextAt(2, 9, shown1 == 3 ? "Min" : "Sec");
    // The pin that feeds the preset depends on the mode: pin 2 in modes 0, 4, 6 and 7, pin 3 in
    // the others.
    PutPinSourceField(t, (mode == 0 || mode == 4 || mode == 6 || mode == 7) ? 2 : 3, 2, 4, 8, 5);
    // Mode 6 shows two timers. The first number moves to columns 10-12, the second replaces it at
    // 13-15, and the two glyphs in cells 33-34 replace the "T" put there above.
    if (mode == 6) {
        PutLcdTextAt(0, 10, "T");
        PutLcdTextAt(0, 11, PanelHex2(t->m_nNumber1), 2);
        PutLcdTextAt(0, 13, "T");
        PutLcdTextAt(0, 14, PanelHex2(t->m_nNumber2), 2);
        m_lcd.SetCell(33, GLYPH_ON_TIME_L);
        m_lcd.SetCell(34, GLYPH_ON_TIME_R);
        m_lcd.SetCell(49, GLYPH_OFF_TIME_L);
        m_lcd.SetCell(50, GLYPH_OFF_TIME_R);
        m_lcd.SetCell(51, GLYPH_EQUALS);
        PutLcdTextAt(3, 4, FormatTimerValue(t->m_fPreset2, t->m_nTimeBase2, shown2));
        PutLcdTextAt(3, 9, shown2 == 3 ? "Min" : "Sec");
        PutPinSourceField(t, 3, 3, 4, 8, 5);
    }
    if (PanelLive()) {
        // Mode 6 has two running times but one row for them, so the output picks which is shown:
        // the second while it is 0, otherwise the first. Passing the stored base twice means no
        // shift, and an edit of the base does not disturb the running value.
        if (mode == 6 && t->m_nOutput == 0)
            PutLcdTextAt(1, 4, FormatTimerValue(t->m_fCurrent2, t->m_nTimeBase2, t->m_nTimeBase2));
        else
            PutLcdTextAt(1, 4, FormatTimerValue(t->m_fCurrent1, t->m_nTimeBase1, t->m_nTimeBase1));
    }
}

void CFrontPanel::BuildCounterScreen(CCounter* k)
{
    PutLcdTextAt(0, 13, "C");
    PutLcdTextAt(0, 14, PanelHex2(k->m_nNumber), 2);
    // Modes up to 8 other than 7 have a single preset. The rest go on to the form with a fixed
    // time and an upper and a lower limit.
    if (k->m_nMode != 7 && k->m_nMode <= 8) {
        PutLcdTextAt(2, 1, "C");
        m_lcd.SetCell(35, GLYPH_EQUALS);
        PutLcdTextAt(2, 4, Printf("%.6d", k->m_nPreset));
        PutPinSourceField(k, 4, 2, 4, 9, 6);
        if (PanelLive())
            PutLcdTextAt(1, 4, Printf("%06d", k->m_nCurrent));
        return;
    }
    PutLcdTextAt(1, 1, "T");
    m_lcd.SetCell(19, GLYPH_EQUALS);
    PutLcdTextAt(1, 4, FormatFixedPoint(k->m_fFixedTime, 2, 2), 5);
    PutLcdTextAt(1, 9, "Sec");
    PutLcdTextAt(2, 1, "C");
    m_lcd.SetCell(34, GLYPH_UPPER);
    m_lcd.SetCell(35, GLYPH_EQUALS);
    // Here the width in "%06d" includes the sign, so -5 gives "-00005" and still fits the six
    // columns 4-9.
    PutLcdTextAt(2, 4, Printf("%06d", k->m_nUpper), 6);
    PutLcdTextAt(3, 1, "C");
    m_lcd.SetCell(50, GLYPH_LOWER);
    m_lcd.SetCell(51, GLYPH_EQUALS);
    PutLcdTextAt(3, 4, Printf("%06d", k->m_nLower), 6);
    PutPinSourceField(k, 3, 1, 4, 8, 5);
    PutPinSourceField(k, 4, 2, 4, 9, 6);
    PutPinSourceField(k, 5, 3, 4, 9, 6);
    if (PanelLive()) {
        PutLcdTextAt(1, 1, "T");
        m_lcd.SetCell(19, GLYPH_EQUALS);
        PutLcdTextAt(1, 4, FormatFixedPoint(k->m_fFixedTime, 2, 2), 5);
    }
}

void CFrontPanel::BuildCompareScreen(CAnalogCompare* g)
{
    // Only modes 0-2 compare two inputs; in the others row 2 stays empty.
    const bool withAy = g->m_nMode >= 0 && g->m_nMode <= 2;
    PutLcdTextAt(0, 13, "G");
    PutLcdTextAt(0, 14, PanelHex2(g->m_nNumber), 2);
    auto valueRow = [&](int row, const char* label, float value) {
        PutLcdTextAt(row, 1, label);
        m_lcd.SetCell(16 * row + 3, GLYPH_EQUALS);
        PutLcdTextAt(row, 4, FormatFixedPoint(value, 2, 2), 5);
        PutLcdTextAt(row, 9, "V");
    };
    valueRow(1, "Ax", g->m_fAxConst);
    if (withAy)
        valueRow(2, "Ay", g->m_fAyConst);
    valueRow(3, "G", g->m_fRefValue);
    PutPinSourceField(g, 2, 1, 4, 8, 5);
    if (withAy)
        PutPinSourceField(g, 3, 2, 4, 8, 5);
    // The reference takes the pin after the inputs: pin 4 when Ay occupies pin 3, otherwise pin 3
    // itself.
    PutPinSourceField(g, withAy ? 4 : 3, 3, 4, 8, 5);
    if (PanelLive()) {
        // Live values replace the constants in the same columns, so this must come after valueRow.
        PutLcdTextAt(1, 4, FormatFixedPoint(g->m_fCurValue1, 2, 2), 5);
        if (withAy) {
            PutLcdTextAt(2, 1, "Ay");
            m_lcd.SetCell(35, GLYPH_EQUALS);
            PutLcdTextAt(2, 4, FormatFixedPoint(g->m_fCurValue2, 2, 2), 5);
        }
        PutLcdTextAt(3, 4, FormatFixedPoint(g->m_fEffectiveRef, 2, 2));
    }
}

void CFrontPanel::BuildDataRegisterScreen(CDR* d)
{
    PutLcdTextAt(0, 12, "DR");
    PutLcdTextAt(0, 14, PanelHex2(d->m_nNumber), 2);
    for (int i = 0; i < 4; ++i)
        m_lcd.SetCell(33 + i, m_lcd.Cell(12 + i));
    m_lcd.SetCell(37, GLYPH_EQUALS);
    PutRightAligned(2, 11, d->m_nPreset);
    // The digits end at column 11 and start at 7, which puts a minus sign in column 6, cell 38. It
    // lies outside the source field and is cleared separately.
    if (!PanelLive() && GetPinSourceText(d, 2) != " ")
        m_lcd.SetCell(38, LCD_GLYPH_BLANK);
    PutPinSourceField(d, 2, 2, 7, 12, 6);
    if (PanelLive())
        PutRightAligned(1, 11, d->m_nCurValue);
}

void CFrontPanel::FillParameterList()
{
    // Emptied first, so that without a diagram no entries of an earlier one remain.
    m_blockScreens.SetList({}, 0);
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;
    const CBlockList& blocks = diagram->m_BlockList;
    std::deque<int> list;
    for (int i = 0; i < blocks.GetCount(); ++i) {
        const CItemBase* b = blocks.GetAt(i);
        // The list holds positions in the block list, not pointers, and ParameterListBlock turns
        // them back into blocks.
        if (b && HasParameterScreen(b))
            list.push_back(i);
    }
    const int n = int(list.size());
    // Sorts by block number, ascending: after each outer pass the largest of entries 0 to i stands
    // at i. Numbers 3, 1, 2 become 2, 1, 3 and then 1, 2, 3.
    for (int i = n - 1; i >= 0; --i)
        for (int j = 0; j < i; ++j)
            if (BlockNumber(blocks.GetAt(list[i])) < BlockNumber(blocks.GetAt(list[j])))
                std::swap(list[i], list[j]);
    m_blockScreens.SetList(std::move(list), 0);
}

// Callers must be ready for null, which is returned without a diagram, for a position outside the
// list and for an entry beyond the block list.
CItemBase* CFrontPanel::ParameterListBlock(int position) const
{
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram || position < 0 || position >= m_blockScreens.ListSize())
        return nullptr;
    const int index = m_blockScreens.ListEntry(position);
    if (index < 0 || index >= diagram->m_BlockList.GetCount())
        return nullptr; // a stale entry: the block list changed since the list was made
    return diagram->m_BlockList.GetAt(index);
}

void CFrontPanel::PageParameterBlock(int up)
{
    // Paging works only with the cursor at cell 0.
    if (m_blockScreens.ListSize() == 0 || m_lcd.Cursor() != 0)
        return;
    m_blockScreens.StepList(up != 0);
    // The step comes first, because the block is looked up at the new list position. If the lookup
    // fails, the current block becomes null and the old picture stays on the screen.
    m_blockScreens.SetBlock(ParameterListBlock(m_blockScreens.ListIndex()));
    if (!m_blockScreens.Block())
        return;
    BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
}
