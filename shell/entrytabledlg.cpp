// The entry table of both editors.
#include "shell/entrytabledlg.h"

#include "platform/gui/modal.h"

namespace {
// The item counts of the page's lists.
constexpr int kOutputs = 8, kYOutputs = 12, kInputs = 12, kXInputs = 12;

CString Loaded(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

// Adds the items prefix01, prefix02 and so on up to count; "Q" with 8 gives Q01 to Q08. A null box
// ends the loop before the first item. Items are appended, so the order of the calls for one box
// fixes the list indices that the entries store.
void FillNames(CComboBox* box, const char* prefix, int count)
{
    for (int i = 1; box && i <= count; ++i) {
        CString name;
        name.Format("%s%.2d", prefix, i);
        box->AddString(name);
    }
}

// The page's controls of the second condition.
constexpr UINT kSecondCondition[] = {CEntryPage::IDC_COND_OUTPUT2, CEntryPage::IDC_COND_STATE2,
                                     CEntryPage::IDC_TEXT2};
} // namespace

// The zeros are list indices: a new entry reads as Q01 on sets I01 on, with no delay and the
// second condition off.
EntryRecord EntryFields::NewEntry()
{
    const CString one("1");
    EntryRecord e;
    e.Text1 = one;
    e.Text2 = one;
    e.Text3 = one;
    return e;
}

// ---------------------------------------------------------------- the page

BEGIN_MESSAGE_MAP(CEntryPage, CDialog)
    ON_CBN_SELCHANGE(IDC_COND_OUTPUT1, &CEntryPage::OnCondOutput1)
    ON_CBN_SELCHANGE(IDC_COND_STATE1, &CEntryPage::OnCondState1)
    ON_CBN_SELCHANGE(IDC_COND_OUTPUT2, &CEntryPage::OnCondOutput2)
    ON_CBN_SELCHANGE(IDC_COND_STATE2, &CEntryPage::OnCondState2)
    ON_CBN_SELCHANGE(IDC_TARGET_INPUT, &CEntryPage::OnTargetInput)
    ON_CBN_SELCHANGE(IDC_TARGET_STATE, &CEntryPage::OnTargetState)
    ON_EN_CHANGE(IDC_TEXT1, &CEntryPage::OnText1)
    ON_EN_CHANGE(IDC_TEXT2, &CEntryPage::OnText2)
    ON_EN_CHANGE(IDC_TEXT3, &CEntryPage::OnText3)
    ON_EN_CHANGE(IDC_DELAY, &CEntryPage::OnDelay)
    ON_BN_CLICKED(IDC_USE_COND2, &CEntryPage::OnUseCond2)
END_MESSAGE_MAP()

CEntryPage::CEntryPage() : CDialog(IDD, nullptr), m_DelayEdit(NumberFormat::Whole(0, MAX_DELAY_MS)) {}

BOOL CEntryPage::OnInitDialog()
{
    // The lists' items: outputs Q and Y, inputs I and X, and the two states.
    for (UINT id : {IDC_COND_OUTPUT1, IDC_COND_OUTPUT2}) {
        auto* box = dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
        FillNames(box, "Q", kOutputs);
        FillNames(box, "Y", kYOutputs);
    }
    auto* inputs = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TARGET_INPUT));
    FillNames(inputs, "I", kInputs);
    FillNames(inputs, "X", kXInputs);
    for (UINT id : {IDC_COND_STATE1, IDC_COND_STATE2, IDC_TARGET_STATE})
        if (auto* box = dynamic_cast<CComboBox*>(GetDlgItem(int(id)))) {
            // On is added before off because the record stores the index, 0 for on and 1 for off.
            // Without texts two blank items still go in, so both indices stay selectable.
            box->AddString(m_pTexts ? Loaded(m_pTexts->stateOn) : CString());
            box->AddString(m_pTexts ? Loaded(m_pTexts->stateOff) : CString());
        }
    // The base call comes last because it moves the members into the controls, and an index can
    // only be selected in a list that is already filled.
    return CDialog::OnInitDialog();
}

