// The coil and function-block editor opened on coil cells of the ladder view.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"

namespace ladedtest::coildlg {

namespace {
// Drives the coil editor as a user would and checks what it shows and what it leaves in the view's
// program. Each test puts text into a ladder cell, registers a handler in drive under a dialog's
// id, then opens the editor on that cell. The handler runs while the dialog is open, acts on its
// tabs and pages, and returns the button to press. Results are carried out of the handler in
// captured locals or read afterwards from the cell text, the parameter records and the collected
// messages. Handler, cell and program must therefore be set up before the edit call.
CCoilDlg* Coil(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d);
}
} // namespace

// The rows pin both the labels and their order, since other tests select tabs by position. Code
// 0x20 adds L alone, 0x24 adds P and L, and with variant 0 also MU. The blank tab comes last in
// every row.
TEST_F(EditorsTest, TabSetsFollowTheModel)
{
    struct Case {
        int code, variant;
        std::vector<std::string> tabs;
    } cases[] = {
        {0x00, 1, {"Q", "Y", "M", "T", "C", "R", "G", "H", "' '"}},
        {0x24, 1, {"Q", "Y", "M", "T", "C", "R", "G", "H", "P", "L", "' '"}},
        {0x20, 1, {"Q", "Y", "M", "T", "C", "R", "G", "H", "L", "' '"}},
        {0x00, 0, {"Q", "Y", "M", "N", "T", "C", "R", "G", "H", "AS", "MD", "PI", "MX", "AR", "DR", "SHIFT", "' '"}},
        {0x24, 0, {"Q", "Y", "M", "N", "T", "C", "R", "G", "H", "P", "L", "MU", "AS", "MD", "PI", "MX", "AR", "DR", "SHIFT", "' '"}},
    };
    for (const Case& c : cases) {
        Model(c.code, c.variant);
        SetCell(CoilCell(0), "\x07Q01");
        std::vector<std::string> seen;
        // The labels are copied out while the dialog is open, and Cancel leaves the cell as it was
        // set.
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            seen = TabLabels(Coil(d)->m_Tab);
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(seen, c.tabs) << "code " << c.code << " variant " << c.variant;
    }
}

// Position 8 follows the eight tabs Q to H. On this model that is L, because P is missing, so a
// position must be translated through the tabs present and not through a fixed list of kinds. Both
// the stored kind and the visible page have to follow.
TEST_F(EditorsTest, LTabOnSmallModelWithoutPShowsTheDataLinkPage)
{
    Model(0x20, 1);
    SetCell(CoilCell(0), "\x07Q01");
    int shownKind = -1;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        SelectTab(Coil(d)->m_Tab, 8); // "L"
        shownKind = Coil(d)->m_nKind;
        EXPECT_TRUE(Coil(d)->m_L.IsWindowVisible());
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(shownKind, int(LK_L));
}

// Two keys typed in a row are joined into one hex number if the list holds it; otherwise the last
// key counts by itself. With variant 1 the M list holds 0F but not 1F, so 1 then F ends on 0F, and
// 2 then 0 ends on the first entry, 01.
TEST_F(EditorsTest, HexTypingIntoTheNumberList)
{
    struct Case {
        const char* cell;
        int variant;
        std::vector<Qt::Key> keys;
        const char* expected;
    } cases[] = {
        {"\x07M01", 0, {Qt::Key_1, Qt::Key_2}, "12"},
        {"\x07M01", 0, {Qt::Key_4, Qt::Key_5}, "05"}, // 0x45 is beyond 3F: the second key alone
        {"\x07Q03", 0, {Qt::Key_1, Qt::Key_0}, "01"}, // 0x10 is beyond 08; '0' is the first entry
        {"\x07Q03", 0, {Qt::Key_9}, "03"},            // no ninth output: unchanged
        {"\x07M01", 1, {Qt::Key_1, Qt::Key_F}, "0F"},
        {"\x07M01", 1, {Qt::Key_2, Qt::Key_0}, "01"},
        {"\x07Y01", 0, {Qt::Key_B}, "0B"},
        {"\x07T01", 0, {Qt::Key_1, Qt::Key_F}, "1F"},
    };
    for (const Case& c : cases) {
        Model(0x24, c.variant);
        SetCell(CoilCell(0), c.cell);
        CString shown;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CElementPage* page = Coil(d)->PageOf(Coil(d)->m_nKind);
            std::vector<Qt::Key> keys = c.keys;
            QWidget* w = Widget(page, IDC_PAGE_NUMBER);
            w->setFocus();
            for (Qt::Key k : keys) {
                QTest::keyClick(w, k);
                // Lets each key take effect before the next one arrives, as with a user's typing.
                vlm::PumpMessages(0);
            }
            auto* combo = qobject_cast<QComboBox*>(w);
            combo->hidePopup();
            shown = ListText(page, IDC_PAGE_NUMBER);
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(std::string(shown.GetString()), c.expected) << c.cell << " keys " << c.keys.size();
    }
}

