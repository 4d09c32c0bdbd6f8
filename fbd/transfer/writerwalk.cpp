#include "writerwalk.h"

#include "blocktypes.h"
#include "linkglobals.h"
#include "linkui.h"
#include "transferprogress.h"
#include "blocks.h"
#include "diagrammodel.h"
#include "diagramtransfer.h"
#include "linkview.h"
#include "modprotocol.h"
#include "writetexts.h"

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

} // namespace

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

bool WriteSettingsAndFinish(CDiagramTransfer& view, BYTE* f, BYTE* r)
{
    auto send = [&](int index) { return view.Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };
    // Station number (its answer does not matter).
    view.Protocol.BuildWriteIdFrame(f, 0, view.TransferStationNumber());
    view.Protocol.Exchange(f, 1, r);

    // Analog input settings; a refused channel ends only this step.
    const int channels = CompareFirmware(FirmwareTextValue(view.Link.m_strFirmware), 1.6) > 0 ? 8 : 4;
    for (int c = 1; c <= channels; ++c) {
        view.Protocol.BuildAWFrame(f, c, view.Link.m_nAnalogGain[c - 1], view.Link.m_bAnalogOffsetPositive[c - 1],
                                   view.Link.m_nAnalogOffset[c - 1]);
        if (!send(62))
            break;
    }

    // Program password.
    view.Protocol.BuildPasswordFrame(f, view.Link.m_nPassword);
    if (!send(7))
        return false;

    // Done.
    view.HideTransferProgress();
    AfxMessageBox(LinkText(IDS_WRITE_DONE, kWriteDoneText));
    if (view.Link.m_bStoppedForWrite && LinkUi().Confirm(LinkText(IDS_WRITE_RUN_AGAIN, kRunAgainText)))
        view.TransferRun();
    view.TransferRedraw(TRUE);
    return true;
}
