// What each parameter box shows, offline and live: one table per box family
// (timers and counters; clocks, comparators, text displays, data links, PWM
// and the shift register; the analog blocks and data registers), with the
// expected texts written from the box descriptions. Also the value texts of
// both parameter encodings.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include <functional>

namespace ladviewtest {
namespace {

// One expected text: where, what, and whether it is magenta. A null text
// means that nothing is drawn there.
struct Shown {
    // Passed to TextAt as given, so a box text that moves in the layout needs its coordinates
    // changed here too.
    int x, y;
    const char* text;
    // Compared for each non-null text, so leaving it out demands a text that is not magenta; it
    // does not leave the colour open.
    bool magenta = false;
};

// One scenario for Check: a parameter box, the state to prepare for it and the texts to look for
// in the finished picture.
struct BoxCase {
    const char* name;
    int block; // index into kBlockCoils
    // Runs after Check has reset the view, and writes record bytes, live values or modes. Setups
    // that don't need the view take it as an unnamed auto*.
    std::function<void(CRQ7LADDERView*)> setup;
    // Other texts in the picture are not looked at, so an unwanted text is caught only by an entry
    // with a null text at its position.
    std::vector<Shown> shown;
};

// Runs tables of box cases against one view that is reused from case to case, so the order of
// steps in Check is what keeps the cases apart.
class BoxTextTest : public LadViewTest {
protected:
    // The base class sets up first, then the fixture program is built once for the whole test; the
    // cases then change parameters in that one program.
    void SetUp() override
    {
        LadViewTest::SetUp();
        BuildFixture(1);
    }
    // Points straight into the view's program, so bytes written through it are what the next
    // BuildParamBox call works from, with no copying back.
    BYTE* Rec(ParamTable t, int n) { return view->Program().Params.Record(t, n); }
    // Resets the view, applies the case's setup, builds the box and compares its texts by
    // position. A failed ASSERT leaves this function, so the cases after it don't run; a failed
    // EXPECT lets them go on.
    void Check(const std::vector<BoxCase>& cases)
    {
        for (const BoxCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The calls from here to the parameter reset undo what an earlier case may have left
            // behind. The relay clock and the station number are not among them, so a case that
            // depends on either sets it itself.
            view->SetOnlineMode(0);
            view->SetSimulationRunning(0);
            view->SetLinkOpen(0);
            view->Display().SetHexDisplay(false);
            view->SetLiveValues(LadderLiveValues());
            view->SetOperandStates(LadderOperandStates());
            // Has to come before the setup: run afterwards, it would reset the record bytes the
            // setup has just written.
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.ResetBlockParameters(); });
            c.setup(view);
            ParamBoxPicture box;
            // The block index counts from ROW_FIRST_BLOCK, so the sum is the row whose box gets
            // built. Without a built box there is nothing to compare, hence ASSERT.
            ASSERT_TRUE(view->BuildParamBox(ROW_FIRST_BLOCK + c.block, box));
            for (const Shown& s : c.shown) {
                const ParamBoxText* t = box.TextAt(s.x, s.y);
                // An entry with a null text passes only if the lookup finds nothing. The message
                // tests t first, because in the passing case it is null.
                if (!s.text) {
                    EXPECT_EQ(t, nullptr) << "at " << s.x << "," << s.y << ": " << (t ? t->Text.GetString() : "");
                    continue;
                }
                // Guards the dereferences below; it ends the whole Check call, not just this
                // entry.
                ASSERT_NE(t, nullptr) << "nothing at " << s.x << "," << s.y;
                EXPECT_STREQ(t->Text.GetString(), s.text) << "at " << s.x << "," << s.y;
                EXPECT_EQ(t->Magenta, s.magenta) << "colour at " << s.x << "," << s.y;
            }
        }
    }
    // Sets bytes of a record: {byte index, value} pairs.
    static void Set(BYTE* rec, std::initializer_list<std::pair<int, int>> bytes)
    {
        // ASSERT needs a function returning void, as this one is. On a null record it leaves Set
        // alone; the setup that called it carries on.
        ASSERT_NE(rec, nullptr);
        // Values are given as int so that characters and hexadecimal codes can be mixed in one
        // list; each is narrowed to a byte here.
        for (auto [i, v] : bytes)
            rec[i] = BYTE(v);
    }
};

