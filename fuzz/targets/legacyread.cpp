// The record decoder of the older relay firmware (2.5 and below), as its
// program reader runs it on the relay's "DRB" and "OR" replies: each record
// becomes an item with its pins, then the creation passes add the items the
// pins only name, the wires are made from the pins' source names and the
// block labels are widened. Input: records, each as a kind byte (0 a block
// record, 1 to 8 a coil record of the groups Q, Y, M, N, H, L, P, S), a
// length byte and the reply bytes (the rest of the 256-byte reply buffer is
// zero, as the reader clears it).
#include "fuzz/fuzztarget.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "tests/relay/fakerelay.h"
#include "fbd/model/operandtable.h"
#include "fbd/model/programfile.h"
#include "fbd/transfer/programreader.h"
#include "fbd/view/vorlopcview.h"

#include <QApplication>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>

namespace fuzz_legacyread {

using namespace vlmfuzz;

const char kCoilLetters[] = "QYMNHLPS";

// The view the records are decoded into, made once (a view needs the
// application's screen); every input starts from an empty diagram.
CVorloPCView& View()
{
    static int argc = 1;
    static char name[] = "fuzz_legacyread";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app(QCoreApplication::instance() ? nullptr : new QApplication(argc, argv));
    static OperandCapacities caps = [] {
        OperandCapacities c;
        c.nInputs = 12, c.nAnalogInputs = 4, c.nOutputs = 8, c.nX = 12, c.nY = 8, c.nH = 15, c.nHSInputs = 2;
        c.nL = 8, c.nMarkers = 15, c.nNMarkers = 15, c.nPWM = 1, c.nShift = 1, c.nTimers = 15, c.nCounters = 15;
        c.nRTC = 15, c.nComparators = 15, c.nZ = 4;
        return c;
    }();
    static COperandTable table(caps);
    static CVorloPCView* view = [] {
        auto* v = new CVorloPCView;
        v->Diagram().m_pOperands = &table;
        return v;
    }();
    return *view;
}

int Run(const std::uint8_t* data, std::size_t size)
{
    CVorloPCView& view = View();
    view.Diagram().m_BlockList.DeleteAll();
    view.Diagram().m_PinList.RemoveAll();
    view.Diagram().m_WireList.RemoveAll();
    view.Diagram().m_pOperands->ClearUsage();
    g_referencedNames.clear();

    Input in(data, size);
    int records = 0;
    while (!in.Empty() && records++ < 64) {
        const int kind = in.Byte() % 9;
        const std::string bytes = in.Take(in.Byte());
        BYTE r[256] = {};
        std::memcpy(r, bytes.data(), bytes.size());
        if (kind == 0) {
            if (r[11] == '0')
                continue;
            if (view.Transfer().CreateBlockFromRecordLegacy(r) == CDiagramTransfer::READ_CREATED)
                view.Transfer().DecodeBlockRecordLegacy(view.Transfer().m_pCurrentItem, r);
        } else {
            view.Transfer().DecodeCoilRecordLegacy(r, kCoilLetters[kind - 1]);
        }
    }
    view.Transfer().CreateReferencedSources();
    view.Transfer().CreateReferencedCoils();
    view.Transfer().RebuildReadWiresLegacy();
    view.Diagram().RelabelBlocks(CDiagramTransfer::ShortenBlockLabel); // as a write would
    view.Diagram().RelabelBlocks(WidenBlockLabel);

    std::set<std::string> names;
    for (const CItemBase* b : view.Diagram().m_BlockList.m_List)
        Require(names.insert(b->m_strName.GetString()).second, "every item of a read has a name of its own");
    for (const CPin& p : view.Diagram().m_PinList.m_List)
        Require(names.count(p.m_strOwner.GetString()) == 1, "every pin belongs to an item");
    for (const CWire& w : view.Diagram().m_WireList.m_List) {
        const int s = view.Diagram().m_PinList.FindById(w.m_nSourcePin),
                  t = view.Diagram().m_PinList.FindById(w.m_nTargetPin);
        Require(s >= 0 && t >= 0, "a wire runs between two pins");
        Require(view.Diagram().m_PinList.GetAt(s).m_nDir == 1 && view.Diagram().m_PinList.GetAt(t).m_nDir == 0,
                "a wire runs from an output to an input");
    }
    return 0;
}

// The fake relay's replies (firmware 2.4) to the reads of the records the
// hand-written program image of the older write test holds.
void Seeds(std::vector<std::string>& seeds)
{
    fakerelay::FakeRelay relay;
    relay.Update([](fakerelay::RelayState& s) { s.fwMajor = 2, s.fwMinor = 4; });
    auto frame = [](const std::string& body) { return fakerelay::Finish(std::string("\x02?01K") + body); };
    std::ifstream golden(SourceDir() + "/tests/fixtures/fbd-link/write_fw24.golden");
    std::string line;
    while (std::getline(golden, line))
        if (line.size() > 2 && line.front() == '|' && (line.compare(1, 2, "DW") == 0 || line.compare(1, 2, "OW") == 0))
            relay.Answer(frame(line.substr(1, line.size() - 2)));

    std::string all;
    auto add = [&](int kind, const std::string& reply) {
        if (reply.empty() || reply.size() > 255)
            return;
        std::string record;
        record += char(kind);
        record += char(reply.size());
        record += reply;
        seeds.push_back(record);
        all += record;
    };
    char number[8];
    for (int n = 1; n <= 18; ++n) {
        std::snprintf(number, sizeof number, "%.2d", n);
        add(0, relay.Answer(frame(std::string("DRB") + number)));
    }
    for (int k = 0; k < 8; ++k)
        add(k + 1, relay.Answer(frame(std::string("OR") + kCoilLetters[k] + "01")));
    seeds.push_back(all);
}

const Registrar reg("legacyread", Run, Seeds);

} // namespace fuzz_legacyread
