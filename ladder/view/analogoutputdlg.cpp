#include "ladder/view/analogoutputdlg.h"
#include "platform/core/bytecodec.h"

#include "platform/gui/controls.h"
#include "ladder/model/ladderprogram.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"

#include <cstring>

namespace {

// Controls of the four outputs.
struct OutputControls {
    UINT Source, Value, Register, Type, Description;
};
const OutputControls kControls[CAnalogOutputDlg::OUTPUTS] = {
    {1282, 1003, 1246, 1292, 1311},
    {1283, 1007, 1247, 1293, 1312},
    {1284, 1230, 1248, 1294, 1313},
    {1285, 1286, 1249, 1295, 1314},
};
const char* const kOutputLabels[CAnalogOutputDlg::OUTPUTS] = {"  DRD4", "  DRD5", "  DRD6", "  DRD7"};
// The source combo's items: the constant, then the register kinds in
// source-code order (item k is source code k + 1).
const char* const kSourceItems[] = {"Constant", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};

// Register numbers by source code.
struct RegisterRule {
    int FirstCode, LastCode;
    const char* Characters;
    int Largest;
};
const RegisterRule kRegisterRules[] = {
    {2, 3, "012345678", 8},
    {4, 5, "0123456789ABCDEFabcdef", 31},
    {9, 10, "0123456789ABCDEFabcdef", 31},
    {6, 7, "01234", 4},
    {8, 8, "0123456789ABCDEFabcdef", 240},
    {11, 13, "0123456789ABCDEFabcdef", 15},
};

const RegisterRule* RegisterRuleOf(int code)
{
    for (const RegisterRule& r : kRegisterRules)
        if (code >= r.FirstCode && code <= r.LastCode)
            return &r;
    return nullptr;
}

// A constant is a raw value of up to four digits: 0 to 4095 on a voltage
// output, 0 to 2047 on a current one; a register number two hex digits.
constexpr int kRawDigits = 4, kVoltageTop = 4095, kCurrentTop = 2047, kRegisterDigits = 2;

bool IsVoltage(int type)
{
    return type == 0 || type == 2;
}

} // namespace

CAnalogOutputDlg::CAnalogOutputDlg(CWnd* pParent) : CDialog(IDD_LAD_ANALOG_OUTPUTS, pParent) {}

UINT CAnalogOutputDlg::SourceCombo(int i) { return kControls[i].Source; }
UINT CAnalogOutputDlg::ValueEdit(int i) { return kControls[i].Value; }
UINT CAnalogOutputDlg::RegisterEdit(int i) { return kControls[i].Register; }
UINT CAnalogOutputDlg::TypeCombo(int i) { return kControls[i].Type; }
UINT CAnalogOutputDlg::DescriptionText(int i) { return kControls[i].Description; }

void CAnalogOutputDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < OUTPUTS; ++i) {
        DDX_CBIndex(pDX, int(kControls[i].Source), SourceIndex[i]);
        DDX_CBIndex(pDX, int(kControls[i].Type), OutputType[i]);
        DDX_Text(pDX, int(kControls[i].Value), ValueText[i]);
        DDX_Text(pDX, int(kControls[i].Register), RegisterText[i]);
    }
    DDX_Text(pDX, int(IDC_LAD_AQ_FOCUS_TEXT), FocusDescription);
}

int CAnalogOutputDlg::ConstantOf(int i) const
{
    return BcdToInt(Record(i)[1]) * 100 + BcdToInt(Record(i)[2]);
}

CString CAnalogOutputDlg::TypeText(int i) const
{
    const int t = OutputType[i];
    return LoadText(IDS_LAD_AQ_TYPE_0 + UINT(t >= 1 && t <= 3 ? t : 0));
}

CString CAnalogOutputDlg::Describe(int i) const
{
    const int n = ConstantOf(i);
    CString value;
    if (IsVoltage(OutputType[i]))
        value.Format("%.4d V", n);
    else
        value.Format("%.4d mA", n * 4);
    CString text = CString(kOutputLabels[i]) + LoadText(IDS_LAD_AQ_VALUE_LABEL) + value;
    const int colon = text.Find(':');
    if (colon >= 0 && colon + 3 <= text.GetLength())
        text.Insert(colon + 3, '.');
    return text;
}

BOOL CAnalogOutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < OUTPUTS; ++i) {
        if (auto* c = dynamic_cast<CComboBox*>(GetDlgItem(int(kControls[i].Source))))
            for (const char* item : kSourceItems)
                c->AddString(item);
        if (auto* c = dynamic_cast<CComboBox*>(GetDlgItem(int(kControls[i].Type))))
            for (UINT t = 0; t < 4; ++t)
                c->AddString(LoadText(IDS_LAD_AQ_TYPE_0 + t));
        if (RawValue[i] == 0 && Record(i)[0] == 0)
            RawValue[i] = ConstantOf(i) * 4096 / 1000;
        if (OutputType[i] < 0 || OutputType[i] > 3)
            OutputType[i] = 0;
        const int limit = IsVoltage(OutputType[i]) ? kVoltageTop : kCurrentTop;
        RawValue[i] = std::max(0, std::min(RawValue[i], limit));
    }
    FocusDescription = TypeText(0);
    m_bReady = true;
    Refresh();
    return TRUE;
}

