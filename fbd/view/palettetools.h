// What the palette's tool table tells the rest of the editor: the tool command
// that places a block type, and the counting rules of the block limits.
#pragma once
#include "platform/core/platform.h"

class CItemBase;

// The palette command that places a block type; 0 for none.
UINT CommandOfToolType(int type);
// The block's weight in the relay's program memory (limit 6000).
int BlockProgramWeight(const CItemBase* block);
// Blocks of the type count against the function-block limit.
BOOL IsCountedBlockType(int type);
// The operand kind (OK_T, OK_C, ...) whose number a numbered function block
// takes; -1 for every other type.
int FunctionKindOfType(int type);
// The number member of a numbered function block (a timer's first number);
// null for other blocks.
int* FunctionNumberField(CItemBase* block);
