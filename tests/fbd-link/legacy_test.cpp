// A relay of the older firmware (2.4) on the fake relay: the program image
// it receives (compared with a golden transcript written by hand from the
// record tables), block labels going out short and coming back as they
// were, a diagram written and read back, replies that go wrong in the
// middle of a read, the short source notation of value inputs, the text
// display's row reduction, and monitoring it.
#include "tests/fbd-link/read_fixture.h"

#include "link/mythread.h"
#include "fbd/transfer/programreader.h"

#include <QElapsedTimer>

#include <cstring>
#include <functional>

namespace onlinetest {
namespace {

class LegacyTest : public ReadTest {
protected:
    void SetUp() override
    {
        ReadTest::SetUp();
        if (HasFatalFailure())
            return;
        // A model with analog inputs, Y, data links, PWM, shift register
        // and high-speed inputs; the relay says firmware 2.4 at the next
        // status refresh.
        relay.Update([](fakerelay::RelayState& st) {
            st.fwMajor = 2, st.fwMinor = 4, st.fwThird = 0;
            st.modelCode = 0x34;
        });
        view->SetDocumentModel(15, doc->StationNumber);
        view->RefreshDerivedCounts();
        vlm::FireTimer(view, 6);
        ASSERT_FLOAT_EQ(view->Link().Firmware(), 2.4f);
        ASSERT_EQ(view->Link().FirmwareText(), "2.4");
        relay.ClearFrames();
        messages.clear();
    }

