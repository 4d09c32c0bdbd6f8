// The timer page.
#include "ladder/editors/timerpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/contactletters.h"
#include "platform/core/hexdigit.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"
#include "ladder/editors/shiftpage.h"

#include <cstdio>
#include <cstring>

namespace {
// Shows one timer record in dialog controls and writes edits back into its bytes: mode and time
// base share one byte, the preset is coded either as BCD digits or as an operand, and a letter and
// a number hold the reset operand. FillFields and ShowPreset turn bytes into controls, and the
// change handlers do the reverse. After a list or button choice they call Reload so that dependent
// controls follow, while typed numbers are stored without it. Two neighbouring records in mode 7
// form a pair, edited through CurrentRecord and SecondRecord. The free functions convert values
// and draw the mode picture.
constexpr UINT IDS_TIMER_MODE0 = 61459; // .. 61466 (mode 7, the pair)
constexpr UINT IDS_TIMER_EDITION_NOTE = 61639;

// FillFields hides these for modes 0 to 6 and shows them for a pair, so a control that belongs to
// the second timer has to be listed here.
const UINT kSecondTimer[] = {IDC_T_NAME1, IDC_T_NAME2, IDC_T_BASE2, IDC_T_VALUE2, IDC_T_CONST2,
                             IDC_T_KIND2, IDC_T_NUMBER2, IDC_T_UNIT_B, IDC_T_UNIT_B2};
const UINT kLockedLive[] = {IDC_T_MODE, IDC_T_SINGLE, IDC_T_PAIR, IDC_T_BASE, IDC_T_BASE2, IDC_T_LETTER,
                            IDC_T_LETTER_NUMBER, IDC_T_CONST, IDC_T_CONST2, IDC_T_KIND, IDC_T_KIND2,
                            IDC_T_NUMBER, IDC_T_NUMBER2};

const char* const kPresetKinds[13] = {"N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};

// These are the modes whose entry in kModePictures has a reset row; the two tables have to agree,
// or the page offers an operand that the picture lacks.
bool UsesSecondOperand(int mode)
{
    return mode == 2 || mode == 3 || mode == 4 || mode == 6;
}

// The unit of a time-base list's current entry: the entry text behind its
// number part ("0.01 s" gives "s").
CString UnitText(CComboBox* list)
{
    if (!list || list->GetCurSel() < 0)
        return CString();
    CString t;
    list->GetLBText(list->GetCurSel(), t);
    // The skip counts the characters of the number part by list position: 4 for "0.01s", 3 for
    // "0.1s", 1 for "1s" and "1min". It has to change with the texts added in OnInitDialog.
    const int skip = list->GetCurSel() == 0 ? 4 : list->GetCurSel() == 1 ? 3 : 1;
    return t.GetLength() > skip ? t.Mid(skip) : CString();
}

// A current value as the page shows it: "%.4d" with the point of the base.
CString CurrentValueText(std::int32_t value, int base)
{
    CString t;
    t.Format("%.4d", int(value));
    // The point goes after digit base + 1: 150 gives "01.50" at base 1 and "015.0" at base 2. A
    // text of five or more characters, such as a negative value with its sign, is left without a
    // point.
    if ((base == 1 || base == 2) && t.GetLength() < 5)
        t.Insert(base + 1, '.');
    return t;
}

// The step pictures of the modes: the input (top) and the output (bottom)
// as levels over 10 time steps; 'T' marks where the preset time runs.
const ModePicture kModePictures[8] = {
    {"0000000000", "", "0000000000", ""},            // not in use
    {"0111111000", "", "0000111000", "t"},           // on delay
    {"0111111110", "0000000110", "0000111000", "t"}, // on delay, reset
    {"0111100000", "0000000000", "0111111100", "t"}, // off delay
    {"0111100000", "0000001000", "0111111000", "t"}, // off delay, reset
    {"0111111110", "", "0110011000", "t"},           // flashing
    {"0111111110", "0000000110", "0110011000", "t"}, // flashing, reset
    {"0111111110", "", "0111001110", "t1"},          // pair: on time, off time
};
} // namespace

// ---- Preset bytes ----------------------------------------------------------------------

void DecodeOperandValue(BYTE a, BYTE b, BYTE c, int& entry, int& number)
{
    entry = 0;
    number = 0;
    // A constant's first byte holds two BCD digits and so is at most 0x99; values from 0xA0 up are
    // therefore free to mark operands.
    if (a < 0xA0)
        return;
    // 0xA0 is the long form: b selects the kind and c carries the whole number. It has to be
    // tested before the switch, which would take it for entry 2 with number 0.
    if (a == 0xA0) {
        entry = b + 4;
        number = c;
        return;
    }
    // In the short form the high nibble is the kind and the low nibble the number. Entries 3 and 4
    // own a second nibble for 16 to 31, so 0xE5 is entry 3, number 21.
    const int lo = a & 0x0F;
    switch (a >> 4) {
    case 0xA: entry = 2; number = lo; break;
    case 0xB: entry = 3; number = lo; break;
    case 0xC: entry = 4; number = lo; break;
    case 0xD: entry = 1; number = lo; break;
    case 0xE: entry = 3; number = lo + 16; break;
    default: entry = 4; number = lo + 16; break;
    }
}

// Counterpart of DecodeOperandValue. Entries 1 and 2 have room for numbers up to 15, entries 3 and
// 4 up to 31; a larger n would run into the next kind's codes. Number 0 of entry 2 has no code of
// its own, because 0xA0 marks the long form. Entries 1 to 4 write only a, so b and c keep what
// they held.
void EncodeOperandValue(int entry, int n, BYTE& a, BYTE& b, BYTE& c)
{
    switch (entry) {
    case 0: return;
    case 1: a = BYTE(0xD0 + n); break;
    case 2: a = BYTE(0xA0 + n); break;
    case 3: a = BYTE(n < 16 ? 0xB0 + n : 0xE0 + n - 16); break;
    case 4: a = BYTE(n < 16 ? 0xC0 + n : 0xF0 + n - 16); break;
    default:
        // Entry 5 with number 7 becomes 0xA0, 1, 7, and decoding adds the 4 again.
        a = 0xA0;
        b = BYTE(entry - 4);
        c = BYTE(n);
        break;
    }
}

void DecodePresetOperand(const BYTE* r, int& entry, int& number)
{
    DecodeOperandValue(r[REC_T_PRESET], r[REC_T_PRESET + 1], r[REC_T_PRESET_3], entry, number);
}

void EncodePresetOperand(BYTE* r, int entry, int n)
{
    // The record bytes are passed by reference, so bytes that the chosen form does not use stay as
    // they are in the record.
    EncodeOperandValue(entry, n, r[REC_T_PRESET], r[REC_T_PRESET + 1], r[REC_T_PRESET_3]);
}

void CountBcdDigits(long count, BYTE& high, BYTE& low)
{
    // 1234 / 100 gives 12 for the high byte. The low byte gets the whole count and relies on ToBcd
    // keeping the last two digits, 34.
    high = ToBcd(int(count / kBcdPair));
    low = ToBcd(int(count));
}

NumberFormat TimeBaseFormat(int base)
{
    constexpr long kLargestCount = 9999;
    constexpr int kPresetDigits = 4;
    // Base 1 counts hundredths, base 2 tenths, bases 3 and 4 whole units.
    const int decimals = base == 1 ? 2 : base == 2 ? 1 : 0;
    // The range is in counts, not seconds: the largest count, 9999, reads 99.99 at base 1 and
    // 999.9 at base 2. Digits before and after the point add up to four, matching the two BCD
    // bytes.
    return NumberFormat::Fixed(0, kLargestCount, decimals, kPresetDigits - decimals);
}

// ---- The page --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTimerPage, CElementPage)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_T_SINGLE, &CTimerPage::OnSingle)
    ON_BN_CLICKED(IDC_T_PAIR, &CTimerPage::OnPair)
    ON_CBN_SELCHANGE(IDC_T_MODE, &CTimerPage::OnModeChange)
    ON_CBN_SELCHANGE(IDC_T_BASE, &CTimerPage::OnBaseChange)
    ON_CBN_SELCHANGE(IDC_T_BASE2, &CTimerPage::OnBase2Change)
    ON_CBN_SELCHANGE(IDC_T_LETTER, &CTimerPage::OnLetterChange)
    ON_EN_CHANGE(IDC_T_LETTER_NUMBER, &CTimerPage::OnLetterNumberChange)
    ON_EN_CHANGE(IDC_T_NUMBER, &CTimerPage::OnPresetNumberChange)
    ON_EN_CHANGE(IDC_T_NUMBER2, &CTimerPage::OnPresetNumber2Change)
    ON_EN_CHANGE(IDC_T_CONST, &CTimerPage::OnConstantChange)
    ON_EN_CHANGE(IDC_T_CONST2, &CTimerPage::OnConstant2Change)
END_MESSAGE_MAP()

CTimerPage::CTimerPage() : CElementPage(IDD_PAGE_T, LK_T)
{
    SetValueControls({{IDC_T_KIND, &m_Kind1}, {IDC_T_KIND2, &m_Kind2}}, {});
}

// Field 1 leads to the current record and field 2 to the second timer of a pair; OnPickerField
// uses the same numbering.
void CTimerPage::OnKindField(int field)
{
    switch (field) {
    case 1: OnKindChange(); break;
    case 2: OnKind2Change(); break;
    default: break;
    }
}

void CTimerPage::OnPickerField(int field)
{
    switch (field) {
    case 1: PickerChanged(m_Kind1, CurrentRecord()); break;
    case 2: PickerChanged(m_Kind2, SecondRecord()); break;
    default: break;
    }
}

int CTimerPage::NumberLimit() const
{
    return SmallModel() ? 15 : 31;
}

BOOL CTimerPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    const bool small = SmallModel();
    ShowNumberRange();
    // The time bases, written so that the unit stands behind the number part.
    for (UINT id : {IDC_T_BASE, IDC_T_BASE2})
        if (auto* bases = static_cast<CComboBox*>(GetDlgItem(int(id))))
            for (const char* b : {"0.01s", "0.1s", "1s", "1min"})
                bases->AddString(b);
    // The preset kinds in register-prefix order (the small model has the first five).
    for (UINT id : {IDC_T_KIND, IDC_T_KIND2})
        if (auto* kind = static_cast<CComboBox*>(GetDlgItem(int(id))))
            for (int k = 0; k < (small ? 5 : 13); ++k)
                kind->AddString(kPresetKinds[k]);
    if (auto* letters = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_LETTER)))) {
        // "Low" takes position 0, so the contact letters start at 1. FillFields and OnLetterChange
        // both count on that offset.
        letters->AddString("Low");
        for (const char* c = small ? kContactLettersSmall : kContactLettersFull; *c; ++c)
            letters->AddString(CString(*c));
    }
    // The presets follow their timer's time base; the numbers the kind lists
    // and the reset operand's letter.
    auto baseOf = [](const BYTE* r) { return r ? r[REC_MODE] & 0x0F : 1; };
    // The format is worked out from the record whenever it is asked for, so a new time base
    // applies without registering the field again. Without a record, base 1 is assumed.
    NumberField(IDC_T_CONST, TimeBaseFormat(1)).SetFormatSource([this, baseOf] {
        return TimeBaseFormat(baseOf(CurrentRecord()));
    });
    NumberField(IDC_T_CONST2, TimeBaseFormat(1)).SetFormatSource([this, baseOf] {
        return TimeBaseFormat(baseOf(SecondRecord()));
    });
    EntryNumberField(IDC_T_NUMBER, IDC_T_KIND);
    EntryNumberField(IDC_T_NUMBER2, IDC_T_KIND2);
    // The highest number allowed depends on the letter now in the record and on the model, so it
    // too is looked up on demand; without a record it is 0.
    OperandNumberField(IDC_T_LETTER_NUMBER, [this] {
        const BYTE* r = CurrentRecord();
        return r ? ContactLetterLastNumber(r[REC_T_INPUT_LETTER], m_pView ? m_pView->ModelVariant() : 0) : 0;
    });
    return TRUE;
}

