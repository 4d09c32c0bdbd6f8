// The rising and falling edge relays (D, d) have no record of their own: the
// relay of either firmware generation receives each as the edge gate with
// its other two inputs held on, and the diagram read back behaves as the one
// written, scan by scan.
#include "tests/fbd-link/read_fixture.h"
#include "tests/fbd-sim/sim_diagram.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace onlinetest {
namespace edgerelaytest {

// I01 and I02 scan by scan: every change of either, both ways, twice.
const std::vector<std::pair<int, int>> kInputs = {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0},
                                                  {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 1}};

// Q01 and Q02 after each scan of kInputs, the diagram rebuilt from its
// blocks and wires into a simulation of its own.
std::vector<std::pair<int, int>> Simulated(const CDiagramModel& m)
{
    SimDiagram d;
    for (int i = 0; i < m.m_BlockList.GetCount(); ++i) {
        const CItemBase* b = m.m_BlockList.GetAt(i);
        d.Add(b->m_nType, b->m_strName.GetString(), b->m_nPinCount);
    }
    for (int i = 0; i < m.m_WireList.GetCount(); ++i) {
        const CWire& w = m.m_WireList.GetAt(i);
        const int s = m.m_PinList.FindById(w.m_nSourcePin), t = m.m_PinList.FindById(w.m_nTargetPin);
        if (s < 0 || t < 0)
            continue;
        const CPin& a = m.m_PinList.GetAt(s);
        const CPin& b = m.m_PinList.GetAt(t);
        d.Wire(a.m_strOwner.GetString(), std::atoi(a.m_strPinNumber.GetString()), b.m_strOwner.GetString(),
               std::atoi(b.m_strPinNumber.GetString()));
    }
    d.Start();
    std::vector<std::pair<int, int>> out;
    for (const auto& [i1, i2] : kInputs) {
        d.Set("I01", i1);
        d.Set("I02", i2);
        d.Scan();
        out.emplace_back(d.Out("Q01"), d.Out("Q02"));
    }
    return out;
}

struct Generation {
    const char* name;
    int major, minor, third;
    // The records of B001 (D from I01) and B002 (d from I02), bytes 5 up to
    // the checksum, written by hand from the record layouts.
    const char* rising;
    const char* falling;
};
const Generation kGenerations[] = {
    {"3.21", 3, 2, 1, "DWB00102I01 HHH HHH0", "DWB00204I02 HHH HHH0"},
    {"2.4", 2, 4, 0, "DWB0102I01HHHHHH", "DWB0204I02HHHHHH"},
};

class EdgeRelayTest : public ReadTest {
protected:
    void UseFirmware(const Generation& g)
    {
        relay.Update([&g](fakerelay::RelayState& st) {
            st.fwMajor = g.major, st.fwMinor = g.minor, st.fwThird = g.third;
            st.modelCode = 0x34;
        });
        view->SetDocumentModel(15, doc->StationNumber);
        view->RefreshDerivedCounts();
        vlm::FireTimer(view, 6);
        relay.ClearFrames();
        messages.clear();
    }

    static std::string Body(const std::string& f) { return f.size() >= 8 ? f.substr(5, f.size() - 8) : f; }

    // I01 -> D B001 -> Q01 and I02 -> d B002 -> Q02, written into the relay
    // and read back.
    void WriteAndReadBack(const Generation& g)
    {
        UseFirmware(g);
        Add(BT_INPUT, "I01");
        Add(BT_INPUT, "I02");
        Add(BT_DIF, "B001");
        Add(BT_DDIF, "B002");
        Add(BT_OUTPUT, "Q01");
        Add(BT_OUTPUT, "Q02");
        Wire("I01", "B001", 1);
        Wire("I02", "B002", 1);
        Wire("B001", "Q01", 1);
        Wire("B002", "Q02", 1);
        ASSERT_TRUE(view->Diagram().IsProgramComplete());
        const std::vector<std::pair<int, int>> drawn = Simulated(view->Diagram());
        // The edge relays' own behaviour: one scan on at a rise (D) and at a fall (d).
        ASSERT_EQ(drawn[1], std::make_pair(1, 0));
        ASSERT_EQ(drawn[2], std::make_pair(0, 1));

        Command(ID_LINK_WRITE);
        relay.ClearFrames();
        messages.clear();
        ASSERT_TRUE(vlm::FireTimer(view, 12));
        EXPECT_EQ(messages, (std::vector<CString>{"The program has been written into the relay."}));
        std::vector<std::string> blocks;
        for (const std::string& f : relay.Frames())
            if (Body(f).compare(0, 2, "DW") == 0)
                blocks.push_back(Body(f));
        EXPECT_EQ(blocks, (std::vector<std::string>{g.rising, g.falling}));
        relay.Update([](fakerelay::RelayState& st) { st.running = false; });

        doc->SetModifiedFlag(FALSE);
        messages.clear();
        Read();
        EXPECT_TRUE(messages.empty()) << messages.front().str();
        ASSERT_NE(view->Diagram().GetBlock("B001"), nullptr);
        ASSERT_NE(view->Diagram().GetBlock("B002"), nullptr);
        EXPECT_EQ(view->Diagram().GetBlock("B001")->m_nType, BT_ANDEDGE);
        EXPECT_EQ(view->Diagram().GetBlock("B002")->m_nType, BT_NANDEDGE);
        EXPECT_EQ(Simulated(view->Diagram()), drawn);
    }
};

TEST_F(EdgeRelayTest, EdgeRelaysGoAsEdgeGatesToTheNewerFirmwareAndComeBackBehavingTheSame)
{
    WriteAndReadBack(kGenerations[0]);
}

TEST_F(EdgeRelayTest, EdgeRelaysGoAsEdgeGatesToTheOlderFirmwareAndComeBackBehavingTheSame)
{
    WriteAndReadBack(kGenerations[1]);
}

} // namespace edgerelaytest
} // namespace onlinetest
