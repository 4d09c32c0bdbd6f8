// A running VLMLAD with a program in its view, and the element editors opened
// on its cells as the view opens them; each editor is driven in the modal
// hook as a user would (keys, clicks) and answered with a button.
#pragma once
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"
#include "ladder/editors/coildlg.h"
#include "ladder/editors/contactdlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <functional>
#include <map>

namespace ladedtest {

// The contact letters a letter list offers after "Low", by model variant:
// the small model has no N.
struct ContactLetterList {
    int variant;
    const char* letters;
};
inline const ContactLetterList kContactLetterLists[] = {{1, "IXZQYMTCRGixzqymtcrg"}, {0, "IXZQYMNTCRGixzqymntcrg"}};

class EditorsTest : public ladtest::LadShellTest {
protected:
    CRQ7LADDERView* view = nullptr;
    // What the user does in a dialog of a template id; returns the button to
    // press. `round` counts the times the dialog has been asked (a refused OK
    // leaves it open and asks again).
    std::map<UINT, std::function<int(CDialog*, int round)>> drive;
    std::map<UINT, int> rounds;
    // Message texts shown, in order.
    std::vector<CString> messages;

    void SetUp() override
    {
        ASSERT_EQ(Start(), TRUE);
        ASSERT_NE(NewProgram(0), nullptr);
        view = View();
        ASSERT_NE(view, nullptr);
        vlm::SetModalHook([this](vlm::ModalRequest& r) -> int {
            if (r.kind == vlm::ModalRequest::MessageBox) {
                messages.push_back(r.text);
                return IDOK;
            }
            if (r.kind == vlm::ModalRequest::Dialog) {
                auto it = drive.find(r.dialogId);
                if (it != drive.end()) {
                    auto* dlg = dynamic_cast<CDialog*>(r.dialog);
                    dlg->ShowWindow(SW_SHOW);
                    vlm::PumpMessages(0);
                    return it->second(dlg, rounds[r.dialogId]++);
                }
            }
            return Answer(r);
        });
        Model(0x24, 0);
        std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
    }

    // The document's model code and the view's model variant.
    void Model(int code, int variant)
    {
        view->GetDocument()->m_nModelCode = code;
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SmallProgram = variant; });
    }

    int CoilCell(int row) const { return (row + 1) * view->Program().CharsPerRow - 4; }
    int ContactCell(int row, int column) const { return row * view->Program().CharsPerRow + 4 * column; }
    void SetCell(int at, const char* four)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memcpy(prog.LadderTextGrid + at, four, 4); });
    }
    std::string CellText(int at) const
    {
        return std::string(reinterpret_cast<const char*>(view->Program().LadderTextGrid + at), 4);
    }

    static QWidget* Widget(CWnd* dlg, UINT id)
    {
        CWnd* w = dlg->GetDlgItem(int(id));
        return w ? w->GetWidget() : nullptr;
    }
    static void Click(CWnd* dlg, UINT id)
    {
        auto* b = qobject_cast<QAbstractButton*>(Widget(dlg, id));
        ASSERT_NE(b, nullptr) << id;
        b->click();
        vlm::PumpMessages(0);
    }
    // Keys typed into a control that has the focus.
    static void Type(CWnd* dlg, UINT id, std::initializer_list<Qt::Key> keys)
    {
        QWidget* w = Widget(dlg, id);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        for (Qt::Key k : keys) {
            QTest::keyClick(w, k);
            vlm::PumpMessages(0);
        }
    }
    // The user picks entry `index` of a drop-down list.
    static void Pick(CWnd* dlg, UINT id, int index)
    {
        auto* c = qobject_cast<QComboBox*>(Widget(dlg, id));
        ASSERT_NE(c, nullptr);
        c->setCurrentIndex(index);
        c->activated(index);
        vlm::PumpMessages(0);
    }
    static CString ListText(CWnd* dlg, UINT id)
    {
        auto* c = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id)));
        CString t;
        if (c && c->GetCurSel() >= 0)
            c->GetLBText(c->GetCurSel(), t);
        return t;
    }
    static int ListCount(CWnd* dlg, UINT id)
    {
        auto* c = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id)));
        return c ? c->GetCount() : -1;
    }
    static void SelectTab(CTabCtrl& tab, int index)
    {
        // A click on the tab: the platform's tab bar notifies the parent.
        QWidget* w = tab.GetWidget();
        ASSERT_NE(w, nullptr);
        auto* bar = w->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        vlm::PumpMessages(0);
    }
    static std::vector<std::string> TabLabels(CTabCtrl& tab)
    {
        std::vector<std::string> out;
        for (int i = 0; i < tab.GetItemCount(); ++i) {
            char buf[32] = {};
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = buf;
            item.cchTextMax = sizeof buf;
            tab.GetItem(i, &item);
            out.emplace_back(buf);
        }
        return out;
    }
    // Picks every letter entry (1 on) of a contact-letter list on a page and
    // returns the letters the record took, byte `letterByte` of the record
    // shown; the number beside each must start at 01.
    static std::string PickEachLetter(CElementPage& page, UINT list, int letterByte, int entries)
    {
        std::string stored;
        for (int entry = 1; entry <= entries; ++entry) {
            Pick(&page, list, entry);
            stored += char(page.CurrentRecord()[letterByte]);
            EXPECT_EQ(page.CurrentRecord()[letterByte + 1], 1) << "entry " << entry;
        }
        return stored;
    }
    static void Save(CWnd* dlg, const std::string& name)
    {
        QImage img = dlg->GetWidget()->grab().toImage();
        img.save(QString::fromStdString(testenv::OutputDir() + "/" + name));
    }
};

} // namespace ladedtest
