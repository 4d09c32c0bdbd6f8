// Numbers as bytes hold them: little-endian words of files and resources, and
// the two-digit BCD bytes of the relay's records.
#pragma once
#include "platform/core/vlmtypes.h"

// The 16-bit and 32-bit little-endian words at `p`.
WORD Le16(const BYTE* p);
DWORD Le32(const BYTE* p);

// A BCD byte (the low eight bits of `v`) as its number: high nibble tens, low
// nibble units. Nibbles above 9 are taken as they stand (0x1A gives 20).
int BcdToInt(int v);
// The last two decimal digits of `v` as a BCD byte (123 gives 0x23).
BYTE ToBcd(int v);