// The chosen mode is stored as the first byte of the cell, in front of the operand's three
// characters. The opening radio is checked too, so the code is tested in both directions: read
// from the cell and written back.
TEST_F(EditorsTest, CoilModesGiveTheirFunctionCodes)
{
    // The radio the user clicks and the first character written.
    const struct {
        UINT radio;
        BYTE code;
    } cases[] = {{IDC_MODE_NORMAL, 0x07}, {IDC_MODE_SET, 0xE2}, {IDC_MODE_RESET, 0xE3}, {IDC_MODE_TOGGLE, 0x50}};
    for (const auto& c : cases) {
        // Every round starts from a reset coil, so the radio found on opening must be Reset
        // whatever the round before has written.
        SetCell(CoilCell(0), "\xE3Q02");
        int opened = 0;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CElementPage* page = Coil(d)->PageOf(LK_Q);
            opened = dynamic_cast<CDialog*>(page)->GetCheckedRadioButton(IDC_MODE_NORMAL, IDC_MODE_TOGGLE);
            Click(page, c.radio);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(opened, int(IDC_MODE_RESET));
        // The expected text is built from a one-character string because the codes above 0x7F have
        // to be compared as plain chars, followed by the unchanged operand.
        EXPECT_EQ(CellText(CoilCell(0)), std::string(1, char(c.code)) + "Q02");
    }
}

