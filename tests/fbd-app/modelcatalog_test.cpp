// The relay-model catalogue: the shipped files, the readers on damaged and
// missing files, the family limits and the mapping of stored model indices.
#include "shell/modelcatalog.h"
#include "fbd/model/modelcapacities.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Expected model codes by catalogue position: record i of the capacity file belongs to entry i
// here, so 0x00 is position 1 and 0x48 is position 19. The table is written out separately from
// the list EditionModelList returns, so a reordering there makes the tests fail.
const int kKavCodes[21] = {0x08, 0x00, 0x40, 0x04, 0x0A, 0x02, 0x06, 0x18, 0x10, 0x50, 0x14,
                           0x1A, 0x12, 0x16, 0x30, 0x34, 0x42, 0x52, 0x70, 0x48, 0x58};

// Key names in the order their lines stand in a capacity record. Record writes them in this order
// and the shipped file is checked against it with i % 26, so an insertion or move here shifts
// expected line numbers too; PID, for one, is the 20th line of a record.
const char* const kKeys[26] = {"Mode", "Input", "Analog input", "Output", "Marker", "N Marker", "X", "Y", "L",
                               "H", "PWM", "Shift", "RTC", "Timer", "Counter", "Comparator Analog",
                               "1KHz Input", "AS", "MD", "PID", "MX", "AR", "Z", "AT", "AQ", "DR"};

// Splits after each line feed and keeps the line feed in its piece, so joining the pieces gives
// the text back. "a\nb" gives "a\n" and "b"; empty text gives no pieces, and a line feed at the
// very end adds no empty one.
std::vector<std::string> Lines(const CString& text)
{
    std::vector<std::string> out;
    const std::string& s = text.str();
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t lf = s.find('\n', start);
        if (lf == std::string::npos) {
            out.push_back(s.substr(start));
            break;
        }
        out.push_back(s.substr(start, lf - start + 1));
        start = lf + 1;
    }
    return out;
}

// A capacity record as text: every key in file order, values from `v` (the
// name under "Mode"), 1 for a count not given.
std::string Record(std::map<std::string, std::string> v = {})
{
    std::string out;
    for (const char* k : kKeys) {
        auto it = v.find(k);
        // An entry in v wins even when its value is empty, which is how a bare "Mode=" line is
        // made. A key in v that is not in kKeys is silently ignored, so a misspelt key leaves the
        // record undamaged.
        std::string value = it != v.end() ? it->second : (std::string(k) == "Mode" ? "RQ7-T" : "1");
        out += std::string(k) + "=" + value + "\n";
    }
    return out;
}

// Builds a well-formed model list: the count line, then eleven lines for each model, so a total of
// 2 gives 23 lines. The lines stay well below the 42 characters at which the reader cuts.
std::string ModelList(int total)
{
    std::string out = "Total=" + std::to_string(total) + "\n";
    for (int m = 0; m < total; ++m)
        for (int k = 0; k < 11; ++k) out += "Model " + std::to_string(m) + " line " + std::to_string(k) + "\n";
    return out;
}

// A fresh program directory in the scratch folder with the given files.
std::string MakeDir(const std::string& name, const std::map<std::string, std::string>& files)
{
    std::string dir = testenv::ScratchDir() + "/" + name;
    // Loops call this repeatedly with one folder name. Without the removal, a file from the
    // previous case would still be there when a later case expects it to be missing.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const auto& [file, bytes] : files) testenv::WriteFile(dir + "/" + file, bytes);
    return dir;
}

// A catalogue with recognisable old contents, to be handed to a load that must fail. Its family is
// the second one, so a load for family 0 that stored the family before failing would be noticed by
// ExpectUnchanged.
CModelCatalogue Sentinel()
{
    CModelCatalogue c;
    CModelType r;
    r.Mode = "OLD";
    r.Input = 77;
    c.Records.push_back(r);
    c.Descriptions.Add("old");
    c.Family = MODEL_FAMILY_SECOND;
    return c;
}

// Counterpart of Sentinel: the values here must match the ones set there.
void ExpectUnchanged(const CModelCatalogue& c)
{
    // Stops before Records[0] is read from an empty vector. A fatal failure here ends only this
    // helper; the calling test goes on.
    ASSERT_EQ(c.ModelCount(), 1);
    EXPECT_EQ(c.Records[0].Mode, "OLD");
    EXPECT_EQ(c.Records[0].Input, 77);
    EXPECT_EQ(c.Descriptions.GetSize(), 1);
    EXPECT_EQ(c.Family, MODEL_FAMILY_SECOND);
}

} // namespace

