// The gain and offset of an analog channel have one home in a diagram: what
// one way in sets (Set Analog, the V block's dialog, an opened file, a Read
// from the relay, the front panel's ANALOG SET keys), every way out shows
// (the two dialogs, the saved file, the frames of a Write, the LCD's scaled
// value, the value a V block gives its wire) as v = gain x input + offset.
#include "tests/fbd-link/read_fixture.h"

#include "fbd/dialogs/vdlg.h"
#include "fbd/panel/panelcodes.h"
#include "link/linkdlgres.h"
#include "tests/fbd-panel/panel_fixture.h"
#include "tests/fbd-panel/viewpanelkeys.h"

#include <functional>
#include <string>

namespace onlinetest::analogchannels {
namespace {

constexpr int kChannel = 3;          // A03, V03
constexpr int kIndex = kChannel - 1; // its place among the eight
constexpr float kInputVolts = 2.0f;  // the analog input the values are scaled from
constexpr int kAsciiGlyph = 247;     // an ASCII character's LCD glyph is its code + 247

CString ItemText(CWnd* dlg, UINT id)
{
    CString t;
    dlg->GetDlgItemText(int(id), t);
    return t;
}

// An offset as the dialogs show it: its sign, then its magnitude.
std::string SignedText(int offset)
{
    return (offset < 0 ? "-" : "+") + std::to_string(offset < 0 ? -offset : offset);
}

// The four LCD cells of a scaled analog value as text.
std::string LcdText(const int (&glyphs)[4])
{
    std::string s;
    for (int g : glyphs)
        s += char(g - kAsciiGlyph);
    return s;
}

class AnalogChannelsTest;

// One way in: it sets channel A03 and gives the view that holds the result.
struct WayIn {
    const char* name;
    int gain;
    int offset;
    // The LCD's four cells for gain x 2.00 V + offset, as the relay shows it.
    const char* lcd;
    std::function<CVorloPCView*(AnalogChannelsTest&)> set;
};

void PrintTo(const WayIn& w, std::ostream* os)
{
    *os << w.name;
}

class AnalogChannelsTest : public ReadTest, public ::testing::WithParamInterface<WayIn> {
public:
    using ReadTest::Command;
    using ReadTest::frame;
    using ReadTest::handlers;
    using ReadTest::messages;
    using ReadTest::Read;
    using ReadTest::Write;

    void SetUp() override
    {
        ReadTest::SetUp();
        if (HasFatalFailure())
            return;
        UseLargeModel();
        vlm::FireTimer(view, 6);
        // V03 feeds analog output 1, whose input shows the value V03 gives.
        shelltest::AddNamedBlock(view, BT_V, "V03");
        shelltest::AddNamedBlock(view, BT_AQ, "AQ01");
        shelltest::WireBlocks(view, "V03", "0", "AQ01", "1");
        ASSERT_TRUE(view->Diagram().IsProgramComplete());
        relay.ClearFrames();
        messages.clear();
    }

    // Saves the program as `name`, closes its window and opens the file
    // again as the user does, in a window linked to the relay; that window's
    // view.
    CVorloPCView* SaveCloseAndOpen(const char* name)
    {
        const std::string path = DocDir() + "/" + name;
        if (!doc || !doc->SaveToFile(CString(path.c_str())))
            return nullptr;
        doc->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        if (!Documents().empty())
            return nullptr;
        OpenWithFileDialog(path);
        if (Documents().size() != 1u)
            return nullptr;
        doc = Documents().front();
        view = doc->FirstView();
        if (view)
            LinkOverPty();
        return view;
    }

