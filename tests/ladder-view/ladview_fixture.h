// A running VLMLAD with a fixture program in its view: every element kind,
// horizontal and vertical links, comment rows and one coil of each
// function-block kind, in either row layout. The view's window is grabbed as
// the user sees it.
#pragma once
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

namespace ladviewtest {

using ladtest::LadShellTest;

// Displayed rows of the fixture (comment rows at 2 and 6).
enum FixtureRow {
    ROW_CONTACTS = 0,  // I01, i02, D-- (and d--, ---): plain coil Q01
    ROW_LINKED = 1,    // X01 ---: set coil M01; vertical link from row 0 at junction 0
    ROW_COMMENT = 2,   // a comment row
    ROW_BELOW_COMMENT = 3, // M02: reset coil M02; vertical link at junction 1 across the comment row
    ROW_TOGGLE = 4,    // toggle coil Q03
    ROW_NEG_COIL = 5,  // negated contact in the coil cell
    ROW_COMMENT2 = 6,
    ROW_LINK_COIL = 7, // a horizontal link in the coil cell
    ROW_FIRST_BLOCK = 8, // then one coil of each function-block kind
};

// The function-block coils from ROW_FIRST_BLOCK on, in this order.
inline const char* const kBlockCoils[] = {
    "\x07T01", "\x07" "C01", "\x07R01", "\x07G01", "\x07H01", "\x07L01", "\x07P01", "\x07S01",
    "AS01", "MD01", "PI01", "MX01", "AR01", "DR01", "MU01",
};
constexpr int kBlockCoilCount = int(std::size(kBlockCoils));
// Index of each kind in kBlockCoils.
enum { B_T, B_C, B_R, B_G, B_H, B_L, B_P, B_S, B_AS, B_MD, B_PI, B_MX, B_AR, B_DR, B_MU };

class LadViewTest : public LadShellTest {
protected:
    CRQ7LADDERView* view = nullptr;
    QWidget* client = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(Start(), TRUE);
        ASSERT_NE(NewProgram(0), nullptr);
        view = View();
        ASSERT_NE(view, nullptr);
        client = view->GetClientWidget();
        ASSERT_NE(client, nullptr);
        frame->GetWidget()->showNormal();
        frame->MoveWindow(0, 0, 1280, 900);
        vlm::PumpMessages(20);
        asked.clear();
    }

    // The program row text of program row p (its first len bytes).
    void Row(int p, const char* text, int len = -1)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid + p * prog.CharsPerRow, text,
                        len < 0 ? std::strlen(text) : std::size_t(len));
        });
    }
    // The coil cell of program row p.
    void Coil(int p, const char* four)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::memcpy(prog.LadderTextGrid + (p + 1) * prog.CharsPerRow - 4, four, 4);
        });
    }
    // Makes displayed row d a comment row with lines of text.
    void CommentRow(int d, const char* line1, const char* line2 = "")
    {
        for (int k = LAD_MAX_DISPLAYED_ROWS - 1; k > d; --k)
            ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RowFlagTable[k] = prog.RowFlagTable[k - 1]; });
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RowFlagTable[d] = 1; });
        ++view->Program().DisplayedRows;
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            std::strncpy(prog.RowCommentTable[d][0], line1, LAD_COMMENT_LINE_BYTES - 1);
            std::strncpy(prog.RowCommentTable[d][1], line2, LAD_COMMENT_LINE_BYTES - 1);
        });
    }

    // The fixture program in row layout `layout` (0: 4 elements, 1: 6).
    void BuildFixture(int layout)
    {
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.RowLayout = layout;
            prog.ApplyRowLayout();
            prog.DisplayedRows = prog.ProgramRows;
        });
        std::fill(std::begin(view->Program().LadderTextGrid), std::end(view->Program().LadderTextGrid), BYTE(' '));
        std::fill(std::begin(view->Program().LadderLinkGrid), std::end(view->Program().LadderLinkGrid), BYTE(0));
        std::fill(std::begin(view->Program().RowFlagTable), std::end(view->Program().RowFlagTable), BYTE(0));
        const bool six = layout == 1;
        // Program rows (comment rows are displayed rows 2 and 6).
        Row(0, six ? "I01 i02 D-- d-- ---" : "I01 i02 D-- ");
        Coil(0, "\x07Q01");
        Row(1, "X01 ---");
        Coil(1, "\xE2M01");
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.LadderLinkGrid[1 * prog.CharsPerRow + 2] = 3;
        }); // junction 0, rows 0 to 1
        Row(2, "M02 Q01");
        Coil(2, "\xE3M02");
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            prog.LadderLinkGrid[2 * prog.CharsPerRow + 4 + 2] = 3;
        }); // junction 1, rows 1 to 2
        Row(3, "m03");
        Coil(3, "PQ03");
        Row(4, "T01");
        Coil(4, " q04");
        Row(5, "C01");
        Coil(5, "----");
        for (int i = 0; i < kBlockCoilCount; ++i) {
            Row(6 + i, "I03");
            Coil(6 + i, kBlockCoils[i]);
        }
        CommentRow(ROW_COMMENT, "Pump control", "second line");
        CommentRow(ROW_COMMENT2, "Function blocks");
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
        view->RefreshScrollRange();
        view->Invalidate();
    }

    // The program row of a displayed row of the fixture.
    int ProgramRow(int d) const { return view->Program().ProgramRowOf(d); }

    void Paint() { vlm::PumpMessages(0); }

    // Texts of the message boxes asked since the last call.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> t;
        for (const ladtest::Asked& a : asked)
            if (a.kind == vlm::ModalRequest::MessageBox)
                t.push_back(a.text.GetString());
        asked.clear();
        return t;
    }

    // The view's window as it shows now.
    QImage Grab()
    {
        view->Invalidate(FALSE);
        vlm::PumpMessages(0);
        vlm::PumpMessages(0);
        return client->grab().toImage();
    }
    // What the window shows now, from the window system's buffer: only the
    // parts repainted since changed (Grab paints the whole window afresh).
    QImage ShownWindow()
    {
        vlm::PumpMessages(0);
        vlm::PumpMessages(0);
        QWidget* top = client->window();
        const QPoint at = client->mapTo(top, QPoint(0, 0));
        QScreen* screen = top->windowHandle() ? top->windowHandle()->screen() : QGuiApplication::primaryScreen();
        return screen->grabWindow(top->winId(), at.x(), at.y(), client->width(), client->height()).toImage();
    }
    static QRgb PixelAt(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

    int X0() const { return view->LadderOriginX(); }
    // Client y of a logical y.
    int Y(int logicalY) const { return logicalY - view->GetScrollPosition().y; }
    int Xc(int logicalX) const { return logicalX - view->GetScrollPosition().x; }
};

} // namespace ladviewtest
