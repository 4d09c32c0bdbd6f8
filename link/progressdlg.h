// CTransferProgressDlg (template 755): the modeless window the program readers
// and writers show while a program moves between the PC and the relay: a bar
// and one line naming the phase ("Read Blocks", "Write Q Coils", ...). The view
// creates it with itself and keeps it for its lifetime.
#pragma once
#include "platform/gui/dialog.h"

class CTransferProgressDlg : public CDialog {
public:
    explicit CTransferProgressDlg(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

    // What the transfers do: bring the window up over the lower part of
    // `view` (a third across, a fifth up from the bottom) or to the front,
    // name the phase (a resource string id) and set the bar's range.
    void ShowPhase(CWnd* view, UINT phaseTextId, int rangeLow, int rangeHigh);
    void SetStep(int position);

    CString m_strCaption; // control 1281
    CProgressCtrl m_Progress; // control 1282
};