// ---- The shipped catalogue ---------------------------------------------------

class ShippedCatalogue : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so every test works on freshly loaded catalogues. If
    // either load fails, the fatal assertion keeps the test body from running on a half-filled
    // fixture.
    void SetUp() override
    {
        CatalogueError err;
        ASSERT_EQ(LoadModelCatalogue(testenv::BinDir().c_str(), "BlkRes.dll", 0, first, &err), CATALOGUE_OK)
            << err.path.GetString() << ": " << err.what.GetString() << " (line " << err.line << ")";
        ASSERT_EQ(LoadModelCatalogue(testenv::BinDir().c_str(), "BlkRes.dll", 1, second, &err), CATALOGUE_OK)
            << err.path.GetString() << ": " << err.what.GetString() << " (line " << err.line << ")";
    }
    // first holds family 0 and second holds family 1, both with the descriptions from the list
    // that belongs to BlkRes.dll.
    CModelCatalogue first, second;
};

// Ties three things together by position: the code list of the KAV edition, the expected table and
// the loaded records. A stored model is found by position, so a record moved in the file would
// give a program the wrong capacities.
TEST_F(ShippedCatalogue, HoldsOneModelPerKavCodeInOrder)
{
    ASSERT_EQ(first.ModelCount(), 21);
    int count = 0;
    const BYTE* codes = EditionModelList("KAV", &count);
    ASSERT_EQ(count, 21);
    std::set<std::string> names;
    for (int i = 0; i < 21; ++i) {
        EXPECT_EQ(codes[i], kKavCodes[i]);
        EXPECT_EQ(EditionModelCode("KAV", i), kKavCodes[i]);
        const CModelType& r = first.Records[std::size_t(i)];
        EXPECT_EQ(r.Index, i);
        EXPECT_EQ(r.Mode.Left(4), "RQ7-") << r.Mode.GetString();
        // A blank inside the name would make the reader refuse the record, and the description
        // check relies on the name ending at the first space.
        EXPECT_EQ(r.Mode.FindOneOf(" \t\r\n"), -1);
        names.insert(r.Mode.str());
    }
    // The set drops duplicates, so its size reaches 21 only if no two records share a name.
    EXPECT_EQ(names.size(), 21u) << "model names are unique";
    EXPECT_EQ(first.Records[19].Mode, "RQ7-12KR-B");
}

// Derives the expected hardware from the bits of each code instead of listing it per model. Code
// 0x34 has bits 0x20, 0x10 and 0x04 set and 0x08 clear, so it must have 12 inputs, 4 of them
// analog, 8 outputs, a PWM count of 1 or 2, a nonzero L and a Mu of 250.
TEST_F(ShippedCatalogue, CapacitiesFollowTheModelCodeBits)
{
    ASSERT_EQ(first.ModelCount(), 21);
    for (int i = 0; i < 21; ++i) {
        const int code = kKavCodes[i];
        const CModelType& r = first.Records[std::size_t(i)];
        SCOPED_TRACE(r.Mode.GetString());
        // Bit 0x40 gets no flag because it matters only for the input count of the narrow models:
        // 0x08 has six inputs, 0x48 has eight.
        const bool wide = code & 0x10, noAnalog = code & 0x08, pwm = code & 0x04, keyPanel = code & 0x02,
                   link = code & 0x20;
        if (noAnalog) {
            EXPECT_EQ(r.AnalogInput, 0);
            EXPECT_EQ(r.HsInput, 0);
        } else {
            EXPECT_EQ(r.AnalogInput, wide ? 4 : 2);
            EXPECT_EQ(r.HsInput, 2);
        }
        if (wide) {
            EXPECT_EQ(r.Input, 12);
            EXPECT_EQ(r.Output, 8);
            EXPECT_EQ(r.X, 12);
            EXPECT_EQ(r.Y, 12);
        } else {
            // Six input lamps for the codes 08 and 0A, eight with 0x40 or with analog inputs.
            EXPECT_EQ(r.Input, (code == 0x08 || code == 0x0A) ? 6 : 8);
            EXPECT_EQ(r.Output, 4);
            EXPECT_EQ(r.X, 0);
            EXPECT_EQ(r.Y, 0);
            EXPECT_EQ(r.At, 0);
            EXPECT_EQ(r.Aq, 0);
        }
        // Only the presence of PWM follows from the code; the count may be 1 or 2, hence the
        // separate upper bound.
        EXPECT_EQ(r.Pwm > 0, pwm);
        EXPECT_LE(r.Pwm, 2);
        EXPECT_EQ(r.L > 0, link);
        EXPECT_LE(r.L, 8);
        // Mu has no key in the capacity file. The reader sets it from the L count, so it must
        // agree with the link bit here.
        EXPECT_EQ(r.Mu, link ? 250 : 0);
        // H is all or nothing: the codes with bit 0x02 have none, the others the full 31.
        if (keyPanel) EXPECT_EQ(r.H, 0);
        else EXPECT_EQ(r.H, 31);
        EXPECT_EQ(r.Z, 4);
        // From here on only upper bounds are checked, since these counts do not follow from the
        // code bits.
        EXPECT_LE(r.Timer, 31);
        EXPECT_LE(r.Counter, 31);
        EXPECT_LE(r.Rtc, 31);
        EXPECT_LE(r.ComparatorAnalog, 31);
        EXPECT_LE(r.Marker, 63);
        EXPECT_LE(r.NMarker, 63);
        EXPECT_LE(r.Dr, 240);
    }
}