    // Every kind the older image has a record for, in its modes, chained
    // output to input 1; value inputs fed by an analog input, a V item, a
    // timer's and a counter's value.
    void BuildLegacyFixture()
    {
        Add(BT_INPUT, "I01");
        Add(BT_INPUT, "I02");
        Add(BT_AINPUT, "Ai01");
        Add(BT_AINPUT, "Ai02");
        Add(BT_HSINPUT, "HS-I01");
        Add(BT_HIGH, "High001");
        Add(BT_LOW, "Low001");
        Add(BT_V, "V01");

        Add(BT_AND, "B001", -1, 4);
        Wire("I01", "B001", 1);
        Wire("High001", "B001", 2);
        Wire("Low001", "B001", 3);
        Add(BT_NOT, "B002", -1, 2);
        Wire("B001", "B002", 1);
        Add(BT_PULSE, "B003", -1, 2);
        Wire("B002", "B003", 1);
        Add(BT_RS, "B004", -1, 3);
        Wire("B003", "B004", 1);
        Wire("I02", "B004", 2);

        auto timer = [this](const char* name, int mode, int pins, int number, int base, float preset) {
            auto* t = Add<CTimer>(BT_TIMER, name, mode, pins);
            t->m_nNumber1 = number;
            t->m_nTimeBase1 = base;
            t->m_fPreset1 = preset;
            return t;
        };
        timer("B005", 0, 4, 1, 1, 12.5f);
        Wire("B004", "B005", 1);
        timer("B006", 0, 4, 2, 0, 1.0f);
        Wire("B005", "B006", 1);
        Wire("Ai02", "B006", 2);
        timer("B007", 1, 5, 3, 2, 30);
        Wire("B006", "B007", 1);
        Wire("I02", "B007", 2);
        auto* t6 = timer("B008", 6, 6, 4, 1, 2.0f);
        t6->m_nNumber2 = 5, t6->m_nTimeBase2 = 0, t6->m_fPreset2 = 0.5f;
        Wire("B007", "B008", 1);
        Wire("V01", "B008", 3);

        auto* c0 = Add<CCounter>(BT_COUNTER, "B009", 0, 6);
        c0->m_nNumber = 1, c0->m_nPreset = 50;
        Wire("B008", "B009", 1);
        auto* c6 = Add<CCounter>(BT_COUNTER, "B010", 6, 6);
        c6->m_nNumber = 2, c6->m_nPreset = 7;
        Wire("HS-I01", "B010", 1);
        Wire("B009", "B010", 2);
        Wire("B007", "B010", 4, 1);
        auto* c7 = Add<CCounter>(BT_COUNTER, "B011", 7, 7);
        c7->m_nNumber = 3, c7->m_fFixedTime = 0.5f, c7->m_nLower = 100, c7->m_nUpper = 200;
        Wire("HS-I01", "B011", 1);
        Wire("B010", "B011", 2);

        auto* r0 = Add<CRTC>(BT_RTC, "B012", 0);
        r0->m_nNumber = 1, r0->m_nOnWeekday = 1, r0->m_nOffWeekday = 5, r0->m_nOnHour = 8, r0->m_nOnMinute = 30,
        r0->m_nOffHour = 17, r0->m_nOffMinute = 45;
        Wire("B011", "B012", 1);
        auto* r2 = Add<CRTC>(BT_RTC, "B013", 2);
        r2->m_nNumber = 2, r2->m_strOnYear = "24", r2->m_strOffYear = "25", r2->m_nOnMonth = 3, r2->m_nOnDay = 15,
        r2->m_nOffMonth = 11, r2->m_nOffDay = 30;
        Wire("B012", "B013", 1);
        auto* r3 = Add<CRTC>(BT_RTC, "B014", 3);
        r3->m_nNumber = 3, r3->m_nOnWeekday = 2, r3->m_nOnHour = 6, r3->m_nOnMinute = 7, r3->m_nOffMinute = 9;
        Wire("B013", "B014", 1);

        auto* g0 = Add<CAnalogCompare>(BT_COMPARE, "B015", 0, 5);
        g0->m_nNumber = 1, g0->m_fRefValue = 2.25f;
        Wire("B014", "B015", 1);
        Wire("Ai01", "B015", 2);
        Wire("V01", "B015", 3);
        auto* g3 = Add<CAnalogCompare>(BT_COMPARE, "B016", 3, 4);
        g3->m_nNumber = 2, g3->m_fRefValue = 1.0f;
        Wire("B015", "B016", 1);
        Wire("B009", "B016", 3, 1);
        auto* g5 = Add<CAnalogCompare>(BT_COMPARE, "B017", 5, 5);
        g5->m_nNumber = 3;
        Wire("B016", "B017", 1);

        Add(BT_OUTPUT, "Q01");
        Wire("B017", "Q01", 1);
        Add(BT_MARKER, "M01");
        Wire("I02", "M01", 1);
        Add(BT_N, "N01");
        Wire("I02", "N01", 1);
        Add(BT_Y, "Y01");
        Wire("High001", "Y01", 1);
        auto* l = Add<CLink>(BT_LINK, "L01");
        l->m_nStartMode = 0, l->m_nKind = 4, l->m_nFirst = 1, l->m_nMemStart = 9, l->m_nBits = 8;
        Wire("I01", "L01", 1);
        auto* h = Add<CHMI>(BT_HMI, "H01");
        h->m_nNoDisplay = 0;
        const char* screen = "HELLO WORLD     LINE 2          ";
        for (int i = 0; i < CHMI::CELLS; ++i)
            h->m_achText[i] = i < 32 ? screen[i] : ' ';
        Wire("I01", "H01", 1);
        auto* p = Add<CPWM>(BT_PWM, "P01", 1, 4);
        for (int s = 0; s < 8; ++s)
            p->m_nWidth[s] = p->m_nPeriod[s] = p->m_nWidthKind[s] = p->m_nPeriodKind[s] = 0;
        p->m_nOption = 1, p->m_nReserved = -1;
        Wire("I01", "P01", 1);
        auto* s = Add<CShift>(BT_SHIFT, "S01");
        s->m_nTarget = 0, s->m_nCount = 8, s->m_nStart = 1;
        Wire("I01", "S01", 1);
        Wire("I02", "S01", 2);

        SetFirstGlyphAndAnalogInput();
        ASSERT_TRUE(view->Diagram().IsProgramComplete());
    }

