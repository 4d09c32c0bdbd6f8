// The counter page.
#include "ladder/editors/counterpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/contactletters.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"
#include "ladder/editors/shiftpage.h"

#include <string>

namespace {
constexpr UINT IDS_C_MODE0 = 61459, IDS_C_MODE1 = 61468; // .. 61475
constexpr UINT IDS_C_INPUT_LABEL = 61627, IDS_C_CONTACT_LABEL = 61628, IDS_C_EDITION_NOTE = 61640;

// The position is the entry number that DecodeOperandValue and EncodeOperandValue work with. Entry
// 0 stands for a constant, and the small model offers the first five, so the order must not
// change.
const char* const kValueKinds[13] = {"N", "V", "A", "T", "C", "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
// Shown in mode 8 only.
const UINT kModeEight[] = {1021, IDC_C_NUMBER3, 1046, IDC_C_CONST3, IDC_C_VALUE2, IDC_C_CONST2, IDC_C_KIND2, IDC_C_NUMBER2, 1047, 1041};
const UINT kCounterLockedLive[] = {IDC_C_MODE, IDC_C_KIND3, IDC_C_NUMBER3, IDC_C_CONST3, IDC_C_CONST1, IDC_C_CONST2, IDC_C_KIND1,
                            IDC_C_NUMBER1, IDC_C_KIND2, IDC_C_NUMBER2, IDC_C_LETTER2, IDC_C_LETTER2_NUMBER, IDC_C_LETTER1,
                            IDC_C_LETTER1_NUMBER};

// Counting pictures: the counted pulses, the reset, the output.
const ModePicture kCounterPictures[9] = {
    {"0000000000", "", "0000000000", ""},
    {"0101010101", "0000000000", "0000011111", "n"},
    {"0101010101", "0000000010", "0000011100", "n"},
    {"0101010101", "0000000000", "0000011111", "n"},
    {"0101010101", "0000000010", "0000011100", "n"},
    {"0101010101", "0000000000", "0000011111", "n"},
    {"0101010101", "0000000010", "0000011100", "n"},
    {"0101010101", "0000000010", "0000011100", "n"},
    {"0101010101", "", "0001111000", "f"},
};

// Puts the point after the second digit of hundredths: 1234 becomes 12.34 and 5, padded to 0005,
// becomes 00.05. The value is expected to lie between 0 and 9999.
CString PointText(std::int32_t v)
{
    CString t;
    t.Format("%.4d", int(v));
    t.Insert(2, '.');
    return t;
}
} // namespace

BEGIN_MESSAGE_MAP(CCounterPage, CElementPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_C_MODE, &CCounterPage::OnModeChange)
    ON_EN_CHANGE(IDC_C_NUMBER1, &CCounterPage::OnNumber1Change)
    ON_EN_CHANGE(IDC_C_NUMBER2, &CCounterPage::OnNumber2Change)
    ON_EN_CHANGE(IDC_C_NUMBER3, &CCounterPage::OnNumber3Change)
    ON_EN_CHANGE(IDC_C_CONST1, &CCounterPage::OnConstant1Change)
    ON_EN_CHANGE(IDC_C_CONST2, &CCounterPage::OnConstant2Change)
    ON_EN_CHANGE(IDC_C_CONST3, &CCounterPage::OnConstant3Change)
    ON_CBN_SELCHANGE(IDC_C_LETTER1, &CCounterPage::OnLetter1Change)
    ON_CBN_SELCHANGE(IDC_C_LETTER2, &CCounterPage::OnLetter2Change)
    ON_EN_CHANGE(IDC_C_LETTER1_NUMBER, &CCounterPage::OnLetter1NumberChange)
    ON_EN_CHANGE(IDC_C_LETTER2_NUMBER, &CCounterPage::OnLetter2NumberChange)
END_MESSAGE_MAP()

CCounterPage::CCounterPage() : CElementPage(IDD_PAGE_C, LK_C)
{
    // The order here matches the field numbers in OnKindField and OnPickerField: field 1 is
    // m_Kind3, field 2 m_Kind1 and field 3 m_Kind2. Field numbers are not the value numbers 1 to 3
    // that ValueBytes takes.
    SetValueControls({{IDC_C_KIND3, &m_Kind3}, {IDC_C_KIND1, &m_Kind1}, {IDC_C_KIND2, &m_Kind2}}, {});
}

void CCounterPage::OnKindField(int field)
{
    switch (field) {
    case 1: OnKind3Change(); break;
    case 2: OnKind1Change(); break;
    case 3: OnKind2Change(); break;
    default: break;
    }
}

// Turns a field number into a value number: fields 1, 2 and 3 are values 3, 1 and 2.
void CCounterPage::OnPickerField(int field)
{
    switch (field) {
    case 1: PickerChanged(m_Kind3, 3); break;
    case 2: PickerChanged(m_Kind1, 1); break;
    case 3: PickerChanged(m_Kind2, 2); break;
    default: break;
    }
}

int CCounterPage::NumberLimit() const
{
    return SmallModel() ? 15 : 31;
}

BOOL CCounterPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    constexpr long kLargestCount = 999999, kLargestTime = 9999;
    constexpr int kCountDigits = 6, kTimeDecimals = 2, kTimeWhole = 2;
    for (UINT id : {IDC_C_CONST1, IDC_C_CONST2})
        NumberField(id, NumberFormat::Whole(0, kLargestCount, kCountDigits));
    // Value 3 is counted in hundredths, so the limit 9999 means 99.99, while the other two
    // constants are whole numbers of up to six digits.
    NumberField(IDC_C_CONST3, NumberFormat::Fixed(0, kLargestTime, kTimeDecimals, kTimeWhole));
    EntryNumberField(IDC_C_NUMBER1, IDC_C_KIND1);
    EntryNumberField(IDC_C_NUMBER2, IDC_C_KIND2);
    EntryNumberField(IDC_C_NUMBER3, IDC_C_KIND3);
    // The limit is passed as a function because it depends on the contact letter in the record,
    // which the user can change while the page is open.
    OperandNumberField(IDC_C_LETTER1_NUMBER, [this] { return LetterLastNumber(REC_C_INPUT2_LETTER); });
    // The second contact, or in modes 7 and 8 the counted input I01 or I02.
    constexpr int kCountedInputs = 2;
    OperandNumberField(IDC_C_LETTER2_NUMBER, [this] {
        const int mode = RecordMode();
        return mode == 7 || mode == 8 ? kCountedInputs : LetterLastNumber(REC_C_INPUT1_LETTER);
    });
    const bool small = SmallModel();
    ShowNumberRange();
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_MODE))))
        for (const char* m : {"0", "1", "2", "3", "4", "5", "6", "7", "8"})
            modes->AddString(m);
    for (UINT id : {IDC_C_KIND1, IDC_C_KIND2, IDC_C_KIND3})
        if (auto* kind = static_cast<CComboBox*>(GetDlgItem(int(id))))
            for (int k = 0; k < (small ? 5 : 13); ++k)
                kind->AddString(kValueKinds[k]);
    for (UINT id : {IDC_C_LETTER1, IDC_C_LETTER2})
        if (auto* letters = static_cast<CComboBox*>(GetDlgItem(int(id)))) {
            // "Low" takes entry 0, so the contact letters start at entry 1 and a list entry equals
            // the 1-based place used by ContactLetterIndex and ContactLetterAt.
            letters->AddString("Low");
            for (const char* c = small ? kContactLettersSmall : kContactLettersFull; *c; ++c)
                letters->AddString(CString(*c));
        }
    return TRUE;
}

