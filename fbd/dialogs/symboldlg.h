// CSymbolDlg: the Symbol window of the diagram editor (template 259), a
// modeless window of the view. A two-column grid lists every block of the
// diagram (split points left out) with its name and its symbol (the block's
// label); a double click on a symbol cell edits it in place, OK writes the
// symbols back into the blocks' labels.
#pragma once
#include "platform/gui/dialog.h"
#include "platform/gui/flexgrid.h"

class CBlockList;

class CSymbolDlg : public CDialog {
public:
    enum { IDD = 259, IDC_EDIT = 1003, IDC_GRID = 1116, IDC_CLOSE = 1338 };

    // `blocks`: the diagram's blocks the grid lists and OK labels;
    // `diagramWindow`: the window repainted after OK. Both are handed by the
    // view that opens it; without blocks the grid stays empty.
    explicit CSymbolDlg(CBlockList* blocks = nullptr, CWnd* diagramWindow = nullptr, CWnd* pParent = nullptr);

    BOOL Create(CWnd* pParent = nullptr) { return CDialog::Create(IDD, pParent); }

    CEdit m_Edit;
    CMSFlexGrid m_Grid;
    int m_nEditRow = -1;
    int m_nEditCol = -1;
    int m_bModified = 0;
    int m_bEditing = 0;
    CString m_strEditStart;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnClose() override;
    void OnEditChange();
    void OnCloseButton();
    void OnGridDblClick();
    // Ends an open in-place edit: the edit's text goes into its cell.
    void OnGridEndEdit();

    // Screen resolution, read once for the whole program.
    static int TwipsToPixels(long twips, bool horizontal);
    static long PixelsToTwips(int pixels, bool horizontal);

protected:
    DECLARE_MESSAGE_MAP()

private:
    CBlockList* m_pBlocks;
    CWnd* m_pDiagramWnd;
};
