// The ladder program as the ladder view holds it: text and link grids, row
// flags and row comments, the edit cursor, the function-block parameter
// tables, the text screens, the title block, the user glyphs, the entry
// records, the relay settings kept with the program and the operand comment
// store, with the operations that build, reset and measure it.
//
// Windowless, so it can be built and tested without a window: the view
// derives from it and adds its windows, panels and drawing. Everything is
// preallocated at the largest size either row layout needs, so editing never
// allocates; only the comment store, the entry records and the usage strings
// live on the heap.
#pragma once
#include "platform/core/platform.h"
#include "platform/core/bytecodec.h"
#include "shell/entryrecord.h"
#include "ladder/model/elemnote.h"

#include <memory>
#include <vector>

// Resource ids of the ladder editor used by the program model.
constexpr UINT kIdsLadderProgramHeader = 61458; // header of every .vor file (version in characters 12, 13)
constexpr UINT kIdsLadderEditionWord = 61504;   // the edition word, "KAV"

// The texts a program takes from the resource library.
struct CLadderProgramContext {
    CString EditionWord;   // string 61504
    CString ProgramHeader; // string 61458

    static CLadderProgramContext FromResources();
};

// Sizes of the program's members.
enum : int {
    LAD_GRID_BYTES = 5000,
    LAD_DAYLIGHT_SETS = 3,          // two preset rules and the user rule, five values each
    LAD_DAYLIGHT_SET_VALUES = 5,
    LAD_DAYLIGHT_VALUES = 1 + LAD_DAYLIGHT_SETS * LAD_DAYLIGHT_SET_VALUES,
    LAD_DAYLIGHT_USER_MODE = 3,     // the mode that follows the user rule (the third set)
    LAD_DAYLIGHT_USER_FIRST = 1 + (LAD_DAYLIGHT_SETS - 1) * LAD_DAYLIGHT_SET_VALUES,
    LAD_MAX_DISPLAYED_ROWS = 800,
    LAD_MAX_PROGRAM_ROWS = 300,
    LAD_MAX_COMMENT_ROWS_PASTED = 500,
    LAD_CELLS_PER_ROW_MAX = 6,
    LAD_COMMENT_LINES = 4,
    LAD_COMMENT_LINE_BYTES = 52,
    LAD_CURSOR_COLUMNS = 11,
    LAD_TEXT_SCREENS = 32,          // record 0 holds nothing
    LAD_TEXT_SCREEN_BYTES = 70,
    LAD_TEXT_SCREEN_SAVED = 64,     // four lines of 16 LCD characters
    LAD_TITLE_TEXTS = 8,
    LAD_TITLE_BYTES_MAX = 51,
    LAD_USER_GLYPHS = 60,
    LAD_GLYPH_BYTES = 32,
    LAD_HEADER_BYTES = 14,
    LAD_SYSTEM_SETTINGS = 8,        // S1 .. S8
    LAD_SIZE_MODE_SLOT = 7,         // S8 holds the size-mode setting
    LAD_SETTING_BYTES = 7,          // the saved low bytes of S1 .. S7
    LAD_SETTING_RECORDS = 40,       // records of the settings block, each saved by its first value
    LAD_HOLDING_REGISTERS = 20,     // the relay's registers 0xD0 .. 0xE3
    LAD_FIRST_HOLDING_RECORD = 6,   // the settings record of register 0xD0
    LAD_LEGACY_SLOTS = 147,         // 143 compact comment slots and four Z slots
    LAD_LEGACY_SLOT_BYTES = 13,
    LAD_USAGE_STRINGS = 13,
    LAD_H_FLAGS = 31,
};

// The relay settings the program keeps, S1 .. S8, by what each one is and
// where the relay's frames carry it. Each has one place: the system settings
// dialog, the front panel's SET page, Write and Read all use these.
enum LadSystemSetting : int {
    LSS_Z_KEYS = 0,       // S1: 1 = the arrow keys are the key inputs Z01-Z04 ("XW" second digit, value 2)
    LSS_REMOTE_IO = 1,    // S2: remote I/O, 1 N, 2 M, 3 S ("SW" position 10)
    LSS_BACKLIGHT = 2,    // S3: 1 = on ("SW" position 11)
    LSS_MEMORY_KEEP = 3,  // S4: 0 = kept, the relay's M KEEP ("SW" position 9)
    LSS_COUNTER_KEEP = 4, // S5: 1 = kept, the relay's C KEEP ("SW" position 12)
    LSS_IO_ALARM = 5,     // S6: 0 = on, the relay's I/O ALARM ("XW" second digit, value 1)
    LSS_EXPANSION = 6,    // S7: expansion units 0 .. 3 ("XW" first digit; Select Model's choice)
    LSS_SIZE_MODE = 7,    // S8: the size-mode setting, the relay's COIL REC. ("SWU" value 4)
};

