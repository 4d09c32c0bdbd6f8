#include "ladder/model/ladderfile.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cstring>

namespace {

// Sizes of the file's fields.
constexpr int kCurrentGridPairs = 4800;
constexpr int kCompactGridPairs = 2401;
constexpr int kCompactRows = 200;
constexpr int kCompactRowChars = 12;
constexpr int kPerInstanceRecords = 31;
constexpr int kCompactInstances = 15;
constexpr int kPwmSavedBytes = 56;
constexpr int kCommentLineLimit = 52;
constexpr int kLegacyCommentLimit = 13;
constexpr int kLegacyGlyphs = 40;
constexpr int kEntryRecordMinBytes = 8 * 4 + 3; // eight values and three empty texts

// The compact file's comment slots: the kind and its number of operands, in
// file order; the four Z slots follow in a group of their own.
struct LegacySlotKind {
    int kind;  // NoteKind
    int count;
};
constexpr LegacySlotKind kLegacySlots[] = {
    {NOTE_I, 12}, {NOTE_X, 12}, {NOTE_Q, 8}, {NOTE_Y, 12}, {NOTE_M, 15}, {NOTE_T, 15},
    {NOTE_C, 15}, {NOTE_R, 15}, {NOTE_G, 15}, {NOTE_H, 15}, {NOTE_P, 1}, {NOTE_L, 8},
    {NOTE_Z, 4},
};
constexpr int kLegacyListedSlots = 143; // all but the Z slots

// The saved low bytes of S1 .. S7, by file position: S2, S4, S7, S6, S5, S3, S1.
constexpr int kSettingOfByte[LAD_SETTING_BYTES] = {1, 3, 6, 5, 4, 2, 0};

[[noreturn]] void EndOfFile()
{
    AfxThrowArchiveException(CArchiveException::endOfFile);
}

BYTE ReadByte(CArchive& ar)
{
    BYTE b = 0;
    ar >> b;
    return b;
}

int ReadInt(CArchive& ar)
{
    int v = 0;
    ar >> v;
    return v;
}

// A counted text: a signed length byte n, then min(n, limit) characters. The
// field keeps at most `keep` of them; it is cleared first, so a text shorter
// than the field is always terminated.
void ReadCountedText(CArchive& ar, char* field, int fieldBytes, int limit, int keep)
{
    const signed char n = static_cast<signed char>(ReadByte(ar));
    const int count = n < 0 ? 0 : std::min<int>(n, limit);
    char bytes[256];
    ar.ReadExact(bytes, UINT(count));
    std::memset(field, 0, std::size_t(fieldBytes));
    std::memcpy(field, bytes, std::size_t(std::min(count, keep)));
}

// Row comments and titles keep one byte for their terminator.
void ReadFieldText(CArchive& ar, char* field, int limit)
{
    ReadCountedText(ar, field, limit, limit, limit - 1);
}

void WriteCountedText(CArchive& ar, const char* field, int fieldBytes, int limit)
{
    const int length = int(strnlen(field, std::size_t(fieldBytes)));
    ar << BYTE(length & 0xFF);
    ar.Write(field, UINT(std::min(length, limit)));
}

void ReadRowComments(CArchive& ar, CLadderProgram& p)
{
    for (auto& row : p.RowCommentTable)
        for (auto& line : row) ReadFieldText(ar, line, kCommentLineLimit);
}

void ReadTitles(CArchive& ar, CLadderProgram& p)
{
    for (int i = 0; i < LAD_TITLE_TEXTS; ++i) ReadFieldText(ar, p.TitleTexts[i], kTitleTextBytes[i]);
}

// Entry records: a count, then per record its values 3, 7, 8, 1, 4, 2, 5, 6
// and its texts 3, 1, 2. Appended to what the program holds.
void ReadEntryRecords(CArchive& ar, std::vector<EntryRecord>& out)
{
    const int count = ReadInt(ar);
    if (count <= 0) return;
    if (ULONGLONG(count) > ar.GetRemaining() / kEntryRecordMinBytes) EndOfFile();
    std::vector<EntryRecord> records(static_cast<std::size_t>(count));
    for (EntryRecord& e : records) {
        ar >> e.Value3 >> e.Value7 >> e.Value8 >> e.Value1 >> e.Value4 >> e.Value2 >> e.Value5 >> e.Value6;
        ar >> e.Text3 >> e.Text1 >> e.Text2;
    }
    out.insert(out.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
}

void WriteEntryRecords(CArchive& ar, const std::vector<EntryRecord>& records)
{
    ar << int(records.size());
    for (const EntryRecord& e : records) {
        ar << e.Value3 << e.Value7 << e.Value8 << e.Value1 << e.Value4 << e.Value2 << e.Value5 << e.Value6;
        ar << e.Text3 << e.Text1 << e.Text2;
    }
}

// A group at the end of the file that may be missing: read only while data
// remain. The reading function reads into its own variables and stores them
// only at its end, so a group that the file cuts leaves the program as it was.
template <class F>
bool ReadOptionalGroup(CArchive& ar, F&& read)
{
    if (!ar.HasMoreData()) return false;
    try {
        read();
        return true;
    } catch (CArchiveException* e) {
        if (e->m_cause != CArchiveException::endOfFile) throw;
        e->Delete();
        return false;
    }
}

// The value of leading digits of a field; a character that is not a digit
// ends the number.
int LeadingHexValue(const char* text, int length)
{
    int value = 0;
    for (int i = 0; i < length; ++i) {
        const int d = HexDigitValue(text[i]);
        if (d < 0) break;
        value = value * 16 + d;
    }
    return value;
}

int LeadingDecimalValue(const char* text, int length)
{
    int i = 0;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

// Model byte, password, the header's byte and counter: the same in both layouts.
void ReadIdentity(CArchive& ar, CLadderProgram& p, CLadderFileDoc& doc)
{
    p.StoredModelByte = ReadByte(ar);
    p.ModelCode = BYTE(p.StoredModelByte & 0x7F);
    doc.ModelCode = p.ModelCode;
    p.PasswordSet = ReadByte(ar);
    char digits[4];
    ar.ReadExact(digits, sizeof digits);
    for (char& c : digits) c = char(c & 0x7F);
    // The writer prints the password's four nibbles with "%04X": read them
    // back as hexadecimal digits, so A .. F survive.
    if (p.PasswordSet != 0) p.Password = LeadingHexValue(digits, 4);
    p.HeaderByte = ReadByte(ar);
    char counter[3];
    ar.ReadExact(counter, sizeof counter);
    p.HeaderCounter = LeadingDecimalValue(counter, 3);
}

void SettingsFromBytes(CLadderProgram& p)
{
    for (int i = 0; i < LAD_SETTING_BYTES; ++i)
        p.SystemSettings[kSettingOfByte[i]] = static_cast<signed char>(p.SettingBytes[i]);
}

void ReadGridPairs(CArchive& ar, CLadderProgram& p, int pairs)
{
    BYTE bytes[2 * kCurrentGridPairs];
    ar.ReadExact(bytes, UINT(2 * pairs));
    for (int i = 0; i < pairs; ++i) {
        p.LadderTextGrid[i] = bytes[2 * i];
        p.LadderLinkGrid[i] = bytes[2 * i + 1];
    }
}

void ReadRecords(CArchive& ar, BlockParamTables& t, ParamTable table, int first, int last, int bytes)
{
    for (int n = first; n <= last; ++n) ar.ReadExact(t.Record(table, n), UINT(bytes));
}

void WriteRecords(CArchive& ar, const BlockParamTables& t, ParamTable table, int last, int bytes)
{
    for (int n = 1; n <= last; ++n) ar.Write(t.Record(table, n), UINT(bytes));
}

bool UsesSecondAnalogInputs(int modelCode)
{
    return (modelCode >= 8 && modelCode <= 11) || (modelCode >= 24 && modelCode <= 27);
}

// After the program is in: the geometry, the row flags, the model, the usage.
void FinishLoad(CLadderProgram& p, CLadderFileDoc& doc)
{
    p.NormaliseRowFlags();
    // The stored model code names the document's model: through the caller's
    // identification when it gives one, else by the edition's model list (a
    // code the list does not hold leaves the document's model as it was).
    if (doc.IdentifyModel) {
        doc.ModelIndex = doc.IdentifyModel(p.ModelCode);
    } else {
        const int index = LadderModelIndexOfCode(p.EditionWord(), p.ModelCode);
        if (index >= 0) doc.ModelIndex = index;
    }
    p.RecountUsage();
    // The document gives the loaded program its first undo snapshot.
}

// Text screens 1 .. 15: a line that begins with a timer field (0xF2, 'T')
// gets a blank in its sixth byte. The current layout's reader does it, and so
// does the conversion of the compact layout, so that a converted program
// saves to a file that reads back as the same program.
void BlankTimerRowSixthBytes(CLadderProgram& p)
{
    for (int s = 1; s <= 15; ++s)
        for (int line = 0; line < 4; ++line) {
            BYTE* l = p.TextScreens[s] + 16 * line;
            if (l[0] == 0xF2 && l[1] == 'T') l[5] = ' ';
        }
}

} // namespace

int LadderFileVersion(const BYTE header[LAD_HEADER_BYTES])
{
    return 10 * (static_cast<signed char>(header[12]) - 48) + (static_cast<signed char>(header[13]) - 48);
}

// ---- Writing ------------------------------------------------------------------------------

void WriteLadderProgram(CArchive& ar, CLadderProgram& p, const CLadderFileDoc& doc)
{
    for (int i = 0; i < LAD_SETTING_BYTES; ++i) p.SettingBytes[i] = BYTE(p.SystemSettings[kSettingOfByte[i]]);
    ar.Write(p.ProgramHeader, LAD_HEADER_BYTES);
    p.ModelCode = BYTE(doc.ModelCode);
    p.StoredModelByte = BYTE(p.ModelCode + 0x80);
    ar << p.StoredModelByte;
    if (p.Password > 0 && p.PasswordSet == 0) p.PasswordSet = 1;
    else if (p.Password == 0) p.PasswordSet = 0;
    ar << p.PasswordSet;
    CString text;
    text.Format("%04X", p.Password);
    for (int i = 0; i < 4; ++i) ar << BYTE(BYTE(text[i]) | 0x80);
    ar << p.HeaderByte;
    text.Format("%03d", p.HeaderCounter);
    ar.Write(text.GetString(), 3);
    ar.Write(p.SettingBytes, LAD_SETTING_BYTES);

    BYTE pairs[2 * kCurrentGridPairs];
    for (int i = 0; i < kCurrentGridPairs; ++i) {
        pairs[2 * i] = p.LadderTextGrid[i];
        pairs[2 * i + 1] = p.LadderLinkGrid[i];
    }
    ar.Write(pairs, sizeof pairs);
    ar.Write(p.RowFlagTable, LAD_MAX_DISPLAYED_ROWS);

    const BlockParamTables& t = p.Params;
    for (int n = 1; n <= kPerInstanceRecords; ++n) {
        ar.Write(t.Record(PT_T, n), 10);
        ar.Write(t.Record(PT_C, n), 10);
        ar << t.C[349 + n];
        for (ParamTable table : {PT_G, PT_R, PT_H, PT_L, PT_ANALOG}) ar.Write(t.Record(table, n), 10);
    }
    WriteRecords(ar, t, PT_AS, 31, 20);
    WriteRecords(ar, t, PT_MD, 31, 20);
    WriteRecords(ar, t, PT_MX, 15, 20);
    WriteRecords(ar, t, PT_AR, 15, 30);
    WriteRecords(ar, t, PT_PI, 15, 30);
    WriteRecords(ar, t, PT_P, 2, kPwmSavedBytes);
    WriteRecords(ar, t, PT_DR, 240, 10);
    WriteRecords(ar, t, PT_AQ, 4, 10);
    WriteRecords(ar, t, PT_SHIFT, 1, 10);
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s) ar.Write(p.TextScreens[s], LAD_TEXT_SCREEN_SAVED);

    if (p.Notes()) {
        p.Notes()->Write(ar);
    } else {
        ar << 0;
    }
    for (const auto& row : p.RowCommentTable)
        for (const auto& line : row) WriteCountedText(ar, line, LAD_COMMENT_LINE_BYTES, kCommentLineLimit);
    for (int i = 0; i < LAD_TITLE_TEXTS; ++i)
        WriteCountedText(ar, p.TitleTexts[i], LAD_TITLE_BYTES_MAX, kTitleTextBytes[i]);
    ar.Write(p.UserGlyphs, sizeof p.UserGlyphs);
    WriteEntryRecords(ar, p.EntryRecords);
    for (const auto& record : p.SettingsBlock) ar << record[0];

    WriteRecords(ar, t, PT_MU, 15, 10);
    ar << p.LcdLanguage << p.SecondAlphabet;
    ar << doc.StationId << p.SignedData << p.ModuleM1 << p.ModuleM2;
    ar << p.SmallProgram;
    ar << p.RowLayout;
    ar << p.DaylightSavingMode;
    for (int i = 0; i < 5; ++i) {
        const int mode = p.DaylightSavingMode;
        ar << (mode == 0 ? 0 : p.DaylightSets[mode == 1 ? 0 : mode == 2 ? 1 : 2][i]);
    }
    ar << p.SystemSettings[LAD_SIZE_MODE_SLOT];
}

// ---- Reading ------------------------------------------------------------------------------

void ReadCurrentProgram(CArchive& ar, CLadderProgram& p, CLadderFileDoc& doc, int version)
{
    ReadIdentity(ar, p, doc);
    ar.ReadExact(p.SettingBytes, LAD_SETTING_BYTES);
    SettingsFromBytes(p);
    ReadGridPairs(ar, p, kCurrentGridPairs);
    ar.ReadExact(p.RowFlagTable, LAD_MAX_DISPLAYED_ROWS);

    BlockParamTables& t = p.Params;
    for (int n = 1; n <= kPerInstanceRecords; ++n) {
        ar.ReadExact(t.Record(PT_T, n), 10);
        ar.ReadExact(t.Record(PT_C, n), 10);
        t.CounterExtra(n) = ReadByte(ar);
        BYTE* g = t.Record(PT_G, n);
        ar.ReadExact(g, 10);
        if (n > 15) {
            // Comparators 16 .. 31 stored without their compared inputs get
            // the defaults of the model.
            const bool second = UsesSecondAnalogInputs(doc.ModelCode);
            if (g[6] == 0xA3 && g[4] == 0xFF) g[4] = second ? 5 : 1;
            if (g[7] == 0xA3 && g[5] == 0xFF) g[5] = second ? 6 : 2;
        }
        for (ParamTable table : {PT_R, PT_H, PT_L, PT_ANALOG}) ar.ReadExact(t.Record(table, n), 10);
    }
    ReadRecords(ar, t, PT_AS, 1, 31, 20);
    ReadRecords(ar, t, PT_MD, 1, 31, 20);
    ReadRecords(ar, t, PT_MX, 1, 15, 20);
    ReadRecords(ar, t, PT_AR, 1, 15, 30);
    ReadRecords(ar, t, PT_PI, 1, 15, 30);
    ReadRecords(ar, t, PT_P, 1, version > 23 ? 2 : 1, kPwmSavedBytes);
    ReadRecords(ar, t, PT_DR, 1, 240, 10);
    ReadRecords(ar, t, PT_AQ, 1, 4, 10);
    if (version > 24) ReadRecords(ar, t, PT_SHIFT, 1, 1, 10);
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s) ar.ReadExact(p.TextScreens[s], LAD_TEXT_SCREEN_SAVED);
    BlankTimerRowSixthBytes(p);

