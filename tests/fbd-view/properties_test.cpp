// A double click on a block opens the property dialog of its kind; a new name
// chosen there follows into the pins, wires and split-point labels; a new
// mode re-pins the block and keeps the wires the new pin set has room for.
#include "tests/fbd-view/commands_fixture.h"

#include "fbd/dialogs/operanddlgres.h"
#include "fbd/dialogs/timerdlg.h"
#include "fbd/print/printdlgs.h"

#include <set>
#include <string>

using namespace viewtest;

namespace {

// The dialog template each block kind opens, as the dispatcher's table names it.
const std::map<int, UINT> kDialogOfType = {
    {2, 186}, {3, 204}, {4, 516}, {5, 208}, {6, 218}, {7, 220}, {8, 217}, {9, 746}, {10, 226}, {11, 229},
    {12, 780}, {13, 556}, {14, 250}, {15, 250}, {16, 250}, {17, 250}, {18, 250}, {19, 250}, {20, 232},
    {21, 240}, {22, 242}, {23, 246}, {24, 250}, {25, 250}, {26, 250}, {27, 250}, {28, 250}, {29, 250},
    {30, 250}, {31, 250}, {32, 861}, {33, 858}, {37, 999}, {38, 2034}, {39, 2035}, {50, 884}, {51, 885},
    {52, 886}, {53, 888}, {54, 889}, {57, 5782}, {58, 940},
};

class PropertiesTest : public CommandsTest {};

} // namespace

TEST_F(PropertiesTest, DoubleClickOpensTheDialogOfEveryKind)
{
    std::vector<int> types;
    for (const auto& [type, id] : kDialogOfType)
        types.push_back(type);
    int opened = 0;
    for (std::size_t first = 0; first < types.size(); first += 14) {
        std::vector<CString> names;
        for (std::size_t k = first; k < types.size() && k < first + 14; ++k) {
            const int slot = int(k - first);
            if (CItemBase* b = Place(types[k], 40 + (slot % 7) * 150, 40 + (slot / 7) * 180))
                names.push_back(b->m_strName);
        }
        otherDialogs = IDCANCEL;
        for (const CString& name : names) {
            CItemBase* b = Block(name);
            ASSERT_NE(b, nullptr);
            dialogs.clear();
            DoubleClick(b);
            ASSERT_EQ(dialogs.size(), 1u) << "type " << b->m_nType;
            EXPECT_EQ(dialogs[0], kDialogOfType.at(b->m_nType)) << "type " << b->m_nType;
            ++opened;
        }
        otherDialogs = 0;
        Command(ID_EDIT_SELECT_ALL);
        Command(ID_EDIT_DELETE_SEL);
        ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 0);
    }
    // The model offers every kind.
    EXPECT_EQ(opened, int(kDialogOfType.size()));
}

