// The real-time-clock and Modbus pages driven from the coil editor.
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "shell/shelldlg.h"

namespace ladedtest::clockmodbuspage {

namespace {
CCoilDlg* Coil(CDialog* d)
{
    // Gives null when the dialog is not a CCoilDlg. The callers use the result unchecked, which
    // holds because they are registered for IDD_LAD_COIL only.
    return dynamic_cast<CCoilDlg*>(d);
}
CString Text(CWnd* page, UINT id)
{
    CString t;
    // The control must exist on the page, since the pointer from GetDlgItem is used directly.
    page->GetDlgItem(int(id))->GetWindowText(t);
    return t;
}
// Types a text into a field as the user does, key by key.
void SetText(CWnd* page, UINT id, const char* text)
{
    // The result is not checked here; tests look at the field or the record afterwards, because
    // some keys are meant to be refused.
    vlm::TypeDlgItemText(page, id, text);
    vlm::PumpMessages(0);
}
std::vector<int> Bytes(const BYTE* r, int from, int to)
{
    // Both ends are included, so Bytes(r, 2, 7) gives six values. They are widened to int so that
    // a failed comparison prints numbers rather than characters.
    return std::vector<int>(r + from, r + to + 1);
}
} // namespace

// Byte 1 holds the mode in its high half, and the change of mode decides what happens to bytes 2
// to 7. Going from 1 to 4 moves the first weekday from byte 2 to byte 3 and puts 7 in byte 2, so
// 3, 5 becomes 7, 3; going back gives 3, 7. Between 1 and 2 nothing changes. Entering mode 3 sets
// all six bytes to 1, leaving it resets them, and mode 0 clears them.
TEST_F(EditorsTest, ClockModeChangesRewriteTheRecord)
{
    // From mode, bytes 2-7, to mode, bytes 2-7 after the change.
    const struct {
        int from;
        std::vector<int> before;
        int to;
        std::vector<int> after;
    } cases[] = {
        {1, {3, 5, 0x08, 0x30, 0x17, 0x00}, 4, {7, 3, 0x08, 0x30, 0x17, 0x00}},
        {4, {7, 3, 0x08, 0x30, 0x17, 0x00}, 1, {3, 7, 0x08, 0x30, 0x17, 0x00}},
        {2, {3, 5, 0x08, 0x30, 0x17, 0x00}, 3, {1, 1, 1, 1, 1, 1}},
        {3, {0x04, 0x05, 0x02, 0x29, 0x03, 0x01}, 2, {7, 7, 0, 0, 0, 0}},
        {3, {0x04, 0x05, 0x02, 0x29, 0x03, 0x01}, 4, {0, 7, 0, 0, 0, 0}},
        {1, {3, 5, 0x08, 0x30, 0x17, 0x00}, 2, {3, 5, 0x08, 0x30, 0x17, 0x00}},
        {4, {7, 3, 0x08, 0x30, 0x17, 0x45}, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_R, 2);
            // The shift binds tighter than the or, so mode 4 gives 0x45. The 5 in the low half is
            // there to show that a mode change leaves those bits alone.
            r[1] = BYTE(c.from << 4 | 0x05);
            for (int k = 0; k < 6; ++k)
                r[2 + k] = BYTE(c.before[std::size_t(k)]);
        });
        const BYTE* r = view->Program().Params.Record(PT_R, 2);
        // The \x07 escape ends at the R, which is no hex digit, so the literal is the four
        // characters of a cell.
        SetCell(CoilCell(0), "\x07R02");
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            // The entries of this list are in mode order from 0, so the mode number serves as the
            // index.
            Pick(&Coil(d)->m_R, IDC_R_MODE, c.to);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(r[1], BYTE(c.to << 4 | 0x05)) << c.from << "->" << c.to;
        EXPECT_EQ(Bytes(r, 2, 7), c.after) << c.from << "->" << c.to;
    }
}

