// The text-screen editor's screens: opening (the copies out of the view, the
// palettes, the tabs), decoding the stored bytes into glyph codes, the used
// blocks of the program, changing screens, and OK and Cancel.
#include "ladder/hmi/ladhmitextdlg.h"

#include "ladder/editors/contactletters.h"
#include "platform/gui/controls.h"
#include "platform/core/hexdigit.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

#include <algorithm>
#include <cstring>

// Tests the high nibble and ignores the low one: 0x13 is mode one, 0x21 is not.
bool HmiScreenInModeOne(BYTE modeByte) { return (modeByte >> 4) == 1; }

namespace lad {

BEGIN_MESSAGE_MAP(CHmiTextDlg, CDialog)
    ON_NOTIFY(TCN_SELCHANGE, IDC_HT_TABS, &CHmiTextDlg::OnSelchangeScreenTab)
    ON_CBN_SELCHANGE(IDC_HT_TIMERS, &CHmiTextDlg::OnTimerField)
    ON_CBN_SELCHANGE(IDC_HT_COUNTERS, &CHmiTextDlg::OnCounterField)
    ON_CBN_SELCHANGE(IDC_HT_CLOCKS, &CHmiTextDlg::OnClockField)
    ON_CBN_SELCHANGE(IDC_HT_COMPARATORS, &CHmiTextDlg::OnComparatorField)
    ON_CBN_SELCHANGE(IDC_HT_INPUTS, &CHmiTextDlg::OnInputField)
    ON_CBN_SELCHANGE(IDC_HT_MARKERS, &CHmiTextDlg::OnMarkerField)
    ON_CBN_SELCHANGE(IDC_HT_XINPUTS, &CHmiTextDlg::OnXInputField)
    ON_CBN_SELCHANGE(IDC_HT_KEYS, &CHmiTextDlg::OnKeyInputField)
    ON_BN_CLICKED(IDC_HT_CLEAR, &CHmiTextDlg::OnClearScreen)
    ON_EN_CHANGE(IDC_HT_LINE_TEXT, &CHmiTextDlg::OnLineTextChange)
    ON_BN_CLICKED(IDC_HT_PHONE, &CHmiTextDlg::OnPhoneNumber)
    ON_BN_CLICKED(IDC_HT_ANALOG_SETTINGS, &CHmiTextDlg::OnAnalogSettings)
    ON_BN_CLICKED(IDC_HT_CHARS, &CHmiTextDlg::OnCharPaletteMode)
    ON_BN_CLICKED(IDC_HT_FONT_GLYPHS, &CHmiTextDlg::OnFontGlyphMode)
    ON_BN_CLICKED(IDC_HT_USER_GLYPHS, &CHmiTextDlg::OnUserGlyphMode)
    ON_BN_CLICKED(IDC_HT_EDIT_GLYPHS, &CHmiTextDlg::OnEditUserGlyphs)
    ON_CBN_SELCHANGE(IDC_HT_DR_FORM, &CHmiTextDlg::OnDataRegisterField)
    ON_CBN_SELCHANGE(IDC_HT_ANALOG_KIND, &CHmiTextDlg::OnAnalogCategory)
    ON_CBN_SELCHANGE(IDC_HT_ANALOG, &CHmiTextDlg::OnAnalogField)
END_MESSAGE_MAP()

CHmiTextDlg::CHmiTextDlg(CWnd* pParent, CLadderPageHost* view)
    : CDialog(IDD, pParent), m_pView(view ? view : ActiveLadderHost())
{
    // CollectUsedOperands fills the lists from the front and writes no end mark, so the -1 entries
    // have to be in place beforehand. A list with all 31 places taken has no -1 at its end, and
    // readers must stop at USED_PLACES too.
    for (auto& c : m_UsedCounters)
        c[0] = c[1] = -1;
    std::fill(std::begin(m_UsedTimers), std::end(m_UsedTimers), -1);
    std::fill(std::begin(m_UsedClocks), std::end(m_UsedClocks), -1);
    std::fill(std::begin(m_UsedComparators), std::end(m_UsedComparators), -1);
    // H records count from 1 and the array from 0. A screen without a record keeps the flag 0.
    if (m_pView)
        for (int n = 1; n <= SCREENS; ++n)
            if (const BYTE* h = m_pView->Params.Record(PT_H, n))
                m_bScreenMode1[n - 1] = HmiScreenInModeOne(h[1]) ? 1 : 0;
}

CComboBox* CHmiTextDlg::Combo(UINT id) { return static_cast<CComboBox*>(GetDlgItem(int(id))); }
CTabCtrl* CHmiTextDlg::Tabs() { return static_cast<CTabCtrl*>(GetDlgItem(int(IDC_HT_TABS))); }

void CHmiTextDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, int(IDC_HT_MODE1), m_bMode1Check);
    DDX_Text(pDX, int(IDC_HT_LINE_TEXT), m_strLineText);
    // The radio value is the button's position within its group, so the order of the three buttons
    // in the template must match MODE_CHARS, MODE_FONT and MODE_USER.
    DDX_Radio(pDX, int(IDC_HT_CHARS), m_nPaletteMode);
}