// The second family is read from its own capacity file, so nothing but this comparison keeps the
// hardware figures of the two files in step.
TEST_F(ShippedCatalogue, SecondFamilyHasTheSameModelsWithTheReducedLimits)
{
    ASSERT_EQ(second.ModelCount(), 21);
    EXPECT_EQ(second.Family, MODEL_FAMILY_SECOND);
    EXPECT_EQ(second.BlockLimit(), 99);
    EXPECT_EQ(first.BlockLimit(), 260);
    for (int i = 0; i < 21; ++i) {
        const CModelType& a = first.Records[std::size_t(i)];
        const CModelType& b = second.Records[std::size_t(i)];
        SCOPED_TRACE(b.Mode.GetString());
        EXPECT_EQ(b.Mode, a.Mode);
        EXPECT_EQ(b.Index, i);
        // The hardware is the same...
        EXPECT_EQ(b.Input, a.Input);
        EXPECT_EQ(b.AnalogInput, a.AnalogInput);
        EXPECT_EQ(b.Output, a.Output);
        EXPECT_EQ(b.X, a.X);
        EXPECT_EQ(b.Y, a.Y);
        EXPECT_EQ(b.HsInput, a.HsInput);
        EXPECT_EQ(b.L, a.L);
        EXPECT_EQ(b.Z, 4);
        // ...the program resources are those a second-family diagram may use.
        for (int v : {b.Marker, b.NMarker, b.H, b.Timer, b.Counter, b.Rtc, b.ComparatorAnalog}) EXPECT_LE(v, 15);
        EXPECT_LE(b.Pwm, 1);
        // Together with the limit above, a model with two PWM outputs in the first family must
        // have exactly one here, and a model with none must have none.
        EXPECT_EQ(b.Pwm > 0, a.Pwm > 0);
        // Mu is in this list although several of these models have a data link: the reader grants
        // it in the first family only.
        for (int v : {b.As, b.Md, b.Pid, b.Mx, b.Ar, b.At, b.Aq, b.Dr, b.Mu}) EXPECT_EQ(v, 0);
    }
}

