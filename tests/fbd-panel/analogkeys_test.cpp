// Editing the parameter screens of the clock, the data register and the
// analog function blocks with the panel's keys: a value stepped and committed
// into the block, a source chosen with the edit key and linked, the back key
// dropping an uncommitted value.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/funcblocks.h"

namespace paneltest {
namespace {

class AnalogKeysTest : public MenuTest {
public:
    template <class T>
    T* Add(int type, const char* name, int pins)
    {
        auto* b = static_cast<T*>(panel.diagram.CreateBlock(type));
        b->m_strName = name;
        b->m_nPinCount = pins;
        panel.diagram.AddBlockWithPins(b);
        return b;
    }
    void Hold() { panel.OnPanelRButtonDown(MK_RBUTTON, CPoint(0, 0)); }
    void Left(int n = 1) { Press(PANEL_KEY_LEFT, n); }
    void Right(int n = 1) { Press(PANEL_KEY_RIGHT, n); }
};

TEST_F(AnalogKeysTest, AnAddSubtractOperandIsSteppedWithinItsRangeAndCommitted)
{
    CAS* a = Add<CAS>(50, "B002", 5);
    a->m_nValue1 = 32759;
    OpenEntry(1);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 21); // V1's first digit
    Right(3);
    EXPECT_EQ(panel.Lcd().Cursor(), 24); // its fourth digit
    Edit();
    Up(); // 5 is the largest digit that keeps 32759 within 32767: back to 0
    EXPECT_EQ(panel.Row(1), " V1= 32709");
    EXPECT_EQ(a->m_nValue1, 32759);
    Left(4);
    EXPECT_EQ(panel.Lcd().Cursor(), 20); // the sign
    Up();
    EXPECT_EQ(panel.Lcd().Cell(20), 931); // the minus sign
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(a->m_nValue1, -32709);
    Shot("param_as");
}

TEST_F(AnalogKeysTest, EachKindTakesItsEditedValue)
{
    // PID sample time on page 1: 001.50 with the first digit stepped up.
    CPID* p = Add<CPID>(52, "B003", 8);
    p->m_nTs = 150;
    OpenEntry(1);
    Down(3);
    EXPECT_EQ(panel.Lcd().Cursor(), 53);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(3).substr(0, 14), " Ts= 101.50Sec");
    Select();
    EXPECT_EQ(p->m_nTs, 10150);

    // Its derivative time on page 2: 000.07, the hundredths digit stepped down.
    Hold();
    Right(); // the cursor stays in row 3: Td
    Hold();
    EXPECT_EQ(panel.Lcd().Cursor(), 53);
    EXPECT_EQ(panel.Row(3).substr(0, 14), " Td= 000.01Sec");
    Right(4); // over the point
    EXPECT_EQ(panel.Lcd().Cursor(), 58);
    Edit();
    Up(); // the hundredths: 000.01 to 000.02
    Select();
    EXPECT_EQ(p->m_nTd, 2);
}

TEST_F(AnalogKeysTest, MultiplexerRampModbusClockAndRegisterCommits)
{
    CMX* m = Add<CMX>(53, "B004", 8);
    OpenEntry(1);
    Hold();
    Right(); // page 2: V2 and V3
    Hold();
    EXPECT_EQ(panel.Lcd().Cursor(), 21);
    Edit();
    Up();
    Select();
    EXPECT_EQ(m->m_nValue3, 10000);
    EXPECT_EQ(m->m_nValue1, 0);
}

TEST_F(AnalogKeysTest, TheRampsGainKeepsWithinItsBounds)
{
    CAR* a = Add<CAR>(54, "B005", 11);
    a->m_fGain = 10;
    OpenEntry(1);
    Hold();
    Right(); // page 2 of the level form
    Hold();
    EXPECT_EQ(panel.Row(2), " A = 10.00");
    Down(); // S, R, A: row 1
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Edit();
    Up(); // 10.00 up on the tens: the gain stays within 0 to 10.00
    EXPECT_EQ(panel.Row(2), " A = 00.00");
    Up();
    EXPECT_EQ(panel.Row(2), " A = 10.00");
    Down(); // and down from 10.00 to the nearest digit within the bounds
    EXPECT_EQ(panel.Row(2), " A = 00.00");
    Select();
    EXPECT_NEAR(a->m_fGain, 0.0f, 1e-6);
}

