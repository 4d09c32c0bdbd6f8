#include "platform/gui/bars.h"
#include "platform/gui/cursor.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/iconthemecache.h"
#include "platform/core/resourcelib.h"
#include "platform/gui/wndimpl.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

#include <algorithm>
#include <functional>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

CString AfxCommandToolTip(UINT nID)
{
    CString s;
    if (!s.LoadString(nID))
        return CString();
    int nl = s.Find('\n');
    return nl >= 0 ? s.Mid(nl + 1) : CString();
}

CString AfxCommandPrompt(UINT nID)
{
    CString s;
    if (!s.LoadString(nID))
        return CString();
    int nl = s.Find('\n');
    return nl >= 0 ? s.Left(nl) : s;
}

// ---------------------------------------------------------------- CControlBar

CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    m_dwBarStyle = dwStyle;
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle;
    if (auto* tb = qobject_cast<QToolBar*>(m_pWidget)) {
        Qt::ToolBarAreas areas;
        if (dwDockStyle & CBRS_ALIGN_TOP)
            areas |= Qt::TopToolBarArea;
        if (dwDockStyle & CBRS_ALIGN_BOTTOM)
            areas |= Qt::BottomToolBarArea;
        if (dwDockStyle & CBRS_ALIGN_LEFT)
            areas |= Qt::LeftToolBarArea;
        if (dwDockStyle & CBRS_ALIGN_RIGHT)
            areas |= Qt::RightToolBarArea;
        tb->setAllowedAreas(areas);
        tb->setMovable(dwDockStyle != 0);
    }
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return m_pDockSite;
}

void CControlBar::OnDestroy()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
}

// ---------------------------------------------------------------- CToolBar

namespace {
// The Qt bar of a CToolBar: a bar measured before its buttons are made has
// them made first, so that every layout sees the bar's true size.
class ButtonBar : public QToolBar {
public:
    ButtonBar(QWidget* parent, std::function<void()> makeWaitingButtons)
        : QToolBar(parent), m_makeWaitingButtons(std::move(makeWaitingButtons))
    {
    }
    // The CToolBar going before its bar leaves no one to ask.
    void Orphan() { m_makeWaitingButtons = nullptr; }
    QSize sizeHint() const override
    {
        if (m_makeWaitingButtons)
            m_makeWaitingButtons();
        return QToolBar::sizeHint();
    }
    QSize minimumSizeHint() const override
    {
        if (m_makeWaitingButtons)
            m_makeWaitingButtons();
        return QToolBar::minimumSizeHint();
    }

private:
    std::function<void()> m_makeWaitingButtons;
};

// Tool-bar buttons send their commands to the bar's frame.
void ConnectButton(QAction* a, CToolBar* bar)
{
    std::uint64_t serial = bar->Serial();
    QObject::connect(a, &QAction::triggered, a, [a, bar, serial]() {
        if (!vlm::IsLiveWindow(bar, serial))
            return;
        CWnd* target = bar->GetOwner();
        if (bar->m_pDockSite)
            target = bar->m_pDockSite;
        if (target)
            target->SendMessage(WM_COMMAND, MAKEWPARAM(a->data().toUInt(), 0), 0);
    });
}
} // namespace

CToolBar::CToolBar() = default;

CToolBar::~CToolBar()
{
    if (auto* bar = dynamic_cast<ButtonBar*>(Bar()))
        bar->Orphan();
    ClearImages();
}

void CToolBar::ClearImages()
{
    for (QImage* i : m_images)
        delete i;
    m_images.clear();
}

