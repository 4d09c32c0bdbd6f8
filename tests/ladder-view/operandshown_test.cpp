// What the ladder rows show beside their elements, as a user meets it: a new
// program shows each operand's name above its element and its comment
// below; the choice made in the operand table window holds for the next
// program and the next start of the editor; a comment shows its first 8
// characters under a contact and a coil alike, the coil's left of the right
// power rail (clear of a timer's parameter box), and its tool tip holds all
// of it; the table window's headings and titles read whole.
#include "tests/ladder-view/ladview_fixture.h"
#include "ladder/editors/editorres.h"
#include "ladder/editors/operandtabledlg.h"
#include "ladder/view/ladres.h"
#include "ladder/view/viewtoolres.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QTest>

using namespace ladviewtest;

namespace operandshown {
constexpr int kLabelTop = 25;    // operand names: 62d + 25 .. 62d + 39
constexpr int kCommentTop = 65;  // operand comments: 62d + 65 .. 62d + 79
constexpr int kTextHeight = 14;
constexpr int kLabelHeight = 12; // above the contact's bars
constexpr int kCoilCommentX = 357; // a coil's comment starts at -15 + 124 x 3 (4-element rows)
constexpr int kRightRail = 414;    // the right power rail, 3 pixels wide
const char kTwelve[] = "Pump 1 start"; // as long as a comment may be

class OperandShownTest : public LadViewTest {
protected:
    // Dark pixels in the logical box [x0, x1) x [y0, y0 + kTextHeight).
    int DarkIn(const QImage& img, int x0, int x1, int y0, int height = kTextHeight)
    {
        int n = 0;
        for (int y = Y(y0); y < Y(y0 + height); ++y)
            for (int x = Xc(x0); x < Xc(x1); ++x)
                if (img.rect().contains(x, y) && qGray(img.pixel(x, y)) < 100)
                    ++n;
        return n;
    }
    // Pixels that differ between two pictures in the logical box [x0, x1) x [y0, y1).
    int Differing(const QImage& a, const QImage& b, int x0, int x1, int y0, int y1)
    {
        int n = 0;
        for (int y = Y(y0); y < Y(y1); ++y)
            for (int x = Xc(x0); x < Xc(x1); ++x)
                if (a.rect().contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                    ++n;
        return n;
    }
    // I01's name above it and its comment below, in displayed row 0.
    int NameOfI01(const QImage& img) { return DarkIn(img, X0() + 6, X0() + 27, kLabelTop, kLabelHeight); }
    int CommentOfI01(const QImage& img) { return DarkIn(img, X0() - 15, X0() + 40, kCommentTop); }

    // The operand table window opened with the state block's More... button.
    COperandTableDlg* OpenTable()
    {
        Grab();
        CWnd* more = view->GetDlgItem(ID_LAD_STATE_MORE);
        EXPECT_NE(more, nullptr);
        if (!more)
            return nullptr;
        QTest::mouseClick(more->GetWidget(), Qt::LeftButton);
        vlm::PumpMessages(0);
        COperandTableDlg* table = view->Tools().OperandTable();
        EXPECT_TRUE(table && table->GetSafeHwnd() && table->IsWindowVisible());
        return table && table->GetSafeHwnd() ? table : nullptr;
    }
    // Chooses a display setting in the table window and applies it, by clicks.
    void Choose(UINT radio)
    {
        COperandTableDlg* table = OpenTable();
        ASSERT_NE(table, nullptr);
        // On the button's circle, where the user clicks.
        QWidget* button = table->GetDlgItem(int(radio))->GetWidget();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        EXPECT_TRUE(table->IsDlgButtonChecked(int(radio))) << radio;
        QTest::mouseClick(table->GetDlgItem(int(IDC_OT_APPLY))->GetWidget(), Qt::LeftButton);
        vlm::PumpMessages(0);
    }
    // A new program with I01 (commented) driving Q01.
    void SmallProgram()
    {
        Row(0, "I01");
        Coil(0, "\x07Q01");
        view->SetOperandComment("II01", "Start");
    }
    // The editor closed and started again with the settings it kept, and a
    // new program in it.
    void Restart()
    {
        LadShellTest::TearDown();
        asked.clear();
        LadViewTest::SetUp();
        SmallProgram();
    }
};

TEST_F(OperandShownTest, NamesAndCommentsShowUntilTheUserChoosesAndTheChoiceIsKept)
{
    SmallProgram();
    QImage img = Grab();
    img.save(QString::fromStdString(testenv::OutputDir() + "/ladder-view-names.png"));
    EXPECT_GT(NameOfI01(img), 15) << "I01 above its contact";
    EXPECT_GT(CommentOfI01(img), 15) << "its comment below";
    // The window shows the setting the rows follow.
    COperandTableDlg* table = OpenTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsDlgButtonChecked(int(IDC_OT_BOTH)));
    table->ShowWindow(SW_HIDE);