// Field sizes of the eight title-block texts (at most one character fewer).
extern const int kTitleTextBytes[LAD_TITLE_TEXTS];

// Element kind codes of the ladder editor (coil kinds extended by the contact
// kinds I, X, Z); 0 = no operand. V, A, AT and AQ are operands the front
// panel's LCD names but no program element holds.
enum LadderKind {
    LK_NONE = 0, LK_I = 1, LK_X = 2, LK_Z = 3, LK_Q = 4, LK_Y = 5, LK_M = 6, LK_T = 7, LK_C = 8, LK_R = 9,
    LK_G = 10, LK_H = 12, LK_P = 13, LK_L = 14, LK_AS = 20, LK_MD = 21, LK_PI = 22, LK_MX = 23, LK_AR = 24,
    LK_BLANK = 25, LK_N = 26, LK_V = 27, LK_A = 28, LK_AT = 29, LK_AQ = 30, LK_DR = 31, LK_SHIFT = 32, LK_MU = 34,
};

// The parameter tables in storage order.
enum ParamTable {
    PT_T, PT_C, PT_G, PT_R, PT_H, PT_L, PT_ANALOG, PT_P, PT_AS, PT_MD, PT_MX, PT_AR, PT_PI, PT_SHIFT, PT_DR, PT_MU,
    PT_AQ, // kept in the DR table's storage as its records 251 .. 254
    PT_COUNT
};

// The parameter records of every function-block instance: one byte array per
// kind whose record n (1-based) starts at byte 1 + (n - 1) x record size.
// Byte 0 of every record holds n | 0x80.
struct BlockParamTables {
    BYTE T[400] = {};
    BYTE C[400] = {};      // byte 349 + n: a further byte of counter n
    BYTE G[400] = {};
    BYTE R[400] = {};
    BYTE H[400] = {};
    BYTE L[400] = {};
    BYTE Analog[400] = {}; // analog channels A01 .. A08 (31 record places)
    BYTE P[400] = {};      // bytes 0 .. 56 of a record used, 0 .. 55 saved
    BYTE AS[800] = {};
    BYTE MD[800] = {};
    BYTE MX[400] = {};
    BYTE AR[600] = {};
    BYTE PI[500] = {};
    BYTE Shift[20] = {};
    BYTE DR[2550] = {};    // DR records 1 .. 240, AQ records behind record 250
    BYTE MU[200] = {};

    // Record size and instance count of a table.
    static int RecordBytes(ParamTable t);
    static int Instances(ParamTable t);
    // Record n (1-based) of a table; null when n is outside the table.
    BYTE* Record(ParamTable t, int n);
    const BYTE* Record(ParamTable t, int n) const;
    // The C table's further byte of counter n (1 .. 31).
    BYTE& CounterExtra(int n) { return C[349 + n]; }
    BYTE CounterExtra(int n) const { return C[349 + n]; }
    // The three-byte value of analog output n (1 .. 4), which follows its
    // record's number byte; null when n is outside the outputs.
    BYTE* AnalogOutputValue(int n);
    const BYTE* AnalogOutputValue(int n) const;
};

// The model codes of the ladder editor's edition by model-list position (the
// diagram editor's catalogue tables, and the ladder-only MORAQV list), or
// null for an edition the ladder editor does not know.
const BYTE* LadderEditionModelList(const CString& editionWord, int* count);
// The position of a model code in the edition's list, -1 when it has none.
int LadderModelIndexOfCode(const CString& editionWord, int code);

