// The dialog tests' shared parts: the fixture library and a dialog over its
// template with one control of every kind.
#pragma once
#include "tests/fixtures/dialogs/dlgids.h"
#include "platform/gui/dc.h"
#include "platform/gui/dialog.h"
#include "platform/gui/flexgrid.h"
#include "platform/gui/listctrl.h"
#include "platform/gui/modal.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Loads the fixture library as the current resource library for one test and
// clears the modal hook around it.
class DialogTest : public ::testing::Test {
protected:
    // The library has to load before it can become the resource source. If the load fails, the
    // assertion leaves SetUp, and googletest skips the test body but still runs TearDown.
    void SetUp() override
    {
        m_lib = LoadLibrary("DlgFixture.dll");
        ASSERT_NE(m_lib, nullptr) << vlm::LastLoadLibraryError();
        AfxSetResourceHandle(m_lib);
        vlm::SetModalHook({});
    }
    void TearDown() override
    {
        // Hooks set by tests capture locals by reference that are gone by now, so the hook is
        // dropped before the pump below could call it.
        vlm::SetModalHook({});
        // Reset before FreeLibrary, so the resource handle does not name an unloaded module.
        AfxSetResourceHandle(nullptr);
        FreeLibrary(m_lib);
        vlm::PumpMessages();
    }
    HMODULE m_lib = nullptr;
};

// Records message boxes and answers them with `answer`.
struct BoxRecorder {
    std::vector<std::string> texts;
    int answer = IDOK;
};

// The initial values all pass the checks in DoDataExchange (5 lies in 1 to 99, 0.25 in 0 to 1,
// "pump" has 4 of 8 characters), so a test that changes nothing can still press OK.
class CAllDlg : public CDialog {
public:
    CAllDlg() : CDialog(IDD_ALL) {}

    CString m_name = "pump";
    int m_count = 5;
    float m_ratio = 0.25f;
    int m_enable = 1;
    int m_mode = 1;
    // A position in the list that OnInitDialog fills, while m_port below selects its entry by
    // text.
    int m_kind = 2;
    CString m_port = "COM3";
    int m_level = 4;
    UINT m_step = 7;

    CListCtrl m_list;
    CTreeCtrl m_tree;
    CMSFlexGrid m_grid;
    CTabCtrl m_tabs;
    CSpinButtonCtrl m_spin;
    CImageList m_images;
    CDialog m_pageA{IDD_PAGE_A};
    CDialog m_pageB{IDD_PAGE_B};
    HTREEITEM m_root = nullptr, m_child = nullptr;

    // What the notifications reported.
    int nameChanges = 0, enableClicks = 0, kindChanges = 0, tabChanges = 0, treeClicks = 0, listClicks = 0;
    int gridClicks = 0, gridDblClicks = 0, levelScrolls = 0, spinScrolls = 0, swatchDraws = 0;
    HTREEITEM treeSelected = nullptr;
    // A click beside the items reports -1, so -2 tells "never clicked" apart from it.
    int listClickItem = -2;
    long gridRow = -1, gridCol = -1;

