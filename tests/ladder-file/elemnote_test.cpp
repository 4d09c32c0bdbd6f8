// The operand comment store: kinds, lookups, ordering and its file block.
#include "tests/ladder-file/ladtest.h"
#include "tests/ladder-file/vorbuilder.h"

using namespace ladtest;

namespace {

// Exercises the comment store from the letters of an operand, through tables sorted by number, up
// to the binary block in a program file. ReadBlock and WriteBlock pass a store through an
// in-memory archive, and Entry lays out single comments for hand-built blocks. When the block ends
// early, ReadBlock returns what was read so far and sets the flag to true. It never sets it to
// false, so the caller must do that first, and without a flag the error shows only in the
// contents.
CElemNote ReadBlock(const std::string& bytes, bool* ended = nullptr)
{
    CElemNote store;
    CBytesFile file(bytes);
    CArchive ar(&file, CArchive::load);
    try {
        store.Read(ar);
    } catch (CArchiveException* e) {
        // The archive throws a pointer to its exception, and whoever catches it has to release it
        // through Delete.
        e->Delete();
        if (ended) *ended = true;
    }
    return store;
}

std::string WriteBlock(const CElemNote& store)
{
    CBytesFile file;
    {
        CArchive ar(&file, CArchive::store);
        store.Write(ar);
        // Closing flushes the archive's buffer into the file; the data taken below could otherwise
        // lack its end.
        ar.Close();
    }
    return file.Data();
}

// An entry is its number, the length in bytes and the text without a terminator, so a text may
// contain a zero byte. Numbers count from zero: the comment of T01 has number 0.
void Entry(vor::Bytes& b, int number, const std::string& text)
{
    b.I32(number);
    b.I32(int32_t(text.size()));
    b.Raw(text);
}

std::vector<int> Numbers(const CNoteTable* t)
{
    std::vector<int> n;
    for (const NoteEntry& e : t->m_Entries) n.push_back(e.number);
    return n;
}

} // namespace

