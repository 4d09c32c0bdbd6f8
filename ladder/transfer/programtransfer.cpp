#include "programtransfer.h"

#include "ladprotocol.h"
#include "programimage.h"
#include "transferprogress.h"

#include <cstdlib>
#include <cstring>

namespace lad {

namespace {

int Digit(BYTE c) { return c - '0'; }

int HexDigit(BYTE c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int AnalogChannels(const CString& firmwareText)
{
    return std::atof(firmwareText.GetString()) > 1.6 ? 8 : 4;
}

struct KindStep {
    RecordKind kind;
    UINT writeCaption, readCaption;
    int range;
};

// The record phases of the writer, in their order, and the same kinds as the reader reads them.
const KindStep kFirstKinds[] = {
    {RK_T, IDS_LAD_WRITE_TIMERS, IDS_LAD_READ_TIMERS, 31},
    {RK_C, IDS_LAD_WRITE_COUNTERS, IDS_LAD_READ_COUNTERS, 31},
    {RK_G, IDS_LAD_WRITE_COMPARATORS, IDS_LAD_READ_COMPARATORS, 31},
    {RK_R, IDS_LAD_WRITE_CLOCKS, IDS_LAD_READ_CLOCKS, 31},
};
const KindStep kBlockKinds[] = {
    {RK_AS, IDS_LAD_WRITE_AS, IDS_LAD_READ_AS, 31},
    {RK_MD, IDS_LAD_WRITE_MD, IDS_LAD_READ_MD, 31},
    {RK_PI, IDS_LAD_WRITE_PI, IDS_LAD_READ_PI, 15},
    {RK_MX, IDS_LAD_WRITE_MX, IDS_LAD_READ_MX, 15},
    {RK_AR, IDS_LAD_WRITE_AR, IDS_LAD_READ_AR, 15},
};

void ReadSettingsModule(const BYTE* r, CLadderProgram& p, TransferRelay& relay, int* layout)
{
    p.ModuleM1 = Digit(r[8]);
    p.ModuleM2 = Digit(r[9]);
    p.ModuleM3 = Digit(r[10]);
    *layout = Digit(r[11]) == 1 ? 1 : 0;
    p.ModuleM5 = Digit(r[12]) * 10 + Digit(r[13]);
    relay.DataRegisterRange = Digit(r[14]);
}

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
    auto in = [i](const BYTE* table, int count) { return i >= 0 && i < count && table[i] != 0; };
    switch (RecordKind(kind)) {
    case RK_T: return in(u.T, 31);
    case RK_C: return in(u.C, 31);
    case RK_G: return in(u.G, 31);
    case RK_R: return in(u.R, 31);
    case RK_H: return true;
    case RK_P: return in(u.P, 2);
    case RK_L: return in(u.L, 8);
    case RK_MU: return in(u.MU, 15);
    case RK_S: return u.S != 0;
    case RK_AS: return in(u.AS, 31);
    case RK_MD: return in(u.MD, 31);
    case RK_PI: return in(u.PI, 15);
    case RK_MX: return in(u.MX, 15);
    case RK_AR: return in(u.AR, 15);
    default: return false;
    }
}

bool CLadderProgramTransfer::Send(BYTE* frame, int index)
{
    return m_proto.Exchange(frame, index, m_reply) == TRANSACT_OK;
}

bool CLadderProgramTransfer::WriteProgram(CLadderProgram& p, const BlockUsageTables& usage, TransferRelay& relay)
{
    BYTE f[200];
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    if (relay.Firmware > 3.0f) {
        BuildPlainFrame(f, "SRV", IDX_SRV);
        if (!Send(f, IDX_SRV))
            return false;
        relay.Firmware = float(HexDigit(m_reply[8])) + float(HexDigit(m_reply[9])) * 0.1f +
                         float(HexDigit(m_reply[10])) * 0.01f;
    }

    const int groups = RungGroupCount(p);
    progress.Phase(IDS_LAD_WRITE_RUNGS, groups);
    for (int g = 1; g <= groups; ++g) {
        progress.Step(g);
        if (RungGroupEmpty(p, g))
            continue;
        const int index = BuildRungFrame(p, g, f);
        if (!Send(f, index))
            return false;
    }

    // Records of the used instances that are not at their defaults.
    auto records = [&](RecordKind kind, UINT caption, int range) {
        progress.Phase(caption, range);
        for (int n = 1; n <= RecordInstances(kind); ++n) {
            progress.Step(n);
            if (!InstanceUsed(usage, kind, n) || RecordAtDefault(p, kind, n))
                continue;
            const int index = BuildRecordFrame(p, kind, n, relay.Firmware, f);
            if (!Send(f, index))
                return false;
        }
        return true;
    };
    for (const KindStep& k : kFirstKinds)
        if (!records(k.kind, k.writeCaption, k.range))
            return false;
    if (!records(RK_H, IDS_LAD_WRITE_SCREENS, 31))
        return false;

    const int channels = AnalogChannels(relay.FirmwareText);
    progress.Phase(IDS_LAD_WRITE_ANALOG, channels);
    for (int c = 1; c <= channels; ++c) {
        progress.Step(c);
        if (AnalogChannelAtDefault(p, c))
            continue;
        if (!Send(f, BuildAnalogFrame(p, c, f)))
            return false;
    }

    if (relay.ModelCode & 0x04) {
        progress.Phase(IDS_LAD_WRITE_PWM, 2);
        for (int n = 1; n <= 2; ++n) {
            progress.Step(n);
            const BYTE* rec = p.Params.Record(PT_P, n);
            // A PWM in its second mode always travels.
            if ((rec[1] >> 4) == 1 && (!InstanceUsed(usage, RK_P, n) || RecordAtDefault(p, RK_P, n)))
                continue;
            if (!Send(f, BuildRecordFrame(p, RK_P, n, relay.Firmware, f)))
                return false;
        }
    }
    if (relay.ModelCode & 0x20) {
        if (!records(RK_L, IDS_LAD_WRITE_LINKS, 8) || !records(RK_MU, IDS_LAD_WRITE_MU, 15))
            return false;
    }
    if (!records(RK_S, IDS_LAD_WRITE_SHIFT, 1))
        return false;
    for (const KindStep& k : kBlockKinds)
        if (!records(k.kind, k.writeCaption, k.range))
            return false;

    progress.Phase(IDS_LAD_REGISTERS, 240);
    for (int reg = 1; reg <= 240; ++reg) {
        progress.Step(reg);
        if (DataRegisterZero(p, reg) || !usage.DR[reg - 1])
            continue;
        if (!Send(f, BuildDataRegisterFrame(p, reg, f)))
            return false;
    }
    progress.Phase(IDS_LAD_REGISTERS, 60);
    for (int first = 0xD0; first <= 0xE0; first += 4)
        if (!Send(f, BuildHoldingFrame(p, first, f)))
            return false;
    progress.Phase(IDS_LAD_WRITE_OUTPUTS, 1);
    progress.Step(1);
    if (!AnalogOutputsZero(p) && !Send(f, BuildAnalogOutputFrame(p, f)))
        return false;
    if (!Send(f, BuildHoldingFrame(p, 0xD4, f)))
        return false;
    if (!Send(f, BuildPlainFrame(f, "EW", IDX_EW)))
        return false;

    progress.Phase(IDS_LAD_WRITE_GLYPHS, 60);
    for (int g = 0; g < LAD_USER_GLYPHS; ++g) {
        progress.Step(g);
        if (!Send(f, BuildGlyphFrame(p, g, f)))
            return false;
    }
    CString pa;
    pa.Format("PA%04X", relay.Password & 0xFFFF);
    if (!Send(f, BuildPlainFrame(f, pa.GetString(), IDX_PA)))
        return false;
    CString iw;
    iw.Format("IW%02d", relay.StationId % 100);
    return Send(f, BuildPlainFrame(f, iw.GetString(), IDX_IW));
}

bool CLadderProgramTransfer::ReadProgram(CLadderProgram& p, TransferRelay& relay)
{
    BYTE f[200];
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    int layout = p.RowLayout;
    if (!Send(f, BuildPlainFrame(f, "SRM", IDX_SRM)))
        return false;
    ReadSettingsModule(m_reply, p, relay, &layout);
    SetLayout(p, layout);

    const int groups = RungGroupCount(p);
    progress.Phase(IDS_LAD_READ_RUNGS, groups);
    for (int g = 1; g <= groups; ++g) {
        progress.Step(g);
        if (!Send(f, BuildRungRequest(p, g, f)))
            return false;
        if (g == 1)
            ClearRungGrids(p);
        DecodeRungReply(p, g, m_reply);
    }
    BlockUsageTables usage{};
    BuildBlockUsage(p, usage);

    auto records = [&](RecordKind kind, UINT caption, int range) {
        progress.Phase(caption, range);
        for (int n = 1; n <= RecordInstances(kind); ++n) {
            if (!InstanceUsed(usage, kind, n))
                continue;
            progress.Step(n);
            if (!Send(f, BuildRecordRequest(kind, n, f)))
                return false;
            DecodeRecordReply(p, kind, n, m_reply);
        }
        return true;
    };
    for (const KindStep& k : kFirstKinds)
        if (!records(k.kind, k.readCaption, k.range))
            return false;
    if (!records(RK_H, IDS_LAD_READ_SCREENS, 31))
        return false;

    const int channels = AnalogChannels(relay.FirmwareText);
    progress.Phase(IDS_LAD_READ_ANALOG, channels);
    for (int c = 1; c <= channels; ++c) {
        progress.Step(c);
        if (!Send(f, BuildAnalogRequest(c, f)))
            return false;
        DecodeAnalogReply(p, c, m_reply);
    }
    for (int c = channels + 1; c <= 8; ++c)
        ResetAnalogChannel(p, c);

    if ((relay.ModelCode & 0x04) && !records(RK_P, IDS_LAD_READ_PWM, 2))
        return false;
    if ((relay.ModelCode & 0x20) && (!records(RK_L, IDS_LAD_READ_LINKS, 8) || !records(RK_MU, IDS_LAD_READ_MU, 15)))
        return false;
    if (!records(RK_S, IDS_LAD_READ_SHIFT, 1))
        return false;
    for (const KindStep& k : kBlockKinds)
        if (!records(k.kind, k.readCaption, k.range))
            return false;

    progress.Phase(IDS_LAD_READ_DATA_REGISTERS, 15);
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
    progress.Phase(IDS_LAD_READ_GLYPHS, 60);
    for (int g = 0; g < LAD_USER_GLYPHS; ++g) {
        progress.Step(g);
        if (!Send(f, BuildGlyphRequest(g, f)))
            return false;
        DecodeGlyphReply(p, g, m_reply);
    }

    // The relay's settings.
    if (!Send(f, BuildPlainFrame(f, "SR", IDX_SR)))
        return false;
    for (int i = 0; i < 4; ++i)
        p.SystemSettings[i] = Digit(m_reply[9 + i]);
    if (!Send(f, BuildPlainFrame(f, "SRM", IDX_SRM)))
        return false;
    ReadSettingsModule(m_reply, p, relay, &layout);
    SetLayout(p, layout);
    m_proto.ReadSRN();
    if (!Send(f, BuildPlainFrame(f, "XR", IDX_XR)))
        return false;
    relay.ListChoice = Digit(m_reply[7]);
    relay.XwRaw = Digit(m_reply[8]);
    if (!Send(f, BuildPlainFrame(f, "ER", IDX_ER)))
        return false;
    relay.ErCount = Digit(m_reply[8]);
    return true;
}

bool CLadderProgramTransfer::ReadRelayImage(CLadderProgram& p, const TransferRelay& relay)
{
    BYTE f[200];
    CTransferProgress progress(m_dlg);
    progress.Show(m_view);

    const int groups = RungGroupCount(p);
    progress.Phase(IDS_LAD_READ_RUNGS, groups);
    for (int g = 1; g <= groups; ++g) {
        progress.Step(g);
        if (!Send(f, BuildRungRequest(p, g, f)))
            return false;
        if (g == 1)
            ClearRungGrids(p);
        DecodeRungReply(p, g, m_reply);
    }
    auto records = [&](RecordKind kind, UINT caption) {
        const int count = RecordInstances(kind);
        progress.Phase(caption, count);
        for (int n = 1; n <= count; ++n) {
            progress.Step(n);
            if (!Send(f, BuildRecordRequest(kind, n, f)))
                return false;
            DecodeRecordReply(p, kind, n, m_reply);
        }
        return true;
    };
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
    if ((relay.ModelCode & 0x04) && !records(RK_P, IDS_LAD_READ_PWM))
        return false;
    if ((relay.ModelCode & 0x20) && (!records(RK_L, IDS_LAD_READ_LINKS) || !records(RK_MU, IDS_LAD_READ_MU)))
        return false;
    return true;
}

void TakeReadImage(CLadderProgram& p, const CLadderProgram& image)
{
    const bool layoutChanged = p.RowLayout != image.RowLayout;
    std::memcpy(p.LadderTextGrid, image.LadderTextGrid, sizeof p.LadderTextGrid);
    std::memcpy(p.LadderLinkGrid, image.LadderLinkGrid, sizeof p.LadderLinkGrid);
    p.Params = image.Params;
    std::memcpy(p.TextScreens, image.TextScreens, sizeof p.TextScreens);
    std::memcpy(p.UserGlyphs, image.UserGlyphs, sizeof p.UserGlyphs);
    std::memcpy(p.HoldingRegisters, image.HoldingRegisters, sizeof p.HoldingRegisters);
    std::memcpy(p.SystemSettings, image.SystemSettings, sizeof p.SystemSettings);
    p.ModuleM1 = image.ModuleM1;
    p.ModuleM2 = image.ModuleM2;
    p.ModuleM3 = image.ModuleM3;
    p.ModuleM5 = image.ModuleM5;
    if (layoutChanged) {
        p.RowLayout = image.RowLayout;
        p.ApplyRowLayout();
        p.NormaliseRowFlags();
    }
}

} // namespace lad
