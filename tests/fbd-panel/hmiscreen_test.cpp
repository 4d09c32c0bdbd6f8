// Text display screens on the emulated LCD: every kind of value row and
// inline field rendered from a block's 64 bytes, the two-cell glyphs and the
// phone row; the shown screen following the blocks' enable inputs; a value
// opened with the edit key, stepped and taken into its block with the select
// key; and the check that drops fields naming blocks that are gone.
#include "tests/fbd-panel/menu_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"

#include <cstring>
#include <functional>

namespace paneltest {
namespace {

// Glyph codes written by hand: a character c shows as c + 247.
int G(char c) { return static_cast<unsigned char>(c) + 247; }

// A coil force is recorded here instead of being passed on, and the base class's handling is not
// called, so the online test can check the marker name and state that would have gone to the
// relay.
class HmiPanel : public MenuPanel {
public:
    // Kept in call order and not cleared by any helper, so a check for an exact size counts the
    // forces since the start of the test.
    std::vector<std::pair<std::string, int>> forced;
    void PanelSendCoilForce(const CString& name, int state) override
    {
        forced.emplace_back(name.GetString(), state);
    }
};

class HmiScreenTest : public ::testing::Test {
public:
    // The resource library is shared by the whole suite through the static handle. It is loaded
    // once and not freed here, so a second run of the suite in the same process reuses it.
    static void SetUpTestSuite()
    {
        if (!s_lib) {
            s_lib = LoadLibrary((testenv::BinDir() + "/BlkRes.res").c_str());
            ASSERT_NE(s_lib, nullptr);
        }
        AfxSetResourceHandle(s_lib);
    }
    // The resource handle is global state that another suite may have moved, so it is set again
    // for each test, before the bitmaps are loaded. Each test has its own panel and starts on the
    // status screen.
    void SetUp() override
    {
        AfxSetResourceHandle(s_lib);
        panel.LoadPanelBitmaps();
        panel.LayoutPanel();
        panel.BuildLcdCharMap();
        panel.BuildStatusScreen();
    }
    // Deleting index 0 until the list is empty works because the rest move up. Blocks are all it
    // removes: settings, live inputs and screen state survive and have to be reset by the caller.
    void Clear()
    {
        while (panel.diagram.m_BlockList.GetCount() > 0)
            panel.diagram.DeleteBlock(0);
    }
    // The name is set before the block goes into the diagram. The returned pointer is good until
    // Clear(). Callers cast it unchecked, so the type number must match the class: 10 CHMI, 20
    // CTimer, 21 CCounter, 22 CRTC, 23 CAnalogCompare, 37 CAT, 38 CAQ, 39 CDR.
    CItemBase* Add(int type, const char* name)
    {
        CItemBase* b = panel.diagram.CreateBlock(type);
        b->m_strName = name;
        panel.diagram.AddBlockWithPins(b);
        return b;
    }
    // A text display block whose four rows are given (each padded with blanks).
    CHMI* Screen(const char* name, std::initializer_list<std::string> rows)
    {
        auto* h = static_cast<CHMI*>(Add(10, name));
        // The text is 64 bytes without a terminator, so rows the caller leaves out have to be
        // blanks and not zeros.
        std::memset(h->m_achText, ' ', 64);
        int r = 0;
        for (const std::string& row : rows) {
            // Row r starts at byte 16 * r, and the cut at 16 bytes keeps a long row out of the
            // next one. Nothing limits the number of rows: a fifth would be written past the text.
            std::memcpy(h->m_achText + 16 * r, row.data(), std::min<std::size_t>(16, row.size()));
            ++r;
        }
        return h;
    }
    // The second number follows the first, so a flash timer made with number 3 also answers to
    // T04. The bases used below are 0 for hundredths, 1 for tenths, 2 for seconds and 3 for
    // minutes; the second base and preset are left to the caller.
    CTimer* Timer(const char* name, int number, int mode, int base)
    {
        auto* t = static_cast<CTimer*>(Add(20, name));
        t->m_nNumber1 = number;
        t->m_nNumber2 = number + 1;
        t->m_nMode = mode;
        t->m_nTimeBase1 = base;
        return t;
    }
    // Fields write the number in hexadecimal: a counter made with number 10 is named C0A on a
    // screen.
    CCounter* Counter(const char* name, int number, int mode)
    {
        auto* k = static_cast<CCounter*>(Add(21, name));
        k->m_nNumber = number;
        k->m_nMode = mode;
        return k;
    }
    // The simulation flag and the menus' run state are separate, so both are set together;
    // otherwise a table case could inherit one of them from the case before it.
    void Live(BOOL sim)
    {
        panel.sim = sim;
        panel.Menus().SetRunning(sim ? 1 : 0);
    }
    // The rows are joined with bars and carry no trailing blanks, so "|||" is an empty display. A
    // glyph without a character reads as a blank and has to be checked through its cell.
    std::string Lcd() const
    {
        return panel.Row(0) + "|" + panel.Row(1) + "|" + panel.Row(2) + "|" + panel.Row(3);
    }
    // A failed ASSERT here leaves just this helper: the test is marked failed but runs on without
    // the key press.
    void Press(int key)
    {
        const CPoint p = InsideKey(panel, key);
        ASSERT_GE(p.x, 0);
        panel.Click(p);
    }
    // A long press of the edit key: the timer of the long press fires before
    // the release.
    void LongEdit()
    {
        // The press must come first, since it is what sets the timer. The test does not wait for
        // it: it checks that timer 7 was set last and then calls StartHmiBrowsing itself while the
        // key is still down.
        const CPoint p = InsideKey(panel, PANEL_KEY_TOP_RIGHT);
        panel.OnPanelLButtonDown(MK_LBUTTON, p);
        ASSERT_FALSE(panel.timersSet.empty());
        EXPECT_EQ(panel.timersSet.back(), 7u);
        panel.StartHmiBrowsing();
        panel.OnPanelLButtonUp(0, p);
    }
    // The picture is for looking at; it is not compared with anything, so it cannot fail a test.
    void Shot(const char* name)
    {
        panel.Paint();
        panel.Paint().save(QString::fromStdString(ShotDir() + "/" + name + ".png"));
    }
    HmiPanel panel;
    static inline HMODULE s_lib = nullptr;
};

// Puts the marker byte in front of the field's name. In the cases below 0xF0 rows show a set value
// and 0xF1 rows the current value or state, while the digit after the name selects which value of
// the block is meant.
std::string F(unsigned char marker, const char* rest)
{
    return std::string(1, char(marker)) + rest;
}

TEST_F(HmiScreenTest, EachFieldKindRendersAsTheRelayShowsIt)
{
    // The make function runs after the run state is set and before the screen is added, so it may
    // also change settings and live inputs. The rows are the raw bytes of the screen, and lcd is
    // the joined display they must give.
    struct Case {
        const char* what;
        std::function<void(HmiScreenTest&)> make;
        BOOL live;
        std::vector<std::string> rows;
        const char* lcd;
    };
    // A literal is cut after \xF2 when the next character is a hexadecimal digit. In "\xF2C0A" the
    // escape would swallow C0A as well, whereas "\xF2T01" can stay whole because T ends it.
    const Case cases[] = {
        {"timer preset, hundredths",
         [](HmiScreenTest& t) { t.Timer("B001", 1, 0, 0)->m_fPreset1 = 12.34f; },
         FALSE,
         {F(0xF0, "T01 1")},
         " T01=12.34Sec|||"},
        {"timer current value offline, tenths",
         [](HmiScreenTest& t) { t.Timer("B001", 1, 0, 1); },
         FALSE,
         {F(0xF1, "T01 1")},
         " T01=###.#Sec|||"},
        {"timer current value simulated, seconds",
         [](HmiScreenTest& t) { t.Timer("B001", 1, 0, 2)->m_fCurrent1 = 42; },
         TRUE,
         {F(0xF1, "T01 1")},
         " T01=0042 Sec|||"},
        {"timer in minutes, second number of a flash timer",
         [](HmiScreenTest& t) {
             // Numbers 3 and 4 belong to this one block. The field names T04, so it must take the
             // second preset with the second base, 7 in minutes, and not the first pair, whose
             // base is hundredths.
             CTimer* k = t.Timer("B001", 3, 6, 0);
             k->m_nTimeBase2 = 3;
             k->m_fPreset2 = 7;
         },
         FALSE,
         {"", F(0xF0, "T04 1")},
         "| T04=0007 Min||"},
        {"timer without its block", [](HmiScreenTest&) {}, FALSE, {F(0xF0, "T05 1")}, "|||"},
        {"counter count simulated",
         [](HmiScreenTest& t) { t.Counter("B002", 10, 0)->m_nCurrent = 25; },
         TRUE,
         {F(0xF1, "C0A 1")},
         " C0A=000025|||"},
        {"counter preset",
         [](HmiScreenTest& t) { t.Counter("B002", 10, 0)->m_nPreset = 999; },
         FALSE,
         {F(0xF0, "C0A 1")},
         " C0A=000999|||"},
        {"compare counter's fixed time",
         [](HmiScreenTest& t) { t.Counter("B002", 2, 7)->m_fFixedTime = 1.5f; },
         FALSE,
         {F(0xF0, "C02 1")},
         " C02=01.50Sec|||"},
        {"compare counter's state simulated",
         [](HmiScreenTest& t) { t.Counter("B002", 2, 7)->m_nOutput = 1; },
         TRUE,
         {F(0xF1, "C02 1")},
         " C02=ON|||"},
        {"clock on time",
         [](HmiScreenTest& t) {
             // Selector 2 shows the on time without the clock's name, which leaves the first cells
             // of the row blank.
             auto* k = static_cast<CRTC*>(t.Add(22, "B003"));
             k->m_nNumber = 1;
             k->m_nOnHour = 7;
             k->m_nOnMinute = 30;
         },
         FALSE,
         {"", F(0xF0, "R01 2")},
         "|     07:30ON||"},
        {"clock years",
         [](HmiScreenTest& t) {
             auto* k = static_cast<CRTC*>(t.Add(22, "B003"));
             k->m_nNumber = 1;
             k->m_nMode = 2;
             // The off year has a single digit and must still fill two cells, so "03" and "5" show
             // as 03-05.
             k->m_strOnYear = "03";
             k->m_strOffYear = "5";
         },
         FALSE,
         {F(0xF0, "R01 1")},
         " R01=03-05|||"},
        {"clock time offline",
         [](HmiScreenTest& t) { static_cast<CRTC*>(t.Add(22, "B003"))->m_nNumber = 1; },
         FALSE,
         {F(0xF1, "R01 1")},
         " R01=## ##:##|||"},
        {"comparator Ax",
         [](HmiScreenTest& t) {
             auto* g = static_cast<CAnalogCompare*>(t.Add(23, "B004"));
             g->m_nNumber = 1;
             g->m_fAxConst = 1.5f;
         },
         FALSE,
         {F(0xF0, "G01 1")},
         " G01=01.50V x|||"},
        {"data register preset",
         [](HmiScreenTest& t) {
             // The field is named D01 but the row reads DR01, followed by one cell for the sign
             // and five digits: -123 becomes -00123.
             auto* d = static_cast<CDR*>(t.Add(39, "B005"));
             d->m_nNumber = 1;
             d->m_nPreset = -123;
         },
         FALSE,
         {F(0xF0, "D01 1")},
         " DR01=-00123|||"},
        {"analog output in volts",
         [](HmiScreenTest& t) { static_cast<CAQ*>(t.Add(38, "AQ01"))->m_nConstant = 500; },
         FALSE,
         {F(0xF0, "O01 1")},
         " AQ01=05.00V|||"},
        {"analog output in milliamperes",
         [](HmiScreenTest& t) {
             // The constant 500 reads 05.00V in mode 0 and 20.00mA in mode 1, so the mode changes
             // the scale as well as the unit. Index 0 of the mode table belongs to AQ01.
             static_cast<CAQ*>(t.Add(38, "AQ01"))->m_nConstant = 500;
             t.panel.Settings().SetAqMode(0, 1);
         },
         FALSE,
         {F(0xF0, "O01 1")},
         " AQ01=20.00mA|||"},
        {"analog output 5 reads no mode out of the table",
         [](HmiScreenTest& t) { static_cast<CAQ*>(t.Add(38, "AQ05"))->m_nConstant = 250; },
         FALSE,
         {F(0xF0, "O05 1")},
         " AQ05=02.50V|||"},
        {"temperature simulated",
         [](HmiScreenTest& t) { static_cast<CAT*>(t.Add(37, "AT01"))->m_nValue = 253; },
         TRUE,
         {F(0xF1, "W01 1")},
         " AT01= 0025.3 C|||"},
        {"marker on and an input offline",
         [](HmiScreenTest& t) {
             // I02 keeps the state it was created with and reads OFF, because the case is
             // simulated. A marker that exists reads ### when the simulation is off, as the next
             // case shows.
             t.Add(8, "M01")->m_nOutput = 1;
             t.Add(2, "I02");
         },
         TRUE,
         {F(0xF1, "M01"), F(0xF1, "I02")},
         " M01=ON| I02=OFF||"},
        {"marker offline", [](HmiScreenTest& t) { t.Add(8, "M01"); }, FALSE, {F(0xF1, "M01")}, " M01=###|||"},
        {"marker without its block", [](HmiScreenTest&) {}, TRUE, {F(0xF1, "M01")}, "|||"},
        {"analog input offline", [](HmiScreenTest&) {}, FALSE, {F(0xF1, "A01 1")}, " A01=##.##V|||"},
        {"inline timer and counters offline",
         [](HmiScreenTest& t) {
             // Without a simulation an inline field keeps its name as text and its marker byte
             // shows as #, so the row has the same length as its bytes.
             t.Timer("B001", 1, 0, 0);
             t.Counter("B002", 10, 0);
             t.Counter("B006", 2, 7);
         },
         FALSE,
         {"T=\xF2T01#x", "\xF2"
                         "C0A##/\xF2"
                         "C02ab"},
         "T=#T01#x|#C0A##/#C02ab||"},
        {"inline values simulated",
         [](HmiScreenTest& t) {
             // The value replaces the marker, the name and the fill characters. \xF2T01# is five
             // cells and becomes 01.50 with the s after it kept; the counter and the register take
             // six cells, the register's first one being its sign.
             t.Timer("B001", 1, 0, 0)->m_fCurrent1 = 1.5f;
             t.Counter("B002", 10, 0)->m_nCurrent = 77;
             auto* d = static_cast<CDR*>(t.Add(39, "B005"));
             d->m_nNumber = 3;
             d->m_nCurValue = 42;
         },
         TRUE,
         {"\xF2T01#s",
          "\xF2"
          "C0A##",
          "\xF2"
          "D03##"},
         "01.50s|000077| 00042|"},
        {"inline input on keeps its fourth cell; unknown kind shows as text",
         [](HmiScreenTest& t) { t.Add(2, "I01")->m_nOutput = 1; },
         TRUE,
         {"\xF2I01!", "a\xF2Qb"},
         "ON  !|a Qb||"},
        {"inline analog values, scaled",
         [](HmiScreenTest& t) {
             // Gain 1, offset 0: the value is the input itself.
             for (int k = 0; k < 5; ++k)
                 t.panel.diagram.Analog().SetGain(k, 1);
             // Each analog field has four cells, so decimals give way as the value grows: 9.5
             // shows as 9.50, 10 as 10.0 and 100 as 0100, and -3.21 loses its last digit to the
             // sign. The loop below does not reset the gains or these inputs, so a case added
             // after this one would start with them.
             t.panel.Live().SetAnalogIn(0, 1000);
             t.panel.Live().SetAnalogIn(1, 100);
             t.panel.Live().SetAnalogIn(2, 10);
             t.panel.Live().SetAnalogIn(3, 9.5f);
             t.panel.Live().SetAnalogIn(4, -3.21f);
         },
         TRUE,
         {"\xF2"
          "A01 \xF2"
          "A02 \xF2"
          "A03",
          "\xF2"
          "A04 \xF2"
          "A05"},
         "1000 0100 10.0|9.50 -3.2||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        // The mode is a setting and not part of a block, so Clear() leaves it. Without this line
        // the milliampere case would carry over into later cases that show AQ01.
        panel.Settings().SetAqMode(0, 0);
        Live(c.live);
        c.make(*this);
        // The rows are in a vector, which Screen() cannot take, so a blank screen is made first
        // and the bytes are copied in with the same 16-byte cut.
        CHMI* h = Screen("H01", {});
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            std::memcpy(h->m_achText + 16 * r, c.rows[r].data(), std::min<std::size_t>(16, c.rows[r].size()));
        panel.RenderHmiScreen(1);
        EXPECT_EQ(Lcd(), c.lcd);
    }
}

TEST_F(HmiScreenTest, SignsTwoCellGlyphsAndThePhoneRow)
{
    // The compare counter's limit signs and the degree sign have no character.
    Counter("B002", 2, 7)->m_nUpper = 1000;
    // The screen's name is hexadecimal too: H0A is rendered as number 10. Its second row holds two
    // pairs of bytes, each starting with 0xFF or 0xFE, and each pair fills two cells.
    CHMI* h = Screen("H0A", {F(0xF0, "C02 2"), "a\xFF\x05z\xFE\x0C", F(0xF1, "W01 1")});
    // The value counts tenths of a degree, so -5 shows as -0000.5.
    static_cast<CAT*>(Add(37, "AT01"))->m_nValue = -5;
    Live(TRUE);
    panel.RenderHmiScreen(10);
    EXPECT_EQ(panel.Row(0), " C02=001000");
    EXPECT_EQ(panel.Lcd().Cell(12), 496);
    EXPECT_EQ(panel.Lcd().Cell(16), G('a'));
    // The pair 0xFF 0x05 gives 1216 and then 5, the same number as its second byte. The pair 0xFE
    // 0x0C gives 1210 and then 7, so there the second byte is not copied as it stands.
    EXPECT_EQ(panel.Lcd().Cell(17), 1216);
    EXPECT_EQ(panel.Lcd().Cell(18), 5);
    EXPECT_EQ(panel.Lcd().Cell(19), G('z'));
    EXPECT_EQ(panel.Lcd().Cell(20), 1210);
    EXPECT_EQ(panel.Lcd().Cell(21), 7);
    EXPECT_EQ(panel.Row(2), " AT01=-0000.5 C");
    EXPECT_EQ(panel.Lcd().Cell(32 + 13), 3020);

    // The phone row: its digits offline, the word while running.
    Live(FALSE);
    // Eleven bytes replace the marker and name of the counter row; the five bytes after them were
    // already blank. The literal is split because the digits would otherwise be read as part of
    // the \xF3 escape.
    std::memcpy(h->m_achText, "\xF3" "0123456789", 11);
    panel.RenderHmiScreen(10);
    EXPECT_EQ(panel.Row(0), " 0123456789");
    Live(TRUE);
    panel.RenderHmiScreen(10);
    // Rows 1 and 2 are compared with themselves here, so this line checks the word and the empty
    // last row. The next line checks that row 1 still has its text.
    EXPECT_EQ(Lcd(), "PHONE|" + panel.Row(1) + "|" + panel.Row(2) + "|");
    EXPECT_EQ(panel.Row(1).substr(0, 1), "a"); // rows after the phone row are drawn again
}

TEST_F(HmiScreenTest, TheStatusScreenShowsTheScreenItNamesOrThePlainPage)
{
    // H05 is added before H01, so finding FIVE for active screen 5 shows that the number names the
    // block and is not a position in the list.
    Screen("H05", {"FIVE"});
    Screen("H01", {"ONE"});
    panel.TextScreens().SetCount(1);
    panel.TextScreens().SetActive(5);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0), "FIVE");
    // Past the screens (the status pages stepped to) the page is shown.
    panel.TextScreens().SetActive(33);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0).substr(0, 2), "I.");
    panel.TextScreens().SetActive(0);
    panel.BuildStatusScreen();
    EXPECT_EQ(panel.Row(0).substr(0, 2), "I.");
}