TEST_F(PropertiesTest, RenameFollowsIntoPinsWiresAndSplitLabels)
{
    Place(BT_INPUT, 100, 100);                 // I01
    CItemBase* and1 = Place(BT_AND, 400, 60);  // B001
    CItemBase* and2 = Place(BT_AND, 400, 260); // B002
    CItemBase* ai = Place(BT_AINPUT, 100, 420);
    CItemBase* cmp = Place(BT_COMPARE, 400, 420);
    ASSERT_TRUE(and1 && and2 && ai && cmp);
    ASSERT_EQ(ai->m_strName, "Ai01");
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", and1->m_strName, "1");
    Connect("I01", "0", and2->m_strName, "1");
    Connect("Ai01", "0", cmp->m_strName, "2");
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    // Cut the wire into the second gate and the analog wire into split lines.
    Command(ID_TOOL_CUTER);
    const CPin* in2 = PinOf(and2->m_strName, 0, "1");
    Click(in2->m_nX - 2, in2->m_nY);
    const CPin* inCmp = PinOf(cmp->m_strName, 0, "2");
    Click(inCmp->m_nX - 2, inCmp->m_nY);
    std::vector<CString> labels;
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (b->m_nType == BT_SPLIT)
            labels.push_back(b->m_strLabel);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_NE(std::find(labels.begin(), labels.end(), CString("I01")), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), CString("Ai01")), labels.end());

    // I01 becomes I03 in its dialog.
    answer[IDD_INPUT] = [&](CWnd& d) {
        const int i = FindEntry(d, IDC_NAME_LIST, "I03");
        EXPECT_GE(i, 0);
        Choose(d, IDC_NAME_LIST, i);
        return int(IDOK);
    };
    DoubleClick(Block("I01"));
    ASSERT_EQ(Block("I01"), nullptr);
    ASSERT_NE(Block("I03"), nullptr);
    EXPECT_FALSE(doc->OperandTable->IsUsed(OK_I, 1));
    EXPECT_TRUE(doc->OperandTable->IsUsed(OK_I, 3));
    // Ai01 becomes Ai02: the whole name before "/" is compared, so its split
    // label follows too.
    answer[IDD_AINPUT] = [&](CWnd& d) {
        const int i = FindEntry(d, IDC_NAME_LIST, "Ai02");
        EXPECT_GE(i, 0);
        Choose(d, IDC_NAME_LIST, i);
        return int(IDOK);
    };
    DoubleClick(Block("Ai01"));
    ASSERT_NE(Block("Ai02"), nullptr);

    for (const CPin& p : view->Diagram().m_PinList.m_List) {
        EXPECT_NE(p.m_strOwner, "I01");
        EXPECT_NE(p.m_strSource, "I01");
        EXPECT_NE(p.m_strOwner, "Ai01");
        EXPECT_NE(p.m_strSource, "Ai01");
    }
    for (const CWire& w : view->Diagram().m_WireList.m_List) {
        EXPECT_NE(w.m_strSource, "I01");
        EXPECT_NE(w.m_strSource, "Ai01");
    }
    EXPECT_EQ(PinOf(and1->m_strName, 0, "1")->m_strSource, "I03");
    labels.clear();
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (b->m_nType == BT_SPLIT)
            labels.push_back(b->m_strLabel);
    EXPECT_NE(std::find(labels.begin(), labels.end(), CString("I03")), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), CString("Ai02")), labels.end());
    EXPECT_EQ(std::find(labels.begin(), labels.end(), CString("Ai01")), labels.end());
    // Each rename is one undo step.
    Command(ID_EDIT_UNDO);
    EXPECT_NE(Block("Ai01"), nullptr);
}

