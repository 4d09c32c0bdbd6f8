// The diagram view's commands driven as a user drives them: palette tools and
// clicks place blocks, a double click opens a block's dialog, menu commands go
// through the main frame; every dialog the program opens is recorded and may
// be answered by the test.
#pragma once
#include "tests/fbd-view/view_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/view/palettetools.h"
#include "fbd/view/viewclipboard.h"
#include "fbd/view/viewcmdres.h"

#include <QComboBox>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace viewtest {

class CommandsTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::PopupMenu)
                return int(menuAnswer);
            if (r.kind == vlm::ModalRequest::Dialog) {
                dialogs.push_back(r.dialogId);
                if (auto it = answer.find(r.dialogId); it != answer.end() && r.dialog)
                    return it->second(*r.dialog);
                if (otherDialogs)
                    return otherDialogs;
            }
            return Answer(r);
        });
        // A model with every kind of block: analog inputs, expansion I/O,
        // data link, PWM, 1 kHz inputs, AT and AQ.
        OpenWithModel(kFullModel);
    }

    static constexpr int kFullModel = 15;

    // Replaces the diagram by a new one of catalogue model `index`.
    void OpenWithModel(int index)
    {
        CVorloPCDoc* old = doc;
        CVorloPCDoc* d = NewWithModel(index);
        ASSERT_NE(d, nullptr);
        old->OnCloseDocument();
        Adopt(d);
    }
    // NewWithModel (the shell fixture's) makes a further diagram; the helpers
    // keep driving the present one until it is adopted.
    // Makes `d`'s view the one the helpers drive, at zoom 1.
    void Adopt(CVorloPCDoc* d)
    {
        // The other diagrams' windows go out of the way of the pointer, which
        // would otherwise pass over them.
        for (CVorloPCDoc* other : Documents())
            if (other != d && other->FirstView())
                other->FirstView()->GetParentFrame()->MoveWindow(0, 0, 40, 40);
        doc = d;
        view = doc->FirstView();
        client = view->GetClientWidget();
        view->GetParentFrame()->MoveWindow(0, 0, 1300, 860);
        view->SetZoom(1.0f);
        vlm::PumpMessages(0);
        // The pointer onto empty space and a click there, so that the test's
        // first move is a move and its first click is not taken with the last
        // one of an earlier test as a double click.
        Command(ID_TOOL_SELECT);
        Move(1033, 633);
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, At(1033, 633));
        vlm::PumpMessages(0);
        // A new diagram is the active one already.
        auto* child = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
        for (int i = 0; i < 3 && child && frame->ActiveDiagramView() != view; ++i) {
            child->MDIActivate();
            vlm::PumpMessages(0);
        }
        ASSERT_EQ(frame->ActiveDiagramView(), view);
    }

    // Places a block with the palette tool of its type at (x, y); the block,
    // null when the placement was refused.
    CItemBase* Place(int type, int x, int y)
    {
        const UINT id = CommandOfToolType(type);
        if (id == 0)
            return nullptr;
        Command(id);
        if (view->Tool().Code() != type)
            return nullptr; // the tool is not offered
        const int before = view->Diagram().m_BlockList.GetCount();
        Click(x, y);
        if (view->Diagram().m_BlockList.GetCount() == before)
            return nullptr;
        return view->Diagram().m_BlockList.GetAt(view->Diagram().m_BlockList.GetCount() - 1);
    }
    // A double click on the block's middle with the Select tool.
    void DoubleClick(const CItemBase* b)
    {
        Command(ID_TOOL_SELECT);
        Grab();
        const CSize box = b->BoxSize();
        QTest::mouseDClick(client, Qt::LeftButton, Qt::NoModifier, At(b->m_nX + box.cx / 2, b->m_nY + box.cy / 2));
        vlm::PumpMessages(0);
    }
    // Picks entry `index` of a drop-down list of a dialog as a user does.
    static void Choose(CWnd& dlg, UINT id, int index)
    {
        auto* box = qobject_cast<QComboBox*>(dlg.GetDlgItem(int(id))->GetWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_LT(index, box->count());
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static int FindEntry(CWnd& dlg, UINT id, const char* text)
    {
        auto* box = qobject_cast<QComboBox*>(dlg.GetDlgItem(int(id))->GetWidget());
        return box ? box->findText(text) : -1;
    }
    // The wires as "source/pin -> target/pin" texts.
    std::multimap<std::string, std::string> Wires() const
    {
        std::multimap<std::string, std::string> out;
        auto name = [this](int id) {
            const int i = view->Diagram().m_PinList.FindById(id);
            if (i < 0)
                return std::string("?");
            const CPin& p = view->Diagram().m_PinList.GetAt(i);
            return std::string(p.m_strOwner) + "/" + std::string(p.m_strPinNumber);
        };
        for (const CWire& w : view->Diagram().m_WireList.m_List)
            out.emplace(name(w.m_nSourcePin), name(w.m_nTargetPin));
        return out;
    }
    // Where the first wire from a pin ("owner/number") ends; "" when none.
    std::string TargetOf(const std::string& source) const
    {
        auto w = Wires();
        auto it = w.find(source);
        return it == w.end() ? std::string() : it->second;
    }
    std::vector<std::string> InputNumbers(const char* owner) const
    {
        std::vector<std::string> out;
        for (const CPin& p : view->Diagram().m_PinList.m_List)
            if (p.m_strOwner == owner && p.m_nDir == 0)
                out.push_back(std::string(p.m_strPinNumber));
        return out;
    }
    int OutputCount(const char* owner) const
    {
        int n = 0;
        for (const CPin& p : view->Diagram().m_PinList.m_List)
            n += p.m_strOwner == owner && p.m_nDir == 1;
        return n;
    }
    // What the view's update handler says of a command.
    struct Probe : CCmdUI {
        BOOL enabled = TRUE;
        int checked = -1;
        void Enable(BOOL on) override { enabled = on; }
        void SetCheck(int c) override { checked = c; }
    };
    bool Enabled(UINT id)
    {
        Probe ui;
        ui.m_nID = id;
        ui.DoUpdate(view, FALSE);
        return ui.enabled;
    }

    // Saves a picture of a widget when VLM_SHOT_DIR names a folder.
    static void Shot(QWidget* w, const char* name)
    {
        if (const char* dir = getenv("VLM_SHOT_DIR"); dir && w)
            w->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
    }

    std::vector<UINT> dialogs;
    UINT menuAnswer = 0; // the context menu's chosen command
    int otherDialogs = 0; // when set, the answer of every dialog without one of its own
    std::map<UINT, std::function<int(CWnd&)>> answer;
};

} // namespace viewtest
