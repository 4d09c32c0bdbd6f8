// The parameter screens of the output functions on the LCD: the text display
// (HMI), the PWM, the shift block and the data link. They show settings only;
// the keys show an edited setting through the edit cell and value.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"

#include <cstdio>

namespace {

CString Format(const char* format, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return CString(text);
}

// "%d" with a 0 in front when shorter than two characters.
CString TwoDigits(int n)
{
    CString s = Format("%d", n);
    return s.GetLength() < 2 ? CString("0") + s : s;
}

// The text of a PWM value by its kind: a constant, an analog operand or a block.
CString PwmValueText(int value, int kind)
{
    switch (kind) {
    case 0: return Format("%.5d", value);
    case 2: return Format(" V%.2X ", value);
    case 3: return Format(" A%.2X ", value);
    case 4: return Format("AT%.2X ", value);
    case 5: return Format("AQ%.2X ", value);
    default: return Format("B%.3d ", value);
    }
}

} // namespace

void CFrontPanel::BuildOutputFunctionScreen(CItemBase* block, int editCell, int editValue)
{
    m_lcd.Blank(0, 64);
    m_blockScreens.SetPage(0);
    if (!block)
        return;
    const CString suffix = block->m_strName.Right(2);
    switch (block->m_nType) {
    case TYPE_HMI: {
        const CHMI* h = static_cast<const CHMI*>(block);
        const int m = editValue >= 0 ? editValue : h->m_nNoDisplay + 1;
        PutLcdTextAt(0, 0, CString("HMI") + suffix);
        PutLcdTextAt(1, 1, "Mode:");
        m_lcd.SetCell(22, CharToGlyph(m == 1 ? '1' : '2'));
        if (m != 1)
            PutLcdTextAt(2, 0, "No");
        PutLcdTextAt(2, 3, "Display");
        break;
    }
    case TYPE_PWM: {
        const CPWM* p = static_cast<const CPWM*>(block);
        PutLcdTextAt(0, 0, CString("PWM") + suffix);
        PutLcdTextAt(0, 8, Format("Mode:%d", p->m_nMode));
        if (p->m_nMode == 1) {
            // The chosen setting is shown, also offline, so that the setting
            // committed on this screen is the one whose values are edited next.
            const int s = editValue >= 0 ? editValue : p->m_nEntry + 1;
            PutLcdTextAt(1, 1, "SET");
            PutLcdTextAt(1, 5, Format("%d", s), 1);
            PutLcdTextAt(1, 8, Format("Out:Q0%d", p->m_nOption));
            if (s < 1 || s > 8)
                break; // a setting number without a setting has no text
            PutLcdLabel(2, 1, "TP");
            PutLcdTextAt(2, 3, Format("%d", s), 1);
            m_lcd.SetCell(36, GLYPH_EQUALS);
            PutLcdTextAt(2, 5, PwmValueText(p->m_nWidth[s - 1], p->m_nWidthKind[s - 1]), 5);
            PutLcdLabel(3, 1, "TT");
            PutLcdTextAt(3, 3, Format("%d", s), 1);
            m_lcd.SetCell(52, GLYPH_EQUALS);
            PutLcdTextAt(3, 5, PwmValueText(p->m_nPeriod[s - 1], p->m_nPeriodKind[s - 1]), 5);
        } else {
            PutLcdLabel(2, 1, "PF =");
            PutLcdTextAt(2, 5, PwmValueText(p->m_nWidth[0], p->m_nWidthKind[0]), 5);
            PutLcdLabel(3, 1, "PN =");
            PutLcdTextAt(3, 5, PwmValueText(p->m_nPeriod[0], p->m_nPeriodKind[0]), 5);
        }
        break;
    }
    case TYPE_SHIFT: {
        const CShift* s = static_cast<const CShift*>(block);
        const int k = editCell == 38 && editValue > 0 ? editValue : s->m_nTarget + 1;
        const char kind = k == 1 ? 'Q' : k == 2 ? 'Y' : k == 3 ? 'M' : 'N';
        const int count = editCell == 54 && editValue > 0 ? editValue : s->m_nCount;
        PutLcdTextAt(0, 0, CString("Shift") + suffix);
        PutLcdTextAt(2, 1, "Type:");
        m_lcd.SetCell(38, CharToGlyph(kind));
        PutLcdTextAt(2, 7, Format("%.2X", s->m_nStart), 2);
        m_lcd.SetCell(41, GLYPH_RANGE);
        m_lcd.SetCell(42, CharToGlyph(kind));
        // The range ends with the stored count, also while the count is stepped.
        PutLcdTextAt(2, 11, Format("%.2X", s->m_nStart + s->m_nCount - 1), 2);
        PutLcdTextAt(3, 2, "Num:");
        PutLcdTextAt(3, 6, Format("%d", count), 1);
        break;
    }
    case TYPE_LINK: {
        CLink* l = static_cast<CLink*>(block);
        auto edited = [&](int cell, int stored) { return editCell == cell && editValue > 0 ? editValue : stored; };
        const int mode = edited(22, l->m_nStartMode + 1);
        const int count = edited(28, l->m_nBits);
        const int kind = edited(35, l->m_nKind + 1);
        const int start = edited(37, l->m_nFirst);
        if (mode == 1)
            l->m_nMemStart = 8 * (Relay.PanelStationNumber() % 8) + 1;
        const int wStart = edited(40, l->m_nMemStart);
        static const char kKinds[] = " IXQYMN";
        const char letter = kind >= 1 && kind <= 6 ? kKinds[kind] : ' ';
        const int direction = mode == 1 ? GLYPH_FROM_RELAY : GLYPH_TO_RELAY;
        PutLcdTextAt(0, 0, "I O");
        m_lcd.SetCell(1, GLYPH_SLASH);
        PutLcdTextAt(0, 4, CString("Link") + suffix);
        PutLcdTextAt(1, 1, "Mode:");
        m_lcd.SetCell(22, CharToGlyph(mode == 1 ? '1' : '2'));
        PutLcdTextAt(1, 8, "Num:");
        PutLcdTextAt(1, 12, Format("%d", count), 1);
        for (int row = 2; row <= 3; ++row) {
            m_lcd.SetCell(16 * row + 3, CharToGlyph(letter));
            PutLcdTextAt(row, 4, TwoDigits(row == 2 ? start : start + count - 1), 2);
            m_lcd.SetCell(16 * row + 6, direction);
            PutLcdTextAt(row, 7, "W");
            PutLcdTextAt(row, 8, TwoDigits(row == 2 ? wStart : wStart + count - 1), 2);
        }
        break;
    }
    default:
        break;
    }
}

void CFrontPanel::RebuildParameterScreen()
{
    if (m_blockScreens.Block() && m_blockScreens.Block()->m_nType <= TYPE_LINK)
        BuildOutputFunctionScreen(m_blockScreens.Block(), -1, -1);
    else
        BuildFunctionBlockScreen(m_blockScreens.Block(), -1, -1);
}