TEST_F(PropertiesTest, TimerModeChangesMoveItsWires)
{
    Place(BT_INPUT, 100, 100);
    ASSERT_NE(Place(BT_AINPUT, 100, 250), nullptr); // Ai01 feeds the preset input
    CItemBase* t = Place(BT_TIMER, 400, 150);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetMode(), 0);
    const CString name = t->m_strName;
    Command(ID_TOOL_CONNECT);
    Connect("I01", "0", name, "1");
    Connect("Ai01", "0", name, "2");
    EXPECT_EQ(InputNumbers(name), (std::vector<std::string>{"1", "2"}));
    ASSERT_EQ(TargetOf("Ai01/0"), std::string(name) + "/2");

    // Mode 1 (group B): the preset wire moves from input 2 to input 3, a new input 2 is free.
    auto chooseMode = [&](int mode) {
        answer[CTimerDlg::IDD] = [this, mode](CWnd& d) {
            auto* box = qobject_cast<QComboBox*>(d.GetDlgItem(int(CTimerDlg::IDC_MODE))->GetWidget());
            EXPECT_NE(box, nullptr);
            if (!box)
                return int(IDCANCEL);
            // The list shows mode 7 first, then modes 0 to 6.
            Choose(d, CTimerDlg::IDC_MODE, (mode + 1) % 8);
            return int(IDOK);
        };
    };
    chooseMode(1);
    DoubleClick(t);
    t = Block(name);
    ASSERT_EQ(t->GetMode(), 1);
    EXPECT_EQ(t->m_nPinCount, 5);
    auto w = Wires();
    EXPECT_EQ(w.count("I01/0"), 1u);
    EXPECT_EQ(TargetOf("I01/0"), std::string(name) + "/1");
    EXPECT_EQ(TargetOf("Ai01/0"), std::string(name) + "/3");
    EXPECT_FALSE(PinOf(name, 0, "2")->m_bConnected);

    // Mode 6 (group C): input 2 keeps no wire, output 2 is new.
    chooseMode(6);
    DoubleClick(t);
    t = Block(name);
    ASSERT_EQ(t->GetMode(), 6);
    EXPECT_EQ(t->m_nPinCount, 6);
    EXPECT_EQ(OutputCount(name), 3);
    EXPECT_EQ(TargetOf("Ai01/0"), std::string(name) + "/3");
    EXPECT_NE(dynamic_cast<CTimer*>(t)->m_nNumber2, dynamic_cast<CTimer*>(t)->m_nNumber1);

    // Back to mode 0 (group A): input 3 goes with its wire, output 2 goes,
    // the second timer number is released.
    chooseMode(0);
    DoubleClick(t);
    t = Block(name);
    ASSERT_EQ(t->GetMode(), 0);
    EXPECT_EQ(t->m_nPinCount, 4);
    EXPECT_EQ(InputNumbers(name), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(OutputCount(name), 2);
    EXPECT_EQ(Wires().count("Ai01/0"), 0u);
    EXPECT_EQ(TargetOf("I01/0"), std::string(name) + "/1");
    EXPECT_EQ(dynamic_cast<CTimer*>(t)->m_nNumber2, -1);
}

TEST_F(PropertiesTest, PlacementKeepsTheTruthTableBlockAndSetsUpThePWMBlock)
{
    // A cancelled truth-table dialog still places the block.
    otherDialogs = IDCANCEL;
    CItemBase* bl = Place(BT_BL, 200, 200);
    ASSERT_NE(bl, nullptr);
    EXPECT_EQ(bl->m_nType, BT_BL);
    // Any other cancelled placement dialog places nothing.
    EXPECT_EQ(Place(BT_TIMER, 400, 200), nullptr);
    otherDialogs = 0;
    auto* p = dynamic_cast<CPWM*>(Place(BT_PWM, 400, 400));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nMode, 1);
    EXPECT_EQ(p->m_nOption, 1);
    EXPECT_EQ(p->m_nReserved, 0);
}

namespace {

// The pin set of a block type in a mode, as the mode-dependent pin table
// gives it: input numbers, output count, pin count.
struct PinSet {
    std::vector<std::string> inputs;
    int outputs;
    int count;
};

PinSet ExpectedPins(int type, int mode)
{
    auto inputs = [](int n) {
        std::vector<std::string> v;
        for (int i = 1; i <= n; ++i)
            v.push_back(std::to_string(i));
        return v;
    };
    switch (type) {
    case BT_COUNTER: return mode == 7 ? PinSet{inputs(5), 2, 7} : PinSet{inputs(4), 2, 6};
    case BT_COMPARE:
        return (mode == 0 || mode == 1 || mode == 2 || mode == 5) ? PinSet{inputs(4), 1, 5} : PinSet{inputs(3), 1, 4};
    case BT_PWM: return mode == 1 ? PinSet{inputs(4), 0, 4} : PinSet{inputs(1), 0, 1};
    case BT_AR: return mode == 1 ? PinSet{inputs(10), 2, 12} : PinSet{inputs(9), 2, 11};
    }
    return {};
}

} // namespace

