// The replace window: replaces an operand in the ladder cells, one cell at
// a time (Replace) or every cell from the cursor on (Replace all), keeping
// contacts and coils where they may stand and never making a second coil
// of one function block. A modeless tool window of the view, which owns it.
#pragma once
#include "platform/gui/dialog.h"
#include "ladder/view/operandsearch.h"
#include "ladder/view/searchtarget.h"

class CReplaceDlg : public CDialog {
public:
    explicit CReplaceDlg(CWnd* pParent = nullptr);

    // The program and window searched (the view that shows the window).
    void SetTarget(CLadderSearchTarget* target) { m_pTarget = target; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;     // Replace
    void OnCancel() override; // hides the window
    void OnReplaceAll();

    CLadderSearchTarget* m_pTarget = nullptr;
    int m_nFoundPos = -1; // text-grid position of the cell found last
    int m_nScope = 1;     // 0 upward, 1 downward, 2 the whole program
    CString m_strSearch;
    CString m_strReplace;

    // What the common step did with a found cell.
    enum CellResult { CELL_WRITTEN, CELL_SKIPPED, CELL_ENDED };

protected:
    // The two texts prepared and checked; FALSE after the refusal message.
    BOOL PrepareTexts(CString& search, CString& replacement, bool forAll);
    // The next cell holding `search` from the cursor in one scope; moves the
    // cursor there and remembers the found position.
    BOOL FindNextReplace(const CString& search, int scope);
    // The next cell from a cell in the search direction (Replace all).
    BOOL FindPast(const CString& search, const LadderCellPos& from, bool downward);
    void Found(const LadderCellPos& pos);
    CellResult ReplaceFoundCell(const CString& search, const CString& replacement);
    // Moves the cursor past the found cell in the search direction.
    void StepPastFound(bool downward);

    LadderCellPos m_Found;

    DECLARE_MESSAGE_MAP()
};