    // The parameters the older image has no place for, at the values a
    // read gives them: the constants of value inputs that are wired.
    void ClearWiredConstants()
    {
        dynamic_cast<CTimer*>(view->Diagram().GetBlock("B006"))->m_fPreset1 = 0;
        dynamic_cast<CTimer*>(view->Diagram().GetBlock("B008"))->m_fPreset2 = 0;
        dynamic_cast<CCounter*>(view->Diagram().GetBlock("B010"))->m_nPreset = 0;
        dynamic_cast<CAnalogCompare*>(view->Diagram().GetBlock("B016"))->m_fRefValue = 0;
    }

    // A split pair on the wire from `from` (output `out`) to input `in` of `to`.
    void SplitWire(const char* from, int out, const char* to, int in, const char* first, const char* second)
    {
        auto* a = new CSplitBlock;
        a->m_nType = BT_SPLIT, a->m_nPinCount = 1, a->m_strName = first, a->m_strLabel = from;
        view->Diagram().AddBlockWithPins(a);
        auto* b = new CSplitBlock;
        b->m_nType = BT_SPLIT, b->m_nPinCount = 1, b->m_nHalf = 1, b->m_strName = second, b->m_strLabel = from;
        view->Diagram().AddBlockWithPins(b);
        view->Diagram().ConnectPins(Pin(from, out, 1), SplitPin(first, 0), 1);
        view->Diagram().ConnectPins(SplitPin(second, 1), Pin(to, in, 0), 1);
    }
    CPin SplitPin(const char* owner, int dir)
    {
        for (const CPin& p : view->Diagram().m_PinList.m_List)
            if (p.m_strOwner == owner && p.m_nDir == dir)
                return p;
        ADD_FAILURE() << owner;
        return CPin();
    }

    static std::string Body(const std::string& f) { return f.size() >= 8 ? f.substr(5, f.size() - 8) : f; }
};

TEST_F(LegacyTest, TheRelayReceivesTheGoldenOlderImageWithShortLabels)
{
    BuildLegacyFixture();
    Command(ID_LINK_WRITE);
    std::vector<std::string> prelude;
    for (const std::string& c : TakeCommands())
        prelude.push_back(c.substr(0, 2));
    EXPECT_EQ(prelude, (std::vector<std::string>{"MR", "SR", "CL", "SW", "XW"}));
    EXPECT_EQ(messages, (std::vector<CString>{"The old data in Module will be lost.\ncontinue?"}));
    messages.clear();
    ASSERT_TRUE(vlm::FireTimer(view, 12));
    EXPECT_EQ(view->Link().Writing(), 0);

    const std::vector<std::string> expected = Golden("write_fw24.golden");
    ASSERT_EQ(expected.size(), 75u);
    const std::vector<std::string> sent = relay.Frames();
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(Body(sent[i]), expected[i]) << "frame " << i;
        EXPECT_EQ(sent[i].substr(sent[i].size() - 3, 2), fakerelay::Checksum(sent[i].substr(0, sent[i].size() - 3)))
            << "frame " << i;
    }
    EXPECT_EQ(messages, (std::vector<CString>{"The program has been written into the relay."}));

