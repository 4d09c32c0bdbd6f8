/*
 * Builds dialog windows from resource templates on Qt widgets and moves values between their
 * controls and the members of a dialog class. Create and DoModal both go through
 * BuildFromTemplate, which makes the window, then its controls, then runs OnInitDialog; DoModal
 * adds an event loop or a hook's answers and destroys the window at the end. Buttons, Enter,
 * Escape and the close box all end up as commands that reach OnOK or OnCancel, and so EndDialog.
 * UpdateData runs DoDataExchange with a CDataExchange, whose last prepared control tells a failed
 * DDX or DDV call where to put the focus; the failure travels back as an exception.
 */
#include "platform/gui/dialog.h"
#include "platform/gui/app.h"
#include "platform/gui/lineedit.h"
#include "platform/gui/ctlimpl.h"
#include "platform/gui/dc.h"
#include "platform/gui/keyboardreturn.h"
#include "platform/gui/modal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

using vlm::FromQString;
using vlm::ToQString;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// Thrown by CDataExchange::Fail; caught by UpdateData.
struct ExchangeFailed {};

// A template without a font size keeps the application font whole, its face name included. With a
// size, the point size applies even when the face is one of the classic names that are not looked
// up. The result also fixes the dialog units, so a change here resizes every dialog that names a
// font.
QFont DialogFont(const vlm::DialogTemplate& t)
{
    QFont f = QApplication::font();
    if (t.fontSize > 0) {
        std::string face = t.fontName;
        // The classic dialog faces are the desktop's own dialog font here.
        if (!face.empty() && face != "MS Shell Dlg" && face != "MS Shell Dlg 2" && face != "MS Sans Serif")
            f.setFamily(ToQString(face.c_str()));
        f.setPointSize(t.fontSize);
    }
    return f;
}

} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // By now the derived part of the object is gone, so virtual calls made while the window is
    // destroyed reach CDialog's own versions. A derived class that needs its cleanup handlers to
    // run must destroy the window earlier.
    if (m_pWidget)
        DestroyWindow();
}

namespace {

// A dialog window lies wholly on the screen it opens on (the one under its
// middle, else the nearest): a place asked for near an edge (at the pointer,
// say) moves it in so far that every button can be reached.
void KeepOnScreen(QWidget* w)
{
    // The window's outer size: the desktop's frame around it (its title bar
    // and borders) is known once shown, else taken at a usual size.
    const QSize outer = w->isVisible() ? w->frameGeometry().size() : w->size() + QSize(8, 32);
    const QPoint at = w->pos(); // the outer top left corner
    // The middle of the window picks the screen, so a dialog straddling two screens goes to the
    // one its centre lies on. A centre between or beyond the screens gives null, and the widget's
    // own screen is used instead.
    QScreen* screen = QGuiApplication::screenAt(at + QPoint(outer.width() / 2, outer.height() / 2));
    if (!screen)
        screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. With an area 1920 wide from 0 and a
    // window 408 wide asked for at 1800, min gives 1512 and the window ends flush with the edge.
    // The outer max wins for a window wider than the screen, so its left edge stays visible.
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height()));
    if (x != at.x() || y != at.y())
        w->move(x, y);
}

} // namespace

