// The paste's working copy of the clipboard's blocks and wires: a paste
// renames what it takes over here (split point labels, wire ends) and leaves
// the program-wide clipboard as it was for the next paste. It owns its block
// clones.
#pragma once
#include "fbd/view/viewclipboard.h"

class CPasteCopy {
public:
    CPasteCopy() = default;
    ~CPasteCopy() { m_blocks.DeleteAll(); }
    CPasteCopy(const CPasteCopy&) = delete;
    CPasteCopy& operator=(const CPasteCopy&) = delete;

    // A fresh copy of the clipboard's blocks (clones) and wires.
    void Take(const CDiagramClipboard& clipboard)
    {
        m_wires = clipboard.Wires;
        m_blocks.DeleteAll();
        for (CItemBase* b : clipboard.Blocks.m_List)
            m_blocks.Add(b->Clone());
    }
    CItemBase* Block(int index) const { return m_blocks.GetAt(index); }
    int FindBlock(const CString& name) const { return m_blocks.FindByName(name); }
    // Wire `index` of the copy; null outside it.
    CWire* Wire(int index) { return index < 0 || index >= m_wires.GetCount() ? nullptr : &m_wires.GetAt(index); }

private:
    CBlockList m_blocks;
    CWireList m_wires;
};