TEST_F(HmiScreenTest, TheShownScreenFollowsTheEnableInputsWhileSimulating)
{
    Live(TRUE);
    CHMI* h3 = Screen("H03", {"THREE"});
    CHMI* h7 = Screen("H07", {"SEVEN"});
    CHMI* h9 = Screen("H09", {"NINE"});
    // The old state is saved before the new one is set, as a scan would do it. The display tells a
    // screen that has just been switched on or off from one that stays as it was by comparing the
    // two, so the order matters.
    auto scan = [&](CHMI* h, int on) {
        h->m_nPrevOutput = h->m_nOutput;
        h->m_nOutput = on;
    };
    // The three blocks are scanned before the one refresh, so the display sees their changes
    // together, as at the end of a scan.
    auto tick = [&](int on3, int on7, int on9) {
        scan(h3, on3), scan(h7, on7), scan(h9, on9);
        panel.RefreshHmiDisplay(1);
    };
    tick(0, 0, 0);
    EXPECT_EQ(panel.TextScreens().Count(), 0);
    EXPECT_EQ(panel.Row(0).substr(0, 2), "I.");
    // Both screens go on in the same scan, and the one with the higher number is shown.
    tick(1, 1, 0);
    EXPECT_EQ(panel.Row(0), "SEVEN");
    // The user steps up to H03; it stays while H07 stays on.
    Press(PANEL_KEY_UP);
    EXPECT_EQ(panel.TextScreens().UserStepped(), 1);
    EXPECT_EQ(panel.Row(0), "THREE");
    tick(1, 1, 0);
    EXPECT_EQ(panel.Row(0), "THREE");
    // A higher screen switched on is shown at once.
    tick(1, 1, 1);
    EXPECT_EQ(panel.Row(0), "NINE");
    // Any screen switched off: the highest on screen is shown again.
    tick(0, 1, 1);
    // In the second tick the previous and present states are equal, so the check is made on the
    // state that holds once the switching off has passed.
    tick(0, 1, 1);
    EXPECT_EQ(panel.TextScreens().Active(), 9);
    tick(0, 0, 0);
    tick(0, 0, 0);
    EXPECT_EQ(panel.Row(0).substr(0, 2), "I.");
    Shot("hmi-status");
}