// ---- Three-byte parameter values -------------------------------------------------
// Where a value comes from, for both encodings.
enum ParamSource {
    PS_CONSTANT,       // a constant (Value)
    PS_NEGATIVE,       // encoding 2: a negative constant (Value holds its magnitude)
    PS_V, PS_A, PS_T, PS_C, PS_AT, PS_AQ, PS_DR, PS_AS, PS_MD, PS_PI, PS_MX, PS_AR, // an operand (Value = number)
    PS_UNKNOWN,        // a byte no encoding gives a meaning
};
struct ParamValue {
    ParamSource Source = PS_CONSTANT;
    int Value = 0;
};
// Encoding 1: 0x00 .. 0x9F a BCD constant of `digits` digits (4: b0, b1; more:
// b0, b1, b2); 0xA0 a register operand (b1 the kind 1 AT, 2 AQ, 3 DR, 4 AS,
// 5 MD, 6 PI, 7 MX, 8 AR; b2 its number); 0xA1 .. 0xB0 A, 0xB1 .. 0xC0 T,
// 0xC1 .. 0xD0 C, 0xD1 .. 0xDF V, each numbered b0 & 0x0F; 0xE0 .. 0xEF
// T10 .. T1F; 0xF0 .. 0xFF C10 .. C1F.
ParamValue DecodeParamEncoding1(const BYTE v[3], int digits);
// Encoding 2: high nibble of b0 0 positive, 1 negative constant (five BCD
// digits: low nibble of b0, b1, b2); 2 V .. 13 AR an operand numbered by b1.
ParamValue DecodeParamEncoding2(const BYTE v[3]);
// Writes a value back in encoding 2 (constants up to 99999).
void EncodeParamEncoding2(const ParamValue& value, BYTE v[3]);

// ---- Converters ------------------------------------------------------------------
// A voltage in hundredths of a volt, rounded to the nearest, so that 4.80 V
// reads 480 however the float holds it.
int VoltHundredths(float volts);
// The scaled value of an analog channel in hundredths: gain x input +
// offset, from the channel's record (gain: hundreds in the low nibble of
// byte 1, BCD tens and units in byte 2; offset: BCD byte 4, negative when
// the high nibble of byte 3 is set) and the input in hundredths of a volt;
// limited to -999999 .. 999999.
int ScaledAnalogValue(const BYTE* record, int inputHundredths);
// '0' + v for 0 .. 9, else the low byte of v + 55 ('A' for 10).
char IntToHexChar(int v);
// The name put in front of a referenced operand's number, by the high
// nibble of encoding 2: 2 " V", 3 " A" .. 13 "AR"; "  " for any other code.
CString OperandKindName(int code);
// The coil kind of a coil cell from its first character and kind letter:
// 'C' 8, 'D' 21, 'G' 10, 'H' 12, 'I' 22, 'L' 14, 'M' 6, 'N' 26, 'P' 13,
// 'Q' 4, 'R' 24 after 'A', 31 after 'D', else 9, 'S' 20 after 'A', else 32,
// 'T' 7, 'U' 34, 'X' 23, 'Y' 5; -1 for any other letter.
int CoilKindFromLetters(char first, char kind);
// The kind prefix of an element kind code ("I", "AS", "DR"), empty for a
// code without one.
CString LadderKindPrefix(int kind);

// ---- Operands in cells -------------------------------------------------------------
// What a cell's element letter and its two digits name.
struct CellOperand {
    int Kind = LK_NONE;  // LK_NONE: no operand
    int Number = 0;      // 1-based instance number
    bool Negated = false; // lower-case element letter
    bool Edge = false;   // an edge contact 'D' / 'd' (Kind LK_NONE)
};
// The largest instance number of a kind (two hexadecimal digits for the bit
// operands, the parameter table's instance count for the function blocks).
int LadderKindMaxNumber(int kind);
// The one reader of a cell's kind and number: `letter` points at a contact's
// element letter or a coil's kind letter; `before` is the character in front
// of it (0 when none), which tells the two-letter kinds. Digits that are not
// hexadecimal, number 0 and a number beyond the kind's table give no operand.
CellOperand ReadCellOperand(char before, const char* letter);

// ---- Usage strings ---------------------------------------------------------------
enum UsageString { US_I, US_Z, US_X, US_Q, US_Y, US_M, US_T, US_C, US_R, US_G, US_H, US_L, US_EXTRA };
extern const int kUsageStringLength[LAD_USAGE_STRINGS];

// ---- The program --------------------------------------------------------------------
class CLadderProgram {
public:
    explicit CLadderProgram(const CLadderProgramContext& context = CLadderProgramContext::FromResources());
    virtual ~CLadderProgram();
    // A copy holds a copy of the comment store.
    CLadderProgram(const CLadderProgram&) = default;
    CLadderProgram& operator=(const CLadderProgram&) = default;
    CLadderProgram(CLadderProgram&&) = default;
    CLadderProgram& operator=(CLadderProgram&&) = default;

