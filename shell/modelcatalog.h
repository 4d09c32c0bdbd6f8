// The relay-model catalogue of both editors: the model list (.spe: the
// number of models and eleven description lines each) and the capacity files
// of the two model families (.typ: one 26-line record per model, in list order).
// Both editors read the same files from the program directory.
//
// Everything here is windowless: the readers report what went wrong as a
// result code and leave the caller's catalogue untouched on any failure; the
// document shows the message (string 62104) itself.
#pragma once
#include "platform/core/platform.h"

#include <string>
#include <vector>

// Resource string ids used with the catalogue.
constexpr UINT kIdsCatalogueMissing = 62104;  // "Can not  find the relative files,You should reinstall RQ7!"
constexpr UINT kIdsModelTypeError = 62110;    // "RQ7 type error!"
constexpr UINT kIdsEditionWord = 62283;       // the edition word, "KAV"
constexpr UINT kIdsCapacityBase = 62289;      // "\VORLO"
constexpr UINT kIdsModelListBase = 62293;     // "VORLO"

// One relay model's capacity record. Members in the order of the record; every
// count is a signed 32-bit integer.
class CModelType {
public:
    CModelType() = default;
    virtual ~CModelType() = default;
    CModelType(const CModelType&) = default;
    // Copies the name and all 28 counts, Index included.
    CModelType& operator=(const CModelType&) = default;

    // A new record with the name and every count copied, except V := AnalogInput,
    // Z := 4 and Index left 0. The caller owns the result.
    CModelType* Clone() const;

    CString Mode;          // model name
    int Input = 0;         // digital inputs I
    int AnalogInput = 0;   // analog inputs Ai
    int V = 0;             // V operands (not in the file; Clone sets it)
    int Output = 0;        // outputs Q
    int X = 0;             // extension inputs
    int Y = 0;             // extension outputs
    int Z = 0;             // Z keys
    int L = 0;             // data-link blocks
    int H = 0;             // text-display blocks
    int Marker = 0;        // markers M
    int NMarker = 0;       // N markers
    int Pwm = 0;           // PWM blocks
    int Shift = 0;         // shift blocks
    int Rtc = 0;           // real-time clocks R
    int Timer = 0;         // timers T
    int Counter = 0;       // counters C
    int ComparatorAnalog = 0;  // analog comparators G
    int As = 0;
    int Md = 0;
    int HsInput = 0;       // 1 kHz inputs HS-I
    int Index = 0;         // position in its catalogue (set by the reader)
    int Pid = 0;
    int Mx = 0;
    int Mu = 0;            // MU operands: 250 with data link in the first family, else 0
    int Ar = 0;
    int At = 0;
    int Aq = 0;
    int Dr = 0;
};


// Model families: the first (full) and the second (reduced program size).
enum { MODEL_FAMILY_FIRST = 0, MODEL_FAMILY_SECOND = 1 };

// The largest number of function blocks of a family: 260 for the first, 99 for
// the second (any other value is taken as the first family).
int BlockLimitOfFamily(int family);

// The block limit the palette reads. It mirrors the family of the active
// document: each document keeps its own family (CModelCatalogue::Family) and
// the frame sets this from it when a document becomes active, loads a file or
// changes its model, so one document's family never leaks into another's.
extern int g_nBlockLimit;
// Sets g_nBlockLimit from a family.
void ApplyFamilyBlockLimit(int family);

// What a catalogue read came to.
enum CatalogueResult {
    CATALOGUE_OK = 0,
    CATALOGUE_MISSING,    // a file cannot be opened: the caller shows string 62104
    CATALOGUE_MALFORMED,  // a file is damaged: refused, nothing changed
};

// Details of a refused read, for a message or a log line.
struct CatalogueError {
    CatalogueResult result = CATALOGUE_OK;
    CString path;    // the file concerned
    int record = -1; // model index of the damaged record, -1 when not a record
    int line = 0;    // 1-based line where reading stopped, 0 when not known
    CString what;    // short reason ("expected key \"Input=\"", ...)
};