TEST_F(HmiScreenTest, AValueOpenedWithTheEditKeyIsSteppedAndTakenIntoTheTimer)
{
    CTimer* t = Timer("B001", 1, 0, 0);
    t->m_fPreset1 = 12.34f;
    Screen("H01", {"PRESET", F(0xF0, "T01 1")});
    Screen("H02", {"SECOND"});
    LongEdit(); // browsing starts on the first screen
    EXPECT_EQ(panel.TextScreens().Browsing(), 1);
    EXPECT_EQ(Lcd(), "PRESET| T01=12.34Sec||");
    Press(PANEL_KEY_TOP_RIGHT); // onto the first field
    EXPECT_EQ(panel.TextScreens().FieldSelect(), 1);
    // A cell is 16 times the row plus the column. In " T01=12.34Sec" column 5 is the tens digit, 6
    // the units, 7 the point and 8 the tenths, which is why two steps to the right end in column
    // 8.
    EXPECT_EQ(panel.Lcd().Cursor(), 16 + 5);
    Press(PANEL_KEY_TOP_RIGHT); // opens it
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 1);
    Press(PANEL_KEY_UP);      // 1 -> 2
    Press(PANEL_KEY_RIGHT);   // tens of seconds -> seconds
    Press(PANEL_KEY_RIGHT);   // past the point to the tenths
    EXPECT_EQ(panel.Lcd().Cursor(), 16 + 8);
    Press(PANEL_KEY_DOWN);    // 3 -> 2
    Shot("hmi-edit");
    Press(PANEL_KEY_BOTTOM_RIGHT);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 0);
    // Raising the tens gives 22.34 and lowering the tenths gives 22.24. The value is a float built
    // from the digits, hence the tolerance.
    EXPECT_NEAR(t->m_fPreset1, 22.24f, 1e-4);
    EXPECT_EQ(panel.Row(1), " T01=22.24Sec");
    EXPECT_GT(panel.modified, 0);

    // The back key drops an edit and leaves the fields, then the browsing.
    Press(PANEL_KEY_TOP_RIGHT);
    Press(PANEL_KEY_UP);
    // The step up had made the row 32.24. This press closes the edit and leaves the field
    // selected, so leaving the fields and then the browsing takes two more presses.
    Press(PANEL_KEY_BOTTOM_LEFT);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 0);
    EXPECT_NEAR(t->m_fPreset1, 22.24f, 1e-4);
    EXPECT_EQ(panel.Row(1), " T01=22.24Sec");
    Press(PANEL_KEY_BOTTOM_LEFT);
    EXPECT_EQ(panel.TextScreens().FieldSelect(), 0);
    Press(PANEL_KEY_BOTTOM_LEFT);
    EXPECT_EQ(panel.TextScreens().Browsing(), 0);
    EXPECT_EQ(panel.Row(0).substr(0, 2), "I.");
}