    if (p.Notes()) p.Notes()->Read(ar);
    ReadRowComments(ar, p);
    ReadTitles(ar, p);
    ar.ReadExact(p.UserGlyphs, sizeof p.UserGlyphs);
    ReadEntryRecords(ar, p.EntryRecords);
    if (version > 25)
        for (auto& record : p.SettingsBlock) ar >> record[0];

    // The groups later versions added at the end.
    bool more = ReadOptionalGroup(ar, [&] {
        BYTE mu[15][10];
        ar.ReadExact(mu, sizeof mu);
        for (int n = 1; n <= 15; ++n) std::memcpy(t.Record(PT_MU, n), mu[n - 1], 10);
    });
    more = more && ReadOptionalGroup(ar, [&] {
        const int language = ReadInt(ar);
        const int alphabet = ReadInt(ar);
        p.LcdLanguage = language;
        p.SecondAlphabet = alphabet;
    });
    more = more && ReadOptionalGroup(ar, [&] {
        int v[4];
        for (int& x : v) x = ReadInt(ar);
        doc.StationId = v[0];
        p.SignedData = v[1];
        p.ModuleM1 = v[2];
        p.ModuleM2 = v[3];
    });
    more = more && ReadOptionalGroup(ar, [&] { p.SmallProgram = ReadInt(ar); });
    more = more && ReadOptionalGroup(ar, [&] { p.RowLayout = ReadInt(ar); });
    more = more && ReadOptionalGroup(ar, [&] {
        int v[6];
        for (int& x : v) x = ReadInt(ar);
        p.DaylightSavingMode = v[0];
        if (v[0] >= 1 && v[0] <= 3) std::copy(v + 1, v + 6, p.DaylightSets[v[0] - 1]);
    });
    more = more && ReadOptionalGroup(ar, [&] { p.SystemSettings[LAD_SIZE_MODE_SLOT] = ReadInt(ar); });
    (void)more;

