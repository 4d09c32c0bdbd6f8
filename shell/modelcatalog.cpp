/*
 * Loads the relay models from two text files and translates model numbers between editions.
 * LoadModelCatalogue reads the model list first, because its count tells how many records the
 * capacity file must hold; both texts go through ReadCatalogueFile and a Scanner. Results are
 * built in locals and handed over only on success, so a failed load leaves the caller's catalogue
 * as it was. The model code part is separate: a stored index becomes a code through the file
 * edition's list, and the code becomes an index through the build edition's list. The order of
 * those lists is therefore data in itself.
 */
#include "shell/modelcatalog.h"

#include "platform/core/file.h"

#include <cctype>

// Starts at the limit of the first family. Loading a catalogue does not change it;
// ApplyFamilyBlockLimit has to be called for that.
int g_nBlockLimit = 260;

namespace {

constexpr int kMaxModels = 256;                 // a model list naming more is damaged
constexpr int kMaxCount = 255;                  // operand numbers are two hex digits
constexpr ULONGLONG kMaxFileSize = 1 << 20;
constexpr int kDescriptionLines = 11;
constexpr int kLineBuffer = 42;                 // 41 characters and the line feed

// The keys of a capacity record after "Mode", in file order, with the member
// each one fills.
struct CapacityKey {
    const char* key;
    // A pointer to member lets one loop in ParseCapacityText fill every count.
    int CModelType::*member;
};
// The parser asks for these keys one after another, so the order here is the order the file must
// have. A key that is missing or out of place makes the whole file malformed.
const CapacityKey kCapacityKeys[] = {
    {"Input", &CModelType::Input},
    {"Analog input", &CModelType::AnalogInput},
    {"Output", &CModelType::Output},
    {"Marker", &CModelType::Marker},
    {"N Marker", &CModelType::NMarker},
    {"X", &CModelType::X},
    {"Y", &CModelType::Y},
    {"L", &CModelType::L},
    {"H", &CModelType::H},
    {"PWM", &CModelType::Pwm},
    {"Shift", &CModelType::Shift},
    {"RTC", &CModelType::Rtc},
    {"Timer", &CModelType::Timer},
    {"Counter", &CModelType::Counter},
    {"Comparator Analog", &CModelType::ComparatorAnalog},
    {"1KHz Input", &CModelType::HsInput},
    {"AS", &CModelType::As},
    {"MD", &CModelType::Md},
    {"PID", &CModelType::Pid},
    {"MX", &CModelType::Mx},
    {"AR", &CModelType::Ar},
    {"Z", &CModelType::Z},
    {"AT", &CModelType::At},
    {"AQ", &CModelType::Aq},
    {"DR", &CModelType::Dr},
};

// The cast matters: std::isspace is undefined for negative values, which a plain char above 0x7F
// can have.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A cursor over a text, read the way a formatted-input pattern reads it.
class Scanner {
public:
    explicit Scanner(const std::string& text) : m_t(text) {}

