/*
 * Lets the user fill 60 character slots with 16 x 16 bitmaps from a font file, and limits a
 * one-line text field in a second dialog. EditGlyphs works on a copy of the caller's glyphs and
 * hands it back on OK. Typed text is converted through the Big5 table where the system language
 * asks for it; then each byte pair becomes a font offset, and the glyph found there goes into the
 * selected slot. Clicking, clearing and loading share that selection, which a timer makes blink.
 * The caller sets the font file and the table path before the load button is used.
 */
#include "shell/hmi/chartabledlg.h"

#include "platform/core/file.h"
#include "platform/gui/cursor.h"
#include "shell/panel/lcdglyphs.h"
#include "shell/shelldlg.h"

#include <cstring>
#include <vector>

namespace {
enum : UINT { IDB_SLOT_BAR_ON = 768, IDB_SLOT_BAR_OFF = 769 };
constexpr UINT_PTR BLINK_TIMER = 1;
} // namespace

void SetCellPointer(bool over, UINT pointerId)
{
    // A pointer that cannot be loaded falls back to the arrow.
    HCURSOR shape = over && pointerId ? LoadCursorFromLibrary(pointerId) : nullptr;
    ::SetCursor(shape ? shape : LoadStandardCursorHandle(IDC_ARROW));
}

CString Big5ToGb2312(const CString& text, const BYTE* table)
{
    CString out;
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        const BYTE h = BYTE(text[i]);
        // Bytes below 0x81 stand alone, and so does a lead byte at the very end, which has no
        // trail byte to pair with.
        if (h < 0x81 || i + 1 >= n) {
            out += char(h);
            ++i;
            continue;
        }
        const BYTE l = BYTE(text[i + 1]);
        // The pair A4 40 gives 164 x 512 + 64 x 2 = 84096. The highest pair, FF FF, ends at byte
        // 131071, the last one of the table. The BYTE casts matter: a signed char would give a
        // negative index.
        const std::size_t at = std::size_t(h) * 512 + std::size_t(l) * 2;
        out += char(table[at]);
        out += char(table[at + 1]);
        i += 2;
    }
    return out;
}

// The buffer must hold B2G_BYTES. A read that throws counts as zero bytes, so it fails the length
// check like a short file; the buffer's contents are of no use after FALSE.
BOOL ReadBig5Table(const CString& path, BYTE* table)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    UINT got = 0;
    try {
        got = file.Read(table, CCharTableDlg::B2G_BYTES);
    } catch (CException* e) {
        e->Delete();
        got = 0;
    }
    file.Close();
    return got == UINT(CCharTableDlg::B2G_BYTES);
}

// The font holds rows of 94 glyphs of 32 bytes each, starting at A1 A1 with offset 0. B0 A1 is 15
// rows further: 15 x 94 x 32 = 45120.
long long FontGlyphOffset(int hi, int lo)
{
    if (hi < 0xA1 || hi > 0xF7 || lo < 0xA1 || lo > 0xFE)
        return -1;
    return 32LL * ((hi - 0xA1) * 94 + (lo - 0xA1));
}

// ---------------------------------------------------------------- CCharTableDlg

BEGIN_MESSAGE_MAP(CCharTableDlg, CDialog)
    ON_EN_CHANGE(IDC_TEXT, &CCharTableDlg::OnTextChange)
    ON_BN_CLICKED(IDC_CLEAR, &CCharTableDlg::OnClearSlot)
    ON_BN_CLICKED(IDC_LOAD, &CCharTableDlg::OnLoadText)
END_MESSAGE_MAP()

CCharTableDlg::CCharTableDlg(CWnd* pParent, UINT templateId) : CDialog(templateId, pParent) {}

BOOL CCharTableDlg::EditGlyphs(BYTE (*glyphs)[GLYPH_BYTES])
{
    // Copies all 60 slots, so the caller's array must have that many. Any result but OK leaves the
    // caller's glyphs as they were.
    std::memcpy(m_UserGlyphs, glyphs, sizeof m_UserGlyphs);
    if (DoModal() != IDOK)
        return FALSE;
    std::memcpy(glyphs, m_UserGlyphs, sizeof m_UserGlyphs);
    return m_bChanged != 0;
}

void CCharTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, MAX_TEXT_CHARS);
}

BOOL CCharTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bBlinkOn = 0;
    SetTimer(BLINK_TIMER, 400, nullptr);
    for (int k = 0; k < GLYPHS; ++k) {
        const int c = k % 20, r = k / 20;
        const int x = m_bLargeLayout ? 70 + 24 * c : 35 + 22 * c;
        const int y = m_bLargeLayout ? 50 + 24 * r : 40 + 22 * r;
        // The cells must match the places where OnPaint draws. Slot 21 is column 1, row 1: in the
        // small layout its cell runs from (37, 42) to (57, 62), and its glyph is drawn at (37,
        // 42).
        m_GlyphCells[k] = CRect(x - 20, y - 20, x, y);
    }
    m_nSelected = 0;
    UpdateData(FALSE);
    return TRUE;
}

