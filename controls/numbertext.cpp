/*
 * Decides which texts a number field may hold and converts between text and value, all in whole
 * steps of the last decimal place, so no rounding occurs. A text first goes through Split, which
 * checks its form and collects sign and digits. Reaches then asks whether further typing can still
 * land in the range, while NumberOfText demands a value now. EditNumberText builds the text an
 * edit would produce and puts it to the same test. The functions keep no state; the format comes
 * in with each call.
 */
#include "controls/numbertext.h"

#include <algorithm>

namespace {

constexpr long kDecimalBase = 10, kHexBase = 16;
constexpr char kMinus = '-', kPlus = '+', kPoint = '.';

long Base(const NumberFormat& f)
{
    return f.Hex ? kHexBase : kDecimalBase;
}

// An exponent of 0 gives 1, so a format without decimals has a scale of 1.
long Power(long base, int exponent)
{
    long p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= base;
    return p;
}

// The sign is not counted, and 0 has one digit: -32768 gives 5.
int DigitCount(long value, long base)
{
    int n = 1;
    for (value = value < 0 ? -value : value; value >= base; value /= base)
        ++n;
    return n;
}

// The value of one digit character, -1 for any other.
int DigitOf(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + int(kDecimalBase);
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + int(kDecimalBase);
    return -1;
}

// A text taken apart: sign, whole digits, whether a point follows, decimal
// digits. False when the text is not of the form [-]digits[.digits] within
// the format's digits and decimals.
struct Parts {
    // The digit counts are needed beside the values: "1.5" and "1.05" both have Fraction 5 and
    // differ only in FractionDigits.
    bool Negative = false;
    long Whole = 0, Fraction = 0;
    int WholeDigits = 0, FractionDigits = 0;
    bool Point = false;
};

// Adds to `p`, so it must be given fresh, and after false it may be half filled. The empty text, a
// lone sign and a lone point can pass with no digits; what they mean is left to the callers.
bool Split(const NumberFormat& f, const CString& text, Parts& p)
{
    int i = 0;
    const int n = text.GetLength();
    if (n > 0 && text[0] == kMinus) {
        if (f.Low >= 0 || f.Hex)
            return false;
        p.Negative = true;
        i = 1;
    } else if (n > 0 && text[0] == kPlus && f.Plus) {
        i = 1;
    }
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == kPoint) {
            if (p.Point || f.Decimals <= 0 || f.Hex)
                return false;
            p.Point = true;
            continue;
        }
        const int d = DigitOf(c, f.Hex);
        if (d < 0)
            return false;
        if (p.Point) {
            // The count is checked before the digit is added, so the numbers never grow past the
            // format's digits.
            if (++p.FractionDigits > f.Decimals)
                return false;
            p.Fraction = p.Fraction * kDecimalBase + d;
        } else {
            if (++p.WholeDigits > f.WholeDigits())
                return false;
            p.Whole = p.Whole * Base(f) + d;
        }
    }
    return true;
}

// The lowest and highest magnitude (in steps of the last decimal place) the
// digits typed so far can still reach by digits typed after them.
bool Reaches(const NumberFormat& f, const Parts& p, long low, long high)
{
    const long scale = Power(kDecimalBase, f.Decimals);
    // For a negative text the span of magnitudes is mirrored: "-1" with one more digit covers 10
    // to 19, hence -19 to -10, which meets a range starting at -15.
    auto meets = [&](long from, long to) {
        if (p.Negative) {
            const long a = -to, b = -from;
            return b >= low && a <= high;
        }
        return to >= low && from <= high;
    };
    if (p.Point) {
        // After a point only the missing decimals are open. In 0.00 to 10.00, "10." spans 1000 to
        // 1099 and is kept, while "10.5" spans 1050 to 1059 and is refused.
        const long step = Power(kDecimalBase, f.Decimals - p.FractionDigits);
        const long from = p.Whole * scale + p.Fraction * step;
        return meets(from, from + step - 1);
    }
    // k more whole digits, then any decimals.
    for (int k = 0; p.WholeDigits + k <= f.WholeDigits(); ++k) {
        const long span = Power(Base(f), k);
        const long from = p.Whole * span * scale;
        const long to = (p.Whole + 1) * span * scale - 1;
        if (meets(from, to))
            return true;
    }
    return false;
}

} // namespace

