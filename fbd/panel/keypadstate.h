// The keypad program editor's state: the path of blocks walked, the pins of
// the block shown, the output or source being entered, the lists of blocks a
// field may choose from, whether the program changed, and the blocks the
// editor holds outside the diagram until it leaves.
#pragma once
#include "fbd/model/itembase.h"
#include "fbd/model/pin.h"

#include <deque>
#include <vector>

class CPanelKeypad {
public:
    // The blocks walked from the output to the block shown.
    const CBlockList& Path() const { return KeypadPath; }
    // 1 when the editor changed the program.
    int Changed() const { return KeypadChanged; }
    void SetChanged(int value) { KeypadChanged = value; }
    // The blocks a field may name, by number.
    const std::deque<CString>& BlockChoices() const { return BlockChoiceList; }
    void SetBlockChoices(std::deque<CString> value) { BlockChoiceList = std::move(value); }

private:
    friend class CFrontPanel;

    CBlockList KeypadPath;
    CPinList KeypadPins;
    CString KeypadSourceText;
    int KeypadOutputKind = 0;
    int KeypadSourceKind = 8;
    int KeypadNumber = 1;
    int KeypadSourceGroup = 0;
    std::deque<CString> BlockChoiceList;
    std::deque<CString> SecondOutputTimers;
    std::deque<CString> BlockNumberList;
    int BlockNumberIndex = -1;
    int KeypadChanged = 0;
    CString KeypadFieldSource;
    CString KeypadFieldPin; // the pin number text of the input being edited
    // Blocks new or taken out of the diagram, freed when the editor leaves.
    std::vector<CItemBase*> KeypadLooseBlocks;
};
