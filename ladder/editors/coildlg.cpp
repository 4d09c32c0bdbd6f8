// The coil and function-block editor.
#include "ladder/editors/coildlg.h"
#include "ladder/model/ladconstants.h"

#include "platform/core/hexdigit.h"
#include "platform/gui/notify.h"
#include "shell/shelldlg.h"
#include "ladder/editors/ladderpagehost.h"
#include "shell/modelcode.h"

#include <cstring>

// Runs the tabbed editor for one coil cell: it picks the tabs the model offers, creates a page
// when its tab is first shown, and writes the result back on OK. Pages work on copies filled from
// m_Tables, so the view's program stays untouched until OnOK has passed its checks. OnOK then
// copies the table of the current kind alone; edits on pages of other kinds are dropped. KindTable
// serves both directions, giving the table and its byte size, or null and 0 for a kind without
// one. The opening cell's kind, number, function code and row must be set before the dialog
// starts.
BYTE* KindTable(BlockParamTables& t, int kind, int* bytes)
{
    struct Entry {
        int kind;
        BYTE* table;
        int bytes;
    };
    const Entry entries[] = {
        {LK_T, t.T, 400},   {LK_C, t.C, 400},    {LK_R, t.R, 400},   {LK_G, t.G, 400},   {LK_H, t.H, 400},
        {LK_P, t.P, 400},   {LK_L, t.L, 400},    {LK_MX, t.MX, 400}, {LK_AS, t.AS, 800}, {LK_MD, t.MD, 800},
        {LK_AR, t.AR, 600}, {LK_PI, t.PI, 500},  {LK_DR, t.DR, 2500}, {LK_SHIFT, t.Shift, 20}, {LK_MU, t.MU, 200},
    };
    for (const Entry& e : entries)
        if (e.kind == kind) {
            if (bytes)
                *bytes = e.bytes;
            return e.table;
        }
    if (bytes)
        *bytes = 0;
    return nullptr;
}

namespace {
// Tab labels of the kinds.
const char* KindLabel(int kind)
{
    switch (kind) {
    case LK_Q: return "Q";
    case LK_Y: return "Y";
    case LK_M: return "M";
    case LK_N: return "N";
    case LK_T: return "T";
    case LK_C: return "C";
    case LK_R: return "R";
    case LK_G: return "G";
    case LK_H: return "H";
    case LK_P: return "P";
    case LK_L: return "L";
    case LK_MU: return "MU";
    case LK_AS: return "AS";
    case LK_MD: return "MD";
    case LK_PI: return "PI";
    case LK_MX: return "MX";
    case LK_AR: return "AR";
    case LK_DR: return "DR";
    case LK_SHIFT: return "SHIFT";
    // The blank kind gets a visible label, since its tab stands last in every model's row of tabs.
    default: return "' '";
    }
}

// These kinds have no entry in KindTable. The same coil may also stand in several rows, so
// CheckDuplicate lets them pass.
bool IsBitCoil(int kind)
{
    return kind == LK_Q || kind == LK_Y || kind == LK_M || kind == LK_N;
}

// The letters of a kind in its comment key.
CString CommentKeyLetters(int kind)
{
    if (kind == LK_SHIFT)
        return "SH";
    // Single letters are doubled to keep two letters in front of the number: timer 10 gets the key
    // TT0A, while AS 10 gets AS0A.
    CString label = KindLabel(kind);
    return label.GetLength() == 1 ? label + label : label;
}
} // namespace

// ---- The editor ------------------------------------------------------------------------

CCoilDlg::CCoilDlg(CWnd* pParent) : CDialog(IDD_LAD_COIL, pParent)
{
    // The host may be null; the methods below test it and then skip the checks and the write-back
    // that need the program.
    m_pView = ActiveLadderHost();
}

void CCoilDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, int(IDC_COIL_TABS), m_Tab);
}

// The pages are members of the dialog, so the pointer is valid as long as the dialog is and must
// not be deleted.
CElementPage* CCoilDlg::PageOf(int kind)
{
    switch (kind) {
    case LK_Q: return &m_Q;
    case LK_Y: return &m_Y;
    case LK_M: return &m_M;
    case LK_N: return &m_N;
    case LK_T: return &m_T;
    case LK_C: return &m_C;
    case LK_R: return &m_R;
    case LK_G: return &m_G;
    case LK_H: return &m_H;
    case LK_P: return &m_P;
    case LK_L: return &m_L;
    case LK_MU: return &m_MU;
    case LK_AS: return &m_AS;
    case LK_MD: return &m_MD;
    case LK_PI: return &m_PI;
    case LK_MX: return &m_MX;
    case LK_AR: return &m_AR;
    case LK_DR: return &m_DR;
    case LK_SHIFT: return &m_Shift;
    default: return nullptr;
    }
}

