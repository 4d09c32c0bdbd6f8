// The real-time-clock and Modbus pages driven from the coil editor.
#include "tests/ladder-editors/editors_fixture.h"
#include "shell/shelldlg.h"

namespace ladedtest::clockmodbuspage {

namespace {
CCoilDlg* Coil(CDialog* d)
{
    return dynamic_cast<CCoilDlg*>(d);
}
CString Text(CWnd* page, UINT id)
{
    CString t;
    page->GetDlgItem(int(id))->GetWindowText(t);
    return t;
}
void SetText(CWnd* page, UINT id, const char* text)
{
    page->GetDlgItem(int(id))->SetWindowText(text);
    vlm::PumpMessages(0);
}
std::vector<int> Bytes(const BYTE* r, int from, int to)
{
    return std::vector<int>(r + from, r + to + 1);
}
constexpr UINT kRMode = 1019, kWeekday1 = 1025, kWeekday2 = 1034, kYearOn = 1056, kYearOff = 1045;
constexpr UINT kB4 = 1048, kB5 = 1049, kB6 = 1050, kB7 = 1051, kSecond = 1052, kClock = 1008;
} // namespace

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
        BYTE* r = view->Params.Record(PT_R, 2);
        r[1] = BYTE(c.from << 4 | 0x05);
        for (int k = 0; k < 6; ++k)
            r[2 + k] = BYTE(c.before[std::size_t(k)]);
        SetCell(CoilCell(0), "\x07R02");
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            Pick(&Coil(d)->m_R, kRMode, c.to);
            return IDOK;
        };
        view->EditCoilCell(CoilCell(0));
        EXPECT_EQ(r[1], BYTE(c.to << 4 | 0x05)) << c.from << "->" << c.to;
        EXPECT_EQ(Bytes(r, 2, 7), c.after) << c.from << "->" << c.to;
    }
}

TEST_F(EditorsTest, ClockWeekdaysAndTimesAsTyped)
{
    BYTE* r = view->Params.Record(PT_R, 1);
    r[1] = 0x10;
    r[2] = 7; // Sunday shows the first entry
    r[3] = 5;
    SetCell(CoilCell(0), "\x07R01");
    CString shownFirst;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CRtcPage& p = Coil(d)->m_R;
        shownFirst = ListText(&p, kWeekday1);
        EXPECT_EQ(dynamic_cast<CComboBox*>(p.GetDlgItem(int(kWeekday1)))->GetCurSel(), 0);
        Pick(&p, kWeekday2, 0); // the first entry stores 7
        SetText(&p, kB4, "08");
        SetText(&p, kB5, "30");
        SetText(&p, kB6, "17");
        SetText(&p, kB7, "5"); // padded to 05
        Save(d, "ladder-editors-clock.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(shownFirst, LoadText(IDS_LAD_WEEKDAY_0));
    EXPECT_EQ(Bytes(r, 2, 7), (std::vector<int>{7, 7, 0x08, 0x30, 0x17, 0x05}));

    // Mode 4: the weekday list stores byte 3, the second field byte 7.
    r[1] = 0x40;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CRtcPage& p = Coil(d)->m_R;
        EXPECT_FALSE(p.GetDlgItem(int(kWeekday2))->IsWindowVisible());
        Pick(&p, kWeekday1, 3);
        SetText(&p, kSecond, "42");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[3], 3);
    EXPECT_EQ(r[7], 0x42);
}

