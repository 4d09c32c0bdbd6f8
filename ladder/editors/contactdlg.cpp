// The contact editor.
#include "ladder/editors/contactdlg.h"

#include "platform/core/hexdigit.h"
#include "platform/gui/notify.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"

#include <cctype>

namespace {
// The kinds of the contact editor, in tab order of the standard model.
struct ContactKind {
    char letter;     // 0 for the link and the empty cell
    const char* label;
    int count;       // numbers offered; 0: none
    int smallCount;  // on the small model variant
    const char* range;
    const char* smallRange;
    UINT description;
    int commentKind; // element kind of the comments, 0: none
};
// Rows are addressed by position: the constants below, m_TabKinds and the tab order all depend on
// it, so a row added or moved means changing those constants too. Z has no range texts because
// ShowKind shows the Z controls in place of the range and never reads them.
const ContactKind kContactKinds[] = {
    {'I', "I", 12, 12, "01~09,0A~0C", "01~09,0A~0C", 61634, 1},
    {'X', "X", 12, 12, "01~09,0A~0C", "01~09,0A~0C", 61635, 2},
    {'Z', "Z", 4, 4, nullptr, nullptr, 61644, 3},
    {'Q', "Q", 8, 8, "01~08", "01~08", 61636, 4},
    {'Y', "Y", 12, 12, "01~09,0A~0C", "01~09,0A~0C", 61637, 5},
    {'M', "M", 63, 15, "01~3F", "01~0F", 61638, 6},
    {'N', "N", 63, 63, "01~3F", "01~3F", 61638, 26},
    {'T', "T", 31, 15, "01~1F", "01~0F", 61639, 7},
    {'C', "C", 31, 15, "01~1F", "01~0F", 61640, 8},
    {'R', "R", 31, 15, "01~1F", "01~0F", 61641, 9},
    {'G', "G", 31, 15, "01~1F", "01~0F", 61642, 10},
    {'D', "D", 0, 0, " ", " ", 61643, 0},
    {0, "'-'", 0, 0, " ", " ", 61645, 0},
    {0, "' '", 0, 0, " ", " ", 61646, 0},
};
// Positions in kContactKinds. Code tests k <= kEdgeKind to ask whether a kind has a letter, so the
// lettered rows must stay together at the front, with the link and the empty cell behind them.
constexpr int kLinkKind = 12, kEmptyKind = 13, kEdgeKind = 11, kNKind = 6, kZKind = 2;

// The kind of a cell's first character, upper and lower case alike.
int KindOfLetter(char c)
{
    if (c == '-')
        return kLinkKind;
    const char up = char(std::toupper(static_cast<unsigned char>(c)));
    // The scan stops at the edge row. The two rows after it carry letter 0, so a cell starting
    // with character 0 matches nothing and counts as empty instead of being taken for a link.
    for (int k = 0; k <= kEdgeKind; ++k)
        if (kContactKinds[k].letter == up)
            return k;
    return kEmptyKind;
}
} // namespace

BEGIN_MESSAGE_MAP(CContactDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_CONTACT_NUMBER, &CContactDlg::OnNumberChange)
    ON_CONTROL(CBN_KILLFOCUS, IDC_CONTACT_NUMBER, &CContactDlg::OnNumberKillFocus)
    ON_BN_CLICKED(IDC_PAGE_COMMENT, &CContactDlg::OnComment)
END_MESSAGE_MAP()

CContactDlg::CContactDlg(CWnd* pParent) : CDialog(IDD_LAD_CONTACT, pParent) {}

void CContactDlg::DoDataExchange(CDataExchange* pDX)
{
    // The first exchange runs inside CDialog::OnInitDialog and attaches m_Tab to its control, so
    // no tab can be inserted before that call. The Z check box reaches m_nZKey when CDialog::OnOK
    // reads the dialog back.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_CONTACT_TABS), m_Tab);
    DDX_Check(pDX, int(IDC_CONTACT_ZKEY), m_nZKey);
}

