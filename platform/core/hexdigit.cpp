#include "platform/core/hexdigit.h"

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
    return ch >= '0' && ch <= '9' ? ch - '0' : ch - 'A' + kFirstLetterValue;
}

char HexDigitChar(unsigned v)
{
    return char(v < unsigned(kFirstLetterValue) ? '0' + v : 'A' + (v - unsigned(kFirstLetterValue)));
}
