// The Write tests' fixture, shared with the Read tests: a linked diagram on a
// fake relay with firmware 3.21, and the diagram that holds one block of
// every kind that has a record, in every mode.
#pragma once
#include "tests/fbd-link/online_fixture.h"
#include "tests/fbd-view/showdiagram.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"

#include <cstdio>
#include <fstream>

namespace onlinetest {

// Prepares a linked view with timers that run only when a test fires them, then offers helpers
// that add blocks by name and join their numbered pins. SetUp must finish before a helper is used,
// since they all work on the view and relay it leaves behind. BuildFixture strings Add and Wire
// calls into one long chain, and Write sends the diagram in two steps, the command and then the
// timer tick. Golden supplies the expected frame bodies. Messages and frames collected while
// linking are dropped in SetUp, so a test sees just what it caused itself.
class WriteTest : public OnlineTest {
public:
    // The cases of the table tests reach these through the fixture.
    using OnlineTest::relay;
    using OnlineTest::view;

protected:
    void SetUp() override
    {
        // Manual timers are switched on before the base SetUp, so a timer started there already
        // waits for FireTimer.
        vlm::SetManualTimers(true);
        OnlineTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // Firmware 3.21: every record of the newer image, the ramp's second mode.
        relay.Update([](fakerelay::RelayState& st) {
            // The three parts read together as 3.21. They are set before LinkOverPty, so the relay
            // already has this firmware when the link opens.
            st.fwMajor = 3;
            st.fwMinor = 2;
            st.fwThird = 1;
        });
        LinkOverPty();
        ASSERT_EQ(view->Link().LinkOpen(), 1);
        messages.clear();
        relay.ClearFrames();
        confirmAnswer = IDOK;
    }

    void TearDown() override
    {
        // The base is torn down while timers are still manual. The switch outlives the fixture, so
        // it is put back afterwards for the tests that follow.
        OnlineTest::TearDown();
        vlm::SetManualTimers(false);
    }

    static void SetMode(CItemBase* b, int mode)
    {
        // The mode is a separate member in each class, so the cast finds the one to set. A block
        // of another class is left unchanged without a failure; BuildFixture sets the modes of
        // CPID, CMX and CMU directly.
        if (auto* t = dynamic_cast<CTimer*>(b)) t->m_nMode = mode;
        else if (auto* c = dynamic_cast<CCounter*>(b)) c->m_nMode = mode;
        else if (auto* r = dynamic_cast<CRTC*>(b)) r->m_nMode = mode;
        else if (auto* g = dynamic_cast<CAnalogCompare*>(b)) g->m_nMode = mode;
        else if (auto* w = dynamic_cast<CPWM*>(b)) w->m_nMode = mode;
        else if (auto* a = dynamic_cast<CAR*>(b)) a->m_nMode = mode;
    }

public:
    // The user's first LCD character, analog input 1's gain and offset, and
    // no program password: what the test programs carry besides blocks.
    void SetFirstGlyphAndAnalogInput()
    {
        view->FileSettings().UserGlyphs[0][0] = 0x80;
        view->FileSettings().UserGlyphs[0][3] = 0x01;
        view->FileSettings().UserGlyphs[0][30] = 0xFF;
        // Index 0 is analog input 1. The offset below is negative, and the golden image test
        // expects the relay to hold it as -5.
        view->Link().SetAnalogGain(0, 100);
        view->Link().SetAnalogOffset(0, -5);
        view->Link().SetAnalogOffsetPositive(0, 0);
        view->Link().SetProgramPassword(0);
    }

    // A block of the diagram; pins < 0 keeps the factory's pin count.
    template <class T = CItemBase>
    T* Add(int type, const char* name, int mode = -1, int pins = -1)
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        EXPECT_NE(b, nullptr) << type;
        // Name, mode and pin count are set before the block enters the diagram. Pin finds pins by
        // their owner's name, so the name must be unique among the blocks.
        b->m_strName = name;
        if (mode >= 0)
            SetMode(b, mode);
        if (pins >= 0)
            b->m_nPinCount = pins;
        view->Diagram().AddBlockWithPins(b);
        // T must match the class the factory makes for this type. Otherwise the cast gives null,
        // and callers use the result unchecked.
        return dynamic_cast<T*>(b);
    }