// The order of the steps matters: the layout flag is needed by BuildGeometry, and the palettes and
// the copied bytes must be ready before DecodeScreens turns bytes into glyph codes. UpdateData
// comes last to show the prepared members in the controls.
BOOL CHmiTextDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CFile* font = m_pView ? m_pView->LcdFontFile() : nullptr;
    // Both glyph palettes depend on the font file, so without it just the characters can be
    // chosen.
    if (!font) {
        EnableDlgItem(IDC_HT_FONT_GLYPHS, FALSE);
        EnableDlgItem(IDC_HT_USER_GLYPHS, FALSE);
    }
    ShowDlgItem(IDC_HT_HIDDEN, SW_HIDE);
    ShowDlgItem(IDC_HT_EDIT_GLYPHS, SW_HIDE);
    m_bLargeLayout = m_pView ? m_pView->LargeFontLayout() : 0;
    const int lang = GetSystemDefaultLangID();
    // 1028 and 2052 are the Windows language ids for Chinese in Taiwan and in China; on other
    // systems the choice of user glyphs is hidden.
    if (lang != 1028 && lang != 2052)
        ShowDlgItem(IDC_HT_USER_GLYPHS, SW_HIDE);
    m_nCursor = 0;
    for (int s = 0; s < SCREENS; ++s) {
        CString label;
        // Labels are hexadecimal and count from 1, so the tabs run from H01 to H1F.
        label.Format("H%.2X", s + 1);
        Tabs()->InsertItem(s, label.GetString());
    }
    // The member is public and may be set before the dialog opens, so it is brought into 0 to 30
    // before it is used as an index.
    m_nScreen = std::clamp(m_nScreen, 0, SCREENS - 1);
    m_bMode1Check = m_bScreenMode1[m_nScreen];
    // Each tick changes the phase, so a full blink takes 800 ms.
    SetTimer(BLINK_TIMER, 400, nullptr);
    BuildGeometry();

    // The second character set: the linked relay's firmware decides, else
    // the program's file version (the header's last two digits).
    BOOL second = FALSE, variant = FALSE;
    if (m_pView) {
        if (m_pView->LinkOpen()) {
            second = m_pView->FirmwareVersion > 3.099f;
        } else {
            const BYTE* h = m_pView->ProgramHeader;
            const int d1 = h[12] >= '0' && h[12] <= '9' ? h[12] - '0' : 0;
            const int d2 = h[13] >= '0' && h[13] <= '9' ? h[13] - '0' : 0;
            // A header ending in '2', '8' gives 28 and selects the second set, '2', '7' does not.
            // A character that is no digit counts as 0.
            second = 10 * d1 + d2 >= 28;
        }
        variant = m_pView->SecondAlphabet == 1;
    }
    hmi::BuildFontPaletteBytes(m_FontPaletteByte, m_pView && m_pView->EditionWord() == "QUIBEL");
    hmi::BuildCharPalette(m_PaletteGlyph, m_PaletteByte, second, variant, hmi::kLadderSecondAlphabet);

    if (m_pView) {
        // The view's screens start at index 1, the copies at 0. Edits stay in the copies until
        // OnOK writes them back, which is what makes Cancel possible.
        for (int s = 0; s < SCREENS; ++s)
            std::memcpy(m_Screens[s].bytes, m_pView->TextScreens[s + 1], hmi::CELLS);
        std::memcpy(m_UserGlyphs, m_pView->UserGlyphs, sizeof m_UserGlyphs);
    }
    FillFieldLists();
    // DecodeScreens moves m_nScreen through all screens and leaves it at 0, so the screen to open
    // is kept aside.
    const int start = m_nScreen;
    DecodeScreens();
    m_nScreen = start;
    // Phone numbers are offered on the first 20 screens, the same range that OnOK checks.
    EnableDlgItem(IDC_HT_PHONE, m_nScreen < 20);
    Tabs()->SetCurSel(m_nScreen);
    UpdateData(FALSE);
    return TRUE;
}

