// Write, Read and Compare With Relay of VLMLAD against the fake relay: each
// refusal of Write says why and changes nothing in the relay, every question
// answered Cancel leaves the relay's program alone, a write that stops after
// the relay was cleared says the relay's program is incomplete, a read that
// stops keeps the edited program, and Compare lists where the programs differ.
#include "ladder/view/checklistdlg.h"
#include "tests/ladder-view/showprogram.h"
#include "tests/relay/fakeladderprogram.h"
#include "tests/relay/fakerelay.h"
#include "tests/relay/silentrelay.h"
#include "tests/ladder-app/lad_fixture.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/transfer/programtransfer.h"
#include "link/progressdlg.h"
#include "link/transferprogress.h"
#include "ladder/view/viewtoolres.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <algorithm>

#include <functional>

namespace ladtest {
namespace {

constexpr UINT kOnline = 61589, kModel = 61590, kSwitch = 61591, kLost = 61593, kFeature4 = 61691,
               kSixQuestion = 61774, kLegacyRows = 61785, kSixNewer = 61786, kStop = 61787,
               kReadIncomplete = 61788, kWriteIncomplete = 61789, kLegacySix = 61791, kCompareIncomplete = 61792,
               kWritten = 61708, kLimitElement = 61670, kLimitBlock = 61671;

CString Limit(UINT format, const CString& item)
{
    CString text;
    text.Format(Text(format).GetString(), item.GetString());
    return text;
}

class TransferCmdsTest : public LadShellTest {
public:
    fakerelay::FakeRelay relay;
    std::shared_ptr<fakerelay::LadderImage> image;
    CRQ7LADDERView* v = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(Start(), TRUE);
        ASSERT_NE(NewProgram(0), nullptr);
        v = View();
        ASSERT_TRUE(relay.StartPty());
        ASSERT_EQ(g_LinkPort.Open(relay.DevicePath().c_str(), 19200, 2048, 2048), 0);
        g_LinkPort.Setup(19200, 8, 0, 0);
        g_LinkPort.SetupHandshaking(2);
        g_LinkPort.SetupReadTimer(19200, 300);
        image = fakerelay::InstallLadderProgram(relay);
        Arrange();
    }
    // The relay and the program every case starts from.
    void Arrange()
    {
        const int code = v->DocumentModelCode();
        relay.Update([code](fakerelay::RelayState& s) {
            s.modelCode = code;
            s.diagramMode = false;
            s.running = false;
            s.fwMajor = 3, s.fwMinor = 1, s.fwThird = 0;
            s.swm[3] = 0;
        });
        v->SetLinkOpen(1);
        v->SetOnlineMode(0);
        if (v->Program().RowLayout != 0) {
            ShowChangedProgram(*v, [&](CLadderProgram& prog) {
                prog.RowLayout = 0;
                prog.ApplyRowLayout();
            });
        }
        ShowChangedProgram(*v, [&](CLadderProgram& prog) {
            std::memset(prog.LadderTextGrid, ' ', sizeof prog.LadderTextGrid);
            std::memset(prog.LadderLinkGrid, 0, sizeof prog.LadderLinkGrid);
            prog.ResetBlockParameters();
            prog.FirmwareVersion = 3.1f;
        });
        v->RelayState().SetFirmwareVersionText("3.1");
        // A small program: I01 and T01 in parallel drive Q01; T01 is timed.
        Put(0, 0, "I01");
        Put(1, 0, "T01");
        ShowChangedProgram(*v, [&](CLadderProgram& prog) {
            prog.LadderTextGrid[3] = 3;
            prog.LadderTextGrid[16 + 3] = 13;
            prog.LadderLinkGrid[16 + 2] = 3;
        });
        Put(0, 3, "\x07Q01", 4);
        Put(1, 3, " T01", 4);
        ShowChangedProgram(*v, [&](CLadderProgram& prog) {
            BYTE* t = prog.Params.Record(PT_T, 1);
            t[1] = 0x21;
            t[2] = 0x05;
            t[3] = 0x00;
        });
        asked.clear();
    }
    void TearDown() override
    {
        g_LinkPort.Close();
        relay.Stop();
        LadShellTest::TearDown();
    }
    void Put(int row, int cell, const char* text, int chars = 3)
    {
        ShowChangedProgram(*v, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid + row * prog.CharsPerRow + 4 * cell, text, std::size_t(chars));
        });
    }
    // Write up to the timer, then the timer's tick.
    void WriteAll()
    {
        v->OnWrite();
        if (v->RelayState().ProgramWriteRunning())
            v->OnTransferTimer(12);
    }
};