    bool AtEnd() const { return m_p >= m_t.size(); }
    std::size_t Pos() const { return m_p; }
    int Line() const
    {
        // Counts from the start of the text on each call, with lines numbered from 1; it is used
        // only to report errors.
        int line = 1;
        for (std::size_t i = 0; i < m_p && i < m_t.size(); ++i)
            if (m_t[i] == '\n') ++line;
        return line;
    }
    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(m_t[m_p])) ++m_p;
    }
    // Matches literal text; a blank in it matches any run of white space
    // (none included), as in a scan pattern.
    bool Literal(const char* text)
    {
        // Works on a copy of the position, so a failed match leaves the cursor where it was.
        std::size_t p = m_p;
        for (const char* k = text; *k; ++k) {
            // Because no white space at all will do, "Analog input=" in the pattern also matches
            // "Analoginput=".
            if (*k == ' ') {
                while (p < m_t.size() && IsBlank(m_t[p])) ++p;
                continue;
            }
            if (p >= m_t.size() || m_t[p] != *k) return false;
            ++p;
        }
        m_p = p;
        return true;
    }
    // One word up to white space ("%s"); false when there is none.
    bool Word(std::string& out)
    {
        SkipBlanks();
        std::size_t start = m_p;
        while (!AtEnd() && !IsBlank(m_t[m_p])) ++m_p;
        out.assign(m_t, start, m_p - start);
        return m_p > start;
    }
    // A decimal number ("%d") in 0..maxValue; false when there is none or it
    // lies outside that range.
    bool Number(int maxValue, int& out)
    {
        SkipBlanks();
        std::size_t p = m_p;
        bool negative = false;
        if (p < m_t.size() && (m_t[p] == '+' || m_t[p] == '-')) negative = m_t[p++] == '-';
        std::size_t digits = p;
        long long v = 0;
        while (p < m_t.size() && m_t[p] >= '0' && m_t[p] <= '9') {
            // Stops adding digits once the limit is passed, so a long run of digits cannot
            // overflow. With a limit of 255, "99999" stops at 999 and is refused below.
            if (v <= maxValue) v = v * 10 + (m_t[p] - '0');
            ++p;
        }
        if (p == digits) return false;
        // "-0" is accepted as 0, while "-5" is refused.
        if (negative && v != 0) return false;
        if (v > maxValue) return false;
        // The cursor moves past the number only on success; after a failure it stands behind the
        // skipped blanks, and error lines are counted from there.
        m_p = p;
        out = int(v);
        return true;
    }
    // Up to and including the next line feed; true when only blanks precede it
    // (or the text ends).
    bool RestOfLineIsBlank()
    {
        while (!AtEnd() && m_t[m_p] != '\n') {
            if (!IsBlank(m_t[m_p])) return false;
            ++m_p;
        }
        // Steps over the line feed, so the next read begins on a new line.
        if (!AtEnd()) ++m_p;
        return true;
    }
    // One description line: characters up to and including a line feed, at
    // most kLineBuffer of them; past the end of the text, one blank.
    std::string DescriptionLine()
    {
        if (AtEnd()) return " ";
        std::size_t start = m_p;
        // A longer line is cut and its rest becomes the next piece: 50 characters and a line feed
        // give pieces of 42 and 9, which use up two of a model's eleven.
        while (!AtEnd() && m_p - start < std::size_t(kLineBuffer)) {
            if (m_t[m_p++] == '\n') break;
        }
        return m_t.substr(start, m_p - start);
    }

private:
    // Only a reference, so the text must outlive the scanner.
    const std::string& m_t;
    std::size_t m_p = 0;
};

// Returns the result it is given, so a parser can record the error and leave in one statement.
// `error` may be null, and its path is not set here but by ReadModelList and ReadCapacityFile.
CatalogueResult Fail(CatalogueError* error, CatalogueResult result, int record, int line, const CString& what)
{
    if (error) {
        error->result = result;
        error->record = record;
        error->line = line;
        error->what = what;
    }
    return result;
}

CString LoadText(UINT id, const char* fallback)
{
    CString s;
    // An empty resource string counts as missing too, so the file name never loses its base.
    if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
    return s;
}

} // namespace

// ---- CModelType ------------------------------------------------------------

CModelType* CModelType::Clone() const
{
    // Not a plain copy: V takes the analog input count, Z becomes 4 and Index goes back to 0. The
    // caller owns the new object.
    CModelType* copy = new CModelType(*this);
    copy->V = AnalogInput;
    copy->Z = 4;
    copy->Index = 0;
    return copy;
}

// ---- Families --------------------------------------------------------------

int BlockLimitOfFamily(int family) { return family == MODEL_FAMILY_SECOND ? 99 : 260; }

void ApplyFamilyBlockLimit(int family) { g_nBlockLimit = BlockLimitOfFamily(family); }

// ---- File names ------------------------------------------------------------

CString ModelListFileName(const CString& resLibName)
{
    CString base = LoadText(kIdsModelListBase, "VORLO");
    // Each language library has its own model list, named after it.
    if (resLibName == "BlkRes.dll") return base + ".spe";
    if (resLibName == "BlkRes_Simplified.dll") return base + "_Symplified.spe";
    if (resLibName == "BlkRes_Traditional.dll") return base + "_Traditional.spe";
    // An unknown library yields an empty name, which ModelListPath passes on and ReadCatalogueFile
    // refuses, so the load ends as CATALOGUE_MISSING.
    return CString();
}

