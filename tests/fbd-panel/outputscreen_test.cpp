// The output functions' parameter screens as the relay lays them out: the
// text display, the PWM, the shift block and the data link, with a setting
// being stepped shown in place of the stored one.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"

#include <functional>

namespace paneltest {
namespace {

class OutputScreenTest : public MenuTest {
public:
    CItemBase* Add(int type, const char* name)
    {
        CItemBase* b = panel.diagram.CreateBlock(type);
        b->m_strName = name;
        panel.diagram.AddBlockWithPins(b);
        return b;
    }
    std::string Screen() const
    {
        return panel.Row(0) + "|" + panel.Row(1) + "|" + panel.Row(2) + "|" + panel.Row(3);
    }
};

TEST_F(OutputScreenTest, EachOutputFunctionIsLaidOutAsTheRelayShowsIt)
{
    struct Case {
        const char* what;
        std::function<CItemBase*(OutputScreenTest&)> make;
        int editCell, editValue;
        const char* screen;
    };
    // Marks without a character (range and direction) read as blanks.
    const Case cases[] = {
        {"text display not displayed",
         [](OutputScreenTest& t) {
             auto* h = static_cast<CHMI*>(t.Add(10, "H01"));
             h->m_nNoDisplay = 1;
             return h;
         },
         -1, -1, "HMI01| Mode:2|No Display|"},
        {"text display stepped to mode 1",
         [](OutputScreenTest& t) {
             auto* h = static_cast<CHMI*>(t.Add(10, "H01"));
             h->m_nNoDisplay = 1;
             return h;
         },
         22, 1, "HMI01| Mode:1|   Display|"},
        {"PWM with eight settings, setting 3 from AT01",
         [](OutputScreenTest& t) {
             auto* p = static_cast<CPWM*>(t.Add(11, "P01"));
             p->m_nMode = 1;
             p->m_nWidth[2] = 1, p->m_nWidthKind[2] = 4;
             p->m_nPeriod[2] = 250, p->m_nPeriodKind[2] = 0;
             return p;
         },
         21, 3, "PWM01   Mode:1| SET 3  Out:Q01| TP3=AT01| TT3=00250"},
        {"PWM with one setting from a block",
         [](OutputScreenTest& t) {
             auto* p = static_cast<CPWM*>(t.Add(11, "P01"));
             p->m_nMode = 2;
             p->m_nWidth[0] = 12, p->m_nWidthKind[0] = 6;
             p->m_nPeriod[0] = 3, p->m_nPeriodKind[0] = 2;
             return p;
         },
         -1, -1, "PWM01   Mode:2|| PF =B012| PN = V03"},
        {"shift",
         [](OutputScreenTest& t) {
             auto* s = static_cast<CShift*>(t.Add(12, "S01"));
             s->m_nTarget = 0, s->m_nStart = 1, s->m_nCount = 8;
             return s;
         },
         -1, -1, "Shift01|| Type:Q01 Q08|  Num:8"},
        {"shift with its count being stepped keeps the stored range",
         [](OutputScreenTest& t) {
             auto* s = static_cast<CShift*>(t.Add(12, "S01"));
             s->m_nTarget = 2, s->m_nStart = 0x10, s->m_nCount = 4;
             return s;
         },
         54, 2, "Shift01|| Type:M10 M13|  Num:2"},
        {"data link whose first W follows the station number",
         [](OutputScreenTest& t) {
             auto* l = static_cast<CLink*>(t.Add(13, "L01"));
             l->m_nStartMode = 0, l->m_nKind = 0, l->m_nFirst = 1, l->m_nBits = 8;
             return l;
         },
         -1, -1, "I/O Link01| Mode:1 Num:8|   I01 W17|   I08 W24"},
    };
    panel.station = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CItemBase* b = c.make(*this);
        panel.BuildOutputFunctionScreen(b, c.editCell, c.editValue);
        EXPECT_EQ(Screen(), c.screen);
    }
    // The data link in mode 1 keeps its first W with the station number.
    auto* l = static_cast<CLink*>(panel.diagram.GetBlock("L01"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_nMemStart, 17);
}

} // namespace
} // namespace paneltest

