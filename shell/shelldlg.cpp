/*
 * Shows texts in dialogs that grow to fit them. Text must be set before DoModal, because
 * OnInitDialog measures it, enlarges the window, places the buttons and leaves in TextRect the
 * area OnPaint later draws into. Measuring and painting build their font the same way, so the
 * drawn text fits the measured size. The message template number is one variable shared by all
 * CMessageDlg objects.
 */
#include "shell/shelldlg.h"

CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

namespace {

UINT g_nMessageTemplate = IDD_FBD_MESSAGE;

// The size of the text font when the dialog has no window to take it from.
constexpr int kFallbackTextTenths = 90;

// The font the dialog's own controls show their texts in.
void MakeTextFont(CFont& font, CWnd* wnd, CDC* dc)
{
    LOGFONT lf;
    if (vlm::WindowLogFont(wnd, lf))
        font.CreateFontIndirect(&lf);
    else
        font.CreatePointFont(kFallbackTextTenths, "MS Shell Dlg", dc);
}

// A window grown from `before` to `after` with its left and top edges kept,
// moved back so that its middle stays where it was.
void KeepMiddle(const CRect& before, CRect& after)
{
    // Growing from 200 to 260 wide gives an offset of -30, so 30 is added on each side.
    after.OffsetRect((before.Width() - after.Width()) / 2, (before.Height() - after.Height()) / 2);
}

} // namespace

void PaintDialogText(CWnd* wnd, const CString& text, const int rect[4])
{
    // CPaintDC validates the window's update region, so this belongs in a paint handler only.
    CPaintDC dc(wnd);
    CFont font;
    MakeTextFont(font, wnd, &dc);
    CFont* old = dc.SelectObject(&font);
    // Gives the text's background the dialog face colour; the DC's default would put it on white.
    dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
    CRect r(rect[0], rect[1], rect[2], rect[3]);
    // Format 0 honours line breaks but does not wrap, matching the DT_CALCRECT measurement.
    dc.DrawText(text, &r, 0);
    // The font must leave the DC before its object is destroyed at the end of the function.
    dc.SelectObject(old);
}

// The rule the two- and three-button dialogs share: the window grows to the
// text (width + 20, height beyond the room above the buttons) and the buttons
// keep their distance from the bottom edge, moved right by half the widening.
void FitButtonsDialog(CDialog* dlg, const CString& text, std::initializer_list<CButton*> buttons,
                      CButton* firstButton, CButton* cancelButton, int textRect[4])
{
    CRect W, C;
    dlg->GetWindowRect(&W);
    dlg->GetClientRect(&C);
    // Height of the title bar and borders together.
    const int N = W.Height() - C.Height();
    CRect first, cancel;
    firstButton->GetWindowRect(&first);
    cancelButton->GetWindowRect(&cancel);
    const int G = W.bottom - first.bottom;
    // Room for the text above the buttons, less 10 above and 10 below it: with Cancel 130 below
    // the window's top and N = 30, S is 80.
    const int S = cancel.top - W.top - N - 20;
    std::vector<std::pair<CButton*, CRect>> placed;
    for (CButton* b : buttons) {
        CRect r;
        // Taken before the window moves, in screen coordinates; the placing below needs the old
        // positions.
        b->GetWindowRect(&r);
        placed.push_back({b, r});
    }
    int TW = 0, TH = 0;
    MeasureDialogText(dlg, text, TW, TH);
    const CRect before = W;
    int D = 0;
    if (W.Width() < TW + 20) {
        D = TW + 20 - W.Width();
        W.right += D;
    }
    // Only ever grows; a short text leaves the template's height alone.
    if (TH > S)
        W.bottom += TH - S;
    KeepMiddle(before, W);
    dlg->MoveWindow(&W);
    CRect C2;
    dlg->GetClientRect(&C2);
    // The client height is read again after the resize. One gap G, measured from firstButton,
    // serves every button, so their bottoms line up. A widening of 60 moves each one 30 to the
    // right.
    for (auto& [b, r] : placed)
        b->MoveWindow(r.left - before.left + D / 2, C2.Height() - r.Height() - G, r.Width(), r.Height());
    textRect[0] = 10;
    textRect[1] = 10;
    textRect[2] = TW + 10;
    textRect[3] = TH + 10;
}