QToolBar* CToolBar::Bar() const
{
    return qobject_cast<QToolBar*>(m_pWidget);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    if (m_pWidget || !pParentWnd)
        return FALSE;
    auto* frame = pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pParentWnd) : nullptr;
    QMainWindow* mw = frame ? frame->MainWindow() : nullptr;
    auto* tb = new ButtonBar(mw ? static_cast<QWidget*>(mw) : pParentWnd->GetChildParentWidget(),
                             [this] { EnsureButtons(); });
    tb->setMovable((dwStyle & CBRS_GRIPPER) != 0);
    tb->setFloatable(false);
    tb->setIconSize(QSize(16, 15));
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    (void)dwCtrlStyle;
    InitWidget(tb, tb, nID, dwStyle);
    m_bOwnsWidget = true;
    m_dwBarStyle = dwStyle & CBRS_ALL;
    m_pDockSite = frame;
    SetOwner(pParentWnd);
    if (frame) {
        frame->AddControlBar(this);
        Qt::ToolBarArea area = (dwStyle & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea
                               : (dwStyle & CBRS_ALIGN_LEFT) ? Qt::LeftToolBarArea
                               : (dwStyle & CBRS_ALIGN_RIGHT) ? Qt::RightToolBarArea
                                                              : Qt::TopToolBarArea;
        if (mw) {
            // Each bar docks in a row of its own, as bars do by default.
            bool hasBars = false;
            for (QToolBar* other : mw->findChildren<QToolBar*>())
                if (other != tb && mw->toolBarArea(other) == area)
                    hasBars = true;
            if (hasBars)
                mw->addToolBarBreak(area);
            mw->addToolBar(area, tb);
        }
    }
    tb->setVisible((dwStyle & WS_VISIBLE) != 0);
    CREATESTRUCT cs;
    cs.style = LONG(dwStyle);
    if (OnCreate(&cs) == -1)
        return FALSE;
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    auto lib = vlm::CurrentResourceLibrary();
    const vlm::ToolbarTemplate* t = lib ? lib->Toolbar(nIDResource) : nullptr;
    if (!t || !Bar())
        return FALSE;
    m_sizeImage = SIZE{t->buttonWidth, t->buttonHeight};
    m_sizeButton = SIZE{t->buttonWidth + 7, t->buttonHeight + 7};
    // The pictures first, so that each button is made with its own.
    if (t->bitmapId && !LoadBitmap(t->bitmapId))
        return FALSE;
    return SetButtons(t->commands.data(), int(t->commands.size()));
}

BOOL CToolBar::LoadToolBar(const char* name)
{
    return IS_INTRESOURCE(name) ? LoadToolBar(UINT(reinterpret_cast<std::uintptr_t>(name))) : FALSE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    auto lib = vlm::CurrentResourceLibrary();
    const vlm::Picture* pic = lib ? lib->Bitmap(nIDResource) : nullptr;
    if (!pic)
        return FALSE;
    if (m_bButtonsWaiting || m_buttons.empty()) {
        // Buttons yet to be made decode the strip when they are.
        ClearImages();
        m_nWaitingBitmap = nIDResource;
        return TRUE;
    }
    if (!DecodeStrip(*pic))
        return FALSE;
    for (Button& b : m_buttons)
        if (b.action && !(b.style & TBBS_SEPARATOR))
            b.action->setIcon(ButtonIcon(b));
    return TRUE;
}

bool CToolBar::DecodeStrip(const vlm::Picture& pic)
{
    m_nWaitingBitmap = 0;
    QImage strip;
    if (!vlm::DecodePicture(pic.Data(), strip))
        return false;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    // Light grey (the button face of the pictures) is transparent.
    for (int y = 0; y < strip.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xC0C0C0u)
                line[x] = 0;
    }
    ClearImages();
    int w = m_sizeImage.cx > 0 ? m_sizeImage.cx : 16;
    for (int x = 0; x + w <= strip.width(); x += w)
        m_images.push_back(new QImage(strip.copy(x, 0, w, std::min(strip.height(), int(m_sizeImage.cy)))));
    if (Bar())
        Bar()->setIconSize(QSize(m_sizeImage.cx, m_sizeImage.cy));
    return true;
}

BOOL CToolBar::SetButtons(const UINT* ids, int n)
{
    if (!Bar())
        return FALSE;
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < n; ++i) {
        Button b;
        b.id = ids ? ids[i] : 0;
        b.style = b.id == 0 ? TBBS_SEPARATOR : TBBS_BUTTON;
        b.image = b.id == 0 ? -1 : image++;
        m_buttons.push_back(b);
    }
    Rebuild();
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (Bar())
        Bar()->setIconSize(QSize(sizeImage.cx, sizeImage.cy));
}

void CToolBar::Rebuild()
{
    QToolBar* tb = Bar();
    if (!tb)
        return;
    if (tb->isVisible()) {
        BuildButtons();
        return;
    }
    // Made when the bar is first shown or measured, or a button is asked for.
    DropButtons();
    m_bButtonsWaiting = true;
}

void CToolBar::DropButtons()
{
    for (Button& b : m_buttons) {
        // A button that stays keeps its state for its next widget.
        if (b.action && !(b.style & TBBS_SEPARATOR))
            b.state = ButtonState{b.action->isEnabled(), b.action->isCheckable(), b.action->isChecked()};
        b.action = nullptr;
    }
    Bar()->clear();
}

