/*
 * Turns a block type code into a new block and gives that block its name. One constant table
 * drives both steps: creation takes the pin count from the code's row, naming takes the row's
 * naming rule. A block is made first and named second, because NameNewBlock finds the row through
 * the m_nType that creation stored. Operand names are drawn from the diagram's operand table,
 * which is updated along with the block.
 */
#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandtable.h"

namespace {
// Pin counts and prefixes repeat those of kTypes in blocktypes.cpp, so a change has to be made in
// both. Code 36 has no row, which is what makes CreateFactoryBlock refuse it.
const BlockFactoryEntry kFactory[] = {
    {BT_INPUT, "CInput", 1, "I", NAMING_OPERAND},
    {BT_AINPUT, "CAinput", 1, "Ai", NAMING_OPERAND},
    {BT_HSINPUT, "CHSInput", 1, "HS-I", NAMING_OPERAND},
    {BT_OUTPUT, "COutput", 2, "Q", NAMING_OPERAND},
    {BT_X, "CX", 1, "X", NAMING_OPERAND},
    {BT_Y, "CYOut", 2, "Y", NAMING_OPERAND},
    {BT_MARKER, "CMarker", 2, "M", NAMING_OPERAND},
    {BT_N, "CN", 2, "N", NAMING_OPERAND},
    {BT_HMI, "CHMI", 1, "H", NAMING_OPERAND},
    {BT_PWM, "CPWM", 4, "P", NAMING_OPERAND},
    {BT_SHIFT, "CShift", 2, "S", NAMING_OPERAND},
    {BT_LINK, "CLink", 1, "L", NAMING_OPERAND},
    {BT_HIGH, "CHighInput", 1, "High", NAMING_UNIQUE},
    {BT_LOW, "CLowInput", 1, "Low", NAMING_UNIQUE},
    {BT_PULSE, "CPulse", 2, "B", NAMING_UNIQUE},
    {BT_RS, "CRSTrigger", 3, "B", NAMING_UNIQUE},
    {BT_DIF, "CDif", 2, "B", NAMING_UNIQUE},
    {BT_DDIF, "CDdif", 2, "B", NAMING_UNIQUE},
    {BT_TIMER, "CTimer", 2, "B", NAMING_UNIQUE},
    {BT_COUNTER, "CCounter", 4, "B", NAMING_UNIQUE},
    {BT_RTC, "CRTC", 2, "B", NAMING_UNIQUE},
    {BT_COMPARE, "CAnalogCompare", 4, "B", NAMING_UNIQUE},
    {BT_AND, "CAnd", 4, "B", NAMING_UNIQUE},
    {BT_ANDEDGE, "CAndEdge", 4, "B", NAMING_UNIQUE},
    {BT_NAND, "CNAnd", 4, "B", NAMING_UNIQUE},
    {BT_NANDEDGE, "CNAndEdge", 4, "B", NAMING_UNIQUE},
    {BT_OR, "COR", 4, "B", NAMING_UNIQUE},
    {BT_NOR, "CNOR", 4, "B", NAMING_UNIQUE},
    {BT_XOR, "CXOR", 3, "B", NAMING_UNIQUE},
    {BT_NOT, "CNOT", 2, "B", NAMING_UNIQUE},
    {BT_Z, "CZ", 1, "Z", NAMING_OPERAND},
    {BT_V, "CV", 1, "V", NAMING_OPERAND},
    {BT_AT, "CAT", 1, "AT", NAMING_OPERAND},
    {BT_AQ, "CAQ", 2, "AQ", NAMING_OPERAND},
    {BT_DR, "CDR", 4, "B", NAMING_UNIQUE},
    {BT_AS, "CAS", 6, "B", NAMING_UNIQUE},
    {BT_MD, "CMD", 6, "B", NAMING_UNIQUE},
    {BT_PID, "CPID", 9, "B", NAMING_UNIQUE},
    {BT_MX, "CMX", 9, "B", NAMING_UNIQUE},
    {BT_AR, "CAR", 12, "B", NAMING_UNIQUE},
    {BT_MU, "CMU", 2, "B", NAMING_UNIQUE},
    {BT_BL, "CBL", 5, "B", NAMING_UNIQUE},
};
} // namespace

const BlockFactoryEntry* BlockFactoryTable(int* count)
{
    if (count) *count = int(sizeof kFactory / sizeof kFactory[0]);
    return kFactory;
}

const BlockFactoryEntry* FindBlockFactoryEntry(int type)
{
    for (const BlockFactoryEntry& e : kFactory)
        if (e.type == type) return &e;
    return nullptr;
}

CItemBase* CreateFactoryBlock(int type)
{
    const BlockFactoryEntry* e = FindBlockFactoryEntry(type);
    if (!e) return nullptr;
    CItemBase* p = NewBlockObject(type);
    if (p) {
        // Pin count first, then the code: both replace the constructor's values.
        p->m_nPinCount = e->pinCount;
        // Some constructors leave another code here: CHMI sets BT_N and CNAndEdge sets BT_RTC.
        // Without this line such a block would be looked up under the wrong type.
        p->m_nType = type;
    }
    return p;
}

CItemBase* NewBlockOfClass(int type)
{
    // The split point has no table row, so its pin count and type are set here by hand.
    if (type == BT_SPLIT) {
        CItemBase* p = NewBlockObject(type);
        p->m_nPinCount = 1;
        p->m_nType = type;
        return p;
    }
    return CreateFactoryBlock(type);
}

BOOL NameNewBlock(CDiagramModel& diagram, CItemBase* block)
{
    if (!block) return FALSE;
    const BlockFactoryEntry* e = FindBlockFactoryEntry(block->m_nType);
    if (!e) return FALSE;
    if (e->naming == NAMING_UNIQUE) {
        // The prefix comes from GetItemPrefix, not from the row's own prefix field.
        block->SetName(diagram.MakeUniqueName(GetItemPrefix(block->m_nType)));
        return TRUE;
    }
    COperandTable* table = diagram.m_pOperands;
    const int kind = OperandKindOfType(block->m_nType);
    // The refusals come before the first change, so FALSE leaves block and table as they were.
    if (!table || kind < 0 || table->m_nFree[kind] < 1) return FALSE;
    const int number = table->FirstFree(kind);
    if (number < 1 || number > table->m_Names[kind].GetSize()) return FALSE;
    // Operand numbers count from 1 and the name array from 0: number 3 takes m_Names[kind][2].
    block->SetName(table->m_Names[kind][number - 1]);
    table->Use(kind, number);
    return TRUE;
}
