// Reading the program out of the fake relay (firmware above 2.5): a diagram
// written and read back is the same diagram; an empty relay, a directory with
// gaps, the Read command's refusals, and a read that stops in the middle.
#include "tests/fbd-link/read_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/showdiagram.h"

#include "fbd/transfer/programreader.h"

#include <algorithm>
#include <set>

#include <QImage>
#include <cstdlib>

namespace onlinetest {
namespace {

// The wires a read gives back for those written. The image names a value
// input's source block, not its output: the read takes the block's value
// output (1), so an analog output fed from a block's first output comes back
// on the block's value output.
std::set<std::string> AsRead(std::set<std::string> wires)
{
    std::set<std::string> out;
    for (const std::string& w : wires)
        out.insert(w == "B041.0 -> AQ01.1" ? "B041.1 -> AQ01.1" : w);
    return out;
}

TEST_F(ReadTest, WriteThenReadGivesTheSameDiagram)
{
    // A model with every kind of the diagram: analog inputs and outputs, Y,
    // data links, PWM, high-speed inputs, Modbus requests.
    relay.Update([](fakerelay::RelayState& st) { st.modelCode = 0x34; });
    view->SetDocumentModel(15, doc->StationNumber);
    view->RefreshDerivedCounts();
    BuildFixture();
    // Not in the program image: the constant of a value input that is wired
    // (the field names the source instead).
    dynamic_cast<CTimer*>(view->Diagram().GetBlock("B012"))->m_fPreset1 = 0;
    dynamic_cast<CCounter*>(view->Diagram().GetBlock("B020"))->m_nPreset = 0;
    dynamic_cast<CAnalogCompare*>(view->Diagram().GetBlock("B033"))->m_fAxConst = 0;
    dynamic_cast<CAnalogCompare*>(view->Diagram().GetBlock("B036"))->m_fRefValue = 0;
    dynamic_cast<CAS*>(view->Diagram().GetBlock("B041"))->m_nValue1 = 0;
    // A PWM without start step.
    dynamic_cast<CPWM*>(view->Diagram().GetBlock("P01"))->m_nReserved = -1;
    // The ramp's time in its second mode is read as (tenths + 0.1) x 0.1: a
    // time of 0.01 is written as 0 tenths and comes back as 0.01.
    dynamic_cast<CAR*>(view->Diagram().GetBlock("B046"))->m_fGain = 0.01f;
    const std::multiset<std::string> items = Items();
    const std::set<std::string> wires = Connections();
    const int reg209 = view->Diagram().m_anRegister[209];
    BYTE glyph[32];
    std::memcpy(glyph, view->FileSettings().UserGlyphs[0], 32);
    Write();
    ASSERT_TRUE(relay.State().programEnded);

    // The diagram the read replaces is gone; the relay's settings come back.
    ShowChangedDiagram(*view, [](CDiagramModel& d) { d.m_anRegister[209] = 0; });
    std::memset(view->FileSettings().UserGlyphs[0], 0, 32);
    view->Link().SetAnalogOffset(0, 0);
    doc->SetModifiedFlag(TRUE);
    Read();
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_TRUE(messages.empty()) << messages.front().str();

    const std::multiset<std::string> read = Items();
    std::vector<std::string> missing, extra;
    std::set_difference(items.begin(), items.end(), read.begin(), read.end(), std::back_inserter(missing));
    std::set_difference(read.begin(), read.end(), items.begin(), items.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty() && extra.empty()) << "missing: " << ::testing::PrintToString(missing)
                                                  << "\nextra: " << ::testing::PrintToString(extra);

    const std::set<std::string> expected = AsRead(wires);
    const std::set<std::string> got = Connections();
    std::vector<std::string> lost, added;
    std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(lost));
    std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(added));
    EXPECT_TRUE(lost.empty() && added.empty()) << "lost: " << ::testing::PrintToString(lost)
                                               << "\nadded: " << ::testing::PrintToString(added);

