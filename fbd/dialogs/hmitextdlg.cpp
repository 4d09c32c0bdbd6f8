/*
 * Edits the program's text screens on copies and writes them back when the user accepts.
 * OnInitDialog builds the lists, cell rectangles and palettes, and LoadScreens copies the bytes
 * and glyphs of the screen blocks into m_Screens. Clicks move m_nCursor or pick a palette entry,
 * and typed keys go through the same PutPaletteEntry; OnPaint draws the glyphs of the current
 * record. ApplyEdits checks the phone screens before it copies the records and user glyphs to the
 * host, so a refused OK leaves the program as it was.
 */
#include "fbd/dialogs/hmitextdlg.h"

#include "link/setanalogdlg.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "shell/hmi/chartabledlg.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/model/programdata.h"
#include "fbd/model/itembase.h"

#include <cstdlib>
#include <cstring>

namespace fbd {

namespace {

enum : UINT {
    IDS_CLEAR_TEXT = 62253,
    IDS_APPLY_HMI = 62240,
    IDS_PHONE_LATE_SCREEN = 62427,
    IDS_PHONE_BAD_CHAR = 62428,
    IDS_NO_BIG5_TABLE = 62243,
    IDB_CURSOR_ON = 513,
    IDB_CURSOR_OFF = 514,
    IDC_CELL_POINTER = 552,
};
constexpr UINT_PTR BLINK_TIMER = 1;

} // namespace

BEGIN_MESSAGE_MAP(CHmiTextDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SCREENS, &CHmiTextDlg::OnSelectScreen)
    ON_BN_CLICKED(IDC_DISPLAY, &CHmiTextDlg::OnDisplayCheck)
    ON_BN_CLICKED(IDC_PHONE, &CHmiTextDlg::OnPhoneCheck)
    ON_BN_CLICKED(IDC_CLEAR, &CHmiTextDlg::OnClearScreen)
    ON_EN_CHANGE(IDC_PHONE_TEXT, &CHmiTextDlg::OnPhoneTextChange)
    ON_BN_CLICKED(IDC_PHONE_LINE, &CHmiTextDlg::OnPhoneLine)
    ON_BN_CLICKED(IDC_ANALOG, &CHmiTextDlg::OnAnalogSettings)
    ON_BN_CLICKED(IDC_USER_GLYPHS, &CHmiTextDlg::OnUserGlyphs)
    ON_BN_CLICKED(IDC_PAGE_CHARS, &CHmiTextDlg::OnPalettePage)
    ON_BN_CLICKED(IDC_PAGE_FONT, &CHmiTextDlg::OnPalettePage)
    ON_BN_CLICKED(IDC_PAGE_USER, &CHmiTextDlg::OnPalettePage)
    ON_BN_CLICKED(IDC_CLOSE, &CHmiTextDlg::OnClose)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ITEMS, &CHmiTextDlg::OnItemChanged)
    ON_NOTIFY(NM_CLICK, IDC_FIELDS, &CHmiTextDlg::OnClickField)
END_MESSAGE_MAP()

CHmiTextDlg::CHmiTextDlg(CHmiTextHost* host, CWnd* pParent) : CDialog(IDD, pParent), m_pHost(host) {}

void CHmiTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SCREENS, m_ScreenCombo);
    DDX_Control(pDX, IDC_ITEMS, m_ItemList);
    DDX_Control(pDX, IDC_FIELDS, m_FieldList);
    DDX_Check(pDX, IDC_DISPLAY, m_bDisplay);
    DDX_Check(pDX, IDC_PHONE, m_bPhoneScreen);
    // The radio group gives a position counted from 0, which is compared with the PAGE_ constants
    // elsewhere; the three buttons must stay in that order in the dialog template.
    DDX_Radio(pDX, IDC_PAGE_CHARS, m_nPaletteMode);
    DDX_Text(pDX, IDC_PHONE_TEXT, m_strLineText);
}