namespace paneltest {
namespace {

// The screen of an output function as the keypad editor opens it.
class OutputKeysTest : public OutputScreenTest {
public:
    void Open(CItemBase* b, int cursor)
    {
        panel.Menus().SetMode(LCD_MENU);
        panel.Menus().SetPage(MENU_PARAMETER);
        panel.BlockScreens().SetFromKeypad(1);
        panel.Menus().SetEdit(EDIT_IDLE);
        panel.BlockScreens().SetBlock(b);
        panel.BuildOutputFunctionScreen(b, cursor, -1);
        panel.Lcd().SetCursor(cursor);
        panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(cursor));
    }
};

TEST_F(OutputKeysTest, TheTextDisplaysChoiceIsSteppedAndCommitted)
{
    auto* h = static_cast<CHMI*>(Add(10, "H01"));
    Open(h, 22);
    Edit();
    EXPECT_EQ(panel.Menus().Edit(), 2);
    Up();
    EXPECT_EQ(Screen(), "HMI01| Mode:2|No Display|");
    EXPECT_EQ(h->m_nNoDisplay, 0);
    Select();
    EXPECT_EQ(h->m_nNoDisplay, 1);
}

TEST_F(OutputKeysTest, TheShiftBlocksKindFirstNumberAndCountAreSteppedAndCommitted)
{
    auto* s = static_cast<CShift*>(Add(12, "S01"));
    s->m_nTarget = 0, s->m_nStart = 5, s->m_nCount = 4;
    Open(s, 38);
    EXPECT_EQ(panel.Row(2), " Type:Q05 Q08");
    Down(); // onto the count
    EXPECT_EQ(panel.Lcd().Cursor(), 54);
    Edit();
    Up(); // Q05 with four outputs reaches Q08: the count runs 1 to 4
    EXPECT_EQ(panel.Row(3), "  Num:1");
    Select();
    EXPECT_EQ(s->m_nCount, 1);
    Up(); // back onto the kind
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    Edit();
    Up(); // Q to N, the range from 01
    EXPECT_EQ(panel.Row(2), " Type:N01 N01");
    Select();
    EXPECT_EQ(s->m_nTarget, 3);
    EXPECT_EQ(s->m_nStart, 1);
}

TEST_F(OutputKeysTest, TheDataLinksSettingsAreSteppedWithinTheRelaysPointsAndCommitted)
{
    panel.caps.nInputs = 12;
    panel.caps.nX = 8;
    auto* l = static_cast<CLink*>(Add(13, "L01"));
    l->m_nStartMode = 1, l->m_nKind = 0, l->m_nFirst = 7, l->m_nBits = 1, l->m_nMemStart = 1;
    Open(l, 22);
    EXPECT_EQ(Screen(), "I/O Link01| Mode:2 Num:1|   I07 W01|   I07 W01");
    Shot("param_datalink");

    // The count: with I07 of twelve inputs it runs 1 to 6.
    Press(PANEL_KEY_RIGHT);
    EXPECT_EQ(panel.Lcd().Cursor(), 28);
    Edit();
    Down();
    EXPECT_EQ(panel.Row(1), " Mode:2 Num:6");
    EXPECT_EQ(panel.Row(3), "   I12 W06");
    Up();
    EXPECT_EQ(panel.Row(1), " Mode:2 Num:1");
    Down();
    EXPECT_EQ(l->m_nBits, 1); // nothing reaches the block before the commit
    Select();
    EXPECT_EQ(l->m_nBits, 6);

    // Up and down go between the mode row and the operand rows; right walks
    // the kind, the start number and (in mode 2) the first W.
    Press(PANEL_KEY_LEFT);
    EXPECT_EQ(panel.Lcd().Cursor(), 22);
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 35);
    Press(PANEL_KEY_RIGHT);
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Press(PANEL_KEY_RIGHT);
    EXPECT_EQ(panel.Lcd().Cursor(), 40);

    // The first W steps by eight, 1 to 57 and round.
    Edit();
    const struct {
        int key;
        const char* row2;
    } wSteps[] = {
        {PANEL_KEY_UP, "   I07 W09"},
        {PANEL_KEY_DOWN, "   I07 W01"},
        {PANEL_KEY_DOWN, "   I07 W57"},
        {PANEL_KEY_UP, "   I07 W01"},
        {PANEL_KEY_DOWN, "   I07 W57"},
    };
    for (const auto& s : wSteps) {
        SCOPED_TRACE(s.row2);
        Press(s.key);
        EXPECT_EQ(panel.Row(2), s.row2);
    }
    EXPECT_EQ(panel.Row(3), "   I12 W62");
    Select();
    EXPECT_EQ(l->m_nMemStart, 57);