NumberFormat NumberFormat::Whole(long low, long high, int width)
{
    NumberFormat f;
    f.Low = low;
    f.High = high;
    f.Width = width;
    // The shown width also permits that many digits, so padding zeros can be typed; width 0 leaves
    // the limit to the range.
    f.Digits = std::max(width, 0);
    return f;
}

NumberFormat NumberFormat::Fixed(long low, long high, int decimals, int width)
{
    NumberFormat f = Whole(low, high, width);
    f.Decimals = decimals;
    return f;
}

NumberFormat NumberFormat::Hexadecimal(long low, long high, int digits)
{
    NumberFormat f = Whole(low, high, digits);
    f.Hex = true;
    return f;
}

int NumberFormat::WholeDigits() const
{
    // Never fewer than the range's ends are written with, so both ends can be typed.
    const long scale = Power(kDecimalBase, Decimals);
    // The ends are in steps, so the scale is divided out first: 1000 with two decimals is 10, two
    // whole digits.
    return std::max({Digits, DigitCount(Low / scale, Base(*this)), DigitCount(High / scale, Base(*this))});
}

bool CanBecomeNumber(const NumberFormat& format, const CString& text)
{
    Parts p;
    // Reaches relies on the digit limits Split has checked, so the order matters.
    return Split(format, text, p) && Reaches(format, p, format.Low, format.High);
}

std::optional<long> NumberOfText(const NumberFormat& format, const CString& text)
{
    Parts p;
    // One digit on either side of the point is enough: with two decimals, "5." is 500 and ".5" is
    // 50.
    if (!Split(format, text, p) || p.WholeDigits + p.FractionDigits == 0)
        return std::nullopt;
    const long scale = Power(kDecimalBase, format.Decimals);
    // Untyped decimals count as zeros: "2.5" with two decimals is 200 + 5 * 10 = 250.
    long value = p.Whole * scale + p.Fraction * Power(kDecimalBase, format.Decimals - p.FractionDigits);
    if (p.Negative)
        value = -value;
    if (value < format.Low || value > format.High)
        return std::nullopt;
    return value;
}

CString NumberTextOf(const NumberFormat& format, long value)
{
    const long scale = Power(kDecimalBase, format.Decimals);
    // The sign is set aside and put in front at the end, because -5 / 10 is 0 and "-0.5" would
    // lose its minus. It also keeps the sign outside the padding.
    const long magnitude = value < 0 ? -value : value;
    CString text;
    if (format.Hex)
        text.Format("%0*lX", std::max(format.Width, 1), magnitude);
    else
        text.Format("%0*ld", std::max(format.Width, 1), magnitude / scale);
    if (format.Decimals > 0) {
        CString fraction;
        // The remainder needs its leading zeros: 1005 with two decimals is "10.05", not "10.5".
        fraction.Format(".%0*ld", format.Decimals, magnitude % scale);
        text += fraction;
    }
    if (value < 0)
        return CString(kMinus) + text;
    return format.Plus ? CString(kPlus) + text : text;
}

CString NumberRangeText(const NumberFormat& format)
{
    return NumberTextOf(format, format.Low) + " and " + NumberTextOf(format, format.High);
}

CString NumberRangeMessage(const NumberFormat& format)
{
    return "Please enter a number between " + NumberRangeText(format) + ".";
}

std::optional<NumberEdit> EditNumberText(const NumberFormat& format, const CString& text, int start, int end,
                                         const CString& typed)
{
    const int length = text.GetLength();
    // Start is clamped before end, so positions outside the text are brought in and an end before
    // start becomes an empty selection.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    CString inserted = typed;
    if (format.Hex)
        inserted.MakeUpper();
    NumberEdit edit;
    edit.Text = text.Left(start) + inserted + text.Mid(end);
    edit.Caret = start + inserted.GetLength();
    // Deletions, with nothing typed, meet the same check: taking the 1 out of "10" in a range of
    // 10 to 99 leaves "0", which is refused.
    if (!CanBecomeNumber(format, edit.Text))
        return std::nullopt;
    return edit;
}
