// CHmiTextDlg: the HMI/Text editor (template 550). It edits a private copy
// of the diagram's text screens (the text display blocks H01 to H1F) in a
// 4 x 16 preview with a blinking cursor, from a palette of LCD characters,
// built-in and user 16 x 16 glyphs, the keyboard, and the list of program
// items whose values a screen can show; OK writes the copy back.
#pragma once
#include "platform/gui/dialog.h"
#include "shell/hmi/hmiscreen.h"
#include "platform/gui/listctrl.h"
#include "fbd/dialogs/hmitexthost.h"

#include <deque>

class CModelType;
class CItemBase;

namespace fbd {

class CHmiTextDlg : public CDialog {
public:
    enum { IDD = 550 };
    enum {
        IDC_SCREENS = 1000, IDC_ITEMS = 1118, IDC_FIELDS = 1131, IDC_DISPLAY = 1272, IDC_PHONE = 1291,
        IDC_PAGE_CHARS = 1318, IDC_PAGE_FONT = 1321, IDC_PAGE_USER = 1322, IDC_PHONE_TEXT = 1341,
        IDC_PHONE_LINE = 1342, IDC_USER_GLYPHS = 1315, IDC_HIDDEN = 1319, IDC_CLEAR = 1117,
        IDC_ANALOG = 1367, IDC_CLOSE = 1337,
    };
    enum { SCREENS = 31, PAGE_CHARS = 0, PAGE_FONT = 1, PAGE_USER = 2 };

    // `host`: the diagram window whose text screens are edited (none: the
    // editor shows no screen and writes nothing back).
    explicit CHmiTextDlg(CHmiTextHost* host = nullptr, CWnd* pParent = nullptr);

    CHmiTextHost* m_pHost = nullptr;
    const CModelType* m_pModelType = nullptr;
    std::deque<HmiScreenRecord> m_Screens;
    std::deque<int> m_HmiBlocks;
    std::deque<int> m_ItemSources;
    std::deque<HmiScreenRecord> m_Items;
    int m_nScreen = 0;
    int m_nCursor = 0;
    int m_nItem = -1;
    int m_nField = -1;
    int m_bModified = 0;
    int m_bBlinkOn = 0;
    int m_bLargeLayout = 0;
    int m_bDisplay = 0;
    int m_bPhoneScreen = 0;
    int m_nPaletteMode = PAGE_CHARS;
    CString m_strLineText;
    int m_bValueRow = 0;
    int m_PaletteGlyph[hmi::CHAR_ENTRIES] = {};
    BYTE m_PaletteByte[hmi::CHAR_ENTRIES] = {};
    BYTE m_FontPaletteByte[hmi::FONT_ENTRIES] = {};
    HmiUserGlyphs m_UserGlyphs = {};
    int m_nPaletteSize = hmi::CHAR_ENTRIES;
    CRect m_rcPreview, m_rcPalette;
    CRect m_PreviewCells[64];
    CRect m_CharCells[216];
    CRect m_GlyphCells[100];
    CImageList m_ImageList;
    CListCtrl m_ItemList;
    CListCtrl m_FieldList;
    CComboBox m_ScreenCombo;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    // Whether a point lies on a preview cell or an entry of the page shown.
    bool OverCell(CPoint point) const;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnClose() override;

    void OnSelectScreen();
    void OnDisplayCheck();
    void OnPhoneCheck();
    void OnClearScreen();
    void OnPhoneTextChange();
    void OnPhoneLine();
    void OnAnalogSettings();
    void OnUserGlyphs();
    void OnPalettePage();
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnClickField(NMHDR* pNMHDR, LRESULT* pResult);

    // The screen being edited.
    HmiScreenRecord& Current() { return m_Screens[std::size_t(m_nScreen)]; }
    // Palette entry k of the page shown, as a click writes it.
    void PickPaletteEntry(int k);
    // A typed character (after keyboard translation); FALSE when the relay
    // cannot show it and nothing but the cursor moved.
    BOOL TypeCharacter(int ch);
    // Writes entry k of the page shown at the cursor; FALSE when refused.
    BOOL PutPaletteEntry(int k);
    // Inserts field entry `entry` of item row `item` at the cursor.
    void InsertField(int item, int entry);
    // Selects the item of the field under the cursor (after a preview click).
    void SyncListsToCursor();
    // The screen's number: the two hexadecimal digits of its block's name.
    int ScreenNumber(int screen) const;
    // Applies the edits to the blocks and the view (OK and the apply answer);
    // FALSE when a phone-number screen holds a byte the relay cannot show.
    BOOL ApplyEdits();

protected:
    DECLARE_MESSAGE_MAP()

private:
    void SetGeometry();
    void LoadScreens();
    void CollectItemSources();
    void FillItemList();
    void FillFieldList(int item);
    void UpdateScreenControls();
    void AdvanceCursor(int cells);
    void PrepareWrite(int cells);
    hmi::CompareCounter CompareCounters() const;
    CItemBase* ItemBlock(int item) const;
    void DrawGlyph16(CDC* pDC, const BYTE* glyph, int x, int y, int w, int h, bool previewCell);
    void DrawCursorBar(CDC* pDC);
};

} // namespace fbd