void CEntryPage::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_COND_OUTPUT1, m_nCondOutput1);
    DDX_CBIndex(pDX, IDC_COND_OUTPUT2, m_nCondOutput2);
    DDX_CBIndex(pDX, IDC_COND_STATE1, m_nCondState1);
    DDX_CBIndex(pDX, IDC_COND_STATE2, m_nCondState2);
    DDX_Text(pDX, IDC_TEXT1, m_strText1);
    DDX_Text(pDX, IDC_TEXT2, m_strText2);
    DDX_CBIndex(pDX, IDC_TARGET_INPUT, m_nTargetInput);
    DDX_CBIndex(pDX, IDC_TARGET_STATE, m_nTargetState);
    DDX_Text(pDX, IDC_TEXT3, m_strText3);
    DDX_Check(pDX, IDC_USE_COND2, m_bUseCond2);
    DDX_Control(pDX, IDC_DELAY, m_DelayEdit);
    DDX_Number(pDX, IDC_DELAY, m_nDelayMs);
}

// Fills only the members; the controls show the entry once the caller runs UpdateData(FALSE).
void CEntryPage::LoadEntryToPage(const EntryRecord& entry)
{
    // The EntryFields accessors take a non-const reference, so they need a copy of the const
    // argument.
    EntryRecord e = entry;
    m_nCondOutput1 = EntryFields::CondOutput1(e);
    m_strText1 = e.Text1;
    m_nCondState1 = EntryFields::CondState1(e);
    m_bUseCond2 = EntryFields::UseCond2(e);
    m_nCondOutput2 = EntryFields::CondOutput2(e);
    m_strText2 = e.Text2;
    m_nCondState2 = EntryFields::CondState2(e);
    m_nDelayMs = EntryFields::DelayMs(e);
    m_nTargetInput = EntryFields::TargetInput(e);
    m_strText3 = e.Text3;
    m_nTargetState = EntryFields::TargetState(e);
}

// The check box that switches the condition is not in kSecondCondition, so it stays usable while
// the others are disabled.
void CEntryPage::EnableSecondCondition(BOOL enable)
{
    for (UINT id : kSecondCondition)
        if (CWnd* w = GetDlgItem(int(id)))
            w->EnableWindow(enable);
}

void CEntryPage::SetHeading(int number)
{
    CString heading;
    if (!m_pTexts)
        return;
    // The temporary strings live until the whole statement ends, so their GetString pointers hold
    // during Format. Without texts the heading is left as it is.
    heading.Format("%s%d %s", Loaded(m_pTexts->word).GetString(), number, Loaded(m_pTexts->heading).GetString());
    SetDlgItemText(IDC_HEADING, heading);
}

// The page is a child of the tab control and the tab a child of the dialog, hence two steps up to
// reach the table. The exchange refreshes all page members, but store writes just the field its
// handler names, so a change message touches no other field of the entry.
template <class Store>
BOOL CEntryPage::StoreIntoEntry(Store store)
{
    const BOOL ok = UpdateData(TRUE);
    CWnd* tab = GetParent();
    auto* table = dynamic_cast<CEntryTableDlg*>(tab ? tab->GetParent() : nullptr);
    if (EntryRecord* e = table ? table->SelectedEntry() : nullptr)
        store(*e);
    return ok;
}

// The list index goes into the entry unchanged. Picking Y03, for example, stores 10: eight Q items
// come first, then Y01 is 8, Y02 is 9 and Y03 is 10.
void CEntryPage::OnCondOutput1() { StoreIntoEntry([this](EntryRecord& e) { EntryFields::CondOutput1(e) = m_nCondOutput1; }); }
void CEntryPage::OnCondState1() { StoreIntoEntry([this](EntryRecord& e) { EntryFields::CondState1(e) = m_nCondState1; }); }
void CEntryPage::OnCondOutput2() { StoreIntoEntry([this](EntryRecord& e) { EntryFields::CondOutput2(e) = m_nCondOutput2; }); }
void CEntryPage::OnCondState2() { StoreIntoEntry([this](EntryRecord& e) { EntryFields::CondState2(e) = m_nCondState2; }); }
void CEntryPage::OnTargetInput() { StoreIntoEntry([this](EntryRecord& e) { EntryFields::TargetInput(e) = m_nTargetInput; }); }
void CEntryPage::OnTargetState() { StoreIntoEntry([this](EntryRecord& e) { EntryFields::TargetState(e) = m_nTargetState; }); }
void CEntryPage::OnText1()
{
    // With the flag off, typing in a note field reaches neither the entry nor, through this
    // handler, the page's member.
    if (m_bStoreTexts)
        StoreIntoEntry([this](EntryRecord& e) { e.Text1 = m_strText1; });
}
void CEntryPage::OnText2()
{
    if (m_bStoreTexts)
        StoreIntoEntry([this](EntryRecord& e) { e.Text2 = m_strText2; });
}
void CEntryPage::OnText3()
{
    if (m_bStoreTexts)
        StoreIntoEntry([this](EntryRecord& e) { e.Text3 = m_strText3; });
}

