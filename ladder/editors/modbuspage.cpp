// The Modbus page.
#include "ladder/editors/modbuspage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "platform/core/bytecodec.h"
#include "platform/core/hexdigit.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

namespace {
// The mode descriptions and the constant address text of mode 3 have ids of
// their own: 61699 is the shell's save question in this library.
constexpr UINT IDS_MU_MODE1 = 64910; // .. 64914
constexpr UINT IDS_MU_MODE3_CONSTANT = 64915;

// The explanation strings by mode (1-5): 1323, then 1309 and 1317 in the
// register form and in the constant form (0: empty text). The constant
// address of mode 3 is told by a string of its own.
struct Explanation {
    // The two data texts and registerAddress are format strings that ShowExplanations fills with
    // register numbers; first and constantAddress are loaded as they stand.
    UINT first, registerAddress, constantAddress, registerData, constantData;
};
// Indexed by mode - 1. A 0 leaves the second text empty and must not reach LoadText.
const Explanation kExplanations[5] = {
    {61757, 61758, 61756, 61759, 61769},
    {61762, 61760, 0, 61761, 61761},
    {61762, 61758, IDS_MU_MODE3_CONSTANT, 61764, 61761},
    {61757, 61765, 61763, 61766, 61770},
    {61762, 61767, 0, 61768, 61771},
};
} // namespace

// Valid for the constant form only. The bytes 0x06, 0x55, 0x35 give 65535; the mask drops the high
// half of the first byte, which marks the form and is no digit.
int ModbusAddress(const BYTE* r)
{
    return (r[REC_MU_VALUE] & 0x0F) * 10000 + BcdToInt(r[REC_MU_VALUE + 1]) * 100 + BcdToInt(r[REC_MU_VALUE + 2]);
}

// One hundreds digit and a BCD pair: 1 and 0x27 give 127.
int ModbusId(const BYTE* r)
{
    return (r[REC_MU_SLAVE_HUNDREDS] & 0x0F) * 100 + BcdToInt(r[REC_MU_SLAVE]);
}

BEGIN_MESSAGE_MAP(CMUPage, CElementPage)
    ON_EN_CHANGE(IDC_MU_ADDRESS, &CMUPage::OnAddressChange)
    ON_EN_CHANGE(IDC_MU_ID, &CMUPage::OnIdChange)
    ON_BN_CLICKED(IDC_MU_CONSTANT, &CMUPage::OnConstantForm)
    ON_BN_CLICKED(IDC_MU_REGISTERS, &CMUPage::OnRegisterForm)
    ON_CBN_SELCHANGE(IDC_MU_ADDRESS_DR, &CMUPage::OnAddressRegister)
    ON_CBN_SELCHANGE(IDC_MU_DATA_DR, &CMUPage::OnDataRegister)
    ON_CBN_SELCHANGE(IDC_MU_MODE, &CMUPage::OnModeChange)
END_MESSAGE_MAP()

void CMUPage::DoDataExchange(CDataExchange* pDX)
{
    CElementPage::DoDataExchange(pDX);
    // The value is the button's position in its group: 0 for the constant form, 1 for the register
    // form.
    DDX_Radio(pDX, int(IDC_MU_CONSTANT), m_nAddressForm);
}

BOOL CMUPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    // Entries are hexadecimal from 01 without gaps, so a list index is always the register number
    // less one.
    auto fill = [this](UINT id, int last) {
        auto* list = static_cast<CComboBox*>(GetDlgItem(int(id)));
        for (int n = 1; n <= last; ++n) {
            CString t;
            t.Format("%.2X", n);
            list->AddString(t);
        }
    };
    fill(IDC_MU_DATA_DR, 240);
    // One short of the data list, because the address text is given the chosen register and the
    // one after it; 239 still leaves 240 as its partner.
    fill(IDC_MU_ADDRESS_DR, 239);
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_MODE)));
    for (int m = 1; m <= 5; ++m) {
        CString t;
        t.Format("%d", m);
        modes->AddString(t);
    }
    constexpr long kLastAddress = 0xFFFF, kLastSlave = 0x7F;
    constexpr int kAddressDigits = 4, kSlaveDigits = 2;
    NumberField(IDC_MU_ADDRESS, NumberFormat::Hexadecimal(0, kLastAddress, kAddressDigits));
    NumberField(IDC_MU_ID, NumberFormat::Hexadecimal(0, kLastSlave, kSlaveDigits));
    // Setting an edit's text sends EN_CHANGE. With the flag up TypedValue yields nothing, so these
    // zeros are not written into the record.
    m_bShowing = true;
    SetDlgItemText(int(IDC_MU_ADDRESS), "0000");
    SetDlgItemText(int(IDC_MU_ID), "00");
    m_bShowing = false;
    return TRUE;
}

