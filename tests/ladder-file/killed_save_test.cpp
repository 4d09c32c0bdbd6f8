// A ladder program saved through a real file as the editor's document saves
// it (the archive over a safe-save file), killed for real at steps spread
// over the save, each way the save can reach its file: every kill leaves the
// file as it was or as saved, or, cut short while written in place, the
// saved program whole in the copy the next open names, and nothing else.
#include "tests/harness/killedsaves.h"
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

#include <cstdio>
#include <unistd.h>

using namespace ladtest;

namespace {

constexpr int kKills = 30;

// The document's store: the program through the archive into the file.
void SaveLadderFile(Doc& d, const std::string& path)
{
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&f, CArchive::store | CArchive::bNoFlushOnDelete);
    WriteLadderProgram(ar, d.program, d.values);
    ar.Close();
    f.Close();
}

} // namespace

TEST(LadderFileKilledSave, EveryKillLeavesTheOldProgramOrTheSavedOne)
{
    // The file on disk holds the sample program; the save writes another.
    const std::string oldContent = vor::BuildCurrent(vor::Options{});
    Doc saved;
    ASSERT_TRUE(Load(oldContent, saved).Ok());
    std::strcpy(saved.program.TitleTexts[0], "as saved");
    saved.program.LadderTextGrid[0] = 'Q';
    saved.values.StationId = 7;
    ASSERT_NE(Save(saved), oldContent);
    const testenv::SaveToPath save = [&saved](const std::string& path) { SaveLadderFile(saved, path); };

    for (testenv::SaveWay way :
         {testenv::SaveWay::Replaced, testenv::SaveWay::StickyFolder, testenv::SaveWay::ClosedFolder}) {
        SCOPED_TRACE(testenv::SaveWayName(way));
        const testenv::KillTally t = testenv::KillSaves(way, "plant.vor", oldContent, save, kKills);
        if (t.Steps == 0 && way == testenv::SaveWay::StickyFolder && geteuid() != 0)
            continue; // another user's file needs root
        std::printf("[ killed   ] VLMLAD %s: %s\n", testenv::SaveWayName(way), t.Row().c_str());
        EXPECT_EQ(t.Why, "");
        EXPECT_EQ(t.Kills, kKills);
        EXPECT_EQ(t.Damaged, 0) << "a kill left a damaged program and no whole copy";
        EXPECT_EQ(t.LeftOver, 0) << "the next open left files of a killed save";
        EXPECT_EQ(t.Old + t.New + t.Kept, t.Kills);
    }
}
