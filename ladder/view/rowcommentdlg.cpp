/*
 * Works on CString copies of a comment row's lines: LoadLines fills them from the fixed-width
 * table entry before the dialog is shown, the controls exchange text with them, and StoreLines
 * writes them back.
 */
#include "ladder/view/rowcommentdlg.h"

#include "ladder/view/ladtools.h"

#include <cstring>

BEGIN_MESSAGE_MAP(CRowCommentDlg, CDialog)
    ON_EN_CHANGE(IDC_LAD_ROW_COMMENT_1, &CRowCommentDlg::OnChangeLine1)
    ON_EN_CHANGE(IDC_LAD_ROW_COMMENT_2, &CRowCommentDlg::OnChangeLine2)
    ON_EN_CHANGE(IDC_LAD_ROW_COMMENT_3, &CRowCommentDlg::OnChangeLine3)
    ON_EN_CHANGE(IDC_LAD_ROW_COMMENT_4, &CRowCommentDlg::OnChangeLine4)
END_MESSAGE_MAP()

namespace {
// Indexed by line number. The control ids do not run on from one another, so they cannot be
// computed from the index.
const UINT kLineControls[LAD_COMMENT_LINES] = {IDC_LAD_ROW_COMMENT_1, IDC_LAD_ROW_COMMENT_2, IDC_LAD_ROW_COMMENT_3,
                                               IDC_LAD_ROW_COMMENT_4};
}

CRowCommentDlg::CRowCommentDlg(CWnd* pParent) : CDialog(IDD_LAD_ROW_COMMENT, pParent) {}

void CRowCommentDlg::LoadLines(const char lines[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES])
{
    for (int i = 0; i < LAD_COMMENT_LINES; ++i) {
        // One byte longer than the entry, so a line that fills its whole width still ends in a
        // zero.
        char buf[LAD_COMMENT_LINE_BYTES + 1] = {};
        std::memcpy(buf, lines[i], LAD_COMMENT_LINE_BYTES);
        Line[i] = buf;
    }
}

void CRowCommentDlg::StoreLines(char lines[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES]) const
{
    for (int i = 0; i < LAD_COMMENT_LINES; ++i) {
        std::memset(lines[i], 0, LAD_COMMENT_LINE_BYTES);
        const int n = std::min(Line[i].GetLength(), int(kMaxLine));
        std::memcpy(lines[i], Line[i].GetString(), std::size_t(n));
    }
}

void CRowCommentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < LAD_COMMENT_LINES; ++i)
        DDX_Text(pDX, int(kLineControls[i]), Line[i]);
}

void CRowCommentDlg::OnLineChange(int line)
{
    // Kept before the exchange overwrites it, so an entry of 52 characters can be put back to its
    // last accepted text.
    PreviousLine[line] = Line[line];
    UpdateData(TRUE);
    if (Line[line].GetLength() > kMaxLine) {
        Line[line] = PreviousLine[line];
        UpdateData(FALSE);
    }
}