TEST_F(ShippedCatalogue, DescriptionsAreElevenLinesOfAtMost41Characters)
{
    // The fixture loads only the list of BlkRes.dll, so the other two languages are loaded here,
    // against the same capacity file.
    CModelCatalogue simplified, traditional;
    ASSERT_EQ(LoadModelCatalogue(testenv::BinDir().c_str(), "BlkRes_Simplified.dll", 0, simplified), CATALOGUE_OK);
    ASSERT_EQ(LoadModelCatalogue(testenv::BinDir().c_str(), "BlkRes_Traditional.dll", 0, traditional), CATALOGUE_OK);
    for (const CModelCatalogue* c : {&first, &simplified, &traditional}) {
        ASSERT_EQ(c->Descriptions.GetSize(), 21);
        for (int i = 0; i < 21; ++i) {
            const CString& d = c->Descriptions[i];
            std::vector<std::string> lines = Lines(d);
            ASSERT_EQ(lines.size(), 11u) << d.GetString();
            for (const std::string& l : lines) {
                EXPECT_EQ(l.back(), '\n');
                // 41 characters plus the line feed make 42, the length at which the reader cuts. A
                // longer line would come back as two, and every following line of the file would
                // shift by one, across model boundaries.
                EXPECT_LE(l.size(), 42u) << l;
                EXPECT_EQ(l.find('\r'), std::string::npos);
            }
            // rfind with position 0 tests for a prefix. The added space makes the whole name
            // match, not just the start of a longer one. The names come from first for all three
            // languages, so they must not be translated.
            EXPECT_EQ(lines[0].rfind(first.Records[std::size_t(i)].Mode.str() + " ", 0), 0u) << lines[0];
        }
    }
    // The files end with a line feed and use no carriage returns.
    for (const char* f : {"VORLO.spe", "VORLO_Symplified.spe", "VORLO_Traditional.spe", "VORLO.typ", "VORLO2.typ"}) {
        // The raw bytes are read because the loader turns CR LF into a line feed, so a stray
        // carriage return would not show in the loaded descriptions.
        std::string bytes = testenv::ReadFile(testenv::BinDir() + "/" + f);
        // Must be fatal, since back() on an empty string is undefined.
        ASSERT_FALSE(bytes.empty()) << f;
        EXPECT_EQ(bytes.back(), '\n') << f;
        EXPECT_EQ(bytes.find('\r'), std::string::npos) << f;
    }
}

// Stricter than the reader, which also accepts blank lines between records and text after the last
// one. The shipped file must have exactly 21 * 26 = 546 lines; the line at i = 45, for example, is
// the PID line of the second record, as 45 % 26 is 19.
TEST_F(ShippedCatalogue, CapacityFileHoldsExactly26LinesPerModelInKeyOrder)
{
    std::string bytes = testenv::ReadFile(testenv::BinDir() + "/VORLO.typ");
    std::vector<std::string> lines = Lines(CString(bytes));
    ASSERT_EQ(lines.size(), 21u * 26u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(std::string(kKeys[i % 26]) + "=", 0), 0u) << "line " << i + 1 << ": " << lines[i];
}

// Goes from a catalogue record through Clone and OperandCapacitiesOf to the operand table. Clone
// returns a heap object that the caller must delete; the checks are all non-fatal, so the deletes
// are reached even when one fails.
TEST_F(ShippedCatalogue, OperandTablesOfTheChosenModelOfEachFamily)
{
    // RQ7-12KR-D (code 00): eight inputs of which the last two are analog-capable.
    CModelType* model = first.Records[1].Clone();
    COperandTable t(OperandCapacitiesOf(*model));
    EXPECT_EQ(t.m_nFree[OK_I], 8);
    // The names are not simply numbered through: on this model the seventh and eighth inputs are
    // called I09 and I0A.
    EXPECT_EQ(t.m_Names[OK_I][6], "I09");
    EXPECT_EQ(t.m_Names[OK_I][7], "I0A");
    EXPECT_EQ(t.m_nFree[OK_AI], 2);
    // The capacity file has no key for V. The value comes from Clone, which sets it to the number
    // of analog inputs, here 2.
    EXPECT_EQ(t.m_nFree[OK_V], 2);
    EXPECT_EQ(t.m_nFree[OK_Q], 4);
    EXPECT_EQ(t.m_nFree[OK_T], 31);
    EXPECT_EQ(t.m_nFree[OK_Z], 4);
    EXPECT_EQ(t.m_nFree[OK_MU], 0);
    delete model;

    // RQ7-20KTL-D (code 34) in the second family: PWM and data link, no MU.
    model = second.Records[15].Clone();
    COperandTable s(OperandCapacitiesOf(*model));
    EXPECT_EQ(s.m_nFree[OK_I], 12);
    EXPECT_EQ(s.m_Names[OK_I][11], "I0C");
    EXPECT_EQ(s.m_nFree[OK_P], 1);
    EXPECT_EQ(s.m_nFree[OK_L], 8);
    // Zero in spite of the eight L operands; the same position in the first family gives 250
    // below.
    EXPECT_EQ(s.m_nFree[OK_MU], 0);
    EXPECT_EQ(s.m_nFree[OK_T], 15);
    EXPECT_EQ(s.m_nFree[OK_DR], 0);
    delete model;
    model = first.Records[15].Clone();
    EXPECT_EQ(COperandTable(OperandCapacitiesOf(*model)).m_nFree[OK_MU], 250);
    delete model;
}

// ---- Families and the block limit ---------------------------------------------

