// The two small hexadecimal text helpers used throughout the diagram editor.
#include "fbd/model/operandcode.h"

#include <gtest/gtest.h>

TEST(HexText, FormatHex2GivesAtLeastTwoUpperCaseDigits)
{
    const struct {
        int value;
        const char* text;
    } cases[] = {
        {0, "00"},     {1, "01"},        {10, "0A"},         {15, "0F"},  {16, "10"},
        {31, "1F"},    {255, "FF"},      {256, "100"},       {300, "12C"}, {0xABCDE, "ABCDE"},
        {-1, "FFFFFFFF"}, {0x7FFFFFFF, "7FFFFFFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatHex2(c.value), CString(c.text)) << c.value;
}

TEST(HexText, ParseHexTextReadsTheLeadingNumberAsStrtoulDoes)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"1F", 31},
        {"1f", 31},
        {"G1", 0},              // no digit at the start
        {"", 0},
        {"ff rest of text", 255},
        {"0A", 10},
        {"  \t7", 7},           // leading blanks skipped
        {"+1F", 31},
        {"-1", -1},             // the sign negates modulo 2^32
        {"-10", -16},
        {"0x1F", 31},           // "0x" accepted
        {"0X1f", 31},
        {"0x", 0},              // "0x" with no digit after it: just the zero
        {"0xG", 0},
        {"12345678", 0x12345678},
        {"FFFFFFFF", -1},
        {"100000000", -1},      // beyond 32 bits: all ones
        {"-100000000", -1},
        {"1F2", 0x1F2},         // longer than two digits: all of them
        {"I0A", 0},
        {"\xB0\xA1" "1", 0},    // a double-byte character is not a digit
    };
    for (const auto& c : cases) EXPECT_EQ(ParseHexText(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexText, FormatAndParseRoundTripOperandNumbers)
{
    for (int n = 0; n <= 0xFF; ++n) EXPECT_EQ(ParseHexText(FormatHex2(n)), n);
}
