// Model identification: relay model codes to model-list positions by
// edition, and the feature-bit comparison of relay and program.
#include "ladder/link/modelident.h"

#include <gtest/gtest.h>

TEST(LadModelIdent, KavCodesGiveTheirPositions)
{
    // The KAV edition's codes in list order; an unlisted code gives position 0.
    const int kav[] = {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x18, 0x10, 0x50, 0x14,
        0x1A, 0x12, 0x16, 0x30, 0x34, 0x42, 0x52, 0x70, 0x48, 0x58};
    for (int position = 0; position < int(std::size(kav)); ++position)
        EXPECT_EQ(lad::RelayModelPosition("KAV", kav[position], 7), position) << std::hex << kav[position];
    for (int unlisted : {0x99, 0x01, 0x4A, 0xFF})
        EXPECT_EQ(lad::RelayModelPosition("KAV", unlisted, 7), 0) << std::hex << unlisted;
}

TEST(LadModelIdent, OtherEditions)
{
    const struct {
        const char* edition;
        int code;
        int previous;
        int position;
    } cases[] = {
        {"NILB", 0x99, 5, 5},      // unlisted: unchanged
        {"NILB", 0x34, 5, 20},
        {"Holvant", 0x50, 0, 21},  // two codes share position 21
        {"Holvant", 0x70, 0, 21},
        {"Holvant", 0x48, 0, 22},
        {"MORAQV", 0x10, 3, 1},
        {"MORAQV", 0x08, 3, -2},   // refused
        {"QUIBELZ", 0x30, 0, 8},
        {"QUIBELZ", 0x02, 0, 9},
        {"ZAF", 0x70, 0, 30},      // one table with MORA
        {"PERUND", 0x50, 4, 8},    // one table with TVN
        {"PERUND", 0x99, 4, 0},
        {"kav", 0x40, 6, 6},       // compared exactly: no table
    };
    for (const auto& c : cases)
        EXPECT_EQ(lad::RelayModelPosition(c.edition, c.code, c.previous), c.position)
            << c.edition << " " << std::hex << c.code;
}

TEST(LadModelIdent, FeatureBits)
{
    const struct {
        int relay, document, result;
    } cases[] = {
        {0x01, 0x00, 1},  // the relay has 0x01, the program's model not
        {0x00, 0x04, 1},  // the program's model has 0x04, the relay not
        {0x08, 0x00, 1},
        {0x00, 0x10, 1},
        {0x00, 0x20, 1},
        {0x14, 0x00, -1}, // 0x04 and 0x10 only in the relay's code fit
        {0x3D, 0x3D, -1},
        {0x108, 0x08, -1}, // only the low byte of the relay's code counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(lad::CompareModelFeatures(c.relay, c.document), c.result) << std::hex << c.relay << " " << c.document;
}