// Each refusal before the relay changes: the message it gives and that
// nothing past the status frame (or nothing at all) went to the relay.
TEST_F(TransferCmdsTest, WriteRefusalsSayWhyAndLeaveTheRelayAlone)
{
    struct Case {
        const char* name;
        std::function<void(TransferCmdsTest&)> arrange;
        CString message;
        bool statusSent;
    } cases[] = {
        {"monitoring", [](TransferCmdsTest& t) { t.v->SetOnlineMode(1); }, Text(kOnline), false},
        {"clock mode 4 on firmware 1.6",
         [](TransferCmdsTest& t) {
             t.v->RelayState().SetFirmwareVersionText("1.6");
             t.Put(2, 0, "R01");
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) { prog.Params.Record(PT_R, 1)[1] = 0x40; });
         },
         Text(kFeature4), false},
        {"six elements on firmware 3.5",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) {
                 prog.FirmwareVersion = 3.5f;
                 prog.RowLayout = 1;
                 prog.ApplyRowLayout();
             });
         },
         Text(kSixNewer), false},
        {"six elements on old firmware",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) {
                 prog.FirmwareVersion = 2.4f;
                 prog.RowLayout = 1;
                 prog.ApplyRowLayout();
             });
         },
         Text(kLegacySix), false},
        {"an element in row 200 on firmware 2.4",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) { prog.FirmwareVersion = 2.4f; });
             t.Put(200, 0, "I02");
         },
         Text(kLegacyRows), false},
        {"an AS block on firmware 2.5",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) { prog.FirmwareVersion = 2.5f; });
             t.Put(2, 3, "AS01", 4);
         },
         Limit(kLimitElement, "AS"), false},
        {"a timer number above 0F on firmware 2.4",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) { prog.FirmwareVersion = 2.4f; });
             t.Put(2, 1, "T10");
         },
         Limit(kLimitElement, Text(61562) + " > 0F"), false},
        {"a timer counting N pulses on firmware 2.4",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) { prog.FirmwareVersion = 2.4f; });
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) {
                 BYTE* rec = prog.Params.Record(PT_T, 1);
                 rec[4] = 'N';
                 rec[5] = 0x01;
             });
         },
         Limit(kLimitBlock, Text(61562)), false},
        {"another model",
         [](TransferCmdsTest& t) {
             // A relay with a feature the program's model lacks, or without one it has.
             const int code = t.v->DocumentModelCode();
             const int other = !(code & 0x01) ? code | 0x01 : (code & 0x04) ? code & ~0x04 : code | 0x08;
             t.relay.Update([other](fakerelay::RelayState& s) { s.modelCode = other; });
         },
         Text(kModel), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange();
        c.arrange(*this);
        relay.ClearFrames();
        v->OnWrite();
        std::vector<CString> texts = TakeTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.back(), c.message);
        EXPECT_EQ(relay.FrameCount("MR") > 0, c.statusSent);
        EXPECT_EQ(relay.FrameCount("CL"), 0);
        EXPECT_EQ(relay.FrameCount("SW"), 0);
        EXPECT_EQ(v->RelayState().ProgramWriteRunning(), 0);
    }
}