TEST_F(HmiScreenTest, TheEditKeyOnAnOpenedFieldCyclesItsSource)
{
    CTimer* t = Timer("B001", 1, 0, 0);
    t->m_fPreset1 = 12.34f;
    // This is the block the cycle has to reach after AQ01. The timer's own block B001 comes
    // earlier in the diagram and must not be offered as its own source.
    Counter("B002", 1, 0);
    Screen("H01", {"PRESET", F(0xF0, "T01 1")});
    LongEdit();
    Press(PANEL_KEY_TOP_RIGHT); // onto the field
    Press(PANEL_KEY_TOP_RIGHT); // opens it
    ASSERT_EQ(panel.TextScreens().ValueEdit(), 1);
    // Each further press: V01, A01, AT01, AQ01, then the first other block.
    const struct {
        // A source takes four cells, padded on the left, and the fifth cell of the old digits is
        // blanked. The cursor goes to the last digit of the source's name, column 8.
        const char* row;
        int cursor;
    } steps[] = {
        {" T01= V01 Sec", 16 + 8},
        {" T01= A01 Sec", 16 + 8},
        {" T01=AT01 Sec", 16 + 8},
        {" T01=AQ01 Sec", 16 + 8},
        {" T01=B002 Sec", 16 + 8},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.row);
        Press(PANEL_KEY_TOP_RIGHT);
        EXPECT_EQ(panel.TextScreens().ValueEdit(), 1);
        EXPECT_EQ(panel.Row(1), s.row);
        EXPECT_EQ(panel.Lcd().Cursor(), s.cursor);
    }
    // Back drops the uncommitted source: the preset is shown again.
    Press(PANEL_KEY_BOTTOM_LEFT);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 0);
    EXPECT_EQ(panel.Row(1), " T01=12.34Sec");
    EXPECT_NEAR(t->m_fPreset1, 12.34f, 1e-4);
}

