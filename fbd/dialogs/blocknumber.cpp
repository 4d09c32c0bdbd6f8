/*
 * Converts block numbers to hexadecimal text and back: 26 gives "1A", and "1A" gives 1 * 16 + 10 =
 * 26.
 */
#include "fbd/dialogs/blocknumber.h"
#include "platform/core/hexdigit.h"

CString BlockNumberText(int number)
{
    CString text;
    text.Format("%.2X", number);
    return text;
}

int BlockNumberFromText(const CString& text)
{
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        value = value * 16 + UncheckedHexDigitValue(c);
    }
    return value;
}