// Reads m_nAddressForm, so FillFields has to set that first. An unknown mode shows only the
// general first text and blanks the others.
void CMUPage::ShowExplanations(const BYTE* r)
{
    const int mode = r[REC_MODE] >> 4;
    const bool registers = m_nAddressForm == 1;
    const bool known = mode >= 1 && mode <= 5;
    CString first, second, third;
    if (known) {
        const Explanation& e = kExplanations[mode - 1];
        first = LoadText(e.first);
        const UINT addressText = registers ? e.registerAddress : e.constantAddress;
        if (addressText) {
            if (registers)
                second.Format(addressText, r[REC_MU_VALUE + 1], r[REC_MU_VALUE + 1] + 1);
            else
                second = LoadText(addressText);
        }
        third.Format(registers ? e.registerData : e.constantData, r[REC_MU_REGISTER]);
    } else {
        first = LoadText(61762);
    }
    SetDlgItemText(int(IDC_MU_TEXT1), first);
    SetDlgItemText(int(IDC_MU_TEXT2), second);
    SetDlgItemText(int(IDC_MU_TEXT3), known ? third : CString(" "));
}

void CMUPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int mode = r[REC_MODE] >> 4;
    static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_MODE)))->SetCurSel(mode >= 1 && mode <= 5 ? mode - 1 : -1);
    SetDlgItemText(int(IDC_MU_MODE_TEXT), mode >= 1 && mode <= 5 ? LoadText(IDS_MU_MODE1 + UINT(mode - 1)) : CString());
    // A nonzero high half of the first value byte means that the address comes from a register.
    m_nAddressForm = (r[REC_MU_VALUE] >> 4) != 0 ? 1 : 0;
    CString address, id;
    auto* addressList = static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_ADDRESS_DR)));
    CWnd* addressEdit = GetDlgItem(int(IDC_MU_ADDRESS));
    if (m_nAddressForm == 0) {
        addressEdit->EnableWindow(TRUE);
        addressList->EnableWindow(FALSE);
        // Stored as decimal digits but shown in hexadecimal: the bytes 0x01, 0x02, 0x03 are
        // address 10203, shown as "27DB".
        address.Format("%.4X", ModbusAddress(r));
    } else {
        addressEdit->EnableWindow(FALSE);
        addressList->EnableWindow(TRUE);
        // Here the second byte is a plain binary register number, not BCD. A number outside 1 to
        // 239 leaves the list without a selection.
        addressList->SetCurSel(r[REC_MU_VALUE + 1] >= 1 && r[REC_MU_VALUE + 1] <= 239 ? r[REC_MU_VALUE + 1] - 1 : -1);
    }
    ShowExplanations(r);
    id.Format("%.2X", ModbusId(r));
    auto* dataList = static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_DATA_DR)));
    dataList->SetCurSel(r[REC_MU_REGISTER] >= 1 && r[REC_MU_REGISTER] <= 240 ? r[REC_MU_REGISTER] - 1 : -1);
    if (IsLive()) {
        // The element's current values: the second in the address field,
        // the first in the ID field (which holds two digits).
        const std::int32_t* v = m_pView->LiveValues().MU[LiveNumber()];
        // The masks cut the 32-bit values to the width of the fields; -1 would show as "FFFF" here
        // and "FF" in the ID field.
        address.Format("%.4X", unsigned(v[1]) & 0xFFFFu);
        id.Format("%.2X", unsigned(v[0]) & 0xFFu);
    }
    // Passes m_nAddressForm on to the radio buttons.
    UpdateData(FALSE);
    SetDlgItemText(int(IDC_MU_ADDRESS), address);
    SetDlgItemText(int(IDC_MU_ID), id);
}

void CMUPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    for (UINT id : {IDC_MU_MODE, IDC_MU_ID, IDC_MU_ADDRESS, IDC_MU_ADDRESS_DR, IDC_MU_DATA_DR, IDC_MU_CONSTANT, IDC_MU_REGISTERS})
        GetDlgItem(int(id))->EnableWindow(FALSE);
}

