/*
 * Runs a program read as one blocking sequence of request and reply exchanges, with a
 * ReadGeneration table supplying the steps that differ. Block and coil records go into the model
 * as they arrive, while registers, analog input settings, glyphs and system settings wait in the
 * CReadSession until the last exchange is over. All exchanges share the session's one request
 * buffer and one reply buffer, so a reply must be decoded or copied before the next Send. An early
 * stop restores the diagram set aside; a complete read drops it, applies the waiting values, then
 * creates the missing items and finally the wires.
 */
#include "fbd/transfer/readerwalk.h"
#include "link/framehead.h"

#include "fbd/model/diagrammodel.h"
#include "fbd/transfer/diagramtransfer.h"
#include "link/linkdlgres.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"
#include "link/transferprogress.h"

#include <cstring>

namespace {

// Must not exceed the first dimension of CReadSession::Glyphs, which is also 40.
constexpr int kGlyphsRead = 40;

// A copy is needed because the next Send clears the reply buffer. The length must stay within that
// buffer's 256 bytes.
std::vector<BYTE> Keep(const BYTE* r, int n) { return std::vector<BYTE>(r, r + n); }

} // namespace

// Clearing the reply first keeps bytes of an earlier, longer reply from being read as part of this
// one. The request in f must be complete, checksum included, before the call.
bool CReadSession::Send(int index)
{
    std::memset(r, 0, sizeof r);
    return Transfer.Protocol.Exchange(f, index, r) != TRANSACT_FAILED;
}

ReadStep CReadSession::TakeBlockRecord(int index, int kindAt, int (CDiagramTransfer::*create)(const BYTE*),
                                       void (CDiagramTransfer::*decode)(CItemBase*, const BYTE*))
{
    if (!Send(index))
        return ReadStep::NoReply;
    // Tested before create, so an empty slot is neither an error nor an item.
    if (r[kindAt] == '0')
        return ReadStep::Done; // an empty slot
    const int result = (Transfer.*create)(r);
    if (result == CDiagramTransfer::READ_DATA_ERROR || result == CDiagramTransfer::READ_BAD_RECORD)
        return ReadStep::BadRecord;
    // Only READ_CREATED vouches that m_pCurrentItem belongs to this record; after another result
    // it could still be the previous block, whose inputs would then be overwritten.
    if (result == CDiagramTransfer::READ_CREATED)
        (Transfer.*decode)(Transfer.m_pCurrentItem, r);
    return ReadStep::Done;
}

