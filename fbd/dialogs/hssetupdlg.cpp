/*
 * Lets the user change the two high-speed input values of a diagram. The button and the key
 * handler both end in OnApply, which takes the fields, updates the diagram's value table, its
 * matching blocks and its run values under one lock, and then repaints the diagram window.
 */
#include "fbd/dialogs/hssetupdlg.h"
#include "shell/simpanels/hsinputsetup.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/dialogs/operanddlgres.h"

BEGIN_MESSAGE_MAP(CHSInputSetupDlg, CDialog)
    ON_BN_CLICKED(IDC_HS_APPLY, &CHSInputSetupDlg::OnApply)
END_MESSAGE_MAP()

CHSInputSetupDlg::CHSInputSetupDlg(CWnd* pParent) : CDialog(IDD_HS_SETUP, pParent) {}

void CHSInputSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_HSInputValues(pDX, m_Fields, m_nValue1, m_nValue2, 1);
}

void CHSInputSetupDlg::OnApply()
{
    if (!TakeHSInputValues(this) || !m_pDiagram)
        return;
    // The values set here are the diagram's own (its 1 kHz input blocks keep
    // them in the file).
    {
        auto lock = m_pDiagram->LockDiagram();
        m_pDiagram->m_anHSValue[1] = m_nValue1;
        m_pDiagram->m_anHSValue[2] = m_nValue2;
        for (CItemBase* block : m_pDiagram->m_BlockList.m_List) {
            // The list may hold null entries, and the cast below is valid only for this block
            // type.
            if (!block || block->m_nType != BT_HSINPUT)
                continue;
            auto* hs = static_cast<CHSInput*>(block);
            hs->m_nValue = hs->m_strName.Right(1) == "1" ? m_nValue1 : m_nValue2;
            hs->BuildValueText();
        }
        for (int n = 1; n <= CDiagramModel::HS_INPUTS; ++n)
            m_pDiagram->RunValues().TakeHighSpeedInputAsOwn(*m_pDiagram, n);
    }
    // Repainting waits until the lock is released, and is skipped when the window does not exist.
    if (m_pDiagramWnd && m_pDiagramWnd->GetSafeHwnd())
        m_pDiagramWnd->Invalidate(FALSE);
}

BOOL CHSInputSetupDlg::PreTranslateMessage(MSG* pMsg)
{
    if (HSInputSetupKey(this, pMsg, IDC_HS_APPLY, [this] { OnApply(); }))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
