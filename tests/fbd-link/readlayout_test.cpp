// The layout of a program read back from the relay, by the readers of both
// firmware generations (3.21 and 2.4), on an RQ7-20KR-D (the diagram of
// every kind, the plant and the chains on the largest model): every block's
// picture and texts inside one page, no two blocks' drawings meeting, each
// source left of what it feeds (but the wires back that open loops), the
// layout starting at the page's left, several columns a page, no message,
// no wire through a block's picture or one of its texts, no two wires of
// different sources joined, no page left nearly empty before more of its
// group, each block near its sources; and both readers place every block of
// a program alike.
#include "tests/fbd-link/read_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/layoutdiagrams.h"
#include "tests/fbd-view/showdiagram.h"

#include "shell/modelcatalog.h"

#include "bench/largestdiagram.h"
#include "bench/layoutshapes.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <ostream>
#include <string>

namespace onlinetest {
namespace {

// The model: its place in the catalogue and its name.
constexpr int kTwentyPointModel = 8;
constexpr const char* kTwentyPointName = "RQ7-20KR-D";
// The default page.
constexpr int kLayoutPageWidth = 1090;
constexpr int kLayoutPageHeight = 680;

// A firmware of the relay: its version's digits, as the link reads it, and
// the test's name for it.
struct Firmware {
    int major, minor, third;
    float version;
    const char* name;
};
const Firmware kFirmwares[] = {{3, 2, 1, 3.21f, "Firmware321"}, {2, 4, 0, 2.4f, "Firmware24"}};
void PrintTo(const Firmware& f, std::ostream* os)
{
    *os << f.name;
}

// The layout tests' fixture: a relay of the twenty-point model and the
// firmware `fw`.
class LayoutReadTest : public ReadTest {
protected:
    void UseFirmware(const Firmware& fw)
    {
        const int code = doc->ModelCode;
        relay.Update([code, fw](fakerelay::RelayState& st) {
            st.modelCode = code;
            st.fwMajor = fw.major, st.fwMinor = fw.minor, st.fwThird = fw.third;
        });
        vlm::FireTimer(view, 6); // the status refresh learns the firmware
        ASSERT_FLOAT_EQ(view->Link().Firmware(), fw.version);
        relay.ClearFrames();
        messages.clear();
    }
    void UseTwentyPointModel()
    {
        view->SetDocumentModel(kTwentyPointModel, doc->StationNumber);
        view->RefreshDerivedCounts();
        ASSERT_EQ(doc->CurrentModel->Mode, CString(kTwentyPointName));
    }
    // Where every block stands, by its name.
    std::map<std::string, std::pair<int, int>> Places() const
    {
        std::map<std::string, std::pair<int, int>> out;
        for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
            out[b->m_strName.GetString()] = {b->m_nX, b->m_nY};
        return out;
    }
};

class ReadLayoutTest : public LayoutReadTest, public ::testing::WithParamInterface<Firmware> {
protected:
    void SetUp() override
    {
        LayoutReadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(UseTwentyPointModel());
        ASSERT_NO_FATAL_FAILURE(UseFirmware(GetParam()));
    }