BOOL CHmiTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const int lang = GetSystemDefaultLangID();
    if (lang != 1028 && lang != 2052)
        ShowDlgItem(IDC_PAGE_USER, SW_HIDE);
    m_ScreenCombo.ResetContent();
    ShowDlgItem(IDC_HIDDEN, SW_HIDE);
    ShowDlgItem(IDC_USER_GLYPHS, SW_HIDE);
    // Both glyph pages need the font file: without it OnPaint shows two-cell glyphs as blanks.
    if (!g_pFontFile) {
        EnableDlgItem(IDC_PAGE_FONT, FALSE);
        EnableDlgItem(IDC_PAGE_USER, FALSE);
    }
    SetTimer(BLINK_TIMER, 400, nullptr);

    // The layout flag has to be set before SetGeometry reads it, and the item sources have to be
    // collected before FillItemList walks them.
    m_bLargeLayout = m_pHost ? m_pHost->LargeFonts() : 0;
    CollectItemSources();
    FillItemList();
    SetGeometry();

    // All SCREENS records exist however few screen blocks the program has, so the current record
    // can be used even when there is no block or no host. LoadScreens fills them by index and
    // needs them in place.
    m_Screens.assign(SCREENS, HmiScreenRecord());
    BOOL second = FALSE;
    BOOL alternateSet = FALSE;
    if (m_pHost) {
        // The second alphabets came with firmware 3.1 and program version 3.5.
        if (m_pHost->PanelLinkOpen()) {
            // The limit sits just under 3.1 so that a version held as a float passes whatever its
            // rounding.
            second = m_pHost->PanelFirmware() > 3.099f;
        } else {
            const CString header = m_pHost->ProgramHeader();
            // The version is the number after the first colon. Without a colon Find gives -1 and
            // Mid starts at 0, so the whole header is parsed; text that is not a number counts as
            // 0 and selects the older alphabet.
            const int colon = header.Find(':');
            second = std::atof(header.Mid(colon + 1).GetString()) > 3.4;
        }
        alternateSet = m_pHost->BuildCharMap();
    }
    hmi::BuildCharPalette(m_PaletteGlyph, m_PaletteByte, second, alternateSet, hmi::kDiagramSecondAlphabet);
    hmi::BuildFontPaletteBytes(m_FontPaletteByte, EditionWord() == "QUIBEL");

    LoadScreens();
    // The glyphs are edited in a copy, so leaving the dialog without applying drops the changes.
    if (m_pHost)
        std::memcpy(m_UserGlyphs, m_pHost->UserGlyphs(), sizeof m_UserGlyphs);
    m_bPhoneScreen = hmi::IsPhoneScreen(m_Screens[0]);
    // nDisplay is inverted against the check box: 0 means the screen is displayed.
    m_bDisplay = m_Screens[0].nDisplay == 0;
    m_ScreenCombo.SetCurSel(0);
    m_bValueRow = hmi::IsValueRow(m_Screens[0], 0);
    UpdateScreenControls();
    UpdateData(FALSE);
    return TRUE;
}

void CHmiTextDlg::SetGeometry()
{
    // Two fixed pixel layouts. These rectangles serve the hit tests, while OnPaint works out the
    // same corners on its own, so a change here needs the same change there. Preview cell 17 is
    // column 1, row 1: in the large layout it runs from 36, 97 to 50, 120, and OnPaint draws it at
    // 20 + 16 and 70 + 27.
    const bool L = m_bLargeLayout != 0;
    m_rcPreview = L ? CRect(20, 70, 276, 178) : CRect(12, 60, 208, 140);
    m_rcPalette = L ? CRect(20, 355, 596, 493) : CRect(10, 305, 475, 425);
    for (int i = 0; i < 64; ++i) {
        const int c = i % 16, r = i / 16;
        m_PreviewCells[i] = L ? CRect(34 + 16 * c - 14, 93 + 27 * r - 23, 34 + 16 * c, 93 + 27 * r)
                              : CRect(22 + 12 * c - 10, 78 + 20 * r - 18, 22 + 12 * c, 78 + 20 * r);
    }
    // Six rows of 36 characters. The glyph cells below are five rows of 20 over the same area; the
    // palette page shown decides which table counts.
    for (int i = 0; i < 216; ++i) {
        const int k = i % 36, r = i / 36;
        m_CharCells[i] = L ? CRect(33 + 16 * k - 13, 375 + 23 * r - 20, 33 + 16 * k, 375 + 23 * r)
                           : CRect(21 + 12 * k - 11, 321 + 19 * r - 16, 21 + 12 * k, 321 + 19 * r);
    }
    for (int i = 0; i < 100; ++i) {
        const int k = i % 20, r = i / 20;
        m_GlyphCells[i] = L ? CRect(70 + 24 * k - 20, 375 + 24 * r - 20, 70 + 24 * k, 375 + 24 * r)
                            : CRect(35 + 22 * k - 20, 323 + 22 * r - 18, 35 + 22 * k, 323 + 22 * r);
    }
}

