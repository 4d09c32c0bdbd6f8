// CLineEditWnd: a single-line edit control (a CEdit over a Qt line edit) whose
// text only changes through its handlers. Every way text gets into the control reaches a virtual handler first:
// typed keys arrive as OnKeyDown and OnChar (the characters in the code page,
// byte by byte), the clipboard commands of keys and context menu as OnCut,
// OnCopy, OnPaste and OnClear, a text set from outside (SetWindowText,
// SetDlgItemText) as OnTextSet, and leaving the field as OnKillFocus. A
// handler that does not take its input passes it on with the Plain...
// operations, which edit as the plain control does. Drag-and-drop and the
// middle-button paste are off, so nothing goes around the handlers.
//
// Positions and lengths are in bytes of the code page, as the callers count.
#pragma once
#include "platform/gui/controls.h"

class QKeyEvent;

class CLineEditWnd : public CEdit {
public:
    CLineEditWnd();
    ~CLineEditWnd() override;

    // Creates the control as a child of pParentWnd.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Takes over an existing line edit (a control of a dialog template; data
    // exchange and SubclassDlgItem come here too).
    BOOL SubclassWindow(HWND hWnd) override;
    BOOL SubclassWidget(QWidget* pWidget);

    // The text and the selection.
    CString GetEditText() const;
    // Sets the text as it stands, without OnTextSet; the caret goes to the end.
    void SetEditTextRaw(const CString& text);
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Selects start..end (clamped) and scrolls the caret into view; a start of
    // -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
    // Gives the focus back to the control once the current event is done
    // (from inside a focus change, where an immediate one would be lost).
    void TakeFocusLater();

    // The plain control's own processing.
    void PlainChar(UINT nChar);
    void PlainKeyDown(UINT nKey);
    void PlainPaste();
    void PlainCopy();
    void PlainCut();
    void PlainClear();
    // The plain text on the desktop clipboard, in the code page (what a paste
    // would insert).
    static CString ClipboardText();
    BOOL IsReadOnly() const;

    // The clipboard commands; the defaults are the plain processing.
    virtual void OnCut() { PlainCut(); }
    virtual void OnCopy() { PlainCopy(); }
    virtual void OnPaste() { PlainPaste(); }
    virtual void OnClear() { PlainClear(); }
    // A text set from outside; the default keeps it.
    virtual void OnTextSet(const CString&) {}

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override { (void)nRepCnt; (void)nFlags; PlainKeyDown(nChar); }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override { (void)nRepCnt; (void)nFlags; PlainChar(nChar); }

    bool HandleQtEvent(QObject* obj, QEvent* e) override;
    // The clipboard messages sent in code reach the handlers as well.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetUp();
    void KeyPress(QKeyEvent* ke);
    void ShowContextMenu(int x, int y);
    class Guard;

    void TextChanged(const CString& text);

    CString m_pending;                  // the first bytes of a character typed byte by byte
    QKeyEvent* m_pCurrentKey = nullptr; // the key being handled, for its plain processing
    int m_nInternal = 0;                // > 0 while the control changes its own text
};