TEST_F(EditorsTest, ClockWeekdaysAndTimesAsTyped)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_R, 1);
        // Mode 1, where bytes 2 and 3 are the two weekdays.
        r[1] = 0x10;
        r[2] = 7; // Sunday shows the first entry
        r[3] = 5;
    });
    const BYTE* r = view->Program().Params.Record(PT_R, 1);
    SetCell(CoilCell(0), "\x07R01");
    CString shownFirst;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CRtcPage& p = Coil(d)->m_R;
        shownFirst = ListText(&p, IDC_R_WEEKDAY1);
        // The stored 7 is shown as entry 0. The second list below tests the way back, where
        // picking entry 0 must store 7 and not 0.
        EXPECT_EQ(dynamic_cast<CComboBox*>(p.GetDlgItem(int(IDC_R_WEEKDAY1)))->GetCurSel(), 0);
        Pick(&p, IDC_R_WEEKDAY2, 0); // the first entry stores 7
        SetText(&p, IDC_R_B4, "08");
        SetText(&p, IDC_R_B5, "30");
        SetText(&p, IDC_R_B6, "17");
        SetText(&p, IDC_R_B7, "5"); // padded to 05
        Save(d, "ladder-editors-clock.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(shownFirst, LoadText(IDS_LAD_WEEKDAY_0));
    // Digits are stored as typed, two to a byte: "30" becomes 0x30, not 30. Byte 2 keeps its 7
    // because the first weekday was not touched.
    EXPECT_EQ(Bytes(r, 2, 7), (std::vector<int>{7, 7, 0x08, 0x30, 0x17, 0x05}));

    // Mode 4: the weekday list stores byte 3, the second field byte 7.
    ShowChangedProgram(*view, [](CLadderProgram& prog) { prog.Params.Record(PT_R, 1)[1] = 0x40; });
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CRtcPage& p = Coil(d)->m_R;
        // Mode 4 has a single weekday, so the second list is hidden.
        EXPECT_FALSE(p.GetDlgItem(int(IDC_R_WEEKDAY2))->IsWindowVisible());
        Pick(&p, IDC_R_WEEKDAY1, 3);
        SetText(&p, IDC_R_SECOND, "42");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    // The same list control wrote byte 2 in mode 1; in mode 4 its choice goes to byte 3.
    EXPECT_EQ(r[3], 3);
    EXPECT_EQ(r[7], 0x42);
}

