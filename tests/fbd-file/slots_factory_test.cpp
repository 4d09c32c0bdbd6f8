// The per-type tables from file slots (P1, P2, ...) to named block fields, the
// file rows by version, the block factory and its naming rules, and the
// conversions of old files.
#include "tests/fbd-file/filetest.h"

#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandtable.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

using namespace filetest;

namespace {

// Which member each slot fills is checked by value: the layout tests load a
// hand-built file whose every block field holds its own value and read the
// blocks' members back by name. Here: the tables' own soundness.
TEST(SlotTables, EachSlotReachesItsOwnMemberOfTheBlock)
{
    // Every code from 2 to 58 is tried, so a table added for another code in that range changes
    // the count checked at the end.
    int typesWithTables = 0;
    for (int type = 2; type <= 58; ++type) {
        int n = 0;
        const BlockSlot* t = BlockSlotTable(type, &n);
        if (!t)
            continue;
        SCOPED_TRACE(type);
        ++typesWithTables;
        // The blocks come from NewBlockOfClass, not CreateFactoryBlock, because the factory
        // refuses some codes the readers need, such as 36.
        CItemBase* block = NewBlockOfClass(type);
        ASSERT_NE(block, nullptr);
        std::set<void*> refs;
        std::set<int> slots;
        for (int i = 0; i < n; ++i) {
            void* ref = t[i].Ref(block);
            ASSERT_NE(ref, nullptr) << t[i].Field;
            EXPECT_GE(static_cast<char*>(ref), reinterpret_cast<char*>(block)) << t[i].Field;
            // insert().second is false when the address is already in the set. Two slots sharing a
            // member would make the later value overwrite the earlier one on loading.
            EXPECT_TRUE(refs.insert(ref).second) << "two slots fill " << t[i].Field;
            EXPECT_TRUE(slots.insert(t[i].Slot).second) << "slot " << t[i].Slot << " twice";
            // The addresses are compared, so the lookup has to return this very table entry, not
            // an equal one elsewhere.
            EXPECT_EQ(FindBlockSlot(type, t[i].Slot), &t[i]);
        }
        delete block;
    }
    // The types of the file's block rows that carry fields.
    EXPECT_EQ(typesWithTables, 22);
    int n = 0;
    // Null means the type has no fields beyond the common block head; the sample builder, for
    // instance, writes nothing after the head for 2, 5, 14, 24 and 32.
    for (int type : {2, 5, 14, 24, 31, 32}) EXPECT_EQ(BlockSlotTable(type, &n), nullptr) << type;
}

TEST(SlotTables, AccessorsReachTheNamedMembers)
{
    CTimer t;
    t.m_nType = BT_TIMER;
    *SlotInt(&t, 15) = 9;
    *SlotFloat(&t, 12) = 2.5f;
    EXPECT_EQ(t.m_nNumber1, 9);
    EXPECT_FLOAT_EQ(t.m_fPreset1, 2.5f);
    EXPECT_EQ(SlotFloat(&t, 15), nullptr); // an int slot is no float
    EXPECT_EQ(SlotInt(&t, 14), nullptr);   // no such slot in the file's table
    CRTC r;
    r.m_nType = BT_RTC;
    *SlotText(&r, 6) = "31";
    EXPECT_EQ(r.m_strOnYear, "31");
    // A block whose class does not fit its code gives no field.
    CAnd g;
    g.m_nType = BT_TIMER;
    // Slot 1 does exist in the timer's row, so the null here comes from the class check and not
    // from a missing slot. Without that check the accessor would reach into a CAnd as if it were a
    // CTimer.
    EXPECT_EQ(SlotInt(&g, 1), nullptr);
}

TEST(SlotTables, FileRowsByVersion)
{
    // Returns the slots in the order their values stand in the file, and also expects the type to
    // have a row at that version.
    auto row = [](int type, double version) {
        VfbVersion v;
        v.Value = version;
        std::vector<int> slots;
        EXPECT_TRUE(FileSlotOrder(type, v, slots)) << type << " " << version;
        return slots;
    };
    using V = std::vector<int>;
    EXPECT_EQ(row(20, 3.6), (V{1, 2, 3, 12, 13, 15, 16}));
    // Order matters more than the numbers: vfbbuilder.h writes this block as mode, preset, upper,
    // lower, fixed time, counter number, so slot 3 takes the mode and slot 14 the counter number.
    // Sorting the row would load the values into the wrong members.
    EXPECT_EQ(row(21, 3.6), (V{3, 2, 9, 7, 5, 14}));
    EXPECT_EQ(row(13, 3.6), (V{1, 2, 3, 6, 5, 4}));
    EXPECT_EQ(row(39, 3.6), (V{0, 2, 4, 1}));
    // The ramp's rows as the file format lists them, by parameter name: the
    // current row, the row of files up to 3.5 (without its leading P1) and
    // the row of the oldest files.
    auto params = [](const char* names) {
        V out;
        // Each P found is followed by its number, and atoi stops at the comma, so "P1, P9" gives 1
        // and 9. Without the ++at, strchr would find the same P again and the loop would not end.
        for (const char* at = names; (at = std::strchr(at, 'P')) != nullptr; ++at)
            out.push_back(std::atoi(at + 1));
        return out;
    };
    EXPECT_EQ(row(54, 3.6), params("P1, P9, P2, P3, P4, P5, P6, P10, P11, P8, P7"));
    EXPECT_EQ(row(54, 3.5), params("P9, P2, P3, P4, P5, P6, P10, P11, P8, P7"));
    // Slot numbers keep their meaning across layouts and only the order changes: the gain is P9
    // both here, second to last, and in the current row, right after P1.
    EXPECT_EQ(row(54, 2.5), params("P4, P5, P6, P7, P8, P9, P10"));
    EXPECT_EQ(row(23, 3.0), (V{1, 4, 7, 11}));
    EXPECT_EQ(row(23, 3.1), (V{1, 4, 7, 11, 5, 6}));
    // 16 is eight widths and eight periods. From 3.1 on, three leading values and two groups of
    // eight kinds come first: 3 + 8 + 8 + 16 = 35.
    EXPECT_EQ(row(11, 3.0).size(), 16u);
    EXPECT_EQ(row(11, 3.1).size(), 35u);
    EXPECT_EQ(row(11, 3.1).front(), 38);
    EXPECT_EQ(row(52, 2.0), (V{2, 3, 4, 5, 6, 7, 8}));
    // An empty row with a true result means the type is valid but stores nothing after its head. A
    // false result, as in the loops below, means the type has no row in that layout.
    EXPECT_TRUE(row(37, 2.0).empty());
    EXPECT_TRUE(row(24, 3.6).empty());

    VfbVersion legacy;
    legacy.Value = 2.5;
    std::vector<int> slots;
    // 57 and 58 are refused only for old files; the list for the current version leaves them out.
    for (int type : {57, 58, 55, 56, 34, 35, 40, 49, 1, 59})
        EXPECT_FALSE(FileSlotOrder(type, legacy, slots)) << type;
    VfbVersion current;
    current.Value = 3.6;
    for (int type : {55, 56, 34, 35, 40, 49, 0, 59, -1})
        EXPECT_FALSE(FileSlotOrder(type, current, slots)) << type;
}

TEST(Versions, HeaderVersionsAndThresholds)
{
    struct Row {
        const char* header;
        bool above15, above25, above30, above31, above32, above33, above35;
    };
    // Most thresholds exclude their own number, so 2.5 is not above 2.5, but Above31 already holds
    // at 3.1 and switches together with Above30. A space, a plus sign and trailing text around the
    // number are accepted; a header without a number passes no threshold and so counts among the
    // oldest.
    const Row rows[] = {
        {"KAV Ver:1.5", false, false, false, false, false, false, false},
        {"KAV Ver:1.6", true, false, false, false, false, false, false},
        {"KAV Ver:2.5", true, false, false, false, false, false, false},
        {"KAV Ver:2.6", true, true, false, false, false, false, false},
        {"KAV Ver:3.0", true, true, false, false, false, false, false},
        {"KAV Ver:3.1", true, true, true, true, false, false, false},
        {"KAV Ver:3.2", true, true, true, true, false, false, false},
        {"KAV Ver:3.3", true, true, true, true, true, false, false},
        {"KAV Ver:3.4", true, true, true, true, true, true, false},
        {"KAV Ver:3.5", true, true, true, true, true, true, false},
        {"KAV Ver:3.6", true, true, true, true, true, true, true},
        {"KAV Ver: +3.6x", true, true, true, true, true, true, true},
        {"KAV", false, false, false, false, false, false, false},
        {"KAV Ver:abc", false, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.header);
        VfbVersion v = VfbVersion::OfHeader(r.header);
        EXPECT_EQ(bool(v.Above15()), r.above15);
        EXPECT_EQ(bool(v.Above25()), r.above25);
        EXPECT_EQ(bool(v.Above30()), r.above30);
        EXPECT_EQ(bool(v.Above31()), r.above31);
        EXPECT_EQ(bool(v.Above32()), r.above32);
        EXPECT_EQ(bool(v.Above33()), r.above33);
        EXPECT_EQ(bool(v.Above35()), r.above35);
    }
}

TEST(Conversions, WidenBlockLabel)
{
    // A zero goes in only after a B followed by at least two digits; other labels come back
    // unchanged.
    EXPECT_EQ(WidenBlockLabel("B01"), "B001");
    EXPECT_EQ(WidenBlockLabel("B1"), "B1");
    EXPECT_EQ(WidenBlockLabel("I01"), "I01");
    // Widening is not idempotent: a label that is already wide grows again, so it must be applied
    // once, and only to labels of the old layout.
    EXPECT_EQ(WidenBlockLabel("B001"), "B0001");
    EXPECT_EQ(WidenBlockLabel(""), "");
}

TEST(Conversions, LegacyHmiRows)
{
    auto widen = [](const char* old12) {
        int glyph[12];
        for (int i = 0; i < 12; ++i) glyph[i] = 1000 + (unsigned char)old12[i];
        char text[16];
        int g[16];
        WidenLegacyHmiRow(old12, glyph, text, g);
        // The row is 16 cells without a closing NUL, so the length is given explicitly.
        return std::string(text, 16);
    };
    // After the marker and a letter, the single digit gets a leading zero and the rest moves right
    // by one: 12 cells become 13, and three blanks fill the row to 16.
    EXPECT_EQ(widen("\xF2I3xabcdefgh"), std::string("\xF2I03xabcdefgh   "));
    // With T the cell after the digit is dropped to make room for the zero, so the text stays at
    // 12 cells and four blanks follow.
    EXPECT_EQ(widen("\xF2T5xabcdefgh"), std::string("\xF2T05abcdefgh    "));
    // The literal is split because a hex escape takes in all hex digits that follow, and the a
    // would become part of it.
    EXPECT_EQ(widen("\xF0" "abcdefghijk"), std::string("\xF0" "a0bcdefghijk   "));
    // With A the cell after the digit turns into #, here replacing the x.
    EXPECT_EQ(widen("\xF2" "A1xyabcdefg"), std::string("\xF2" "A01#yabcdefg   "));
    EXPECT_EQ(widen("ab\xF2M7cdefghi"), std::string("ab\xF2M07cdefghi   "));
    EXPECT_EQ(widen("plain text!!"), "plain text!!    ");
    // A reference in the last cells never writes past the row.
    EXPECT_EQ(widen("abcdefghij\xF2" "A").size(), 16u);
}

// ---- Factory

TEST(Factory, TableOfCodes)
{
    int count = 0;
    const BlockFactoryEntry* table = BlockFactoryTable(&count);
    EXPECT_EQ(count, 42);
    CDiagramModel model;
    // The range runs past both ends of the codes, so unknown and negative ones are tried too.
    for (int code = -5; code <= 70; ++code) {
        SCOPED_TRACE(code);
        const BlockFactoryEntry* e = FindBlockFactoryEntry(code);
        CItemBase* p = CreateFactoryBlock(code);
        if (!e) {
            EXPECT_EQ(p, nullptr);
            // A code without an entry still has a prefix: it falls back to B.
            EXPECT_EQ(GetItemPrefix(code), "B");
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_nType, code);
        EXPECT_EQ(p->m_nPinCount, e->pinCount);
        EXPECT_EQ(GetItemPrefix(code), e->prefix);
        // The entry's naming rule and IsOperandBlockType state the same fact in two places and
        // must change together.
        EXPECT_EQ(e->naming == NAMING_OPERAND, bool(IsOperandBlockType(code)));
        // The diagram's own factory agrees.
        CItemBase* q = model.CreateBlock(code);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->m_nPinCount, p->m_nPinCount);
        EXPECT_EQ(typeid(*q), typeid(*p));
        EXPECT_EQ(model.PlacingBlock(), q);
        delete q;
        delete p;
    }
    (void)table;
    // The loop deletes its blocks itself, so the model must not keep the last one as its placing
    // block.
    model.ForgetPlacingBlock();
    // Codes the factory does not make.
    for (int code : {36, 40, 1, 59, 34, 35, 55, 56}) EXPECT_EQ(CreateFactoryBlock(code), nullptr) << code;
    // The split point is made for the readers only.
    CItemBase* split = NewBlockOfClass(36);
    ASSERT_NE(split, nullptr);
    EXPECT_NE(dynamic_cast<CSplitBlock*>(split), nullptr);
    EXPECT_EQ(split->m_nType, 36);
    delete split;
}