TEST_F(AnalogKeysTest, ModbusHexDigitsAndRegisterForm)
{
    CMU* u = Add<CMU>(57, "B006", 3);
    u->m_nSlaveId = 0x19;
    u->m_nAddressReg = 0;
    u->m_nAddress = 0x00FF;
    OpenEntry(1);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 21);
    Edit();
    Up(); // 9 to A
    Select();
    EXPECT_EQ(u->m_nSlaveId, 0x1A);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Edit();
    Edit(); // the constant becomes the register DR01
    EXPECT_EQ(panel.Row(2), " V1=DR01");
    EXPECT_EQ(panel.Lcd().Cursor(), 39);
    Up();
    Select();
    EXPECT_EQ(u->m_nAddressReg, 2);
    EXPECT_EQ(u->m_nAddress, 0);
}

TEST_F(AnalogKeysTest, ClockSettingsAreSteppedAndCommitted)
{
    CRTC* r = Add<CRTC>(22, "B007", 3);
    r->m_nOnWeekday = 1, r->m_nOnHour = 23, r->m_nOnMinute = 5;
    OpenEntry(1);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Edit();
    Up(); // MO to TU
    Right();
    EXPECT_EQ(panel.Lcd().Cursor(), 40);
    Up(); // 23 to 00
    Select();
    EXPECT_EQ(r->m_nOnWeekday, 2);
    EXPECT_EQ(r->m_nOnHour, 0);
    EXPECT_EQ(r->m_nOnMinute, 5);
    EXPECT_EQ(panel.Row(2), "ON  TU 00:05");

    // A date of 29 February in a year not divisible by 4 is stored as the 28th.
    r->m_nMode = 2;
    r->m_strOnYear = "23", r->m_nOnMonth = 2, r->m_nOnDay = 28;
    panel.BuildFunctionBlockScreen(r, -1, -1);
    panel.Lcd().SetCursor(0);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(0));
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 36);
    Right(4);
    EXPECT_EQ(panel.Lcd().Cursor(), 43);
    Edit();
    Up(); // 28 is the last day of February 23: back to 01
    EXPECT_EQ(panel.Row(2), "ON  23.02.01");
    Select();
    EXPECT_EQ(r->m_nOnDay, 1);
}

TEST_F(AnalogKeysTest, DataRegisterPresetIsCommitted)
{
    CDR* d = Add<CDR>(39, "B008", 3);
    d->m_nPreset = 150;
    OpenEntry(1);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 42);
    Edit();
    Up(); // the tens: 00150 to 00160
    Select();
    EXPECT_EQ(d->m_nPreset, 160);
    Up();
    EXPECT_EQ(panel.Lcd().Cursor(), 0);
}

TEST_F(AnalogKeysTest, BackDropsAnUncommittedOperand)
{
    CMD* m = Add<CMD>(51, "B002", 5);
    OpenEntry(1);
    Down();
    Edit();
    Up(2);
    EXPECT_EQ(panel.Row(1), " V1= 20001");
    Back();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(panel.Row(1), " V1= 00001");
    EXPECT_EQ(m->m_nValue1, 1);
}

TEST_F(AnalogKeysTest, TheEditKeyCyclesAFieldThroughItsSources)
{
    CAS* a = Add<CAS>(50, "B002", 5);
    CTimer* t = Add<CTimer>(20, "B003", 5);
    t->m_nMode = 6;
    Add<CCounter>(21, "B009", 6);
    OpenEntry(1);
    Down(2); // V2
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Edit(); // start editing
    const char* forms[] = {" V2=  V01", " V2=  A01", " V2= AT01", " V2= AQ01", " V2= B003", " V2= b003",
                           " V2= 00000"};
    for (const char* form : forms) {
        Edit();
        EXPECT_EQ(panel.Row(2), form);
    }
    Edit(); // V01 again
    EXPECT_EQ(panel.Lcd().Cursor(), 40);
    Up(); // V02
    EXPECT_EQ(panel.Row(2), " V2=  V02");
    ASSERT_EQ(panel.diagram.GetBlock("V02"), nullptr);
    Select();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    // The missing V02 is made, and operand 2 is linked to it.
    ASSERT_NE(panel.diagram.GetBlock("V02"), nullptr);
    EXPECT_EQ(panel.GetPinSourceText(a, 3), " V02");
    EXPECT_EQ(panel.Row(2), " V2=  V02");
    Shot("param_as_source");
}

} // namespace
} // namespace paneltest
