// The program writer for relays whose firmware is above 2.5: sends the whole
// diagram record after record in one call (the first tick of timer 12), with
// the transfer progress window showing the group being written. The walk is
// the one both generations share (writerwalk.cpp); this generation adds the
// registers and the analog outputs after the block records, closes the
// program with its own frame and sends all the user's LCD characters.
#include "fbd/transfer/diagramtransfer.h"

#include "fbd/model/blocktypes.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/blocks.h"
#include "link/transferprogress.h"
#include "fbd/transfer/imagefields.h"
#include "fbd/transfer/writerwalk.h"
#include "fbd/transfer/writetexts.h"

#include <vector>

namespace {

// The blocks written as block records (an edge relay as its edge gate).
bool HasBlockRecord(int type)
{
    type = imagefields::RecordTypeOf(type);
    return type == BT_PULSE || type == BT_RS || (type >= BT_TIMER && type <= BT_NOT) || type == BT_DR ||
           (type >= BT_AS && type <= BT_AR) || type == BT_MU || type == BT_BL;
}


// Registers 208 to 227, the analog outputs, and on firmware above 3.09
// registers 212 to 215 once more, signed the newer way.
bool WriteRegistersAndAnalogOutputs(CDiagramTransfer& t, CTransferProgress& progress, BYTE* f, BYTE* r)
{
    auto send = [&](int index) { return t.Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };
    for (int first = 208; first <= 224; first += 4) {
        t.BuildRegisterFrame(f, first, false);
        if (!send(130))
            return false;
    }

    std::vector<int> positions;
    CBlockList& blocks = t.Model.m_BlockList;
    for (int i = 0; i < blocks.GetCount(); ++i)
        if (CItemBase* b = blocks.GetAt(i); b && b->m_nType == BT_AQ)
            positions.push_back(i);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        progress.Phase(IDS_WRITE_Q_COILS, int(positions.size()));
        progress.Step(int(k));
        t.BuildAnalogOutputRecord(blocks.GetAt(positions[k]), f);
        if (!send(114))
            return false;
    }

    if (CompareFirmware(t.Link.Firmware(), 3.09) > 0) {
        t.BuildRegisterFrame(f, 212, true);
        if (!send(130))
            return false;
    }
    return true;
}

// The user's LCD characters: the bar's range is that of the 40 the program
// file keeps; the last 20 go with a full bar.
const WriteGeneration kWrite = {
    HasBlockRecord,
    &CDiagramTransfer::BuildBlockRecord,
    &CDiagramTransfer::BuildCoilRecord,
    nullptr,
    WriteRegistersAndAnalogOutputs,
    true,
    CDiagramTransfer::USER_GLYPHS,
    CDiagramTransfer::FILE_GLYPHS,
    92,
};

} // namespace

void CDiagramTransfer::WriteProgram() { WriteProgramSteps(*this, kWrite); }