BYTE* CTimerPage::SecondRecord()
{
    // Records are 10 bytes long and start after one leading byte: with index 4 the second record
    // begins at 1 + 10 * 5 = 51. The result is null when the index would pass 30 or the buffer
    // ends before the whole record, so callers have to test it.
    const std::size_t at = 1 + 10 * std::size_t(m_nNumberIndex + 1);
    return m_nNumberIndex + 1 < 31 && at + 10 <= m_Work.size() ? m_Work.data() + at : nullptr;
}

void CTimerPage::Reload()
{
    LoadRecord(m_nNumberIndex);
    Invalidate();
}

void CTimerPage::ShowPreset(const BYTE* r, UINT kindId, UINT constantId, UINT numberId, CString& numberText)
{
    int entry = 0, number = 0;
    DecodePresetOperand(r, entry, number);
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    // A kind that the list does not hold, such as entry 6 in the five-entry list of the small
    // model, shows as no selection.
    if (kind)
        kind->SetCurSel(entry < kind->GetCount() ? entry : -1);
    CString text;
    if (entry == 0) {
        // Each nibble is one decimal digit: 0x01, 0x50 gives "0150".
        text.Format("%d%d%d%d", r[REC_T_PRESET] >> 4, r[REC_T_PRESET] & 15, r[REC_T_PRESET + 1] >> 4, r[REC_T_PRESET + 1] & 15);
        numberText.Empty();
    } else {
        text = "0000";
        // Operand numbers are shown in hexadecimal, so number 21 reads "15".
        numberText.Format("%.2X", number);
    }
    const int base = r[REC_MODE] & 0x0F;
    // The digits in the base's form: "0150" at base 1 is "01.50".
    const int decimals = TimeBaseFormat(base).Decimals;
    if (decimals > 0)
        text.Insert(text.GetLength() - decimals, '.');
    // Setting an edit's text raises EN_CHANGE just as typing does; the flag marks these texts as
    // the page's own. The earlier state is put back rather than FALSE, so a caller that had
    // already raised the flag keeps it.
    const bool showing = m_bShowing;
    m_bShowing = true;
    SetDlgItemText(int(constantId), text);
    if (CWnd* constant = GetDlgItem(int(constantId)))
        constant->EnableWindow(entry == 0);
    SetDlgItemText(int(numberId), numberText);
    m_bShowing = showing;
    if (CWnd* w = GetDlgItem(int(numberId)))
        w->EnableWindow(entry != 0);
}

void CTimerPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int i = m_nNumberIndex;
    const int mode = r[REC_MODE] >> 4, base = r[REC_MODE] & 0x0F;
    // m_nMode holds the radio choice, not the record's mode: 3 for a pair and 0 for anything else.
    m_nMode = mode == 7 ? 3 : 0;
    m_strSecondNumber.Empty();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_MODE)));
    auto* bases = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_BASE)));
    auto* letters = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_LETTER)));
    modes->EnableWindow(TRUE);
    modes->ResetContent();
    // The list is filled in order from 0 to 6, so its position is the mode itself. For mode 7 it
    // stays empty here and gets its one entry further down.
    if (mode < 7) {
        for (UINT id : kSecondTimer)
            GetDlgItem(int(id))->ShowWindow(SW_HIDE);
        for (int m = 0; m < 7; ++m) {
            CString t;
            t.Format("%X", m);
            modes->AddString(t);
        }
        modes->SetCurSel(mode);
    }
    // ShowPreset enables either the constant or the number edit according to the kind. The
    // disabling for an unused timer has to follow it, or mode 0 would leave one of them open.
    ShowPreset(r, IDC_T_KIND, IDC_T_CONST, IDC_T_NUMBER, m_strPresetNumber);
    const bool used = mode != 0;
    for (UINT id : {IDC_T_SINGLE, IDC_T_PAIR, IDC_T_BASE, IDC_T_BASE2, IDC_T_LETTER, IDC_T_LETTER_NUMBER, IDC_T_KIND})
        GetDlgItem(int(id))->EnableWindow(used);
    if (!used)
        for (UINT id : {IDC_T_CONST, IDC_T_NUMBER})
            GetDlgItem(int(id))->EnableWindow(FALSE);
    CheckRadioButton(int(IDC_T_SINGLE), int(IDC_T_PAIR), int(m_nMode == 3 ? IDC_T_PAIR : IDC_T_SINGLE));
    SetDlgItemText(int(IDC_T_MODE_TEXT), LoadText(IDS_TIMER_MODE0 + UINT(mode <= 7 ? mode : 0)));

    // The reset operand of the modes that have one.
    GetDlgItem(int(IDC_T_LETTER))->EnableWindow(FALSE);
    GetDlgItem(int(IDC_T_LETTER_NUMBER))->EnableWindow(FALSE);
    letters->SetCurSel(-1);
    if (UsesSecondOperand(mode)) {
        letters->EnableWindow(TRUE);
        const int entry = r[REC_T_INPUT_LETTER] == 'L' ? 0 : ContactLetterIndex(char(r[REC_T_INPUT_LETTER]));
        letters->SetCurSel(entry);
        // "Low" has no number, so the number edit opens for real letters only.
        if (entry > 0) {
            GetDlgItem(int(IDC_T_LETTER_NUMBER))->EnableWindow(TRUE);
            m_strSecondNumber.Format("%.2X", r[REC_T_INPUT_NUMBER]);
        }
    }
    bases->SetCurSel(base - 1);

    BYTE* r2 = SecondRecord();
    if (mode == 7 && r2) {
        CString name;
        // The index counts from 0 and timer numbers from 1, in hexadecimal: index 14 gives the
        // names T0F and T10.
        name.Format("T%.2X", i + 1);
        SetDlgItemText(int(IDC_T_NAME1), name);
        name.Format("T%.2X", i + 2);
        SetDlgItemText(int(IDC_T_NAME2), name);
        for (UINT id : kSecondTimer)
            GetDlgItem(int(id))->ShowWindow(SW_SHOW);
        GetDlgItem(int(IDC_T_VALUE2))->EnableWindow(FALSE);
        auto* bases2 = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_BASE2)));
        bases2->EnableWindow(TRUE);
        bases2->SetCurSel((r2[REC_MODE] & 0x0F) - 1);
        ShowPreset(r2, IDC_T_KIND2, IDC_T_CONST2, IDC_T_NUMBER2, m_strPresetNumber2);
        modes->AddString("7");
        modes->SetCurSel(0);
        // The list now holds just "7" at position 0. It is disabled because OnModeChange would
        // read that position as mode 0.
        modes->EnableWindow(FALSE);
        SetDlgItemText(int(IDC_T_UNIT_B), UnitText(bases2));
        SetDlgItemText(int(IDC_T_UNIT_B2), UnitText(bases2));
    }
    SetDlgItemText(int(IDC_T_LETTER_NUMBER), m_strSecondNumber);
    const bool small = SmallModel();
    // The last timer, index 14 of 15 or 30 of 31, has no successor to pair with. As this comes
    // after the loop on used, the pair can still be chosen for a timer in mode 0.
    GetDlgItem(int(IDC_T_PAIR))->EnableWindow(i != (small ? 14 : 30));
    SetDlgItemText(int(IDC_T_UNIT), UnitText(bases));
    SetDlgItemText(int(IDC_T_UNIT2), UnitText(bases));
    GetDlgItem(int(IDC_T_HIDDEN))->ShowWindow(SW_HIDE);
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_T_EDITION), LoadText(IDS_TIMER_EDITION_NOTE));
    // These two show running values, which LockFields fills in; without a lock they stay blank.
    SetDlgItemText(int(IDC_T_VALUE), "");
    SetDlgItemText(int(IDC_T_VALUE2), "");
    Invalidate();
}