void CHmiTextDlg::LoadScreens()
{
    // m_HmiBlocks, m_Screens and the entries of the combo box run in parallel: entry k is the k-th
    // screen block found, not block number k. A program with H01 and H05 has them at 0 and 1, and
    // ScreenNumber gets the number back from the name.
    m_HmiBlocks.clear();
    if (m_pHost) {
        const CBlockList& blocks = m_pHost->Blocks();
        for (int n = 1; n <= 0x1F; ++n) {
            CString name;
            name.Format("H%.2X", n);
            const int index = blocks.FindByName(name);
            if (index < 0 || m_HmiBlocks.size() >= SCREENS)
                continue;
            // The name alone does not prove the type, so a block that is not a CHMI is passed over
            // without using up a record.
            auto* h = dynamic_cast<CHMI*>(blocks.GetAt(index));
            if (!h)
                continue;
            HmiScreenRecord& r = m_Screens[m_HmiBlocks.size()];
            std::memcpy(r.bytes, h->m_achText, hmi::CELLS);
            r.nDisplay = h->m_nNoDisplay;
            // The panel renders the screen with every value field in its
            // offline form; the editor starts from those glyphs.
            m_pHost->RenderScreenGlyphs(n, r.nGlyph);
            m_HmiBlocks.push_back(index);
            m_ScreenCombo.AddString(name);
        }
    }
    // The placeholder gives the combo box an entry to select. It has no block behind it, and
    // ApplyEdits goes by m_HmiBlocks, so nothing is written for it.
    if (m_HmiBlocks.empty())
        m_ScreenCombo.AddString("NO Hxx");
}

int CHmiTextDlg::ScreenNumber(int screen) const
{
    if (!m_pHost || screen < 0 || screen >= int(m_HmiBlocks.size()))
        return 0;
    const CString name = m_pHost->Blocks().GetAt(m_HmiBlocks[std::size_t(screen)])->m_strName;
    if (name.GetLength() < 2)
        return 0;
    // The last two characters are hexadecimal: "H1A" is 26. No block or a name too short gives 0.
    return std::strtol(name.Right(2).GetString(), nullptr, 16);
}

void CHmiTextDlg::UpdateScreenControls()
{
    EnableDlgItem(IDC_PHONE_LINE, m_bPhoneScreen && m_nScreen <= 19);
    // The number is compared in decimal: H13 is 19 and may be a phone screen, H14 is 20 and may
    // not.
    EnableDlgItem(IDC_PHONE, ScreenNumber(m_nScreen) < 20);
}

// ---------------------------------------------------------------- painting

void CHmiTextDlg::DrawGlyph16(CDC* pDC, const BYTE* glyph, int x, int y, int w, int h, bool previewCell)
{
    // The preview's large cells put the glyph inside a 28 x 23 square; every
    // other place inside a square 4 pixels wider and higher than the glyph.
    const bool large = m_bLargeLayout != 0;
    const int sw = previewCell ? (large ? 28 : 20) : 20;
    const int sh = previewCell ? (large ? 23 : 18) : (large ? 20 : 18);
    const int ox = previewCell ? (large ? 7 : 2) : 2;
    const int oy = previewCell ? (large ? 3 : 0) : (sh == 20 ? 2 : 1);
    hmi::DrawGlyphSquare(pDC, glyph, x, y, w, h, sw, sh, ox, oy);
}

