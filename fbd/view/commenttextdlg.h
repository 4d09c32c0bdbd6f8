// The comment text dialog (template 257): the text of a free label on the
// diagram, for the Comments tool and for editing a label. It opens at the
// screen point its caller gives (the mouse position), its size unchanged.
#pragma once
#include "platform/core/platform.h"
#include "platform/gui/platform_gui.h"

constexpr UINT IDD_COMMENT_TEXT = 257;
constexpr UINT IDC_COMMENT_TEXT = 1257;

class CCommentTextDlg : public CDialog {
public:
    explicit CCommentTextDlg(CWnd* pParent = nullptr) : CDialog(IDD_COMMENT_TEXT, pParent) {}
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_COMMENT_TEXT, Text); }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (Placed)
            SetWindowPos(nullptr, Position.x, Position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        return TRUE;
    }
    // Where the dialog opens, in screen coordinates.
    void PlaceAt(CPoint screen)
    {
        Position = screen;
        Placed = TRUE;
    }

    CString Text;
    CPoint Position;
    BOOL Placed = FALSE;
};
