/*
 * Edits a Modbus request by keeping the settings in members and redrawing the controls from them
 * after a change. Button clicks and list choices update a member, then RefreshModbusFields shows
 * the fields, locks them where needed and picks the explanation lines. The register number
 * m_nAddressReg decides where the address comes from: 0 means the constant, and the radio state is
 * derived from it. The two edit fields write their members as the user types, and OK closes once
 * the shared number check passes.
 */
#include "fbd/dialogs/mudlg.h"
#include "platform/core/hexdigit.h"
#include "fbd/model/blocktext.h"

#include <initializer_list>

namespace {
// An explanation line: a resource text and the numbers it shows.
enum ExplainArgs { NONE, ADDR, ADDR_PAIR, DATA, EMPTY, BLANK };
// The args value must match the placeholders of both the resource text and the fallback, since it
// decides how many numbers are passed to Format.
struct Explanation {
    UINT id;
    ExplainArgs args;
    const char* fallback;
};

// Per mode 1 to 5: the address line (address from a register, constant
// address), then the data line (the same two cases).
const Explanation kAddressLines[CMUDlg::MODES][2] = {
    {{61758, ADDR_PAIR, "Register address from DR%.2X, DR%.2X"}, {61756, NONE, "Register address: the constant above"}},
    {{61760, ADDR_PAIR, "Register address from DR%.2X, count from DR%.2X"}, {0, EMPTY, ""}},
    {{61758, ADDR_PAIR, "Register address from DR%.2X, DR%.2X"}, {62417, NONE, "Mode 2"}},
    {{61765, ADDR_PAIR, "Coil address from DR%.2X, count from DR%.2X"}, {61763, NONE, "Coil address: the constant above"}},
    {{61767, ADDR, "Coil address from DR%.2X"}, {0, EMPTY, ""}},
};
const Explanation kDataLines[CMUDlg::MODES][2] = {
    {{61759, DATA, "Data read into DR%.2X and on"}, {61769, DATA, "Data read into DR%.2X"}},
    {{61761, DATA, "Data written from DR%.2X"}, {61761, DATA, "Data written from DR%.2X"}},
    {{61764, DATA, "Data written from DR%.2X and on"}, {61761, DATA, "Data written from DR%.2X"}},
    {{61766, DATA, "Coil states read into DR%.2X and on"}, {61770, DATA, "Coil states read into DR%.2X"}},
    {{61768, DATA, "Coil state written from DR%.2X"}, {61771, DATA, "Coil state written from DR%.2X"}},
};

// An address pair is the chosen register and the one after it: a = 0x0A gives "DR0A, DR0B". EMPTY
// and BLANK load no text.
CString ExplanationText(const Explanation& e, int a, int d)
{
    CString text;
    const CString format = e.args == EMPTY || e.args == BLANK ? CString() : BlockText(e.id, e.fallback);
    switch (e.args) {
    case NONE: text = format; break;
    case ADDR: text.Format(format.GetString(), a); break;
    case ADDR_PAIR: text.Format(format.GetString(), a, a + 1); break;
    case DATA: text.Format(format.GetString(), d); break;
    case EMPTY: break;
    case BLANK: text = " "; break;
    }
    return text;
}
} // namespace

BEGIN_MESSAGE_MAP(CMUDlg, CNumberedBlockDlg)
    ON_CBN_SELCHANGE(CMUDlg::IDC_MODE, &CMUDlg::OnSelChangeModeCombo)
    ON_BN_CLICKED(CMUDlg::IDC_CONSTANT, &CMUDlg::OnConstantAddress)
    ON_BN_CLICKED(CMUDlg::IDC_FROM_REGISTER, &CMUDlg::OnRegisterAddress)
    ON_CBN_SELCHANGE(CMUDlg::IDC_ADDRESS_REG, &CMUDlg::OnSelChangeAddressRegCombo)
    ON_CBN_SELCHANGE(CMUDlg::IDC_DATA_REG, &CMUDlg::OnSelChangeDataRegCombo)
    ON_EN_CHANGE(CMUDlg::IDC_ADDRESS, &CMUDlg::OnChangeAddressEdit)
    ON_EN_CHANGE(CMUDlg::IDC_SLAVE, &CMUDlg::OnChangeSlaveIdEdit)
END_MESSAGE_MAP()