// Gives -1 when the model has no tab for the kind.
int CCoilDlg::TabOfKind(int kind) const
{
    for (std::size_t i = 0; i < m_TabKinds.size(); ++i)
        if (m_TabKinds[i] == kind)
            return int(i);
    return -1;
}

BOOL CCoilDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_Tab; no tab can be inserted before it.
    CDialog::OnInitDialog();
    // Without a view the model counts as not small and its code as 0, which leaves out the P, L
    // and MU tabs.
    const bool small = m_pView && m_pView->ModelVariant() == 1;
    const int code = m_pView ? m_pView->DocumentModelCode() : 0;
    m_TabKinds = {LK_Q, LK_Y, LK_M};
    if (!small)
        m_TabKinds.push_back(LK_N);
    for (int k : {LK_T, LK_C, LK_R, LK_G, LK_H})
        m_TabKinds.push_back(k);
    if (code & MODEL_PWM)
        m_TabKinds.push_back(LK_P);
    if (code & MODEL_DATA_LINK) {
        m_TabKinds.push_back(LK_L);
        if (!small)
            m_TabKinds.push_back(LK_MU);
    }
    if (!small)
        for (int k : {LK_AS, LK_MD, LK_PI, LK_MX, LK_AR, LK_DR, LK_SHIFT})
            m_TabKinds.push_back(k);
    m_TabKinds.push_back(LK_BLANK);
    // m_nLastTab is the insert position and ends as the number of tabs. Tab i must stay equal to
    // m_TabKinds[i], because OnTabChange looks the kind up by tab index.
    for (int k : m_TabKinds)
        m_Tab.InsertItem(m_nLastTab++, KindLabel(k));

    // The mode follows the cell's function code; other codes leave it.
    const int mode = CoilModeOfCode(m_nFunctionCode);
    if (mode >= 0)
        m_nMode = mode;

    if (m_nKind == LK_BLANK) {
        m_Tab.SetCurSel(int(m_TabKinds.size()) - 1);
        return FALSE;
    }
    CElementPage* page = PageOf(m_nKind);
    const int tab = TabOfKind(m_nKind);
    // A kind the model does not offer opens without a page. Until a tab is chosen, OK then closes
    // the editor without storing anything.
    if (!page || tab < 0)
        return FALSE;
    m_Tab.SetCurSel(tab);
    // A number that is 0, no hexadecimal or beyond the kind's list opens
    // the first record (LoadRecord keeps the index within the list).
    page->SetMode(m_nKind == LK_T ? (m_nFunctionCode == 0x50 ? 3 : 0) : m_nMode);
    ShowPage(page, m_nNumber - 1);
    FocusCurrentPage();
    // FALSE tells the dialog manager that the focus was already set, so it does not move it to the
    // first control.
    return FALSE;
}

void CCoilDlg::ShowPage(CElementPage* page, int index)
{
    if (page->GetSafeHwnd() && m_Shown.count(page->Kind())) {
        // Shown before: the page keeps what was typed on it.
        page->ShowWindow(SW_SHOW);
        return;
    }
    // Recording the kind makes later calls stop at the test above, where index is ignored and no
    // table is copied again.
    m_Shown.insert(page->Kind());
    if (!page->GetSafeHwnd()) {
        page->Create(page->TemplateId(), &m_Tab);
        CRect rc;
        m_Tab.GetClientRect(&rc);
        // Leaves the top 25 pixels to the tab labels and a margin of 4 elsewhere: in a client area
        // of 400 by 300 the page is 392 wide and 271 high, ending at 296.
        page->MoveWindow(rc.left + 4, 25, rc.Width() - 8, rc.bottom - 4 - 25);
    }
    page->ShowWindow(SW_SHOW);
    int bytes = 0;
    if (const BYTE* table = KindTable(m_Tables, page->Kind(), &bytes))
        page->SetTable(table, bytes);
    // A mode set before the window existed was only stored; setting it again now brings the
    // controls in line.
    if (page->Kind() != LK_T)
        page->SetMode(page->Mode());
    page->LoadRecord(index);
}

