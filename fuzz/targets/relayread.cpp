// The diagram editor's readers of what a running relay sends, each on a
// fresh diagram view without a window:
// - "blockrecords": the program reader's decoders, as ReadProgram applies
//   them to accepted replies: the directory ("DRB999", DecodeBlockDirectory),
//   block records (CreateBlockFromRecord, then DecodeBlockRecord on the item
//   made), coil records (DecodeCoilRecord) and analog output records
//   (DecodeAnalogOutputRecord), then the items and wires the references ask
//   for. Input: records, each as a kind byte, a length byte and its bytes.
// - "monitorpoll": one monitoring poll (PollMonitorStates with its value and
//   input-driven steps) over a diagram made from the input, its replies fed
//   by the scripted link library, then the PWM setting decoder on two replies.
//   Input: a block count, (type, number) pairs, then the replies the line
//   delivers, each as a length byte and its bytes.
// - "legacypoll": the same for a relay of firmware 2.5 and older
//   (PollMonitorStatesLegacy and its value steps).
#include "fuzz/fuzztarget.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "tests/relay/fakerelay.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/modprotocol.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"
#include "fuzz/scriptedport.h"
#include "fbd/view/vorlopcview.h"

#include <QApplication>

#include <cstring>
#include <dlfcn.h>
#include <memory>