void CHmiTextDlg::BuildGeometry()
{
    const bool L = m_bLargeLayout != 0;
    m_rcPreview = L ? CRect(20, 50, 276, 178) : CRect(12, 53, 207, 140);
    m_rcPalette = L ? CRect(20, 345, 700, 493) : CRect(10, 305, 475, 425);
    // Emptied first so that a second call does not append another set of cells behind the old
    // ones.
    m_PreviewCells.clear();
    m_CharCells.clear();
    m_GlyphCells.clear();
    // The large layout's hit cells cover the drawn cells: 13 x 23 glyphs
    // 16 and 27 apart, palette characters 13 x 20 every 16 and 23.
    for (int i = 0; i < 64; ++i) {
        // Cell 17 of the small layout becomes the rectangle (37, 75) to (47, 93). As usual for
        // CRect hit tests, the right and bottom edges lie outside.
        const int c = i % 16, l = i / 16;
        m_PreviewCells.push_back(L ? CRect(30 + 16 * c, 55 + 27 * l, 46 + 16 * c, 78 + 27 * l)
                                   : CRect(25 + 12 * c, 55 + 20 * l, 35 + 12 * c, 73 + 20 * l));
    }
    for (int i = 0; i < 216; ++i) {
        const int c = i % 36, r = i / 36;
        m_CharCells.push_back(L ? CRect(30 + 16 * c, 345 + 23 * r, 46 + 16 * c, 365 + 23 * r)
                                : CRect(30 + 12 * c, 310 + 19 * r, 41 + 12 * c, 326 + 19 * r));
    }
    // One grid of 5 rows of 20 serves both the built-in and the user glyphs; m_nPaletteSize tells
    // how many of its cells are in use.
    for (int i = 0; i < 100; ++i) {
        const int c = i % 20, r = i / 20;
        m_GlyphCells.push_back(L ? CRect(50 + 24 * c, 355 + 24 * r, 70 + 24 * c, 375 + 24 * r)
                                 : CRect(30 + 22 * c, 310 + 22 * r, 55 + 22 * c, 328 + 22 * r));
    }
}

int CHmiTextDlg::GlyphForDeviceByte(BYTE b) const
{
    for (int k = 0; k < hmi::CHAR_ENTRIES; ++k)
        if (m_PaletteByte[k] == b)
            return m_PaletteGlyph[k];
    // A byte that no entry stores merely looks blank: the byte in the record is left alone.
    return hmi::GLYPH_BLANK;
}