    // Fills the combo and list boxes through GetDlgItem before the base call, because that call
    // already transfers m_kind and m_port, and a selection needs its entries in place. Everything
    // that goes through a control member comes after it, once the members are attached.
    BOOL OnInitDialog() override
    {
        auto* kind = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        for (const char* s : {"Relay", "Timer", "Counter", "Analog"})
            kind->AddString(s);
        auto* port = static_cast<CComboBox*>(GetDlgItem(IDC_PORT));
        for (const char* s : {"COM1", "COM2", "COM3", "TCPIP"})
            port->AddString(s);
        auto* items = static_cast<CListBox*>(GetDlgItem(IDC_ITEMS));
        for (const char* s : {"I01", "Q01", "M01"})
            items->AddString(s);
        CDialog::OnInitDialog(); // DDX_Control attaches the members here

        // The bitmap is cut into images 16 pixels wide, with white as the transparent colour.
        m_images.Create(IDB_ICONS, 16, 0, RGB(255, 255, 255));
        m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        m_list.SetImageList(&m_images, LVSIL_SMALL);
        m_list.InsertColumn(0, "Block", LVCFMT_LEFT, 90);
        m_list.InsertColumn(1, "Value", LVCFMT_LEFT, 60);
        // InsertItem creates the row with its first column and image index; only then can
        // SetItemText fill column 1.
        m_list.InsertItem(0, "B001", 0);
        m_list.SetItemText(0, 1, "12");
        m_list.InsertItem(1, "B002", 1);
        m_list.SetItemText(1, 1, "34");
        m_list.SetItemData(1, 0xB002);

        m_root = m_tree.InsertItem("Inputs");
        m_child = m_tree.InsertItem("I01", m_root);
        m_tree.InsertItem("I02", m_root);
        // Expanded last, since a node needs children before it can open.
        m_tree.Expand(m_root, TVE_EXPAND);

        // The size comes before the texts. Row 0 holds headings, row 1 the one filled record, and
        // rows 2 and 3 stay blank.
        m_grid.SetRows(4);
        m_grid.SetCols(2);
        m_grid.SetTextMatrix(0, 0, "label");
        m_grid.SetTextMatrix(0, 1, "symbol");
        m_grid.SetTextMatrix(1, 0, "B001");
        m_grid.SetTextMatrix(1, 1, "Pump");

        m_tabs.InsertItem(0, "First");
        m_tabs.InsertItem(1, "Second");
        // The tab control is the parent of both pages, so the rectangle computed below in its
        // client coordinates can go straight to MoveWindow.
        m_pageA.Create(IDD_PAGE_A, &m_tabs);
        m_pageB.Create(IDD_PAGE_B, &m_tabs);
        CRect r;
        m_tabs.GetClientRect(&r);
        // FALSE turns the full client area into the part left for a page beside the tabs.
        m_tabs.AdjustRect(FALSE, &r);
        m_pageA.MoveWindow(&r);
        m_pageB.MoveWindow(&r);
        m_pageA.ShowWindow(SW_SHOW);
        m_pageB.ShowWindow(SW_HIDE);

        static_cast<CSliderCtrl*>(GetDlgItem(IDC_LEVEL))->SetRange(0, 10);
        m_spin.SetBuddy(GetDlgItem(IDC_STEP));
        m_spin.SetRange(0, 20);
        m_spin.SetPos(int(m_step));
        // No range is set, so 60 counts against the default of 0 to 100.
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(60);
        static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_ADDRESS))->SetAddress(192, 168, 1, 20);
        SetDlgItemText(IDC_NOTES, "Two\nlines");
        // The transfer in the base call ran before the slider and spin ranges were set; this one
        // writes the members again with the ranges in place.
        UpdateData(FALSE);
        // TRUE leaves it to the framework to set the initial focus.
        return TRUE;
    }

    // Runs in both directions: members to controls for UpdateData(FALSE), controls to members on
    // OK. Each DDV check has to follow the DDX line of its own value, so that a refusal points at
    // the right control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Control(pDX, IDC_TREE, m_tree);
        DDX_Control(pDX, IDC_GRID, m_grid);
        DDX_Control(pDX, IDC_TABS, m_tabs);
        DDX_Control(pDX, IDC_SPIN, m_spin);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Text(pDX, IDC_RATIO, m_ratio);
        DDV_MinMaxFloat(pDX, m_ratio, 0.0f, 1.0f);
        DDX_Check(pDX, IDC_ENABLE, m_enable);
        // Only the first button of the group is named; the value is the index in the group, so 0
        // is IDC_MODE_A and the initial 1 is the button after it.
        DDX_Radio(pDX, IDC_MODE_A, m_mode);
        DDX_CBIndex(pDX, IDC_KIND, m_kind);
        DDX_CBString(pDX, IDC_PORT, m_port);
        DDX_Slider(pDX, IDC_LEVEL, m_level);
        DDX_Text(pDX, IDC_STEP, m_step);
    }

    void OnNameChange() { ++nameChanges; }
    void OnEnableClicked() { ++enableClicks; }
    void OnKindChange() { ++kindChanges; }
    // The notification arrives after the change, so GetCurSel gives the new tab. With no selection
    // (-1) both pages are hidden.
    void OnTabChange(NMHDR*, LRESULT* r)
    {
        ++tabChanges;
        int sel = m_tabs.GetCurSel();
        m_pageA.ShowWindow(sel == 0 ? SW_SHOW : SW_HIDE);
        m_pageB.ShowWindow(sel == 1 ? SW_SHOW : SW_HIDE);
        *r = 0;
    }
    void OnTreeClick(NMHDR*, LRESULT*) { ++treeClicks; }
    // The NMHDR is the start of the larger NMTREEVIEW, hence the cast; itemNew is the node just
    // selected.
    void OnTreeSelChanged(NMHDR* h, LRESULT*) { treeSelected = reinterpret_cast<NMTREEVIEW*>(h)->itemNew.hItem; }
    void OnListClick(NMHDR* h, LRESULT*)
    {
        ++listClicks;
        listClickItem = reinterpret_cast<NMITEMACTIVATE*>(h)->iItem;
    }
    // The event carries no arguments (VTS_NONE), so the cell is asked from the grid while the
    // click is being handled.
    void OnGridClick()
    {
        ++gridClicks;
        gridRow = m_grid.GetMouseRow();
        gridCol = m_grid.GetMouseCol();
    }
    void OnGridDblClick() { ++gridDblClicks; }
    std::vector<std::string> endLabels;
    void OnEndLabelEdit(NMHDR* h, LRESULT* r)
    {
        auto* di = reinterpret_cast<NMLVDISPINFO*>(h);
        // A null text means the edit was cancelled. The TRUE result lets the list keep a new
        // label.
        endLabels.push_back(di->item.pszText ? di->item.pszText : "(cancelled)");
        *r = TRUE;
    }
    void OnHScroll(UINT, UINT, CScrollBar* bar) override
    {
        // For a slider, `bar` is the slider itself; it is null when the window's own scroll bar
        // sent the message.
        if (bar && bar->GetDlgCtrlID() == IDC_LEVEL)
            ++levelScrolls;
    }
    void OnVScroll(UINT code, UINT, CScrollBar* bar) override
    {
        // An up-down control also sends an end-of-scroll code, so counting only this code gives
        // one count for each position report.
        if (bar && bar->GetDlgCtrlID() == IDC_SPIN && code == SB_THUMBPOSITION)
            ++spinScrolls;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// An owner-drawn swatch: fills its button with one colour.
class CSwatch : public CButton {
public:
    // Optional: without an owner the swatch still paints but counts nothing.
    CAllDlg* owner = nullptr;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem, RGB(0, 128, 255));
        if (owner)
            ++owner->swatchDraws;
    }
};
