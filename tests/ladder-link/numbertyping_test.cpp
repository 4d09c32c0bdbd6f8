// Every number field of the relay dialogs both editors share, typed key by
// key as the user types, from VLMLAD against the fake relay: the field shows
// what was typed or refuses the key and keeps its text, and OK stores what
// the field shows (the relay clock, the station number and fifth "SWM" value,
// an analog channel's gain and offset, the passwords) or refuses a value the
// field cannot hold with a message, the dialog staying open.
#include "tests/ladder-link/ladapp_fixture.h"
#include "tests/harness/typedkeys.h"

#include "link/linkglobals.h"
#include "link/passworddlg.h"
#include "link/setrtcdlg.h"

namespace ladlinkapp::numbertyping {
namespace {

using typedkeys::Key;
using typedkeys::kSelectAll;

enum class Dialog { Clock, Settings, Analog, PasswordSet };

// One field of a dialog, with the value it starts from.
struct Field {
    const char* name;
    Dialog dialog;
    UINT id;
    int start;
};

constexpr Field kDay{"clock day", Dialog::Clock, IDC_RTC_DAY, 12};
constexpr Field kMonth{"clock month", Dialog::Clock, IDC_RTC_MONTH, 12};
constexpr Field kYear{"clock year", Dialog::Clock, IDC_RTC_YEAR, 26};
constexpr Field kHour{"clock hour", Dialog::Clock, IDC_RTC_HOUR, 12};
constexpr Field kMinute{"clock minute", Dialog::Clock, IDC_RTC_MINUTE, 34};
constexpr Field kStation{"station number", Dialog::Settings, IDC_SYS_ID, 1};
constexpr Field kSwm5{"fifth SWM value", Dialog::Settings, IDC_SYS_SWM5_VALUE, 10};
constexpr Field kGain{"analog 1 gain", Dialog::Analog, kAnalogGainIds[0], 100};
constexpr Field kOffset{"analog 1 offset", Dialog::Analog, kAnalogOffsetIds[0], 0};
constexpr Field kPassword{"new password", Dialog::PasswordSet, IDC_PW_SET, 0};

// A refused OK: a message, nothing stored, the dialog open.
constexpr int kRefused = -1000;
// Every key refused: the field shows the text it had and OK stores its value.
constexpr const char* kAsBefore = nullptr;
constexpr int kUnchanged = -1001;

struct Typing {
    const Field& field;
    std::vector<Key> keys;
    const char* shown; // the field's text after the keys, or kAsBefore
    int stored;        // what OK stored, or kRefused or kUnchanged
};

// The fields start from the relay's clock 12.12.26 12:34, station 1, the
// fifth "SWM" value 10, gain 100 and offset +0 on channel 1, no password.
const Typing kTypings[] = {
    // A month or day of one digit typed with its zero in front.
    {kMonth, {kSelectAll, {Qt::Key_0}, {Qt::Key_1}}, "01", 1},
    {kDay, {kSelectAll, {Qt::Key_0}, {Qt::Key_1}}, "01", 1},
    {kMonth, {kSelectAll, {Qt::Key_0}, {Qt::Key_9}}, "09", 9},
    {kMonth, {kSelectAll, {Qt::Key_7}}, "7", 7},
    // A digit that leaves no month or day is refused; the field keeps its text.
    {kMonth, {kSelectAll, {Qt::Key_1}, {Qt::Key_3}}, "1", 1},
    {kDay, {kSelectAll, {Qt::Key_3}, {Qt::Key_2}}, "3", 3},
    {kDay, {kSelectAll, {Qt::Key_3}, {Qt::Key_1}}, "31", 31},
    {kMonth, {kSelectAll, {Qt::Key_Minus}}, "12", 12},
    // Half typed: OK refuses, nothing is written.
    {kMonth, {kSelectAll, {Qt::Key_0}}, "0", kRefused},
    {kDay, {kSelectAll, {Qt::Key_0}}, "0", kRefused},
    {kYear, {kSelectAll, {Qt::Key_0}, {Qt::Key_5}}, "05", 5},
    {kYear, {kSelectAll, {Qt::Key_9}, {Qt::Key_9}}, "99", 99},
    {kHour, {kSelectAll, {Qt::Key_0}, {Qt::Key_8}}, "08", 8},
    {kHour, {kSelectAll, {Qt::Key_2}, {Qt::Key_4}}, "2", 2},
    {kHour, {kSelectAll, {Qt::Key_2}, {Qt::Key_3}}, "23", 23},
    {kMinute, {kSelectAll, {Qt::Key_6}, {Qt::Key_0}}, "6", 6},
    {kMinute, {kSelectAll, {Qt::Key_5}, {Qt::Key_9}}, "59", 59},
    {kMinute, {{Qt::Key_End}, {Qt::Key_Backspace}, {Qt::Key_0}}, "30", 30},
    // The station number 0 to 99.
    {kStation, {kSelectAll, {Qt::Key_0}, {Qt::Key_7}}, "07", 7},
    {kStation, {kSelectAll, {Qt::Key_4}, {Qt::Key_5}, {Qt::Key_6}}, "45", 45},
    {kStation, {kSelectAll, {Qt::Key_Minus}}, "1", 1},
    // The fifth "SWM" value 6 to 90: a first digit that can still make one
    // stays; OK refuses a value short of 6.
    {kSwm5, {kSelectAll, {Qt::Key_0}, {Qt::Key_6}}, "06", 6},
    {kSwm5, {kSelectAll, {Qt::Key_9}, {Qt::Key_5}}, "9", 9},
    {kSwm5, {kSelectAll, {Qt::Key_9}, {Qt::Key_0}}, "90", 90},
    {kSwm5, {kSelectAll, {Qt::Key_5}}, "5", kRefused},
    // A gain of up to three digits (the ladder editor's relays take 1 to 999).
    {kGain, {kSelectAll, {Qt::Key_0}}, "0", kRefused}, // half typed ("001" would be 1)
    {kGain, {kSelectAll, {Qt::Key_2}, {Qt::Key_5}, {Qt::Key_0}}, "250", 250},
    {kGain, {kSelectAll, {Qt::Key_1}, {Qt::Key_Minus}, {Qt::Key_5}}, "15", 15},
    // An offset -50 to 50 with its sign.
    {kOffset, {kSelectAll, {Qt::Key_Minus}, {Qt::Key_1}, {Qt::Key_2}}, "-12", -12},
    {kOffset, {kSelectAll, {Qt::Key_Plus}, {Qt::Key_5}, {Qt::Key_1}}, "+5", 5},
    {kOffset, {kSelectAll, {Qt::Key_Minus}, {Qt::Key_6}, {Qt::Key_0}}, "-6", -6},
    // A password of four hexadecimal digits.
    {kPassword, {{Qt::Key_A}, {Qt::Key_B}, {Qt::Key_G}, {Qt::Key_1}}, "AB1", 0xAB1}, // shown in capitals
    {kPassword, {{Qt::Key_1}, {Qt::Key_2}, {Qt::Key_3}, {Qt::Key_4}, {Qt::Key_5}}, "1234", 0x1234},
};

class NumberTypingTest : public LadderAppLinkTest {
protected:
    void SetUp() override
    {
        LadderAppLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        relay.Update([](fakerelay::RelayState& s) {
            s.ladder = true;
            s.diagramMode = false;
            s.running = false;
            LadderRelayAllOff(s, s.modelCode);
            s.storesPassword = true;
        });
    }

