// The PWM page.
#include "ladder/editors/pwmpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/contactletters.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"
#include "ladder/editors/valuefield.h"
#include "ladder/editors/shiftpage.h"

#include <cstring>
#include <string>

namespace {
constexpr UINT IDS_P_MODE1 = 61657, IDS_P_MODE2 = 61658, IDS_P_EDITION = 61649;
const UINT kUnits[4] = {1027, 1028, 1040, 1041};
const UINT kSelectorStatics[2] = {1062, 1215};

// Turns a stored constant into its five digits: the low half of the first byte, then both halves
// of the other two. The bytes 01 23 45 give "12345"; the high half of the first byte is ignored.
CString Digits5(const BYTE* v)
{
    CString t;
    t.Format("%d%d%d%d%d", v[0] & 15, v[1] >> 4, v[1] & 15, v[2] >> 4, v[2] & 15);
    return t;
}
constexpr long kLargestConstant = 32767, kLargestFrequency = 1000;
} // namespace

BEGIN_MESSAGE_MAP(CPwmPage, CElementPage)
    ON_CBN_SELCHANGE(IDC_P_MODE, &CPwmPage::OnModeChange)
    ON_CBN_SELCHANGE(IDC_P_PAIR, &CPwmPage::OnPairChange)
    ON_EN_CHANGE(IDC_P_NUMBER1, &CPwmPage::OnNumber1Change)
    ON_EN_CHANGE(IDC_P_NUMBER2, &CPwmPage::OnNumber2Change)
    ON_EN_CHANGE(IDC_P_CONST1, &CPwmPage::OnConst1Change)
    ON_EN_CHANGE(IDC_P_CONST2, &CPwmPage::OnConst2Change)
    ON_CBN_SELCHANGE(IDC_P_SELECTOR_LIST[0], &CPwmPage::OnSelector1)
    ON_CBN_SELCHANGE(IDC_P_SELECTOR_LIST[1], &CPwmPage::OnSelector2)
    ON_CBN_SELCHANGE(IDC_P_SELECTOR_LIST[2], &CPwmPage::OnSelector3)
    ON_EN_CHANGE(IDC_P_SELECTOR_NUMBER[0], &CPwmPage::OnSelector1Number)
    ON_EN_CHANGE(IDC_P_SELECTOR_NUMBER[1], &CPwmPage::OnSelector2Number)
    ON_EN_CHANGE(IDC_P_SELECTOR_NUMBER[2], &CPwmPage::OnSelector3Number)
END_MESSAGE_MAP()

CPwmPage::CPwmPage() : CElementPage(IDD_PAGE_P, LK_P)
{
    // The two kind lists have no entry in the message map above. Their changes are handled by
    // field number in OnKindField and OnPickerField, 1 for the first value and 2 for the second,
    // while the value helpers count from 0.
    SetValueControls({{IDC_P_KIND1, &m_Kind1}, {IDC_P_KIND2, &m_Kind2}}, {});
}

void CPwmPage::OnKindField(int field)
{
    switch (field) {
    case 1: OnKind1Change(); break;
    case 2: OnKind2Change(); break;
    default: break;
    }
}

void CPwmPage::OnPickerField(int field)
{
    switch (field) {
    case 1: PickerChanged(m_Kind1, 0); break;
    case 2: PickerChanged(m_Kind2, 1); break;
    default: break;
    }
}

int CPwmPage::NumberLimit() const
{
    return SmallModel() ? 1 : 2;
}