// Makes the window and its controls but leaves it hidden; Create and DoModal show it. Returns
// FALSE without a template, when this object already has a window, when OnCreate answers -1, or
// when OnInitDialog destroys the window. The result starts as IDCANCEL, so a dialog that goes away
// without EndDialog counts as cancelled.
BOOL CDialog::BuildFromTemplate(UINT nIDTemplate, CWnd* pParentWnd, bool modal)
{
    auto lib = vlm::CurrentResourceLibrary();
    const vlm::DialogTemplate* t = lib ? lib->Dialog(nIDTemplate) : nullptr;
    if (!t || m_pWidget)
        return FALSE;
    m_nIDTemplate = nIDTemplate;
    m_bModal = modal;
    m_bEnded = false;
    m_nResult = IDCANCEL;

    const bool child = (t->style & WS_CHILD) != 0;
    QWidget* parentW = pParentWnd ? (child ? pParentWnd->GetChildParentWidget() : pParentWnd->GetWidget()) : nullptr;
    // A top-level dialog without a usable parent is owned by the main window, unless this dialog
    // is itself the main window, which cannot own itself. A child dialog gets no such substitute.
    if (!parentW && !child && AfxGetMainWnd() && AfxGetMainWnd() != this)
        parentW = AfxGetMainWnd()->GetWidget();
    auto* w = new QWidget(parentW);
    if (!child) {
        // The title bar carries only the buttons the style names.
        Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint;
        if (t->style & WS_CAPTION)
            f |= Qt::WindowTitleHint;
        if (t->style & WS_SYSMENU)
            f |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
        if (t->style & WS_MINIMIZEBOX)
            f |= Qt::WindowMinimizeButtonHint;
        if (!(t->style & WS_CAPTION))
            f |= Qt::FramelessWindowHint;
        if (!(t->style & WS_THICKFRAME))
            f |= Qt::MSWindowsFixedSizeDialogHint;
        w->setWindowFlags(f);
    }
    // The dialog face is filled before every paint, so whatever the dialog
    // draws itself lies on the usual dialog colour.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, vlm::ToQColor(GetSysColor(COLOR_BTNFACE)));
    w->setPalette(pal);
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::NoFocus);
    QFont font = DialogFont(*t);
    w->setFont(font);

    // Dialog units: a quarter of the average character width, an eighth of
    // the character height of the dialog font.
    QFontMetrics fm(font);
    static const QString sample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // The average width over 52 letters, rounded to the nearest pixel: dividing by 26 gives twice
    // the average, and adding 1 before halving rounds up at a half. An advance of 338 gives 13,
    // then 14 / 2 = 7; 312 gives 12, then 13 / 2 = 6. At least 1 keeps MapDialogRect from
    // collapsing every rectangle.
    m_baseX = std::max(1, (fm.horizontalAdvance(sample) / 26 + 1) / 2);
    m_baseY = std::max(1, fm.height());
    CRect rc(t->x, t->y, t->x + t->cx, t->y + t->cy);
    // Needs m_baseX and m_baseY from just above, as do the item rectangles further down.
    MapDialogRect(&rc);

    // WS_VISIBLE is held back because the widget is not shown yet; Create and DoModal put it into
    // m_dwStyle when they show the window.
    InitWidget(w, w, 0, t->style & ~WS_VISIBLE);
    m_dwExStyle = t->exStyle;
    m_bOwnsWidget = true;
    // Without a sizing border the desktop offers no way to resize it (and
    // draws no sizing handle along its edge).
    if (!child && !(t->style & WS_THICKFRAME))
        w->setFixedSize(rc.Width(), rc.Height());
    else
        w->resize(rc.Width(), rc.Height());
    // Only a child takes its place from the template. A top-level dialog is centred further down,
    // when there is a window to centre on.
    if (child)
        w->move(rc.left, rc.top);
    w->setWindowTitle(ToQString(t->caption.c_str()));

    // The window exists: WM_CREATE, then the controls, then WM_INITDIALOG.
    CREATESTRUCT cs;
    cs.style = LONG(t->style);
    cs.cx = rc.Width();
    cs.cy = rc.Height();
    // Runs before any control exists, so an OnCreate handler cannot reach the template's controls
    // yet. On -1 the widget is detached from this object first and deleted later from the event
    // loop, which leaves the object free to be built again.
    if (OnCreate(&cs) == -1) {
        QWidget* gone = DetachWidget();
        if (gone)
            gone->deleteLater();
        return FALSE;
    }
    // Zero means no default button: GetDefID then answers 0 and Enter falls back to IDOK. When
    // several items qualify, the first in template order wins.
    m_nDefId = 0;
    for (const vlm::DialogItem& item : t->items) {
        CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogRect(&r);
        QString text = ToQString(item.text.c_str());
        vlm::CreateTemplateControl(item.className, item.id, text, item.style, item.exStyle, vlm::ToQRect(r), w);
        if (item.className == "Button" && (item.style & BS_DEFPUSHBUTTON) && !m_nDefId)
            m_nDefId = item.id;
    }
    if (t->style & WS_DISABLED)
        w->setEnabled(false);

    // Centring comes before OnInitDialog so that a handler may still move the window; KeepOnScreen
    // comes after it so that the place the handler chose is corrected too.
    if (!child) {
        if (pParentWnd || AfxGetMainWnd())
            CenterWindow(pParentWnd);
    }
    BOOL focusSet = TRUE;
    {
        focusSet = OnInitDialog();
    }
    // OnInitDialog may have destroyed the window, and the steps below use the widget.
    if (!m_pWidget)
        return FALSE;
    if (!child)
        KeepOnScreen(m_pWidget);
    if (focusSet) {
        // The first control that takes the focus gets it.
        if (CWnd* first = GetNextDlgTabItem(nullptr))
            GotoDlgCtrl(first);
    }
    return TRUE;
}

// Opens the dialog modeless. A null parent is replaced by the one given to the constructor. The
// template is looked up here as well because the built window no longer carries WS_VISIBLE: a
// template without that style leaves the dialog hidden until the caller shows it.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (!pParentWnd)
        pParentWnd = m_pParentWnd;
    auto lib = vlm::CurrentResourceLibrary();
    const vlm::DialogTemplate* t = lib ? lib->Dialog(nIDTemplate) : nullptr;
    if (!BuildFromTemplate(nIDTemplate, pParentWnd, false))
        return FALSE;
    if (t && (t->style & WS_VISIBLE)) {
        m_dwStyle |= WS_VISIBLE;
        m_pWidget->show();
    }
    return TRUE;
}