    // The diagram has its own labels again.
    EXPECT_NE(view->Diagram().GetBlock("B007"), nullptr);
    EXPECT_EQ(view->Diagram().GetBlock("B07"), nullptr);
    EXPECT_EQ(Pin("B008", 1, 0).m_strSource, "B007");
    for (const CWire& w : view->Diagram().m_WireList.m_List)
        EXPECT_TRUE(w.m_strSource.GetLength() != 3 || w.m_strSource[0] != 'B') << w.m_strSource.str();
}

// Labels go out as "B" and two digits and come back as they were; a split
// point keeps what follows the "/" of its label.
TEST_F(LegacyTest, LabelsComeBackAsTheyWent)
{
    const struct {
        const char* label;
        const char* shortened;
    } cases[] = {{"B007", "B07"}, {"B012", "B12"}, {"B123", "B23"}, {"I01", "I01"},
                 {"High001", "High001"}, {"101", "101"}, {"B07", "B07"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CDiagramTransfer::ShortenBlockLabel(c.label), c.shortened) << c.label;

    Add(BT_INPUT, "I01");
    Add(BT_AND, "B007", -1, 4);
    Add(BT_AND, "B012", -1, 4);
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B007", 1);
    SplitWire("B007", 0, "B012", 1, "201", "202");
    view->Diagram().GetBlock("202")->m_strLabel = "B007/1";
    Wire("B012", "Q01", 1);
    Write();
    ASSERT_EQ(relay.State().program.count("DW B12"), 1u);
    EXPECT_EQ(Body(relay.State().program.at("DW B12")).substr(5, 9), "01B07    ") << "the split's source";
    EXPECT_NE(view->Diagram().GetBlock("B007"), nullptr);
    EXPECT_EQ(view->Diagram().GetBlock("202")->m_strLabel, "B007/1");
    EXPECT_EQ(view->Diagram().GetBlock("201")->m_strLabel, "B007");
    EXPECT_EQ(Pin("B012", 1, 0).m_strSource, "202");

    Read();
    EXPECT_TRUE(messages.empty()) << messages.front().str();
    EXPECT_NE(view->Diagram().GetBlock("B007"), nullptr) << "B07 is read back as B007";
    EXPECT_NE(view->Diagram().GetBlock("B012"), nullptr);
    EXPECT_EQ(view->Diagram().GetBlock("B07"), nullptr);
    EXPECT_EQ(Connections(), (std::set<std::string>{"I01.0 -> B007.1", "B007.0 -> B012.1", "B012.0 -> Q01.1"}));
    // An undo step after the read gives the labels of the read too.
    view->PushUndoState();
    view->OnEditUndo();
    EXPECT_NE(view->Diagram().GetBlock("B012"), nullptr);
}

TEST_F(LegacyTest, WriteThenReadGivesTheSameDiagram)
{
    BuildLegacyFixture();
    ClearWiredConstants();
    const std::multiset<std::string> items = Items();
    const std::set<std::string> wires = Connections();
    BYTE glyph[32];
    std::memcpy(glyph, view->FileSettings().UserGlyphs[0], 32);
    Write();
    ASSERT_EQ(relay.State().program.size(), 17u + 8u + 40u);

    std::memset(view->FileSettings().UserGlyphs[0], 0, 32);
    view->Link().SetAnalogOffset(0, 0);
    doc->SetModifiedFlag(TRUE);
    Read();
    EXPECT_EQ(view->Link().Reading(), 0);
    EXPECT_TRUE(messages.empty()) << messages.front().str();
    // 99 block numbers (a function block's record is asked for twice: the
    // second time with the length its kind gives), the coils of the model's
    // groups, 8 analog channels, 40 glyphs.
    std::set<std::string> numbers;
    for (const std::string& f : relay.Frames())
        if (f.compare(5, 3, "DRB") == 0)
            numbers.insert(f.substr(8, 2));
    EXPECT_EQ(numbers.size(), 99u);
    EXPECT_EQ(*numbers.begin(), "01");
    EXPECT_EQ(*numbers.rbegin(), "99");
    EXPECT_EQ(relay.FrameCount("ORM"), 15);
    EXPECT_EQ(relay.FrameCount("ORL"), 8);
    EXPECT_EQ(relay.FrameCount("AR"), 8);
    EXPECT_EQ(relay.FrameCount("UR"), 40);

    const std::multiset<std::string> read = Items();
    std::vector<std::string> missing, extra;
    std::set_difference(items.begin(), items.end(), read.begin(), read.end(), std::back_inserter(missing));
    std::set_difference(read.begin(), read.end(), items.begin(), items.end(), std::back_inserter(extra));
    EXPECT_TRUE(missing.empty() && extra.empty()) << "missing: " << ::testing::PrintToString(missing)
                                                  << "\nextra: " << ::testing::PrintToString(extra);
    EXPECT_EQ(Connections(), wires);
    EXPECT_EQ(std::memcmp(view->FileSettings().UserGlyphs[0], glyph, 32), 0);
    EXPECT_EQ(view->Link().AnalogOffset(0), -5);
    EXPECT_TRUE(doc->IsModified());
    Shot(frame, "legacy-read-diagram");
}

// A write that stops tells the user why, in one message per failure; the
// diagram keeps its own labels whatever stopped it.
TEST_F(LegacyTest, AWriteThatStopsSaysSoAndKeepsTheLabels)
{
    const CString incomplete =
        "The write stopped before the program was complete.\nThe program in the relay is incomplete: write it again.";
    Add(BT_INPUT, "I01");
    Add(BT_AND, "B001", -1, 4);
    Add<CTimer>(BT_TIMER, "B002", 7, 4)->m_nNumber1 = 1;
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B001", 1);
    Wire("B001", "B002", 1);
    Wire("B002", "Q01", 1);
    auto write = [this] {
        Command(ID_LINK_WRITE);
        messages.clear();
        relay.ClearFrames();
        vlm::FireTimer(view, 12);
    };

    // A firmware text below 2.1 has no timer mode 8: the blocks before it
    // are in the relay.
    view->Link().SetFirmwareText("2.0");
    write();
    EXPECT_EQ(messages, (std::vector<CString>{LoadText(62162)}));
    const std::vector<std::string> sent = TakeCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].substr(0, 5), "DWB01");
    EXPECT_NE(view->Diagram().GetBlock("B002"), nullptr);
    EXPECT_EQ(view->Link().Writing(), 0);

