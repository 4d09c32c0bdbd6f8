/*
 * Maps a relay's one-byte model code to a position in an edition's model list and tells whether a
 * program written for one model fits another. Each edition has its codes in a text that Lookup
 * scans from the start. RelayModelPosition picks the edition by exact word and settles what an
 * unlisted code gives. CompareModelFeatures needs no table, as it works on the feature bits of the
 * two codes.
 */
#include "ladder/link/modelident.h"
#include "platform/core/hexdigit.h"
#include "shell/modelcode.h"

#include <cstring>

namespace lad {

namespace {

// What an unlisted code gives: KEEP the caller's previous position, ZERO position 0, REFUSE -2.
enum Unlisted { KEEP, ZERO, REFUSE };

struct EditionCodes {
    const char* words[2]; // editions sharing the table
    Unlisted unlisted;
    const char* codes; // hexadecimal codes in list order, "code:position" where a position repeats
};

// Code to position, by list order; Holvant gives position 21 to two codes.
const EditionCodes kEditions[] = {
    {{"NILB", nullptr}, KEEP, "08 00 04 0A 02 06 0B 03 07 18 10 50 14 1A 12 16 1B 13 17 30 34"},
    {{"KAV", nullptr}, ZERO, "08 00 40 04 0A 02 06 18 10 50 14 1A 12 16 30 34 42 52 70 48 58"},
    {{"OVK", nullptr}, KEEP, "08 00 04 18 10 14 48 58"},
    {{"MORAQV", nullptr}, REFUSE, "00 10"},
    {{"MORA", "ZAF"}, KEEP,
        "08 00 40 04 0A 02 06 0B 03 07 18 10 50 14 1A 12 16 1B 13 17 30 34 42 43 52 53 48 4A 58 5A 70"},
    {{"QXV", nullptr}, ZERO, "08 00 04 18 10 14 30 34"},
    {{"TVN", "PERUND"}, ZERO, "08 00 04 18 10 14 48 58 50"},
    {{"Holvant", nullptr}, KEEP, "08 0A 0B 00 02 03 04 06 07 40 18 1A 1B 10 12 13 14 16 17 30 34 50 70:21 48:22"},
    {{"QUIBELZ", nullptr}, KEEP, "08 18 0A 1A 00 04 10 14 30 02 12"},
};

// Unchecked; a character below '0' reads as its distance from '0'.
int HexValue(char c) { return c < '0' ? c - '0' : UncheckedHexDigitValue(BYTE(c)); }

// Looks `code` up in a table text; -1 when not listed.
int Lookup(const char* codes, int code)
{
    int position = 0;
    for (const char* p = codes; *p;) {
        const int value = HexValue(p[0]) * 16 + HexValue(p[1]);
        p += 2;
        int at = position;
        if (*p == ':') {
            at = 0;
            for (++p; *p >= '0' && *p <= '9'; ++p)
                at = at * 10 + (*p - '0');
        }
        if (value == code)
            return at;
        // Counting resumes after an explicit position: in Holvant's list 50 counts to 21, "70:21"
        // repeats it, and the next code would count to 22.
        position = at + 1;
        while (*p == ' ')
            ++p;
    }
    return -1;
}

} // namespace

int RelayModelPosition(const CString& editionWord, int code, int previous)
{
    for (const EditionCodes& e : kEditions) {
        if (editionWord != e.words[0] && !(e.words[1] && editionWord == e.words[1]))
            continue;
        const int position = Lookup(e.codes, code & 0xFF);
        if (position >= 0)
            return position;
        return e.unlisted == ZERO ? 0 : e.unlisted == REFUSE ? -2 : previous;
    }
    return previous;
}

int CompareModelFeatures(int relayCode, int documentCode)
{
    // The test runs one way per bit: a restriction of the relay must be shared by the program, a
    // feature used by the program must be present in the relay. Extra features of the relay do no
    // harm.
    const int d = relayCode & 0xFF, m = documentCode;
    if ((d & MODEL_RELAY_LIMIT) && !(m & MODEL_RELAY_LIMIT))
        return 1;
    if ((m & MODEL_PWM) && !(d & MODEL_PWM))
        return 1;
    if ((d & MODEL_NO_ANALOG) && !(m & MODEL_NO_ANALOG))
        return 1;
    if ((m & MODEL_WIDE) && !(d & MODEL_WIDE))
        return 1;
    if ((m & MODEL_DATA_LINK) && !(d & MODEL_DATA_LINK))
        return 1;
    return -1;
}

} // namespace lad