    // Writes the diagram, reads it back and checks the layout the read gave;
    // a picture of it goes to the test output and VLM_SHOT_DIR under `shot`,
    // the diagram to VLM_SHOT_DIR as a program file.
    void ReadSizedBackAndCheck(const std::string& shot, int mostPagesAcross, int mostPagesDown);
    void UseModelOfEveryKind();
    void ReadBackAndCheck(const std::string& shot)
    {
        const int blocks = view->Diagram().m_BlockList.GetCount();
        Write();
        ASSERT_FALSE(relay.State().program.empty()) << (messages.empty() ? "" : messages.front().str());
        Read();
        EXPECT_TRUE(messages.empty()) << messages.front().str();
        ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), blocks);
        view->SetZoom(1.0f);
        frame->MoveWindow(0, 0, 1400, 1000);
        view->Invalidate(TRUE);
        vlm::PumpMessages(0);
        const QImage shown = view->GetClientWidget()->grab().toImage();
        const std::string file = shot + "-" + GetParam().name + ".png";
        shown.save(QString::fromStdString(testenv::OutputDir() + "/" + file));
        if (const char* dir = getenv("VLM_SHOT_DIR")) {
            // The picture, and the diagram as read to print or open by hand.
            shown.save(QString::fromStdString(std::string(dir) + "/" + file));
            const std::string program = std::string(dir) + "/" + shot + "-" + GetParam().name + ".vfb";
            EXPECT_TRUE(doc->OnSaveDocument(program.c_str())) << program;
        }
        const CDiagramModel& d = view->Diagram();
        std::printf("%s-%s: %d blocks on %d pages down, %d across\n", shot.c_str(), GetParam().name,
                    d.m_BlockList.GetCount(), view->GetPagesDown(), view->GetPagesAcross());
        EXPECT_EQ(layoutcheck::Overlapping(d), std::vector<std::string>{});
        // Every rule of a layout: wires back only where loops open, groups
        // that fit a page whole, no empty page between used ones, each page
        // column used on at least half its pages.
        const layoutcheck::Grid grid{kLayoutPageWidth, kLayoutPageHeight, view->GetPagesAcross(), view->GetPagesDown()};
        EXPECT_EQ(layoutcheck::Faults(d, grid, {}), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::Straddling(d, kLayoutPageWidth, kLayoutPageHeight), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::LeftmostOnItsPage(d, kLayoutPageWidth), layoutcheck::kFirstColumnX);
        EXPECT_EQ(layoutcheck::WiresThroughBlocks(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::WiresOffThePages(d, kLayoutPageWidth, kLayoutPageHeight, view->GetPagesAcross(),
                                                view->GetPagesDown()),
                  std::vector<std::string>{});
        const int down = view->GetPagesDown();
        EXPECT_EQ(layoutcheck::PagesLeftNearlyEmpty(d, kLayoutPageWidth, kLayoutPageHeight, down),
                  std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::FarFromSources(d, kLayoutPageWidth, kLayoutPageHeight, down),
                  std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::DarkInValueLines(*view), std::vector<std::string>{});
    }
};

} // namespace

// I01-I08 into an AND, an OR, an XOR and a NAND, into Q01-Q04: one page,
// the inputs at its left.
TEST_P(ReadLayoutTest, EightInputsIntoFourGates)
{
    ASSERT_NO_FATAL_FAILURE(layoutdiagrams::EightInputsIntoFourGates(view->Diagram()));
    ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck("read-layout-eight-inputs"));
    EXPECT_EQ(view->GetPagesDown(), 1);
    EXPECT_EQ(view->Diagram().GetBlock("I01")->m_nX, layoutcheck::kFirstColumnX);
}

// Twelve blocks, two timers, a counter and a text block among them: every
// block and its name on one page, no wire through a parameter text.
TEST_P(ReadLayoutTest, TwelveBlocksWithTimersACounterAndATextBlock)
{
    ASSERT_NO_FATAL_FAILURE(layoutdiagrams::TwelveBlocks(view->Diagram()));
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 12);
    ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck("read-layout-twelve-blocks"));
}

// The diagrams of real sizes: 48 gates, the 260 gates of the largest
// program (which only the newer firmware's relay holds), and on the model
// that has every kind eight analog function blocks and the write tests'
// diagram of every kind (68 blocks, some kinds and modes of the newer
// firmware only). Each comes back on the pages it fills, several columns
// on its first page, as Align lays them out: the 48 gates on three pages
// down; the analog chain across two page columns; the 260 gates across all
// eight, folded only then; the blocks of every kind, in columns two plain
// steps wide for their parameter lines, across eight at most.
void ReadLayoutTest::ReadSizedBackAndCheck(const std::string& shot, int mostPagesAcross, int mostPagesDown)
{
    ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck(shot));
    EXPECT_LE(view->GetPagesDown(), mostPagesDown);
    EXPECT_LE(view->GetPagesAcross(), mostPagesAcross);
    std::set<int> columns;
    for (const CItemBase* b : view->Diagram().m_BlockList.m_List)
        if (b->m_nX < kLayoutPageWidth && b->m_nY < kLayoutPageHeight)
            columns.insert(b->m_nX);
    EXPECT_GE(columns.size(), 3u);
}

// The model that has every kind, and the status refresh that learns it.
void ReadLayoutTest::UseModelOfEveryKind()
{
    UseLargeModel();
    vlm::FireTimer(view, 6);
    relay.ClearFrames();
    messages.clear();
}

