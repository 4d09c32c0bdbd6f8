// Files that another build (or an older one) wrote load whole, even where they
// hold more than this build's model catalogue allows: the reader refuses only
// what it cannot read safely.
#include "tests/fbd-file/filetest.h"
#include "fbd/model/funcblocks.h"
#include "shell/modelcatalog.h"
#include "tests/fbd-file/smallfile.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace filetest;

namespace {

// The context of Context(), with a first-family catalogue whose models hold
// no AR blocks.
CProgramFileContext ContextWithoutAr()
{
    CProgramFileContext ctx = Context();
    ctx.LoadCatalogue = [](int family, CModelCatalogue& out) {
        out = MakeCatalogue(family);
        for (CModelType& m : out.Records) m.Ar = 0;
        return CATALOGUE_OK;
    };
    return ctx;
}

void Ar(vfb::Bytes& b, int number)
{
    Head(b, 54, "B001", 6);
    b.I32(1);      // mode
    b.F32(1.5f);   // gain
    b.I32(number); // number
    for (int i = 0; i < 8; ++i) b.I32(i);
}

void Gates(vfb::Bytes& b, int count)
{
    b.I32(count);
    char name[16];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(name, sizeof name, "B%03d", i);
        Head(b, 24, name, 4);
    }
}

// Loads, saves and loads again: the second load describes the same document.
void ExpectKeptBySave(Doc& d, const CProgramFileContext& ctx)
{
    Doc again;
    ASSERT_TRUE(LoadBytes(SaveBytes(d, ctx), again, ctx).Ok());
    EXPECT_EQ(Describe(again), Describe(d));
}

TEST(ForeignFiles, NumbersBeyondTheModelLoadAndMarkOnlyWhatFits)
{
    struct Case {
        const char* name;
        std::function<void(vfb::Bytes&)> blocks;
        int kind;      // the operand kind the block marks
        int number;    // its number, beyond the model's capacity
    };
    const Case cases[] = {
        {"input 13 of 12", [](vfb::Bytes& b) { b.I32(1); Head(b, 2, "I0D"); }, OK_I, 13},
        {"timer 33 of 32", [](vfb::Bytes& b) { b.I32(1); Timer(b, 33); }, OK_T, 33},
        {"timer -1", [](vfb::Bytes& b) { b.I32(1); Timer(b, -1); }, OK_T, -1},
        {"AR 1 of none", [](vfb::Bytes& b) { b.I32(1); Ar(b, 1); }, OK_AR, 1},
    };
    const CProgramFileContext ctx = ContextWithoutAr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Small s;
        s.blocks = c.blocks;
        Doc d;
        CProgramFileResult r = LoadBytes(s.Build(), d, ctx);
        ASSERT_TRUE(r.Ok()) << r.Reason.GetString();
        ASSERT_EQ(d.model.m_BlockList.GetCount(), 1);
        const COperandTable& table = *d.info.Operands;
        for (int n = 1; n <= table.Capacity(c.kind); ++n) EXPECT_FALSE(table.IsUsed(c.kind, n)) << n;
        ExpectKeptBySave(d, ctx);
    }
    // The numbers themselves are kept as the file holds them.
    Small s;
    s.blocks = [](vfb::Bytes& b) { b.I32(1); Ar(b, 1); };
    Doc d;
    ASSERT_TRUE(LoadBytes(s.Build(), d, ctx).Ok());
    ASSERT_NE(BlockAs<CAR>(d, "B001"), nullptr);
    EXPECT_EQ(BlockAs<CAR>(d, "B001")->m_nNumber, 1);
    EXPECT_EQ(d.info.Operands->Capacity(OK_AR), 0);
}

TEST(ForeignFiles, MoreFunctionBlocksThanTheFamilyLimitLoad)
{
    struct Case {
        int family;
        int gates;
        int limit;
    };
    for (const Case c : {Case{0, 261, 260}, Case{1, 100, 99}}) {
        SCOPED_TRACE(c.gates);
        Small s;
        s.family = c.family;
        const int gates = c.gates;
        s.blocks = [gates](vfb::Bytes& b) { Gates(b, gates); };
        Doc d;
        CProgramFileResult r = LoadBytes(s.Build(), d);
        ASSERT_TRUE(r.Ok()) << r.Reason.GetString();
        EXPECT_EQ(d.model.m_BlockList.GetCount(), c.gates);
        EXPECT_EQ(d.model.m_nFunctionBlocks, c.gates);
        // The palette's limit stays the family's.
        EXPECT_EQ(g_nBlockLimit, c.limit);
    }
}