// Byte 1 of a timer record holds the mode in its high nibble and the time base in its low one. The
// base places the point: 12 34 reads "12.34" in base 1, while 00 50 reads "0050" in base 0.
TEST_F(BoxTextTest, TimersAndCounters)
{
    // A running simulation is one of two ways to make a box show live values; other cases use
    // SetOnlineMode(1) instead.
    auto live = [](CRQ7LADDERView* v) { v->SetSimulationRunning(1); };
    Check({
        {"timer mode 0: the mode alone", B_T, [&](auto*) { Set(Rec(PT_T, 1), {{1, 0x01}}); },
         {{705, 22, "0"}, {760, 43, " T01"}, {679, 35, nullptr}, {705, 48, nullptr}, {705, 35, nullptr}}},
        {"timer mode 1, time base 1", B_T, [&](auto*) { Set(Rec(PT_T, 1), {{1, 0x11}, {2, 0x12}, {3, 0x34}, {6, 0}}); },
         {{705, 22, "1"}, {679, 35, "1"}, {705, 48, "12.34"}, {705, 35, "00.00", true}, {673, 63, nullptr}}},
        {"timer mode 2, time base 0, lower input", B_T,
         [&](auto*) { Set(Rec(PT_T, 1), {{1, 0x20}, {2, 0x00}, {3, 0x50}, {4, 'I'}, {5, 0x05}}); },
         {{705, 48, "0050"}, {673, 63, "I05"}, {705, 35, "0000", true}}},
        {"timer operand set value keeps no point", B_T, [&](auto*) { Set(Rec(PT_T, 1), {{1, 0x11}, {2, 0xB5}}); },
         {{705, 48, " T05"}}},
        {"timer mode 3 live, time base 2", B_T,
         [&](CRQ7LADDERView* v) {
             // 0x32 is mode 3 with time base 2. The letter L in byte 4 gives "Low" where other
             // letters name an operand.
             Set(Rec(PT_T, 1), {{1, 0x32}, {4, 'L'}, {5, 'o'}});
             LadderLiveValues table;
             // A current value of five digits is expected without a point, as "12345", although
             // the preset of 250 in the same time base reads "025.0".
             table.Timer[1][0] = 12345;
             table.Timer[1][1] = 250;
             v->SetLiveValues(table);
             live(v);
         },
         {{673, 63, "Low"}, {705, 35, "12345", true}, {705, 48, "025.0"}}},
        {"timer mode 7 shows the next timer", B_T,
         [&](auto*) {
             // Mode 7 fills a second box from the following record: 0x12 there gives time base 2,
             // and 01 23 becomes "012.3". The input X03 in that second box still comes from bytes
             // 4 and 5 of the first record.
             Set(Rec(PT_T, 1), {{1, 0x71}, {4, 'X'}, {5, 0x03}});
             Set(Rec(PT_T, 2), {{1, 0x12}, {2, 0x01}, {3, 0x23}});
         },
         {{866, 43, " T02"}, {820, 22, "7"}, {798, 35, "2"}, {815, 48, "012.3"}, {815, 35, "000.0", true},
          {790, 63, "X03"}}},
        {"counter mode 0", B_C, [&](auto*) { Set(Rec(PT_C, 1), {{1, 0x00}}); }, {{705, 22, "0"}, {673, 35, nullptr}}},
        {"counter mode 9 stops after the mode", B_C, [&](auto*) { Set(Rec(PT_C, 1), {{1, 0x90}}); },
         {{705, 22, "9"}, {673, 35, nullptr}, {705, 48, nullptr}}},
        {"counter mode 1", B_C,
         [&](auto*) {
             // The six preset digits are not contiguous: bytes 2, 3 and 8 hold 00 12 34 for
             // "001234". Bytes 4 to 7 between them name the two inputs.
             Set(Rec(PT_C, 1), {{1, 0x10}, {2, 0x00}, {3, 0x12}, {8, 0x34}, {4, 'I'}, {5, 0x02}, {6, 'L'}, {7, 'o'}});
         },
         {{673, 35, "I02"}, {674, 63, "Low"}, {705, 48, "001234"}, {705, 35, "000000", true}}},
        {"counter mode 7 names its input", B_C, [&](auto*) { Set(Rec(PT_C, 1), {{1, 0x7B}}); }, {{673, 35, "I0B"}}},
        {"counter live", B_C,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_C, 1), {{1, 0x20}});
             LadderLiveValues table;
             // Entry 0 is the current value, shown in magenta, and entry 1 the preset, shown in
             // black; both are padded to six digits.
             table.Counter[1][0] = 17;
             table.Counter[1][1] = 500;
             v->SetLiveValues(table);
             live(v);
         },
         {{705, 35, "000017", true}, {705, 48, "000500"}}},
        {"counter mode 8 offline", B_C,
         [&](CRQ7LADDERView* v) {
             // Mode 8 uses the bytes differently from mode 1: byte 6 now ends the value 00 01 23,
             // bytes 8 and 9 give "12.34", and bytes 4, 5 and 7 give "000005". The low nibble of
             // 0x83 names input I03.
             Set(Rec(PT_C, 1), {{1, 0x83}, {2, 0x00}, {3, 0x01}, {6, 0x23}, {8, 0x12}, {9, 0x34}, {4, 0}, {5, 0}, {7, 0x05}});
             v->SetOperandState(LK_C, 1, 1); // offline the state is not shown
         },
         {{673, 35, "I03"}, {705, 48, "000123"}, {705, 35, "12.34"}, {705, 61, "000005"}, {728, 22, "OFF", true}}},
        {"counter mode 8 live", B_C,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_C, 1), {{1, 0x81}});
             LadderLiveValues table;
             // Mode 8 reads entries 3 to 5, not 0 and 1. Entry 3 has two decimals, so 5 becomes
             // "00.05". These texts stay black when live; only the ON or OFF text is magenta.
             table.Counter[1][3] = 5;
             table.Counter[1][4] = 9;
             table.Counter[1][5] = 10;
             v->SetLiveValues(table);
             v->SetOperandState(LK_C, 1, 1);
             v->SetOnlineMode(1);
         },
         {{705, 35, "00.05"}, {705, 48, "000009"}, {705, 61, "000010"}, {728, 22, "ON", true}}},
    });
}

