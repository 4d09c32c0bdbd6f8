/*
 * Turns the diagram's blocks into a list with a detail text. OnInitDialog has BuildBlockOrder
 * collect block indexes in m_BlockOrder, then FillList makes one list item and one entry in m_Rows
 * for each index. List position, m_BlockOrder and m_Rows therefore run in parallel, and the
 * notification handlers use the item number directly as a row number. The dialog keeps bare
 * pointers to the block list and the selection, so both must outlive it.
 */
#include "fbd/dialogs/paramlistdlg.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/listdlgres.h"
#include "shell/modelcatalog.h"
#include "fbd/model/itembase.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

BEGIN_MESSAGE_MAP(CParamListDlg, CDialog)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CParamListDlg::OnItemChangedList)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST, &CParamListDlg::OnDblClkList)
END_MESSAGE_MAP()

CParamListDlg::CParamListDlg(const CBlockList* blocks, const std::deque<int>* selection,
                             std::function<void(int)> editBlock, CWnd* pParent)
    : CDialog(IDD, pParent), m_pBlocks(blocks), m_pSelection(selection), m_EditBlock(std::move(editBlock))
{
}

const std::deque<int>& CParamListDlg::Selection() const
{
    // A static empty deque gives the returned reference something to refer to when there is no
    // selection.
    static const std::deque<int> none;
    return m_pSelection ? *m_pSelection : none;
}

void CParamListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DETAIL, m_strDetail);
}

BOOL CParamListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pBlocks)
        return TRUE;
    // BuildBlockOrder only appends, so the order has to start empty.
    m_BlockOrder.clear();
    BuildBlockOrder();
    // The images must exist before FillList attaches them to the list. Each is 48 pixels wide, and
    // white is the transparent colour.
    m_Icons.Create(IDB_PARAM_ICONS, 48, 0, RGB(255, 255, 255));
    FillList();
    // Set after the first fill, so that only later calls of FillList delete old items.
    m_bFilled = 1;
    return TRUE;
}

CString CParamListDlg::OperandBlockName(int type, int number)
{
    static const struct {
        int type;
        const char* prefix;
    } kPrefixes[] = {
        {BT_INPUT, "I"}, {BT_AINPUT, "Ai"}, {BT_HSINPUT, "HS-I"}, {BT_OUTPUT, "Q"}, {BT_X, "X"},
        {BT_Y, "Y"}, {BT_MARKER, "M"}, {BT_N, "N"}, {BT_HMI, "H"}, {BT_PWM, "P"}, {BT_SHIFT, "S"},
        {BT_LINK, "L"}, {BT_HIGH, "High"}, {BT_LOW, "Low"}, {BT_Z, "Z"}, {BT_V, "V"}, {BT_AT, "AT"},
        {BT_AQ, "AQ"},
    };
    CString name;
    name.Format("%.2X", number);
    for (const auto& p : kPrefixes)
        if (p.type == type)
            return p.prefix + name;
    // A type without a prefix gives the bare number.
    return name;
}

int CParamListDlg::FindNamedBlock(const CString& name) const
{
    if (!m_pBlocks)
        return -1;
    const CBlockList& blocks = *m_pBlocks;
    // The bounds test matters for the selected mode, where an index comes from the view's
    // selection and may not fit the block list.
    auto matches = [&](int index) {
        const CItemBase* b = index >= 0 && index < blocks.GetCount() ? blocks.GetAt(index) : nullptr;
        return b && b->m_nType != BT_SPLIT && b->m_strName == name;
    };
    if (m_nMode == MODE_ALL) {
        for (int i = 0; i < blocks.GetCount(); ++i)
            if (matches(i))
                return i;
    } else {
        for (int index : Selection())
            if (matches(index))
                return index;
    }
    return -1;
}

void CParamListDlg::AppendConstants(const char* prefix)
{
    const CString head(prefix);
    const CBlockList& blocks = *m_pBlocks;
    std::vector<CString> names;
    auto consider = [&](int index) {
        const CItemBase* b = index >= 0 && index < blocks.GetCount() ? blocks.GetAt(index) : nullptr;
        // Each name is kept once, because the lookup below returns the first block of that name
        // and a repeated name would list the same block twice.
        if (b && b->m_strName.Left(head.GetLength()) == head &&
            std::find(names.begin(), names.end(), b->m_strName) == names.end())
            names.push_back(b->m_strName);
    };
    if (m_nMode == MODE_ALL)
        for (int i = 0; i < blocks.GetCount(); ++i)
            consider(i);
    else
        for (int index : Selection())
            consider(index);
    // By the decimal number of the name's last two characters ("0A" reads 0).
    std::stable_sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
        return std::atoi(a.Right(2).GetString()) < std::atoi(b.Right(2).GetString());
    });
    for (const CString& n : names) {
        const int index = FindNamedBlock(n);
        if (index >= 0)
            m_BlockOrder.push_back(index);
    }
}

