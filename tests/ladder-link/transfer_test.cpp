// Program transfer of the ladder editor: the device operand codec, the image
// frames against transcripts written by hand from the image's layout, and a
// write then read through the fake relay.
#include "tests/relay/fakeladderprogram.h"
#include "tests/ladder-link/image_fixture.h"
#include "tests/ladder-link/ladlink_fixture.h"
#include "tests/ladder-link/ladprogram_samples.h"
#include "ladder/transfer/operandcodec.h"
#include "ladder/transfer/programimage.h"
#include "ladder/transfer/programtransfer.h"

#include <cstring>
#include <memory>

namespace {

using namespace imagetest;

} // namespace

// The first byte holds the kind of a timer reference in its high digit and the number in its low
// one: 0xB5 is T05, and 0xEA is 16 + 10 = 0x1A, so T1A. 0xA0 instead takes kind and number from
// the next two bytes. Number 0 or an unknown kind gives "0000", and a text that cannot be coded
// gives -1.
TEST(LadderOperandCodec, ReferenceCodesAndTexts)
{
    EXPECT_EQ(lad::RefCodeToOperandText(0xB5, 0, 0).str(), "T050");
    EXPECT_EQ(lad::RefCodeToOperandText(0xEA, 0, 0).str(), "T1A0");
    EXPECT_EQ(lad::RefCodeToOperandText(0xA0, 0x03, 0x1F).str(), "DR1F");
    for (BYTE b : {0xB0, 0xC0, 0xD0})
        EXPECT_EQ(lad::RefCodeToOperandText(b, 0, 0).str(), "0000");
    EXPECT_EQ(lad::RefCodeToOperandText(0xA0, 9, 1).str(), "0000");
    struct Case {
        const char* text;
        int code;
    } cases[] = {{"T050", 0xB50000}, {"T1A0", 0xEA0000}, {" T05", 0xB50000}, {"DX01", -1}, {"A150", 0xB50000}};
    for (const Case& c : cases) {
        char t[5];
        std::memcpy(t, c.text, 5);
        EXPECT_EQ(lad::OperandToRefCode(t), c.code) << c.text;
    }
    // This code puts the kind above the low 8 bits and the 12-bit one above the low 12. Unlike
    // OperandToRefCode, it rejects a text with a leading blank.
    EXPECT_EQ(lad::OperandToKindCode8("A010"), 3 * 256 + 1);
    char ar[] = "AR0F";
    EXPECT_EQ(lad::OperandToKindCode12(ar), 13 * 4096 + 15);
    EXPECT_EQ(lad::OperandToKindCode8(" T05"), -1);
    EXPECT_EQ(lad::HexNibbleChar(16), 0);
    EXPECT_EQ(lad::KindCodeToOperandText(4, 3).str(), "T030");
    EXPECT_EQ(lad::KindCodeToOperandText(14, 3).str(), "0000");
}

// A glyph is stored by rows, two bytes each with the left column in the top bit. It travels by
// pages of eight rows, one byte per column with the upper row in the lowest bit. Row 15, column 15
// is thus byte 16 + 15 = 31, bit 7: the final "80".
TEST(LadderOperandCodec, GlyphsBothWays)
{
    BYTE glyph[32] = {};
    glyph[0] = 0x80; // row 0, column 0
    char hex[64];
    lad::GlyphToPageHex(glyph, hex);
    EXPECT_EQ(std::string(hex, 64), "01" + std::string(62, '0'));
    std::memset(glyph, 0, 32);
    glyph[31] = 0x01; // row 15, column 15
    lad::GlyphToPageHex(glyph, hex);
    EXPECT_EQ(std::string(hex, 64), std::string(62, '0') + "80");

    BYTE back[32];
    // The way back: bit 7 of the first page byte is row 7, column 0, which is stored in byte 7 * 2
    // = 14 as 0x80.
    lad::TransposeGlyph(("80" + std::string(62, '0')).c_str(), back);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(back[i], i == 14 ? 0x80 : 0) << i;
    EXPECT_EQ(lad::HexNibbleValue('0'), 0);
    EXPECT_EQ(lad::HexNibbleValue('F'), 15);
    // Lower-case digits are not read as hex and give 0, while a blank gives 0xF0, which is 0x20 -
    // 0x30 in one byte.
    EXPECT_EQ(lad::HexNibbleValue('f'), 0);
    EXPECT_EQ(lad::HexNibbleValue(' '), 0xF0);
}

