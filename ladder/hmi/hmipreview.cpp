// The text-screen editor's editing surface: the LCD preview of the current
// screen with its blinking cursor bar, the three palettes (characters,
// built-in glyphs, user glyphs), clicks on cells and palette entries, typing,
// the palette mode buttons and the user-glyph dialog.
#include "ladder/hmi/ladhmitextdlg.h"

#include "shell/hmi/chartabledlg.h"
#include "platform/gui/cursor.h"
#include "platform/gui/dc.h"
#include "ladder/model/ladderprogram.h"
#include "platform/core/paths.h"

#include <cstring>

namespace lad {

namespace {

// Copies the top-left w x h pixels of an LCD character picture to (x, y),
// stretched to dw x dh. The pictures are 8 pixels wide; the two further
// columns of the editor's 10-pixel copy stay white.
void CopyCharPicture(CDC* pDC, CDC& src, int code, int x, int y, int w, int h, int dw, int dh)
{
    // The code doubles as the resource id of the bitmap. A code outside 1 to 0xFFFF, or one with
    // no bitmap, returns before anything is painted, so the old pixels stay unless the caller laid
    // down a blank first.
    CBitmap bm;
    if (code <= 0 || code > 0xFFFF || !bm.LoadBitmap(UINT(code)))
        return;
    BITMAP info{};
    bm.GetBitmap(&info);
    const int sw = std::min(w, int(info.bmWidth)), sh = std::min(h, int(info.bmHeight));
    // The whole target is whitened first because the stretched picture may cover just part of it:
    // with w = 10, sw = 8 and dw = 13 the picture fills 13 * 8 / 10 = 10 columns and leaves 3
    // white.
    pDC->FillSolidRect(x, y, dw, dh, RGB(255, 255, 255));
    CBitmap* old = src.SelectObject(&bm);
    pDC->StretchBlt(x, y, dw * sw / w, dh * sh / h, &src, 0, 0, sw, sh, SRCCOPY);
    // The bitmap has to leave the DC before bm is destroyed at the end of the function, since GDI
    // does not delete a bitmap that is still selected.
    src.SelectObject(old);
}
} // namespace

// Gives null without a host, without a font table or for n outside 0 to 95, so a caller may pass
// an unchecked number but must test the result before drawing.
const BYTE* CHmiTextDlg::FontGlyph(int n) const
{
    const LcdGlyphRow* table = m_pHost ? m_pHost->LcdFontGlyphs() : nullptr;
    return table && n >= 0 && n < 96 ? table[n] : nullptr;
}

CPoint CHmiTextDlg::PreviewCellPoint(int i) const { return m_PreviewCells[std::size_t(i)].CenterPoint(); }

// k is not checked here. It must be an entry of the palette now selected, because the mode decides
// which cell list is indexed.
CPoint CHmiTextDlg::PaletteEntryPoint(int k) const
{
    const std::deque<CRect>& cells = m_nPaletteMode == MODE_CHARS ? m_CharCells : m_GlyphCells;
    return cells[std::size_t(k)].CenterPoint();
}

// The background is not erased, as OnPaint draws over the old cells and erasing on every blink
// tick would flicker. Code that needs old pixels gone invalidates its rectangle with TRUE as well.
void CHmiTextDlg::Repaint() { Invalidate(FALSE); }

void CHmiTextDlg::OnPaint()
{
    CPaintDC dc(this);
    CDC src;
    src.CreateCompatibleDC(&dc);
    const bool L = m_bLargeLayout != 0;
    const bool fontOpen = m_pHost && m_pHost->LcdFontFile();
    const HmiScreenRecord& r = Current();
    for (int i = 0; i < hmi::CELLS; ++i) {
        const int c = i % 16, line = i / 16;
        const int x = L ? 30 + 16 * c : 25 + 12 * c, y = L ? 55 + 27 * line : 55 + 20 * line;
        const int dw = L ? 13 : 10, dh = L ? 23 : 18;
        if (!L)
            CopyCharPicture(&dc, src, hmi::GLYPH_BLANK, x, y, 10, 18, dw, dh);
        const int code = r.nGlyph[i];
        if (code != hmi::GLYPH_FONT16 && code != hmi::GLYPH_USER16) {
            CopyCharPicture(&dc, src, code, x, y, 10, 18, dw, dh);
            continue;
        }
        // After a pair marker the next cell holds a table index, not a bitmap code. In the last
        // cell there is no next one, and -1 fails the range test of either table.
        const int n = i + 1 < hmi::CELLS ? r.nGlyph[i + 1] : -1;
        const BYTE* glyph = code == hmi::GLYPH_FONT16 ? FontGlyph(n) : (n >= 0 && n < 60 ? m_UserGlyphs[n] : nullptr);
        // A glyph is two columns wide, so one whose marker sits in column 15 is not drawn. User
        // glyphs, too, are drawn just when the host has its font file open.
        if (fontOpen && glyph && c < 15) {
            if (L)
                hmi::DrawGlyphSquare(&dc, glyph, x, y, 29, 23, 28, 23, 7, 3);
            else
                hmi::DrawGlyphSquare(&dc, glyph, x, y, 20, 18, 20, 18, 2, 0);
        } else {
            CopyCharPicture(&dc, src, hmi::GLYPH_BLANK, x, y, 10, 18, dw, dh);
            if (c < 15)
                CopyCharPicture(&dc, src, hmi::GLYPH_BLANK, x + (L ? 16 : 12), y, 10, 18, dw, dh);
        }
        // Steps over the index cell of the pair; otherwise an index such as 5 would be taken for a
        // bitmap id on the next round.
        ++i;
    }

    if (m_nPaletteMode == MODE_CHARS) {
        for (int k = 0; k < hmi::CHAR_ENTRIES; ++k) {
            // Entries run 36 to a row: entry 40 is column 4 of row 1, at (78, 329) in the small
            // layout.
            const int c = k % 36, row = k / 36;
            CopyCharPicture(&dc, src, m_PaletteGlyph[k], L ? 30 + 16 * c : 30 + 12 * c, L ? 345 + 23 * row : 310 + 19 * row,
                            10, 16, L ? 13 : 10, L ? 20 : 16);
        }
    } else {
        const int count = m_nPaletteMode == MODE_FONT ? hmi::FONT_ENTRIES : hmi::USER_ENTRIES;
        for (int k = 0; k < count; ++k) {
            // A built-in entry is translated to its glyph number first, while a user entry is
            // itself the slot number.
            const BYTE* glyph = m_nPaletteMode == MODE_FONT ? FontGlyph(hmi::FontPaletteGlyph(k)) : m_UserGlyphs[k];
            if (!glyph)
                continue;
            const int c = k % 20, row = k / 20;
            if (L)
                hmi::DrawGlyphSquare(&dc, glyph, 50 + 24 * c, 355 + 24 * row, 20, 20, 20, 20, 2, 2);
            else
                hmi::DrawGlyphSquare(&dc, glyph, 30 + 22 * c, 310 + 22 * row, 20, 18, 20, 18, 2, 1);
        }
    }
    // Drawn last so that the bar lies on top of the cell pictures.
    DrawCursorBar(&dc);
}

void CHmiTextDlg::DrawCursorBar(CDC* pDC)
{
    if (!m_bBarShown)
        return;
    const bool L = m_bLargeLayout != 0;
    const int c = m_nCursor % 16, line = m_nCursor / 16;
    // The bar starts 21 pixels below the cell's top in the large layout and 16 in the small one,
    // which puts it over the lowest rows of the cell under the cursor.
    const int x = L ? 30 + 16 * c : 25 + 12 * c, y = L ? 76 + 27 * line : 71 + 20 * line;
    // Bitmap 513 is the shown phase; in the other phase the cells painted
    // before the bar show through (the library's 514 is the front panel's
    // underline, a dark bar as well).
    hmi::DrawCursorBar(pDC, x, y, L, IDB_HT_CURSOR_ON, RGB(0, 0, 0));
}

void CHmiTextDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != BLINK_TIMER)
        return CDialog::OnTimer(nIDEvent);
    // The bar takes the phase prepared by the previous tick, then the next phase is flipped.
    // Setting m_bBlinkOn to 1, as a click in the preview does, therefore makes the next tick show
    // the bar.
    m_bBarShown = m_bBlinkOn;
    m_bBlinkOn = !m_bBlinkOn;
    Repaint();
}