    // The relay refuses the second block record: nothing else is sent.
    view->Link().SetFirmwareText("2.4");
    relay.SetResponder("DWB02", [](const std::string& f) {
        return fakerelay::Finish(std::string("\x02%") + f.substr(2, 3) + "40");
    });
    write();
    relay.SetResponder("DWB02", nullptr);
    ASSERT_EQ(messages.size(), 1u) << "the refusal the exchange told";
    EXPECT_NE(messages.back(), incomplete);
    EXPECT_EQ(relay.FrameCount("OW"), 0);
    EXPECT_EQ(relay.FrameCount("PA"), 0);
    EXPECT_EQ(view->Link().Writing(), 0);
    EXPECT_FALSE(view->TransferProgressWindow()->IsWindowVisible());
    EXPECT_NE(view->Diagram().GetBlock("B001"), nullptr);
    EXPECT_EQ(Pin("B002", 1, 0).m_strSource, "B001");
}

// Replies that go wrong in the middle of a read: the read stops with one
// message (the link's when the relay does not answer, the reader's when a
// record cannot be taken) and the diagram that was open comes back.
TEST_F(LegacyTest, AReadThatStopsInTheMiddleLeavesTheDiagramAsItWas)
{
    Add(BT_INPUT, "I01");
    Add(BT_AND, "B001", -1, 4);
    Add(BT_AND, "B002", -1, 4);
    Add(BT_OUTPUT, "Q01");
    Wire("I01", "B001", 1);
    Wire("B001", "B002", 1);
    Wire("B002", "Q01", 1);
    Write();
    ASSERT_EQ(relay.State().program.count("DW B02"), 1u);
    Add(BT_INPUT, "I02"); // not in the relay
    const std::multiset<std::string> before = Items();
    const std::set<std::string> wires = Connections();

    auto reply = [](const std::string& data) {
        return [data](const std::string& f) { return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + data); };
    };
    struct Case {
        const char* what;
        const char* prefix;
        std::function<std::string(const std::string&)> reply;
        const char* said;
    };
    const Case cases[] = {
        {"garbled", "DRB02", [](const std::string&) { return std::string("\x02#01KDRxx!!garbage\x03"); },
         "Communication Error!!!"},
        {"short", "DRB02", [](const std::string&) { return std::string("\x02#01KDRB021T"); },
         "Communication Error!!!"},
        {"short coil", "ORQ01", [](const std::string&) { return std::string("\x02#01KORQ01"); },
         "Communication Error!!!"},
        {"logic kind B", "DRB02", reply("DRB020B         "), "module data error!"},
        {"timer number 0", "DRB02", reply("DRB021T10000      20100"), "module data error!"},
        {"timer mode digit 9", "DRB02", reply("DRB021T90100      20100"), "module data error!"},
        {"coil number G", "ORM01", reply("ORM0GI01"), "module data error!"},
        {"block twice", "DRB02", reply("DRB0101         "), "module data error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        relay.SetResponder(c.prefix, c.reply);
        Read();
        relay.SetResponder(c.prefix, nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Said(c.said)) << messages.back().str();
        EXPECT_EQ(Items(), before);
        EXPECT_EQ(Connections(), wires);
        EXPECT_EQ(view->Link().Reading(), 0);
    }

    // Kinds of group "1" other than T, C, R, G and groups other than "0"
    // and "1" are skipped: the rest of the program is read.
    messages.clear();
    relay.SetResponder("DRB05", reply("DRB051X         "));
    relay.SetResponder("DRB06", reply("DRB0621         "));
    Read();
    relay.SetResponder("DRB05", nullptr);
    relay.SetResponder("DRB06", nullptr);
    EXPECT_TRUE(messages.empty()) << messages.front().str();
    EXPECT_NE(view->Diagram().GetBlock("B002"), nullptr);
    EXPECT_EQ(view->Diagram().GetBlock("I02"), nullptr);
}

