#include "hexdigit.h"

// The diagram model still carries its own copy of this function; the two are
// the same, and the weak definition lets a program link both libraries until
// that copy is gone.
__attribute__((weak)) int HexDigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}