    const CPin& Pin(const char* owner, int n, int dir)
    {
        CString number;
        number.Format("%d", n);
        // Pins are found by owner, number as text, and direction: 1 for an output, 0 for an input.
        const int i = view->Diagram().m_PinList.FindPin(owner, number, dir);
        EXPECT_GE(i, 0) << owner << " pin " << n << " dir " << dir;
        // A pin that isn't found has already failed the test; falling back to the first pin keeps
        // the index from being -1.
        return view->Diagram().m_PinList.GetAt(i < 0 ? 0 : i);
    }
    void Wire(const char* from, const char* to, int in, int out = 0)
    {
        // The output number defaults to 0, the usual output. A timer's second output is number 2,
        // as in the wire from B018 to B033 below.
        view->Diagram().ConnectPins(Pin(from, out, 1), Pin(to, in, 0), 1);
    }

protected:
    // One block of every kind that has a record, in every mode, chained
    // output to input 1 so that every block is used, with a few value pins
    // wired; the output items and function items after them.
    void BuildFixture()
    {
        Add(BT_INPUT, "I01");
        Add(BT_INPUT, "I02");
        Add(BT_AINPUT, "Ai01");
        Add(BT_HSINPUT, "HS-I01");
        Add(BT_HIGH, "High001");
        Add(BT_LOW, "Low001");
        Add(BT_V, "V01");
        Add(BT_AT, "AT01");

        const int logic[] = {BT_AND, BT_ANDEDGE, BT_NAND, BT_NANDEDGE, BT_OR, BT_NOR, BT_XOR, BT_NOT, BT_RS, BT_PULSE};
        int n = 0;
        auto next = [&n]() {
            // The buffer is shared by all calls, but each call returns a CString of its own, so
            // earlier names stay valid. The first call gives B001.
            static char name[16];
            std::snprintf(name, sizeof name, "B%.3d", ++n);
            return CString(name);
        };
        CString prev = "I01";
        // Feeds the previous block into input 1 of this one, then makes this one the source for
        // the next. The block must have been added already.
        auto chain = [&](const CString& name) {
            Wire(prev.GetString(), name.GetString(), 1);
            prev = name;
        };
        // These ten become B001 to B010. The wires below name blocks by number, so adding or
        // moving a block here shifts every later name.
        for (int type : logic) {
            CString name = next();
            Add(type, name.GetString());
            chain(name);
        }
        Wire("High001", "B001", 2);
        Wire("Low001", "B001", 3);
        {
            CString name = next();
            Add<CBL>(BT_BL, name.GetString())->m_nTable = 0xA5C3;
            chain(name);
        }

        // Timers in modes 0 to 7: time base, set value, numbers.
        struct TimerCase { int mode, base; float preset; int pins; };
        const TimerCase timers[] = {{0, 1, 1.5f, 4}, {1, 0, 2.5f, 5}, {2, 2, 30, 5},   {3, 1, 0.3f, 5},
                                    {4, 0, 1.23f, 4}, {5, 1, 10, 5},  {6, 1, 2.0f, 6}, {7, 1, 7, 4}};
        // The timers become B012 to B019, so mode m is block 12 + m: the mode-6 timer is B018.
        for (const TimerCase& c : timers) {
            CString name = next();
            auto* t = Add<CTimer>(BT_TIMER, name.GetString(), c.mode, c.pins);
            t->m_nNumber1 = c.mode + 1;
            t->m_nTimeBase1 = c.base;
            t->m_fPreset1 = c.preset;
            // Mode 6 alone gets a second number, time base and preset here.
            if (c.mode == 6) {
                t->m_nNumber2 = 0x0A;
                t->m_nTimeBase2 = 0;
                t->m_fPreset2 = 0.5f;
            }
            chain(name);
        }
        Wire("Ai01", "B012", 2);
        Wire("I02", "B013", 2);

        // Counters in modes 0 to 7.
        const int presets[] = {100, 5, 999999, 0, 12, 7, 30, 0};
        for (int mode = 0; mode < 8; ++mode) {
            CString name = next();
            auto* c = Add<CCounter>(BT_COUNTER, name.GetString(), mode, mode == 7 ? 7 : 6);
            c->m_nNumber = mode + 1;
            c->m_nPreset = presets[mode];
            // Modes 6 and 7 (B026 and B027) take the high-speed input on input 1, so the chain
            // enters at input 2. As chain() isn't called, prev has to be moved on by hand.
            if (mode == 6 || mode == 7) {
                Wire("HS-I01", name.GetString(), 1);
                Wire(prev.GetString(), name.GetString(), 2);
                prev = name;
            } else {
                chain(name);
            }
            if (mode == 7) {
                c->m_fFixedTime = 0.5f;
                c->m_nLower = 100;
                c->m_nUpper = 200;
            }
        }
        Wire("V01", "B020", 4);
        Wire("I02", "B023", 2);
        Wire("I01", "B025", 3);

        // Real-time clocks in modes 0 to 4.
        for (int mode = 0; mode < 5; ++mode) {
            CString name = next();
            auto* r = Add<CRTC>(BT_RTC, name.GetString(), mode);
            r->m_nNumber = mode + 1;
            // Fields a mode doesn't set below stay at zero, giving a known record. B032, the
            // mode-4 clock, keeps all of these zeros.
            r->m_nOnWeekday = r->m_nOffWeekday = 0;
            r->m_nOnHour = r->m_nOnMinute = r->m_nOffHour = r->m_nOffMinute = 0;
            chain(name);
        }
        auto* r0 = dynamic_cast<CRTC*>(view->Diagram().GetBlock("B028"));
        r0->m_nOnWeekday = 1, r0->m_nOffWeekday = 5, r0->m_nOnHour = 8, r0->m_nOnMinute = 30, r0->m_nOffHour = 17,
        r0->m_nOffMinute = 45;
        auto* r1 = dynamic_cast<CRTC*>(view->Diagram().GetBlock("B029"));
        r1->m_nOffWeekday = 6, r1->m_nOnHour = 6, r1->m_nOffHour = 18;
        auto* r2 = dynamic_cast<CRTC*>(view->Diagram().GetBlock("B030"));
        // The years are text while month and day are numbers: on at 24-3-15, off at 25-11-30.
        r2->m_strOnYear = "24", r2->m_strOffYear = "25", r2->m_nOnMonth = 3, r2->m_nOnDay = 15, r2->m_nOffMonth = 11,
        r2->m_nOffDay = 30;
        auto* r3 = dynamic_cast<CRTC*>(view->Diagram().GetBlock("B031"));
        r3->m_nOnWeekday = 2, r3->m_nOnHour = 6, r3->m_nOnMinute = 7, r3->m_nOffMinute = 9;

        // Analog comparators in modes 0 to 7.
        struct CompareCase { float ax, ay, ref; };
        const CompareCase compares[] = {{1.5f, 0, 2.25f}, {-1.0f, 0.5f, 0}, {0, 0, 0}, {0, 0, 1.0f},
                                        {0, 0, 0.75f},    {0.25f, 0, 0},    {0, 0, 0}, {0, 0, 0}};
        for (int mode = 0; mode < 8; ++mode) {
            CString name = next();
            // The comparators become B033 to B040; these four modes have one pin fewer than the
            // others.
            const bool four = mode == 3 || mode == 4 || mode == 6 || mode == 7;
            auto* g = Add<CAnalogCompare>(BT_COMPARE, name.GetString(), mode, four ? 4 : 5);
            g->m_nNumber = mode + 1;
            g->m_fAxConst = compares[mode].ax;
            g->m_fAyConst = compares[mode].ay;
            g->m_fRefValue = compares[mode].ref;
            chain(name);
        }
        Wire("B018", "B033", 2, 2); // the mode-6 timer's second output
        Wire("V01", "B035", 3);
        Wire("AT01", "B036", 3);

        // Analog function blocks.
        {
            CString name = next();
            auto* as = Add<CAS>(BT_AS, name.GetString());
            as->m_nNumber = 1, as->m_nValue1 = 10, as->m_nValue2 = -5, as->m_nValue3 = 0;
            chain(name);
            Wire("V01", name.GetString(), 2);
        }
        {
            CString name = next();
            Add<CMD>(BT_MD, name.GetString())->m_nNumber = 2;
            chain(name);
        }
        {
            CString name = next();
            auto* p = Add<CPID>(BT_PID, name.GetString());
            p->m_nNumber = 3, p->m_nMode = 2, p->m_nSV = 500, p->m_nPV = 0;
            p->m_nTs = p->m_nKp = p->m_nTi = p->m_nTd = 1;
            chain(name);
            Wire("Ai01", name.GetString(), 3);
        }
        {
            CString name = next();
            auto* x = Add<CMX>(BT_MX, name.GetString());
            x->m_nNumber = 4, x->m_nMode = 1, x->m_nValue1 = 100, x->m_nValue2 = 200, x->m_nValue3 = 300,
            x->m_nValue4 = 400;
            chain(name);
            Wire("I01", name.GetString(), 2);
        }
        {
            CString name = next();
            auto* a = Add<CAR>(BT_AR, name.GetString(), 1, 12);
            a->m_nNumber = 5, a->m_nLevel1 = 10, a->m_nLevel2 = 20, a->m_nMaxLevel = 1000, a->m_nStartLevel = 0;
            a->m_nRate = 5, a->m_fGain = 0.5f, a->m_nOffset = 3;
            chain(name);
        }
        {
            CString name = next();
            // Block B046. The Write command refuses this mode below firmware 3.21.
            auto* a = Add<CAR>(BT_AR, name.GetString(), 2, 11);
            a->m_nNumber = 6, a->m_nLevel1 = a->m_nLevel2 = a->m_nMaxLevel = a->m_nStartLevel = 0;
            a->m_nRate = 1, a->m_fGain = 0, a->m_nOffset = 0;
            chain(name);
        }
        {
            CString name = next();
            auto* d = Add<CDR>(BT_DR, name.GetString());
            d->m_nNumber = 0x10, d->m_nPreset = -42;
            chain(name);
        }
        {
            CString name = next();
            auto* u = Add<CMU>(BT_MU, name.GetString());
            u->m_nNumber = 1, u->m_nSlaveId = 17, u->m_nMode = 3, u->m_nAddressReg = 0, u->m_nAddress = 0x1234;
            u->m_nDataReg = 5;
            chain(name);
        }
        {
            // The counter's last mode, which only the newer firmware knows.
            CString name = next();
            // This is B049, the last block of the chain, so it is the one that drives Q01.
            auto* c = Add<CCounter>(BT_COUNTER, name.GetString(), 8, 6);
            c->m_nNumber = 9, c->m_nPreset = 1;
            chain(name);
        }

        // Output items and function items.
        Add(BT_OUTPUT, "Q01");
        Wire(prev.GetString(), "Q01", 1);
        Add(BT_MARKER, "M01");
        Wire("I02", "M01", 1);
        Add(BT_N, "N01");
        Wire("I02", "N01", 1);
        Add(BT_Y, "Y01");
        Wire("High001", "Y01", 1);
        auto* l = Add<CLink>(BT_LINK, "L01");
        l->m_nStartMode = 0, l->m_nKind = 2, l->m_nFirst = 1, l->m_nMemStart = 9, l->m_nBits = 8;
        Wire("I01", "L01", 1);
        auto* h = Add<CHMI>(BT_HMI, "H01");
        h->m_nNoDisplay = 0;
        const char* screen = "HELLO WORLD     LINE 2          ";
        // The text is two rows of 16 characters. Cells from 32 on become blanks, which also keeps
        // the index inside the literal.
        for (int i = 0; i < CHMI::CELLS; ++i)
            h->m_achText[i] = i < 32 ? screen[i] : ' ';
        Wire("I01", "H01", 1);
        auto* p1 = Add<CPWM>(BT_PWM, "P01", 1, 4);
        for (int s = 0; s < 8; ++s)
            p1->m_nWidth[s] = p1->m_nPeriod[s] = p1->m_nWidthKind[s] = p1->m_nPeriodKind[s] = 0;
        p1->m_nOption = 1, p1->m_nReserved = 0;
        p1->m_nWidth[0] = 100, p1->m_nPeriod[0] = 200;
        // The kind tells how to take the number beside it. Step 0 keeps kind 0 with 100 and 200;
        // step 1 takes its width from V number 1 and its period from block number 12.
        p1->m_nWidthKind[1] = OCK_V, p1->m_nWidth[1] = 1;
        p1->m_nPeriodKind[1] = OCK_BLOCK, p1->m_nPeriod[1] = 12;
        Wire("I01", "P01", 1);
        auto* p2 = Add<CPWM>(BT_PWM, "P02", 2, 1);
        for (int s = 0; s < 8; ++s)
            p2->m_nWidth[s] = p2->m_nPeriod[s] = p2->m_nWidthKind[s] = p2->m_nPeriodKind[s] = 0;
        p2->m_nOption = 2;
        p2->m_nWidth[0] = 50;
        p2->m_nPeriodKind[0] = OCK_AI, p2->m_nPeriod[0] = 2;
        Wire("I02", "P02", 1);
        auto* s = Add<CShift>(BT_SHIFT, "S01");
        s->m_nTarget = 2, s->m_nCount = 8, s->m_nStart = 0x10;
        Wire("I01", "S01", 1);
        Wire("I02", "S01", 2);
        Add<CAQ>(BT_AQ, "AQ01");
        Wire("B041", "AQ01", 1);
        // AQ02 has a constant and no wire, while AQ01 is fed by block B041.
        Add<CAQ>(BT_AQ, "AQ02")->m_nConstant = 1234;

        // Registers, the user's first LCD character, analog input 1.
        ShowChangedDiagram(*view, [](CDiagramModel& d) {
            d.m_anRegister[208] = 123;
            d.m_anRegister[209] = -5;
            d.m_anRegister[213] = 7;
            d.m_anRegister[214] = -9;
        });
        view->Link().SetSwmValue(5, 1);
        SetFirstGlyphAndAnalogInput();
        // The Write command refuses a diagram that isn't wired through, so a missing wire is
        // reported here first. The ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(view->Diagram().IsProgramComplete());
    }

    // The golden transcript: frame bodies between bars, comments skipped.
    static std::vector<std::string> Golden(const char* file)
    {
        std::ifstream in(testenv::FixturesDir() + "/fbd-link/" + file);
        std::vector<std::string> lines;
        std::string line;
        // "|MR|" gives "MR", and blanks inside the bars are kept. The size check rejects a lone
        // bar, which is both first and last character. A file that can't be opened gives an empty
        // list.
        while (std::getline(in, line))
            if (line.size() >= 2 && line.front() == '|' && line.back() == '|')
                lines.push_back(line.substr(1, line.size() - 2));
        return lines;
    }

    // Write: the command, then the first tick of timer 12.
    void Write()
    {
        Command(ID_LINK_WRITE);
        // The command asks its questions, clears the relay and arms timer 12; the program itself
        // goes out on this tick. If the command was refused, the timer isn't armed.
        vlm::FireTimer(view, 12);
    }
};

} // namespace onlinetest