    // Comments only: this program, the next one, and after a new start.
    Choose(IDC_OT_COMMENTS);
    img = Grab();
    EXPECT_EQ(NameOfI01(img), 0);
    EXPECT_GT(CommentOfI01(img), 15);
    ASSERT_NE(NewProgram(0), nullptr);
    view = View();
    SmallProgram();
    img = Grab();
    EXPECT_EQ(NameOfI01(img), 0) << "the next program keeps the choice";
    EXPECT_GT(CommentOfI01(img), 15);
    Restart();
    img = Grab();
    EXPECT_EQ(NameOfI01(img), 0) << "the next start keeps the choice";
    EXPECT_GT(CommentOfI01(img), 15);
    table = OpenTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsDlgButtonChecked(int(IDC_OT_COMMENTS)));
    table->ShowWindow(SW_HIDE);

    // Names only, then both again, each kept over a new start.
    Choose(IDC_OT_NAMES);
    Restart();
    img = Grab();
    EXPECT_GT(NameOfI01(img), 15);
    EXPECT_EQ(CommentOfI01(img), 0);
    Choose(IDC_OT_BOTH);
    Restart();
    img = Grab();
    EXPECT_GT(NameOfI01(img), 15);
    EXPECT_GT(CommentOfI01(img), 15);
}

// A comment longer than 8 characters shows its first 8 under its element,
// under a contact and a coil alike: the picture is the one its first 8
// characters give. The coil's stays left of the rail, clear of a timer's
// parameter box, and the coil's tip holds the whole comment.
TEST_F(OperandShownTest, ACommentShowsItsFirstEightCharactersAndItsTipHoldsAllOfIt)
{
    BuildFixture(0);
    const int coilRow = ROW_CONTACTS, timerRow = int(ROW_FIRST_BLOCK) + int(B_T);
    // A click on the timer's coil pins its parameter box right of the rail.
    Grab();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(Xc(X0() + 390), Y(62 * timerRow + 50)));
    QImage without = Grab();
    EXPECT_GT(DarkIn(without, X0() + kRightRail + 3, X0() + kRightRail + 200, 62 * timerRow + kCommentTop), 20)
        << "the timer's parameter box beside its comment line";
    const std::string firstEight = std::string(kTwelve).substr(0, 8);
    view->SetOperandComment("QQ01", firstEight.c_str());
    view->SetOperandComment("TT01", firstEight.c_str());
    const QImage eight = Grab();
    view->SetOperandComment("QQ01", kTwelve);
    view->SetOperandComment("TT01", kTwelve);
    QImage with = Grab();
    with.save(QString::fromStdString(testenv::OutputDir() + "/ladder-view-coil-comment.png"));
    // (The state block right of the rail shows the cursor's whole comment.)
    EXPECT_EQ(Differing(eight, with, X0() - 20, X0() + kRightRail - 1, 0, 62 * (timerRow + 1)), 0)
        << "twelve characters show as their first eight, under Q01's contact and coils";
    // Under a contact: Q01 on the row below the comment row, cell 1.
    const int contactY = 62 * int(ROW_BELOW_COMMENT) + kCommentTop;
    const int contactX = -15 + 124;
    EXPECT_GT(Differing(without, with, X0() + contactX, X0() + contactX + 56, contactY, contactY + kTextHeight), 30);
    for (int d : {coilRow, timerRow}) {
        SCOPED_TRACE(d);
        const int y = 62 * d + kCommentTop;
        // The comment shows from its start to its eighth character...
        EXPECT_GT(Differing(without, with, X0() + kCoilCommentX, X0() + kCoilCommentX + 42, y, y + kTextHeight), 30);
        EXPECT_GT(Differing(without, with, X0() + kCoilCommentX + 49, X0() + kRightRail, y, y + kTextHeight), 0)
            << "the eighth character";
        // ...which ends at the rail's left edge: nothing of it across the
        // rail or right of it (the timer's parameter box).
        EXPECT_EQ(Differing(without, with, X0() + kRightRail, X0() + kRightRail + 200, y - 2, y + kTextHeight + 2), 0);
    }
    // The coil's tip holds the whole comment.
    const CPoint onCoil(X0() + 390, 62 * timerRow + 50);
    QTest::mouseMove(client, QPoint(Xc(onCoil.x), Y(onCoil.y)));
    vlm::PumpMessages(0);
    ASSERT_TRUE(view->CommentTip().Window());
    EXPECT_EQ(view->CommentTip().Window()->ShownText(), kTwelve);
}

TEST_F(OperandShownTest, TheTableWindowsHeadingsReadWhole)
{
    COperandTableDlg* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // Every column heading fits its column.
    QHeaderView* header = nullptr;
    for (QHeaderView* h : table->GetWidget()->findChildren<QHeaderView*>())
        if (h->orientation() == Qt::Horizontal)
            header = h;
    ASSERT_NE(header, nullptr);
    const QFontMetrics fm(header->font());
    for (int col = 1; col < header->count(); ++col) {
        const QString text = header->model()->headerData(col, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(col), fm.horizontalAdvance(text) + 2 * fm.averageCharWidth())
            << text.toStdString();
    }
    // The choice's title says where the texts go: names above, comments
    // below, so neither "under" nor "above" alone.
    bool titled = false;
    for (QGroupBox* box : table->GetWidget()->findChildren<QGroupBox*>()) {
        EXPECT_FALSE(box->title().contains("under")) << box->title().toStdString();
        titled = titled || !box->title().isEmpty();
    }
    EXPECT_TRUE(titled);
}

} // namespace operandshown