void CTimerPage::LockFields(BOOL locked)
{
    // Without a lock nothing is enabled here: the states set by FillFields stand.
    if (!locked)
        return;
    for (UINT id : kLockedLive)
        GetDlgItem(int(id))->EnableWindow(FALSE);
    // The current values of the running timers.
    const BYTE* r = CurrentRecord();
    if (!r || !m_pView)
        return;
    const int n = LiveNumber();
    SetDlgItemText(int(IDC_T_VALUE), CurrentValueText(m_pView->LiveValues().Timer[n][0], r[REC_MODE] & 0x0F));
    // The second value takes the next live number and the point of its own time base, as the two
    // timers of a pair may have different ones. The bound keeps the index at 31 or below.
    if ((r[REC_MODE] >> 4) == 7 && n + 1 < 32)
        if (const BYTE* r2 = SecondRecord())
            SetDlgItemText(int(IDC_T_VALUE2), CurrentValueText(m_pView->LiveValues().Timer[n + 1][0], r2[REC_MODE] & 0x0F));
}

void CTimerPage::OnSingle()
{
    BYTE* r = CurrentRecord();
    if (!r || m_bShowing)
        return;
    m_nMode = 0;
    const int i = m_nNumberIndex;
    BYTE* next = SecondRecord();
    // This has to be read before the mode nibble is overwritten on the next line, since the tests
    // below depend on the old mode.
    const bool wasPair = (r[REC_MODE] >> 4) == 7;
    // Mode 1 replaces the high nibble and the time base stays: 0x72 becomes 0x12.
    r[REC_MODE] = BYTE(0x10 | (r[REC_MODE] & 0x0F));
    // Either timer of a pair releases both: the first the next record, the
    // second the record before it.
    if (wasPair && next && (next[REC_MODE] >> 4) == 7 && r[REC_T_INPUT_LETTER] == 'T' && r[REC_T_INPUT_NUMBER] == i + 2)
        next[REC_MODE] = BYTE(0x10 | (next[REC_MODE] & 0x0F));
    // Both records of a pair hold the number of its second timer, as OnPair writes it. For T05 and
    // T06 that is 6: seen from index 4 it is i + 2, from index 5 it is i + 1. Comparing it keeps a
    // neighbouring pair from being broken up.
    if (wasPair && i > 0) {
        BYTE* prev = m_Work.data() + 1 + 10 * std::size_t(i - 1);
        if ((prev[REC_MODE] >> 4) == 7 && prev[REC_T_INPUT_LETTER] == 'T' && prev[REC_T_INPUT_NUMBER] == i + 1)
            prev[REC_MODE] = BYTE(0x10 | (prev[REC_MODE] & 0x0F));
    }
    Reload();
}