BOOL CPwmPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    // The range is handed over as a callback because it depends on the record: the first constant
    // ends at 1000 in mode 2 and at 32767 in mode 1. A format fixed at this point would be wrong
    // after a mode change.
    for (int which : {0, 1})
        NumberField(which == 0 ? IDC_P_CONST1 : IDC_P_CONST2, ConstantFormat(which)).SetFormatSource([this, which] {
            return ConstantFormat(which);
        });
    EntryNumberField(IDC_P_NUMBER1, IDC_P_KIND1);
    EntryNumberField(IDC_P_NUMBER2, IDC_P_KIND2);
    // The highest selector number depends on the contact letter in the record, so it is looked up
    // through a callback too. Without a record the limit is 0.
    for (int sel = 0; sel < 3; ++sel)
        OperandNumberField(IDC_P_SELECTOR_NUMBER[sel], [this, sel] {
            const BYTE* r = CurrentRecord();
            return r ? ContactLetterLastNumber(r[REC_P_SELECTORS + 2 * sel], m_pView ? m_pView->ModelVariant() : 0) : 0;
        });
    const bool small = SmallModel();
    ShowNumberRange();
    SetDlgItemText(int(IDC_P_MODE_RANGE), small ? "(1)" : "(1-2)");
    if (auto* pairs = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_PAIR))))
        for (const char* p : {"1", "2", "3", "4", "5", "6", "7", "8"})
            pairs->AddString(p);
    if (auto* copy = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_COPY))))
        for (const char* p : {"P01", "P02"})
            copy->AddString(p);
    for (UINT id : {IDC_P_KIND1, IDC_P_KIND2})
        if (auto* kind = static_cast<CComboBox*>(GetDlgItem(int(id)))) {
            // Entry 0 stands for a constant and entries 1 to 12 for the operand kinds. The
            // position in the list is the entry number that DecodeOperandValue and
            // EncodeOperandValue work with, so the order must not change.
            kind->AddString("N");
            for (int k = 1; k < 13; ++k)
                kind->AddString(kValueKindNames[k]);
            // The small model's values are constants only.
            kind->EnableWindow(!small);
        }
    for (UINT id : IDC_P_SELECTOR_LIST)
        if (auto* letters = static_cast<CComboBox*>(GetDlgItem(int(id)))) {
            // Entry 0 means no contact; the model's letters follow from entry 1 on, and the
            // selector code converts between entry and letter by position.
            letters->AddString("Low");
            for (const char* c = small ? kContactLettersSmall : kContactLettersFull; *c; ++c)
                letters->AddString(CString(*c));
        }
    return TRUE;
}

// Finds the bytes of one value inside the current record, or null without a record. In mode 1 the
// pair comes from the pair list on the page, not from the record, so the list must be set before
// this is called. With pair 3 shown, the second value lies two settings and one value past
// REC_P_SETTINGS.
BYTE* CPwmPage::ValueAt(int which)
{
    BYTE* r = CurrentRecord();
    if (!r)
        return nullptr;
    int pair = 1;
    // The pulse train keeps its frequency and count in the first setting, so the pair list has no
    // say in mode 2.
    if ((r[REC_MODE] >> 4) != 2) {
        const int sel = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_PAIR)))->GetCurSel();
        // A list without a selection counts as pair 1, which keeps the offset from going negative.
        pair = sel < 0 ? 1 : sel + 1;
    }
    return r + REC_P_SETTINGS + REC_P_SETTING_BYTES * (pair - 1) + REC_VALUE_BYTES * which;
}

NumberFormat CPwmPage::ConstantFormat(int which) const
{
    // The cast is needed because CurrentRecord is not const; the record is only read here. Without
    // a record the wide range up to 32767 applies.
    const BYTE* r = const_cast<CPwmPage*>(this)->CurrentRecord();
    const bool frequency = which == 0 && r && (r[REC_MODE] >> 4) == 2;
    return NumberFormat::Whole(0, frequency ? kLargestFrequency : kLargestConstant, kConstantDigits);
}

void CPwmPage::ShowValue(const BYTE* v, UINT kindId, UINT numberId, UINT constantId, CString& numberText,
                         CString& constText)
{
    CWnd* constant = GetDlgItem(int(constantId));
    int entry = 0, number = 0;
    // Decoding gives entry 0 for a constant and the kind's list entry for an operand. That entry
    // decides which one of the two edits is filled from the record and enabled; the other is
    // disabled.
    DecodeOperandValue(v[0], v[1], v[2], entry, number);
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    kind->SetCurSel(entry);
    if (entry == 0) {
        constText = Digits5(v);
        numberText.Empty();
    } else {
        constText = "00000";
        // Operand numbers are shown in hexadecimal with at least two digits, so number 10 appears
        // as 0A.
        numberText.Format("%.2X", number);
    }
    constant->EnableWindow(entry == 0);
    GetDlgItem(int(numberId))->EnableWindow(entry != 0);
    SetDlgItemText(int(numberId), numberText);
    constant->SetWindowText(constText);
}

void CPwmPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    const bool small = SmallModel();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_MODE)));
    modes->ResetContent();
    // Only the first output of the full model can choose mode 2. The list is rebuilt on each
    // showing because the same page serves both outputs.
    if (!small && m_nNumberIndex == 0) {
        modes->AddString("1");
        modes->AddString("2");
        modes->SetCurSel((r[REC_MODE] >> 4) == 2 ? 1 : 0);
    } else {
        // Showing can change the record here: on the full model the second output is forced to
        // mode 1 and keeps its pair, so a mode byte of 0x23 becomes 0x13.
        modes->AddString("1");
        modes->SetCurSel(0);
        // P02 has no pulse train.
        if (!small)
            r[REC_MODE] = BYTE(0x10 | (r[REC_MODE] & 0x0F));
    }
    static_cast<CComboBox*>(GetDlgItem(int(IDC_P_COPY)))->SetCurSel(m_nNumberIndex);
    // Read after the correction above, so that a second output whose record held mode 2 is laid
    // out as mode 1.
    const bool one = (r[REC_MODE] >> 4) != 2;
    GetDlgItem(int(IDC_P_PAIR_LABEL))->EnableWindow(one);
    GetDlgItem(int(IDC_P_PAIR))->EnableWindow(one);
    // The selector contacts choose among the eight pairs, which a pulse train does not have, so
    // they are hidden in mode 2.
    for (int s = 0; s < 3; ++s) {
        GetDlgItem(int(IDC_P_SELECTOR_LIST[s]))->ShowWindow(one ? SW_SHOW : SW_HIDE);
        GetDlgItem(int(IDC_P_SELECTOR_NUMBER[s]))->ShowWindow(one ? SW_SHOW : SW_HIDE);
    }
    for (UINT id : kSelectorStatics)
        GetDlgItem(int(id))->ShowWindow(one ? SW_SHOW : SW_HIDE);
    SetDlgItemText(int(IDC_P_LABEL1), one ? "T" : "PF");
    SetDlgItemText(int(IDC_P_LABEL2), one ? "t" : "PN");
    const char* units[4] = {"ms", "ms", "ms", "ms"};
    if (!one) {
        units[0] = " ";
        units[1] = "Hz";
        units[2] = units[3] = " ";
    }
    for (int k = 0; k < 4; ++k)
        SetDlgItemText(int(kUnits[k]), units[k]);
    SetDlgItemText(int(IDC_P_MODE_TEXT), LoadText(one ? IDS_P_MODE1 : IDS_P_MODE2));
    SetDlgItemText(int(IDC_P_ELAPSED), "");
    SetDlgItemText(int(IDC_P_SECOND), "");
    SetDlgItemText(int(IDC_P_ACTIVE), "");
    if (one) {
        // The low four bits hold the pair number counted from 1; anything outside 1 to 8 is shown
        // as pair 1. This selection has to stand before the ValueAt calls below, which read it
        // back from the list.
        const int pair = r[REC_MODE] & 0x0F;
        static_cast<CComboBox*>(GetDlgItem(int(IDC_P_PAIR)))->SetCurSel(pair >= 1 && pair <= 8 ? pair - 1 : 0);
        // The elapsed time of the current period, in milliseconds.
        CString elapsed;
        // Adding a half before the cut rounds to the nearest millisecond: 0.0126 becomes 12.6,
        // then 13, and is shown as 00013. Without a view the text is 00000.
        elapsed.Format("%.5d", m_pView ? int(m_pView->PwmElapsedTime(m_nNumberIndex) * 1000.0f + 0.5f) : 0);
        SetDlgItemText(int(IDC_P_ELAPSED), elapsed);
        SetDlgItemText(int(IDC_P_SECOND), elapsed);
        for (int s = 0; s < 3; ++s) {
            const BYTE* sel = r + REC_P_SELECTORS + 2 * s;
            // Each selector takes two bytes, a letter and a number. An 'L' in the first stands for
            // Low and is sorted out before the letter lookup.
            const int entry = sel[0] == 'L' ? 0 : ContactLetterIndex(char(sel[0]));
            static_cast<CComboBox*>(GetDlgItem(int(IDC_P_SELECTOR_LIST[s])))->SetCurSel(entry);
            // Low has no number, so its number edit is disabled and left empty.
            GetDlgItem(int(IDC_P_SELECTOR_NUMBER[s]))->EnableWindow(entry != 0);
            m_strSelector[s].Empty();
            if (entry != 0)
                m_strSelector[s].Format("%.2X", sel[1]);
            SetDlgItemText(int(IDC_P_SELECTOR_NUMBER[s]), m_strSelector[s]);
        }
    } else {
        GetDlgItem(int(IDC_P_ACTIVE))->EnableWindow(FALSE);
    }
    ShowValue(ValueAt(0), IDC_P_KIND1, IDC_P_NUMBER1, IDC_P_CONST1, m_strNumber1, m_strConst1);
    ShowValue(ValueAt(1), IDC_P_KIND2, IDC_P_NUMBER2, IDC_P_CONST2, m_strNumber2, m_strConst2);
    if (small) {
        GetDlgItem(int(IDC_P_KIND1))->EnableWindow(FALSE);
        GetDlgItem(int(IDC_P_KIND2))->EnableWindow(FALSE);
    }
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_P_EDITION), LoadText(IDS_P_EDITION));
}

