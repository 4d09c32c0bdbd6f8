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

// ---------------------------------------------------------------- linking a parameter pin

int CFrontPanel::GlyphToHexValue(int glyph)
{
    const int zero = CharToGlyph('0'), nine = CharToGlyph('9');
    if (glyph >= zero && glyph <= nine)
        return glyph - zero;
    return glyph - CharToGlyph('A') + 10;
}

int CFrontPanel::IsSourceLetterGlyph(int glyph)
{
    for (char c : {'V', 'A', 'T', 'Q', 'B'})
        if (glyph == CharToGlyph(c))
            return 1;
    return glyph == 'b' + 247 ? 1 : 0;
}

int CFrontPanel::SourceTypeFromGlyph(int glyph)
{
    if (glyph == CharToGlyph('T')) return TYPE_AT;
    if (glyph == CharToGlyph('Q')) return TYPE_AQ;
    if (glyph == CharToGlyph('A')) return TYPE_AI;
    if (glyph == CharToGlyph('V')) return TYPE_V;
    if (glyph == CharToGlyph('B')) return 55;
    if (glyph == 'b' + 247) return 56;
    return -1;
}

int CFrontPanel::ReadSourceField(int cell, int& kind, int& number) const
{
    if (cell < 0 || cell + 3 >= 64)
        return 0;
    auto g = [&](int i) { return LcdCells[cell + i]; };
    auto hexOk = [&](int i, int limit) {
        const int v = GlyphToHexValue(g(i));
        return v >= 0 && v < limit;
    };
    if (IsSourceLetterGlyph(g(1))) {
        if (!hexOk(2, 16) || !hexOk(3, 16))
            return 0;
        kind = SourceTypeFromGlyph(g(1));
        number = 16 * GlyphToHexValue(g(2)) + GlyphToHexValue(g(3));
        return 1;
    }
    if (IsSourceLetterGlyph(g(0))) {
        if (!hexOk(1, 10) || !hexOk(2, 10) || !hexOk(3, 10))
            return 0;
        kind = SourceTypeFromGlyph(g(0));
        number = 100 * GlyphToHexValue(g(1)) + 10 * GlyphToHexValue(g(2)) + GlyphToHexValue(g(3));
        return 1;
    }
    return 0;
}

int CFrontPanel::SourceExists(int kind, int number) const
{
    if (kind == TYPE_AI || kind == TYPE_V || kind == TYPE_AT || kind == TYPE_AQ)
        return 1;
    const CDiagramModel* diagram = PanelDiagram();
    if (!diagram)
        return 0;
    for (const CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b || b->m_nType != kind)
            continue;
        if (kind == TYPE_COUNTER && static_cast<const CCounter*>(b)->m_nNumber == number)
            return 1;
        if (kind == TYPE_TIMER) {
            const CTimer* t = static_cast<const CTimer*>(b);
            if (t->m_nNumber1 == number || (t->m_nMode == 6 && t->m_nNumber2 == number))
                return 1;
        }
    }
    return 0;
}

namespace {

CPin* FindPin(CDiagramModel* diagram, const CString& owner, const CString& number, int dir)
{
    for (CPin& p : diagram->m_PinList.m_List)
        if (p.m_strOwner == owner && p.m_strPinNumber == number && p.m_nDir == dir)
            return &p;
    return nullptr;
}

} // namespace

void CFrontPanel::ConnectPinToSource(CItemBase* block, int pin, int kind, int number)
{
    CDiagramModel* diagram = PanelEditDiagram();
    if (!diagram || !block)
        return;
    // The source is found before the pin's old link is removed, so a
    // reference that names nothing leaves the pin as it was.
    const CItemBase* source = nullptr;
    CString sourcePin = "1";
    char text[16];
    for (const CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b)
            continue;
        if (kind == 55 || kind == 56) {
            std::snprintf(text, sizeof text, "B%.3d", number);
            if (b->m_strName == text) {
                source = b;
                if (kind == 56)
                    sourcePin = "2";
                break;
            }
            continue;
        }
        if (b->m_nType != kind)
            continue;
        if (kind == TYPE_AI || kind == TYPE_V || kind == TYPE_AT || kind == TYPE_AQ) {
            const CString& n = b->m_strName;
            if (n.GetLength() > 0 && n[n.GetLength() - 1] - '0' == number) {
                source = b;
                sourcePin = "0";
                break;
            }
        } else if (kind == TYPE_TIMER) {
            const CTimer* t = static_cast<const CTimer*>(b);
            if (t->m_nNumber1 == number) {
                source = b;
                break;
            }
            if (t->m_nMode == 6 && t->m_nNumber2 == number) {
                source = b;
                sourcePin = "2";
                break;
            }
        } else if (kind == TYPE_COUNTER && static_cast<const CCounter*>(b)->m_nNumber == number) {
            source = b;
            break;
        } else if (kind == TYPE_DR && static_cast<const CDR*>(b)->m_nNumber == number) {
            source = b;
            break;
        }
    }
    if (!source && (kind == TYPE_AI || kind == TYPE_V || kind == TYPE_AT || kind == TYPE_AQ)) {
        source = EnsureAnalogItem(kind, number);
        sourcePin = "0";
    }
    if (!source)
        return;
    std::snprintf(text, sizeof text, "%d", pin);
    const CString pinNumber = text;
    if (!FindPin(diagram, block->m_strName, pinNumber, 0) || !FindPin(diagram, source->m_strName, sourcePin, 1))
        return;
    // The old wire goes with the old link; the link is cleared first so that
    // tidying the wires does not draw the old link again.
    ClearPinSource(block->m_strName, pin);
    diagram->DisconnectPin(block, pin, 0);
    // Looked up again: unlinking may have changed the pin table.
    CPin* input = FindPin(diagram, block->m_strName, pinNumber, 0);
    const CPin* output = FindPin(diagram, source->m_strName, sourcePin, 1);
    if (!input || !output)
        return;
    input->m_strSource = source->m_strName;
    input->m_nSourcePin = output->m_nId;
}

CItemBase* CFrontPanel::EnsureAnalogItem(int kind, int number)
{
    CDiagramModel* diagram = PanelEditDiagram();
    if (!diagram || number < 1 || number > 9)
        return nullptr;
    const char* prefix = kind == TYPE_AI ? "Ai0" : kind == TYPE_V ? "V0" : kind == TYPE_AT ? "AT0" : kind == TYPE_AQ ? "AQ0" : nullptr;
    if (!prefix)
        return nullptr;
    char name[16];
    std::snprintf(name, sizeof name, "%s%d", prefix, number);
    if (CItemBase* existing = diagram->GetBlock(name))
        return existing;
    CItemBase* item = diagram->CreateBlock(kind);
    if (!item)
        return nullptr;
    item->m_strName = name;
    item->m_nX = 10;
    item->m_nY = 10;
    diagram->AddBlockWithPins(item);
    diagram->RecountOperandUse();
    return item;
}

void CFrontPanel::ClearPinSource(const CString& blockName, int pin)
{
    CDiagramModel* diagram = PanelEditDiagram();
    if (!diagram)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", pin);
    if (CPin* input = FindPin(diagram, blockName, text, 0)) {
        input->m_strSource = CString();
        input->m_nSourcePin = -1;
    }
}
