// Automatic Alignment spreads a diagram over its pages; the file saved right
// after it stores each block on the page it now stands on, not the one it
// was last drawn on.
#include "tests/fbd-view/commands_fixture.h"
#include "tests/fbd-view/layoutdiagrams.h"
#include "tests/fbd-view/showdiagram.h"

#include "fbd/model/programdata.h"
#include "fbd/model/programfile.h"
#include "platform/core/archive.h"

#include <set>

using namespace viewtest;

namespace storedpages {

// The page cell of a new diagram.
constexpr int kCellWidth = 1090, kCellHeight = 680;

} // namespace storedpages

TEST_F(CommandsTest, AFileSavedAfterAlignmentStoresThePagesTheBlocksStandOn)
{
    ShowChangedDiagram(*view, layoutdiagrams::EveryKind);
    Command(ID_ALIGN_AUTO);
    ASSERT_TRUE(TakeTexts().empty());
    const int pagesDown = view->GetPagesDown();
    ASSERT_GT(pagesDown, 1) << "the diagram fills more than one page";

    const std::string path = DocDir() + "/aligned.vfb";
    ASSERT_TRUE(doc->SaveToFile(CString(path.c_str())));

    // The file as it is on the disk, read apart from the editor.
    CDiagramModel stored;
    CDiagramFileSettings settings;
    CProgramDocInfo info;
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        ASSERT_TRUE(ReadProgramFile(ar, stored, settings, info,
                                    CProgramFileContext::FromResources(g_strAppDir, g_strResLibName))
                        .Ok());
    }
    ASSERT_EQ(stored.m_BlockList.GetCount(), layoutdiagrams::kEveryKindBlocks);
    std::set<int> pages;
    for (const CItemBase* b : stored.m_BlockList.m_List) {
        SCOPED_TRACE(b->m_strName.GetString());
        // Pages run down each column of the grid, then down the next.
        const int page = (b->m_nX / storedpages::kCellWidth) * pagesDown + b->m_nY / storedpages::kCellHeight + 1;
        EXPECT_EQ(b->m_nPage, page) << "at " << b->m_nX << ", " << b->m_nY;
        pages.insert(page);
    }
    EXPECT_GT(pages.size(), 1u);
}
