/*
 * Converts numbers to and from dialog text, keeps the operand table's used flags in step with
 * block numbers, and closes a property edit.
 */
#include "fbd/dialogs/propertyedit.h"

#include "fbd/dialogs/blocknumber.h"
#include "fbd/dialogs/diagramedithost.h"
#include "fbd/model/operandtable.h"

#include <cstdlib>

CString DecimalText(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

int DecimalValue(const CString& text)
{
    return std::atoi(text.GetString());
}

void SetNumberUsed(COperandTable* operands, int kind, int number, bool used)
{
    // Numbers count from 1 and flags from 0, so number 3 has flag 2; a null table or a number out
    // of range is ignored.
    if (operands && number >= 1 && number <= operands->m_Used[kind].GetSize())
        operands->m_Used[kind].SetAt(number - 1, used ? 1 : 0);
}

bool NumberUsed(const COperandTable* operands, int kind, int number)
{
    return operands && number >= 1 && number <= operands->m_Used[kind].GetSize() &&
           operands->m_Used[kind].GetAt(number - 1);
}

void MoveBlockNumber(COperandTable* operands, int kind, int& number, const CString& chosenText)
{
    // Clearing comes before setting so that choosing the same number again leaves its flag set;
    // the reverse order would clear it.
    SetNumberUsed(operands, kind, number, false);
    number = BlockNumberFromText(chosenText);
    SetNumberUsed(operands, kind, number, true);
}

void EndPropertyEdit(CDiagramEditHost& view, bool fieldsMayChange)
{
    if (fieldsMayChange)
        view.ValidateHmiFields();
    view.PropertyEditTail();
}
