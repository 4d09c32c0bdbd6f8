// CEntryTableDlg: the simulation's entry table (template 225) of both
// editors. Each entry says: when output A takes a state (and, optionally,
// output B has a state), set input C to a state after a delay. The dialog
// shows the entries as numbered items of a tree under one root and edits the
// selected entry on the embedded page CEntryPage (template 5761). It works on
// a copy of the editor's entries; OK hands the copy back. Each editor gives
// its own texts (its resource library's string ids).
#pragma once
#include "controls/cjtree.h"
#include "controls/numberfield.h"
#include "platform/gui/dialog.h"
#include "shell/entryrecord.h"

#include <vector>

// The string ids of an editor's entry table.
struct EntryTableTexts {
    UINT word;     // "Entry" in front of a number
    UINT limit;    // the refusal of a further entry
    UINT root;     // the tree's root item
    UINT heading;  // the word after the number in the page's heading
    UINT stateOn;  // the state lists' two entries
    UINT stateOff;
};

// The fields of an entry, as the page names them. The record keeps them in
// its generic fields (the program file's layout).
struct EntryFields {
    static int& CondOutput1(EntryRecord& e) { return e.Value1; }  // 0-7 Q01-Q08, 8-19 Y01-Y12
    static int& CondState1(EntryRecord& e) { return e.Value2; }   // 0 on, 1 off
    static int& UseCond2(EntryRecord& e) { return e.Value3; }
    static int& CondOutput2(EntryRecord& e) { return e.Value4; }
    static int& CondState2(EntryRecord& e) { return e.Value5; }
    static int& DelayMs(EntryRecord& e) { return e.Value6; }      // 0 to 3600000
    static int& TargetInput(EntryRecord& e) { return e.Value7; }  // 0-11 I01-I12, 12 on X01 onward
    static int& TargetState(EntryRecord& e) { return e.Value8; }  // 0 on, 1 off
    // A new entry: every number 0, every text "1".
    static EntryRecord NewEntry();
};

class CEntryPage : public CDialog {
public:
    enum {
        IDD = 5761,
        IDC_COND_OUTPUT1 = 1002, IDC_COND_STATE1 = 1006, IDC_TEXT1 = 1007, IDC_TEXT2 = 1008,
        IDC_COND_OUTPUT2 = 1009, IDC_TEXT3 = 1010, IDC_COND_STATE2 = 1018, IDC_USE_COND2 = 1196,
        IDC_DELAY = 1201, IDC_TARGET_INPUT = 1394, IDC_TARGET_STATE = 1395, IDC_HEADING = 1396,
    };
    enum { MAX_DELAY_MS = 3600000 };

    CEntryPage();
    // The editor's texts (set by the dialog before the page is created).
    const EntryTableTexts* m_pTexts = nullptr;
    // The diagram editor keeps the three note texts typed on the page; the
    // ladder editor's page only shows them.
    bool m_bStoreTexts = true;

    int m_nCondOutput1 = 0;
    int m_nCondOutput2 = 0;
    int m_nCondState1 = 0;
    int m_nCondState2 = 0;
    CString m_strText1 = "1";
    CString m_strText2 = "1";
    int m_nDelayMs = 0;
    int m_nTargetInput = 0;
    int m_nTargetState = 0;
    CString m_strText3 = "1";
    int m_bUseCond2 = 0;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Enter and Esc belong to the entry table, not to the page.
    void OnOK() override {}
    void OnCancel() override {}

    // Copies an entry's eleven fields into the members.
    void LoadEntryToPage(const EntryRecord& e);
    // Enables the second condition's controls.
    void EnableSecondCondition(BOOL enable);
    // Shows "<entry word><number> <heading word>" above the fields.
    void SetHeading(int number);

    void OnCondOutput1();
    void OnCondState1();
    void OnCondOutput2();
    void OnCondState2();
    void OnTargetInput();
    void OnTargetState();
    void OnText1();
    void OnText2();
    void OnText3();
    void OnDelay();
    void OnUseCond2();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Reads the controls, then hands the entry of the selected tree item to
    // store (nothing when no entry is selected). Returns the exchange result.
    template <class Store>
    BOOL StoreIntoEntry(Store store);
    // The delay, 0 to MAX_DELAY_MS milliseconds.
    CNumberField m_DelayEdit;
};

class CEntryTableDlg : public CDialog {
public:
    enum { IDD = 225, IDC_TREE = 1138, IDC_TAB = 1198, IDC_ADD = 1199, IDC_DELETE = 1200 };
    enum { MAX_ENTRIES = 256 };

    CEntryTableDlg(const EntryTableTexts& texts, CWnd* pParent = nullptr);

    CEntryPage m_Page;
    std::vector<EntryRecord> m_Entries;
    CCJTreeCtrl m_Tree;
    CTabCtrl m_Tab;
    // The editor's entries that the dialog edits (copied when it opens,
    // replaced on OK); set before DoModal.
    std::vector<EntryRecord>* m_pTarget = nullptr;
    EntryTableTexts m_Texts;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnAddEntry();
    void OnDeleteEntry();
    LRESULT OnTreeClick(WPARAM wParam, LPARAM lParam);

    // The entry of the selected tree item, null for the root or none.
    EntryRecord* SelectedEntry();

protected:
    DECLARE_MESSAGE_MAP()

private:
    // Deletes every tree item and inserts the root and one item per entry.
    void RebuildTree();
    HTREEITEM EntryItem(int number) const;
    // Selects entry `number`, loads it into the page and shows the page.
    void ShowEntry(int number);
    HTREEITEM m_hRoot = nullptr;
};
