// The data link page.
#include "ladder/editors/linkpage.h"
#include "ladder/editors/editorres.h"
#include "platform/core/bytecodec.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

#include <algorithm>

namespace {
constexpr UINT IDS_L_NOTE = 61508, IDS_L_MODE1 = 61509, IDS_L_MODE2 = 61510, IDS_L_EDITION = 61648;
// The order is that of the entries in the operand range list, so a selected entry indexes this
// table directly. N stands last so that the small model's list can end one entry early.
const char kLetters[6] = {'I', 'X', 'Q', 'Y', 'M', 'N'};

// Gives -1 for a letter outside the table; BuildOperandList then selects no range.
int LetterEntry(char letter)
{
    for (int k = 0; k < 6; ++k)
        if (kLetters[k] == letter)
            return k;
    return -1;
}

// Both numbers are decimal, unlike the operand ranges: first 9 with count 4 gives "W09-12".
CString BlockText(int first, int count)
{
    CString t;
    t.Format("W%.2d-%.2d", first, first + count - 1);
    return t;
}
} // namespace

// The limits are decimal while the lists show hexadecimal, so M's 63 appears as 3F and I's 12 as
// 0C.
int LinkOperandLimit(char letter, bool small)
{
    switch (letter) {
    case 'I': case 'X': case 'Y': return 12;
    case 'Q': return 8;
    case 'M': return small ? 15 : 63;
    case 'N': return 63;
    default: return 1;
    }
}

BEGIN_MESSAGE_MAP(CLinkPage, CElementPage)
    ON_CBN_SELCHANGE(IDC_L_MODE, &CLinkPage::OnModeChange)
    ON_CBN_SELCHANGE(IDC_L_OPERAND, &CLinkPage::OnFirstOperand)
    ON_CBN_SELCHANGE(IDC_L_BITS, &CLinkPage::OnBitCount)
    ON_CBN_SELCHANGE(IDC_L_FIRST, &CLinkPage::OnFirstList)
    ON_CBN_SELCHANGE(IDC_L_SECOND, &CLinkPage::OnSecondList)
END_MESSAGE_MAP()

BOOL CLinkPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_MODE)));
    for (const char* m : {"1", "2"})
        modes->AddString(m);
    return TRUE;
}

// The selected entry is the mode less one, or -1 when nothing is selected.
int CLinkPage::ModeEntry()
{
    return static_cast<CComboBox*>(GetDlgItem(int(IDC_L_MODE)))->GetCurSel();
}

// Rebuilds three lists that depend on each other, so that first number + count - 1 stays within
// the letter's limit. With Q, first number 6 and count 2, the range entry reads "Q06-07", the
// counts run from 1 to 3 (8 - 6 + 1) and the first operands from Q01 to Q07 (8 - 2 + 1).
void CLinkPage::BuildOperandList(UINT target, const BYTE* r)
{
    auto* bits = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_BITS)));
    auto* first = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_OPERAND)));
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(target)));
    bits->ResetContent();
    first->ResetContent();
    list->ResetContent();
    const bool small = m_pView && m_pView->ModelVariant() == 1;
    const int c = r[REC_MODE] >> 4, f = r[REC_L_FIRST_NUMBER];
    const char letter = char(r[REC_L_FIRST_LETTER]);
    for (int k = 0; k < (small ? 5 : 6); ++k) {
        CString t;
        t.Format("%c01-%.2X", kLetters[k], c);
        list->AddString(t);
    }
    const int entry = LetterEntry(letter);
    int max = 1;
    // An unknown letter, or N on the small model, has no entry here: no range is selected and max
    // stays 1.
    if (entry >= 0 && entry < list->GetCount()) {
        CString t;
        t.Format("%c%.2X-%.2X", letter, f, f + c - 1);
        // The record's own range replaces the general one at the same index, which keeps entries
        // and kLetters in step.
        list->DeleteString(UINT(entry));
        list->InsertString(entry, t);
        list->SetCurSel(entry);
        max = LinkOperandLimit(letter, small);
    }
    for (int k = 1; k <= std::min(max - f + 1, 8); ++k) {
        CString t;
        t.Format("%d", k);
        bits->AddString(t);
    }
    bits->SetCurSel(c - 1);
    for (int k = 1; k <= max - c + 1; ++k) {
        CString t;
        t.Format("%c%.2X", letter, k);
        first->AddString(t);
    }
    first->SetCurSel(f - 1);
}

