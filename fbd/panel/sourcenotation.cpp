// How the panel writes the source of a parameter input on the LCD: the block
// or operand linked to the pin, through a split point when there is one.
#include "frontpanel.h"

#include "diagrammodel.h"
#include "funcblocks.h"

#include <cstdio>
#include <cstdlib>

namespace {

enum { TYPE_AI = 3, TYPE_TIMER = 20, TYPE_COUNTER = 21, TYPE_V = 33, TYPE_SPLIT = 36, TYPE_AT = 37, TYPE_AQ = 38,
       TYPE_DR = 39 };

CString Hex2(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2X", n & 0xFFFF);
    return CString(text);
}

} // namespace

CString CFrontPanel::GetPinSourceText(const CItemBase* block, int pin) const
{
    const CDiagramModel* diagram = PanelDiagram();
    if (!diagram || !block)
        return CString(" ");
    char number[16];
    std::snprintf(number, sizeof number, "%d", pin);
    const CPin* found = nullptr;
    for (const CPin& p : diagram->m_PinList.m_List)
        if (p.m_strOwner == block->m_strName && p.m_strPinNumber == number && p.m_nDir == 0) {
            found = &p;
            break;
        }
    if (!found)
        return CString(" ");
    const CPin& input = *found;
    if (input.m_strSource.IsEmpty())
        return CString(" ");
    const CPin* source = nullptr;
    for (const CPin& p : diagram->m_PinList.m_List)
        if (p.m_nId == input.m_nSourcePin) {
            source = &p;
            break;
        }
    if (!source)
        return CString(" ");
    const CString S = input.m_strSource;
    const int m = std::atoi(source->m_strPinNumber.GetString());
    CString T = " ";
    const bool named = S.GetLength() > 0 && S[0] == 'B';
    if (named)
        T = S;
    const CItemBase* src = diagram->GetBlock(S);
    if (!src)
        return T;
    if (named && src->m_nType != TYPE_TIMER)
        return T;
    switch (src->m_nType) {
    case TYPE_TIMER:
        if (m == 2 && T.GetLength() > 1)
            T = CString("b") + T.Mid(1);
        return T;
    case TYPE_AI: return CString(" A") + S.Right(2);
    case TYPE_COUNTER: return CString(" C") + Hex2(static_cast<const CCounter*>(src)->m_nNumber);
    case TYPE_V: return CString(" V") + S.Right(2);
    case TYPE_AT: return CString("AT") + S.Right(2);
    case TYPE_AQ: return CString("AQ") + S.Right(2);
    case TYPE_DR: return CString("DR") + Hex2(static_cast<const CDR*>(src)->m_nNumber);
    case TYPE_SPLIT: {
        const CString label = src->m_strLabel;
        const bool four = label.GetLength() > 0 && (label[0] == 'A' || label[0] == 'B');
        const CString U = label.Left(four ? 4 : 3);
        T = U;
        const CItemBase* fed = diagram->GetBlock(U);
        if (fed && fed->m_nType == TYPE_TIMER && label.GetLength() > 5 && label[label.GetLength() - 1] == '3')
            T = CString("b") + U.Mid(1);
        else if (fed && fed->m_nType == TYPE_AI)
            T = CString(" A") + U.Right(2);
        return T;
    }
    default:
        return T;
    }
}