// One family's catalogue: the records (position = model index) and the model
// descriptions (eleven lines each, line ends included).
struct CModelCatalogue {
    std::vector<CModelType> Records;
    CStringArray Descriptions;
    int Family = MODEL_FAMILY_FIRST;

    int ModelCount() const { return int(Records.size()); }
    BOOL IsValidIndex(int index) const { return index >= 0 && index < ModelCount(); }
    int BlockLimit() const { return BlockLimitOfFamily(Family); }
    // The record at index, or null outside the catalogue.
    const CModelType* At(int index) const { return IsValidIndex(index) ? &Records[std::size_t(index)] : nullptr; }
};

// File names. `appDir` is the program directory without a trailing separator.
// The model list's name follows the resource library in use: string 62293 +
// ".spe" for "BlkRes.dll", + "_Symplified.spe" for "BlkRes_Simplified.dll",
// + "_Traditional.spe" for "BlkRes_Traditional.dll", and empty for any other
// library.
CString ModelListFileName(const CString& resLibName);
CString ModelListPath(const CString& appDir, const CString& resLibName);
// string 62289 + ".typ" for the first family, + "2.typ" for the second.
CString CapacityFilePath(const CString& appDir, int family);

// Reads the model list: "Total=%d" and then eleven lines per model. A line
// keeps at most 41 characters and its line feed; a longer line is cut after 42
// characters and its rest counts as the next line; past the end of the file a
// missing line reads as one blank. The model count must lie in 1..256.
// On success replaces `descriptions`; on failure leaves it as it was.
CatalogueResult ReadModelList(const CString& path, CStringArray& descriptions, CatalogueError* error = nullptr);

// Reads `modelCount` capacity records of `family` (26 lines each, in the fixed
// key order, the name one word). Sets each record's Index to its position and
// its Mu to 250 when it has data-link blocks in the first family, else 0. A
// missing key, a value that is not a whole number in range, a name with a
// blank, or fewer records than the model list names refuses the file.
// Whatever follows the last record is ignored. On success replaces `records`.
CatalogueResult ReadCapacityFile(const CString& path, int modelCount, int family,
                                 std::vector<CModelType>& records, CatalogueError* error = nullptr);

// Parses capacity records from text already in memory (the reader's core).
CatalogueResult ParseCapacityText(const std::string& text, int modelCount, int family,
                                  std::vector<CModelType>& records, CatalogueError* error = nullptr);
// Parses a model list from text already in memory.
CatalogueResult ParseModelListText(const std::string& text, CStringArray& descriptions,
                                   CatalogueError* error = nullptr);

// Reads the model list and the capacity file of `family` from `appDir` into
// `catalogue`, all or nothing: on any failure `catalogue` keeps what it held.
CatalogueResult LoadModelCatalogue(const CString& appDir, const CString& resLibName, int family,
                                   CModelCatalogue& catalogue, CatalogueError* error = nullptr);

// Reads a whole catalogue file as text (CR LF read as "\n"), through the
// platform's CStdioFile. FALSE when it cannot be opened or read, is not a
// regular file, or is larger than 1 MB.
BOOL ReadCatalogueFile(const CString& path, std::string& bytes);

// ---- Model codes ----------------------------------------------------------

// The model codes of an edition's models by model index, or null when the
// edition word has no list of its own. `count` receives the list's length.
const BYTE* EditionModelList(const CString& editionWord, int* count);

// The model code at a model index of the edition, 0 outside its list and for
// an edition without one.
BYTE EditionModelCode(const CString& editionWord, int index);

// The catalogue index, in a build of edition `buildWord`, of the model that a
// program file written under `fileWord` stores as `storedIndex`; -1 when this
// build does not offer that model.
int MapFileModel(const CString& fileWord, int storedIndex, const CString& buildWord);

// MapFileModel checked against the catalogue actually loaded: -1 (string
// 62110 for the caller) also when the index lies outside `catalogue`.
int ResolveFileModel(const CString& fileWord, int storedIndex, const CString& buildWord,
                     const CModelCatalogue& catalogue);