namespace {
constexpr long kLastSlave = 0x7F, kLastAddress = 0xFFFF;
constexpr int kSlaveDigits = 2, kAddressDigits = 4;
} // namespace

CMUDlg::CMUDlg(CWnd* pParent)
    : CNumberedBlockDlg(IDD, OK_MU, 0xFA, "MU ", IDC_LABEL, pParent),
      m_editSlave(NumberFormat::Hexadecimal(0, kLastSlave, kSlaveDigits)),
      m_editAddress(NumberFormat::Hexadecimal(0, kLastAddress, kAddressDigits))
{}

CComboBox* CMUDlg::List(UINT id)
{
    return dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
}

void CMUDlg::DoDataExchange(CDataExchange* pDX)
{
    CNumberedBlockDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SLAVE, m_editSlave);
    DDX_Control(pDX, IDC_ADDRESS, m_editAddress);
    DDX_Radio(pDX, IDC_CONSTANT, m_nAddressSource);
}

BOOL CMUDlg::OnInitDialog()
{
    CNumberedBlockDlg::OnInitDialog();
    // Item position is the register number minus 1, from 01 at position 0 to F0 (240) at position
    // 239; the selection code relies on this.
    for (UINT id : std::initializer_list<UINT>{IDC_DATA_REG, IDC_ADDRESS_REG}) {
        if (CComboBox* list = List(id)) {
            list->ResetContent();
            for (int n = 1; n <= REGISTERS; ++n) {
                CString item;
                item.Format("%.2X", n);
                list->AddString(item.GetString());
            }
        }
    }
    static const char* const kModes[MODES] = {"Mode 1", "Mode 2", "Mode 3", "Mode 4", "Mode 5"};
    FillList(IDC_MODE, IDS_MODE_FIRST, kModes, MODES, m_nMode - 1);
    RefreshModbusFields();
    UpdateData(FALSE);
    return TRUE;
}

void CMUDlg::RefreshModbusFields()
{
    CString address;
    // Switching to a register and back restores the constant: with m_nAddress 0x0123 the field
    // shows 0001, then 0123 again, because m_nAddress is not written here.
    if (m_nAddressReg != 0) {
        // The address comes from a register: the constant stays as it is.
        address = "0001";
        EnableItem(IDC_ADDRESS, FALSE);
        EnableItem(IDC_ADDRESS_REG, TRUE);
        if (CComboBox* list = List(IDC_ADDRESS_REG))
            list->SetCurSel(m_nAddressReg - 1);
        m_nAddressSource = 1;
    } else {
        address.Format("%.4X", m_nAddress);
        EnableItem(IDC_ADDRESS, TRUE);
        EnableItem(IDC_ADDRESS_REG, FALSE);
        if (CComboBox* list = List(IDC_ADDRESS_REG))
            list->SetCurSel(0);
        m_nAddressSource = 0;
    }
    m_editAddress.SetWindowText(address);
    m_editSlave.SetValue(m_nSlaveId);

    if (CComboBox* list = List(IDC_DATA_REG))
        list->SetCurSel(m_nDataReg - 1);
    CString description;
    if (m_nMode >= 1 && m_nMode <= MODES)
        description = BlockText(IDS_MODE_TEXT1 + UINT(m_nMode - 1), "");
    SetDlgItemText(IDC_MODE_TEXT, description);
    // Locking comes last because the branches above enable one of the address controls even in a
    // read-only dialog.
    LockFields({}, {IDC_MODE, IDC_SLAVE, IDC_ADDRESS, IDC_ADDRESS_REG, IDC_CONSTANT, IDC_FROM_REGISTER, IDC_DATA_REG});
    SetExplanations();
}

void CMUDlg::SetExplanations()
{
    CString addressLine, dataLine = " ";
    if (m_nMode >= 1 && m_nMode <= MODES) {
        const int which = m_nAddressReg != 0 ? 0 : 1;
        addressLine = ExplanationText(kAddressLines[m_nMode - 1][which], m_nAddressReg, m_nDataReg);
        dataLine = ExplanationText(kDataLines[m_nMode - 1][which], m_nAddressReg, m_nDataReg);
    }
    SetDlgItemText(IDC_ADDRESS_TEXT, addressLine);
    SetDlgItemText(IDC_DATA_TEXT, dataLine);
}