// Fills nGlyph of every screen from its bytes. Each line is either one row field, a phone number,
// or a run of characters, inline fields and glyph pairs, and its first byte decides which.
void CHmiTextDlg::DecodeScreens()
{
    for (int s = 0; s < SCREENS; ++s) {
        // RenderField is told a cell but no screen, so m_nScreen has to name the screen being
        // decoded.
        m_nScreen = s;
        HmiScreenRecord& r = m_Screens[s];
        // Blanking first gives a valid code to the cells that the branches below pass over, such
        // as the marker of a phone line or a broken pair.
        std::fill(std::begin(r.nGlyph), std::end(r.nGlyph), int(hmi::GLYPH_BLANK));
        for (int line = 0; line < 4; ++line) {
            const BYTE* b = r.bytes + 16 * line;
            if (b[0] == hmi::MARK_PRESET_ROW || b[0] == hmi::MARK_VALUE_ROW) {
                // A row field holds its letter in byte 1, the block number as two hexadecimal
                // digits in bytes 2 and 3, and its mode in byte 5: '1', 'F' is block 31.
                const int number = CharToDigit36(char(b[2])) * 16 + CharToDigit36(char(b[3]));
                const int rowMode = CharToDigit36(char(b[5]));
                RenderField(char(b[1]), number, rowMode, 16 * line);
                // A clock preset group stands for the next two lines too.
                if (b[0] == hmi::MARK_PRESET_ROW && b[1] == 'R' && rowMode == 1)
                    line += 2;
                continue;
            }
            if (b[0] == hmi::MARK_PHONE) {
                // Column 0 carries the marker and stays blank; the rest of the line is plain
                // characters.
                for (int c = 1; c < 16; ++c)
                    r.nGlyph[16 * line + c] = GlyphForDeviceByte(b[c]);
                continue;
            }
            for (int c = 0; c < 16;) {
                const int cell = 16 * line + c;
                const BYTE v = b[c];
                if (v == hmi::MARK_INLINE) {
                    // An inline field may start too near the end of the line to hold its letter or
                    // number. The tests keep the reads inside the line, using a space and 0
                    // instead.
                    RenderField(c + 1 < 16 ? char(b[c + 1]) : ' ',
                                c + 3 < 16 ? CharToDigit36(char(b[c + 2])) * 16 + CharToDigit36(char(b[c + 3])) : 0, 1,
                                cell);
                    // Advancing by the field's whole width keeps its letter and digits from being
                    // decoded again as characters.
                    c += hmi::InlineFieldWidth(r, cell, CompareCounters());
                    continue;
                }
                if (v == hmi::MARK_FONT_GLYPH || v == hmi::MARK_USER_GLYPH) {
                    // A pair the editor never makes (in the last column, or
                    // naming no glyph of its table) shows as blank cells.
                    if (c < 15) {
                        // The byte after a built-in marker is taken as the glyph number, the one
                        // after a user marker as slot plus 5. A user byte below 5 gives a negative
                        // slot and fails the range test.
                        const int n = v == hmi::MARK_FONT_GLYPH ? b[c + 1] : b[c + 1] - 5;
                        const int limit = v == hmi::MARK_FONT_GLYPH ? 96 : 60;
                        if (n >= 0 && n < limit) {
                            r.nGlyph[cell] = v == hmi::MARK_FONT_GLYPH ? hmi::GLYPH_FONT16 : hmi::GLYPH_USER16;
                            r.nGlyph[cell + 1] = n;
                        }
                    }
                    // Both bytes are passed over even when the pair is invalid, so the second is
                    // not shown as a character. From column 15 this gives 17, which ends the line.
                    c += 2;
                    continue;
                }
                r.nGlyph[cell] = GlyphForDeviceByte(v);
                ++c;
            }
        }
    }
    m_nScreen = 0;
}

// Scans the coil at the end of each program row and appends the blocks found to the list of that
// kind. Filling starts at index 0 and entries further back are not cleared, so the list should
// hold -1 throughout when this is called.
void CHmiTextDlg::CollectUsedOperands(char kind)
{
    if (!m_pView)
        return;
    int count = 0;
    const int width = m_pView->CharsPerRow;
    for (int p = 0; p < m_pView->ProgramRows && count < USED_PLACES; ++p) {
        // The coil takes the last four bytes of its row: with 40 bytes per row, row 2 covers 80 to
        // 119 and its coil starts at 116. Byte 1 is the block letter, bytes 2 and 3 the
        // hexadecimal number.
        const BYTE* coil = m_pView->LadderTextGrid + (p + 1) * width - 4;
        if (coil[1] != BYTE(kind))
            continue;
        const int hi = std::max(0, HexDigitValue(char(coil[2]))), lo = std::max(0, HexDigitValue(char(coil[3])));
        const int n = hi * 16 + lo;
        // Each block once, and never more entries than the list has places.
        auto add = [&](int* list, int number) {
            if (count >= USED_PLACES || std::find(list, list + count, number) != list + count)
                return;
            list[count++] = number;
        };
        switch (kind) {
        case 'C': {
            const BYTE* rec = m_pView->Params.Record(PT_C, n);
            // The mode is the high nibble of record byte 1. A block without a record, or with mode
            // 0, is left out.
            const int mode = rec ? rec[1] >> 4 : 0;
            if (!mode)
                break;
            // Counter entries are pairs of number and mode, so the search for duplicates is done
            // here instead of through add, which works on plain numbers.
            bool known = false;
            for (int i = 0; i < count; ++i)
                known = known || m_UsedCounters[i][0] == n;
            if (!known) {
                m_UsedCounters[count][0] = n;
                m_UsedCounters[count][1] = mode;
                ++count;
            }
            break;
        }
        case 'T': {
            if (coil[0] == 'A')
                break;
            const BYTE* rec = m_pView->Params.Record(PT_T, n);
            if (!rec || !(rec[1] >> 4))
                break;
            add(m_UsedTimers, n);
            // A 'P' coil enters two timers, its own and the following one: number 14 adds 14 and
            // 15. The mode is tested for the first alone.
            if (coil[0] == 'P')
                add(m_UsedTimers, n + 1);
            break;
        }
        case 'R': {
            if (coil[0] == 'A' || coil[0] == 'D')
                break;
            const BYTE* rec = m_pView->Params.Record(PT_R, n);
            if (rec && (rec[1] >> 4))
                add(m_UsedClocks, n);
            break;
        }
        case 'G': {
            const BYTE* rec = m_pView->Params.Record(PT_G, n);
            if (rec && (rec[1] >> 4))
                add(m_UsedComparators, n);
            break;
        }
        default: break;
        }
    }
}