// The mode is the high half of its byte; in modes 7 and 8 the low half holds the counted input.
// 0x82 is mode 8 counting I02. Without a record the result is 0, which the page treats as no mode.
int CCounterPage::RecordMode() const
{
    const BYTE* r = const_cast<CCounterPage*>(this)->CurrentRecord();
    return r ? r[REC_MODE] >> 4 : 0;
}

int CCounterPage::LetterLastNumber(int letterByte) const
{
    const BYTE* r = const_cast<CCounterPage*>(this)->CurrentRecord();
    return r ? ContactLetterLastNumber(r[letterByte], m_pView ? m_pView->ModelVariant() : 0) : 0;
}

// Finds the three bytes of a value, so that the decoding and editing code need not know the
// layout. The pointers lead straight into the working data: writing through them changes the
// record. On false they are left untouched and must not be used.
bool CCounterPage::ValueBytes(int value, BYTE*& a, BYTE*& b, BYTE*& c)
{
    BYTE* r = CurrentRecord();
    // The third byte of value 3 lies apart from its other two, at 350 plus the number index in
    // m_Work: index 4 uses byte 354. The bound is checked for all values, even those that do not
    // use this byte.
    const std::size_t extra = 350 + std::size_t(m_nNumberIndex);
    if (!r || extra >= m_Work.size())
        return false;
    // Value 1 keeps its third byte in a different place in mode 8, so the mode byte must be up to
    // date before this is called.
    const bool eight = (r[REC_MODE] >> 4) == 8;
    switch (value) {
    case 1:
        a = r + (eight ? REC_C8_A : REC_C_PRESET);
        b = a + 1;
        c = r + (eight ? REC_C8_A_3 : REC_C_PRESET_3);
        return true;
    case 2: a = r + REC_C8_C; b = r + REC_C8_C + 1; c = r + REC_C8_C_3; return true;
    default: a = r + REC_C8_B; b = r + REC_C8_B + 1; c = m_Work.data() + extra; return true;
    }
}