void CHmiTextDlg::OnPaint()
{
    CPaintDC dc(this);
    const bool L = m_bLargeLayout != 0;
    CDC src;
    src.CreateCompatibleDC(&dc);
    // A glyph code is also the id of its bitmap resource, and a code that loads no bitmap draws
    // nothing. The old bitmap is selected back before `bm` goes out of scope, because a bitmap
    // still selected in a device context cannot be deleted.
    auto drawChar = [&](int code, int x, int y, int w, int h, int sw, int sh) {
        CBitmap bm;
        if (code <= 0 || code > 0xFFFF || !bm.LoadBitmap(UINT(code)))
            return;
        CBitmap* old = src.SelectObject(&bm);
        dc.StretchBlt(x, y, w, h, &src, 0, 0, sw, sh, SRCCOPY);
        src.SelectObject(old);
    };
    const BOOL fontOpen = g_pFontFile != nullptr;
    const HmiScreenRecord& r = Current();
    for (int i = 0; i < hmi::CELLS; ++i) {
        const int c = i % 16, row = i / 16;
        const int x = L ? 20 + 16 * c : 12 + 12 * c;
        const int y = L ? 70 + 27 * row : 60 + 20 * row;
        const int w = L ? 13 : 10, h = L ? 23 : 18;
        const int code = r.nGlyph[i];
        // A 16-pixel glyph takes two cells: the first says which set it is from, the second holds
        // its number within the set. The number must not be drawn as a character, so the loop
        // skips that cell at the end.
        if (code != hmi::GLYPH_FONT16 && code != hmi::GLYPH_USER16) {
            if (!L)
                drawChar(hmi::GLYPH_BLANK, x, y, w, h, 8, 18);
            drawChar(code, x, y, w, h, 8, 18);
            continue;
        }
        // A pair opened in the very last cell has no second half; -1 keeps the index out of both
        // glyph tables.
        const int n = i + 1 < hmi::CELLS ? r.nGlyph[i + 1] : -1;
        const BYTE* glyph = nullptr;
        if (m_pHost && code == hmi::GLYPH_FONT16)
            glyph = m_pHost->FontGlyph(n);
        else if (code == hmi::GLYPH_USER16 && n >= 0 && n < 60)
            glyph = m_UserGlyphs[n];
        // A pair that starts in column 15 would be split over two lines, so it is shown as a
        // blank.
        if (fontOpen && glyph && c < 15) {
            DrawGlyph16(&dc, glyph, x, y, L ? 29 : 20, h, true);
        } else {
            drawChar(hmi::GLYPH_BLANK, x, y, w, h, 8, 18);
            if (c < 15)
                drawChar(hmi::GLYPH_BLANK, x + (L ? 16 : 12), y, w, h, 8, 18);
        }
        ++i;
    }

    if (m_nPaletteMode == PAGE_CHARS) {
        for (int k = 0; k < hmi::CHAR_ENTRIES; ++k) {
            const int col = k % 36, row = k / 36;
            drawChar(m_PaletteGlyph[k], L ? 20 + 16 * col : 10 + 12 * col, L ? 355 + 23 * row : 305 + 19 * row,
                     L ? 13 : 10, L ? 20 : 16, 8, 18);
        }
    } else {
        const int count = m_nPaletteMode == PAGE_FONT ? hmi::FONT_ENTRIES : hmi::USER_ENTRIES;
        for (int k = 0; k < count; ++k) {
            const BYTE* glyph = m_nPaletteMode == PAGE_FONT
                                    ? (m_pHost ? m_pHost->FontGlyph(hmi::FontPaletteGlyph(k)) : nullptr)
                                    : m_UserGlyphs[k];
            if (!glyph)
                continue;
            const int col = k % 20, row = k / 20;
            DrawGlyph16(&dc, glyph, L ? 50 + 24 * col : 15 + 22 * col, L ? 355 + 24 * row : 305 + 22 * row, 20,
                        L ? 20 : 18, false);
        }
    }
    // Drawn last, as the cells painted above would cover the bar.
    DrawCursorBar(&dc);
}

