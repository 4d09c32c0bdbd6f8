// A ladder program saved through a real file as the editor's document saves
// it (the archive over a safe-save file), killed for real at steps spread
// over the save, each way the save can reach its file: every kill leaves the
// file as it was or as saved, or, cut short while written in place, the
// saved program whole in the copy the next open names, and nothing else.
#include "tests/harness/killedsaves.h"
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

#include <string>

using namespace ladtest;

namespace {

constexpr int kKills = 30;

// Every line of the first `rows` rows' comments filled: a file of well over
// 100 KiB, written in several pieces.
void CommentRows(Doc& d, int rows, const char* text)
{
    for (int row = 0; row < rows; ++row) {
        for (int line = 0; line < LAD_COMMENT_LINES; ++line) {
            const std::string comment = std::string(text) + " " + std::to_string(row) + "." + std::to_string(line) +
                                        std::string(LAD_COMMENT_LINE_BYTES, '.');
            char* into = d.program.RowCommentTable[row][line];
            std::memcpy(into, comment.data(), LAD_COMMENT_LINE_BYTES - 1);
            into[LAD_COMMENT_LINE_BYTES - 1] = '\0';
        }
    }
}

} // namespace

TEST(LadderFileKilledSave, EveryKillLeavesTheOldProgramOrTheSavedOne)
{
    // The file on disk holds the sample program with every row commented;
    // the save writes another, with fewer comments.
    Doc before;
    ASSERT_TRUE(Load(vor::BuildCurrent(vor::Options{}), before).Ok());
    CommentRows(before, LAD_MAX_DISPLAYED_ROWS, "as it was");
    const std::string oldContent = Save(before);
    Doc saved;
    ASSERT_TRUE(Load(vor::BuildCurrent(vor::Options{}), saved).Ok());
    CommentRows(saved, LAD_MAX_DISPLAYED_ROWS * 3 / 4, "as saved");
    std::strcpy(saved.program.TitleTexts[0], "as saved");
    saved.program.LadderTextGrid[0] = 'Q';
    saved.values.StationId = 7;
    const std::string newContent = Save(saved);
    ASSERT_GT(newContent.size(), 100000u);
    ASSERT_GT(oldContent.size(), newContent.size());
    const testenv::SaveToPath save = [&saved](const std::string& path) {
        testenv::SaveAsADocument(path,
                                 [&saved](CArchive& ar) { WriteLadderProgram(ar, saved.program, saved.values); });
    };

    testenv::ExpectKilledSavesLeaveOldOrNew("VLMLAD", "plant.vor", oldContent, save, kKills);
}
