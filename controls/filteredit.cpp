/*
 * Routes the messages of a validating edit to their handlers and carries out the plain editing on
 * whichever surface is in place. The Do... methods go through Dispatch, which records the message
 * in m_cur and runs its handler; PassOn replays the recorded message on the surface. Keys and
 * characters sent by a rule enter by the same Do... methods, nested inside the message being
 * handled. The Base... handlers compare pasted and newly set text with GetConformingText and
 * replace it where it differs.
 */
#include "controls/filteredit.h"

#include "platform/core/winconst.h"
#include "platform/gui/modal.h"

namespace {
// Messages a rule sends to its own edit nest; a rule that kept answering its
// own message with another one would otherwise never end.
constexpr int kMaxNesting = 16;
} // namespace

// ---- CEditRule --------------------------------------------------------------

void CEditRule::HandleKeyDown(UINT, UINT, UINT)
{
    PassToEdit();
}

LRESULT CEditRule::HandlePaste()
{
    return m_pOwner ? m_pOwner->BasePaste() : 0;
}

// Replays the message the owner has recorded as current, not the arguments the rule was called
// with; a rule that wants another key or character processed uses SendKeyDown or SendChar.
LRESULT CEditRule::PassToEdit()
{
    return m_pOwner ? m_pOwner->PassOn() : 0;
}

void CEditRule::RefreshOwner()
{
    if (m_pOwner)
        m_pOwner->ReapplyRules();
}

bool CEditRule::OwnerAcceptsChar(UINT nChar)
{
    return !m_pOwner || m_pOwner->AcceptsChar(nChar);
}

// A rule without an owner (a probe of its settings) sees an empty field.
CString CEditRule::Text() const { return m_pOwner ? m_pOwner->GetText() : CString(); }
void CEditRule::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (m_pOwner)
        m_pOwner->GetSel(start, end);
}
void CEditRule::Select(int start, int end) { if (m_pOwner) m_pOwner->SetSel(start, end); }
void CEditRule::Replace(const CString& text) { if (m_pOwner) m_pOwner->ReplaceSel(text); }
void CEditRule::SetRawText(const CString& text)
{
    // The surface is checked here because this call goes around the owner's own methods, which
    // test for it themselves.
    if (m_pOwner && m_pOwner->GetSurface())
        m_pOwner->GetSurface()->SetRawText(text);
}
void CEditRule::SendKeyDown(UINT nKey) { if (m_pOwner) m_pOwner->DoKeyDown(nKey); }
void CEditRule::SendChar(UINT nChar) { if (m_pOwner) m_pOwner->DoChar(nChar); }
void CEditRule::Beep() { if (m_pOwner) m_pOwner->Beep(); }

// ---- CFilterEdit ------------------------------------------------------------

CFilterEdit::CFilterEdit() = default;
CFilterEdit::~CFilterEdit() = default;

CEditSurface* CFilterEdit::GetSurface() const
{
    if (m_pSurface)
        return m_pSurface;
    return IsWindow() ? const_cast<CWindowSurface*>(&m_windowSurface) : nullptr;
}

// Bytes of one character arrive one per call and wait in m_pendingBytes until it is complete. D6
// then C3 goes on as 0xD6C3; 81 30 81 30 has a digit as second byte, so it waits for the fourth
// and goes on as 0x81308130. A byte below 0x81 goes straight through only while nothing is
// pending, since after a lead byte it can be a trail byte.
void CFilterEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar > 0xFF || (nChar < 0x81 && m_pendingBytes.IsEmpty()) || nChar == 0xFF) {
        m_pendingBytes.Empty();
        DoChar(nChar, nRepCnt, nFlags);
        return;
    }
    // GB18030: a lead byte 81-FE, then one trail byte, or a digit and two more bytes.
    m_pendingBytes += char(nChar);
    const int n = m_pendingBytes.GetLength();
    const unsigned char second = n > 1 ? static_cast<unsigned char>(m_pendingBytes[1]) : 0;
    const bool fourBytes = second >= 0x30 && second <= 0x39;
    if (n == 1 || (fourBytes && n < 4))
        return;
    UINT code = 0;
    for (int i = 0; i < n; ++i)
        code = (code << 8) | static_cast<unsigned char>(m_pendingBytes[i]);
    m_pendingBytes.Empty();
    DoChar(code, nRepCnt, nFlags);
}