BOOL CCoilDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* h = reinterpret_cast<NMHDR*>(lParam);
    if (h && h->code == TCN_SELCHANGE && m_Tab.GetSafeHwnd() && h->hwndFrom == m_Tab.GetSafeHwnd()) {
        OnTabChange();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CCoilDlg::OnTabChange()
{
    const int tab = m_Tab.GetCurSel();
    if (tab < 0 || tab >= int(m_TabKinds.size()))
        return;
    // The kind changes even when the blank tab is chosen, so the caller finds LK_BLANK in m_nKind
    // after OK.
    m_nKind = m_TabKinds[std::size_t(tab)];
    for (int k : m_TabKinds)
        if (CElementPage* p = PageOf(k); p && p->GetSafeHwnd())
            p->ShowWindow(SW_HIDE);
    CElementPage* page = PageOf(m_nKind);
    if (!page)
        return; // the blank tab shows no page
    // A page shown for the first time starts from the tables as handed in; a
    // page shown before keeps its record and what was typed on it.
    if (m_nKind != LK_T && !m_Shown.count(m_nKind))
        page->SetMode(0);
    // The number the editor was opened with is used for MU; other kinds start at their first
    // record. The index matters only on a page's first showing.
    ShowPage(page, m_nKind == LK_MU ? m_nOpenNumber - 1 : 0);
    FocusCurrentPage();
}

BOOL CCoilDlg::OnHelpKey()
{
    CElementPage* page = PageOf(m_nKind);
    return page && page->GetSafeHwnd() ? page->OnHelpKey() : CDialog::OnHelpKey();
}

void CCoilDlg::FocusCurrentPage()
{
    CElementPage* page = PageOf(m_nKind);
    if (!page || !page->GetSafeHwnd())
        return;
    // The shift page takes the focus on its input field instead of a number field.
    CWnd* target = page->GetDlgItem(int(m_nKind == LK_SHIFT ? IDC_SHIFT_INPUT : IDC_PAGE_NUMBER));
    if (target)
        target->SetFocus();
}

void CCoilDlg::Refuse(const CString& text, BOOL focusNumber)
{
    ::MessageBox(GetSafeHwnd(), text, LoadText(IDS_EDITOR_CAPTION), MB_OK | MB_ICONINFORMATION);
    if (focusNumber)
        FocusCurrentPage();
}

BOOL CCoilDlg::CheckDuplicate()
{
    // An element that keeps its kind and number would find itself in the grid, so it passes before
    // the search.
    if (IsBitCoil(m_nKind) || (m_nKind == m_nOpenKind && m_nNumber == m_nOpenNumber) || !m_pView)
        return TRUE;
    CString digits;
    digits.Format("%.2X", m_nNumber);
    for (int row = 0; row < m_pView->Program().ProgramRows; ++row) {
        // The coil cell is the last four characters of a row: two for the kind, then the number as
        // two hexadecimal digits. Number 31 is therefore searched as 1F.
        const BYTE* c = m_pView->Program().LadderTextGrid + (row + 1) * m_pView->Program().CharsPerRow - 4;
        if (CoilKindFromLetters(char(c[0]), char(c[1])) != m_nKind || char(c[2]) != digits[0] || char(c[3]) != digits[1])
            continue;
        // SHIFT is cut to S so that it takes the one-letter message, as in S01.
        const CString label(m_nKind == LK_SHIFT ? "S" : KindLabel(m_nKind));
        CString text;
        if (label.GetLength() == 1)
            text.Format(IDS_DUPLICATE_ELEMENT, (label + digits).GetString());
        else
            text.Format(IDS_DUPLICATE_BLOCK, label[0], label[1], digits.GetString());
        Refuse(text, TRUE);
        return FALSE;
    }
    return TRUE;
}

BOOL CCoilDlg::CheckTimerOverlap()
{
    if (!m_pView)
        return TRUE;
    // A timer coil with code 0x50 occupies two timers: number 5 takes T05 and T06. OnOK must set
    // m_nFunctionCode before this check.
    const bool pair = m_nFunctionCode == 0x50;
    for (int row = 0; row < m_pView->Program().ProgramRows; ++row) {
        // The edited row still holds the old coil, which must not clash with its own replacement.
        if (row == m_nRow)
            continue;
        const BYTE* c = m_pView->Program().LadderTextGrid + (row + 1) * m_pView->Program().CharsPerRow - 4;
        if (c[1] != 'T')
            continue;
        // The other coil's timers, read as the cell reader reads them;
        // numbers the timer table does not hold are skipped.
        const CellOperand op = ReadCellOperand(char(c[0]), reinterpret_cast<const char*>(c + 1));
        if (op.Kind != LK_T)
            continue;
        // The other coil may be a pair too: one at T04 also covers T05 and so blocks a single
        // timer 5.
        const int first = op.Number, last = c[0] == 0x50 ? op.Number + 1 : op.Number;
        for (int n = first; n <= last; ++n) {
            if (n == m_nNumber || (pair && n == m_nNumber + 1)) {
                CString name, text;
                name.Format("T%.2X", n);
                text.Format(IDS_DUPLICATE_ELEMENT, name.GetString());
                Refuse(text, !pair);
                return FALSE;
            }
        }
    }
    return TRUE;
}

BOOL CCoilDlg::CheckCounterInput()
{
    const BYTE* own = m_C.CurrentRecord();
    if (!own || !m_pView)
        return TRUE;
    // The mode byte holds the mode in its high half and the input number in its low half: 0x72 is
    // mode 7 on input 2. Modes 7 and 8 compete for the same inputs, so 0x82 in another row is
    // refused.
    const int mode = own[REC_MODE] >> 4;
    if (mode != 7 && mode != 8)
        return TRUE;
    const int k = own[REC_MODE] & 0x0F;
    for (int row = 0; row < m_pView->Program().ProgramRows; ++row) {
        if (row == m_nRow)
            continue;
        const BYTE* c = m_pView->Program().LadderTextGrid + (row + 1) * m_pView->Program().CharsPerRow - 4;
        if (c[1] != 'C')
            continue;
        const CellOperand op = ReadCellOperand(char(c[0]), reinterpret_cast<const char*>(c + 1));
        // The other counters are read from the view's program, while the own record comes from the
        // page's working copy.
        const BYTE* other = op.Kind == LK_C ? m_pView->Program().Params.Record(PT_C, op.Number) : nullptr;
        if (!other)
            continue;
        const int otherMode = other[REC_MODE] >> 4;
        if ((otherMode == 7 || otherMode == 8) && (other[REC_MODE] & 0x0F) == k) {
            CString text;
            text.Format(IDS_COUNTER_INPUT_TAKEN, k);
            Refuse(text, FALSE);
            return FALSE;
        }
    }
    if (own[REC_C_INPUT2_LETTER] == 'I' && own[REC_C_INPUT2_NUMBER] == k) {
        AfxMessageBox(IDS_COUNTER_INPUT_OWN);
        return FALSE;
    }
    return TRUE;
}

void CCoilDlg::OnOK()
{
    CElementPage* page = PageOf(m_nKind);
    if (!page || !page->GetSafeHwnd()) {
        // The blank tab (or no page): the view leaves the cell as it was.
        EndDialog(IDOK);
        return;
    }
    // A number field left half-typed or empty is named with its range.
    if (!CheckNumberFields(page))
        return;
    // The page counts from 0 and the cell from 1. The checks below read this number, so it is set
    // first.
    m_nNumber = m_nKind == LK_SHIFT ? 1 : page->m_nNumberIndex + 1;
    if (!CheckDuplicate())
        return;
    if (IsBitCoil(m_nKind)) {
        m_nMode = page->Mode();
        m_nFunctionCode = CoilFunctionCode(m_nMode);
    } else if (m_nKind == LK_T) {
        m_nFunctionCode = page->Mode() == 3 ? 0x50 : 0x07;
        if (!CheckTimerOverlap())
            return;
    } else {
        m_nFunctionCode = 0x07;
        if (m_nKind == LK_C && !CheckCounterInput())
            return;
        // Here a nonzero result is the refusal, the reverse of the Check methods of this class.
        if (m_nKind == LK_R && m_R.CheckRecord())
            return;
    }
    if (!IsBitCoil(m_nKind) && m_pView) {
        int bytes = 0;
        if (BYTE* table = KindTable(m_pView->Program().Params, m_nKind, &bytes)) {
            const std::vector<BYTE>& work = page->WorkingCopy();
            // The whole table goes back, including other records of this kind changed on the page.
            // The smaller of the two sizes limits the copy.
            std::memcpy(table, work.data(), std::min<std::size_t>(work.size(), std::size_t(bytes)));
        }
    }
    if (m_pView) {
        CString key;
        key.Format("%s%.2X", CommentKeyLetters(m_nKind).GetString(), m_nNumber);
        m_pView->SetOperandComment(key.GetString(), page->m_strComment);
    }
    EndDialog(IDOK);
}
