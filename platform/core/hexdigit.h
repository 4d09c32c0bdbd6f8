// Hexadecimal and base-36 digits, shared by every field, screen, key, stored
// text and relay frame that reads or writes them.
#pragma once

// '0'-'9' give 0-9, 'a'-'f' and 'A'-'F' give 10-15; every other character,
// bytes above 127 included, gives -1.
int HexDigitValue(char ch);
// Upper case only: '0'-'9' give 0-9, 'A'-'F' give 10-15; every other
// character (lower-case digits included) gives -1.
int UpperHexDigitValue(char ch);
// Without a check, for bytes already checked to be upper-case digits (and the
// relay fields read as they come): '0'-'9' give 0-9, every other byte
// c - 'A' + 10.
int UncheckedHexDigitValue(unsigned char ch);
// The upper-case digit of `v`: '0'-'9' for 0-9, 'A'-'F' for 10-15; larger
// values go on past 'F' (v + 'A' - 10, kept to a byte), as the relay's
// counting letters do ('V' for 31).
char HexDigitChar(unsigned v);
// Upper case only, as UpperHexDigitValue, but every other character gives 0:
// for the relay's digit fields and the panel's texts, read as they come.
int HexCharToInt(char ch);
// The digit a key stands for: the keys '0'-'9' and the number pad's 0-9 give
// 0-9, the keys 'A'-'F' give 10-15, every other key -1.
int HexKeyValue(unsigned key);
// Base-36 digits: '0'-'9' give 0-9, 'A'-'Z' give 10-35, and 'a'-'z' give
// 10-35 as well where `lowerCase` says so; every other character gives 0.
int CharToDigit36(char ch, bool lowerCase = false);
