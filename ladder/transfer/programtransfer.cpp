/*
 * Sends a ladder program to a relay, or reads one back, as a series of frames, each answered
 * before the next is built. The public calls pick one of two tables of function pointers, one per
 * image generation, and hand it to shared walks over rungs, records, analog channels and glyphs. A
 * walk has a frame built into a local buffer, passes it to Send and, when reading, decodes the
 * answer from m_reply, which the next exchange reuses. Reads decode straight into the program they
 * are given, so a failed exchange leaves it partly filled.
 */
#include "ladder/transfer/programtransfer.h"

#include "ladder/link/ladprotocol.h"
#include "ladder/transfer/imageframe.h"
#include "ladder/transfer/legacyimage.h"
#include "ladder/transfer/programimage.h"
#include "ladder/model/ladconstants.h"
#include "link/framehead.h"
#include "link/transferprogress.h"
#include "shell/modelcode.h"

#include <cstdlib>
#include <cstring>

namespace lad {

// One record phase: its kind, its captions and its progress range.
struct KindStep {
    RecordKind kind;
    // Both directions share one entry; a step used in one direction only may hold 0 for the other
    // caption.
    UINT writeCaption, readCaption;
    // Only scales the progress window. How many records are walked comes from the codec's
    // instances function.
    int range;
};

namespace {

// There is no range check: a character outside '0' to '9' gives a value outside 0 to 9.
int Digit(BYTE c) { return c - '0'; }

// HexValue reports a character that is not a hex digit as negative; it counts as 0 here, so it
// cannot pull a computed number below zero.
int HexDigit(BYTE c) { return imageframe::HexValue(c) < 0 ? 0 : imageframe::HexValue(c); }

// Works on the status text, not on the float: "1.6" parses to exactly the double 1.6 and gives 4
// channels, whereas 1.6f is slightly larger and would give 8. Text that does not start with a
// number parses as 0 and also gives 4.
int AnalogChannels(const CString& firmwareText)
{
    return std::atof(firmwareText.GetString()) > 1.6 ? 8 : 4;
}

// The record phases of the writer, in their order, and the same kinds as the reader reads them.
const KindStep kFirstKinds[] = {
    {RK_T, IDS_LAD_WRITE_TIMERS, IDS_LAD_READ_TIMERS, 31},
    {RK_C, IDS_LAD_WRITE_COUNTERS, IDS_LAD_READ_COUNTERS, 31},
    {RK_G, IDS_LAD_WRITE_COMPARATORS, IDS_LAD_READ_COMPARATORS, 31},
    {RK_R, IDS_LAD_WRITE_CLOCKS, IDS_LAD_READ_CLOCKS, 31},
    {RK_H, IDS_LAD_WRITE_SCREENS, IDS_LAD_READ_SCREENS, 31},
};
// Kinds that only the current image has; its writer and reader walk them after the shift record,
// in this order.
const KindStep kBlockKinds[] = {
    {RK_AS, IDS_LAD_WRITE_AS, IDS_LAD_READ_AS, 31},
    {RK_MD, IDS_LAD_WRITE_MD, IDS_LAD_READ_MD, 31},
    {RK_PI, IDS_LAD_WRITE_PI, IDS_LAD_READ_PI, 15},
    {RK_MX, IDS_LAD_WRITE_MX, IDS_LAD_READ_MX, 15},
    {RK_AR, IDS_LAD_WRITE_AR, IDS_LAD_READ_AR, 15},
};
// The legacy image's record phases: fifteen instances of each.
const KindStep kLegacyKinds[] = {
    {RK_T, IDS_LAD_WRITE_TIMERS, IDS_LAD_READ_TIMERS, LEGACY_INSTANCES},
    {RK_C, IDS_LAD_WRITE_COUNTERS, IDS_LAD_READ_COUNTERS, LEGACY_INSTANCES},
    {RK_G, IDS_LAD_WRITE_COMPARATORS, IDS_LAD_READ_COMPARATORS, LEGACY_INSTANCES},
    {RK_R, IDS_LAD_WRITE_CLOCKS, IDS_LAD_READ_CLOCKS, LEGACY_INSTANCES},
    {RK_H, IDS_LAD_WRITE_SCREENS, IDS_LAD_READ_SCREENS, LEGACY_INSTANCES},
};

// "SRM": the values at the places of the "SWM" frame, the sixth the data-register range.
void ReadSettingsModule(const BYTE* r, CLadderProgram& p, int* layout)
{
    // The layout goes out through the pointer instead of into the program, because a change of
    // layout has to pass through SetLayout. Any digit other than 1 counts as layout 0.
    p.ModuleM1 = Digit(r[SWM_SWITCHES]);
    p.ModuleM2 = Digit(r[SWM_SWITCHES + 1]);
    p.ModuleM3 = Digit(r[SWM_SWITCHES + 2]);
    *layout = Digit(r[SWM_SWITCHES + 3]) == 1 ? 1 : 0;
    // Two decimal digits, tens first: '3' and '1' give 31.
    p.ModuleM5 = Digit(r[SWM_VALUE_5]) * 10 + Digit(r[SWM_VALUE_5 + 1]);
    p.SignedData = Digit(r[SWM_VALUE_6]);
}

// ApplyRowLayout takes no argument, so the new layout must be in RowLayout before the call. An
// unchanged layout skips it, which makes a second call with the same value harmless.
void SetLayout(CLadderProgram& p, int layout)
{
    if (p.RowLayout != layout) {
        p.RowLayout = layout;
        p.ApplyRowLayout();
    }
}

} // namespace

bool InstanceUsed(const BlockUsageTables& u, int kind, int n)
{
    const int i = n - 1;
    // The count is the length of the table. The test on both ends keeps n = 0 (index -1) or an
    // instance past the table from reading outside it; such an instance counts as unused.
    auto in = [i](const BYTE* table, int count) { return i >= 0 && i < count && table[i] != 0; };
    switch (RecordKind(kind)) {
    case RK_T: return in(u.T, 31);
    case RK_C: return in(u.C, 31);
    case RK_G: return in(u.G, 31);
    case RK_R: return in(u.R, 31);
    // Text screens have no usage test here, so a read limited to used records still requests every
    // one of them.
    case RK_H: return true;
    case RK_P: return in(u.P, 2);
    case RK_L: return in(u.L, 8);
    case RK_MU: return in(u.MU, 15);
    // The shift record has a single flag and not a table, so n plays no part.
    case RK_S: return u.S != 0;
    case RK_AS: return in(u.AS, 31);
    case RK_MD: return in(u.MD, 31);
    case RK_PI: return in(u.PI, 15);
    case RK_MX: return in(u.MX, 15);
    case RK_AR: return in(u.AR, 15);
    default: return false;
    }
}

// One image generation: how its frames are built and its replies read.
struct ImageCodec {
    // A bare pointer that carries no length: WalkRecordPhases reads exactly five entries, so each
    // generation's table must have five.
    const KindStep* firstKinds; // timers to text screens
    int pwmRange;               // the PWM phase's records
    bool muBlocks;              // MU blocks follow the L blocks
    int glyphs;
    // The last instance WalkRecords visits for a kind; numbering starts at 1.
    int (*instances)(RecordKind kind);
    int (*rungGroups)(const CLadderProgram& p);
    int (*rungFrame)(const CLadderProgram& p, int group, BYTE* f);
    int (*rungRequest)(const CLadderProgram& p, int group, BYTE* f);
    void (*clearGrids)(CLadderProgram& p);
    void (*decodeRung)(CLadderProgram& p, int group, const BYTE* r);
    // Whether the write sends record n: the program uses it and it is not at its default.
    bool (*travels)(const CLadderProgram& p, const BlockUsageTables& usage, RecordKind kind, int n);
    int (*recordFrame)(CLadderProgram& p, RecordKind kind, int n, float firmware, BYTE* f);
    int (*recordRequest)(RecordKind kind, int n, BYTE* f);
    void (*decodeRecord)(CLadderProgram& p, RecordKind kind, int n, const BYTE* r);
    int (*analogRequest)(int channel, BYTE* f);
    int (*glyphFrame)(const CLadderProgram& p, int glyph, BYTE* f);
};

namespace {

// The values are matched to the members of ImageCodec by position, so a member added or moved
// there must be added or moved in both tables. The lambdas capture nothing, which lets them
// convert to plain function pointers.
const ImageCodec kCurrentImage = {
    kFirstKinds,
    2,
    true,
    LAD_USER_GLYPHS,
    RecordInstances,
    RungGroupCount,
    BuildRungFrame,
    BuildRungRequest,
    ClearRungGrids,
    DecodeRungReply,
    [](const CLadderProgram& p, const BlockUsageTables& usage, RecordKind kind, int n) {
        // A PWM in its second mode always travels.
        if (kind == RK_P && (p.Params.Record(PT_P, n)[REC_MODE] >> 4) != 1)
            return true;
        // Reached by every other kind, and by a PWM whose mode byte has 1 in its upper four bits:
        // 0x10 shifts to 1 and takes this test, while 0x20 shifts to 2 and is sent even if it is
        // unused or at its default.
        return InstanceUsed(usage, kind, n) && !RecordAtDefault(p, kind, n);
    },
    BuildRecordFrame,
    BuildRecordRequest,
    DecodeRecordReply,
    BuildAnalogRequest,
    BuildGlyphFrame,
};

// Where a legacy builder needs fewer arguments than the shared signature, a lambda drops the extra
// ones: the rung group count and the rung request do not depend on the program, and the record
// frame ignores the firmware.
const ImageCodec kLegacyImage = {
    kLegacyKinds,
    1,
    false,
    LEGACY_GLYPHS,
    [](RecordKind kind) { return kind == RK_P ? 1 : kind == RK_L ? int(LEGACY_L_BLOCKS) : int(LEGACY_INSTANCES); },
    [](const CLadderProgram&) { return int(LEGACY_RUNG_GROUPS); },
    BuildLegacyRungFrame,
    [](const CLadderProgram&, int group, BYTE* f) { return BuildLegacyRungRequest(group, f); },
    ClearLegacyGrids,
    DecodeLegacyRungReply,
    [](const CLadderProgram& p, const BlockUsageTables& usage, RecordKind kind, int n) {
        // Text screens have usage flags of their own in this image.
        const bool used = kind == RK_H ? n >= 1 && n <= 31 && usage.H[n - 1] != 0 : InstanceUsed(usage, kind, n);
        // Needs the legacy default test, since the records are compared in this image's own form.
        return used && !LegacyRecordAtDefault(p, kind, n);
    },
    [](CLadderProgram& p, RecordKind kind, int n, float, BYTE* f) { return BuildLegacyRecordFrame(p, kind, n, f); },
    BuildLegacyRecordRequest,
    DecodeLegacyRecordReply,
    BuildLegacyAnalogRequest,
    BuildLegacyGlyphFrame,
};

} // namespace

// A negative index is refused without touching the line. Callers build the frame inside the
// argument list; arguments are evaluated before the body runs, so the buffer is filled by the time
// Exchange uses it. The answer stays in m_reply only until the next Send.
bool CLadderProgramTransfer::Send(BYTE* frame, int index)
{
    return index >= 0 && m_proto.Exchange(frame, index, m_reply) == TRANSACT_OK;
}

// ---- The walks both generations share -----------------------------------------------------

bool CLadderProgramTransfer::WalkRungs(const ImageCodec& codec, Walk walk, CLadderProgram& p, CTransferProgress& progress)
{
    BYTE f[200];
    // Taken once, before the loop. For the current image it depends on the row layout, so a reader
    // must have set the layout before it starts this walk.
    const int groups = codec.rungGroups(p);
    progress.Phase(walk == Walk::Write ? IDS_LAD_WRITE_RUNGS : IDS_LAD_READ_RUNGS, groups);
    for (int g = 1; g <= groups; ++g) {
        progress.Step(g);
        if (walk == Walk::Write) {
            // An empty group is passed over without a frame and is no failure; the progress still
            // advances.
            if (!RungGroupEmpty(p, g) && !Send(f, codec.rungFrame(p, g, f)))
                return false;
            continue;
        }
        if (!Send(f, codec.rungRequest(p, g, f)))
            return false;
        // The grids are cleared only after the first answer has arrived, so a relay that does not
        // answer at all leaves them as they were. It must happen before the decoding, or group 1
        // would be wiped again.
        if (g == 1)
            codec.clearGrids(p);
        codec.decodeRung(p, g, m_reply);
    }
    return true;
}

bool CLadderProgramTransfer::WalkRecords(const ImageCodec& codec, Walk walk, CLadderProgram& p,
    const BlockUsageTables& usage, RecordKind kind, UINT caption, int range, float firmware, CTransferProgress& progress)
{
    BYTE f[200];
    progress.Phase(caption, range);
    for (int n = 1; n <= codec.instances(kind); ++n) {
        // The record is neither requested nor reset and keeps what the program held. The other two
        // walks do not consult the usage tables here, so a caller that reads every record may pass
        // empty ones.
        if (walk == Walk::ReadUsed && !InstanceUsed(usage, kind, n))
            continue;
        progress.Step(n);
        if (walk == Walk::Write) {
            // A record that does not travel is skipped and the loop goes on; only a failed
            // exchange ends the walk.
            if (codec.travels(p, usage, kind, n) && !Send(f, codec.recordFrame(p, kind, n, firmware, f)))
                return false;
            continue;
        }
        if (!Send(f, codec.recordRequest(kind, n, f)))
            return false;
        codec.decodeRecord(p, kind, n, m_reply);
    }
    return true;
}

bool CLadderProgramTransfer::WalkAnalog(const ImageCodec& codec, Walk walk, CLadderProgram& p,
    const TransferRelay& relay, CTransferProgress& progress)
{
    BYTE f[200];
    const int channels = AnalogChannels(relay.FirmwareText);
    progress.Phase(walk == Walk::Write ? IDS_LAD_WRITE_ANALOG : IDS_LAD_READ_ANALOG, channels);
    for (int c = 1; c <= channels; ++c) {
        progress.Step(c);
        if (walk == Walk::Write) {
            // The write frame and the reply decoder are the same for both generations; only the
            // request comes from the codec. Usage is not consulted: any channel that differs from
            // its default is sent.
            if (!AnalogChannelAtDefault(p, c) && !Send(f, BuildAnalogFrame(p, c, f)))
                return false;
            continue;
        }
        if (!Send(f, codec.analogRequest(c, f)))
            return false;
        DecodeAnalogReply(p, c, m_reply);
    }
    // Channels the relay does not have are reset after a read, so no old values survive in them.
    // With 4 channels this covers 5 to 8; with 8 the loop does not run.
    if (walk != Walk::Write)
        for (int c = channels + 1; c <= 8; ++c)
            ResetAnalogChannel(p, c);
    return true;
}

bool CLadderProgramTransfer::WalkGlyphs(const ImageCodec& codec, Walk walk, CLadderProgram& p, CTransferProgress& progress)
{
    BYTE f[200];
    progress.Phase(walk == Walk::Write ? IDS_LAD_WRITE_GLYPHS : IDS_LAD_READ_GLYPHS, codec.glyphs);
    // Glyphs count from 0, unlike rungs and records, and each one is sent, with no test for an
    // empty or default glyph.
    for (int g = 0; g < codec.glyphs; ++g) {
        progress.Step(g);
        if (walk == Walk::Write) {
            if (!Send(f, codec.glyphFrame(p, g, f)))
                return false;
            continue;
        }
        if (!Send(f, BuildGlyphRequest(g, f)))
            return false;
        DecodeGlyphReply(p, g, m_reply);
    }
    return true;
}

// The record phases both generations have, in their order: timers to text
// screens, analog channels, PWM (models with it), L blocks and, where the
// image has them, MU blocks (models with a data link).
bool CLadderProgramTransfer::WalkRecordPhases(const ImageCodec& codec, Walk walk, CLadderProgram& p,
    const BlockUsageTables& usage, const TransferRelay& relay, CTransferProgress& progress)
{
    // Picks the caption for the direction, so the same step entries serve writing and reading.
    auto records = [&](const KindStep& k) {
        const UINT caption = walk == Walk::Write ? k.writeCaption : k.readCaption;
        return WalkRecords(codec, walk, p, usage, k.kind, caption, k.range, relay.Firmware, progress);
    };
    for (int i = 0; i < 5; ++i)
        if (!records(codec.firstKinds[i]))
            return false;
    if (!WalkAnalog(codec, walk, p, relay, progress))
        return false;
    // The model bits guard these phases because the kinds exist only on some models; without the
    // bit the phase is left out and the walk still succeeds.
    if ((relay.ModelCode & MODEL_PWM) && !records({RK_P, IDS_LAD_WRITE_PWM, IDS_LAD_READ_PWM, codec.pwmRange}))
        return false;
    if (!(relay.ModelCode & MODEL_DATA_LINK))
        return true;
    // The MU phase starts only if the L phase succeeded, and an image without MU blocks is
    // complete after the L blocks.
    return records({RK_L, IDS_LAD_WRITE_LINKS, IDS_LAD_READ_LINKS, LEGACY_L_BLOCKS}) &&
           (!codec.muBlocks || records({RK_MU, IDS_LAD_WRITE_MU, IDS_LAD_READ_MU, 15}));
}

bool CLadderProgramTransfer::SendPasswordAndStation(const TransferRelay& relay)
{
    BYTE f[200];
    CString pa;
    // The mask keeps the field at four hex digits: 18 becomes "PA0012", and a value with higher
    // bits set loses them.
    pa.Format("PA%04X", relay.Password & 0xFFFF);
    if (!Send(f, BuildPlainFrame(f, pa.GetString(), IDX_PA)))
        return false;
    CString iw;
    // The remainder keeps the field at two digits: station 7 becomes "IW07" and 123 becomes
    // "IW23".
    iw.Format("IW%02d", relay.StationId % 100);
    return Send(f, BuildPlainFrame(f, iw.GetString(), IDX_IW));
}

// "SR": the four system-setting values behind the program-kind digit, in
// the places "SW" writes them.
bool CLadderProgramTransfer::ReadSystemSettings(CLadderProgram& p)
{
    BYTE f[200];
    if (!Send(f, BuildPlainFrame(f, "SR", IDX_SR)))
        return false;
    // Translates the place in the reply to the index in SystemSettings; the order must follow the
    // reply, not the numbering of the settings.
    static const LadSystemSetting kInReplyOrder[] = {LSS_MEMORY_KEEP, LSS_REMOTE_IO, LSS_BACKLIGHT, LSS_COUNTER_KEEP};
    for (int i = 0; i < 4; ++i)
        p.SystemSettings[kInReplyOrder[i]] = Digit(m_reply[SETTINGS_MEMORY_KEEP + i]);
    return true;
}

// "XR": the expansion units and the value that holds the I/O alarm and the
// Z keys, as the settings' "XW" sends them (alarm + 2 x Z keys).
bool CLadderProgramTransfer::ReadXSettings(CLadderProgram& p, TransferRelay& relay)
{
    BYTE f[200];
    if (!Send(f, BuildPlainFrame(f, "XR", IDX_XR)))
        return false;
    // The relay record keeps both digits as received, while the program gets the expansion value
    // and its own reading of the second digit.
    relay.ListChoice = Digit(m_reply[EXTRA_UNITS]);
    relay.XwRaw = Digit(m_reply[EXTRA_SETTING]);
    p.SystemSettings[LSS_EXPANSION] = relay.ListChoice;
    p.TakeXwSecondDigit(relay.XwRaw);
    return true;
}

// ---- Firmware above 2.5 ---------------------------------------------------------------------

bool CLadderProgramTransfer::WriteProgram(CLadderProgram& p, const BlockUsageTables& usage, TransferRelay& relay)
{
    const ImageCodec& codec = kCurrentImage;
    const Walk walk = Walk::Write;
    BYTE f[200];
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    // Must come before the records, because the builder of the text screens depends on the
    // firmware value. The three characters are units, tenths and hundredths: '3', '1', '0' give
    // 3.1. The caller's relay record keeps the refined value.
    if (relay.Firmware > 3.0f) {
        BuildPlainFrame(f, "SRV", IDX_SRV);
        if (!Send(f, IDX_SRV))
            return false;
        const BYTE* v = m_reply + SRV_FIRMWARE;
        relay.Firmware = float(HexDigit(v[0])) + float(HexDigit(v[1])) * 0.1f + float(HexDigit(v[2])) * 0.01f;
    }
    auto records = [&](const KindStep& k) {
        return WalkRecords(codec, walk, p, usage, k.kind, k.writeCaption, k.range, relay.Firmware, progress);
    };
    if (!WalkRungs(codec, walk, p, progress) || !WalkRecordPhases(codec, walk, p, usage, relay, progress))
        return false;
    if (!records({RK_S, IDS_LAD_WRITE_SHIFT, 0, 1}))
        return false;
    for (const KindStep& k : kBlockKinds)
        if (!records(k))
            return false;

    progress.Phase(IDS_LAD_REGISTERS, 240);
    for (int reg = 1; reg <= 240; ++reg) {
        progress.Step(reg);
        // A register is sent only if it is both used and not zero. Registers count from 1, the
        // usage table from 0.
        if (DataRegisterZero(p, reg) || !usage.DR[reg - 1])
            continue;
        if (!Send(f, BuildDataRegisterFrame(p, reg, f)))
            return false;
    }
    progress.Phase(IDS_LAD_REGISTERS, 60);
    // Five frames, at 0xD0, 0xD4, 0xD8, 0xDC and 0xE0, sent whatever their values.
    for (int first = 0xD0; first <= 0xE0; first += 4)
        if (!Send(f, BuildHoldingFrame(p, first, f)))
            return false;
    progress.Phase(IDS_LAD_WRITE_OUTPUTS, 1);
    progress.Step(1);
    if (!AnalogOutputsZero(p) && !Send(f, BuildAnalogOutputFrame(p, f)))
        return false;
    // Repeats the second frame of the loop above, so the relay gets it once before and once after
    // the analog outputs.
    if (!Send(f, BuildHoldingFrame(p, 0xD4, f)))
        return false;
    // Reached only when every frame before it was accepted; the glyphs, the password and the
    // station number follow.
    if (!Send(f, BuildPlainFrame(f, "EW", IDX_EW)))
        return false;
    return WalkGlyphs(codec, walk, p, progress) && SendPasswordAndStation(relay);
}

bool CLadderProgramTransfer::ReadProgram(CLadderProgram& p, TransferRelay& relay)
{
    const ImageCodec& codec = kCurrentImage;
    BYTE f[200];
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    int layout = p.RowLayout;
    // The settings come first because they carry the row layout, which decides how many rung
    // groups the next walk requests.
    if (!Send(f, BuildPlainFrame(f, "SRM", IDX_SRM)))
        return false;
    ReadSettingsModule(m_reply, p, &layout);
    SetLayout(p, layout);

    if (!WalkRungs(codec, Walk::ReadEvery, p, progress))
        return false;
    // Built from the rungs just read, not from what the program held before, so it must stay after
    // the rung walk. It decides which records are requested next.
    BlockUsageTables usage{};
    BuildBlockUsage(p, usage);
    auto records = [&](const KindStep& k) {
        return WalkRecords(codec, Walk::ReadUsed, p, usage, k.kind, k.readCaption, k.range, relay.Firmware, progress);
    };
    if (!WalkRecordPhases(codec, Walk::ReadUsed, p, usage, relay, progress))
        return false;
    if (!records({RK_S, 0, IDS_LAD_READ_SHIFT, 1}))
        return false;
    for (const KindStep& k : kBlockKinds)
        if (!records(k))
            return false;

    progress.Phase(IDS_LAD_READ_DATA_REGISTERS, 15);
    // Fifteen requests of sixteen registers cover all 240, used or not: the first starts at 1, the
    // last at 225 and ends at 240.
    for (int k = 0; k < 15; ++k) {
        progress.Step(k + 1);
        if (!Send(f, BuildDataRegisterRequest(1 + 16 * k, f)))
            return false;
        DecodeDataRegisterReply(p, m_reply);
    }
    progress.Phase(IDS_LAD_READ_OUTPUTS, 1);
    progress.Step(1);
    if (!Send(f, BuildAnalogOutputRequest(f)))
        return false;
    DecodeAnalogOutputReply(p, m_reply);
    progress.Phase(IDS_LAD_REGISTERS, 40);
    for (int first = 0xD0; first <= 0xE0; first += 4) {
        if (!Send(f, BuildHoldingRequest(first, f)))
            return false;
        DecodeHoldingReply(p, m_reply);
    }
    if (!WalkGlyphs(codec, Walk::ReadEvery, p, progress))
        return false;

    // The relay's settings.
    if (!ReadSystemSettings(p) || !Send(f, BuildPlainFrame(f, "SRM", IDX_SRM)))
        return false;
    ReadSettingsModule(m_reply, p, &layout);
    SetLayout(p, layout);
    // The relay tells the daylight-saving mode and the user rule; the preset rules stay.
    int daylight[LAD_DAYLIGHT_VALUES];
    // Filled with the program's present values first, so whatever ReadSRN leaves alone goes back
    // unchanged.
    p.GetDaylightValues(daylight);
    // The one exchange here whose failure does not end the read: the program then keeps its own
    // daylight values.
    if (m_proto.ReadSRN(daylight))
        p.SetDaylightValues(daylight);
    if (!ReadXSettings(p, relay))
        return false;
    if (!Send(f, BuildPlainFrame(f, "ER", IDX_ER)))
        return false;
    relay.ErCount = Digit(m_reply[ERROR_MARKS]);
    return true;
}

// Sends no "SRM", so the rung groups follow the row layout the image already has. Analog channels,
// glyphs and settings are not read and must not be taken from this image as the relay's.
bool CLadderProgramTransfer::ReadRelayImage(CLadderProgram& p, const TransferRelay& relay)
{
    const ImageCodec& codec = kCurrentImage;
    const BlockUsageTables none{};
    BYTE f[200];
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    auto records = [&](RecordKind kind, UINT caption) {
        // The progress range is the instance count itself, so it always matches the number of
        // records walked.
        return WalkRecords(codec, Walk::ReadEvery, p, none, kind, caption, RecordInstances(kind), relay.Firmware,
            progress);
    };
    if (!WalkRungs(codec, Walk::ReadEvery, p, progress))
        return false;
    static const struct { RecordKind kind; UINT caption; } kFirst[] = {
        {RK_T, IDS_LAD_READ_TIMERS}, {RK_C, IDS_LAD_READ_COUNTERS}, {RK_G, IDS_LAD_READ_COMPARATORS},
        {RK_R, IDS_LAD_READ_CLOCKS}, {RK_H, IDS_LAD_READ_SCREENS}, {RK_AS, IDS_LAD_READ_AS},
        {RK_MD, IDS_LAD_READ_MD}, {RK_MX, IDS_LAD_READ_MX},
    };
    for (const auto& k : kFirst)
        if (!records(k.kind, k.caption))
            return false;
    progress.Phase(IDS_LAD_READ_OUTPUTS, 1);
    progress.Step(1);
    if (!Send(f, BuildAnalogOutputRequest(f)))
        return false;
    DecodeAnalogOutputReply(p, m_reply);
    progress.Phase(IDS_LAD_REGISTERS, 5);
    for (int first = 0xD0; first <= 0xE0; first += 4) {
        if (!Send(f, BuildHoldingRequest(first, f)))
            return false;
        DecodeHoldingReply(p, m_reply);
    }
    if (!records(RK_AR, IDS_LAD_READ_AR) || !records(RK_PI, IDS_LAD_READ_PI) || !records(RK_S, IDS_LAD_READ_SHIFT))
        return false;
    progress.Phase(IDS_LAD_READ_DATA_REGISTERS, 15);
    for (int k = 0; k < 15; ++k) {
        progress.Step(k + 1);
        if (!Send(f, BuildDataRegisterRequest(1 + 16 * k, f)))
            return false;
        DecodeDataRegisterReply(p, m_reply);
    }
    if ((relay.ModelCode & MODEL_PWM) && !records(RK_P, IDS_LAD_READ_PWM))
        return false;
    if ((relay.ModelCode & MODEL_DATA_LINK) && (!records(RK_L, IDS_LAD_READ_LINKS) || !records(RK_MU, IDS_LAD_READ_MU)))
        return false;
    return true;
}

// ---- Firmware 2.5 and older -----------------------------------------------------------------

bool CLadderProgramTransfer::WriteProgramLegacy(CLadderProgram& p, const BlockUsageTables& usage,
    const TransferRelay& relay)
{
    const ImageCodec& codec = kLegacyImage;
    const Walk walk = Walk::Write;
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);
    // The chain stops at the first part that fails, and its order is the order of sending: the
    // password and the station number go out only after everything else was accepted.
    return WalkRungs(codec, walk, p, progress) && WalkRecordPhases(codec, walk, p, usage, relay, progress) &&
           WalkGlyphs(codec, walk, p, progress) && SendPasswordAndStation(relay);
}