void CHmiTextDlg::SetPointer(bool hand)
{
    SetCellPointer(hand, IDC_HT_HAND);
}

void CHmiTextDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    bool hand = false;
    for (const CRect& cell : m_PreviewCells)
        hand = hand || cell.PtInRect(point);
    const std::deque<CRect>& cells = m_nPaletteMode == MODE_CHARS ? m_CharCells : m_GlyphCells;
    // The glyph list has 100 cells for both glyph palettes, so the search stops at m_nPaletteSize
    // to keep the hand off places without an entry.
    for (int k = 0; k < m_nPaletteSize && !hand; ++k)
        hand = cells[std::size_t(k)].PtInRect(point);
    SetPointer(hand);
    CDialog::OnMouseMove(nFlags, point);
}

void CHmiTextDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    OnMouseMove(nFlags, point);
    CDialog::OnLButtonUp(nFlags, point);
}

// Returning TRUE ends the handling of WM_SETCURSOR, so the default processing does not put the
// class cursor back over the shape chosen by SetPointer.
BOOL CHmiTextDlg::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

// Must run before the new bytes are stored, because it finds the fields by markers that the write
// may overwrite. The first byte of the cursor's line picks the case: for cursor 37 that is byte 16
// * (37 / 16) = 32.
void CHmiTextDlg::RemoveFieldsBeforeWrite(int cells)
{
    const BYTE first = Current().bytes[16 * (m_nCursor / 16)];
    if (first == hmi::MARK_PRESET_ROW || first == hmi::MARK_VALUE_ROW) {
        ClearFieldRow(false);
    } else if (first == hmi::MARK_PHONE) {
        ClearFieldRow(false);
        RemoveOverwrittenFields(cells);
    } else {
        RemoveOverwrittenFields(cells);
    }
}

