#include "filteredit.h"

#include "winconst.h"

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
    if (m_pOwner && m_pOwner->GetSurface())
        m_pOwner->GetSurface()->SetRawText(text);
}
void CEditRule::SendKeyDown(UINT nKey) { if (m_pOwner) m_pOwner->DoKeyDown(nKey); }
void CEditRule::SendChar(UINT nChar) { if (m_pOwner) m_pOwner->DoChar(nChar); }
void CEditRule::Beep() { if (m_pOwner) m_pOwner->Beep(); }

// ---- CFilterEdit ------------------------------------------------------------

CFilterEdit::CFilterEdit() = default;
CFilterEdit::~CFilterEdit() = default;

CString CFilterEdit::GetText() const
{
    return m_pSurface ? m_pSurface->GetText() : CString();
}

void CFilterEdit::SetText(const CString& text)
{
    DoSetWindowText(text);
    ReapplyRules();
}

void CFilterEdit::ReapplyRules()
{
    if (!m_pSurface)
        return;
    CString conforming = GetConformingText();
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
    if (m_pSurface)
        m_pSurface->GetSel(start, end);
}

void CFilterEdit::SetSel(int start, int end)
{
    if (m_pSurface)
        m_pSurface->SetSel(start, end);
}

void CFilterEdit::ReplaceSel(const CString& text)
{
    if (m_pSurface)
        m_pSurface->ReplaceSel(text);
}

void CFilterEdit::Beep()
{
    if (m_pSurface)
        m_pSurface->Beep();
}

template <class F>
LRESULT CFilterEdit::Dispatch(Msg msg, UINT code, const CString* text, F&& handler)
{
    if (!m_pSurface || m_nDepth >= kMaxNesting)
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

LRESULT CFilterEdit::PassOn()
{
    if (!m_pSurface)
        return 0;
    switch (m_cur.msg) {
    case Msg::Char:
        m_pSurface->PlainChar(m_cur.code);
        return 0;
    case Msg::KeyDown:
        m_pSurface->PlainKeyDown(m_cur.code);
        return 0;
    case Msg::Cut:
        m_pSurface->Copy();
        m_pSurface->PlainKeyDown(VK_DELETE);
        return 0;
    case Msg::Copy:
        m_pSurface->Copy();
        return 0;
    case Msg::Clear:
        m_pSurface->PlainKeyDown(VK_DELETE);
        return 0;
    case Msg::Paste:
        m_pSurface->PlainPaste();
        return 0;
    case Msg::SetText:
        m_pSurface->SetRawText(m_cur.text ? *m_cur.text : CString());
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
        ++m_nSetTextDepth;
        DoSetWindowText(conforming);
        --m_nSetTextDepth;
    }
    return result;
}
