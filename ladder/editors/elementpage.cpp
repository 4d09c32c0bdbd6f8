// The shared behaviour of the element pages and the comment dialog.
#include "ladder/editors/elementpage.h"

#include "platform/core/hexdigit.h"
#include "controls/maskedits.h"
#include "ladder/editors/ladderpagehost.h"
#include "ladder/editors/operandcombo.h"

#include <algorithm>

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
// An operand number edit holds two hex digits.
constexpr int kNumberDigits = 2;
// A constant edit holds up to five digits and a sign: -32768 to 32767.
constexpr int kConstantDigits = 5;
constexpr long kLowestConstant = -32768, kHighestConstant = 32767;
} // namespace

BOOL ValidateNumberText(CString& text, int caret, int low, int high)
{
    if (text == "0")
        return TRUE;
    if (text == "00")
        return FALSE;
    if (text.GetLength() > 2) {
        // A character typed into a full field replaces the one after it.
        std::string s(text.GetString());
        if (caret > 0 && caret < int(s.size())) {
            s[std::size_t(caret)] = s[std::size_t(caret - 1)];
            s.erase(std::size_t(caret - 1), 1);
        }
        text = CString(s.substr(s.size() - 2).c_str());
    }
    CString check = text.GetLength() == 1 ? CString("0") + text : text;
    if (check.GetLength() < 2)
        return TRUE;
    const int hi = HexDigitValue(check[0]), lo = HexDigitValue(check[1]);
    if (hi < 0 || lo < 0)
        return FALSE;
    const int v = 16 * hi + lo;
    if (high > 0 && (v < low || v > high))
        return FALSE;
    return TRUE;
}

void OperandEntryRange(int entry, bool smallLimits, int& low, int& high)
{
    low = 1;
    switch (entry) {
    case 1: case 2: high = 0x08; break;
    case 3: case 4: case 8: case 9: high = smallLimits ? 0x0F : 0x1F; break;
    case 5: case 6: high = 0x04; break;
    case 7: high = 0xFF; break; // F1-FF are taken as F0
    case 10: case 11: case 12: high = 0x0F; break;
    default: high = 0; break;
    }
}

BOOL ValidateOperandEntryText(CString& text, int caret, int entry, bool smallLimits)
{
    int low = 0, high = 0;
    OperandEntryRange(entry, smallLimits, low, high);
    if (!ValidateNumberText(text, caret, low, high))
        return FALSE;
    if (entry == 7 && text.GetLength() == 2 && OperandNumberOfText(text) > 0xF0)
        text = "F0";
    return TRUE;
}

int OperandNumberOfText(const CString& text)
{
    if (text.IsEmpty() || text == "0" || text == "00")
        return 1;
    CString t = text.GetLength() == 1 ? CString("0") + text : text;
    const int hi = HexDigitValue(t[0]), lo = HexDigitValue(t[1]);
    return hi < 0 || lo < 0 ? 1 : 16 * hi + lo;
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
    const std::size_t at = 1 + std::size_t(RecordBytes()) * std::size_t(m_nNumberIndex);
    return at + std::size_t(RecordBytes()) <= m_Work.size() ? m_Work.data() + at : nullptr;
}

void CElementPage::LoadRecord(int index)
{
    if (index < 0 || index >= NumberLimit())
        index = 0;
    m_nNumberIndex = index;
    m_bShowing = true;
    if (CComboBox* list = NumberList())
        list->SetCurSel(index);
    FillFields();
    if (m_pView)
        m_strComment = m_pView->Program().GetOperandComment(m_nKind, index);
    const BOOL live = IsLive();
    if (CWnd* list = GetDlgItem(int(IDC_PAGE_NUMBER)))
        list->EnableWindow(!live);
    LockFields(live);
    m_bShowing = false;
}

BOOL CElementPage::TypeNumber(UINT editId, CString& previous, const NumberCheck& check)
{
    if (m_bShowing)
        return FALSE;
    // Past the second character the caret returns to the start, where the
    // next digit types over the field.
    m_bShowing = true;
    const BOOL accepted = CNumberTyping().Type(GetDlgItem(int(editId)), previous, check, kNumberDigits);
    m_bShowing = false;
    return accepted;
}