// The check box is overwritten with the new screen's mode here, so the caller must first save the
// old one in m_bScreenMode1. Setting the tab from code sends no TCN_SELCHANGE, so this does not
// call the tab handler again.
void CHmiTextDlg::SelectScreen(int s)
{
    m_nScreen = s;
    m_bMode1Check = m_bScreenMode1[s];
    Tabs()->SetCurSel(s);
    EnableDlgItem(IDC_HT_PHONE, s < 20);
    UpdateData(FALSE);
    InvalidateRect(&m_rcPreview, TRUE);
    Repaint();
}

void CHmiTextDlg::OnSelchangeScreenTab(NMHDR*, LRESULT* pResult)
{
    // The tab control has already moved, but the check box still belongs to the old screen. It
    // must be read and stored under the old m_nScreen before SelectScreen changes that index.
    UpdateData(TRUE);
    *pResult = 0;
    m_bScreenMode1[m_nScreen] = m_bMode1Check;
    const int sel = Tabs()->GetCurSel();
    if (sel < 0 || sel >= SCREENS)
        return;
    SelectScreen(sel);
}

// Nothing is written to the view until all phone screens have passed. The first bad one is brought
// to the front and reported, and the dialog stays open with the edits kept.
void CHmiTextDlg::OnOK()
{
    UpdateData(TRUE);
    for (int s = 0; s < 20; ++s) {
        const HmiScreenRecord& r = m_Screens[s];
        // A negative result means the screen has no bad cell.
        if (hmi::BadPhoneScreenCell(r) < 0)
            continue;
        m_bScreenMode1[m_nScreen] = m_bMode1Check;
        SelectScreen(s);
        CString text;
        text.Format(LoadText(IDS_HT_PHONE_BAD), s + 1);
        MessageBox(text, LoadText(IDS_HT_CAPTION), MB_OK);
        return;
    }
    // The current screen's box has not been stored yet if the user did not change tabs after
    // setting it.
    m_bScreenMode1[m_nScreen] = m_bMode1Check;
    if (m_pView) {
        for (int s = 0; s < SCREENS; ++s)
            std::memcpy(m_pView->TextScreens[s + 1], m_Screens[s].bytes, hmi::CELLS);
        // The mode sits in the high nibble; the low nibble is kept.
        for (int n = 1; n <= SCREENS; ++n)
            if (BYTE* h = m_pView->Params.Record(PT_H, n))
                h[1] = BYTE((m_bScreenMode1[n - 1] ? 0x10 : 0x20) | (h[1] & 0x0F));
        std::memcpy(m_pView->UserGlyphs, m_UserGlyphs, sizeof m_UserGlyphs);
        // Called after screens, modes and glyphs are all copied, so the view is told about a
        // complete set.
        m_pView->TextScreensWritten();
    }
    EndDialog(IDOK);
}

void CHmiTextDlg::OnCancel()
{
    if (!m_bModified) {
        EndDialog(IDCANCEL);
        return;
    }
    switch (MessageBox(LoadText(IDS_HT_ASK_SAVE), LoadText(IDS_HT_CAPTION), MB_YESNOCANCEL | MB_ICONINFORMATION)) {
    // Saving goes through OnOK with its phone check, so the dialog can stay open after Yes.
    // Choosing Cancel in the question returns to the editor too.
    case IDYES: OnOK(); break;
    case IDNO: EndDialog(IDCANCEL); break;
    default: break;
    }
}

} // namespace lad