// Every question answered Cancel: asked before the relay changes, so the
// relay's program is never cleared.
TEST_F(TransferCmdsTest, CancelAtAnyQuestionKeepsTheRelaysProgram)
{
    struct Case {
        const char* name;
        std::function<void(TransferCmdsTest&)> arrange;
        std::vector<int> answers;
        std::vector<UINT> questions;
    } cases[] = {
        {"the relay runs",
         [](TransferCmdsTest& t) { t.relay.Update([](fakerelay::RelayState& s) { s.running = true; }); },
         {IDCANCEL},
         {kStop}},
        {"the relay holds a diagram program",
         [](TransferCmdsTest& t) { t.relay.Update([](fakerelay::RelayState& s) { s.diagramMode = true; }); },
         {IDCANCEL},
         {kSwitch}},
        {"six elements a row",
         [](TransferCmdsTest& t) {
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) { prog.FirmwareVersion = 3.51f; });
             t.relay.Update([](fakerelay::RelayState& s) {
                 s.fwMinor = 5;
                 s.fwThird = 1;
             });
             ShowChangedProgram(*t.v, [&](CLadderProgram& prog) {
                 prog.RowLayout = 1;
                 prog.ApplyRowLayout();
             });
         },
         {IDCANCEL},
         {kSixQuestion}},
        {"the program in the relay will be lost", [](TransferCmdsTest&) {}, {IDCANCEL}, {kLost}},
        {"the relay runs, then the mode switch",
         [](TransferCmdsTest& t) {
             t.relay.Update([](fakerelay::RelayState& s) {
                 s.running = true;
                 s.diagramMode = true;
             });
         },
         {IDOK, IDCANCEL},
         {kStop, kSwitch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange();
        c.arrange(*this);
        relay.ClearFrames();
        answers = c.answers;
        v->OnWrite();
        std::vector<CString> expected;
        for (UINT id : c.questions)
            expected.push_back(Text(id));
        EXPECT_EQ(TakeTexts(), expected);
        EXPECT_EQ(relay.FrameCount("ST"), 0); // a running relay is stopped only after the last question
        EXPECT_EQ(relay.FrameCount("SW"), 0);
        EXPECT_EQ(relay.FrameCount("CL"), 0);
        EXPECT_EQ(v->RelayState().ProgramWriteRunning(), 0);
        EXPECT_EQ(v->RelayState().StoppedForWrite(), 0);
    }
}

// A relay that Write stopped is started again, when the user says so, by the
// Run command: the editor goes online (without offering to read the program
// it has just written) and the relay runs; answered Cancel, it stays stopped.
TEST_F(TransferCmdsTest, WriteStartsAStoppedRelayAgainThroughTheRunCommand)
{
    constexpr UINT kStartAgain = 61707;
    const struct {
        int answer;
        bool online;
    } cases[] = {{IDOK, true}, {IDCANCEL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Arrange();
        relay.Update([](fakerelay::RelayState& s) { s.running = true; });
        relay.ClearFrames();
        answers = {IDOK, c.answer};
        WriteAll();
        EXPECT_EQ(TakeTexts(), (std::vector<CString>{Text(kStop), Text(kWritten), Text(kStartAgain)}));
        EXPECT_EQ(v->OnlineMode(), c.online ? 1 : 0);
        EXPECT_EQ(relay.State().running, c.online);
        EXPECT_EQ(relay.FrameCount("RU"), c.online ? 1 : 0);
        if (c.online) {
            EXPECT_EQ(v->RelayState().StoppedForWrite(), 0);
            Command(ID_LAD_STOP);
            ASSERT_EQ(v->OnlineMode(), 0);
            TakeTexts();
        }
    }
}

TEST_F(TransferCmdsTest, WriteThenReadGivesTheSameProgramAndCompareFindsNothing)
{
    answers = {IDOK};
    WriteAll();
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{Text(kLost), Text(kWritten)}));
    EXPECT_TRUE(image->ended);
    EXPECT_EQ(relay.FrameCount("CL"), 1);

    // Read into a changed program: the relay's program comes back.
    BYTE before[LAD_GRID_BYTES];
    std::memcpy(before, v->Program().LadderTextGrid, sizeof before);
    Put(0, 0, "X07");
    v->GetDocument()->SetModifiedFlag(FALSE);
    // The front panel shows the program display scrolled down.
    Command(ID_LAD_PANEL_MODE);
    ASSERT_TRUE(v->PanelMode());
    v->Panel()->Menus().SetMode(2);
    v->Panel()->Menus().SetPage(1);
    v->Panel()->Display().SetTopRow(5);
    v->OnRead();
    ASSERT_EQ(v->RelayState().ProgramReadRunning(), 1);
    v->OnTransferTimer(11);
    EXPECT_EQ(v->RelayState().ProgramReadRunning(), 0);
    EXPECT_EQ(v->Panel()->Display().TopRow(), 0) << "the program display starts again at the read program's first line";
    EXPECT_EQ(v->Panel()->Menus().Page(), 1);
    Command(ID_LAD_LADDER_MODE);
    for (int i = 0; i < 300 * 16; ++i) {
        if (i % 4 == 3)
            continue;
        ASSERT_EQ(v->Program().LadderTextGrid[i], before[i]) << i;
    }
    EXPECT_EQ(v->Program().LadderLinkGrid[16 + 2], 3);
    asked.clear();

    // Compare With Relay from the menu: the same program lists no difference.
    Command(ID_LAD_READ_WITH_PROGRESS);
    ASSERT_TRUE(v->Tools().CheckListDialog() && v->Tools().CheckListDialog()->GetSafeHwnd());
    EXPECT_TRUE(v->Tools().CheckListDialog()->IsWindowVisible());
    EXPECT_TRUE(v->Tools().CheckListDialog()->m_Findings.empty());
    EXPECT_TRUE(TakeTexts().empty());
}