bool CLadderProgramTransfer::ReadProgramLegacy(CLadderProgram& p, TransferRelay& relay)
{
    const ImageCodec& codec = kLegacyImage;
    const Walk walk = Walk::ReadEvery;
    const BlockUsageTables none{};
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    // Only what the relay holds goes into the image: 4-element rows, empty
    // grids, records at their defaults, blank text screens.
    SetLayout(p, 0);
    // The clean-up must be finished before the first exchange, since the decoders only write the
    // records they decode and anything older would remain between them.
    ClearLegacyGrids(p);
    p.ResetBlockParameters();
    // Has to follow the reset: it brings the fresh defaults into the compact layout that the
    // legacy decoders fill.
    CompactDefaultRecords(p);
    // Starts at 1, so the entry at index 0 is left as it is.
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s)
        std::memset(p.TextScreens[s], ' ', LAD_TEXT_SCREEN_SAVED);
    std::memset(p.LegacyCommentSlots, 0, sizeof p.LegacyCommentSlots);

    // Every record is requested, used or not, so the empty usage tables are never consulted. The
    // settings come last, after the whole image has arrived.
    return WalkRungs(codec, walk, p, progress) && WalkRecordPhases(codec, walk, p, none, relay, progress) &&
           WalkGlyphs(codec, walk, p, progress) && ReadSystemSettings(p) && ReadXSettings(p, relay);
}

