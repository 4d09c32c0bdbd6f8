// A running VLMLAD with the text-screen editor opened as the user opens it
// (command 32773 or the H element page's button), driven in the modal hook
// with clicks on the preview and palettes, keys and the choice lists.
// Message boxes are answered from a queue and recorded.
#pragma once
#include "tests/ladder-editors/editors_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/hmi/ladhmitextdlg.h"
#include "platform/core/localeinfo.h"

#include <deque>

namespace ladhmitest {

using D = lad::CHmiTextDlg;
using ladedtest::EditorsTest;

// Glyph codes by hand from the glyph rules: a printable character c shows
// as c + 247.
inline int G(char c) { return static_cast<unsigned char>(c) + 247; }
constexpr int BLANK = 279, HASH = 282, POINT = 293, EQUAL = 308;
constexpr int FONT16 = 1216, USER16 = 1210;

// The glyph codes of a text, cell by cell ('#' 282, ' ' the blank).
inline std::vector<int> Glyphs(const char* text)
{
    std::vector<int> out;
    for (const char* t = text; *t; ++t)
        out.push_back(G(*t));
    return out;
}

struct Message {
    CString text, caption;
    UINT type;
};

class HmiTextTest : public EditorsTest {
protected:
    std::deque<int> answers;         // answers to message boxes, in order (else OK / Yes)
    std::vector<Message> boxes;      // message boxes shown

    void SetUp() override
    {
        EditorsTest::SetUp();
        vlm::SetModalHook([this](vlm::ModalRequest& r) -> int {
            if (r.kind == vlm::ModalRequest::MessageBox) {
                boxes.push_back({r.text, r.caption, r.type});
                if (!answers.empty()) {
                    const int a = answers.front();
                    answers.pop_front();
                    return a;
                }
                return (r.type & 0x0F) == MB_YESNO || (r.type & 0x0F) == MB_YESNOCANCEL ? IDYES : IDOK;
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
        // The program's window shown, as the commands reach its active view.
        frame->GetWidget()->showNormal();
        frame->MoveWindow(0, 0, 1280, 900);
        vlm::PumpMessages(20);
        std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
        for (int s = 1; s <= 31; ++s)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { std::memset(prog.TextScreens[s], ' ', 64); });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    }
    void TearDown() override
    {
        vlm::SetSystemLangId(0);
        EditorsTest::TearDown();
    }

    // Opens the editor by its command; `user` acts and names the button.
    int Open(std::function<int(D&, int round)> user)
    {
        int calls = 0;
        rounds.erase(IDD_LAD_HMI_TEXT);
        drive[IDD_LAD_HMI_TEXT] = [&](CDialog* dlg, int round) {
            ++calls;
            D* d = dynamic_cast<D*>(dlg);
            EXPECT_NE(d, nullptr);
            return d ? user(*d, round) : IDCANCEL;
        };
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(32773, 0), 0);
        vlm::PumpMessages(0);
        drive.erase(IDD_LAD_HMI_TEXT);
        EXPECT_GE(calls, 1) << "the editor did not open";
        return calls;
    }

    // A coil of a block in program row p (function byte, kind, number).
    void BlockCoil(int p, char function, char kind, int number)
    {
        char four[5];
        std::snprintf(four, sizeof four, "%c%c%02X", function, kind, number);
        SetCell(ContactCell(p, 0), "I01 ");
        SetCell(CoilCell(p), four);
    }
    BYTE* Rec(ParamTable t, int n) { return view->Program().Params.Record(t, n); }

    static void ClickAt(D& d, CPoint p)
    {
        QTest::mouseClick(d.GetWidget(), Qt::LeftButton, {}, QPoint(p.x, p.y));
        vlm::PumpMessages(0);
    }
    // The user brings tab `index` to the front (the tab bar's scroll arrows
    // reach the ones out of sight).
    static void PickTab(D& d, int index)
    {
        auto* bar = d.GetDlgItem(int(IDC_HT_TABS))->GetWidget()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        bar->setCurrentIndex(index);
        vlm::PumpMessages(0);
    }
    static void ClickCell(D& d, int cell) { ClickAt(d, d.PreviewCellPoint(cell)); }
    static void ClickEntry(D& d, int k) { ClickAt(d, d.PaletteEntryPoint(k)); }
    static void Key(D& d, Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(d.GetWidget(), key, mods);
        vlm::PumpMessages(0);
    }
    // The items of a drop-down list.
    static std::vector<std::string> Entries(CWnd* dlg, UINT id)
    {
        std::vector<std::string> out;
        auto* c = dynamic_cast<CComboBox*>(dlg->GetDlgItem(int(id)));
        for (int i = 0; c && i < c->GetCount(); ++i) {
            CString t;
            c->GetLBText(i, t);
            out.emplace_back(t.GetString());
        }
        return out;
    }
    static std::string LineBytes(const HmiScreenRecord& r, int line)
    {
        return std::string(reinterpret_cast<const char*>(r.bytes) + 16 * line, 16);
    }
    std::string ScreenLine(int screen, int line) const
    {
        return std::string(reinterpret_cast<const char*>(view->Program().TextScreens[screen]) + 16 * line, 16);
    }
    static std::vector<int> LineGlyphs(const HmiScreenRecord& r, int line, int from, int count)
    {
        return std::vector<int>(r.nGlyph + 16 * line + from, r.nGlyph + 16 * line + from + count);
    }
    // Dark pixels of a grabbed dialog inside a box.
    static int Dark(const QImage& img, QRect box)
    {
        int n = 0;
        box = box.intersected(img.rect());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += qGray(img.pixel(x, y)) < 100;
        return n;
    }
};

} // namespace ladhmitest
