// The analog comparator page.
#include "ladder/editors/comparatorpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"
#include "ladder/editors/valuefield.h"

#include <cstring>
#include <string>

namespace {
// Edits an analog comparator record: a mode, a comparison option and the operands Ax, Ay and Ref,
// each a constant or an operand with a number. FillFields decodes the record into the controls and
// disables what the mode does not use. Handlers for modes, options and kinds change the record and
// reload it, while handlers for typed numbers and constants store without a reload. Ax and Ay
// share a two-byte form, but Ref has a three-byte form of its own, so the shared handlers take a
// negative byte index to mean Ref.
constexpr UINT IDS_G_MODE0 = 61493, IDS_G_MODE6 = 61685, IDS_G_MODE7 = 61686, IDS_G_NOTE = 61650, IDS_G_EDITION = 61642;

// The order is kind, number, constant; the loops that enable or disable the fields run over three
// entries of kAx and kAy.
const UINT kAx[] = {IDC_G_AX_KIND, IDC_G_AX_NUMBER, IDC_G_AX_CONST};
const UINT kAy[] = {IDC_G_AY_KIND, IDC_G_AY_NUMBER, IDC_G_AY_CONST};
// The option is listed with Ref, so it is disabled together with Ref in modes that do not use it.
const UINT kRef[] = {IDC_G_REF_KIND, IDC_G_REF_NUMBER, IDC_G_REF_CONST, IDC_G_OPTION};

CString Hundredths(std::int32_t v)
{
    CString t;
    // Turns a count of hundredths into the page's notation: 1234 becomes 12.34 and 5 becomes
    // 00.05.
    t.Format("%.2d.%.2d", int(v / 100), int(v % 100));
    return t;
}
} // namespace

BEGIN_MESSAGE_MAP(CComparatorPage, CElementPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_G_MODE, &CComparatorPage::OnModeChange)
    ON_CBN_SELCHANGE(IDC_G_OPTION, &CComparatorPage::OnOptionChange)
    ON_EN_CHANGE(IDC_G_AX_NUMBER, &CComparatorPage::OnAxNumberChange)
    ON_EN_CHANGE(IDC_G_AY_NUMBER, &CComparatorPage::OnAyNumberChange)
    ON_EN_CHANGE(IDC_G_REF_NUMBER, &CComparatorPage::OnRefNumberChange)
    ON_EN_CHANGE(IDC_G_AX_CONST, &CComparatorPage::OnAxConstantChange)
    ON_EN_CHANGE(IDC_G_AY_CONST, &CComparatorPage::OnAyConstantChange)
    ON_EN_CHANGE(IDC_G_REF_CONST, &CComparatorPage::OnRefConstantChange)
END_MESSAGE_MAP()

CComparatorPage::CComparatorPage() : CElementPage(IDD_PAGE_G, LK_G)
{
    // The order Ax, Ay, Ref matches the field numbers 1, 2 and 3 in OnKindField and OnPickerField.
    SetValueControls({{IDC_G_AX_KIND, &m_AxKind}, {IDC_G_AY_KIND, &m_AyKind}, {IDC_G_REF_KIND, &m_RefKind}}, {});
}

void CComparatorPage::OnKindField(int field)
{
    switch (field) {
    case 1: OnAxKindChange(); break;
    case 2: OnAyKindChange(); break;
    case 3: OnRefKindChange(); break;
    default: break;
    }
}

void CComparatorPage::OnPickerField(int field)
{
    switch (field) {
    case 1: PickerChanged(m_AxKind, REC_G_INPUT_KIND, REC_G_INPUT_NUMBER); break;
    // Ay's kind and number each lie one byte behind those of Ax. The -1 in the next case selects
    // the three Ref bytes.
    case 2: PickerChanged(m_AyKind, REC_G_INPUT_KIND + 1, REC_G_INPUT_NUMBER + 1); break;
    case 3: PickerChanged(m_RefKind, -1, -1); break;
    default: break;
    }
}

int CComparatorPage::NumberLimit() const
{
    return SmallModel() ? 15 : 31;
}

