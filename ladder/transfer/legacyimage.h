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
    IDX_LEGACY_LR = LCI_LEGACY_READ_ROWS,
    IDX_LEGACY_FRT = LCI_LEGACY_READ_T,
    IDX_LEGACY_FRC = LCI_LEGACY_READ_C,
    IDX_LEGACY_FRG = LCI_LEGACY_READ_G,
    IDX_LEGACY_FRR = LCI_LEGACY_READ_R,
    IDX_LEGACY_FRH = LCI_LEGACY_READ_H,
    IDX_LEGACY_AR = LCI_LEGACY_READ_ANALOG,
    IDX_LEGACY_FRP = LCI_LEGACY_READ_P,
    IDX_LEGACY_FRL = LCI_LEGACY_READ_L,
    IDX_LEGACY_LW = LCI_LEGACY_WRITE_ROWS,
    IDX_LEGACY_FWT = LCI_LEGACY_WRITE_T,
    IDX_LEGACY_FWC = LCI_LEGACY_WRITE_C,
    IDX_LEGACY_FWP = LCI_LEGACY_WRITE_P,
    IDX_LEGACY_FWG = LCI_LEGACY_WRITE_G,
    IDX_LEGACY_FWH = LCI_LEGACY_WRITE_H,
    IDX_LEGACY_UW = LCI_LEGACY_WRITE_GLYPH,
    IDX_LEGACY_FWR3 = LCI_LEGACY_WRITE_R_SHORT,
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
