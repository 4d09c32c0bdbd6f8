// The operand dialogs' tests: a running VLMFBD with one diagram for a wide
// data-link model (12 inputs, 8 outputs, 4 analog inputs, X/Y 12, 31 text
// screens, 8 data links, 2 1 kHz inputs, 4 temperature inputs), blocks
// placed through the model's factory, and the block dialogs opened through
// the view's property dispatcher and driven by the test as a user would.
#pragma once
#include "tests/fbd-app/shell_fixture.h"

#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/operanddlgres.h"
#include "tests/harness/testenv.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>

#include <functional>
#include <string>

namespace opdlgtest {

class OperandDlgTest : public shelltest::ShellTest {
protected:
    // The catalogue's model with data link, wide housing, DC supply.
    static constexpr int kLinkModel = 14;
    static constexpr int kStation = 10;

    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(doc->SelectModel(kLinkModel, kStation));
        doc->ModelIndex = kLinkModel;
        doc->ModelCode = 0x30;
        table = doc->OperandTable.get();
        ASSERT_EQ(view->Diagram().m_pOperands, table);
        // Dialogs of the blocks go to `drive`; message dialogs are recorded
        // and closed by the shell's fixture.
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            if (r.kind == vlm::ModalRequest::Dialog && r.dialogId != IDD_MESSAGE && drive) {
                ++rounds;
                return drive(static_cast<CDialog*>(r.dialog));
            }
            return Answer(r);
        });
        doc->SetModifiedFlag(FALSE);
    }

    void TearDown() override
    {
        drive = nullptr;
        ShellTest::TearDown();
    }

    // A block of the type placed through the factory at (x, y), named with
    // the first free operand of its kind (or the next "B" number).
    CItemBase* Place(int type, int x, int y)
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        EXPECT_NE(b, nullptr);
        if (!b)
            return nullptr;
        EXPECT_TRUE(NameNewBlock(view->Diagram(), b));
        b->m_nX = x;
        b->m_nY = y;
        view->Diagram().AddBlockWithPins(b);
        return b;
    }

    int IndexOf(const CItemBase* b) const
    {
        for (int i = 0; i < view->Diagram().m_BlockList.GetCount(); ++i)
            if (view->Diagram().m_BlockList.GetAt(i) == b)
                return i;
        return -1;
    }

    // Opens the block's properties; `answer` drives the dialog (each round
    // after a refusal asks it again).
    void Open(CItemBase* b, std::function<int(CDialog*)> answer)
    {
        drive = std::move(answer);
        rounds = 0;
        view->EditBlockProperties(IndexOf(b));
        drive = nullptr;
    }

    // Joins output pin of `from` to input `n` of `to` without the rules.
    void Wire(CItemBase* from, CItemBase* to, const char* n)
    {
        int out = -1, in = -1;
        for (int i = 0; i < view->Diagram().m_PinList.GetCount(); ++i) {
            const CPin& p = view->Diagram().m_PinList.GetAt(i);
            if (p.m_strOwner == from->m_strName && p.m_nDir == 1 && out < 0)
                out = i;
            if (p.m_strOwner == to->m_strName && p.m_nDir == 0 && p.m_strPinNumber == n)
                in = i;
        }
        ASSERT_GE(out, 0);
        ASSERT_GE(in, 0);
        view->Diagram().AddWire(out, in);
    }

    // --- the user's hands

    // One key press and release on a widget, as the keyboard delivers it.
    static void Key(QWidget* w, int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    static void Keys(QWidget* w, const char* text)
    {
        for (const char* p = text; *p; ++p) {
            const char c = *p;
            int key = c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : int(static_cast<unsigned char>(c));
            if (c == ' ')
                key = Qt::Key_Space;
            Key(w, key, QString(QChar(c)));
        }
    }

    static QWidget* Widget(CDialog* dlg, UINT id)
    {
        CWnd* c = dlg->GetDlgItem(int(id));
        return c ? c->GetWidget() : nullptr;
    }
    // The items of a list, in order.
    static std::vector<CString> Items(CDialog* dlg, UINT id)
    {
        std::vector<CString> items;
        auto* cb = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id)));
        if (!cb)
            return items;
        for (int i = 0; i < cb->GetCount(); ++i) {
            CString s;
            cb->GetLBText(i, s);
            items.push_back(s);
        }
        return items;
    }
    static CString Selected(CDialog* dlg, UINT id)
    {
        auto* cb = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id)));
        CString s;
        if (cb && cb->GetCurSel() >= 0)
            cb->GetLBText(cb->GetCurSel(), s);
        return s;
    }
    // Chooses an item of a drop-down list with the keyboard (Home, then Down).
    static bool Choose(CDialog* dlg, UINT id, const char* text)
    {
        auto* combo = qobject_cast<QComboBox*>(Widget(dlg, id));
        if (!combo || !combo->isEnabled())
            return false;
        const int target = combo->findText(QString::fromLatin1(text));
        if (target < 0)
            return false;
        combo->setFocus();
        Key(combo, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            Key(combo, Qt::Key_Down);
        return combo->currentIndex() == target;
    }
    // Clears a field and types the text into it key by key.
    static void Type(CDialog* dlg, UINT id, const char* text)
    {
        auto* edit = qobject_cast<QLineEdit*>(Widget(dlg, id));
        ASSERT_NE(edit, nullptr) << "control " << id;
        edit->setFocus();
        Key(edit, Qt::Key_End);
        while (!edit->text().isEmpty()) {
            const int before = int(edit->text().size());
            Key(edit, Qt::Key_Backspace, QString(QChar(8)));
            if (int(edit->text().size()) == before)
                break;
        }
        Keys(edit, text);
    }
    static CString TextOf(CDialog* dlg, UINT id)
    {
        CString s;
        dlg->GetDlgItemText(int(id), s);
        return s;
    }
    static CString Caption(CDialog* dlg)
    {
        CString s;
        dlg->GetWindowText(s);
        return s;
    }
    // Keeps a picture of the dialog in the build tree.
    static void Shoot(CDialog* dlg, const std::string& name)
    {
        QWidget* w = dlg->GetWidget();
        if (!w)
            return;
        w->adjustSize();
        w->grab().save(QString::fromStdString(testenv::OutputDir() + "/fbd-dialogs-" + name + ".png"));
    }

    // The message texts shown since the last call.
    std::vector<CString> Messages()
    {
        std::vector<CString> t;
        for (const shelltest::Asked& a : asked)
            if (a.dialogId == IDD_MESSAGE || a.kind == vlm::ModalRequest::MessageBox)
                t.push_back(a.text);
        asked.clear();
        return t;
    }

    bool Used(int kind, int index) const { return table->m_Used[kind].GetAt(index) != 0; }

    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
    COperandTable* table = nullptr;
    std::function<int(CDialog*)> drive;
    int rounds = 0;
};

} // namespace opdlgtest