    Shot(view->TransferProgressWindow(), "read-progress");
    Shot(frame, "read-diagram");
    EXPECT_EQ(view->Diagram().m_anRegister[209], reg209);
    EXPECT_EQ(std::memcmp(view->FileSettings().UserGlyphs[0], glyph, 32), 0);
    EXPECT_EQ(view->Link().AnalogOffset(0), -5);
    EXPECT_TRUE(doc->IsModified());
}

// Records a relay holds, written by hand from the record layout: the 1 kHz
// compare counter's upper limit stands before its lower one; the ramp's time
// is read with the writer's rounding undone (hundredths in its first mode,
// tenths in the second).
TEST_F(ReadTest, CompareLimitsAndTheRampsTimeComeBackAsTheRelayHoldsThem)
{
    relay.Update([](fakerelay::RelayState& st) {
        st.modelCode = 0x34;
        st.blocks[1] = "B0011C02    08    0005000002000000100";
        st.blocks[2] = "B0022A01    0        0000010000002000010000000000000050123450000003";
        st.blocks[3] = "B0032A02    1        0000000000000000000000000000000010123450000000";
    });
    view->SetDocumentModel(15, doc->StationNumber);
    view->RefreshDerivedCounts();
    doc->SetModifiedFlag(FALSE);
    Read();
    EXPECT_TRUE(messages.empty()) << messages.front().str();

    auto* c = dynamic_cast<CCounter*>(view->Diagram().GetBlock("B001"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nMode, 7);
    EXPECT_FLOAT_EQ(c->m_fFixedTime, 0.5f);
    EXPECT_EQ(c->m_nUpper, 200);
    EXPECT_EQ(c->m_nLower, 100);

    const struct {
        const char* name;
        int mode;
        float time;
    } ramps[] = {{"B002", 1, 123.451f}, {"B003", 2, 1234.51f}};
    for (const auto& r : ramps) {
        auto* a = dynamic_cast<CAR*>(view->Diagram().GetBlock(r.name));
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->m_nMode, r.mode) << r.name;
        EXPECT_FLOAT_EQ(a->m_fGain, r.time) << r.name;
    }
    auto* first = dynamic_cast<CAR*>(view->Diagram().GetBlock("B002"));
    EXPECT_EQ(first->m_nLevel1, 10);
    EXPECT_EQ(first->m_nMaxLevel, 1000);
    EXPECT_EQ(first->m_nRate, 5);
    EXPECT_EQ(first->m_nOffset, 3);
}

TEST_F(ReadTest, AnEmptyRelayGivesAnEmptyDiagramWithoutQuestionsWhenNothingIsUnsaved)
{
    doc->SetModifiedFlag(FALSE);
    Read();
    EXPECT_EQ(saveQuestions, 0);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 0);
    EXPECT_EQ(view->Diagram().m_WireList.GetCount(), 0);
    EXPECT_TRUE(messages.empty());
    // One request per slot the directory names: none.
    EXPECT_EQ(relay.FrameCount("DRB"), 1);
}

TEST_F(ReadTest, BlocksInSlots21To24OnlyAreReadFromTheDirectory)
{
    for (const char* name : {"B021", "B022", "B023", "B024"})
        Add(BT_AND, name);
    Add(BT_INPUT, "I01");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B021", 1);
    Wire("B021", "B022", 1);
    Wire("B022", "B023", 1);
    Wire("B023", "B024", 1);
    Wire("B024", "Q01", 1);
    const std::set<std::string> wires = Connections();
    Write();
    relay.ClearFrames();
    Read();
    EXPECT_TRUE(messages.empty()) << messages.front().str();
    EXPECT_EQ(relay.FrameCount("DRB"), 5); // the directory and four slots
    EXPECT_EQ(Connections(), wires);
    EXPECT_EQ(view->Diagram().m_BlockList.GetCount(), 6);
}

