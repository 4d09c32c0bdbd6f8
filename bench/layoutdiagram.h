// A diagram for the automatic layout, built by code: rows of an input, six
// gates and an output, eight columns deep, each gate fed from its own row and
// the next one's (the last row's from the first's), so that every column
// holds a block of every row and every channel between two columns carries
// wires that go one row down. Thirty rows make 240 blocks and 390 wires; the
// layout benchmark lays it out, the layout tests check the result.
#pragma once
#include "fbd/model/blockfactory.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"

#include <cstdio>
#include <vector>

namespace layoutdiagram {

constexpr int kRows = 30;
constexpr int kColumns = 8;
// The gates of the six middle columns, left to right.
constexpr int kGates[kColumns - 2] = {BT_AND, BT_OR, BT_XOR, BT_NAND, BT_NOR, BT_AND};

// The kind of block of a column: an input, a gate, an output.
inline int TypeAt(int column)
{
    if (column == 0)
        return BT_INPUT;
    return column == kColumns - 1 ? BT_OUTPUT : kGates[column - 1];
}

// The name of the block of that column and row: I, B or Q, then the column
// and the row (I0, B105, Q729).
inline CString NameAt(int column, int row)
{
    const char* prefix = column == 0 ? "I" : "B";
    if (column == kColumns - 1)
        prefix = "Q";
    char name[16];
    std::snprintf(name, sizeof name, "%s%d", prefix, column * 100 + row);
    return name;
}

// A wire from the output of `from` to input `input` ("1", "2") of `to`.
inline void Connect(CDiagramModel& d, const CString& from, const CString& to, const char* input)
{
    const int a = d.m_PinList.FindPin(from, "0", 1), b = d.m_PinList.FindPin(to, input, 0);
    if (a >= 0 && b >= 0)
        d.ConnectPins(d.m_PinList.GetAt(a), d.m_PinList.GetAt(b), 1);
}

// Fills an empty diagram with `rows` rows (at most 100).
inline void Build(CDiagramModel& d, int rows = kRows)
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < rows; ++r) {
            CItemBase* b = CreateFactoryBlock(TypeAt(c));
            b->SetName(NameAt(c, r));
            d.AddBlockWithPins(b);
            if (c == 0)
                continue;
            Connect(d, NameAt(c - 1, r), NameAt(c, r), "1");
            if (c < kColumns - 1)
                Connect(d, NameAt(c - 1, (r + 1) % rows), NameAt(c, r), "2");
        }
}

} // namespace layoutdiagram
