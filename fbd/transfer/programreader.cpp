// The program reader for relays whose firmware is above 2.5: reads the whole
// program in one call (the first tick of timer 11) and rebuilds it as the
// view's diagram. The relay first names its used block slots; each is read
// as one record, then the registers, the analog outputs, the coils of every
// group, the analog input settings, the user glyphs and the system settings.
// The walk is the one both generations share (readerwalk.cpp); this
// generation reads its blocks by the relay's directory, the registers and
// analog outputs after them and the module settings after the system
// settings.
#include "fbd/transfer/diagramtransfer.h"
#include "platform/core/hexdigit.h"
#include "link/framehead.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "link/linkdlgres.h"
#include "link/linkglobals.h"
#include "link/linkui.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"
#include "fbd/transfer/readerwalk.h"
#include "link/transferprogress.h"
#include "fbd/model/diagrammodel.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// The coil groups in the order the relay answers them; each counts the
// model's operands of its kind.
const CoilRead kCoilReads[] = {
    {'Q', IDS_LINK_PHASE_FIRST + 1, 12, 0, OK_Q, 75}, {'Y', IDS_LINK_PHASE_FIRST + 2, 12, 0, OK_Y, 110},
    {'M', IDS_LINK_PHASE_FIRST + 3, 63, 0, OK_M, 111}, {'N', IDS_LINK_PHASE_FIRST + 4, 63, 0, OK_N, 112},
    {'H', IDS_LINK_PHASE_FIRST + 5, 31, 0, OK_H, 113}, {'L', IDS_LINK_PHASE_FIRST + 6, 8, 0, OK_L, 116},
    {'P', IDS_LINK_PHASE_FIRST + 7, 2, 0, OK_P, 118},  {'S', IDS_LINK_PHASE_FIRST + 8, 1, 0, OK_S, 117},
};

// The registers the program image carries: 208 to 227, four a frame.
constexpr int kFirstRegister = 0xD0;
constexpr int kRegisterCount = 20;

// The directory: 65 hex digits, four slots each, slot 4i + 1 in bit 0; then
// one record for each used slot.
ReadStep ReadBlockRecords(CReadSession& s)
{
    CDiagramTransfer& t = s.Transfer;
    t.Protocol.BuildReadBlock3Frame(s.f, 999);
    if (!s.Send(MCI_READ_BLOCK_LONG))
        return ReadStep::NoReply;
    bool used[261] = {};
    CDiagramTransfer::DecodeBlockDirectory(s.r, used);

    for (int n = 1; n <= 260; ++n) {
        s.Progress.Step(n);
        if (!used[n])
            continue;
        t.Protocol.BuildReadBlock3Frame(s.f, n);
        const ReadStep step =
            s.TakeBlockRecord(MCI_READ_BLOCK, 12, &CDiagramTransfer::CreateBlockFromRecord, &CDiagramTransfer::DecodeBlockRecord);
        if (step != ReadStep::Done)
            return step;
    }
    return ReadStep::Done;
}

// Registers 208 to 227, then the analog output records.
ReadStep ReadRegistersAndAnalogOutputs(CReadSession& s)
{
    CDiagramTransfer& t = s.Transfer;
    CModuleProtocol& protocol = t.Protocol;
    BYTE* f = s.f;
    for (int k = 0; k < kRegisterCount / 4; ++k) {
        const int a = kFirstRegister + 4 * k;
        std::memset(f, 0, sizeof s.f);
        protocol.WriteHead(f);
        std::memcpy(f + FRAME_COMMAND, "HRDR", 4);
        f[REGISTERS_FIRST] = BYTE(protocol.NibbleToHex(unsigned(a / 16)));
        f[REGISTERS_FIRST + 1] = BYTE(protocol.NibbleToHex(unsigned(a % 16)));
        std::memcpy(f + REGISTERS_COUNT, "04", 2);
        protocol.AppendChecksum(f, RequestLengths[MCI_READ_VALUES_4]);
        if (!s.Send(MCI_READ_VALUES_4))
            return ReadStep::NoReply;
        for (int j = 0; j < 4; ++j) {
            char field[7] = {};
            std::memcpy(field, s.r + REGISTERS_VALUES + REGISTER_VALUE_BYTES * j, REGISTER_VALUE_BYTES);
            s.Registers.emplace_back(a + j, std::atoi(field));
        }
    }

    COperandTable* table = t.Model.m_pOperands;
    const int outputs = table ? table->Capacity(OK_AQ) : 0;
    s.Progress.Phase(IDS_LINK_PHASE_FIRST + 1, 8);
    for (int c = 0; c < outputs; ++c) {
        s.Progress.Step(c);
        protocol.BuildPRFrame(f, MCI_READ_ANALOG_OUT, c);
        if (!s.Send(MCI_READ_ANALOG_OUT))
            return ReadStep::NoReply;
        if (t.DecodeAnalogOutputRecord(s.r, c + 1) == CDiagramTransfer::READ_BAD_RECORD)
            return ReadStep::BadRecord;
    }
    return ReadStep::Done;
}

// The module settings; without them the read stops.
ReadStep ReadModuleSettings(CReadSession& s)
{
    CModuleProtocol& protocol = s.Transfer.Protocol;
    protocol.BuildSRMFrame(s.f);
    if (!s.Send(MCI_READ_SRM))
        return ReadStep::NoReply;
    s.Srm.assign(s.r, s.r + ReplyLengths[MCI_READ_SRM]);
    protocol.ReadSRN();
    return ReadStep::Done;
}

const ReadGeneration kRead = {
    260,
    ReadBlockRecords,
    ReadRegistersAndAnalogOutputs,
    kCoilReads,
    int(std::size(kCoilReads)),
    &CDiagramTransfer::DecodeCoilRecord,
    ReadModuleSettings,
    &CDiagramTransfer::RebuildReadWires,
    false,
};

} // namespace

void CDiagramTransfer::DecodeBlockDirectory(const BYTE* r, bool used[261])
{
    used[0] = false;
    for (int i = 0; i < 65; ++i) {
        const int c = r[FRAME_DATA + i];
        const int v = std::max(0, HexDigitValue(char(c))); // a byte that is no digit: no block
        for (int b = 0; b < 4; ++b)
            used[4 * i + b + 1] = (v >> b) & 1;
    }
}

void CDiagramTransfer::ReadProgram() { ReadProgramSteps(*this, kRead); }

void CDiagramTransfer::BeginProgramRead()
{
    // Each read reports its own unavailable elements.
    m_bUnavailableElement = 0;
    g_referencedNames.clear();
    for (int& v : m_anReadAQSetting)
        v = 0;
    Document.RefreshDerivedCounts(); // the relay's model, nothing in use yet

    // Every item starts at the reading origin: the middle of a page area
    // that is smaller than the window, else the top left corner.
    m_ReadOrigin = Window.TransferReadOrigin();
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