BOOL CComparatorPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    FillNumberList();
    constexpr long kLargestConstant = 9999; // 99.99
    constexpr int kDecimals = 2, kWhole = 2;
    for (UINT id : {IDC_G_AX_CONST, IDC_G_AY_CONST, IDC_G_REF_CONST})
        NumberField(id, NumberFormat::Fixed(0, kLargestConstant, kDecimals, kWhole));
    EntryNumberField(IDC_G_AX_NUMBER, IDC_G_AX_KIND);
    EntryNumberField(IDC_G_AY_NUMBER, IDC_G_AY_KIND);
    EntryNumberField(IDC_G_REF_NUMBER, IDC_G_REF_KIND);
    const bool small = SmallModel();
    ShowNumberRange();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_MODE)));
    // The list position is the mode number itself, so the entries must stay in ascending order
    // without gaps.
    for (int m = 0; m < (small ? 6 : 8); ++m) {
        CString t;
        t.Format("%d", m);
        modes->AddString(t);
    }
    SetDlgItemText(int(IDC_G_MODE_RANGE), small ? "(0-5)" : "(0-7)");
    if (auto* option = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_OPTION))))
        for (const char* o : {"<=", ">="})
            option->AddString(o);
    for (UINT id : {IDC_G_AX_KIND, IDC_G_AY_KIND, IDC_G_REF_KIND})
        if (auto* kind = static_cast<CComboBox*>(GetDlgItem(int(id))))
            for (int k = 0; k < (small ? 5 : 13); ++k)
                kind->AddString(kValueKindNames[k]);
    return TRUE;
}

void CComparatorPage::ShowOperand(BYTE code, BYTE number, UINT kindId, UINT numberId, UINT constantId,
                                  CString& numberText)
{
    CWnd* constant = GetDlgItem(int(constantId));
    auto* kind = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    CString c;
    // A constant's first byte holds two decimal digits and is at most 0x99, which leaves the
    // values from 0xA0 up to mark an operand.
    if (code >= 0xA0) {
        // Reverses the code made in OperandKindChanged: 0xF3 gives entry 2. An entry the list does
        // not hold clears the selection instead of showing a wrong kind.
        const int entry = (code & 0x0F) - 1;
        kind->SetCurSel(entry >= 0 && entry < kind->GetCount() ? entry : -1);
        numberText.Format("%.2X", number);
        c = "00.00";
        GetDlgItem(int(numberId))->ShowWindow(SW_SHOW);
        constant->ShowWindow(SW_HIDE);
    } else {
        kind->SetCurSel(0);
        numberText.Empty();
        // Each half byte is one decimal digit, so hexadecimal output reads correctly: 0x12 and
        // 0x34 show as 12.34.
        c.Format("%.2X.%.2X", code, number);
        GetDlgItem(int(numberId))->ShowWindow(SW_HIDE);
        constant->ShowWindow(SW_SHOW);
    }
    SetDlgItemText(int(numberId), numberText);
    constant->SetWindowText(c);
}

void CComparatorPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    // Everything is enabled first, because the previous record may have left fields disabled. The
    // steps further down only switch fields off, so they have to follow.
    for (const UINT* ids : {kAx, kAy})
        for (int k = 0; k < 3; ++k)
            GetDlgItem(int(ids[k]))->EnableWindow(TRUE);
    for (UINT id : kRef)
        GetDlgItem(int(id))->EnableWindow(TRUE);
    GetDlgItem(int(IDC_G_AX_VALUE))->EnableWindow(FALSE);
    GetDlgItem(int(IDC_G_AY_VALUE))->EnableWindow(FALSE);
    SetDlgItemText(int(IDC_G_NOTE), LoadText(IDS_G_NOTE));
    // The high half of the byte is the mode and the low half the option: 0x41 is mode 4 with >=.
    const int mode = r[REC_MODE] >> 4, option = r[REC_MODE] & 0x0F;
    static_cast<CComboBox*>(GetDlgItem(int(IDC_G_MODE)))->SetCurSel(mode);
    static_cast<CComboBox*>(GetDlgItem(int(IDC_G_OPTION)))->SetCurSel(option);
    // The texts of modes 0 to 5 have consecutive ids; modes 6 and 7 have ids of their own.
    SetDlgItemText(int(IDC_G_MODE_TEXT), LoadText(mode <= 5 ? IDS_G_MODE0 + UINT(mode) : mode == 6 ? IDS_G_MODE6 : IDS_G_MODE7));

    // Ref in encoding 1.
    auto* refKind = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_REF_KIND)));
    if (r[REC_G_REFERENCE] >= 0xA0) {
        int entry = 0, number = 0;
        DecodeOperandValue(r[REC_G_REFERENCE], r[REC_G_REFERENCE + 1], r[REC_G_REFERENCE_3], entry, number);
        refKind->SetCurSel(entry < refKind->GetCount() ? entry : -1);
        m_strRef.Format("%.2X", number);
        SetDlgItemText(int(IDC_G_REF_CONST), "00.00");
        // For Ref the field that does not apply is disabled, whereas ShowOperand hides it for Ax
        // and Ay.
        GetDlgItem(int(IDC_G_REF_CONST))->EnableWindow(FALSE);
    } else {
        refKind->SetCurSel(0);
        m_strRef.Empty();
        CString c;
        // Writes the four half bytes as digits, so 0x05 and 0x50 show as 05.50.
        c.Format("%d%d.%d%d", r[REC_G_REFERENCE] >> 4, r[REC_G_REFERENCE] & 15, r[REC_G_REFERENCE + 1] >> 4, r[REC_G_REFERENCE + 1] & 15);
        SetDlgItemText(int(IDC_G_REF_CONST), c);
        GetDlgItem(int(IDC_G_REF_NUMBER))->EnableWindow(FALSE);
    }
    SetDlgItemText(int(IDC_G_REF_NUMBER), m_strRef);
    ShowOperand(r[REC_G_INPUT_KIND], r[REC_G_INPUT_NUMBER], IDC_G_AX_KIND, IDC_G_AX_NUMBER, IDC_G_AX_CONST, m_strAx);
    ShowOperand(r[REC_G_INPUT_KIND + 1], r[REC_G_INPUT_NUMBER + 1], IDC_G_AY_KIND, IDC_G_AY_NUMBER, IDC_G_AY_CONST,
                m_strAy);
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_G_EDITION), LoadText(IDS_G_EDITION));
    // The operands the mode does not use.
    const ComparatorOperands uses = ComparatorOperandsOf(mode);
    if (!uses.Ax)
        for (UINT id : kAx)
            GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!uses.Ay)
        for (UINT id : kAy)
            GetDlgItem(int(id))->EnableWindow(FALSE);
    if (!uses.Ref)
        for (UINT id : kRef)
            GetDlgItem(int(id))->EnableWindow(FALSE);
    // The small model takes no constants for Ax and Ay, whatever the mode allows.
    if (SmallModel()) {
        GetDlgItem(int(IDC_G_AX_CONST))->EnableWindow(FALSE);
        GetDlgItem(int(IDC_G_AY_CONST))->EnableWindow(FALSE);
    }
    // Removes live values left from a locked display.
    SetDlgItemText(int(IDC_G_AX_VALUE), "");
    SetDlgItemText(int(IDC_G_AY_VALUE), "");
    // The picture and the rule text are drawn in OnPaint from the mode, so a changed record needs
    // a repaint.
    Invalidate();
}

void CComparatorPage::LockFields(BOOL locked)
{
    // Unlocking is left to FillFields, which enables the operand fields again as the mode
    // requires.
    if (!locked)
        return;
    for (const UINT* ids : {kAx, kAy})
        for (int k = 0; k < 3; ++k)
            GetDlgItem(int(ids[k]))->EnableWindow(FALSE);
    for (UINT id : kRef)
        GetDlgItem(int(id))->EnableWindow(FALSE);
    GetDlgItem(int(IDC_G_MODE))->EnableWindow(FALSE);
    const BYTE* r = CurrentRecord();
    if (!m_pView || !r)
        return;
    // Shown only: the handlers store nothing while a record is shown.
    const std::int32_t* v = m_pView->LiveValues().G[LiveNumber()];
    SetDlgItemText(int(IDC_G_AX_VALUE), Hundredths(v[0]));
    // The live row holds Ax, Ay and Ref in this order. Ay is shown in modes 0 to 3; the later
    // modes compare Ax with Ref.
    if ((r[REC_MODE] >> 4) <= 3)
        SetDlgItemText(int(IDC_G_AY_VALUE), Hundredths(v[1]));
    SetDlgItemText(int(IDC_G_REF_CONST), Hundredths(v[2]));
}

void CComparatorPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_MODE)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    // Replaces the high half and keeps the option: 0x21 with mode 4 chosen becomes 0x41. The
    // reload then updates the mode text and the enabled fields.
    r[REC_MODE] = BYTE((list->GetCurSel() << 4) | (r[REC_MODE] & 0x0F));
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CComparatorPage::OnOptionChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_OPTION)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    // Replaces the low half and keeps the mode: 0x41 with <= chosen becomes 0x40.
    r[REC_MODE] = BYTE((r[REC_MODE] & 0xF0) | (list->GetCurSel() & 0x0F));
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CComparatorPage::OperandKindChanged(UINT kindId, int codeByte, int numberByte)
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(kindId)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    const int entry = list->GetCurSel();
    if (entry == 0 && SmallModel()) {
        // The small model has no constants here.
        list->SetCurSel(1);
        return;
    }
    // Entry 0 starts as the constant 00.00. Another entry starts with number 1 and a code that
    // ShowOperand can turn back: entry 3 is stored as 0xF4.
    r[codeByte] = BYTE(entry == 0 ? 0 : 0xF1 + entry);
    r[numberByte] = BYTE(entry == 0 ? 0 : 1);
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CComparatorPage::OnAxKindChange() { OperandKindChanged(IDC_G_AX_KIND, REC_G_INPUT_KIND, REC_G_INPUT_NUMBER); }
void CComparatorPage::OnAyKindChange() { OperandKindChanged(IDC_G_AY_KIND, REC_G_INPUT_KIND + 1, REC_G_INPUT_NUMBER + 1); }

void CComparatorPage::OnRefKindChange()
{
    BYTE* r = CurrentRecord();
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_REF_KIND)));
    if (!r || m_bShowing || list->GetCurSel() < 0)
        return;
    // All three bytes are cleared before the new kind is encoded with number 1, so nothing of the
    // former reference remains.
    r[REC_G_REFERENCE] = r[REC_G_REFERENCE + 1] = r[REC_G_REFERENCE_3] = 0;
    EncodeOperandValue(list->GetCurSel(), 1, r[REC_G_REFERENCE], r[REC_G_REFERENCE + 1], r[REC_G_REFERENCE_3]);
    LoadRecord(m_nNumberIndex);
    list->SetFocus();
}

void CComparatorPage::PickerChanged(COperandCombo& combo, int codeByte, int numberByte)
{
    BYTE* r = CurrentRecord();
    BYTE a = 0, b = 0, c = 0;
    // Without a valid choice from the picker the record keeps its operand.
    if (!r || m_bShowing || !PickerOperand(combo, a, b, c))
        return;
    if (codeByte < 0) {
        // Ref in encoding 1.
        r[REC_G_REFERENCE] = a;
        r[REC_G_REFERENCE + 1] = b;
        r[REC_G_REFERENCE_3] = c;
    } else if (a != 0xA0) {
        r[codeByte] = 0xF3; // A
        // The picker returns the three-byte form, in which an A operand carries its number in the
        // first byte: 0xA2 is stored as 0xF3 with number 2.
        r[numberByte] = BYTE(a - 0xA0);
    } else {
        // With 0xA0 in front, the second byte tells the kind and the third the number: 0xA0, 2, 3
        // is AQ number 3 and is stored as 0xF7, 3.
        r[codeByte] = BYTE(b == 1 ? 0xF6 : b == 2 ? 0xF7 : 0xF8); // AT, AQ, DR
        r[numberByte] = c;
    }
    LoadRecord(m_nNumberIndex);
}

