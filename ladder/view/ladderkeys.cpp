// Keyboard editing: the arrow and paging keys move the edit cursor, Space
// opens the element under it, and a letter or row key arms its tool for one
// application at the cursor cell.
#include "ladder/view/ladtools.h"
#include "ladder/view/rq7ladderview.h"
#include "ladder/panel/ladderpanel.h"

#include <algorithm>

namespace {

// The letter keys: the tool on a contact column and on the coil column, and
// whether each is refused with a small program (0: nothing there).
struct LetterKey {
    char Key;
    int Contact;
    bool ContactBig;
    int Coil;
    bool CoilBig;
};

const LetterKey kLetterKeys[] = {
    {'A', LT_HLINK, false, LT_AR, true},
    {'C', LT_C, false, LT_C, false},
    {'D', LT_D, false, LT_MD, true},
    {'E', LT_DR, true, LT_DR, true},
    {'G', LT_G, false, LT_G, false},
    {'H', LT_H, false, LT_H, false},
    {'I', LT_I, false, LT_PI, true},
    {'L', 0, false, LT_L, false},
    {'M', LT_M, false, LT_M, false},
    {'N', LT_N, true, LT_N, true},
    {'P', LT_P, false, LT_P, false},
    {'Q', LT_Q, false, LT_Q, false},
    {'R', LT_R, false, LT_R, false},
    {'S', LT_AS, true, LT_AS, true},
    {'T', LT_T, false, LT_T, false},
    {'U', LT_MU, true, LT_MU, true},
    {'X', LT_X, false, LT_MX, true},
    {'Y', LT_Y, false, LT_Y, false},
    {'Z', LT_Z, false, LT_Z, false},
};

} // namespace

void CRQ7LADDERView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // In panel mode the numeric keypad presses the relay's keys; Ctrl
    // released ends a Z latch.
    if (m_PanelMode && m_Panel) {
        if (m_Panel->OnPanelNumpadKeyUp(nChar))
            return;
        if (nChar == VK_CONTROL)
            m_Panel->OnPanelCtrlUp();
    }
    // Any key release ends the Shift choice: an editor opened by Shift+key
    // takes the Shift release itself, and the next edit must not inherit it.
    SetShiftHeld(0);
    CScrollView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CRQ7LADDERView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_PanelMode) {
        if (m_Panel && !m_Panel->OnPanelNumpadKeyDown(nChar) && nChar == VK_CONTROL)
            m_Panel->OnPanelCtrlDown();
        return;
    }
    // Each key press says afresh whether Shift is down: a Shift release that
    // went to an editor opened by an earlier key never reaches the view.
    SetShiftHeld((GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0);
    const CPoint scroll = GetScrollPosition();
    if (nChar == VK_ESCAPE) {
        if (m_Edit.Tool() > 0) {
            m_Edit.Disarm();
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            UpdatePointer(CPoint(pt.x + scroll.x, pt.y + scroll.y));
        }
        return;
    }
    const bool live = OnlineMode() || SimulationRunning();
    const bool navigation = nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN ||
                            nChar == VK_SPACE;
    if (live && !navigation)
        return;
    const bool paging = nChar == VK_HOME || nChar == VK_END || nChar == VK_PRIOR || nChar == VK_NEXT;
    const bool rowKey = nChar == VK_RETURN || nChar == VK_INSERT || nChar == VK_DELETE || nChar == 'W';
    const LetterKey* letter = nullptr;
    for (const LetterKey& k : kLetterKeys)
        if (UINT(k.Key) == nChar)
            letter = &k;
    if (!navigation && !paging && !rowKey && !letter)
        return;
    const LadderCursor cursor = FindCursor();
    const int C = GridColumns();
    const int coilColumn = C - 1;
    int col = cursor.Column, d = cursor.Row;
    if (d < 0 || d >= DisplayedRows)
        return;
    const int pos = d * C + col;
    const CPoint cellPoint(LadderOriginX() - 10 + kLadCellSize * col, 30 + kLadCellSize * d);
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    CRect client;
    GetClientRect(&client);
    const int page = client.Height() / kLadCellSize;
    int tool = 0;

    switch (nChar) {
    case VK_LEFT:
        if (pos > 0) {
            SetCursor((pos - 1) % C, (pos - 1) / C);
            if ((pos - 1) % C == coilColumn)
                ScrollToRow((pos - 1) / C);
        }
        break;
    case VK_RIGHT:
        if (pos < DisplayedRows * C - 1) {
            SetCursor((pos + 1) % C, (pos + 1) / C);
            if ((pos + 1) % C == 0)
                ScrollToRow((pos + 1) / C);
        }
        break;
    case VK_UP:
        if (d > 0)
            SetCursor(col, d - 1);
        ScrollToRow(FindCursor().Row);
        break;
    case VK_DOWN:
        if (d < DisplayedRows - 1)
            SetCursor(col, d + 1);
        ScrollToRow(FindCursor().Row);
        break;
    case VK_HOME:
        if (!ctrl) {
            SetCursor(0, d);
        } else {
            int row = 0;
            for (int k = 0; k < DisplayedRows; ++k)
                if (!IsRowEmpty(k)) {
                    row = k;
                    break;
                }
            SetCursor(0, row);
            ScrollToRow(row);
        }
        break;
    case VK_END:
        if (!ctrl) {
            SetCursor(coilColumn, d);
        } else {
            int row = DisplayedRows - 1;
            while (row > 0 && IsRowEmpty(row))
                --row;
            SetCursor(coilColumn, row);
            ScrollToRow(row);
        }
        break;
    case VK_PRIOR:
        SetCursor(col, std::max(0, d - page));
        ScrollToRow(FindCursor().Row);
        break;
    case VK_NEXT:
        SetCursor(col, std::min(DisplayedRows - 1, d + page));
        ScrollToRow(FindCursor().Row);
        break;
    case VK_SPACE: {
        const CPoint client0(cellPoint.x - scroll.x, cellPoint.y - scroll.y);
        OnLButtonDblClk(0, client0);
        break;
    }
    case VK_RETURN:
        tool = LT_INSERT_BELOW;
        if (d < DisplayedRows - 1)
            SetCursor(col, d + 1);
        ScrollToRow(FindCursor().Row);
        break;
    case VK_INSERT: tool = LT_INSERT_ROW; break;
    case VK_DELETE: tool = LT_ERASE; break;
    case 'W': tool = LT_COMMENT_ROW; break;
    default: {
        // A letter key.
        if (RowFlagTable[d] == 1)
            return;
        const bool linkColumn = col % 2 == 1 && col < coilColumn;
        if (linkColumn) {
            if (nChar != 'L')
                return;
            tool = LT_VLINK;
            break;
        }
        const bool onCoil = col == coilColumn;
        tool = onCoil ? letter->Coil : letter->Contact;
        const bool big = onCoil ? letter->CoilBig : letter->ContactBig;
        if (nChar == 'S' && onCoil && ShiftHeld())
            tool = LT_SHIFT;
        if (big && SmallProgram == 1)
            return;
        if (!tool)
            return;
        break;
    }
    }
    if (tool) {
        m_Edit.Arm(tool);
        if (!live)
            ApplyToolAt(cellPoint.x, cellPoint.y);
        m_Edit.KeyboardEditDone(LT_KEYBOARD_DONE);
    }
    RecountUsage();
    ValidateHmiFields();
    RefreshScrollRange();
    InvalidateLadder();
    CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
}
