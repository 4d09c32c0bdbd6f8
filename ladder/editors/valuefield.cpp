// The value fields of the function-block pages.
#include "ladder/editors/valuefield.h"

#include "ladder/editors/contactletters.h"
#include "ladder/model/ladderprogram.h"
#include "ladder/editors/ladderpagehost.h"
#include "ladder/editors/shiftpage.h"

#include <cstdlib>

// Serves pages whose values can each be a constant or an operand. An entry of m_Fields ties a kind
// list, a number edit and a constant edit to three bytes at an offset in the current record.
// OnCommand matches notifications against these controls and passes them to the OnValue handlers,
// which write the bytes; a new kind or picked operand then loads the record again. ShowValue turns
// the bytes back into control states. The contact and marker helpers work likewise on two bytes,
// while the caller keeps the entry and text between calls.
const char* const kValueKindNames[13] = {"N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};

// The picker delivers encoding 1, which is translated by way of a ParamValue. v is written only on
// success, so on FALSE the caller's bytes are unchanged.
BOOL PickerOperandEncoding2(COperandCombo& combo, BYTE v[3])
{
    BYTE e1[3] = {};
    if (!PickerOperand(combo, e1[0], e1[1], e1[2]))
        return FALSE;
    const ParamValue p = DecodeParamEncoding1(e1, 4);
    if (p.Source == PS_UNKNOWN || p.Source == PS_CONSTANT)
        return FALSE;
    EncodeParamEncoding2(p, v);
    return TRUE;
}

int ConstantOfValue(const BYTE v[3])
{
    const ParamValue p = DecodeParamEncoding2(v);
    if (p.Source == PS_NEGATIVE)
        return -p.Value;
    // An operand has no constant, so it gives 0.
    return p.Source == PS_CONSTANT ? p.Value : 0;
}

void StoreConstant(int value, BYTE v[3])
{
    ParamValue p;
    // The sign goes into the source and the magnitude into the value: -5 is stored as PS_NEGATIVE
    // with 5, which ConstantOfValue turns back.
    p.Source = value < 0 ? PS_NEGATIVE : PS_CONSTANT;
    p.Value = std::abs(value);
    EncodeParamEncoding2(p, v);
}

CString LiveText(int value)
{
    CString t;
    t.Format("%.5d", value);
    // A leading space takes the place of a minus sign, so 12 gives " 00012" and -12 gives
    // "-00012", both six characters long.
    if (t.GetLength() == 5)
        t = CString(" ") + t;
    return t;
}

// m_Fields has to be filled before this runs, because the setup below goes through it once.
BOOL CValueFieldPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    for (std::size_t k = 0; k < m_Fields.size(); ++k) {
        const ValueField& f = m_Fields[k];
        f.combo->m_nField = int(k) + 1;
        FillKindList(f.kindId);
        EntryNumberField(f.numberId, f.kindId);
        // k is captured by value, since the format is asked for long after the loop has ended.
        NumberField(f.constId, ConstantFormat(int(k))).SetFormatSource([this, k] { return ConstantFormat(int(k)); });
    }
    return TRUE;
}

void CValueFieldPage::DoDataExchange(CDataExchange* pDX)
{
    CElementPage::DoDataExchange(pDX);
    // DoDataExchange runs again with every UpdateData, so a combo that already has its window is
    // passed over.
    for (ValueField& f : m_Fields)
        if (f.combo && !f.combo->GetSafeHwnd())
            DDX_Control(pDX, int(f.kindId), *f.combo);
}

void CValueFieldPage::FillKindList(UINT id)
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)))) {
        list->ResetContent();
        for (const char* k : kValueKindNames)
            list->AddString(k);
    }
}

void CValueFieldPage::FillLetterList(UINT id)
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(id)))) {
        list->ResetContent();
        list->AddString("Low");
        const bool small = m_pView && m_pView->ModelVariant() == 1;
        for (const char* c = small ? kContactLettersSmall : kContactLettersFull; *c; ++c)
            list->AddString(CString(*c));
    }
}

// The pointer leads straight into the record, so writing through it edits the record. It is null
// without a record or for an index out of range, and the handlers test for that.
BYTE* CValueFieldPage::ValueBytes(int k)
{
    BYTE* r = CurrentRecord();
    return r && k >= 0 && k < int(m_Fields.size()) ? r + m_Fields[std::size_t(k)].offset : nullptr;
}