void CToolBar::EnsureButtons() const
{
    if (m_bButtonsWaiting)
        const_cast<CToolBar*>(this)->BuildButtons();
}

bool CToolBar::HandleQtEvent(QObject* obj, QEvent* e)
{
    // Shown for the first time since its buttons changed: they are made
    // before the bar is laid out.
    if (e->type() == QEvent::Show && obj == m_pWidget)
        EnsureButtons();
    return CControlBar::HandleQtEvent(obj, e);
}

void CToolBar::BuildButtons()
{
    QToolBar* tb = Bar();
    if (!tb)
        return;
    m_bButtonsWaiting = false;
    if (m_nWaitingBitmap) {
        auto lib = vlm::CurrentResourceLibrary();
        if (const vlm::Picture* pic = lib ? lib->Bitmap(m_nWaitingBitmap) : nullptr)
            DecodeStrip(*pic);
        m_nWaitingBitmap = 0;
    }
    DropButtons();
    tb->setIconSize(QSize(m_sizeImage.cx, m_sizeImage.cy));
    for (Button& b : m_buttons) {
        if (b.style & TBBS_SEPARATOR) {
            b.action = tb->addSeparator();
            continue;
        }
        auto* a = new QAction(tb);
        a->setData(QVariant::fromValue<uint>(b.id));
        a->setIcon(ButtonIcon(b));
        CString tip = AfxCommandToolTip(b.id);
        CString prompt = AfxCommandPrompt(b.id);
        a->setText(vlm::ToQString(tip.IsEmpty() ? prompt : tip));
        a->setToolTip(vlm::ToQString(tip));
        a->setStatusTip(vlm::ToQString(prompt));
        a->setCheckable((b.style & TBBS_CHECKBOX) || b.state.checkable);
        a->setChecked(b.state.checked);
        a->setEnabled(b.state.enabled);
        ConnectButton(a, this);
        tb->addAction(a);
        b.action = a;
    }
}

QIcon CToolBar::ButtonIcon(const Button& b) const
{
    QIcon own;
    if (b.image >= 0 && b.image < int(m_images.size()))
        own = QIcon(QPixmap::fromImage(*m_images[std::size_t(b.image)]));
    // Asking Qt reads the whole theme description, which a theme without
    // the icon makes wasted start-up work.
    if (!b.themeIcon.IsEmpty()) {
        const QString name = vlm::ToQString(b.themeIcon);
        if (vlm::IconThemeMayHave(name))
            return QIcon::fromTheme(name, own);
    }
    return own;
}

void CToolBar::SetButtonThemeIcon(int nIndex, const char* themeName)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Button& b = m_buttons[std::size_t(nIndex)];
    b.themeIcon = themeName ? themeName : "";
    // Only the picture changes: the button keeps its place and state.
    if (b.action && !(b.style & TBBS_SEPARATOR))
        b.action->setIcon(ButtonIcon(b));
}

int CToolBar::GetCount() const
{
    return int(m_buttons.size());
}

UINT CToolBar::GetItemID(int i) const
{
    return i >= 0 && i < GetCount() ? m_buttons[std::size_t(i)].id : 0;
}

int CToolBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[std::size_t(i)].id == nID && !(m_buttons[std::size_t(i)].style & TBBS_SEPARATOR))
            return i;
    return -1;
}

QAction* CToolBar::ActionAt(int i) const
{
    EnsureButtons();
    return i >= 0 && i < GetCount() ? m_buttons[std::size_t(i)].action : nullptr;
}

void CToolBar::GetItemRect(int i, LPRECT r) const
{
    if (!r)
        return;
    *r = CRect();
    QAction* a = ActionAt(i);
    if (a && Bar())
        if (QWidget* w = Bar()->widgetForAction(a))
            *r = vlm::FromQRect(w->geometry());
}

UINT CToolBar::GetButtonStyle(int i) const
{
    if (i < 0 || i >= GetCount())
        return 0;
    // A button's enabled and checked states live in its widget's action.
    EnsureButtons();
    const Button& b = m_buttons[std::size_t(i)];
    UINT s = b.style;
    if (b.action && !b.action->isEnabled())
        s |= TBBS_DISABLED;
    if (b.action && b.action->isChecked())
        s |= TBBS_CHECKED;
    return s;
}

