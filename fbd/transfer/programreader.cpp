// The program reader for relays whose firmware is above 2.5: reads the whole
// program in one call (the first tick of timer 11) and rebuilds it as the
// view's diagram. The relay first names its used block slots; each is read
// as one record, then the registers, the analog outputs, the coils of every
// group, the analog input settings, the user glyphs and the system settings.
// The plain items that pins only name are created at the end, then the
// wires are made from the pins' source names.
//
// The diagram the Read command set aside comes back whenever the read stops
// (no answer, a garbled reply, a record the model cannot hold), and nothing
// the relay sent is kept: the values of the registers, analog settings,
// glyphs and system settings are taken over only once every exchange is in.
#include "diagramtransfer.h"

#include "blocks.h"
#include "blocktypes.h"
#include "funcblocks.h"
#include "linkdlgres.h"
#include "linkglobals.h"
#include "linkui.h"
#include "operandtable.h"
#include "programreader.h"
#include "transferprogress.h"
#include "diagrammodel.h"
#include "linkview.h"
#include "modprotocol.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The coil groups in the order the relay answers them.
struct CoilGroupRead {
    char letter;
    int kind;
    int index;
    int range;
};
const CoilGroupRead kCoilGroups[] = {
    {'Q', OK_Q, 75, 12}, {'Y', OK_Y, 110, 12}, {'M', OK_M, 111, 63}, {'N', OK_N, 112, 63},
    {'H', OK_H, 113, 31}, {'L', OK_L, 116, 8},  {'P', OK_P, 118, 2},  {'S', OK_S, 117, 1},
};

// The registers the program image carries: 208 to 227, four a frame.
constexpr int kFirstRegister = 0xD0;
constexpr int kRegisterCount = 20;
constexpr int kGlyphsRead = 40;

// Reply bytes kept until the read is complete.
struct ReadValues {
    int registers[kRegisterCount] = {};
    std::vector<std::pair<int, std::vector<BYTE>>> analogInputs; // channel, "AR" reply
    BYTE glyphs[kGlyphsRead][32] = {};
    std::vector<BYTE> sr, srm, xr;
};

std::vector<BYTE> Keep(const BYTE* r, int n) { return std::vector<BYTE>(r, r + n); }

} // namespace

void CDiagramTransfer::DecodeBlockDirectory(const BYTE* r, bool used[261])
{
    used[0] = false;
    for (int i = 0; i < 65; ++i) {
        const int c = r[7 + i];
        const int v = (c < 'A' ? c - '0' : c - 55) & 0x0F;
        for (int b = 0; b < 4; ++b)
            used[4 * i + b + 1] = (v >> b) & 1;
    }
}