TEST_P(ReadLayoutTest, FortyEightGatesComeBackReadable)
{
    ShowChangedDiagram(*view, layoutdiagrams::FortyEightGates);
    ReadSizedBackAndCheck("read-layout-48-gates", 1, 3);
}

TEST_P(ReadLayoutTest, TheLargestProgramComesBackReadable)
{
    if (GetParam().major < 3)
        GTEST_SKIP() << "the older firmware's relay holds 99 blocks";
    ShowChangedDiagram(*view, largestdiagram::Build);
    ReadSizedBackAndCheck("read-layout-260-gates", 8, 3);
}

TEST_P(ReadLayoutTest, EightAnalogBlocksComeBackReadable)
{
    if (GetParam().major < 3)
        GTEST_SKIP() << "the diagram holds kinds of the newer firmware";
    UseModelOfEveryKind();
    ShowChangedDiagram(*view, layoutdiagrams::EightAnalogBlocks);
    ReadSizedBackAndCheck("read-layout-8-analog", 2, 1);
}

TEST_P(ReadLayoutTest, BlocksOfEveryKindComeBackReadable)
{
    if (GetParam().major < 3)
        GTEST_SKIP() << "the diagram holds kinds and modes of the newer firmware";
    UseModelOfEveryKind();
    BuildFixture();
    ReadSizedBackAndCheck("read-layout-every-kind", 8, 8);
}

// Programs of the shapes real ones take: the nine channels of 99 function
// blocks (the most the older firmware holds), the plant with its separate
// group and a pump on the model that has analog inputs, and the largest a
// relay holds, 20 chains cross-linked with 7 loops (the newer firmware's).
TEST_P(ReadLayoutTest, NineChannelsComeBackReadable)
{
    ShowChangedDiagram(*view, [](CDiagramModel& d) { layoutshapes::Channels(d); });
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 120);
    ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck("read-layout-channels"));
}

TEST_P(ReadLayoutTest, PlantAndPumpComeBackReadable)
{
    UseModelOfEveryKind();
    for (const layoutshapes::Shape& shape : {layoutshapes::Shape{"read-layout-plant", layoutshapes::Plant},
                                             layoutshapes::Shape{"read-layout-pump", layoutshapes::Pump}}) {
        SCOPED_TRACE(shape.name);
        ShowChangedDiagram(*view, [&](CDiagramModel& d) {
            while (d.m_BlockList.GetCount() > 0)
                d.DeleteBlock(0);
            shape.build(d);
        });
        ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck(shape.name));
    }
}

TEST_P(ReadLayoutTest, CrossLinkedChainsComeBackReadable)
{
    if (GetParam().major < 3)
        GTEST_SKIP() << "the older firmware's relay holds 99 blocks";
    UseModelOfEveryKind();
    ShowChangedDiagram(*view, [](CDiagramModel& d) { layoutshapes::CrossLinkedChains(d); });
    ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 292);
    ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck("read-layout-chains"));
}

INSTANTIATE_TEST_SUITE_P(BothReaders, ReadLayoutTest, ::testing::ValuesIn(kFirmwares),
                         [](const ::testing::TestParamInfo<Firmware>& info) { return std::string(info.param.name); });

// The readers of both firmware generations place every block of a program
// alike: the nine channels read back from a relay of firmware 3.21 and from
// one of firmware 2.4 stand at the same places.
TEST_F(LayoutReadTest, BothReadersPlaceEveryBlockAlike)
{
    ASSERT_NO_FATAL_FAILURE(UseTwentyPointModel());
    ShowChangedDiagram(*view, [](CDiagramModel& d) { layoutshapes::Channels(d); });
    std::vector<std::map<std::string, std::pair<int, int>>> places;
    for (const Firmware& fw : kFirmwares) {
        SCOPED_TRACE(fw.name);
        ASSERT_NO_FATAL_FAILURE(UseFirmware(fw));
        Write();
        ASSERT_FALSE(relay.State().program.empty());
        Read();
        EXPECT_TRUE(messages.empty()) << messages.front().str();
        ASSERT_EQ(view->Diagram().m_BlockList.GetCount(), 120);
        places.push_back(Places());
    }
    EXPECT_EQ(places.front(), places.back());
}

} // namespace onlinetest