// The result tells constant (0) from reference, and out takes the value or the number: 0xB3 is
// number 3, 0xE3 is 16 + 3 = 19. In encoding 2 a leading digit 1 can mean a negative value: 12 34
// 56 is -23456 with result -1.
TEST(LadderOperandCodec, ParamSources)
{
    struct Case {
        BYTE b[3];
        int encoding, result, out;
    } cases[] = {
        {{0x01, 0x12, 0x34}, 1, 0, 11234}, {{0xA0, 0x05, 0x07}, 1, 21, 7}, {{0xB3, 0, 0}, 1, 7, 3},
        {{0xE3, 0, 0}, 1, 7, 19}, {{0x12, 0x34, 0x56}, 2, -1, -23456}, {{0x45, 0x0A, 0x00}, 2, 7, 10},
        {{0x12, 0x34, 0xFF}, 2, 0, 1234}, {{0xF3, 0x05, 0x07}, 2, 28, 5}, {{0xE5, 0x34, 0x07}, 2, 0, -777},
    };
    for (const Case& c : cases) {
        // The odd start value shows whether out was written: the last case returns 0 and leaves it
        // alone.
        int out = -777;
        EXPECT_EQ(lad::DecodeParamSource(c.b, &out, c.encoding), c.result);
        EXPECT_EQ(out, c.out);
    }
}

TEST(LadderOperandCodec, LinkDigitsStayInsideTheGrid)
{
    BYTE text[64], link[64];
    std::memset(text, ' ', sizeof text);
    // Filling with 9 lets a cell that was never written be told from one set to 0.
    std::memset(link, 9, sizeof link);
    lad::DecodeLinkDigit('a', 2, 16, 1, text, link, 64);
    EXPECT_EQ(link[2], 9); // nothing written
    // 'C' in the first group: rows 0 and 1 joined to the row above; that row
    // lies above the grid and is dropped.
    lad::DecodeLinkDigit('C', 2, 16, 1, text, link, 64);
    EXPECT_EQ(link[2], 3);
    EXPECT_EQ(link[18], 3);
    EXPECT_EQ(link[34], 0);
    EXPECT_EQ(text[3], 5);
    EXPECT_EQ(text[19], 13);
}

// Frames written by hand from the image's layout.
TEST(LadderImageFrames, GoldenTranscripts)
{
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";
    auto p = NewProgram();
    BYTE f[200] = {};

    // Timer 3: mode 2, base 3, operand I05, set value 0123.
    BYTE* t = p->Params.Record(PT_T, 3);
    t[1] = 0x23; t[2] = 0x01; t[3] = 0x23; t[4] = 'I'; t[5] = 0x05;
    // The returned 73 is not the frame's length, which is 29 bytes. The set value travels as '0'
    // and "0123".
    EXPECT_EQ(lad::BuildRecordFrame(*p, lad::RK_T, 3, 3.1f, f), 73);
    EXPECT_EQ(Str(f, 29), Frame("FWT03023I050012300000"));
    // The same timer referring to T05 in place of a constant.
    t[2] = 0xB5; t[3] = 0; t[6] = 0;
    lad::BuildRecordFrame(*p, lad::RK_T, 3, 3.1f, f);
    EXPECT_EQ(Str(f, 29), Frame("FWT03023I051T05000000"));

    // Counter 2 in mode 8, input I3, values 0012, 000034, 000056.
    BYTE* c = p->Params.Record(PT_C, 2);
    // The six-digit values are not stored in one piece: 000034 lies in bytes 2, 3 and 6, and
    // 000056 in 4, 5 and 7. The four-digit 0012 is in 8 and 9. In the frame each is preceded by
    // its own '0' for a constant.
    c[1] = 0x83; c[8] = 0x00; c[9] = 0x12; c[2] = 0; c[3] = 0; c[6] = 0x34; c[4] = 0; c[5] = 0; c[7] = 0x56;
    EXPECT_EQ(lad::BuildRecordFrame(*p, lad::RK_C, 2, 3.1f, f), 75);
    EXPECT_EQ(Str(f, 37), Frame("FWC0208I030001200000340000056"));

    // Clock 1 in mode 4 travels "000" and a weekday, "00" in place of byte 6.
    BYTE* r = p->Params.Record(PT_R, 1);
    r[1] = 0x40; r[2] = 3; r[3] = 7; r[4] = 0x12; r[5] = 0x34; r[6] = 0x56; r[7] = 0x78;
    lad::BuildRecordFrame(*p, lad::RK_R, 1, 3.1f, f);
    EXPECT_EQ(Str(f, 27), Frame("FWR0104000012340078"));

    // Holding registers: -7 and 123456.
    p->HoldingRegister(0) = -7;
    p->HoldingRegister(1) = 123456;
    EXPECT_EQ(lad::BuildHoldingFrame(*p, 0xD0, f), 140);
    EXPECT_EQ(Str(f, 40), Frame("HWDRD004-00007023456000000000000"));

    // Glyph 59 travels with code 40.
    lad::BuildGlyphFrame(*p, 59, f);
    EXPECT_EQ(Str(f, 76), Frame("UW40" + std::string(64, '0')));

    // Rung group 2 of the four-element layout: X01 on row 4, a negated i02
    // below it joined by a vertical link, coil Q03 (code 0x07) on row 4.
    PutCell(*p, 4, 0, "X01");
    PutCell(*p, 5, 0, "i02");
    p->LadderTextGrid[4 * 16 + 3] = 3;
    p->LadderTextGrid[5 * 16 + 3] = 13;
    std::memcpy(p->LadderTextGrid + 4 * 16 + 12, "\x07Q03", 4);
    EXPECT_TRUE(lad::RungGroupEmpty(*p, 1));
    EXPECT_EQ(lad::BuildRungFrame(*p, 2, f), 72);
    const std::string blanks12(12, ' ');
    EXPECT_EQ(Str(f, 67), Frame("LW02X01i02      4" + blanks12 + "0" + blanks12 + "0" + "1Q03" + std::string(12, ' ')));

    // The same rows in the six-element layout.
    p->RowLayout = 1;
    p->ApplyRowLayout();
    std::memset(p->LadderTextGrid, ' ', 24 * 8);
    PutCell(*p, 4, 0, "X01");
    PutCell(*p, 5, 0, "i02");
    p->LadderTextGrid[4 * 24 + 3] = 3;
    p->LadderTextGrid[5 * 24 + 3] = 13;
    std::memcpy(p->LadderTextGrid + 4 * 24 + 20, "\x07Q03", 4);
    EXPECT_EQ(lad::BuildRungFrame(*p, 2, f), 146);
    std::string six = "lW02X01i02      4";
    for (int k = 0; k < 4; ++k) six += blanks12 + "0";
    six += "1Q03" + std::string(12, ' ');
    EXPECT_EQ(Str(f, 93), Frame(six));
}