CString CValueFieldPage::ConstantText(int, int value) const
{
    CString t;
    t.Format("%.5d", value);
    return t;
}

void CValueFieldPage::SetConstantText(int k, const CString& text)
{
    const ValueField& f = m_Fields[std::size_t(k)];
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(f.constId), text);
    m_bShowing = showing;
}

void CValueFieldPage::ShowValue(int k)
{
    ValueField& f = m_Fields[std::size_t(k)];
    const BYTE* v = ValueBytes(k);
    if (!v)
        return;
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(f.kindId)));
    CWnd* number = GetDlgItem(int(f.numberId));
    CWnd* constant = GetDlgItem(int(f.constId));
    // A high nibble of 0 or 1 marks a constant. From 2 up it is the list entry plus one, so 0x40
    // is entry 3, "T".
    const int high = v[0] >> 4;
    const bool reference = high > 1;
    if (reference) {
        f.entry = high - 1;
        f.number.Format("%.2X", v[1]);
        SetConstantText(k, ReferenceText());
    } else {
        f.entry = 0;
        f.number.Empty();
        SetConstantText(k, ConstantText(k, ConstantOfValue(v)));
    }
    // An entry beyond the list's end shows as no selection.
    kind->SetCurSel(f.entry < kind->GetCount() ? f.entry : -1);
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(f.numberId), f.number);
    m_bShowing = showing;
    kind->EnableWindow(TRUE);
    // Either the field that does not apply is hidden, with both enabled, or both stay in view and
    // that one is disabled.
    if (m_bHideUnused) {
        number->ShowWindow(reference ? SW_SHOW : SW_HIDE);
        constant->ShowWindow(reference ? SW_HIDE : SW_SHOW);
        number->EnableWindow(TRUE);
        constant->EnableWindow(TRUE);
    } else {
        number->EnableWindow(reference);
        constant->EnableWindow(!reference);
    }
}

// Only disables; ShowValue sets the states anew when a value is shown again.
void CValueFieldPage::LockValues()
{
    for (const ValueField& f : m_Fields)
        for (UINT id : {f.kindId, f.numberId, f.constId})
            if (CWnd* w = GetDlgItem(int(id)))
                w->EnableWindow(FALSE);
}

void CValueFieldPage::OnValueKindChange(int k)
{
    ValueField& f = m_Fields[std::size_t(k)];
    BYTE* v = ValueBytes(k);
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(f.kindId)));
    if (!v || m_bShowing || !kind)
        return;
    const int e = kind->GetCurSel();
    if (e < 0 || e == f.entry)
        return; // an unchanged selection changes nothing
    if (e > 0) {
        // Inverse of the reading in ShowValue: entry 3 is stored as 0x40. The number starts at 1,
        // and the old constant's bytes are all replaced.
        v[0] = BYTE((e + 1) << 4);
        v[1] = 1;
        v[2] = 0;
    } else {
        StoreConstant(ConstantDefault(k), v);
    }
    LoadRecord(m_nNumberIndex);
}

void CValueFieldPage::OnValueNumberChange(int k)
{
    ValueField& f = m_Fields[std::size_t(k)];
    BYTE* v = ValueBytes(k);
    // The number byte is part of the value while a constant is stored, so it is written only for
    // an operand. OnValueConstantChange has the opposite test, so one edit cannot overwrite the
    // other's form.
    if (v && (v[0] >> 4) > 1)
        OnEntryNumberChange(f.numberId, v + 1);
}

void CValueFieldPage::OnValueConstantChange(int k)
{
    BYTE* v = ValueBytes(k);
    if (v && (v[0] >> 4) <= 1)
        OnConstantChange(m_Fields[std::size_t(k)].constId, v);
}

void CValueFieldPage::OnValuePicker(int k)
{
    ValueField& f = m_Fields[std::size_t(k)];
    BYTE* v = ValueBytes(k);
    BYTE chosen[3] = {};
    // The operand is read into a separate buffer, so a failed pick leaves the record as it was.
    if (!v || m_bShowing || !f.combo || !PickerOperandEncoding2(*f.combo, chosen))
        return;
    v[0] = chosen[0];
    v[1] = chosen[1];
    v[2] = chosen[2];
    LoadRecord(m_nNumberIndex);
    if (f.combo->AShown())
        f.combo->APicker()->Invalidate();
    else if (f.combo->ATAQShown())
        f.combo->ATAQPicker()->Invalidate();
}

