// The program writer for relays whose firmware is above 2.5: sends the whole
// diagram record after record in one call (the first tick of timer 12), with
// the transfer progress window showing the group being written.
#include "diagramtransfer.h"

#include "blocktypes.h"
#include "fbdres.h"
#include "linkglobals.h"
#include "linkui.h"
#include "linkview.h"
#include "modprotocol.h"
#include "diagrammodel.h"
#include "blocks.h"
#include "transferprogress.h"
#include "writerwalk.h"
#include "writetexts.h"

#include <vector>

namespace {

bool HasBlockRecord(int type)
{
    return type == BT_PULSE || type == BT_RS || (type >= BT_TIMER && type <= BT_NOT) || type == BT_DR ||
           (type >= BT_AS && type <= BT_AR) || type == BT_MU || type == BT_BL;
}

} // namespace

void CDiagramTransfer::WriteProgram()
{
    BYTE f[256];
    BYTE r[200];
    CTransferProgress progress(TransferProgressDialog());
    // Every way out before the end leaves the relay with only part of the
    // program (its old program was cleared before the write). A failed
    // exchange has told the user already: one message per failure.
    auto stopped = [this](bool reported = false) {
        HideTransferProgress();
        if (!reported)
            LinkUi().ShowMessage(LinkText(IDS_WRITE_INCOMPLETE, kWriteIncompleteText));
    };
    auto send = [&](int index) { return Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };
    StationId = TransferStationNumber();

    // 1. The progress window, below the middle of the view.
    if (Model.m_BlockList.GetCount() > 0)
        progress.Show(TransferWindow());

    // 2. Block records.
    std::vector<int> positions;
    for (int i = 0; i < Model.m_BlockList.GetCount(); ++i)
        if (CItemBase* b = Model.m_BlockList.GetAt(i); b && HasBlockRecord(b->m_nType))
            positions.push_back(i);
    progress.Phase(IDS_WRITE_BLOCKS, int(positions.size()));
    for (std::size_t k = 0; k < positions.size(); ++k) {
        progress.Step(int(k));
        CItemBase* b = Model.m_BlockList.GetAt(positions[k]);
        if (b->m_strName.IsEmpty()) {
            stopped();
            return;
        }
        if (b->m_strName[0] != 'B')
            continue;
        const int index = BuildBlockRecord(b, f);
        if (index < 0)
            continue;
        if (!send(index)) {
            stopped(true);
            return;
        }
    }

    // 3. Registers 208 to 227.
    for (int first = 208; first <= 224; first += 4) {
        BuildRegisterFrame(f, first, false);
        if (!send(130)) {
            stopped(true);
            return;
        }
    }

    // 4. Analog outputs.
    positions.clear();
    for (int i = 0; i < Model.m_BlockList.GetCount(); ++i)
        if (CItemBase* b = Model.m_BlockList.GetAt(i); b && b->m_nType == BT_AQ)
            positions.push_back(i);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        progress.Phase(IDS_WRITE_Q_COILS, int(positions.size()));
        progress.Step(int(k));
        BuildAnalogOutputRecord(Model.m_BlockList.GetAt(positions[k]), f);
        if (!send(114)) {
            stopped(true);
            return;
        }
    }

    // 5. Registers 212 to 215 once more, signed the newer way.
    if (CompareFirmware(Link.m_fFirmware, 3.09) > 0) {
        BuildRegisterFrame(f, 212, true);
        if (!send(130)) {
            stopped(true);
            return;
        }
    }

    // 6. Coil records, group by group.
    if (!WriteCoilGroups(*this, progress, &CDiagramTransfer::BuildCoilRecord, f, r)) {
        stopped(true);
        return;
    }

    // 7. End of the program.
    Protocol.WriteHead(f);
    f[5] = 'E';
    f[6] = 'W';
    Protocol.AppendChecksum(f, RequestLengths[4]);
    if (!send(4)) {
        stopped(true);
        return;
    }

    // 8. The user's LCD characters (the bar's range is that of the 40 the
    // program file keeps; the last 20 go with a full bar).
    progress.Phase(IDS_WRITE_CHAR_POINTS, FILE_GLYPHS);
    for (int n = 0; n < USER_GLYPHS; ++n) {
        progress.Step(n);
        BuildGlyphFrame(f, n);
        if (!send(92)) {
            stopped(true);
            return;
        }
    }

    // 9. Station number, analog input settings, program password; done.
    if (!WriteSettingsAndFinish(*this, f, r))
        stopped(true);
}
