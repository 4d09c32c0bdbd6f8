// The upkeep of the text screens' value fields after an edit of the ladder
// program: fields naming a timer, counter, real-time clock or analog
// comparator that the program no longer uses (or whose mode is 0) are
// blanked, and inline counter fields take the width of the counter's mode.
#pragma once
#include "ladder/model/ladderprogram.h"
#include "ladder/link/programcheck.h"

// Rewrites the bytes of the program's 31 text screens in place by the used
// blocks in `usage` (rebuilt from the coil cells by the caller). Every write
// stays inside the line of its field; a block number outside 1 to 31 counts
// as a block the program does not use.
void UpkeepTextScreenFields(CLadderProgram& program, const lad::BlockUsageTables& usage);