// The family value of a saved file: the settings tail ends with it, the
// daylight-saving mode, its five values and one system setting.
int SavedFamilyValue(const std::string& file)
{
    constexpr std::size_t kValuesAfterFamily = 7;
    constexpr std::size_t kValueBytes = 4;
    const std::size_t at = file.size() - (kValuesAfterFamily + 1) * kValueBytes;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < kValueBytes; ++i) v |= std::uint32_t(std::uint8_t(file[at + i])) << (8 * i);
    return int(v);
}

// A family value the editor does not know is edited as the first family and
// saved back as the file had it.
TEST(ForeignFiles, AFamilyValueOtherThanTheSecondIsEditedAsTheFirstAndSavedAsRead)
{
    for (int family : {2, 3, 4, 7, -5, 0x7FFFFFFF}) {
        SCOPED_TRACE(family);
        Small s;
        s.family = family;
        Doc d;
        d.info.Family = MODEL_FAMILY_SECOND;
        d.info.Catalogue = MakeCatalogue(MODEL_FAMILY_SECOND);
        CProgramFileResult r = LoadBytes(s.Build(), d);
        ASSERT_TRUE(r.Ok()) << r.Reason.GetString();
        EXPECT_EQ(d.info.Family, MODEL_FAMILY_FIRST);
        EXPECT_EQ(d.info.Catalogue.Family, MODEL_FAMILY_FIRST);
        EXPECT_EQ(d.info.Catalogue.Records[0].Mode, "RQ7-00");
        EXPECT_EQ(g_nBlockLimit, 260);
        EXPECT_EQ(SavedFamilyValue(SaveBytes(d)), family);
        // Moved to the second family while editing, the file names it.
        d.info.Family = MODEL_FAMILY_SECOND;
        EXPECT_EQ(SavedFamilyValue(SaveBytes(d)), MODEL_FAMILY_SECOND);
    }
    for (int family : {MODEL_FAMILY_FIRST, MODEL_FAMILY_SECOND}) {
        Small s;
        s.family = family;
        Doc d;
        ASSERT_TRUE(LoadBytes(s.Build(), d).Ok());
        EXPECT_EQ(SavedFamilyValue(SaveBytes(d)), family);
    }
}