void CTimerPage::OnPair()
{
    BYTE* r = CurrentRecord();
    BYTE* next = SecondRecord();
    if (!r || m_bShowing)
        return;
    // The radio button has already switched by the time of the click, so the selection is set back
    // to single.
    if (!next) {
        // The last timer has no partner.
        CheckRadioButton(int(IDC_T_SINGLE), int(IDC_T_PAIR), int(IDC_T_SINGLE));
        m_nMode = 0;
        return;
    }
    // Each timer keeps its own time base and preset, but the reset operand bytes of both are
    // overwritten with the pair's mark, on which OnSingle relies to find the partner.
    for (BYTE* t : {r, next}) {
        t[REC_MODE] = BYTE(0x70 | (t[REC_MODE] & 0x0F));
        t[REC_T_INPUT_LETTER] = 'T';
        t[REC_T_INPUT_NUMBER] = BYTE(m_nNumberIndex + 2);
    }
    m_nMode = 3;
    Reload();
}

void CTimerPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_MODE)));
    if (!r || m_bShowing || modes->GetCurSel() < 0)
        return;
    r[REC_MODE] = BYTE((modes->GetCurSel() << 4) | (r[REC_MODE] & 0x0F));
    Reload();
    modes->SetFocus();
}

void CTimerPage::OnBaseChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_BASE)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    // List positions 0 to 3 stand for bases 1 to 4 in the low nibble, and the mode in the high
    // nibble is kept.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | (list->GetCurSel() + 1));
    Reload();
    list->SetFocus();
}

