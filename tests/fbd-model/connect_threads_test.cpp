// The monitoring worker reads values while the user interface edits the
// diagram. Each poll holds the diagram lock, so it sees one whole state:
// the two values that the editing side changes together always agree.
//
// Run it under ThreadSanitizer as docs/testing.md's "Checking the monitoring lock" shows:
//   cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
//         -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread
//   cmake --build build-tsan --target test_fbd_model
//   build-tsan/tests-bin/test_fbd_model --gtest_filter='FbdConnectThreads.*'
#include "tests/fbd-model/connect_diagram.h"

#include <atomic>
#include <thread>

TEST(FbdConnectThreads, WorkerReadsAConsistentDiagramWhileTheUiEdits)
{
    TestDiagram d;
    d.Add(BT_AS, "B100");
    d.Add(BT_DR, "B001");
    d.Add(BT_AINPUT, "Ai03");
    d.Add(BT_INPUT, "I01");
    d.Add(BT_AND, "B002");
    d.Wire(d.Out("B001", 1), d.In("B100", 2));
    d.Wire(d.Out("Ai03"), d.In("B100", 3));
    CDiagramModel& m = d.m;

    std::atomic<bool> stop{false};
    std::atomic<int> polls{0}, mismatches{0}, wired{0};
    std::thread worker([&] {
        while (!stop.load()) {
            auto lock = m.LockDiagram(); // one poll, one state
            int a = m.GetInputValue("B100", 2, 6);
            int b = m.GetInputValue("B100", 3, 6);
            bool driven = m.IsInputDriven("B100", 2);
            m.IsInputConnected("B002", 1);
            if (a != -1 && b != -1) {
                ++wired;
                if (a != b) ++mismatches;
            }
            if (driven != (a != -1)) ++mismatches;
            ++polls;
        }
    });

    for (int i = 1; i <= 3000 || polls.load() < 50; ++i) {
        {
            // A value change of two tables at once, as a simulation step does.
            auto lock = m.LockDiagram();
            static_cast<CDR*>(m.GetBlock("B001"))->m_nCurValue = i;
            m.m_afAi[3] = float(i) / 100.0f;
        }
        // Edits of the lists: blocks come and go, wires are made and removed.
        switch (i % 6) {
        case 0: m.DisconnectPin(m.GetBlock("B100"), 2, 0); break;
        case 1: {
            auto lock = m.LockDiagram();
            int out = d.PinIndex("B001", 1, 1);
            int in = d.PinIndex("B100", 2, 0);
            if (!m.m_PinList.GetAt(in).m_bConnected) m.AddWire(out, in);
            break;
        }
        case 2: {
            auto lock = m.LockDiagram();
            CItemBase* g = m.CreateBlock(BT_OR);
            g->m_strName = m.MakeUniqueName("B");
            m.AddBlockWithPins(g);
            m.ConnectPins(d.Out("I01"), d.In(g->m_strName.GetString(), 1), 0);
            break;
        }
        case 3: {
            auto lock = m.LockDiagram();
            int last = m.m_BlockList.GetCount() - 1;
            if (m.m_BlockList.GetAt(last)->m_nType == BT_OR) m.DeleteBlock(last);
            break;
        }
        case 4: m.ReattachPinWires(m.GetBlock("B001"), 1, 1); break;
        case 5: m.RepairWires(); break;
        }
        if (i > 100000) break;
    }
    stop = true;
    worker.join();
    EXPECT_GT(polls.load(), 0);
    EXPECT_EQ(mismatches.load(), 0);
    d.ExpectConsistent();
}
