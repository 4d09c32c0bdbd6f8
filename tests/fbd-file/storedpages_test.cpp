// The page the program file stores with every block and label is the page it
// stands on when the file is written, also where it moved since it was last
// drawn (the automatic layout and a read from the relay place blocks without
// drawing them).
#include "tests/fbd-file/filetest.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/textlabel.h"

using namespace filetest;

namespace {

// A grid of three pages down and two across, pages of 1090 x 680 units,
// numbered down the first column (1 to 3), then down the second (4 to 6).
constexpr int kPagesDown = 3, kPagesAcross = 2;

struct Place {
    int x, y;
    int page; // the page the point stands on
};
const Place kPlaces[] = {
    {0, 0, 1},    {1089, 679, 1},        {100, 680, 2},   {100, 2 * 680 + 679, 3},
    {1090, 0, 4}, {1090 + 1089, 680, 5}, {1500, 1400, 6}, {2179, 2039, 6},
};

} // namespace

TEST(StoredPages, BlocksAndLabelsStoreThePageTheyStandOnWhenTheFileIsWritten)
{
    Doc d;
    d.model.SetPageLayout(1090, 680, kPagesDown, kPagesAcross);
    int n = 0;
    for (const Place& p : kPlaces) {
        CItemBase* b = d.model.CreateBlock(BT_AND);
        CString name;
        name.Format("B%.3d", ++n);
        b->SetName(name);
        // Drawn last at the top-left corner of page 1, then moved.
        b->m_nX = 10;
        b->m_nY = 30;
        b->UpdatePages(d.model.PageLayout());
        ASSERT_EQ(b->m_nPage, 1);
        b->m_nX = p.x;
        b->m_nY = p.y;
        d.model.AddBlockWithPins(b);
        CTextLabel label;
        label.m_strText = name;
        label.UpdatePages(d.model.PageLayout());
        label.m_nX = p.x;
        label.m_nY = p.y;
        d.model.m_LabelList.Add(label);
    }
    Doc back;
    ASSERT_TRUE(LoadBytes(SaveBytes(d), back).Ok());
    ASSERT_EQ(back.model.m_BlockList.GetCount(), int(std::size(kPlaces)));
    ASSERT_EQ(back.model.m_LabelList.GetCount(), int(std::size(kPlaces)));
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const Place& p = kPlaces[i];
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        const CItemBase* b = back.model.m_BlockList.GetAt(int(i));
        EXPECT_EQ(b->m_nX, p.x);
        EXPECT_EQ(b->m_nY, p.y);
        EXPECT_EQ(b->m_nPage, p.page) << "the block";
        EXPECT_EQ(back.model.m_LabelList.GetAt(int(i)).m_nPage, p.page) << "the label";
    }
}