namespace fuzz_relayread {

using namespace vlmfuzz;

// The view measures the screen when it is made: a Qt application must run.
void EnsureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// The capacities of a wide relay of the first family with every kind.
OperandCapacities WideRelay()
{
    OperandCapacities c;
    c.nInputs = 12, c.nAnalogInputs = 4, c.nAT = 4, c.nAQ = 4, c.nDR = 240, c.nOutputs = 8, c.nX = 12, c.nY = 12;
    c.nH = 31, c.nHSInputs = 2, c.nL = 8, c.nMarkers = 63, c.nNMarkers = 63, c.nPWM = 2, c.nShift = 1;
    c.nTimers = 31, c.nCounters = 31, c.nRTC = 31, c.nComparators = 31, c.nZ = 4, c.nAS = 31, c.nMD = 31;
    c.nPID = 30, c.nMX = 15, c.nAR = 30, c.nMU = 250;
    return c;
}

// A view as the reader finds it: an empty diagram of the relay's model.
struct ReadView {
    COperandTable operands{WideRelay()};
    std::unique_ptr<CVorloPCView> view;
    ReadView()
    {
        EnsureApplication();
        view = std::make_unique<CVorloPCView>();
        view->Diagram().m_pOperands = &operands;
        view->Transfer().m_ReadOrigin = CPoint(10, 10);
        view->Link().SetFirmwareText("3.1");
        view->Link().SetFirmware(3.1f);
    }
};

const char kCoilLetters[] = {'Q', 'Y', 'M', 'N', 'H', 'L', 'P', 'S'};

int RunRecords(const std::uint8_t* data, std::size_t size)
{
    ReadView rv;
    CVorloPCView& v = *rv.view;
    g_referencedNames.clear();
    Input in(data, size);
    int records = 0;
    while (!in.Empty() && ++records <= 64) {
        const std::uint8_t kind = in.Byte();
        const std::string bytes = in.Take(in.Byte());
        BYTE r[256] = {};
        std::memcpy(r, bytes.data(), bytes.size());
        switch (kind % 4) {
        case 0: {
            const int result = v.Transfer().CreateBlockFromRecord(r);
            if (result == CDiagramTransfer::READ_CREATED) {
                Require(v.Transfer().m_pCurrentItem != nullptr, "a created block is the current item");
                v.Transfer().DecodeBlockRecord(v.Transfer().m_pCurrentItem, r);
            }
            break;
        }
        case 1:
            v.Transfer().DecodeCoilRecord(r, kCoilLetters[(kind >> 2) % 8]);
            break;
        case 2:
            v.Transfer().DecodeAnalogOutputRecord(r, 1 + (kind >> 2) % 4);
            break;
        default: {
            bool used[261] = {};
            CDiagramTransfer::DecodeBlockDirectory(r, used);
            break;
        }
        }
    }
    v.Transfer().CreateReferencedSources();
    v.Transfer().CreateReferencedCoils();
    v.Transfer().RebuildReadWires();
    for (int i = 0; i < v.Diagram().m_BlockList.GetCount(); ++i)
        Require(v.Diagram().m_BlockList.GetAt(i) != nullptr, "every item read is in the list");
    g_referencedNames.clear();
    return 0;
}

// A relay's frame: the common head, the letters, checksum and ETX.
std::string Frame(const char* letters, int index)
{
    BYTE f[256] = {};
    CModuleProtocol::WriteHead(f);
    std::memcpy(f + 5, letters, std::strlen(letters));
    CModuleProtocol::AppendChecksum(f, RequestLengths[index]);
    return std::string(reinterpret_cast<const char*>(f), std::size_t(RequestLengths[index]));
}

std::string Data(const std::string& reply)
{
    // The record from byte 0 as the decoders see it (the reply buffer).
    return reply.size() > 255 ? reply.substr(0, 255) : reply;
}

// Records the program writer makes of a few blocks, stored in the fake relay
// and read back from it, with the directory and coil records.
void RecordSeeds(std::vector<std::string>& seeds)
{
    ReadView rv;
    CVorloPCView& v = *rv.view;
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";
    fakerelay::FakeRelay relay;
    const int types[] = {BT_AND, BT_OR, BT_NOT, BT_TIMER, BT_COUNTER, BT_RTC, BT_COMPARE, BT_AS, BT_MD,
                         BT_PID, BT_MX, BT_AR, BT_DR, BT_MU, BT_BL, BT_RS, BT_PULSE, BT_XOR};
    std::string all;
    int n = 0;
    for (int type : types) {
        CItemBase* b = v.Diagram().CreateBlock(type);
        if (!b)
            continue;
        ++n;
        CString name;
        name.Format("B%03d", n);
        b->m_strName = name;
        v.Diagram().AddBlockWithPins(b);
        BYTE f[256] = {};
        const int index = v.Transfer().BuildBlockRecord(b, f);
        if (index < 0)
            continue;
        relay.Answer(std::string(reinterpret_cast<const char*>(f), std::size_t(RequestLengths[index])));
        BYTE q[64] = {};
        v.Protocol().BuildReadBlock3Frame(q, n);
        const std::string reply = relay.Answer(std::string(reinterpret_cast<const char*>(q), std::size_t(RequestLengths[97])));
        if (reply.empty())
            continue;
        std::string seed;
        seed += char(0);
        seed += char(Data(reply).size());
        seed += Data(reply);
        seeds.push_back(seed);
        all += seed;
    }
    BYTE q[64] = {};
    v.Protocol().BuildReadBlock3Frame(q, 999);
    const std::string dir = relay.Answer(std::string(reinterpret_cast<const char*>(q), std::size_t(RequestLengths[129])));
    if (!dir.empty()) {
        std::string seed;
        seed += char(3);
        seed += char(Data(dir).size());
        seed += Data(dir);
        seeds.push_back(seed);
        all += seed;
    }
    // A coil of each group and an analog output, as a relay without a program answers.
    const int coilIndex[] = {75, 110, 111, 112, 113, 116, 118, 117};
    for (int g = 0; g < 8; ++g) {
        BYTE c[64] = {};
        v.Protocol().BuildReadCoilsFrame(c, coilIndex[g], 1);
        const std::string reply =
            relay.Answer(std::string(reinterpret_cast<const char*>(c), std::size_t(RequestLengths[coilIndex[g]])));
        if (reply.empty())
            continue;
        std::string seed;
        seed += char(1 + 4 * g);
        seed += char(Data(reply).size());
        seed += Data(reply);
        seeds.push_back(seed);
        all += seed;
    }
    BYTE p[64] = {};
    v.Protocol().BuildPRFrame(p, 115, 0);
    const std::string pr = relay.Answer(std::string(reinterpret_cast<const char*>(p), std::size_t(RequestLengths[115])));
    if (!pr.empty()) {
        std::string seed;
        seed += char(2);
        seed += char(Data(pr).size());
        seed += Data(pr);
        seeds.push_back(seed);
        all += seed;
    }
    seeds.push_back(all); // a whole program in one read
}

// ---------------------------------------------------------------- the poll

class QuietUi : public CLinkUi {
public:
    void ShowMessage(const CString&) override {}
    void MessageBox(const CString&) override {}
    bool Confirm(const CString&) override { return false; }
    bool RunIdSearch(int, int, int*) override { return false; }
    PasswordAnswer PromptPassword(int, int*) override { return PasswordAnswer::Cancelled; }
    void PostMainMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_SHOW_LINK_MESSAGE)
            delete reinterpret_cast<CString*>(wParam);
    }
};