void CFilterEdit::OnKillFocus(CWnd* pNewWnd)
{
    CLineEditWnd::OnKillFocus(pNewWnd);
    DoKillFocus();
}

// ---- the window as surface ----------------------------------------------------

CString CFilterEdit::CWindowSurface::GetText() const { return m_pEdit->GetEditText(); }
void CFilterEdit::CWindowSurface::SetRawText(const CString& text) { m_pEdit->SetEditTextRaw(text); }
// The CLineEditWnd:: qualifier is needed here and in the next two methods: CFilterEdit's own
// GetSel, SetSel and ReplaceSel go to the surface, so an unqualified call would come back here
// without end.
void CFilterEdit::CWindowSurface::GetSel(int& start, int& end) const { m_pEdit->CLineEditWnd::GetSel(start, end); }
void CFilterEdit::CWindowSurface::SetSel(int start, int end) { m_pEdit->CLineEditWnd::SetSel(start, end); }
void CFilterEdit::CWindowSurface::ReplaceSel(const CString& text) { m_pEdit->CLineEditWnd::ReplaceSel(text, TRUE); }
void CFilterEdit::CWindowSurface::PlainChar(UINT ch)
{
    if (ch <= 0xFF) {
        m_pEdit->CLineEditWnd::PlainChar(ch);
        return;
    }
    const CString bytes = CharBytes(ch);
    for (int i = 0; i < bytes.GetLength(); ++i)
        m_pEdit->CLineEditWnd::PlainChar(static_cast<unsigned char>(bytes[i]));
}
void CFilterEdit::CWindowSurface::PlainKeyDown(UINT vk) { m_pEdit->CLineEditWnd::PlainKeyDown(vk); }
void CFilterEdit::CWindowSurface::PlainPaste() { m_pEdit->CLineEditWnd::PlainPaste(); }
void CFilterEdit::CWindowSurface::Copy() { m_pEdit->CLineEditWnd::PlainCopy(); }
void CFilterEdit::CWindowSurface::Beep() { MessageBeep(MB_ICONEXCLAMATION); }
void CFilterEdit::CWindowSurface::TakeFocus() { m_pEdit->TakeFocusLater(); }
void CFilterEdit::CWindowSurface::ShowMessage(const CString& text) { AfxMessageBox(text, MB_ICONEXCLAMATION); }

CString CFilterEdit::GetText() const
{
    CEditSurface* surface = GetSurface();
    return surface ? surface->GetText() : CString();
}

void CFilterEdit::SetText(const CString& text)
{
    DoSetWindowText(text);
    ReapplyRules();
}

void CFilterEdit::ReapplyRules()
{
    if (!GetSurface())
        return;
    CString conforming = GetConformingText();
    // Setting text can move the caret (CEditModel puts it at the end), so a text that already
    // conforms is left alone.
    if (conforming != GetText())
        DoSetWindowText(conforming);
}

CString CFilterEdit::GetConformingText()
{
    return GetText();
}

bool CFilterEdit::AcceptsChar(UINT)
{
    return true;
}

void CFilterEdit::GetSel(int& start, int& end) const
{
    start = end = 0;
    if (CEditSurface* surface = GetSurface())
        surface->GetSel(start, end);
}

void CFilterEdit::SetSel(int start, int end)
{
    if (CEditSurface* surface = GetSurface())
        surface->SetSel(start, end);
}

void CFilterEdit::ReplaceSel(const CString& text)
{
    if (CEditSurface* surface = GetSurface())
        surface->ReplaceSel(text);
}

void CFilterEdit::Beep()
{
    if (CEditSurface* surface = GetSurface())
        surface->Beep();
}

// Saves and restores m_cur because a handler may send further messages: once a nested Delete
// returns, PassOn means the outer message again. The text pointer is borrowed and holds only while
// the handler runs. Without a surface, or with kMaxNesting messages already nested, the message is
// dropped and 0 returned.
template <class F>
LRESULT CFilterEdit::Dispatch(Msg msg, UINT code, const CString* text, F&& handler)
{
    if (!GetSurface() || m_nDepth >= kMaxNesting)
        return 0;
    Current saved = m_cur;
    m_cur = Current{msg, code, text};
    ++m_nDepth;
    LRESULT result = handler();
    --m_nDepth;
    m_cur = saved;
    return result;
}