void CHmiTextDlg::ClearGlyphPairsAtCursor()
{
    // A pair marker in the last cell is blanked alone: its second cell would
    // lie outside the screen.
    hmi::ClearGlyphPairsAtCursor(Current(), m_nCursor, m_nPaletteMode != MODE_CHARS);
}

// Glyph code and device byte are written together so that the preview and the stored screen agree.
// A pair leaves the cursor on its second cell, so the caller's single step goes past it: a glyph
// put at 18 fills 18 and 19, and the caller moves on to 20.
void CHmiTextDlg::PutPaletteEntry(int k)
{
    HmiScreenRecord& r = Current();
    const int p = m_nCursor;
    if (m_nPaletteMode == MODE_CHARS) {
        if (k < 0 || k >= hmi::CHAR_ENTRIES)
            return;
        r.nGlyph[p] = m_PaletteGlyph[k];
        r.bytes[p] = m_PaletteByte[k];
        return;
    }
    // A pair has to stay within one line, so nothing is written from the last column.
    if (p % 16 == 15)
        return;
    const bool font = m_nPaletteMode == MODE_FONT;
    if (k < 0 || k >= (font ? hmi::FONT_ENTRIES : hmi::USER_ENTRIES))
        return;
    r.nGlyph[p] = font ? hmi::GLYPH_FONT16 : hmi::GLYPH_USER16;
    r.bytes[p] = font ? hmi::MARK_FONT_GLYPH : hmi::MARK_USER_GLYPH;
    r.nGlyph[p + 1] = font ? hmi::FontPaletteGlyph(k) : k;
    // User slots are stored 5 higher, slot 2 as byte 7; DecodeScreens subtracts the 5 again.
    r.bytes[p + 1] = font ? m_FontPaletteByte[k] : BYTE(k + 5);
    m_nCursor = p + 1;
}

void CHmiTextDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The height alone separates the two areas: preview cells end above y = 160 in both layouts
    // and palette cells start at 310 or lower down the window.
    if (point.y < 200) {
        for (int i = 0; i < hmi::CELLS; ++i)
            if (m_PreviewCells[std::size_t(i)].PtInRect(point)) {
                m_nCursor = i;
                m_bBlinkOn = 1;
                Repaint();
                SetPointer(true);
                return;
            }
        SetPointer(false);
        return CDialog::OnLButtonDown(nFlags, point);
    }
    const std::deque<CRect>& cells = m_nPaletteMode == MODE_CHARS ? m_CharCells : m_GlyphCells;
    int k = -1;
    // The first hit wins. That matters for small-layout glyph cells, which are 25 wide but 22
    // apart: x = 53 lies in entries 0 and 1 and selects 0.
    for (int i = 0; i < m_nPaletteSize && k < 0; ++i)
        if (cells[std::size_t(i)].PtInRect(point))
            k = i;
    if (k < 0) {
        SetPointer(false);
        return CDialog::OnLButtonDown(nFlags, point);
    }
    // A phone-number screen takes only the plain characters of the palette.
    if (Current().bytes[0] == hmi::MARK_PHONE && (k > 90 || m_nPaletteMode != MODE_CHARS))
        return;
    // Old fields and pairs go first and the entry is written last; the reverse order could wipe
    // the new cells or leave the rest of a cut field behind. A glyph needs room for two cells.
    RemoveFieldsBeforeWrite(m_nPaletteMode == MODE_CHARS ? 1 : 2);
    ClearGlyphPairsAtCursor();
    PutPaletteEntry(k);
    m_nCursor = m_nCursor >= 63 ? 0 : m_nCursor + 1;
    Repaint();
    m_bModified = 1;
    SetPointer(true);
}