// The two range lists swap roles with the mode: in mode 1 the first holds the operand ranges and
// the second the station's block, otherwise the first holds the blocks and the second the operand
// ranges.
void CLinkPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    GetDlgItem(int(IDC_L_OPERAND))->EnableWindow(TRUE);
    SetDlgItemText(int(IDC_L_NOTE), LoadText(IDS_L_NOTE));
    // The low half of this byte is the mode, the high half the bit count.
    m_nMode = r[REC_MODE] & 0x0F;
    static_cast<CComboBox*>(GetDlgItem(int(IDC_L_MODE)))->SetCurSel(m_nMode == 1 || m_nMode == 2 ? m_nMode - 1 : -1);
    SetDlgItemText(int(IDC_L_MODE_TEXT), m_nMode == 1 ? LoadText(IDS_L_MODE1) : m_nMode == 2 ? LoadText(IDS_L_MODE2) : CString());
    const int c = r[REC_MODE] >> 4;
    auto* firstList = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_FIRST)));
    auto* secondList = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_SECOND)));
    if (m_nMode == 1) {
        BuildOperandList(IDC_L_FIRST, r);
        // Stations share eight blocks of eight bits: station 3 gets the block from W25, and
        // station 8 the one from W01 again, as station 0 does.
        const int s = (m_pView ? m_pView->DocumentStationId() : 0) % 8;
        secondList->ResetContent();
        secondList->AddString(BlockText(8 * s + 1, c));
        // This station's block; a record only shown while the program runs
        // keeps what it holds.
        if (!IsLive())
            r[REC_L_FIRST_WORD] = ToBcd(8 * s + 1);
        secondList->EnableWindow(FALSE);
        secondList->SetCurSel(0);
    } else {
        BuildOperandList(IDC_L_SECOND, r);
        firstList->ResetContent();
        for (int j = 0; j < 8; ++j)
            firstList->AddString(BlockText(8 * j + 1, c));
        // Undoes 8 * j + 1: a stored first word of 17 selects entry 2.
        firstList->SetCurSel((BcdToInt(r[REC_L_FIRST_WORD]) - 1) / 8);
        secondList->EnableWindow(TRUE);
    }
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_L_EDITION), LoadText(IDS_L_EDITION));
}

// Only disables. It has to follow FillFields, which enables the first operand list, and outside
// mode 1 the second list too.
void CLinkPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    for (UINT id : {IDC_L_MODE, IDC_L_OPERAND, IDC_L_BITS, IDC_L_FIRST, IDC_L_SECOND})
        GetDlgItem(int(id))->EnableWindow(FALSE);
}

void CLinkPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    const int e = ModeEntry();
    if (m_bShowing || !r || e < 0)
        return;
    // Keeps the bit count in the high half: choosing mode 2 turns 0x41 into 0x42. The reload then
    // swaps the contents of the two range lists.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | (e + 1));
    LoadRecord(m_nNumberIndex);
    GetDlgItem(int(IDC_L_MODE))->SetFocus();
}

void CLinkPage::OnFirstOperand()
{
    BYTE* r = CurrentRecord();
    if (m_bShowing || !r)
        return;
    // In mode 2 the operand ranges stand in the second list, so the letter is read from there.
    auto* ranges = static_cast<CComboBox*>(GetDlgItem(int(ModeEntry() == 1 ? IDC_L_SECOND : IDC_L_FIRST)));
    const int e = ranges->GetCurSel();
    if (e >= 0 && e < 6)
        r[REC_L_FIRST_LETTER] = BYTE(kLetters[e]);
    const int first = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_OPERAND)))->GetCurSel();
    if (first >= 0)
        r[REC_L_FIRST_NUMBER] = BYTE(first + 1);
    LoadRecord(m_nNumberIndex);
    GetDlgItem(int(IDC_L_OPERAND))->SetFocus();
}

// Entry e means e + 1 bits, put in the high half beside the mode. The reload is needed because the
// count changes the range texts and the first operands on offer.
void CLinkPage::OnBitCount()
{
    BYTE* r = CurrentRecord();
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_BITS)))->GetCurSel();
    if (m_bShowing || !r || e < 0)
        return;
    r[REC_MODE] = BYTE((e + 1) << 4 | (r[REC_MODE] & 0x0F));
    LoadRecord(m_nNumberIndex);
    GetDlgItem(int(IDC_L_BITS))->SetFocus();
}

void CLinkPage::OnFirstList()
{
    BYTE* r = CurrentRecord();
    if (m_bShowing || !r)
        return;
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_FIRST)))->GetCurSel();
    const int mode = ModeEntry();
    if (mode == 0) {
        // Picking the letter already held changes nothing, so its first number survives.
        if (e >= 0 && e < 6 && kLetters[e] != char(r[REC_L_FIRST_LETTER])) {
            r[REC_L_FIRST_LETTER] = BYTE(kLetters[e]);
            // The old number may exceed the new letter's limit. Number 1 fits with each count up
            // to 8, since the lowest limit, Q's, is 8.
            r[REC_L_FIRST_NUMBER] = 1;
            LoadRecord(m_nNumberIndex);
            GetDlgItem(int(IDC_L_FIRST))->SetFocus();
        }
    } else if (mode == 1) {
        // Entry 2 gives word 17, stored in BCD as 0x17. No list is built from this word, so the
        // page needs no reload.
        r[REC_L_FIRST_WORD] = ToBcd(e >= 0 && e <= 7 ? 8 * e + 1 : 1);
    }
}

void CLinkPage::OnSecondList()
{
    BYTE* r = CurrentRecord();
    // In mode 1 this list holds just the station's block, so a selection there must not be taken
    // for a letter.
    if (m_bShowing || !r || ModeEntry() != 1)
        return;
    const int e = static_cast<CComboBox*>(GetDlgItem(int(IDC_L_SECOND)))->GetCurSel();
    if (e >= 0 && e < 6 && kLetters[e] != char(r[REC_L_FIRST_LETTER])) {
        r[REC_L_FIRST_LETTER] = BYTE(kLetters[e]);
        r[REC_L_FIRST_NUMBER] = 1;
        LoadRecord(m_nNumberIndex);
        GetDlgItem(int(IDC_L_SECOND))->SetFocus();
    }
}