TEST_F(EditorsTest, ClockCheckRefusesBadDatesAndTimes)
{
    // Mode, the texts typed into the fields, the message, the field focused.
    struct Case {
        int mode;
        std::vector<std::pair<UINT, const char*>> typed;
        UINT message, focus;
    };
    const Case cases[] = {
        {3, {{kYearOn, "04"}, {kB4, "02"}, {kB5, "29"}, {kYearOff, "04"}, {kB6, "03"}, {kB7, "01"}}, 0, 0},
        {3, {{kYearOn, "05"}, {kB4, "02"}, {kB5, "29"}, {kYearOff, "05"}, {kB6, "03"}, {kB7, "01"}}, 61514, kB5},
        {3, {{kYearOn, "05"}, {kB4, "01"}, {kB5, "10"}, {kYearOff, "05"}, {kB6, "13"}, {kB7, "32"}}, 61514, kB7},
        {3, {{kYearOn, "05"}, {kB4, "01"}, {kB5, "10"}, {kYearOff, "05"}, {kB6, "13"}, {kB7, "30"}}, 61514, kB6},
        {3, {{kYearOn, "05"}, {kB4, "04"}, {kB5, "31"}, {kYearOff, "05"}, {kB6, "05"}, {kB7, "31"}}, 61514, kB5},
        {1, {{kB4, "24"}, {kB5, "00"}, {kB6, "17"}, {kB7, "00"}}, 61515, kB4},
        {1, {{kB4, "24"}, {kB5, "00"}, {kB6, "17"}, {kB7, "60"}}, 61515, kB4},
        {2, {{kB4, "08"}, {kB5, "00"}, {kB6, "17"}, {kB7, "60"}}, 61515, kB7},
        {1, {{kB4, "23"}, {kB5, "59"}, {kB6, "00"}, {kB7, "00"}}, 0, 0},
    };
    for (const Case& c : cases) {
        BYTE* r = view->Params.Record(PT_R, 1);
        r[1] = BYTE(c.mode << 4);
        r[2] = 1;
        r[3] = 5;
        SetCell(CoilCell(0), "\x07R01");
        messages.clear();
        rounds.clear();
        UINT focused = 0;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int round) -> int {
            CRtcPage& p = Coil(d)->m_R;
            if (round == 0) {
                for (const auto& t : c.typed)
                    SetText(&p, t.first, t.second);
                return IDOK;
            }
            if (CWnd* f = CWnd::GetFocus())
                focused = UINT(f->GetDlgCtrlID());
            return IDCANCEL;
        };
        view->EditCoilCell(CoilCell(0));
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.mode << " " << c.focus;
            EXPECT_EQ(messages[0], LoadText(c.message));
            EXPECT_EQ(focused, c.focus);
        } else {
            EXPECT_TRUE(messages.empty()) << c.mode;
            EXPECT_EQ(rounds[IDD_LAD_COIL], 1);
        }
    }
}

