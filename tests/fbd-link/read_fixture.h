// The Read tests' fixture, shared with the older firmware's tests: the
// Write fixture with the save question answered, and what the diagram holds
// (items with their parameters, wires) in a form two diagrams compare by.
#pragma once
#include "tests/fbd-link/write_fixture.h"

#include "fbd/dialogs/msgdlg.h"
#include "fbd/app/vorlopcapp.h"

#include <algorithm>
#include <set>

namespace onlinetest {

// Drives write and read commands against the fake relay and turns the diagram in the view into
// text that can be compared. A test usually takes Items() and Connections(), calls Write() and
// then Read(), and takes both again; equal sets mean the program survived the trip. The helpers
// share the relay, the view and the list of messages: Write() empties that list, Read() does not,
// so a test that reads several times clears it between reads. saveAnswer has to be set before the
// Read() it is meant for.
class ReadTest : public WriteTest {
protected:
    // The answer to the save question: 2 save, 1 do not save, 0 cancel.
    int saveAnswer = CChoiceDlg::RESULT_SECOND;
    // Counts up over the whole test and is not reset by Read(), so later checks compare with a
    // running total.
    int saveQuestions = 0;

    void SetUp() override
    {
        // The base set-up goes first, so the assignment below has the last word on IDD_CHOICE.
        WriteTest::SetUp();
        handlers[IDD_CHOICE] = [this](CDialog* d) {
            // Another dialog under the same id is accepted with OK and not counted as a save
            // question.
            if (!dynamic_cast<CChoiceDlg*>(d))
                return int(IDOK);
            ++saveQuestions;
            // saveAnswer is looked up when the dialog opens, so a test can change it between two
            // reads. The result codes have to be turned into the ids of the buttons that end the
            // dialog: first is IDOK, second IDC_CHOICE_SECOND, anything else IDCANCEL.
            if (saveAnswer == CChoiceDlg::RESULT_FIRST)
                return int(IDOK);
            return saveAnswer == CChoiceDlg::RESULT_SECOND ? int(IDC_CHOICE_SECOND) : int(IDCANCEL);
        };
    }

    void Write()
    {
        Command(ID_LINK_WRITE);
        vlm::FireTimer(view, 12);
        // What the write reported is dropped, so a later check for empty messages speaks of the
        // read alone.
        messages.clear();
        // A read from a running relay goes into monitoring instead, so the relay is stopped for
        // the plain read that follows.
        relay.Update([](fakerelay::RelayState& st) { st.running = false; });
    }
    // The model of the layout tests: the relay's code 0x34, the diagram's model 15.
    void UseLargeModel()
    {
        relay.Update([](fakerelay::RelayState& st) { st.modelCode = 0x34; });
        // The document has to change model along with the relay; the station number is passed back
        // as it was.
        view->SetDocumentModel(15, doc->StationNumber);
        view->RefreshDerivedCounts();
    }
    // The diagram written into the relay and read back, laid out by the read.
    void WriteAndReadBack()
    {
        Write();
        // A failed assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_TRUE(relay.State().programEnded);
        Read();
    }
    void Read()
    {
        // Frame counts after this call cover this read only: an empty relay, for example, gives
        // one "DRB" frame, the directory's.
        relay.ClearFrames();
        Command(ID_LINK_READ);
        // A refused or cancelled command leaves Reading() at 0, and then there is no walk for the
        // timer to carry on.
        if (view->Link().Reading())
            vlm::FireTimer(view, 11);
    }

    // A read replaces the program the panel's pages showed: a panel showing
    // the relay's menus starts again at the top of the main menu (menu
    // positions 0, the main menu's screen code 309), and the device-settings
    // screen opens on its first page. A panel on its status screen stays there.
    void ReadAndCheckThePanelsMenus()
    {
        constexpr int MAIN_MENU_SCREEN = 309;
        for (const int lcdMode : {2, 1}) {
            SCOPED_TRACE(lcdMode);
            CFrontPanel& panel = view->Panel();
            panel.Menus().SetMode(lcdMode);
            // These starting values differ from the ones expected after a read at the top of the
            // menu, so a read that left them alone would fail the checks.
            panel.Menus().SetPage(6);
            panel.Lcd().SetCursor(32);
            panel.Menus().SetScrollRow(1);
            panel.Menus().SetEdit(3);
            // Here 0 is the value that differs, as the read has to put 309 in its place.
            panel.Lcd().SetSavedGlyph(0);
            panel.Menus().SetSetup(3);
            Read();
            ASSERT_TRUE(messages.empty());
            EXPECT_EQ(panel.Menus().Setup(), 1);
            EXPECT_EQ(panel.Menus().Mode(), lcdMode);
            if (lcdMode == 2) {
                EXPECT_EQ(panel.Menus().Page(), 0);
                EXPECT_EQ(panel.Lcd().Cursor(), 0);
                EXPECT_EQ(panel.Menus().ScrollRow(), 0);
                EXPECT_EQ(panel.Menus().Edit(), 0);
                EXPECT_EQ(panel.Lcd().SavedGlyph(), MAIN_MENU_SCREEN);
            } else {
                EXPECT_EQ(panel.Menus().Page(), 6) << "the status screen is left as it was";
            }
        }
    }