TEST(ModelFamily, BlockLimitFollowsEachCataloguesOwnFamily)
{
    EXPECT_EQ(BlockLimitOfFamily(0), 260);
    EXPECT_EQ(BlockLimitOfFamily(1), 99);
    // A family number other than the two known ones is not refused but gets the limit of the first
    // family.
    EXPECT_EQ(BlockLimitOfFamily(7), 260);

    // Two documents of different families keep their own limits; the global
    // mirrors whichever is applied last.
    CModelCatalogue a, b;
    a.Family = MODEL_FAMILY_FIRST;
    b.Family = MODEL_FAMILY_SECOND;
    // The limit of a catalogue is computed from its own Family, while g_nBlockLimit is one value
    // for the whole process. Applying b and then a shows that the global changes and the
    // catalogues do not, and it leaves the global at 260 when the test ends.
    ApplyFamilyBlockLimit(b.Family);
    EXPECT_EQ(g_nBlockLimit, 99);
    EXPECT_EQ(a.BlockLimit(), 260);
    ApplyFamilyBlockLimit(a.Family);
    EXPECT_EQ(g_nBlockLimit, 260);
    EXPECT_EQ(b.BlockLimit(), 99);
}

TEST(ModelFamily, FamilyFileNames)
{
    // The separator is a backslash even after a directory written with forward slashes. Comparing
    // whole strings pins this down, and the loading tests open files by such a path.
    EXPECT_EQ(CapacityFilePath("/opt/vlm", 0), "/opt/vlm\\VORLO.typ");
    EXPECT_EQ(CapacityFilePath("/opt/vlm", 1), "/opt/vlm\\VORLO2.typ");
    EXPECT_EQ(ModelListFileName("BlkRes.dll"), "VORLO.spe");
    // The spelling "Symplified" is that of the file on disk, so it must not be corrected in one
    // place alone.
    EXPECT_EQ(ModelListFileName("BlkRes_Simplified.dll"), "VORLO_Symplified.spe");
    EXPECT_EQ(ModelListFileName("BlkRes_Traditional.dll"), "VORLO_Traditional.spe");
    EXPECT_EQ(ModelListPath("/opt/vlm", "BlkRes_Traditional.dll"), "/opt/vlm\\VORLO_Traditional.spe");
    EXPECT_EQ(ModelListFileName("RngLib.dll"), "");
    // With no list name the path is empty too, rather than the bare directory with a separator.
    EXPECT_EQ(ModelListPath("/opt/vlm", "RngLib.dll"), "");
}

// ---- CModelType ------------------------------------------------------------

TEST(ModelType, CloneSetsVAndZAndDropsTheIndex)
{
    // The source is given values that Clone has to change: V differs from AnalogInput, Z is 0 and
    // Index is nonzero. Clone turns them into 8, 4 and 0, and copies the other fields checked here
    // as they are.
    CModelType r;
    r.Mode = "RQ7-20KR-D";
    r.AnalogInput = 8;
    r.V = 3;
    r.Z = 0;
    r.Index = 5;
    r.Dr = 240;
    r.Mu = 250;
    CModelType* c = r.Clone();
    EXPECT_EQ(c->Mode, "RQ7-20KR-D");
    EXPECT_EQ(c->V, 8);
    EXPECT_EQ(c->Z, 4);
    EXPECT_EQ(c->Index, 0);
    EXPECT_EQ(c->Dr, 240);
    EXPECT_EQ(c->Mu, 250);
    delete c;

    CModelType assigned;
    // Plain assignment applies none of the changes Clone makes, so Index, Z and V arrive as they
    // were.
    assigned = r;
    EXPECT_EQ(assigned.Index, 5);
    EXPECT_EQ(assigned.Z, 0);
    EXPECT_EQ(assigned.V, 3);
}

// ---- Reading damaged and missing files ---------------------------------------

TEST(CapacityReader, MuFollowsTheDataLinkCountInTheFirstFamilyOnly)
{
    const std::string text = Record({{"Mode", "A"}, {"L", "0"}}) + Record({{"Mode", "B"}, {"L", "1"}});
    std::vector<CModelType> r;
    ASSERT_EQ(ParseCapacityText(text, 2, 0, r), CATALOGUE_OK);
    EXPECT_EQ(r[0].Mu, 0);
    EXPECT_EQ(r[1].Mu, 250);
    EXPECT_EQ(r[1].Index, 1);
    // The same vector is used again, which also shows that a second parse replaces the records: if
    // it appended them, r[1] would still have the 250 of the first run.
    ASSERT_EQ(ParseCapacityText(text, 2, 1, r), CATALOGUE_OK);
    EXPECT_EQ(r[1].Mu, 0);
}