// Goes through the reasons for which OK is refused: a number already used, a timer pair covering
// it, a shared counter input and a used function-block number. Each part clears messages and
// rounds first, so that one message means one refusal and the handler sees round 0 again.
TEST_F(EditorsTest, DuplicateOverlapAndCounterInputAreRefused)
{
    // T07 in row 1; the cell in row 0 is T05 changed to T07.
    SetCell(CoilCell(1), "\x07T07");
    SetCell(CoilCell(0), "\x07T05");
    // A round above 0 means that OK was refused and the dialog is still open. Cancel then ends it,
    // so the cell must keep its old text.
    auto changeTo07 = [&](CDialog* d, int round) -> int {
        if (round > 0)
            return IDCANCEL;
        Type(Coil(d)->PageOf(LK_T), IDC_PAGE_NUMBER, {Qt::Key_0, Qt::Key_7});
        return IDOK;
    };
    drive[IDD_LAD_COIL] = changeTo07;
    const std::string before = CellText(CoilCell(0));
    view->EditCoilCell(CoilCell(0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(std::string(messages[0].GetString()).find("T07"), std::string::npos) << messages[0].GetString();
    EXPECT_EQ(CellText(CoilCell(0)), before);

    // A timer pair on T06 elsewhere occupies T07 too.
    messages.clear();
    rounds.clear();
    // The row 0 cell is still T05 here, since the refused change was cancelled. The same handler
    // tries 07 again, and the pair starting at 06 covers 06 and 07.
    SetCell(CoilCell(1), "PT06");
    view->EditCoilCell(CoilCell(0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(std::string(messages[0].GetString()).find("T07"), std::string::npos);

    // OK without a change: the same number elsewhere raises no duplicate
    // message (a timer would still meet the overlap check).
    messages.clear();
    rounds.clear();
    SetCell(CoilCell(0), "\x07G05");
    SetCell(CoilCell(1), "\x07G05");
    drive[IDD_LAD_COIL] = [](CDialog*, int) -> int { return IDOK; };
    view->EditCoilCell(CoilCell(0));
    EXPECT_TRUE(messages.empty());

    // Two high-speed counters on input 2.
    messages.clear();
    rounds.clear();
    // The literal is split because C is a hex digit: written in one piece, the escape would go on
    // through C01 instead of ending after 07.
    SetCell(CoilCell(0), "\x07" "C01");
    SetCell(CoilCell(1), "\x07" "C02");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.Params.Record(PT_C, 1)[1] = 0x72;
        prog.Params.Record(PT_C, 2)[1] = 0x82;
    });
    // Nothing is edited before OK, and the message is still expected. The check on counter inputs
    // thus applies to an unchanged cell as well, unlike the duplicate check above.
    drive[IDD_LAD_COIL] = [](CDialog*, int round) -> int { return round == 0 ? IDOK : IDCANCEL; };
    view->EditCoilCell(CoilCell(0));
    ASSERT_EQ(messages.size(), 1u);
    // This message is compared whole, with the input number 2 put into the loaded text; the other
    // refusals are searched for the operand's name.
    CString inputTwo;
    inputTwo.Format(LoadText(61690).GetString(), 2);
    EXPECT_EQ(messages[0], inputTwo);
    // A number the counter table does not hold is skipped, not read.
    messages.clear();
    rounds.clear();
    // Takes the place of C02 in row 1, so C01 has no real partner left. The handler from the part
    // above is still registered and presses OK in round 0.
    SetCell(CoilCell(1), "\x07" "CFF");
    view->EditCoilCell(CoilCell(0));
    EXPECT_TRUE(messages.empty());

    // Function-block numbers: AS03 used elsewhere.
    messages.clear();
    rounds.clear();
    SetCell(CoilCell(0), "AS01");
    SetCell(CoilCell(1), "AS03");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int round) -> int {
        if (round > 0)
            return IDCANCEL;
        // A single key is enough: 3 selects entry 03, which the AS block in row 1 already uses.
        Type(Coil(d)->PageOf(LK_AS), IDC_PAGE_NUMBER, {Qt::Key_3});
        qobject_cast<QComboBox*>(Widget(Coil(d)->PageOf(LK_AS), IDC_PAGE_NUMBER))->hidePopup();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(std::string(messages[0].GetString()).find("AS03"), std::string::npos);
}

// Two rules in one test: bit outputs such as Q04 may stand in several rows, and a cell whose
// number the list lacks still opens, with 01 shown.
TEST_F(EditorsTest, BitCoilsMayRepeatAndNumbersOutsideTheListOpenTheFirstRecord)
{
    SetCell(CoilCell(1), "\x07Q04");
    SetCell(CoilCell(0), "\x07Q01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Type(Coil(d)->PageOf(LK_Q), IDC_PAGE_NUMBER, {Qt::Key_4});
        qobject_cast<QComboBox*>(Widget(Coil(d)->PageOf(LK_Q), IDC_PAGE_NUMBER))->hidePopup();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(CellText(CoilCell(0)), "\x07Q04");

    // The numbers fail in different ways: 00 lies below the first entry, ZZ is not hex, 3F is
    // beyond the last output 08, and 40 is not in the MX list.
    for (const char* cell : {"\x07T00", "\x07TZZ", "\x07Q3F", "MX40"}) {
        SetCell(CoilCell(0), cell);
        CString shown;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            shown = ListText(Coil(d)->PageOf(Coil(d)->m_nKind), IDC_PAGE_NUMBER);
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(std::string(shown.GetString()), "01") << cell;
    }
}

// A value chosen or typed on one tab is still there after another tab was
// shown, and OK stores it.
TEST_F(EditorsTest, TabSwitchKeepsUnsavedEdits)
{
    // Record layout as used here: byte 1 is the number of bits, byte 2 the kind of the outputs,
    // byte 3 the first output, bytes 4 and 5 the input and its number.
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* shift = prog.Params.Record(PT_SHIFT, 1);
        shift[1] = 2;
        shift[2] = 'Q';
        shift[3] = 3;
        shift[4] = 'I';
        shift[5] = 1;
    });
    SetCell(CoilCell(0), "\x07S01");
    std::vector<BYTE> afterBack;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CCoilDlg* dlg = Coil(d);
        Pick(&dlg->m_Shift, IDC_SHIFT_KIND, 1); // Y
        // The page's working copy has the same fields one place higher than the record: the kind
        // is at index 3 here and at index 2 in the stored record below.
        EXPECT_EQ(dlg->m_Shift.WorkingCopy()[3], 'Y');
        SelectTab(dlg->m_Tab, 0); // Q
        EXPECT_FALSE(dlg->m_Shift.IsWindowVisible());
        // SHIFT is the last tab but one, in front of the blank tab. Counting from the end keeps
        // this right for models that offer fewer kinds.
        SelectTab(dlg->m_Tab, int(dlg->TabKinds().size()) - 2); // SHIFT
        afterBack = dlg->m_Shift.WorkingCopy();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Stops the test before index 3 is read if the handler has not filled the vector.
    ASSERT_EQ(afterBack.size(), 20u);
    EXPECT_EQ(afterBack[3], 'Y');
    EXPECT_EQ(view->Program().Params.Record(PT_SHIFT, 1)[2], 'Y');
    EXPECT_EQ(CellText(CoilCell(0)), "\x07S01");
}

// The number of bits on offer depends on the kind and on the first output, because the shifted
// outputs must end within the kind's range. The steps build on each other: each starts from the
// state the one before has left on the page.
TEST_F(EditorsTest, ShiftPageRanges)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* shift = prog.Params.Record(PT_SHIFT, 1);
        shift[1] = 4;
        shift[2] = 'Q';
        shift[3] = 1;
        // Here bytes 4 and 5 spell the input Lo instead of a kind and a number. Such an input has
        // no number, which is why the number field is expected to be disabled.
        shift[4] = 'L';
        shift[5] = 'o';
    });
    SetCell(CoilCell(0), "\x07S01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CShiftPage& page = Coil(d)->m_Shift;
        EXPECT_EQ(ListCount(&page, IDC_SHIFT_BITS), 8);
        EXPECT_FALSE(page.GetDlgItem(int(IDC_SHIFT_INPUT_NUMBER))->IsWindowEnabled());
        // Y from 0A: three bits left.
        Pick(&page, IDC_SHIFT_KIND, 1);
        // Y ends at 0C, so 0A, 0B and 0C can be used and the list of bits shrinks to three
        // entries.
        vlm::TypeDlgItemText(&page, IDC_SHIFT_FIRST, "0A");
        Pick(&page, IDC_SHIFT_BITS, 0);
        EXPECT_EQ(ListCount(&page, IDC_SHIFT_BITS), 3);
        // M: the first number goes back to 01, eight bits.
        Pick(&page, IDC_SHIFT_KIND, 2);
        EXPECT_EQ(page.WorkingCopy()[4], 1);
        EXPECT_EQ(ListCount(&page, IDC_SHIFT_BITS), 8);
        // Q with four bits: from 05 they fit, from 07 the count falls back to 1.
        Pick(&page, IDC_SHIFT_KIND, 0);
        // Entry 3 stands for four bits. From 05 they take 05 to 08, just inside the range; from 07
        // they would need 0A, so the count is set back to 1 instead of being cut to the two that
        // fit.
        Pick(&page, IDC_SHIFT_BITS, 3);
        vlm::TypeDlgItemText(&page, IDC_SHIFT_FIRST, "05");
        EXPECT_EQ(page.WorkingCopy()[2], 4);
        vlm::TypeDlgItemText(&page, IDC_SHIFT_FIRST, "07");
        EXPECT_EQ(page.WorkingCopy()[2], 1);
        // A first number beyond Q08 is refused as it is typed: the 9 of 09.
        vlm::TypeDlgItemText(&page, IDC_SHIFT_FIRST, "09");
        CString first;
        page.GetDlgItemText(int(IDC_SHIFT_FIRST), first);
        EXPECT_EQ(std::string(first.GetString()), "0");
        // Puts a complete number back in place of the lone 0, so that OK has a valid first output
        // to store.
        vlm::TypeDlgItemText(&page, IDC_SHIFT_FIRST, "07");
        // The input x05.
        Pick(&page, IDC_SHIFT_INPUT, 13); // 'x'
        EXPECT_TRUE(page.GetDlgItem(int(IDC_SHIFT_INPUT_NUMBER))->IsWindowEnabled());
        vlm::TypeDlgItemText(&page, IDC_SHIFT_INPUT_NUMBER, "05");
        Save(d, "ladder-editors-shift.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    const BYTE* r = view->Program().Params.Record(PT_SHIFT, 1);
    EXPECT_EQ(r[1], 1);
    EXPECT_EQ(r[2], 'Q');
    EXPECT_EQ(r[3], 7);
    EXPECT_EQ(r[4], 'x');
    EXPECT_EQ(r[5], 5);
}

// The page edits its own copy, so a changed kind must reach neither the tables nor the grid when
// the dialog is cancelled, and the document must not count as modified.
TEST_F(EditorsTest, CancelChangesNothing)
{
    SetCell(CoilCell(0), "\x07S01");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Params.Record(PT_SHIFT, 1)[2] = 'Q'; });
    const BlockParamTables tables = view->Program().Params;
    // Copied with an explicit length, so the whole grid is compared even if it holds zero bytes.
    const std::string grid(reinterpret_cast<const char*>(view->Program().LadderTextGrid), LAD_GRID_BYTES);
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Pick(&Coil(d)->m_Shift, IDC_SHIFT_KIND, 2);
        return IDCANCEL;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(std::memcmp(&tables, &view->Program().Params, sizeof tables), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid), LAD_GRID_BYTES), grid);
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