void CComparatorPage::OperandNumberChanged(UINT kindId, UINT numberId, int numberByte)
{
    BYTE* r = CurrentRecord();
    const std::optional<long> n = TypedValue(numberId);
    // An empty result means there is no value to store, and the record keeps its last number.
    if (!r || !n)
        return;
    if (numberByte >= 0) {
        // Stored without LoadRecord, which would write to the very field being typed in.
        r[numberByte] = BYTE(*n);
        return;
    }
    const int entry = static_cast<CComboBox*>(GetDlgItem(int(kindId)))->GetCurSel();
    // In Ref the number is encoded together with the kind, so the kind is read from its list and
    // all three bytes are passed on.
    EncodeOperandValue(entry, int(*n), r[REC_G_REFERENCE], r[REC_G_REFERENCE + 1], r[REC_G_REFERENCE_3]);
}

void CComparatorPage::OnAxNumberChange()
{
    OperandNumberChanged(IDC_G_AX_KIND, IDC_G_AX_NUMBER, REC_G_INPUT_NUMBER);
}
void CComparatorPage::OnAyNumberChange()
{
    OperandNumberChanged(IDC_G_AY_KIND, IDC_G_AY_NUMBER, REC_G_INPUT_NUMBER + 1);
}
void CComparatorPage::OnRefNumberChange()
{
    OperandNumberChanged(IDC_G_REF_KIND, IDC_G_REF_NUMBER, -1);
}

void CComparatorPage::ConstantChanged(UINT constantId, int wholeByte, int hundredthsByte)
{
    BYTE* r = CurrentRecord();
    const std::optional<long> hundredths = TypedValue(constantId);
    if (!r || !hundredths)
        return;
    // The typed value comes as hundredths and is split into decimal digits: 12.34 arrives as 1234
    // and fills the two bytes with 0x12 and 0x34, the form FillFields reads.
    CountBcdDigits(*hundredths, r[wholeByte], r[hundredthsByte]);
    if (wholeByte == REC_G_REFERENCE)
        r[REC_G_REFERENCE_3] = 0;
}

void CComparatorPage::OnAxConstantChange()
{
    ConstantChanged(IDC_G_AX_CONST, REC_G_INPUT_KIND, REC_G_INPUT_NUMBER);
}
void CComparatorPage::OnAyConstantChange()
{
    ConstantChanged(IDC_G_AY_CONST, REC_G_INPUT_KIND + 1, REC_G_INPUT_NUMBER + 1);
}
void CComparatorPage::OnRefConstantChange()
{
    // Only while Ref is a constant: an operand's bytes stay.
    auto* list = static_cast<CComboBox*>(GetDlgItem(int(IDC_G_REF_KIND)));
    if (list->GetCurSel() == 0)
        ConstantChanged(IDC_G_REF_CONST, REC_G_REFERENCE, REC_G_REFERENCE + 1);
}

void CComparatorPage::OnPaint()
{
    // Must be constructed even when nothing is drawn: it validates the window, and without that
    // Windows would keep sending paint messages.
    CPaintDC dc(this);
    CWnd* anchor = GetDlgItem(int(IDC_G_PICTURE));
    const BYTE* r = CurrentRecord();
    if (!anchor || !r)
        return;
    CRect box;
    anchor->GetWindowRect(&box);
    // The placeholder's rectangle comes in screen coordinates, while drawing uses the page's own.
    ScreenToClient(&box);
    // The comparison: Ax rising past the switching level, the output on.
    static const ModePicture picture = {"0001111100", "", "0001111100", ""};
    const int mode = r[REC_MODE] >> 4;
    DrawModePicture(dc, box, picture, "G", false, false);
    // Modes 2 and 3 give the Ay text and modes from 4 up the Ref text. The order of the tests
    // matters, since mode <= 3 alone would also catch 0 and 1.
    const char* rule = mode == 0 ? "not in use" : mode == 1 ? "|Ax - Ay| <= Ref" : mode <= 3 ? "Ax compared with Ay" : "Ax compared with Ref";
    dc.TextOut(box.left + 30, box.top + box.Height() * 3 / 4, rule, int(std::strlen(rule)));
}