void CToolBar::SetButtonStyle(int i, UINT nStyle)
{
    if (i < 0 || i >= GetCount())
        return;
    EnsureButtons();
    Button& b = m_buttons[std::size_t(i)];
    bool kindChanged = (b.style & TBBS_SEPARATOR) != (nStyle & TBBS_SEPARATOR);
    b.style = nStyle & ~(TBBS_DISABLED | TBBS_CHECKED);
    if (kindChanged)
        BuildButtons(); // now: the new button takes the state below
    if (b.action && !(b.style & TBBS_SEPARATOR)) {
        b.action->setEnabled(!(nStyle & TBBS_DISABLED));
        b.action->setCheckable((nStyle & (TBBS_CHECKBOX | TBBS_CHECKED)) != 0);
        b.action->setChecked((nStyle & TBBS_CHECKED) != 0);
    }
}

void CToolBar::GetButtonInfo(int i, UINT& nID, UINT& nStyle, int& iImage) const
{
    nID = GetItemID(i);
    nStyle = GetButtonStyle(i);
    iImage = i >= 0 && i < GetCount() ? m_buttons[std::size_t(i)].image : -1;
}

void CToolBar::SetButtonInfo(int i, UINT nID, UINT nStyle, int iImage)
{
    if (i < 0 || i >= GetCount())
        return;
    Button& b = m_buttons[std::size_t(i)];
    b.id = nID;
    b.style = nStyle & ~(TBBS_DISABLED | TBBS_CHECKED);
    b.image = iImage;
    Rebuild();
}

BOOL CToolBar::SetButtonText(int i, const char* text)
{
    QAction* a = ActionAt(i);
    if (!a)
        return FALSE;
    a->setText(vlm::ToQString(text));
    if (Bar())
        Bar()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return TRUE;
}

namespace {
class CToolCmdUI : public CCmdUI {
public:
    QAction* action = nullptr;
    CToolBar::ButtonState* waiting = nullptr; // a button not made yet
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        if (action)
            action->setEnabled(bOn != 0);
        else if (waiting)
            waiting->enabled = bOn != 0;
    }
    void SetCheck(int nCheck) override
    {
        if (action) {
            action->setCheckable(true);
            action->setChecked(nCheck != 0);
        } else if (waiting) {
            waiting->checkable = true;
            waiting->checked = nCheck != 0;
        }
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(const char*) override {}
};
} // namespace

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        Button& b = m_buttons[std::size_t(i)];
        if (b.style & TBBS_SEPARATOR)
            continue;
        state.m_nIndex = UINT(i);
        state.m_nID = b.id;
        state.action = b.action;
        state.waiting = &b.state;
        const BOOL handled = state.DoUpdate(pTarget, bDisableIfNoHndler);
        // An update handler that only sets the check mark leaves the button
        // as its command decides: one greyed while no document was open (no
        // handler then) comes back when a document handles it.
        if (handled && bDisableIfNoHndler && !state.m_bEnableChanged) {
            AFX_CMDHANDLERINFO info;
            state.Enable(pTarget->OnCmdMsg(b.id, CN_COMMAND, &state, &info));
        }
    }
}

// ---------------------------------------------------------------- CStatusBar

namespace {

// A command's prompt shows in the first pane while the pointer rests on a tool
// bar button (of the frame or of a palette floating beside it) or a menu item
// is highlighted; the frame's window would otherwise show it over every pane.
// The first pane's own text comes back when the pointer leaves. The desktop
// does not always say so (a command that opens a dialog takes the pointer away
// without a leave, a closed menu says nothing), so the prompt also goes as soon
// as the pointer is seen anywhere else in the window, a menu closes, or the
// window is activated again.
class PromptPane : public QObject {
public:
    PromptPane(QStatusBar* bar, CStatusBar* owner) : QObject(bar), m_owner(owner), m_serial(owner->Serial())
    {
        qApp->installEventFilter(this);
    }
    // The status bar goes before its widget: nothing is shown any more.
    void Forget() { m_owner = nullptr; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // The bar is asked afresh each time: while it is being destroyed it
        // still receives events (its children hide) but is no status bar any
        // more, and nothing may be called on it as one.
        switch (e->type()) {
        case QEvent::StatusTip:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Enter:
        case QEvent::Wheel:
        case QEvent::Hide:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate: break;
        default: return false;
        }
        QStatusBar* const bar = qobject_cast<QStatusBar*>(parent());
        if (!bar || !m_owner || !vlm::IsLiveWindow(m_owner, m_serial))
            return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (e->type() == QEvent::StatusTip) {
            if (!w || !Serves(w, bar))
                return false;
            m_owner->ShowPrompt(vlm::FromQString(static_cast<QStatusTipEvent*>(e)->tip()));
            return true;
        }
        if (!m_owner->IsPrompting())
            return false;
        switch (e->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::Enter:
        case QEvent::Wheel:
            if (w && w->window() == bar->window() && !ShowsPrompts(w))
                m_owner->ShowPrompt(CString());
            break;
        case QEvent::Hide:
            if (qobject_cast<QMenu*>(obj))
                m_owner->ShowPrompt(CString());
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (obj == bar->window())
                m_owner->ShowPrompt(CString());
            break;
        default: break;
        }
        return false;
    }

private:
    // The widget may outlive its status bar (destroyed later): the bar is
    // asked for only while it lives.
    CStatusBar* m_owner;
    std::uint64_t m_serial;