void CPwmPage::LockFields(BOOL locked)
{
    // An unlocking call changes nothing on this page.
    if (!locked)
        return;
    for (UINT id : {IDC_P_COPY, IDC_P_MODE, IDC_P_PAIR, IDC_P_SELECTOR_LIST[2], IDC_P_SELECTOR_NUMBER[2], IDC_P_SELECTOR_LIST[1],
                    IDC_P_SELECTOR_NUMBER[1], IDC_P_SELECTOR_LIST[0], IDC_P_SELECTOR_NUMBER[0],
                    IDC_P_CONST1, IDC_P_KIND1, IDC_P_NUMBER1, IDC_P_CONST2, IDC_P_KIND2, IDC_P_NUMBER2})
        GetDlgItem(int(id))->EnableWindow(FALSE);
    const BYTE* r = CurrentRecord();
    if (!m_pView || !r)
        return;
    // Shown only: the handlers store nothing while a record is shown.
    const std::int32_t* v = m_pView->LiveValues().P[LiveNumber()];
    CString t;
    // The modes take their extra live number from different words: word 4 goes to the second field
    // for a pulse train, word 2 to the active field in mode 1.
    if ((r[REC_MODE] >> 4) == 2) {
        t.Format("%.1d", int(v[4]));
        SetDlgItemText(int(IDC_P_SECOND), t);
    } else {
        t.Format("%.1d", int(v[2]));
        SetDlgItemText(int(IDC_P_ACTIVE), t);
    }
    // The live values of the period or frequency and of the width or count take the place of the
    // stored constants in the two edits, even where the record names an operand.
    t.Format("%.5d", int(v[0]));
    SetDlgItemText(int(IDC_P_CONST1), t);
    t.Format("%.5d", int(v[1]));
    SetDlgItemText(int(IDC_P_CONST2), t);
}

void CPwmPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_MODE)));
    if (!r || m_bShowing || modes->GetCurSel() < 0)
        return;
    const int mode = modes->GetCurSel() + 1;
    // Choosing the mode already set must stop here, since the code below overwrites the settings
    // with starting values.
    if (mode == (r[REC_MODE] >> 4))
        return;
    if (mode == 2) {
        // The high half is the mode and the low half the pair, so 0x21 is mode 2 with pair 1.
        r[REC_MODE] = 0x21;
        // The bytes are two values of three bytes each, a frequency of 1 and a pulse count of 0.
        // Only the first setting is written, the one ValueAt uses in mode 2.
        const BYTE train[REC_P_SETTING_BYTES] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
        std::memcpy(r + REC_P_SETTINGS, train, REC_P_SETTING_BYTES);
    } else {
        r[REC_MODE] = 0x11;
        // Going back to mode 1 resets every pair to a period of 1 and a width of 0, including the
        // first one, which held the pulse train until now.
        for (int k = 0; k < REC_P_SETTING_COUNT; ++k) {
            const BYTE pair[REC_P_SETTING_BYTES] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
            std::memcpy(r + REC_P_SETTINGS + REC_P_SETTING_BYTES * k, pair, REC_P_SETTING_BYTES);
        }
        // All three selectors start as Low, stored as the letters 'L' and 'o'.
        for (int s = 0; s < 3; ++s) {
            r[REC_P_SELECTORS + 2 * s] = 'L';
            r[REC_P_SELECTORS + 1 + 2 * s] = 'o';
        }
    }
    // On the full model this point is reached only for the first output. The second one's list
    // holds just mode 1, which FillFields has already put into its record, so the comparison above
    // returns first.
    r[REC_P_CHANNEL] = 1;
    LoadRecord(m_nNumberIndex);
    modes->SetFocus();
}

void CPwmPage::OnPairChange()
{
    BYTE* r = CurrentRecord();
    auto* pairs = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_PAIR)));
    if (!r || m_bShowing || pairs->GetCurSel() < 0)
        return;
    // The pair is stored counted from 1 beside the unchanged mode: entry 2 turns 0x11 into 0x13.
    // The reload then shows that pair's two values.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | (pairs->GetCurSel() + 1));
    LoadRecord(m_nNumberIndex);
}

