// The program check before a transfer: operand kinds the model lacks, coils
// that drive an element twice, the usage tables and the firmware's modes.
#include "ladder/model/ladderprogram.h"
#include "ladder/link/modelcheck.h"
#include "ladder/link/programcheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// A program in the 4-element layout whose coil column holds `coils` (four
// characters each: first letter or coil code, kind letter, two hex digits),
// one per row from the top.
struct Program : CLadderProgram {
    explicit Program(const std::vector<std::string>& coils) : CLadderProgram(CLadderProgramContext())
    {
        ResetForNewProgram();
        for (std::size_t row = 0; row < coils.size(); ++row)
            std::memcpy(LadderTextGrid + row * 16 + 12, coils[row].data(), 4);
    }
};

const int kAllFeatures = 0x3F;

} // namespace

TEST(LadProgramCheck, CoilsThatMayRepeatAndCoilsThatMayNot)
{
    const struct {
        std::vector<std::string> coils;
        bool passes;
        const char* coilText; // in the message when refused
    } cases[] = {
        {{"-Q01", "-Q01"}, true, nullptr},
        {{"-M05", "SM05", "RM05"}, true, nullptr},
        {{"-Y02", "-Y02", "-N03", "-N03"}, true, nullptr},
        {{"    ", "    "}, true, nullptr},
        {{"-T01", "-T01"}, false, " T01"},
        {{"-C1F", "RC1F"}, false, " C1F"},
        {{"AS01", "AS01"}, false, "AS01"},
        {{"AS01", "-S01"}, true, nullptr},
        {{"-T01", "-T02", "-C01", "-R01", "-G01", "-H01"}, true, nullptr},
        {{"MD03", "-Q01", "MD03"}, false, "MD03"},
        {{"DR10", "DR11"}, true, nullptr},
        // A "PT" pair drives two timers: a later coil of its second timer is
        // refused (comparing coil texts would let it pass).
        {{"PT01", "-T02"}, false, " T02"},
        {{"-T02", "PT01"}, false, "PT01"},
        {{"PT01", "-T03"}, true, nullptr},
    };
    for (const auto& c : cases) {
        Program p(c.coils);
        CString message;
        const int result = lad::CheckProgram(p, kAllFeatures, &message);
        EXPECT_EQ(result, c.passes ? 1 : 0) << c.coils[0] << " " << c.coils[1];
        if (!c.passes) {
            EXPECT_NE(message.Find(c.coilText), -1) << message.GetString();
        }
    }
}

