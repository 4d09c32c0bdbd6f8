// The text display and data link pages driven from the coil editor.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/app/rq7ladderdoc.h"
#include "shell/shelldlg.h"

namespace ladedtest::hmilinkpage {

namespace {
CCoilDlg* Coil(CDialog* d)
{
    // The cast yields null when d is some other dialog, and the handlers below use the result at
    // once, so only a coil dialog may be passed.
    return dynamic_cast<CCoilDlg*>(d);
}
// Collects a combo box's strings in list order. A control that is missing or is no combo box gives
// an empty vector, because the null from the cast ends the loop before its first turn.
std::vector<std::string> Entries(CWnd* page, UINT id)
{
    std::vector<std::string> out;
    auto* c = dynamic_cast<CComboBox*>(page->GetDlgItem(int(id)));
    for (int i = 0; c && i < c->GetCount(); ++i) {
        CString t;
        c->GetLBText(i, t);
        out.emplace_back(t.GetString());
    }
    return out;
}
// Unlike Entries this has no null check, so the control must exist on the page.
CString Text(CWnd* page, UINT id)
{
    CString t;
    page->GetDlgItem(int(id))->GetWindowText(t);
    return t;
}

} // namespace

TEST_F(EditorsTest, TextDisplayNumbersAndModes)
{
    for (int variant : {0, 1}) {
        Model(0x24, variant);
        SetCell(CoilCell(0), "\x07H01");
        std::vector<std::string> numbers;
        CString range;
        // The handler is set before EditCoilCell opens the dialog. It reads the page while the
        // dialog is up and hands the results out through the captured locals, which are checked
        // afterwards.
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            numbers = Entries(&Coil(d)->m_H, IDC_PAGE_NUMBER);
            range = Text(&Coil(d)->m_H, IDC_PAGE_RANGE);
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        // The numbers are hexadecimal and start at 01, so the count equals the last entry: 0x1F is
        // 31 and 0x0F is 15.
        EXPECT_EQ(numbers.size(), variant ? 15u : 31u);
        EXPECT_EQ(numbers.back(), variant ? "0F" : "1F");
        EXPECT_EQ(range, CString(variant ? "(01-0F)" : "(01-1F)"));
    }
    Model(0x24, 0);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_H, 5);
        r[1] = 0x13;
    });
    // Fetched after ShowChangedProgram and read after the dialog closes: the test relies on OK
    // writing into this same record.
    const BYTE* r = view->Program().Params.Record(PT_H, 5);
    SetCell(CoilCell(0), "\x07H05");
    CString modeText;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Pick(&Coil(d)->m_H, IDC_H_MODE, 1);
        modeText = Text(&Coil(d)->m_H, IDC_H_MODE_TEXT);
        Save(d, "ladder-editors-textdisplay.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Entry 1 of the mode list puts 2 in the high nibble while the low nibble stays, so 0x13
    // becomes 0x23.
    EXPECT_EQ(r[1], 0x23);
    EXPECT_EQ(modeText, LoadText(61500));
}

TEST_F(EditorsTest, TextDisplayWhileSimulatingLocksTheLists)
{
    // The state has to be set before the dialog opens, since the controls are checked from inside
    // the handler. The last line of the test puts it back.
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07H02");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CHmiPage& p = Coil(d)->m_H;
        EXPECT_FALSE(p.GetDlgItem(int(IDC_PAGE_NUMBER))->IsWindowEnabled());
        EXPECT_FALSE(p.GetDlgItem(int(IDC_H_MODE))->IsWindowEnabled());
        EXPECT_TRUE(p.GetDlgItem(int(IDC_H_EDITOR))->IsWindowEnabled()); // the text screens stay reachable
        EXPECT_TRUE(p.GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
}


TEST_F(EditorsTest, DataLinkModeOneTakesTheStationsBlock)
{
    // The expected blocks fit a first word of (station mod 8) * 8 + 1. Station 10 gives 2 * 8 + 1
    // = 17, and the byte holds the decimal digits as nibbles, 0x17.
    const struct {
        int station;
        const char* block;
        BYTE stored;
    } cases[] = {{10, "W17-24", 0x17}, {7, "W57-64", 0x57}, {0, "W01-08", 0x01}};
    for (const auto& c : cases) {
        view->GetDocument()->m_nStationId = c.station;
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_L, 1);
            // The high nibble is the bit count and the low nibble the mode: 8 bits in mode 1.
            r[1] = 0x81;
            r[2] = 'I';
            r[3] = 1;
            // No case expects 0x33, so a start byte left as it was fails in every one of them.
            r[4] = 0x33;
        });
        const BYTE* r = view->Program().Params.Record(PT_L, 1);
        SetCell(CoilCell(0), "\x07L01");
        std::vector<std::string> second;
        bool secondEnabled = true;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            second = Entries(&Coil(d)->m_L, IDC_L_SECOND);
            secondEnabled = Coil(d)->m_L.GetDlgItem(int(IDC_L_SECOND))->IsWindowEnabled();
            // Nothing is picked here: OK alone has to put the station's block into byte 4.
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(second, std::vector<std::string>{c.block});
        EXPECT_FALSE(secondEnabled);
        EXPECT_EQ(r[4], c.stored) << c.station;
    }
}