// Returns the value given to EndDialog, IDCANCEL when the dialog ended without one, or -1 when it
// could not be built. The window is destroyed before returning, so controls cannot be read
// afterwards; values have to be taken over into members by UpdateData while it is open.
INT_PTR CDialog::DoModal()
{
    CWnd* parent = m_pParentWnd;
    if (!BuildFromTemplate(m_nIDTemplate, parent, true))
        return -1;
    vlm::ModalRequest req;
    req.kind = vlm::ModalRequest::Dialog;
    req.dialogId = m_nIDTemplate;
    req.dialog = this;
    // A hook answers with the id of the button to press; the press runs as a
    // click would (OnOK validates). When the dialog stays open (a refused
    // value), the hook is asked again; a hook that keeps the dialog open
    // three times ends it as cancelled.
    int answer = vlm::AskModalHook(req);
    // Once the dialog closes, the window it opened over has the keyboard again.
    std::optional<vlm::KeyboardReturn> keyboard;
    if (answer != -1) {
        for (int round = 0; !m_bEnded && m_pWidget; ++round) {
            if (round > 0) {
                answer = vlm::AskModalHook(req);
                if (answer == -1 || round > 3)
                    break;
            }
            if (!m_bEnded && answer >= 0) {
                // An id without an enabled button behind it is sent as a plain command, so a
                // handler for it still runs.
                if (!vlm::ClickDlgButton(this, UINT(answer)))
                    SendMessage(WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
            }
        }
        if (!m_bEnded)
            m_nResult = IDCANCEL;
    } else if (m_pWidget) {
        // Set up before the dialog is shown and takes the focus; Restore runs only after
        // DestroyWindow. On the hook's path no window is shown and the object stays empty.
        keyboard.emplace();
        QEventLoop loop;
        // EndDialog finds the running loop through this pointer. It refers to a local object, so
        // it must be cleared before this block is left.
        m_pLoop = &loop;
        m_pWidget->setWindowModality(Qt::ApplicationModal);
        m_dwStyle |= WS_VISIBLE;
        m_pWidget->show();
        m_pWidget->raise();
        m_pWidget->activateWindow();
        // EndDialog may already have been called, from OnInitDialog or while the window was being
        // shown. QEventLoop::quit has no effect on a loop that is not running yet, so without this
        // test exec would wait for an end that has already happened.
        if (!m_bEnded)
            loop.exec();
        m_pLoop = nullptr;
    }
    // Taken before DestroyWindow, whose handlers could still change the member.
    int result = m_nResult;
    if (m_pWidget)
        DestroyWindow();
    m_bModal = false;
    if (keyboard)
        keyboard->Restore();
    return result;
}

// Records the result, stops DoModal's loop and hides the window, but does not destroy it. DoModal
// does that once its loop returns, so handlers still on the stack keep a living widget. A dialog
// opened with Create is only hidden here, and its owner has to destroy it.
void CDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    m_bEnded = true;
    if (m_pLoop)
        static_cast<QEventLoop*>(m_pLoop)->quit();
    if (m_pWidget)
        m_pWidget->hide();
}

// Loads the members into the controls, which is also when DDX_Control first attaches control
// members. An override should therefore call this before it uses such members. TRUE lets
// BuildFromTemplate place the focus; FALSE says the handler has placed it itself.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

// A refused value leaves the dialog open, with the focus where CDataExchange::Fail put it. An
// override that calls EndDialog directly skips this validation.
void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // The close box is the Cancel button.
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    return vlm::ExchangeData(this, bSaveAndValidate);
}