// Typing AFC8 gives 45000, stored as 4, 0x50, 0x00. The largest address, 65535, puts 6 in the
// first byte, so its high half stays 0 and the record stays in the constant form. There is no
// reload, which would rewrite the text during typing.
void CMUPage::OnAddressChange()
{
    BYTE* r = CurrentRecord();
    const std::optional<long> typed = TypedValue(IDC_MU_ADDRESS);
    if (!r || !typed)
        return;
    // The address in decimal digits: the ten-thousands, then two BCD pairs.
    constexpr int kPair = 100, kFourDigits = 10000;
    const int v = int(*typed);
    r[REC_MU_VALUE] = BYTE(v / kFourDigits);
    r[REC_MU_VALUE + 1] = ToBcd(v % kFourDigits / kPair);
    r[REC_MU_VALUE + 2] = ToBcd(v % kPair);
}

void CMUPage::OnIdChange()
{
    BYTE* r = CurrentRecord();
    const std::optional<long> typed = TypedValue(IDC_MU_ID);
    if (!r || !typed)
        return;
    constexpr int kPair = 100;
    const int v = int(*typed);
    // The field ends at 7F, so the hundreds are 0 or 1: 7F is 127, stored as 1 and 0x27.
    r[REC_MU_SLAVE_HUNDREDS] = BYTE(v / kPair);
    r[REC_MU_SLAVE] = ToBcd(v % kPair);
}

void CMUPage::OnConstantForm()
{
    BYTE* r = CurrentRecord();
    if (m_bShowing || !r)
        return;
    // All three bytes are reset to address 1, since a binary register number left in the second
    // byte would be read as two address digits.
    r[REC_MU_VALUE] = 0;
    r[REC_MU_VALUE + 1] = 0;
    r[REC_MU_VALUE + 2] = 1;
    LoadRecord(m_nNumberIndex);
}

void CMUPage::OnRegisterForm()
{
    BYTE* r = CurrentRecord();
    if (m_bShowing || !r)
        return;
    // The high half set here is what FillFields tests for the register form; the second byte
    // starts at register 1.
    r[REC_MU_VALUE] = 0x80;
    r[REC_MU_VALUE + 1] = 1;
    r[REC_MU_VALUE + 2] = 0;
    LoadRecord(m_nNumberIndex);
    // Focus comes after the reload, because FillFields enables this list only in the register
    // form.
    GetDlgItem(int(IDC_MU_ADDRESS_DR))->SetFocus();
}

void CMUPage::OnAddressRegister()
{
    BYTE* r = CurrentRecord();
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_ADDRESS_DR)))->GetCurSel();
    if (m_bShowing || !r || e < 0)
        return;
    // Stored in binary: entry 16, shown as "11", gives 17. The list is enabled only in the
    // register form, so no BCD address digits are overwritten.
    r[REC_MU_VALUE + 1] = BYTE(e + 1);
    LoadRecord(m_nNumberIndex);
}

void CMUPage::OnDataRegister()
{
    BYTE* r = CurrentRecord();
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_DATA_DR)))->GetCurSel();
    if (m_bShowing || !r || e < 0)
        return;
    r[REC_MU_REGISTER] = BYTE(e + 1);
    // The reload renews the third text, which is given this register's number.
    LoadRecord(m_nNumberIndex);
}

void CMUPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_MU_MODE)))->GetCurSel();
    if (m_bShowing || !r || e < 0)
        return;
    // On this page the mode is in the high half of the byte: choosing mode 3 turns 0x10 into 0x30.
    r[REC_MODE] = BYTE((e + 1) << 4 | (r[REC_MODE] & 0x0F));
    LoadRecord(m_nNumberIndex);
}

// Takes hex digits typed while one of the two register lists has the focus; other keys, and digits
// the list does not take, go on to the base class.
BOOL CMUPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && HexKeyValue(unsigned(pMsg->wParam)) >= 0) {
        const struct {
            // The limits must match the lengths of the lists filled in OnInitDialog: 0xEF is 239
            // and 0xF0 is 240.
            UINT id;
            int limit;
            void (CMUPage::*changed)();
        } lists[] = {{IDC_MU_ADDRESS_DR, 0xEF, &CMUPage::OnAddressRegister}, {IDC_MU_DATA_DR, 0xF0, &CMUPage::OnDataRegister}};
        for (const auto& l : lists) {
            auto* list = static_cast<CComboBox*>(GetDlgItem(int(l.id)));
            if (list && pMsg->hwnd == list->GetSafeHwnd()) {
                // A selection set by code sends no CBN_SELCHANGE, so the list's handler is called
                // directly to store the number. If the selection did not change, it stores the
                // same number again.
                if (TypeHexIntoList(list, int(pMsg->wParam), l.limit, m_nListKey)) {
                    (this->*l.changed)();
                    return TRUE;
                }
                break;
            }
        }
    }
    return CElementPage::PreTranslateMessage(pMsg);
}