    // The front panel's key, clicked on the view as the user does.
    void Click(int key)
    {
        paneltest::ClickViewPanelKey(*view, key);
        vlm::PumpMessages(0);
    }
    std::string LcdRow(int r) const { return paneltest::ViewLcdRow(*view, r); }
};

// The ways in, each with values of its own.
const WayIn kWaysIn[] = {
    {"SetAnalogDialog", 7, 9, "23.0",
     [](AnalogChannelsTest& t) {
         t.handlers[IDD_SET_ANALOG] = [](CDialog* dlg) {
             vlm::TypeDlgItemText(dlg, kAnalogGainIds[kIndex], "7");
             vlm::TypeDlgItemText(dlg, kAnalogOffsetIds[kIndex], "+9");
             return int(IDOK);
         };
         t.Command(ID_SET_ANALOG);
         t.handlers.erase(IDD_SET_ANALOG);
         return t.view;
     }},
    {"VBlockDialog", 4, -2, "6.00",
     [](AnalogChannelsTest& t) {
         t.handlers[CVDlg::IDD] = [](CDialog* dlg) {
             vlm::TypeDlgItemText(dlg, CVDlg::IDC_GAIN, "4");
             vlm::TypeDlgItemText(dlg, CVDlg::IDC_OFFSET, "-2");
             return int(IDOK);
         };
         t.view->EditBlockProperties(t.view->Diagram().FindBlock("V03"));
         t.handlers.erase(CVDlg::IDD);
         return t.view;
     }},
    {"OpenedFile", 12, 3, "27.0",
     [](AnalogChannelsTest& t) {
         CAnalogChannels& a = t.view->Diagram().Analog();
         a.SetGain(kIndex, 12);
         a.SetOffset(kIndex, 3);
         return t.SaveCloseAndOpen("analog-in.vfb");
     }},
    {"ReadFromTheRelay", 250, -7, "0493",
     [](AnalogChannelsTest& t) {
         t.Write();
         t.relay.Update([](fakerelay::RelayState& st) {
             st.analogGain[kIndex] = 250;
             st.analogOffset[kIndex] = -7;
         });
         t.Read();
         EXPECT_TRUE(t.messages.empty()) << t.messages.front().str();
         return t.view;
     }},
    // The page reads the relay's settings first (gain 100, +00 on every
    // channel), then the keys make A03 105 and -03.
    {"PanelAnalogSetKeys", 105, -3, "0207",
     [](AnalogChannelsTest& t) {
         t.frame->GetWidget()->resize(1280, 900);
         t.Command(ID_VIEW_KEYPAD);
         EXPECT_EQ(t.view->GetKeypadMode(), 1);
         t.Click(PANEL_KEY_BOTTOM_LEFT); // the main menu
         for (int i = 0; i < 9; ++i)
             t.Click(PANEL_KEY_DOWN);
         t.Click(PANEL_KEY_BOTTOM_RIGHT); // ANALOG SET
         EXPECT_EQ(t.LcdRow(0), "A01=GAIN  :100");
         for (int i = 0; i < 4; ++i) // past the last row: the next pair
             t.Click(PANEL_KEY_DOWN);
         EXPECT_EQ(t.LcdRow(0).substr(0, 3), "A03");
         t.Click(PANEL_KEY_TOP_RIGHT);        // edit
         t.view->Panel().Lcd().SetCursor(13); // units of the gain
         for (int i = 0; i < 5; ++i)
             t.Click(PANEL_KEY_UP);
         t.view->Panel().Lcd().SetCursor(27); // the offset's sign
         t.Click(PANEL_KEY_UP);
         t.view->Panel().Lcd().SetCursor(29); // units of the offset
         for (int i = 0; i < 3; ++i)
             t.Click(PANEL_KEY_UP);
         t.Click(PANEL_KEY_BOTTOM_RIGHT); // confirm
         EXPECT_EQ(t.LcdRow(0), "A03=GAIN  :105");
         EXPECT_EQ(t.LcdRow(1), "    OFFSET:-03");
         t.Click(PANEL_KEY_BOTTOM_LEFT);
         t.Command(ID_VIEW_DIAGRAM);
         return t.view;
     }},
};

TEST_P(AnalogChannelsTest, EveryWayOutShowsWhatTheWayInSet)
{
    const WayIn& in = GetParam();
    CVorloPCView* v = in.set(*this);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Link().LinkOpen());
    const std::string offset = SignedText(in.offset);
    // gain x 2.00 V + offset, in hundredths.
    const int hundredths = in.gain * 200 + in.offset * 100;
    CString value;
    value.Format("%4.2f", double(hundredths) / 100.0);

    // The Set Analog dialog.
    std::string gainShown, offsetShown;
    handlers[IDD_SET_ANALOG] = [&](CDialog* dlg) {
        gainShown = ItemText(dlg, kAnalogGainIds[kIndex]).GetString();
        offsetShown = ItemText(dlg, kAnalogOffsetIds[kIndex]).GetString();
        return int(IDCANCEL);
    };
    Command(ID_SET_ANALOG);
    handlers.erase(IDD_SET_ANALOG);
    EXPECT_EQ(gainShown, std::to_string(in.gain)) << "Set Analog";
    EXPECT_EQ(offsetShown, offset) << "Set Analog";

