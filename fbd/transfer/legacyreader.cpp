// The program reader for relays whose firmware is 2.5 or older: reads the
// whole program in one call (the first tick of timer 11) and rebuilds it as
// the view's diagram. Every block number 1 to 99 is read as one record, then
// the coils of every group, the analog input settings, the user glyphs and
// the system settings. The plain items that pins only name are created at
// the end, then the wires are made from the pins' source names.
//
// As with the newer reader, the diagram the Read command set aside comes
// back whenever the read stops (no answer, a garbled reply, a record that
// cannot be an item), and the relay's settings, glyphs and analog values are
// taken over only once every exchange is in.
#include "diagramtransfer.h"

#include "blocks.h"
#include "blocktypes.h"
#include "linkdlgres.h"
#include "linkglobals.h"
#include "linkui.h"
#include "operandtable.h"
#include "programreader.h"
#include "transferprogress.h"
#include "diagrammodel.h"
#include "linkview.h"
#include "modprotocol.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// The coil groups in the order the relay is asked for them: caption, bar
// range, count (0: the model's), exchange index.
struct LegacyCoilRead {
    char letter;
    UINT caption;
    int range;
    int count;
    int kind; // the operand kind whose capacity is the count, when count is 0
    int index;
};
const LegacyCoilRead kLegacyCoilReads[] = {
    {'Q', IDS_LINK_PHASE_FIRST + 1, 12, 0, OK_Q, 16}, {'Y', IDS_LINK_PHASE_FIRST + 2, 12, 0, OK_Y, 17},
    {'M', IDS_LINK_PHASE_FIRST + 3, 15, 15, 0, 18},   {'N', IDS_LINK_PHASE_FIRST + 4, 15, 15, 0, 19},
    {'H', IDS_LINK_PHASE_FIRST + 5, 15, 15, 0, 20},   {'L', IDS_LINK_PHASE_FIRST + 6, 8, 8, 0, 21},
    {'P', IDS_LINK_PHASE_FIRST + 7, 1, 1, 0, 22},     {'S', IDS_LINK_PHASE_FIRST + 8, 1, 1, 0, 66},
};

constexpr int kLegacyBlocks = 99;
constexpr int kLegacyGlyphs = 40;

std::vector<BYTE> Keep(const BYTE* r, int n) { return std::vector<BYTE>(r, r + n); }

} // namespace

void CDiagramTransfer::ReadProgramLegacy()
{
    if (!TransferHasDocument())
        return;
    BYTE f[256];
    BYTE r[256];
    StationId = TransferStationNumber();
    BeginProgramRead();

    auto send = [&](int index) {
        std::memset(r, 0, sizeof r);
        return Protocol.Exchange(f, index, r) != TRANSACT_FAILED;
    };
    // Every way out before the end: the diagram that was open comes back.
    auto stop = [&](const char* text, UINT id) {
        RestoreDiagramAside();
        HideTransferProgress();
        LinkUi().ShowMessage(LinkText(id, text));
    };
    auto badRecord = [&]() { stop(kModuleDataErrorText, IDS_READ_MODULE_DATA_ERROR); };
    auto noReply = [&]() { stop(kReadStoppedText, IDS_READ_STOPPED); };

    Protocol.BuildReadStatusFrame(f);
    if (!send(3))
        return noReply();

    CTransferProgress progress(TransferProgressDialog());
    progress.Show(TransferWindow());
    progress.Phase(IDS_LINK_PHASE_FIRST, kLegacyBlocks);
    TransferRedraw(TRUE);

    // Block numbers 1 to 99, one record each; kind "0" is an empty slot.
    for (int n = 1; n <= kLegacyBlocks; ++n) {
        progress.Step(n);
        Protocol.BuildReadBlockFrame(f, n);
        if (!send(8))
            return noReply();
        if (r[11] == '0')
            continue;
        const int result = CreateBlockFromRecordLegacy(r);
        if (result == READ_DATA_ERROR || result == READ_BAD_RECORD)
            return badRecord();
        if (result == READ_CREATED)
            DecodeBlockRecordLegacy(m_pCurrentItem, r);
    }

    COperandTable* table = Model.m_pOperands;
    for (const LegacyCoilRead& group : kLegacyCoilReads) {
        progress.Phase(group.caption, group.range);
        const int count = group.count ? group.count : (table ? table->Capacity(group.kind) : 0);
        for (int i = 0; i < count; ++i) {
            progress.Step(i);
            Protocol.BuildReadCoilsFrame(f, group.index, i + 1);
            if (!send(group.index))
                return noReply();
            if (DecodeCoilRecordLegacy(r, group.letter) == READ_BAD_RECORD)
                return badRecord();
        }
    }

    // Reply bytes kept until the read is complete.
    std::vector<std::pair<int, std::vector<BYTE>>> analogInputs;
    BYTE glyphs[kLegacyGlyphs][32] = {};
    std::vector<BYTE> sr, xr;

    const int channels = CompareFirmware(FirmwareTextValue(Link.m_strFirmware), 1.6) > 0 ? 8 : 4;
    for (int c = 1; c <= channels; ++c) {
        Protocol.BuildARFrame(f, c);
        if (send(61)) // a channel that does not answer keeps its settings
            analogInputs.emplace_back(c, Keep(r, ReplyLengths[61]));
    }

    progress.Phase(IDS_LINK_PHASE_FIRST + 9, kLegacyGlyphs);
    for (int i = 0; i < kLegacyGlyphs; ++i) {
        progress.Step(i);
        std::memset(f, 0, sizeof f);
        Protocol.WriteHead(f);
        f[5] = 'U';
        f[6] = 'R';
        f[7] = BYTE(Protocol.NibbleToHex(unsigned(i + 5) / 16));
        f[8] = BYTE(Protocol.NibbleToHex(unsigned(i + 5) % 16));
        Protocol.AppendChecksum(f, RequestLengths[64]);
        if (!send(64))
            return noReply();
        DecodeUserGlyph(reinterpret_cast<const char*>(r + 9), glyphs[i]);
    }

    Protocol.BuildSRFrame(f);
    if (send(59))
        sr = Keep(r, ReplyLengths[59]);
    Protocol.BuildXRFrame(f);
    if (send(68))
        xr = Keep(r, ReplyLengths[68]);

    // Every exchange is in: the relay's values replace the view's.
    DropDiagramAside();
    for (auto& [channel, reply] : analogInputs)
        Link.ApplyARReply(reply.data(), channel);
    for (int i = 0; i < kLegacyGlyphs; ++i)
        std::memcpy(TransferUserGlyph(i), glyphs[i], 32);
    if (!sr.empty()) {
        auto digit = [](BYTE c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
        Link.m_nMemoryKeep = digit(sr[9]);
        Link.m_nRemoteIoMode = digit(sr[10]);
        Link.m_nBacklight = digit(sr[11]);
        Link.m_nSrSetting4 = digit(sr[12]);
    }
    if (!xr.empty())
        Link.ApplyXRReply(xr.data());

    CreateReferencedSources();
    CreateReferencedCoils();
    RebuildReadWiresLegacy();
    // The blocks get their three-digit labels before the diagram goes into
    // the undo history, so that no undo brings the relay's short ones back.
    Model.RelabelBlocks(WidenBlockLabel);
    CompleteProgramRead();
}
