// The layout of a program read back from the relay, by the readers of both
// firmware generations (3.21 and 2.4), on an RQ7-20KR-D: every block's
// picture and texts inside one page, the layout starting at the page's
// left, and no wire through a block's picture or one of its texts.
#include "tests/fbd-link/read_fixture.h"
#include "tests/fbd-view/layoutcheck.h"
#include "tests/fbd-view/layoutdiagrams.h"

#include "shell/modelcatalog.h"

#include <cstdlib>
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

class ReadLayoutTest : public ReadTest, public ::testing::WithParamInterface<Firmware> {
protected:
    void SetUp() override
    {
        ReadTest::SetUp();
        if (HasFatalFailure())
            return;
        view->SetDocumentModel(kTwentyPointModel, doc->StationNumber);
        view->RefreshDerivedCounts();
        ASSERT_EQ(doc->CurrentModel->Mode, CString(kTwentyPointName));
        const int code = doc->ModelCode;
        const Firmware fw = GetParam();
        relay.Update([code, fw](fakerelay::RelayState& st) {
            st.modelCode = code;
            st.fwMajor = fw.major, st.fwMinor = fw.minor, st.fwThird = fw.third;
        });
        vlm::FireTimer(view, 6); // the status refresh learns the firmware
        ASSERT_FLOAT_EQ(view->Link().Firmware(), fw.version);
        relay.ClearFrames();
        messages.clear();
    }

    // Writes the diagram, reads it back and checks the layout the read gave;
    // a picture of it goes to the test output and VLM_SHOT_DIR under `shot`,
    // the diagram to VLM_SHOT_DIR as a program file.
    void ReadBackAndCheck(const std::string& shot)
    {
        const int blocks = view->Diagram().m_BlockList.GetCount();
        Write();
        ASSERT_FALSE(relay.State().program.empty());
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
        EXPECT_EQ(layoutcheck::Straddling(d, kLayoutPageWidth, kLayoutPageHeight), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::LeftmostOnItsPage(d, kLayoutPageWidth), layoutcheck::kFirstColumnX);
        EXPECT_EQ(layoutcheck::WiresThroughBlocks(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::JoinedWires(d), std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::WiresOffThePages(d, kLayoutPageWidth, kLayoutPageHeight, view->GetPagesAcross(),
                                                view->GetPagesDown()),
                  std::vector<std::string>{});
        EXPECT_EQ(layoutcheck::DarkInValueLines(*view), std::vector<std::string>{});
    }
};

} // namespace

// I01-I08 into an AND, an OR, an XOR and a NAND, into Q01-Q04: two pages
// down, no block across the border between them, the inputs at the left.
TEST_P(ReadLayoutTest, EightInputsIntoFourGates)
{
    ASSERT_NO_FATAL_FAILURE(layoutdiagrams::EightInputsIntoFourGates(view->Diagram()));
    ASSERT_NO_FATAL_FAILURE(ReadBackAndCheck("read-layout-eight-inputs"));
    EXPECT_EQ(view->GetPagesDown(), 2);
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

INSTANTIATE_TEST_SUITE_P(BothReaders, ReadLayoutTest, ::testing::ValuesIn(kFirmwares),
                         [](const ::testing::TestParamInfo<Firmware>& info) { return std::string(info.param.name); });

} // namespace onlinetest