CString ModelListPath(const CString& appDir, const CString& resLibName)
{
    CString name = ModelListFileName(resLibName);
    // Without this test the result would be the folder with a trailing backslash instead of an
    // empty path.
    if (name.IsEmpty()) return CString();
    return appDir + "\\" + name;
}

CString CapacityFilePath(const CString& appDir, int family)
{
    // No separator is added here, unlike in ModelListPath, because the base brings its own
    // backslash. With the fallback, C:\App gives C:\App\VORLO2.typ for the second family and
    // C:\App\VORLO.typ otherwise.
    CString base = appDir + LoadText(kIdsCapacityBase, "\\VORLO");
    return base + (family == MODEL_FAMILY_SECOND ? "2.typ" : ".typ");
}

// ---- Reading ---------------------------------------------------------------

BOOL ReadCatalogueFile(const CString& path, std::string& bytes)
{
    if (path.IsEmpty()) return FALSE;
    // A text file: CR LF line ends read as "\n". A folder, or a file far larger
    // than any catalogue, is not one.
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) return FALSE;
    // Refuses a file over 1 MiB (1 << 20 bytes) before any of it is read into memory.
    if (file.GetLength() > kMaxFileSize) {
        file.Abort();
        return FALSE;
    }
    std::string data;
    try {
        char buf[4096];
        for (;;) {
            const UINT got = file.Read(buf, sizeof buf);
            data.append(buf, got);
            // A short read marks the end of the file.
            if (got < sizeof buf) break;
            // The length was tested only once, before reading, so the limit is enforced again on
            // what actually arrives.
            if (data.size() > kMaxFileSize) {
                file.Abort();
                return FALSE;
            }
        }
        file.Close();
    } catch (CException* e) {
        // MFC exceptions caught by pointer are released with Delete. Abort then closes the file
        // without throwing again.
        e->Delete();
        file.Abort();
        return FALSE;
    }
    // Reached only after a full read, so `bytes` keeps its old content on every failure.
    bytes.swap(data);
    return TRUE;
}

CatalogueResult ParseModelListText(const std::string& text, CStringArray& descriptions, CatalogueError* error)
{
    Scanner in(text);
    in.SkipBlanks();
    int total = 0;
    if (!in.Literal("Total=")) return Fail(error, CATALOGUE_MALFORMED, -1, in.Line(), "expected \"Total=\"");
    if (!in.Number(kMaxModels, total) || total < 1)
        return Fail(error, CATALOGUE_MALFORMED, -1, in.Line(), "the model count is not a number from 1 to 256");
    // The count must stand alone on its line. This call also moves to the next line, where the
    // first description begins.
    if (!in.RestOfLineIsBlank())
        return Fail(error, CATALOGUE_MALFORMED, -1, in.Line(), "unexpected text after the model count");

    CStringArray read;
    read.SetSize(total);
    for (int m = 0; m < total; ++m) {
        std::string d;
        // Joins eleven pieces, line feeds included. If the text ends early, each absent piece is a
        // single blank, so a short file gives blank descriptions and not an error.
        for (int k = 0; k < kDescriptionLines; ++k) d += in.DescriptionLine();
        read.SetAt(m, CString(d));
    }
    descriptions.Copy(read);
    return CATALOGUE_OK;
}