    // Building and resetting.
    // A new program in place: 4-element rows of 300, default tables, no
    // comments, no comment rows, a new empty comment store. Keeps SmallProgram,
    // the second alphabet and the entry records.
    void ResetForNewProgram();
    void ResetBlockParameters();
    // CharsPerRow and ProgramRows from RowLayout; the cells' display states.
    void ApplyRowLayout();
    // The cells' live states at rest: a horizontal link passes power, every
    // other cell not; both power entries on.
    void ResetCellLiveStates();
    // The grids of an empty program: blanks, and 0 in the connectors of the
    // first 300 rows of 16 characters; no vertical links.
    void EmptyGrids();
    // The daylight-saving settings as the sixteen "SWN" values (the mode, then
    // the three sets of five) and back.
    void GetDaylightValues(int values[LAD_DAYLIGHT_VALUES]) const;
    void SetDaylightValues(const int values[LAD_DAYLIGHT_VALUES]);
    // The model code of a position in the edition's model list; 0 outside it.
    BYTE ModelIndexToCode(int index) const;
    const CString& EditionWord() const { return m_Context.EditionWord; }
    // The current program-file header (string 61458, first 14 characters).
    void SetCurrentHeader();
    BOOL IsFourElementLayout() const { return RowLayout == 0; }
    // Element cells per ladder row: 6 in the six-element layout, else 4.
    int ElementsPerRow() const { return RowLayout ? 6 : 4; }

    // Displayed and program rows.
    // The program row of displayed row d (-1 for a comment row).
    int ProgramRowOf(int displayedRow) const;
    // Keeps "DisplayedRows = ProgramRows + comment rows" and at most 800
    // displayed rows: comment-row flags beyond the room are taken as program
    // rows, flags past the last displayed row are cleared.
    void NormaliseRowFlags();

    // Operand names and comments.
    CString GetCellComment(int letterIndex) const;
    CString GetOperandTextComment(const char* text) const;
    CString GetOperandComment(int kind, int number) const;
    // The operand a grid cell names (see ReadCellOperand).
    CellOperand CellOperandAt(int letterIndex) const;

    // Whether the program holds anything a user put there: an element or a
    // link in its grids (rows beyond ProgramRows too), a comment row, an
    // operand comment or a text screen's text. A new program holds nothing.
    // Read from the program itself, never from the derived counts.
    bool HoldsAnything() const;

    // The usage strings, the edge-contact count and the free-cell count.
    void RecountUsage();
    void MarkOperandUsage(int letterIndex);

    CElemNote* Notes() const { return m_Notes.m_p.get(); }

    // ---- Program geometry ----
    int RowLayout = 0;       // 0: 4-element rows, 1: 6-element rows
    int CharsPerRow = 16;    // 16 or 24: belongs to this program, never to the process
    int ProgramRows = 300;   // 300 or 200
    int DisplayedRows = 300; // program rows + comment rows, at most 800
    int SmallProgram = 0;    // 1: a model of reduced program size (200 rows)

    // ---- The program ----
    BYTE LadderTextGrid[LAD_GRID_BYTES];
    BYTE LadderLinkGrid[LAD_GRID_BYTES];
    BYTE RowFlagTable[LAD_MAX_DISPLAYED_ROWS];  // 1 = comment row
    char RowCommentTable[LAD_MAX_DISPLAYED_ROWS][LAD_COMMENT_LINES][LAD_COMMENT_LINE_BYTES];
    int CursorMatrix[LAD_CURSOR_COLUMNS * LAD_MAX_DISPLAYED_ROWS]; // column c, row d at c x 800 + d
    BlockParamTables Params;
    BYTE TextScreens[LAD_TEXT_SCREENS][LAD_TEXT_SCREEN_BYTES];
    char TitleTexts[LAD_TITLE_TEXTS][LAD_TITLE_BYTES_MAX]; // text i holds at most kTitleTextBytes[i] - 1
    BYTE UserGlyphs[LAD_USER_GLYPHS][LAD_GLYPH_BYTES];
    std::vector<EntryRecord> EntryRecords;
    // Comments of compact (old) files until they move into the comment store:
    // I 12, X 12, Q 8, Y 12, M, T, C, R, G, H 15 each, P 1, L 8, then Z 4.
    char LegacyCommentSlots[LAD_LEGACY_SLOTS][LAD_LEGACY_SLOT_BYTES];

    // ---- Program header and relay identity ----
    BYTE ProgramHeader[LAD_HEADER_BYTES];
    BYTE ModelCode = 0;
    BYTE StoredModelByte = 0;    // ModelCode + 0x80, as the file keeps it
    int Password = 0;            // four BCD (hexadecimal) digits, 0 = none
    BYTE PasswordSet = 0;
    BYTE HeaderByte = 0;         // carried through the file unchanged
    int HeaderCounter = 0;       // carried as three decimal digits