void ReadProgramSteps(CDiagramTransfer& t, const ReadGeneration& g)
{
    if (!t.Document.TransferHasDocument())
        return;
    // Has to come before any record is decoded: it empties the referenced names, clears the
    // unavailable flag and sets the origin where items are placed.
    t.BeginProgramRead();

    CTransferProgress progress(t.Window.TransferProgressDialog());
    CReadSession s(t, progress);
    CModuleProtocol& protocol = t.Protocol;
    BYTE* f = s.f;
    // Points into the session's buffer, so it shows the latest reply after each Send.
    const BYTE* r = s.r;
    // Every way out before the end: the diagram that was open comes back.
    // A relay that does not answer has been reported by the link already; a
    // record the reader cannot take is reported here.
    auto stopAt = [&](ReadStep step) {
        t.Document.RestoreDiagramAside();
        t.Window.HideTransferProgress();
        if (step == ReadStep::BadRecord)
            LinkUi().ShowMessage(LinkText(IDS_READ_MODULE_DATA_ERROR, kModuleDataErrorText));
    };
    auto noReply = [&]() { stopAt(ReadStep::NoReply); };

    // The status request doubles as a test that the relay answers; the progress window is shown
    // only after it succeeds.
    protocol.BuildReadStatusFrame(f);
    if (!s.Send(MCI_READ_STATUS))
        return noReply();

    progress.Show(t.Window.TransferWindow());
    progress.Phase(IDS_LINK_PHASE_FIRST, g.blockRange);
    t.Window.TransferRedraw(TRUE);

    if (const ReadStep step = g.readBlocks(s); step != ReadStep::Done)
        return stopAt(step);
    if (g.readValues)
        if (const ReadStep step = g.readValues(s); step != ReadStep::Done)
            return stopAt(step);

    COperandTable* table = t.Model.m_pOperands;
    for (int k = 0; k < g.coilGroups; ++k) {
        const CoilRead& group = g.coils[k];
        progress.Phase(group.caption, group.range);
        // A fixed count wins over the model's capacity. Without an operand table, a group that
        // depends on capacity is skipped.
        const int count = group.count ? group.count : (table ? table->Capacity(group.kind) : 0);
        for (int i = 0; i < count; ++i) {
            progress.Step(i);
            // The relay numbers coils from 1, while the progress bar counts from 0.
            protocol.BuildReadCoilsFrame(f, group.index, i + 1);
            if (!s.Send(group.index))
                return noReply();
            if ((t.*g.decodeCoil)(r, group.letter) == CDiagramTransfer::READ_BAD_RECORD)
                return stopAt(ReadStep::BadRecord);
        }
    }

    // Firmware 1.6 itself still gets 4 channels; only a higher one gets 8.
    const int channels = CompareFirmware(FirmwareTextValue(t.Link.FirmwareText()), 1.6) > 0 ? 8 : 4;
    for (int c = 1; c <= channels; ++c) {
        protocol.BuildARFrame(f, c);
        if (s.Send(MCI_READ_ANALOG)) // a channel that does not answer keeps its settings
            s.AnalogInputs.emplace_back(c, Keep(r, ReplyLengths[MCI_READ_ANALOG]));
    }

    progress.Phase(IDS_LINK_PHASE_FIRST + 9, kGlyphsRead);
    for (int i = 0; i < kGlyphsRead; ++i) {
        progress.Step(i);
        std::memset(f, 0, sizeof s.f);
        protocol.WriteHead(f);
        f[FRAME_COMMAND] = 'U';
        f[FRAME_COMMAND_2] = 'R';
        // Glyph codes start at 5 and go out as two hex digits: i = 0 is sent as "05", i = 39 as
        // 44, "2C".
        f[GLYPH_CODE] = BYTE(protocol.NibbleToHex(unsigned(i + 5) / 16));
        f[GLYPH_CODE + 1] = BYTE(protocol.NibbleToHex(unsigned(i + 5) % 16));
        protocol.AppendChecksum(f, RequestLengths[MCI_READ_GLYPHS]);
        if (!s.Send(MCI_READ_GLYPHS))
            return noReply();
        // Decoded into the session, not the document, so a later failure leaves the user's
        // characters untouched.
        CDiagramTransfer::DecodeUserGlyph(reinterpret_cast<const char*>(r + GLYPH_POINTS), s.Glyphs[i]);
    }

    protocol.BuildSRFrame(f);
    // No answer is tolerated here and for the extra settings below: the vector stays empty and the
    // matching apply step is skipped.
    if (s.Send(MCI_READ_SETTINGS))
        s.Sr = Keep(r, ReplyLengths[MCI_READ_SETTINGS]);
    if (g.readModuleSettings)
        if (const ReadStep step = g.readModuleSettings(s); step != ReadStep::Done)
            return stopAt(step);
    protocol.BuildXRFrame(f);
    if (s.Send(MCI_READ_EXTRA))
        s.Xr = Keep(r, ReplyLengths[MCI_READ_EXTRA]);

    // Every exchange is in: the relay's values replace the view's.
    t.Document.DropDiagramAside();
    for (auto [number, value] : s.Registers)
        t.Model.m_anRegister[number] = value;
    for (auto& [channel, reply] : s.AnalogInputs)
        t.Link.ApplyARReply(reply.data(), channel);
    for (int i = 0; i < kGlyphsRead; ++i)
        std::memcpy(t.Document.TransferUserGlyph(i), s.Glyphs[i], 32);
    if (!s.Sr.empty()) {
        // A byte that is not a decimal digit counts as 0.
        auto digit = [](BYTE c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
        t.Link.SetMemoryKeep(digit(s.Sr[SETTINGS_MEMORY_KEEP]));
        t.Link.SetRemoteIoMode(digit(s.Sr[SETTINGS_REMOTE_IO]));
        t.Link.SetBacklight(digit(s.Sr[SETTINGS_BACKLIGHT]));
        t.Link.SetSrSetting4(digit(s.Sr[SETTINGS_SWITCH_4]));
    }
    if (!s.Srm.empty())
        t.Link.ApplySRMReply(s.Srm.data());
    if (!s.Xr.empty())
        t.Link.ApplyXRReply(s.Xr.data());

    // The order matters: the wires are found by looking up source names among existing pins, so
    // both creation passes must have added their items first.
    t.CreateReferencedSources();
    t.CreateReferencedCoils();
    (t.*g.rebuildWires)();
    if (g.widenLabels)
        t.Model.RelabelBlocks(CDiagramTransfer::WidenBlockLabel);
    // Comes last, when items, wires and labels are in their final state.
    t.Document.CompleteProgramRead();
}