TEST_F(BoxTextTest, ClocksComparatorsLinksPwmAndShift)
{
    // Has the same year, month, day form as the relay's date text. The table keeps the raw pointer
    // from GetString, so this string must outlive the Check call and stay unchanged.
    const CString today = CTime::GetCurrentTime().Format("%y%m%d");
    Check({
        {"clock mode 0", B_R, [&](auto*) { Set(Rec(PT_R, 1), {{1, 0x00}}); }, {{678, 37, "0"}, {705, 22, nullptr}}},
        {"clock mode 1 with the link open", B_R,
         [&](CRQ7LADDERView* v) {
             // Bytes 2 and 3 are the weekdays 1 to 5, "Mon-Fri"; the BCD pairs after them are the
             // two switching times, 08:30 and 17:45.
             Set(Rec(PT_R, 1), {{1, 0x10}, {2, 1}, {3, 5}, {4, 0x08}, {5, 0x30}, {6, 0x17}, {7, 0x45}});
             v->SetLinkOpen(1);
             // Changes a copy and writes it back, so the clock fields not named here keep their
             // values.
             LadderClock clock = v->RelayClock();
             clock.Hour = 13;
             clock.Minute = 7;
             v->SetRelayClock(clock);
         },
         {{678, 37, "1"}, {705, 22, "Mon-Fri"}, {705, 35, "13:07", true}, {705, 49, "08:30"}, {705, 63, "17:45"}}},
        {"clock mode 4", B_R, [&](auto*) { Set(Rec(PT_R, 1), {{1, 0x40}, {3, 12}, {4, 0x06}, {5, 0}, {7, 0x15}}); },
         {{705, 22, "   Fri"}, {705, 49, "06:00"}, {705, 63, "  :15"}}},
        {"clock mode 3 shows the PC's date offline", B_R,
         [&](auto*) { Set(Rec(PT_R, 1), {{1, 0x30}, {2, 0x01}, {3, 0x12}, {4, 0x01}, {5, 0x05}, {6, 0x12}, {7, 0x24}}); },
         {{705, 22, "01-12"}, {705, 35, today.GetString(), true}, {705, 49, "01.05"}, {705, 63, "12.24"}}},
        {"clock mode 3 with the link open", B_R,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_R, 1), {{1, 0x30}});
             v->SetLinkOpen(1);
             LadderClock clock = v->RelayClock();
             // The year has two digits: 24, 12 and 31 make "241231". With the link open this
             // replaces the PC's date expected in the case before.
             clock.Year = 24;
             clock.Month = 12;
             clock.Day = 31;
             v->SetRelayClock(clock);
         },
         {{705, 35, "241231", true}}},
        {"comparator mode 1 offline", B_G,
         [&](auto*) { Set(Rec(PT_G, 1), {{1, 0x10}, {6, 0x05}, {4, 0x20}, {7, 0xA3}, {5, 0x02}, {2, 0x05}, {3, 0x20}, {8, 0}}); },
         {{763, 43, "G01"}, {710, 22, "1"}, {710, 35, "05.20V"}, {710, 49, " A02 V"}, {710, 61, "05.20V"}}},
        {"comparator mode 4: one value, operand reference", B_G,
         [&](auto*) { Set(Rec(PT_G, 1), {{1, 0x40}, {6, 0x01}, {4, 0x00}, {2, 0xA3}}); },
         {{710, 35, "01.00V"}, {710, 49, nullptr}, {710, 61, " A03 V"}}},
        {"comparator live", B_G,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_G, 1), {{1, 0x20}});
             LadderLiveValues table;
             // Live values count hundredths of a volt: 520 is "05.20V". The first two entries are
             // magenta, the third is black.
             table.G[1][0] = 520;
             table.G[1][1] = 1234;
             table.G[1][2] = 1000;
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{710, 35, "05.20V", true}, {710, 49, "12.34V", true}, {710, 61, "10.00V"}}},
        {"comparator mode 0", B_G, [&](auto*) { Set(Rec(PT_G, 1), {{1, 0x00}}); }, {{710, 22, "0"}, {710, 35, nullptr}}},
        {"text display", B_H, [&](auto*) { Set(Rec(PT_H, 1), {{1, 0x20}}); }, {{705, 22, "2"}, {760, 43, " H01"}}},
        {"data link mode 1 from station 9", B_L,
         [&](CRQ7LADDERView* v) {
             // The high nibble of 0x81 is the number of points and the low nibble the mode: eight
             // points from M01 end at M08.
             Set(Rec(PT_L, 1), {{1, 0x81}, {2, 'M'}, {3, 0x01}});
             // This record sets no start for the W range; with station 9 the text begins at W09.
             // The mode 2 case gives its start in byte 4, where 0x10 leads to W10-W13.
             v->GetDocument()->m_nStationId = 9;
         },
         {{703, 22, "1"}, {678, 37, "8"}, {704, 35, "M01-M08"}, {704, 63, "W09-W16"},
          {704, 49, " \xA1\xFD   \xA1\xFD"}}},
        {"data link mode 2", B_L, [&](auto*) { Set(Rec(PT_L, 1), {{1, 0x42}, {2, 'Q'}, {3, 0x05}, {4, 0x10}}); },
         {{704, 35, "Q05-Q08"}, {704, 63, "W10-W13"}, {704, 49, " \xA1\xFC   \xA1\xFC"}}},
        {"data link mode 3 stops after its operands", B_L, [&](auto*) { Set(Rec(PT_L, 1), {{1, 0x23}, {2, 'M'}, {3, 1}}); },
         {{704, 35, "M01-M02"}, {704, 63, nullptr}}},
        {"PWM mode 1, setting 2", B_P,
         [&](auto*) {
             // The low nibble of 0x12 is the setting number 2, whose values start at byte 8: 01 23
             // 45 reads "12345" and 0xD5 is the reference V05. Bytes 50 to 55 hold three input
             // operands, two bytes each.
             Set(Rec(PT_P, 1), {{1, 0x12}, {8, 0x01}, {9, 0x23}, {10, 0x45}, {11, 0xD5}, {50, 'L'}, {51, 'o'},
                                {52, 'I'}, {53, 0x0A}, {54, 'M'}, {55, 0x01}});
         },
         {{705, 22, "1"}, {730, 22, "2"}, {759, 32, " Q01"}, {705, 35, "0", true}, {673, 35, "Low"},
          {673, 49, "I0A"}, {673, 63, "M01"}, {705, 63, "12345"}, {705, 49, " V05"}}},
        {"PWM mode 1 live", B_P,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_P, 1), {{1, 0x11}});
             LadderLiveValues table;
             // Three different numbers show which entry lands where: entry 0 on the lower line,
             // entry 1 above it, and entry 2 as the active setting.
             table.P[1][0] = 7;
             table.P[1][1] = 8;
             table.P[1][2] = 3;
             v->SetLiveValues(table);
             v->SetSimulationRunning(1);
         },
         {{705, 35, "3", true}, {705, 63, "00007"}, {705, 49, "00008"}}},
        {"PWM mode 1 with no active setting", B_P,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_P, 1), {{1, 0x11}});
             LadderLiveValues table;
             // A setting of -1 stands for none and must read "0", not a negative number.
             table.P[1][2] = -1;
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{705, 35, "0", true}}},
        {"PWM mode 2", B_P, [&](auto*) { Set(Rec(PT_P, 1), {{1, 0x20}, {2, 0x00}, {3, 0x01}, {4, 0x00}, {5, 0xB3}}); },
         {{705, 49, "00100"}, {705, 63, " T03"}, {705, 35, "00000", true}, {730, 22, nullptr}}},
        {"PWM mode 2 live, value C none", B_P,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_P, 1), {{1, 0x20}});
             LadderLiveValues table;
             // As with the setting above, -1 means no value and is shown as zeros; the next case
             // puts 42 in the same entry to show that real values pass through.
             table.P[1][4] = -1;
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{705, 35, "00000", true}}},
        {"PWM mode 2 live value C", B_P,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_P, 1), {{1, 0x20}});
             LadderLiveValues table;
             table.P[1][4] = 42;
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{705, 35, "00042", true}}},
        {"shift register", B_S, [&](auto*) { Set(Rec(PT_SHIFT, 1), {{1, 8}, {2, 'M'}, {3, 0x0A}, {4, 'L'}}); },
         {{760, 43, " S01"}, {678, 34, "8"}, {673, 61, "Low"}, {705, 48, "M0a-M11"}}},
        {"shift register data input", B_S, [&](auto*) { Set(Rec(PT_SHIFT, 1), {{1, 4}, {2, 'Q'}, {3, 1}, {4, 'I'}, {5, 0x0C}}); },
         {{673, 61, "I0c"}, {705, 48, "Q01-Q04"}}},
    });
}