TEST_F(EditorsTest, ClockDayZeroOfTheDateModeIsStoredAsOne)
{
    BYTE* r = view->Params.Record(PT_R, 1);
    r[1] = 0x30;
    for (int k = 2; k <= 7; ++k)
        r[k] = 1;
    SetCell(CoilCell(0), "\x07R01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        SetText(&Coil(d)->m_R, kB5, "00");
        SetText(&Coil(d)->m_R, kB7, "00");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(r[5], 0x01);
    EXPECT_EQ(r[7], 0x01);
}

TEST_F(EditorsTest, ClockWhileSimulatingShowsTheRelayClockAndLocks)
{
    BYTE* r = view->Params.Record(PT_R, 1);
    r[1] = 0x30;
    for (int k = 2; k <= 7; ++k)
        r[k] = 0x02;
    const std::vector<BYTE> before(view->Params.R, view->Params.R + 400);
    LadderClock clock = view->RelayClock();
    clock.Year = 26;
    clock.Month = 12;
    clock.Day = 9;
    view->SetRelayClock(clock);
    view->SetSimulationRunning(1);
    SetCell(CoilCell(0), "\x07R01");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CRtcPage& p = Coil(d)->m_R;
        EXPECT_EQ(Text(&p, kClock), CString("26.12.09"));
        for (UINT id : {1013u, kRMode, kYearOn, kYearOff, kB4, kB5, kB6, kB7, kSecond})
            EXPECT_FALSE(p.GetDlgItem(int(id))->IsWindowEnabled()) << id;
        EXPECT_TRUE(p.GetDlgItem(1319)->IsWindowEnabled());
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetSimulationRunning(0);
    EXPECT_EQ(std::vector<BYTE>(view->Params.R, view->Params.R + 400), before);
}

namespace {
constexpr UINT kMuMode = 1019, kConstant = 1299, kRegisters = 1298, kAddress = 1009, kAddressDr = 1300, kDataDr = 1289,
               kId = 1296, kText2 = 1309;
} // namespace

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
        {"1234", {0x00, 0x46, 0x60}, "80", {0x00, 0x12}, "1234", "0C"}, // 80 puts ID 12 (0C) back
    };
    for (const auto& c : cases) {
        BYTE* r = view->Params.Record(PT_MU, 3);
        r[1] = 0x10;
        r[2] = 0;
        r[3] = 0;
        r[4] = 1;
        r[6] = 1;
        r[8] = 0;
        r[9] = 0x12; // ID 12
        SetCell(CoilCell(0), "MU03");
        CString shownAddress, shownId;
        drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
            CMUPage& p = Coil(d)->m_MU;
            SetText(&p, kAddress, c.address);
            SetText(&p, kId, c.id);
            shownAddress = Text(&p, kAddress);
            shownId = Text(&p, kId);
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
    BYTE* r = view->Params.Record(PT_MU, 1);
    r[1] = 0x10;
    r[2] = 0x01;
    r[3] = 0x23;
    r[4] = 0x45;
    r[6] = 2;
    SetCell(CoilCell(0), "MU01");
    CString registerText, dataText, explanation;
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMUPage& p = Coil(d)->m_MU;
        EXPECT_EQ(Text(&p, kAddress), CString("3039")); // 12345
        Click(&p, kRegisters);
        registerText = ListText(&p, kAddressDr);
        EXPECT_FALSE(p.GetDlgItem(int(kAddress))->IsWindowEnabled());
        Type(&p, kAddressDr, {Qt::Key_E, Qt::Key_F});
        Type(&p, kDataDr, {Qt::Key_F, Qt::Key_0});
        dataText = ListText(&p, kDataDr);
        explanation = Text(&p, kText2);
        Save(d, "ladder-editors-modbus.png");
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(registerText, CString("01"));
    EXPECT_EQ(dataText, CString("F0"));
    EXPECT_EQ(Bytes(r, 2, 4), (std::vector<int>{0x80, 0xEF, 0x00}));
    EXPECT_EQ(r[6], 0xF0);
    CString expected;
    expected.Format(LoadText(61758), 0xEF, 0xF0);
    EXPECT_EQ(explanation, expected);

    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMUPage& p = Coil(d)->m_MU;
        Click(&p, kConstant);
        Pick(&p, kMuMode, 4);
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    EXPECT_EQ(Bytes(r, 2, 4), (std::vector<int>{0x00, 0x00, 0x01}));
    EXPECT_EQ(r[1] >> 4, 5);
}

TEST_F(EditorsTest, ModbusWhileMonitoringShowsCurrentValues)
{
    BYTE* r = view->Params.Record(PT_MU, 2);
    r[1] = 0x10;
    r[4] = 1;
    r[6] = 1;
    const std::vector<BYTE> before(view->Params.MU, view->Params.MU + 200);
    LadderLiveValues table = view->LiveValues();
    table.MU[2][0] = 0x21;
    table.MU[2][1] = 0xBEEF;
    view->SetLiveValues(table);
    view->SetOnlineMode(1);
    SetCell(CoilCell(0), "MU02");
    drive[IDD_LAD_COIL] = [&](CDialog* d, int) -> int {
        CMUPage& p = Coil(d)->m_MU;
        EXPECT_EQ(Text(&p, kAddress), CString("BEEF"));
        EXPECT_EQ(Text(&p, kId), CString("21"));
        for (UINT id : {1013u, kMuMode, kId, kAddress, kAddressDr, kDataDr, kConstant, kRegisters})
            EXPECT_FALSE(p.GetDlgItem(int(id))->IsWindowEnabled()) << id;
        return IDOK;
    };
    view->EditCoilCell(CoilCell(0));
    view->SetOnlineMode(0);
    EXPECT_EQ(std::vector<BYTE>(view->Params.MU, view->Params.MU + 200), before);
}

} // namespace ladedtest::clockmodbuspage
