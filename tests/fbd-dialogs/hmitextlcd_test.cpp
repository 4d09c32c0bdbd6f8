// The HMI/Text editor and the emulated LCD: a screen browsed on the front
// panel shows what the editor wrote as soon as its OK is pressed, a user
// glyph made in the character table among it, and the editor's preview
// starts from the panel's own rendering of the screen.
#include "listdlg_fixture.h"
#include "../fbd-panel/panel_fixture.h"

#include "chartabledlg.h"
#include "fbdres.h"
#include "hmitextdlg.h"
#include "localeinfo.h"
#include "vorlopcapp.h"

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
};

TEST_F(HmiTextLcdTest, AUserGlyphPlacedInTheEditorShowsOnTheBrowsedScreen)
{
    vlm::SetSystemLangId(2052);
    ASSERT_NE(g_pFontFile, nullptr);
    Command(ID_VIEW_KEYPAD);
    ASSERT_EQ(view->KeypadMode, 1);
    auto* h = Add<CHMI>(BT_HMI, "H01");
    std::memset(h->m_achText, ' ', 64);
    std::memcpy(h->m_achText + 2, "HI", 2);

    // A long press of the edit key: browsing starts on screen H01.
    QWidget* client = view->GetClientWidget();
    const CPoint key = paneltest::InsideKey(*view, PANEL_KEY_TOP_RIGHT);
    ASSERT_GE(key.x, 0);
    QTest::mousePress(client, Qt::LeftButton, {}, ClientPoint(key));
    view->SendMessage(WM_TIMER, 7, 0);
    QTest::mouseRelease(client, Qt::LeftButton, {}, ClientPoint(key));
    vlm::PumpMessages(10);
    ASSERT_EQ(view->HmiBrowse, 1);
    EXPECT_EQ(view->LcdCells[2], 'H' + 247);
    EXPECT_EQ(view->LcdCells[0], 279);

    // The character table makes user glyph 2 from a Chinese character.
    onDialog[CCharTableDlg::IDD] = [&](CDialog& dlg) {
        auto& t = dynamic_cast<CCharTableDlg&>(dlg);
        ClickAt(t, t.m_GlyphCells[2].CenterPoint());
        dlg.SetDlgItemText(CCharTableDlg::IDC_TEXT, "\xD6\xD0");
        EXPECT_TRUE(vlm::ClickDlgButton(&dlg, CCharTableDlg::IDC_LOAD));
        return IDOK;
    };
    int calls = 0;
    onDialog[CHmiTextDlg::IDD] = [&](CDialog& dlg) {
        ++calls;
        auto& d = dynamic_cast<CHmiTextDlg&>(dlg);
        // The preview starts from the panel's rendering of the screen.
        EXPECT_EQ(d.m_Screens[0].nGlyph[2], 'H' + 247);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, CHmiTextDlg::IDC_PAGE_USER));
        vlm::PumpMessages(5);
        EXPECT_TRUE(vlm::ClickDlgButton(&d, CHmiTextDlg::IDC_USER_GLYPHS));
        ClickAt(d, d.m_GlyphCells[2].CenterPoint());
        return IDOK;
    };
    Command(ID_HMI_TEXT);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(BYTE(h->m_achText[0]), 0xFE);

    // The LCD shows the glyph pair at once, and draws the glyph.
    EXPECT_EQ(view->LcdCells[0], 1210);
    EXPECT_EQ(view->LcdCells[1], 2);
    EXPECT_EQ(view->LcdCells[2], 'H' + 247);
    view->Invalidate(TRUE);
    vlm::PumpMessages(30);
    QImage shot = client->grab().toImage();
    shot.save(QString::fromStdString(testenv::BinDir() + "/../fbd-dialogs-hmitext-lcd.png"));
    const CRect a = view->LcdCellRects[0], b = view->LcdCellRects[1];
    const CPoint s = view->GetScrollPosition();
    int dark = 0;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < b.right; ++x)
            dark += qGray(shot.pixel(x - s.x, y - s.y)) < 100;
    EXPECT_GT(dark, 10);
}

} // namespace
} // namespace dlgtest
