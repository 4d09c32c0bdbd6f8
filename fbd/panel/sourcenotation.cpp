// How the panel writes the source of a parameter input on the LCD: the block
// or operand linked to the pin, through a split point when there is one.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Gives at least two upper-case hex digits: 26 becomes 1A and 256 becomes 100. The mask keeps a
// negative number within four digits.
CString Hex2(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.2X", n & 0xFFFF);
    return CString(text);
}

} // namespace

// Finds the input pin, follows its stored pin id to the output that feeds it, and builds the text
// from the block owning that output. A single blank means there is no source to show; the status
// screen tells the cases apart by the text's length.
CString CFrontPanel::GetPinSourceText(const CItemBase* block, int pin) const
{
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram || !block)
        return CString(" ");
    // Pin numbers are stored as text, so the number is formatted before it is compared.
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
    // The output's pin number is needed later to tell a timer's second output from its first.
    const int m = std::atoi(source->m_strPinNumber.GetString());
    CString T = " ";
    const bool named = S.GetLength() > 0 && S[0] == 'B';
    if (named)
        T = S;
    const CItemBase* src = diagram->GetBlock(S);
    if (!src)
        return T;
    // A block name serves as its own text. A timer has to go on, because its second output is
    // written with a small b: output 2 of B012 shows as b012.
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
    // A split point's label begins with the name of the item feeding it: four characters after A
    // or B, as in AT01 or B012, otherwise three, as in V01. A timer label longer than five
    // characters and ending in 3 gets the small b, and Ai01 is rewritten as A01 after a blank.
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
    // There is no range check: a glyph that is no hex digit can give a negative value or one above
    // 15. Callers must test the result, as hexOk does in ReadSourceField.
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

// T and Q stand for AT and AQ because ReadSourceField passes the second cell of such references. A
// glyph that is no source letter gives -1.
int CFrontPanel::SourceTypeFromGlyph(int glyph)
{
    if (glyph == CharToGlyph('T')) return TYPE_AT;
    if (glyph == CharToGlyph('Q')) return TYPE_AQ;
    if (glyph == CharToGlyph('A')) return TYPE_AI;
    if (glyph == CharToGlyph('V')) return TYPE_V;
    if (glyph == CharToGlyph('B')) return SOURCE_BLOCK;
    if (glyph == 'b' + 247) return SOURCE_BLOCK_SECOND;
    return -1;
}

// Reads four cells as a source reference and returns 1, or returns 0 and leaves kind and number
// untouched.
int CFrontPanel::ReadSourceField(int cell, int& kind, int& number) const
{
    if (cell < 0 || cell + 3 >= 64)
        return 0;
    auto g = [&](int i) { return m_lcd.Cell(cell + i); };
    auto hexOk = [&](int i, int limit) {
        const int v = GlyphToHexValue(g(i));
        return v >= 0 && v < limit;
    };
    // The second cell is tested first, since AT01 and AQ01 have letters in both cells and the
    // second one decides. Two hex digits follow, so V1A gives 26.
    if (IsSourceLetterGlyph(g(1))) {
        if (!hexOk(2, 16) || !hexOk(3, 16))
            return 0;
        kind = SourceTypeFromGlyph(g(1));
        number = 16 * GlyphToHexValue(g(2)) + GlyphToHexValue(g(3));
        return 1;
    }
    // With the letter in the first cell three decimal digits follow: B012 gives 12, and a hex
    // letter among them is refused.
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
    // Analog items count as existing whatever their number, because ConnectPinToSource can add
    // them when they are first named. Counters and timers must be in the diagram with that number;
    // other kinds give 0.
    if (kind == TYPE_AI || kind == TYPE_V || kind == TYPE_AT || kind == TYPE_AQ)
        return 1;
    const CDiagramModel* diagram = Doc.PanelDiagram();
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

// Direction is part of the search because an input and an output of one block may share a number.
// Look the pin up again after any call that may change the pin list.
CPin* FindPin(CDiagramModel* diagram, const CString& owner, const CString& number, int dir)
{
    for (CPin& p : diagram->m_PinList.m_List)
        if (p.m_strOwner == owner && p.m_strPinNumber == number && p.m_nDir == dir)
            return &p;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- analog items

namespace {

// The analog items a reference may name before they are in the diagram.
struct AnalogItemKind {
    int type;           // block type code
    const char* prefix; // name prefix; the number follows in decimal
    int operandKind;    // the operand table's kind
};
// Each prefix ends in a zero, so a single-digit number gives the two-digit name: V0 and 5 make
// V05.
const AnalogItemKind kAnalogItems[] = {
    {TYPE_AI, "Ai0", OK_AI},
    {TYPE_V, "V0", OK_V},
    {TYPE_AT, "AT0", OK_AT},
    {TYPE_AQ, "AQ0", OK_AQ},
};

} // namespace

// Adds the named analog item to the diagram unless it is there already. Types outside the table
// are ignored, so ConnectPinToSource can call this for any kind.
void CFrontPanel::EnsureAnalogItem(int type, int number)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram)
        return;
    const AnalogItemKind* item = nullptr;
    for (const AnalogItemKind& k : kAnalogItems)
        if (k.type == type)
            item = &k;
    if (!item)
        return;
    // The item is found again by the last character of its name, so only
    // the numbers 1 to 9 (and none beyond the model's count) are made.
    COperandTable* table = diagram->m_pOperands;
    const int last = table ? std::min(9, table->Capacity(item->operandKind)) : 9;
    if (number < 1 || number > last)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%s%d", item->prefix, number);
    const CString name = text;
    if (diagram->FindBlock(name) >= 0)
        return;
    CItemBase* b = diagram->CreateBlock(item->type);
    if (!b)
        return;
    if (table) {
        table->Use(item->operandKind, number);
        // Names are stored from index 0, so number 3 goes to slot 2; a list too short for the
        // number is left as it is.
        if (number <= table->m_Names[item->operandKind].GetSize())
            table->m_Names[item->operandKind].SetAt(number - 1, name);
    }
    // The name is set before the block and its pins are added, because pins are found by their
    // owner's name.
    b->m_strName = name;
    const CPoint at = Doc.PanelNewItemPosition();
    b->m_nX = at.x;
    b->m_nY = at.y;
    diagram->AddBlockWithPins(b);
}