// Turns the exception thrown by Fail or DDX_Control into FALSE. The exception leaves
// DoDataExchange at the failing call, so when saving, the members before it already hold their new
// values and the ones after it keep the old. Also FALSE when there is no window.
BOOL vlm::ExchangeData(CWnd* wnd, BOOL bSaveAndValidate)
{
    if (!wnd || !wnd->GetSafeHwnd())
        return FALSE;
    vlm::NotifySuppressor quiet(wnd);
    CDataExchange dx(wnd, bSaveAndValidate);
    try {
        wnd->DoDataExchange(&dx);
    } catch (const ExchangeFailed&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL CDialog::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!hdr)
        return FALSE;
    // The current notification is shared state that handlers read while OnCmdMsg runs. A handler
    // can cause another notification before it returns, so the outer one is saved and put back
    // rather than cleared.
    vlm::NotifyState saved = vlm::CurrentNotify();
    vlm::CurrentNotify() = {hdr, pResult};
    BOOL done = OnCmdMsg(UINT(hdr->idFrom), int(hdr->code), nullptr, nullptr);
    vlm::CurrentNotify() = saved;
    return done;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NOTIFY sent by code (an in-place editor telling its list's parent)
    // reaches the notification entries like a control's own notification.
    if (message == WM_NOTIFY && lParam) {
        LRESULT r = 0;
        // The message map has the first say; only a WM_NOTIFY it leaves unhandled goes on to
        // OnNotify, whose handlers write their answer into r.
        if (DispatchMapMessage(message, wParam, lParam, &r))
            return r;
        OnNotify(wParam, lParam, &r);
        return r;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

namespace {
bool WantsAllKeys(CWnd* w)
{
    return w && (w->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS);
}
} // namespace

BOOL CDialog::OnHelpKey()
{
    CWinApp* app = AfxGetApp();
    return app && app->ShowDialogHelp(this, HelpId());
}

// Gives F1, Escape and Enter their dialog meaning before the focused control sees them. TRUE means
// the key is used up; FALSE lets it go on to the control. Other keys pass through untouched.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !m_pWidget)
        return FALSE;
    // Only keys meant for this dialog (its own controls, not a child dialog's).
    CWnd* target = CWnd::FromHandle(pMsg->hwnd);
    if (target && target != this) {
        // Climbs from the control towards this dialog. A dialog with WS_CHILD on the way is passed
        // over, so keys typed in an embedded page still work for the dialog around it; another
        // top-level dialog on the way means the key belongs there.
        for (CWnd* p = target->GetParent(); p; p = p->GetParent()) {
            if (p == this)
                break;
            if (dynamic_cast<CDialog*>(p) && !(p->GetStyle() & WS_CHILD))
                return FALSE;
        }
    }
    UINT vk = UINT(pMsg->wParam);
    if (vk == VK_F1)
        return OnHelpKey();
    if (vk == VK_ESCAPE) {
        if (WantsAllKeys(target))
            return FALSE;
        // With its list dropped down, a combo box needs Escape to close the list; taking the key
        // here would close the whole dialog instead. Enter has the same exception below.
        if (auto* c = target ? qobject_cast<QComboBox*>(target->GetWidget()) : nullptr; c && c->view() && c->view()->isVisible())
            return FALSE;
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    if (vk == VK_RETURN) {
        if (WantsAllKeys(target))
            return FALSE;
        QWidget* tw = target ? target->GetWidget() : nullptr;
        if (qobject_cast<QPlainTextEdit*>(tw) && (target->GetStyle() & ES_WANTRETURN))
            return FALSE;
        if (auto* c = qobject_cast<QComboBox*>(tw); c && c->view() && c->view()->isVisible())
            return FALSE;
        // A focused push button is pressed; otherwise the default button.
        if (auto* b = qobject_cast<QPushButton*>(tw); b && b->isEnabled()) {
            b->click();
            return TRUE;
        }
        UINT id = LOWORD(GetDefID());
        if (id == 0)
            id = IDOK;
        CWnd* btn = GetDlgItem(int(id));
        // A disabled default button uses up the key with no action, so Enter cannot get past a
        // button the dialog has switched off.
        if (btn && !btn->IsWindowEnabled())
            return TRUE;
        // Clicking the button takes the same path as the mouse. The command is sent directly only
        // when the id has no button, as with a dialog that handles IDOK without showing one.
        if (btn && qobject_cast<QAbstractButton*>(btn->GetWidget()))
            static_cast<QAbstractButton*>(btn->GetWidget())->click();
        else
            SendMessage(WM_COMMAND, MAKEWPARAM(int(id), BN_CLICKED), 0);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------- navigation

namespace {
// Collects the controls in the order of Qt's child list, which is the creation order, here the
// template's, until a widget is raised or lowered. Tab and group navigation both rest on this
// order. Child widgets without the control property, such as helpers Qt adds, are left out.
std::vector<CWnd*> DialogControls(const CWnd* dlg)
{
    std::vector<CWnd*> out;
    QWidget* w = dlg->GetChildParentWidget();
    if (!w)
        return out;
    for (QObject* o : w->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (c && c->property(vlm::kCtlClassProperty).isValid())
            if (CWnd* cw = vlm::OwnCWnd(c))
                out.push_back(cw);
    }
    return out;
}

bool TakesTab(CWnd* c)
{
    QWidget* w = c->GetWidget();
    return w && w->isVisible() && w->isEnabled() && (c->GetStyle() & WS_TABSTOP) && w->focusPolicy() != Qt::NoFocus;
}
} // namespace

// Steps through the controls from pWndCtl with wrap-around. Null or an unknown control starts
// outside the list, so the search begins at the first control, or at the last when going back.
CWnd* CDialog::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    std::vector<CWnd*> all = DialogControls(this);
    if (all.empty())
        return nullptr;
    int n = int(all.size());
    int start = -1;
    for (int i = 0; i < n; ++i)
        if (all[std::size_t(i)] == pWndCtl)
            start = i;
    for (int k = 1; k <= n; ++k) {
        // Adding multiples of n keeps the remainder from going negative. With 4 controls, forward
        // from 3 gives (3 + 1 + 4) % 4 = 0, and back from 0 gives (0 - 1 + 8) % 4 = 3. The last
        // round, k = n, comes back to the starting control, so a lone tab stop finds itself.
        int i = bPrevious ? ((start < 0 ? n : start) - k + 2 * n) % n : (start + k + n) % n;
        if (TakesTab(all[std::size_t(i)]))
            return all[std::size_t(i)];
    }
    return nullptr;
}

// Moves within the group around pWndCtl, as the arrow keys do among radio buttons. WS_TABSTOP
// plays no part here, unlike in GetNextDlgTabItem. A control that is not in this dialog gives
// null; a group with nothing usable gives pWndCtl back.
CWnd* CDialog::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    std::vector<CWnd*> all = DialogControls(this);
    auto it = std::find(all.begin(), all.end(), pWndCtl);
    if (it == all.end())
        return nullptr;
    std::size_t i = std::size_t(it - all.begin());
    std::size_t first = i, last = i;
    // The control that carries WS_GROUP opens its group, so the search back stops on it, while the
    // search forward stops just before the next one.
    while (first > 0 && !(all[first]->GetStyle() & WS_GROUP))
        --first;
    while (last + 1 < all.size() && !(all[last + 1]->GetStyle() & WS_GROUP))
        ++last;
    std::size_t n = last - first + 1;
    for (std::size_t k = 1; k <= n; ++k) {
        // Works on offsets inside the group. For a group at 2 to 4, forward from 4 gives 2 + (2 +
        // 1) % 3 = 2, and back from 2 gives 2 + (0 + 3 - 1) % 3 = 4.
        std::size_t j = first + (bPrevious ? (i - first + n - k) % n : (i - first + k) % n);
        QWidget* w = all[j]->GetWidget();
        if (w && w->isVisible() && w->isEnabled())
            return all[j];
    }
    return pWndCtl;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl || !pWndCtrl->GetWidget())
        return;
    pWndCtrl->SetFocus();
    // An edit that takes the focus this way has all its text selected.
    if (auto* e = qobject_cast<QLineEdit*>(pWndCtrl->GetWidget()))
        e->selectAll();
}

void CDialog::NextDlgCtrl() const
{
    // When the focus is not on one of this dialog's controls, this goes to the first tab stop.
    // Without a tab stop nothing happens.
    if (CWnd* n = GetNextDlgTabItem(CWnd::GetFocus()))
        const_cast<CDialog*>(this)->GotoDlgCtrl(n);
}

void CDialog::PrevDlgCtrl() const
{
    if (CWnd* n = GetNextDlgTabItem(CWnd::GetFocus(), TRUE))
        const_cast<CDialog*>(this)->GotoDlgCtrl(n);
}

// Takes the default mark off the old button before setting the new one, so that two buttons do not
// carry it at once. The id is kept even when no push button has it; Enter then sends it as a
// command.
void CDialog::SetDefID(UINT nID)
{
    if (CWnd* old = GetDlgItem(int(m_nDefId)))
        if (auto* b = qobject_cast<QPushButton*>(old->GetWidget()))
            b->setDefault(false);
    m_nDefId = nID;
    if (CWnd* now = GetDlgItem(int(nID)))
        if (auto* b = qobject_cast<QPushButton*>(now->GetWidget()))
            b->setDefault(true);
}

// The id is in the low word, so callers take LOWORD as PreTranslateMessage does. Zero means there
// is no default button.
DWORD CDialog::GetDefID() const
{
    return m_nDefId ? MAKELONG(m_nDefId, 0x534B) : 0;
}

// Converts dialog units to pixels in place, dropping fractions. With base units 6 and 13, a size
// of 50 by 14 becomes 50 * 6 / 4 = 75 by 14 * 13 / 8 = 22. The base units come from
// BuildFromTemplate. All four edges are converted by themselves, so rectangles that share an edge
// in units still share it in pixels.
void CDialog::MapDialogRect(LPRECT r) const
{
    if (!r)
        return;
    r->left = r->left * m_baseX / 4;
    r->right = r->right * m_baseX / 4;
    r->top = r->top * m_baseY / 8;
    r->bottom = r->bottom * m_baseY / 8;
}

void CDialog::CheckRadioButton(int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        if (CWnd* c = GetDlgItem(id))
            if (auto* b = qobject_cast<QAbstractButton*>(c->GetWidget())) {
                bool was = b->autoExclusive();
                // Qt does not let the checked button of an auto-exclusive group be unchecked, so
                // exclusivity is off while each state is set and then put back. This also lets a
                // check value outside the range clear all the buttons.
                b->setAutoExclusive(false);
                b->setChecked(id == check);
                b->setAutoExclusive(was);
            }
}

// Gives the first checked id in the range, or 0 when none is checked, so 0 cannot serve as the id
// of a button in the group.
int CDialog::GetCheckedRadioButton(int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

void CDialog::CheckDlgButton(int id, UINT n)
{
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id)))
        b->SetCheck(int(n));
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    return b ? UINT(b->GetCheck()) : 0;
}