void CHmiTextDlg::DrawCursorBar(CDC* pDC)
{
    const int c = m_nCursor % 16, row = m_nCursor / 16;
    const bool L = m_bLargeLayout != 0;
    const int x = L ? 20 + 16 * c : 12 + 12 * c;
    // 21 pixels below the top of the cell in the large layout and 16 in the small one, which puts
    // the bar at the foot of the character.
    const int y = L ? 91 + 27 * row : 76 + 20 * row;
    hmi::DrawCursorBar(pDC, x, y, L, m_bBlinkOn ? IDB_CURSOR_ON : IDB_CURSOR_OFF,
                       m_bBlinkOn ? RGB(0, 0, 0) : RGB(255, 255, 255));
}

void CHmiTextDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != BLINK_TIMER)
        return CDialog::OnTimer(nIDEvent);
    // Invalidate only marks the window for a later paint, so flipping the flag after it still
    // affects that paint.
    Invalidate(FALSE);
    m_bBlinkOn = !m_bBlinkOn;
}

// ---------------------------------------------------------------- editing

void CHmiTextDlg::AdvanceCursor(int cells) { m_nCursor = (m_nCursor + cells) % hmi::CELLS; }

void CHmiTextDlg::PrepareWrite(int cells)
{
    // Must run before a character is stored: a value row is cleared as a whole, while elsewhere
    // the inline fields that the write would cut into are removed. Otherwise part of a field could
    // stay behind and be read as a field again.
    HmiScreenRecord& r = Current();
    if (hmi::IsValueRow(r, m_nCursor / 16)) {
        hmi::ClearFieldRow(r, m_nCursor, false, m_bPhoneScreen);
    } else {
        hmi::RemoveOverwrittenFields(r, m_nCursor, cells, CompareCounters());
    }
    hmi::ClearGlyphPairsAtCursor(r, m_nCursor, m_nPaletteMode != PAGE_CHARS);
}

BOOL CHmiTextDlg::PutPaletteEntry(int k)
{
    HmiScreenRecord& r = Current();
    if (m_nPaletteMode != PAGE_CHARS) {
        // The second half of the glyph would fall on the next line.
        if (m_nCursor % 16 == 15)
            return FALSE;
        const bool font = m_nPaletteMode == PAGE_FONT;
        // Cell and byte of both halves are set together. The cursor moves by one here and by one
        // more in PickPaletteEntry: from cell 3 the glyph fills 3 and 4 and the cursor ends on 5.
        r.nGlyph[m_nCursor] = font ? hmi::GLYPH_FONT16 : hmi::GLYPH_USER16;
        r.bytes[m_nCursor] = font ? hmi::MARK_FONT_GLYPH : hmi::MARK_USER_GLYPH;
        r.nGlyph[m_nCursor + 1] = font ? hmi::FontPaletteGlyph(k) : k;
        r.bytes[m_nCursor + 1] = font ? m_FontPaletteByte[k] : BYTE(k + 5);
        AdvanceCursor(1);
        return TRUE;
    }
    if (k < 0 || k >= hmi::CHAR_ENTRIES)
        return FALSE;
    // Cell 0 of a phone screen holds the mark and is stepped over. The rest of its first line
    // takes just the ten palette entries 16 to 25.
    if (hmi::IsPhoneScreen(r)) {
        if (m_nCursor == 0)
            m_nCursor = 1;
        if (m_nCursor < 16 && (k < 16 || k > 25))
            return FALSE;
    }
    r.nGlyph[m_nCursor] = m_PaletteGlyph[k];
    r.bytes[m_nCursor] = m_PaletteByte[k];
    return TRUE;
}