TEST(LadderElemNote, KindFromLetters)
{
    const struct {
        char first, second;
        int kind;
    } cases[] = {
        {'I', '0', 1}, {'X', '0', 2}, {'Z', '0', 3}, {'Q', '0', 4}, {'Y', '0', 5}, {'M', '0', 6},
        {'N', '0', 7}, {'T', '0', 8}, {'C', '0', 9}, {'R', '0', 10}, {'G', '0', 11}, {'H', '0', 12},
        {'P', '0', 13}, {'L', '0', 14}, {'A', 'S', 20}, {'M', 'D', 21}, {'P', 'I', 22}, {'M', 'X', 23},
        {'A', 'R', 24}, {'A', 'B', 24}, {'S', '0', 25}, {'D', 'R', 26}, {'M', 'U', 27},
        {'D', '0', '0'}, {'i', '0', '0'}, {'5', 'Q', 'Q'}, {' ', 'T', 'T'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoteKindFromLetters(c.first, c.second), c.kind) << c.first << c.second;
    EXPECT_EQ(std::string(NoteKindName(8)), "T");
    EXPECT_EQ(std::string(NoteKindName(26)), "DR");
    EXPECT_EQ(std::string(NoteKindName(15)), "");
    // Creation by class name works only if the class is registered with the runtime; the caller
    // owns the new object.
    CObject* created = CRuntimeClass::CreateObject("CElemNote");
    EXPECT_NE(dynamic_cast<CElemNote*>(created), nullptr);
    delete created;
}

TEST(LadderElemNote, SetNoteKeepsOrderAndRemovesEmpty)
{
    CNoteTable t(NOTE_T);
    // The result is 1 when a text is stored, whether new or replacing another, and 0 when an empty
    // text removes the entry.
    EXPECT_EQ(t.SetNote(5, "five"), 1);
    EXPECT_EQ(t.SetNote(1, "one"), 1);
    EXPECT_EQ(t.SetNote(3, "three"), 1);
    EXPECT_EQ(Numbers(&t), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(t.SetNote(3, "drei"), 1);
    EXPECT_EQ(Numbers(&t), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(std::string(t.GetNote(3)), "drei");
    EXPECT_EQ(t.SetNote(-2, "minus"), 1);
    EXPECT_EQ(Numbers(&t), (std::vector<int>{-2, 1, 3, 5}));
    EXPECT_EQ(t.SetNote(3, ""), 0);
    EXPECT_EQ(Numbers(&t), (std::vector<int>{-2, 1, 5}));
    t.RemoveNote(7); // none: nothing happens
    EXPECT_EQ(std::string(t.GetNote(3)), "");

    // A table whose comments were all removed stays, and is written with no entries.
    CElemNote store;
    store.AddTable(NOTE_Q)->SetNote(0, "q");
    store.FindTable(NOTE_Q)->SetNote(0, "");
    EXPECT_NE(store.FindTable(NOTE_Q), nullptr);
    // The block is the number of tables, then for each table its entry count ahead of its kind.
    vor::Bytes expected;
    expected.I32(1);
    expected.I32(0);
    expected.I32(NOTE_Q);
    EXPECT_EQ(WriteBlock(store), expected.s);
}

TEST(LadderElemNote, GetNoteByOperandText)
{
    // The two digits are hexadecimal and count from one: MD1F is 31, number 30, and DR10 is 16,
    // number 15. The entry at -1 answers T00, and it would also give T0G away if a bad digit were
    // read as zero.
    CElemNote store;
    store.AddTable(NOTE_T)->SetNote(0, "first timer");
    store.FindTable(NOTE_T)->SetNote(-1, "minus one");
    store.AddTable(NOTE_AR)->SetNote(0, "ar one");
    store.AddTable(NOTE_MD)->SetNote(30, "md 1F");
    store.AddTable(NOTE_DR)->SetNote(15, "dr 10");
    store.AddTable(NOTE_MU)->SetNote(0, "mu");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"T01", "first timer"}, {"T0G", ""}, {"T00", "minus one"}, {"AB01", "ar one"}, {"AR01", "ar one"},
        {"MD1F", "md 1F"}, {"MD1f", "md 1F"}, {"DR10", "dr 10"}, {"MU01", "mu"}, {"D001", ""},
        {"i01", ""}, {"T02", ""}, {"Q01", ""}, {"T", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(store.GetNote(c.text)), c.expected) << c.text;
}

TEST(LadderElemNote, ReadsTheFileBlockAsStored)
{
    vor::Bytes b;
    b.I32(3);
    // Two tables of kind 8: both kept, the first one answers.
    b.I32(3);
    b.I32(8);
    Entry(b, 5, "five");
    Entry(b, 1, "one");
    Entry(b, 5, "cinq"); // a repeated number keeps the text read last
    b.I32(1);
    b.I32(8);
    Entry(b, 0, "second table");
    // A kind outside the table, an empty text and a text with a zero byte.
    b.I32(3);
    b.I32(99);
    Entry(b, 0, "");
    Entry(b, 1, std::string("cut\0here", 8));
    Entry(b, 2, std::string(2100, 'L'));
    const CElemNote store = ReadBlock(b.s);
    ASSERT_EQ(store.m_Tables.size(), 3u);
    // With two tables of one kind, lookups stop at the first. T01 therefore finds nothing,
    // although the second table holds number 0.
    EXPECT_EQ(store.FindTable(8), store.m_Tables[0]);
    EXPECT_EQ(Numbers(store.m_Tables[0]), (std::vector<int>{1, 5}));
    EXPECT_EQ(std::string(store.GetNote("T06")), "cinq");
    EXPECT_EQ(std::string(store.GetNote("T01")), "");
    EXPECT_EQ(store.m_Tables[2]->m_nKind, 99);
    EXPECT_EQ(Numbers(store.m_Tables[2]), (std::vector<int>{1, 2}));
    EXPECT_EQ(std::string(store.m_Tables[2]->GetNote(1)), "cut");
    EXPECT_EQ(store.m_Tables[2]->GetNote(2).GetLength(), 2100) << "a long text is read whole";

    // Written back: both kind-8 tables, sorted, the odd kind unchanged.
    const CElemNote again = ReadBlock(WriteBlock(store));
    ASSERT_EQ(again.m_Tables.size(), 3u);
    EXPECT_EQ(again.m_Tables[1]->m_nKind, 8);
    EXPECT_EQ(again.m_Tables[2]->m_nKind, 99);
    // Sorting, repeated numbers and empty texts are settled by the first read, so a further round
    // trip must not change a byte.
    EXPECT_EQ(WriteBlock(again), WriteBlock(store));
}

TEST(LadderElemNote, EmptyAndCutBlocks)
{
    for (int count : {0, -3}) {
        vor::Bytes b;
        // A count of zero or less reads no table and leaves what the store already held.
        b.I32(count);
        CElemNote store;
        store.AddTable(NOTE_I)->SetNote(0, "kept");
        CBytesFile file(b.s);
        CArchive ar(&file, CArchive::load);
        store.Read(ar);
        EXPECT_EQ(store.m_Tables.size(), 1u) << count;
    }
    // A block cut inside its second entry: the error reaches the caller, the
    // first entry is in the store.
    vor::Bytes b;
    b.I32(1);
    b.I32(2);
    b.I32(8);
    Entry(b, 0, "whole");
    b.I32(1);
    // The entry announces 100 bytes but only five follow.
    b.I32(100);
    b.Raw("short");
    bool ended = false;
    const CElemNote store = ReadBlock(b.s, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(std::string(store.GetNote("T01")), "whole");
}