TEST_F(PropertiesTest, EveryModeOfTheModeDependentBlocksGetsItsPinSet)
{
    struct Kind {
        int type;
        UINT dialog;
        UINT modeList;
    };
    const Kind kinds[] = {{BT_COUNTER, 240, 1006}, {BT_COMPARE, 246, 1002}, {BT_PWM, 229, 1394}, {BT_AR, 889, 1002}};
    int x = 100;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.type);
        CItemBase* b = Place(k.type, x, 200);
        x += 220;
        ASSERT_NE(b, nullptr);
        const CString name = b->m_strName;
        int entries = 0;
        answer[k.dialog] = [&](CWnd& d) {
            auto* box = qobject_cast<QComboBox*>(d.GetDlgItem(int(k.modeList))->GetWidget());
            entries = box ? box->count() : 0;
            return int(IDCANCEL);
        };
        DoubleClick(b);
        ASSERT_GT(entries, 1);
        std::set<int> modes;
        for (int e = 0; e < entries; ++e) {
            answer[k.dialog] = [&, e](CWnd& d) {
                Choose(d, k.modeList, e);
                return int(IDOK);
            };
            DoubleClick(Block(name));
            const CItemBase* now = Block(name);
            ASSERT_NE(now, nullptr);
            const int mode = now->GetMode();
            modes.insert(mode);
            const PinSet want = ExpectedPins(k.type, mode);
            EXPECT_EQ(InputNumbers(name), want.inputs) << "mode " << mode;
            EXPECT_EQ(OutputCount(name), want.outputs) << "mode " << mode;
            EXPECT_EQ(now->m_nPinCount, want.count) << "mode " << mode;
        }
        EXPECT_GE(int(modes.size()), 2);
    }
}

namespace {

// The kinds whose dialog once left an undo step and a modified diagram
// behind after Cancel: operands, gates, the dialogs with a name list, the
// truth table, the timer.
constexpr int kCancelledKinds[] = {BT_INPUT, BT_OUTPUT, BT_AND, BT_PWM, BT_V, BT_AQ, BT_BL, BT_MU, BT_TIMER};

} // namespace

// Cancel in a block's dialog changes nothing: no undo step, the diagram is
// not modified. A change made in the dialog is one undo step, marks the
// diagram modified, and Ctrl+Z takes it back.
TEST_F(PropertiesTest, CancelLeavesNoTraceAndAChangeIsOneUndoStep)
{
    std::vector<CString> names;
    int slot = 0;
    for (int type : kCancelledKinds) {
        otherDialogs = IDOK; // the placement dialogs of the function blocks
        CItemBase* b = Place(type, 40 + (slot % 6) * 170, 60 + (slot / 6) * 200);
        otherDialogs = 0;
        ++slot;
        ASSERT_NE(b, nullptr) << "type " << type;
        names.push_back(b->m_strName);
    }
    otherDialogs = IDCANCEL;
    for (const CString& name : names) {
        SCOPED_TRACE(name.GetString());
        doc->SetModifiedFlag(FALSE);
        const int undo = view->UndoHistory().Position();
        dialogs.clear();
        DoubleClick(Block(name));
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(view->UndoHistory().Position(), undo);
        EXPECT_FALSE(doc->IsModified());
    }
    otherDialogs = 0;

    // The AND gate's label, typed in and confirmed.
    const CString gate = names[2];
    answer[IDD_BLOCK_LABEL] = [](CWnd& d) {
        d.SetDlgItemText(IDC_LABEL, "pump on");
        return int(IDOK);
    };
    doc->SetModifiedFlag(FALSE);
    const int undo = view->UndoHistory().Position();
    DoubleClick(Block(gate));
    EXPECT_EQ(Block(gate)->m_strLabel, "pump on");
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    EXPECT_TRUE(doc->IsModified());
    // OK on the same label changes nothing.
    doc->SetModifiedFlag(FALSE);
    answer[IDD_BLOCK_LABEL] = [](CWnd&) { return int(IDOK); };
    DoubleClick(Block(gate));
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    EXPECT_FALSE(doc->IsModified());
    QTest::keyClick(client, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Block(gate)->m_strLabel, "");
}

