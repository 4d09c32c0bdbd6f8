// Saving writes the newest layout: save then load gives the same diagram,
// save-load-save the same bytes, whatever layout the diagram came from.
#include "tests/fbd-file/filetest.h"
#include "tests/fbd-file/vfbbuilder.h"

#include "fbd/model/blocks.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <typeinfo>

using namespace filetest;

namespace {

TEST(RoundTrip, SaveLoadGivesTheSameDiagramAndSaveLoadSaveTheSameBytes)
{
    for (const char* header : {"KAV Ver:3.6", "KAV Ver:3.2", "KAV Ver:2.5", "KAV Ver:0.1"}) {
        SCOPED_TRACE(header);
        vfb::Form f;
        f.header = header;
        f.version = std::atof(std::strchr(header, ':') + 1);
        f.oldVariant = f.version < 1;
        Doc a;
        ASSERT_TRUE(LoadBytes(vfb::Build(f), a).Ok());
        const std::string first = SaveBytes(a);
        EXPECT_EQ(a.info.Header, "KAV Ver:3.6");

        Doc b;
        ASSERT_TRUE(LoadBytes(first, b).Ok());
        EXPECT_EQ(Describe(a), Describe(b));
        EXPECT_TRUE(a.settings == b.settings);
        const std::string second = SaveBytes(b);
        EXPECT_EQ(first, second);
    }
}

TEST(RoundTrip, CurrentFixtureSavesToItsOwnBytes)
{
    // The builder's current layout and the writer agree byte for byte.
    vfb::Form f;
    f.hmiRowFixed = true;
    const std::string built = vfb::Build(f);
    Doc d;
    ASSERT_TRUE(LoadBytes(built, d).Ok());
    EXPECT_EQ(SaveBytes(d), built);
}

TEST(RoundTrip, ClonesOfEveryBlockWriteTheSameFile)
{
    // Every field the file keeps, of every kind of block the sample holds
    // (each field with a value of its own), goes to the clone: a diagram of
    // clones writes the same bytes as the original.
    vfb::Form f;
    f.hmiRowFixed = true;
    const std::string built = vfb::Build(f);
    Doc d;
    ASSERT_TRUE(LoadBytes(built, d).Ok());
    std::set<int> kinds;
    for (CItemBase*& b : d.model.m_BlockList.m_List) {
        kinds.insert(b->m_nType);
        CItemBase* copy = b->Clone();
        ASSERT_NE(copy, nullptr) << b->m_strName.GetString();
        EXPECT_EQ(typeid(*copy), typeid(*b)) << b->m_strName.GetString();
        // The print page is the view's to work out again; a clone has none.
        EXPECT_EQ(copy->m_nPage, 0);
        copy->m_nPage = b->m_nPage;
        delete b;
        b = copy;
    }
    EXPECT_GE(kinds.size(), 25u);
    const std::string saved = SaveBytes(d);
    ASSERT_EQ(saved.size(), built.size());
    const auto at = std::mismatch(saved.begin(), saved.end(), built.begin());
    EXPECT_EQ(at.first, saved.end()) << "first difference at byte " << (at.first - saved.begin());
}

TEST(RoundTrip, EmptyDiagramWritesEveryGroup)
{
    Doc d;
    d.info.ModelIndex = 3;
    const std::string bytes = SaveBytes(d);
    // header, 9 values, 4 channels, glyphs, 4 counts, title group, entry count
    // and pages across, settings tail.
    const std::size_t expected = 12 + 36 + 48 + 1280 + 16 + (4 + 6000 + 4 + 48) + 8 + (160 + 8 + 12 + 4 + 4 + 20 + 4);
    EXPECT_EQ(bytes.size(), expected);
    Doc back;
    ASSERT_TRUE(LoadBytes(bytes, back).Ok());
    EXPECT_EQ(back.info.ModelIndex, 3);
    EXPECT_EQ(back.model.m_BlockList.GetCount(), 0);
}

TEST(RoundTrip, TitlesAreCutTo999BytesAndEndInNul)
{
    Doc d;
    d.settings.PrintTitleBlock[0] = CString('a', 999);
    d.settings.PrintTitleBlock[1] = CString('b', 1500);
    const std::string bytes = SaveBytes(d);
    const std::size_t titles = 12 + 36 + 48 + 1280 + 16 + 4;
    EXPECT_EQ(bytes.substr(titles, 1000), std::string(999, 'a') + '\0');
    EXPECT_EQ(bytes.substr(titles + 1000, 1000), std::string(999, 'b') + '\0');
    EXPECT_EQ(bytes.substr(titles + 2000, 1000), std::string(1000, '\0'));
    Doc back;
    ASSERT_TRUE(LoadBytes(bytes, back).Ok());
    EXPECT_EQ(back.settings.PrintTitleBlock[1].GetLength(), 999);
}

TEST(RoundTrip, DaylightSavingValuesFollowTheMode)
{
    for (int mode : {0, 1, 2, 3, 4}) {
        Doc d;
        for (int i = 0; i < 15; ++i) d.settings.ModuleSettings[i] = 100 + i;
        d.settings.ModuleSettings[15] = mode;
        const std::string bytes = SaveBytes(d);
        const std::size_t five = bytes.size() - 4 - 20;
        int values[5];
        std::memcpy(values, bytes.data() + five, 20);
        for (int i = 0; i < 5; ++i) {
            const int expected = mode == 0 ? 0 : mode == 1 ? 100 + i : mode == 2 ? 105 + i : 110 + i;
            EXPECT_EQ(values[i], expected) << "mode " << mode;
        }
    }
}

TEST(RoundTrip, ThroughRealFiles)
{
    vfb::Form f;
    Doc a;
    ASSERT_TRUE(LoadBytes(vfb::Build(f), a).Ok());
    const std::string p = Path("sample.vfb");
    testenv::WriteFile(p, "an older file that the save replaces");
    ASSERT_TRUE(SaveProgramFile(p.c_str(), a.model, a.settings, a.info, Context()).Ok());
    EXPECT_EQ(testenv::ReadFile(p), SaveBytes(a));
    Doc b;
    ASSERT_TRUE(LoadProgramFile(p.c_str(), b.model, b.settings, b.info, Context()).Ok());
    EXPECT_EQ(Describe(a), Describe(b));
}

TEST(RoundTrip, SaveToAnUnwritablePlaceIsReported)
{
    Doc d;
    const std::string target = Path("no-such-folder") + "/x.vfb";
    CProgramFileResult r = SaveProgramFile(target.c_str(), d.model, d.settings, d.info, Context());
    EXPECT_EQ(r.Status, VFB_CANNOT_OPEN);
    EXPECT_EQ(d.info.Header, ""); // the document keeps its header
}

} // namespace