TEST_F(EditorsTest, ClockCheckRefusesBadDatesAndTimes)
{
    // Mode, the texts typed into the fields, the message, the field focused.
    // A key past a field's range is refused as it is typed (24 hours give 2,
    // 60 minutes 6, month 13 gives 1, day 32 gives 3), so only a day the month
    // does not have and a half-typed field reach OK's check.
    const CString badDate = LoadText(61514);
    // An empty message means that OK is accepted at once; focus is then 0 and is not compared.
    struct Case {
        int mode;
        std::vector<std::pair<UINT, const char*>> typed;
        CString message;
        UINT focus;
    };
    // In 2004 February 29 exists and passes, in 2005 it is refused, as are February 30 and April
    // 31. Month 13 and day 32 shrink to 1 and 3 while being typed and pass, whereas month 00 can
    // be typed and is stopped by OK. In the time modes an emptied hour is refused, but 24 and 60
    // shrink to 2 and 6. The last case shows that the second time may be earlier than the first.
    const Case cases[] = {
        {3,
         {{IDC_R_YEAR_ON, "04"},
          {IDC_R_B4, "02"},
          {IDC_R_B5, "29"},
          {IDC_R_YEAR_OFF, "04"},
          {IDC_R_B6, "03"},
          {IDC_R_B7, "01"}},
         "",
         0},
        {3,
         {{IDC_R_YEAR_ON, "05"},
          {IDC_R_B4, "02"},
          {IDC_R_B5, "29"},
          {IDC_R_YEAR_OFF, "05"},
          {IDC_R_B6, "03"},
          {IDC_R_B7, "01"}},
         badDate,
         IDC_R_B5},
        {3,
         {{IDC_R_YEAR_ON, "05"},
          {IDC_R_B4, "01"},
          {IDC_R_B5, "10"},
          {IDC_R_YEAR_OFF, "05"},
          {IDC_R_B6, "13"},
          {IDC_R_B7, "32"}},
         "",
         0},
        {3,
         {{IDC_R_YEAR_ON, "05"},
          {IDC_R_B4, "01"},
          {IDC_R_B5, "10"},
          {IDC_R_YEAR_OFF, "05"},
          {IDC_R_B6, "02"},
          {IDC_R_B7, "30"}},
         badDate,
         IDC_R_B7},
        {3,
         {{IDC_R_YEAR_ON, "05"},
          {IDC_R_B4, "01"},
          {IDC_R_B5, "10"},
          {IDC_R_YEAR_OFF, "05"},
          {IDC_R_B6, "00"},
          {IDC_R_B7, "30"}},
         "Please enter a number between 01 and 12.",
         IDC_R_B6},
        {3,
         {{IDC_R_YEAR_ON, "05"},
          {IDC_R_B4, "04"},
          {IDC_R_B5, "31"},
          {IDC_R_YEAR_OFF, "05"},
          {IDC_R_B6, "05"},
          {IDC_R_B7, "31"}},
         badDate,
         IDC_R_B5},
        {1, {{IDC_R_B4, "24"}, {IDC_R_B5, "00"}, {IDC_R_B6, "17"}, {IDC_R_B7, "00"}}, "", 0},
        {1,
         {{IDC_R_B4, ""}, {IDC_R_B5, "00"}, {IDC_R_B6, "17"}, {IDC_R_B7, "60"}},
         "Please enter a number between 00 and 23.",
         IDC_R_B4},
        {2, {{IDC_R_B4, "08"}, {IDC_R_B5, "00"}, {IDC_R_B6, "17"}, {IDC_R_B7, "60"}}, "", 0},
        {1, {{IDC_R_B4, "23"}, {IDC_R_B5, "59"}, {IDC_R_B6, "00"}, {IDC_R_B7, "00"}}, "", 0},
    };
    for (const Case& c : cases) {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_R, 1);
            // Only bytes 1 to 3 are set again for each case. Bytes 4 to 7 may still hold values
            // from an earlier case, so every case types all four of those fields itself.
            r[1] = BYTE(c.mode << 4);
            r[2] = 1;
            r[3] = 5;
        });
        SetCell(CoilCell(0), "\x07R01");
        // Messages and round counts would otherwise add up over the cases, and both are compared
        // per case below.
        messages.clear();
        rounds.clear();
        UINT focused = 0;
        // A refused OK brings the dialog back with a higher round. Round 0 types and presses OK; a
        // later round notes which field got the focus and cancels, or the dialog would never end.
        drive[IDD_LAD_COIL] = [&](CDialog* d, int round) -> int {
            CRtcPage& p = Coil(d)->m_R;
            if (round == 0) {
                for (const auto& t : c.typed)
                    SetText(&p, t.first, t.second);
                return IDOK;
            }
            // With no focused window the value stays 0, which then fails the comparison with the
            // expected field.
            if (CWnd* f = CWnd::GetFocus())
                focused = UINT(f->GetDlgCtrlID());
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        if (!c.message.IsEmpty()) {
            // This one must be an ASSERT, because messages[0] is read next.
            ASSERT_EQ(messages.size(), 1u) << c.mode << " " << c.focus;
            EXPECT_EQ(messages[0], c.message);
            EXPECT_EQ(focused, c.focus);
        } else {
            EXPECT_TRUE(messages.empty()) << c.mode;
            // One round means that the first OK closed the dialog.
            EXPECT_EQ(rounds[IDD_LAD_COIL], 1);
        }
    }
}

// Unlike month 00, which OK refuses with a message, a day typed as 00 in mode 3 is accepted and
// turned into 01. Both day fields, bytes 5 and 7, are covered.
TEST_F(EditorsTest, ClockDayZeroOfTheDateModeIsStoredAsOne)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_R, 1);
        r[1] = 0x30;
        // Starts from valid dates, so that the two days are the only fields out of range.
        for (int k = 2; k <= 7; ++k)
            r[k] = 1;
    });
    const BYTE* r = view->Program().Params.Record(PT_R, 1);
    SetCell(CoilCell(0), "\x07R01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        SetText(&Coil(d)->m_R, IDC_R_B5, "00");
        SetText(&Coil(d)->m_R, IDC_R_B7, "00");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[5], 0x01);
    EXPECT_EQ(r[7], 0x01);
}

