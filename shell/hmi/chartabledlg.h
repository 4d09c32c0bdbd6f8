// The two small dialogs of both text-screen editors: CCharTableDlg (template
// 777 in the diagram editor, 215 in the ladder editor) edits the 60 user
// glyphs, 16 x 16 bitmaps loaded from the LCD font for typed Chinese text
// (Big5 text converted to GB2312 first on a Traditional-Chinese system);
// CHmiLineDlg (template 273) asks for one line of at most 15 characters, the
// phone-number row. The caller hands over the open font file and the path of
// the Big5 table, and reads the change flag after OK.
#pragma once
#include "platform/gui/dialog.h"

class CFile;

class CCharTableDlg : public CDialog {
public:
    enum { IDD = 777, IDD_LADDER = 215, IDC_TEXT = 1316, IDC_CLEAR = 1319, IDC_LOAD = 1320 };
    enum { GLYPHS = 60, GLYPH_BYTES = 32, B2G_BYTES = 0x20000 };
    // The longest text the load takes: 24 two-byte characters.
    enum { MAX_TEXT_CHARS = 48 };

    explicit CCharTableDlg(CWnd* pParent = nullptr, UINT templateId = IDD);

    // Runs the dialog on the caller's user glyphs: OK gives them the edited
    // glyphs. TRUE when the user changed any.
    BOOL EditGlyphs(BYTE (*glyphs)[GLYPH_BYTES]);

    CString m_strText;
    int m_bChanged = 0;
    // The open 16 x 16 LCD font (null when missing), the Big5 table's path
    // and the text shown when that table cannot be read.
    CFile* m_pFontFile = nullptr;
    CString m_strB2gPath;
    UINT m_nNoTableText = 0;
    // The library's pointer shown over a slot (0: the arrow everywhere).
    UINT m_nSlotPointer = 0;
    int m_bLargeLayout = 0;
    int m_bBlinkOn = 0;
    BYTE m_UserGlyphs[GLYPHS][GLYPH_BYTES] = {};
    CRect m_GlyphCells[GLYPHS];
    int m_nSelected = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnOK() override;
    void OnTextChange();
    void OnClearSlot();
    void OnLoadText();

    // Copies the glyphs of the GB2312 characters of `text` from the font
    // file into consecutive slots from the selected one.
    void LoadGlyphs(const CString& text, CFile* fontFile);
    // The slot under a point, -1 for none.
    int SlotAt(CPoint point) const;

protected:
    DECLARE_MESSAGE_MAP()
};

// The pointer of the text-screen dialogs: the library's cursor `pointerId`
// where a click reaches a cell (`over`), the arrow elsewhere.
void SetCellPointer(bool over, UINT pointerId);

// Converts Big5 text to GB2312 through the b2g table (0x20000 bytes: the
// two GB2312 bytes of the Big5 pair (h, l) at h x 512 + l x 2). ASCII
// passes one byte at a time; a lead byte and its trail byte are converted
// together.
CString Big5ToGb2312(const CString& text, const BYTE* table);
// Reads the b2g table from `path` (read only); FALSE when the file is
// missing or shorter than the table.
BOOL ReadBig5Table(const CString& path, BYTE* table);
// The font file offset of the GB2312 character (hi, lo), -1 when the pair
// names no glyph of the 16 x 16 font.
long long FontGlyphOffset(int hi, int lo);

class CHmiLineDlg : public CDialog {
public:
    enum { IDD = 273, IDC_TEXT = 1341, MAX_CHARS = 15 };
    explicit CHmiLineDlg(CWnd* pParent = nullptr);
    CString m_strText;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnTextChange();

protected:
    DECLARE_MESSAGE_MAP()
};