// The short notation of what feeds a value input, directly and through a
// split point alike.
TEST_F(LegacyTest, ValueInputsNameTheirSourceInTheShortNotation)
{
    Add(BT_INPUT, "I01");
    Add(BT_AINPUT, "Ai02");
    Add(BT_V, "V03");
    Add<CTimer>(BT_TIMER, "B001", 6, 6)->m_nNumber1 = 5;
    dynamic_cast<CTimer*>(view->Diagram().GetBlock("B001"))->m_nNumber2 = 10;
    Add<CCounter>(BT_COUNTER, "B002", 0, 6)->m_nNumber = 10;
    auto* g = Add<CAnalogCompare>(BT_COMPARE, "B003", 0, 5);
    g->m_nNumber = 1;
    auto* t = Add<CTimer>(BT_TIMER, "B004", 6, 6);
    t->m_nNumber1 = 1, t->m_nNumber2 = 2;

    const struct {
        const char* what;
        std::function<void()> wire;
        const char* block;
        int pin;
        const char* notation;
    } cases[] = {
        {"open", [] {}, "B003", 2, " "},
        {"no such pin", [] {}, "B003", 9, " "},
        {"analog input", [&] { Wire("Ai02", "B003", 2); }, "B003", 2, "A02"},
        {"V item", [&] { Wire("V03", "B003", 3); }, "B003", 3, "V03"},
        {"timer output 1", [&] { Wire("B001", "B003", 4, 1); }, "B003", 4, "T05"},
        {"timer output 2, number 10", [&] { Wire("B001", "B004", 2, 2); }, "B004", 2, "T0A"},
        {"counter number 10", [&] { Wire("B002", "B004", 3, 1); }, "B004", 3, "C0A"},
        {"digital input",
         [&] {
             view->Diagram().DisconnectPin(view->Diagram().GetBlock("B004"), 2, 0);
             Wire("I01", "B004", 2);
         },
         "B004", 2, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.wire();
        EXPECT_EQ(view->Transfer().GetPinSourceForImage(view->Diagram().GetBlock(c.block), c.pin), c.notation);
    }

    // Through a split point: the same notation as a direct wire.
    auto* g2 = Add<CAnalogCompare>(BT_COMPARE, "B005", 0, 5);
    g2->m_nNumber = 2;
    SplitWire("Ai02", 0, "B005", 2, "301", "302");
    SplitWire("B001", 1, "B005", 3, "303", "304");
    SplitWire("V03", 0, "B005", 4, "305", "306");
    EXPECT_EQ(view->Transfer().GetPinSourceForImage(g2, 2), "A02");
    EXPECT_EQ(view->Transfer().GetPinSourceForImage(g2, 3), "T05");
    EXPECT_EQ(view->Transfer().GetPinSourceForImage(g2, 4), "V03");
    BYTE f[256];
    ASSERT_EQ(view->Transfer().BuildBlockRecordLegacy(g2, f), 30);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(f) + 18, 10), "A02T05V03 ");
}

