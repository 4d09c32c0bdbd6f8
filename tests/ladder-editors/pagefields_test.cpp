// The fields every element page shares: operand numbers by kind, and the
// pages locked while the view runs.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"

using namespace ladedtest;

// The kind entry and the model size give a low and a high number, those two give a number format,
// and the format decides whether a text is a number of that entry. The rows sit on both sides of
// the ends: with the full limits T takes 1F and refuses 20, while with the small limits 10 is
// already too high. For T, 00 and an empty text give no value either.
TEST_F(EditorsTest, OperandNumbersByKindEntry)
{
    // Entry of the kind list (0 constant, 1 V, 2 A, 3 T, 4 C, 5 AT, 6 AQ,
    // 7 DR, 8 AS, 9 MD, 10 PI, 11 MX, 12 AR), text, small limits, whether it
    // is a number of the entry.
    const struct {
        int entry;
        const char* text;
        bool smallLimits;
        bool whole;
    } cases[] = {
        {1, "08", false, true},  {1, "09", false, false}, {2, "01", false, true},  {3, "1F", false, true},
        {3, "20", false, false}, {3, "10", true, false},  {4, "0F", true, true},   {5, "04", false, true},
        {6, "05", false, false}, {7, "F0", false, true},  {7, "F5", false, false}, {7, "FF", false, false},
        {8, "1F", false, true},  {9, "20", false, false}, {10, "0F", false, true}, {11, "10", false, false},
        {12, "0F", false, true}, {0, "99", false, true},  {3, "00", false, false}, {3, "", false, false},
    };
    for (const auto& c : cases) {
        int low = 0, high = 0;
        OperandEntryRange(c.entry, c.smallLimits, low, high);
        EXPECT_EQ(NumberOfText(OperandNumberFormat(low, high), c.text).has_value(), c.whole)
            << c.entry << " " << c.text;
    }
    // A value's kind code is the entry + 1.
    EXPECT_EQ(ValueKindNumberFormat(8).High, 0xF0);
    // These agree with the table above: kind code 8 is entry 7 (DR), which accepts F0 and refuses
    // F5, and kind code 2 is entry 1 (V), which accepts 08 and refuses 09.
    EXPECT_EQ(ValueKindNumberFormat(2).High, 8);
}

TEST_F(EditorsTest, RunningViewLocksNumberAndModeButNotTheComment)
{
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07Y03");
    // Registered before the coil editor opens, because the click on the comment button further
    // down opens this second dialog while the coil handler is still running.
    drive[IDD_LAD_COMMENT] = [](CDialog* d, int) -> int {
        d->GetDlgItem(int(IDC_COMMENT_TEXT))->SetWindowText("Lamp");
        return IDOK;
    };
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CElementPage* page = dynamic_cast<CCoilDlg*>(d)->PageOf(LK_Y);
        EXPECT_FALSE(page->GetDlgItem(int(IDC_PAGE_NUMBER))->IsWindowEnabled());
        for (UINT id : {IDC_MODE_NORMAL, IDC_MODE_SET, IDC_MODE_RESET, IDC_MODE_TOGGLE})
            EXPECT_FALSE(page->GetDlgItem(int(id))->IsWindowEnabled()) << id;
        EXPECT_TRUE(page->GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
        Click(page, IDC_PAGE_COMMENT);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    // Operands are counted from zero here, so Y03 is operand 2. The comment is stored although the
    // view was running during the edit.
    EXPECT_EQ(std::string(view->Program().GetOperandComment(LK_Y, 2).GetString()), "Lamp");
    EXPECT_EQ(CellText(CoilCell(0)), "\x07Y03");
}

TEST_F(EditorsTest, OkAtOnceLeavesTheTableAsItWas)
{
    // A shift record with an output kind the page does not know, and one it does.
    for (BYTE kind : {BYTE(0), BYTE('Y')}) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_SHIFT, 1);
            r[1] = 3;
            r[2] = kind;
            r[3] = 0x0A;
            r[4] = 'm';
            r[5] = 0x21;
            r[6] = 0x5A;
        });
        SetCell(CoilCell(0), "\x07S01");
        // A full copy, taken after the record was filled, so the comparison below sees just what
        // opening the editor and pressing OK did to the tables.
        const BlockParamTables before = view->Program().Params;
        // Both start at -1, which neither expectation accepts, so a handler that did not run fails
        // the test.
        int kindShown = -1, bitCount = -1;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CShiftPage& page = dynamic_cast<CCoilDlg*>(d)->m_Shift;
            kindShown = dynamic_cast<CComboBox*>(page.GetDlgItem(int(IDC_SHIFT_KIND)))->GetCurSel();
            bitCount = ListCount(&page, IDC_SHIFT_BITS);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        // For kind 0 the page falls back to its first list entry and an empty bit list. OK must
        // still leave the stored bytes alone and not replace them with what the page displays.
        EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0) << int(kind);
        EXPECT_EQ(kindShown, kind ? 1 : 0);
        EXPECT_EQ(bitCount, kind ? 3 : 0);
    }
}

TEST_F(EditorsTest, ModbusTabComesBackAtTheOpeningNumber)
{
    SetCell(CoilCell(0), "MU03");
    CString back, other;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CCoilDlg* dlg = dynamic_cast<CCoilDlg*>(d);
        // Leaves the page and returns to it. It must come back with 03, the number in the cell,
        // and not with the start of its range; the AS page, which the cell does not name, opens at
        // 01.
        SelectTab(dlg->m_Tab, 0);
        SelectTab(dlg->m_Tab, 11); // MU on a full model
        back = ListText(&dlg->m_MU, IDC_PAGE_NUMBER);
        SelectTab(dlg->m_Tab, 12); // AS starts at 01
        other = ListText(&dlg->m_AS, IDC_PAGE_NUMBER);
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(std::string(back.GetString()), "03");
    EXPECT_EQ(std::string(other.GetString()), "01");
}