    // What the diagram holds, kind by kind, without places: each item with
    // the parameters of its kind.
    std::multiset<std::string> Items() const
    {
        // A multiset makes the order of the block list irrelevant, yet still counts two items with
        // the same description twice.
        std::multiset<std::string> out;
        for (int i = 0; i < view->Diagram().m_BlockList.GetCount(); ++i)
            out.insert(Describe(view->Diagram().m_BlockList.GetAt(i)));
        return out;
    }
    // Builds the type, name and pin count common to all items, then adds the fields of the first
    // class that matches. Only what is printed takes part in a comparison: position and label are
    // left out, and a new parameter goes unnoticed until it is added here. Fractions are compared
    // to two decimals, so 123.451 and 123.45 count as equal.
    static std::string Describe(const CItemBase* b)
    {
        char t[512];
        std::string s = std::to_string(b->m_nType) + " " + b->m_strName.GetString() + " pins " +
                        std::to_string(b->m_nPinCount);
        // The second number, base and preset count in mode 6 only. In other modes they print as 0,
        // so a leftover value makes no difference: mode 2 with numbers 1 and 5 gives "T1/0".
        if (auto* x = dynamic_cast<const CTimer*>(b))
            std::snprintf(t, sizeof t, " mode %d T%d/%d base %d/%d %.2f/%.2f", x->m_nMode, x->m_nNumber1,
                          x->m_nMode == 6 ? x->m_nNumber2 : 0, x->m_nTimeBase1, x->m_nMode == 6 ? x->m_nTimeBase2 : 0,
                          x->m_fPreset1, x->m_nMode == 6 ? x->m_fPreset2 : 0.0f);
        else if (auto* x = dynamic_cast<const CCounter*>(b))
            std::snprintf(t, sizeof t, " mode %d C%d preset %d %.2f %d %d", x->m_nMode, x->m_nNumber, x->m_nPreset,
                          x->m_fFixedTime, x->m_nLower, x->m_nUpper);
        else if (auto* x = dynamic_cast<const CRTC*>(b))
            std::snprintf(t, sizeof t, " mode %d R%d %d %d %d:%d %d:%d %s %s %d.%d %d.%d", x->m_nMode, x->m_nNumber,
                          x->m_nOnWeekday, x->m_nOffWeekday, x->m_nOnHour, x->m_nOnMinute, x->m_nOffHour,
                          x->m_nOffMinute, x->m_strOnYear.GetString(), x->m_strOffYear.GetString(), x->m_nOnMonth,
                          x->m_nOnDay, x->m_nOffMonth, x->m_nOffDay);
        else if (auto* x = dynamic_cast<const CAnalogCompare*>(b))
            std::snprintf(t, sizeof t, " mode %d G%d %.2f %.2f %.2f", x->m_nMode, x->m_nNumber, x->m_fAxConst,
                          x->m_fAyConst, x->m_fRefValue);
        else if (auto* x = dynamic_cast<const CAS*>(b))
            std::snprintf(t, sizeof t, " AS%d %d %d %d", x->m_nNumber, x->m_nValue1, x->m_nValue2, x->m_nValue3);
        else if (auto* x = dynamic_cast<const CMD*>(b))
            std::snprintf(t, sizeof t, " MD%d %d %d %d", x->m_nNumber, x->m_nValue1, x->m_nValue2, x->m_nValue3);
        else if (auto* x = dynamic_cast<const CPID*>(b))
            std::snprintf(t, sizeof t, " PID%d mode %d %d %d %d %d %d %d", x->m_nNumber, x->m_nMode, x->m_nSV,
                          x->m_nPV, x->m_nTs, x->m_nKp, x->m_nTi, x->m_nTd);
        else if (auto* x = dynamic_cast<const CMX*>(b))
            std::snprintf(t, sizeof t, " MX%d mode %d %d %d %d %d", x->m_nNumber, x->m_nMode, x->m_nValue1,
                          x->m_nValue2, x->m_nValue3, x->m_nValue4);
        else if (auto* x = dynamic_cast<const CAR*>(b))
            std::snprintf(t, sizeof t, " AR%d mode %d %d %d %d %d %d %.2f %d", x->m_nNumber, x->m_nMode,
                          x->m_nLevel1, x->m_nLevel2, x->m_nMaxLevel, x->m_nStartLevel, x->m_nRate, x->m_fGain,
                          x->m_nOffset);
        else if (auto* x = dynamic_cast<const CDR*>(b))
            std::snprintf(t, sizeof t, " DR%d %d", x->m_nNumber, x->m_nPreset);
        else if (auto* x = dynamic_cast<const CMU*>(b))
            std::snprintf(t, sizeof t, " MU%d mode %d slave %d %d/%d %d", x->m_nNumber, x->m_nMode, x->m_nSlaveId,
                          x->m_nAddressReg, x->m_nAddress, x->m_nDataReg);
        else if (auto* x = dynamic_cast<const CBL*>(b))
            std::snprintf(t, sizeof t, " table %X", unsigned(x->m_nTable));
        else if (auto* x = dynamic_cast<const CAQ*>(b))
            std::snprintf(t, sizeof t, " constant %d", x->m_nConstant);
        else if (auto* x = dynamic_cast<const CLink*>(b))
            std::snprintf(t, sizeof t, " start %d kind %d first %d mem %d bits %d", x->m_nStartMode, x->m_nKind,
                          x->m_nFirst, x->m_nMemStart, x->m_nBits);
        else if (auto* x = dynamic_cast<const CHMI*>(b))
            std::snprintf(t, sizeof t, " display %d %.64s", x->m_nNoDisplay, x->m_achText);
        else if (auto* x = dynamic_cast<const CShift*>(b))
            std::snprintf(t, sizeof t, " target %d count %d start %d", x->m_nTarget, x->m_nCount, x->m_nStart);
        else if (auto* x = dynamic_cast<const CPWM*>(b)) {
            std::string steps;
            // Mode 1 lists eight steps, other modes just the first, each as width
            // kind:width/period kind:period. The remaining entries are not compared.
            for (int k = 0; k < (x->m_nMode == 1 ? 8 : 1); ++k)
                steps += " " + std::to_string(x->m_nWidthKind[k]) + ":" + std::to_string(x->m_nWidth[k]) + "/" +
                         std::to_string(x->m_nPeriodKind[k]) + ":" + std::to_string(x->m_nPeriod[k]);
            // m_nReserved is the start step and counts in mode 1 only; elsewhere 0 is printed
            // whatever it holds.
            std::snprintf(t, sizeof t, " mode %d option %d start %d%s", x->m_nMode, x->m_nOption,
                          x->m_nMode == 1 ? x->m_nReserved : 0, steps.c_str());
        } else
            t[0] = 0;
        // Kinds without a branch above, such as a plain AND, end with an empty t and are described
        // by type, name and pin count alone.
        return s + t;
    }

