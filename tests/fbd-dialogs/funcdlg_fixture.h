// The function-block dialogs' tests: a running VLMFBD with one new diagram,
// blocks made by the model's factory and placed in its view, and a hook that
// drives each property dialog as a user would (typing, list choices, OK or
// Cancel) and records every message the program shows.
#pragma once
#include "tests/fbd-app/shell_fixture.h"

#include "fbd/dialogs/blocknumber.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandtable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QImage>
#include <QWidget>

namespace dlgtest {

using namespace shelltest;

class FuncDlgTest : public ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Start());
        doc = NewDiagram();
        ASSERT_NE(doc, nullptr);
        view = doc->FirstView();
        ASSERT_NE(view, nullptr);
        // A model of known size: 16 timers, 16 counters, 8 clocks, 16 comparators.
        OperandCapacities caps;
        caps.nInputs = 12;
        caps.nOutputs = 8;
        caps.nTimers = 16;
        caps.nCounters = 16;
        caps.nRTC = 8;
        caps.nComparators = 16;
        doc->OperandTable = std::make_unique<COperandTable>(caps);
        doc->ShareOperandTable();
        ops = doc->OperandTable.get();
        doc->ModelCode = 0; // with 1 kHz counters
        vlm::SetModalHook([this](vlm::ModalRequest& r) { return Drive(r); });
    }

    // The answer to one question: property dialogs go to `user` (with how
    // often that dialog was asked so far), messages are recorded and closed.
    int Drive(vlm::ModalRequest& r)
    {
        if (r.kind == vlm::ModalRequest::Dialog && r.dialogId >= 232 && r.dialogId <= 246 && user) {
            ++rounds;
            CDialog* dlg = dynamic_cast<CDialog*>(r.dialog);
            return user(*dlg, rounds);
        }
        if (r.kind == vlm::ModalRequest::MessageBox) {
            messages.push_back(r.text);
            return IDOK;
        }
        if (r.kind == vlm::ModalRequest::Dialog && r.dialogId == IDD_MESSAGE) {
            messages.push_back(DialogText(r));
            return IDCANCEL;
        }
        return Answer(r);
    }

    // A block of the type from the model's factory, named and placed with
    // its pins; a numbered block's number is marked used.
    template <class T>
    T* Place(int type, const char* name, int mode, int number, int x = 200, int y = 200)
    {
        CItemBase* b = view->Diagram().CreateBlock(type);
        T* block = dynamic_cast<T*>(b);
        EXPECT_NE(block, nullptr);
        block->m_strName = name;
        block->m_nX = x;
        block->m_nY = y;
        block->m_nMode = mode;
        block->m_nPinCount = PinCount(type, mode);
        SetNumber(block, number);
        view->Diagram().AddBlockWithPins(block);
        return block;
    }
    void SetNumber(CTimer* t, int n)
    {
        t->m_nNumber1 = n;
        ops->Use(OK_T, n);
    }
    void SetNumber(CCounter* c, int n)
    {
        c->m_nNumber = n;
        ops->Use(OK_C, n);
    }
    void SetNumber(CRTC* r, int n)
    {
        r->m_nNumber = n;
        ops->Use(OK_R, n);
    }
    void SetNumber(CAnalogCompare* g, int n)
    {
        g->m_nNumber = n;
        ops->Use(OK_G, n);
    }

    static int PinCount(int type, int mode)
    {
        switch (type) {
        case BT_TIMER: return mode == 6 ? 6 : (mode == 1 || mode == 2 || mode == 3 || mode == 5) ? 5 : 4;
        case BT_COUNTER: return mode == 7 ? 7 : 6;
        case BT_COMPARE: return (mode == 0 || mode == 1 || mode == 2 || mode == 5) ? 5 : 4;
        default: return DefaultPinCount(type);
        }
    }

    // An input block (one output pin, "0") to feed wires from.
    CItemBase* Source(const char* name, int y)
    {
        CItemBase* b = view->Diagram().CreateBlock(BT_INPUT);
        b->m_strName = name;
        b->m_nX = 20;
        b->m_nY = y;
        view->Diagram().AddBlockWithPins(b);
        return b;
    }

    int PinIndex(const CString& owner, const char* number, int dir) const
    {
        for (int i = 0; i < view->Diagram().m_PinList.GetCount(); ++i) {
            const CPin& p = view->Diagram().m_PinList.GetAt(i);
            if (p.m_strOwner == owner && p.m_strPinNumber == number && p.m_nDir == dir)
                return i;
        }
        return -1;
    }
    const CPin* Pin(const CString& owner, const char* number, int dir) const
    {
        int i = PinIndex(owner, number, dir);
        return i >= 0 ? &view->Diagram().m_PinList.GetAt(i) : nullptr;
    }

    // A wire from output "0" of `from` to input `input` of `to`.
    void Wire(const CString& from, const CString& to, const char* input)
    {
        const CPin* out = Pin(from, "0", 1);
        const CPin* in = Pin(to, input, 0);
        ASSERT_TRUE(out && in) << from.GetString() << " -> " << to.GetString() << "/" << input;
        view->Diagram().ConnectPins(*out, *in, 1);
    }
    // A wire from output `output` of `from` to input "1" of `to`.
    void WireOut(const CString& from, const char* output, const CString& to)
    {
        const CPin* out = Pin(from, output, 1);
        const CPin* in = Pin(to, "1", 0);
        ASSERT_TRUE(out && in);
        view->Diagram().ConnectPins(*out, *in, 1);
    }

    // The name of the block whose wire ends at input `input` of `to`, empty
    // when none; checked against the wire list, not only the pin.
    CString Feeder(const CString& to, const char* input) const
    {
        const CPin* in = Pin(to, input, 0);
        if (!in)
            return "(no pin)";
        for (const CWire& w : view->Diagram().m_WireList.m_List)
            if (w.m_nTargetPin == in->m_nId) {
                EXPECT_EQ(in->m_strSource, w.m_strSource);
                return w.m_strSource;
            }
        EXPECT_TRUE(in->m_strSource.IsEmpty());
        return "";
    }

    // The numbers of the block's pins of a direction, in order.
    std::vector<std::string> Pins(const CString& owner, int dir) const
    {
        std::vector<std::string> out;
        for (const CPin& p : view->Diagram().m_PinList.m_List)
            if (p.m_strOwner == owner && p.m_nDir == dir)
                out.push_back(p.m_strPinNumber.GetString());
        std::sort(out.begin(), out.end());
        return out;
    }

    void Edit(CItemBase* block) { view->EditBlockProperties(view->Diagram().FindBlock(block->m_strName)); }

    // ---- what a user does in a dialog
    static CString TextOf(CWnd& dlg, UINT id)
    {
        CString s;
        dlg.GetDlgItemText(int(id), s);
        return s;
    }
    static void Type(CWnd& dlg, UINT id, const char* text) { EXPECT_TRUE(vlm::TypeDlgItemText(&dlg, id, text)); }
    // Picks entry `index` of a drop-down list as a click in its list does.
    static void Choose(CWnd& dlg, UINT id, int index)
    {
        auto* box = qobject_cast<QComboBox*>(dlg.GetDlgItem(int(id))->GetWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_LT(index, box->count());
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static std::vector<std::string> Entries(CWnd& dlg, UINT id)
    {
        std::vector<std::string> out;
        auto* box = qobject_cast<QComboBox*>(dlg.GetDlgItem(int(id))->GetWidget());
        for (int i = 0; box && i < box->count(); ++i)
            out.push_back(box->itemText(i).toStdString());
        return out;
    }
    static int Selected(CWnd& dlg, UINT id)
    {
        auto* box = qobject_cast<QComboBox*>(dlg.GetDlgItem(int(id))->GetWidget());
        return box ? box->currentIndex() : -2;
    }
    static bool Enabled(CWnd& dlg, UINT id) { return dlg.GetDlgItem(int(id))->IsWindowEnabled(); }
    static bool Shown(CWnd& dlg, UINT id) { return dlg.GetDlgItem(int(id))->GetWidget()->isVisibleTo(dlg.GetWidget()); }

    // Saves a picture of the dialog beside the test programs and checks in
    // it that the dialog shows each of `texts`: a visible control (edit,
    // label, list or button) holds the text, and the control's place in the
    // picture carries its dark glyph pixels, so a value the dialog lost, hid
    // or did not paint fails.
    static void Shoot(CWnd& dlg, const char* name, std::initializer_list<const char*> texts = {})
    {
        QWidget* w = dlg.GetWidget();
        w->show();
        vlm::PumpMessages(20);
        QImage shot = w->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const std::string out = testenv::OutputDir() + "/fbd-dialogs-" + name + ".png";
        EXPECT_TRUE(shot.save(QString::fromStdString(out)));
        for (const char* text : texts) {
            const QString want = QString::fromUtf8(text);
            QWidget* holder = nullptr;
            for (QWidget* c : w->findChildren<QWidget*>()) {
                if (!c->isVisibleTo(w))
                    continue;
                QString has;
                if (auto* e = qobject_cast<QLineEdit*>(c))
                    has = e->text();
                else if (auto* l = qobject_cast<QLabel*>(c))
                    has = l->text();
                else if (auto* b = qobject_cast<QComboBox*>(c))
                    has = b->currentText();
                else if (auto* a = qobject_cast<QAbstractButton*>(c))
                    has = a->text();
                if (has == want)
                    holder = c;
            }
            if (!holder) {
                ADD_FAILURE() << name << ": no visible control shows \"" << text << "\"";
                continue;
            }
            // Inside the control's frame: the glyphs' dark pixels.
            const QRect at =
                QRect(holder->mapTo(w, QPoint(0, 0)), holder->size()).adjusted(3, 3, -3, -3).intersected(shot.rect());
            int ink = 0;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x)
                    if (qGray(shot.pixel(x, y)) < 110)
                        ++ink;
            EXPECT_GT(ink, 5) << name << ": \"" << text << "\" is not drawn";
        }
    }
    CVorloPCDoc* doc = nullptr;
    CVorloPCView* view = nullptr;
    COperandTable* ops = nullptr;
    std::function<int(CDialog&, int)> user;
    int rounds = 0;
    std::vector<CString> messages;
};

} // namespace dlgtest
