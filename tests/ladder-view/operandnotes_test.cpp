// Operand comments on the grid: a new program shows them as the operand
// table window says, each one's first 8 characters under its element, and
// the element's tool tip shows the whole text; a reopened program shows
// them again.
#include "tests/ladder-view/ladview_fixture.h"
#include "ladder/editors/editorres.h"
#include "ladder/editors/operandtabledlg.h"

#include <QTest>

#include <filesystem>

using namespace ladviewtest;

namespace {

constexpr int kCommentY = 65;   // the comment line under a row's elements
constexpr int kLabelCharW = 7;  // the label font's character width
constexpr int kCommentX = -15;  // the comment's left end from the element cell's origin
const char kTwelve[] = "Pump 1 start"; // as long as the comment field takes
// Dark pixels of the eighth character that may lie past its 7-pixel cell;
// a ninth character drawn there gives many more.
constexpr int kEighthsOverreach = 5;

class OperandNotesTest : public LadViewTest {
protected:
    // Dark pixels of the comment line under cell 0 of displayed row d,
    // between characters `from` and `to` of its text.
    int DarkUnderCell0(const QImage& img, int d, int from, int to)
    {
        int n = 0;
        for (int y = Y(62 * d + kCommentY); y < Y(62 * d + kCommentY + 14); ++y)
            for (int x = Xc(X0() + kCommentX + kLabelCharW * from); x < Xc(X0() + kCommentX + kLabelCharW * to); ++x)
                if (qGray(img.pixel(x, y)) < 100)
                    ++n;
        return n;
    }
    // The text of the tip after the pointer moved over a logical point.
    CString TipAfterMoveTo(CPoint logical)
    {
        QTest::mouseMove(client, QPoint(Xc(logical.x), Y(logical.y)));
        vlm::PumpMessages(0);
        return view->CommentTip().Window() ? view->CommentTip().Window()->ShownText() : CString();
    }
};

} // namespace

TEST_F(OperandNotesTest, NewProgramShowsTheCommentsTheTableWindowShows)
{
    BuildFixture(0);
    view->SetOperandComment("II01", kTwelve);
    QImage img = Grab();
    img.save(QString::fromStdString(testenv::OutputDir() + "/ladder-view-comment.png"));
    // The first eight of its twelve characters stand under I01; of the four
    // after them nothing (the eighth's last pixels may reach past its cell).
    EXPECT_GT(DarkUnderCell0(img, ROW_CONTACTS, 0, 8), 20);
    EXPECT_LT(DarkUnderCell0(img, ROW_CONTACTS, 8, 12), kEighthsOverreach);

    // The state block's More... button opens the table window: it shows the
    // choice the grid follows, names and comments until the user chooses.
    ASSERT_NE(view->StateButtons().Button(0), nullptr);
    QTest::mouseClick(view->StateButtons().Button(0)->GetWidget(), Qt::LeftButton);
    vlm::PumpMessages(0);
    ASSERT_TRUE(view->Tools().OperandTable() && view->Tools().OperandTable()->GetSafeHwnd());
    EXPECT_TRUE(view->Tools().OperandTable()->IsDlgButtonChecked(int(IDC_OT_BOTH)));
    EXPECT_EQ(view->ShowOperandComments(), 1);
    EXPECT_EQ(view->ShowOperandLabels(), 1);

    // The element's tool tip holds the whole comment; no tip off the element.
    const CPoint onI01(X0() + 10, 62 * ROW_CONTACTS + 50);
    EXPECT_EQ(TipAfterMoveTo(onI01), kTwelve);
    EXPECT_EQ(TipAfterMoveTo(CPoint(X0() + 10, 62 * ROW_LINK_COIL + 50)), "");
    EXPECT_EQ(TipAfterMoveTo(onI01), kTwelve);
    EXPECT_EQ(TipAfterMoveTo(CPoint(X0() + 72, 62 * ROW_CONTACTS + 50)), "") << "a link position has no element";
}

TEST_F(OperandNotesTest, ChoiceAppliesAndAReopenedProgramShowsItsComments)
{
    Row(0, "I01");
    Coil(0, "\x07Q01");
    view->SetOperandComment("II01", kTwelve);
    // Labels and comments, chosen in the table window and applied.
    view->ShowOperandTable(1);
    ASSERT_TRUE(view->Tools().OperandTable() && view->Tools().OperandTable()->GetSafeHwnd());
    vlm::ClickDlgButton(view->Tools().OperandTable(), IDC_OT_BOTH);
    vlm::ClickDlgButton(view->Tools().OperandTable(), IDC_OT_APPLY);
    EXPECT_EQ(view->ShowOperandLabels(), 1);
    EXPECT_EQ(view->ShowOperandComments(), 1);

    const std::string path = Doc("notes.vor");
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(std::filesystem::exists(path));
    Command(ID_FILE_CLOSE);
    ASSERT_EQ(View(), nullptr);
    fileAnswers = {CString(path.c_str())};
    Command(ID_FILE_OPEN);
    view = View();
    ASSERT_NE(view, nullptr);
    client = view->GetClientWidget();
    frame->MoveWindow(0, 0, 1280, 900);
    vlm::PumpMessages(10);
    EXPECT_EQ(view->Program().GetCellComment(0), kTwelve);
    EXPECT_EQ(view->ShowOperandComments(), 1) << "the comments show without choosing again";
    QImage img = Grab();
    EXPECT_GT(DarkUnderCell0(img, 0, 0, 8), 20);
    EXPECT_LT(DarkUnderCell0(img, 0, 8, 12), kEighthsOverreach) << "its first 8 characters";
}
