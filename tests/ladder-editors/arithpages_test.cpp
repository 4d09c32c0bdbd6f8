// The add/subtract and multiply/divide pages driven from the coil editor.
#include "tests/ladder-editors/valuefield_cases.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::arithpages {


// Each test here hands drive a lambda that acts as the user while EditCoilCell has the dialog
// open; the record bytes and the cell text are checked once it returns. The steps on the page
// build on each other, so the bytes compared at the end are what the last step on each operand
// left behind.
TEST_F(BlockPagesTest, AddSubtractValueKindsConstantsAndFlag)
{
    BYTE* r = view->Program().Params.Record(PT_AS, 3);
    // After byte 0 come three operands of three bytes each and a flag of two. 00 00 05 is the
    // constant 5, 10 00 07 is -7 because the 0x10 marks a negative number, and 40 02 00 is a
    // reference to T02.
    const BYTE record[12] = {0x83, 0x00, 0x00, 0x05, 0x10, 0x00, 0x07, 0x40, 0x02, 0x00, 0x00, 0x00};
    std::memcpy(r, record, sizeof record);
    SetCell(CoilCell(0), "AS03");
    bool v2Constant = false;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CASPage& p = dynamic_cast<CCoilDlg*>(d)->m_AS;
        Save(d, "as-page.png");
        // A negative V2 shows as a constant; a T02 reference as its number.
        v2Constant = ListText(&p, IDC_AS_KIND[1]) == "N" && p.GetDlgItem(int(IDC_AS_CONST[1]))->IsWindowEnabled();
        EXPECT_EQ(TextOf(&p, IDC_AS_CONST[1]), "-00007");
        EXPECT_EQ(ListText(&p, IDC_AS_KIND[2]), "T");
        EXPECT_EQ(TextOf(&p, IDC_AS_NUMBER[2]), "02");
        EXPECT_FALSE(p.GetDlgItem(int(IDC_AS_CONST[2]))->IsWindowEnabled());
        // Operand 1 holds a constant, so it has no reference number to edit; operand 3, checked
        // just above, is the reverse case.
        EXPECT_FALSE(p.GetDlgItem(int(IDC_AS_NUMBER[0]))->IsWindowEnabled());
        // The last argument here, and in the two checks below, is the record byte where the
        // operand starts: 1, 7 and 4. Each check leaves its final value in the page, and the bytes
        // expected after OK depend on that.
        CheckSignedConstants(p, IDC_AS_CONST[0], 1);
        CheckOperandKinds(p, IDC_AS_KIND[2], IDC_AS_NUMBER[2], 7);
        // The kinds check leaves operand 3 as a constant, which starts at 0 and unlocks the field
        // that T02 had locked.
        EXPECT_EQ(TextOf(&p, IDC_AS_CONST[2]), "00000");
        EXPECT_TRUE(p.GetDlgItem(int(IDC_AS_CONST[2]))->IsWindowEnabled());
        CheckPickers(p, IDC_AS_KIND[1], 4);
        // The flag marker.
        Pick(&p, IDC_AS_FLAG_KIND, 2);
        EXPECT_EQ(TextOf(&p, IDC_AS_FLAG_NUMBER), "01");
        Enter(&p, IDC_AS_FLAG_NUMBER, "40"); // M40 is past M3F: the 0 is refused
        EXPECT_EQ(TextOf(&p, IDC_AS_FLAG_NUMBER), "4");
        Enter(&p, IDC_AS_FLAG_NUMBER, "3F");
        EXPECT_FALSE(p.GetDlgItem(int(IDC_AS_FLAG_LIST))->IsWindowVisible());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_TRUE(v2Constant);
    // Byte 0 is unchanged. Operand 1 ends as -12 (10 00 12), operand 2 as the reference left by
    // the picker check (80 E8 00), operand 3 as the constant 0, and flag entry 2 with number 3F
    // gives 02 3F.
    const BYTE expected[12] = {0x83, 0x10, 0x00, 0x12, 0x80, 0xE8, 0x00, 0x00, 0x00, 0x00, 0x02, 0x3F};
    EXPECT_EQ(std::memcmp(r, expected, sizeof expected), 0);
    EXPECT_EQ(CellText(CoilCell(0)), "AS03");

    // None as the flag writes 0 and 0 and locks the number.
    bool numberEnabled = true;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CASPage& p = dynamic_cast<CCoilDlg*>(d)->m_AS;
        Pick(&p, IDC_AS_FLAG_KIND, 0);
        numberEnabled = p.GetDlgItem(int(IDC_AS_FLAG_NUMBER))->IsWindowEnabled();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_FALSE(numberEnabled);
    // r still points at the record of AS03, so these zeros replace the 02 3F stored by the first
    // pass.
    EXPECT_EQ(r[10], 0);
    EXPECT_EQ(r[11], 0);
}