// The Print Title texts are kept in the file: entering them marks the
// diagram modified and is one undo step; Cancel leaves no trace.
TEST_F(PropertiesTest, PrintTitleTextsAreAChangeOfTheDiagram)
{
    doc->SetModifiedFlag(FALSE);
    const int undo = view->UndoHistory().Position();
    answer[IDD_PRINT_TITLE] = [](CWnd& d) {
        d.SetDlgItemText(IDC_TITLE_TITLE, "Pump station");
        return int(IDCANCEL);
    };
    Command(ID_PRINT_TITLE);
    EXPECT_EQ(view->FileSettings().PrintTitleBlock[CDiagramFileSettings::TITLE], "");
    EXPECT_EQ(view->UndoHistory().Position(), undo);
    EXPECT_FALSE(doc->IsModified());

    answer[IDD_PRINT_TITLE] = [](CWnd& d) {
        d.SetDlgItemText(IDC_TITLE_TITLE, "Pump station");
        return int(IDOK);
    };
    Command(ID_PRINT_TITLE);
    EXPECT_EQ(view->FileSettings().PrintTitleBlock[CDiagramFileSettings::TITLE], "Pump station");
    EXPECT_EQ(view->UndoHistory().Position(), undo + 1);
    EXPECT_TRUE(doc->IsModified());
    QTest::keyClick(client, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->FileSettings().PrintTitleBlock[CDiagramFileSettings::TITLE], "");
    Command(ID_EDIT_REDO);
    EXPECT_EQ(view->FileSettings().PrintTitleBlock[CDiagramFileSettings::TITLE], "Pump station");
}

// A diagram with a block of every kind, at zoom 1, 1.25 and 1.5625: every
// dark pixel of every output's drawn stub, up to the block's border, catches
// the pointer for a wire.
TEST_F(PropertiesTest, EveryPixelOfEveryKindsOutputStubStartsAWire)
{
    std::vector<int> types;
    for (const auto& [type, id] : kDialogOfType)
        types.push_back(type);
    constexpr std::size_t kBatch = 21; // three rows of seven in sight
    for (std::size_t first = 0; first < types.size(); first += kBatch) {
        std::vector<CString> names;
        otherDialogs = IDOK; // the placement dialogs
        for (std::size_t k = first; k < types.size() && k < first + kBatch; ++k) {
            const int slot = int(k - first);
            if (CItemBase* b = Place(types[k], 40 + (slot % 7) * 150, 40 + (slot / 7) * 180))
                names.push_back(b->m_strName);
        }
        otherDialogs = 0;
        Command(ID_TOOL_CONNECT);
        // Zoom 1, 1.25 and 1.5625: a unit is one pixel, then more than one.
        for (int zoomStep = 0; zoomStep < 3; ++zoomStep) {
            if (zoomStep > 0)
                Command(ID_ZOOM_IN);
            SCOPED_TRACE(testing::Message() << "zoom " << view->GetZoom());
            Move(700, 520); // below the blocks: nothing hovered in the picture
            const QImage shown = Grab();
            int checked = 0;
            for (const CPin& pin : view->Diagram().m_PinList.m_List) {
                if (pin.m_nDir != 1 || std::find(names.begin(), names.end(), pin.m_strOwner) == names.end())
                    continue;
                const CPin copy = pin;
                for (const QPoint& p : StubPixels(shown, copy)) {
                    QTest::mouseMove(client, p);
                    EXPECT_EQ(view->Interaction().HoverPin(), copy.m_nId)
                        << copy.m_strOwner.GetString() << " pixel " << p.x() << "," << p.y();
                    ++checked;
                }
            }
            EXPECT_GT(checked, 40);
        }
        Command(ID_ZOOM_OUT);
        Command(ID_ZOOM_OUT);
        Command(ID_TOOL_SELECT);
        Command(ID_EDIT_SELECT_ALL);
        Command(ID_EDIT_DELETE_SEL);
        ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 0);
    }
}
