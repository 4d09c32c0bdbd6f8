// The row comment dialog: the four text lines of a comment row of the ladder.
#pragma once
#include "platform/gui/dialog.h"
#include "ladder/model/ladderprogram.h"

class CRowCommentDlg : public CDialog {
public:
    explicit CRowCommentDlg(CWnd* pParent = nullptr);

    // The lines from a comment row's table entry, and back into it.
    void LoadLines(const char lines[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES]);
    void StoreLines(char lines[LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES]) const;

    // A line holds at most 51 characters.
    static constexpr int kMaxLine = LAD_COMMENT_LINE_BYTES - 1;
    CString Line[LAD_COMMENT_LINES];
    CString PreviousLine[LAD_COMMENT_LINES];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnLineChange(int line);
    void OnChangeLine1() { OnLineChange(0); }
    void OnChangeLine2() { OnLineChange(1); }
    void OnChangeLine3() { OnLineChange(2); }
    void OnChangeLine4() { OnLineChange(3); }
    DECLARE_MESSAGE_MAP()
};

// The edit controls of the four lines.
constexpr UINT IDC_LAD_ROW_COMMENT_1 = 1042;
constexpr UINT IDC_LAD_ROW_COMMENT_2 = 1044;
constexpr UINT IDC_LAD_ROW_COMMENT_3 = 1010;
constexpr UINT IDC_LAD_ROW_COMMENT_4 = 1011;