TEST(CapacityReader, AcceptsWhatThePatternAllows)
{
    // Each text must yield exactly the two records asked for, so the additional "Mode=EXTRA" line
    // after them must not start a third.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"lines after the last record", Record() + Record() + "Mode=EXTRA\nInput=1\n\n# notes\n"},
        {"CRLF line ends", [] {
             std::string s = Record() + Record(), out;
             for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return out;
         }()},
        {"blank lines between records", Record() + "\n\n" + Record()},
        {"blanks around values", [] {
             std::string s = Record() + Record();
             // The 7 is the length of "Input=1". The first match is the digital input line of the
             // first record, as "Analog input" has a small i and "1KHz Input" comes later.
             s.replace(s.find("Input=1"), 7, "Input=  1  ");
             return s;
         }()},
        {"no line feed at the end", [] {
             std::string s = Record() + Record();
             s.pop_back();
             return s;
         }()},
    };
    for (const auto& c : cases) {
        std::vector<CModelType> r;
        CatalogueError err;
        EXPECT_EQ(ParseCapacityText(c.text, 2, 0, r, &err), CATALOGUE_OK) << c.name << ": " << err.what.GetString();
        EXPECT_EQ(r.size(), 2u) << c.name;
    }
}

TEST(CapacityReader, RefusesDamagedRecordsAndKeepsTheOldCatalogue)
{
    // record is the zero-based number of the record in which reading must stop, not the number of
    // records read in full.
    const struct {
        const char* name;
        std::string text;
        int record;
    } cases[] = {
        {"short record", [] {
             std::string s = Record();
             // The cut record is followed by two whole ones, so there are enough records in total.
             // The reader must still stop in record 0, where the next "Mode" line stands in the
             // place of "Timer", and not search ahead for a good start.
             return s.substr(0, s.find("Timer=")) + Record() + Record();
         }(), 0},
        {"non-numeric field", Record() + Record({{"Input", "eight"}}), 1},
        {"number with trailing letters", Record({{"Output", "4x"}}) + Record(), 0},
        {"negative count", Record({{"Output", "-4"}}) + Record(), 0},
        {"count beyond 255", Record({{"Marker", "99999999999"}}) + Record(), 0},
        {"name with a blank", Record({{"Mode", "RQ7 12KR"}}) + Record(), 0},
        {"empty name", Record({{"Mode", ""}}) + Record(), 0},
        {"extra line inside a record", [] {
             std::string s = Record();
             s.insert(s.find("Timer="), "Extra=1\n");
             return s + Record();
         }(), 0},
        {"keys out of order", [] {
             std::string s = Record();
             // The 18 covers "Timer=1\n" (8) and "Counter=1\n" (10). The swapped record is placed
             // second, so the error is expected in record 1.
             s.replace(s.find("Timer=1\nCounter=1\n"), 18, "Counter=1\nTimer=1\n");
             return Record() + s;
         }(), 1},
        {"fewer records than models", Record(), 1},
        {"empty file", "", 0},
        {"record cut inside a value", Record() + Record().substr(0, 40), 1},
    };
    for (const auto& c : cases) {
        // The model list asks for two records, which is why a file with a single good one fails at
        // record 1.
        std::string dir = MakeDir("typ", {{"VORLO.spe", ModelList(2)}, {"VORLO.typ", c.text}});
        CModelCatalogue cat = Sentinel();
        CatalogueError err;
        EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes.dll", 0, cat, &err), CATALOGUE_MALFORMED) << c.name;
        EXPECT_EQ(err.result, CATALOGUE_MALFORMED) << c.name;
        EXPECT_EQ(err.record, c.record) << c.name << ": " << err.what.GetString();
        EXPECT_NE(err.path.Find("VORLO.typ"), -1) << c.name;
        EXPECT_FALSE(err.what.IsEmpty()) << c.name;
        // The model list in this folder is valid, so this also shows that its descriptions are not
        // stored when the capacity file then fails.
        ExpectUnchanged(cat);
    }
}