// Transfers run against a relay that stores the program in an image, which the tests can inspect.
// The relay is set to four elements a row to match the 16-byte rows that Fill writes.
class LadderTransferTest : public LadLinkTest {
protected:
    std::shared_ptr<fakerelay::LadderImage> image;
    void SetUp() override
    {
        LadLinkTest::SetUp();
        OpenPty();
        image = fakerelay::InstallLadderProgram(relay);
        relay.Update([](fakerelay::RelayState& s) { s.swm[3] = 0; }); // four-element rows
    }
    // A program with contacts, links, coils and function blocks.
    static void Fill(CLadderProgram& p)
    {
        PutCell(p, 0, 0, "I01");
        PutCell(p, 0, 1, "m02");
        PutCell(p, 1, 0, "T01");
        p.LadderTextGrid[0 * 16 + 3] = 3;
        p.LadderTextGrid[1 * 16 + 3] = 13;
        std::memcpy(p.LadderTextGrid + 0 * 16 + 12, "\x07Q01", 4);
        std::memcpy(p.LadderTextGrid + 1 * 16 + 12, " T01", 4);
        std::memcpy(p.LadderTextGrid + 2 * 16 + 12, " C02", 4);
        std::memcpy(p.LadderTextGrid + 3 * 16 + 12, "AS01", 4);
        std::memcpy(p.LadderTextGrid + 9 * 16 + 12, "DR05", 4);
        BYTE* t = p.Params.Record(PT_T, 1);
        t[1] = 0x21; t[2] = 0x05; t[3] = 0x00;
        BYTE* c = p.Params.Record(PT_C, 2);
        c[1] = 0x83; c[9] = 0x42; c[2] = 0xB1; c[3] = 0; c[6] = 0;
        BYTE* as = p.Params.Record(PT_AS, 1);
        as[1] = 0x12; as[2] = 0x34; as[3] = 0x56; as[4] = 0x40; as[5] = 0x03; as[10] = 1; as[11] = 0x07;
        BYTE* dr = p.Params.Record(PT_DR, 5);
        dr[1] = 0x00; dr[2] = 0x12; dr[3] = 0x34;
        std::memcpy(p.TextScreens[2], "HELLO", 5);
        p.HoldingRegister(3) = -42;
        p.UserGlyphs[7][0] = 0x81;
    }
};

