// The Find window and the Find command of the diagram view.
#include "fbd/view/findblockdlg.h"

#include "fbd/view/viewcmdres.h"
#include "fbd/view/vorlopcview.h"

#include <cctype>
#include <algorithm>
#include <utility>

// The four choice buttons only set Mode, Forward and Current; the search itself runs in
// OnFindNext, which reads them.
BEGIN_MESSAGE_MAP(CFindBlockDlg, CDialog)
    ON_BN_CLICKED(IDC_FIND_BY_NAME, &CFindBlockDlg::OnByName)
    ON_BN_CLICKED(IDC_FIND_BY_LABEL, &CFindBlockDlg::OnByLabel)
    ON_BN_CLICKED(IDC_FIND_UP, &CFindBlockDlg::OnUp)
    ON_BN_CLICKED(IDC_FIND_DOWN, &CFindBlockDlg::OnDown)
    ON_BN_CLICKED(IDC_FIND_NEXT, &CFindBlockDlg::OnFindNext)
END_MESSAGE_MAP()

namespace {

CString Upper(const CString& s)
{
    std::string t = s.GetString();
    // The cast matters: std::toupper is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : t)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return CString(t.c_str());
}

} // namespace

CFindBlockDlg::CFindBlockDlg(CWnd* pParent) : CDialog(IDD_FIND_BLOCK, pParent) {}

CFindBlockDlg::~CFindBlockDlg()
{
    // After OnCancel the pointer is already null; this covers the dialog being closed another way.
    if (MessageWindow && MessageWindow->GetSafeHwnd())
        MessageWindow->DestroyWindow();
}

void CFindBlockDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FIND_NAME, NameText);
    DDX_Text(pDX, IDC_FIND_LABEL, LabelText);
}

BOOL CFindBlockDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    MessageWindow = std::make_unique<CMessageDlg>();
    if (CWnd* label = GetDlgItem(IDC_FIND_LABEL))
        label->EnableWindow(FALSE);
    // The ids of the name and label buttons (1111 and 1013) are not neighbours, and a range across
    // them would take in the up and down buttons, so only the one to check is named.
    CheckRadioButton(IDC_FIND_BY_NAME, IDC_FIND_BY_NAME, IDC_FIND_BY_NAME);
    CheckRadioButton(IDC_FIND_UP, IDC_FIND_DOWN, IDC_FIND_DOWN);
    // Current is a position in Order, not a block index; -1 stands before the first entry.
    Current = -1;
    Mode = 0;
    Forward = 1;
    Order.clear();
    if (View) {
        const int n = View->Diagram().m_BlockList.GetCount();
        for (int i = 0; i < n; ++i)
            Order.push_back(i);
        auto y = [this](int i) { return View->Diagram().m_BlockList.GetAt(i)->m_nY; };
        // Sorts block indexes by height on the page, so the search runs from top to bottom.
        // Heights 30, 10, 20 turn Order 0, 1, 2 into 1, 2, 0. Blocks of equal height may come in
        // either order.
        for (std::size_t j = 0; j < Order.size(); ++j)
            for (std::size_t k = j + 1; k < Order.size(); ++k)
                if (y(Order[k]) < y(Order[j]))
                    std::swap(Order[j], Order[k]);
    }
    return TRUE;
}

void CFindBlockDlg::OnByName()
{
    // Current is kept, so the next search goes on from the last hit.
    Mode = 0;
    if (CWnd* w = GetDlgItem(IDC_FIND_LABEL))
        w->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(IDC_FIND_NAME))
        w->EnableWindow(TRUE);
}

void CFindBlockDlg::OnByLabel()
{
    Mode = 1;
    if (CWnd* w = GetDlgItem(IDC_FIND_NAME))
        w->EnableWindow(FALSE);
    if (CWnd* w = GetDlgItem(IDC_FIND_LABEL))
        w->EnableWindow(TRUE);
}

void CFindBlockDlg::OnUp()
{
    Forward = 0;
    // One past the last entry, so the first step up lands on the last. Clicking the button again
    // restarts the search from there.
    Current = int(Order.size());
}

void CFindBlockDlg::OnDown()
{
    Forward = 1;
    Current = -1;
}

void CFindBlockDlg::OnFindNext()
{
    UpdateData(TRUE);
    if (!View)
        return;
    // Names are compared without regard to case (Ai01, High001 are found by
    // "ai01", "HIGH001"); labels as typed.
    const CString name = Upper(NameText);
    const int n = int(Order.size());
    int hit = -1;
    // Starts beside the last hit and stops at the end without wrapping round.
    for (int p = Forward ? Current + 1 : Current - 1; p >= 0 && p < n; p += Forward ? 1 : -1) {
        const int bi = Order[std::size_t(p)];
        // Order was filled when the dialog opened, so an index may lie past the end of a list that
        // has since shrunk.
        if (bi >= View->Diagram().m_BlockList.GetCount())
            continue;
        const CItemBase* b = View->Diagram().m_BlockList.GetAt(bi);
        if (b && (Mode == 0 ? Upper(b->m_strName) == name : b->m_strLabel == LabelText)) {
            hit = p;
            break;
        }
    }
    // A miss leaves Current alone, so a changed text is still searched from the last hit.
    if (hit >= 0) {
        Current = hit;
        View->ShowFoundBlock(Order[std::size_t(hit)]);
        return;
    }
    // The message window is modeless and created once; later misses just show it again.
    if (MessageWindow->GetSafeHwnd()) {
        MessageWindow->ShowWindow(SW_SHOW);
        return;
    }
    MessageWindow->Text = LoadText(IDS_SEARCH_FINISHED);
    MessageWindow->Caption = LoadText(IDS_MESSAGE_CAPTION_TEXT);
    MessageWindow->Create(IDD_MESSAGE_WINDOW, this);
    MessageWindow->UpdateData(FALSE);
    MessageWindow->ShowWindow(SW_SHOW);
}

void CFindBlockDlg::OnCancel()
{
    if (MessageWindow && MessageWindow->GetSafeHwnd())
        MessageWindow->DestroyWindow();
    // The window must be gone before its object is deleted.
    MessageWindow.reset();
    CDialog::OnCancel();
}

// ---- the view's side

void CVorloPCView::OnEditFind()
{
    CFindBlockDlg dlg(this);
    // Must be set before DoModal, because OnInitDialog builds the search order from it.
    dlg.View = this;
    dlg.DoModal();
}

void CVorloPCView::ShowFoundBlock(int index)
{
    CItemBase* b = m_BlockList.GetAt(index);
    if (!b)
        return;
    ClearSelection();
    SelectBlock(index);
    CRect client;
    GetClientRect(&client);
    // Block positions are unzoomed, scroll positions zoomed. With m_nX 400, Zoom 1.5 and a client
    // width of 800, x is 600 - 400 = 200; m_nX 100 gives -250, which is raised to 0 below.
    const int x = int(float(b->m_nX) * Zoom - float(client.Width() / 2));
    const int y = int(float(b->m_nY) * Zoom - float(client.Height() / 2));
    ScrollToPosition(CPoint(std::max(0, x), std::max(0, y)));
    Invalidate(TRUE);
}
