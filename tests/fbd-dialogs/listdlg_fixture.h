// The list dialogs' tests: a running VLMFBD with one new diagram on a model
// that counts every operand kind, blocks of any kind placed in its view,
// and a hook that hands each of our dialogs (Parameters List, entry table)
// to the test while it is open, shown as a user sees it.
#pragma once
#include "tests/fbd-dialogs/funcdlg_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "platform/gui/listctrl.h"
#include "fbd/dialogs/listdlgres.h"

#include <QTest>

#include <map>

namespace dlgtest {

class ListDlgTest : public FuncDlgTest {
protected:
    void SetUp() override
    {
        FuncDlgTest::SetUp();
        ASSERT_TRUE(doc->CurrentModel);
        CModelType& m = *doc->CurrentModel;
        m.Input = 12; m.AnalogInput = 4; m.At = 4; m.Output = 8; m.X = 12; m.Z = 4; m.Y = 12; m.L = 8;
        m.H = 31; m.Marker = 63; m.NMarker = 63; m.Aq = 4; m.Pwm = 2; m.Shift = 1;
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            auto it = onDialog.find(r.dialogId);
            if (r.kind == vlm::ModalRequest::Dialog && it != onDialog.end() && it->second) {
                CDialog* dlg = dynamic_cast<CDialog*>(r.dialog);
                dlg->GetWidget()->show();
                vlm::PumpMessages(10);
                return it->second(*dlg);
            }
            return Drive(r);
        });
    }

    // A block of the type, named and placed with its pins; `setup` sets
    // its fields before it joins the diagram.
    template <class T = CItemBase>
    T* Add(int type, const char* name, std::function<void(T&)> setup = {}, const char* label = "")
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        EXPECT_NE(b, nullptr) << type;
        T* block = dynamic_cast<T*>(b);
        EXPECT_NE(block, nullptr) << type;
        b->m_strName = name;
        b->m_strLabel = label;
        b->m_nX = 40 + 70 * (view->Diagram().m_BlockList.GetCount() % 12);
        b->m_nY = 40 + 90 * (view->Diagram().m_BlockList.GetCount() / 12);
        if (setup)
            setup(*block);
        view->Diagram().AddBlockWithPins(b);
        return block;
    }
    // A split point (never listed by name).
    void AddSplit(const char* name)
    {
        CItemBase* s = NewBlockObject(BT_SPLIT);
        s->m_nType = BT_SPLIT;
        s->m_strName = name;
        view->Diagram().m_BlockList.Add(s);
    }
    void Select(std::initializer_list<const char*> names)
    {
        view->ClearSelection();
        for (const char* n : names) {
            int i = view->Diagram().FindBlock(n);
            ASSERT_GE(i, 0) << n;
            view->SelectBlock(i);
        }
    }

    // What an update handler says about a command.
    struct StateUI : CCmdUI {
        BOOL enabled = -1;
        void Enable(BOOL on) override { enabled = on; }
    };
    template <class F>
    static bool IsEnabled(F handler)
    {
        StateUI ui;
        handler(&ui);
        return ui.enabled == TRUE;
    }

    // Our dialogs by template id: the answer is the button pressed.
    std::map<UINT, std::function<int(CDialog&)>> onDialog;
};

// The list items of a list control.
inline std::vector<std::string> ListItems(CWnd& dlg, UINT id)
{
    std::vector<std::string> out;
    auto* list = dynamic_cast<CListCtrl*>(dlg.GetDlgItem(int(id)));
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        out.push_back(list->GetItemText(i, 0).GetString());
    return out;
}

} // namespace dlgtest
