// The program check in front of a save, a write, run mode, online mode and
// panel mode: operand kinds the document's model lacks, function elements
// driven by more than one coil, and, before a write, element modes the
// connected relay's firmware cannot run. The checks only read the program.
#pragma once

#include "platform/core/cstring.h"

class CLadderProgram;

namespace lad {

// Per function-element kind, the element numbers the coil column uses
// (1 = used), indexed by the 0-based element number.
struct BlockUsageTables {
    BYTE T[31], C[31], R[31], G[31], H[31], AS[31], MD[31];
    BYTE PI[15], MX[15], AR[15], MU[15];
    BYTE L[8], P[2];
    BYTE DR[240];
    BYTE S;
};

// Resource texts of the checks.
enum {
    IDS_LAD_COIL_TWICE = 61518,    // %s: the coil text
    IDS_LAD_CHECK_CAPTION = 61519,
    IDS_LAD_MODEL_LACKS = 61626,   // %s: the operand kind
    IDS_LAD_MODE_FIRMWARE = 61629, // %c%d: letter and number
    IDS_LAD_MODE_NEWER = 61736,    // %s%d, mode %d
    IDS_LAD_TIMER_NAME = 61562,
    IDS_LAD_COUNTER_NAME = 61563,
    IDS_LAD_LIMIT_ELEMENT = 61670, // %s: the element beyond the small model's limits
    IDS_LAD_LIMIT_BLOCK = 61671,   // %s: the function block beyond them
};

void BuildBlockUsage(const CLadderProgram& program, BlockUsageTables& usage);

// 1 when the program passes; 0 with the text of the first broken rule.
int CheckProgram(const CLadderProgram& program, int modelCode, CString* message);

// The limits of a small model and of firmware 2.5 and older (the program
// image of four elements a row and 200 rows): 1 when the program keeps them.
// 0 with the text of the first problem in `message`, or with an empty
// message when the only problem is an element below row 200.
int CheckModelLimits(const CLadderProgram& program, const BlockUsageTables& usage, CString* message);

// The element modes against the connected relay: 1 when they fit; 0 with the
// message. `firmwareText` is the version as the relay's digits give it ("2.0").
int CheckFirmwareModes(const CLadderProgram& program, const BlockUsageTables& usage, bool linkOpen,
    float firmware, const CString& firmwareText, CString* message);

} // namespace lad