    // Two row layouts exist; any other stored value is taken as 4-element rows.
    if (p.RowLayout != 1) p.RowLayout = 0;
    p.ApplyRowLayout();
    if (p.SmallProgram == 1 && p.ProgramRows == 300) p.ProgramRows = 200;
    // The document refreshes the view's scroll range for the new row count.
    FinishLoad(p, doc);
}

void ReadLegacyProgram(CArchive& ar, CLadderProgram& p, CLadderFileDoc& doc)
{
    ReadIdentity(ar, p, doc);
    p.SettingBytes[0] = ReadByte(ar); // S2
    p.SettingBytes[1] = ReadByte(ar); // S4
    ReadGridPairs(ar, p, kCompactGridPairs);
    ar.ReadExact(p.RowFlagTable, LAD_MAX_DISPLAYED_ROWS);
    BlockParamTables& t = p.Params;
    for (int n = 1; n <= kCompactInstances; ++n)
        for (ParamTable table : {PT_T, PT_C, PT_G, PT_R, PT_H, PT_L, PT_ANALOG}) ar.ReadExact(t.Record(table, n), 10);
    ar.ReadExact(t.Record(PT_P, 1), kPwmSavedBytes);
    for (int s = 1; s <= 15; ++s)
        for (int line = 0; line < 4; ++line) {
            BYTE chars[kCompactRowChars];
            ar.ReadExact(chars, sizeof chars);
            for (int i = 0; i < kCompactRowChars; ++i) p.TextScreens[s][16 * line + i] = chars[i] ? chars[i] : ' ';
        }
    for (int i = 0; i < kLegacyListedSlots; ++i)
        ReadCountedText(ar, p.LegacyCommentSlots[i], LAD_LEGACY_SLOT_BYTES, kLegacyCommentLimit, kLegacyCommentLimit);
    ReadRowComments(ar, p);
    ReadTitles(ar, p);

    bool more = ReadOptionalGroup(ar, [&] {
        BYTE b[3];
        ar.ReadExact(b, sizeof b);
        std::copy(b, b + 3, p.SettingBytes + 2); // S7, S6, S5
    });
    more = more && ReadOptionalGroup(ar, [&] {
        BYTE b[2];
        ar.ReadExact(b, sizeof b);
        char z[4][LAD_LEGACY_SLOT_BYTES];
        for (auto& slot : z) ReadCountedText(ar, slot, LAD_LEGACY_SLOT_BYTES, kLegacyCommentLimit, kLegacyCommentLimit);
        std::copy(b, b + 2, p.SettingBytes + 5); // S3, S1
        std::memcpy(p.LegacyCommentSlots[kLegacyListedSlots], z, sizeof z);
    });
    more = more && ReadOptionalGroup(ar, [&] {
        BYTE glyphs[kLegacyGlyphs][LAD_GLYPH_BYTES];
        ar.ReadExact(glyphs, sizeof glyphs);
        std::memcpy(p.UserGlyphs, glyphs, sizeof glyphs);
    });
    more = more && ReadOptionalGroup(ar, [&] {
        std::vector<EntryRecord> records;
        ReadEntryRecords(ar, records);
        p.EntryRecords.insert(p.EntryRecords.end(), records.begin(), records.end());
    });
    (void)more;

    SettingsFromBytes(p);
    ConvertLegacyProgram(p);
    // The program keeps the row layout the view stands in: a compact file
    // knows only 4-element rows.
    FinishLoad(p, doc);
}