struct Script {
    ScriptedPortResetFn reset = nullptr;
    ScriptedPortReplyFn reply = nullptr;
};

const Script& Port()
{
    static const Script script = [] {
        Script s;
        Require(g_LinkPort.LoadLibrary(VLM_FUZZ_PORT_DIR), "the scripted link library loads");
        void* handle = dlopen(VLM_FUZZ_PORT_DIR "/libPortKit.so", RTLD_NOW | RTLD_NOLOAD);
        Require(handle != nullptr, "the scripted link library is the one loaded");
        s.reset = reinterpret_cast<ScriptedPortResetFn>(dlsym(handle, SCRIPTED_PORT_RESET));
        s.reply = reinterpret_cast<ScriptedPortReplyFn>(dlsym(handle, SCRIPTED_PORT_REPLY));
        Require(s.reset && s.reply, "the scripted link library has its entries");
        return s;
    }();
    return script;
}

// The kinds a monitored diagram holds, and the name each is given.
struct PollBlock {
    int type;
    const char* prefix; // operands: letter; function blocks: "B"
};
const PollBlock kPollBlocks[] = {
    {BT_INPUT, "I"},   {BT_OUTPUT, "Q"}, {BT_MARKER, "M"}, {BT_N, "N"},      {BT_HMI, "H"},    {BT_X, "X"},
    {BT_Z, "Z"},       {BT_Y, "Y"},      {BT_LINK, "L"},   {BT_SHIFT, "S"},  {BT_PWM, "P"},    {BT_HIGH, "HI"},
    {BT_LOW, "LO"},    {BT_AND, "B"},    {BT_TIMER, "B"},  {BT_COUNTER, "B"}, {BT_COMPARE, "B"}, {BT_AT, "AT"},
    {BT_AQ, "AQ"},     {BT_PID, "B"},    {BT_AR, "B"},     {BT_AS, "B"},     {BT_MD, "B"},     {BT_MX, "B"},
    {BT_DR, "B"},      {BT_MU, "B"},     {BT_AINPUT, "A"}, {BT_V, "V"},      {BT_SPLIT, ""},
};
constexpr int kPollBlockCount = int(sizeof kPollBlocks / sizeof kPollBlocks[0]);