    // The V block's dialog, with analog input 3 at 2.00 V.
    v->Diagram().m_afAnalogInput[kChannel] = v->Diagram().m_afAi[kChannel] = kInputVolts;
    std::string vGain, vOffset, vValue;
    handlers[CVDlg::IDD] = [&](CDialog* dlg) {
        vGain = ItemText(dlg, CVDlg::IDC_GAIN).GetString();
        vOffset = ItemText(dlg, CVDlg::IDC_OFFSET).GetString();
        vValue = ItemText(dlg, CVDlg::IDC_VALUE).GetString();
        return int(IDCANCEL);
    };
    v->EditBlockProperties(v->Diagram().FindBlock("V03"));
    handlers.erase(CVDlg::IDD);
    EXPECT_EQ(vGain, std::to_string(in.gain)) << "V dialog";
    EXPECT_EQ(vOffset, offset) << "V dialog";
    EXPECT_EQ(vValue, value.GetString()) << "V dialog";

    // The value V03 gives its wire, as the simulation takes it.
    EXPECT_EQ(v->Diagram().GetInputValue("AQ01", 1, 6), hundredths) << "value on the wire";

    // The LCD's scaled value of A03 at 2.00 V.
    v->Panel().Live().SetAnalogIn(kIndex, kInputVolts);
    int glyphs[4] = {};
    v->Panel().GetOperandLiveValue("A", kChannel, glyphs);
    EXPECT_EQ(LcdText(glyphs), in.lcd) << "LCD";

    // The frames of a Write.
    relay.ClearFrames();
    messages.clear();
    Write();
    std::string aw;
    for (const std::string& c : TakeCommands())
        if (c.compare(0, 3, "AW" + std::to_string(kChannel)) == 0)
            aw = c;
    char expected[40];
    std::snprintf(expected, sizeof expected, "AW%d%03d%c%02d", kChannel, in.gain, in.offset < 0 ? '-' : '+',
                  in.offset < 0 ? -in.offset : in.offset);
    EXPECT_EQ(aw, expected) << "Write";
    EXPECT_EQ(relay.State().analogGain[kIndex], in.gain) << "Write";
    EXPECT_EQ(relay.State().analogOffset[kIndex], in.offset) << "Write";

    // The saved file, opened again.
    CVorloPCView* reopened = SaveCloseAndOpen("analog-out.vfb");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Diagram().Analog().Gain(kIndex), in.gain) << "file";
    EXPECT_EQ(reopened->Diagram().Analog().Offset(kIndex), in.offset) << "file";
    EXPECT_EQ(reopened->Link().AnalogGain(kIndex), in.gain) << "file";
}

INSTANTIATE_TEST_SUITE_P(WaysIn, AnalogChannelsTest, ::testing::ValuesIn(kWaysIn),
                         [](const ::testing::TestParamInfo<WayIn>& i) { return std::string(i.param.name); });

// The LCD shows a channel's value as gain x input + offset: gain 10 on
// 6.00 V is 60.0, not 0.60.
TEST(AnalogScaling, TheLcdScalesByTheGainAndAddsTheOffset)
{
    struct Case {
        int gain, offset;
        float volts;
        const char* lcd;
    } const cases[] = {
        {10, 0, 6.0f, "60.0"},   {7, 9, 1.0f, "16.0"},     {1, -5, 1.0f, "-4.0"},
        {100, 0, 9.99f, "0999"}, {999, 50, 9.99f, "9999"}, {1, 0, 0.5f, "0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcd);
        paneltest::TestPanel panel;
        panel.diagram.Analog().SetGain(0, c.gain);
        panel.diagram.Analog().SetOffset(0, c.offset);
        panel.Live().SetAnalogIn(0, c.volts);
        int glyphs[4] = {};
        panel.GetOperandLiveValue("A", 1, glyphs);
        EXPECT_EQ(LcdText(glyphs), c.lcd);
        EXPECT_DOUBLE_EQ(panel.diagram.Analog().Scaled(0, double(c.volts)),
                         double(c.gain) * double(c.volts) + double(c.offset));
    }
}

} // namespace
} // namespace onlinetest::analogchannels