void MeasureDialogText(CWnd* wnd, const CString& text, int& width, int& height)
{
    CClientDC dc(wnd);
    CFont font;
    MakeTextFont(font, wnd, &dc);
    CFont* old = dc.SelectObject(&font);
    // DT_CALCRECT draws nothing and replaces this starting size with the text's own.
    CRect r(0, 0, 10, 10);
    dc.DrawText(text, &r, DT_CALCRECT);
    dc.SelectObject(old);
    width = r.Width();
    height = r.Height();
}

// ---------------------------------------------------------------- CMessageDlg

CMessageDlg::CMessageDlg(CWnd* pParent) : CDialog(g_nMessageTemplate, pParent) {}

void CMessageDlg::SetTemplateId(UINT id)
{
    g_nMessageTemplate = id;
}

UINT CMessageDlg::TemplateId()
{
    return g_nMessageTemplate;
}

INT_PTR CMessageDlg::DoModal()
{
    // The constructor already passed a number to CDialog; setting it again lets a SetTemplateId
    // made since then take effect.
    m_nIDTemplate = g_nMessageTemplate;
    return CDialog::DoModal();
}

INT_PTR CMessageDlg::ShowText(UINT id)
{
    Text = LoadText(id);
    return DoModal();
}

void CMessageDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, CloseButton);
}

BOOL CMessageDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches CloseButton; its rectangle cannot be read
    // before that.
    CDialog::OnInitDialog();
    if (!Caption.IsEmpty())
        SetWindowText(Caption);
    CRect W, C, B;
    GetWindowRect(&W);
    GetClientRect(&C);
    CloseButton.GetWindowRect(&B);
    const int N = W.Height() - C.Height();
    const int S = (B.top - W.top) - N - 20;
    const int G = W.bottom - B.bottom;
    int TW = 0, TH = 0;
    MeasureDialogText(this, Text, TW, TH);
    const CRect before = W;
    // Leaves 20 on each side of the text: a text 280 wide needs a window of 320.
    if (W.Width() < TW + 40)
        W.right = W.left + TW + 40;
    if (TH > S)
        W.bottom += TH - S;
    KeepMiddle(before, W);
    MoveWindow(&W);
    CRect C2;
    GetClientRect(&C2);
    // Centred in the new client area, at its original size.
    CloseButton.MoveWindow(C2.Width() / 2 - B.Width() / 2, C2.Height() - B.Height() - G, B.Width(), B.Height());
    TextRect[0] = 20;
    TextRect[1] = 10;
    TextRect[2] = TW + 20;
    TextRect[3] = TH + 10;
    return TRUE;
}

void CMessageDlg::OnPaint()
{
    PaintDialogText(this, Text, TextRect);
}

void ShowPostedText(WPARAM wParam, int& showing)
{
    auto* text = reinterpret_cast<CString*>(wParam);
    if (!text)
        return;
    // DoModal runs its own message loop, so another posted text can arrive while the dialog is
    // open. That one is not shown, but it is still deleted below.
    if (!showing) {
        showing = 1;
        CMessageDlg dlg;
        dlg.Text = *text;
        dlg.DoModal();
        showing = 0;
    }
    delete text;
}

// ---------------------------------------------------------------- CConfirmDlg

CConfirmDlg::CConfirmDlg(CWnd* pParent) : CDialog(IDD_SHARED_CONFIRM, pParent) {}

INT_PTR CConfirmDlg::AskText(UINT id)
{
    Text = LoadText(id);
    return DoModal();
}

void CConfirmDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, OkButton);
    DDX_Control(pDX, IDCANCEL, CancelButton);
}

BOOL CConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // OK sets the gap to the bottom edge and Cancel the room above the buttons. This must follow
    // the base call, which attaches both.
    FitButtonsDialog(this, Text, {&OkButton, &CancelButton}, &OkButton, &CancelButton, TextRect);
    return TRUE;
}

void CConfirmDlg::OnPaint()
{
    PaintDialogText(this, Text, TextRect);
}

