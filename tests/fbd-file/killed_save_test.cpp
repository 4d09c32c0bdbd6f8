// A diagram saved through a real file as the editor's document saves it (the
// archive over a safe-save file), killed for real at steps spread over the
// save, each way the save can reach its file: every kill leaves the file as
// it was or as saved, or, cut short while written in place, the saved
// diagram whole in the copy the next open names, and nothing else.
#include "tests/fbd-file/filetest.h"
#include "tests/fbd-file/vfbbuilder.h"
#include "tests/harness/killedsaves.h"

#include <cstdio>
#include <unistd.h>

using namespace filetest;

namespace {

constexpr int kKills = 30;

// The document's store: the diagram through the archive into the file.
void SaveDiagramFile(Doc& d, const std::string& path)
{
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&f, CArchive::store | CArchive::bNoFlushOnDelete);
    WriteProgramFile(ar, d.model, d.settings, d.info, Context());
    ar.Close();
    f.Close();
}

} // namespace

TEST(DiagramFileKilledSave, EveryKillLeavesTheOldDiagramOrTheSavedOne)
{
    // The file on disk holds the sample diagram; the save writes an empty one.
    Doc sample;
    ASSERT_TRUE(LoadBytes(vfb::Build(vfb::Form{}), sample).Ok());
    const std::string oldContent = SaveBytes(sample);
    Doc saved;
    ASSERT_NE(SaveBytes(saved), oldContent);
    const testenv::SaveToPath save = [&saved](const std::string& path) { SaveDiagramFile(saved, path); };

    for (testenv::SaveWay way :
         {testenv::SaveWay::Replaced, testenv::SaveWay::StickyFolder, testenv::SaveWay::ClosedFolder}) {
        SCOPED_TRACE(testenv::SaveWayName(way));
        const testenv::KillTally t = testenv::KillSaves(way, "plant.vfb", oldContent, save, kKills);
        if (t.Steps == 0 && way == testenv::SaveWay::StickyFolder && geteuid() != 0)
            continue; // another user's file needs root
        std::printf("[ killed   ] VLMFBD %s: %s\n", testenv::SaveWayName(way), t.Row().c_str());
        EXPECT_EQ(t.Why, "");
        EXPECT_EQ(t.Kills, kKills);
        EXPECT_EQ(t.Damaged, 0) << "a kill left a damaged diagram and no whole copy";
        EXPECT_EQ(t.LeftOver, 0) << "the next open left files of a killed save";
        EXPECT_EQ(t.Old + t.New + t.Kept, t.Kills);
    }
}