    // ---- Relay settings kept with the program ----
    // S1 .. S8, indexed by LadSystemSetting.
    int SystemSettings[LAD_SYSTEM_SETTINGS] = {0, 1, 0, 0, 0, 1, 0, 0};
    int& SizeModeSetting() { return SystemSettings[LAD_SIZE_MODE_SLOT]; }
    int SizeModeSetting() const { return SystemSettings[LAD_SIZE_MODE_SLOT]; }
    // The second digit of "XW": the I/O alarm flag, and the Z keys for
    // firmware that knows them (its version text above 1.6).
    int XwSecondDigit(bool zKeysKnown) const
    {
        return SystemSettings[LSS_IO_ALARM] + (zKeysKnown ? 2 * SystemSettings[LSS_Z_KEYS] : 0);
    }
    // The relay's "XR" second digit: the I/O alarm flag and the Z keys.
    void TakeXwSecondDigit(int digit)
    {
        SystemSettings[LSS_IO_ALARM] = digit % 2;
        SystemSettings[LSS_Z_KEYS] = digit / 2;
    }
    BYTE SettingBytes[LAD_SETTING_BYTES] = {}; // file order S2, S4, S7, S6, S5, S3, S1
    int ModuleM1 = 0, ModuleM2 = 3, ModuleM3 = 0, ModuleM5 = 0;
    int SignedData = 0;          // the sixth "SWM" value: 1 = data registers hold -32768 .. 32767
    int DaylightSavingMode = 0;
    int DaylightSets[LAD_DAYLIGHT_SETS][LAD_DAYLIGHT_SET_VALUES] = {{3, 0, 1, 10, 0}, {3, 2, 2, 11, 1}, {1, 1, 1, 1, 1}};
    int LcdLanguage = 1;
    int SecondAlphabet = 0;
    int EditionFlag = 0;         // 1 in the ZAF and QUIBEL editions
    float FirmwareVersion = 3.0f;
    // Records of four values; the first value of each is saved. Records 6 .. 9
    // analog output types, 10 .. 13 their raw values, 14 the menu hide mask.
    int SettingsBlock[LAD_SETTING_RECORDS][4];
    int& MenuHideMask() { return SettingsBlock[14][0]; }
    // The relay's holding registers 0xD0 .. 0xE3 (k = 0 .. 19) are the first
    // values of the settings records from record 6 on: 0xD0 .. 0xD3 the analog
    // output types, 0xD4 .. 0xD7 their raw values, 0xD8 the menu hide mask.
    int& HoldingRegister(int k) { return SettingsBlock[LAD_FIRST_HOLDING_RECORD + k][0]; }
    int HoldingRegister(int k) const { return SettingsBlock[LAD_FIRST_HOLDING_RECORD + k][0]; }

    // ---- Derived values, rebuilt by RecountUsage ----
    CString OperandUsageStrings[LAD_USAGE_STRINGS];
    CString OperandStateStrings[LAD_USAGE_STRINGS];
    BYTE HUsedFlags[LAD_H_FLAGS];
    int FreeCellCount = 1200;
    int EdgeContactCount = 0;
    // Per program row and cell (six per row): display state and the current
    // and previous power flow.
    int CellDisplayStates[LAD_MAX_PROGRAM_ROWS * LAD_CELLS_PER_ROW_MAX];
    int CellPowerPairs[LAD_MAX_PROGRAM_ROWS * LAD_CELLS_PER_ROW_MAX][2];

    // ---- Print range ----
    int PrintFirstRow = 1;
    int PrintLastRow = 300;
    int PrintRowsPerPage = 12;

protected:
    // The objects the view owns beside the program. The view extends these;
    // here they hold the comment store.
    virtual void CreateOwnedObjects();
    virtual void ReleaseOwnedObjects();

private:
    // What the construction and a new program share: empty grids, cursor at
    // the top left, no comment rows, blank text screens, cleared identity.
    void ClearProgramContent();
    void BlankUsageStrings();

    // The comment store, owned; a copy of the holder copies the store.
    struct NoteStore {
        NoteStore() = default;
        NoteStore(const NoteStore& other);
        NoteStore& operator=(const NoteStore& other);
        NoteStore(NoteStore&&) = default;
        NoteStore& operator=(NoteStore&&) = default;
        std::unique_ptr<CElemNote> m_p;
    };

    CLadderProgramContext m_Context;
    NoteStore m_Notes;
};
