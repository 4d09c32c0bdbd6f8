// The parameter screens of the clock and the analog function blocks as the
// relay lays them out, opened from the PARAMETER entry of the relay's menu,
// with the hold modifier and the left and right keys flipping the pages of the
// two-page screens.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"

#include <functional>

namespace paneltest {
namespace {

// Puts a single function block into the panel's diagram, opens its parameter screen through the
// menu's entry 1 and compares the LCD rows as text. The fixture supplies the keys and the block
// factory; a table holds the settings and expected screens. Block fields, the simulation flag and
// the online flag are read while a screen is built, so the tests set them first and call
// BuildFunctionBlockScreen again where they change with the screen already open. Further tests
// cover the relay's clock, page flipping and an operand fed by another block.
class AnalogScreenTest : public MenuTest {
public:
    template <class T>
    T* Add(int type, const char* name, int pins)
    {
        // The cast is unchecked, so T must be the class CreateBlock makes for this type number,
        // such as CRTC for 22 or CPID for 52.
        auto* b = static_cast<T*>(panel.diagram.CreateBlock(type));
        b->m_strName = name;
        b->m_nPinCount = pins;
        panel.diagram.AddBlockWithPins(b);
        return b;
    }
    // A right click toggles the hold modifier: one call turns it on for the arrow keys, the next
    // turns it off again.
    void Hold() { panel.OnPanelRButtonDown(MK_RBUTTON, CPoint(0, 0)); }
    void Left(int n = 1) { Press(PANEL_KEY_LEFT, n); }
    void Right(int n = 1) { Press(PANEL_KEY_RIGHT, n); }
    // Joins the four rows with bars, so an empty row shows as two bars together, as in "R01||ON".
    std::string Screen() const
    {
        return panel.Row(0) + "|" + panel.Row(1) + "|" + panel.Row(2) + "|" + panel.Row(3);
    }
};

TEST_F(AnalogScreenTest, EachKindIsLaidOutAsTheRelayShowsIt)
{
    struct Case {
        const char* what;
        std::function<void(AnalogScreenTest&)> make;
        // Only 2 causes a flip; screens with a single page use 1.
        int page; // the page flipped to with hold and the right key
        BOOL sim;
        const char* screen;
    };
    const Case cases[] = {
        {"clock, weekday and time",
         [](AnalogScreenTest& t) {
             CRTC* r = t.Add<CRTC>(22, "B007", 3);
             r->m_nNumber = 1;
             r->m_nOnWeekday = 1, r->m_nOnHour = 7, r->m_nOnMinute = 5;
             r->m_nOffWeekday = 5, r->m_nOffHour = 18, r->m_nOffMinute = 30;
         },
         1, FALSE, "B007         R01||ON  MO 07:05|OFF FR 18:30"},
        {"clock, one moment to the second",
         [](AnalogScreenTest& t) {
             CRTC* r = t.Add<CRTC>(22, "B007", 3);
             r->m_nMode = 3;
             // In this mode the off minute holds the seconds of the moment: 45 ends up as the last
             // part of 12:00:45.
             r->m_nOnWeekday = 3, r->m_nOnHour = 12, r->m_nOnMinute = 0, r->m_nOffMinute = 45;
         },
         1, FALSE, "B007         R00||ON| WE 12:00:45"},
        {"clock, dates",
         [](AnalogScreenTest& t) {
             CRTC* r = t.Add<CRTC>(22, "B007", 3);
             r->m_nMode = 2;
             // The on date is left alone, so 03.01.01 is what a new clock block starts with.
             r->m_strOffYear = "26", r->m_nOffMonth = 12, r->m_nOffDay = 31;
         },
         1, FALSE, "B007         R00||ON  03.01.01|OFF 26.12.31"},
        {"clock while simulating shows the PC's clock",
         [](AnalogScreenTest& t) { t.Add<CRTC>(22, "B007", 3); }, 1, TRUE,
         "B007         R00|    Sa 18:34|ON  SU 00:00|OFF SU 00:00"},
        {"add/subtract",
         [](AnalogScreenTest& t) {
             CAS* a = t.Add<CAS>(50, "B002", 5);
             a->m_nNumber = 1;
             a->m_nValue1 = 5, a->m_nValue2 = -20, a->m_nValue3 = 32767;
         },
         1, FALSE, "B002        AS01| V1= 00005| V2=-00020| V3= 32767"},
        {"multiply/divide while simulating shows its result",
         [](AnalogScreenTest& t) {
             CMD* m = t.Add<CMD>(51, "B002", 5);
             // The block number is shown in hexadecimal, so 0x1F reads MD1F. The result 00042
             // after the name appears because this case simulates.
             m->m_nNumber = 0x1F;
             m->m_nCurValue = 42;
         },
         1, TRUE, "B002 00042  MD1F| V1= 00001| V2= 00001| V3= 00001"},
        {"PID, page 1",
         [](AnalogScreenTest& t) {
             CPID* p = t.Add<CPID>(52, "B003", 8);
             p->m_nNumber = 2;
             // The sign has a cell of its own before five digits, giving -00005 for -5. The sample
             // time counts hundredths of a second: 150 reads 001.50.
             p->m_nSV = 100, p->m_nPV = -5, p->m_nTs = 150;
         },
         1, FALSE, "B003        PI02| SP= 00100| PV=-00005| Ts= 001.50Sec 1"},
        {"PID, page 2",
         [](AnalogScreenTest& t) {
             CPID* p = t.Add<CPID>(52, "B003", 8);
             p->m_nNumber = 2;
             // The two times have different units: Ti counts tenths, so 25 reads 0002.5, while Td
             // counts hundredths, so 7 reads 000.07.
             p->m_nKp = 3, p->m_nTi = 25, p->m_nTd = 7;
         },
         2, FALSE, "B003        PI02| Kp= 00003| Ti= 0002.5Sec| Td= 000.07Sec 2"},
        {"multiplexer, page 1",
         [](AnalogScreenTest& t) {
             CMX* m = t.Add<CMX>(53, "B004", 8);
             m->m_nNumber = 1;
             // The labels count from 0 and the fields from 1, so m_nValue1 appears as V0 and
             // m_nValue4 as V3.
             m->m_nValue1 = 1, m->m_nValue2 = 2;
         },
         1, FALSE, "B004        MX01| V0= 00001| V1= 00002|               1"},
        {"multiplexer, page 2",
         [](AnalogScreenTest& t) {
             CMX* m = t.Add<CMX>(53, "B004", 8);
             m->m_nNumber = 1;
             m->m_nValue3 = -3, m->m_nValue4 = 4;
         },
         2, FALSE, "B004        MX01| V2=-00003| V3= 00004|               2"},
        {"ramp in the level form, page 1",
         [](AnalogScreenTest& t) {
             CAR* a = t.Add<CAR>(54, "B005", 11);
             a->m_nNumber = 1;
             a->m_nLevel1 = 10, a->m_nLevel2 = 20, a->m_nMaxLevel = 1000;
         },
         1, FALSE, "B005        AR01| L1= 00010| L2= 00020| ML= 01000     1"},
        {"ramp in the level form, page 2: S takes the name's place",
         [](AnalogScreenTest& t) {
             CAR* a = t.Add<CAR>(54, "B005", 11);
             a->m_nNumber = 1;
             a->m_nStartLevel = 5, a->m_nRate = 100, a->m_fGain = 1.5f, a->m_nOffset = -3;
         },
         2, FALSE, " S = 00005  AR01| R = 00100| A = 01.50| B =-00003     2"},
        {"ramp in the four-level form, page 1",
         [](AnalogScreenTest& t) {
             // The four-level form has 12 pins where the level form has 11, and needs mode 2 as
             // well. It reuses the same fields under other labels: m_nMaxLevel, shown as ML in the
             // level form, is L2 here.
             CAR* a = t.Add<CAR>(54, "B005", 12);
             a->m_nMode = 2;
             a->m_nLevel1 = 1, a->m_nLevel2 = 2, a->m_nMaxLevel = 3;
         },
         1, FALSE, "B005        AR00| L0= 00001| L1= 00002| L2= 00003     1"},
        {"ramp in the four-level form, page 2",
         [](AnalogScreenTest& t) {
             CAR* a = t.Add<CAR>(54, "B005", 12);
             a->m_nMode = 2;
             // Here the start level is L3, the rate is ML and the gain is shown as Ta with one
             // decimal, 0012.5, instead of A with two.
             a->m_nStartLevel = 7, a->m_nRate = 200, a->m_fGain = 12.5f;
         },
         2, FALSE, "B005        AR00| L3= 00007| ML= 00200| Ta= 0012.5    2"},
        {"Modbus with a constant first value",
         [](AnalogScreenTest& t) {
             CMU* u = t.Add<CMU>(57, "B006", 3);
             u->m_nNumber = 1;
             // A zero m_nAddressReg selects the constant, shown as four hexadecimal digits; a
             // nonzero one, as in the next case, shows that register instead.
             u->m_nSlaveId = 0x1A, u->m_nAddressReg = 0, u->m_nAddress = 0xFF, u->m_nDataReg = 3;
         },
         1, FALSE, "B006        MU01| ID=1A| V1=00FF| V2=DR03"},
        {"Modbus with a register first value",
         [](AnalogScreenTest& t) {
             CMU* u = t.Add<CMU>(57, "B006", 3);
             u->m_nAddressReg = 3, u->m_nDataReg = 0x2C;
         },
         1, FALSE, "B006        MU00| ID=01| V1=DR03| V2=DR2C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse block names and expect their block at entry 1, so the blocks and pins of the
        // case before must go first.
        panel.diagram.m_BlockList.DeleteAll();
        panel.diagram.m_PinList.m_List.clear();
        c.make(*this);
        // The menu is walked with simulation off, and mode, page and hold are put back because the
        // same panel serves all cases.
        panel.sim = FALSE;
        panel.Menus().SetMode(LCD_STATUS);
        panel.Menus().SetPage(MENU_LIST);
        panel.Menus().SetHold(FALSE);
        panel.BuildStatusScreen();
        OpenEntry(1);
        // This is the menu's own page number for the parameter screen, not the block page in
        // c.page; it is 2 for one-page blocks too.
        ASSERT_EQ(panel.Menus().Page(), 2);
        if (c.page == 2) {
            Hold();
            Right();
            // Releases hold, so it does not carry over into later key presses.
            Hold();
        }
        // The screen was laid out with simulation off, so it is built again to pick up the case's
        // flag.
        panel.sim = c.sim;
        panel.BuildFunctionBlockScreen(panel.BlockScreens().Block(), -1, -1);
        EXPECT_EQ(Screen(), c.screen);
    }
}

TEST_F(AnalogScreenTest, OnlineTheClockRowIsTheRelaysClock)
{
    CRTC* r = Add<CRTC>(22, "B007", 3);
    // Mode 3 shows seconds, which lets the test see all four clock fields.
    r->m_nMode = 3;
    OpenEntry(1);
    // ModuleClock is a global, filled before the rebuild that reads it. Weekdays count from Sunday
    // as 0, so 2 reads TU.
    ModuleClock.weekday = 2, ModuleClock.hour = 9, ModuleClock.minute = 8, ModuleClock.second = 7;
    panel.online = TRUE;
    panel.BuildFunctionBlockScreen(r, -1, -1);
    EXPECT_EQ(panel.Row(1), " TU 09:08:07");
}

TEST_F(AnalogScreenTest, FlippingThePageKeepsTheNameAndTheOperand)
{
    CPID* p = Add<CPID>(52, "B003", 8);
    p->m_nNumber = 2;
    OpenEntry(1);
    const std::string row0 = panel.Row(0);
    // Hold stays on until the end of the test, so Left below flips back to page 1 rather than
    // moving the cursor.
    Hold();
    Right();
    EXPECT_EQ(panel.Row(0), row0);
    EXPECT_EQ(panel.Row(1).substr(0, 4), " Kp=");
    // Rows are 16 cells wide: 21 is row 1, column 5, the first digit after the sign cell.
    EXPECT_EQ(panel.Lcd().Cursor(), 21); // from the name onto the first value
    Left();
    EXPECT_EQ(panel.Row(0), row0);
    EXPECT_EQ(panel.Row(1).substr(0, 4), " SP=");
    Shot("param_pid");
}

TEST_F(AnalogScreenTest, AnOperandsSourceTakesItsValuesPlace)
{
    CAS* a = Add<CAS>(50, "B002", 5);
    CItemBase* v = panel.diagram.CreateBlock(33);
    v->m_strName = "V03";
    panel.diagram.AddBlockWithPins(v);
    // Pin 3 of the add/subtract block is its second operand, hence the source name in the V2 row.
    panel.ConnectPinToSource(a, 3, 33, 3);
    OpenEntry(1);
    EXPECT_EQ(panel.Row(2), " V2=  V03");
}

} // namespace
} // namespace paneltest
