// Value of one hexadecimal digit character, shared by every field, screen and
// stored text that reads hexadecimal digits.
#pragma once

// '0'-'9' give 0-9, 'a'-'f' and 'A'-'F' give 10-15; every other character,
// bytes above 127 included, gives -1.
int HexDigitValue(char ch);