// A text display row of the older image: 12 bytes of the 16.
TEST_F(LegacyTest, TextDisplayRowsAreReducedToTwelveBytes)
{
    auto row = [](std::initializer_list<int> bytes, char fill = ' ') {
        std::string r(16, fill);
        int i = 0;
        for (int b : bytes)
            r[std::size_t(i++)] = char(b);
        return r;
    };
    const struct {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"plain text loses its last four", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"},
        {"a cut two-byte glyph", row({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0xFF, 0x01}),
         "ABCDEFGHIJK "},
        {"timer field T05 at 5", row({'T', 'E', 'M', 'P', ' ', 0xF2, 'T', '0', '5', '1', 'x', 'y'}),
         row({'T', 'E', 'M', 'P', ' ', 0xF2, 'T', '5', '#', '#', 'x', 'y'}).substr(0, 12)},
        {"counter field C0A at 0", row({0xF2, 'C', '0', 'A', '1', 'z'}), row({0xF2, 'C', 'A', '#', '1', 'z'}).substr(0, 12)},
        {"analog field at 2", row({'a', 'b', 0xF2, 'A', '0', '1', 'm', 'n', 'o'}),
         row({'a', 'b', 0xF2, 'A', '1', '#', 'n', 'o'}).substr(0, 12)},
        {"contact field at 0", row({0xF2, 'M', '0', '3', 'q', 'r'}), row({0xF2, 'M', '3', 'q', 'r'}).substr(0, 12)},
        {"timer field too far right", row({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xF2, 'T', '0', '1', 'm'}),
         "abcdefgh    "},
        {"value row", row({0xF0, 'A', 'x', '1', '2', '3'}), row({0xF0, 'A', '1', '2', '3'}).substr(0, 12)},
        {"value row of an output", row({0xF0, 'O', 'x', '1', '2', '3', '4', '5', '6'}),
         std::string(6, '\0') + "56    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char out[12];
        CDiagramTransfer::ReduceHmiRow(c.in.data(), out);
        EXPECT_EQ(std::string(out, 12), c.out);
    }
}

// Monitoring a relay of firmware 2.4: states, values and the set values
// read from its program, then the relay stopping by itself.
class LegacyMonitorTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([](fakerelay::RelayState& st) {
            st.fwMajor = 2, st.fwMinor = 4, st.fwThird = 0;
            st.modelCode = 0x34;
        });
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        ASSERT_FLOAT_EQ(view->Link().Firmware(), 2.4f);
        confirmAnswer = IDCANCEL; // no program read before monitoring
        messages.clear();
        relay.ClearFrames();
    }
    CItemBase* Add(int type, const char* name)
    {
        auto lock = view->Diagram().LockDiagram();
        CItemBase* b = view->Diagram().CreateBlock(type);
        b->m_strName = name;
        // Side by side, as the user would place them.
        b->m_nX = 60 + 150 * (view->Diagram().m_BlockList.GetCount() % 5);
        b->m_nY = 80 + 160 * (view->Diagram().m_BlockList.GetCount() / 5);
        view->Diagram().AddBlockWithPins(b);
        return b;
    }
    bool PumpUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (done())
                return true;
            vlm::PumpMessages(20);
        }
        return done();
    }
    // Waits for n more complete polls (the last exchange of each reads a
    // clock block's settings).
    bool WaitPolls(int n)
    {
        const int target = relay.FrameCount("DRB06") + n;
        return PumpUntil([&] { return relay.FrameCount("DRB06") >= target; }) &&
               !PumpUntil([] { return false; }, 150);
    }
};

