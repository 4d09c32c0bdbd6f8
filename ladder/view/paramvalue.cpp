// The text of a three-byte function-block parameter value: a constant with a
// fixed number of digits, or the name of the operand the value is taken
// from. The boxes, printing and the front-panel screens share it.
#include "ladder/view/rq7ladderview.h"

namespace {

CString Constant(int n, int digits)
{
    switch (digits) {
    case 4: return Fmt("%.4d", n);
    case 5: return Fmt("%.5d", n);
    case 6: return Fmt("%.6d", n);
    default: return CString();
    }
}

CString Encoding1(const BYTE* v, int digits)
{
    const int b0 = v[0], b1 = v[1], b2 = v[2];
    if (b0 <= 0x9F) {
        // Two decimal digits per byte: 0x12 0x34 gives 1234 for a four-digit field, which ignores
        // the third byte.
        const int n = digits == 4 ? BcdToInt(b0) * 100 + BcdToInt(b1)
                                  : BcdToInt(b0) * 10000 + BcdToInt(b1) * 100 + BcdToInt(b2);
        return Constant(n, digits);
    }
    // The second byte picks the kind and the third is its number in hex: A0 03 2A gives "DR2A". An
    // index outside 1 to 8 gives an empty text.
    if (b0 == 0xA0) {
        static const char* const kRegisters[] = {nullptr, "AT", "AQ", "DR", "AS", "MD", "PI", "MX", "AR"};
        if (b1 >= 1 && b1 <= 8)
            return Fmt("%s%.2X", kRegisters[b1], b2);
        return CString();
    }
    const int low = b0 & 0x0F;
    if (b0 <= 0xB0)
        return Fmt("A%.2X", low);
    if (b0 <= 0xC0)
        return Fmt("T%.2X", low);
    if (b0 <= 0xD0)
        return Fmt("C%.2X", low);
    if (b0 <= 0xDF)
        return Fmt("V%.2X", low);
    // The leading 1 is part of the format, so 0xE2 gives "T12", while 0xB2 gives "T02" above.
    if (b0 <= 0xEF)
        return Fmt("T1%X", low);
    return Fmt("C1%X", low);
}

// Encoding 1 fits its text to the field's width.
CString FitWidth(CString text, int digits)
{
    // "T05" becomes " T05" here and " T05  " in a six-digit field. An empty text turns into zeros,
    // but a five-digit field leaves it empty.
    if (digits == 4) {
        if (text.GetLength() >= 4)
            return text;
        if (text.IsEmpty())
            return "0000";
        if (text[0] != ' ')
            text = " " + text;
        while (text.GetLength() < 4)
            text += ' ';
        return text;
    }
    if (digits == 6) {
        if (text.GetLength() >= 6)
            return text;
        if (text.IsEmpty())
            return "000000";
        if (text.GetLength() == 3)
            text = " " + text;
        while (text.GetLength() < 6)
            text += ' ';
        return text;
    }
    return text;
}

CString Encoding2(const BYTE* v, int digits)
{
    // The high nibble tells what the value is: 0 a positive constant, 1 a negative one, 2 to 13 an
    // operand. The low nibble is the constant's leading digit, so 0x13 0x27 0x67 with five digits
    // gives "-32767"; the sign comes on top of the digit count.
    const int h = v[0] >> 4, d = v[0] & 0x0F;
    if (h == 0 || h == 1) {
        const int n = digits == 4 ? d * 100 + BcdToInt(v[1]) : d * 10000 + BcdToInt(v[1]) * 100 + BcdToInt(v[2]);
        return Constant(h == 1 ? -n : n, digits);
    }
    // An operand's number is the second byte in hex; the low nibble and the third byte play no
    // part.
    if (h >= 2 && h <= 13)
        return Fmt("%s%.2X", OperandKindName(h).GetString(), v[1]);
    return CString();
}

} // namespace

CString CRQ7LADDERView::FormatParamValue(const BYTE* value, int digits, int encoding)
{
    if (!value)
        return CString();
    if (encoding == 1) {
        CString text = Encoding1(value, digits);
        if (digits != 4 && digits != 5 && digits != 6)
            return text; // no fitting (a constant is empty)
        return FitWidth(text, digits);
    }
    if (encoding == 2)
        return Encoding2(value, digits);
    return CString();
}

CString FiveCharRule(const CString& text)
{
    // Puts an unsigned "12345" in line with a signed "-12345".
    return text.GetLength() == 5 ? " " + text : text;
}