TEST(ForeignFiles, VersionTextsReadAsAtofReadsThem)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* header;
        double value;
    } cases[] = {
        {"KAV Ver:3.6", 3.6},
        {"KAV Ver:1e999", inf},
        {"KAV Ver:-1e999", -inf},
        {"KAV Ver:1e-999", 0.0},
        {"KAV Ver:  +2.5e0x", 2.5},
        {"KAV Ver:0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0.0},
        {"KAV Ver:1000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
         inf},
        {"KAV Ver:abc", 0.0},
        {"KAV", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(VfbVersion::OfHeader(c.header).Value, c.value);
    }
    // A file whose version overflows is of the newest layout.
    vfb::Form f;
    f.header = "KAV Ver:1e999";
    Doc d;
    CProgramFileResult r = LoadBytes(vfb::Build(f), d);
    ASSERT_TRUE(r.Ok()) << r.Reason.GetString();
    EXPECT_EQ(d.model.m_BlockList.GetCount(), 31);
}

TEST(ForeignFiles, TextDisplayNoDisplayFlagIsResetOnlyAboveOne)
{
    for (auto [stored, read] : {std::pair{-1, -1}, {-7, -7}, {0, 0}, {1, 1}, {2, 0}}) {
        SCOPED_TRACE(stored);
        Small s;
        s.blocks = [v = stored](vfb::Bytes& b) {
            b.I32(1);
            Head(b, 10, "H01");
            b.I32(v);
            for (int i = 0; i < 64; ++i) {
                b.U8('a');
                b.I32(1000);
            }
        };
        Doc d;
        ASSERT_TRUE(LoadBytes(s.Build(), d).Ok());
        ASSERT_NE(BlockAs<CHMI>(d, "H01"), nullptr);
        EXPECT_EQ(BlockAs<CHMI>(d, "H01")->m_nNoDisplay, read);
        // A save writes back what was read.
        Doc again;
        ASSERT_TRUE(LoadBytes(SaveBytes(d), again).Ok());
        EXPECT_EQ(BlockAs<CHMI>(again, "H01")->m_nNoDisplay, read);
    }
}

// An old-layout file without the title group, written by hand: header values,
// channels, glyphs, then the sections the case gives.
std::string OldFile(const std::string& header, const std::function<void(vfb::Bytes&)>& blocks,
                    const std::function<void(vfb::Bytes&)>& wires, const std::function<void(vfb::Bytes&)>& pins)
{
    vfb::Bytes b;
    b.Text(header);
    b.I32(0xFFFF);
    b.I32(1); // pages down
    for (int i = 0; i < 3; ++i) b.I32(0);
    b.I32(0); // model index
    b.I32(1); // station
    b.I32(1);
    b.I32(0);
    for (int i = 0; i < 12; ++i) b.I32(0);
    b.s += std::string(1280, '\0');
    b.I32(0); // labels
    blocks(b);
    wires(b);
    pins(b);
    return b.s;
}

TEST(ForeignFiles, OldFilesOfSmallestBlocksLoad)
{
    const auto none = [](vfb::Bytes& b) { b.I32(0); };
    for (const char* header : {"KAV Ver:1.0", "KAV Ver:0.1"}) {
        SCOPED_TRACE(header);
        const bool variant = std::string(header) == "KAV Ver:0.1";
        // Pinless gates with one-character names and empty labels: 27 bytes
        // each (one more for the early variant's value text), and nothing
        // after the last section.
        const std::string bytes = OldFile(
            header,
            [variant](vfb::Bytes& b) {
                b.I32(6);
                for (char c = 'a'; c < 'g'; ++c) {
                    Head(b, 24, std::string(1, c), 0);
                    if (variant) b.Text("");
                }
            },
            none, none);
        Doc d;
        CProgramFileResult r = LoadBytes(bytes, d);
        ASSERT_TRUE(r.Ok()) << r.Reason.GetString();
        EXPECT_EQ(d.model.m_BlockList.GetCount(), 6);
        // One byte less is damage.
        Doc cut;
        EXPECT_FALSE(LoadBytes(bytes.substr(0, bytes.size() - 1), cut).Ok());
    }
}

TEST(ForeignFiles, OldWireToAPinNoBlockHasKeepsItsOwnRoute)
{
    const std::string bytes = OldFile(
        "KAV Ver:1.0",
        [](vfb::Bytes& b) {
            b.I32(2);
            Head(b, 2, "I01");
            Head(b, 5, "Q01", 2);
        },
        [](vfb::Bytes& b) {
            b.I32(2);
            // Q01's input pin 9 does not exist.
            b.Text("Q01"); b.I32(9); b.Text("I01"); b.I32(1);
            b.Point(10, 20);
            b.Point(30, 40);
            // A whole wire, whose source lies right of its target.
            b.Text("Q01"); b.I32(2); b.Text("I01"); b.I32(1);
            b.Point(50, 60);
            b.Point(70, 80);
        },
        [](vfb::Bytes& b) {
            b.I32(2);
            Pin(b, 1, "I01", 1);
            b.s.resize(b.s.size() - 16);
            b.Point(500, 5); // the source pin's position
            b.I32(0);
            b.I32(0);
            Pin(b, 0, "Q01", 2, "I01", 1);
        });
    Doc d;
    CProgramFileResult r = LoadBytes(bytes, d);
    ASSERT_TRUE(r.Ok()) << r.Reason.GetString();
    ASSERT_EQ(d.model.m_WireList.GetCount(), 2);
    const std::deque<POINT>& lost = d.model.m_WireList.m_List[0].m_Bends;
    ASSERT_EQ(lost.size(), 4u);
    const int expectLost[4][2] = {{10, 20}, {10, 20}, {30, 40}, {30, 40}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lost[i].x, expectLost[i][0]);
        EXPECT_EQ(lost[i].y, expectLost[i][1]);
    }
    const std::deque<POINT>& whole = d.model.m_WireList.m_List[1].m_Bends;
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[0].x, 500);
    EXPECT_EQ(whole[1].x, 50);
    EXPECT_EQ(whole[2].x, 70);
    EXPECT_EQ(whole[3].x, 0);

    // Saved in the current layout, it reads back with its route: the file the
    // program writes from an old one opens again.
    const std::string saved = SaveBytes(d);
    Doc reread;
    ASSERT_TRUE(LoadBytes(saved, reread).Ok());
    EXPECT_EQ(Describe(reread), Describe(d));
    EXPECT_EQ(SaveBytes(reread), saved);

    // A current-layout file with such a wire keeps it too.
    Small s;
    s.blocks = [](vfb::Bytes& b) { b.I32(2); Head(b, 2, "I01"); Head(b, 5, "Q01", 2); };
    s.pins = [](vfb::Bytes& b) { b.I32(2); Pin(b, 1, "I01", 1); Pin(b, 0, "Q01", 2, "I01", 1); };
    s.wires = [](vfb::Bytes& b) {
        b.I32(1); b.Text("Q01"); b.I32(9); b.Text("I01"); b.I32(1);
        for (int i = 0; i < 4; ++i) b.Point(0, 0);
    };
    Doc cur;
    ASSERT_TRUE(LoadBytes(s.Build(), cur).Ok());
    EXPECT_EQ(cur.model.m_WireList.GetCount(), 1);
}

} // namespace