TEST_F(LadderTransferTest, WriteThenReadGivesTheSameProgram)
{
    auto p = NewProgram();
    Fill(*p);
    lad::BlockUsageTables usage{};
    // The usage tables are built from the filled program and handed to WriteProgram, so this must
    // come after the last change to the program.
    lad::BuildBlockUsage(*p, usage);
    lad::TransferRelay target;
    target.Firmware = 3.0f; // no "SRV"
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgram(*p, usage, target));
    EXPECT_TRUE(image->ended);
    EXPECT_EQ(relay.FrameCount("LW"), 2); // groups 1 and 3; group 2 is empty
    EXPECT_EQ(relay.FrameCount("HWDR"), 6);
    // The glyphs are sent whether used or not: just glyph 7 was filled, yet 60 frames go out.
    EXPECT_EQ(relay.FrameCount("UW"), 60);

    auto back = NewProgram();
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgram(*back, target));
    // Three of the four bytes of a cell are compared here. The fourth holds the link, which is
    // checked by itself below.
    for (int row = 0; row < 300; ++row)
        for (int cell = 0; cell < 4; ++cell)
            for (int k = 0; k < 3; ++k) {
                const int i = row * 16 + 4 * cell + k;
                const BYTE a = p->LadderTextGrid[i], b = back->LadderTextGrid[i];
                ASSERT_EQ(a, b) << "row " << row << " cell " << cell << " char " << k;
            }
    EXPECT_EQ(back->LadderTextGrid[3], 3);
    EXPECT_EQ(back->LadderTextGrid[16 + 3], 13);
    // Fill sets links in the text grid alone, so this entry of the link grid was worked out by the
    // read.
    EXPECT_EQ(back->LadderLinkGrid[16 + 2], 3);
    for (ParamTable t : {PT_T, PT_C, PT_AS, PT_DR})
        for (int n : {1, 2, 5})
            if (const BYTE* rec = p->Params.Record(t, n)) {
                EXPECT_EQ(0, std::memcmp(rec, back->Params.Record(t, n), 10)) << "table " << t << " record " << n;
            }
    EXPECT_EQ(p->Params.CounterExtra(2), back->Params.CounterExtra(2));
    EXPECT_EQ(0, std::memcmp(p->TextScreens[2], back->TextScreens[2], 64));
    EXPECT_EQ(back->HoldingRegister(3), -42);
    EXPECT_EQ(0, std::memcmp(p->UserGlyphs, back->UserGlyphs, sizeof p->UserGlyphs));
}

// The holding registers travel from the settings the program keeps: 0xD0 ..
// 0xD3 the analog output types, 0xD4 .. 0xD7 their raw values, 0xD8 the menu
// hide mask; a read puts the relay's values back there.
TEST_F(LadderTransferTest, HoldingRegistersCarryTheAnalogOutputSettings)
{
    auto p = NewProgram();
    const int types[4] = {1, 0, 3, 2}, raw[4] = {4095, 0, 2047, 100};
    for (int i = 0; i < 4; ++i) {
        p->SettingsBlock[6 + i][0] = types[i];
        p->SettingsBlock[10 + i][0] = raw[i];
    }
    p->MenuHideMask() = 42;
    // The usage tables stay empty: the holding registers are sent even when no function block is
    // in use.
    lad::BlockUsageTables usage{};
    lad::TransferRelay target;
    target.Firmware = 3.0f;
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgram(*p, usage, target));
    const struct {
        const char* key;
        const char* values;
    } frames[] = {
        {"HWDRD0", "000001000000000003000002"},
        {"HWDRD4", "004095000000002047000100"},
        {"HWDRD8", "000042000000000000000000"},
    };
    for (const auto& f : frames) {
        // The image is shared with the relay, so its lock is held while the records are read. The
        // count is checked before the index operator, which would otherwise add an empty record
        // for a missing key.
        std::lock_guard<std::mutex> g(image->lock);
        ASSERT_EQ(image->records.count(f.key), 1u) << f.key;
        // Five bytes of frame head and the eight of "HWDRD004" come before the values, so four
        // values of six digits start at offset 13.
        EXPECT_EQ(image->records[f.key].substr(13, 24), f.values) << f.key;
    }

    auto back = NewProgram();
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgram(*back, target));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back->SettingsBlock[6 + i][0], types[i]) << "type " << i;
        EXPECT_EQ(back->SettingsBlock[10 + i][0], raw[i]) << "raw value " << i;
    }
    EXPECT_EQ(back->MenuHideMask(), 42);
}

// A transfer ends at the first record that gets no answer. With the timers silent, the write never
// reaches the counters ("FWC") or the closing "EW", so the image is not marked as ended. With
// "FRC" silent, the read stops before the glyphs ("UR").
TEST_F(LadderTransferTest, SilenceStopsWriteAndRead)
{
    EndWaitsOnSilence(relay);
    auto p = NewProgram();
    Fill(*p);
    lad::BlockUsageTables usage{};
    lad::BuildBlockUsage(*p, usage);
    lad::TransferRelay target;
    target.Firmware = 3.0f;
    relay.SetResponder("FWT", [](const std::string&) { return std::string(); });
    EXPECT_FALSE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgram(*p, usage, target));
    EXPECT_FALSE(image->ended);
    EXPECT_EQ(relay.FrameCount("EW"), 0);
    EXPECT_EQ(relay.FrameCount("FWC"), 0);

    relay.SetResponder("FRC", [](const std::string&) { return std::string(); });
    auto back = NewProgram();
    EXPECT_FALSE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgram(*back, target));
    EXPECT_EQ(relay.FrameCount("UR"), 0);
}
