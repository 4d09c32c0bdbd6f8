// CHmiTextDlg (template 211): the ladder editor's text-screen editor. It
// copies the program's 31 text screens and 60 user glyphs out of the view,
// shows the current screen on a 4 x 16 LCD preview with a blinking cursor bar,
// writes characters, built-in glyphs and user glyphs from three palettes or
// the keyboard, inserts value fields through its choice lists, and on OK
// (after checking the phone-number screens) writes everything back.
#pragma once
#include "platform/gui/dialog.h"
#include "shell/hmi/hmiscreen.h"
#include "ladder/hmi/hmires.h"
#include "platform/core/hexdigit.h"
#include "ladder/hmi/ladhmitexthost.h"

#include <deque>

class CComboBox;
class CTabCtrl;

namespace lad {

class CHmiTextDlg : public CDialog {
public:
    enum { IDD = IDD_LAD_HMI_TEXT, SCREENS = 31, USED_PLACES = 31 };
    // The cursor bar of the preview blinks with this timer.
    static constexpr UINT_PTR BLINK_TIMER = 1;
    enum { MODE_CHARS = 0, MODE_FONT = 1, MODE_USER = 2 };

    // `host`: the view whose text screens are edited (none: the editor
    // shows blank screens and writes nothing back).
    explicit CHmiTextDlg(CHmiTextHost* host = nullptr, CWnd* pParent = nullptr);

    // Blocks the program uses, -1 ending each list: counters with their mode.
    int m_UsedCounters[USED_PLACES][2];
    int m_UsedTimers[USED_PLACES];
    int m_UsedClocks[USED_PLACES];
    int m_UsedComparators[USED_PLACES];

    int m_nScreen = 0;
    int m_nCursor = 0;
    int m_bBlinkOn = 0;
    // The phase the last tick drew the cursor bar in (1 shown).
    int m_bBarShown = 0;
    int m_bModified = 0;
    int m_bLargeLayout = 0;
    int m_bScreenMode1[SCREENS] = {};
    int m_PaletteGlyph[hmi::CHAR_ENTRIES] = {};
    BYTE m_PaletteByte[hmi::CHAR_ENTRIES] = {};
    // The working copy of the screens: m_ScreenBytes and m_CellGlyph of
    // each screen (bytes and the glyph codes the preview shows).
    HmiScreenRecord m_Screens[SCREENS];
    BYTE m_UserGlyphs[60][32] = {};
    BYTE m_FontPaletteByte[hmi::FONT_ENTRIES] = {};
    CRect m_rcPalette, m_rcPreview;
    int m_nPaletteSize = hmi::CHAR_ENTRIES;
    std::deque<CRect> m_CharCells, m_PreviewCells, m_GlyphCells;
    CHmiTextHost* m_pHost = nullptr;

    int m_bMode1Check = 0;
    CString m_strLineText;
    int m_nPaletteMode = MODE_CHARS;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override { OnCancel(); }
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // ---- Screens (hmitextdlg.cpp) ----
    void OnSelchangeScreenTab(NMHDR* pNMHDR, LRESULT* pResult);
    // The glyph code of a device byte: the first character palette entry
    // storing it, the blank when none does.
    int GlyphForDeviceByte(BYTE b) const;
    void DecodeScreens();
    // Fills one used-operand list ('T', 'C', 'R', 'G') from the coil cells.
    void CollectUsedOperands(char kind);
    HmiScreenRecord& Current() { return m_Screens[m_nScreen]; }
    // Selects screen `s` (0-based) in the tab control and the members.
    void SelectScreen(int s);

    // ---- Preview, palettes and cells (hmipreview.cpp) ----
    void OnCharPaletteMode();
    void OnFontGlyphMode();
    void OnUserGlyphMode();
    void OnEditUserGlyphs();
    void PutPaletteEntry(int k);
    void ClearGlyphPairsAtCursor();
    // The field removal before `cells` cells are written at the cursor.
    void RemoveFieldsBeforeWrite(int cells);
    // The client point of preview cell i and palette entry k (their centres).
    CPoint PreviewCellPoint(int i) const;
    CPoint PaletteEntryPoint(int k) const;

    // ---- Fields (hmifieldcmds.cpp) ----
    void FillFieldLists();
    void OnTimerField();
    void OnCounterField();
    void OnClockField();
    void OnComparatorField();
    void OnInputField();
    void OnMarkerField();
    void OnXInputField();
    void OnKeyInputField();
    void OnDataRegisterField();
    void OnAnalogCategory();
    void OnAnalogField();
    void OnClearScreen();
    void OnLineTextChange();
    void OnPhoneNumber();
    void OnAnalogSettings();
    void ClearFieldRow(bool allClockRows);
    void MakeRoomForInlineField(int width);
    void RemoveOverwrittenFields(int count);
    // The counter of `number` is in mode 8 in the used-counter list.
    bool IsCompareCounter(int number) const;
    hmi::CompareCounter CompareCounters() const;

    // ---- Field preview (hmifieldpreview.cpp) ----
    void RenderField(char letter, int number, int rowMode, int position);
    void FieldValueText(char letter, int number, int rowMode, int* value);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Forms of a field chosen in a list.
    enum FieldForm { FORM_NONE, FORM_PRESET, FORM_CURRENT, FORM_INLINE, FORM_CLOCK_GROUP };
    void ApplyField(char letter, int number, FieldForm form, int rowMode);
    void AdvanceLine(int lines);
    void BuildGeometry();
    void Repaint();
    void DrawCursorBar(CDC* pDC);
    void PaintCell(CDC* pDC, int code, int x, int y, bool palette);
    const BYTE* FontGlyph(int n) const;
    void SetPointer(bool hand);
    CComboBox* Combo(UINT id);
    CTabCtrl* Tabs();
    CString m_strPreviousLine;
    CString m_ListPrefix;
};

} // namespace lad

// The upper-case hexadecimal digit of the low nibble of v, as fields write
// their block numbers.
inline char HmiHexDigit(int v) { return HexDigitChar(unsigned(v) & 15); }

// The screen record's display-mode flag: byte 1 of H record n is 0x10
// exactly in mode 1 (the low nibble counts).
bool HmiScreenInModeOne(BYTE modeByte);