LRESULT CDialog::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* c = GetDlgItem(nID);
    return c ? c->SendMessage(message, wParam, lParam) : 0;
}

BOOL CDialog::GetDlgItemEnabled(int nID) const
{
    CWnd* c = GetDlgItem(nID);
    return c && c->IsWindowEnabled();
}

void CDialog::EnableDlgItem(int nID, BOOL b)
{
    if (CWnd* c = GetDlgItem(nID))
        c->EnableWindow(b);
}

void CDialog::ShowDlgItem(int nID, int nCmdShow)
{
    if (CWnd* c = GetDlgItem(nID))
        c->ShowWindow(nCmdShow);
}

// ---------------------------------------------------------------- data exchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

// Remembers the id for Fail even when the control does not exist; the caller has to cope with the
// null. Each exchange begins here or in PrepareEditCtrl, otherwise a failure would send the focus
// to the control of an earlier field.
CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    m_idLastControl = UINT(nIDC);
    m_bEditLastControl = FALSE;
    return c;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC)
{
    CWnd* c = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it. It makes Fail select the whole text, so that typing
    // replaces the refused value.
    m_bEditLastControl = TRUE;
    return c;
}

// Does not return: it throws, and ExchangeData catches. Focus moves only while saving, since a
// failure while loading is not the user's input.
void CDataExchange::Fail()
{
    if (!m_bSaveAndValidate)
        throw ExchangeFailed{};
    if (CWnd* c = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(int(m_idLastControl)) : nullptr) {
        c->SetFocus();
        if (m_bEditLastControl)
            if (auto* e = qobject_cast<QLineEdit*>(c->GetWidget()))
                e->selectAll();
    }
    throw ExchangeFailed{};
}