void TakeReadImage(CLadderProgram& p, const CLadderProgram& image)
{
    // Compared before anything is copied and acted on at the end, once the new grids are in place.
    const bool layoutChanged = p.RowLayout != image.RowLayout;
    std::memcpy(p.LadderTextGrid, image.LadderTextGrid, sizeof p.LadderTextGrid);
    std::memcpy(p.LadderLinkGrid, image.LadderLinkGrid, sizeof p.LadderLinkGrid);
    p.Params = image.Params;
    std::memcpy(p.TextScreens, image.TextScreens, sizeof p.TextScreens);
    std::memcpy(p.UserGlyphs, image.UserGlyphs, sizeof p.UserGlyphs);
    // HoldingRegister gives access to one register at a time, so these are copied singly and not
    // as a block.
    for (int k = 0; k < LAD_HOLDING_REGISTERS; ++k)
        p.HoldingRegister(k) = image.HoldingRegister(k);
    std::memcpy(p.SystemSettings, image.SystemSettings, sizeof p.SystemSettings);
    p.ModuleM1 = image.ModuleM1;
    p.ModuleM2 = image.ModuleM2;
    p.ModuleM3 = image.ModuleM3;
    p.ModuleM5 = image.ModuleM5;
    p.SignedData = image.SignedData;
    p.DaylightSavingMode = image.DaylightSavingMode;
    std::memcpy(p.DaylightSets, image.DaylightSets, sizeof p.DaylightSets);
    if (layoutChanged) {
        // RowLayout is set first because neither call below is told the layout. When the layout is
        // unchanged, both are skipped and the program's row flags stay as they are.
        p.RowLayout = image.RowLayout;
        p.ApplyRowLayout();
        p.NormaliseRowFlags();
    }
}

} // namespace lad
