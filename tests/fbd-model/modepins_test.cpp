// Pins of the timer, counter and analog comparator after a mode change: the
// pin set of the new mode, the wires that still have a pin kept (routed to
// the pin's new place), the others dropped.
#include "tests/fbd-model/connect_diagram.h"

#include <string>
#include <vector>

namespace {

struct ModeCase {
    int type, oldMode, newMode;
    int oldPins;
    // Every input of the block afterwards, from 1 up: the source it names
    // ("" for none). Before the change input k is fed by Ik (I01, I02 ...).
    std::vector<std::string> inputs;
    // Which of Q01, Q02, Q03 (fed by outputs 0, 1, 2 before) are still fed.
    std::vector<bool> outputsFed;
    int newPins;
};

class ModePins : public ::testing::TestWithParam<ModeCase> {};

std::string CaseName(const ::testing::TestParamInfo<ModeCase>& info)
{
    return "Mode" + std::to_string(info.param.oldMode) + "To" + std::to_string(info.param.newMode);
}

TEST_P(ModePins, NewPinSetKeepsTheWiresThatFit)
{
    const ModeCase& c = GetParam();
    TestDiagram d;
    CItemBase* b = d.Add(c.type, "B001", c.oldMode, c.oldPins, 200, 100);
    const int outputs = c.type == BT_COMPARE ? 1 : (c.type == BT_TIMER && c.oldMode == 6 ? 3 : 2);
    const int inputs = c.oldPins - outputs;
    for (int k = 1; k <= inputs; ++k) {
        CString name;
        name.Format("I%02d", k);
        d.Add(BT_INPUT, name.GetString(), -1, -1, 20, 40 * k);
        d.Wire(d.Out(name.GetString()), d.In("B001", k));
    }
    for (int k = 0; k < outputs; ++k) {
        CString name;
        name.Format("Q%02d", k + 1);
        d.Add(BT_OUTPUT, name.GetString(), -1, -1, 400, 40 * k);
        d.Wire(d.Out("B001", k), d.In(name.GetString(), 1));
    }

    TestDiagram::SetMode(b, c.newMode);
    d.m.AdjustModeDependentPins(b, c.oldMode, c.newMode);

    EXPECT_EQ(b->m_nPinCount, c.newPins);
    d.ExpectConsistent();
    std::vector<std::string> fed;
    std::vector<CString> numbers;
    for (const CPin& p : d.m.m_PinList.m_List)
        if (p.m_strOwner == "B001" && p.m_nDir == 0)
            numbers.push_back(p.m_strPinNumber);
    ASSERT_EQ(numbers.size(), c.inputs.size());
    for (size_t k = 1; k <= c.inputs.size(); ++k)
        fed.push_back(d.In("B001", int(k)).m_strSource.GetString());
    EXPECT_EQ(fed, c.inputs);
    for (size_t k = 0; k < c.outputsFed.size() && int(k) < outputs; ++k) {
        CString name;
        name.Format("Q%02d", int(k) + 1);
        EXPECT_EQ(!d.In(name.GetString(), 1).m_strSource.IsEmpty(), c.outputsFed[k]) << name.GetString();
    }
    // Every pin of the block sits where the placement layout of the new mode puts it.
    for (const CPin& p : d.m.m_PinList.m_List) {
        if (p.m_strOwner != "B001")
            continue;
        EXPECT_EQ(CPoint(p.m_nX, p.m_nY), CDiagramModel::PinPoint(b, p.m_nDir, p.m_strPinNumber))
            << p.m_nDir << "/" << p.m_strPinNumber.GetString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timer, ModePins,
    ::testing::Values(
        // Group A (modes 0, 4, 7) to B (1, 2, 3, 5): the preset wire moves to input 3.
        ModeCase{BT_TIMER, 0, 1, 4, {"I01", "", "I02"}, {true, true}, 5},
        ModeCase{BT_TIMER, 0, 6, 4, {"I01", "I02", ""}, {true, true, false}, 6},
        ModeCase{BT_TIMER, 1, 0, 5, {"I01", "I03"}, {true, true}, 4},
        ModeCase{BT_TIMER, 1, 6, 5, {"I01", "", "I03"}, {true, true, false}, 6},
        ModeCase{BT_TIMER, 6, 0, 6, {"I01", "I02"}, {true, true, false}, 4},
        ModeCase{BT_TIMER, 6, 1, 6, {"I01", "", "I03"}, {true, true, false}, 5},
        ModeCase{BT_TIMER, 2, 5, 5, {"I01", "I02", "I03"}, {true, true}, 5},
        // Mode 0 (code 7): no preset input, no second output.
        ModeCase{BT_TIMER, 0, 7, 4, {"I01", ""}, {true, false}, 4}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Counter, ModePins,
    ::testing::Values(ModeCase{BT_COUNTER, 0, 7, 6, {"I01", "I02", "I04", "", ""}, {true, true}, 7},
                      ModeCase{BT_COUNTER, 7, 0, 7, {"I01", "I02", "", "I03"}, {true, true}, 6},
                      ModeCase{BT_COUNTER, 1, 8, 6, {"I01", "I02", "I03", ""}, {true, false}, 6},
                      ModeCase{BT_COUNTER, 1, 3, 6, {"I01", "I02", "I03", "I04"}, {true, true}, 6}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Comparator, ModePins,
    ::testing::Values(ModeCase{BT_COMPARE, 0, 3, 5, {"I01", "I02", "I04"}, {true}, 4},
                      ModeCase{BT_COMPARE, 6, 2, 4, {"I01", "I02", "", "I03"}, {true}, 5},
                      ModeCase{BT_COMPARE, 1, 5, 5, {"I01", "", "", ""}, {true}, 5},
                      ModeCase{BT_COMPARE, 3, 5, 4, {"I01", "", "", ""}, {true}, 5},
                      ModeCase{BT_COMPARE, 4, 7, 4, {"I01", "I02", "I03"}, {true}, 4}),
    CaseName);

} // namespace