TEST_F(TransferCmdsTest, CompareListsOneFindingOfEachKindAtItsDisplayRow)
{
    answers = {IDOK};
    WriteAll();
    asked.clear();
    Put(0, 0, "I02");                           // contact, row 0
    Put(1, 3, " T02", 4);                       // coil, row 1: its number
    ShowChangedProgram(*v, [&](CLadderProgram& prog) {
        prog.Params.Record(PT_T, 1)[3] = 0x07; // no coil of T01 is left: no parameter finding
        prog.LadderLinkGrid[16 + 2] = 0;       // link, row 1
    });
    Command(ID_LAD_READ_WITH_PROGRESS);
    ASSERT_TRUE(v->Tools().CheckListDialog());
    std::vector<std::tuple<int, int, int>> got;
    for (const CheckFinding& f : v->Tools().CheckListDialog()->m_Findings)
        got.emplace_back(f.Row, f.Element, f.Kind);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, int>>{{0, 0, 1}, {1, 0, 4}, {1, 3, 2}}));

    // The timer's parameters, with its coil back in place.
    Put(1, 3, " T01", 4);
    Command(ID_LAD_READ_WITH_PROGRESS);
    got.clear();
    for (const CheckFinding& f : v->Tools().CheckListDialog()->m_Findings)
        got.emplace_back(f.Row, f.Element, f.Kind);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, int>>{{0, 0, 1}, {1, 0, 4}, {1, 3, 3}}));
}

// Compare with nothing different: the one line of the result is readable
// in full, inside its cell of the list as the user sees it.
TEST_F(TransferCmdsTest, CompareWithoutDifferenceShowsItsMessageInFull)
{
    answers = {IDOK};
    WriteAll();
    Command(ID_LAD_READ_WITH_PROGRESS);
    CCheckListDlg* dlg = v->Tools().CheckListDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->IsWindowVisible());
    ASSERT_TRUE(dlg->m_Findings.empty());
    const CString message = Text(IDS_LAD_CHECK_NONE);
    ASSERT_EQ(dlg->m_List.GetItemText(0, 2), message);
    vlm::PumpMessages(0);
    auto* area = qobject_cast<QAbstractScrollArea*>(dlg->m_List.GetWidget());
    ASSERT_NE(area, nullptr);
    const QImage img = area->viewport()->grab().toImage();
    dlg->GetWidget()->grab().toImage().save(QString::fromStdString(testenv::OutputDir() + "/ladder-compare-same.png"));
    CRect cell;
    ASSERT_TRUE(dlg->m_List.GetSubItemRect(0, 2, LVIR_BOUNDS, cell));
    const int full = QFontMetrics(area->font()).horizontalAdvance(QString::fromUtf8(message.GetString()));
    EXPECT_GE(cell.Width(), full);
    EXPECT_LE(cell.right, img.width()) << "the cell lies inside the list";
    // The dark pixels of the line right of the number: the whole text, not
    // its first words and an ellipsis.
    int left = img.width(), right = -1;
    for (int y = std::max(0, int(cell.top)); y < std::min(img.height(), int(cell.bottom)); ++y)
        for (int x = std::max(0, int(cell.left)); x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_GE(right - left + 1, full * 9 / 10);
    EXPECT_LT(right, int(cell.right));
}