void CTimerPage::OnBase2Change()
{
    BYTE* r = SecondRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_BASE2)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | (list->GetCurSel() + 1));
    Reload();
    list->SetFocus();
}

// Changing the kind discards the old preset, since its bytes mean something else under the new
// one: a constant starts at 0000 and an operand at number 1.
void CTimerPage::KindChanged(BYTE* r, UINT kindId)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    const int entry = list->GetCurSel();
    if (entry == 0) {
        r[REC_T_PRESET] = 0;
        r[REC_T_PRESET + 1] = 0;
    } else {
        // The short form writes only the first byte, so the second is cleared to leave no old BCD
        // digits behind. Number 1 for entry 2 gives 0xA1, clear of the 0xA0 mark.
        r[REC_T_PRESET + 1] = 0;
        EncodePresetOperand(r, entry, 1);
    }
    Reload();
    list->SetFocus();
}

void CTimerPage::OnKindChange() { KindChanged(CurrentRecord(), IDC_T_KIND); }
void CTimerPage::OnKind2Change() { KindChanged(SecondRecord(), IDC_T_KIND2); }

void CTimerPage::PickerChanged(COperandCombo& combo, BYTE* r)
{
    BYTE a = 0, b = 0, c = 0;
    if (!r || m_bShowing || !PickerOperand(combo, a, b, c))
        return;
    r[REC_T_PRESET] = a;
    r[REC_T_PRESET + 1] = b;
    // The third byte carries a number only in the long form; DecodeOperandValue ignores it
    // otherwise, so it is left alone.
    if (a == 0xA0)
        r[REC_T_PRESET_3] = c;
    Reload();
}