TEST_F(BoxTextTest, AnalogBlocksAndDataRegisters)
{
    // Writes three values of three bytes each, from index `from` to from + 8, in the second
    // encoding: a constant " 12345", a negative one "-56789" (high nibble 1 is the sign) and the
    // reference " V05".
    const auto values = [&](BYTE* rec, int from) {
        Set(rec, {{from, 0x01}, {from + 1, 0x23}, {from + 2, 0x45}, {from + 3, 0x15}, {from + 4, 0x67}, {from + 5, 0x89},
                  {from + 6, 0x20}, {from + 7, 0x05}, {from + 8, 0x00}});
    };
    Check({
        {"AS offline, no marker", B_AS, [&](auto*) { values(Rec(PT_AS, 1), 1); Set(Rec(PT_AS, 1), {{10, 0}}); },
         {{760, 43, "AS01"}, {759, 32, " Nop"}, {705, 22, " 00000", true}, {705, 35, " 12345"}, {705, 48, "-56789"},
          {705, 61, " V05"}}},
        {"AS marker M", B_AS, [&](auto*) { Set(Rec(PT_AS, 1), {{10, 1}, {11, 0x1F}}); }, {{759, 32, " M1F"}}},
        {"AS live", B_AS,
         [&](CRQ7LADDERView* v) {
             LadderLiveValues table;
             // A minus takes the first of six places, where a positive value has a space, so the
             // digits stay aligned.
             table.AS[1][0] = -5;
             table.AS[1][1] = 12345;
             v->SetLiveValues(table);
             v->SetSimulationRunning(1);
         },
         {{705, 22, "-00005", true}, {705, 35, " 12345"}, {705, 48, " 00000"}}},
        {"MD marker N and none", B_MD, [&](auto*) { Set(Rec(PT_MD, 1), {{10, 2}, {11, 0x03}}); }, {{760, 43, "MD01"}, {759, 32, " N03"}}},
        {"MD without marker", B_MD, [&](auto*) { Set(Rec(PT_MD, 1), {{10, 0}}); }, {{759, 32, "Nop"}}},
        {"PI: two boxes, the marker at both", B_PI,
         [&](auto*) {
             // The two groups of nine bytes fill the left and the right box. Bytes 20 and 21 hold
             // a single marker, M05, which is expected at both.
             values(Rec(PT_PI, 1), 2);
             values(Rec(PT_PI, 1), 11);
             Set(Rec(PT_PI, 1), {{20, 1}, {21, 0x05}});
         },
         {{760, 43, "PI01"}, {866, 43, "PI01"}, {759, 32, "M05"}, {867, 32, "M05"}, {705, 22, " 00000", true},
          {705, 35, " 12345"}, {705, 48, "-56789"}, {705, 61, " V05"}, {816, 35, " 12345"}, {816, 61, " V05"}}},
        {"PI live", B_PI,
         [&](CRQ7LADDERView* v) {
             LadderLiveValues table;
             // Each entry gets its own number, so a swapped index would show: entry 0 is " 00100"
             // at the top left and entry 8 is " 00108" at the bottom right.
             for (int i = 0; i < 9; ++i)
                 table.PI[1][i] = 100 + i;
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{705, 22, " 00100", true}, {705, 35, " 00103"}, {816, 61, " 00108"}}},
        {"MX: black, also live", B_MX,
         [&](CRQ7LADDERView* v) {
             // Inputs sit in pairs at bytes 14 and 16. The hexadecimal digit is in lower case in
             // this box, "I0b", whereas the PWM box writes "I0A".
             Set(Rec(PT_MX, 1), {{14, 'L'}, {16, 'I'}, {17, 0x0B}});
             LadderLiveValues table;
             for (int i = 0; i < 4; ++i)
                 table.MX[1][i] = 11 * (i + 1);
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{673, 36, "Low"}, {673, 50, "I0b"}, {705, 22, " 00011"}, {705, 35, " 00022"}, {705, 48, " 00033"},
          {705, 61, " 00044"}}},
        {"AR mode 1: four rows in the second box", B_AR,
         [&](auto*) {
             values(Rec(PT_AR, 1), 2);
             // Reaches up to byte 19, so it must run before the Set below, which replaces bytes 17
             // to 19 with a constant. Swapped, the reference V05 would overwrite it.
             values(Rec(PT_AR, 1), 11);
             // The 9 in byte 27 goes with the two null entries, where no marker text is drawn at
             // all; the mode 2 case has 0 there and expects "Nop".
             Set(Rec(PT_AR, 1), {{1, 0x10}, {17, 0x01}, {18, 0x23}, {19, 0x45}, {20, 0x00}, {21, 0x00}, {22, 0x07},
                                 {23, 'L'}, {25, 'I'}, {26, 0x0A}, {27, 9}});
         },
         {{673, 22, "1"}, {790, 22, "1"}, {673, 36, "Low"}, {790, 36, "Low"}, {673, 50, "I0a"}, {790, 50, "I0a"},
          {866, 43, "AR01"}, {816, 22, " 12345"}, {816, 35, "-56789"}, {816, 48, " 23.45"}, {816, 61, " 00007"},
          {759, 32, nullptr}, {867, 32, nullptr}}},
        {"AR mode 2: three rows, one lower", B_AR,
         [&](auto*) {
             // Supplies the first two rows, and bytes 17 to 19 the third. Mode 2 starts one row
             // lower than mode 1, so the place at height 22 must stay empty.
             values(Rec(PT_AR, 1), 11);
             Set(Rec(PT_AR, 1), {{1, 0x20}, {17, 0x01}, {18, 0x23}, {19, 0x45}, {27, 0}});
         },
         {{816, 35, " 12345"}, {816, 48, "-56789"}, {816, 61, "1234.5"}, {816, 22, nullptr}, {759, 32, "Nop"},
          {867, 32, "Nop"}}},
        {"AR live value 6 in mode 1", B_AR,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_AR, 1), {{1, 0x10}});
             LadderLiveValues table;
             table.AR[1][0] = 321;
             table.AR[1][4] = 4;
             // Entry 6 is a float kept as its bit pattern in an integer table; storing a plain 12
             // here would be read as a different number. Mode 1 shows 12.5 with two decimals.
             table.AR[1][6] = LadderLiveValues::FloatBits(12.5f);
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{705, 22, " 00321", true}, {816, 22, " 00004"}, {816, 48, " 12.50"}}},
        {"AR live value 6 in mode 2", B_AR,
         [&](CRQ7LADDERView* v) {
             Set(Rec(PT_AR, 1), {{1, 0x20}});
             LadderLiveValues table;
             table.AR[1][4] = 4;
             // The same bits as in mode 1, but mode 2 expects one decimal and leading zeros:
             // "0012.5".
             table.AR[1][6] = LadderLiveValues::FloatBits(12.5f);
             v->SetLiveValues(table);
             v->SetOnlineMode(1);
         },
         {{816, 35, "00004"}, {816, 61, "0012.5"}}},
        {"DR offline", B_DR, [&](auto*) { Set(Rec(PT_DR, 1), {{1, 0x00}, {2, 0x02}, {3, 0x55}}); },
         {{760, 43, "DR01"}, {705, 48, " 00000", true}, {705, 61, " 00255"}}},
        {"DR offline in hexadecimal", B_DR,
         [&](CRQ7LADDERView* v) {
             // The bytes are decimal digits, so 02 55 is 255, and only then is it turned into
             // hexadecimal 00FF.
             Set(Rec(PT_DR, 1), {{1, 0x00}, {2, 0x02}, {3, 0x55}});
             v->Display().SetHexDisplay(1);
         },
         {{705, 48, " 0000", true}, {705, 61, " 00FF"}}},
        {"DR negative constant in hexadecimal", B_DR,
         [&](CRQ7LADDERView* v) {
             // The sign nibble makes this -1, which in 16-bit two's complement is FFFF.
             Set(Rec(PT_DR, 1), {{1, 0x10}, {2, 0x00}, {3, 0x01}});
             v->Display().SetHexDisplay(1);
         },
         {{705, 61, " FFFF"}}},
        {"DR live in hexadecimal", B_DR,
         [&](CRQ7LADDERView* v) {
             LadderLiveValues table;
             // Live hexadecimal texts carry two leading spaces, one more than the offline ones.
             table.DR[1][0] = 0x1234;
             table.DR[1][1] = 255;
             v->SetLiveValues(table);
             v->Display().SetHexDisplay(1);
             v->SetOnlineMode(1);
         },
         {{705, 48, "  1234", true}, {705, 61, "  00FF"}}},
        {"MU offline", B_MU, [&](auto*) { Set(Rec(PT_MU, 1), {{1, 0x10}, {8, 0x01}, {9, 0x23}, {2, 0x01}, {3, 0x02}, {4, 0x03}, {6, 0x05}}); },
         {{760, 43, "MU01"}, {705, 22, "1"}, {705, 35, "7B"}, {705, 48, "27DB"}, {705, 61, "DR05"}}},
        {"MU register value", B_MU, [&](auto*) { Set(Rec(PT_MU, 1), {{2, 0x80}, {3, 0x07}}); }, {{705, 48, "DR07"}}},
    });
}

