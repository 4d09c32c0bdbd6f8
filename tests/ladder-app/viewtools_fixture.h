// A running VLMLAD whose view holds a small program of our own, with the
// view's tool windows driven as a user drives them: commands from the
// menu, texts typed into their fields, buttons clicked, list rows clicked;
// every question they ask is recorded and answered from a queue.
#pragma once
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/view/checklistdlg.h"
#include "ladder/view/finddlg.h"
#include "ladder/view/replacedlg.h"
#include "ladder/view/viewtoolres.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <map>

namespace ladtest {

class ViewToolsTest : public LadShellTest {
public:
    CRQ7LADDERView* view = nullptr;
    // Texts of the OK/Cancel questions and of the messages, in order.
    std::vector<CString> confirms;
    std::vector<CString> messages;
    std::vector<CString> captions;
    // Answers of the OK/Cancel questions in order (OK when none is left).
    std::vector<int> confirmAnswers;
    // What the user does in a modal dialog of a template id.
    std::map<UINT, std::function<int(CDialog*)>> drive;

    void SetUp() override
    {
        ASSERT_EQ(Start(), TRUE);
        ASSERT_NE(NewProgram(0), nullptr);
        view = View();
        ASSERT_NE(view, nullptr);
        frame->GetWidget()->showNormal();
        frame->MoveWindow(0, 0, 1280, 900);
        vlm::PumpMessages(10);
        vlm::SetModalHook([this](vlm::ModalRequest& r) -> int {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LAD_CONFIRM) {
                confirms.push_back(DialogText(r));
                if (confirmAnswers.empty())
                    return IDOK;
                const int a = confirmAnswers.front();
                confirmAnswers.erase(confirmAnswers.begin());
                return a;
            }
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_LAD_MESSAGE) {
                messages.push_back(DialogText(r));
                if (auto* m = dynamic_cast<CMessageDlg*>(r.dialog))
                    captions.push_back(m->Caption);
                return IDCANCEL;
            }
            if (r.kind == vlm::ModalRequest::Dialog) {
                auto it = drive.find(r.dialogId);
                if (it != drive.end()) {
                    auto* dlg = dynamic_cast<CDialog*>(r.dialog);
                    dlg->ShowWindow(SW_SHOW);
                    vlm::PumpMessages(0);
                    return it->second(dlg);
                }
            }
            return Answer(r);
        });
        Filler();
        view->GetDocument()->m_nModelCode = 0xFF;
        view->GetDocument()->SetModifiedFlag(FALSE);
    }

    // Every program row full of cells that no test looks for.
    void Filler()
    {
        for (int p = 0; p < view->Program().ProgramRows; ++p) {
            for (int e = 0; e + 1 < view->Program().ElementsPerRow(); ++e)
                SetCell(p, e, "I0C ");
            SetCell(p, view->Program().ElementsPerRow() - 1, "\x07Q08");
        }
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    }
    int Coil() const { return view->Program().ElementsPerRow() - 1; }
    void SetCell(int p, int e, const char* four)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid + p * prog.CharsPerRow + 4 * e, four, 4);
        });
    }
    std::string Cell(int p, int e) const
    {
        return std::string(
            reinterpret_cast<const char*>(view->Program().LadderTextGrid + p * view->Program().CharsPerRow + 4 * e), 4);
    }
    std::pair<int, int> Cursor() const
    {
        const LadderCursor c = view->FindCursor();
        return {c.Column, c.Row};
    }

    static void Type(CWnd* dlg, UINT id, const char* text)
    {
        ASSERT_TRUE(vlm::TypeDlgItemText(dlg, id, text)) << id;
        vlm::PumpMessages(0);
    }
    static void Click(CWnd* dlg, UINT id)
    {
        ASSERT_TRUE(vlm::ClickDlgButton(dlg, id)) << id;
        vlm::PumpMessages(0);
    }
    static CString ItemText(CWnd* dlg, UINT id)
    {
        CString t;
        dlg->GetDlgItemText(int(id), t);
        return t;
    }
    // A left click on a row of a list control, where the user sees it.
    static void ClickRow(CListCtrl& list, int row, int column = 1)
    {
        CRect r;
        ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
        QWidget* w = list.GetClientWidget();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(r.CenterPoint().x, r.CenterPoint().y));
        vlm::PumpMessages(0);
    }

    CFindDlg* OpenFind()
    {
        Command(ID_EDIT_FIND);
        vlm::PumpMessages(0);
        return view->Tools().FindDialog();
    }
    CReplaceDlg* OpenReplace()
    {
        Command(ID_EDIT_REPLACE);
        vlm::PumpMessages(0);
        return view->Tools().ReplaceDialog();
    }

    // A window as the user sees it, kept in the build tree.
    static void Shot(CWnd* wnd, const char* name)
    {
        vlm::PumpMessages(0);
        QImage img = wnd->GetWidget()->grab().toImage();
        img.save(QString::fromStdString(testenv::OutputDir() + "/" + name));
    }

    // The state of a command's menu item: enabled and checked. As the menu
    // asks it, an item no target handles is greyed.
    struct ItemState {
        BOOL enabled = FALSE;
        int checked = 0;
    };
    ItemState State(UINT id, BOOL asMenu = FALSE)
    {
        struct Probe : CCmdUI {
            ItemState s;
            void Enable(BOOL b = TRUE) override { s.enabled = b; }
            void SetCheck(int c = 1) override { s.checked = c; }
        } probe;
        probe.m_nID = id;
        probe.s.enabled = TRUE;
        probe.DoUpdate(frame, asMenu);
        return probe.s;
    }
};

} // namespace ladtest
