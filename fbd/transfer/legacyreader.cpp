// The program reader for relays whose firmware is 2.5 or older: reads the
// whole program in one call (the first tick of timer 11) and rebuilds it as
// the view's diagram. Every block number 1 to 99 is read as one record, then
// the coils of every group, the analog input settings, the user glyphs and
// the system settings, by the walk both generations share (readerwalk.cpp).
#include "fbd/transfer/diagramtransfer.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"
#include "fbd/transfer/readerwalk.h"
#include "link/transferprogress.h"
#include "fbd/model/diagrammodel.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The coil groups in the order the relay is asked for them: caption, bar
// range, count (0: the model's), exchange index.
const CoilRead kLegacyCoilReads[] = {
    {'Q', IDS_LINK_PHASE_FIRST + 1, 12, 0, OK_Q, 16}, {'Y', IDS_LINK_PHASE_FIRST + 2, 12, 0, OK_Y, 17},
    {'M', IDS_LINK_PHASE_FIRST + 3, 15, 15, 0, 18},   {'N', IDS_LINK_PHASE_FIRST + 4, 15, 15, 0, 19},
    {'H', IDS_LINK_PHASE_FIRST + 5, 15, 15, 0, 20},   {'L', IDS_LINK_PHASE_FIRST + 6, 8, 8, 0, 21},
    {'P', IDS_LINK_PHASE_FIRST + 7, 1, 1, 0, 22},     {'S', IDS_LINK_PHASE_FIRST + 8, 1, 1, 0, 66},
};

constexpr int kLegacyBlocks = 99;

// Block numbers 1 to 99, one record each; kind "0" is an empty slot.
ReadStep ReadLegacyBlockRecords(CReadSession& s)
{
    CDiagramTransfer& t = s.Transfer;
    for (int n = 1; n <= kLegacyBlocks; ++n) {
        s.Progress.Step(n);
        t.Protocol.BuildReadBlockFrame(s.f, n);
        const ReadStep step = s.TakeBlockRecord(MCI_LEGACY_READ_BLOCK, 11, &CDiagramTransfer::CreateBlockFromRecordLegacy,
                                                &CDiagramTransfer::DecodeBlockRecordLegacy);
        if (step != ReadStep::Done)
            return step;
    }
    return ReadStep::Done;
}

// No registers, analog outputs or module settings; two-digit block labels.
const ReadGeneration kLegacyRead = {
    kLegacyBlocks,
    ReadLegacyBlockRecords,
    nullptr,
    kLegacyCoilReads,
    int(std::size(kLegacyCoilReads)),
    &CDiagramTransfer::DecodeCoilRecordLegacy,
    nullptr,
    &CDiagramTransfer::RebuildReadWiresLegacy,
    true,
};

} // namespace

void CDiagramTransfer::ReadProgramLegacy() { ReadProgramSteps(*this, kLegacyRead); }