template <class Change>
void CMUDlg::ApplyChange(Change change)
{
    // Read first, so that writing the data back keeps what was typed.
    UpdateData(TRUE);
    // The change has to set m_nAddressReg, not m_nAddressSource: UpdateData(TRUE) has just loaded
    // the radio state, and the refresh overwrites it from the register number.
    change();
    RefreshModbusFields();
    UpdateData(FALSE);
}

// The list's choice as a number from 1 into `value`; no choice leaves it.
static void TakeChoicePlusOne(CComboBox* list, int& value)
{
    // GetCurSel gives -1 without a selection, which would otherwise store 0, the value that means
    // a constant address in m_nAddressReg.
    if (list && list->GetCurSel() >= 0)
        value = list->GetCurSel() + 1;
}

void CMUDlg::OnSelChangeModeCombo()
{
    ApplyChange([this] { TakeChoicePlusOne(List(IDC_MODE), m_nMode); });
}

void CMUDlg::OnConstantAddress()
{
    ApplyChange([this] {
        m_nAddressReg = 0;
        if (CComboBox* list = List(IDC_ADDRESS_REG))
            list->SetCurSel(0);
    });
}

void CMUDlg::OnRegisterAddress()
{
    ApplyChange([this] {
        // Starts at register 01, since a nonzero number is what marks the register case; a
        // register chosen earlier is not remembered.
        m_nAddressReg = 1;
        if (CWnd* list = GetDlgItem(IDC_ADDRESS_REG))
            list->SetFocus();
    });
}

void CMUDlg::OnSelChangeAddressRegCombo()
{
    ApplyChange([this] { TakeChoicePlusOne(List(IDC_ADDRESS_REG), m_nAddressReg); });
}

void CMUDlg::OnSelChangeDataRegCombo()
{
    // No UpdateData is needed: the refresh rewrites the slave and address fields from members that
    // follow the typing, and it does not write the number and label texts.
    TakeChoicePlusOne(List(IDC_DATA_REG), m_nDataReg);
    RefreshModbusFields();
}

void CMUDlg::OnChangeAddressEdit()
{
    // The address from a register shows 0001 and leaves the constant.
    if (m_nAddressReg == 0)
        m_nAddress = int(m_editAddress.Value().value_or(m_nAddress));
}

void CMUDlg::OnChangeSlaveIdEdit()
{
    m_nSlaveId = int(m_editSlave.Value().value_or(m_nSlaveId));
}

// Types a register number as two hexadecimal keys. On a closed list, A selects position 9
// (register 0A) and opens it; 5 then gives 16 * 10 + 5 = 165, position 164 (register A5), and
// closes it. Selecting in code sends no change notice, so the handler is called directly.
BOOL CMUDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const int digit = HexKeyValue(UINT(pMsg->wParam));
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        CComboBox* list = nullptr;
        for (UINT id : std::initializer_list<UINT>{IDC_DATA_REG, IDC_ADDRESS_REG})
            if (target && target == GetDlgItem(int(id)))
                list = List(id);
        if (digit >= 0 && list && list->IsWindowEnabled()) {
            if (list->GetDroppedState()) {
                // Second key: the two digits make the register number.
                const int value = 16 * HexKeyValue(m_cLastKey) + digit;
                list->ShowDropDown(FALSE);
                // A pair above F0 falls back to its second digit: F then 5 is 245, so position 4
                // (register 05) is chosen. The pair 00 takes the first item.
                list->SetCurSel(value >= 1 && value <= REGISTERS ? value - 1 : value == 0 ? 0 : digit - 1);
            } else {
                m_cLastKey = UINT(pMsg->wParam);
                // No register has the number 0, so a leading 0 is remembered and passed on without
                // selecting or opening anything here.
                if (digit == 0)
                    return CNumberedBlockDlg::PreTranslateMessage(pMsg);
                // First key: its digit's register, the list open for the second.
                list->SetCurSel(digit - 1);
                list->ShowDropDown(TRUE);
            }
            // The member follows the list as a choice with the mouse would.
            if (list == List(IDC_DATA_REG))
                OnSelChangeDataRegCombo();
            else
                OnSelChangeAddressRegCombo();
            // The key is used up here, so that the list does not run its own search by character
            // on it.
            return TRUE;
        }
    }
    return CNumberedBlockDlg::PreTranslateMessage(pMsg);
}

void CMUDlg::OnOK()
{
    if (TakeDataAndCheckNumber())
        EndDialog(IDOK);
}
