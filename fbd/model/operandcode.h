// Small text helpers of the diagram editor: hexadecimal digits and operand
// codes of the relay's program image.
#pragma once
#include "platform/core/hexdigit.h"
#include "platform/core/platform.h"

enum OperandCodeKind {
    OCK_CONSTANT = 0,
    OCK_V = 2,
    OCK_AI = 3,
    OCK_AT = 4,
    OCK_AQ = 5,
    OCK_BLOCK = 6,
};


// Decodes an operand code ("1A05", "1AT03", "1B012", ...): returns its kind
// and stores the number that follows into *pNumber. A code that does not
// begin with "1" gives 0 and leaves *pNumber alone. Reads at most five
// characters and never past the end of the text.
int ParseOperandCode(const char* code, int* pNumber);

// One hexadecimal digit: '0'..'9', 'A' + (v - 10) from 10 on; a negative
// value comes back as its low byte.
char NibbleToHexChar(int v);

// n as two upper-case hexadecimal digits ("%.2X").
CString FormatHex2(int n);
// The text's leading hexadecimal number, read as strtoul does in base 16
// (blanks skipped, optional sign and "0x", stops at the first other
// character, 0 when there is none; 32-bit result).
int ParseHexText(const CString& text);