TEST_F(HmiScreenTest, ACommittedValueTakesThePresetsFromTheirSourcesAgain)
{
    // Timers with their input pins 2 to 4.
    auto timer = [&](const char* name, int number, int mode, int base, float preset) {
        // Timer() cannot be used here, because it adds the block before it returns and the pin
        // count has to be set before AddBlockWithPins.
        auto* t = static_cast<CTimer*>(panel.diagram.CreateBlock(20));
        t->m_strName = name;
        t->m_nNumber1 = number, t->m_nNumber2 = number + 1;
        t->m_nMode = mode, t->m_nTimeBase1 = base, t->m_fPreset1 = preset;
        t->m_nPinCount = 5;
        panel.diagram.AddBlockWithPins(t);
        return t;
    };
    CTimer* t = timer("B001", 1, 0, 1, 5.0f);  // preset on pin 2, tenths
    CTimer* t2 = timer("B002", 3, 1, 0, 7.0f); // preset on pin 3, hundredths
    CTimer* unlinked = timer("B003", 5, 0, 0, 4.2f);
    // Type 37 with number 1 is AT01. The test does not add that block itself, so linking the pin
    // has to bring it into the diagram; the lookup below would otherwise return null.
    panel.ConnectPinToSource(t, 2, 37, 1);
    panel.ConnectPinToSource(t2, 3, 37, 1);
    ASSERT_EQ(panel.GetPinSourceText(t, 2), "AT01");
    auto* at = dynamic_cast<CAT*>(panel.diagram.GetBlock("AT01"));
    ASSERT_NE(at, nullptr);
    at->m_nValue = 1234;

    // A marker switched on a text screen and taken with the select key.
    CItemBase* m = Add(8, "M03");
    CHMI* h = Screen("H01", {F(0xF1, "M03")});
    Live(TRUE);
    h->m_nOutput = 1;
    panel.RefreshHmiDisplay(1);
    Press(PANEL_KEY_TOP_RIGHT);
    Press(PANEL_KEY_TOP_RIGHT);
    ASSERT_EQ(panel.TextScreens().ValueEdit(), 1);
    Press(PANEL_KEY_DOWN);
    Press(PANEL_KEY_BOTTOM_RIGHT);
    EXPECT_EQ(m->m_nOutput, 1);

    // The source's whole number is counted in units of the timer's base: 1234 is 123.4 for the
    // timer in tenths and 12.34 for the one in hundredths. Both the stored preset and the active
    // one must follow.
    EXPECT_NEAR(t->m_fPreset1, 123.4f, 1e-3);
    EXPECT_NEAR(t->m_fActivePreset1, 123.4f, 1e-3);
    EXPECT_NEAR(t2->m_fPreset1, 12.34f, 1e-4);
    EXPECT_NEAR(t2->m_fActivePreset1, 12.34f, 1e-4);
    // No source reaches it: the preset stays, and is the one in force.
    EXPECT_NEAR(unlinked->m_fPreset1, 4.2f, 1e-4);
    EXPECT_NEAR(unlinked->m_fActivePreset1, 4.2f, 1e-4);
}