void CEntryPage::OnDelay()
{
    // Only a whole delay is stored; a half-typed one leaves the entry's.
    if (!m_DelayEdit.IsWhole())
        return;
    StoreIntoEntry([this](EntryRecord& e) { EntryFields::DelayMs(e) = m_nDelayMs; });
}

// The store has to come first, because its exchange is what brings m_bUseCond2 up to date for the
// enabling below. Unticking leaves the second condition's values in the entry, so ticking again
// finds them unchanged.
void CEntryPage::OnUseCond2()
{
    StoreIntoEntry([this](EntryRecord& e) { EntryFields::UseCond2(e) = m_bUseCond2; });
    EnableSecondCondition(m_bUseCond2 ? TRUE : FALSE);
    Invalidate(TRUE);
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CEntryTableDlg, CDialog)
    ON_BN_CLICKED(IDC_ADD, &CEntryTableDlg::OnAddEntry)
    ON_BN_CLICKED(IDC_DELETE, &CEntryTableDlg::OnDeleteEntry)
    ON_MESSAGE(WM_TREE_ITEMCLICK, &CEntryTableDlg::OnTreeClick)
END_MESSAGE_MAP()

CEntryTableDlg::CEntryTableDlg(const EntryTableTexts& texts, CWnd* pParent) : CDialog(IDD, pParent), m_Texts(texts)
{
    // Points at the dialog's own copy, not at the constructor's argument, so the texts live as
    // long as the page does.
    m_Page.m_pTexts = &m_Texts;
}

void CEntryTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_Tree);
    DDX_Control(pDX, IDC_TAB, m_Tab);
}

// Finds the item by its item data, which holds the entry's number counted from 1. Returns null
// when there is no root yet or no item has that number.
HTREEITEM CEntryTableDlg::EntryItem(int number) const
{
    for (HTREEITEM h = m_hRoot ? m_Tree.GetChildItem(m_hRoot) : nullptr; h; h = m_Tree.GetNextSiblingItem(h))
        if (int(m_Tree.GetItemData(h)) == number)
            return h;
    return nullptr;
}

// Renumbers from scratch so that item data n always means m_Entries[n - 1], with 0 for the root.
// After entry 2 of 3 is erased, the former third entry becomes item 2. The old handles and the
// selection are lost, so callers select an item afterwards.
void CEntryTableDlg::RebuildTree()
{
    m_Tree.DeleteAllItems();
    m_hRoot = m_Tree.InsertItem(Loaded(m_Texts.root));
    m_Tree.SetItemData(m_hRoot, 0);
    const CString word = Loaded(m_Texts.word);
    for (int n = 1; n <= int(m_Entries.size()); ++n) {
        CString text;
        text.Format("%s%d", word.GetString(), n);
        HTREEITEM h = m_Tree.InsertItem(text, m_hRoot);
        m_Tree.SetItemData(h, std::uintptr_t(n));
    }
    m_Tree.Expand(m_hRoot, TVE_EXPAND);
}

void CEntryTableDlg::ShowEntry(int number)
{
    if (number < 1 || number > int(m_Entries.size()))
        return;
    if (HTREEITEM h = EntryItem(number))
        m_Tree.Select(h, TVGN_CARET);
    // The order matters: loading fills the members, and UpdateData(FALSE) further down carries
    // them into the controls. A number outside 1 to the entry count changes nothing.
    m_Page.LoadEntryToPage(m_Entries[std::size_t(number - 1)]);
    m_Page.EnableSecondCondition(m_Entries[std::size_t(number - 1)].Value3 ? TRUE : FALSE);
    m_Page.SetHeading(number);
    m_Page.UpdateData(FALSE);
    m_Page.ShowWindow(SW_SHOW);
    m_Page.Invalidate(TRUE);
}