void CHmiTextDlg::PickPaletteEntry(int k)
{
    HmiScreenRecord& r = Current();
    // A phone screen takes only the first 91 entries of the character page and no two-cell glyphs.
    if (hmi::IsPhoneScreen(r) && (k > 90 || m_nPaletteMode != PAGE_CHARS))
        return;
    const int cells = m_nPaletteMode == PAGE_CHARS ? 1 : 2;
    if (hmi::IsValueRow(r, m_nCursor / 16)) {
        hmi::ClearFieldRow(r, m_nCursor, false, m_bPhoneScreen);
        // The value row that the lists pointed to is gone, so their selection goes with it.
        for (int i = 0; i < m_ItemList.GetItemCount(); ++i)
        m_ItemList.SetItemState(i, 0, LVIS_SELECTED);
        m_FieldList.DeleteAllItems();
        m_nField = -1;
    } else {
        if (m_nCursor < 16 && r.bytes[0] == hmi::MARK_PHONE)
            hmi::ClearFieldRow(r, m_nCursor, false, m_bPhoneScreen);
        hmi::RemoveOverwrittenFields(r, m_nCursor, cells, CompareCounters());
    }
    hmi::ClearGlyphPairsAtCursor(r, m_nCursor, m_nPaletteMode != PAGE_CHARS);
    PutPaletteEntry(k);
    // The cursor moves on whether or not the entry was accepted.
    AdvanceCursor(1);
    m_bModified = 1;
    UpdateScreenControls();
    UpdateData(FALSE);
    Invalidate(FALSE);
}

BOOL CHmiTextDlg::TypeCharacter(int ch)
{
    // The cells are cleared and the cursor moves on for a refused character too; the return value
    // is what tells the two cases apart.
    PrepareWrite(1);
    const int entry = hmi::CharPaletteEntry(ch);
    // A character outside the relay's plain range is refused, never stored.
    const BOOL written = entry >= 0 && PutPaletteEntry(entry);
    AdvanceCursor(1);
    m_bModified = 1;
    Invalidate(FALSE);
    return written;
}

BOOL CHmiTextDlg::PreTranslateMessage(MSG* pMsg)
{
    // Keys are caught before the dialog handles them, so typing works whichever list or button has
    // the focus. Returning TRUE uses the key up; a key that gives no character goes on to the
    // normal handling.
    if (pMsg->message == WM_KEYDOWN && m_nPaletteMode == PAGE_CHARS) {
        const int ch = hmi::TypedCharacter(UINT(pMsg->wParam));
        // Typing belongs to the preview; an edit control keeps its keys.
        CWnd* focus = GetFocus();
        if (ch >= 0 && !(focus && focus == GetDlgItem(IDC_PHONE_TEXT))) {
            TypeCharacter(ch);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

bool CHmiTextDlg::OverCell(CPoint point) const
{
    // Uses the same rectangles as OnLButtonDown, so the pointer and the click agree on what is a
    // target.
    for (const CRect& cell : m_PreviewCells)
        if (cell.PtInRect(point))
            return true;
    const int count = m_nPaletteMode == PAGE_CHARS ? hmi::CHAR_ENTRIES
                      : m_nPaletteMode == PAGE_FONT ? hmi::FONT_ENTRIES
                                                    : hmi::USER_ENTRIES;
    const CRect* cells = m_nPaletteMode == PAGE_CHARS ? m_CharCells : m_GlyphCells;
    for (int k = 0; k < count; ++k)
        if (cells[k].PtInRect(point))
            return true;
    return false;
}

void CHmiTextDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    // The pointer shows what a click would reach: a preview cell or an
    // entry of the palette page shown.
    SetCellPointer(OverCell(point), IDC_CELL_POINTER);
    CDialog::OnMouseMove(nFlags, point);
}

void CHmiTextDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    SetCellPointer(OverCell(point), IDC_CELL_POINTER);
    CDialog::OnLButtonUp(nFlags, point);
}

// The mouse handlers choose the pointer; it stays until the next one.
BOOL CHmiTextDlg::OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }

void CHmiTextDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCellPointer(OverCell(point), IDC_CELL_POINTER);
    // A y of 200 lies between the two areas in both layouts: the preview cells end at 174 or 138
    // and the palette starts at 355 or 305.
    if (point.y >= 200) {
        const int count = m_nPaletteMode == PAGE_CHARS ? hmi::CHAR_ENTRIES
                          : m_nPaletteMode == PAGE_FONT ? hmi::FONT_ENTRIES
                                                        : hmi::USER_ENTRIES;
        const CRect* cells = m_nPaletteMode == PAGE_CHARS ? m_CharCells : m_GlyphCells;
        for (int k = 0; k < count; ++k)
            if (cells[k].PtInRect(point)) {
                PickPaletteEntry(k);
                return;
            }
    } else {
        for (int i = 0; i < hmi::CELLS; ++i)
            if (m_PreviewCells[i].PtInRect(point)) {
                m_nCursor = i;
                // Shows the bar at once in its new place instead of waiting for the next blink.
                m_bBlinkOn = 1;
                SyncListsToCursor();
                Invalidate(FALSE);
                return;
            }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

// ---------------------------------------------------------------- controls

void CHmiTextDlg::OnSelectScreen()
{
    const int sel = m_ScreenCombo.GetCurSel();
    // Nothing has to be saved on a change of screen, since edits already live in m_Screens. The
    // index is checked against the number of records, not of blocks, so the placeholder entry is
    // accepted as well.
    if (sel < 0 || sel >= SCREENS)
        return;
    m_nScreen = sel;
    m_nCursor = 0;
    m_bPhoneScreen = hmi::IsPhoneScreen(Current());
    m_bDisplay = Current().nDisplay == 0;
    UpdateScreenControls();
    UpdateData(FALSE);
    Invalidate(FALSE);
}

void CHmiTextDlg::OnDisplayCheck()
{
    m_bDisplay = !m_bDisplay;
    Current().nDisplay = m_bDisplay ? 0 : 1;
}

void CHmiTextDlg::OnPhoneCheck()
{
    HmiScreenRecord& r = Current();
    m_bPhoneScreen = IsDlgButtonChecked(IDC_PHONE) ? 1 : 0;
    if (hmi::IsValueRow(r, 0))
        hmi::ClearLine(r, 0);
    // The mark goes in after the line is cleared, as clearing would remove it. A line that already
    // has the mark keeps its text.
    if (m_bPhoneScreen && r.bytes[0] != hmi::MARK_PHONE) {
        hmi::ClearLine(r, 0);
        r.bytes[0] = hmi::MARK_PHONE;
    } else if (!m_bPhoneScreen) {
        r.bytes[0] = ' ';
    }
    UpdateScreenControls();
    Invalidate(FALSE);
}

void CHmiTextDlg::OnClearScreen()
{
    CConfirmDlg confirm(this);
    if (confirm.AskText(IDS_CLEAR_TEXT) == IDCANCEL)
        return;
    HmiScreenRecord& r = Current();
    for (int line = 0; line < 4; ++line)
        hmi::ClearLine(r, line);
    m_bModified = 1;
    Invalidate(FALSE);
}

void CHmiTextDlg::OnPhoneTextChange()
{
    CString text;
    GetDlgItemText(IDC_PHONE_TEXT, text);
    // A text of more than 11 characters is undone by putting the last stored one back.
    if (text.GetLength() > 11)
        SetDlgItemText(IDC_PHONE_TEXT, m_strLineText);
    else
        m_strLineText = text;
}

void CHmiTextDlg::OnPhoneLine()
{
    if (m_nScreen >= 20) {
        AfxMessageBox(LoadText(IDS_PHONE_LATE_SCREEN));
        return;
    }
    CHmiLineDlg line(this);
    line.m_strText = m_strLineText;
    if (line.DoModal() != IDOK)
        return;
    // Fifteen characters fill cells 1 to 15 of the first line, behind the mark in cell 0.
    m_strLineText = line.m_strText.Left(15);
    SetDlgItemText(IDC_PHONE_TEXT, m_strLineText);
    HmiScreenRecord& r = Current();
    // Blanked first so that a shorter text leaves no end of the old one.
    hmi::BlankCells(r, 1, 15);
    for (int i = 0; i < m_strLineText.GetLength() && i < 15; ++i) {
        const BYTE b = BYTE(m_strLineText[i]);
        r.bytes[1 + i] = b;
        // The glyph number is the character code plus 247: '0' is 48 and shows glyph 295.
        r.nGlyph[1 + i] = b + 247;
    }
    m_bModified = 1;
    Invalidate(FALSE);
}

void CHmiTextDlg::OnAnalogSettings()
{
    if (!m_pHost)
        return;
    CSetAnalogDlg dlg;
    dlg.m_pView = &m_pHost->Link();
    // The host is told only after OK; a cancelled dialog has nothing to announce.
    if (dlg.DoModal() != IDOK)
        return;
    m_pHost->AnalogSettingsChanged();
}

void CHmiTextDlg::OnUserGlyphs()
{
    CCharTableDlg table(this);
    table.m_bLargeLayout = m_bLargeLayout;
    table.m_pFontFile = g_pFontFile;
    table.m_strB2gPath = g_strAppDir + "/b2g.dat";
    table.m_nNoTableText = IDS_NO_BIG5_TABLE;
    table.m_nSlotPointer = IDC_CELL_POINTER;
    // The table edits this dialog's copy of the glyphs, which reaches the host through ApplyEdits,
    // so a change has to set the modified flag for OnClose to ask about it.
    if (table.EditGlyphs(m_UserGlyphs))
        m_bModified = 1;
    Invalidate(FALSE);
}

void CHmiTextDlg::OnPalettePage()
{
    // The new page must be read from the radio buttons first, because the size and the button
    // shown below depend on it.
    UpdateData(TRUE);
    m_nPaletteSize = m_nPaletteMode == PAGE_CHARS ? hmi::CHAR_ENTRIES
                     : m_nPaletteMode == PAGE_FONT ? hmi::FONT_ENTRIES
                                                   : hmi::USER_ENTRIES;
    ShowDlgItem(IDC_HIDDEN, SW_HIDE);
    ShowDlgItem(IDC_USER_GLYPHS, m_nPaletteMode == PAGE_USER ? SW_SHOW : SW_HIDE);
    Invalidate(FALSE);
}

// ---------------------------------------------------------------- closing

BOOL CHmiTextDlg::ApplyEdits()
{
    UpdateData(TRUE);
    // The whole set is checked before the first block is written, so a bad cell on a late screen
    // cannot leave the program half updated. A negative result means that the screen has no bad
    // cell.
    for (int s = 0; s < SCREENS; ++s) {
        if (hmi::BadPhoneScreenCell(m_Screens[std::size_t(s)]) < 0)
            continue;
        // Brings the refused screen into view, so that the message and the preview speak of the
        // same one.
        m_nScreen = s;
        m_ScreenCombo.SetCurSel(s);
        m_bPhoneScreen = 1;
        UpdateScreenControls();
        Invalidate(FALSE);
        CString name;
        m_ScreenCombo.GetLBText(s, name);
        CString text;
        text.Format(LoadText(IDS_PHONE_BAD_CHAR), name.GetString());
        AfxMessageBox(text);
        return FALSE;
    }
    if (!m_pHost)
        return TRUE;
    for (std::size_t k = 0; k < m_HmiBlocks.size(); ++k) {
        auto* h = dynamic_cast<CHMI*>(m_pHost->Blocks().GetAt(m_HmiBlocks[k]));
        if (!h)
            continue;
        std::memcpy(h->m_achText, m_Screens[k].bytes, hmi::CELLS);
        std::copy(m_Screens[k].nGlyph, m_Screens[k].nGlyph + hmi::CELLS, h->m_anGlyph);
        h->m_nNoDisplay = m_Screens[k].nDisplay;
    }
    // The glyphs are written before ScreensWritten is called, so the host redraws from the new
    // data.
    std::memcpy(m_pHost->UserGlyphs(), m_UserGlyphs, sizeof m_UserGlyphs);
    // The panel shows the edited screen and glyphs at once.
    m_pHost->ScreensWritten();
    return TRUE;
}

void CHmiTextDlg::OnOK()
{
    if (ApplyEdits())
        EndDialog(IDOK);
}

void CHmiTextDlg::OnClose()
{
    // With no changes, or with no screen block to write them to, there is nothing to ask.
    if (!m_bModified || m_HmiBlocks.empty()) {
        EndDialog(IDCANCEL);
        return;
    }
    CChoiceDlg choice(this);
    switch (choice.AskText(IDS_APPLY_HMI)) {
    case CChoiceDlg::RESULT_FIRST:
        // Goes through the same check as OK, so a bad phone screen keeps the dialog open here too.
        OnOK();
        break;
    case CChoiceDlg::RESULT_SECOND:
        EndDialog(IDCANCEL);
        break;
    // Any other answer leaves the dialog open with the edits intact.
    default:
        break;
    }
}

} // namespace fbd
