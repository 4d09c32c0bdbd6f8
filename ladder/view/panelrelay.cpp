// What the front panel's menu pages ask of the program and of a linked
// relay: CLEAR PROG., the SET page's read of the relay's settings and the
// write of the one confirmed, the relay clock, the analog settings.
#include "ladder/view/rq7ladderview.h"
#include "platform/core/hexdigit.h"
#include "ladder/model/ladconstants.h"

#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladviewlink.h"
#include "link/linkglobals.h"
#include "link/modprotocol.h"
#include "ladder/link/paramwrite.h"
#include "ladder/view/ladderdocument.h"

#include <cstdlib>
#include <cstring>

namespace {

int Digit(const BYTE* r, int i)
{
    return r[i] >= '0' && r[i] <= '9' ? r[i] - '0' : 0;
}

// The SET page's exchanges with the relay: each request is built afresh into
// `f` with the shared builders, and its reply lands in `r`.
struct SetPageLink {
    explicit SetPageLink(lad::CModuleProtocol& p) : protocol(p) {}
    lad::CModuleProtocol& protocol;
    ::CModuleProtocol shared;
    BYTE f[64] = {}, r[200] = {};

    // Exchanges the request standing in `f`; false when it failed.
    bool Send(int index)
    {
        std::memset(r, 0, sizeof r);
        return protocol.Exchange(f, index, r) == lad::TRANSACT_OK;
    }
    // Builds a request of no parameters and exchanges it.
    bool Ask(int index, void (::CModuleProtocol::*build)(BYTE*))
    {
        std::memset(f, 0, sizeof f);
        (shared.*build)(f);
        return Send(index);
    }
    // "SR" with its parameter letter.
    bool AskExtended(int index, char letter)
    {
        std::memset(f, 0, sizeof f);
        shared.BuildSRExFrame(f, letter);
        return Send(index);
    }
};

} // namespace

void CRQ7LADDERView::ClearProgramFromPanel()
{
    std::memset(LadderTextGrid, ' ', sizeof LadderTextGrid);
    std::memset(LadderLinkGrid, 0, sizeof LadderLinkGrid);
    for (int r = 0; r < 300; ++r)
        for (int c : {3, 7, 11})
            LadderTextGrid[16 * r + c] = 0;
    std::memset(CursorMatrix, 0, sizeof CursorMatrix);
    CursorMatrix[0] = 1;
    ResetBlockParameters();
    Password = 0;
    PasswordSet = 0;
    RowLayout = 0;
    ApplyRowLayout();
    ResetCellLiveStates();
    MarkModified();
    RecountUsage();
    ValidateHmiFields();
}

void CRQ7LADDERView::ReadPanelSettings(LadderPanelSettings& s)
{
    TakeLink();
    SetPageLink link(m_Protocol);
    const BYTE* r = link.r;
    if (link.Ask(0, &::CModuleProtocol::BuildReadIdFrame) && IsDecDigit(r[7]) && IsDecDigit(r[8]))
        s.StationId = 10 * Digit(r, 7) + Digit(r, 8);
    if (link.Ask(59, &::CModuleProtocol::BuildSRFrame)) {
        s.MKeep = Digit(r, 9);
        s.RemoteIo = Digit(r, 10);
        s.Backlight = Digit(r, 11);
        s.CKeep = Digit(r, 12);
    }
    if (link.Ask(93, &::CModuleProtocol::BuildSRMFrame)) {
        s.Rs485SetA = Digit(r, 8);
        s.Rs485SetB = Digit(r, 9);
        s.SignedDataRegisters = Digit(r, 14);
    }
    if (link.Ask(68, &::CModuleProtocol::BuildXRFrame)) {
        s.ExpansionUnitCount = Digit(r, 7);
        const int v = Digit(r, 8);
        s.IoAlarmZSet = v;
        s.IoAlarm = v % 2;
        s.ZKeySet = v / 2;
    }
    // COIL REC. is the "SRU" reply's fourth value (bytes 14 and 15), the one
    // the SET page writes back.
    if (FirmwareVersion > 3.7 && link.AskExtended(144, 'U'))
        s.CoilRec = 16 * HexCharToInt(char(r[14])) + HexCharToInt(char(r[15]));
    if (s.StationId != DocumentStationId())
        if (CLadderDocument* doc = GetDocument())
            doc->m_nStationId = s.StationId;
}