CatalogueResult ParseCapacityText(const std::string& text, int modelCount, int family,
                                  std::vector<CModelType>& records, CatalogueError* error)
{
    if (modelCount < 1 || modelCount > kMaxModels)
        return Fail(error, CATALOGUE_MALFORMED, -1, 0, "the model count is not a number from 1 to 256");
    Scanner in(text);
    std::vector<CModelType> read(static_cast<std::size_t>(modelCount));
    for (int i = 0; i < modelCount; ++i) {
        CModelType& r = read[std::size_t(i)];
        in.SkipBlanks();
        if (in.AtEnd()) {
            CString what;
            what.Format("the file ends after %d of %d records", i, modelCount);
            return Fail(error, CATALOGUE_MALFORMED, i, in.Line(), what);
        }
        std::string name;
        // The name ends at the first white space, so a model name cannot contain blanks.
        if (!in.Literal("Mode=") || !in.Word(name))
            return Fail(error, CATALOGUE_MALFORMED, i, in.Line(), "expected \"Mode=\" and the model name");
        r.Mode = CString(name);
        for (const CapacityKey& k : kCapacityKeys) {
            // Skipping white space lets the keys stand on one line or on many.
            in.SkipBlanks();
            // The equals sign must follow the key directly, and it keeps a key from matching the
            // beginning of a longer one.
            CString key = CString(k.key) + "=";
            if (!in.Literal(key)) {
                CString what;
                what.Format("expected \"%s\"", key.GetString());
                return Fail(error, CATALOGUE_MALFORMED, i, in.Line(), what);
            }
            if (!in.Number(kMaxCount, r.*(k.member))) {
                CString what;
                what.Format("the value of \"%s\" is not a number from 0 to %d", k.key, kMaxCount);
                return Fail(error, CATALOGUE_MALFORMED, i, in.Line(), what);
            }
        }
        // The record's position in the file becomes its index, matching the description at the
        // same position in the model list.
        r.Index = i;
        // Derived, not read from the file: 250 when the family is not the second and the model has
        // any L, otherwise 0.
        r.Mu = (family != MODEL_FAMILY_SECOND && r.L > 0) ? 250 : 0;
        r.V = 0;
    }
    // Text after the last record is not examined. Until this swap the caller's records are
    // untouched.
    records.swap(read);
    return CATALOGUE_OK;
}

CatalogueResult ReadModelList(const CString& path, CStringArray& descriptions, CatalogueError* error)
{
    // Set before reading, so that a parse error names its file as well.
    if (error) error->path = path;
    std::string text;
    if (!ReadCatalogueFile(path, text)) return Fail(error, CATALOGUE_MISSING, -1, 0, "cannot be opened");
    return ParseModelListText(text, descriptions, error);
}

CatalogueResult ReadCapacityFile(const CString& path, int modelCount, int family,
                                 std::vector<CModelType>& records, CatalogueError* error)
{
    if (error) error->path = path;
    std::string text;
    if (!ReadCatalogueFile(path, text)) return Fail(error, CATALOGUE_MISSING, -1, 0, "cannot be opened");
    return ParseCapacityText(text, modelCount, family, records, error);
}

CatalogueResult LoadModelCatalogue(const CString& appDir, const CString& resLibName, int family,
                                   CModelCatalogue& catalogue, CatalogueError* error)
{
    CStringArray descriptions;
    CatalogueResult r = ReadModelList(ModelListPath(appDir, resLibName), descriptions, error);
    if (r != CATALOGUE_OK) return r;
    std::vector<CModelType> records;
    // The number of descriptions fixes the number of records, which keeps the two arrays the same
    // length.
    r = ReadCapacityFile(CapacityFilePath(appDir, family), descriptions.GetSize(), family, records, error);
    if (r != CATALOGUE_OK) return r;
    catalogue.Records.swap(records);
    catalogue.Descriptions.Copy(descriptions);
    // Any family value other than the second is stored as the first, the same split
    // BlockLimitOfFamily and CapacityFilePath make.
    catalogue.Family = family == MODEL_FAMILY_SECOND ? MODEL_FAMILY_SECOND : MODEL_FAMILY_FIRST;
    return CATALOGUE_OK;
}

// ---- Model codes -----------------------------------------------------------

