// The data register page.
#include "ladder/editors/drpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"

namespace {
// A register holds a 16-bit value, signed or not by the program's setting,
// typed in five decimal or four hexadecimal digits.
constexpr int kHighestUnsigned = 65535, kSignBit = 0x8000, kWordValues = 0x10000;
constexpr int kDecimalDigits = 5, kHexDigits = 4;
} // namespace

CString RegisterHexText(int value)
{
    CString t;
    // The mask drops the sign-extended upper half: -2 becomes FFFE, where the bare int would print
    // as FFFFFFFE.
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
    m_Fields.push_back(f);
}

BOOL CDRPage::OnInitDialog()
{
    CValueFieldPage::OnInitDialog();
    FillNumberList();
    // The hexadecimal edit takes 0 to FFFF whatever the program's setting; OnHexChange gives the
    // value its sign.
    NumberField(IDC_DR_HEX, NumberFormat::Hexadecimal(0, kHighestUnsigned, kHexDigits));
    return TRUE;
}

NumberFormat CDRPage::ConstantFormat(int) const
{
    return Signed() ? kConstantFormat : NumberFormat::Whole(0, kHighestUnsigned, kDecimalDigits);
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
    // A high nibble of 0 or 1 marks a constant; anything above is an operand, for which the
    // hexadecimal edit shows 0000 and is disabled.
    const bool constant = (r[REC_DR_VALUE] >> 4) <= 1;
    // Setting the text raises EN_CHANGE at once, so the flag must be up. LoadRecord calls this
    // with it already up and needs it to stay so, hence the old state is restored rather than
    // cleared.
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(IDC_DR_HEX), constant ? RegisterHexText(ConstantOfValue(r + REC_DR_VALUE)) : CString("0000"));
    m_bShowing = showing;
    GetDlgItem(int(IDC_DR_HEX))->EnableWindow(constant);
}

void CDRPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    LockValues();
    GetDlgItem(int(IDC_DR_HEX))->EnableWindow(FALSE);
    if (m_pView) {
        CString t;
        t.Format("%.5d", int(m_pView->LiveValues().DR[LiveNumber()][0]));
        SetConstantText(0, t);
    }
}

void CDRPage::StoreTyped(int value, bool fromHex)
{
    // Both callers have checked that the record exists and holds a constant, and that m_bShowing
    // is down, so it can simply be cleared at the end.
    BYTE* v = ValueBytes(0);
    StoreConstant(value, v);
    CString t;
    if (fromHex)
        t.Format("%.5d", value);
    else
        t = RegisterHexText(value);
    m_bShowing = true;
    SetDlgItemText(int(fromHex ? IDC_DR_DECIMAL : IDC_DR_HEX), t);
    m_bShowing = false;
}

void CDRPage::OnValueConstantChange(int)
{
    // The text the other field is given while a value is stored or shown
    // is no typing.
    const BYTE* v = ValueBytes(0);
    if (m_bShowing || !v || (v[0] >> 4) > 1)
        return;
    if (const std::optional<long> value = TypedValue(IDC_DR_DECIMAL))
        StoreTyped(int(*value), false);
}

void CDRPage::OnHexChange()
{
    const BYTE* v = ValueBytes(0);
    if (m_bShowing || !v || (v[0] >> 4) > 1)
        return;
    const std::optional<long> typed = TypedValue(IDC_DR_HEX);
    if (!typed)
        return;
    // In signed programs the upper half is negative: FFFE is 65534, less 65536 gives -2, which
    // StoreTyped shows as -00002.
    int value = int(*typed);
    if (Signed() && value >= kSignBit)
        value -= kWordValues;
    StoreTyped(value, true);
}

BOOL CDRPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A nonzero lParam means a control sent this; menu and accelerator commands carry 0.
    if (lParam != 0 && LOWORD(DWORD(wParam)) == IDC_DR_HEX && HIWORD(DWORD(wParam)) == EN_CHANGE) {
        OnHexChange();
        return TRUE;
    }
    return CValueFieldPage::OnCommand(wParam, lParam);
}