TEST_F(HmiScreenTest, AMarkerSwitchedOnAScreenReachesTheBlockAndOnlineTheRelay)
{
    CItemBase* m = Add(8, "M03");
    CHMI* h = Screen("H01", {F(0xF1, "M03")});

    // Simulating, the screen is on: the edit key walks onto the field and
    // opens it; a key switches the state and select takes it.
    Live(TRUE);
    h->m_nOutput = 1;
    panel.RefreshHmiDisplay(1);
    EXPECT_EQ(panel.Row(0), " M03=OFF");
    Press(PANEL_KEY_TOP_RIGHT);
    EXPECT_EQ(panel.Lcd().Cursor(), 5);
    Press(PANEL_KEY_TOP_RIGHT);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 1);
    Press(PANEL_KEY_DOWN);
    // The new state waits here while the field is open; the block is checked for it after the
    // select key.
    EXPECT_EQ(panel.TextScreens().MarkerState(), 1);
    Press(PANEL_KEY_BOTTOM_RIGHT);
    EXPECT_EQ(m->m_nOutput, 1);
    EXPECT_EQ(panel.Row(0), " M03=ON");
    EXPECT_TRUE(panel.forced.empty());

    // Online a shown screen's field does not open; a screen browsed with
    // the long press does, and its marker goes to the relay as well.
    panel.sim = FALSE;
    panel.online = TRUE;
    // Browsing, field and value edit are screen state that would carry over from the simulated
    // part, so they are cleared before the online part begins.
    panel.TextScreens().SetBrowsing(0);
    panel.TextScreens().SetFieldSelect(0);
    panel.TextScreens().SetValueEdit(0);
    panel.RefreshHmiDisplay(0);
    Press(PANEL_KEY_TOP_RIGHT);
    Press(PANEL_KEY_TOP_RIGHT);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 0);
    panel.TextScreens().SetBrowsing(0);
    panel.TextScreens().SetFieldSelect(0);
    // Switching the screen's input off and refreshing brings the count of shown screens to 0, so
    // the long press starts from no shown screen and the field is reached by browsing alone.
    h->m_nOutput = 0;
    panel.RefreshHmiDisplay(0);
    ASSERT_EQ(panel.TextScreens().Count(), 0);
    LongEdit();
    EXPECT_EQ(panel.Row(0), " M03=ON");
    EXPECT_EQ(panel.Menus().Edit(), 0);
    Press(PANEL_KEY_TOP_RIGHT);
    Press(PANEL_KEY_TOP_RIGHT);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 1);
    // The arrows switch the state whatever their direction: down turned the marker on above, and
    // up turns it off here.
    Press(PANEL_KEY_UP);
    EXPECT_EQ(panel.TextScreens().MarkerState(), 0);
    Press(PANEL_KEY_BOTTOM_RIGHT);
    EXPECT_EQ(m->m_nOutput, 0);
    // The size of 1 also shows that the two presses on the field that did not open sent nothing.
    ASSERT_EQ(panel.forced.size(), 1u);
    EXPECT_EQ(panel.forced[0].first, "M03");
    EXPECT_EQ(panel.forced[0].second, 0);
}

