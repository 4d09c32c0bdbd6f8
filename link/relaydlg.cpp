/*
 * Shared helpers of the relay dialogs: they choose the view to work for, carry integers to and
 * from edits, fill combo boxes from multi-line texts and read passwords as hexadecimal numbers.
 */
#include "link/relaydlg.h"

#include "link/linkui.h"
#include "platform/core/hexdigit.h"

#include <cstdlib>

CLinkView* CRelayDialog::View() const
{
    if (m_pView)
        return m_pView;
    if (CLinkView* v = LinkUi().ActiveView())
        return v;
    // One static object serves all dialogs that find no view, so the pointer stays valid after the
    // call.
    static CLinkView none;
    return &none;
}

CString RelayText(UINT id, const char* fallback) { return LinkText(id, fallback); }

bool IsHexText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        char c = text.GetAt(i);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

int PasswordValue(const CString& text)
{
    // Reading stops at the first character that is no hexadecimal digit or after four: "12" gives
    // 18, "1G2" gives 1.
    int v = 0;
    for (int i = 0; i < text.GetLength() && i < 4; ++i) {
        char c = text.GetAt(i);
        int d = HexDigitValue(c);
        if (d < 0)
            break;
        v = v * 16 + d;
    }
    return v;
}

int CRelayDialog::ReadInt(UINT id) const
{
    CString text;
    GetDlgItemText(int(id), text);
    return std::atoi(text.GetString());
}

void CRelayDialog::ShowInt(UINT id, int value)
{
    CString text;
    text.Format("%d", value);
    SetDlgItemText(int(id), text);
}

void CRelayDialog::FillCombo(UINT id, UINT linesId, const char* fallback)
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(int(id)));
    if (!combo)
        return;
    combo->ResetContent();
    const CString lines = RelayText(linesId, fallback);
    int start = 0;
    // Empty lines add no entry: "A\n\nB" gives A and B, then start becomes 5, past the length 4,
    // and the loop ends.
    while (start <= lines.GetLength()) {
        int end = lines.Find('\n', start);
        if (end < 0)
            end = lines.GetLength();
        if (end > start)
            combo->AddString(lines.Mid(start, end - start));
        start = end + 1;
    }
}
