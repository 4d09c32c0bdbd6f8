// The number text of a numbered function block. The dialogs show a block's
// number (timer, counter, clock, comparator, DR, AS, MD, PID, MX, AR, MU) as
// two upper-case hexadecimal digits and give it back as text.
#pragma once
#include "platform/core/platform.h"

// "%.2X" of the number.
CString BlockNumberText(int number);
// The text read back as upper-case hexadecimal: '0'..'9' count their digit
// value, every other character its character code minus 55 ('A' is 10).
int BlockNumberFromText(const CString& text);