TEST_F(ReadTest, TheReadCommandsRefusalsLeaveTheDiagramAsItWas)
{
    Add(BT_INPUT, "I01");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "Q01", 1);
    const std::multiset<std::string> before = Items();
    doc->SetModifiedFlag(TRUE);

    // Ladder mode.
    relay.Update([](fakerelay::RelayState& st) { st.diagramMode = false; });
    Read();
    EXPECT_TRUE(Said("Ladder mode !!!"));
    EXPECT_EQ(Items(), before);
    relay.Update([](fakerelay::RelayState& st) { st.diagramMode = true; });

    // A wrong password: the prompt is cancelled.
    messages.clear();
    relay.Update([](fakerelay::RelayState& st) {
        st.passwordSet = true;
        st.password = 0x1234;
        st.unlocked = false;
    });
    handlers[IDD_PASSWORD_PROMPT] = [](CDialog*) { return int(IDCANCEL); };
    Read();
    EXPECT_TRUE(Said("Password error!!!"));
    EXPECT_EQ(Items(), before);
    relay.Update([](fakerelay::RelayState& st) { st.passwordSet = false; });

    // Cancel at the save question.
    messages.clear();
    saveAnswer = CChoiceDlg::RESULT_CANCEL;
    Read();
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_EQ(Items(), before);

    // Save chosen, but the file dialog cancelled: nothing is saved, nothing read.
    saveAnswer = CChoiceDlg::RESULT_FIRST;
    relay.ClearFrames();
    Read();
    EXPECT_EQ(saveQuestions, 2);
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_EQ(relay.FrameCount("DRB"), 0);
    EXPECT_EQ(Items(), before);

    // Not linked: the command is disabled.
    view->Link().SetLinkOpen(0);
    struct StateUi : CCmdUI {
        BOOL enabled = TRUE;
        void Enable(BOOL on) override { enabled = on; }
    } state;
    state.m_nID = ID_LINK_READ;
    view->OnUpdateModuleCommand(&state);
    EXPECT_FALSE(state.enabled);
    view->Link().SetLinkOpen(1);
}

TEST_F(ReadTest, ARunningRelayIsMonitoredInstead)
{
    Add(BT_INPUT, "I01");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "Q01", 1);
    Write();
    const std::multiset<std::string> inRelay = Items();
    Add(BT_INPUT, "I02"); // only on the PC
    const std::multiset<std::string> onPc = Items();
    relay.Update([](fakerelay::RelayState& st) { st.running = true; });

    // Monitoring without reading the program keeps the PC's diagram.
    confirmAnswer = IDCANCEL;
    Read();
    EXPECT_TRUE(view->Online());
    EXPECT_TRUE(Said("Do you want to read program from Module ?"));
    EXPECT_EQ(Items(), onPc);
    Command(ID_LINK_QUIT);
    EXPECT_FALSE(view->Online());

    // Reading it first over an unsaved diagram asks to save it; Cancel
    // there stops entering monitoring and keeps the diagram.
    confirmAnswer = IDOK;
    doc->SetModifiedFlag(TRUE);
    saveAnswer = CChoiceDlg::RESULT_CANCEL;
    const int asked = saveQuestions;
    Read();
    EXPECT_EQ(saveQuestions, asked + 1);
    EXPECT_FALSE(view->Online());
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_EQ(Items(), onPc);
    EXPECT_TRUE(doc->IsModified());

    // Reading it first gives the relay's diagram.
    doc->SetModifiedFlag(FALSE);
    Read();
    EXPECT_TRUE(view->Online());
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_EQ(Items(), inRelay);
    EXPECT_EQ(relay.FrameCount("DRB"), 1); // the directory: the program has no blocks

    // Quit leaves monitoring and the relay running.
    relay.ClearFrames();
    Command(ID_LINK_QUIT);
    EXPECT_FALSE(view->Online());
    EXPECT_TRUE(relay.State().running);
    EXPECT_EQ(relay.FrameCount(), 0);
}