int CElementPage::OnOperandNumberChange(UINT editId, CString& previous, int low, int high)
{
    const BOOL accepted = TypeNumber(editId, previous, [low, high](CString& text, int caret) {
        return ValidateNumberText(text, caret, low, high);
    });
    return accepted ? OperandNumberOfText(previous) : -1;
}

BOOL CElementPage::ValidateOperandNumber(CString& text, UINT listId, UINT editId)
{
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(int(listId)));
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(int(editId)));
    int entry = list ? list->GetCurSel() : 0;
    if (listId == IDC_AS_FLAG_LIST)
        entry += 1; // that list has no constant entry
    int start = 0, end = 0;
    if (edit)
        edit->GetSel(start, end);
    const bool smallLimits = SmallModel() && (m_nKind == LK_C || m_nKind == LK_T || m_nKind == LK_G);
    return ValidateOperandEntryText(text, start, entry, smallLimits);
}

BOOL CElementPage::AcceptOperandEntryText(UINT listId, UINT editId, CString& previous)
{
    return TypeNumber(editId, previous, [this, listId, editId](CString& text, int) {
        return ValidateOperandNumber(text, listId, editId);
    });
}

int CElementPage::AcceptOperandEntryNumber(UINT listId, UINT editId, CString& previous)
{
    return AcceptOperandEntryText(listId, editId, previous) ? OperandNumberOfText(previous) : -1;
}

void CElementPage::OnOperandEntryNumberChange(UINT listId, UINT editId, CString& previous, BYTE* numberByte)
{
    if (!numberByte)
        return;
    const int n = AcceptOperandEntryNumber(listId, editId, previous);
    if (n >= 0)
        *numberByte = BYTE(n);
}

BOOL CElementPage::TypeCheckedText(UINT editId, const NumberCheck& check, CString& typed)
{
    CWnd* edit = GetDlgItem(int(editId));
    if (!edit)
        return FALSE;
    auto kept = m_ConstantTexts.find(editId);
    if (m_bShowing) {
        // The page shows a value: the text typing starts from.
        CString shown;
        edit->GetWindowText(shown);
        m_ConstantTexts[editId] = shown;
        return FALSE;
    }
    if (kept == m_ConstantTexts.end()) {
        // Shown before the page watched it: the text before this change is
        // unknown, so the change is checked against the empty text.
        kept = m_ConstantTexts.emplace(editId, CString()).first;
    }
    m_bShowing = true;
    const BOOL accepted = CNumberTyping().Type(edit, kept->second, check);
    m_bShowing = false;
    if (accepted)
        typed = kept->second;
    return accepted;
}

BOOL CElementPage::TypeConstant(UINT editId, long low, long high, long& value)
{
    const NumberFieldRule rule{kConstantDigits, low, high};
    CString typed;
    if (!TypeCheckedText(editId, [&rule](CString& text, int) { return BOOL(CanBecomeNumber(text, rule)); }, typed))
        return FALSE;
    value = NumberValue(typed, rule);
    return TRUE;
}

void CElementPage::OnConstantChange(UINT editId, BYTE* value)
{
    long v = 0;
    if (!value || !TypeConstant(editId, kLowestConstant, kHighestConstant, v))
        return;
    ParamValue p;
    p.Source = v < 0 ? PS_NEGATIVE : PS_CONSTANT;
    p.Value = int(v < 0 ? -v : v);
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
    if (CWnd* tabs = GetParent())
        if (CWnd* editor = tabs->GetParent())
            editor->PostMessage(WM_CLOSE, 0, 0);
}

BOOL CElementPage::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd()) {
        if (CWnd* button = GetDlgItem(int(IDC_PAGE_COMMENT)))
            m_ToolTip.UpdateTipText(m_strComment, button);
        m_ToolTip.RelayEvent(pMsg);
    }
    CComboBox* list = NumberList();
    if (pMsg->message == WM_KEYDOWN && list && pMsg->hwnd == list->GetSafeHwnd() && HexKeyValue(unsigned(pMsg->wParam)) >= 0) {
        if (TypeHexIntoList(list, int(pMsg->wParam), NumberLimit(), m_nLastKey)) {
            OnNumberChange();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}