    // The relay and the program as the table starts from.
    void Reset()
    {
        relay.Update([](fakerelay::RelayState& s) {
            s.station = 1;
            s.weekday = 6; // 12.12.2026 is a Saturday
            s.hour = 12;
            s.minute = 34;
            s.year = 26;
            s.month = 12;
            s.day = 12;
            s.passwordSet = false;
            s.password = 0;
        });
        doc->m_nStationId = 1;
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.ModuleM5 = 10; });
        view->LinkState().SetSwmValue(4, 10);
        view->LinkState().SetAnalogGain(0, 100);
        view->LinkState().SetAnalogOffset(0, 0);
        view->LinkState().SetAnalogOffsetPositive(0, 1);
        messages.clear();
        TakeCommands();
    }

    // The value OK stored from the field.
    int Stored(const Field& f)
    {
        CLinkView& link = view->LinkState();
        if (f.id == IDC_RTC_DAY)
            return ModuleClock.day;
        if (f.id == IDC_RTC_MONTH)
            return ModuleClock.month;
        if (f.id == IDC_RTC_YEAR)
            return ModuleClock.year;
        if (f.id == IDC_RTC_HOUR)
            return ModuleClock.hour;
        if (f.id == IDC_RTC_MINUTE)
            return ModuleClock.minute;
        if (f.id == IDC_SYS_ID)
            return link.GetDocStationId();
        if (f.id == IDC_SYS_SWM5_VALUE)
            return link.SwmValue(4);
        if (f.id == kAnalogGainIds[0])
            return link.AnalogGain(0);
        if (f.id == kAnalogOffsetIds[0])
            return link.AnalogOffset(0);
        // The password the relay was sent last ("PA" and four hex digits).
        int password = kRefused;
        for (const std::string& c : TakeCommands())
            if (c.compare(0, 2, "PA") == 0)
                password = int(std::strtol(c.substr(2).c_str(), nullptr, 16));
        return password;
    }

