// The program image of relays of firmware 2.5 and older, frame by frame:
// 200 rows of four elements in 50 rung groups, fifteen instances of the
// timers, counters, comparators, clocks and text screens, eight L blocks, one
// PWM record, the analog channels and forty user glyphs, in plain ASCII
// frames.
//
// Builders read the program in the current 4-element layout and write the
// whole frame into a buffer of at least 128 bytes; they return the command
// index the frame is exchanged with. Decoders read a reply the exchange
// routine accepted and write the compact layout of old programs (rows of
// twelve characters, operand numbers as characters), which
// ConvertLegacyProgram turns into the current layout afterwards.
#pragma once

#include "ladder/model/ladderprogram.h"
#include "ladder/transfer/programimage.h"

namespace lad {

// Command indices of the legacy image's frames.
enum LegacyImageIndex {
    IDX_LEGACY_LR = 102, IDX_LEGACY_FRT = 103, IDX_LEGACY_FRC = 104, IDX_LEGACY_FRG = 105, IDX_LEGACY_FRR = 106,
    IDX_LEGACY_FRH = 107, IDX_LEGACY_AR = 108, IDX_LEGACY_FRP = 109, IDX_LEGACY_FRL = 110, IDX_LEGACY_LW = 111,
    IDX_LEGACY_FWT = 112, IDX_LEGACY_FWC = 113, IDX_LEGACY_FWP = 114, IDX_LEGACY_FWG = 115, IDX_LEGACY_FWH = 116,
    IDX_LEGACY_UW = 127, IDX_LEGACY_FWR3 = 78,
};

enum {
    LEGACY_RUNG_GROUPS = 50,
    LEGACY_INSTANCES = 15, // timers, counters, comparators, clocks, text screens
    LEGACY_L_BLOCKS = 8,
    LEGACY_GLYPHS = 40,
    LEGACY_COMPACT_ROW = 12,
    LEGACY_COMPACT_BYTES = 2401, // the compact rows (200 of 12) and the one byte more the compact layout carries
};

// Rung groups 1 .. 50 of the 4-element rows (rows 0 .. 199).
int BuildLegacyRungFrame(const CLadderProgram& p, int group, BYTE* f);
int BuildLegacyRungRequest(int group, BYTE* f);
// Empties both grids for a read: the compact rows blank, and beyond them the
// empty rows of a new program, so nothing of the edited program survives and
// the converted rows 200 .. 299 are those of a program made new.
void ClearLegacyGrids(CLadderProgram& p);
void DecodeLegacyRungReply(CLadderProgram& p, int group, const BYTE* r);

// Puts the comparator, L and PWM records of a program reset to its defaults
// into the compact form, so that the conversion of a read gives the defaults
// back for the records the relay was not asked for (L blocks 9 to 15, the P
// table and the L blocks of a model without them).
void CompactDefaultRecords(CLadderProgram& p);

// What the image has no field for is no difference between a program and
// the relay's: the record bytes of instances 1 .. 15 that the image does not
// carry (and the low nibble of a comparator's or a counter's mode byte) are
// taken from `editor` into the converted `image` before a comparison.
void KeepUncarriedBytes(const CLadderProgram& editor, CLadderProgram& image);

// Records of the kinds the image carries (RK_T, RK_C, RK_G, RK_R, RK_H, RK_P
// with n = 1 for the whole P table, RK_L). A text screen travels twelve
// columns a line.
bool LegacyRecordAtDefault(const CLadderProgram& p, RecordKind k, int n);
int BuildLegacyRecordFrame(CLadderProgram& p, RecordKind k, int n, BYTE* f);
int BuildLegacyRecordRequest(RecordKind k, int n, BYTE* f);
void DecodeLegacyRecordReply(CLadderProgram& p, RecordKind k, int n, const BYTE* r);

// One line of a text screen as the relay shows it: twelve characters out,
// the inline fields shortened to what the relay knows. A zero byte of a
// plain line becomes a blank in `line` itself.
void LegacyScreenLine(BYTE* line, BYTE out[12]);

// Analog channels and user glyphs: the frames of the current image with the
// legacy image's command indices.
int BuildLegacyAnalogRequest(int channel, BYTE* f);
int BuildLegacyGlyphFrame(const CLadderProgram& p, int glyph, BYTE* f);

} // namespace lad
