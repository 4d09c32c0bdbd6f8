#include "fbd/transfer/writerwalk.h"
#include "link/framehead.h"

#include "fbd/model/blocktypes.h"
#include "link/linkui.h"
#include "link/transferprogress.h"
#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/transfer/diagramtransfer.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "fbd/transfer/writetexts.h"

#include <vector>

namespace {

// The coil groups in the order the relay takes them, with their captions.
struct CoilGroup {
    int type;
    UINT caption;
};
const CoilGroup kCoilGroups[] = {
    {BT_OUTPUT, IDS_WRITE_Q_COILS}, {BT_MARKER, IDS_WRITE_M_COILS}, {BT_N, IDS_WRITE_N_COILS},
    {BT_Y, IDS_WRITE_Y_COILS},      {BT_LINK, IDS_WRITE_L_COILS},   {BT_HMI, IDS_WRITE_H_COILS},
    {BT_PWM, IDS_WRITE_P_COILS},    {BT_SHIFT, IDS_WRITE_S_COILS},
};

// Sends the coil records group by group (Q, M, N, Y, L, H, P, S), with the
// group's caption on the progress window; false when the relay refused one.
bool WriteCoilGroups(CDiagramTransfer& view, CTransferProgress& progress,
                     int (CDiagramTransfer::*build)(CItemBase*, BYTE*), BYTE* f, BYTE* r)
{
    std::vector<int> positions;
    for (const CoilGroup& group : kCoilGroups) {
        positions.clear();
        for (int i = 0; i < view.Model.m_BlockList.GetCount(); ++i)
            if (CItemBase* b = view.Model.m_BlockList.GetAt(i); b && b->m_nType == group.type)
                positions.push_back(i);
        for (std::size_t k = 0; k < positions.size(); ++k) {
            progress.Phase(group.caption, int(positions.size()));
            progress.Step(int(k));
            const int index = (view.*build)(view.Model.m_BlockList.GetAt(positions[k]), f);
            if (index >= 0 && view.Protocol.Exchange(f, index, r) == TRANSACT_FAILED)
                return false;
        }
    }
    return true;
}

// Station number (its answer does not matter), the analog input settings (a
// refused channel ends only this step), the program password, then the
// message and the question whether the relay runs again. False when the
// password was refused (nothing after it happened).
bool WriteSettingsAndFinish(CDiagramTransfer& view, BYTE* f, BYTE* r)
{
    auto send = [&](int index) { return view.Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };
    // Station number (its answer does not matter).
    view.Protocol.BuildWriteIdFrame(f, 0, view.Document.TransferStationNumber());
    view.Protocol.Exchange(f, MCI_WRITE_ID, r);

    // Analog input settings; a refused channel ends only this step.
    const int channels = CompareFirmware(FirmwareTextValue(view.Link.FirmwareText()), 1.6) > 0 ? 8 : 4;
    for (int c = 1; c <= channels; ++c) {
        view.Protocol.BuildAWFrame(f, c, view.Link.AnalogGain(c - 1), view.Link.AnalogOffsetPositive(c - 1),
                                   view.Link.AnalogOffset(c - 1));
        if (!send(62))
            break;
    }

    // Program password.
    view.Protocol.BuildPasswordFrame(f, view.Link.ProgramPassword());
    if (!send(7))
        return false;

    // Done.
    view.Window.HideTransferProgress();
    AfxMessageBox(LinkText(IDS_WRITE_DONE, kWriteDoneText));
    if (view.Link.StoppedForWrite() && LinkUi().Confirm(LinkText(IDS_WRITE_RUN_AGAIN, kRunAgainText)))
        view.Relay.TransferRun();
    view.Window.TransferRedraw(TRUE);
    return true;
}

} // namespace

bool WriteProgramSteps(CDiagramTransfer& t, const WriteGeneration& g)
{
    BYTE f[256];
    BYTE r[200];
    CTransferProgress progress(t.Window.TransferProgressDialog());
    // Every way out before the end leaves the relay with only part of the
    // program (its old program was cleared before the write). A failed
    // exchange or a refused block has told the user already: one message
    // per failure.
    auto stopped = [&t](bool reported = false) {
        t.Window.HideTransferProgress();
        if (!reported)
            LinkUi().ShowMessage(LinkText(IDS_WRITE_INCOMPLETE, kWriteIncompleteText));
        return false;
    };
    auto send = [&](int index) { return t.Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };
    const double firmware = FirmwareTextValue(t.Link.FirmwareText());
    CBlockList& blocks = t.Model.m_BlockList;

    // 1. The progress window, below the middle of the view.
    if (blocks.GetCount() > 0)
        progress.Show(t.Window.TransferWindow());

    // 2. Block records.
    std::vector<int> positions;
    for (int i = 0; i < blocks.GetCount(); ++i)
        if (CItemBase* b = blocks.GetAt(i); b && g.hasBlockRecord(b->m_nType))
            positions.push_back(i);
    progress.Phase(IDS_WRITE_BLOCKS, int(positions.size()));
    for (std::size_t k = 0; k < positions.size(); ++k) {
        progress.Step(int(k));
        CItemBase* b = blocks.GetAt(positions[k]);
        if (b->m_strName.IsEmpty())
            return stopped();
        if (b->m_strName[0] != 'B')
            continue;
        if (const UINT refusal = g.refusedBlock ? g.refusedBlock(b, firmware) : 0) {
            t.Window.TransferShowMessage(refusal);
            return stopped(true);
        }
        const int index = (t.*g.buildBlock)(b, f);
        if (index >= 0 && !send(index))
            return stopped(true);
    }

    // 3. What the generation sends between the blocks and the coils.
    if (g.afterBlocks && !g.afterBlocks(t, progress, f, r))
        return stopped(true);

    // 4. Coil records, group by group.
    if (!WriteCoilGroups(t, progress, g.buildCoil, f, r))
        return stopped(true);

    // 5. End of the program.
    if (g.endFrame) {
        t.Protocol.WriteHead(f);
        f[FRAME_COMMAND] = 'E';
        f[FRAME_COMMAND_2] = 'W';
        t.Protocol.AppendChecksum(f, RequestLengths[MCI_CLEAR]);
        if (!send(4))
            return stopped(true);
    }

    // 6. The user's LCD characters.
    progress.Phase(IDS_WRITE_CHAR_POINTS, g.glyphRange);
    for (int n = 0; n < g.glyphs; ++n) {
        progress.Step(n);
        t.BuildGlyphFrame(f, n);
        if (!send(g.glyphIndex))
            return stopped(true);
    }

    // 7. Station number, analog input settings, program password; done.
    if (!WriteSettingsAndFinish(t, f, r))
        return stopped(true);
    return true;
}