void CContactDlg::ShowDescription(int k)
{
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_CONTACT_DESCRIPTION), LoadText(kContactKinds[k].description));
}

// Rebuilds the controls for one kind. selectEntry counts from 0, so it is the operand number minus
// 1; a value outside the list leaves nothing selected, which OnOK takes as "keep the old number".
void CContactDlg::ShowKind(int k, int selectEntry)
{
    const ContactKind& kind = kContactKinds[k];
    const bool small = m_pView && m_pView->ModelVariant() == 1;
    CComboBox* list = NumberList();
    list->ResetContent();
    // Undo what the kind shown before may have left behind: the edge contact disables the range
    // text and Z hides it.
    GetDlgItem(int(IDC_CONTACT_RANGE))->EnableWindow(TRUE);
    GetDlgItem(int(IDC_CONTACT_ZKEY))->ShowWindow(SW_HIDE);
    GetDlgItem(int(IDC_CONTACT_ZTEXT))->ShowWindow(SW_HIDE);
    GetDlgItem(int(IDC_CONTACT_RANGE))->ShowWindow(SW_SHOW);
    m_nLimit = small ? kind.smallCount : kind.count;
    if (kind.count > 0) {
        GetDlgItem(int(IDC_PAGE_COMMENT))->EnableWindow(TRUE);
        SetDlgItemText(int(IDC_CONTACT_LETTER), kind.label);
        if (k == kZKind) {
            GetDlgItem(int(IDC_CONTACT_RANGE))->ShowWindow(SW_HIDE);
            GetDlgItem(int(IDC_CONTACT_ZTEXT))->ShowWindow(SW_SHOW);
            GetDlgItem(int(IDC_CONTACT_ZKEY))->ShowWindow(SW_SHOW);
        } else {
            SetDlgItemText(int(IDC_CONTACT_RANGE), small ? kind.smallRange : kind.range);
        }
        // Entry n - 1 holds number n in two hex digits, so entry 9 reads 0A. OnOK and
        // UpdateCommentFromList rely on this when they add 1 to the selection.
        for (int n = 1; n <= m_nLimit; ++n) {
            CString t;
            t.Format("%.2X", n);
            list->AddString(t);
        }
        // A cell T1F on the small model asks for entry 30 of a list of 15, so no entry is
        // selected.
        list->SetCurSel(selectEntry >= 0 && selectEntry < m_nLimit ? selectEntry : -1);
        list->EnableWindow(TRUE);
    } else {
        GetDlgItem(int(IDC_PAGE_COMMENT))->EnableWindow(FALSE);
        SetDlgItemText(int(IDC_CONTACT_LETTER), k == kEdgeKind ? "D" : " ");
        SetDlgItemText(int(IDC_CONTACT_RANGE), " ");
        if (k == kEdgeKind)
            GetDlgItem(int(IDC_CONTACT_RANGE))->EnableWindow(FALSE);
        list->EnableWindow(FALSE);
    }
    ShowDescription(k);
}