TEST(CapacityReader, ReportsTheLineWhereReadingStopped)
{
    std::vector<CModelType> r;
    CatalogueError err;
    EXPECT_EQ(ParseCapacityText(Record() + Record({{"PID", "x"}}), 2, 0, r, &err), CATALOGUE_MALFORMED);
    // Lines are counted from one through the whole text, not per record: 26 lines of the first
    // record, then PID as the 20th of the second, gives 46.
    EXPECT_EQ(err.line, 26 + 20);
    EXPECT_NE(err.what.Find("PID"), -1) << err.what.GetString();
}

TEST(ModelListReader, LinesAreCutAt42CharactersAndMissingLinesReadAsABlank)
{
    // The first line just fits with its line feed; the second is too long and takes up two of the
    // eleven lines of model 0.
    const std::string l41(41, 'a'), l50(50, 'b');
    std::string text = "Total=2\n" + l41 + "\n" + l50 + "\n";
    std::string xs;
    for (int k = 0; k < 8; ++k) xs += "x\n";
    // Model 0: the 41-character line whole, the 50-character line as two lines
    // (42 characters, then 8 and the line feed), and eight more.
    text += xs + "second\n";  // model 1 starts here and the file ends after its first line
    CStringArray d;
    ASSERT_EQ(ParseModelListText(text, d), CATALOGUE_OK);
    ASSERT_EQ(d.GetSize(), 2);
    // Cutting loses no characters, so the joined text equals the input although it was read as 1 +
    // 2 + 8 = 11 lines.
    EXPECT_EQ(d[0].str(), l41 + "\n" + l50 + "\n" + xs);
    // Model 1: its one line and ten missing lines of one blank each.
    EXPECT_EQ(d[1].str(), std::string("second\n") + std::string(10, ' '));
}

// The count line must be exact: the right key, a number in range and nothing after it. Unlike
// missing description lines, which are filled with blanks, a bad count fails the whole list.
TEST(ModelListReader, RefusesADamagedCount)
{
    const char* cases[] = {"", "Total=\n", "Total=abc\n", "Total=0\n", "Total=-3\n", "Total=257\n",
                           "Total=99999999999999\n", "Count=2\n", "Total=2 models\n"};
    for (const char* text : cases) {
        CStringArray d;
        // The old entry shows that the array is neither cleared nor extended when parsing fails.
        d.Add("old");
        CatalogueError err;
        EXPECT_EQ(ParseModelListText(text, d, &err), CATALOGUE_MALFORMED) << text;
        EXPECT_FALSE(err.what.IsEmpty());
        ASSERT_EQ(d.GetSize(), 1) << text;
        EXPECT_EQ(d[0], "old");
    }
}

TEST(CatalogueFiles, MissingFilesAreReportedAndChangeNothing)
{
    // With both files absent the model list is the one to be reported.
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
        const char* missing;
    } cases[] = {
        {"no model list", {{"VORLO.typ", Record()}}, "VORLO.spe"},
        {"no capacity file", {{"VORLO.spe", ModelList(1)}}, "VORLO.typ"},
        {"nothing at all", {}, "VORLO.spe"},
    };
    for (const auto& c : cases) {
        std::string dir = MakeDir("missing", c.files);
        CModelCatalogue cat = Sentinel();
        CatalogueError err;
        EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes.dll", 0, cat, &err), CATALOGUE_MISSING) << c.name;
        EXPECT_NE(err.path.Find(c.missing), -1) << c.name << ": " << err.path.GetString();
        ExpectUnchanged(cat);
    }

    // The second family's file missing while the first is there.
    std::string dir = MakeDir("family2", {{"VORLO.spe", ModelList(1)}, {"VORLO.typ", Record()}});
    CModelCatalogue cat = Sentinel();
    EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes.dll", 1, cat), CATALOGUE_MISSING);
    ExpectUnchanged(cat);
    // The same folder loads for family 0, so the failure before it was due to the absent
    // VORLO2.typ alone. From here on cat holds a real catalogue, which the failing loads below
    // must leave in place.
    EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes.dll", 0, cat), CATALOGUE_OK);
    EXPECT_EQ(cat.ModelCount(), 1);
    EXPECT_EQ(cat.Family, 0);

    // A library without a model list, a language whose list is missing, and a
    // folder in place of a file.
    EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "RngLib.dll", 0, cat), CATALOGUE_MISSING);
    EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes_Traditional.dll", 0, cat), CATALOGUE_MISSING);
    // A folder with the right name must count as missing, not as an empty and therefore malformed
    // file.
    std::filesystem::create_directories(dir + "/VORLO2.typ");
    EXPECT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes.dll", 1, cat), CATALOGUE_MISSING);
    EXPECT_EQ(cat.ModelCount(), 1);
}