TEST_F(HmiScreenTest, DataRegisterAndAnalogOutputDigitsStayInRange)
{
    auto* d = static_cast<CDR*>(Add(39, "B005"));
    d->m_nNumber = 1;
    Screen("H01", {F(0xF0, "D01 1"), F(0xF0, "O01 1")});
    static_cast<CAQ*>(Add(38, "AQ01"))->m_nConstant = 950;
    struct Step {
        int preset, column, up;
        const char* row;
    };
    // Unsigned register values, 0 to 65535.
    const Step steps[] = {
        {29999, 8, 1, " DR01= 20999"},
        {59999, 7, 1, " DR01= 09999"},
        {65530, 11, 0, " DR01= 65535"},
        {65505, 10, 0, " DR01= 65535"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        d->m_nPreset = s.preset;
        panel.TextScreens().SetValueEdit(0);
        panel.RenderHmiScreen(1);
        panel.Lcd().SetCursor(s.column);
        // The cursor is placed by hand, so the glyph it covers has to be saved with it; otherwise
        // the LCD would still hold the glyph of the cell it stood on before.
        panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(s.column));
        panel.TextScreens().SetValueEdit(1);
        panel.StepHmiValueField(s.up);
        EXPECT_EQ(panel.Row(0), s.row);
    }
    // Signed: the tens digit 0 of 32707 goes down to 6.
    panel.Settings().SetSignedRegisters(1);
    d->m_nPreset = 32707;
    panel.TextScreens().SetValueEdit(0);
    panel.RenderHmiScreen(1);
    panel.Lcd().SetCursor(10);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(10));
    panel.TextScreens().SetValueEdit(1);
    panel.StepHmiValueField(0);
    EXPECT_EQ(panel.Row(0), " DR01= 32767");
    // The voltage output: 09.50 with the tens up would pass 10.00.
    panel.Lcd().SetCursor(16 + 6);
    panel.Lcd().SetSavedGlyph(panel.Lcd().Cell(16 + 6));
    panel.StepHmiValueField(1);
    EXPECT_EQ(panel.Row(1), " AQ01=09.50V");
}

TEST_F(HmiScreenTest, ARefusedSourceKeepsTheFieldOpen)
{
    auto* d = static_cast<CDR*>(Add(39, "B005"));
    d->m_nNumber = 1;
    d->m_nPreset = 5;
    Screen("H01", {F(0xF0, "D01 1")});
    panel.RenderHmiScreen(1);
    // The field was not opened with the keys, so the block the commit writes to and the three
    // screen states are set by hand.
    panel.BlockScreens().SetBlock(d);
    panel.TextScreens().SetBrowsing(1);
    panel.TextScreens().SetFieldSelect(1);
    panel.TextScreens().SetValueEdit(1);
    // The row names block B009, which the diagram does not hold.
    panel.PutLcdText(7, " B09");
    panel.Lcd().SetCursor(10);
    panel.CommitHmiValueEdit();
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 1);
    // The refusal is shown by an x in the first cell of the source text, and the edit stays open
    // so that the entry can be corrected.
    EXPECT_EQ(panel.Lcd().Cell(7), G('x'));
    EXPECT_EQ(d->m_nPreset, 5);
    // Digits are taken, with their sign.
    panel.PutLcdText(6, "-00321");
    panel.CommitHmiValueEdit();
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 0);
    EXPECT_EQ(d->m_nPreset, -321);
}

