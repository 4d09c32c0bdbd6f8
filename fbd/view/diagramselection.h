// The selection of a diagram view: the indices of the selected blocks, text
// labels and wires, in the order they were taken in. The items' own selected
// flags are the view's to set; this keeps which ones the commands work on.
#pragma once
#include <algorithm>
#include <deque>

class CDiagramSelection {
public:
    // Whether anything is selected.
    bool Any() const { return !m_blocks.empty() || !m_labels.empty() || !m_wires.empty(); }
    const std::deque<int>& Blocks() const { return m_blocks; }
    const std::deque<int>& Labels() const { return m_labels; }
    const std::deque<int>& Wires() const { return m_wires; }
    int BlockCount() const { return int(m_blocks.size()); }
    int LabelCount() const { return int(m_labels.size()); }
    int WireCount() const { return int(m_wires.size()); }

    void AddBlock(int index) { m_blocks.push_back(index); }
    void AddLabel(int index) { m_labels.push_back(index); }
    void AddWire(int index) { m_wires.push_back(index); }
    void Clear()
    {
        m_blocks.clear();
        m_labels.clear();
        m_wires.clear();
    }
    void ClearLabels() { m_labels.clear(); }
    // Highest index first, so that deleting the items one by one leaves the
    // indices still to come valid.
    void SortDescending()
    {
        for (std::deque<int>* list : {&m_blocks, &m_labels, &m_wires})
            std::sort(list->begin(), list->end(), [](int a, int b) { return a > b; });
    }

private:
    std::deque<int> m_blocks, m_labels, m_wires;
};
