// Small helpers the connection operations of CDiagramModel share.
#pragma once
#include "platform/core/platform.h"

namespace connect_detail {

// A pin number text read as a decimal integer ("10" is 10); -1 for a text
// that does not start with a digit.
inline int PinNumberValue(const CString& text)
{
    int n = 0, digits = 0;
    for (int i = 0; i < text.GetLength() && text[i] >= '0' && text[i] <= '9' && digits < 9; ++i, ++digits)
        n = n * 10 + (text[i] - '0');
    return digits ? n : -1;
}

inline CString NumberText(int n)
{
    CString t;
    t.Format("%d", n);
    return t;
}

// Split points are named by decimal numbers: the first character is 1 to 9.
inline bool IsSplitName(const CString& name)
{
    return !name.IsEmpty() && name[0] >= '1' && name[0] <= '9';
}

} // namespace connect_detail