// The save question in front of Read offers Yes, No and Cancel: Yes saves a
// named program under its name without asking for one and reads, No reads
// without saving, Cancel ends the Read with the edits in place.
TEST_F(TransferCmdsTest, ReadAsksToSaveNotSaveOrCancel)
{
    answers = {IDOK};
    WriteAll();
    const std::string path = Doc("named.vor");
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(CString(v->GetDocument()->GetPathName()), CString(path.c_str()));
    // (A program read from the relay has no name of its own: Yes comes first.)
    struct Case {
        const char* name;
        int answer;
        const char* edit;
        bool reads;
        bool saved;
    } cases[] = {
        {"Cancel", IDCANCEL, "X07", false, false},
        {"Yes", IDYES, "X08", true, true},
        {"No", IDNO, "X09", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put(0, 0, c.edit);
        v->GetDocument()->SetModifiedFlag(TRUE);
        asked.clear();
        fileAnswers.clear();
        relay.ClearFrames();
        answers = {c.answer};
        Command(ID_LAD_READ);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, Text(61604));
        EXPECT_EQ(asked[0].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
        EXPECT_EQ(CountAsked(0, vlm::ModalRequest::FileDialog), 0) << "no file name is asked for";
        EXPECT_EQ(FileHoldsGridText(path, c.edit), c.saved);
        EXPECT_EQ(v->RelayState().ProgramReadRunning(), c.reads ? 1 : 0);
        if (!c.reads) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(v->Program().LadderTextGrid), 3), c.edit);
            EXPECT_TRUE(v->GetDocument()->IsModified());
            EXPECT_EQ(relay.FrameCount("SRU"), 0);
            continue;
        }
        v->OnTransferTimer(11);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(v->Program().LadderTextGrid), 3), "I01")
            << "the relay's program";
    }
}

// A relay that goes silent is told once, by the link ("Communication
// Error!!!"): the transfer adds no message of its own for that failure.
TEST_F(TransferCmdsTest, ARelayThatGoesSilentStopsEachTransferWithItsReason)
{
    const CString commError = "Communication Error!!!";
    auto toldOnce = [&](const std::vector<CString>& texts, UINT own) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), commError), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), Text(own)), 0) << "no second message";
    };
    EndWaitsOnSilence(relay);
    // Mid-write, after the relay was cleared.
    relay.SetResponder("FWT", [](const std::string&) { return std::string(); });
    answers = {IDOK};
    WriteAll();
    std::vector<CString> texts = TakeTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), commError);
    toldOnce(texts, kWriteIncomplete);
    EXPECT_FALSE(image->ended);
    EXPECT_EQ(v->RelayState().ProgramWriteRunning(), 0);

    // Mid-read, after the rows arrived: the edited program stays as it was,
    // and so does the relay's program for Compare, which lists nothing.
    relay.SetResponder("FRT", [](const std::string&) { return std::string(); });
    Put(0, 0, "X07");
    v->GetDocument()->SetModifiedFlag(FALSE);
    v->OnRead();
    ASSERT_EQ(v->RelayState().ProgramReadRunning(), 1);
    v->OnTransferTimer(11);
    texts = TakeTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), commError);
    toldOnce(texts, kReadIncomplete);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v->Program().LadderTextGrid), 3), "X07");
    EXPECT_EQ(v->RelayState().ProgramReadRunning(), 0);

    Command(ID_LAD_READ_WITH_PROGRESS);
    texts = TakeTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), commError);
    toldOnce(texts, kCompareIncomplete);
    EXPECT_TRUE(!v->Tools().CheckListDialog()->GetSafeHwnd() || !v->Tools().CheckListDialog()->IsWindowVisible());
}