void CCharTableDlg::OnPaint()
{
    CPaintDC dc(this);
    for (int k = 0; k < GLYPHS; ++k) {
        const int c = k % 20, r = k / 20;
        const int x = m_bLargeLayout ? 50 + 24 * c : 15 + 22 * c;
        const int y = m_bLargeLayout ? 30 + 24 * r : 20 + 22 * r;
        DrawLcdGlyph16(&dc, x, y, m_UserGlyphs[k]);
    }
    const int c = m_nSelected % 20, r = m_nSelected / 20;
    const int x = m_bLargeLayout ? 50 + 24 * c : 15 + 22 * c;
    // The bar lies 18 pixels below the glyph's top, under the 16 pixel rows and still inside the
    // 20 pixel cell.
    const int y = m_bLargeLayout ? 48 + 24 * r : 38 + 22 * r;
    CBitmap bar;
    if (bar.LoadBitmap(m_bBlinkOn ? IDB_SLOT_BAR_ON : IDB_SLOT_BAR_OFF)) {
        CDC src;
        src.CreateCompatibleDC(&dc);
        CBitmap* old = src.SelectObject(&bar);
        dc.BitBlt(x, y, 20, 2, &src, 0, 0, SRCCOPY);
        // The bitmap has to leave the memory DC before either is destroyed.
        src.SelectObject(old);
    } else {
        dc.FillSolidRect(x, y, 20, 2, m_bBlinkOn ? RGB(0, 0, 0) : RGB(255, 255, 255));
    }
}

void CCharTableDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != BLINK_TIMER)
        return CDialog::OnTimer(nIDEvent);
    // The repaint arrives later as a message, so it already sees the flag flipped below. The
    // background is not erased, which keeps the grid from flickering.
    Invalidate(FALSE);
    m_bBlinkOn = !m_bBlinkOn;
}

// Cells are 20 pixels wide at a pitch of 22 or 24, so a point in the gap between two slots gives
// -1.
int CCharTableDlg::SlotAt(CPoint point) const
{
    for (int k = 0; k < GLYPHS; ++k)
        if (m_GlyphCells[k].PtInRect(point))
            return k;
    return -1;
}

void CCharTableDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int k = SlotAt(point);
    SetCellPointer(k >= 0, m_nSlotPointer);
    if (k >= 0) {
        m_nSelected = k;
        Invalidate(FALSE);
        return;
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CCharTableDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    SetCellPointer(SlotAt(point) >= 0, m_nSlotPointer);
    CDialog::OnMouseMove(nFlags, point);
}

void CCharTableDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    SetCellPointer(SlotAt(point) >= 0, m_nSlotPointer);
    CDialog::OnLButtonUp(nFlags, point);
}

// The mouse handlers choose the pointer; it stays until the next one.
BOOL CCharTableDlg::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CCharTableDlg::OnTextChange() { GetDlgItemText(IDC_TEXT, m_strText); }

void CCharTableDlg::OnClearSlot()
{
    m_bChanged = 1;
    std::memset(m_UserGlyphs[m_nSelected], 0, GLYPH_BYTES);
    // The selection moves on, so repeated clicks clear slot after slot; after slot 59 comes slot
    // 0.
    m_nSelected = (m_nSelected + 1) % GLYPHS;
    Invalidate(FALSE);
}

void CCharTableDlg::LoadGlyphs(const CString& text, CFile* fontFile)
{
    const int n = text.GetLength();
    for (int i = 0; i < n;) {
        const int hi = BYTE(text[i]);
        // Single bytes such as ASCII have no glyph here and use up no slot.
        if (hi <= 0xA0 || i + 1 >= n) {
            ++i;
            continue;
        }
        const int lo = BYTE(text[i + 1]);
        i += 2;
        const long long offset = FontGlyphOffset(hi, lo);
        if (offset < 0 || !fontFile)
            continue;
        // Reads into a local buffer first, so a short read or an exception leaves the slot and the
        // selection unchanged.
        BYTE glyph[GLYPH_BYTES] = {};
        try {
            fontFile->Seek(offset, CFile::begin);
            if (fontFile->Read(glyph, GLYPH_BYTES) != UINT(GLYPH_BYTES))
                continue;
        } catch (CException* e) {
            e->Delete();
            continue;
        }
        m_bChanged = 1;
        std::memcpy(m_UserGlyphs[m_nSelected], glyph, GLYPH_BYTES);
        m_nSelected = (m_nSelected + 1) % GLYPHS;
    }
}

void CCharTableDlg::OnLoadText()
{
    GetDlgItemText(IDC_TEXT, m_strText);
    CString text = m_strText;
    // Language id 1028 is Traditional Chinese (Taiwan), where typed text is Big5, while the font
    // is addressed by GB2312 codes.
    if (GetSystemDefaultLangID() == 1028) {
        std::vector<BYTE> table(B2G_BYTES);
        if (ReadBig5Table(m_strB2gPath, table.data())) {
            text = Big5ToGb2312(text, table.data());
        } else if (m_nNoTableText) {
            // Without the table the text stays as typed.
            CMessageDlg message(this);
            message.ShowText(m_nNoTableText);
        }
    }
    LoadGlyphs(text, m_pFontFile);
    m_strText.Empty();
    UpdateData(FALSE);
    Invalidate(FALSE);
}

// Skips the exchange of the base OnOK: the loaded glyphs are already in m_UserGlyphs, and text
// still in the field is not used.
void CCharTableDlg::OnOK() { EndDialog(IDOK); }

// ---------------------------------------------------------------- CHmiLineDlg

BEGIN_MESSAGE_MAP(CHmiLineDlg, CDialog)
    ON_EN_CHANGE(IDC_TEXT, &CHmiLineDlg::OnTextChange)
END_MESSAGE_MAP()

CHmiLineDlg::CHmiLineDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CHmiLineDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TEXT, m_strText);
}

void CHmiLineDlg::OnTextChange()
{
    CString text;
    GetDlgItemText(IDC_TEXT, text);
    // m_strText keeps the last accepted text. A sixteenth character makes the length 16, and the
    // field goes back to the 15 before it. Setting the field raises this change message again,
    // which ends there because the restored text fits; a starting text must therefore keep the
    // limit too.
    if (text.GetLength() > MAX_CHARS)
        SetDlgItemText(IDC_TEXT, m_strText);
    else
        m_strText = text;
}
