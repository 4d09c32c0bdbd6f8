// The ladder program file (.vor): the writer, which always stores the current
// layout, and the readers of the current layout (versions 23 and later) and of
// the compact layout of versions 22 and earlier, which is converted into the
// current layout. A flat little-endian byte stream through CArchive: the
// 14-byte header, whose characters 12 and 13 are the version's digits, the
// fixed program part, the comment store, the row comments, the title block,
// the user glyphs, the entry records, then optional groups that later
// versions added at the end.
//
// The ladder document's Serialize calls WriteLadderProgram when storing and
// ReadLadderProgram when loading. Loading reads into a copy of the program
// and hands it over only when the file's mandatory part was read whole and
// every cell of the program rows holds an element, a link or nothing: a file
// cut inside that part, or one with a cell no element has (damage), is
// refused and the program stays as it was.
#pragma once
#include "ladder/model/ladderprogram.h"

#include <functional>

class CArchive;

// What the document keeps beside the view's program.
struct CLadderFileDoc {
    int ModelCode = 0;  // the relay model code
    int ModelIndex = 0; // the model's position in the edition's list
    int StationId = 0;
    // The caller's model identification, run once the program is in: the
    // model-list position of the program's model code (the ladder view checks
    // the code against the edition's tables). Without it the code is looked
    // up in the edition's model list, and a code the list lacks keeps
    // ModelIndex.
    std::function<int(int modelCode)> IdentifyModel;
};

enum LadderFileStatus {
    VOR_OK = 0,
    VOR_EMPTY,   // a file of no bytes: nothing read, the program unchanged
    VOR_DAMAGED, // the file ends inside its mandatory part, or a cell holds characters no element has
};

struct CLadderFileResult {
    LadderFileStatus Status = VOR_OK;
    int Version = 0;
    CString Reason; // short technical reason of a refusal
    BOOL Ok() const { return Status != VOR_DAMAGED; }
};

// The version of a header: 10 x (byte 12 - '0') + (byte 13 - '0'), the bytes
// taken as signed values.
int LadderFileVersion(const BYTE header[LAD_HEADER_BYTES]);

// Writes the program in the current layout. Takes the document's model code
// into the program and updates the password flag and the saved setting bytes.
void WriteLadderProgram(CArchive& ar, CLadderProgram& program, const CLadderFileDoc& doc);

// Reads a file of any version into the program. On success the program holds
// the file's program under the current header, its geometry applied and its
// usage recounted, and the document the file's model code, model position
// and station ID; on refusal nothing changes.
CLadderFileResult ReadLadderProgram(CArchive& ar, CLadderProgram& program, CLadderFileDoc& doc);

// The two readers after the header (which stands in program.ProgramHeader):
// they fill the program in place and throw the archive's end-of-file error
// when the mandatory part is cut.
void ReadCurrentProgram(CArchive& ar, CLadderProgram& program, CLadderFileDoc& doc, int version);
void ReadLegacyProgram(CArchive& ar, CLadderProgram& program, CLadderFileDoc& doc);

// Converts a program that stands in the compact layout (the first 2400 bytes
// of the grids, instances 1 .. 15, text screens 1 .. 15 of 12 columns, the
// legacy comment slots) into the current layout in place. The relay's program
// reader uses it too.
void ConvertLegacyProgram(CLadderProgram& program);
