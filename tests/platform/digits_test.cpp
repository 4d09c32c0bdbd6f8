// The one home of the small decoders both editors share: hexadecimal and
// base-36 digits of fields and keys, BCD bytes, little-endian words, leap
// years, clamping and the file name of a path.
#include "platform/core/bytecodec.h"
#include "platform/core/clamp.h"
#include "platform/core/hexdigit.h"
#include "platform/core/paths.h"
#include "platform/core/timeutil.h"
#include "platform/core/winconst.h"

#include <gtest/gtest.h>

namespace digitstest {

TEST(SharedDigits, HexFieldsReadUpperCaseDigitsAndTakeEverythingElseAsZero)
{
    // Lower case counts as zero here, unlike in many hex readers. The characters ':' and '@' lie
    // next to the digit and letter ranges and catch a bound that is off by one; 0xB0 is negative
    // where char is signed.
    const struct {
        char ch;
        int value;
    } cases[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 0}, {'f', 0},
                 {'G', 0}, {' ', 0}, {':', 0}, {'@', 0}, {char(0xB0), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HexCharToInt(c.ch), c.value) << int(static_cast<unsigned char>(c.ch));
}

TEST(SharedDigits, KeysGiveTheHexDigitTheyStandFor)
{
    // Unlike the field reader, this one returns -1 for a key that is no hex digit, so callers can
    // tell it from the digit 0. Digits of the main row and of the number pad give the same values.
    const struct {
        unsigned key;
        int value;
    } cases[] = {{'0', 0},         {'9', 9},    {VK_NUMPAD0, 0}, {VK_NUMPAD1, 1}, {VK_NUMPAD9, 9},
                 {'A', 10},        {'F', 15},   {'G', -1},       {'Z', -1},       {VK_ADD, -1},
                 {VK_SPACE, -1},   {VK_F1, -1}, {VK_RETURN, -1}, {unsigned(-1), -1}};
    for (const auto& c : cases)
        EXPECT_EQ(HexKeyValue(c.key), c.value) << c.key;
}

TEST(SharedDigits, BaseThirtySixDigitsWithAndWithoutLowerCase)
{
    // Letters go on from 10 for A to 35 for Z. Lower case is zero unless the second argument
    // allows it, and other characters are zero in both modes.
    const struct {
        char ch;
        int upperOnly, anyCase;
    } cases[] = {{'0', 0, 0},   {'9', 9, 9},   {'A', 10, 10}, {'F', 15, 15}, {'Z', 35, 35}, {'a', 0, 10},
                 {'z', 0, 35},  {' ', 0, 0},   {'#', 0, 0},   {'[', 0, 0},   {char(0xC1), 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(CharToDigit36(c.ch), c.upperOnly) << c.ch;
        EXPECT_EQ(CharToDigit36(c.ch, true), c.anyCase) << c.ch;
    }
}

TEST(SharedDigits, BcdBytesBothWays)
{
    // The decoder takes the low two nibbles as tens * 10 + ones and does not reject a nibble above
    // 9: 0x1A gives 1 * 10 + 10 = 20, and 0x123 loses its 1 and gives 23.
    const struct {
        int byte, value;
    } decoded[] = {{0x00, 0}, {0x09, 9}, {0x10, 10}, {0x59, 59}, {0x99, 99}, {0x1A, 20}, {0x123, 23}};
    for (const auto& c : decoded)
        EXPECT_EQ(BcdToInt(c.byte), c.value) << c.byte;
    // Encoding keeps the last two decimal digits, so 123 becomes 0x23 and 1000 becomes 0x00.
    const struct {
        int value, byte;
    } encoded[] = {{0, 0x00}, {7, 0x07}, {10, 0x10}, {57, 0x57}, {99, 0x99}, {123, 0x23}, {1000, 0x00}};
    for (const auto& c : encoded)
        EXPECT_EQ(ToBcd(c.value), c.byte) << c.value;
}

TEST(SharedDigits, LittleEndianWords)
{
    // FF and 80 have their top bit set, so a decoder that widened them as signed bytes would spoil
    // the upper part of the result.
    const BYTE bytes[] = {0x34, 0x12, 0xFF, 0x80};
    EXPECT_EQ(Le16(bytes), 0x1234);
    EXPECT_EQ(Le16(bytes + 2), 0x80FF);
    EXPECT_EQ(Le32(bytes), 0x80FF1234u);
}

TEST(SharedDigits, LeapYearsOfTheGregorianCalendar)
{
    // A century year is a leap year when 400 divides it: 2000, 2400 and 0 are, 1900 and 2100 are
    // not.
    const struct {
        int year;
        bool leap;
    } cases[] = {{2000, true}, {2024, true}, {2025, false}, {1900, false}, {2100, false}, {2400, true}, {0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
}

TEST(SharedDigits, ClampKeepsAValueWithinItsBounds)
{
    const struct {
        int v, lo, hi, kept;
    } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 0, 0, 0},
                 // Bounds the wrong way round: below lo gives lo, above hi gives hi.
                 {3, 5, 1, 5}, {7, 5, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Clamp(c.v, c.lo, c.hi), c.kept) << c.v << " in " << c.lo << ".." << c.hi;
}

TEST(SharedDigits, FileNameOfAPathWithEitherSeparator)
{
    // The name starts after the last separator of either kind, so "dir\\sub/mixed.vfb" is cut at
    // the slash. A path that ends in a separator has an empty name.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/home/user/plant.vfb", "plant.vfb"}, {"C:\\programs\\pump.vor", "pump.vor"},
                 {"dir\\sub/mixed.vfb", "mixed.vfb"},   {"bare.vfb", "bare.vfb"},
                 {"/ends/with/", ""},                    {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(vlm::FileNameOf(c.path), CString(c.name)) << c.path;
}

} // namespace digitstest