TEST_F(HmiScreenTest, FieldsNamingMissingOrChangedBlocksAreBlanked)
{
    struct Case {
        const char* what;
        std::function<void(HmiScreenTest&)> make;
        std::string row;
        std::string after; // the row's 16 bytes after the check; empty: unchanged
    };
    const std::string blanks(16, ' ');
    // An inline field is checked from its marker on, and the search goes on after its last byte.
    // In the last case the compare counter must count as four bytes: if six were taken, the marker
    // of D01 would be passed over and that field would stay.
    const Case cases[] = {
        {"timer row without its timer", [](HmiScreenTest&) {}, F(0xF0, "T05 1"), blanks},
        {"timer 5 only as a mode-7 timer", [](HmiScreenTest& t) { t.Timer("B001", 5, 7, 0); }, F(0xF0, "T05 1"),
         blanks},
        {"second number of a flash timer", [](HmiScreenTest& t) { t.Timer("B001", 3, 6, 0); }, F(0xF0, "T04 1"),
         ""},
        {"a mode-7 timer before the referenced one",
         [](HmiScreenTest& t) {
             // Both timers have number 5, and the mode-7 one comes first. The search has to go on
             // past it to B002, or the field would be blanked.
             t.Timer("B001", 5, 7, 0);
             t.Timer("B002", 5, 0, 0);
         },
         "x\xF2T05##", ""},
        {"counter selector 2, compare counter", [](HmiScreenTest& t) { t.Counter("B002", 1, 7); }, F(0xF0, "C01 2"),
         ""},
        {"counter selector 2, plain counter", [](HmiScreenTest& t) { t.Counter("B002", 1, 0); }, F(0xF0, "C01 2"),
         blanks},
        {"counter in mode 8", [](HmiScreenTest& t) { t.Counter("B002", 1, 8); }, F(0xF0, "C01 1"), blanks},
        {"comparator selector 2 in mode 3",
         [](HmiScreenTest& t) {
             // The comparator exists in this case and in the next; the mode alone decides whether
             // selector 2 names a value, so mode 3 blanks the row and mode 2 keeps it.
             auto* g = static_cast<CAnalogCompare*>(t.Add(23, "B004"));
             g->m_nNumber = 1;
             g->m_nMode = 3;
         },
         F(0xF0, "G01 2"), blanks},
        {"comparator selector 2 in mode 2",
         [](HmiScreenTest& t) {
             auto* g = static_cast<CAnalogCompare*>(t.Add(23, "B004"));
             g->m_nNumber = 1;
             g->m_nMode = 2;
         },
         F(0xF0, "G01 2"), ""},
        {"clock in mode 4 only",
         [](HmiScreenTest& t) {
             // R01 is in the diagram, but a clock in mode 4 does not count as one a field can
             // show, so the row is blanked as if it were gone.
             auto* k = static_cast<CRTC*>(t.Add(22, "B003"));
             k->m_nNumber = 1;
             k->m_nMode = 4;
         },
         F(0xF0, "R01 1"), blanks},
        {"deleted input inside text, the field after it checked too", [](HmiScreenTest&) {},
         "ab\xF2I03\xF2M01cd", "ab        cd    "},
        {"marker that exists", [](HmiScreenTest& t) { t.Add(8, "M01"); }, F(0xF1, "M01"), ""},
        {"analog, output, temperature and plain rows stay", [](HmiScreenTest&) {}, F(0xF1, "O01 1"), ""},
        {"inline counter of a compare counter takes four bytes",
         [](HmiScreenTest& t) { t.Counter("B002", 1, 7); }, "\xF2" "C01\xF2" "D01##", "\xF2" "C01      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        c.make(*this);
        CHMI* h = Screen("H01", {c.row});
        // The length is given because the text has no terminator and the row may hold marker
        // bytes.
        const std::string before(h->m_achText, 16);
        panel.ValidateAllHmiFields();
        const std::string expected = c.after.empty() ? before : (c.after + blanks).substr(0, 16);
        EXPECT_EQ(std::string(h->m_achText, 16), expected);
    }
    // A screen number without its block changes nothing.
    Clear();
    panel.ValidateHmiFields(7);
}

TEST(HmiDayLimit, MonthsAndLeapYears)
{
    // The arguments are a two-digit year, the month and the day: 31 February becomes 29 in the
    // leap year 24, and 30 February becomes 28 in 23. A day that fits its month is returned as it
    // is.
    EXPECT_EQ(CFrontPanel::ClampDayOfMonth(24, 2, 31, 1), 29);
    EXPECT_EQ(CFrontPanel::ClampDayOfMonth(23, 2, 30, 1), 28);
    EXPECT_EQ(CFrontPanel::ClampDayOfMonth(23, 4, 31, 1), 30);
    EXPECT_EQ(CFrontPanel::ClampDayOfMonth(23, 1, 31, 1), 31);
}

// A screen rendered for the text-screen editor's preview shows as it does
// stopped and outside a value edit, while the LCD keeps what it showed, with
// the run mode, the value edit and the glyph under the cursor.
TEST_F(HmiScreenTest, AScreenRenderedAsideShowsItOfflineAndLeavesTheLcdAsItWas)
{
    Timer("B001", 1, 0, 1)->m_fCurrent1 = 42;
    Screen("H01", {F(0xF1, "T01 1")});
    Live(FALSE);
    panel.RenderHmiScreen(1);
    // Text in the last row that the screen itself does not hold makes the LCD differ from a fresh
    // rendering, so a display that was merely drawn again would be noticed.
    panel.PutLcdText(48, "SHOWN");
    const std::string shown = Lcd();
    // These are set after the normal rendering and differ from what the preview needs: if the
    // running state were used, the timer would show a number and not ###.#.
    panel.Menus().SetRunning(1);
    panel.TextScreens().SetValueEdit(1);
    panel.Lcd().SetSavedGlyph(G('K'));

    int glyphs[64];
    panel.RenderHmiScreenAside(1, glyphs);
    std::string aside;
    for (int c = 0; c < 16; ++c) {
        // This undoes the offset of 247 that G() adds. Codes outside the printable characters
        // become blanks, and the trailing ones are cut so that the text compares like a row of the
        // panel.
        const int g = glyphs[c] - 247;
        aside += (g > 32 && g < 127) ? char(g) : ' ';
    }
    while (!aside.empty() && aside.back() == ' ')
        aside.pop_back();
    EXPECT_EQ(aside, " T01=###.#Sec");
    EXPECT_EQ(Lcd(), shown);
    EXPECT_EQ(panel.Menus().Running(), 1);
    EXPECT_EQ(panel.TextScreens().ValueEdit(), 1);
    EXPECT_EQ(panel.Lcd().SavedGlyph(), G('K'));
}

} // namespace
} // namespace paneltest