// A relay of firmware 2.5 takes the legacy image: Write sends no settings
// frame of newer firmware and no "EW", Read brings the program back through
// the conversion of old programs, and the edited program's rows beyond the
// relay's 200 do not survive the read.
TEST_F(TransferCmdsTest, LegacyImageWriteThenReadAtFirmware25)
{
    relay.Update([](fakerelay::RelayState& s) { s.fwMajor = 2; s.fwMinor = 5; });
    {
        std::lock_guard<std::mutex> g(image->lock);
        image->legacy = true;
    }
    ShowChangedProgram(*v, [&](CLadderProgram& prog) { prog.FirmwareVersion = 2.5f; });
    v->RelayState().SetFirmwareVersionText("2.5");
    Put(199, 2, "M0F");
    answers = {IDOK};
    WriteAll();
    EXPECT_EQ(TakeTexts(), (std::vector<CString>{Text(kLost), Text(kWritten)}));
    EXPECT_EQ(relay.FrameCount("LW"), 2); // groups 1 and 50
    EXPECT_EQ(relay.FrameCount("FWT"), 1);
    EXPECT_EQ(relay.FrameCount("UW"), 40);
    for (const char* newer : {"SWM", "SWN", "SWU", "SRV", "EW", "HWDR", "lW"})
        EXPECT_EQ(relay.FrameCount(newer), 0) << newer;
    EXPECT_EQ(v->RelayState().ProgramWriteRunning(), 0);

    BYTE before[LAD_GRID_BYTES];
    std::memcpy(before, v->Program().LadderTextGrid, sizeof before);
    Put(0, 0, "X07");
    Put(250, 1, "M05");
    v->GetDocument()->SetModifiedFlag(FALSE);
    v->OnRead();
    ASSERT_EQ(v->RelayState().ProgramReadRunning(), 1);
    v->OnTransferTimer(11);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(relay.FrameCount("LR"), 50);
    for (int i = 0; i < 300 * 16; ++i) {
        if (i % 4 == 3)
            continue;
        ASSERT_EQ(v->Program().LadderTextGrid[i], before[i] ? before[i] : ' ') << i;
    }
    EXPECT_EQ(v->Program().LadderLinkGrid[16 + 2], 3);
    EXPECT_EQ(v->Program().LadderTextGrid[16 + 3], 13);
    EXPECT_EQ(0, std::memcmp(v->Program().Params.Record(PT_T, 1), "\x81\x21\x05\x00", 4));

    // Compare With Relay reads the same image: nothing differs, a comparator
    // included (the image does not carry its mode byte's low nibble); then
    // one contact changed is the one finding.
    Put(2, 0, "G01");
    Put(2, 3, " G01", 4);
    // The comparator compares channels A05 and A06: the program's model has
    // no analog inputs of its own (A01, A02), which Write would refuse.
    ShowChangedProgram(*v, [](CLadderProgram& prog) {
        BYTE* g = prog.Params.Record(PT_G, 1);
        g[REC_G_INPUT_NUMBER] = 5;
        g[REC_G_INPUT_NUMBER + 1] = 6;
    });
    answers = {IDOK};
    WriteAll();
    asked.clear();
    relay.ClearFrames();
    Command(ID_LAD_READ_WITH_PROGRESS);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_EQ(relay.FrameCount("LR"), 50);
    EXPECT_EQ(relay.FrameCount("SRM"), 0);
    ASSERT_TRUE(v->Tools().CheckListDialog() && v->Tools().CheckListDialog()->GetSafeHwnd());
    EXPECT_TRUE(v->Tools().CheckListDialog()->m_Findings.empty());
    Put(0, 0, "I02");
    Command(ID_LAD_READ_WITH_PROGRESS);
    std::vector<std::tuple<int, int, int>> got;
    for (const CheckFinding& f : v->Tools().CheckListDialog()->m_Findings)
        got.emplace_back(f.Row, f.Element, f.Kind);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, int>>{{0, 0, 1}}));
}