void CTimerPage::OnLetterChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_T_LETTER)));
    if (!r || m_bShowing)
        return;
    const int sel = list->GetCurSel();
    // Besides "Low", this also takes the case of no selection (-1). "Low" is stored as its first
    // two letters, with 'o' in the number byte.
    if (sel <= 0) {
        r[REC_T_INPUT_LETTER] = 'L';
        r[REC_T_INPUT_NUMBER] = 'o';
    } else {
        // The list holds the model's own contact letters (the small model's
        // without N), in the order ContactLetterAt reads them.
        r[REC_T_INPUT_LETTER] = BYTE(ContactLetterAt(sel));
        r[REC_T_INPUT_NUMBER] = 1;
    }
    Reload();
    list->SetFocus();
}

void CTimerPage::OnLetterNumberChange()
{
    BYTE* r = CurrentRecord();
    // With "Low" the number byte holds 'o' and must not be overwritten. There is no Reload here,
    // as it would rewrite the edit during typing.
    if (!r || r[REC_T_INPUT_LETTER] == 'L')
        return;
    if (const std::optional<long> n = TypedValue(IDC_T_LETTER_NUMBER))
        r[REC_T_INPUT_NUMBER] = BYTE(*n);
}

void CTimerPage::PresetNumberChanged(BYTE* r, UINT kindId, UINT numberId)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    const std::optional<long> n = TypedValue(numberId);
    // With the constant kind selected, entry 0 makes the encoder return at once, so the BCD digits
    // survive a change of the number edit.
    if (r && n)
        EncodePresetOperand(r, list ? list->GetCurSel() : 0, int(*n));
}

void CTimerPage::OnPresetNumberChange()
{
    PresetNumberChanged(CurrentRecord(), IDC_T_KIND, IDC_T_NUMBER);
}
void CTimerPage::OnPresetNumber2Change()
{
    PresetNumberChanged(SecondRecord(), IDC_T_KIND2, IDC_T_NUMBER2);
}