BOOL CContactDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pView = ActiveLadderHost();
    const bool small = m_pView && m_pView->ModelVariant() == 1;
    // Maps a tab's position to its kind. Without N on the small model the two differ from there
    // on: tab 6 is then kind 7, T. Tab positions must therefore go through this vector before they
    // index the kind table.
    m_TabKinds.clear();
    for (int k = 0; k <= kEmptyKind; ++k)
        if (!(small && k == kNKind))
            m_TabKinds.push_back(k);
    for (std::size_t i = 0; i < m_TabKinds.size(); ++i)
        m_Tab.InsertItem(int(i), kContactKinds[m_TabKinds[i]].label);

    int k = KindOfLetter(m_Cell[0]);
    // The small model has no N markers: an N cell opens as an empty cell.
    if (small && k == kNKind)
        k = kEmptyKind;
    // Selecting a tab by code sends no TCN_SELCHANGE, so OnTabChange does not run here and the
    // kind is shown by the explicit ShowKind call below, with the cell's own number.
    for (std::size_t i = 0; i < m_TabKinds.size(); ++i)
        if (m_TabKinds[i] == k)
            m_Tab.SetCurSel(int(i));
    const int hi = HexDigitValue(m_Cell[1]), lo = HexDigitValue(m_Cell[2]);
    // Digits "1F" give 16 * 1 + 15 - 1 = entry 30. Digits "00" and characters that are not hex
    // both end as -1, no selection.
    const int entry = hi < 0 || lo < 0 ? -1 : 16 * hi + lo - 1;
    ShowKind(k, entry);

    // The radios: upper case normal, lower case negated; a link or an empty
    // cell has neither.
    const bool letter = k <= kEdgeKind;
    const bool lower = letter && std::islower(static_cast<unsigned char>(m_Cell[0]));
    CheckRadioButton(int(IDC_CONTACT_NORMAL), int(IDC_CONTACT_NEGATED), int(lower ? IDC_CONTACT_NEGATED : IDC_CONTACT_NORMAL));
    GetDlgItem(int(IDC_CONTACT_NORMAL))->EnableWindow(letter);
    GetDlgItem(int(IDC_CONTACT_NEGATED))->EnableWindow(letter);
    // A held Shift opens the editor in negated form whatever the case of the cell's letter, so it
    // has to come after the choice made from the cell.
    if (m_pView && m_pView->ShiftHeld() == 1)
        CheckRadioButton(int(IDC_CONTACT_NORMAL), int(IDC_CONTACT_NEGATED), int(IDC_CONTACT_NEGATED));

    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    m_ToolTip.AddTool(GetDlgItem(int(IDC_PAGE_COMMENT)), m_strComment);
    // The comment lookup takes a two-character name and two digits, so a one-letter operand is
    // padded in front: " I05". The cell itself may lack a terminator, hence the copy.
    const char operand[5] = {' ', m_Cell[0], m_Cell[1], m_Cell[2], 0};
    m_strComment = m_pView && letter && k != kEdgeKind ? m_pView->Program().GetOperandTextComment(operand) : CString();
    m_ToolTip.UpdateTipText(m_strComment, GetDlgItem(int(IDC_PAGE_COMMENT)));
    return TRUE;
}

