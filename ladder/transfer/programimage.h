// The ladder program image of relays above firmware 2.5, frame by frame: the
// builder of every write frame and request, and the decoder of every reply,
// each working on the program model. The writer and the reader put them in
// order; the compare command uses the same decoders on a temporary image.
//
// Builders write the whole frame (head, letters, payload, checksum, ETX) into
// a buffer of at least 128 bytes and return the command index it is exchanged
// with. Decoders read fixed offsets of a reply the exchange routine accepted
// (its length matches the index) and only write the record they decode.
#pragma once

#include "ladder/model/ladconstants.h"
#include "ladder/model/ladderprogram.h"

namespace lad {

// Command indices of the image's frames, by their letters.
enum ImageIndex {
    IDX_EW = LCI_CLEAR,
    IDX_PA = LCI_PASSWORD,
    IDX_IW = LCI_WRITE_ID,
    IDX_MR = LCI_READ_STATUS,
    IDX_CL = LCI_CLEAR,
    IDX_SR = LCI_READ_SETTINGS,
    IDX_SW = LCI_WRITE_SETTINGS,
    IDX_AR = LCI_READ_ANALOG,
    IDX_AW = LCI_WRITE_ANALOG,
    IDX_UR = LCI_READ_GLYPH,
    IDX_UW = LCI_WRITE_GLYPH,
    IDX_XR = LCI_READ_EXTRA,
    IDX_XW = LCI_WRITE_EXTRA,
    IDX_ER = LCI_READ_ERROR,
    IDX_LW = LCI_WRITE_ROWS,
    IDX_FWT = LCI_WRITE_T,
    IDX_FWC = LCI_WRITE_C,
    IDX_FWC8 = LCI_WRITE_C_LONG,
    IDX_FWG = LCI_WRITE_G,
    IDX_FWR = LCI_WRITE_R,
    IDX_FWH = LCI_WRITE_H,
    IDX_FWP1 = LCI_WRITE_P,
    IDX_FWL = LCI_WRITE_L,
    IDX_LR = LCI_READ_ROWS,
    IDX_FRT = LCI_READ_T,
    IDX_FRC = LCI_READ_C,
    IDX_FRG = LCI_READ_G,
    IDX_FRR = LCI_READ_R,
    IDX_FRH = LCI_READ_H,
    IDX_FRP = LCI_READ_P,
    IDX_FRL = LCI_READ_L,
    IDX_SWM = LCI_WRITE_SWM,
    IDX_SRM = LCI_READ_SRM,
    IDX_SWN = LCI_WRITE_SWN,
    IDX_FRS = LCI_READ_S,
    IDX_GRASMD = LCI_READ_ASMD,
    IDX_GRPI = LCI_READ_PI,
    IDX_GRMX = LCI_READ_MX,
    IDX_GRAR = LCI_READ_AR,
    IDX_FWP = LCI_WRITE_P_SHORT,
    IDX_FWS = LCI_WRITE_S,
    IDX_GWASMD = LCI_WRITE_ASMD,
    IDX_GWPI = LCI_WRITE_PI,
    IDX_GWMX = LCI_WRITE_MX,
    IDX_GWAR = LCI_WRITE_AR,
    IDX_PRDR = LCI_READ_DR_REGISTERS,
    IDX_GWDR = LCI_WRITE_DR,
    IDX_PRAQ = LCI_READ_ANALOG_OUT,
    IDX_PWAQ = LCI_WRITE_ANALOG_OUT,
    IDX_HRDR = LCI_READ_VALUES_4,
    IDX_HWDR = LCI_WRITE_DR_VALUES,
    IDX_GWMU = LCI_WRITE_MU,
    IDX_GRMU = LCI_READ_MU,
    IDX_SWU = LCI_WRITE_SETTINGS_EX,
    IDX_SRV = LCI_READ_VERSION,
    IDX_LW6 = LCI_WRITE_ROWS_LONG,
    IDX_LR6 = LCI_READ_ROWS_LONG,
};

// Frames of the head and letters only, or with a short payload; closed for
// the request length of `index`.
int BuildPlainFrame(BYTE* f, const char* lettersAndPayload, int index);

// ---- Rung groups ------------------------------------------------------------
int RungGroupCount(const CLadderProgram& p); // 75 (4-element rows) or 50
bool RungGroupEmpty(const CLadderProgram& p, int group);
int BuildRungFrame(const CLadderProgram& p, int group, BYTE* f);
int BuildRungRequest(const CLadderProgram& p, int group, BYTE* f);
// Clears both grids (the caller does it before group 1) and decodes a group.
void ClearRungGrids(CLadderProgram& p);
void DecodeRungReply(CLadderProgram& p, int group, const BYTE* r);

// ---- Records by instance -------------------------------------------------------
// The kinds of records the image carries one frame per instance.
enum RecordKind { RK_T, RK_C, RK_G, RK_R, RK_H, RK_P, RK_L, RK_MU, RK_S, RK_AS, RK_MD, RK_PI, RK_MX, RK_AR, RK_COUNT };
int RecordInstances(RecordKind k);
// The record is at its default and need not travel (text screens: blank).
bool RecordAtDefault(const CLadderProgram& p, RecordKind k, int n);
// Builds the write frame; `firmware` decides the text screens' field rule.
// Text screens have their NUL bytes turned into blanks on the way.
int BuildRecordFrame(CLadderProgram& p, RecordKind k, int n, float firmware, BYTE* f);
int BuildRecordRequest(RecordKind k, int n, BYTE* f);
void DecodeRecordReply(CLadderProgram& p, RecordKind k, int n, const BYTE* r);

// ---- Analog channels, registers, outputs, glyphs ---------------------------------
bool AnalogChannelAtDefault(const CLadderProgram& p, int channel);
int BuildAnalogFrame(const CLadderProgram& p, int channel, BYTE* f);
int BuildAnalogRequest(int channel, BYTE* f);
void DecodeAnalogReply(CLadderProgram& p, int channel, const BYTE* r);
void ResetAnalogChannel(CLadderProgram& p, int channel);

bool DataRegisterZero(const CLadderProgram& p, int reg);
int BuildDataRegisterFrame(const CLadderProgram& p, int reg, BYTE* f);
int BuildDataRegisterRequest(int first, BYTE* f);          // sixteen from `first`
void DecodeDataRegisterReply(CLadderProgram& p, const BYTE* r); // the registers the reply names

int BuildHoldingFrame(const CLadderProgram& p, int first, BYTE* f); // first 0xD0 .. 0xE0
int BuildHoldingRequest(int first, BYTE* f);
void DecodeHoldingReply(CLadderProgram& p, const BYTE* r);

bool AnalogOutputsZero(const CLadderProgram& p);
int BuildAnalogOutputFrame(const CLadderProgram& p, BYTE* f);
int BuildAnalogOutputRequest(BYTE* f);
void DecodeAnalogOutputReply(CLadderProgram& p, const BYTE* r);

int BuildGlyphFrame(const CLadderProgram& p, int glyph, BYTE* f); // glyph index 0 .. 59
int BuildGlyphRequest(int glyph, BYTE* f);
void DecodeGlyphReply(CLadderProgram& p, int glyph, const BYTE* r);

} // namespace lad
