// The relay frames byte by byte: every builder, the checksum, the length
// tables, and the pure conversions the link code relies on. Expected frames
// are written out by hand from the frame layouts.
#include "link/linkglobals.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Frames hold raw bytes with no terminator, so the caller gives the length, and n must not reach
// past the buffer.
std::string Bytes(const BYTE* f, int n) { return std::string(reinterpret_cast<const char*>(f), std::size_t(n)); }

// The lambda hides the differing parameter lists, so one loop can run all the builders. The length
// of expected also decides how many bytes are compared and where the guard byte is looked for.
struct BuilderCase {
    const char* name;
    std::function<void(CModuleProtocol&, BYTE*)> build;
    std::string expected;
};

// The values are all different, so a field sent in the wrong place shows up. The expected frame
// carries them as 1 12 3 15 6 14 17 8 20 B 19 22 D 25 9 24. The elements at indexes 3, 8 and 13 go
// out after the two that follow them. Some fields are two decimal digits, others a single hex
// digit, so 11 becomes B and 13 becomes D.
const int swn[16] = {1, 12, 3, 14, 15, 6, 17, 8, 19, 20, 11, 22, 13, 24, 25, 9};

} // namespace

TEST(Frames, EveryBuilderWritesItsFrameByteForByte)
{
    // The builders take the station and the letter after it from this shared state, not from
    // arguments. Station 7 becomes "07", and of "KAV" the frames carry just the K. The values
    // outlive the test, so a test that builds frames sets its own.
    LinkHolder().SetDocStationId(7);
    BrandCode = "KAV";
    // Some arguments do not go out as given. BuildWriteIdFrame sends 42 and nothing of 99.
    // BuildSWMFrame sends its fifth argument as two digits from 6 to 90, while 5 and 91 both
    // become "00". Block 7 is "07" in the two-digit form and "007" in the three-digit one. The
    // clear frame shows the checksum: 02 3F 30 37 4B 43 4C add up to 0x182, sent as "82".
    const BuilderCase cases[] = {
        {"BuildClearFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildClearFrame(f); }, "\x02?07KCL82\x03"},
        {"BuildRunFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildRunFrame(f); }, "\x02?07KRU9A\x03"},
        {"BuildStopFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildStopFrame(f); }, "\x02?07KST9A\x03"},
        {"BuildReadIdFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildReadIdFrame(f); }, "\x02?07KIR8E\x03"},
        {"BuildReadStatusFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildReadStatusFrame(f); }, "\x02?07KMR92\x03"},
        {"BuildSRFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildSRFrame(f); }, "\x02?07KSR98\x03"},
        {"BuildSRMFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildSRMFrame(f); }, "\x02?07KSRME5\x03"},
        {"BuildXRFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildXRFrame(f); }, "\x02?07KXR9D\x03"},
        {"BuildWriteIdFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildWriteIdFrame(f, 99, 42); }, "\x02?07KIW42F9\x03"},
        {"BuildPasswordFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildPasswordFrame(f, 0xA1F3); },
            "\x02?07KPAA1F36F\x03"},
        {"BuildReadBlockFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildReadBlockFrame(f, 7); },
            "\x02?07KDRB0732\x03"},
        {"BuildReadBlock3Frame 7", [](CModuleProtocol& p, BYTE* f) { p.BuildReadBlock3Frame(f, 7); },
            "\x02?07KDRB00762\x03"},
        {"BuildReadBlock3Frame 259", [](CModuleProtocol& p, BYTE* f) { p.BuildReadBlock3Frame(f, 259); },
            "\x02?07KDRB2596B\x03"},
        {"BuildReadCoilsFrame H 5", [](CModuleProtocol& p, BYTE* f) { p.BuildReadCoilsFrame(f, 113, 5); },
            "\x02?07KORH0541\x03"},
        {"BuildReadCoilsFrame H 300", [](CModuleProtocol& p, BYTE* f) { p.BuildReadCoilsFrame(f, 113, 300); },
            "\x02?07KORH123F\x03"},
        {"BuildReadCoilsFrame Q", [](CModuleProtocol& p, BYTE* f) { p.BuildReadCoilsFrame(f, 16, 0x1F); },
            "\x02?07KORQ1F5C\x03"},
        {"BuildReadCoilsFrame P", [](CModuleProtocol& p, BYTE* f) { p.BuildReadCoilsFrame(f, 118, 2); },
            "\x02?07KORP0246\x03"},
        {"BuildReadCoilsFrame S", [](CModuleProtocol& p, BYTE* f) { p.BuildReadCoilsFrame(f, 66, 10); },
            "\x02?07KORS0A58\x03"},
        {"BuildARFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildARFrame(f, 3); }, "\x02?07KAR3B9\x03"},
        {"BuildXWFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildXWFrame(f, 2, 3); }, "\x02?07KXW2307\x03"},
        {"BuildSWFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildSWFrame(f, 12, 1, 2, 0, 1); },
            "\x02?07KSWC11201D5\x03"},
        {"BuildSWExFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildSWExFrame(f, 'U', 1, 2, 0, 0x1F, 255, 16); },
            "\x02?07KSWU0102001FFF1079\x03"},
        {"BuildSWMFrame e=6", [](CModuleProtocol& p, BYTE* f) { p.BuildSWMFrame(f, 1, 2, 3, 4, 6, 5); },
            "\x02?07KSWM12340654F\x03"},
        {"BuildSWMFrame e=5", [](CModuleProtocol& p, BYTE* f) { p.BuildSWMFrame(f, 1, 2, 3, 4, 5, 5); },
            "\x02?07KSWM123400549\x03"},
        {"BuildSWMFrame e=91", [](CModuleProtocol& p, BYTE* f) { p.BuildSWMFrame(f, 1, 2, 3, 4, 91, 5); },
            "\x02?07KSWM123400549\x03"},
        {"BuildSWMFrame e=90", [](CModuleProtocol& p, BYTE* f) { p.BuildSWMFrame(f, 1, 2, 3, 4, 90, 5); },
            "\x02?07KSWM123490552\x03"},
        {"BuildSRExFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildSRExFrame(f, 'V'); }, "\x02?07KSRVEE\x03"},
        {"BuildPRFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildPRFrame(f, 115, 2); },
            "\x02?07KPRAQ0301EB\x03"},
        {"BuildSWNFrame", [](CModuleProtocol& p, BYTE* f) { p.BuildSWNFrame(f, swn); },
            "\x02?07KSWN11231561417820B1922D259240F\x03"},
    };
    CModuleProtocol p;
    for (const BuilderCase& c : cases) {
        BYTE f[160];
        // No expected frame contains 0xEE, so a byte that still holds it after the build was not
        // written.
        std::memset(f, 0xEE, sizeof f);
        c.build(p, f);
        const int n = int(c.expected.size());
        EXPECT_EQ(Bytes(f, n), c.expected) << c.name;
        EXPECT_EQ(f[n], 0xEE) << c.name << " wrote past its frame";
    }
}

// The header ends after the command letters, without checksum or ETX, so the analog data and the
// frame's tail are still to be added behind it.
TEST(Frames, AnalogHeaderWritesOnlyItsSevenBytes)
{
    LinkHolder().SetDocStationId(7);
    BrandCode = "KAV";
    BYTE f[20];
    std::memset(f, 0xEE, sizeof f);
    CModuleProtocol().BuildAWHeader(f);
    EXPECT_EQ(Bytes(f, 7), "\x02?07KAW");
    EXPECT_EQ(f[7], 0xEE);
}

TEST(Frames, ReadCoilsLeavesTheLetterForAnIndexWithoutOne)
{
    LinkHolder().SetDocStationId(0);
    BrandCode = "K";
    BYTE f[20];
    // Index 42 has no operand letter, and the builder then leaves byte 7 alone. The Z put here
    // beforehand must survive between "OR" and the number "01".
    f[7] = 'Z';
    CModuleProtocol().BuildReadCoilsFrame(f, 42, 1);
    EXPECT_EQ(f[7], 'Z');
    EXPECT_EQ(Bytes(f, 10), std::string("\x02?00KORZ01"));
}

TEST(Frames, ChecksumIsTheUpperCaseByteSumAndEndsWithEtx)
{
    // 02 3F 30 31 4B 4D 52 add up to 0x18C.
    BYTE f[10] = {0x02, '?', '0', '1', 'K', 'M', 'R', 0, 0, 0};
    // The length counts the whole frame, including the three tail bytes. With 10, the first 7
    // bytes are summed, the low byte 8C goes to positions 7 and 8 as text, and ETX to position 9.
    CModuleProtocol::AppendChecksum(f, 10);
    EXPECT_EQ(Bytes(f, 10), "\x02?01KMR8C\x03");
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(f, 10));

    BYTE lower[10];
    std::memcpy(lower, f, 10);
    // As a number 8c equals 8C, but the check compares characters, so the lower-case digit is
    // refused.
    lower[8] = 'c';
    EXPECT_FALSE(CModuleProtocol::IsFrameIntact(lower, 10));
    BYTE noEtx[10];
    std::memcpy(noEtx, f, 10);
    // ETX lies outside the sum, so the checksum still matches here and just the check of the last
    // byte can refuse the frame.
    noEtx[9] = 0x04;
    EXPECT_FALSE(CModuleProtocol::IsFrameIntact(noEtx, 10)) << "the last byte must be ETX";

    // A length of 2 has no room for the two checksum digits and ETX, so the call must leave the
    // buffer untouched.
    BYTE tiny[3] = {'a', 'b', 'c'};
    CModuleProtocol::AppendChecksum(tiny, 2);
    EXPECT_EQ(Bytes(tiny, 3), "abc");
}

TEST(Frames, NibbleToHex)
{
    const char expected[] = "0123456789ABCDEF";
    for (unsigned v = 0; v < 16; ++v)
        EXPECT_EQ(CModuleProtocol::NibbleToHex(v), expected[v]);
}

TEST(Frames, LengthTables)
{
    // Lengths count the whole frame from STX to ETX; one with two command letters and no data
    // takes 10 bytes. Both tables share the index, so an entry has to be changed in both together.
    struct {
        int index, request, reply;
    } entries[] = {
        {0, 10, 14}, {1, 12, 10}, {3, 10, 16}, {7, 14, 11}, {8, 13, 24}, {13, 13, 41}, {22, 13, 106},
        {37, 106, 13}, {42, 13, 24}, {44, 27, 13}, {59, 10, 16}, {62, 17, 10}, {63, 13, 22}, {89, 128, 13},
        {94, 36, 11}, {95, 11, 36}, {97, 14, 28}, {98, 14, 38}, {101, 14, 47}, {108, 14, 77}, {114, 23, 16},
        {118, 13, 128}, {125, 16, 106}, {135, 23, 11}, {136, 11, 23}, {138, 11, 14}, {139, 14, 24}, {140, 13, 23},
    };
    for (auto& e : entries) {
        EXPECT_EQ(RequestLengths[e.index], e.request) << "index " << e.index;
        EXPECT_EQ(ReplyLengths[e.index], e.reply) << "index " << e.index;
    }
    // A change of reply form between attempts never changes the request's length.
    for (int i : {9, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(RequestLengths[i], RequestLengths[8]);
    for (int i : {98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 132, 134, 139})
        EXPECT_EQ(RequestLengths[i], RequestLengths[97]);
    // These two share a 13-byte request although their replies differ, 23 bytes for 140 and 22 for
    // 63.
    EXPECT_EQ(RequestLengths[140], RequestLengths[63]);
    for (int i = 0; i < MODULE_COMMAND_COUNT; ++i)
        EXPECT_LE(ReplyLengths[i], 128) << "a 128-byte reply buffer must hold every reply";
}

TEST(Labels, LabelToNumber)
{
    // A capital B is followed by a decimal number that ends at the first other character, so
    // "B12x4" gives 12. The remaining names fit a hex reading of their last two characters: "H1F"
    // is 31, "b012" is 0x12, and "M3" is 0 because M is no hex digit.
    struct {
        const char* name;
        UINT number;
    } cases[] = {
        {"B012", 12}, {"B7", 7}, {"B12x4", 12}, {"Q0A", 10}, {"H1F", 31}, {"I01", 1}, {"AT01", 1},
        {"M3", 0}, {"3", 3}, {"", 0}, {"Qz1", 0}, {"Q1z", 1}, {"b012", 0x12}, {"B", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(LabelToNumber(c.name), c.number) << c.name;
}

TEST(Firmware, VersionsCompareAsWholeHundredths)
{
    // 3.1f widened to double is slightly below 3.1, so a plain comparison would call equal
    // versions different. The threshold itself is not rounded to hundredths: 3.099 must stay above
    // 3.09 and below 3.1.
    struct {
        float version;
        double threshold;
        int sign;
    } cases[] = {
        {3.1f, 3.1, 0},   {3.51f, 3.51, 0}, {3.2f, 3.2, 0},  {2.9f, 2.9, 0},   {3.21f, 3.21, 0},
        {2.5f, 2.5, 0},   {2.6f, 2.6, 0},   {3.0f, 3.0, 0},  {3.1f, 3.0, 1},   {3.09f, 3.099, -1},
        {3.1f, 3.099, 1}, {2.5f, 2.6, -1},  {3.5f, 3.51, -1}, {1.65f, 1.65, 0}, {1.7f, 1.65, 1},
    };
    for (auto& c : cases) {
        int r = CompareFirmware(c.version, c.threshold);
        // The size of the result carries no meaning, so it is reduced to -1, 0 or 1 first.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.version << " vs " << c.threshold;
    }
    EXPECT_EQ(CompareFirmware(FirmwareTextValue("1.6"), 1.6), 0);
    EXPECT_LT(CompareFirmware(FirmwareTextValue("1.6"), 1.65), 0);
}

namespace {
// Completes a reply with a valid checksum, so a refusal in the tests below comes from the content.
// The body must include the leading STX, since the sum covers it.
std::string Reply(const std::string& body)
{
    unsigned sum = 0;
    for (unsigned char c : body)
        sum += c;
    char cs[3];
    std::snprintf(cs, sizeof cs, "%02X", sum & 0xFF);
    return body + cs + "\x03";
}
// The pointer is into the string's own storage. Given a temporary, it is valid until the end of
// the full expression, so use it inside the call and do not store it.
const BYTE* B(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
} // namespace

TEST(Replies, StatusReplySetsVersionTextAndEdition)
{
    CLinkView v;
    ModuleStatus st;
    // After "MR" come a flag digit, the version digits 2 and 6, the model code 4A in hex and
    // another flag digit. The character after the station, here 2, selects the edition marker.
    ASSERT_TRUE(v.ApplyStatusReply(B(Reply("\x02#012MR1264A1")), &st));
    EXPECT_FLOAT_EQ(v.Firmware(), 2.6f);
    EXPECT_EQ(v.FirmwareText(), "2.6");
    EXPECT_EQ(v.EditionMarker(), "OVK");
    EXPECT_EQ(st.modelCode, 0x4A);
    EXPECT_TRUE(st.running);
    EXPECT_TRUE(st.passwordSet);

    // The same view is used again, so a K in that position has to clear the marker the first reply
    // left.
    ASSERT_TRUE(v.ApplyStatusReply(B(Reply("\x02#01KMR0314A0")), &st));
    EXPECT_EQ(v.EditionMarker(), "");
    EXPECT_EQ(v.FirmwareText(), "3.1");
    EXPECT_EQ(CompareFirmware(v.Firmware(), 3.1), 0) << "3.1 is not below 3.1";
}

TEST(Replies, RepliesThatDoNotFitChangeNothing)
{
    CLinkView v;
    // Both replies below would set 3.1 if their version were taken, so a value other than 3.0
    // shows a partial update. SetFirmware leaves the text empty.
    v.SetFirmware(3.0f);
    // A lower-case model digit, a letter where the version digit belongs.
    EXPECT_FALSE(v.ApplyStatusReply(B(Reply("\x02#01KMR0314a0"))));
    EXPECT_FALSE(v.ApplyStatusReply(B(Reply("\x02#01KMR0X14A0"))));
    EXPECT_FLOAT_EQ(v.Firmware(), 3.0f);
    EXPECT_EQ(v.FirmwareText(), "");

    v.SetExpansionUnits(1);
    // The colon follows 9 in ASCII, so subtracting '0' without a range check would take it for 10
    // units.
    EXPECT_FALSE(v.ApplyXRReply(B(Reply("\x02#01KXR:1"))));
    EXPECT_EQ(v.ExpansionUnits(), 1);
    EXPECT_FALSE(v.ApplyARReply(B(Reply("\x02#01KAR1x0+05")), 1));
    // This reply is well formed; the channel number 9 is what gets it refused.
    EXPECT_FALSE(v.ApplyARReply(B(Reply("\x02#01KAR100+05")), 9));
}

TEST(Replies, SettingsReplies)
{
    CLinkView v;
    bool diagram = false;
    ASSERT_TRUE(v.ApplySRReply(B(Reply("\x02#01KSRA11201")), &diagram));
    EXPECT_EQ(v.Language(), 10);
    EXPECT_TRUE(diagram);
    EXPECT_EQ(v.MemoryKeep(), 1);
    EXPECT_EQ(v.RemoteIoMode(), 2);
    EXPECT_EQ(v.Backlight(), 0);
    EXPECT_EQ(v.SrSetting4(), 1);

    // The fields are two-digit hex here: 0A is language 10, 03 the character set, and 05 in the
    // fourth pair the extended setting. The shorter SR reply above gives the language as the
    // single digit A.
    ASSERT_TRUE(v.ApplySRUReply(B(Reply("\x02#01KSRU0A0300050000"))));
    EXPECT_EQ(v.Language(), 10);
    EXPECT_EQ(v.LcdCharSet(), 3);
    EXPECT_EQ(v.ExtSetting(), 5);

    ASSERT_TRUE(v.ApplySRVReply(B(Reply("\x02#01KSRV351"))));
    EXPECT_EQ(CompareFirmware(v.Firmware(), 3.51), 0) << "3.51 is not below 3.51";

    ASSERT_TRUE(v.ApplySRMReply(B(Reply("\x02#01KSRM1234567"))));
    // The fifth value takes two digits, so 1234567 splits into 1, 2, 3, 4, 56 and 7.
    const int swm[6] = {1, 2, 3, 4, 56, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(v.SwmValue(i), swm[i]);

    // The reply does not name its channel, so the caller passes it, counted from 1, while the
    // getters count from 0: channel 2 is read back at index 1.
    ASSERT_TRUE(v.ApplyARReply(B(Reply("\x02#01KAR250-07")), 2));
    EXPECT_EQ(v.AnalogGain(1), 250);
    EXPECT_EQ(v.AnalogOffset(1), -7);
    EXPECT_EQ(v.AnalogOffsetPositive(1), 0);
}

TEST(Replies, ExpansionSwitchesFollowTheFirmwareText)
{
    CLinkView v;
    v.SetFirmwareText("1.6");
    ASSERT_TRUE(v.ApplyXRReply(B(Reply("\x02#01KXR23"))));
    EXPECT_EQ(v.ExpansionUnits(), 2);
    EXPECT_EQ(v.XrSettingBit0(), 1);
    EXPECT_EQ(v.XrSettingHigh(), 1);
    // The digit 3 is stored whole just for a firmware text above 1.6. At 1.6 the setting becomes
    // 1, while the separate low and high parts are filled in all the same.
    EXPECT_EQ(v.XrSetting(), 1) << "1.6 is not above 1.6";
    v.SetFirmwareText("1.7");
    ASSERT_TRUE(v.ApplyXRReply(B(Reply("\x02#01KXR23"))));
    EXPECT_EQ(v.XrSetting(), 3);
}
