// The high-speed input settings window: a modeless window of the view in
// which the two 1 kHz inputs get the values the simulation delivers.
#pragma once
#include "controls/numberfield.h"
#include "platform/gui/dialog.h"

class CDiagramModel;

class CHSInputSetupDlg : public CDialog {
public:
    explicit CHSInputSetupDlg(CWnd* pParent = nullptr);

    BOOL Create(CWnd* pParentWnd = nullptr) { return CDialog::Create(m_nIDTemplate, pParentWnd); }
    // Takes both values (1 to 1000; a half-typed one is refused) and,
    // when both pass, hands them to the view's high-speed table and to every
    // 1 kHz input block: those whose name ends in "1" take the first value,
    // the others the second.
    void OnApply();

    int m_nValue1 = 1;
    int m_nValue2 = 1;
    // The diagram whose high-speed values and 1 kHz input blocks it sets, and
    // the window that shows it, repainted after a change;
    // both set by the view before it shows the window.
    CDiagramModel* m_pDiagram = nullptr;
    CWnd* m_pDiagramWnd = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Escape does not close the window; Enter applies.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    CNumberFieldSet m_Fields;
};