BOOL CEntryTableDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_Tree and m_Tab; neither may be
    // used before it.
    CDialog::OnInitDialog();
    m_Tree.DeleteAllItems();
    // The root is needed even for an empty table, since RebuildTree is skipped then and OnAddEntry
    // hangs its item under m_hRoot.
    m_hRoot = m_Tree.InsertItem(Loaded(m_Texts.root));
    m_Tree.SetItemData(m_hRoot, 0);

    // The page lies inside the tab's client area: 4 pixels in at the left,
    // right and bottom, 15 at the top.
    m_Page.Create(CEntryPage::IDD, &m_Tab);
    CRect rc;
    m_Tab.GetClientRect(&rc);
    // A client area of 200 x 100 puts the page at (4, 15) with a size of 192 x 81, so it ends at
    // 196 and 96.
    m_Page.MoveWindow(rc.left + 4, rc.top + 15, rc.Width() - 8, rc.Height() - 19);

    // From here on the edits go to the copy; the editor's entries change only in OnOK.
    if (m_pTarget)
        m_Entries = *m_pTarget;
    if (!m_Entries.empty()) {
        RebuildTree();
        ShowEntry(1);
    } else {
        m_Page.ShowWindow(SW_HIDE);
    }
    m_Tree.SetFocus();
    // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
    // default control.
    return FALSE;
}

// Returns null while the tree has no window, when nothing is selected and for the root, whose
// number is 0. The pointer refers into m_Entries, so it must not be kept across an add or a
// delete.
EntryRecord* CEntryTableDlg::SelectedEntry()
{
    HTREEITEM h = m_Tree.GetSafeHwnd() ? m_Tree.GetSelectedItem() : nullptr;
    const int number = h ? int(m_Tree.GetItemData(h)) : 0;
    return number >= 1 && number <= int(m_Entries.size()) ? &m_Entries[std::size_t(number - 1)] : nullptr;
}

void CEntryTableDlg::OnAddEntry()
{
    // The count includes the root, so it equals the new entry's number: 1 for an empty table. With
    // 255 entries it is 256 and still allowed; with 256 entries it is 257 and refused.
    const int n = int(m_Tree.GetCount());
    if (n > MAX_ENTRIES) {
        AfxMessageBox(m_Texts.limit, MB_OK);
        return;
    }
    CString text;
    text.Format("%s%d", Loaded(m_Texts.word).GetString(), n);
    // Until push_back below, the new item's number lies beyond m_Entries, and SelectedEntry
    // returns null for it.
    HTREEITEM h = m_Tree.InsertItem(text, m_hRoot);
    m_Tree.SetItemData(h, std::uintptr_t(n));
    m_Tree.Expand(m_hRoot, TVE_EXPAND);
    m_Tree.SetFocus();
    m_Tree.Select(h, TVGN_CARET);

    const EntryRecord entry = EntryFields::NewEntry();
    m_Page.LoadEntryToPage(entry);
    m_Entries.push_back(entry);
    m_Page.EnableSecondCondition(FALSE);
    m_Page.ShowWindow(SW_SHOW);
    m_Page.SetHeading(n);
    m_Page.UpdateData(FALSE);
    Invalidate(TRUE);
}

void CEntryTableDlg::OnDeleteEntry()
{
    m_Page.UpdateData(TRUE);
    // A count of 1 is the root alone, so there is nothing to delete.
    if (m_Tree.GetCount() <= 1)
        return;
    HTREEITEM h = m_Tree.GetSelectedItem();
    const int c = h ? int(m_Tree.GetItemData(h)) : 0;
    if (c >= 1 && c <= int(m_Entries.size())) {
        m_Entries.erase(m_Entries.begin() + (c - 1));
        RebuildTree();
        if (!m_Entries.empty()) {
            // Shows the entry that moved into the gap, or the new last one. Deleting 3 of 5 shows
            // the new 3; deleting 5 of 5 shows 4.
            ShowEntry(c <= int(m_Entries.size()) ? c : int(m_Entries.size()));
            m_Tree.SetFocus();
        } else {
            m_Page.ShowWindow(SW_HIDE);
        }
    }
    m_Page.UpdateData(FALSE);
}

// Goes by the tree's current selection and ignores the message's parameters. The root has no entry
// to edit, so selecting it hides the page.
LRESULT CEntryTableDlg::OnTreeClick(WPARAM, LPARAM)
{
    HTREEITEM h = m_Tree.GetSelectedItem();
    if (!h) {
        m_Page.UpdateData(FALSE);
        return 0;
    }
    const int number = int(m_Tree.GetItemData(h));
    if (number == 0 || number > int(m_Entries.size())) {
        m_Page.ShowWindow(SW_HIDE);
        return 0;
    }
    ShowEntry(number);
    return 0;
}

void CEntryTableDlg::OnOK()
{
    // A failed check keeps the dialog open and the editor's entries untouched. The page's values
    // are not stored here: the change handlers have already put them into m_Entries.
    if (!CheckNumberFields(&m_Page) || !m_Page.UpdateData(TRUE))
        return;
    if (m_pTarget)
        *m_pTarget = m_Entries;
    EndDialog(IDOK);
}
