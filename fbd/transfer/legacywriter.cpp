// The program writer for relays whose firmware is 2.5 or older: sends the
// whole diagram as the older image record after record in one call (the
// first tick of timer 12), with the transfer progress window showing the
// group being written. The block labels are shortened to "B" and two digits
// before it runs and widened back by the document afterwards.
#include "diagramtransfer.h"

#include "blocktypes.h"
#include "fbdres.h"
#include "linkdlgres.h"
#include "linkglobals.h"
#include "linkui.h"
#include "transferprogress.h"
#include "linkview.h"
#include "modprotocol.h"
#include "diagrammodel.h"
#include "blocks.h"
#include "writerwalk.h"
#include "writetexts.h"

#include <vector>

namespace {

// The logic and function blocks the older image has a record for.
bool HasLegacyBlockRecord(int type)
{
    return (type >= BT_AND && type <= BT_NOT) || type == BT_RS || type == BT_PULSE || type == BT_TIMER ||
           type == BT_COUNTER || type == BT_RTC || type == BT_COMPARE;
}

constexpr int kLegacyGlyphs = 40;
constexpr UINT IDS_DATA_OVER_RANGE = 62162; // "Data value over rang"

} // namespace

// ---------------------------------------------------------------- labels

CString CDiagramTransfer::ShortenBlockLabel(const CString& label)
{
    if (label.GetLength() >= 4 && label[0] == 'B')
        return "B" + label.Right(2);
    return label;
}

void CDiagramTransfer::ShortenBlockLabels() { Model.RelabelBlocks(ShortenBlockLabel); }

// "B" and two digits become "B0" and the two digits; every other text stays.
CString CDiagramTransfer::WidenBlockLabel(const CString& label)
{
    if (label.GetLength() == 3 && label[0] == 'B' && label[1] >= '0' && label[1] <= '9' && label[2] >= '0' &&
        label[2] <= '9')
        return "B0" + label.Mid(1);
    return label;
}

// ---------------------------------------------------------------- the write

int CDiagramTransfer::WriteProgramLegacy()
{
    BYTE f[256];
    BYTE r[200];
    CTransferProgress progress(TransferProgressDialog());
    // Every way out before the end tells the user that the relay holds only
    // part of the program: its old program was cleared before the write.
    auto stopped = [this](bool reported = false) {
        HideTransferProgress();
        // A failure the user was told of already gets no second message.
        if (!reported)
            LinkUi().ShowMessage(LinkText(IDS_WRITE_INCOMPLETE, kWriteIncompleteText));
        return 0;
    };
    auto send = [&](int index) { return Protocol.Exchange(f, index, r) != TRANSACT_FAILED; };
    StationId = TransferStationNumber();
    const double firmware = FirmwareTextValue(Link.m_strFirmware);

    // 1. The progress window, below the middle of the view.
    if (Model.m_BlockList.GetCount() > 0)
        progress.Show(TransferWindow());

    // 2. Block records.
    std::vector<int> positions;
    for (int i = 0; i < Model.m_BlockList.GetCount(); ++i)
        if (CItemBase* b = Model.m_BlockList.GetAt(i); b && HasLegacyBlockRecord(b->m_nType))
            positions.push_back(i);
    progress.Phase(IDS_WRITE_BLOCKS, int(positions.size()));
    for (std::size_t k = 0; k < positions.size(); ++k) {
        progress.Step(int(k));
        CItemBase* b = Model.m_BlockList.GetAt(positions[k]);
        if (b->m_strName.IsEmpty())
            return stopped();
        if (b->m_strName[0] != 'B')
            continue;
        const int mode = b->GetMode();
        if (CompareFirmware(firmware, 2.1) < 0 && ((b->m_nType == BT_TIMER && mode == 7) ||
                                                   (b->m_nType == BT_RTC && mode == 4) ||
                                                   (b->m_nType == BT_COMPARE && mode == 5))) {
            TransferShowMessage(IDS_DATA_OVER_RANGE);
            return stopped(true);
        }
        const int index = BuildBlockRecordLegacy(b, f);
        if (index >= 0 && !send(index))
            return stopped(true);
    }

    // 3. Coil records, group by group.
    if (!WriteCoilGroups(*this, progress, &CDiagramTransfer::BuildCoilRecordLegacy, f, r))
        return stopped(true);

    // 4. The user's LCD characters: 40 of them in this generation.
    progress.Phase(IDS_WRITE_CHAR_POINTS, kLegacyGlyphs);
    for (int n = 0; n < kLegacyGlyphs; ++n) {
        progress.Step(n);
        BuildGlyphFrame(f, n);
        if (!send(65))
            return stopped(true);
    }

    // 5. Station number, analog input settings, program password; done.
    if (!WriteSettingsAndFinish(*this, f, r))
        return stopped(true);
    return 1;
}
