// Damaged, truncated and foreign files are refused without a crash and
// without touching the document that tried to load them.
#include "tests/fbd-file/filetest.h"
#include "tests/fbd-file/smallfile.h"
#include "tests/fbd-file/vfbbuilder.h"

#include <functional>
#include <set>

using namespace filetest;

namespace {

// The document the failed loads must leave alone: it holds the legacy sample.
struct Baseline {
    Doc doc;
    std::string description;
    // Pointers copied from the model's list and compared by address, so a load that swapped in
    // equal but newly made blocks counts as a change.
    std::deque<CItemBase*> blocks;
    CDiagramFileSettings settings;
    // Counts the calls of Unchanged and runs on across Reset, so a reset does not bring the costly
    // text comparison forward.
    int checks = 0;
    Baseline() { Reset(); }
    // Needed after each accepted load, because that load replaces what doc holds and the recorded
    // blocks, settings and description no longer match it.
    void Reset()
    {
        vfb::Form f;
        f.header = "KAV Ver:2.5";
        f.version = 2.5;
        // The document is destroyed and built again in the same storage, so doc keeps its address
        // and nothing of an earlier load remains. The two lines belong together: leaving between
        // them would have Baseline destroy doc a second time.
        doc.~Doc();
        new (&doc) Doc();
        EXPECT_TRUE(LoadBytes(vfb::Build(f), doc).Ok());
        // The copies are taken after the load, as they must record the sample and not the empty
        // document.
        description = Describe(doc);
        blocks = doc.model.m_BlockList.m_List;
        settings = doc.settings;
    }
    // The same block objects, settings and header; every so often the whole
    // description too.
    bool Unchanged()
    {
        // Settings are compared here because Describe leaves them out. The operand check catches a
        // load that replaced the table info owns without repointing the model, or the reverse.
        if (doc.model.m_BlockList.m_List != blocks || !(doc.settings == settings) ||
            doc.info.Header != "KAV Ver:2.5" || doc.model.m_pOperands != doc.info.Operands.get())
            return false;
        // Describe walks the whole model, so it runs on the 1st, 51st, 101st check and so on:
        // checks = 1 gives 1 % 50 = 1 and compares the text, checks = 2 gives 2 and returns true
        // at once.
        return ++checks % 50 != 1 || Describe(doc) == description;
    }
};

// Loads each prefix of full, from no bytes to one byte short. A length in whole must load; any
// other must give the damaged-file message and leave the baseline alone.
void CheckEveryTruncation(const std::string& full, const std::set<std::size_t>& whole)
{
    Baseline base;
    int refused = 0;
    for (std::size_t len = 0; len < full.size(); ++len) {
        CProgramFileResult r = LoadBytes(full.substr(0, len), base.doc);
        if (whole.count(len)) {
            EXPECT_TRUE(r.Ok()) << "length " << len << ": " << r.Reason.GetString();
            base.Reset();
            continue;
        }
        ASSERT_FALSE(r.Ok()) << "length " << len;
        EXPECT_EQ(r.MessageId, kIdsFileDamaged);
        // A failed ASSERT leaves only this function, so a caller looping over layouts goes on with
        // the next. Stopping here keeps one changed baseline from failing each later length too.
        ASSERT_TRUE(base.Unchanged()) << "length " << len;
        ++refused;
    }
    EXPECT_GT(refused, 0);
}

TEST(Damaged, EveryTruncationOfTheCurrentLayoutIsRefusedOrWhole)
{
    vfb::Form f;
    vfb::Marks m;
    const std::string full = vfb::Build(f, &m);
    // A current file may end after its entry group and between the groups of
    // its tail; the program options end at any whole value.
    std::set<std::size_t> whole{m.afterLcd, m.afterModule, m.afterFamily, m.afterDaylight};
    // Options are four bytes each, so an end 12 bytes past the pages (k = 3) is whole, while 13
    // bytes cuts into a value. Entries beyond the file's size do no harm, since the loop never
    // reaches them.
    for (std::size_t k = 0; k <= 40; ++k) whole.insert(m.afterPagesAcross + 4 * k);
    CheckEveryTruncation(full, whole);
}

TEST(Damaged, EveryTruncationOfOlderLayoutsIsRefused)
{
    for (double v : {2.5, 0.1, 3.2}) {
        SCOPED_TRACE(v);
        vfb::Form f;
        char header[32];
        std::snprintf(header, sizeof header, "KAV Ver:%.1f", v);
        f.header = header;
        f.version = v;
        // True for 0.1 alone of the three versions.
        f.oldVariant = v < 1;
        vfb::Marks m;
        const std::string full = vfb::Build(f, &m);
        std::set<std::size_t> whole;
        // Only 3.2 has a permitted early end, right after the pages across; 2.5 and 0.1 must be
        // refused at every shorter length.
        if (v > 2.5) whole.insert(m.afterPagesAcross);
        CheckEveryTruncation(full, whole);
    }
}

struct Case {
    const char* name;
    std::function<void(Small&)> make;
    // Refusal is the default, so a row names this field only when its file must load.
    bool accepted = false;
};

TEST(Damaged, BadCountsCodesNumbersAndLinksAreRefused)
{
    const Case cases[] = {
        {"valid small file", [](Small&) {}, true},
        {"huge block count", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1000000); }; }},
        {"negative block count", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(-1); }; }},
        {"huge label count", [](Small& s) { s.labels = [](vfb::Bytes& b) { b.I32(0x7FFFFFFF); }; }},
        {"pins beyond the file", [](Small& s) { s.pins = [](vfb::Bytes& b) { b.I32(300); }; }},
        {"257 entry records", [](Small& s) {
             // All 257 records are written out, so the count is not merely a claim that the file
             // is too short to meet.
             s.entries = [](vfb::Bytes& b) {
                 b.I32(257);
                 for (int i = 0; i < 257; ++i) {
                     for (int k = 0; k < 8; ++k) b.I32(0);
                     b.Text("");
                     b.Text("");
                     b.Text("");
                 }
             };
         }},
        {"type code 55", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 55, "B001"); }; }},
        {"type code 99", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 99, "B001"); }; }},
        {"type code -3", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, -3, "B001"); }; }},
        {"type code 0", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 0, "B001"); }; }},
        {"split point", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 36, "1001"); b.I32(0); }; }, true},
        {"pin count 1000", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 24, "B001", 1000); }; }},
        {"block without a name", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 24, ""); }; }},
        {"name of 65 characters", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 24, std::string(65, 'B')); };
         }},
        {"text length beyond the file", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) {
                 // The block's numbers are written by hand to reach its name. 0xFF and then 0xFFFF
                 // are the archive's escapes to a four-byte text length, here 2147483632, far more
                 // than the file holds.
                 b.I32(1);
                 b.I32(0); b.I32(24); b.I32(4); b.F32(1); b.Point(0, 0);
                 b.U8(0xFF); b.U16(0xFFFF); b.I32(0x7FFFFFF0);
             };
         }},
        {"wide text", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) {
                 b.I32(1);
                 b.I32(0); b.I32(24); b.I32(4); b.F32(1); b.Point(0, 0);
                 b.U8(0xFF); b.U16(0xFFFE); b.U8(2); b.s += "B\0" "1\0";
             };
         }},
        {"last input of the model", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 2, "I0C"); }; }, true},
        {"timer number 32", [](Small& s) { s.blocks = [](vfb::Bytes& b) { b.I32(1); Timer(b, 32); }; }, true},
        {"pin direction 2", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 2, "I01"); };
             s.pins = [](vfb::Bytes& b) { b.I32(1); Pin(b, 2, "I01", 1); };
         }},
        {"pin of no block", [](Small& s) { s.pins = [](vfb::Bytes& b) { b.I32(1); Pin(b, 1, "I01", 1); }; }},
        {"pin id twice", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(1); Head(b, 2, "I01"); };
             // The block exists and each record is good by itself; only the repeat of I01 pin 1 is
             // wrong.
             s.pins = [](vfb::Bytes& b) { b.I32(2); Pin(b, 1, "I01", 1); Pin(b, 1, "I01", 1); };
         }},
        // Kept with its own route, as in old layouts: a diagram read from an
        // old file saves such wires.
        {"wire to a missing pin", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(2); Head(b, 2, "I01"); Head(b, 5, "Q01", 2); };
             s.pins = [](vfb::Bytes& b) { b.I32(2); Pin(b, 1, "I01", 1); Pin(b, 0, "Q01", 2, "I01", 1); };
             s.wires = [](vfb::Bytes& b) {
                 // A wire record gives the target and its pin, the source and its pin, then four
                 // route points. Q01 has a record for pin 2 only, so pin 9 is the missing one.
                 b.I32(1); b.Text("Q01"); b.I32(9); b.Text("I01"); b.I32(1);
                 for (int i = 0; i < 4; ++i) b.Point(0, 0);
             };
         }, true},
        {"wire from an input", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(2); Head(b, 2, "I01"); Head(b, 5, "Q01", 2); };
             s.pins = [](vfb::Bytes& b) { b.I32(2); Pin(b, 1, "I01", 1); Pin(b, 0, "Q01", 2, "I01", 1); };
             s.wires = [](vfb::Bytes& b) {
                 // The good wire with its ends exchanged: I01 pin 1, an output, stands as the
                 // target.
                 b.I32(1); b.Text("I01"); b.I32(1); b.Text("Q01"); b.I32(2);
                 for (int i = 0; i < 4; ++i) b.Point(0, 0);
             };
         }},
        {"good wire", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(2); Head(b, 2, "I01"); Head(b, 5, "Q01", 2); };
             s.pins = [](vfb::Bytes& b) { b.I32(2); Pin(b, 1, "I01", 1); Pin(b, 0, "Q01", 2, "I01", 1); };
             s.wires = [](vfb::Bytes& b) {
                 b.I32(1); b.Text("Q01"); b.I32(2); b.Text("I01"); b.I32(1);
                 for (int i = 0; i < 4; ++i) b.Point(0, 0);
             };
         }, true},
        {"wire naming another block", [](Small& s) {
             s.blocks = [](vfb::Bytes& b) { b.I32(2); Head(b, 2, "I01"); Head(b, 5, "Q01", 2); };
             s.pins = [](vfb::Bytes& b) { b.I32(2); Pin(b, 1, "I01", 1); Pin(b, 0, "Q01", 2, "I01", 1); };
             s.wires = [](vfb::Bytes& b) {
                 // Q01's pin record names I01 as its source but the wire says I02, and the file
                 // has no block of that name.
                 b.I32(1); b.Text("Q01"); b.I32(2); b.Text("I02"); b.I32(1);
                 for (int i = 0; i < 4; ++i) b.Point(0, 0);
             };
         }},
        {"no pages down", [](Small& s) { s.pagesDown = 0; }},
        {"nine pages across", [](Small& s) { s.pagesAcross = 9; }},
        {"station 100", [](Small& s) { s.station = 100; }},
    };
    // One baseline serves all rows, so a refused load that did change it makes the later refused
    // rows fail as well, until an accepted row resets it.
    Baseline base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Small s;
        c.make(s);
        CProgramFileResult r = LoadBytes(s.Build(), base.doc);
        if (c.accepted) {
            EXPECT_TRUE(r.Ok()) << r.Reason.GetString();
            base.Reset();
            continue;
        }
        EXPECT_EQ(r.Status, VFB_DAMAGED) << r.Reason.GetString();
        EXPECT_EQ(r.MessageId, kIdsFileDamaged);
        EXPECT_TRUE(base.Unchanged());
    }
}

