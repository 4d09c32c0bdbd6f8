/*
 * Runs a dialog that edits the four output records in AqTable together with the types and raw
 * values kept beside them. OnInitDialog fills the combos and attaches the number formats, after
 * which OnCommand passes changes to handlers that update the records. Refresh goes the other way
 * and rebuilds texts, visibility and descriptions from the stored state. A first record byte of
 * zero means a constant; otherwise its high four bits give the register kind. The public arrays
 * must be filled before the dialog starts, since OnInitDialog reads them.
 */
#include "ladder/view/analogoutputdlg.h"
#include "platform/core/bytecodec.h"

#include "platform/gui/controls.h"
#include "ladder/model/ladderprogram.h"
#include "shell/shelldlg.h"
#include "ladder/view/viewtoolres.h"
#include "ladder/editors/elementpage.h"

#include <algorithm>

namespace {

// Controls of the four outputs.
struct OutputControls {
    UINT Source, Value, Register, Type, Description;
};
// The rows stand in output order, so index i means the same output here, in the records and in the
// public arrays.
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

// A constant is a raw value of up to four digits: 0 to 4095 on a voltage
// output, 0 to 2047 on a current one; a register number two hex digits.
constexpr int kRawDigits = 4, kVoltageTop = 4095, kCurrentTop = 2047;

// Types 1 and 3 are the current outputs. This choice sets both the limit of the raw value and the
// unit shown.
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
    // The bytes 0x05 and 0x00 give 500.
    return BcdToInt(Record(i)[1]) * 100 + BcdToInt(Record(i)[2]);
}

CString CAnalogOutputDlg::TypeText(int i) const
{
    // OutputType starts at -1, so a type that is unset or out of range reads as type 0.
    const int t = OutputType[i];
    return LoadText(IDS_LAD_AQ_TYPE_0 + UINT(t >= 1 && t <= 3 ? t : 0));
}

CString CAnalogOutputDlg::Describe(int i) const
{
    // The constant counts hundredths of a volt, 1000 being 10.00 V. A current output has four
    // times as many hundredths of a milliampere: 500 becomes 2000, or 20.00 mA.
    const int n = ConstantOf(i);
    CString value;
    if (IsVoltage(OutputType[i]))
        value.Format("%.4d V", n);
    else
        value.Format("%.4d mA", n * 4);
    CString text = CString(kOutputLabels[i]) + LoadText(IDS_LAD_AQ_VALUE_LABEL) + value;
    // The point goes in behind the second character after the colon, so digits that follow it
    // directly change from 1000 to 10.00. A text with no colon, or too short, stays as it is.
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
        // A raw value that is already set is kept, and a zero one is worked out from a constant
        // record. 500 gives 500 * 4096 / 1000 = 2048, which the limit below brings to 2047 on a
        // current output.
        if (RawValue[i] == 0 && Record(i)[0] == 0)
            RawValue[i] = ConstantOf(i) * 4096 / 1000;
        // The type has to be in range before the limit is chosen from it.
        if (OutputType[i] < 0 || OutputType[i] > 3)
            OutputType[i] = 0;
        const int limit = IsVoltage(OutputType[i]) ? kVoltageTop : kCurrentTop;
        RawValue[i] = std::max(0, std::min(RawValue[i], limit));
    }
    for (int i = 0; i < OUTPUTS; ++i) {
        // The lambda reads OutputType when it is called, so the limit follows a change of type
        // without attaching the field again. It captures i by value because it outlives the loop.
        m_Fields.Attach(this, kControls[i].Value, NumberFormat::Whole(0, kVoltageTop, kRawDigits))
            .SetFormatSource([this, i] {
                return NumberFormat::Whole(0, IsVoltage(OutputType[i]) ? kVoltageTop : kCurrentTop, kRawDigits);
            });
        // The register kind is read from the record in the same way: 0x80 is kind 8, DR.
        m_Fields.Attach(this, kControls[i].Register, ValueKindNumberFormat(2)).SetFormatSource([this, i] {
            return ValueKindNumberFormat(Record(i)[0] >> 4);
        });
    }
    FocusDescription = TypeText(0);
    // Until this is set, OnCommand hands everything to the base class, so notifications sent
    // during the setup cannot reach the handlers that write records.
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
            // Reverses the coding of OnSourceChanged: 0x20 gives 2 - 1 = 1, the item V.
            SourceIndex[i] = (Record(i)[0] >> 4) - 1;
            RegisterText[i].Format("%.2x", unsigned(Record(i)[1]));
        } else {
            SourceIndex[i] = 0;
            ValueText[i].Format("%.4d", RawValue[i]);
            descriptions[i] = Describe(i);
        }
        // The value edit and the register edit take turns, depending on the source.
        if (CWnd* w = GetDlgItem(int(kControls[i].Value)))
            w->ShowWindow(registerSource ? SW_HIDE : SW_SHOW);
        if (CWnd* w = GetDlgItem(int(kControls[i].Register)))
            w->ShowWindow(registerSource ? SW_SHOW : SW_HIDE);
        SetDlgItemText(int(kControls[i].Description), TypeText(i) + descriptions[i]);
    }
    const int f = FocusedOutput();
    // With the focus on none of the outputs' controls, the text of type 0 is shown.
    FocusDescription = f >= 0 ? TypeText(f) + descriptions[f] : LoadText(IDS_LAD_AQ_TYPE_0);
    UpdateData(FALSE);
}