LRESULT CFilterEdit::DoChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    return Dispatch(Msg::Char, nChar, nullptr, [&] { return OnEditChar(nChar, nRepCnt, nFlags); });
}

LRESULT CFilterEdit::DoKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags)
{
    return Dispatch(Msg::KeyDown, nKey, nullptr, [&] { return OnEditKeyDown(nKey, nRepCnt, nFlags); });
}

LRESULT CFilterEdit::DoCut()
{
    return Dispatch(Msg::Cut, 0, nullptr, [&] { return OnEditCut(); });
}

LRESULT CFilterEdit::DoCopy()
{
    return Dispatch(Msg::Copy, 0, nullptr, [&] { return PassOn(); });
}

LRESULT CFilterEdit::DoClear()
{
    return Dispatch(Msg::Clear, 0, nullptr, [&] { return OnEditClear(); });
}

LRESULT CFilterEdit::DoPaste()
{
    return Dispatch(Msg::Paste, 0, nullptr, [&] { return OnEditPaste(); });
}

LRESULT CFilterEdit::DoSetWindowText(const CString& text)
{
    return Dispatch(Msg::SetText, 0, &text, [&] { return OnEditSetText(text); });
}

LRESULT CFilterEdit::DoKillFocus()
{
    return Dispatch(Msg::KillFocus, 0, nullptr, [&] { return OnEditKillFocus(); });
}

// Acts on m_cur, so it edits only inside a Do... call, and calling it twice in one handler edits
// twice. Its calls go straight to the surface, past the rules.
LRESULT CFilterEdit::PassOn()
{
    CEditSurface* surface = GetSurface();
    if (!surface)
        return 0;
    switch (m_cur.msg) {
    case Msg::Char:
        surface->PlainChar(m_cur.code);
        return 0;
    case Msg::KeyDown:
        surface->PlainKeyDown(m_cur.code);
        return 0;
    case Msg::Cut:
        surface->Copy();
        surface->PlainKeyDown(VK_DELETE);
        return 0;
    case Msg::Copy:
        surface->Copy();
        return 0;
    case Msg::Clear:
        surface->PlainKeyDown(VK_DELETE);
        return 0;
    case Msg::Paste:
        surface->PlainPaste();
        return 0;
    case Msg::SetText:
        surface->SetRawText(m_cur.text ? *m_cur.text : CString());
        return 1;
    case Msg::KillFocus:
    case Msg::None:
        return 0;
    }
    return 0;
}

LRESULT CFilterEdit::OnEditChar(UINT, UINT, UINT)
{
    return PassOn();
}

LRESULT CFilterEdit::OnEditKeyDown(UINT, UINT, UINT)
{
    return PassOn();
}

// Cut copies the selection, then lets the Delete policy of the rule decide
// what is removed.
LRESULT CFilterEdit::BaseCut()
{
    int start, end;
    GetSel(start, end);
    // Delete with nothing selected takes out the character behind the caret, so an empty selection
    // must stop here.
    if (start != end) {
        DoCopy();
        DoKeyDown(VK_DELETE);
    }
    return 0;
}

LRESULT CFilterEdit::BaseClear()
{
    int start, end;
    GetSel(start, end);
    if (start != end)
        DoKeyDown(VK_DELETE);
    return 0;
}

// Has to run while Paste is the current message, since PassOn replays whatever is recorded. The
// selection is taken before the paste: if the result needs correcting, the text is set anew and
// the old range selected again. If it conforms as pasted, the caret stays where the paste left it.
LRESULT CFilterEdit::BasePaste()
{
    int start, end;
    GetSel(start, end);
    PassOn();
    CString conforming = GetConformingText();
    if (conforming != GetText()) {
        DoSetWindowText(conforming);
        SetSel(start, end);
    }
    return 0;
}

LRESULT CFilterEdit::BaseSetText(const CString& text)
{
    LRESULT result = PassOn();
    // The conforming text of a conforming text is itself; one nested setting
    // is all it takes, and all that is allowed.
    if (m_nSetTextDepth > 0)
        return result;
    CString conforming = GetConformingText();
    if (conforming != text) {
        // Makes the nested setting stop after its own PassOn. A rule that changed its own output
        // again would otherwise keep setting text up to the nesting limit.
        ++m_nSetTextDepth;
        DoSetWindowText(conforming);
        --m_nSetTextDepth;
    }
    return result;
}