// Firmware above 3.0: the settings frames carry the clock dialog's sixteen
// values, with the user rule's months and day made 1 where they are 0 (the
// view keeps them), and the system settings' extended frame.
TEST_F(TransferCmdsTest, WriteSendsTheClockAndExtendedSettingsFrames)
{
    ShowChangedProgram(*v, [&](CLadderProgram& prog) { prog.DaylightSavingMode = 2; });
    const int rule[5] = {0, 5, 0, 0, 3};
    std::copy(std::begin(rule), std::end(rule), v->Program().DaylightSets[2]);
    ShowChangedProgram(*v, [&](CLadderProgram& prog) { prog.SecondAlphabet = 3; });
    ShowChangedProgram(*v, [&](CLadderProgram& prog) {
        prog.LcdLanguage = 2;
        prog.SystemSettings[LSS_EXPANSION] = 1;
        prog.SystemSettings[LSS_IO_ALARM] = 1;
        prog.SizeModeSetting() = 6;
        prog.SystemSettings[LSS_Z_KEYS] = 1;
    });
    answers = {IDOK};
    WriteAll();
    EXPECT_EQ(relay.FrameCount("SWN"), 1);
    EXPECT_EQ(relay.FrameCount("SWU"), 1);
    const fakerelay::RelayState st = relay.State();
    EXPECT_EQ(st.swn[0], 2);
    EXPECT_EQ(st.swn[11], 1);
    EXPECT_EQ(st.swn[12], 5);
    EXPECT_EQ(st.swn[13], 1);
    EXPECT_EQ(st.swn[14], 1);
    EXPECT_EQ(st.swn[15], 3);
    EXPECT_EQ(v->Program().DaylightSets[2][0], 1);
    EXPECT_EQ(v->Program().DaylightSets[2][2], 1);
    EXPECT_EQ(v->Program().DaylightSets[2][3], 1);
    EXPECT_EQ(st.language, 2);
    EXPECT_EQ(st.lcdCharSet, 3);
    EXPECT_EQ(st.extSetting, 6) << "the size mode, not the expansion units";
    // "XW": the expansion units, then the I/O alarm + 2 x the Z keys.
    EXPECT_EQ(st.expansionUnits, 1);
    EXPECT_EQ(st.expansionSwitches, 3);
}

