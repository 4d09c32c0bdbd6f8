// Switching a parameter field between a constant and its sources with the
// edit key: constant, V01, A01, AT01, AQ01, the first function block that may
// feed the input, its second output when it is a flash timer, and the
// constant again. Also the lists of blocks that may be chosen as sources.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <cstdlib>

namespace {

// Reads the number from the last three characters of a block name, so B012 gives 12. The keypad
// gets this function as well as the number, so both measure names alike.
int NameNumber(const CString& name)
{
    return std::atoi(name.Right(3).GetString());
}

} // namespace

void CFrontPanel::BuildBlockChoiceLists()
{
    // Clearing comes before the diagram test, so without a diagram both lists end up empty and the
    // cycle goes from AQ01 straight back to a constant.
    m_keypad.ClearChoices();
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;
    for (const CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b)
            continue;
        const int t = b->m_nType;
        // The two range tests rely on the numeric order of the type codes; a code moved or
        // inserted within a range changes which blocks are offered.
        if (!((t >= BT_LOW && t <= BT_NOT) || t == BT_DR || (t >= BT_AS && t <= BT_AR)))
            continue;
        // The block being edited is left out by name, so it can't be chosen as its own source.
        if (m_blockScreens.Block() && b->m_strName == m_blockScreens.Block()->m_strName)
            continue;
        const int n = NameNumber(b->m_strName);
        m_keypad.InsertChoice(b->m_strName, n, NameNumber);
        if (t == TYPE_TIMER && b->GetMode() == 6)
            m_keypad.AddSecondOutput(b->m_strName);
    }
}

// Writes a zero constant into the field at cell first, with the decimal point where the block
// type, LCD row and page need it. Some cases replace the caller's n, because the constant can be
// wider or narrower than the source reference it follows.
void CFrontPanel::PutConstantTemplate(int first, int n, bool fromAnalogOutput)
{
    int cells[6];
    // Cells from n on start blank, so a case that raises n to 6 must also fill cells[5].
    for (int i = 0; i < 6; ++i)
        cells[i] = i < n ? int(GLYPH_ZERO) : int(LCD_GLYPH_BLANK);
    const int row = first / 16;
    const int type = m_blockScreens.Block() ? m_blockScreens.Block()->m_nType : 0;
    auto pointAt = [&](int i) { cells[i] = GLYPH_POINT; };
    switch (type) {
    case TYPE_TIMER: {
        const CTimer* t = static_cast<const CTimer*>(m_blockScreens.Block());
        // The zero of the row's time base: 00.00, 000.0 or 0000.
        const int base = row == 2 ? t->m_nTimeBase1 : row == 3 && t->m_nMode == 6 ? t->m_nTimeBase2 : 0;
        if (base == 0)
            pointAt(2);
        else if (base == 1)
            pointAt(3);
        else
            cells[4] = LCD_GLYPH_BLANK;
        break;
    }
    case TYPE_COUNTER:
        if (row == 1) {
            n = 5;
            cells[5] = LCD_GLYPH_BLANK;
            pointAt(2);
        } else {
            n = 6;
            cells[5] = GLYPH_ZERO;
        }
        break;
    case TYPE_COMPARE:
    case TYPE_AQ:
        pointAt(2);
        break;
    case TYPE_PID:
        // Six cells here: 000.00 on row 3 of pages 1 and 2, and 0000.0 on row 2 of page 2. Other
        // rows keep plain zeros.
        if ((m_blockScreens.Page() == 1 && row == 3) || (m_blockScreens.Page() == 2 && row == 3)) {
            n = 6, cells[5] = GLYPH_ZERO;
            pointAt(3);
        } else if (m_blockScreens.Page() == 2 && row == 2) {
            n = 6, cells[5] = GLYPH_ZERO;
            pointAt(4);
        }
        break;
    case TYPE_AR:
        if (m_blockScreens.Page() == 2) {
            if (m_blockScreens.Block()->GetMode() == 1 && row == 2) {
                pointAt(2);
            } else if (m_blockScreens.Block()->GetMode() == 2 && row == 3) {
                // The field becomes 0000.0, or 0000.1 when the cycle arrives from the analog
                // output step because no block can be offered.
                n = 6;
                pointAt(4);
                cells[5] = fromAnalogOutput ? G('1') : GLYPH_ZERO;
            }
        }
        break;
    default:
        break;
    }
    // The caller checked its own n against the 64 cells; n may have grown since, so the end is
    // tested again.
    for (int i = 0; i < n && first + i < 64; ++i)
        m_lcd.SetCell(first + i, cells[i]);
    m_lcd.SetCursor(first);
}

