// The shift block's page.
#include "ladder/editors/shiftpage.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/contactletters.h"
#include "ladder/editors/ladderpagehost.h"

#include <algorithm>
#include <cctype>

namespace {
// Edits the single shift block: the letter and first number of its bits, their count, and the
// input that feeds it. FillFields shows the record, and the change handlers write each edit
// straight back to it. Letter, count and input choices then reload the record, since they affect
// what other controls may offer, while typed numbers are stored without a reload. The handlers
// keep the run of bits within the last number of its kind. List positions stand for letters, so
// the lists and the letter tables must keep the same order.
const char kShiftKinds[4] = {'Q', 'Y', 'M', 'N'};
const UINT kShiftFields[] = {IDC_SHIFT_INPUT, IDC_SHIFT_INPUT_NUMBER, IDC_SHIFT_BITS, IDC_SHIFT_KIND, IDC_SHIFT_FIRST};
} // namespace

int ShiftKindLastNumber(int letter)
{
    switch (letter) {
    case 'Q': return 8;
    case 'Y': return 12;
    case 'M': case 'N': return 63;
    default: return 0;
    }
}

// Model variant 1 ends M at 15 instead of 63, and T, C, R and G at 15 instead of 31; the other
// letters have the same limit on either.
int ContactLetterLastNumber(int letter, int modelVariant)
{
    switch (std::toupper(letter)) {
    case 'I': case 'X': case 'Y': return 0x0C;
    case 'Z': return 4;
    case 'Q': return 8;
    case 'M': return modelVariant == 1 ? 0x0F : 0x3F;
    case 'N': return 0x3F;
    case 'T': case 'C': case 'R': case 'G': return modelVariant == 1 ? 0x0F : 0x1F;
    default: return 0;
    }
}

BEGIN_MESSAGE_MAP(CShiftPage, CElementPage)
    ON_CBN_SELCHANGE(IDC_SHIFT_KIND, &CShiftPage::OnKindChange)
    ON_CBN_SELCHANGE(IDC_SHIFT_BITS, &CShiftPage::OnBitsChange)
    ON_CBN_SELCHANGE(IDC_SHIFT_INPUT, &CShiftPage::OnInputChange)
    ON_EN_CHANGE(IDC_SHIFT_FIRST, &CShiftPage::OnFirstNumberChange)
    ON_EN_CHANGE(IDC_SHIFT_INPUT_NUMBER, &CShiftPage::OnInputNumberChange)
END_MESSAGE_MAP()

BOOL CShiftPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    if (CComboBox* list = NumberList()) {
        if (list->GetCount() == 0)
            FillNumberList();
        list->SetCurSel(0);
    }
    // The order must match kShiftKinds, because FillFields and OnKindChange convert between entry
    // and letter by position.
    if (auto* kind = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_KIND))))
        for (const char* k : {"Q", "Y", "M", "N"})
            kind->AddString(k);
    // The input: the low input, then the contact letters of a model with N.
    if (auto* input = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_INPUT)))) {
        input->AddString("Low");
        for (const char* c = kContactLettersFull; *c; ++c)
            input->AddString(CString(*c));
    }
    // The limit is worked out from the record's current letter whenever it is asked for, so it
    // follows a change of kind; without a record it is 0.
    OperandNumberField(IDC_SHIFT_FIRST, [this] {
        const BYTE* r = CurrentRecord();
        return r ? ShiftKindLastNumber(r[REC_S_FIRST_LETTER]) : 0;
    });
    OperandNumberField(IDC_SHIFT_INPUT_NUMBER, [this] {
        const BYTE* r = CurrentRecord();
        return r ? ContactLetterLastNumber(r[REC_S_INPUT_LETTER]) : 0;
    });
    return TRUE;
}

void CShiftPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    // Numbers are shown in hexadecimal, so marker 63 appears as 3F.
    m_strFirst.Format("%.2X", r[REC_S_FIRST_NUMBER]);
    SetDlgItemText(int(IDC_SHIFT_FIRST), m_strFirst);
    auto* bits = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_BITS)));
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_KIND)));
    auto* input = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_INPUT)));
    const int last = ShiftKindLastNumber(r[REC_S_FIRST_LETTER]);
    int n = 0;
    // Offers only as many bits as fit from the first number to the last, and at most eight: Q from
    // 6 leaves 8 + 1 - 6 = 3, Y from 1 would leave 12 and is cut to 8. An unknown letter leaves
    // the list empty.
    if (last)
        n = std::min(8, last + 1 - r[REC_S_FIRST_NUMBER]);
    if (bits) {
        bits->ResetContent();
        for (int i = 1; i <= n; ++i) {
            CString t;
            t.Format("%.1d", i);
            bits->AddString(t);
        }
        bits->SetCurSel(r[REC_S_BITS] - 1);
    }
    if (kind) {
        const char* at = std::find(std::begin(kShiftKinds), std::end(kShiftKinds), char(r[REC_S_FIRST_LETTER]));
        kind->SetCurSel(at == std::end(kShiftKinds) ? 0 : int(at - kShiftKinds));
    }
    // Entry 0 is the fixed low input, which has no number; its number field is therefore emptied
    // and disabled below.
    const int entry = r[REC_S_INPUT_LETTER] == 'L' ? 0 : ContactLetterIndex(char(r[REC_S_INPUT_LETTER]));
    if (input)
        input->SetCurSel(entry);
    CWnd* number = GetDlgItem(int(IDC_SHIFT_INPUT_NUMBER));
    if (entry == 0) {
        m_strInput.Empty();
        if (number)
            number->EnableWindow(FALSE);
    } else {
        m_strInput.Format("%.2X", r[REC_S_INPUT_NUMBER]);
        if (number)
            number->EnableWindow(TRUE);
    }
    SetDlgItemText(int(IDC_SHIFT_INPUT_NUMBER), m_strInput);
}

// FillFields enables the input number again for a contact, so the lock has to be applied after
// filling.
void CShiftPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    for (UINT id : kShiftFields)
        if (CWnd* w = GetDlgItem(int(id)))
            w->EnableWindow(FALSE);
}

void CShiftPage::OnKindChange()
{
    BYTE* r = CurrentRecord();
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_KIND)));
    if (!r || !kind || m_bShowing)
        return;
    const int sel = kind->GetCurSel();
    r[REC_S_FIRST_LETTER] = BYTE(sel >= 0 && sel < 3 ? kShiftKinds[sel] : 'N');
    // The old number may not exist in the new kind, as with M 40 changed to Q. From 1 each of the
    // four kinds has room for eight bits, so the count can stay.
    r[REC_S_FIRST_NUMBER] = 1;
    LoadRecord(0);
}

void CShiftPage::OnBitsChange()
{
    BYTE* r = CurrentRecord();
    auto* bits = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_BITS)));
    if (!r || !bits || m_bShowing || bits->GetCurSel() < 0)
        return;
    r[REC_S_BITS] = BYTE(bits->GetCurSel() + 1);
    LoadRecord(0);
}

void CShiftPage::OnInputChange()
{
    BYTE* r = CurrentRecord();
    auto* input = static_cast<CComboBox*>(GetDlgItem(int(IDC_SHIFT_INPUT)));
    if (!r || !input || m_bShowing)
        return;
    const int sel = input->GetCurSel();
    if (sel <= 0) {
        // The low input is stored as the characters "Lo" across the letter and number bytes; the
        // letter L is what the other methods test for.
        r[REC_S_INPUT_LETTER] = 'L';
        r[REC_S_INPUT_NUMBER] = 'o';
    } else {
        r[REC_S_INPUT_LETTER] = BYTE(ContactLetterAt(sel));
        // The old number may exceed the new letter's limit, or be the 'o' of the low input, so it
        // starts again at 1.
        r[REC_S_INPUT_NUMBER] = 1;
    }
    LoadRecord(m_nNumberIndex);
    input->SetFocus();
}

void CShiftPage::OnFirstNumberChange()
{
    BYTE* r = CurrentRecord();
    const std::optional<long> typed = TypedValue(IDC_SHIFT_FIRST);
    if (!r || !typed)
        return;
    const int last = ShiftKindLastNumber(r[REC_S_FIRST_LETTER]);
    const int n = int(*typed);
    r[REC_S_FIRST_NUMBER] = BYTE(n);
    // If the run would pass the last number, the count falls back to one bit: Q from 6 with 4 bits
    // would end at 9, beyond 8, while 3 bits end at 8 and stay.
    if (last && n + r[REC_S_BITS] - 1 > last)
        r[REC_S_BITS] = 1;
}

void CShiftPage::OnInputNumberChange()
{
    BYTE* r = CurrentRecord();
    // For the low input the number byte holds the 'o', which a change of the field's text must not
    // overwrite.
    if (!r || r[REC_S_INPUT_LETTER] == 'L')
        return;
    if (const std::optional<long> n = TypedValue(IDC_SHIFT_INPUT_NUMBER))
        r[REC_S_INPUT_NUMBER] = BYTE(*n);
}
