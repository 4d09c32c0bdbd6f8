// The tests of the PWM, shift register, truth-table, analog value, analog
// output and analog ramp dialogs: the function-block dialog fixture with a
// model that has those resources, and a hook that hands these dialogs to
// the test's user.
#pragma once
#include "tests/fbd-dialogs/funcdlg_fixture.h"

#include <QAbstractScrollArea>
#include <QTest>

#include <set>

namespace dlgtest {

class PulseAnalogDlgTest : public FuncDlgTest {
protected:
    void SetUp() override
    {
        FuncDlgTest::SetUp();
        OperandCapacities caps;
        caps.nInputs = 12;
        caps.nOutputs = 8;
        caps.nAnalogInputs = 8;
        caps.nAT = 4;
        caps.nAQ = 4;
        caps.nY = 12;
        caps.nMarkers = 63;
        caps.nNMarkers = 63;
        caps.nPWM = 2;
        caps.nShift = 2;
        caps.nAR = 4;
        caps.nTimers = 16;
        doc->OperandTable = std::make_unique<COperandTable>(caps);
        doc->ShareOperandTable();
        ops = doc->OperandTable.get();
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            static const std::set<UINT> kOurs = {229, 780, 940, 858, 2034, 889};
            if (r.kind == vlm::ModalRequest::Dialog && kOurs.count(r.dialogId) && user) {
                ++rounds;
                return user(*dynamic_cast<CDialog*>(r.dialog), rounds);
            }
            return Drive(r);
        });
    }
    void TearDown() override
    {
        vlm::TestClock::Reset();
        FuncDlgTest::TearDown();
    }

    // An operand block of the kind named `name`, its operand marked used.
    template <class T>
    T* PlaceOperand(int type, const char* name, int kind, int x = 200, int y = 200)
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        T* block = dynamic_cast<T*>(b);
        EXPECT_NE(block, nullptr);
        block->m_strName = name;
        block->m_nX = x;
        block->m_nY = y;
        ops->Use(kind, ops->FindName(kind, name));
        view->Diagram().AddBlockWithPins(block);
        return block;
    }

    // A ramp block numbered `number`, in mode 1 or 2, with its pins.
    CAR* PlaceRamp(const char* name, int mode, int number, int x = 200, int y = 100)
    {
        CAR* ar = dynamic_cast<CAR*>(view->Diagram().CreateBlock(BT_AR));
        EXPECT_NE(ar, nullptr);
        ar->m_strName = name;
        ar->m_nX = x;
        ar->m_nY = y;
        ar->m_nMode = mode;
        ar->m_nPinCount = mode == 2 ? 11 : 12;
        ar->m_nNumber = number;
        ops->Use(OK_AR, number);
        view->Diagram().AddBlockWithPins(ar);
        return ar;
    }

    static bool Focused(CWnd& dlg, UINT id) { return CWnd::GetFocus() == dlg.GetDlgItem(int(id)); }
};

} // namespace dlgtest
