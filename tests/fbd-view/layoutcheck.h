// The checks of a laid-out diagram (tests/harness/layoutrules.h) and those
// that look at the view's pictures of its pages: no wire drawn through a
// block's value lines.
#pragma once
#include "tests/harness/layoutrules.h"

#include "fbd/view/viewcmdres.h"
#include "fbd/view/vorlopcview.h"

#include <QImage>
#include <gtest/gtest.h>
#include <QWidget>

namespace layoutcheck {

// Dark pixels that are not the blue of value lines inside a block's value
// lines on a picture of the diagram at zoom 1 whose diagram point (0, 0)
// lies at `origin`: a wire drawn through them. One line per block.
inline std::vector<std::string> DarkInValueLines(const CDiagramModel& d, const QImage& shown, QPoint origin)
{
    std::vector<std::string> out;
    for (const CItemBase* b : d.m_BlockList.m_List) {
        const CItemBase::DrawnParts parts = b->PartsDrawn();
        if (b->m_DrawnValue.IsRectEmpty() || parts.Texts.empty())
            continue;
        const CRect& r = parts.Texts.back();
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const QPoint p(origin.x() + x, origin.y() + y);
                if (!shown.rect().contains(p))
                    continue;
                const QRgb c = shown.pixel(p);
                const bool blue = qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60;
                dark += qGray(c) < 100 && !blue;
            }
        if (dark > 0)
            out.push_back(Name(b->m_strName) + ": " + std::to_string(dark) + " dark pixels");
    }
    return out;
}

// One page of the diagram as the view shows it at zoom 1, scrolled to it:
// the picture and where the diagram's point (0, 0) lies on it.
struct PageShot {
    QImage Image;
    QPoint Origin;
};

// Every page of the view's diagram, down each page column first.
inline std::vector<PageShot> ShootPages(CVorloPCView& view)
{
    std::vector<PageShot> out;
    view.SetZoom(1.0f);
    for (int c = 0; c < view.GetPagesAcross(); ++c)
        for (int r = 0; r < view.GetPagesDown(); ++r) {
            view.ScrollToPosition(POINT{c * g_nPageWidth, r * g_nPageHeight});
            view.Invalidate(FALSE);
            vlm::PumpMessages(0);
            PageShot shot;
            shot.Image = view.GetClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int ox = 0, oy = 0;
            view.GridOffsets(ox, oy);
            const CPoint scrolled = view.GetScrollPosition();
            shot.Origin = QPoint(ox - scrolled.x, oy - scrolled.y);
            out.push_back(shot);
        }
    view.ScrollToPosition(POINT{0, 0});
    return out;
}

// Where every block stands, how every wire runs and where every free text
// label stands, one line each, to compare two layouts.
inline std::vector<std::string> Places(const CDiagramModel& d)
{
    std::vector<std::string> out;
    for (const CItemBase* b : d.m_BlockList.m_List)
        out.push_back(Name(b->m_strName) + " " + std::to_string(b->m_nX) + "," + std::to_string(b->m_nY));
    for (const CWire& w : d.m_WireList.m_List) {
        std::string s = Name(w.m_strSource) + "->" + Name(w.m_strTarget);
        for (const POINT& p : w.m_Bends)
            s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        out.push_back(s);
    }
    for (const CTextLabel& l : d.m_LabelList.m_List)
        out.push_back(Name(l.m_strText) + " @ " + std::to_string(l.m_nX) + "," + std::to_string(l.m_nY));
    return out;
}

// The labels whose home page, the one each is stored and printed with, is
// none of the view's grid of pages: one line each.
inline std::vector<std::string> LabelsOffTheirPages(CVorloPCView& view)
{
    CPageLayout pages;
    pages.m_nPageWidth = g_nPageWidth, pages.m_nPageHeight = g_nPageHeight;
    pages.m_nPagesDown = view.GetPagesDown(), pages.m_nPagesAcross = view.GetPagesAcross();
    std::vector<std::string> out;
    for (const CTextLabel& l : view.Diagram().m_LabelList.m_List) {
        const int page = pages.HomePageOf(l.m_nX, l.m_nY);
        if (page < 1 || page > pages.m_nPagesDown * pages.m_nPagesAcross)
            out.push_back(Name(l.m_strText) + " on page " + std::to_string(page));
    }
    return out;
}

// After a layout whose diagram stood at `before` and then at `laidOut`: a
// second Align moves nothing, Undo gives back the layout (the second Align
// added no step) and then the diagram before it, Redo the layout again.
// `command` runs a menu command as a user does.
template <class Command>
void ExpectAlignAgainUndoAndRedo(const CDiagramModel& d, Command command, const std::vector<std::string>& before,
                                 const std::vector<std::string>& laidOut)
{
    command(ID_ALIGN_AUTO);
    EXPECT_EQ(Places(d), laidOut) << "a second Align moved something";
    command(ID_EDIT_UNDO);
    EXPECT_EQ(Places(d), laidOut);
    command(ID_EDIT_UNDO);
    EXPECT_EQ(Places(d), before);
    command(ID_EDIT_REDO);
    EXPECT_EQ(Places(d), laidOut);
}

// The checks on pictures of every page (DarkInValueLines).
inline std::vector<std::string> DarkInValueLines(CVorloPCView& view)
{
    std::vector<std::string> out;
    for (const PageShot& shot : ShootPages(view))
        for (const std::string& s : DarkInValueLines(view.Diagram(), shot.Image, shot.Origin))
            out.push_back(s);
    return out;
}

} // namespace layoutcheck
