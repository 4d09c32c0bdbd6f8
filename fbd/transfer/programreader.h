// What the program reader, its record decoders and the reader support share:
// the names decoded pins refer to during a read, the hex digit helpers of the
// records, and the texts the reader shows.
#pragma once
#include "platform/core/platform.h"

#include <deque>

// The names that decoded pins refer to during a read (unique, in the order
// they were first seen). Emptied when a read starts; the coil creation pass
// removes the names whose item exists.
extern std::deque<CString> g_referencedNames;

// One hex digit of a record: '0'..'9' 0..9, 'A'..'F' 10..15, any other
// character from ':' upwards 0; a character below '0' its code minus 48 in
// 8 bits.
BYTE HexNibbleValue(char c);
// Two hex digits at `p`, high digit first (HexCharToInt each).
int HexPairValue(const BYTE* p);

// A decimal number as the records hold it: an optional sign, then digits
// up to the first other character, reading bytes first..last only.
int DecimalField(const BYTE* r, int first, int last);

// A decoded input pin takes the name of its source, which the coil
// creation pass looks for.
class CPin;
void TakePinSource(CPin& pin, const CString& source);

// What every decoded block record ends with: its operand marked used, the
// item in the block list with its pins; READ_CREATED.
class CDiagramTransfer;
class CItemBase;
int KeepReadBlock(CDiagramTransfer& transfer, CItemBase* item, int operandKind, int number, const CString& name);

// A clock block's switching times as the records hold them (hours and
// minutes, HHMM), and its switching dates (year, month and day numbers).
class CRTC;
void TakeClockTimes(CRTC& clock, int on, int off);
void TakeClockDates(CRTC& clock, int onYear, int offYear, int onMonth, int onDay, int offMonth, int offDay);

// The coil groups of the records: group letter, the item's type code, the
// operand kind and the pin count. Null for a letter that names none.
struct CoilKind {
    char letter;
    int type;
    int kind;
    int pins;
};
const CoilKind* FindCoilKind(char letter);

// The zero-based number of an operand that the older firmware names by a
// letter and one character: "1" 0, "9" 8, "A" 9, "F" 14.
int LegacyNumberIndex(char c);

// The name of the analog input item that a source text names: the program
// image writes Ai01 as "A01". Other texts come back unchanged.
CString AnalogInputItemName(const CString& source);

// Resource texts of the reader (BlkRes, readprogram.vrc).
enum : UINT {
    IDS_READ_MODULE_DATA_ERROR = 62950, // "module data error!"
    IDS_READ_UNAVAILABLE = 62951,       // "Some element is unavailabe to this module!"
};
extern const char* const kModuleDataErrorText;
extern const char* const kUnavailableText;