// The texts of three-byte values, from the value descriptions.
TEST_F(BoxTextTest, ParamValueTexts)
{
    struct Case {
        BYTE b0, b1, b2;
        // The width decides how many digits are read and how a reference is padded: T05 is bare at
        // width 5, has a space before it at 4, and also two after it at 6.
        int digits, encoding;
        const char* text;
    };
    // In encoding 1, high nibbles from A up mark references; E and F continue T and C from number
    // 10, so 0xE3 is T13. After 0xA0, byte 1 must be 3 for a DR reference. In encoding 2, high
    // nibble 1 is a minus and 2, 4, 8 and 13 are V, T, DR and AR. Unknown kinds, widths or
    // encodings mostly give an empty text.
    const Case cases[] = {
        {0x12, 0x34, 0x00, 4, 1, "1234"},   {0x00, 0x12, 0x34, 6, 1, "001234"},  {0x01, 0x23, 0x45, 5, 1, "12345"},
        {0xB5, 0, 0, 5, 1, "T05"},          {0xB5, 0, 0, 4, 1, " T05"},          {0xB5, 0, 0, 6, 1, " T05  "},
        {0xE3, 0, 0, 5, 1, "T13"},          {0xF0, 0, 0, 5, 1, "C10"},           {0xA0, 3, 0x1F, 4, 1, "DR1F"},
        {0xA0, 3, 0x1F, 5, 1, "DR1F"},      {0xA0, 3, 0x1F, 6, 1, "DR1F  "},     {0xA0, 9, 0x1F, 4, 1, "0000"},
        {0xA0, 9, 0x1F, 6, 1, "000000"},    {0xA0, 9, 0x1F, 5, 1, ""},           {0xB0, 0, 0, 4, 1, " A00"},
        {0xA1, 0, 0, 6, 1, " A01  "},       {0xC5, 0, 0, 5, 1, "C05"},           {0xD2, 0, 0, 5, 1, "V02"},
        {0x12, 0x34, 0x56, 3, 1, ""},       {0xB5, 0, 0, 7, 1, "T05"},           {0x05, 0x67, 0, 4, 2, "0567"},
        {0x15, 0x67, 0, 4, 2, "-0567"},     {0x15, 0x67, 0x89, 5, 2, "-56789"},  {0x01, 0x23, 0x45, 6, 2, "012345"},
        {0x40, 0x0A, 0, 5, 2, " T0A"},      {0x20, 0x05, 0, 4, 2, " V05"},       {0x80, 0x07, 0, 5, 2, "DR07"},
        {0xD0, 0x01, 0, 5, 2, "AR01"},      {0xE0, 0, 0, 5, 2, ""},              {0xF3, 0, 0, 5, 2, ""},
        {0x01, 0x23, 0x45, 5, 3, ""},       {0x01, 0x23, 0x45, 2, 2, ""},
    };
    for (const Case& c : cases) {
        const BYTE v[3] = {c.b0, c.b1, c.b2};
        // Called without a view, since the text depends on the three bytes, the width and the
        // encoding. The casts to int in the message make the bytes print as numbers instead of
        // characters.
        EXPECT_STREQ(CRQ7LADDERView::FormatParamValue(v, c.digits, c.encoding).GetString(), c.text)
            << std::hex << int(c.b0) << " " << int(c.b1) << " " << int(c.b2) << " width " << std::dec << c.digits
            << " encoding " << c.encoding;
    }
}

} // namespace
} // namespace ladviewtest