TEST_F(BlockPagesTest, AddSubtractAnotherNumberDropsTheEditsShownBefore)
{
    SetCell(CoilCell(0), "AS01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CASPage& p = dynamic_cast<CCoilDlg*>(d)->m_AS;
        Enter(&p, IDC_AS_CONST[0], "123");
        // The list starts at block 01, so entry 1 is AS02. Switching blocks this way must not
        // store the 123 typed for AS01.
        Pick(&p, IDC_PAGE_NUMBER, 1); // AS02
        Enter(&p, IDC_AS_CONST[0], "456");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // A stored 123 would have put 0x23 in this byte. The 456 lands in AS02 as 04 56, one decimal
    // digit per half byte.
    EXPECT_EQ(view->Program().Params.Record(PT_AS, 1)[3], 0x00);
    EXPECT_EQ(view->Program().Params.Record(PT_AS, 2)[2], 0x04);
    EXPECT_EQ(view->Program().Params.Record(PT_AS, 2)[3], 0x56);
    EXPECT_EQ(CellText(CoilCell(0)), "AS02");
}

TEST_F(BlockPagesTest, MultiplyDivideStartsConstantsAtOneAndSetsTheFlagFromItsList)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_MD, 1);
        // 10 in byte 4 and 05 in byte 6 make operand 2 the constant -5.
        r[4] = 0x10;
        r[6] = 0x05;
    });
    const BYTE* r = view->Program().Params.Record(PT_MD, 1);
    SetCell(CoilCell(0), "MD01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMDPage& p = dynamic_cast<CCoilDlg*>(d)->m_MD;
        Save(d, "md-page.png");
        EXPECT_EQ(ListText(&p, IDC_AS_KIND[1]), "N");
        EXPECT_TRUE(p.GetDlgItem(int(IDC_AS_CONST[1]))->IsWindowEnabled());
        EXPECT_EQ(TextOf(&p, IDC_AS_CONST[1]), "-00005");
        // The extra argument matches the value a fresh constant starts from on this page: 1, where
        // the add/subtract page gives 0.
        CheckOperandKinds(p, IDC_AS_KIND[2], IDC_AS_NUMBER[2], 7, 1);
        EXPECT_EQ(TextOf(&p, IDC_AS_CONST[2]), "00001");
        Pick(&p, IDC_AS_KIND[0], 8); // AS
        // ValueOf gives the three bytes of the operand starting at byte 1 while the dialog is
        // still open: 90 for the kind, 01 for the number. As the operand is now a reference, its
        // constant field shows 1 and is locked.
        EXPECT_EQ(ValueOf(p, 1), (std::vector<int>{0x90, 0x01, 0x00}));
        EXPECT_EQ(TextOf(&p, IDC_AS_CONST[0]), "00001");
        EXPECT_FALSE(p.GetDlgItem(int(IDC_AS_CONST[0]))->IsWindowEnabled());
        CheckSignedConstants(p, IDC_AS_CONST[1], 4);
        // One click in this list has to fill both the kind and the number of the flag, which end
        // up in the record as 02 01.
        Pick(&p, IDC_AS_FLAG_LIST, 1); // N
        EXPECT_EQ(ListText(&p, IDC_AS_FLAG_KIND), "N");
        EXPECT_TRUE(p.GetDlgItem(int(IDC_AS_FLAG_NUMBER))->IsWindowEnabled());
        EXPECT_EQ(TextOf(&p, IDC_AS_FLAG_NUMBER), "01");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    const BYTE expected[11] = {0x90, 0x01, 0x00, 0x10, 0x00, 0x12, 0x00, 0x00, 0x01, 0x02, 0x01};
    // The comparison starts at r + 1, so expected[0] stands for record byte 1 and byte 0 is left
    // out.
    EXPECT_EQ(std::memcmp(r + 1, expected, sizeof expected), 0);
}