void CTimerPage::ReadTimeConstant(BYTE* r, UINT constantId)
{
    const std::optional<long> count = TypedValue(constantId);
    // When the preset is an operand, the constant edit shows only zeros as a placeholder; storing
    // them would wipe out the operand. Otherwise a count of 150 is written as 0x01, 0x50.
    if (!r || !count || r[REC_T_PRESET] >= 0xA0)
        return;
    CountBcdDigits(*count, r[REC_T_PRESET], r[REC_T_PRESET + 1]);
}

void CTimerPage::OnConstantChange()
{
    ReadTimeConstant(CurrentRecord(), IDC_T_CONST);
}
void CTimerPage::OnConstant2Change()
{
    ReadTimeConstant(SecondRecord(), IDC_T_CONST2);
}

void CTimerPage::OnPaint()
{
    // CPaintDC is created before any return because its construction and destruction validate the
    // window; without that, Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* anchor = GetDlgItem(int(IDC_T_PICTURE));
    const BYTE* r = CurrentRecord();
    if (!anchor || !r)
        return;
    CRect box;
    anchor->GetWindowRect(&box);
    ScreenToClient(&box);
    int mode = r[REC_MODE] >> 4;
    if (m_nMode == 3)
        mode = 7;
    // The mode nibble can hold up to 15 but there are eight pictures, so higher values fall back
    // to the empty one.
    if (mode > 7)
        mode = 0;
    DrawModePicture(dc, box, kModePictures[mode], "T", mode != 0, mode == 3 || mode == 4);
}

void DrawModePicture(CDC& dc, const CRect& box, const ModePicture& p, const char* outputName, bool markTime, bool fromFall)
{
    const bool reset = p.reset[0] != 0;
    const char* rows[3] = {p.input, reset ? p.reset : nullptr, p.output};
    const char* names[3] = {"IN", "RST", outputName};
    // Three rows and the band for the time mark share the height. Across, 30 pixels go to the
    // names and 10 stay free at the right: a width of 240 gives steps of 20.
    const int rowH = box.Height() / 4, left = box.left + 30, step = (box.Width() - 40) / 10;
    dc.SetBkMode(TRANSPARENT);
    for (int k = 0; k < 3; ++k) {
        // A mode without a reset leaves the middle row blank, so the output keeps its place in the
        // third row.
        if (!rows[k])
            continue;
        const int top = box.top + k * rowH + 4, bottom = box.top + (k + 1) * rowH - 4;
        dc.TextOut(box.left, top + (bottom - top) / 2 - 6, names[k], int(std::strlen(names[k])));
        dc.MoveTo(left, rows[k][0] == '1' ? top : bottom);
        for (int s = 0; s < 10; ++s) {
            const int y = rows[k][s] == '1' ? top : bottom;
            // The first line runs up or down when the level has changed since the last step and
            // has no length otherwise; the second draws the level across the step.
            dc.LineTo(left + s * step, y);
            dc.LineTo(left + (s + 1) * step, y);
        }
    }
    if (!markTime)
        return;
    // The preset time (or count): from the input's rise (or fall) to the
    // output's change, in the band below the output with bars at its ends.
    const int y = box.top + 3 * rowH + rowH / 2;
    int from = 1, to = 1;
    // The span starts at step 1, where the input rises, and ends where the output first differs
    // from its level there: "0000111000" gives 4, "0110011000" gives 3.
    while (to < 10 && p.output[to] == p.output[1])
        ++to;
    // For the off delays the time runs from the input's fall. The steps are fixed to fit the mode
    // 3 picture, whose input falls at 5 and output at 8.
    if (fromFall) {
        from = 5;
        to = 8;
    }
    dc.MoveTo(left + from * step, y);
    dc.LineTo(left + to * step, y);
    for (int x : {left + from * step, left + to * step}) {
        dc.MoveTo(x, y - 4);
        // LineTo leaves out its end point, so y + 5 makes the bar reach four pixels to either side
        // of the line.
        dc.LineTo(x, y + 5);
    }
    dc.TextOut(left + (from + to) * step / 2 - 2, y + 1, p.mark, int(std::strlen(p.mark)));
}