// Fills the kind list and the number edit and returns the constant's text, which FillFields writes
// at its end. An empty numberText tells the caller that the value is a constant and its edit may
// be enabled.
CString CCounterPage::DecodeValue(int value, UINT kindId, UINT numberId, CString& numberText)
{
    BYTE *a = nullptr, *b = nullptr, *c = nullptr;
    CString constant;
    if (!ValueBytes(value, a, b, c))
        return constant;
    int entry = 0, number = 0;
    DecodeOperandValue(*a, *b, *c, entry, number);
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    // A record may hold a kind that the small model's shorter list lacks; then nothing is
    // selected.
    kind->SetCurSel(entry < kind->GetCount() ? entry : -1);
    // Each half byte is one decimal digit. Bytes 0x12 0x34 of value 3 read 12.34; bytes 0x01 0x23
    // 0x45 of the others read 012345.
    if (entry == 0) {
        // Value 3 has four digits with two decimals, the others six digits.
        if (value == 3)
            constant.Format("%d%d.%d%d", *a >> 4, *a & 15, *b >> 4, *b & 15);
        else
            constant.Format("%d%d%d%d%d%d", *a >> 4, *a & 15, *b >> 4, *b & 15, *c >> 4, *c & 15);
        numberText.Empty();
    } else {
        constant = value == 3 ? "00.00" : "000000";
        numberText.Format("%.2X", number);
    }
    GetDlgItem(int(numberId))->EnableWindow(entry != 0);
    SetDlgItemText(int(numberId), numberText);
    return constant;
}

void CCounterPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int mode = r[REC_MODE] >> 4;
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_MODE)));
    // The mode's half byte can hold up to 15. Values 9 to 15 select nothing and are otherwise
    // shown like mode 0.
    modes->SetCurSel(mode <= 8 ? mode : -1);
    SetDlgItemText(int(IDC_C_MODE_RANGE), "(0~8)");
    // The text of mode 0 stands apart from the run for modes 1 to 8: mode 3 takes 61468 + 3 - 1 =
    // 61470.
    SetDlgItemText(int(IDC_C_MODE_TEXT), LoadText(mode == 0 || mode > 8 ? IDS_C_MODE0 : IDS_C_MODE1 + UINT(mode) - 1));
    auto* letter1 = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_LETTER1)));
    auto* letter2 = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_LETTER2)));
    CString c1, c2, c3;
    m_strLetter1.Empty();
    m_strLetter2.Empty();
    for (UINT id : kModeEight)
        GetDlgItem(int(id))->ShowWindow(mode == 8 ? SW_SHOW : SW_HIDE);
    GetDlgItem(int(IDC_C_KIND3))->EnableWindow(mode == 8);
    GetDlgItem(int(IDC_C_LETTER1))->EnableWindow(mode != 8);
    if (mode == 8) {
        c1 = DecodeValue(1, IDC_C_KIND1, IDC_C_NUMBER1, m_strNumber1);
        c2 = DecodeValue(2, IDC_C_KIND2, IDC_C_NUMBER2, m_strNumber2);
        c3 = DecodeValue(3, IDC_C_KIND3, IDC_C_NUMBER3, m_strNumber3);
        // Constant and operand number exclude each other: DecodeValue leaves the number text empty
        // for a constant, and just then the constant can be edited.
        GetDlgItem(int(IDC_C_CONST1))->EnableWindow(m_strNumber1.IsEmpty());
        GetDlgItem(int(IDC_C_CONST2))->EnableWindow(m_strNumber2.IsEmpty());
        GetDlgItem(int(IDC_C_CONST3))->EnableWindow(m_strNumber3.IsEmpty());
        GetDlgItem(int(IDC_C_KIND1))->EnableWindow(TRUE);
    } else if (mode == 0 || mode > 8) {
        // With no mode there is nothing to set, so these fields stay closed until a mode is
        // chosen. The other branches must enable again what is disabled here.
        for (UINT id : {IDC_C_CONST1, IDC_C_KIND1, IDC_C_NUMBER1, IDC_C_LETTER2, IDC_C_LETTER2_NUMBER, IDC_C_LETTER1, IDC_C_LETTER1_NUMBER})
            GetDlgItem(int(id))->EnableWindow(FALSE);
        letter1->SetCurSel(-1);
        letter2->SetCurSel(-1);
        SetDlgItemText(int(IDC_C_NUMBER1), "");
    } else {
        for (UINT id : {IDC_C_KIND1, IDC_C_LETTER2, IDC_C_LETTER2_NUMBER, IDC_C_LETTER1, IDC_C_LETTER1_NUMBER})
            GetDlgItem(int(id))->EnableWindow(TRUE);
        c1 = DecodeValue(1, IDC_C_KIND1, IDC_C_NUMBER1, m_strNumber1);
        GetDlgItem(int(IDC_C_CONST1))->EnableWindow(m_strNumber1.IsEmpty());
        // The letter byte 'L' marks a contact fixed at Low, entry 0. Its number byte then holds
        // 'o' and not a number, so the number edit stays empty and closed.
        const int e1 = r[REC_C_INPUT2_LETTER] == 'L' ? 0 : ContactLetterIndex(char(r[REC_C_INPUT2_LETTER]));
        letter1->SetCurSel(e1);
        GetDlgItem(int(IDC_C_LETTER1_NUMBER))->EnableWindow(e1 > 0);
        if (e1 > 0)
            m_strLetter1.Format("%.2X", r[REC_C_INPUT2_NUMBER]);
        // Modes 1 to 6 have a second contact; in mode 7 the same two controls show the counted
        // input, filled in below.
        if (mode <= 6) {
            SetDlgItemText(int(IDC_C_LETTER2_LABEL), LoadText(IDS_C_CONTACT_LABEL));
            const int e2 = r[REC_C_INPUT1_LETTER] == 'L' ? 0 : ContactLetterIndex(char(r[REC_C_INPUT1_LETTER]));
            letter2->SetCurSel(e2);
            GetDlgItem(int(IDC_C_LETTER2_NUMBER))->EnableWindow(e2 > 0);
            if (e2 > 0)
                m_strLetter2.Format("%.2X", r[REC_C_INPUT1_NUMBER]);
        }
    }
    if (mode == 7 || mode == 8) {
        // The counted input: I01 or I02.
        letter2->EnableWindow(FALSE);
        SetDlgItemText(int(IDC_C_LETTER2_LABEL), LoadText(IDS_C_INPUT_LABEL));
        // Entry 1 is the letter I, after "Low". The list is closed because just the input's number
        // can be chosen.
        letter2->SetCurSel(1);
        const int input = r[REC_MODE] & 0x0F;
        // An input half byte of 0 is shown as 01, though the record itself is not changed.
        m_strLetter2.Format("%.2d", input == 0 ? 1 : input);
        GetDlgItem(int(IDC_C_LETTER2_NUMBER))->EnableWindow(TRUE);
        if (mode == 8) {
            GetDlgItem(int(IDC_C_LETTER1_NUMBER))->EnableWindow(FALSE);
            letter1->SetCurSel(-1);
        }
    }
    SetDlgItemText(int(IDC_C_LETTER1_NUMBER), m_strLetter1);
    SetDlgItemText(int(IDC_C_LETTER2_NUMBER), m_strLetter2);
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_C_EDITION), LoadText(IDS_C_EDITION_NOTE));
    // c2 and c3 are set in mode 8 alone, so in the other modes these writes blank edits that may
    // still show an earlier record.
    SetDlgItemText(int(IDC_C_CONST1), c1);
    SetDlgItemText(int(IDC_C_CONST2), c2);
    SetDlgItemText(int(IDC_C_CONST3), c3);
    SetDlgItemText(int(IDC_C_VALUE), "");
    SetDlgItemText(int(IDC_C_VALUE2), "");
    // OnPaint picks its picture by the mode list, so the page is redrawn after the list has
    // changed.
    Invalidate();
}

void CCounterPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    for (UINT id : kCounterLockedLive)
        GetDlgItem(int(id))->EnableWindow(FALSE);
    const int mode = RecordMode();
    if (!m_pView || mode == 0 || mode > 8)
        return;
    // Element 0 is the live count. Elements 2 and 3 are used in mode 8 and are in hundredths, so
    // PointText formats them.
    const std::int32_t* v = m_pView->LiveValues().Counter[LiveNumber()];
    CString t;
    t.Format("%.6d", int(v[0]));
    SetDlgItemText(int(IDC_C_VALUE), t);
    if (mode == 8) {
        // Shown only: the record keeps its values (the edit's handler does
        // not write while a record is being shown).
        SetDlgItemText(int(IDC_C_CONST3), PointText(v[2]));
        SetDlgItemText(int(IDC_C_VALUE2), PointText(v[3]));
    }
}

void CCounterPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_MODE)));
    if (!r || m_bShowing || modes->GetCurSel() < 0)
        return;
    // The old mode has to be read before the next line overwrites it. That line keeps the counted
    // input in the low half, so going from 0x82 to mode 7 gives 0x72, still I02.
    const int to = modes->GetCurSel(), from = r[REC_MODE] >> 4;
    r[REC_MODE] = BYTE((to << 4) | (r[REC_MODE] & 0x0F));
    // The order of these branches matters: every change out of or into mode 8 must be caught
    // before the mode 7 cases, because it also moves the preset's third byte. Choosing mode 8
    // again clears value 2 and leaves the rest.
    if (from == 8 && to == 8) {
        r[REC_C8_C] = r[REC_C8_C + 1] = r[REC_C8_C_3] = 0;
    } else if (from == 8) {
        // The preset's third byte goes back to its place.
        r[REC_C_PRESET_3] = r[REC_C8_A_3];
        // Mode 8 has no contacts, so both inputs start as Low, 'L' and 'o'. Mode 7 takes its input
        // from the mode byte, and its first contact is therefore left blank.
        r[REC_C_INPUT2_LETTER] = 'L';
        r[REC_C_INPUT2_NUMBER] = 'o';
        r[REC_C_INPUT1_LETTER] = BYTE(to == 7 ? ' ' : 'L');
        r[REC_C_INPUT1_NUMBER] = BYTE(to == 7 ? ' ' : 'o');
    } else if (to == 8) {
        // In mode 8 ValueBytes looks for the third byte of value 1 here. Without the copy the last
        // two digits of a six-digit preset would be lost on the change.
        r[REC_C8_A_3] = r[REC_C_PRESET_3];
        r[REC_C8_B] = 0;
        // Mode 8 with I01 as the counted input, whatever the low half held before.
        r[REC_MODE] = 0x81;
        r[REC_C8_C] = r[REC_C8_C + 1] = r[REC_C8_C_3] = 0;
    } else if (from == 7 && to != 7) {
        r[REC_C_INPUT1_LETTER] = 'L';
        r[REC_C_INPUT1_NUMBER] = 'o';
    } else if (to == 7) {
        // Mode 7 with I01. Choosing mode 7 again also ends up here and sets the input back to I01.
        r[REC_MODE] = 0x71;
    }
    // Which fields are shown and enabled depends on the mode, so the page is filled again from the
    // changed record.
    LoadRecord(m_nNumberIndex);
}