TEST_F(LegacyMonitorTest, StatesValuesAndSetValuesReachTheBlocks)
{
    CItemBase* in = Add(BT_INPUT, "I01");
    CItemBase* marker = Add(BT_MARKER, "M0F");
    CItemBase* andBlock = Add(BT_AND, "B002");
    auto* timer = dynamic_cast<CTimer*>(Add(BT_TIMER, "B005"));
    timer->m_nMode = 1, timer->m_nNumber1 = 10, timer->m_nTimeBase1 = 1;
    auto* clock = dynamic_cast<CRTC*>(Add(BT_RTC, "B006"));
    clock->m_nMode = 2, clock->m_nNumber = 1;
    auto* pwm = dynamic_cast<CPWM*>(Add(BT_PWM, "P01"));
    // The older relay holds a PWM block without its steps (the diagram
    // check in front of monitoring refuses steps, as the writer does).
    for (int k = 0; k < 8; ++k)
        pwm->m_nWidth[k] = pwm->m_nPeriod[k] = 0;
    view->Sim().OperandImage.M[16] = 7;
    relay.Update([](fakerelay::RelayState& s) {
        s.operands['I'] = "100000000000";
        s.operands['M'] = std::string(14, '0') + "1" + std::string(48, '1');
        s.blockStates = "4" + std::string(64, '0'); // digit 0 carries blocks 0 to 3: block 2 on
        s.timerValues[10] = 123;
        s.pwmSetting = '3';
        // The program in the relay: the timer's set value 15.0 s, the
        // clock's on-year 07.
        s.blocks[5] = "B051T20A00      20150";
        s.blocks[6] = "B061R301   070812251231";
    });

    Command(ID_LINK_MONITOR);
    ASSERT_TRUE(view->Online());
    ASSERT_TRUE(WaitPolls(1));
    {
        auto lock = view->Diagram().LockDiagram();
        EXPECT_EQ(in->m_nOutput, 1);
        EXPECT_EQ(marker->m_nOutput, 1);
        EXPECT_EQ(andBlock->m_nOutput, 1);
        EXPECT_FLOAT_EQ(timer->m_fCurrent1, 12.3f);
        EXPECT_FLOAT_EQ(timer->m_fPreset1, 15.0f);
        EXPECT_EQ(clock->m_strOnYear, "7");
        EXPECT_EQ(clock->m_nOnMonth, 12);
        EXPECT_EQ(clock->m_nOffDay, 31);
        EXPECT_EQ(pwm->m_nReserved, 2);
        EXPECT_EQ(view->Sim().OperandImage.M[15], 1);
        EXPECT_EQ(view->Sim().OperandImage.M[16], 7) << "the older relay reports 15 markers";
    }
    Shot(frame, "legacy-monitor");
    EXPECT_GE(relay.FrameCount("BRT0A"), 1) << "timer 10 is read by its hex digit";
    EXPECT_GE(relay.FrameCount("CRMFF"), 1);
    EXPECT_EQ(relay.FrameCount("HR"), 0);

    // With a program password the set values are not read.
    relay.Update([](fakerelay::RelayState& s) {
        s.passwordSet = true;
        s.unlocked = true;
        s.blocks[5] = "B051T20A00      20200";
    });
    const int reads = relay.FrameCount("DRB");
    const int polls = relay.FrameCount("CRYFF");
    ASSERT_TRUE(PumpUntil([&] { return relay.FrameCount("CRYFF") >= polls + 2; }));
    EXPECT_EQ(relay.FrameCount("DRB"), reads);
    EXPECT_FLOAT_EQ(timer->m_fPreset1, 15.0f);

    // The relay stops by itself: online mode ends, and leaving it still
    // sends the stop frame (the link was not lost).
    relay.ClearFrames();
    relay.Update([](fakerelay::RelayState& s) { s.running = false; });
    ASSERT_TRUE(PumpUntil([&] { return !view->Online(); }));
    EXPECT_EQ(view->Link().LinkLost(), 0);
    EXPECT_EQ(relay.FrameCount("ST"), 1);
}

// The older firmware's reader ends a read the same way: the panel's menus
// back at the top of the main menu, its settings screen on its first page.
TEST_F(LegacyTest, AReadReturnsThePanelsMenusToTheTopOfTheMainMenu)
{
    ASSERT_TRUE(CompareFirmware(view->Link().Firmware(), 2.5) <= 0);
    ReadAndCheckThePanelsMenus();
}

} // namespace
} // namespace onlinetest
