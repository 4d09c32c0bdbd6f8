// The diagram's block factory: which class a block type code makes, with which
// pin count, and how a newly placed block is named. Windowless; the view
// (which derives from CDiagramModel) places blocks through it, the program
// file readers make every block of a file through NewBlockOfClass.
#pragma once
#include "platform/core/platform.h"

class CItemBase;
class CDiagramModel;

// How a new block of a creatable code is named.
enum BlockNaming {
    NAMING_OPERAND = 1, // the first free operand of its kind in the operand table
    NAMING_UNIQUE = 2,  // GetItemPrefix and the smallest free three-digit number
};

struct BlockFactoryEntry {
    int type;
    const char* className;
    int pinCount;
    const char* prefix; // what GetItemPrefix answers for the code
    BlockNaming naming;
};

// The factory table: the 42 codes the palette can place, in code order.
const BlockFactoryEntry* BlockFactoryTable(int* count);
// The table's row of a code, null for a code the factory does not make.
const BlockFactoryEntry* FindBlockFactoryEntry(int type);

// A new block of the class of a factory code, default-constructed, with the
// table's pin count and the code as its type; null (nothing made) for any
// code outside the table, 36 included.
CItemBase* CreateFactoryBlock(int type);

// A new block of the class of any code that has one: the factory's codes and
// the split point (36, which only the cutter and the file readers make). Pin
// count and type are set as above. Null for every other code.
CItemBase* NewBlockOfClass(int type);

// Names a block just made for placement in `diagram`: an operand block takes
// the first operand of its kind whose used flag is clear (below the model's
// capacity), marks it used and lowers the kind's free count; any other block
// takes MakeUniqueName(GetItemPrefix(type)). FALSE, and nothing changed, when
// no operand of the kind is free or the diagram has no operand table.
BOOL NameNewBlock(CDiagramModel& diagram, CItemBase* block);