    // The start number: seven inputs from the start leave 1 to 7.
    Press(PANEL_KEY_LEFT);
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(2), "   I01 W57");
    Down();
    EXPECT_EQ(panel.Row(2), "   I07 W57");
    Select();
    EXPECT_EQ(l->m_nFirst, 7);

    // The kind: X from I, the start number from 1 again; right takes the
    // kind and goes on to the start number, which select then commits.
    Press(PANEL_KEY_LEFT);
    EXPECT_EQ(panel.Lcd().Cursor(), 35);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(2), "   X01 W57");
    Press(PANEL_KEY_RIGHT);
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    EXPECT_EQ(l->m_nKind, 1);
    Select();
    EXPECT_EQ(l->m_nFirst, 1);

    // The mode alternates; back drops it.
    Press(PANEL_KEY_LEFT);
    Up();
    EXPECT_EQ(panel.Lcd().Cursor(), 22);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(1), " Mode:1 Num:6");
    Back();
    EXPECT_EQ(panel.Menus().Edit(), 0);
    EXPECT_EQ(l->m_nStartMode, 1);
    Edit();
    Down();
    Select();
    EXPECT_EQ(l->m_nStartMode, 0);
}

TEST_F(OutputKeysTest, ThePwmsSettingNumberDigitsAndSourcesAreSteppedAndCommitted)
{
    auto* p = static_cast<CPWM*>(Add(11, "P01"));
    p->m_nMode = 1, p->m_nOption = 1, p->m_nEntry = 0;
    for (int i = 0; i < 8; ++i)
        p->m_nWidth[i] = 100, p->m_nWidthKind[i] = 0, p->m_nPeriod[i] = 200, p->m_nPeriodKind[i] = 0;
    p->m_nWidth[3] = 32000;
    p->m_nPeriod[3] = 5, p->m_nPeriodKind[3] = 4;
    Open(p, 39);
    EXPECT_EQ(Screen(), "PWM01   Mode:1| SET 1  Out:Q01| TP1=00100| TT1=00200");

    // Up from the TP row reaches the setting number, which steps 1 to 8.
    Up();
    EXPECT_EQ(panel.Lcd().Cursor(), 21);
    Edit();
    Up(3);
    EXPECT_EQ(Screen(), "PWM01   Mode:1| SET 4  Out:Q01| TP4=32000| TT4=AT05");
    Shot("param_pwm");
    Select();
    EXPECT_EQ(p->m_nEntry, 3);

    // A digit that would take the value above 32767 is refused.
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 37);
    Press(PANEL_KEY_RIGHT);
    EXPECT_EQ(panel.Lcd().Cursor(), 38);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(2), " TP4=32000");
    Down();
    EXPECT_EQ(panel.Row(2), " TP4=31000");
    Select();
    EXPECT_EQ(p->m_nWidth[3], 31000);
    EXPECT_EQ(p->m_nWidthKind[3], 0);
    EXPECT_EQ(p->m_nWidth[0], 100);

    // A source steps backwards with the up key and is kept with its kind.
    Down();
    EXPECT_EQ(panel.Lcd().Cursor(), 54);
    Press(PANEL_KEY_RIGHT, 2);
    EXPECT_EQ(panel.Lcd().Cursor(), 56);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(3), " TT4=AT04");
    Select();
    EXPECT_EQ(p->m_nPeriod[3], 4);
    EXPECT_EQ(p->m_nPeriodKind[3], 4);

    // With one setting the rows alternate and the first entry is written.
    auto* q = static_cast<CPWM*>(Add(11, "P02"));
    q->m_nMode = 2;
    q->m_nWidth[0] = 12, q->m_nWidthKind[0] = 0, q->m_nPeriod[0] = 3, q->m_nPeriodKind[0] = 2;
    Open(q, 39);
    EXPECT_EQ(Screen(), "PWM02   Mode:2|| PF =00012| PN = V03");
    Press(PANEL_KEY_RIGHT, 2);
    EXPECT_EQ(panel.Lcd().Cursor(), 41);
    Edit();
    Up();
    EXPECT_EQ(panel.Row(2), " PF =00013");
    Back();
    EXPECT_EQ(q->m_nWidth[0], 12);
    Down();
    EXPECT_GE(panel.Lcd().Cursor(), 49);
    Edit();
    Down();
    EXPECT_EQ(panel.Row(3), " PN = V04");
    Select();
    EXPECT_EQ(q->m_nPeriod[0], 4);
    EXPECT_EQ(q->m_nPeriodKind[0], 2);
}

} // namespace
} // namespace paneltest