void CParamListDlg::BuildBlockOrder()
{
    if (!m_pBlocks)
        return;
    // Without a model the operand counts are those of a default-constructed CModelType.
    const CModelType empty;
    const CModelType& m = m_pModel ? *m_pModel : empty;
    const struct {
        int type;
        int count;
    } kOperands[] = {
        {BT_INPUT, m.Input},   {BT_AINPUT, m.AnalogInput}, {BT_V, m.AnalogInput}, {BT_AT, m.At},
        {BT_HSINPUT, m.Input}, {BT_OUTPUT, m.Output},      {BT_X, m.X},           {BT_Z, m.Z},
        {BT_Y, m.Y},           {BT_LINK, m.L},             {BT_HMI, m.H},         {BT_MARKER, m.Marker},
        {BT_N, m.NMarker},     {BT_AQ, m.Aq},              {BT_PWM, m.Pwm},       {BT_SHIFT, m.Shift},
    };
    // Works from possible names to blocks: a name nobody carries is skipped, blocks sharing a name
    // give one entry for the first match, and an operand numbered above the model's count is left
    // out.
    for (const auto& k : kOperands)
        for (int n = 1; n <= k.count; ++n) {
            const int index = FindNamedBlock(OperandBlockName(k.type, n));
            if (index >= 0)
                m_BlockOrder.push_back(index);
        }
    AppendConstants("High");
    AppendConstants("Low");
    // The limit itself is excluded; %.3d pads the number, so 7 looks for B007.
    for (int n = 1; n < g_nBlockLimit; ++n) {
        CString name;
        name.Format("B%.3d", n);
        const int index = FindNamedBlock(name);
        if (index >= 0)
            m_BlockOrder.push_back(index);
    }
}

void CParamListDlg::FillList()
{
    if (!m_pBlocks)
        return;
    m_pList = dynamic_cast<CListCtrl*>(GetDlgItem(IDC_LIST));
    if (!m_pList)
        return;
    // Deletes the items but not m_Rows, which a caller must clear before filling again or the old
    // rows would shift the positions.
    if (m_bFilled)
        m_pList->DeleteAllItems();
    m_pList->SetImageList(&m_Icons, LVSIL_SMALL);
    const CBlockList& blocks = *m_pBlocks;
    for (int i = 0; i < int(m_BlockOrder.size()); ++i) {
        const CItemBase* b = m_BlockOrder[std::size_t(i)] < blocks.GetCount() ? blocks.GetAt(m_BlockOrder[std::size_t(i)])
                                                                              : nullptr;
        // FillParamListRow writes just the fields of the block's kind, so a fresh row keeps values
        // of the previous block from showing through.
        m_Row = ParamListRow();
        FillParamListRow(b, m_Row);
        m_Row.BlockIndex = m_BlockOrder[std::size_t(i)];
        // A null block still gets an item and a row, which keeps the later positions aligned.
        m_pList->InsertItem(i, ParamListItemText(b), b ? ParamKindIcon(b->m_nType, b->GetMode()) : 0);
        m_Rows.push_back(m_Row);
    }
}

void CParamListDlg::ShowBlockDetails(int position)
{
    // Also covers notifications that arrive while the list is being refilled and its rows are not
    // there yet.
    if (position < 0 || position >= int(m_Rows.size()))
        return;
    m_strDetail = ParamDetailText(m_Rows[std::size_t(position)]);
    UpdateData(FALSE);
}

void CParamListDlg::OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The notification comes for the item losing the selection as well as for the one gaining it;
    // the state test lets the second through. An item of -1 names no single entry.
    if (nm->iItem != -1 && m_pList && (m_pList->GetItemState(nm->iItem, LVIS_SELECTED) & LVIS_SELECTED)) {
        ShowBlockDetails(nm->iItem);
        UpdateData(FALSE);
    }
    *pResult = 0;
}

void CParamListDlg::OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    const int item = nm->iItem;
    if (m_pBlocks && m_EditBlock && m_pList && item != -1 && item < int(m_Rows.size()) &&
        (m_pList->GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED)) {
        // The callback takes the block's index in the diagram, not the list position.
        m_EditBlock(m_Rows[std::size_t(item)].BlockIndex);
        // Cleared because FillList appends. m_BlockOrder is not rebuilt, so the same position
        // still stands for the same block index when its details are shown again.
        m_Rows.clear();
        FillList();
        ShowBlockDetails(item);
    }
    *pResult = 0;
}