TEST(Factory, ClassesOfCodes)
{
    auto is = [](int code, auto* sample) {
        CItemBase* p = CreateFactoryBlock(code);
        // typeid of a dereferenced pointer gives the exact class, so a derived class would not
        // match. The test of p comes first because typeid on a null dereference throws.
        bool ok = p && typeid(*p) == typeid(*sample);
        delete p;
        return ok;
    };
    CAnd a;
    CAR r;
    CTimer t;
    CHMI h;
    CYOut y;
    CBL bl;
    EXPECT_TRUE(is(24, &a));
    EXPECT_TRUE(is(54, &r));
    EXPECT_TRUE(is(20, &t));
    EXPECT_TRUE(is(10, &h));
    EXPECT_TRUE(is(7, &y));
    EXPECT_TRUE(is(58, &bl));
    CItemBase* p = CreateFactoryBlock(24);
    EXPECT_EQ(p->m_nPinCount, 4);
    delete p;
    p = CreateFactoryBlock(54);
    EXPECT_EQ(p->m_nPinCount, 12);
    delete p;
    EXPECT_EQ(GetItemPrefix(39), "B");
    EXPECT_EQ(GetItemPrefix(36), "B");
    EXPECT_EQ(GetItemPrefix(0), "B");
    EXPECT_EQ(GetItemPrefix(14), "High");
    EXPECT_EQ(GetItemPrefix(4), "HS-I");
}

