// Cases the box descriptions leave open, kept inside their tables: the
// mode-7 box of the last timer, a PWM setting number outside 1 .. 8, an
// unknown error-marker kind, and a box mark that a comment row inherited.
// Also the header band's mode word, operand labels and comments, and the
// placement that follows the widest window.
#include "tests/ladder-view/ladview_fixture.h"
#include "tests/ladder-view/showprogram.h"

namespace ladviewtest {
namespace {

class MendTest : public LadViewTest {
protected:
    void SetUp() override
    {
        LadViewTest::SetUp();
        BuildFixture(0);
    }
    ParamBoxPicture Box(int block)
    {
        ParamBoxPicture box;
        EXPECT_TRUE(view->BuildParamBox(ROW_FIRST_BLOCK + block, box));
        return box;
    }
};

TEST_F(MendTest, LastTimerInModeSevenHasNoSecondTimer)
{
    Coil(ProgramRow(ROW_FIRST_BLOCK), "\x07T1F");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Params.Record(PT_T, 31)[1] = 0x71; });
    ParamBoxPicture box = Box(B_T);
    ASSERT_NE(box.TextAt(705, 22), nullptr);
    EXPECT_STREQ(box.TextAt(705, 22)->Text.GetString(), "7");
    EXPECT_EQ(box.TextAt(866, 43), nullptr); // no label of a timer 32
    EXPECT_EQ(box.TextAt(815, 48), nullptr);
    for (const ParamBoxLine& l : box.Lines)
        EXPECT_LT(std::max(l.X1, l.X2), 790) << "no extension box";
    // T1E still shows T1F beside it.
    Coil(ProgramRow(ROW_FIRST_BLOCK), "\x07T1E");
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.Params.Record(PT_T, 30)[1] = 0x71; });
    box = Box(B_T);
    ASSERT_NE(box.TextAt(866, 43), nullptr);
    EXPECT_STREQ(box.TextAt(866, 43)->Text.GetString(), " T1F");
}

TEST_F(MendTest, PwmSettingOutsideItsEightShowsNoValues)
{
    BYTE* rec = view->Program().Params.Record(PT_P, 1);
    for (int i = 2; i < 56; ++i)
        rec[i] = 0x11;
    for (int j : {0, 9, 15}) {
        SCOPED_TRACE(j);
        rec[1] = BYTE(0x10 | j);
        for (int live : {0, 1}) {
            view->SetOnlineMode(live);
            ParamBoxPicture box = Box(B_P);
            EXPECT_EQ(box.TextAt(705, 63), nullptr);
            EXPECT_EQ(box.TextAt(705, 49), nullptr);
            ASSERT_NE(box.TextAt(730, 22), nullptr); // the setting number itself shows
            EXPECT_STREQ(box.TextAt(730, 22)->Text.GetString(), Fmt("%d", j).GetString());
        }
    }
    view->SetOnlineMode(0);
    rec[1] = 0x18; // setting 8 is the last one with values
    ParamBoxPicture box = Box(B_P);
    ASSERT_NE(box.TextAt(705, 63), nullptr);
    EXPECT_STREQ(box.TextAt(705, 63)->Text.GetString(), "111111");
}

TEST_F(MendTest, UnknownErrorMarkerKindShowsNoText)
{
    struct Case {
        int block;
        ParamTable table;
        int kindByte;
    };
    for (const Case& c : {Case{B_AS, PT_AS, 10}, Case{B_MD, PT_MD, 10}, Case{B_PI, PT_PI, 20}, Case{B_AR, PT_AR, 27}}) {
        SCOPED_TRACE(c.block);
        for (int kind : {3, 0x80, 0xFF}) {
            ShowChangedProgram(*view,
                               [&](CLadderProgram& prog) { prog.Params.Record(c.table, 1)[c.kindByte] = BYTE(kind); });
            ParamBoxPicture box = Box(c.block);
            EXPECT_EQ(box.TextAt(759, 32), nullptr);
            EXPECT_EQ(box.TextAt(867, 32), nullptr);
            EXPECT_NE(box.TextAt(705, 35), nullptr); // the rest of the box is there
        }
    }
}

TEST_F(MendTest, CommentRowWithAnInheritedMarkIsSkipped)
{
    view->BoxMarks().Pin(ROW_COMMENT);      // inherited when rows moved
    view->BoxMarks().Pin(ROW_FIRST_BLOCK);  // a later row still gets its box
    ParamBoxPicture box;
    EXPECT_FALSE(view->BuildParamBox(ROW_COMMENT, box));

    // Paint the boxes into a buffer with a pen and a font of our own selected.
    CClientDC screen(view);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bitmap;
    CRect rc;
    view->GetClientRect(&rc);
    bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CFont font;
    font.CreateFont(16, 8, 0, 0, 100, 0, 0, 0, 1, 0, 0, 0, 0x20, "Courier New");
    CPen* oldPen = dc.SelectObject(&pen);
    CFont* oldFont = dc.SelectObject(&font);
    view->DrawParamBoxes4(&dc);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    const int bx = X0() - 248;
    EXPECT_EQ(dc.GetPixel(bx + 672, 62 * ROW_FIRST_BLOCK + 60), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(bx + 672, 62 * ROW_COMMENT + 60), RGB(255, 255, 255));
    dc.SelectObject(oldPen);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBitmap);

    // No box at all with the details switched off.
    view->Display().SetShowBlockDetails(0);
    QImage img = Grab();
    EXPECT_EQ(PixelAt(img, Xc(bx + 672), Y(62 * ROW_FIRST_BLOCK + 60)), 0xFFFFFFu);
    view->Display().SetShowBlockDetails(1);
    img = Grab();
    EXPECT_EQ(PixelAt(img, Xc(bx + 672), Y(62 * ROW_FIRST_BLOCK + 60)), 0u);
}