namespace {

// The message comes first, so the focus is set after the box has closed. Fail throws, so callers
// rely on nothing after this call being run, such as the assignment of a value that did not parse.
void FailWith(CDataExchange* pDX, const CString& text)
{
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// The texts the class library shows for values it cannot take.
const char* const kEnterInteger = "Please enter an integer.";
const char* const kEnterPositive = "Please enter a positive integer.";
const char* const kEnterNumber = "Please enter a number.";

// Sets a control's text only when it differs, so a field does not flicker or
// lose its caret and selection for an unchanged value.
void SetTextIfChanged(CWnd* c, const CString& text)
{
    if (!c)
        return;
    CString cur;
    c->GetWindowText(cur);
    if (cur != text)
        c->SetWindowText(text);
}

// A missing control reads as empty text, which the numeric exchanges refuse just like an empty
// field.
CString ControlText(CWnd* c)
{
    CString s;
    if (c)
        c->GetWindowText(s);
    return s;
}

// Whole-text number parsing: leading and trailing blanks are allowed, anything
// else that is not part of the number refuses it.
bool ParseLong(const CString& text, bool allowSign, long long& out)
{
    std::string s = text.GetString();
    std::size_t a = s.find_first_not_of(" \t");
    std::size_t b = s.find_last_not_of(" \t");
    if (a == std::string::npos)
        return false;
    s = s.substr(a, b - a + 1);
    if (!allowSign && (s[0] == '-' || s[0] == '+'))
        return false;
    // strtoll reports overflow through errno but does not clear it, so an old error would
    // otherwise refuse a good number. The end pointer must reach the end of the text: "12" passes,
    // "12a" does not. The caller's value is written only on success.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || !end || *end || end == s.c_str())
        return false;
    out = v;
    return true;
}

bool ParseDouble(const CString& text, double& out)
{
    std::string s = text.GetString();
    std::size_t a = s.find_first_not_of(" \t");
    std::size_t b = s.find_last_not_of(" \t");
    if (a == std::string::npos)
        return false;
    s = s.substr(a, b - a + 1);
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod also accepts words such as "inf" and "nan", which isfinite turns away; a value too
    // large, such as 1e999, sets ERANGE.
    if (errno == ERANGE || !end || *end || end == s.c_str() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

// Parses in long long and checks the limits of T before narrowing, so 300 for a BYTE is refused
// instead of being stored as 44. The limits of T must themselves fit in long long, which rules out
// an unsigned 64-bit type. On refusal the member keeps its old value.
template <typename T>
void ExchangeInteger(CDataExchange* pDX, int nIDC, T& value, bool isSigned)
{
    CWnd* c = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        if (!ParseLong(ControlText(c), isSigned, v) || v < (long long)std::numeric_limits<T>::min() ||
            v > (long long)std::numeric_limits<T>::max())
            FailWith(pDX, isSigned ? kEnterInteger : kEnterPositive);
        value = T(v);
    } else {
        CString s;
        if (isSigned)
            s.Format("%lld", (long long)value);
        else
            s.Format("%llu", (unsigned long long)value);
        SetTextIfChanged(c, s);
    }
}

// Fills the two places of a message: with 1 and 100, "between %1 and %2" becomes "between 1 and
// 100". A text that has only %1 can be given an empty second value.
CString RangeText(const char* format, const CString& lo, const CString& hi)
{
    CString s(format);
    s.Replace("%1", lo);
    s.Replace("%2", hi);
    return s;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* c = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(c);
    else
        SetTextIfChanged(c, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeInteger(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeInteger(pDX, nIDC, value, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeInteger(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { ExchangeInteger(pDX, nIDC, value, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { ExchangeInteger(pDX, nIDC, value, true); }

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    CWnd* c = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        // The limit is checked while the value is still a double, because converting one beyond
        // FLT_MAX to float is undefined.
        if (!ParseDouble(ControlText(c), v) || std::fabs(v) > FLT_MAX)
            FailWith(pDX, kEnterNumber);
        value = float(v);
    } else {
        CString s;
        // FLT_DIG digits are those a float holds reliably: 0.1f shows as 0.1 and not as the longer
        // digits its widened value has. The double version below does the same with DBL_DIG.
        s.Format("%.*g", FLT_DIG, double(value));
        SetTextIfChanged(c, s);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    CWnd* c = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        if (!ParseDouble(ControlText(c), v))
            FailWith(pDX, kEnterNumber);
        value = v;
    } else {
        CString s;
        s.Format("%.*g", DBL_DIG, value);
        SetTextIfChanged(c, s);
    }
}

// While loading, a selection that already matches is left alone, but a negative index is passed on
// even then. While saving, a box without a selection gives a negative index. Without a combo box
// of this id the member stays as it was.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!c)
        return;
    if (pDX->m_bSaveAndValidate)
        index = c->GetCurSel();
    else if (c->GetCurSel() != index || index < 0)
        c->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    auto* c = dynamic_cast<CComboBox*>(pDX->PrepareCtrl(nIDC));
    if (!c)
        return;
    auto* q = qobject_cast<QComboBox*>(c->GetWidget());
    if (pDX->m_bSaveAndValidate) {
        c->GetWindowText(value);
    } else if (q && q->isEditable()) {
        // A drop-down shows the text and selects the item it starts.
        int i = c->FindString(-1, value);
        if (i >= 0 && c->GetCurSel() != i)
            c->SetCurSel(i);
        // Must follow the selection, which puts the item's own text into the edit. For the value
        // "10" and an item "100", FindString matches the beginning and selects "100"; this line
        // then brings back "10".
        SetTextIfChanged(c, value);
    } else {
        // Empty text is a beginning of every item, so it is turned into no selection here instead
        // of being searched for.
        int i = value.IsEmpty() ? -1 : c->FindString(-1, value);
        if (c->GetCurSel() != i)
            c->SetCurSel(i);
    }
}

// Exchanges the position of the checked button within its group, counted from 0: with the second
// of three checked, value is 1. None checked saves -1, and loading -1 clears the group. nIDC must
// name the first button, since counting starts there and follows the order of the parent's
// children.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* first = pDX->PrepareCtrl(nIDC);
    if (!first || !first->GetWidget())
        return;
    // The group: this button and the radio buttons after it up to the next WS_GROUP.
    std::vector<CButton*> group;
    QWidget* parent = first->GetWidget()->parentWidget();
    bool in = false;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->property(vlm::kCtlClassProperty).isValid())
            continue;
        if (w == first->GetWidget())
            in = true;
        else if (in && (vlm::ControlStyle(w) & WS_GROUP))
            break;
        if (in)
            if (auto* b = dynamic_cast<CButton*>(vlm::OwnCWnd(w)); b && (b->GetStyle() & (BS_RADIOBUTTON | BS_AUTORADIOBUTTON)))
                group.push_back(b);
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->GetCheck() == BST_CHECKED)
                value = int(i);
    } else {
        for (std::size_t i = 0; i < group.size(); ++i)
            group[i]->SetCheck(int(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* b = dynamic_cast<CButton*>(pDX->PrepareCtrl(nIDC));
    if (!b)
        return;
    // A check state is 0, 1 or 2, where 2 is the undetermined state of a three-state box; a member
    // outside that range shows as unchecked.
    if (pDX->m_bSaveAndValidate)
        value = b->GetCheck();
    else
        b->SetCheck(value < 0 || value > 2 ? BST_UNCHECKED : value);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    auto* s = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
    if (!s)
        return;
    if (pDX->m_bSaveAndValidate)
        value = s->GetPos();
    else
        s->SetPos(value);
}

// Ties a control member to the window of the control, in either direction of the exchange.
// DoDataExchange runs many times, so a member that is already attached returns at once and the
// work is done only on the first pass.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd())
        return;
    CWnd* c = pDX->PrepareCtrl(nIDC);
    auto* ctl = dynamic_cast<CCtrlWnd*>(&rControl);
    if (!c || !ctl || !ctl->SubclassWindow(c->GetSafeHwnd()))
        throw ExchangeFailed{}; // a template without the control is a program error
}

namespace {
// Refuses a value outside [minVal, maxVal] while saving, with the message
// `format` showing both limits as `fmt` writes them.
template <typename T, typename Shown>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, const char* fmt, Shown (*show)(T),
    const char* format, int precision = -1)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString lo, hi;
    // A format such as "%.*g" takes the precision as an extra argument before the value, while
    // "%d" must not be given one; precision -1 tells the two apart.
    if (precision >= 0) {
        lo.Format(fmt, precision, show(minVal));
        hi.Format(fmt, precision, show(maxVal));
    } else {
        lo.Format(fmt, show(minVal));
        hi.Format(fmt, show(maxVal));
    }
    FailWith(pDX, RangeText(format, lo, hi));
}
template <typename T>
T Same(T v) { return v; }
double Widen(float v) { return double(v); }
} // namespace

// Call it right after the DDX call of the same field, because Fail goes to the control prepared
// last. The member already holds the new value by then: with limits 1 and 100, an entry of 150 is
// stored and then refused, and UpdateData returns FALSE.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%d", Same<int>, "Please enter an integer between %1 and %2.");
}

void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal)
{
    CheckRange(pDX, value, minVal, maxVal, "%.*g", Widen, "Please enter a number between %1 and %2.", FLT_DIG);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // On the way in the edit learns its limit.
        if (CWnd* c = pDX->m_pDlgWnd->GetDlgItem(int(pDX->m_idLastControl)))
            if (auto* e = dynamic_cast<CEdit*>(c))
                e->SetLimitText(UINT(nChars));
        return;
    }
    // The limit set on the edit holds back typing; this check while saving also covers text that
    // came into the control another way.
    if (value.GetLength() <= nChars)
        return;
    CString n;
    n.Format("%d", nChars);
    FailWith(pDX, RangeText("Please enter no more than %1 characters.", n, CString()));
}