// Keys are seen here before the focused control gets them, which lets typing work while a button
// or list has the focus. A character maps to its palette entry by subtracting 32, so 'A' (65) is
// entry 33. Returning TRUE swallows the key; all others go on to the dialog.
BOOL CHmiTextDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && m_nPaletteMode == MODE_CHARS) {
        const int ch = hmi::TypedCharacter(UINT(pMsg->wParam));
        const int entry = ch >= 32 ? ch - 32 : -1;
        // The line text edit keeps its own keys; everywhere else they type
        // into the preview.
        CWnd* focus = GetFocus();
        const bool lineEdit = focus && focus == GetDlgItem(int(IDC_HT_LINE_TEXT));
        if (entry >= 0 && entry < hmi::CHAR_ENTRIES && !lineEdit) {
            RemoveFieldsBeforeWrite(1);
            ClearGlyphPairsAtCursor();
            PutPaletteEntry(entry);
            m_nCursor = m_nCursor >= 63 ? 0 : m_nCursor + 1;
            m_bModified = 1;
            InvalidateRect(&m_rcPreview, TRUE);
            Repaint();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The size set here must match the mode that UpdateData reads from the radio buttons, because the
// hit tests use the mode to choose a cell list and the size to bound the search.
void CHmiTextDlg::OnCharPaletteMode()
{
    m_nPaletteSize = hmi::CHAR_ENTRIES;
    UpdateData(TRUE);
    ShowDlgItem(IDC_HT_HIDDEN, SW_HIDE);
    ShowDlgItem(IDC_HT_EDIT_GLYPHS, SW_HIDE);
    Repaint();
    // Erased as well, since the palettes have different grids and pixels of the previous one would
    // remain between the new entries.
    InvalidateRect(&m_rcPalette, TRUE);
}

void CHmiTextDlg::OnFontGlyphMode()
{
    m_nPaletteSize = hmi::FONT_ENTRIES;
    UpdateData(TRUE);
    ShowDlgItem(IDC_HT_HIDDEN, SW_HIDE);
    ShowDlgItem(IDC_HT_EDIT_GLYPHS, SW_HIDE);
    Repaint();
    InvalidateRect(&m_rcPalette, TRUE);
}

void CHmiTextDlg::OnUserGlyphMode()
{
    m_nPaletteSize = hmi::USER_ENTRIES;
    UpdateData(TRUE);
    ShowDlgItem(IDC_HT_HIDDEN, SW_HIDE);
    // The button for editing glyphs is offered in this mode alone; the other two mode handlers
    // hide it.
    ShowDlgItem(IDC_HT_EDIT_GLYPHS, SW_SHOW);
    Repaint();
    InvalidateRect(&m_rcPalette, TRUE);
}

// The table dialog is given the working copy, so edited glyphs reach the view with OnOK and are
// dropped on Cancel. The repaint is needed because the preview may show a glyph that has just
// changed.
void CHmiTextDlg::OnEditUserGlyphs()
{
    CCharTableDlg table(nullptr, CCharTableDlg::IDD_LADDER);
    table.SetOwner(this);
    table.m_bLargeLayout = m_bLargeLayout;
    table.m_pFontFile = m_pHost ? m_pHost->LcdFontFile() : nullptr;
    table.m_strB2gPath = vlm::ProgramDir() + "/b2g.dat";
    table.m_nNoTableText = IDS_HT_NO_BIG5_TABLE;
    table.m_nSlotPointer = IDC_HT_HAND;
    if (table.EditGlyphs(m_UserGlyphs))
        m_bModified = 1;
    Repaint();
}

} // namespace lad