namespace {

struct EditionList {
    const char* word;
    std::vector<BYTE> codes;
};

// A code's position in its list is the model's index in that edition, so inserting or moving a
// code renumbers the models after it. The lists are built on the first call and live until the
// program ends, which keeps pointers into them valid.
const std::vector<EditionList>& EditionLists()
{
    static const std::vector<BYTE> mora = {8, 0, 64, 4, 10, 2, 6, 11, 3, 7, 24, 16, 80, 20, 26, 18,
                                           22, 27, 19, 23, 48, 52, 66, 67, 82, 83, 72, 74, 88, 90, 112};
    static const std::vector<BYTE> tvn = {8, 0, 4, 24, 16, 20, 72, 88, 80};
    static const std::vector<EditionList> lists = {
        {"KAV", {8, 0, 64, 4, 10, 2, 6, 24, 16, 80, 20, 26, 18, 22, 48, 52, 66, 82, 112, 72, 88}},
        {"NILB", {8, 0, 4, 10, 2, 6, 11, 3, 7, 24, 16, 80, 20, 26, 18, 22, 27, 19, 23, 48, 52}},
        {"OVK", {8, 0, 4, 24, 16, 20, 72, 88}},
        {"ZAF", mora},
        {"MORA", mora},
        {"TVN", tvn},
        {"PERUND", tvn},
        {"QXV", {8, 0, 4, 24, 16, 20, 48, 52}},
        {"Holvant", {8, 10, 11, 0, 2, 3, 4, 6, 7, 64, 24, 26, 27, 16, 18, 19, 20, 22, 23, 48, 52, 112, 72}},
        {"QUIBEL", {8, 24, 10, 26, 0, 4, 16, 20, 48, 2, 18}},
    };
    return lists;
}

const std::vector<BYTE>* FindList(const CString& word)
{
    for (const EditionList& e : EditionLists())
        if (word == e.word) return &e.codes;
    return nullptr;
}

int PositionOf(const std::vector<BYTE>& list, int code)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == code) return int(i);
    return -1;
}

// The model code a program file of `fileWord` means by `storedIndex`.
int FileModelCode(const CString& fileWord, int storedIndex)
{
    if (fileWord == "OVK") {
        // OVK files number their models as the long list does.
        switch (storedIndex) {
        // These are positions in the MORA list: entry 26 there is 72 and entry 28 is 88. The cases
        // cover just the eight codes in OVK's own list.
        case 0: return 8;
        case 1: return 0;
        case 3: return 4;
        case 10: return 24;
        case 11: return 16;
        case 13: return 20;
        case 26: return 72;
        case 28: return 88;
        // Code 0 is also a real entry in every list, so an index without a case is read as that
        // model.
        default: return 0;
        }
    }
    const std::vector<BYTE>* list = FindList(fileWord);
    // A file word without a list is read with MORA's numbering.
    if (!list) list = FindList("MORA");
    if (storedIndex < 0 || storedIndex >= int(list->size())) return 0;
    return (*list)[std::size_t(storedIndex)];
}

} // namespace

const BYTE* EditionModelList(const CString& editionWord, int* count)
{
    const std::vector<BYTE>* list = FindList(editionWord);
    // An unknown edition gives null and a count of 0. The pointer leads into the static lists, so
    // the caller must not free it.
    if (count) *count = list ? int(list->size()) : 0;
    return list ? list->data() : nullptr;
}

BYTE EditionModelCode(const CString& editionWord, int index)
{
    int count = 0;
    const BYTE* list = EditionModelList(editionWord, &count);
    // The 0 returned here is a listed code as well; a caller that must tell the two apart can
    // compare the index with EditionModelList's count.
    if (!list || index < 0 || index >= count) return 0;
    return list[index];
}

int MapFileModel(const CString& fileWord, int storedIndex, const CString& buildWord)
{
    const int code = FileModelCode(fileWord, storedIndex);
    if (buildWord == "QUIBELZ") {
        int pos = PositionOf(*FindList("QUIBEL"), code);
        // This build falls back to its first model when the code is not in its list, where the
        // builds below return -1.
        return pos < 0 ? 0 : pos;
    }
    // Every word here needs an entry in EditionLists, because the FindList result is dereferenced
    // without a test.
    static const char* const kMapped[] = {"KAV", "NILB", "OVK", "ZAF", "MORA", "TVN", "PERUND", "QXV", "Holvant"};
    for (const char* w : kMapped) {
        if (buildWord != w) continue;
        // Holvant's list has no code 80, so the search would give -1; it takes position 21
        // instead, the place of code 112.
        if (buildWord == "Holvant" && code == 80) return 21;
        // A MORA file's index 12 means code 80, which stands at position 11 in NILB's list, so a
        // NILB build gets 11.
        return PositionOf(*FindList(buildWord), code);
    }
    return 0;
}

int ResolveFileModel(const CString& fileWord, int storedIndex, const CString& buildWord,
                     const CModelCatalogue& catalogue)
{
    const int index = MapFileModel(fileWord, storedIndex, buildWord);
    // A -1 from the mapping comes out as -1 whatever the catalogue says; any other index must also
    // be valid in the loaded catalogue.
    return catalogue.IsValidIndex(index) ? index : -1;
}
