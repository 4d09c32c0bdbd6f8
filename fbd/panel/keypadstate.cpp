// The keypad program editor's state: its path and the blocks it holds.
#include "fbd/panel/keypadstate.h"

#include <algorithm>

// Holds the path as a stack and loose blocks as owned pointers, which FreeLoose deletes unless
// ReleaseLoose removed them first.
CItemBase* CPanelKeypad::PopPath()
{
    if (KeypadPath.m_List.empty())
        return nullptr;
    CItemBase* last = KeypadPath.m_List.back();
    KeypadPath.RemoveAt(KeypadPath.GetCount() - 1);
    return last;
}

void CPanelKeypad::ClearChoices()
{
    BlockChoiceList.clear();
    SecondOutputTimers.clear();
}

void CPanelKeypad::KeepLoose(CItemBase* b)
{
    // A duplicate entry would make FreeLoose delete the same block twice.
    if (b && std::find(KeypadLooseBlocks.begin(), KeypadLooseBlocks.end(), b) == KeypadLooseBlocks.end())
        KeypadLooseBlocks.push_back(b);
}

void CPanelKeypad::ReleaseLoose(const CItemBase* b)
{
    // Only forgets the pointer; the block stays alive.
    KeypadLooseBlocks.erase(std::remove(KeypadLooseBlocks.begin(), KeypadLooseBlocks.end(), b),
                            KeypadLooseBlocks.end());
}

void CPanelKeypad::FreeLoose()
{
    for (CItemBase* b : KeypadLooseBlocks)
        delete b;
    // Drops the dangling pointers, so a repeated call deletes nothing.
    KeypadLooseBlocks.clear();
}