    // Opens the field's dialog, types the keys and presses OK (Cancel after a
    // refused OK); returns the field's text after the keys, and whether OK
    // closed the dialog.
    std::string TypeAndOk(const Typing& t, bool& closed, std::string& before)
    {
        std::string shown;
        closed = false;
        auto typeKeys = [&](CDialog* dlg) {
            before = ItemText(dlg, t.field.id).GetString();
            shown = typedkeys::TypeKeys(dlg->GetDlgItem(int(t.field.id)), t.keys);
        };
        auto typeAndOk = [&](CDialog* dlg) {
            typeKeys(dlg);
            vlm::ClickDlgButton(dlg, IDOK);
            closed = !dlg->GetSafeHwnd() || !dlg->IsWindowVisible();
        };
        switch (t.field.dialog) {
        case Dialog::Clock: {
            Command(ID_LAD_SET_CLOCK);
            CSetRTCDlg* dlg = view->ClockDialog();
            EXPECT_TRUE(dlg && dlg->GetSafeHwnd());
            if (!dlg)
                return {};
            typeAndOk(dlg);
            if (!closed)
                vlm::ClickDlgButton(dlg, IDCANCEL);
            break;
        }
        case Dialog::PasswordSet: {
            Command(ID_LAD_PASSWORD);
            CPasswordSetDlg* dlg = view->PasswordSetDialog();
            EXPECT_TRUE(dlg && dlg->GetSafeHwnd());
            if (!dlg)
                return {};
            typeAndOk(dlg);
            if (!closed)
                vlm::ClickDlgButton(dlg, IDCANCEL);
            break;
        }
        case Dialog::Settings:
        case Dialog::Analog: {
            const UINT id = t.field.dialog == Dialog::Settings ? IDD_SYSTEM_SETTINGS : IDD_SET_ANALOG;
            int round = 0;
            handlers[id] = [&](CDialog* dlg) {
                // A refused OK leaves the dialog running: the next round cancels.
                if (++round > 1)
                    return int(IDCANCEL);
                typeKeys(dlg);
                return int(IDOK);
            };
            Command(t.field.dialog == Dialog::Settings ? ID_LAD_SYSTEM_SETTINGS : ID_LAD_ANALOG_CHANNELS);
            closed = messages.empty();
            handlers.erase(id);
            break;
        }
        }
        return shown;
    }
};

} // namespace

TEST_F(NumberTypingTest, EveryNumberFieldShowsAndStoresWhatWasTyped)
{
    for (const Typing& t : kTypings) {
        SCOPED_TRACE(testing::Message() << "row " << (&t - kTypings) << ", " << t.field.name << " to show "
                                        << t.shown);
        Reset();
        bool closed = false;
        std::string before;
        const std::string shown = TypeAndOk(t, closed, before);
        EXPECT_EQ(shown, t.shown == kAsBefore ? before : std::string(t.shown));
        if (t.stored == kRefused) {
            EXPECT_FALSE(closed) << "OK is refused";
            EXPECT_EQ(messages.size(), 1u) << "with one message";
            for (const std::string& c : TakeCommands())
                EXPECT_NE(c.substr(0, 3), "BWR") << "no clock is written";
            EXPECT_EQ(Stored(t.field), std::atoi(before.c_str())) << "nothing is stored";
        } else {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].GetString());
            EXPECT_EQ(Stored(t.field), t.stored == kUnchanged ? std::atoi(before.c_str()) : t.stored);
        }
    }
}

// The weekday follows a whole date typed, and waits while it is half typed.
TEST_F(NumberTypingTest, ClockWeekdayFollowsTheDateTyped)
{
    Reset();
    Command(ID_LAD_SET_CLOCK);
    CSetRTCDlg* dlg = view->ClockDialog();
    ASSERT_TRUE(dlg && dlg->GetSafeHwnd());
    auto weekday = [&] { return dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_RTC_WEEKDAY))->GetCurSel(); };
    EXPECT_EQ(weekday(), 6);
    typedkeys::TypeKeys(dlg->GetDlgItem(IDC_RTC_MONTH), {kSelectAll, {Qt::Key_0}});
    EXPECT_EQ(weekday(), 6) << "month 0 is half typed";
    typedkeys::TypeKeys(dlg->GetDlgItem(IDC_RTC_MONTH), {{Qt::Key_1}});
    EXPECT_EQ(weekday(), 1) << "12.01.2026 is a Monday";
    typedkeys::TypeKeys(dlg->GetDlgItem(IDC_RTC_DAY), {kSelectAll, {Qt::Key_0}, {Qt::Key_1}});
    EXPECT_EQ(weekday(), 4) << "01.01.2026 is a Thursday";
    // 31 typed into February's day is shown; OK refuses it with a message.
    typedkeys::TypeKeys(dlg->GetDlgItem(IDC_RTC_MONTH), {kSelectAll, {Qt::Key_0}, {Qt::Key_2}});
    EXPECT_EQ(typedkeys::TypeKeys(dlg->GetDlgItem(IDC_RTC_DAY), {kSelectAll, {Qt::Key_3}, {Qt::Key_1}}), "31");
    TakeCommands();
    messages.clear();
    vlm::ClickDlgButton(dlg, IDOK);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(dlg->GetSafeHwnd() && dlg->IsWindowVisible()) << "the dialog stays";
    EXPECT_TRUE(TakeCommands().empty()) << "nothing is written";
    EXPECT_EQ(typedkeys::TypeKeys(dlg->GetDlgItem(IDC_RTC_DAY), {kSelectAll, {Qt::Key_2}, {Qt::Key_8}}), "28");
    EXPECT_EQ(weekday(), 6) << "28.02.2026 is a Saturday";
    vlm::ClickDlgButton(dlg, IDOK);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ModuleClock.day, 28);
    EXPECT_EQ(ModuleClock.month, 2);
    EXPECT_EQ(ModuleClock.weekday, 6);
}

} // namespace ladlinkapp::numbertyping