// Two dialogs are nested here: clicking the comment button inside the coil handler opens the
// comment dialog, whose own handler must be registered by then. The text first reaches the page,
// and the program holds it after OK in the coil editor.
TEST_F(EditorsTest, CommentIsStoredOnOkAndShownInTheToolTip)
{
    SetCell(CoilCell(0), "\x07M05");
    drive[IDD_LAD_COMMENT] = [](CDialog* d, int) -> int {
        d->GetDlgItem(int(IDC_COMMENT_TEXT))->SetWindowText("Pump on");
        return IDOK;
    };
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        Click(Coil(d)->PageOf(LK_M), IDC_PAGE_COMMENT);
        EXPECT_EQ(std::string(Coil(d)->m_M.m_strComment.GetString()), "Pump on");
        Save(d, "ladder-editors-coil-m.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // Comments are indexed from 0, so M05 has index 4.
    EXPECT_EQ(std::string(view->Program().GetOperandComment(LK_M, 4).GetString()), "Pump on");
}

// Enter typed into the comment's field presses OK, the dialog's default
// button: the comment is kept, opened from the contact editor and from a
// coil's page alike.
TEST_F(EditorsTest, EnterInTheCommentFieldKeepsTheComment)
{
    struct Case {
        const char* cell;
        bool coil;
        int kind;
        int index;
    };
    const Case cases[] = {{"I01-", false, LK_I, 0}, {"\x07M05", true, LK_M, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const int at = c.coil ? CoilCell(0) : ContactCell(0, 0);
        SetCell(at, c.cell);
        bool ended = false;
        drive[IDD_LAD_COMMENT] = [&](CDialog* d, int) -> int {
            QWidget* field = Widget(d, IDC_COMMENT_TEXT);
            field->setFocus();
            QTest::keyClicks(field, "Pump");
            QTest::keyClick(field, Qt::Key_Return);
            vlm::PumpMessages(0);
            // Enter may have destroyed the window or just hidden it; both count as ended.
            ended = !d->GetWidget() || !d->GetWidget()->isVisible();
            return -2; // no button: Enter has ended it, or it is cancelled
        };
        const UINT editor = c.coil ? IDD_LAD_COIL : IDD_LAD_CONTACT;
        drive[editor] = [&](CDialog* d, int) -> int {
            // The contact editor has the comment button on the dialog itself, the coil editor on
            // the page of the kind. The casts give both branches the common type CWnd.
            Click(c.coil ? static_cast<CWnd*>(Coil(d)->PageOf(c.kind)) : static_cast<CWnd*>(d), IDC_PAGE_COMMENT);
            return IDOK;
        };
        if (c.coil)
            view->EditCoilCell(at);
        else
            view->EditContactCell(at);
        EXPECT_TRUE(ended) << "Enter left the dialog open";
        EXPECT_EQ(std::string(view->Program().GetOperandComment(c.kind, c.index).GetString()), "Pump");
        // The handler refers to locals of this round, so it is removed before they go out of
        // scope.
        drive.erase(editor);
    }
}

// On a blank cell the selected tool decides the tab, and OK writes the first number of that kind.
// If the model lacks the tool's kind, as code 0x00 lacks P, no editor opens and the cell stays
// blank.
TEST_F(EditorsTest, PlacementWithAToolAndModelsWithoutTheKind)
{
    SetCell(CoilCell(0), "    ");
    view->Editing().SetTool(LK_T);
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        EXPECT_EQ(Coil(d)->m_nKind, int(LK_T));
        Save(d, "ladder-editors-coil-t.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(CellText(CoilCell(0)), "\x07T01");

    Model(0x00, 0);
    view->Editing().SetTool(LK_P);
    int opened = 0;
    drive[IDD_LAD_COIL] = [&](CDialog*, int) -> int {
        ++opened;
        // Answers OK, so an editor opened by mistake would show in the count and could also alter
        // the cell.
        return IDOK;
    };
    SetCell(CoilCell(1), "    ");
    view->EditCoilCell(CoilCell(1));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(CellText(CoilCell(1)), "    ");
    view->Editing().SetTool(0);
}

// With no tool set, a blank cell selects the last tab, and OK there writes the four spaces back.
TEST_F(EditorsTest, BlankCellOpensTheBlankTab)
{
    SetCell(CoilCell(0), "    ");
    int tab = -1, tabs = 0;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        tab = Coil(d)->m_Tab.GetCurSel();
        tabs = Coil(d)->m_Tab.GetItemCount();
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(tab, tabs - 1);
    EXPECT_EQ(CellText(CoilCell(0)), "    ");
}

// Every tab of both element editors is in sight at once, with the most tabs
// a model offers (14 contact kinds, 20 coil kinds): no tab lies beyond the
// bar's right edge, where the user would have to scroll to find it.
TEST_F(EditorsTest, EveryTabOfBothEditorsIsInSight)
{
    Model(0x24, 0);
    SetCell(ContactCell(0, 0), "I01-");
    SetCell(CoilCell(0), "\x07Q01");
    struct Seen {
        int tabs = 0, outside = 0, overlapping = 0;
    };
    auto look = [](CTabCtrl& tab, const char* shot) {
        Seen s;
        // Without a tab bar the result keeps 0 tabs, which the expected counts of 14 and 20 then
        // reject.
        auto* bar = tab.GetWidget()->findChild<QTabBar*>();
        if (!bar)
            return s;
        s.tabs = bar->count();
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            // QRect's right edge is the last pixel inside, so a tab ending exactly at the bar's
            // edge has right() equal to width() - 1 and passes.
            if (r.left() < 0 || r.right() >= bar->width())
                ++s.outside;
            // The tab is wide enough for its label and a little room.
            if (r.width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 4)
                ++s.overlapping;
        }
        QImage img = tab.GetParent()->GetWidget()->grab().toImage();
        img.save(QString::fromStdString(testenv::OutputDir() + "/" + shot));
        // The last tab's label is drawn where the tab is: dark text pixels.
        const QImage barShot = bar->grab().toImage();
        // Clipped to the picture, so that the pixel loop does not read outside the image.
        const QRect last = bar->tabRect(bar->count() - 1).intersected(barShot.rect());
        int dark = 0;
        for (int y = last.top(); y <= last.bottom(); ++y)
            for (int x = last.left(); x <= last.right(); ++x)
                if (qGray(barShot.pixel(x, y)) < 100)
                    ++dark;
        // The rectangle may lie inside the bar while the label is not painted there. Fewer than
        // three dark pixels count as a tab out of sight.
        if (dark < 3)
            ++s.outside;
        return s;
    };
    Seen contact, coil;
    drive[IDD_LAD_CONTACT] = [&](CDialog* d, int) -> int {
        contact = look(dynamic_cast<CContactDlg*>(d)->m_Tab, "ladder-editors-contact-tabs.png");
        return IDCANCEL;
    };
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        coil = look(Coil(d)->m_Tab, "ladder-editors-coil-tabs.png");
        return IDCANCEL;
    };
    view->EditContactCell(ContactCell(0, 0));
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(contact.tabs, 14);
    EXPECT_EQ(coil.tabs, 20);
    EXPECT_EQ(contact.outside, 0);
    EXPECT_EQ(coil.outside, 0);
    EXPECT_EQ(contact.overlapping, 0);
    EXPECT_EQ(coil.overlapping, 0);
}

} // namespace ladedtest::coildlg
