// A diagram saved through a real file as the editor's document saves it (the
// archive over a safe-save file), killed for real at steps spread over the
// save, each way the save can reach its file: every kill leaves the file as
// it was or as saved, or, cut short while written in place, the saved
// diagram whole in the copy the next open names, and nothing else.
#include "tests/fbd-file/filetest.h"
#include "tests/fbd-file/vfbbuilder.h"
#include "tests/harness/killedsaves.h"

using namespace filetest;

namespace {

constexpr int kKills = 30;

} // namespace

TEST(DiagramFileKilledSave, EveryKillLeavesTheOldDiagramOrTheSavedOne)
{
    // The file on disk holds the sample diagram; the save writes an empty one.
    Doc sample;
    ASSERT_TRUE(LoadBytes(vfb::Build(vfb::Form{}), sample).Ok());
    const std::string oldContent = SaveBytes(sample);
    Doc saved;
    ASSERT_NE(SaveBytes(saved), oldContent);
    const testenv::SaveToPath save = [&saved](const std::string& path) {
        testenv::SaveAsADocument(path, [&saved](CArchive& ar) {
            WriteProgramFile(ar, saved.model, saved.settings, saved.info, Context());
        });
    };

    testenv::ExpectKilledSavesLeaveOldOrNew("VLMFBD", "plant.vfb", oldContent, save, kKills);
}
