// The Find window of the diagram editor (template 258): finds a block by its
// name (compared without regard to letter case) or by its label, walking the
// blocks in order of their height on the diagram, down or up, selecting and
// scrolling to each hit.
#pragma once
#include "fbd/dialogs/msgdlg.h"
#include "platform/gui/platform_gui.h"

#include <deque>
#include <memory>

class CVorloPCView;

class CFindBlockDlg : public CDialog {
public:
    explicit CFindBlockDlg(CWnd* pParent = nullptr);
    ~CFindBlockDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnByName();
    void OnByLabel();
    void OnUp();
    void OnDown();
    void OnFindNext();

    CString NameText;
    CString LabelText;
    CVorloPCView* View = nullptr;
    std::deque<int> Order;  // block indices sorted by y
    int Forward = 1;        // 1 searches down the order, 0 up
    int Mode = 0;           // 0 by name, 1 by label
    int Current = -1;       // position of the last hit
    std::unique_ptr<CMessageDlg> MessageWindow;

protected:
    DECLARE_MESSAGE_MAP()
};