// A reply that goes wrong in the middle of the read: garbled, short, or a
// record whose operand the model does not have. Each failure is told once:
// by the link when the relay does not answer, by the reader when a record
// cannot be taken.
TEST_F(ReadTest, AReadThatStopsInTheMiddleLeavesTheDiagramAsItWas)
{
    for (const char* name : {"B001", "B002"})
        Add(BT_AND, name);
    Add(BT_INPUT, "I01");
    Wire("I01", "B001", 1);
    Wire("B001", "B002", 1);
    Add(BT_OUTPUT, "Q01");
    Wire("B002", "Q01", 1);
    Write();
    ASSERT_EQ(relay.State().program.count("DW B002"), 1u);
    Add(BT_INPUT, "I02"); // not in the relay
    const std::multiset<std::string> before = Items();
    const std::set<std::string> wires = Connections();

    struct Case {
        const char* what;
        const char* prefix;
        std::function<std::string(const std::string&)> reply;
        const char* said;
    };
    const Case cases[] = {
        {"garbled", "DRB002", [](const std::string&) { return std::string("\x02#01KDRxx!!garbage\x03"); },
         "Communication Error!!!"},
        {"short", "ORQ01",
         [](const std::string&) { return std::string("\x02#01KORQ01"); },
         "Communication Error!!!"},
        {"timer number 0", "DRB002",
         [](const std::string&) {
             std::string d = "B0021T00    012";
             d.resize(28, '0');
             return fakerelay::Finish(std::string("\x02#01K") + "DR" + d);
         },
         "module data error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        relay.SetResponder(c.prefix, c.reply);
        Read();
        relay.SetResponder(c.prefix, nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Said(c.said)) << messages.front().GetString();
        EXPECT_EQ(Items(), before);
        EXPECT_EQ(Connections(), wires);
        EXPECT_EQ(view->Link().Reading(), 0);
    }
}

} // namespace
} // namespace onlinetest

namespace onlinetest {
namespace {

// Pixels of the value lines' blue in a box of a picture.
int ValueTextPixels(const QImage& img, const QRect& box)
{
    int n = 0;
    const QRect b = box.intersected(img.rect());
    for (int y = b.top(); y <= b.bottom(); ++y)
        for (int x = b.left(); x <= b.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            n += qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80;
        }
    return n;
}

} // namespace

// A read diagram is laid out on the pages so that no block's drawing (its
// name, label, picture and value lines) overlaps another's: no value line
// runs into another block's name or picture.
TEST_F(ReadTest, TheReadDiagramIsLaidOutWithoutOverlaps)
{
    UseLargeModel();
    Add(BT_INPUT, "I01");
    Add(BT_INPUT, "I02");
    auto* t = Add<CTimer>(BT_TIMER, "B001", 6, 6);
    t->m_strLabel = "Pump delay";
    t->m_nNumber1 = 1;
    t->m_nNumber2 = 2;
    t->m_fPreset1 = 2.0f;
    t->m_fPreset2 = 0.5f;
    auto* c = Add<CCounter>(BT_COUNTER, "B002", 7, 7);
    c->m_nNumber = 1;
    c->m_fFixedTime = 0.5f;
    c->m_nLower = 100;
    c->m_nUpper = 200;
    Add(BT_AND, "B003");
    Add(BT_OR, "B004");
    Add(BT_OUTPUT, "Q01");
    Add(BT_OUTPUT, "Q02");
    Add(BT_MARKER, "M01");
    Wire("I01", "B001", 1);
    Wire("I02", "B002", 1);
    Wire("I01", "B002", 2);
    Wire("B001", "B003", 1);
    Wire("B002", "B003", 2);
    Wire("B003", "Q01", 1);
    Wire("I02", "B004", 1);
    Wire("B001", "B004", 2);
    Wire("B004", "Q02", 1);
    Wire("B002", "M01", 1);
    ASSERT_NO_FATAL_FAILURE(WriteAndReadBack());
    EXPECT_TRUE(messages.empty()) << messages.front().str();
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 10);