int CAnalogOutputDlg::FocusedOutput() const
{
    CWnd* focus = CWnd::GetFocus();
    if (!focus)
        return -1;
    const UINT id = UINT(focus->GetDlgCtrlID());
    for (int i = 0; i < OUTPUTS; ++i)
        if (id == kControls[i].Source || id == kControls[i].Value || id == kControls[i].Register ||
            id == kControls[i].Type)
            return i;
    return -1;
}

void CAnalogOutputDlg::Refresh()
{
    CString descriptions[OUTPUTS];
    for (int i = 0; i < OUTPUTS; ++i) {
        const bool registerSource = Record(i)[0] != 0;
        if (registerSource) {
            SourceIndex[i] = (Record(i)[0] >> 4) - 1;
            RegisterText[i].Format("%.2x", unsigned(Record(i)[1]));
        } else {
            SourceIndex[i] = 0;
            ValueText[i].Format("%.4d", RawValue[i]);
            descriptions[i] = Describe(i);
        }
        if (CWnd* w = GetDlgItem(int(kControls[i].Value)))
            w->ShowWindow(registerSource ? SW_HIDE : SW_SHOW);
        if (CWnd* w = GetDlgItem(int(kControls[i].Register)))
            w->ShowWindow(registerSource ? SW_SHOW : SW_HIDE);
        SetDlgItemText(int(kControls[i].Description), TypeText(i) + descriptions[i]);
    }
    const int f = FocusedOutput();
    FocusDescription = f >= 0 ? TypeText(f) + descriptions[f] : LoadText(IDS_LAD_AQ_TYPE_0);
    UpdateData(FALSE);
}

void CAnalogOutputDlg::OnSourceChanged(int i)
{
    const int before = SourceIndex[i];
    UpdateData(TRUE);
    if (SourceIndex[i] == before)
        return;
    BYTE* r = Record(i);
    if (SourceIndex[i] <= 0) {
        r[0] = r[1] = r[2] = 0;
    } else {
        r[0] = BYTE((SourceIndex[i] + 1) * 16);
        r[1] = 1;
        r[2] = 0;
    }
    RawValue[i] = 0;
    Refresh();
}

void CAnalogOutputDlg::OnValueChanged(int i)
{
    const NumberFieldRule rule{kRawDigits, 0, IsVoltage(OutputType[i]) ? kVoltageTop : kCurrentTop};
    if (!m_typing.Type(GetDlgItem(int(kControls[i].Value)), ValueText[i], rule))
        return;
    const int v = int(NumberValue(ValueText[i], rule));
    const int n = int(v * 0.244140625 + 0.5);
    BYTE* r = Record(i);
    r[0] = 0;
    r[1] = ToBcd(n / 100);
    r[2] = ToBcd(n % 100);
    RawValue[i] = v;
    const CString text = TypeText(i) + Describe(i);
    SetDlgItemText(int(kControls[i].Description), text);
    FocusDescription = text;
    m_typing.m_bBusy = true;
    UpdateData(FALSE);
    m_typing.m_bBusy = false;
}

void CAnalogOutputDlg::OnRegisterChanged(int i)
{
    const RegisterRule* rule = RegisterRuleOf(Record(i)[0] >> 4);
    if (!rule)
        return;
    const NumberFieldRule number{kRegisterDigits, 0, rule->Largest, true};
    const BOOL kept = m_typing.Type(GetDlgItem(int(kControls[i].Register)), RegisterText[i], [&](CString& t, int) {
        for (int k = 0; k < t.GetLength(); ++k)
            if (!std::strchr(rule->Characters, t[k]))
                return FALSE;
        return BOOL(CanBecomeNumber(t, number));
    });
    if (!kept)
        return;
    // A half-typed "0" stands for register 1 until its second digit.
    const int n = int(NumberValue(RegisterText[i], number));
    Record(i)[1] = BYTE(n == 0 ? 1 : n);
    Record(i)[2] = 0;
}

void CAnalogOutputDlg::OnTypeChanged(int i)
{
    UpdateData(TRUE);
    if (Record(i)[0] == 0 && (OutputType[i] == 1 || OutputType[i] == 3) && RawValue[i] > 2047) {
        RawValue[i] = 2047;
        ValueText[i] = "2047";
        Record(i)[1] = 0x05;
        Record(i)[2] = 0x00;
    }
    Refresh();
}

BOOL CAnalogOutputDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_bReady)
        for (int i = 0; i < OUTPUTS; ++i) {
            const OutputControls& c = kControls[i];
            if ((id == c.Source || id == c.Type) && code == CBN_SELCHANGE) {
                id == c.Source ? OnSourceChanged(i) : OnTypeChanged(i);
                return TRUE;
            }
            if (id == c.Value && code == EN_CHANGE) {
                OnValueChanged(i);
                return TRUE;
            }
            if (id == c.Register && code == EN_CHANGE) {
                OnRegisterChanged(i);
                return TRUE;
            }
            if (((id == c.Source || id == c.Type) && code == CBN_SETFOCUS) ||
                ((id == c.Value || id == c.Register) && code == EN_SETFOCUS)) {
                Refresh();
                return TRUE;
            }
        }
    return CDialog::OnCommand(wParam, lParam);
}