TEST(Damaged, LegacyFilesHoldNoModbusOrTruthTableBlocks)
{
    for (int type : {57, 58}) {
        Small s;
        s.header = "KAV Ver:2.0";
        s.blocks = [type](vfb::Bytes& b) { b.I32(1); Head(b, type, "B01"); b.I32(0); };
        // Built anew for each type, so a failure with 57 cannot carry over to 58.
        Baseline base;
        EXPECT_EQ(LoadBytes(s.Build(), base.doc).Status, VFB_DAMAGED);
        EXPECT_TRUE(base.Unchanged());
    }
}

TEST(Damaged, CorruptedBytesNeverCrashAndNeverHalfLoad)
{
    vfb::Form f;
    const std::string full = vfb::Build(f);
    Baseline base;
    // A fixed seed gives the same 1500 files in every run, so the case number in a failure message
    // is enough to find the file again.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // The low eight bits are dropped because in a generator of this kind they repeat after
        // short periods; 24 bits remain.
        return (seed >> 8) & 0xFFFFFF;
    };
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string bytes = full;
        const int flips = 1 + int(next() % 3);
        for (int k = 0; k < flips; ++k) {
            // Most damage lands before the title block, where the structure is.
            const std::size_t at = next() % std::min<std::size_t>(bytes.size(), 3000);
            // The new byte may equal the old one, so a case can leave the file as it was.
            bytes[at] = char(next() & 0xFF);
        }
        CProgramFileResult r = LoadBytes(bytes, base.doc);
        // Damage to a coordinate or a letter may still give a readable file, so loading is no
        // failure here. What counts is that a refused file changed nothing.
        if (r.Ok()) {
            base.Reset();
            continue;
        }
        ++refused;
        ASSERT_TRUE(base.Unchanged()) << "case " << i;
    }
    // Without this a reader that accepted nearly everything would pass, as the check above runs
    // only on refusals.
    EXPECT_GT(refused, 100);
}

TEST(Damaged, AFileThatIsNoProgramIsRefused)
{
    Baseline base;
    // No bytes, too few bytes, and two long runs: where a text is read, 0xFF is the escape to a
    // longer length and zero an empty text.
    for (const std::string& bytes : {std::string(), std::string("hello"), std::string(5000, '\xFF'),
                                     std::string(5000, '\0')}) {
        CProgramFileResult r = LoadBytes(bytes, base.doc);
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(base.Unchanged());
    }
    // This load goes by path, so the file must not exist: no test may write missing.vfb to the
    // scratch folder. Failing to open has its own status, distinct from damage.
    Doc d;
    CProgramFileResult r =
        LoadProgramFile(Path("missing.vfb").c_str(), d.model, d.settings, d.info, Context());
    EXPECT_EQ(r.Status, VFB_CANNOT_OPEN);
}

} // namespace
