// The value slider of a high-speed input block: 0 to 1000, written into the
// block and into the view's value of that high-speed input.
#include "fbd/view/simpanels.h"

#include "fbd/model/blocks.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/view/vorlopcview.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CValueSliderDlg, CDialog)
    ON_EN_CHANGE(CValueSliderDlg::IDC_VALUE, &CValueSliderDlg::OnValueChanged)
END_MESSAGE_MAP()

BOOL CValueSliderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Field.SubclassDlgItem(IDC_VALUE, this);
    m_Slider.SubclassDlgItem(IDC_SLIDER, this);
    m_Spin.SubclassDlgItem(IDC_SPIN, this);
    return TRUE;
}

namespace {
constexpr int kLargestValue = 1000;
} // namespace

void CValueSliderDlg::SetupRange()
{
    m_Field.SetFormat(NumberFormat::Whole(0, kLargestValue));
    SetDlgItemText(IDC_RANGE_END, "1000");
    m_Slider.SetRange(0, kLargestValue);
    m_Spin.SetRange(0, kLargestValue);
    m_nPosition = std::clamp(int(m_fValue), 0, kLargestValue);
    Refresh();
}

void CValueSliderDlg::Refresh()
{
    m_Slider.SetPos(m_nPosition);
    m_Spin.SetPos(m_nPosition & 0xFFFF);
    m_fValue = float(m_nPosition);
    CString text;
    text.Format("%d", m_nPosition);
    ++m_nStoring; // the field's change does not store again
    m_Field.SetWindowText(text);
    --m_nStoring;
    m_Field.SetSel(0, -1);
}

void CValueSliderDlg::StoreValue()
{
    if (!m_pView)
        return;
    // The value is the diagram's own (the block keeps it in the file).
    {
        CDiagramModel& diagram = m_pView->Diagram();
        auto lock = diagram.LockDiagram();
        auto* hs = dynamic_cast<CHSInput*>(diagram.m_BlockList.GetAt(m_nBlockIndex));
        if (!hs)
            return;
        const int n = SimOperandNumber(hs->m_strName);
        hs->m_nValue = int(m_fValue);
        hs->BuildValueText();
        if (n >= 1 && n <= CDiagramModel::HS_INPUTS) {
            diagram.m_anHSValue[n] = int(m_fValue);
            diagram.RunValues().TakeHighSpeedInputAsOwn(diagram, n);
        }
    }
    // The high-speed input settings window shows the same values.
    m_pView->ToolWindows().ShowHSInputValues(m_pView->Diagram().m_anHSValue[1], m_pView->Diagram().m_anHSValue[2]);
    m_pView->Invalidate(FALSE);
}

void CValueSliderDlg::OnValueChanged()
{
    if (m_nStoring || !m_Field.GetSafeHwnd())
        return;
    // Only a whole value reaches the simulation; the field types no other.
    const std::optional<long> v = m_Field.Value();
    if (!v)
        return;
    m_fValue = float(*v);
    m_nPosition = int(*v);
    m_Slider.SetPos(m_nPosition);
    m_Spin.SetPos(m_nPosition & 0xFFFF);
    StoreValue();
}

void CValueSliderDlg::OnHScroll(UINT code, UINT, CScrollBar* bar)
{
    if (!bar || bar->GetDlgCtrlID() != IDC_SLIDER)
        return;
    if (code == TB_PAGEUP)
        m_nPosition = std::max(0, m_nPosition - 100);
    else if (code == TB_PAGEDOWN)
        m_nPosition = std::min(kLargestValue, m_nPosition + 100);
    else if (code == TB_THUMBTRACK)
        m_nPosition = m_Slider.GetPos();
    else
        return;
    Refresh();
    StoreValue();
}

void CValueSliderDlg::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    if (!bar || bar->GetDlgCtrlID() != IDC_SPIN || code != SB_THUMBPOSITION)
        return;
    m_nPosition = std::clamp(m_Spin.GetPos(), 0, kLargestValue);
    Refresh();
    StoreValue();
}

BOOL CValueSliderDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