void CCounterPage::KindChanged(int value, UINT kindId)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    BYTE *a = nullptr, *b = nullptr, *c = nullptr;
    if (m_bShowing || list->GetCurSel() < 0 || !ValueBytes(value, a, b, c))
        return;
    const int entry = list->GetCurSel();
    // A change to a constant starts at zero, since operand bytes make no sense as decimal digits.
    // The third byte of value 3 is left alone because its constant has four digits in two bytes.
    if (entry == 0) {
        *a = *b = 0;
        if (value != 3)
            *c = 0;
    } else {
        *b = 0;
        // A newly chosen kind starts at operand number 1.
        EncodeOperandValue(entry, 1, *a, *b, *c);
    }
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CCounterPage::OnKind1Change() { KindChanged(1, IDC_C_KIND1); }
void CCounterPage::OnKind2Change() { KindChanged(2, IDC_C_KIND2); }
void CCounterPage::OnKind3Change() { KindChanged(3, IDC_C_KIND3); }

void CCounterPage::PickerChanged(COperandCombo& combo, int value)
{
    // The picked operand is first built in local bytes, so the record stays as it was when
    // PickerOperand yields nothing.
    BYTE *a = nullptr, *b = nullptr, *c = nullptr;
    BYTE na = 0, nb = 0, nc = 0;
    if (m_bShowing || !ValueBytes(value, a, b, c) || !PickerOperand(combo, na, nb, nc))
        return;
    *a = na;
    *b = nb;
    // An A operand clears the third byte of values 1 and 2 only.
    if (na == 0xA0 || value != 3)
        *c = nc;
    LoadRecord(m_nNumberIndex);
}

void CCounterPage::NumberChanged(int value, UINT kindId, UINT numberId)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    BYTE *a = nullptr, *b = nullptr, *c = nullptr;
    const std::optional<long> n = TypedValue(numberId);
    if (!n || !ValueBytes(value, a, b, c))
        return;
    const int entry = list->GetCurSel();
    // Entry 0 is a constant and has no operand number. For the others the three bytes are cleared
    // first, so nothing of the old number can remain. The record is not loaded again, which leaves
    // the text as typed.
    if (entry >= 1 && entry <= 12) {
        *a = *b = *c = 0;
        EncodeOperandValue(entry, int(*n), *a, *b, *c);
    }
}

void CCounterPage::OnNumber1Change()
{
    NumberChanged(1, IDC_C_KIND1, IDC_C_NUMBER1);
}
void CCounterPage::OnNumber2Change()
{
    NumberChanged(2, IDC_C_KIND2, IDC_C_NUMBER2);
}
void CCounterPage::OnNumber3Change()
{
    NumberChanged(3, IDC_C_KIND3, IDC_C_NUMBER3);
}