void CPwmPage::KindChanged(int which, UINT kindId)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    BYTE* v = ValueAt(which);
    const int entry = list->GetCurSel();
    if (!v || m_bShowing || entry < 0 || entry > 12)
        return;
    // The old bytes mean nothing under the new kind, so the value starts afresh: an operand with
    // number 1, a first constant with 1 and a second constant with 0. These are the constants a
    // mode change sets as well.
    v[0] = v[1] = v[2] = 0;
    if (entry == 0)
        v[2] = BYTE(which == 0 ? 1 : 0);
    else
        EncodeOperandValue(entry, 1, v[0], v[1], v[2]);
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CPwmPage::OnKind1Change() { KindChanged(0, IDC_P_KIND1); }
void CPwmPage::OnKind2Change() { KindChanged(1, IDC_P_KIND2); }

void CPwmPage::PickerChanged(COperandCombo& combo, int which)
{
    BYTE* v = ValueAt(which);
    // The operand is built in local bytes first, so the record stays as it was when PickerOperand
    // turns the choice down.
    BYTE a = 0, b = 0, c = 0;
    if (!v || m_bShowing || !PickerOperand(combo, a, b, c))
        return;
    v[0] = a;
    v[1] = b;
    v[2] = c;
    LoadRecord(m_nNumberIndex);
}

void CPwmPage::NumberChanged(int which, UINT kindId, UINT numberId)
{
    BYTE* v = ValueAt(which);
    // An empty result leaves the record alone.
    const std::optional<long> n = TypedValue(numberId);
    if (!v || !n)
        return;
    // The whole value is encoded again from the kind list and the typed number. There is no
    // reload, unlike after a kind change, so the text is not rewritten under the user's cursor.
    const int entry = static_cast<CComboBox*>(GetDlgItem(int(kindId)))->GetCurSel();
    EncodeOperandValue(entry, int(*n), v[0], v[1], v[2]);
}

void CPwmPage::OnNumber1Change()
{
    NumberChanged(0, IDC_P_KIND1, IDC_P_NUMBER1);
}
void CPwmPage::OnNumber2Change()
{
    NumberChanged(1, IDC_P_KIND2, IDC_P_NUMBER2);
}

void CPwmPage::ConstantChanged(int which, UINT constantId)
{
    BYTE* v = ValueAt(which);
    const std::optional<long> typed = TypedValue(constantId);
    // A first byte of 0xA0 or more marks an operand. ShowValue puts 00000 into the constant edit
    // for an operand, and that text must not replace the operand's bytes.
    if (!v || !typed || v[0] >= 0xA0)
        return;
    // Five BCD digits: the first in v[0], two each in v[1] and v[2].
    v[0] = ToBcd(int(*typed / kBcdPair / kBcdPair));
    // A typed 12345 is stored as 01 23 45. ToBcd is handed 123 here and 12345 below, and the
    // layout relies on it keeping just the last two digits.
    v[1] = ToBcd(int(*typed / kBcdPair));
    v[2] = ToBcd(int(*typed));
}

void CPwmPage::OnConst1Change()
{
    ConstantChanged(0, IDC_P_CONST1);
}
void CPwmPage::OnConst2Change()
{
    ConstantChanged(1, IDC_P_CONST2);
}

void CPwmPage::SelectorChanged(int s)
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_P_SELECTOR_LIST[s])));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    const int sel = list->GetCurSel();
    // Low fills both bytes with its two letters, so the number byte then holds 'o' and not a
    // number.
    if (sel == 0) {
        r[REC_P_SELECTORS + 2 * s] = 'L';
        r[REC_P_SELECTORS + 1 + 2 * s] = 'o';
    } else {
        // The list holds the model's own contact letters, in ContactLetterAt's order.
        r[REC_P_SELECTORS + 2 * s] = BYTE(ContactLetterAt(sel));
        // The number starts again at 1, because the old byte may be that 'o' or a number beyond
        // the new letter's range.
        r[REC_P_SELECTORS + 1 + 2 * s] = 1;
    }
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CPwmPage::OnSelector1() { SelectorChanged(0); }
void CPwmPage::OnSelector2() { SelectorChanged(1); }
void CPwmPage::OnSelector3() { SelectorChanged(2); }

void CPwmPage::SelectorNumberChanged(int s)
{
    BYTE* r = CurrentRecord();
    // A selector set to Low keeps its 'o' in the number byte; a change of the emptied number edit
    // must not overwrite it.
    if (!r || r[REC_P_SELECTORS + 2 * s] == 'L')
        return;
    if (const std::optional<long> n = TypedValue(IDC_P_SELECTOR_NUMBER[s]))
        r[REC_P_SELECTORS + 1 + 2 * s] = BYTE(*n);
}

void CPwmPage::OnSelector1Number() { SelectorNumberChanged(0); }
void CPwmPage::OnSelector2Number() { SelectorNumberChanged(1); }
void CPwmPage::OnSelector3Number() { SelectorNumberChanged(2); }