TEST_F(MendTest, BoxFrameOnlyBesideFunctionBlocks)
{
    ParamBoxPicture box;
    EXPECT_FALSE(view->BuildParamBox(ROW_CONTACTS, box)); // a Q coil
    EXPECT_FALSE(view->BuildParamBox(ROW_LINKED, box));   // an M coil
    EXPECT_TRUE(view->BuildParamBox(int(ROW_FIRST_BLOCK) + B_G, box));
    // The comparator's bracket stands further right than the others'.
    bool gBar = false;
    for (const ParamBoxLine& l : box.Lines)
        gBar |= l.Thick && l.X1 == 704 && l.X2 == 704 && l.Y1 == 30 && l.Y2 == 72;
    EXPECT_TRUE(gBar);
}

TEST_F(MendTest, HeaderBandShowsTheModeWord)
{
    // The band is white over the rows scrolled under it, whatever the mode.
    for (int mode = 0; mode < 3; ++mode) {
        view->SetSimulationRunning(mode == 1);
        view->SetOnlineMode(mode == 2);
        QImage img = Grab();
        int blue = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = X0() + 545; x < X0() + 640; ++x)
                blue += (PixelAt(img, x, y) & 0xFF) > 0xC0 && ((PixelAt(img, x, y) >> 16) & 0xFF) < 0x80;
        EXPECT_GT(blue, 5) << mode;
    }
    view->SetSimulationRunning(0);
    view->SetOnlineMode(0);
}

TEST_F(MendTest, LabelsAndCommentsBesideTheElements)
{
    ShowChangedProgram(
        *view, [&](CLadderProgram& prog) { prog.Notes()->TableOf(NOTE_I)->SetNote(0, "Start button pressed"); });
    view->SetCursor(0, 20); // away from the first row
    view->SetShowOperandLabels(1);
    view->SetShowOperandComments(1);
    QImage with = Grab();
    view->SetShowOperandLabels(0);
    view->SetShowOperandComments(0);
    QImage without = Grab();
    auto dark = [&](const QImage& img, int x, int y, int w) {
        int n = 0;
        for (int yy = Y(y); yy < Y(y) + 14; ++yy)
            for (int xx = Xc(x); xx < Xc(x) + w; ++xx)
                n += qGray(img.pixel(xx, yy)) < 128;
        return n;
    };
    EXPECT_GT(dark(with, X0() + 6, 25, 21), dark(without, X0() + 6, 25, 21) + 10);     // "I01" above
    EXPECT_GT(dark(with, X0() - 15, 65, 56), dark(without, X0() - 15, 65, 56) + 10);   // the comment below
    // The comment shows its first 8 characters (8 of its 20, 7 pixels
    // each), no more.
    EXPECT_EQ(dark(with, X0() - 15 + 60, 65, 56), dark(without, X0() - 15 + 60, 65, 56));
    EXPECT_EQ(dark(with, X0() - 15 + 121, 65, 3), dark(without, X0() - 15 + 121, 65, 3));
}

TEST_F(MendTest, StateBlockButtonsFollowTheirFlag)
{
    Grab();
    auto* m = view->GetDlgItem(ID_LAD_STATE_M);
    auto* more = view->GetDlgItem(ID_LAD_STATE_MORE);
    auto* spare = view->GetDlgItem(ID_LAD_STATE_SPARE);
    ASSERT_TRUE(m && more && spare);
    EXPECT_TRUE(m->IsWindowVisible());
    EXPECT_TRUE(more->IsWindowVisible());
    EXPECT_FALSE(spare->IsWindowVisible()); // never placed
    CRect r;
    m->GetWindowRect(&r);
    view->ScreenToClient(&r);
    EXPECT_EQ(r, CRect(CPoint(165, 241), CSize(15, 14))); // beside the M row
    view->Display().SetShowStateBlock(0);
    Grab();
    EXPECT_FALSE(m->IsWindowVisible());
    EXPECT_FALSE(more->IsWindowVisible());
    view->Display().SetShowStateBlock(1);
    Grab();
    EXPECT_TRUE(view->GetDlgItem(ID_LAD_STATE_H)->IsWindowVisible());
}

TEST_F(MendTest, PlacementFollowsTheWidestWindow)
{
    const int wide = X0();
    frame->MoveWindow(0, 0, 900, 900);
    vlm::PumpMessages(20);
    Grab();
    EXPECT_EQ(X0(), wide); // narrower: the ladder stays
    frame->MoveWindow(0, 0, 1500, 900);
    vlm::PumpMessages(20);
    Grab();
    vlm::PumpMessages(0);
    EXPECT_GT(X0(), wide);
    CRect rc;
    view->GetClientRect(&rc);
    EXPECT_EQ(X0(), rc.Width() / 3);
}

} // namespace
} // namespace ladviewtest