TEST(Factory, NamingRules)
{
    CModelCatalogue cat = MakeCatalogue(0);
    // The record is cloned so that changing its output count leaves the catalogue alone.
    std::unique_ptr<CModelType> m(cat.Records[0].Clone());
    m->Output = 2;
    // Declared before the model, the table is destroyed after it, so the model's pointer to it
    // stays valid throughout.
    COperandTable table(OperandCapacitiesOf(*m));
    CDiagramModel model;
    model.m_pOperands = &table;

    // Unique numbers: the smallest free one.
    for (const char* name : {"B001", "B003"}) {
        CItemBase* g = CreateFactoryBlock(24);
        g->SetName(name);
        model.m_BlockList.Add(g);
    }
    // B001 and B003 are taken, so the gap at 2 is filled rather than 4 being used.
    CItemBase* and2 = CreateFactoryBlock(24);
    ASSERT_TRUE(NameNewBlock(model, and2));
    EXPECT_EQ(and2->m_strName, "B002");
    delete and2;
    CItemBase* high = CreateFactoryBlock(14);
    ASSERT_TRUE(NameNewBlock(model, high));
    // Numbers are counted per prefix: B001 being taken does not move High past 001.
    EXPECT_EQ(high->m_strName, "High001");
    delete high;

    // Operands: the first free one, marked used; none left, no name.
    table.Use(OK_Q, 1);
    // The model has two outputs and Q 1 is in use, so this block takes the last one and the free
    // count drops to 0. The next block then gets false and keeps its empty name.
    CItemBase* q = CreateFactoryBlock(5);
    ASSERT_TRUE(NameNewBlock(model, q));
    EXPECT_EQ(q->m_strName, "Q02");
    EXPECT_TRUE(table.IsUsed(OK_Q, 2));
    EXPECT_EQ(table.m_nFree[OK_Q], 0);
    CItemBase* q3 = CreateFactoryBlock(5);
    EXPECT_FALSE(NameNewBlock(model, q3));
    EXPECT_EQ(q3->m_strName, "");
    delete q;
    delete q3;
    model.m_pOperands = nullptr;
}

} // namespace