TEST(LadProgramCheck, OperandKindsTheModelLacks)
{
    const struct {
        const char* name;
        int modelCode;
        bool usesP, usesL;
        std::vector<std::string> coils;
        const char* kind; // nullptr: passes
    } cases[] = {
        {"PWM used, model without PWM", 0x20, true, false, {"-T01", "-T01"}, "P"},
        {"PWM used, model with PWM", 0x24, true, false, {}, nullptr},
        {"L used, model without data link", 0x04, false, true, {"MU01"}, "L"},
        {"MU coil, model without data link", 0x04, false, false, {"-Q01", "MU01"}, "MU"},
        {"MU coil, model with data link", 0x24, false, false, {"MU01"}, nullptr},
        {"P first of all", 0x00, true, true, {"MU01"}, "P"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program p(c.coils);
        CString& q = p.OperandUsageStrings[US_Q];
        q = CString(' ', 9);
        if (c.usesP)
            q.SetAt(q.GetLength() - 1, '*');
        p.OperandUsageStrings[US_L] = c.usesL ? CString("   *    ") : CString(' ', 8);
        CString message;
        EXPECT_EQ(lad::CheckProgram(p, c.modelCode, &message), c.kind ? 0 : 1);
        if (c.kind) {
            EXPECT_NE(message.Find(c.kind), -1) << message.GetString();
        }
    }
}

TEST(LadProgramCheck, UsageTables)
{
    Program p({"PT04", "-C1F", "AR0F", "DRF0", "-S01", "-P02", "-L08", "MU01", "-Q01", "    ", "AS20"});
    lad::BlockUsageTables u;
    std::memset(&u, 0xAA, sizeof u);
    lad::BuildBlockUsage(p, u);
    EXPECT_EQ(u.T[3], 1);
    EXPECT_EQ(u.T[4], 1) << "PT marks the timer after its own";
    EXPECT_EQ(u.T[2], 0);
    EXPECT_EQ(u.C[30], 1);
    EXPECT_EQ(u.AR[14], 1);
    EXPECT_EQ(u.DR[239], 1);
    EXPECT_EQ(u.S, 1);
    EXPECT_EQ(u.P[1], 1);
    EXPECT_EQ(u.L[7], 1);
    EXPECT_EQ(u.MU[0], 1);
    EXPECT_EQ(u.AS[31 - 1], 0) << "AS20 is element 32: outside the table, nothing marked";
    int marked = 0;
    for (std::size_t i = 0; i < sizeof u; ++i)
        marked += reinterpret_cast<const BYTE*>(&u)[i];
    EXPECT_EQ(marked, 9) << "nothing else is marked, every entry was cleared";
}

TEST(LadProgramCheck, FirmwareModes)
{
    // Timer 3 and comparator 2 used, both in mode 0; AR 5 used in mode 2.
    Program p({"-T03", "-G02", "AR05"});
    p.Params.Record(PT_T, 3)[1] = 0x00;
    p.Params.Record(PT_G, 2)[1] = 0x00;
    p.Params.Record(PT_AR, 5)[1] = 0x20;
    lad::BlockUsageTables u;
    lad::BuildBlockUsage(p, u);
    const struct {
        const char* name;
        bool linkOpen;
        float firmware;
        const char* text;
        int result;
        const char* mentions;
    } cases[] = {
        // Numbers in order, the timer, comparator and clock switch of each:
        // comparator 2 comes before timer 3.
        {"link closed: mode 0 is refused", false, 3.5f, "3.5", 0, "G02"},
        {"firmware 2.0: mode 0 is refused", true, 3.5f, "2.0", 0, "G02"},
        {"firmware 3.21: AR in mode 2 needs newer", true, 3.21f, "3.2", 0, "AR05"},
        {"firmware 3.22: AR in mode 2 is fine", true, 3.22f, "3.2", 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString message;
        EXPECT_EQ(lad::CheckFirmwareModes(p, u, c.linkOpen, c.firmware, c.text, &message), c.result);
        if (c.mentions) {
            EXPECT_NE(message.Find(c.mentions), -1) << message.GetString();
        }
    }
    // The comparator in mode 1: the timer is reported next; both in mode 1 pass.
    p.Params.Record(PT_G, 2)[1] = 0x10;
    CString message;
    EXPECT_EQ(lad::CheckFirmwareModes(p, u, false, 3.5f, "3.5", &message), 0);
    EXPECT_NE(message.Find("T03"), -1) << message.GetString();
    p.Params.Record(PT_T, 3)[1] = 0x10;
    EXPECT_EQ(lad::CheckFirmwareModes(p, u, false, 3.5f, "3.5", &message), 1);
}

// The limits of small models and old firmware: the first problem's item text
// in the element or the block format (the fallback texts here, no resource
// library), and an element below row 200 refused without an item.
TEST(LadModelLimits, FirstProblemNamesItsItem)
{
    const struct {
        const char* name;
        void (*arrange)(Program&);
        const char* item; // null: passes; "": refused without an item
        bool block;
    } cases[] = {
        {"an empty program", [](Program&) {}, nullptr, false},
        {"contacts and coils within 0F", [](Program& p) { std::memcpy(p.LadderTextGrid, "T0F C0F M0F", 11); },
            nullptr, false},
        {"contact C10", [](Program& p) { std::memcpy(p.LadderTextGrid + 4, "C10", 3); }, "Counter > 0F", false},
        {"coil M10", [](Program& p) { std::memcpy(p.LadderTextGrid + 16 + 12, "-M10", 4); }, "M > 0F", false},
        {"contact N01", [](Program& p) { std::memcpy(p.LadderTextGrid + 8, "N01", 3); }, "N", false},
        {"clock coil R10", [](Program& p) { std::memcpy(p.LadderTextGrid + 12, " R10", 4); }, "RTC > 0F", false},
        {"AR coil (not a clock)", [](Program& p) { std::memcpy(p.LadderTextGrid + 12, "AR01", 4); }, "AR", false},
        {"PWM coil P02", [](Program& p) { std::memcpy(p.LadderTextGrid + 12, " P02", 4); }, "P > 01", false},
        {"shift register", [](Program& p) { std::memcpy(p.LadderTextGrid + 12, " S01", 4); }, "S", false},
        {"text screen 3 shows M12",
            [](Program& p) { std::memcpy(p.TextScreens[3] + 10, "\xF1M12", 4); }, "M12(H3)", false},
        {"text screen 15 shows M05 (M0 allowed)",
            [](Program& p) { std::memcpy(p.TextScreens[15], "\xF0M05", 4); }, nullptr, false},
        {"text screen 10 shows DR07",
            [](Program& p) { std::memcpy(p.TextScreens[10], "\xF2" "D07", 4); }, "DR07(HA)", false},
        {"an element in row 200", [](Program& p) { std::memcpy(p.LadderTextGrid + 200 * 16, "I01", 3); }, "", false},
        {"a vertical link in row 250", [](Program& p) { p.LadderLinkGrid[250 * 16 + 2] = 3; }, "", false},
        {"a timer in mode 8",
            [](Program& p) {
                std::memcpy(p.LadderTextGrid + 12, " T01", 4);
                p.Params.Record(PT_T, 1)[1] = 0x81;
            },
            "TIMER", true},
        {"an unused timer in mode 8", [](Program& p) { p.Params.Record(PT_T, 1)[1] = 0x81; }, nullptr, false},
        {"a counter in mode 9",
            [](Program& p) {
                std::memcpy(p.LadderTextGrid + 12, " C02", 4);
                p.Params.Record(PT_C, 2)[1] = 0x91;
            },
            "Counter", true},
        {"a comparator in mode 6",
            [](Program& p) {
                std::memcpy(p.LadderTextGrid + 12, " G01", 4);
                p.Params.Record(PT_G, 1)[1] = 0x62;
            },
            "G", true},
        {"a data link reading N",
            [](Program& p) {
                std::memcpy(p.LadderTextGrid + 12, " L01", 4);
                p.Params.Record(PT_L, 1)[2] = 'N';
            },
            "L", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program p({});
        c.arrange(p);
        lad::BlockUsageTables usage;
        lad::BuildBlockUsage(p, usage);
        CString message = "unchanged";
        const int result = lad::CheckModelLimits(p, usage, &message);
        if (!c.item) {
            EXPECT_EQ(result, 1);
            continue;
        }
        EXPECT_EQ(result, 0);
        if (!*c.item) {
            EXPECT_TRUE(message.IsEmpty()) << message.str();
            continue;
        }
        const std::string m = message.str();
        EXPECT_NE(m.find(c.item), std::string::npos) << m;
        EXPECT_EQ(m.find("function block") != std::string::npos, c.block) << m;
    }
}

namespace {

// The two models of a program written to a relay of another model: the
// program's RQ7-20KR-D (12 inputs, 8 outputs, 4 analog inputs, expansion
// X and Y, no data link) and the relay's RQ7-10KR-A (6 inputs, 4 outputs,
// no analog inputs, no expansion).
lad::ModelOperandCounts Counts(int inputs, int outputs, int analog, int expansion)
{
    lad::ModelOperandCounts m;
    m.Count[LK_I] = inputs;
    m.Count[LK_Q] = outputs;
    m.Count[LK_A] = m.Count[LK_V] = analog;
    m.Count[LK_AT] = m.Count[LK_AQ] = analog ? 4 : 0;
    m.Count[LK_X] = m.Count[LK_Y] = expansion;
    m.Count[LK_Z] = 4;
    m.Count[LK_M] = m.Count[LK_N] = 63;
    for (int k : {LK_T, LK_C, LK_R, LK_G, LK_H, LK_AS, LK_MD})
        m.Count[k] = 31;
    for (int k : {LK_PI, LK_AR})
        m.Count[k] = 30;
    m.Count[LK_MX] = 15;
    m.Count[LK_SHIFT] = 1;
    m.Count[LK_DR] = 240;
    return m;
}
const lad::ModelOperandCounts kTwentyInputs = Counts(12, 8, 4, 12);
const lad::ModelOperandCounts kTenInputs = Counts(6, 4, 0, 0);
// The kind codes of a comparator's compared value: an analog input, a timer.
constexpr BYTE kComparedA = 0xF3, kComparedT = 0xF4;

// Comparator n compares Ax with the constant 05.00 in `mode` (Ax: the kind
// code and number), with the constant reference 00.50.
void Comparator(CLadderProgram& p, int n, int mode, BYTE axKind, BYTE axNumber)
{
    BYTE* g = p.Params.Record(PT_G, n);
    g[REC_MODE] = BYTE(mode << 4);
    g[REC_G_INPUT_KIND] = axKind, g[REC_G_INPUT_NUMBER] = axNumber;
    g[REC_G_INPUT_KIND + 1] = 0x05, g[REC_G_INPUT_NUMBER + 1] = 0x00;
    g[REC_G_REFERENCE] = 0x00, g[REC_G_REFERENCE + 1] = 0x50, g[REC_G_REFERENCE_3] = 0;
}

} // namespace

// Every element of the rows and every operand the used elements' records
// name must be on the model; the first that is not is named with its row.
TEST(LadModelLack, ElementsAndOperandsTheModelLacksAreNamedWithTheirRow)
{
    const struct {
        const char* name;
        std::vector<std::string> rows; // 16 characters each
        std::function<void(CLadderProgram&)> records;
        const char* lack; // on the ten-input model; nullptr: nothing lacks
        int row;          // its row as the editor numbers it: the comment row on top counts
    } cases[] = {
        {"inputs and outputs both models have", {"I06-i01-----\x07Q04", "M3F-T1F-Z04-\xE2M01"}, nullptr, nullptr, 0},
        {"an input beyond six", {"I01-------------", "I07-------------"}, nullptr, "I07", 3},
        {"a negated one", {"i08---------\x07Q01"}, nullptr, "I08", 2},
        {"an output beyond four as a coil", {"I01---------\x07Q01", "I02---------PQ05"}, nullptr, "Q05", 3},
        {"an output beyond four as a contact", {"q07---------\x07M01"}, nullptr, "Q07", 2},
        {"an expansion input", {"X01---------\x07M01"}, nullptr, "X01", 2},
        {"a comparator on an analog input",
         {"I01---------\x07G01"},
         [](CLadderProgram& p) { Comparator(p, 1, 1, kComparedA, 1); },
         "G01 (A01)",
         2},
        {"a comparator in mode 0 compares nothing",
         {"I01---------\x07G01"},
         [](CLadderProgram& p) { Comparator(p, 1, 0, kComparedA, 1); },
         nullptr,
         0},
        // Channels A05 to A08 are not the terminals' (the comparators of
        // models without analog inputs compare A05 and A06 from the start).
        {"a comparator on a channel beyond the terminals",
         {"I01---------\x07G01"},
         [](CLadderProgram& p) { Comparator(p, 1, 1, kComparedA, 5); },
         nullptr,
         0},
        {"a comparator on a timer",
         {"I01---------\x07G02"},
         [](CLadderProgram& p) { Comparator(p, 2, 4, kComparedT, 1); },
         nullptr,
         0},
        {"a timer whose set value is an analog input",
         {"I01---------\x07T03"},
         [](CLadderProgram& p) { p.Params.Record(PT_T, 3)[REC_T_PRESET] = 0xA2; },
         "T03 (A02)",
         2},
        {"a counter counting an input beyond six",
         {"I01---------\x07"
          "C01"},
         [](CLadderProgram& p) {
             BYTE* c = p.Params.Record(PT_C, 1);
             c[REC_MODE] = 0x10;
             c[REC_C_INPUT2_LETTER] = 'I', c[REC_C_INPUT2_NUMBER] = 9;
         },
         "C01 (I09)",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program p({});
        // A comment row on top: rows are counted as the editor shows them.
        p.RowFlagTable[0] = 1;
        ++p.DisplayedRows;
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            std::memcpy(p.LadderTextGrid + r * 16, c.rows[r].data(), 16);
        if (c.records)
            c.records(p);
        lad::ModelLack lack;
        EXPECT_TRUE(lad::FindModelLack(p, kTwentyInputs, &lack)) << lack.Element.GetString();
        EXPECT_EQ(lad::FindModelLack(p, kTenInputs, &lack), c.lack == nullptr);
        if (c.lack) {
            EXPECT_EQ(lack.Element, c.lack);
            EXPECT_EQ(lack.Row + 1, c.row);
        }
    }
}