TEST_F(EditorsTest, CounterOnItsOwnInputIsRefused)
{
    // The literal is in two parts because C is a hexadecimal digit: written as one, the \x escape
    // would take in C01 as well.
    SetCell(CoilCell(0), "\x07" "C01");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_C, 1);
        r[1] = 0x82;
        r[4] = r[5] = 0; // mode 8's value C: 000000
        r[6] = 'I';
        r[7] = 2;
    });
    // The refused OK keeps the editor open and the handler is called for a second round, which has
    // to cancel so that the edit can end.
    drive[IDD_LAD_COIL] = [](CDialog*, int round) -> int { return round == 0 ? IDOK : IDCANCEL; };
    view->EditCoilCell(CoilCell(0));
    // This must stop the test on a mismatch, since the next line reads the first message.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], LoadText(IDS_COUNTER_INPUT_OWN));
}

TEST_F(EditorsTest, ZKeyBoxShowsTheHandedInValueAfterANumberChange)
{
    SetCell(ContactCell(0, 0), "Z01-");
    view->ZKeySetting() = 1;
    int afterChange = -1;
    drive[IDD_LAD_CONTACT] = [&](CDialog* d, int) -> int {
        // Unticking does not survive the number change that follows: the box is loaded again from
        // the handed-in setting of 1, so OK hands back 1 while the cell moves from Z01 to Z03.
        Click(d, IDC_CONTACT_ZKEY); // off
        Type(d, IDC_CONTACT_NUMBER, {Qt::Key_3});
        qobject_cast<QComboBox*>(Widget(d, IDC_CONTACT_NUMBER))->hidePopup();
        afterChange = d->IsDlgButtonChecked(int(IDC_CONTACT_ZKEY));
        return IDOK;
    };
    view->EditContactCell(ContactCell(0, 0));
    EXPECT_EQ(afterChange, 1);
    EXPECT_EQ(view->ZKeySetting(), 1);
    EXPECT_EQ(CellText(ContactCell(0, 0)), "Z03-");
}

TEST_F(EditorsTest, EnterAndEscInAPageReachTheEditor)
{
    // Enter on the number list confirms the editor, Esc cancels it.
    const struct {
        Qt::Key key;
        const char* expected;
    } cases[] = {{Qt::Key_Return, "\x07M07"}, {Qt::Key_Escape, "\x07M01"}};
    for (const auto& c : cases) {
        // Set again for each key, because the Return case leaves M07 in the cell and the Escape
        // case must start from M01 to show that the typed 7 was dropped.
        SetCell(CoilCell(0), "\x07M01");
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CElementPage* page = dynamic_cast<CCoilDlg*>(d)->PageOf(LK_M);
            Type(page, IDC_PAGE_NUMBER, {Qt::Key_7});
            QWidget* list = Widget(page, IDC_PAGE_NUMBER);
            // The popup is closed first, so that the key meets the number box with no open list to
            // act on.
            qobject_cast<QComboBox*>(list)->hidePopup();
            QTest::keyClick(list, c.key);
            vlm::PumpMessages(10);
            return -2; // no button: the key has ended the editor
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(CellText(CoilCell(0)), c.expected) << c.key;
    }
}

namespace ladedtest::numberrange {

// The range beside each element page's number list, on the full and the small
// model (ModelVariant 1).
TEST_F(EditorsTest, EachPageShowsTheRangeOfItsNumbersForTheModel)
{
    // The page is picked by a function because the six pages are different members of the dialog;
    // lambdas without captures convert to this plain pointer.
    struct Case {
        const char* cell;
        CWnd* (*page)(CCoilDlg*);
        const char* full;
        const char* small;
    };
    const Case cases[] = {
        {"\x07T01", [](CCoilDlg* d) -> CWnd* { return &d->m_T; }, "(01-1F)", "(01-0F)"},
        {"\x07" "C01", [](CCoilDlg* d) -> CWnd* { return &d->m_C; }, "(01-1F)", "(01-0F)"},
        {"\x07G01", [](CCoilDlg* d) -> CWnd* { return &d->m_G; }, "(01-1F)", "(01-0F)"},
        {"\x07R01", [](CCoilDlg* d) -> CWnd* { return &d->m_R; }, "(01-1F)", "(01-0F)"},
        {"\x07P01", [](CCoilDlg* d) -> CWnd* { return &d->m_P; }, "(01-02)", "(01)"},
        {"\x07M01", [](CCoilDlg* d) -> CWnd* { return &d->m_M; }, "(01-3F)", "(01-0F)"},
    };
    for (const Case& c : cases)
        for (int variant : {0, 1}) {
            // Skips the leading control byte of the cell text, so the trace reads for example "P01
            // small".
            SCOPED_TRACE(std::string(c.cell + 1) + (variant ? " small" : " full"));
            Model(0x24, variant);
            SetCell(CoilCell(0), c.cell);
            CString range;
            drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
                auto* coil = dynamic_cast<CCoilDlg*>(d);
                // If the dialog or the label is not found, the range stays empty and the
                // comparison below fails instead of the test crashing.
                CWnd* label = coil ? c.page(coil)->GetDlgItem(int(IDC_PAGE_RANGE)) : nullptr;
                if (label)
                    label->GetWindowText(range);
                return IDCANCEL;
            };
            view->EditCoilCell(CoilCell(0));
            EXPECT_EQ(range, CString(variant ? c.small : c.full));
        }
}

} // namespace ladedtest::numberrange
