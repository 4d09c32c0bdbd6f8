// The shared behaviour of the element pages and the comment dialog.
#include "ladder/editors/elementpage.h"

#include "platform/core/hexdigit.h"
#include "ladder/editors/ladderpagehost.h"
#include "ladder/editors/operandcombo.h"

#include <algorithm>
#include <utility>

// ---- Comment dialog ------------------------------------------------------------------

CCommentDlg::CCommentDlg(CWnd* pParent) : CDialog(IDD_LAD_COMMENT, pParent) {}

void CCommentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, int(IDC_COMMENT_TEXT), m_strComment);
    DDV_MaxChars(pDX, m_strComment, 12);
}

// ---- Hex typing ------------------------------------------------------------------------

BOOL TypeHexIntoList(CComboBox* list, int key, int limit, int& lastKey)
{
    // Two keys make one number. The first, with the list closed, selects its digit and drops the
    // list; the second combines both and closes it. Keys 1 and 2 give 12 hex, which is 18, so
    // entry 17. If that exceeds the limit, say 15, the second digit counts alone and entry 1 is
    // selected. TRUE means the key is used up.
    const int d = HexKeyValue(key);
    if (!list || d < 0)
        return FALSE;
    const int count = list->GetCount();
    auto select = [&](int entry) {
        if (entry >= 0 && entry < count)
            list->SetCurSel(entry);
    };
    if (!list->GetDroppedState()) {
        lastKey = key;
        if (key == '0')
            return FALSE; // goes on to the list unchanged
        // Entry n holds number n + 1, so a digit selects d - 1. Numpad 0 has no entry of its own
        // and takes the first.
        select(key == VK_NUMPAD0 ? 0 : d - 1);
        list->ShowDropDown(TRUE);
        return TRUE;
    }
    const int first = HexKeyValue(lastKey);
    const int v = 16 * (first < 0 ? 0 : first) + d;
    if (v > limit)
        select(d == 0 ? 0 : d - 1);
    else
        select(v == 0 ? 0 : v - 1);
    list->ShowDropDown(FALSE);
    return TRUE;
}

// ---- Operand numbers -------------------------------------------------------------------

namespace {
// An operand number edit holds two hex digits; any number is 01 to FF.
constexpr int kNumberDigits = 2;
constexpr int kLastAnyNumber = 0xFF;
} // namespace

NumberFormat OperandNumberFormat(int low, int high)
{
    // A high of 0 means no limit of its own and widens to FF; OperandEntryRange leaves it so for
    // entry 0 and for entries it does not list.
    return NumberFormat::Hexadecimal(low, high > 0 ? high : kLastAnyNumber, kNumberDigits);
}

NumberFormat ValueKindNumberFormat(int code)
{
    int low = 1, high = 0;
    // Kind codes run one ahead of the list entries: code 2 is entry 1, with numbers 01 to 08.
    OperandEntryRange(code - 1, false, low, high);
    return OperandNumberFormat(low, high);
}

void OperandEntryRange(int entry, bool smallLimits, int& low, int& high)
{
    // smallLimits matters to entries 3, 4, 8 and 9 alone, which then end at 0F instead of 1F.
    low = 1;
    switch (entry) {
    case 1: case 2: high = 0x08; break;
    case 3: case 4: case 8: case 9: high = smallLimits ? 0x0F : 0x1F; break;
    case 5: case 6: high = 0x04; break;
    case 7: high = 0xF0; break;
    case 10: case 11: case 12: high = 0x0F; break;
    default: high = 0; break;
    }
}

// ---- The page base ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CElementPage, CDialog)
    ON_CBN_SELCHANGE(IDC_PAGE_NUMBER, &CElementPage::OnNumberChange)
    ON_BN_CLICKED(IDC_PAGE_COMMENT, &CElementPage::OnComment)
END_MESSAGE_MAP()

CElementPage::CElementPage(UINT idTemplate, int kind) : CDialog(idTemplate, nullptr), m_nKind(kind), m_nTemplate(idTemplate)
{
}

void CElementPage::SetValueControls(std::initializer_list<std::pair<UINT, COperandCombo*>> kindLists,
                                    std::initializer_list<std::pair<UINT, CWnd*>> constants)
{
    // Only pointers are kept, so the controls must outlive the page's use of them, and the lists
    // must be set before the dialog is created, as DoDataExchange attaches them. The order of
    // kindLists gives the field numbers, from 1.
    m_KindLists.assign(kindLists);
    m_ValueEdits.assign(constants);
}

void CElementPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (auto& [id, list] : m_KindLists)
        DDX_Control(pDX, int(id), *list);
    for (auto& [id, edit] : m_ValueEdits)
        DDX_Control(pDX, int(id), *edit);
}

LRESULT CElementPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Field numbers start at 1: WM_USER + 51 reports field 2 to OnKindField, WM_USER + 38 reports
    // field 2 to OnPickerField. The two ranges stay apart up to 13 fields.
    const UINT fields = UINT(KindFieldCount());
    if (message >= WM_USER + 50 && message < WM_USER + 50 + fields) {
        OnKindField(int(message - (WM_USER + 49)));
        return 0;
    }
    if (message >= WM_USER + 37 && message < WM_USER + 37 + fields) {
        OnPickerField(int(message - (WM_USER + 36)));
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CElementPage::OnInitDialog()
{
    // The base class runs DoDataExchange here, so the kind lists have their windows before
    // anything below or in a derived page uses them.
    CDialog::OnInitDialog();
    m_pView = ActiveLadderHost();
    for (std::size_t k = 0; k < m_KindLists.size(); ++k)
        m_KindLists[k].second->m_nField = int(k) + 1;
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    if (CWnd* button = GetDlgItem(int(IDC_PAGE_COMMENT)))
        m_ToolTip.AddTool(button, m_strComment);
    return TRUE;
}

int CElementPage::NumberLimit() const
{
    return LadderKindMaxNumber(m_nKind);
}

void CElementPage::FillNumberList()
{
    CComboBox* list = NumberList();
    if (!list)
        return;
    list->ResetContent();
    // Entry and record index agree: both are the number less 1, as LoadRecord and OnNumberChange
    // assume.
    for (int n = 1; n <= NumberLimit(); ++n) {
        CString t;
        t.Format("%.2X", n);
        list->AddString(t);
    }
}

void CElementPage::ShowNumberRange()
{
    const int limit = NumberLimit();
    CString range = "(01)";
    if (limit > 1)
        range.Format("(01-%.2X)", limit);
    SetDlgItemText(int(IDC_PAGE_RANGE), range);
}

bool CElementPage::SmallModel() const
{
    return m_pView && m_pView->ModelVariant() == 1;
}

bool CElementPage::IsLive() const
{
    return m_pView && (m_pView->OnlineMode() || m_pView->SimulationRunning());
}

void CElementPage::SetTable(const BYTE* table, int bytes)
{
    // m_Work takes the edits; m_Ref keeps the table as given, for OnNumberChange to go back to.
    m_Work.assign(table, table + bytes);
    m_Ref = m_Work;
}

int CElementPage::RecordBytes() const
{
    switch (m_nKind) {
    case LK_P: return 100;
    case LK_AS: case LK_MD: case LK_MX: return 20;
    case LK_AR: case LK_PI: return 30;
    default: return 10;
    }
}

BYTE* CElementPage::CurrentRecord()
{
    // The table starts with one byte ahead of the records. For 10-byte records index 2 begins at
    // 21 and needs 31 bytes; a shorter or empty table gives null, which callers must check.
    const std::size_t at = 1 + std::size_t(RecordBytes()) * std::size_t(m_nNumberIndex);
    return at + std::size_t(RecordBytes()) <= m_Work.size() ? m_Work.data() + at : nullptr;
}

void CElementPage::LoadRecord(int index)
{
    if (index < 0 || index >= NumberLimit())
        index = 0;
    m_nNumberIndex = index;
    // While this is up, TypedValue returns nothing, so the texts that filling puts into the edits
    // are not stored back as typing.
    m_bShowing = true;
    if (CComboBox* list = NumberList())
        list->SetCurSel(index);
    FillFields();
    if (m_pView)
        m_strComment = m_pView->Program().GetOperandComment(m_nKind, index);
    const BOOL live = IsLive();
    if (CWnd* list = GetDlgItem(int(IDC_PAGE_NUMBER)))
        list->EnableWindow(!live);
    // Locking comes after FillFields, which may enable controls again, as CDRPage does with its
    // hexadecimal edit.
    LockFields(live);
    m_bShowing = false;
}

CNumberField& CElementPage::NumberField(UINT id, const NumberFormat& format)
{
    return m_NumberFields.Attach(this, id, format);
}

CNumberField& CElementPage::OperandNumberField(UINT id, std::function<int()> last)
{
    CNumberField& field = m_NumberFields.Attach(this, id, OperandNumberFormat(1, 0));
    // A last number of 0 would mean FF to OperandNumberFormat; raising it to 1 keeps the range at
    // 01 to 01.
    field.SetFormatSource([last = std::move(last)] { return OperandNumberFormat(1, std::max(1, last())); });
    return field;
}

CNumberField& CElementPage::EntryNumberField(UINT id, UINT listId)
{
    CNumberField& field = m_NumberFields.Attach(this, id, OperandNumberFormat(1, 0));
    field.SetFormatSource([this, listId] {
        auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(listId)));
        // With nothing selected GetCurSel gives -1, which ends in the full range 01 to FF.
        int entry = list ? list->GetCurSel() : 0;
        if (listId == IDC_AS_FLAG_LIST)
            entry += 1; // that list has no constant entry
        const bool smallLimits = SmallModel() && (m_nKind == LK_C || m_nKind == LK_T || m_nKind == LK_G);
        int low = 1, high = 0;
        OperandEntryRange(entry, smallLimits, low, high);
        return OperandNumberFormat(low, high);
    });
    return field;
}