// Keeps no state of its own: the first two cells on the LCD tell which step the field is at, and
// the next step is written over them. BuildBlockChoiceLists must have run for the block steps to
// appear.
void CFrontPanel::CycleFieldSource(int first, int n)
{
    if (first < 0 || n < 1 || n > 6 || first + n > 64)
        return;
    const int c0 = m_lcd.Cell(first), c1 = m_lcd.Cell(first + 1);
    // Starting blank clears constant digits left behind a four-character reference. Contents that
    // match no step also end as a blank field.
    int row[6];
    for (int& g : row)
        g = LCD_GLYPH_BLANK;
    auto put = [&](char a, char b, char c, char d) {
        row[0] = a == ' ' ? LCD_GLYPH_BLANK : G(a);
        row[1] = G(b), row[2] = G(c), row[3] = G(d);
        m_lcd.SetCursor(first + 3);
    };
    if (c0 >= GLYPH_ZERO && c0 <= GLYPH_NINE) {
        put(' ', 'V', '0', '1');
    } else if (c1 == G('V')) {
        put(' ', 'A', '0', '1');
    } else if (c1 == G('A')) {
        put('A', 'T', '0', '1');
    } else if (c0 == G('A') && c1 == G('T')) {
        // The analog output AQ01 never offers itself.
        const bool self = m_blockScreens.Block() && m_blockScreens.Block()->m_nType == TYPE_AQ &&
                          m_blockScreens.Block()->m_strName.Right(1) == "1";
        put('A', 'Q', '0', self ? '2' : '1');
    } else if (c0 == G('A') && c1 == G('Q')) {
        if (m_keypad.BlockChoices().empty()) {
            PutConstantTemplate(first, n, true);
            return;
        }
        const CString& name = m_keypad.BlockChoices().front();
        if (name.GetLength() == 4)
            for (int i = 0; i < 4; ++i)
                row[i] = G(name[i]);
    } else if (c0 == G('B') || c0 == 'b' + 247) {
        // The name is rebuilt with a capital B, so both spellings find the same timer. A flash
        // timer goes from B005 to b005 and then to the constant; other blocks go to the constant
        // at once.
        CString name = "B";
        for (int i = 1; i <= 3; ++i)
            name += GlyphToChar(m_lcd.Cell(first + i));
        bool second = false;
        for (const CString& t : m_keypad.SecondOutputs())
            second = second || t == name;
        if (second && c0 == G('B')) {
            m_lcd.SetCell(first, 'b' + 247);
            return;
        }
        PutConstantTemplate(first, n, false);
        return;
    }
    for (int i = 0; i < n; ++i)
        m_lcd.SetCell(first + i, row[i]);
}

// Turns the cursor position into the start and width of the field under it, by block type. A block
// must be open, since it is read without a null test.
void CFrontPanel::CycleParameterFieldSource()
{
    const int c = m_lcd.Cursor(), row = c / 16, column = c % 16;
    switch (m_blockScreens.Block()->m_nType) {
    case TYPE_TIMER:
        if (column < 9)
            CycleFieldSource(16 * row + 4, 5);
        break;
    case TYPE_COUNTER: CycleFieldSource(16 * row + 4, m_lcd.Cell(16 * row + 7) == GLYPH_POINT ? 5 : 6); break;
    case TYPE_COMPARE:
        CycleFieldSource(16 * row + 4, 5);
        break;
    case TYPE_DR:
        CycleFieldSource(16 * row + 7, 5);
        break;
    case TYPE_MU:
        // Cells 36 to 39 switch between DR01 and 0001. A cursor on the first two cells moves to
        // the last digit when they become letters.
        if (c >= 36 && c <= 39) {
            if (m_lcd.Cell(36) == G('D')) {
                m_lcd.SetCell(38, GLYPH_ZERO), m_lcd.SetCell(37, GLYPH_ZERO), m_lcd.SetCell(36, GLYPH_ZERO);
                m_lcd.SetCell(39, G('1'));
            } else {
                m_lcd.SetCell(36, G('D')), m_lcd.SetCell(37, G('R')), m_lcd.SetCell(38, GLYPH_ZERO),
                    m_lcd.SetCell(39, G('1'));
                if (c == 36 || c == 37)
                    m_lcd.SetCursor(39);
            }
        }
        break;
    case TYPE_AR:
        // Cell 53 is column 5 of row 3, the usual start; just the width differs, to fit the
        // six-cell constant 0000.0.
        if (m_blockScreens.Page() == 2 && m_blockScreens.Block()->GetMode() == 2 && row == 3)
            CycleFieldSource(53, 6);
        else
            CycleFieldSource(16 * row + 5, 5);
        break;
    case TYPE_HMI:
    case TYPE_SHIFT:
        break;
    default:
        CycleFieldSource(16 * row + 5, 5);
        break;
    }
}
