// The text rules of a number field, without a window: what a field of a
// given range, digits, decimals and base takes while it is typed, which of
// its texts are whole values, the value of such a text and the text of a
// value. CNumberField (numberfield.h) types by these rules; tests and the
// fuzz targets call them directly.
#pragma once

#include "platform/core/platform.h"

#include <optional>

// What a number field takes. Values count in steps of the last decimal
// place: with two decimals, 10.00 is 1000.
struct NumberFormat {
    long Low = 0, High = 0; // the range, both ends included
    int Digits = 0;         // whole digits at most, and never fewer than the range's ends have
    int Decimals = 0;       // decimal places at most; a point is taken only when above 0
    bool Hex = false;       // hexadecimal digits, shown in capitals (no sign, no decimals)
    int Width = 0;          // whole digits a value is shown with, "0" in front (0: no padding)
    bool Plus = false;      // a "+" may lead a value, and a value not below 0 is shown with one

    // Whole numbers of low .. high, shown with `width` digits.
    static NumberFormat Whole(long low, long high, int width = 0);
    // Numbers of `decimals` places, low .. high in steps of the last place,
    // shown with `width` whole digits and every decimal place.
    static NumberFormat Fixed(long low, long high, int decimals, int width = 0);
    // Hexadecimal numbers of low .. high with `digits` digits, shown so.
    static NumberFormat Hexadecimal(long low, long high, int digits);

    // The whole digits the field takes at most.
    int WholeDigits() const;
    bool operator==(const NumberFormat&) const = default;
};

// Whether `text` is a value of the format's range, or can still become one
// by characters typed after it: the empty text, a lone "-" where the range
// goes below 0, "1" of 10.00, "10." of 10.00 are kept; "11" of 10.00, "00" of
// 1 .. 99 with two digits, a letter in a decimal field are not.
bool CanBecomeNumber(const NumberFormat& format, const CString& text);
// The value of a text that is a whole value of the range ("-", "", "." are
// not); nothing for any other text.
std::optional<long> NumberOfText(const NumberFormat& format, const CString& text);
// The text of a value as the field shows it.
CString NumberTextOf(const NumberFormat& format, long value);
// The range as a message names it: "-32768 and 32767", "0.00 and 10.00",
// "01 and 0F".
CString NumberRangeText(const NumberFormat& format);
// The message that refuses a half-typed text: "Please enter a number
// between %1 and %2." with the range.
CString NumberRangeMessage(const NumberFormat& format);

// One edit of a field's text: `text` with `start` .. `end` replaced by
// `typed` (hexadecimal letters brought to capitals), and the caret after
// it; nothing when the result is neither a value nor can become one, so the
// key is refused and the field stays as it was.
struct NumberEdit {
    CString Text;
    int Caret = 0;
};
std::optional<NumberEdit> EditNumberText(const NumberFormat& format, const CString& text, int start, int end,
                                         const CString& typed);