TEST_F(EditorsTest, ClockWhileSimulatingShowsTheRelayClockAndLocks)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_R, 1);
        // In mode 3 the page shows the relay clock as a date, year.month.day, with two digits
        // each.
        r[1] = 0x30;
        for (int k = 2; k <= 7; ++k)
            r[k] = 0x02;
    });
    // Copies the first 400 bytes of the R table, so that a write to a neighbouring record is
    // noticed as well as one to R01.
    const std::vector<BYTE> before(view->Program().Params.R, view->Program().Params.R + 400);
    LadderClock clock = view->RelayClock();
    // The relay date differs from the stored 02 values, so the text checked below must come from
    // the clock and not from the record.
    clock.Year = 26;
    clock.Month = 12;
    clock.Day = 9;
    view->SetRelayClock(clock);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07R01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CRtcPage& p = Coil(d)->m_R;
        EXPECT_EQ(Text(&p, IDC_R_CLOCK), CString("26.12.09"));
        for (UINT id : {IDC_PAGE_NUMBER, IDC_R_MODE, IDC_R_YEAR_ON, IDC_R_YEAR_OFF, IDC_R_B4, IDC_R_B5, IDC_R_B6, IDC_R_B7, IDC_R_SECOND})
            EXPECT_FALSE(p.GetDlgItem(int(id))->IsWindowEnabled()) << id;
        // The comment is the one field that stays editable while the rest of the page is locked.
        EXPECT_TRUE(p.GetDlgItem(int(IDC_PAGE_COMMENT))->IsWindowEnabled());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_EQ(std::vector<BYTE>(view->Program().Params.R, view->Program().Params.R + 400), before);
}


// Both fields are typed in hex but stored as decimal digits, two to a byte. FFFF is 65535 and
// fills bytes 2 to 4 as 06 55 35; 1234 is 4660 and gives 00 46 60. ID 7F is 127, stored as 01 27
// in bytes 8 and 9, and is the highest ID, so the second key of 80 is refused.
TEST_F(EditorsTest, ModbusAddressAndIdLimits)
{
    // Typed address and ID, bytes 2-4 and 8-9 after OK, texts shown again.
    const struct {
        const char* address;
        std::vector<int> addressBytes;
        const char* id;
        std::vector<int> idBytes;
        const char* shownAddress;
        const char* shownId;
    } cases[] = {
        {"FFFF", {0x06, 0x55, 0x35}, "7F", {0x01, 0x27}, "FFFF", "7F"},
        {"0000", {0x00, 0x00, 0x00}, "00", {0x00, 0x00}, "0000", "00"},
        {"1234", {0x00, 0x46, 0x60}, "80", {0x00, 0x08}, "1234", "8"}, // the 0 of 80 is refused: ID 8
    };
    for (const auto& c : cases) {
        // Each case starts again from address 1 and ID 12. No case expects either value, so the
        // bytes found afterwards must come from the typing.
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_MU, 3);
            r[1] = 0x10;
            r[2] = 0;
            r[3] = 0;
            r[4] = 1;
            r[6] = 1;
            r[8] = 0;
            r[9] = 0x12; // ID 12
        });
        const BYTE* r = view->Program().Params.Record(PT_MU, 3);
        SetCell(CoilCell(0), "MU03");
        CString shownAddress, shownId;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CMUPage& p = Coil(d)->m_MU;
            SetText(&p, IDC_MU_ADDRESS, c.address);
            SetText(&p, IDC_MU_ID, c.id);
            // Read before OK, while the controls still exist, to see what the field kept of the
            // typed keys.
            shownAddress = Text(&p, IDC_MU_ADDRESS);
            shownId = Text(&p, IDC_MU_ID);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(Bytes(r, 2, 4), c.addressBytes) << c.address;
        EXPECT_EQ(Bytes(r, 8, 9), c.idBytes) << c.id;
        EXPECT_EQ(shownAddress, CString(c.shownAddress));
        EXPECT_EQ(shownId, CString(c.shownId));
    }
}

