// The relay side of the link, fed by the scripted link library in place of a
// relay on a noisy line:
// - "link": one exchange as the programs run it (Exchange and so Transact
//   with its reply checks, the re-chosen reply lengths of block reads, the
//   recovery by identification), followed, when a reply was accepted, by the
//   decoder the programs apply to it (status, settings, clock, analog
//   channel). Input: the exchange to run, the view's state, then the replies
//   the line delivers, each as a length byte and its bytes.
// - "discovery": the answers of link modules to a UDP discovery request, as
//   the link port's module search takes them. Input: datagrams, each as a
//   length byte and its bytes; the sender's address follows from its place.
#include "fuzz/fuzztarget.h"

#include "tests/relay/fakerelay.h"
#include "link/linkglobals.h"
#include "link/linkport.h"
#include "link/linkui.h"
#include "link/linkview.h"
#include "link/modprotocol.h"
#include "fuzz/scriptedport.h"

#include <dlfcn.h>
#include <functional>
#include <set>

namespace fuzz_link {

using namespace vlmfuzz;

// Answers every question of the link as a user who cancels would, and keeps
// no message.
class QuietUi : public CLinkUi {
public:
    bool confirm = false;
    int searchResult = -1;
    void ShowMessage(const CString&) override {}
    void MessageBox(const CString&) override {}
    bool Confirm(const CString&) override { return confirm; }
    bool RunIdSearch(int, int, int* found) override
    {
        if (searchResult < 0)
            return false;
        *found = searchResult;
        return true;
    }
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
    ScriptedPortDatagramFn datagram = nullptr;
};

// Loads the scripted library into the program's link port, once.
const Script& Port()
{
    static const Script script = [] {
        Script s;
        Require(g_LinkPort.LoadLibrary(VLM_FUZZ_PORT_DIR), "the scripted link library loads");
        void* handle = dlopen(VLM_FUZZ_PORT_DIR "/libPortKit.so", RTLD_NOW | RTLD_NOLOAD);
        Require(handle != nullptr, "the scripted link library is the one loaded");
        s.reset = reinterpret_cast<ScriptedPortResetFn>(dlsym(handle, SCRIPTED_PORT_RESET));
        s.reply = reinterpret_cast<ScriptedPortReplyFn>(dlsym(handle, SCRIPTED_PORT_REPLY));
        s.datagram = reinterpret_cast<ScriptedPortDatagramFn>(dlsym(handle, SCRIPTED_PORT_DATAGRAM));
        Require(s.reset && s.reply && s.datagram, "the scripted link library has its entries");
        return s;
    }();
    return script;
}

QuietUi& Ui()
{
    static QuietUi ui; // built on the thread that runs every input
    return ui;
}

// One exchange of the programs: its request, and what they do with an
// accepted reply. The clock and SRN reads run as the programs call them.
struct Operation {
    const char* name;
    int index;
    void (*build)(CModuleProtocol& p, BYTE* f, int arg);
    void (*decode)(CModuleProtocol& p, CLinkView& v, const BYTE* r, int arg);
    void (*own)(CModuleProtocol& p); // runs its exchange itself
};

void WriteLetters(BYTE* f, const char* letters)
{
    CModuleProtocol::WriteHead(f);
    for (int i = 0; letters[i]; ++i)
        f[5 + i] = BYTE(letters[i]);
}

const int kCoilIndices[] = {16, 17, 18, 19, 20, 21, 22, 66, 75, 110, 111, 112, 113, 116, 117, 118};

const Operation kOperations[] = {
    {"MR", 3, [](CModuleProtocol& p, BYTE* f, int) { p.BuildReadStatusFrame(f); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int) {
         ModuleStatus s;
         v.ApplyStatusReply(r, &s);
     },
     nullptr},
    {"SR", 59, [](CModuleProtocol& p, BYTE* f, int) { p.BuildSRFrame(f); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int) {
         bool diagram = false;
         v.ApplySRReply(r, &diagram);
     },
     nullptr},
    {"SRU", 136, [](CModuleProtocol& p, BYTE* f, int) { p.BuildSRExFrame(f, 'U'); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int) { v.ApplySRUReply(r); }, nullptr},
    {"SRV", 136, [](CModuleProtocol& p, BYTE* f, int) { p.BuildSRExFrame(f, 'V'); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int) { v.ApplySRVReply(r); }, nullptr},
    {"SRM", 96, [](CModuleProtocol& p, BYTE* f, int) { p.BuildSRMFrame(f); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int) { v.ApplySRMReply(r); }, nullptr},
    {"XR", 68, [](CModuleProtocol& p, BYTE* f, int) { p.BuildXRFrame(f); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int) { v.ApplyXRReply(r); }, nullptr},
    {"AR", 61, [](CModuleProtocol& p, BYTE* f, int arg) { p.BuildARFrame(f, 1 + arg % 8); },
     [](CModuleProtocol&, CLinkView& v, const BYTE* r, int arg) { v.ApplyARReply(r, 1 + arg % 8); }, nullptr},
    {"IR", 0, [](CModuleProtocol& p, BYTE* f, int) { p.BuildReadIdFrame(f); }, nullptr, nullptr},
    {"PW", 7, [](CModuleProtocol& p, BYTE* f, int arg) { p.BuildPasswordFrame(f, arg * 37); }, nullptr, nullptr},
    {"RU", 6, [](CModuleProtocol& p, BYTE* f, int) { p.BuildRunFrame(f); }, nullptr, nullptr},
    {"ST", 5, [](CModuleProtocol& p, BYTE* f, int) { p.BuildStopFrame(f); }, nullptr, nullptr},
    {"DR", 8, [](CModuleProtocol& p, BYTE* f, int arg) { p.BuildReadBlockFrame(f, arg); }, nullptr, nullptr},
    {"DR3", 97, [](CModuleProtocol& p, BYTE* f, int arg) { p.BuildReadBlock3Frame(f, arg); }, nullptr, nullptr},
    {"OR", -1, [](CModuleProtocol& p, BYTE* f, int arg) { p.BuildReadCoilsFrame(f, kCoilIndices[arg % 16], arg); },
     nullptr, nullptr},
    {"BRR", 42,
     [](CModuleProtocol&, BYTE* f, int) {
         WriteLetters(f, "BRR01");
         CModuleProtocol::AppendChecksum(f, RequestLengths[42]);
     },
     nullptr, [](CModuleProtocol& p) { p.ReadClock(); }},
    {"SRN", 95,
     [](CModuleProtocol&, BYTE* f, int) {
         WriteLetters(f, "SRN");
         CModuleProtocol::AppendChecksum(f, RequestLengths[95]);
     },
     nullptr, [](CModuleProtocol& p) { (void)p.ReadSRN(); }},
};
constexpr int kOperationCount = int(sizeof kOperations / sizeof kOperations[0]);
// The ladder editor's relay replies have targets of their own (ladimage, ladmonitor).

int IndexOf(const Operation& op, int arg) { return op.index >= 0 ? op.index : kCoilIndices[arg % 16]; }

const float kFirmware[] = {2.5f, 2.6f, 3.1f, 1.6f};

int RunLink(const std::uint8_t* data, std::size_t size)
{
    const Script& port = Port();
    Input in(data, size);
    const int opIndex = in.Byte() % kOperationCount;
    const Operation& op = kOperations[opIndex];
    const std::uint8_t state = in.Byte();
    const int arg = in.Byte();
    port.reset();
    while (!in.Empty()) {
        const std::string reply = in.Take(in.Byte());
        port.reply(reinterpret_cast<const unsigned char*>(reply.data()), int(reply.size()));
    }
    g_LinkPort.Open("fuzz", 19200, 2048, 2048);

    QuietUi& ui = Ui();
    ui.confirm = state & 0x10;
    ui.searchResult = state & 0x20 ? arg % 100 : -1;
    SetLinkUi(&ui);
    CLinkView view;
    view.SetFirmware(kFirmware[state & 3]);
    view.SetOnline((state >> 2) & 1);
    view.SetLinkOpen(1);
    view.SetReading((state >> 6) & 1);
    view.SetWriting((state >> 7) & 1);
    view.SetDocStationId(1);
    g_pLinkView = &view;
    g_bIdSearch = (state >> 3) & 1;
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";

    CModuleProtocol proto;
    if (op.own) {
        op.own(proto);
    } else {
        BYTE frame[160] = {};
        BYTE reply[200] = {};
        op.build(proto, frame, arg);
        if (proto.Exchange(frame, IndexOf(op, arg), reply) == TRANSACT_OK && op.decode)
            op.decode(proto, view, reply, arg);
    }

    g_pLinkView = nullptr;
    g_bIdSearch = 0;
    SetLinkUi(nullptr);
    g_LinkPort.Close();
    return 0;
}

// The fake relay's reply to each exchange, for both firmware generations.
void LinkSeeds(std::vector<std::string>& seeds)
{
    for (int op = 0; op < kOperationCount; ++op) {
        for (std::uint8_t state : {std::uint8_t(0), std::uint8_t(2)}) {
            fakerelay::FakeRelay relay;
            relay.Update([&](fakerelay::RelayState& s) {
                s.fwMajor = state == 2 ? 3 : 2;
                s.fwMinor = state == 2 ? 1 : 5;
            });
            CModuleProtocol proto;
            LinkHolder().SetDocStationId(1);
            BrandCode = "KAV";
            const int arg = 1;
            BYTE f[160] = {};
            kOperations[op].build(proto, f, arg);
            const int index = IndexOf(kOperations[op], arg);
            const std::string answer =
                relay.Answer(std::string(reinterpret_cast<const char*>(f), std::size_t(RequestLengths[index])));
            if (answer.empty() || answer.size() > 255)
                continue;
            std::string seed;
            seed += char(op);
            seed += char(state);
            seed += char(arg);
            seed += char(answer.size());
            seed += answer;
            seeds.push_back(seed);
        }
    }
}

int RunDiscovery(const std::uint8_t* data, std::size_t size)
{
    const Script& port = Port();
    port.reset();
    Input in(data, size);
    int count = 0;
    while (!in.Empty()) {
        const std::string d = in.Take(in.Byte());
        const unsigned char sender[16] = {2, 0, 0x77, 0xFE, 127, 0, 0, static_cast<unsigned char>(++count)};
        port.datagram(reinterpret_cast<const unsigned char*>(d.data()), int(d.size()), sender);
    }
    std::vector<LinkModuleInfo> found;
    g_LinkPort.SearchModules(found);
    Require(int(found.size()) <= count, "no more modules than answers");
    std::set<std::string> macs;
    for (const LinkModuleInfo& m : found) {
        Require(m.m_strMac.GetLength() == 17, "a module's MAC text has six pairs of digits");
        Require(macs.insert(m.m_strMac.GetString()).second, "each module is listed once");
    }
    return 0;
}

void DiscoverySeeds(std::vector<std::string>& seeds)
{
    // Two modules, one answering twice, one short datagram and our own request.
    std::string seed;
    auto answer = [&](unsigned char last, int length) {
        std::string a(std::size_t(length), '\0');
        a[3] = char(0xF7);
        for (int i = 24; i < 30 && i < length; ++i)
            a[std::size_t(i)] = char(0x10 * (i - 24) + last);
        seed += char(a.size());
        seed += a;
    };
    seed += char(4);
    seed += std::string("\0\0\0\xF6", 4);
    answer(1, 40);
    answer(2, 30);
    answer(1, 40);
    answer(3, 20);
    seeds.push_back(seed);
}

const Registrar regLink("link", RunLink, LinkSeeds);
const Registrar regDiscovery("discovery", RunDiscovery, DiscoverySeeds);

} // namespace fuzz_link