    // Tool bars, menus and the menu bar show prompts themselves.
    static bool ShowsPrompts(QWidget* w)
    {
        for (; w; w = w->parentWidget())
            if (qobject_cast<QToolBar*>(w) || qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))
                return true;
        return false;
    }
    // Prompts of the bar's own window and of the tool windows it owns.
    static bool Serves(QWidget* w, QStatusBar* bar)
    {
        QWidget* top = w->window();
        if (top == bar->window())
            return true;
        QWidget* owner = top->parentWidget();
        return owner && owner->window() == bar->window();
    }
};

} // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar()
{
    if (QStatusBar* sb = Bar())
        for (PromptPane* p : sb->findChildren<PromptPane*>(Qt::FindDirectChildrenOnly))
            p->Forget();
}

QStatusBar* CStatusBar::Bar() const
{
    return qobject_cast<QStatusBar*>(m_pWidget);
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    if (m_pWidget || !pParentWnd)
        return FALSE;
    auto* frame = pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pParentWnd) : nullptr;
    QMainWindow* mw = frame ? frame->MainWindow() : nullptr;
    auto* sb = new QStatusBar(mw ? static_cast<QWidget*>(mw) : pParentWnd->GetChildParentWidget());
    sb->setSizeGripEnabled(false);
    m_pPaneBox = new QWidget(sb);
    auto* lay = new QHBoxLayout(m_pPaneBox);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    lay->addStretch(1);
    sb->addWidget(m_pPaneBox, 1);
    InitWidget(sb, sb, nID, dwStyle);
    m_bOwnsWidget = true;
    m_dwBarStyle = dwStyle & CBRS_ALL;
    m_pDockSite = frame;
    if (mw)
        mw->setStatusBar(sb);
    new PromptPane(sb, this);
    if (frame)
        frame->AddControlBar(this);
    sb->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int n)
{
    if (!m_pPaneBox)
        return FALSE;
    for (Pane& p : m_panes)
        delete p.label;
    m_panes.clear();
    auto* lay = static_cast<QHBoxLayout*>(m_pPaneBox->layout());
    for (int i = 0; i < n; ++i) {
        Pane p;
        p.id = ids ? ids[i] : 0;
        if (p.id != ID_SEPARATOR)
            p.text.LoadString(p.id);
        p.label = new QLabel(m_pPaneBox);
        p.label->setFrameShape(QFrame::Panel);
        p.label->setFrameShadow(QFrame::Sunken);
        p.label->setTextFormat(Qt::PlainText);
        QFontMetrics fm(p.label->font());
        p.width = fm.horizontalAdvance(vlm::ToQString(p.text));
        lay->insertWidget(i, p.label);
        m_panes.push_back(p);
        ApplyPane(i);
    }
    return TRUE;
}

void CStatusBar::ApplyPane(int i)
{
    Pane& p = m_panes[std::size_t(i)];
    if (!p.label)
        return;
    const bool prompt = i == 0 && m_bPrompting;
    const QString shown = prompt ? vlm::ToQString(m_prompt) : (p.style & SBPS_DISABLED) ? QString() : vlm::ToQString(p.text);
    p.label->setText(shown);
    auto* lay = static_cast<QHBoxLayout*>(m_pPaneBox->layout());
    int frame = 2 * p.label->frameWidth() + 4;
    if (p.style & SBPS_STRETCH) {
        p.label->setMinimumWidth(0);
        p.label->setMaximumWidth(QWIDGETSIZE_MAX);
        lay->setStretchFactor(p.label, 1);
    } else {
        // A text wider than the pane (a prompt, or a text longer in another
        // language than the one the width was measured on) widens it for as
        // long as it shows.
        const int width = std::max({0, p.width, p.label->fontMetrics().horizontalAdvance(shown)});
        p.label->setFixedWidth(width + frame);
        lay->setStretchFactor(p.label, 0);
    }
    p.label->setFrameShape((p.style & SBPS_NOBORDERS) ? QFrame::NoFrame : QFrame::Panel);
    p.label->setFrameShadow((p.style & SBPS_POPOUT) ? QFrame::Raised : QFrame::Sunken);
}