void CAnalogOutputDlg::OnSourceChanged(int i)
{
    // UpdateData overwrites SourceIndex, so the old choice is saved first. Choosing the same item
    // again then leaves the register number alone instead of resetting it.
    const int before = SourceIndex[i];
    UpdateData(TRUE);
    if (SourceIndex[i] == before)
        return;
    BYTE* r = Record(i);
    if (SourceIndex[i] <= 0) {
        r[0] = r[1] = r[2] = 0;
    } else {
        // Item 7, DR, gives (7 + 1) * 16 = 0x80. A new register source starts at number 1.
        r[0] = BYTE((SourceIndex[i] + 1) * 16);
        r[1] = 1;
        r[2] = 0;
    }
    RawValue[i] = 0;
    Refresh();
}

void CAnalogOutputDlg::OnValueChanged(int i)
{
    // The field keeps its text; only a whole value reaches the record.
    GetDlgItemText(int(kControls[i].Value), ValueText[i]);
    const CNumberField* field = m_Fields.Find(kControls[i].Value);
    const std::optional<long> typed = field ? field->Value() : std::nullopt;
    if (!typed)
        return;
    // The record holds hundredths of the full range, four BCD digits.
    constexpr double kHundredthsPerStep = 0.244140625;
    constexpr int kPair = 100;
    const int v = int(*typed);
    // The factor is 1000 / 4096, and adding one half rounds: 4095 gives 999.76 and is stored as
    // 1000, in bytes 0x10 and 0x00.
    const int n = int(v * kHundredthsPerStep + 0.5);
    BYTE* r = Record(i);
    r[0] = 0;
    r[1] = ToBcd(n / kPair);
    r[2] = ToBcd(n % kPair);
    // The exact step is kept here because the record is coarser: 3 is stored as 1, which
    // OnInitDialog would turn back into 4.
    RawValue[i] = v;
    const CString text = TypeText(i) + Describe(i);
    SetDlgItemText(int(kControls[i].Description), text);
    FocusDescription = text;
    UpdateData(FALSE);
}

void CAnalogOutputDlg::OnRegisterChanged(int i)
{
    GetDlgItemText(int(kControls[i].Register), RegisterText[i]);
    const CNumberField* field = m_Fields.Find(kControls[i].Register);
    const std::optional<long> n = field ? field->Value() : std::nullopt;
    // With a constant source the second record byte holds digits of the constant, so a register
    // number must not be written over it.
    if (!n || Record(i)[0] == 0)
        return;
    Record(i)[1] = BYTE(*n);
    Record(i)[2] = 0;
}

void CAnalogOutputDlg::OnOK()
{
    if (!CheckNumberFields(this))
        return;
    CDialog::OnOK();
}

void CAnalogOutputDlg::OnTypeChanged(int i)
{
    UpdateData(TRUE);
    // A constant too large for a current output is lowered in the raw value and the record
    // together. The bytes 0x05 and 0x00 are what OnValueChanged stores for 2047.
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
            // Gaining the focus changes no record; the redraw makes FocusDescription follow to the
            // output now in use.
            if (((id == c.Source || id == c.Type) && code == CBN_SETFOCUS) ||
                ((id == c.Value || id == c.Register) && code == EN_SETFOCUS)) {
                Refresh();
                return TRUE;
            }
        }
    return CDialog::OnCommand(wParam, lParam);
}