// A diagram of the chosen blocks, numbered as chosen (some function blocks
// get their own numbers and modes from the same byte).
void BuildPollDiagram(CVorloPCView& v, Input& in)
{
    const int count = in.Byte() % 16;
    for (int k = 0; k < count; ++k) {
        const PollBlock& pb = kPollBlocks[in.Byte() % kPollBlockCount];
        const int number = in.Byte();
        CItemBase* b = v.Diagram().CreateBlock(pb.type);
        if (!b)
            continue;
        CString name;
        if (pb.type == BT_SPLIT)
            name.Format("%d", number % 8);
        else if (pb.prefix[0] == 'B' && pb.prefix[1] == 0)
            name.Format("B%03d", number);
        else
            name.Format("%s%02d", pb.prefix, number % 100);
        b->m_strName = name;
        if (auto* t = dynamic_cast<CTimer*>(b)) {
            t->m_nMode = number % 9;
            t->m_nNumber1 = number % 40;
            t->m_nNumber2 = number / 7;
            t->m_nTimeBase1 = number % 4;
        } else if (auto* c = dynamic_cast<CCounter*>(b)) {
            c->m_nMode = number % 9;
            c->m_nNumber = number % 40;
        } else if (auto* p = dynamic_cast<CPID*>(b)) {
            p->m_nNumber = number % 40;
        } else if (auto* a = dynamic_cast<CAR*>(b)) {
            a->m_nNumber = number % 40;
        } else if (auto* d = dynamic_cast<CDR*>(b)) {
            d->m_nNumber = number;
        } else if (auto* u = dynamic_cast<CMU*>(b)) {
            u->m_nAddressReg = number % 5;
            u->m_nDataReg = number;
        } else if (auto* g = dynamic_cast<CAnalogCompare*>(b)) {
            g->m_nMode = number % 8;
        }
        v.Diagram().AddBlockWithPins(b);
    }
}

int RunPollOf(const std::uint8_t* data, std::size_t size, bool legacy)
{
    const Script& port = Port();
    ReadView rv;
    CVorloPCView& v = *rv.view;
    Input in(data, size);
    BuildPollDiagram(v, in);
    port.reset();
    std::vector<std::string> replies;
    while (!in.Empty()) {
        replies.push_back(in.Take(in.Byte()));
        port.reply(reinterpret_cast<const unsigned char*>(replies.back().data()), int(replies.back().size()));
    }
    g_LinkPort.Open("fuzz", 19200, 2048, 2048);
    QuietUi ui;
    SetLinkUi(&ui);
    v.Link().SetOnline(1);
    v.Link().SetLinkOpen(1);
    v.SetDocStationId(1);
    g_pLinkView = &v.Link();
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";

    if (legacy) {
        v.Link().SetFirmware(2.4f);
        v.Monitor().PollMonitorStatesLegacy();
    } else {
        v.Monitor().PollMonitorStates();
    }
    // The PWM setting decoder takes any reply buffer, good or not.
    for (std::size_t k = 0; k < replies.size() && k < 2 && !legacy; ++k) {
        BYTE r[256] = {};
        std::memcpy(r, replies[k].data(), replies[k].size());
        const CDiagramMonitor::MonitorPwmSetting s = CDiagramMonitor::DecodePwmSetting(r, int(k) * TRANSACT_OK);
        Require(s.step >= 0 && s.step <= 7, "a PWM step is one of the eight");
    }

    g_pLinkView = nullptr;
    SetLinkUi(nullptr);
    g_LinkPort.Close();
    return 0;
}

int RunPoll(const std::uint8_t* data, std::size_t size)
{
    return RunPollOf(data, size, false);
}

int RunLegacyPoll(const std::uint8_t* data, std::size_t size)
{
    return RunPollOf(data, size, true);
}