// ---------------------------------------------------------------- test helpers

namespace vlm {

// Presses the button through Qt's click, so its handlers have run when this returns and may have
// closed the dialog. FALSE means there was no enabled button to press, which DoModal uses to send
// the command itself.
BOOL ClickDlgButton(CWnd* dialog, UINT id)
{
    CWnd* c = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
    auto* b = c ? qobject_cast<QAbstractButton*>(c->GetWidget()) : nullptr;
    if (!b || !b->isEnabled())
        return FALSE;
    b->click();
    return TRUE;
}

// Replaces the whole text of an edit, a multi-line edit or an editable combo box; null counts as
// empty text. Other controls give FALSE. The CLineEditWnd case comes first because such a control
// also has a QLineEdit and would otherwise miss its own key handling.
BOOL TypeDlgItemText(CWnd* dialog, UINT id, const char* text)
{
    CWnd* c = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
    QWidget* w = c ? c->GetWidget() : nullptr;
    if (auto* line = dynamic_cast<CLineEditWnd*>(c); line && qobject_cast<QLineEdit*>(w)) {
        // Key by key through the control's own handling, as typed.
        constexpr UINT kBackspace = 0x08;
        // With everything selected, the first character replaces the old text. Empty input has no
        // such character, so a backspace removes the selection instead.
        line->SetSel(0, -1);
        if (!text || !*text)
            line->OnChar(kBackspace, 1, 0); // nothing typed: the text goes
        // A key handler may close the control, so the widget is checked again before each
        // character.
        for (const char* p = text ? text : ""; *p && line->GetWidget(); ++p)
            line->OnChar(static_cast<unsigned char>(*p), 1, 0);
        return TRUE;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->selectAll();
        e->insert(ToQString(text ? text : ""));
        return TRUE;
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->selectAll();
        t->insertPlainText(ToQString(text ? text : ""));
        return TRUE;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) {
        cb->lineEdit()->selectAll();
        cb->lineEdit()->insert(ToQString(text ? text : ""));
        emit cb->lineEdit()->textEdited(cb->lineEdit()->text());
        return TRUE;
    }
    return FALSE;
}

} // namespace vlm