std::optional<long> CElementPage::TypedValue(UINT id) const
{
    const CNumberField* field = m_NumberFields.Find(id);
    if (m_bShowing || !field)
        return std::nullopt;
    return field->Value();
}

void CElementPage::OnEntryNumberChange(UINT editId, BYTE* numberByte)
{
    if (const std::optional<long> n = TypedValue(editId); n && numberByte)
        *numberByte = BYTE(*n);
}

void CElementPage::OnConstantChange(UINT editId, BYTE* value)
{
    const std::optional<long> v = TypedValue(editId);
    if (!value || !v)
        return;
    ParamValue p;
    // Sign and magnitude are kept apart: -5 becomes PS_NEGATIVE with 5.
    p.Source = *v < 0 ? PS_NEGATIVE : PS_CONSTANT;
    p.Value = int(*v < 0 ? -*v : *v);
    EncodeParamEncoding2(p, value);
}

void CElementPage::OnNumberChange()
{
    if (!m_Ref.empty())
        m_Work = m_Ref; // edits of the record shown before are dropped
    CComboBox* list = NumberList();
    const int sel = list ? list->GetCurSel() : -1;
    if (sel < 0)
        return;
    // Choosing the same number again only refills the fields, now from the restored table.
    if (sel != m_nNumberIndex || m_Ref.empty())
        LoadRecord(sel);
    else
        FillFields();
}

void CElementPage::OnComment()
{
    CCommentDlg dlg(this);
    dlg.m_strComment = m_strComment;
    if (dlg.DoModal() == IDOK)
        m_strComment = dlg.m_strComment;
}

BOOL CElementPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDOK) {
        // Enter: the editor (the parent of the tab control) confirms.
        if (CWnd* tabs = GetParent())
            if (CWnd* editor = tabs->GetParent())
                editor->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CElementPage::OnCancel()
{
    // CDialog::OnCancel is left out, as it would end this page alone. Posting lets this handler
    // finish before the editor closes.
    if (CWnd* tabs = GetParent())
        if (CWnd* editor = tabs->GetParent())
            editor->PostMessage(WM_CLOSE, 0, 0);
}

BOOL CElementPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd()) {
        // The text is refreshed before the message is relayed, so a tip that opens now shows the
        // current comment.
        if (CWnd* button = GetDlgItem(int(IDC_PAGE_COMMENT)))
            m_ToolTip.UpdateTipText(m_strComment, button);
        m_ToolTip.RelayEvent(pMsg);
    }
    CComboBox* list = NumberList();
    if (pMsg->message == WM_KEYDOWN && list && pMsg->hwnd == list->GetSafeHwnd() && HexKeyValue(unsigned(pMsg->wParam)) >= 0) {
        if (TypeHexIntoList(list, int(pMsg->wParam), NumberLimit(), m_nLastKey)) {
            // SetCurSel sends no CBN_SELCHANGE, so the new record has to be loaded by hand.
            OnNumberChange();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
