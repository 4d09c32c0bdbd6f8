// The diagram clipboard: one program-wide record of copied blocks, pins,
// labels and wires that every diagram view copies into and pastes from. It
// owns clones of the copied blocks, so a paste still works after the source
// diagram has closed.
#pragma once
#include "fbd/model/diagramsettings.h"
#include "fbd/model/itembase.h"
#include "fbd/model/pin.h"
#include "fbd/model/textlabel.h"
#include "fbd/model/wire.h"

#include <deque>

struct CDiagramClipboard {
    CDiagramClipboard() = default;
    ~CDiagramClipboard() { Blocks.DeleteAll(); }
    CDiagramClipboard(const CDiagramClipboard&) = delete;
    CDiagramClipboard& operator=(const CDiagramClipboard&) = delete;

    CBlockList Blocks;      // clones, in the order of the selection; owned
    CPinList Pins;          // the copied blocks' pins, unconnected
    CTextLabelList Labels;
    CWireList Wires;
    BYTE Glyphs[CDiagramFileSettings::USER_GLYPHS][CDiagramFileSettings::GLYPH_BYTES] = {};
    int BlockCount = 0, LabelCount = 0, WireCount = 0;
    int HasData = 0;            // set by the first copy, never cleared
    std::deque<int> SplitPairs; // clipboard split points whose line is complete
    std::deque<int> KeptWires;  // clipboard wires a paste re-creates
};

extern CDiagramClipboard g_clipboard;

// The name a split point's label begins with: the text before its "/", or the
// whole label.
CString SplitLabelName(const CString& label);