TEST_F(EditorsTest, ModbusAddressFormsAndRegisterLists)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_MU, 1);
        r[1] = 0x10;
        // The digits 01 23 45 are the decimal address 12345, which the page shows in hex as 3039.
        r[2] = 0x01;
        r[3] = 0x23;
        r[4] = 0x45;
        r[6] = 2;
    });
    const BYTE* r = view->Program().Params.Record(PT_MU, 1);
    SetCell(CoilCell(0), "MU01");
    CString registerText, dataText, explanation;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMUPage& p = Coil(d)->m_MU;
        EXPECT_EQ(Text(&p, IDC_MU_ADDRESS), CString("3039")); // 12345
        // Switching to registers locks the address field and starts the register list at 01,
        // whatever the constant was.
        Click(&p, IDC_MU_REGISTERS);
        registerText = ListText(&p, IDC_MU_ADDRESS_DR);
        EXPECT_FALSE(p.GetDlgItem(int(IDC_MU_ADDRESS))->IsWindowEnabled());
        // The two keys together select register EF; a list entry is reached by typing its name.
        Type(&p, IDC_MU_ADDRESS_DR, {Qt::Key_E, Qt::Key_F});
        Type(&p, IDC_MU_DATA_DR, {Qt::Key_F, Qt::Key_0});
        dataText = ListText(&p, IDC_MU_DATA_DR);
        explanation = Text(&p, IDC_MU_TEXT2);
        Save(d, "ladder-editors-modbus.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(registerText, CString("01"));
    EXPECT_EQ(dataText, CString("F0"));
    // 80 in byte 2 marks the address as a register and byte 3 holds its number in hex, unlike the
    // decimal digits of a constant. The data register goes into byte 6 in the same way.
    EXPECT_EQ(Bytes(r, 2, 4), (std::vector<int>{0x80, 0xEF, 0x00}));
    EXPECT_EQ(r[6], 0xF0);
    CString expected;
    // The explanation on the page has to name both registers, first the address and then the data.
    expected.Format(LoadText(61758), 0xEF, 0xF0);
    EXPECT_EQ(explanation, expected);

    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMUPage& p = Coil(d)->m_MU;
        // Going back to a constant does not bring 12345 back: the address starts again at 1,
        // stored as 00 00 01.
        Click(&p, IDC_MU_CONSTANT);
        Pick(&p, IDC_MU_MODE, 4);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(Bytes(r, 2, 4), (std::vector<int>{0x00, 0x00, 0x01}));
    // This list starts at mode 1, so entry 4 is mode 5. The clock page's list starts at mode 0
    // instead.
    EXPECT_EQ(r[1] >> 4, 5);
}

TEST_F(EditorsTest, ModbusWhileMonitoringShowsCurrentValues)
{
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        BYTE* r = prog.Params.Record(PT_MU, 2);
        r[1] = 0x10;
        r[4] = 1;
        r[6] = 1;
    });
    const std::vector<BYTE> before(view->Program().Params.MU, view->Program().Params.MU + 200);
    LadderLiveValues table = view->LiveValues();
    // For block 2, index 0 is the live ID and index 1 the live address. Both are shown in hex, and
    // BEEF cannot be mistaken for the stored address 1.
    table.MU[2][0] = 0x21;
    table.MU[2][1] = 0xBEEF;
    view->SetLiveValues(table);
    // Online mode, not simulation, is what makes the page show live values here, and it locks the
    // fields in the same way.
    view->SetOnlineMode(1);
    SetCell(CoilCell(0), "MU02");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMUPage& p = Coil(d)->m_MU;
        EXPECT_EQ(Text(&p, IDC_MU_ADDRESS), CString("BEEF"));
        EXPECT_EQ(Text(&p, IDC_MU_ID), CString("21"));
        for (UINT id : {IDC_PAGE_NUMBER, IDC_MU_MODE, IDC_MU_ID, IDC_MU_ADDRESS, IDC_MU_ADDRESS_DR, IDC_MU_DATA_DR, IDC_MU_CONSTANT, IDC_MU_REGISTERS})
            EXPECT_FALSE(p.GetDlgItem(int(id))->IsWindowEnabled()) << id;
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetOnlineMode(0);
    // Live values are for display only, so pressing OK must leave the first 200 bytes of the MU
    // table as they were.
    EXPECT_EQ(std::vector<BYTE>(view->Program().Params.MU, view->Program().Params.MU + 200), before);
}

} // namespace ladedtest::clockmodbuspage