BOOL CValueFieldPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    // lParam is the control's window handle and is 0 for menu and accelerator commands, which go
    // directly to the base class. Notifications matched here end with TRUE and do not reach it.
    if (lParam != 0) {
        for (std::size_t k = 0; k < m_Fields.size(); ++k) {
            const ValueField& f = m_Fields[k];
            if (code == CBN_SELCHANGE && id == f.kindId) {
                OnValueKindChange(int(k));
                return TRUE;
            }
            if (code == EN_CHANGE && id == f.numberId) {
                OnValueNumberChange(int(k));
                return TRUE;
            }
            if (code == EN_CHANGE && id == f.constId) {
                OnValueConstantChange(int(k));
                return TRUE;
            }
        }
    }
    return CElementPage::OnCommand(wParam, lParam);
}

// ---- Contacts and markers --------------------------------------------------------------

void CValueFieldPage::ShowContact(UINT listId, UINT editId, const BYTE* letter, int& entry, CString& text)
{
    // The limit is looked up from the list's selection each time it is needed, so it follows a
    // newly chosen letter; "Low" or no selection gives 0.
    OperandNumberField(editId, [this, listId] {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(listId)));
        const int e = list ? list->GetCurSel() : 0;
        return e > 0 ? ContactLetterLastNumber(ContactLetterAt(e), m_pView ? m_pView->ModelVariant() : 0) : 0;
    });
    entry = letter[0] == 'L' ? 0 : ContactLetterIndex(char(letter[0]));
    static_cast<CComboBox*>(GetDlgItem(int(listId)))->SetCurSel(entry);
    text.Empty();
    if (entry != 0)
        text.Format("%.2X", letter[1]);
    GetDlgItem(int(editId))->EnableWindow(entry != 0);
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(editId), text);
    m_bShowing = showing;
}

BOOL CValueFieldPage::ContactListChanged(UINT listId, int& entry, BYTE* letter)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(listId)));
    if (!letter || m_bShowing || !list)
        return FALSE;
    const int e = list->GetCurSel();
    // entry holds what ShowContact last displayed, so choosing the same letter again keeps its
    // number instead of resetting it to 1. TRUE means that the record has changed.
    if (e < 0 || e == entry)
        return FALSE;
    if (e == 0) {
        letter[0] = 'L';
        letter[1] = 'o';
    } else {
        letter[0] = BYTE(ContactLetterAt(e));
        letter[1] = 1;
    }
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
    return TRUE;
}

void CValueFieldPage::ContactNumberChanged(UINT editId, BYTE* letter)
{
    // For "Low" the second byte is the letter 'o' and not a number, so it is left alone.
    if (!letter || letter[0] == 'L')
        return;
    if (const std::optional<long> n = TypedValue(editId))
        letter[1] = BYTE(*n);
}

void CValueFieldPage::ShowMarker(UINT listId, UINT editId, const BYTE* kind, int& entry, CString& text)
{
    constexpr int kLastMarker = 0x3F;
    OperandNumberField(editId, [] { return kLastMarker; });
    entry = kind[0];
    // The stored kind is the list position itself; values above 2 show as no selection, though
    // entry keeps them.
    static_cast<CComboBox*>(GetDlgItem(int(listId)))->SetCurSel(entry <= 2 ? entry : -1);
    text.Empty();
    if (entry != 0)
        text.Format("%.2X", kind[1]);
    GetDlgItem(int(editId))->EnableWindow(entry != 0);
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(editId), text);
    m_bShowing = showing;
}

BOOL CValueFieldPage::MarkerKindChanged(UINT listId, int& entry, BYTE* kind)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(listId)));
    if (!kind || m_bShowing || !list)
        return FALSE;
    const int e = list->GetCurSel();
    if (e < 0 || e == entry)
        return FALSE;
    kind[0] = BYTE(e);
    // Kind 0 has no number and stores 0, while the other kinds start at marker 1.
    kind[1] = BYTE(e == 0 ? 0 : 1);
    LoadRecord(m_nNumberIndex);
    return TRUE;
}

void CValueFieldPage::MarkerNumberChanged(UINT listId, UINT editId, BYTE* number)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(listId)));
    // Only the number byte is passed in, so the list has to tell whether a marker is chosen; entry
    // 0 and no selection both leave the byte as it is.
    if (!number || !list || list->GetCurSel() <= 0)
        return;
    if (const std::optional<long> n = TypedValue(editId))
        *number = BYTE(*n);
}