    // Every wire as "source.output -> target.input".
    std::set<std::string> Connections() const
    {
        // As a set, two wires between the same pins become one entry; a test that cares about the
        // number checks m_WireList itself.
        std::set<std::string> out;
        for (int i = 0; i < view->Diagram().m_WireList.GetCount(); ++i) {
            const CWire& w = view->Diagram().m_WireList.GetAt(i);
            const int s = view->Diagram().m_PinList.FindById(w.m_nSourcePin),
                      t = view->Diagram().m_PinList.FindById(w.m_nTargetPin);
            // A wire with an end whose pin is not in the list is passed over, so it does not
            // appear in the result.
            if (s < 0 || t < 0)
                continue;
            const CPin& a = view->Diagram().m_PinList.GetAt(s);
            const CPin& b = view->Diagram().m_PinList.GetAt(t);
            // Owner and pin number stand in for the pin ids, so diagrams whose ids differ can
            // still match, as in "B041.1 -> AQ01.1".
            out.insert(std::string(a.m_strOwner.GetString()) + "." + a.m_strPinNumber.GetString() + " -> " +
                       b.m_strOwner.GetString() + "." + b.m_strPinNumber.GetString());
        }
        return out;
    }

    bool Said(const char* part) const
    {
        // Finds the text anywhere in any message collected so far; position 0 is a match too,
        // hence >= 0. With no messages the answer is false.
        return std::any_of(messages.begin(), messages.end(), [part](const CString& m) { return m.Find(part) >= 0; });
    }
};

} // namespace onlinetest