    // The diagram on screen at zoom 1.
    view->SetZoom(1.0f);
    frame->MoveWindow(0, 0, 1400, 1000);
    view->Invalidate(TRUE);
    vlm::PumpMessages(0);
    const QImage shown = view->GetClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.save(QString::fromStdString(testenv::OutputDir() + "/fbd-link-read-layout.png"));
    if (const char* dir = getenv("VLM_SHOT_DIR"))
        shown.save(QString::fromStdString(std::string(dir) + "/read-layout.png"));
    std::vector<CRect> drawn;
    for (int i = 0; i < view->Diagram().m_BlockList.GetCount(); ++i) {
        const CItemBase* b = view->Diagram().m_BlockList.GetAt(i);
        CRect r = b->m_DrawnExtent;
        r.OffsetRect(b->m_nX, b->m_nY);
        drawn.push_back(r);
        // Its name and label and its picture: none of another's value lines.
        const QRect above(b->m_nDrawnX + b->m_DrawnExtent.left, b->m_nDrawnY + b->m_DrawnExtent.top,
                          b->m_DrawnExtent.Width(), -b->m_DrawnExtent.top);
        const QRect body(b->m_nDrawnX, b->m_nDrawnY, 60, 60);
        EXPECT_EQ(ValueTextPixels(shown, above), 0) << b->m_strName.GetString();
        EXPECT_EQ(ValueTextPixels(shown, body), 0) << b->m_strName.GetString();
    }
    EXPECT_GT(ValueTextPixels(shown, shown.rect()), 100) << "the value lines show";
    // No wire through a block or its texts, none joined with another source's.
    EXPECT_EQ(layoutcheck::WiresThroughBlocks(view->Diagram()), std::vector<std::string>{});
    EXPECT_EQ(layoutcheck::JoinedWires(view->Diagram()), std::vector<std::string>{});
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(drawn[i], drawn[j]))
                << view->Diagram().m_BlockList.GetAt(int(i))->m_strName.GetString() << " and "
                << view->Diagram().m_BlockList.GetAt(int(j))->m_strName.GetString();
        }
}

// A read replaces the program the panel's pages showed (the check is the
// fixture's, shared with the older firmware's reader).
TEST_F(ReadTest, AReadReturnsThePanelsMenusToTheTopOfTheMainMenu) { ReadAndCheckThePanelsMenus(); }

} // namespace onlinetest

namespace onlinetest {
namespace {

// The default page (1090 units wide) and its plain layout grid: eight
// columns 128 units apart from x = 65.
constexpr int kPageWidth = 1090;
constexpr int kFirstColumnX = 65;
constexpr int kColumnStep = 128;

// A wire's path as the view draws it: pin, bend points, pin.
std::vector<CPoint> PathOf(const CVorloPCView* view, const CWire& w)
{
    std::deque<CPoint> path;
    w.Path(view->Diagram().m_PinList, path);
    std::vector<CPoint> out;
    for (const CPoint& p : path)
        if (out.empty() || out.back() != p)
            out.push_back(p);
    return out;
}

// The point lies on the level or upright segment from a to b, ends included.
bool OnSegment(const CPoint& p, const CPoint& a, const CPoint& b)
{
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y) && (a.x == b.x || a.y == b.y);
}

// Two segments on one line overlap along more than a point.
bool Overlap(const CPoint& a, const CPoint& b, const CPoint& c, const CPoint& d)
{
    if (a.x == b.x && c.x == d.x && a.x == c.x)
        return std::min(std::max(a.y, b.y), std::max(c.y, d.y)) > std::max(std::min(a.y, b.y), std::min(c.y, d.y));
    if (a.y == b.y && c.y == d.y && a.y == c.y)
        return std::min(std::max(a.x, b.x), std::max(c.x, d.x)) > std::max(std::min(a.x, b.x), std::min(c.x, d.x));
    return false;
}

// How two wires of different sources look joined: "" when they do not.
std::string Joined(const std::vector<CPoint>& p, const std::vector<CPoint>& q)
{
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        for (std::size_t j = 0; j + 1 < q.size(); ++j)
            if (Overlap(p[i], p[i + 1], q[j], q[j + 1]))
                return "a shared stretch";
    // A corner: a point of the path between its ends where it turns.
    auto corners = [](const std::vector<CPoint>& r) {
        std::vector<CPoint> out;
        for (std::size_t i = 1; i + 1 < r.size(); ++i)
            if (!((r[i - 1].x == r[i].x && r[i].x == r[i + 1].x) || (r[i - 1].y == r[i].y && r[i].y == r[i + 1].y)))
                out.push_back(r[i]);
        return out;
    };
    for (const auto& [mine, other] : {std::pair{&p, &q}, std::pair{&q, &p}})
        for (const CPoint& c : corners(*mine))
            for (std::size_t j = 0; j + 1 < other->size(); ++j)
                if (OnSegment(c, (*other)[j], (*other)[j + 1]))
                    return "a corner at " + std::to_string(c.x) + "," + std::to_string(c.y) + " on the other";
    return "";
}

} // namespace