TEST_F(EditorsTest, DataLinkModeTwoBlocksAndRanges)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_L, 2);
        r[1] = 0x32;
        r[2] = 'Q';
        r[3] = 3;
        r[4] = 0x01;
    });
    const BYTE* r = view->Program().Params.Record(PT_L, 2);
    SetCell(CoilCell(0), "\x07L02");
    std::vector<std::string> blocks, ranges, bits, operands;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CLinkPage& p = Coil(d)->m_L;
        // Read before the picks, while the count is still the record's 3, hence W01-03. The blocks
        // start 8 words apart whatever their length.
        blocks = Entries(&p, IDC_L_FIRST);
        Pick(&p, IDC_L_FIRST, 3);
        Pick(&p, IDC_L_BITS, 3); // 4 bits
        // Read after the picks, so each range is 4 long. The record's own letter keeps its start,
        // Q03-06, and the others begin at 01.
        ranges = Entries(&p, IDC_L_SECOND);
        bits = Entries(&p, IDC_L_BITS);
        operands = Entries(&p, IDC_L_OPERAND);
        Save(d, "ladder-editors-datalink.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(blocks, (std::vector<std::string>{"W01-03", "W09-11", "W17-19", "W25-27", "W33-35", "W41-43", "W49-51", "W57-59"}));
    // Entry 3 starts at 3 * 8 + 1 = 25, stored as 0x25.
    EXPECT_EQ(r[4], 0x25);
    EXPECT_EQ(r[1], 0x42);
    EXPECT_EQ(ranges, (std::vector<std::string>{"I01-04", "X01-04", "Q03-06", "Y01-04", "M01-04", "N01-04"}));
    // Q ends at 08, so from Q03 at most 6 bits fit (3 + 6 - 1 = 8).
    EXPECT_EQ(bits, (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // With 4 bits the last start that fits is 8 - 4 + 1 = 5.
    EXPECT_EQ(operands, (std::vector<std::string>{"Q01", "Q02", "Q03", "Q04", "Q05"}));
}

TEST_F(EditorsTest, DataLinkListsNeverRunPastTheKindsHighestNumber)
{
    // Letter entry picked, model variant, bits: the last first operand offered.
    const struct {
        int entry, variant, bits;
        const char* lastOperand;
        std::size_t rangeEntries;
    } cases[] = {
        {0, 0, 8, "I05", 6}, {1, 0, 1, "X0C", 6}, {2, 0, 8, "Q01", 6}, {3, 0, 3, "Y0A", 6},
        {4, 0, 8, "M38", 6}, {5, 0, 2, "N3E", 6}, {4, 1, 4, "M0C", 5},
    };
    // The last start is the highest number - bits + 1. M up to 63 with 8 bits gives 56, shown in
    // hex as M38; in variant 1 M ends at 0x0F, so 4 bits give 12, M0C.
    for (const auto& c : cases) {
        Model(0x24, c.variant);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_L, 1);
            r[1] = BYTE(c.bits << 4 | 2);
            r[2] = 'I';
            r[3] = 1;
        });
        const BYTE* r = view->Program().Params.Record(PT_L, 1);
        SetCell(CoilCell(0), "\x07L01");
        std::vector<std::string> operands, ranges;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CLinkPage& p = Coil(d)->m_L;
            Pick(&p, IDC_L_SECOND, c.entry);
            operands = Entries(&p, IDC_L_OPERAND);
            ranges = Entries(&p, IDC_L_SECOND);
            // The last first operand with the whole run still inside.
            Pick(&p, IDC_L_OPERAND, int(operands.size()) - 1);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        // This one must end the test on failure, because back() on an empty vector is undefined.
        ASSERT_FALSE(operands.empty());
        EXPECT_EQ(operands.back(), c.lastOperand) << c.entry;
        EXPECT_EQ(ranges.size(), c.rangeEntries);
        EXPECT_EQ(r[1] >> 4, c.bits) << "the bit count is kept";
        // The operand list runs from 01 without gaps, so the last entry's number equals the list's
        // length: I05 is the fifth entry and byte 3 becomes 5.
        EXPECT_EQ(r[3], BYTE(operands.size()));
    }
}

TEST_F(EditorsTest, DataLinkWhileMonitoringLocksEverything)
{
    view->GetDocument()->m_nStationId = 3;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_L, 1);
        r[1] = 0x21;
        r[2] = 'M';
        r[3] = 1;
        // In mode 1 station 3 would get the block from W25, so a start of 09 reveals any rewriting
        // on OK.
        r[4] = 0x09;
    });
    // A copy rather than a pointer, taken before the dialog opens. Comparing all 400 bytes also
    // catches a change to a neighbouring record.
    const std::vector<BYTE> before(view->Program().Params.L, view->Program().Params.L + 400);
    view->SetOnlineMode(1);
    SetCell(CoilCell(0), "\x07L01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CLinkPage& p = Coil(d)->m_L;
        for (UINT id : {IDC_PAGE_NUMBER, IDC_L_MODE, IDC_L_OPERAND, IDC_L_BITS, IDC_L_FIRST, IDC_L_SECOND})
            EXPECT_FALSE(p.GetDlgItem(int(id))->IsWindowEnabled()) << id;
        EXPECT_TRUE(p.GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
        // OK rather than Cancel, to show that accepting the locked page writes nothing.
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetOnlineMode(0);
    EXPECT_EQ(std::vector<BYTE>(view->Program().Params.L, view->Program().Params.L + 400), before);
}

} // namespace ladedtest::hmilinkpage