UINT CStatusBar::GetItemID(int i) const
{
    return i >= 0 && i < GetCount() ? m_panes[std::size_t(i)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nID) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[std::size_t(i)].id == nID)
            return i;
    return -1;
}

void CStatusBar::GetItemRect(int i, LPRECT r) const
{
    if (!r)
        return;
    *r = CRect();
    if (i >= 0 && i < GetCount() && m_panes[std::size_t(i)].label && Bar()) {
        QLabel* l = m_panes[std::size_t(i)].label;
        QPoint tl = l->mapTo(Bar(), QPoint(0, 0));
        *r = CRect(tl.x(), tl.y(), tl.x() + l->width(), tl.y() + l->height());
    }
}

void CStatusBar::SetPaneInfo(int i, UINT nID, UINT nStyle, int cxWidth)
{
    if (i < 0 || i >= GetCount())
        return;
    Pane& p = m_panes[std::size_t(i)];
    // Setting what the pane has already repaints nothing: a frame that sets
    // its panes while it paints would otherwise paint for ever.
    if (p.id == nID && p.style == nStyle && p.width == cxWidth)
        return;
    p.id = nID;
    p.style = nStyle;
    p.width = cxWidth;
    ApplyPane(i);
}

void CStatusBar::GetPaneInfo(int i, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (i < 0 || i >= GetCount()) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& p = m_panes[std::size_t(i)];
    nID = p.id;
    nStyle = p.style;
    cxWidth = p.width;
}

UINT CStatusBar::GetPaneStyle(int i) const
{
    return i >= 0 && i < GetCount() ? m_panes[std::size_t(i)].style : 0;
}

void CStatusBar::SetPaneStyle(int i, UINT nStyle)
{
    if (i < 0 || i >= GetCount() || m_panes[std::size_t(i)].style == nStyle)
        return;
    m_panes[std::size_t(i)].style = nStyle;
    ApplyPane(i);
}

BOOL CStatusBar::SetPaneText(int i, const char* text, BOOL bUpdate)
{
    if (i < 0 || i >= GetCount())
        return FALSE;
    // The same text again changes nothing and repaints nothing.
    const char* shown = text ? text : "";
    if (m_panes[std::size_t(i)].text == shown)
        return TRUE;
    m_panes[std::size_t(i)].text = shown;
    ApplyPane(i);
    if (bUpdate && m_panes[std::size_t(i)].label)
        m_panes[std::size_t(i)].label->update();
    return TRUE;
}

CString CStatusBar::GetPaneText(int i) const
{
    return i >= 0 && i < GetCount() ? m_panes[std::size_t(i)].text : CString();
}

void CStatusBar::ShowPrompt(const CString& prompt)
{
    const bool on = !prompt.IsEmpty();
    if (on == m_bPrompting && prompt == m_prompt)
        return;
    m_bPrompting = on;
    m_prompt = prompt;
    if (GetCount() > 0)
        ApplyPane(0);
}

QLabel* CStatusBar::PaneLabel(int i) const
{
    return i >= 0 && i < GetCount() ? m_panes[std::size_t(i)].label : nullptr;
}

namespace {
class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* bar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        UINT s = bar->GetPaneStyle(int(m_nIndex));
        bar->SetPaneStyle(int(m_nIndex), bOn ? (s & ~SBPS_DISABLED) : (s | SBPS_DISABLED));
    }
    void SetCheck(int nCheck) override
    {
        UINT s = bar->GetPaneStyle(int(m_nIndex));
        bar->SetPaneStyle(int(m_nIndex), nCheck ? (s | SBPS_POPOUT) : (s & ~SBPS_POPOUT));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn); }
    void SetText(const char* t) override { bar->SetPaneText(int(m_nIndex), t); }
};
} // namespace

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    // Panes whose indicator nobody updates keep showing their text.
    CStatusCmdUI state;
    state.bar = this;
    state.m_pOther = this;
    state.m_nIndexMax = UINT(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[std::size_t(i)].id == ID_SEPARATOR)
            continue;
        state.m_nIndex = UINT(i);
        state.m_nID = m_panes[std::size_t(i)].id;
        state.DoUpdate(pTarget, FALSE);
    }
}
