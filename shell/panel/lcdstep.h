// The step of a value under the LCD cursor, the same in both front panels.
#pragma once

// One up or down inside low..high, wrapping at the ends: past the top is the
// bottom and below the bottom the top. A value outside the range (a damaged
// setting) steps onto the end it moves from, so a step always lands in range.
inline int LcdStepWrapped(int value, bool up, int low, int high)
{
    if (up)
        return value >= high || value < low ? low : value + 1;
    return value <= low || value > high ? high : value - 1;
}