TEST(CatalogueFiles, TextFilesWithCrLfLineEndsReadAsLineFeeds)
{
    std::string spe;
    // Only the model list gets CR LF ends here; the same ends in capacity text are covered by the
    // CapacityReader cases.
    for (char c : ModelList(2)) spe += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string dir = MakeDir("crlf", {{"VORLO.spe", spe}, {"VORLO2.typ", Record() + Record()}});
    CModelCatalogue cat;
    // The capacity file's path is built with a backslash before its name.
    ASSERT_EQ(LoadModelCatalogue(dir.c_str(), "BlkRes.dll", 1, cat), CATALOGUE_OK);
    EXPECT_EQ(cat.ModelCount(), 2);
    EXPECT_EQ(cat.Family, 1);
    EXPECT_EQ(cat.Descriptions[1].Left(7), "Model 1");
    EXPECT_EQ(cat.Descriptions[0].Find('\r'), -1);
    // A carriage return taken as a line of its own would break the eleven-line grouping and move
    // the start of model 1.
    EXPECT_EQ(Lines(cat.Descriptions[1]).size(), 11u);
}

// ---- Model codes of program files ----------------------------------------------

TEST(FileModel, MapsStoredIndicesAcrossEditions)
{
    // The mapping takes two steps: the stored index gives a code in the numbering of fileWord, and
    // that code is looked up in the list of buildWord. QUIBEL's 3 is code 0x1A, which stands at
    // position 11 of the KAV list.
    const struct {
        const char* fileWord;
        int stored;
        const char* buildWord;
        int index;
    } cases[] = {
        {"KAV", 0, "KAV", 0},
        {"KAV", 20, "KAV", 20},
        {"KAV", 21, "KAV", 1},      // outside the file's list: code 0, position 1
        {"KAV", -1, "KAV", 1},
        {"QUIBEL", 3, "KAV", 11},   // code 0x1A
        {"OVK", 2, "KAV", 1},       // OVK's own numbering: 2 is not used, code 0
        {"OVK", 26, "KAV", 19},     // code 0x48
        {"OVK", 28, "KAV", 20},     // code 0x58
        {"PERUND", 8, "KAV", 9},    // code 0x50
        {"NILB", 6, "KAV", -1},     // code 0x0B: not offered by this build
        {"MORA", 30, "KAV", 18},    // code 0x70
        {"SOMETHING", 30, "KAV", 18}, // words without a list use MORA's
        {"KAV", 2, "OVK", -1},      // code 0x40 is not in OVK's list
        {"MORA", 12, "Holvant", 21}, // code 0x50 goes to the place of 0x70
        {"MORA", 20, "QUIBELZ", 8}, // code 0x30 through QUIBEL's list
        {"MORA", 21, "QUIBELZ", 0}, // code 0x34 is not in it: 0, not -1
        {"KAV", 3, "QUIBEL", 0},
        {"KAV", 9, "MORAQV", 0},
    };
    // -1 means that the build has no place for the model. The rows also fix which builds answer 0
    // instead, so the two results must not be merged.
    for (const auto& c : cases)
        EXPECT_EQ(MapFileModel(c.fileWord, c.stored, c.buildWord), c.index)
            << c.fileWord << " " << c.stored << " in " << c.buildWord;
}

TEST(FileModel, AnIndexOutsideTheLoadedCatalogueIsRefused)
{
    CModelCatalogue small;
    // Only the number of records matters here, so default ones are enough.
    small.Records.resize(5);
    EXPECT_EQ(ResolveFileModel("KAV", 3, "KAV", small), 3);
    // Index 11 is valid for the mapping itself, code 0x1A in both lists; it is refused because 11
    // is not below the five records loaded.
    EXPECT_EQ(ResolveFileModel("KAV", 11, "KAV", small), -1);  // the catalogue has only five models
    EXPECT_EQ(ResolveFileModel("NILB", 6, "KAV", small), -1);
    CModelCatalogue empty;
    // Even position 0 is refused when nothing is loaded, so a caller cannot index an empty
    // catalogue with the result.
    EXPECT_EQ(ResolveFileModel("KAV", 0, "KAV", empty), -1);
    // At checks both ends: 5 is one past the last record, 4 is the last valid position.
    EXPECT_EQ(small.At(5), nullptr);
    EXPECT_EQ(small.At(-1), nullptr);
    EXPECT_NE(small.At(4), nullptr);
}