namespace {

// The characters each place of a cell may hold in some element; a byte that
// no element has in its place is damage. The sets are wide on purpose: they
// take every form the editors, the front panel, the relay's program and the
// compact layout's conversion leave in a cell, so that no program any of
// them wrote is refused.
bool IsAsciiLetter(BYTE c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsBlankOrLink(BYTE c)
{
    return c == ' ' || c == 0 || c == '-';
}
// An element's letter (contact) or kind letter (coil): a letter, a link, nothing.
bool IsElementLetter(BYTE c)
{
    return IsAsciiLetter(c) || IsBlankOrLink(c);
}
// An operand number's digit, or the "--" of a link and an edge contact.
bool IsNumberDigit(BYTE c)
{
    return HexDigitValue(char(c)) >= 0 || IsBlankOrLink(c);
}
// The connector right of a contact: none, a horizontal line, or the top,
// middle and bottom of a vertical link.
constexpr BYTE kLinkTop = 3, kLinkThrough = 5, kLinkBottom = 13;
bool IsConnector(BYTE c)
{
    return IsBlankOrLink(c) || c == kLinkTop || c == kLinkThrough || c == kLinkBottom;
}
// A coil's function code (plain, set, reset; toggle is 'P') or the first
// letter of a two-letter kind.
constexpr BYTE kCoilPlain = 0x07, kCoilSet = 0xE2, kCoilReset = 0xE3;
bool IsCoilCode(BYTE c)
{
    return c == kCoilPlain || c == kCoilSet || c == kCoilReset || IsElementLetter(c);
}

bool IsContactCell(const BYTE* c)
{
    return IsElementLetter(c[0]) && IsNumberDigit(c[1]) && IsNumberDigit(c[2]) && IsConnector(c[3]);
}
bool IsCoilCell(const BYTE* c)
{
    return IsCoilCode(c[0]) && IsElementLetter(c[1]) && IsNumberDigit(c[2]) && IsNumberDigit(c[3]);
}

// The first program row with a cell whose characters no element has; -1
// when every cell of every program row holds an element, a link or nothing.
int FirstDamagedRow(const CLadderProgram& p)
{
    const int w = p.CharsPerRow, contacts = p.ElementsPerRow() - 1;
    for (int r = 0; r < p.ProgramRows && (r + 1) * w <= LAD_GRID_BYTES; ++r) {
        const BYTE* row = p.LadderTextGrid + r * w;
        for (int k = 0; k < contacts; ++k)
            if (!IsContactCell(row + 4 * k))
                return r;
        if (!IsCoilCell(row + 4 * contacts))
            return r;
    }
    return -1;
}

} // namespace

CLadderFileResult ReadLadderProgram(CArchive& ar, CLadderProgram& program, CLadderFileDoc& doc)
{
    CLadderFileResult result;
    if (!ar.HasMoreData()) {
        result.Status = VOR_EMPTY;
        return result;
    }
    CLadderProgram scratch(program);
    CLadderFileDoc values = doc;
    try {
        ar.ReadExact(scratch.ProgramHeader, LAD_HEADER_BYTES);
        result.Version = LadderFileVersion(scratch.ProgramHeader);
        if (result.Version > 22) ReadCurrentProgram(ar, scratch, values, result.Version);
        else ReadLegacyProgram(ar, scratch, values);
    } catch (CArchiveException* e) {
        e->Delete();
        result.Status = VOR_DAMAGED;
        result.Reason = "file ends inside the program";
        return result;
    }
    // Cells no element has are damage: the program is refused, not shown,
    // simulated, saved or written as it came.
    if (const int row = FirstDamagedRow(scratch); row >= 0) {
        result.Status = VOR_DAMAGED;
        result.Reason.Format("program row %d holds characters no element has", row + 1);
        return result;
    }
    // A saved program always carries the current version.
    scratch.SetCurrentHeader();
    program = std::move(scratch);
    doc = values;
    return result;
}

// ---- The compact layout ------------------------------------------------------------------

namespace {

// The second digit a one-digit number gets: '0' after a letter, '-' in a link.
BYTE WidenDigit(BYTE x)
{
    if ((x >= 'A' && x <= 'Z') || (x >= 'a' && x <= 'z')) return '0';
    if (x == '-') return '-';
    return ' ';
}

BYTE HexByte(BYTE c)
{
    return BYTE(HexDigitValue(char(c))); // not hexadecimal: 0xFF
}

// Moves bytes from..11 of a 16-byte line one place right.
void ShiftRight(BYTE* line, int from)
{
    for (int i = 11; i >= from; --i) line[i + 1] = line[i];
}

void ConvertTextScreenLine(BYTE* line)
{
    if (line[0] == 0xF0 || line[0] == 0xF1) {
        ShiftRight(line, 2);
        line[2] = '0';
        return;
    }
    for (int p = 0; p < 12; ++p) {
        if (line[p] != 0xF2) continue;
        switch (line[p + 1]) {
        case 'T':
        case 'C':
            line[p + 3] = line[p + 2];
            line[p + 2] = '0';
            break;
        case 'A':
            ShiftRight(line, p + 2);
            line[p + 2] = '0';
            line[p + 4] = '#';
            break;
        case 'I':
        case 'M':
        case 'X':
        case 'Z':
            ShiftRight(line, p + 2);
            line[p + 2] = '0';
            break;
        default:
            break;
        }
    }
}

} // namespace

void ConvertLegacyProgram(CLadderProgram& p)
{
    // Grids: 200 rows of four three-character cells become rows of 16.
    BYTE text[kCompactRows * kCompactRowChars];
    BYTE link[kCompactRows * kCompactRowChars];
    std::memcpy(text, p.LadderTextGrid, sizeof text);
    std::memcpy(link, p.LadderLinkGrid, sizeof link);
    for (int r = 0; r < kCompactRows; ++r) {
        for (int k = 0; k < 4; ++k) {
            const BYTE* c = text + r * kCompactRowChars + 3 * k;
            BYTE* out = p.LadderTextGrid + r * 16 + 4 * k;
            if (k < 3) {
                out[0] = c[0];
                out[1] = WidenDigit(c[0]);
                out[2] = c[1];
            } else {
                out[0] = c[0];
                out[1] = c[1];
                out[2] = WidenDigit(c[1]);
            }
            out[3] = c[2];
            std::memcpy(p.LadderLinkGrid + r * 16 + 4 * k, link + r * kCompactRowChars + 3 * k, 3);
        }
    }

    // Parameter records of instances 1 .. 15: operand numbers become values.
    BlockParamTables& t = p.Params;
    for (int n = 1; n <= kCompactInstances; ++n) {
        BYTE* tm = t.Record(PT_T, n);
        if (tm[5] != ' ' && tm[5] != 'o') tm[5] = HexByte(tm[5]);
        BYTE* c = t.Record(PT_C, n);
        if ((c[1] >> 4) != 8) {
            for (int i : {5, 7})
                if (c[i] != ' ' && c[i] != 'o') c[i] = HexByte(c[i]);
        }
        BYTE* g = t.Record(PT_G, n);
        for (int i : {6, 7}) {
            switch (g[i]) {
            case 'A': g[i] = 0xF3; break;
            case 'V': g[i] = 0xF2; break;
            case 'T': g[i] = 0xF4; break;
            case 'C': g[i] = 0xF5; break;
            default: break;
            }
        }
        g[4] = HexByte(g[4]);
        g[5] = HexByte(g[5]);
        BYTE* l = t.Record(PT_L, n);
        l[3] = HexByte(l[3]);
    }
    BYTE* pw = t.Record(PT_P, 1);
    pw[1] = BYTE(pw[1] + 0x10);
    for (int i = 50; i < 56; i += 2) pw[i + 1] = pw[i] == 'L' ? BYTE('o') : HexByte(pw[i + 1]);

    // Text screens 1 .. 15: value fields get two-digit numbers.
    for (int s = 1; s <= 15; ++s)
        for (int line = 0; line < 4; ++line) ConvertTextScreenLine(p.TextScreens[s] + 16 * line);
    BlankTimerRowSixthBytes(p);

    // Comments move from their slots into the store.
    CElemNote* notes = p.Notes();
    if (!notes) return;
    int slot = 0;
    for (const LegacySlotKind& k : kLegacySlots) {
        for (int i = 0; i < k.count; ++i, ++slot) {
            const char* s = p.LegacyCommentSlots[slot];
            int length = int(strnlen(s, LAD_LEGACY_SLOT_BYTES));
            if (k.kind == NOTE_I) length = std::min(length, 12);
            if (length == 0) continue;
            notes->TableOf(k.kind)->SetNote(i, CString(s, length));
        }
    }
}