// A read program is laid out with its columns on the page: a block whose
// value line is as wide as a counter's six-digit preset widens the step
// after its column only; the three columns the program takes start at the
// page's left, steps apart no narrower than the plain grid's, and
// everything, pictures, pins and value lines, stays on one page across.
TEST_F(ReadTest, TheReadDiagramsColumnsStayOnThePage)
{
    UseLargeModel();
    Add(BT_INPUT, "I01");
    auto* c = Add<CCounter>(BT_COUNTER, "B001", 2, 6);
    c->m_nNumber = 1;
    c->m_nPreset = 999999;
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B001", 1);
    Wire("B001", "Q01", 1);
    ASSERT_NO_FATAL_FAILURE(WriteAndReadBack());
    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 3);
    view->SetZoom(1.0f);
    view->Invalidate(TRUE);
    vlm::PumpMessages(0);
    view->GetClientWidget()->grab(); // a paint measures the drawings

    EXPECT_EQ(view->GetPagesAcross(), 1);
    for (int i = 0; i < view->Diagram().m_BlockList.GetCount(); ++i) {
        const CItemBase* b = view->Diagram().m_BlockList.GetAt(i);
        SCOPED_TRACE(b->m_strName.GetString());
        EXPECT_LE(b->m_nX + std::max(60, int(b->m_DrawnExtent.right)), kPageWidth);
        for (const CPin& p : view->Diagram().m_PinList.m_List) {
            if (p.m_strOwner == b->m_strName) {
                EXPECT_LT(p.m_nX, kPageWidth);
            }
        }
    }
    // The output in the rightmost column taken, its sources one column to
    // the left each, the first column at the page's left; the output clear
    // of the counter's value lines.
    const CItemBase* counterBlock = view->Diagram().GetBlock("B001");
    const int input = view->Diagram().GetBlock("I01")->m_nX;
    const int counter = counterBlock->m_nX;
    const int output = view->Diagram().GetBlock("Q01")->m_nX;
    EXPECT_EQ(input, kFirstColumnX);
    EXPECT_GE(counter - input, kColumnStep);
    EXPECT_GE(output - counter, kColumnStep);
    EXPECT_GT(output, counter + counterBlock->m_DrawnExtent.right);
}

// After a read no two wires of different sources look joined: two inputs
// wired into inputs 1 and 2 of one AND meet neither along a stretch nor at a
// single corner, where one's bend would lie on the other's wire.
TEST_F(ReadTest, TheReadDiagramsWiresOfDifferentSourcesNeverMeet)
{
    UseLargeModel();
    Add(BT_INPUT, "I01");
    Add(BT_INPUT, "I02");
    Add(BT_AND, "B001");
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B001", 1);
    Wire("I02", "B001", 2);
    Wire("B001", "Q01", 1);
    ASSERT_NO_FATAL_FAILURE(WriteAndReadBack());
    EXPECT_TRUE(messages.empty()) << messages.front().GetString();
    ASSERT_EQ(view->Diagram().m_WireList.GetCount(), 3);
    for (int i = 0; i < view->Diagram().m_WireList.GetCount(); ++i)
        for (int j = i + 1; j < view->Diagram().m_WireList.GetCount(); ++j) {
            const CWire& a = view->Diagram().m_WireList.GetAt(i);
            const CWire& b = view->Diagram().m_WireList.GetAt(j);
            if (a.m_nSourcePin == b.m_nSourcePin)
                continue;
            EXPECT_EQ(Joined(PathOf(view, a), PathOf(view, b)), "")
                << a.m_strSource.GetString() << " -> " << a.m_strTarget.GetString() << " and "
                << b.m_strSource.GetString() << " -> " << b.m_strTarget.GetString();
        }
}

} // namespace onlinetest
