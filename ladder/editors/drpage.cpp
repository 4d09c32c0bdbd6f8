// The data register page.
#include "ladder/editors/drpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "platform/core/hexdigit.h"
#include "ladder/editors/ladderpagehost.h"

#include <string>

namespace {
// A register holds a 16-bit value, signed or not by the program's setting.
constexpr int kLowestSigned = -32768, kHighestSigned = 32767, kHighestUnsigned = 65535;
} // namespace

CString RegisterHexText(int value)
{
    CString t;
    t.Format("%.4X", unsigned(value) & 0xFFFFu);
    return t;
}

CDRPage::CDRPage() : CValueFieldPage(IDD_PAGE_DR, LK_DR)
{
    ValueField f;
    f.kindId = IDC_DR_KIND;
    f.numberId = IDC_DR_NUMBER;
    f.constId = IDC_DR_DECIMAL;
    f.offset = 1;
    f.combo = &m_Kind;
    f.constant = &m_Decimal;
    m_Fields.push_back(f);
}

BOOL CDRPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    m_Hex.m_rule.SetMask("####");
    return TRUE;
}

void CDRPage::DoDataExchange(CDataExchange* pDX)
{
    CValueFieldPage::DoDataExchange(pDX);
    if (!m_Hex.GetSafeHwnd())
        DDX_Control(pDX, int(IDC_DR_HEX), m_Hex);
}

bool CDRPage::Signed() const
{
    return m_pView && m_pView->Program().SignedData == 1;
}

void CDRPage::FillFields()
{
    const BYTE* r = CurrentRecord();
    if (!r)
        return;
    ShowValue(0);
    const bool constant = (r[REC_DR_VALUE] >> 4) <= 1;
    const bool showing = m_bShowing;
    m_bShowing = true;
    m_Hex.SetText(constant ? RegisterHexText(ConstantOfValue(r + REC_DR_VALUE)) : CString("0000"));
    m_bShowing = showing;
    m_Hex.EnableWindow(constant);
}

void CDRPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    LockValues();
    m_Hex.EnableWindow(FALSE);
    if (m_pView) {
        CString t;
        t.Format("%.5d", int(m_pView->LiveValues().DR[LiveNumber()][0]));
        SetConstantText(0, t);
    }
}

void CDRPage::StoreTyped(int value, bool fromHex)
{
    BYTE* v = ValueBytes(0);
    const int low = Signed() ? kLowestSigned : 0, high = Signed() ? kHighestSigned : kHighestUnsigned;
    CString t;
    m_bShowing = true;
    if (value < low || value > high) {
        t.Format("%.5d", ConstantOfValue(v));
        m_Decimal.SetText(t);
    } else {
        StoreConstant(value, v);
        if (fromHex) {
            t.Format("%.5d", value);
            m_Decimal.SetText(t);
        } else {
            m_Hex.SetText(RegisterHexText(value));
        }
    }
    m_bShowing = false;
}

void CDRPage::OnValueConstantChange(int)
{
    const BYTE* v = ValueBytes(0);
    if (!v || (v[0] >> 4) > 1)
        return;
    long value = 0;
    if (TypeConstant(IDC_DR_DECIMAL, Signed() ? kLowestSigned : 0, Signed() ? kHighestSigned : kHighestUnsigned, value))
        StoreTyped(int(value), false);
}

void CDRPage::OnHexChange()
{
    const BYTE* v = ValueBytes(0);
    if (!v || m_bShowing || (v[0] >> 4) > 1)
        return;
    int value = 0;
    for (char c : std::string(m_Hex.GetText().GetString())) {
        const int d = HexDigitValue(c);
        if (d >= 0)
            value = 16 * value + d;
    }
    if (Signed() && value > 0x7FFF)
        value -= 0x10000;
    StoreTyped(value, true);
}

BOOL CDRPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0 && LOWORD(DWORD(wParam)) == IDC_DR_HEX && HIWORD(DWORD(wParam)) == EN_CHANGE) {
        OnHexChange();
        return TRUE;
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}