void CFrontPanel::EnsureAiItem(int n) { EnsureAnalogItem(TYPE_AI, n); }
void CFrontPanel::EnsureVItem(int n) { EnsureAnalogItem(TYPE_V, n); }
void CFrontPanel::EnsureAtItem(int n) { EnsureAnalogItem(TYPE_AT, n); }
void CFrontPanel::EnsureAqItem(int n) { EnsureAnalogItem(TYPE_AQ, n); }

// Links an input pin to the source given by kind and number, as ReadSourceField delivers them. It
// reports nothing to the caller when no link is made.
void CFrontPanel::ConnectPinToSource(CItemBase* block, int pin, int kind, int number)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram || !block)
        return;
    // An analog item that the reference names comes into the diagram first.
    EnsureAnalogItem(kind, number);
    // The source is found before the pin's old link is removed, so a
    // reference that names nothing leaves the pin as it was.
    const CItemBase* source = nullptr;
    // Output 1 is the default; analog items use output 0 and second outputs use 2.
    CString sourcePin = "1";
    char text[16];
    for (const CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b)
            continue;
        if (kind == SOURCE_BLOCK || kind == SOURCE_BLOCK_SECOND) {
            // Block references are matched by name, not by type: number 12 looks for B012. Whether
            // the block has a second output is settled by the pin check further down.
            std::snprintf(text, sizeof text, "B%.3d", number);
            if (b->m_strName == text) {
                source = b;
                if (kind == SOURCE_BLOCK_SECOND)
                    sourcePin = "2";
                break;
            }
            continue;
        }
        if (b->m_nType != kind)
            continue;
        if (kind == TYPE_AI || kind == TYPE_V || kind == TYPE_AT || kind == TYPE_AQ) {
            const CString& n = b->m_strName;
            // Just the last character is compared, so AQ02 matches 2 and a number above 9 matches
            // nothing.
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
    if (!source)
        return;
    std::snprintf(text, sizeof text, "%d", pin);
    const CString pinNumber = text;
    // Both pins must exist before anything is unlinked, otherwise the old link would be lost with
    // no new one to replace it.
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
    // The name and the pin id must be set together: GetPinSourceText treats an empty name as no
    // link and uses the id to find the output.
    input->m_strSource = source->m_strName;
    input->m_nSourcePin = output->m_nId;
}

// Resets the link fields of the input pin but leaves any wire alone; ConnectPinToSource removes
// that afterwards with DisconnectPin.
void CFrontPanel::ClearPinSource(const CString& blockName, int pin)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", pin);
    if (CPin* input = FindPin(diagram, blockName, text, 0)) {
        input->m_strSource = CString();
        input->m_nSourcePin = -1;
    }
}