BOOL CContactDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* h = reinterpret_cast<NMHDR*>(lParam);
    // The handle test keeps out notifications that arrive before m_Tab is attached, and those of
    // other controls.
    if (h && h->code == TCN_SELCHANGE && m_Tab.GetSafeHwnd() && h->hwndFrom == m_Tab.GetSafeHwnd()) {
        OnTabChange();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// A new kind starts afresh: number 01, normal form and the comment of its first operand. The
// number and case of the cell handed in are not carried over to the new tab.
void CContactDlg::OnTabChange()
{
    const int tab = m_Tab.GetCurSel();
    if (tab < 0 || tab >= int(m_TabKinds.size()))
        return;
    const int k = m_TabKinds[std::size_t(tab)];
    ShowKind(k, 0);
    const bool letter = k <= kEdgeKind;
    CheckRadioButton(int(IDC_CONTACT_NORMAL), int(IDC_CONTACT_NEGATED), int(IDC_CONTACT_NORMAL));
    GetDlgItem(int(IDC_CONTACT_NORMAL))->EnableWindow(letter);
    GetDlgItem(int(IDC_CONTACT_NEGATED))->EnableWindow(letter);
    m_strComment = m_pView ? m_pView->Program().GetOperandComment(kContactKinds[k].commentKind, 0) : CString();
}

char CContactDlg::ShownLetter() const
{
    const int tab = m_Tab.GetSafeHwnd() ? m_Tab.GetCurSel() : -1;
    if (tab < 0 || tab >= int(m_TabKinds.size()))
        return 0;
    return kContactKinds[m_TabKinds[std::size_t(tab)]].letter;
}

void CContactDlg::UpdateCommentFromList()
{
    CString letter;
    GetDlgItemText(int(IDC_CONTACT_LETTER), letter);
    if (letter.GetLength() == 1)
        letter = CString(" ") + letter;
    CString operand;
    operand.Format("%s%.2X", letter.GetString(), NumberList()->GetCurSel() + 1);
    m_strComment = m_pView ? m_pView->Program().GetOperandTextComment(operand.GetString()) : CString();
}

void CContactDlg::OnNumberChange()
{
    UpdateData(FALSE);
    UpdateCommentFromList();
}

void CContactDlg::OnNumberKillFocus()
{
    UpdateCommentFromList();
}

// The edited text stays in m_strComment, and nothing in this class writes it to the program.
// Choosing another number or tab replaces it with the stored comment.
void CContactDlg::OnComment()
{
    CCommentDlg dlg(this);
    dlg.m_strComment = m_strComment;
    if (dlg.DoModal() == IDOK)
        m_strComment = dlg.m_strComment;
}

BOOL CContactDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTip.GetSafeHwnd()) {
        // m_strComment changes in several places, so the tip text is renewed here, just before the
        // tool tip sees the message. The tip gets mouse messages through RelayEvent.
        if (CWnd* button = GetDlgItem(int(IDC_PAGE_COMMENT)))
            m_ToolTip.UpdateTipText(m_strComment, button);
        m_ToolTip.RelayEvent(pMsg);
    }
    CComboBox* list = NumberList();
    if (pMsg->message == WM_KEYDOWN && list && pMsg->hwnd == list->GetSafeHwnd() && m_nLimit > 0 &&
        HexKeyValue(unsigned(pMsg->wParam)) >= 0) {
        // A selection made by code sends no CBN_SELCHANGE, so the handler is called directly to
        // renew the comment. Returning TRUE stops the key from reaching the list, whose own search
        // would act on it as well. A key that is not taken goes on the normal way.
        if (TypeHexIntoList(list, int(pMsg->wParam), m_nLimit, m_nLastKey)) {
            OnNumberChange();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CContactDlg::OnOK()
{
    m_nUpperCase = GetCheckedRadioButton(int(IDC_CONTACT_NORMAL), int(IDC_CONTACT_NEGATED)) == int(IDC_CONTACT_NORMAL) ? 1 : 0;
    const int tab = m_Tab.GetCurSel();
    const int k = tab >= 0 && tab < int(m_TabKinds.size()) ? m_TabKinds[std::size_t(tab)] : kEmptyKind;
    const int sel = NumberList()->GetCurSel();
    if (sel >= 0) {
        CString digits;
        // Entry 10 is number 11 and is written as the digits 0B.
        digits.Format("%.2X", sel + 1);
        m_Cell[1] = digits[0];
        m_Cell[2] = digits[1];
    } // no number selected: the cell keeps its old number
    // Contacts and links end in '-', not in a zero, so all four characters are then text and
    // m_Cell must not be read as a C string. Only the empty cell puts a terminator here.
    m_Cell[3] = '-';
    if (k <= kEdgeKind) {
        const char up = kContactKinds[k].letter;
        // The letter's case is the sole record of normal or negated form in the cell; OnInitDialog
        // reads it back with islower.
        m_Cell[0] = m_nUpperCase ? up : char(std::tolower(static_cast<unsigned char>(up)));
        if (k == kEdgeKind)
            m_Cell[1] = m_Cell[2] = '-';
    } else if (k == kLinkKind) {
        m_Cell[0] = m_Cell[1] = m_Cell[2] = '-';
    } else {
        m_Cell[0] = m_Cell[1] = m_Cell[2] = ' ';
        m_Cell[3] = 0;
    }
    CDialog::OnOK();
}