void CDiagramTransfer::ReadProgram()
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
    progress.Phase(IDS_LINK_PHASE_FIRST, 260);
    TransferRedraw(TRUE);

    // The directory: 65 hex digits, four slots each, slot 4i + 1 in bit 0.
    Protocol.BuildReadBlock3Frame(f, 999);
    if (!send(129))
        return noReply();
    bool used[261] = {};
    DecodeBlockDirectory(r, used);

    for (int n = 1; n <= 260; ++n) {
        progress.Step(n);
        if (!used[n])
            continue;
        Protocol.BuildReadBlock3Frame(f, n);
        if (!send(97))
            return noReply();
        if (r[12] == '0')
            continue; // an empty slot
        const int result = CreateBlockFromRecord(r);
        if (result == READ_DATA_ERROR || result == READ_BAD_RECORD)
            return badRecord();
        if (result == READ_CREATED)
            DecodeBlockRecord(m_pCurrentItem, r);
    }

    ReadValues values;
    for (int k = 0; k < kRegisterCount / 4; ++k) {
        const int a = kFirstRegister + 4 * k;
        std::memset(f, 0, sizeof f);
        Protocol.WriteHead(f);
        std::memcpy(f + 5, "HRDR", 4);
        f[9] = BYTE(Protocol.NibbleToHex(unsigned(a / 16)));
        f[10] = BYTE(Protocol.NibbleToHex(unsigned(a % 16)));
        f[11] = '0';
        f[12] = '4';
        Protocol.AppendChecksum(f, RequestLengths[124]);
        if (!send(124))
            return noReply();
        for (int j = 0; j < 4; ++j) {
            char field[7] = {};
            std::memcpy(field, r + 13 + 6 * j, 6);
            values.registers[4 * k + j] = std::atoi(field);
        }
    }

    COperandTable* table = Model.m_pOperands;
    auto capacity = [table](int kind) { return table ? table->Capacity(kind) : 0; };

    progress.Phase(IDS_LINK_PHASE_FIRST + 1, 8);
    for (int c = 0; c < capacity(OK_AQ); ++c) {
        progress.Step(c);
        Protocol.BuildPRFrame(f, 115, c);
        if (!send(115))
            return noReply();
        if (DecodeAnalogOutputRecord(r, c + 1) == READ_BAD_RECORD)
            return badRecord();
    }

    for (std::size_t g = 0; g < std::size(kCoilGroups); ++g) {
        const CoilGroupRead& group = kCoilGroups[g];
        progress.Phase(IDS_LINK_PHASE_FIRST + 1 + UINT(g), group.range);
        for (int i = 0; i < capacity(group.kind); ++i) {
            progress.Step(i);
            Protocol.BuildReadCoilsFrame(f, group.index, i + 1);
            if (!send(group.index))
                return noReply();
            if (DecodeCoilRecord(r, group.letter) == READ_BAD_RECORD)
                return badRecord();
        }
    }

    const int channels = std::atof(Link.m_strFirmware.GetString()) > 1.6 ? 8 : 4;
    for (int c = 1; c <= channels; ++c) {
        Protocol.BuildARFrame(f, c);
        if (send(61)) // a channel that does not answer keeps its settings
            values.analogInputs.emplace_back(c, Keep(r, ReplyLengths[61]));
    }

    progress.Phase(IDS_LINK_PHASE_FIRST + 9, kGlyphsRead);
    for (int i = 0; i < kGlyphsRead; ++i) {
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
        DecodeUserGlyph(reinterpret_cast<const char*>(r + 9), values.glyphs[i]);
    }

    Protocol.BuildSRFrame(f);
    if (send(59))
        values.sr = Keep(r, ReplyLengths[59]);
    Protocol.BuildSRMFrame(f);
    if (!send(96))
        return noReply();
    values.srm = Keep(r, ReplyLengths[96]);
    Protocol.ReadSRN();
    Protocol.BuildXRFrame(f);
    if (send(68))
        values.xr = Keep(r, ReplyLengths[68]);

    // Every exchange is in: the relay's values replace the view's.
    DropDiagramAside();
    for (int k = 0; k < kRegisterCount; ++k)
        Model.m_anRegister[208 + k] = values.registers[k];
    for (auto& [channel, reply] : values.analogInputs)
        Link.ApplyARReply(reply.data(), channel);
    for (int i = 0; i < kGlyphsRead; ++i)
        std::memcpy(TransferUserGlyph(i), values.glyphs[i], 32);
    if (!values.sr.empty()) {
        const BYTE* s = values.sr.data();
        auto digit = [](BYTE c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
        Link.m_nMemoryKeep = digit(s[9]);
        Link.m_nRemoteIoMode = digit(s[10]);
        Link.m_nBacklight = digit(s[11]);
        Link.m_nSrSetting4 = digit(s[12]);
    }
    Link.ApplySRMReply(values.srm.data());
    if (!values.xr.empty())
        Link.ApplyXRReply(values.xr.data());

    CreateReferencedSources();
    CreateReferencedCoils();
    RebuildReadWires();
    CompleteProgramRead();
}

void CDiagramTransfer::BeginProgramRead()
{
    // Each read reports its own unavailable elements.
    m_bUnavailableElement = 0;
    g_referencedNames.clear();
    for (int& v : m_anReadAQSetting)
        v = 0;
    RefreshDerivedCounts(); // the relay's model, nothing in use yet

    // Every item starts at the reading origin: the middle of a page area
    // that is smaller than the window, else the top left corner.
    m_ReadOrigin = TransferReadOrigin();
}

void CDiagramTransfer::RebuildReadWires()
{
    COperandTable* t = Model.m_pOperands;
    Model.m_WireList.RemoveAll();
    for (int i = 0; i < Model.m_PinList.GetCount(); ++i) {
        CPin& p = Model.m_PinList.GetAt(i);
        if (!p.m_strSource.IsEmpty()) {
            // A timer or counter that the program does not use is no source.
            const int n = int(LabelToNumber(p.m_strSource.Right(2).GetString()));
            const char first = p.m_strSource[0];
            if ((first == 'C' || first == 'T') && !(t && t->IsUsed(first == 'C' ? OK_C : OK_T, n)))
                p.m_strSource.Empty();
        }
        if (p.m_strSource.IsEmpty() || p.m_nDir != 0)
            continue;
        p.m_strSource = AnalogInputItemName(p.m_strSource);
        CString s = p.m_strSource;
        CString output = "0";
        if (p.m_bParameter && s.Left(2) != "AT" && s.Left(2) != "AQ" && s.Left(1) != "V" && s.Left(2) != "Ai")
            output = "1";
        if (s[0] == 'b') {
            output = "2";
            s.MakeUpper();
        }
        const int q = Model.m_PinList.FindPin(s, output, 1);
        if (q < 0)
            continue;
        p.m_nSourcePin = Model.m_PinList.GetAt(q).m_nId;
        const CPin source = Model.m_PinList.GetAt(q);
        const CPin target = p;
        Model.ConnectPins(source, target, TRUE);
    }
}
