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

#include "ladder/model/ladderprogram.h"

namespace lad {

// Command indices of the image's frames.
enum ImageIndex {
    IDX_EW = 4, IDX_PA = 7, IDX_IW = 1, IDX_MR = 3, IDX_CL = 4,
    IDX_SR = 59, IDX_SW = 60, IDX_AR = 61, IDX_AW = 62, IDX_UR = 64, IDX_UW = 65, IDX_XR = 68, IDX_XW = 69,
    IDX_ER = 70, IDX_LW = 72, IDX_FWT = 73, IDX_FWC = 74, IDX_FWC8 = 75, IDX_FWG = 76, IDX_FWR = 77,
    IDX_FWH = 79, IDX_FWP1 = 80, IDX_FWL = 81, IDX_LR = 82, IDX_FRT = 83, IDX_FRC = 84, IDX_FRG = 86,
    IDX_FRR = 87, IDX_FRH = 89, IDX_FRP = 90, IDX_FRL = 91, IDX_SWM = 92, IDX_SRM = 93, IDX_SWN = 94,
    IDX_FRS = 97, IDX_GRASMD = 98, IDX_GRPI = 99, IDX_GRMX = 100, IDX_GRAR = 101, IDX_FWP = 117,
    IDX_FWS = 118, IDX_GWASMD = 119, IDX_GWPI = 120, IDX_GWMX = 121, IDX_GWAR = 122, IDX_PRDR = 128,
    IDX_GWDR = 129, IDX_PRAQ = 130, IDX_PWAQ = 131, IDX_HRDR = 139, IDX_HWDR = 140, IDX_GWMU = 141,
    IDX_GRMU = 142, IDX_SWU = 143, IDX_SRV = 145, IDX_LW6 = 146, IDX_LR6 = 147,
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
