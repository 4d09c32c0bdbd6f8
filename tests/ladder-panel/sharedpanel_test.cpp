// The panel routines both editors run as one: the relay's character map
// with each editor's glyph ids, and the clock pages' field steps and
// calendar.
#include "shell/panel/lcdcalendar.h"
#include "shell/panel/lcdcharmap.h"
#include "shell/panel/lcdstep.h"

#include <gtest/gtest.h>

namespace {

TEST(SharedCharMap, EachEditorsIdsForTheSecondAlphabet)
{
    struct Case {
        const LcdCharMapIds* ids;
        bool upper, variant;
        int g161, g179, g216, g241;
    } cases[] = {
        {&kFbdCharMapIds, false, false, 414, 432, 469, 860},
        {&kFbdCharMapIds, true, false, 1413, 1431, 1468, 860},
        {&kFbdCharMapIds, true, true, 1413, 1469, 1506, 860},
        {&kLadderCharMapIds, false, false, 414, 432, 469, 937},
        {&kLadderCharMapIds, true, false, 646, 664, 701, 937},
        {&kLadderCharMapIds, true, true, 646, 702, 739, 937},
    };
    for (const Case& c : cases) {
        int map[256];
        BuildLcdCharMapTable(map, c.upper, c.variant, *c.ids);
        EXPECT_EQ(map[161], c.g161);
        EXPECT_EQ(map[179], c.g179);
        EXPECT_EQ(map[216], c.g216);
        EXPECT_EQ(map[241], c.g241);
        // What both editors share.
        EXPECT_EQ(map[65], 312);
        EXPECT_EQ(map[15], 279);
        EXPECT_EQ(map[248], 800);
    }
}

TEST(SharedCalendar, ClockFieldsWrapAndTheDayStaysInItsMonth)
{
    int digits[64] = {};
    int month = 1, day = 31, hour = 23, minute = 59, weekday = 0;
    auto entry = [&] { return LcdClockEntry{digits, month, day, hour, minute, weekday}; };
    digits[20] = 2, digits[21] = 4; // 2024, a leap year
    LcdStepClockField(entry(), 24, 1); // January 31 -> February: the 29th
    EXPECT_EQ(month, 2);
    EXPECT_EQ(day, 29);
    EXPECT_EQ(weekday, 4) << "2024-02-29 was a Thursday";
    LcdStepClockField(entry(), 21, 1); // 2025: no 29th
    EXPECT_EQ(day, 28);
    LcdStepClockField(entry(), 40, 1);
    EXPECT_EQ(hour, 0);
    LcdStepClockField(entry(), 43, 1);
    EXPECT_EQ(minute, 0);
    LcdStepClockField(entry(), 27, 1); // 28 is February 2025's last day
    EXPECT_EQ(day, 1);
    LcdStepClockField(entry(), 24, 0);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(LcdClampDayToMonth(26, 4, 31), 30);
    EXPECT_EQ(LcdClampDayToMonth(0, 2, 30), 29);
    // Daylight saving: the hour wraps within 0-23, the week within 0-5.
    digits[30] = 2, digits[31] = 3;
    LcdStepSummerTimeField(digits, 31, 1);
    EXPECT_EQ(10 * digits[30] + digits[31], 0);
    digits[46] = 0, digits[47] = 0;
    LcdStepSummerTimeField(digits, 47, 0);
    EXPECT_EQ(digits[47], 5);
}

// A step wraps at both ends, and a value out of its range (a damaged
// setting) lands in range whichever way it steps.
TEST(SharedStep, ValuesWrapAtTheEndsAndOutOfRangeValuesLandInRange)
{
    const struct {
        int value;
        bool up;
        int expected;
    } cases[] = {
        {3, true, 4},  {3, false, 2},  // inside 1..12
        {12, true, 1}, {1, false, 12}, // the ends wrap
        {-7, true, 1}, {-7, false, 12}, {40, true, 1}, {40, false, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LcdStepWrapped(c.value, c.up, 1, 12), c.expected) << c.value << (c.up ? " up" : " down");
}

} // namespace
