// The HMI/Text editor and the emulated LCD: a screen browsed on the front
// panel shows what the editor wrote as soon as its OK is pressed, a user
// glyph made in the character table among it, and the editor's preview
// starts from the panel's own rendering of the screen.
#include "tests/fbd-dialogs/listdlg_fixture.h"
#include "tests/fbd-panel/panel_fixture.h"

#include "shell/hmi/chartabledlg.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/dialogs/hmitextdlg.h"
#include "platform/core/localeinfo.h"
#include "fbd/app/vorlopcapp.h"

#include <QTest>

#include <cstring>

namespace dlgtest {
namespace {

class HmiTextLcdTest : public ListDlgTest {
protected:
    void TearDown() override
    {
        vlm::SetSystemLangId(0);
        ListDlgTest::TearDown();
    }
    QPoint ClientPoint(CPoint canvas) const
    {
        CPoint s = view->GetScrollPosition();
        return QPoint(canvas.x - s.x, canvas.y - s.y);
    }
    static void ClickAt(CWnd& w, CPoint p)
    {
        QTest::mouseClick(w.GetWidget(), Qt::LeftButton, {}, QPoint(p.x, p.y));
        vlm::PumpMessages(5);
    }
    // Selects an item by its text and clicks field entry `entry`.
    static void InsertField(fbd::CHmiTextDlg& d, const char* itemPrefix, int entry)
    {
        int item = -1;
        for (int i = 0; i < d.m_ItemList.GetItemCount(); ++i)
            if (d.m_ItemList.GetItemText(i, 0).Find(itemPrefix) == 0)
                item = i;
        ASSERT_GE(item, 0) << itemPrefix;
        d.m_ItemList.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        vlm::PumpMessages(5);
        CRect r;
        ASSERT_TRUE(d.m_FieldList.GetItemRect(entry, &r, LVIR_BOUNDS));
        QTest::mouseClick(d.m_FieldList.GetClientWidget(), Qt::LeftButton, {},
                          QPoint(r.CenterPoint().x, r.CenterPoint().y));
        vlm::PumpMessages(5);
    }
    // A long press of the panel's edit key: browsing the screens starts.
    void LongEditPress()
    {
        QWidget* client = view->GetClientWidget();
        const CPoint key = paneltest::InsideKey(view->Panel(), PANEL_KEY_TOP_RIGHT);
        ASSERT_GE(key.x, 0);
        QTest::mousePress(client, Qt::LeftButton, {}, ClientPoint(key));
        view->SendMessage(WM_TIMER, 7, 0);
        QTest::mouseRelease(client, Qt::LeftButton, {}, ClientPoint(key));
        vlm::PumpMessages(10);
    }
    // Row r of glyph codes as text (codes without a character read blank).
    static std::string Text(const int* cells, int r)
    {
        std::string s;
        for (int c = 0; c < 16; ++c) {
            const int g = cells[16 * r + c] - 247;
            s += (g > 32 && g < 127) ? char(g) : ' ';
        }
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
};

TEST_F(HmiTextLcdTest, FieldsWrittenInTheEditorShowTheSameOnTheLcd)
{
    Command(ID_VIEW_KEYPAD);
    ASSERT_EQ(view->GetKeypadMode(), 1);
    auto* h = Add<CHMI>(BT_HMI, "H01");
    auto* t1 = Add<CTimer>(BT_TIMER, "B001", [](CTimer& t) {
        t.m_nNumber1 = 5;
        t.m_fPreset1 = 12.34f;
    });
    Add<CTimer>(BT_TIMER, "B002", [](CTimer& t) {
        t.m_nNumber1 = 6;
        t.m_nPinCount = 5; // two outputs, inputs 2 to 4
    });
    Add<CCounter>(BT_COUNTER, "B003", [](CCounter& c) {
        c.m_nNumber = 2;
        c.m_nPreset = 25;
    });
    Add<CDR>(BT_DR, "B004", [](CDR& r) {
        r.m_nNumber = 3;
        r.m_nPreset = -42;
    });
    // The second timer's preset is taken from timer B001.
    view->Panel().ConnectPinToSource(view->GetBlock("B002"), 2, 55, 1);
    ASSERT_EQ(view->Panel().GetPinSourceText(view->GetBlock("B002"), 2), "B001");
    (void)t1;
    std::vector<std::string> preview;
    onDialog[fbd::CHmiTextDlg::IDD] = [&](CDialog& dlg) {
        auto& d = dynamic_cast<fbd::CHmiTextDlg&>(dlg);
        const int cells[] = {0, 16, 32, 48};
        const char* items[] = {"B001", "B002", "B003", "B004"};
        for (int i = 0; i < 4; ++i) {
            ClickAt(d, d.m_PreviewCells[cells[i]].CenterPoint());
            InsertField(d, items[i], 1); // each block's preset row
        }
        for (int r = 0; r < 4; ++r)
            preview.push_back(Text(d.Current().nGlyph, r));
        return IDOK;
    };
    Command(ID_HMI_TEXT);
    // Written by hand: label, number, '=', the preset or the source's
    // notation in the digits' place, the unit.
    const std::vector<std::string> expected = {" T05=12.34Sec", " T06=B001 Sec", " C02=000025", " DR03=-00042"};
    EXPECT_EQ(preview, expected);
    EXPECT_EQ(BYTE(h->m_achText[16]), 0xF0);

    LongEditPress();
    ASSERT_EQ(view->Panel().TextScreens().Browsing(), 1);
    std::vector<std::string> lcd;
    for (int r = 0; r < 4; ++r)
        lcd.push_back(Text(view->Panel().Lcd().Cells(), r));
    EXPECT_EQ(lcd, expected);
    view->Invalidate(TRUE);
    vlm::PumpMessages(30);
    view->GetClientWidget()->grab().save(
        QString::fromStdString(testenv::OutputDir() + "/fbd-dialogs-hmitext-lcd-fields.png"));
}

TEST_F(HmiTextLcdTest, AUserGlyphPlacedInTheEditorShowsOnTheBrowsedScreen)
{
    vlm::SetSystemLangId(2052);
    ASSERT_NE(g_pFontFile, nullptr);
    Command(ID_VIEW_KEYPAD);
    ASSERT_EQ(view->GetKeypadMode(), 1);
    auto* h = Add<CHMI>(BT_HMI, "H01");
    std::memset(h->m_achText, ' ', 64);
    std::memcpy(h->m_achText + 2, "HI", 2);

    // A long press of the edit key: browsing starts on screen H01.
    LongEditPress();
    QWidget* client = view->GetClientWidget();
    ASSERT_EQ(view->Panel().TextScreens().Browsing(), 1);
    EXPECT_EQ(view->Panel().Lcd().Cell(2), 'H' + 247);
    EXPECT_EQ(view->Panel().Lcd().Cell(0), 279);

    // The character table makes user glyph 2 from a Chinese character.
    onDialog[CCharTableDlg::IDD] = [&](CDialog& dlg) {
        auto& t = dynamic_cast<CCharTableDlg&>(dlg);
        ClickAt(t, t.m_GlyphCells[2].CenterPoint());
        dlg.SetDlgItemText(CCharTableDlg::IDC_TEXT, "\xD6\xD0");
        EXPECT_TRUE(vlm::ClickDlgButton(&dlg, CCharTableDlg::IDC_LOAD));
        return IDOK;
    };
    int calls = 0;
    onDialog[fbd::CHmiTextDlg::IDD] = [&](CDialog& dlg) {
        ++calls;
        auto& d = dynamic_cast<fbd::CHmiTextDlg&>(dlg);
        // The preview starts from the panel's rendering of the screen.
        EXPECT_EQ(d.m_Screens[0].nGlyph[2], 'H' + 247);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, fbd::CHmiTextDlg::IDC_PAGE_USER));
        vlm::PumpMessages(5);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, fbd::CHmiTextDlg::IDC_USER_GLYPHS));
        ClickAt(d, d.m_GlyphCells[2].CenterPoint());
        return IDOK;
    };
    Command(ID_HMI_TEXT);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BYTE(h->m_achText[0]), 0xFE);

    // The LCD shows the glyph pair at once, and draws the glyph.
    EXPECT_EQ(view->Panel().Lcd().Cell(0), 1210);
    EXPECT_EQ(view->Panel().Lcd().Cell(1), 2);
    EXPECT_EQ(view->Panel().Lcd().Cell(2), 'H' + 247);
    view->Invalidate(TRUE);
    vlm::PumpMessages(30);
    QImage shot = client->grab().toImage();
    shot.save(QString::fromStdString(testenv::OutputDir() + "/fbd-dialogs-hmitext-lcd.png"));
    const CRect a = view->Panel().Picture().CellRects()[0], b = view->Panel().Picture().CellRects()[1];
    const CPoint s = view->GetScrollPosition();
    int dark = 0;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < b.right; ++x)
            dark += qGray(shot.pixel(x - s.x, y - s.y)) < 100;
    EXPECT_GT(dark, 10);
}

} // namespace
} // namespace dlgtest