// Stores two digits a byte, the layout DecodeValue reads: 123456 becomes 0x12, 0x34 and 0x56.
// Nothing is written while the list shows an operand, whose bytes this would destroy.
void CCounterPage::SixDigitConstant(int value, UINT kindId, UINT constantId)
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    BYTE *a = nullptr, *b = nullptr, *c = nullptr;
    const std::optional<long> count = TypedValue(constantId);
    if (!count || list->GetCurSel() != 0 || !ValueBytes(value, a, b, c))
        return;
    // FillFields writes this edit in all modes, but value 2 belongs to mode 8; elsewhere its bytes
    // must not be touched.
    if (value == 2 && RecordMode() != 8)
        return;
    // Six BCD digits: the first two into a, the next into b, the last into c.
    *a = ToBcd(int(*count / kBcdPair / kBcdPair));
    *b = ToBcd(int(*count / kBcdPair));
    *c = ToBcd(int(*count));
}

void CCounterPage::OnConstant1Change()
{
    SixDigitConstant(1, IDC_C_KIND1, IDC_C_CONST1);
}
void CCounterPage::OnConstant2Change()
{
    SixDigitConstant(2, IDC_C_KIND2, IDC_C_CONST2);
}

void CCounterPage::OnConstant3Change()
{
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_KIND3)));
    BYTE* r = CurrentRecord();
    const std::optional<long> count = TypedValue(IDC_C_CONST3);
    // Two decimal digits reach 0x99 at most, so a first byte from 0xA0 up belongs to an operand
    // and is not overwritten.
    if (!r || !count || list->GetCurSel() != 0 || r[REC_C8_B] >= 0xA0)
        return;
    CountBcdDigits(*count, r[REC_C8_B], r[REC_C8_B + 1]);
}

// The number byte follows the letter byte directly, so one offset serves for both.
void CCounterPage::LetterChanged(UINT listId, int letterByte)
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(listId)));
    if (!r || m_bShowing)
        return;
    const int sel = list->GetCurSel();
    // No selection is treated like "Low". The pair 'L' and 'o' must be written together, because
    // the other methods test the letter alone to know that the number byte holds no number.
    if (sel <= 0) {
        r[letterByte] = 'L';
        r[letterByte + 1] = 'o';
    } else {
        // The list holds the model's own contact letters, in ContactLetterAt's order.
        r[letterByte] = BYTE(ContactLetterAt(sel));
        r[letterByte + 1] = 1;
    }
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

// The page's first contact is the record's second input, and its second
// contact the record's first.
void CCounterPage::OnLetter1Change() { LetterChanged(IDC_C_LETTER1, REC_C_INPUT2_LETTER); }
void CCounterPage::OnLetter2Change() { LetterChanged(IDC_C_LETTER2, REC_C_INPUT1_LETTER); }

void CCounterPage::OnLetter1NumberChange()
{
    BYTE* r = CurrentRecord();
    // A Low contact keeps its 'o', and in mode 8 the page has no first contact to number.
    if (!r || r[REC_C_INPUT2_LETTER] == 'L' || RecordMode() == 8)
        return;
    if (const std::optional<long> n = TypedValue(IDC_C_LETTER1_NUMBER))
        r[REC_C_INPUT2_NUMBER] = BYTE(*n);
}

void CCounterPage::OnLetter2NumberChange()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int mode = RecordMode();
    const std::optional<long> n = TypedValue(IDC_C_LETTER2_NUMBER);
    if (!n)
        return;
    if (mode == 7 || mode == 8) {
        // The counted input: only I01 and I02.
        r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | *n);
        return;
    }
    if (r[REC_C_INPUT1_LETTER] != 'L')
        r[REC_C_INPUT1_NUMBER] = BYTE(*n);
}

void CCounterPage::OnPaint()
{
    // Created before the early return, since its constructor validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CWnd* anchor = GetDlgItem(int(IDC_C_PICTURE));
    if (!anchor)
        return;
    CRect box;
    anchor->GetWindowRect(&box);
    ScreenToClient(&box);
    // With no selection GetCurSel gives -1, which must not index the nine pictures, so picture 0
    // is drawn.
    int mode = static_cast<CComboBox*>(GetDlgItem(int(IDC_C_MODE)))->GetCurSel();
    if (mode < 0 || mode > 8)
        mode = 0;
    DrawModePicture(dc, box, kCounterPictures[mode], "C", mode != 0, false);
}