// The answers of a relay of firmware 2.4 to the older poll of a few diagrams.
void LegacyPollSeeds(std::vector<std::string>& seeds)
{
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";
    fakerelay::FakeRelay relay;
    relay.Update([](fakerelay::RelayState& s) {
        s.fwMajor = 2;
        s.fwMinor = 4;
        s.running = true;
        s.operands['I'] = "101000000001";
        s.blockStates = "5A" + std::string(63, '3');
        s.timerValues[1] = 1234;
        s.counterValues[2] = 56;
        s.pwmSetting = '3';
    });
    auto answer = [&](const char* letters, int index) { return relay.Answer(Frame(letters, index)); };
    const std::vector<std::pair<const char*, int>> requests = {
        {"MR", 3},     {"CRBFF", 119}, {"CRIFF", 49}, {"CRQFF", 48}, {"CRMFF", 120}, {"CRNFF", 120},
        {"CRHFF", 121}, {"CRXFF", 49}, {"CRZFF", 71}, {"CRYFF", 49}, {"BRG01", 43}, {"MR", 3}};
    for (const std::string& blocks : {std::string("\x03\x00\x01\x01\x02\x0D\x05", 7), std::string("\x02\x0E\x01\x0F\x02", 5)}) {
        std::string seed = blocks;
        for (const auto& [letters, index] : requests) {
            const std::string reply = answer(letters, index);
            if (reply.size() > 255)
                continue;
            seed += char(reply.size());
            seed += reply;
        }
        seeds.push_back(seed);
    }
}

// The fake relay's answers to one poll of a few diagrams.
void PollSeeds(std::vector<std::string>& seeds)
{
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";
    fakerelay::FakeRelay relay;
    relay.Update([](fakerelay::RelayState& s) {
        s.running = true;
        s.operands['I'] = "101000000001";
        s.blockStates = "5A" + std::string(63, '3');
        for (int k = 0; k < 8; ++k)
            s.analogValue[k] = 1000 + 37 * k;
        s.pwmShortForm = false;
        s.pwmValue[0][0] = 500;
        s.pwmValue[0][1] = 20000;
    });
    auto answer = [&](const char* letters, int index) { return relay.Answer(Frame(letters, index)); };
    struct Diagram {
        std::string blocks; // count, then (kind, number) pairs
        std::vector<std::pair<const char*, int>> requests;
    };
    const std::vector<std::pair<const char*, int>> states = {
        {"MR", 3},     {"CRBFF", 119}, {"CRIFF", 49}, {"CRQFF", 48}, {"CRMFF", 120},
        {"CRNFF", 120}, {"CRHFF", 121}, {"CRXFF", 49}, {"CRZFF", 71}, {"CRYFF", 49}};
    std::vector<Diagram> diagrams;
    diagrams.push_back({std::string("\x03\x00\x01\x01\x02\x0D\x05", 7), {{"BRG01", 43}, {"MR", 3}}});
    diagrams.push_back({std::string("\x02\x0E\x01\x18\x02", 5), {{"BRG01", 43}, {"BRT01", 126}, {"HRDR0201", 123}, {"MR", 3}}});
    diagrams.push_back({std::string("\x01\x0A\x01", 3), {{"BRG01", 43}, {"MR", 3}}});
    for (const Diagram& d : diagrams) {
        std::string seed = d.blocks;
        auto add = [&](const std::string& reply) {
            if (reply.size() > 255)
                return;
            seed += char(reply.size());
            seed += reply;
        };
        for (const auto& [letters, index] : states)
            add(answer(letters, index));
        for (const auto& [letters, index] : d.requests)
            add(answer(letters, index));
        seeds.push_back(seed);
    }
    // The two forms of a PWM setting reply first (they feed the decoder too).
    std::string pwm = "\x00";
    pwm.resize(1);
    relay.Update([](fakerelay::RelayState& s) { s.pwmShortForm = true; });
    const std::string shortForm = answer("BRP01", 63);
    relay.Update([](fakerelay::RelayState& s) { s.pwmShortForm = false; });
    const std::string longForm = answer("BRP02", 63);
    pwm += char(shortForm.size()) + shortForm + char(longForm.size()) + longForm;
    seeds.push_back(pwm);
}

const Registrar regRecords("blockrecords", RunRecords, RecordSeeds);
const Registrar regPoll("monitorpoll", RunPoll, PollSeeds);
const Registrar regLegacyPoll("legacypoll", RunLegacyPoll, LegacyPollSeeds);

} // namespace fuzz_relayread