void CRQ7LADDERView::WritePanelSetting(int page, int cell, LadderPanelSettings& s)
{
    TakeLink();
    SetPageLink link(m_Protocol);
    const BYTE* r = link.r;
    BYTE* f = link.f;
    ::CModuleProtocol& shared = link.shared;
    // The relay's current settings first: a write passes through only
    // values that were read, so a failed read leaves its write unsent.
    int sr[13] = {}, xr[9] = {}, srm[15] = {}, b8 = 0, b10 = 0, h12 = 0;
    link.Ask(0, &::CModuleProtocol::BuildReadIdFrame);
    const bool srRead = link.Ask(59, &::CModuleProtocol::BuildSRFrame);
    if (srRead)
        for (int i : {7, 9, 10, 11, 12})
            sr[i] = Digit(r, i);
    const bool xrRead = link.Ask(68, &::CModuleProtocol::BuildXRFrame);
    if (xrRead) {
        xr[7] = Digit(r, 7);
        s.IoAlarmZSet = Digit(r, 8);
    }
    const bool srmRead = link.Ask(93, &::CModuleProtocol::BuildSRMFrame);
    if (srmRead) {
        for (int i = 8; i <= 14; ++i)
            srm[i] = Digit(r, i);
        srm[12] = 10 * Digit(r, 12) + Digit(r, 13);
    }
    const bool sruRead = FirmwareVersion > 3.7 && link.AskExtended(144, 'U');
    if (sruRead) {
        b8 = 16 * HexCharToInt(char(r[8])) + HexCharToInt(char(r[9]));
        b10 = 16 * HexCharToInt(char(r[10])) + HexCharToInt(char(r[11]));
        h12 = HexCharToInt(char(r[12]));
    }
    if (page == 2)
        s.IoAlarmZSet = std::atof(m_Relay.FirmwareVersionText().GetString()) > 1.6 ? s.IoAlarm + 2 * s.ZKeySet : s.IoAlarm;
    std::memset(f, 0, sizeof link.f);
    switch (page) {
    case 1:
        if (cell == 13 || cell == 14) {
            shared.BuildWriteIdFrame(f, 0, s.StationId);
            // The view takes the new station ID only when the relay took it.
            if (link.Send(1)) {
                if (CLadderDocument* doc = GetDocument())
                    doc->m_nStationId = s.StationId;
                LinkState().ShowStationNumber(s.StationId);
            }
        } else if (srRead && (cell == 30 || cell == 46 || cell == 62)) {
            if (cell == 30)
                shared.BuildSWFrame(f, sr[7], sr[9], s.RemoteIo, sr[11], sr[12]);
            else if (cell == 46)
                shared.BuildSWFrame(f, sr[7], sr[9], sr[10], s.Backlight, sr[12]);
            else
                shared.BuildSWFrame(f, sr[7], s.MKeep, sr[10], sr[11], sr[12]);
            link.Send(60);
        }
        break;
    case 2:
        if (cell == 14) {
            shared.BuildXWFrame(f, s.ExpansionUnitCount, s.IoAlarmZSet);
            link.Send(69);
        } else if ((cell == 30 || cell == 62) && xrRead) {
            shared.BuildXWFrame(f, xr[7], s.IoAlarmZSet);
            link.Send(69);
        } else if (cell == 46 && srRead) {
            shared.BuildSWFrame(f, sr[7], sr[9], sr[10], sr[11], s.CKeep);
            link.Send(60);
        }
        break;
    case 3:
        if ((cell == 13 || cell == 14) && srmRead) {
            shared.BuildSWMFrame(f, s.Rs485SetA, s.Rs485SetB, srm[10], srm[11], srm[12], srm[14]);
            link.Send(92);
        } else if (cell == 30 && srmRead) {
            shared.BuildSWMFrame(f, srm[8], srm[9], srm[10], srm[11], srm[12], s.SignedDataRegisters);
            link.Send(92);
        } else if (cell == 46 && sruRead) {
            shared.BuildSWExFrame(f, 'U', b8, b10, 16 * h12, s.CoilRec, 0, 0);
            link.Send(143);
        }
        break;
    default:
        break;
    }
    s.StationId = DocumentStationId();
}

void CRQ7LADDERView::WritePanelClock()
{
    TakeLink();
    PushRelaySettings();
    const LadderClock& clock = RelayClock();
    ::ModuleClock.year = clock.Year;
    ::ModuleClock.month = clock.Month;
    ::ModuleClock.day = clock.Day;
    ::ModuleClock.weekday = clock.Weekday;
    ::ModuleClock.hour = clock.Hour;
    ::ModuleClock.minute = clock.Minute;
    ::ModuleClock.second = clock.Second;
    m_Protocol.WriteClock();
}

bool CRQ7LADDERView::ReadPanelAnalogSettings()
{
    TakeLink();
    const int channels = std::atof(m_Relay.FirmwareVersionText().GetString()) <= 1.6 ? 4 : 8;
    for (int k = 1; k <= channels; ++k) {
        BYTE f[64] = {}, r[200] = {};
        ::CModuleProtocol shared;
        shared.BuildARFrame(f, k);
        if (m_Protocol.Exchange(f, LCI_READ_ANALOG, r) != lad::TRANSACT_OK)
            return false;
        BYTE* rec = Params.Record(PT_ANALOG, k);
        if (!rec)
            continue;
        // Byte 0 of a record is its header.
        rec[REC_AI_GAIN_HUNDREDS] = BYTE(Digit(r, 7));
        rec[REC_AI_GAIN] = BYTE(16 * Digit(r, 8) + Digit(r, 9));
        rec[REC_AI_OFFSET_SIGN] = BYTE((rec[REC_AI_OFFSET_SIGN] & 0x0F) | (r[10] == '-' ? 0x10 : 0));
        rec[REC_AI_OFFSET] = BYTE(16 * Digit(r, 11) + Digit(r, 12));
    }
    if (channels == 4)
        for (int k = 5; k <= 8; ++k)
            if (BYTE* rec = Params.Record(PT_ANALOG, k)) {
                rec[REC_AI_GAIN_HUNDREDS] = 0, rec[REC_AI_GAIN] = 0x10, rec[REC_AI_OFFSET_SIGN] = BYTE(rec[REC_AI_OFFSET_SIGN] & 0x0F), rec[REC_AI_OFFSET] = 0;
            }
    return true;
}

void CRQ7LADDERView::SendPanelElementParameters(char kind, int n)
{
    const ParamTable table = kind == 'T' ? PT_T : kind == 'C' ? PT_C : kind == 'R' ? PT_R : kind == 'G' ? PT_G : PT_COUNT;
    const BYTE* rec = table == PT_COUNT ? nullptr : Params.Record(table, n);
    BYTE f[64] = {}, r[200] = {};
    const int index = lad::BuildParameterWriteFrame(f, kind, n, rec);
    if (index < 0)
        return;
    TakeLink();
    // The exchange reports its own failures; the value stays in the program.
    m_Protocol.Transact(f, index, r);
}
