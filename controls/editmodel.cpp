/*
 * Edits a string in memory as a single-line edit would, and runs an input through a CFilterEdit
 * over that string to report what came of it. Run attaches a temporary CEditModel, lets the edit's
 * Do... entry points work on it, then reads back text, selection and counts. Text changes by
 * typing, deleting and pasting end in ReplaceSel, which relies on 0 <= start <= end <= length.
 */
#include "controls/editmodel.h"

#include "platform/core/winconst.h"

#include <algorithm>

void CEditModel::SetRawText(const CString& text)
{
    m_text = text;
    m_start = m_end = text.GetLength();
}

void CEditModel::GetSel(int& start, int& end) const
{
    start = m_start;
    end = m_end;
}

// A start outside the text moves to its end, while end is clamped, and a reversed pair is swapped:
// in ten characters, -1 and 3 give the selection 3..10.
void CEditModel::SetSel(int start, int end)
{
    const int n = m_text.GetLength();
    if (start < 0 || start > n)
        start = n;
    end = std::clamp(end, 0, n);
    if (end < start)
        std::swap(start, end);
    m_start = start;
    m_end = end;
}

void CEditModel::ReplaceSel(const CString& text)
{
    m_text = m_text.Left(m_start) + text + m_text.Mid(m_end);
    m_start = m_end = m_start + text.GetLength();
}

void CEditModel::PlainChar(UINT ch)
{
    ++m_nPlain;
    if (ch == 0x08) {
        if (m_start != m_end)
            ReplaceSel(CString());
        else if (m_start > 0) {
            m_start -= 1;
            ReplaceSel(CString());
        }
        return;
    }
    if (ch >= 0x20 && ch != 0x7F)
        ReplaceSel(CharBytes(ch));
}

void CEditModel::PlainKeyDown(UINT vk)
{
    ++m_nPlain;
    const int n = m_text.GetLength();
    switch (vk) {
    case VK_DELETE:
        if (m_start == m_end && m_end < n)
            ++m_end;
        // With the caret at the end of the text nothing is selected here and the text stays, yet
        // the key counts as processed.
        ReplaceSel(CString());
        break;
    case VK_LEFT:
        m_start = m_end = (m_start != m_end) ? m_start : std::max(0, m_start - 1);
        break;
    case VK_RIGHT:
        m_start = m_end = (m_start != m_end) ? m_end : std::min(n, m_end + 1);
        break;
    case VK_HOME:
        m_start = m_end = 0;
        break;
    case VK_END:
        m_start = m_end = n;
        break;
    default:
        --m_nPlain; // keys a single-line edit ignores
        break;
    }
}

void CEditModel::PlainPaste()
{
    ++m_nPlain;
    CString line = m_clipboard;
    line.Remove('\r');
    line.Remove('\n');
    ReplaceSel(line);
}

void CEditModel::Copy()
{
    if (m_start != m_end)
        m_clipboard = m_text.Mid(m_start, m_end - m_start);
}

namespace {

template <class F>
EditOutcome Run(CFilterEdit& edit, const CString& text, int start, int end, const CString& clipboard, F&& input)
{
    CEditModel model(text, start, end);
    model.m_clipboard = clipboard;
    CEditSurface* previous = edit.GetSurface();
    edit.AttachSurface(&model);
    input();
    // Put back before the model goes out of scope, so the edit keeps no pointer to a local object.
    edit.AttachSurface(previous);
    EditOutcome out;
    out.text = model.GetText();
    model.GetSel(out.start, out.end);
    out.beeps = model.m_nBeeps;
    out.passedOn = model.m_nPlain > 0;
    int s0, e0;
    // The arguments go through SetSel again because it may have adjusted them: in "abc" a start of
    // -1 becomes 3, and comparing with -1 would report a change.
    CEditModel(text, start, end).GetSel(s0, e0);
    out.unchanged = out.text == text && out.start == s0 && out.end == e0;
    return out;
}

} // namespace

EditOutcome SimulateChars(CFilterEdit& edit, const CString& text, int start, int end, const CString& chars)
{
    return Run(edit, text, start, end, CString(), [&] {
        for (int i = 0; i < chars.GetLength(); ++i)
            edit.DoChar(static_cast<unsigned char>(chars[i]));
    });
}

EditOutcome SimulateKey(CFilterEdit& edit, const CString& text, int start, int end, UINT vk)
{
    return Run(edit, text, start, end, CString(), [&] { edit.DoKeyDown(vk); });
}

EditOutcome SimulatePaste(CFilterEdit& edit, const CString& text, int start, int end, const CString& clipboard)
{
    return Run(edit, text, start, end, clipboard, [&] { edit.DoPaste(); });
}