// The progress window as a write shows it: over the lower part of the view,
// the phase's caption, the bar at its step. Saved for a look and checked:
// the caption is drawn and the bar is filled to its share.
TEST_F(TransferCmdsTest, TheProgressWindowShowsThePhaseAndItsStep)
{
    CTransferProgressDlg* dlg = v->ProgressWindow();
    ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
    // A write runs: the view's paints leave its window up.
    v->RelayState().SetProgramWriteRunning(1);
    CTransferProgress progress(dlg);
    progress.Show(v);
    progress.Phase(lad::IDS_LAD_WRITE_TIMERS, 31);
    progress.Step(12);
    dlg->RedrawWindow();
    vlm::PumpMessages(20);
    ASSERT_TRUE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->m_strCaption, Text(lad::IDS_LAD_WRITE_TIMERS));
    CRect client, box;
    v->GetClientRect(&client);
    v->ClientToScreen(&client);
    dlg->GetWindowRect(&box);
    EXPECT_NEAR(box.left, client.left + client.Width() / 3, 4); // within the frame's border

    const QImage shot = dlg->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QString::fromStdString(testenv::OutputDir() + "/ladder-transfer-progress.png")));
    // The bar: along its middle line, the filled part has the colour of its
    // left end, which the right end does not have.
    CRect bar;
    dlg->m_Progress.GetWindowRect(&bar);
    CRect inside;
    dlg->GetClientRect(&inside);
    dlg->ClientToScreen(&inside);
    const QPoint offset = dlg->GetWidget()->mapFromGlobal(QPoint(inside.left, inside.top));
    const int y = offset.y() + (bar.top + bar.bottom) / 2 - inside.top;
    const int x0 = offset.x() + bar.left - inside.left + 3, x1 = offset.x() + bar.right - inside.left - 4;
    ASSERT_TRUE(y >= 0 && y < shot.height() && x0 >= 0 && x1 < shot.width() && x1 > x0);
    const QRgb fill = shot.pixel(x0, y);
    int filled = 0;
    for (int x = x0; x <= x1; ++x)
        filled += shot.pixel(x, y) == fill;
    const double share = double(filled) / double(x1 - x0 + 1);
    EXPECT_GT(share, 12.0 / 31 - 0.15);
    EXPECT_LT(share, 12.0 / 31 + 0.15);
    EXPECT_NE(shot.pixel(x1, y), fill);
    // The caption: dark text pixels above the bar.
    int dark = 0;
    for (int yy = 0; yy < offset.y() + bar.top - inside.top; ++yy)
        for (int x = 0; x < shot.width(); ++x)
            dark += qGray(shot.pixel(x, yy)) < 80;
    EXPECT_GT(dark, 20);
    v->RelayState().SetProgramWriteRunning(0);
}

// The settings a write sends come back with a read: "SWM" carries the
// data-register range sixth and "SRM" returns it at byte 14; "SWN" carries
// the daylight-saving mode and rules and "SRN" returns the mode and the user
// rule (the preset rules are not read). "SWU" carries the eighth system
// setting fourth, whatever the seventh holds.
TEST_F(TransferCmdsTest, ReadTakesBackTheRangeAndDaylightSavingAWriteSent)
{
    const struct {
        int signedData, s7, s8;
    } cases[] = {{1, 1, 0}, {0, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s8);
        Arrange();
        relay.ClearFrames();
        ShowChangedProgram(*v, [&](CLadderProgram& prog) {
            prog.SignedData = c.signedData;
            prog.SystemSettings[6] = c.s7;
            prog.SystemSettings[7] = c.s8;
            prog.DaylightSavingMode = 2;
        });
        const int rule[5] = {3, 5, 12, 10, 4};
        std::copy(std::begin(rule), std::end(rule), v->Program().DaylightSets[2]);
        answers = {IDOK};
        WriteAll();
        ASSERT_EQ(relay.FrameCount("EW"), 1);
        const fakerelay::RelayState st = relay.State();
        EXPECT_EQ(st.swm[5], c.signedData);
        EXPECT_EQ(st.extSetting, c.s8);
        EXPECT_EQ(st.swn[0], 2);

        // The editor's settings change; a read brings the relay's back.
        ShowChangedProgram(*v, [&](CLadderProgram& prog) {
            prog.SignedData = 1 - c.signedData;
            prog.DaylightSavingMode = 0;
        });
        for (auto& set : v->Program().DaylightSets)
            std::fill(std::begin(set), std::end(set), 0);
        v->GetDocument()->SetModifiedFlag(FALSE);
        v->OnRead();
        ASSERT_EQ(v->RelayState().ProgramReadRunning(), 1);
        v->OnTransferTimer(11);
        EXPECT_EQ(relay.FrameCount("SRN"), 1);
        EXPECT_EQ(v->Program().SignedData, c.signedData);
        EXPECT_EQ(v->Program().DaylightSavingMode, 2);
        EXPECT_EQ(std::vector<int>(v->Program().DaylightSets[2], v->Program().DaylightSets[2] + 5),
                  std::vector<int>(rule, rule + 5));
        EXPECT_EQ(std::vector<int>(v->Program().DaylightSets[1], v->Program().DaylightSets[1] + 5),
                  std::vector<int>(5, 0))
            << "the preset rules are not read";
    }
}

} // namespace
} // namespace ladtest