TEST_F(BlockPagesTest, AddSubtractAndMultiplyDivideWhileSimulatingShowLiveValuesAndKeepTheTables)
{
    LadderLiveValues table = view->LiveValues();
    // The first index is the block number. In the second, 0 is the output and 1 to 3 are the
    // operands, so these set the output and operand 1 of AS01 and operand 3 of MD01.
    table.AS[1][0] = -5;
    table.AS[1][1] = 12;
    table.MD[1][3] = -3;
    view->SetLiveValues(table);
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        // With operand 1 a reference, the 12 shown later can only be the live value, not a stored
        // constant.
        prog.Params.Record(PT_AS, 1)[1] = 0x40; // T01
        prog.Params.Record(PT_AS, 1)[2] = 0x01;
    });
    view->SetSimulationRunning(1);
    // Copied after the set-up change and before a dialog opens, so the final memcmp catches
    // whatever the two dialogs might write to the tables.
    const BlockParamTables before = view->Program().Params;
    for (const char* cell : {"AS01", "MD01"}) {
        SCOPED_TRACE(cell);
        SetCell(CoilCell(0), cell);
        bool anyEnabled = false;
        std::string output, v1, v3;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            auto* dlg = dynamic_cast<CCoilDlg*>(d);
            // CMDPage converts to CASPage and uses the same control ids, so one reference serves
            // both passes.
            CASPage& p = cell[0] == 'A' ? static_cast<CASPage&>(dlg->m_AS) : dlg->m_MD;
            // A braced list in a range-for needs elements of one type, hence the cast on the first
            // id.
            for (UINT id : {UINT(IDC_PAGE_NUMBER), IDC_AS_KIND[0], IDC_AS_KIND[1], IDC_AS_KIND[2], IDC_AS_NUMBER[0], IDC_AS_CONST[0], IDC_AS_CONST[1], IDC_AS_CONST[2], IDC_AS_FLAG_KIND, IDC_AS_FLAG_NUMBER})
                anyEnabled = anyEnabled || p.GetDlgItem(int(id))->IsWindowEnabled();
            EXPECT_TRUE(p.GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
            output = TextOf(&p, IDC_AS_OUTPUT);
            v1 = TextOf(&p, IDC_AS_CONST[0]);
            v3 = TextOf(&p, IDC_AS_CONST[2]);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_FALSE(anyEnabled);
        if (cell[0] == 'A') {
            EXPECT_EQ(output, "-00005");
            EXPECT_EQ(v1, "00012");
        } else {
            EXPECT_EQ(v3, "-00003");
        }
    }
    view->SetSimulationRunning(0);
    EXPECT_EQ(std::memcmp(&before, &view->Program().Params, sizeof before), 0);
}

// A shown channel picker stays while the user works in it and goes when the
// focus leaves the list for another field.
TEST_F(BlockPagesTest, ChannelPickerHidesWhenTheFocusLeavesForAnotherField)
{
    SetCell(CoilCell(0), "AS01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CASPage& p = dynamic_cast<CCoilDlg*>(d)->m_AS;
        auto* combo = dynamic_cast<COperandCombo*>(p.GetDlgItem(int(IDC_AS_KIND[0])));
        EXPECT_NE(combo, nullptr);
        // EXPECT_NE does not leave the lambda, and ASSERT_NE cannot be used in one that returns
        // int, so a null combo has to be caught here before it is used.
        if (!combo)
            return IDCANCEL;
        // An empty key list types nothing and only brings the focus to the list.
        Type(&p, IDC_AS_KIND[0], {});
        Pick(&p, IDC_AS_KIND[0], 2); // A
        EXPECT_TRUE(combo->AShown());
        Type(&p, IDC_AS_KIND[0], {});
        // This moves the user into the picker itself, which must not count as leaving the list.
        Click(combo->APicker(), IDC_PICK_SECOND);
        EXPECT_TRUE(combo->AShown());
        Type(&p, IDC_AS_KIND[0], {});
        // A real mouse click is needed, because it is the focus change it causes that hides the
        // picker.
        QWidget* edit = Widget(&p, IDC_AS_CONST[1]);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
        vlm::PumpMessages(0);
        EXPECT_FALSE(combo->AShown());
        EXPECT_FALSE(combo->APicker()->IsWindowVisible());

        Pick(&p, IDC_AS_KIND[1], 6); // AQ
        auto* second = dynamic_cast<COperandCombo*>(p.GetDlgItem(int(IDC_AS_KIND[1])));
        Type(&p, IDC_AS_KIND[1], {});
        EXPECT_TRUE(second->ATAQShown());
        Type(&p, IDC_AS_KIND[2], {}); // the focus to the next list
        EXPECT_FALSE(second->ATAQShown());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // The picker's choice made before the focus left stays in the record.
    EXPECT_EQ(view->Program().Params.Record(PT_AS, 1)[1], 0x80);
    EXPECT_EQ(view->Program().Params.Record(PT_AS, 1)[2], 0xE8);
}

} // namespace ladedtest::arithpages
