/*
 * Turns characters and key codes into digit values and back by comparing ranges, keeping no state.
 * UpperHexDigitValue does the checking for HexDigitValue, which adds lower case, and for
 * HexCharToInt, which replaces its -1 by 0.
 */
#include "platform/core/hexdigit.h"
#include "platform/core/winconst.h"

#include <algorithm>

namespace {
constexpr int kFirstLetterValue = 10; // the value of 'A' (and 'a')
} // namespace

int HexDigitValue(char ch)
{
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + kFirstLetterValue;
    return UpperHexDigitValue(ch);
}

int UpperHexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + kFirstLetterValue;
    return -1;
}

int UncheckedHexDigitValue(unsigned char ch)
{
    // Non-digits give a number too: 'a' gives 42 and ':' gives 3.
    return ch >= '0' && ch <= '9' ? ch - '0' : ch - 'A' + kFirstLetterValue;
}

char HexDigitChar(unsigned v)
{
    return char(v < unsigned(kFirstLetterValue) ? '0' + v : 'A' + (v - unsigned(kFirstLetterValue)));
}

int HexCharToInt(char ch)
{
    // A result of 0 can mean '0' or a character that is no digit.
    return std::max(0, UpperHexDigitValue(ch));
}

// Expects key codes, not characters, since the number pad has codes of its own.
int HexKeyValue(unsigned key)
{
    if (key >= '0' && key <= '9')
        return int(key - '0');
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return int(key - VK_NUMPAD0);
    if (key >= 'A' && key <= 'F')
        return int(key - 'A') + kFirstLetterValue;
    return -1;
}

int CharToDigit36(char ch, bool lowerCase)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + kFirstLetterValue;
    if (lowerCase && ch >= 'a' && ch <= 'z')
        return ch - 'a' + kFirstLetterValue;
    return 0;
}
