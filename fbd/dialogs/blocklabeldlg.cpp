/*
 * Runs the label dialog and builds its description line. The caller sets m_strLabel,
 * m_strDescription and m_nTypeCode before the dialog opens; the exchange shows both texts and
 * reads both back on OK. BlockLabelDescription is a free function, so the line can be made without
 * a dialog.
 */
#include "fbd/dialogs/blocklabeldlg.h"
#include "fbd/model/blocktext.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/operanddlgres.h"

CBlockLabelDlg::CBlockLabelDlg(CWnd* pParent) : CDialog(IDD_BLOCK_LABEL, pParent) {}

void CBlockLabelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
}

BOOL CBlockLabelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_nTypeCode == BT_HIGH)
        SetWindowText(BlockText(IDS_HIGH, "High"));
    else if (m_nTypeCode == BT_LOW)
        SetWindowText(BlockText(IDS_LOW, "Low"));
    return TRUE;
}

CString BlockLabelDescription(int type, const CString& name)
{
    if (type == BT_HIGH || type == BT_LOW) {
        CString text = type == BT_HIGH ? BlockText(IDS_HIGH, "High") : BlockText(IDS_LOW, "Low");
        // No blank parts the kind word from the name's end: a High block named "AB012" gives
        // "High012 1 status".
        return text + name.Right(3) + " 1 " + BlockText(IDS_STATUS, "status");
    }
    // The kind word of each logic block type.
    static const struct {
        int type;
        UINT textId;
        const char* text;
    } kWords[] = {
        {BT_PULSE, IDS_PULSE, "Pulse"}, {BT_RS, IDS_RS, "RS"},       {BT_AND, IDS_AND, "And"},
        {BT_ANDEDGE, IDS_ANDE, "AndE"}, {BT_NAND, IDS_NAND, "Nand"}, {BT_NANDEDGE, IDS_NANDE, "NandE"},
        {BT_OR, IDS_OR, "OR"},          {BT_NOR, IDS_NOR, "NOR"},    {BT_XOR, IDS_XOR, "XOR"},
        {BT_NOT, IDS_NOT, "NOT"},
    };
    // A type outside kWords is no error: it yields the name and the trailing blank alone.
    CString text = name + " ";
    for (const auto& w : kWords)
        if (w.type == type)
            return text + BlockText(w.textId, w.text);
    return text;
}
