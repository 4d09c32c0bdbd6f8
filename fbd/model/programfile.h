// The diagram program file (.vfb): the writer, which always stores the newest
// layout, and the readers of every older layout and record form, with the
// conversions of old files. A flat little-endian stream through CArchive:
// header text, nine header values, analog channels 0..3, 40 user glyphs, the
// label, block, wire and pin sections, then groups that the header's version
// decides (title block above 1.5; entry table and settings tail above 2.5).
//
// Loading never changes the diagram, its settings or the document's values
// until the whole file has been read and checked: every count, text length,
// type code, pin and operand is checked against what remains of the file and
// against the model's capacities. A bad file is refused (string 62110, or
// 62104 when the catalogue of the file's model family is missing) and the
// document stays as it was.
#pragma once
#include "platform/core/platform.h"
#include "fbd/model/diagramsettings.h"
#include "shell/modelcatalog.h"
#include "fbd/model/modelcapacities.h"
#include "fbd/model/operandtable.h"

#include <functional>
#include <memory>
#include <vector>

class CArchive;
class CDiagramModel;
class CItemBase;

constexpr UINT kIdsFileHeader = 62323;    // header written into every file ("KAV Ver:3.6")
constexpr UINT kIdsOldFileHeader = 62306; // header of the early variant ("KAV Ver:0.1")
constexpr UINT kIdsFileDamaged = 62487;   // a file that cannot be read whole: damaged or incomplete

// What the document keeps of a program file beside the diagram.
struct CProgramDocInfo {
    CString Header;       // header text last read or written
    int ModelIndex = 0;   // index in this build's model list
    int StationId = 0;    // module station number 0..99
    int Family = MODEL_FAMILY_FIRST;          // the family the diagram is edited in
    int FamilyValue = MODEL_FAMILY_FIRST;     // the family value as the file keeps it
    CModelCatalogue Catalogue;                // catalogue of Family
    std::unique_ptr<COperandTable> Operands;  // operand use of the current model
};

// Texts and files the program file code takes from the program's resources.
struct CProgramFileContext {
    CString EditionWord; // string 62283
    CString SaveHeader;  // string 62323
    CString OldHeader;   // string 62306
    // Reads the catalogue of a model family; without it only the document's
    // own catalogue (of its own family) is known.
    std::function<CatalogueResult(int family, CModelCatalogue& out)> LoadCatalogue;

    // The strings from the loaded resource library and the catalogue files of
    // the program directory.
    static CProgramFileContext FromResources(const CString& appDir, const CString& resLibName);
};

enum ProgramFileStatus {
    VFB_OK = 0,
    VFB_MODEL_UNKNOWN,     // this build does not offer the file's model (62110)
    VFB_DAMAGED,           // truncated, inconsistent or foreign (kIdsFileDamaged)
    VFB_CATALOGUE_MISSING, // the catalogue of the file's family cannot be read (62104)
    VFB_CANNOT_OPEN,       // the file cannot be opened or written
};

struct CProgramFileResult {
    ProgramFileStatus Status = VFB_OK;
    UINT MessageId = 0;      // resource string to show, 0 when none
    CString Reason;          // short technical reason (never holds field values)
    BOOL Ok() const { return Status == VFB_OK; }
};

// The family a file's family value names: the second family's value names
// it, any other value the first.
int FamilyOfValue(int value);

// Writes the diagram as a complete file of the newest layout. The document's
// header becomes ctx.SaveHeader. Title texts are cut to 999 bytes. Write
// errors propagate as the archive's exceptions.
void WriteProgramFile(CArchive& ar, const CDiagramModel& diagram, const CDiagramFileSettings& settings,
                      CProgramDocInfo& doc, const CProgramFileContext& ctx);

// Reads a file of any accepted layout. On success replaces the diagram's
// lists, page grid and value tables, the settings and the document's values
// (catalogue and operand table included; the diagram's m_pOperands points at
// the new table and its operand use is recounted). On failure nothing changes.
CProgramFileResult ReadProgramFile(CArchive& ar, CDiagramModel& diagram, CDiagramFileSettings& settings,
                                   CProgramDocInfo& doc, const CProgramFileContext& ctx);

// The same through a file: a save goes to a temporary file that replaces the
// target only once it is complete; a load refuses files over 16 MB.
CProgramFileResult SaveProgramFile(const CString& path, const CDiagramModel& diagram,
                                   const CDiagramFileSettings& settings, CProgramDocInfo& doc,
                                   const CProgramFileContext& ctx);
CProgramFileResult LoadProgramFile(const CString& path, CDiagramModel& diagram, CDiagramFileSettings& settings,
                                   CProgramDocInfo& doc, const CProgramFileContext& ctx);

// ---- Block fields by file slot ---------------------------------------------
// The members a block class declares after CItemBase are numbered as 32-bit
// slots P1, P2, ...; the file, the property dispatcher and the block texts
// name fields this way. Each block type has one table from slot to field.
// Slot 0 stands for the base's current value (m_fCurValue), which the data
// register keeps in the file.
enum BlockSlotKind { SLOT_INT, SLOT_FLOAT, SLOT_TEXT };
struct BlockSlot {
    int Slot;
    BlockSlotKind Kind;
    const char* Field;                 // member name
    void* (*Ref)(CItemBase* block);    // the member of a block of the type, null for another class
};
// The slot table of a type (null and 0 when the type keeps no fields).
const BlockSlot* BlockSlotTable(int type, int* count);
const BlockSlot* FindBlockSlot(int type, int slot);
int* SlotInt(CItemBase* block, int slot);
float* SlotFloat(CItemBase* block, int slot);
CString* SlotText(CItemBase* block, int slot);

// The layouts a reader accepts, by the header's version.
struct VfbVersion {
    double Value = 0; // atof of the text after the header's first ':'
    static VfbVersion OfHeader(const CString& header);
    BOOL Above15() const;  // title block
    BOOL Above25() const;  // current reader, entry group
    BOOL Above30() const;  // long comparator record
    BOOL Above31() const;  // long PWM record
    BOOL Above32() const;  // 64 text-display cells
    BOOL Above33() const;  // program options
    BOOL Above35() const;  // long ramp record
};

// The slots a block record of `type` carries, in file order, for a file of
// that version (legacy: 2.5 and below). FALSE when such a file cannot hold a
// block of the type. The text display's cells follow its P1 and are not slots.
BOOL FileSlotOrder(int type, const VfbVersion& version, std::vector<int>& slots);

// ---- Conversions of old files ------------------------------------------------
// Gate names of two digits get three: "B01" -> "B001"; texts shorter than
// three characters or not beginning with 'B' stay.
CString WidenBlockLabel(const CString& text);
// One text-display row of an old file (12 cells) widened to 16 cells.
void WidenLegacyHmiRow(const char oldText[12], const int oldGlyph[12], char newText[16], int newGlyph[16]);
