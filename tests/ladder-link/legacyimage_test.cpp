// The program image of relays of firmware 2.5 and older: every frame of a
// fixture program against a transcript written by hand from the image's
// layout, the replies read back into the compact layout, the two length
// entries the exchange routine needs for this image, and a write then read
// through the fake relay of firmware 2.5.
#include "tests/relay/fakeladderprogram.h"
#include "tests/ladder-link/image_fixture.h"
#include "ladder/model/ladderfile.h"
#include "tests/ladder-link/ladlink_fixture.h"
#include "ladder/transfer/legacyimage.h"
#include "ladder/transfer/programtransfer.h"

#include <cstring>
#include <memory>

namespace {

using namespace imagetest;
// A reply of the test's own into a zero-filled 200-byte buffer.
struct Reply {
    BYTE b[200] = {};
    explicit Reply(const std::string& body)
    {
        const std::string r = fakerelay::Finish(std::string("\x02#01K") + body);
        std::memcpy(b, r.data(), r.size());
    }
};

void Put(CLadderProgram& p, int row, int cell, const char* text, int chars = 3)
{
    std::memcpy(p.LadderTextGrid + row * 16 + 4 * cell, text, std::size_t(chars));
}

void Set(BYTE* rec, std::initializer_list<int> bytes)
{
    int k = 1;
    for (int b : bytes)
        rec[k++] = BYTE(b);
}

// Records of every kind in every mode the image tells apart.
void FillRecords(CLadderProgram& p)
{
    Set(p.Params.Record(PT_T, 3), {0x23, 0x01, 0x23, 'I', 0x05});    // mode 2, base 3, I05, 0123
    Set(p.Params.Record(PT_T, 4), {0x01, 0xB5, 0x00, 'L', 'o'});     // mode 0, T05, no operand
    Set(p.Params.Record(PT_C, 2), {0x10, 0x00, 0x12, 'I', 0x03, 'L', 'o', 0x34}); // mode 1
    Set(p.Params.Record(PT_C, 6), {0x74, 0x00, 0x00, 'I', 0x04, 'L', 'o', 0x05}); // mode 7, input I4
    Set(p.Params.Record(PT_C, 7), {0x83, 0x00, 0x00, 0xA2, 0x00, 0x34, 0x00, 0x00, 0x12}); // mode 8
    Set(p.Params.Record(PT_G, 1), {0x00, 0x12, 0x34, 3, 12, 0xF2, 0xF5}); // mode 0, V03 and C0C
    Set(p.Params.Record(PT_G, 2), {0x20, 0xD7, 0x00, 1, 10, 0xF3, 0xF4}); // mode 2, A01, T0A, V07
    Set(p.Params.Record(PT_R, 1), {0x00, 7, 3, 0x08, 0x30, 0x17, 0x45});  // mode 0, weekday 7
    Set(p.Params.Record(PT_R, 2), {0x30, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06}); // mode 3
    Set(p.Params.Record(PT_L, 2), {0x21, 'Q', 11, 0x25});
    Set(p.Params.Record(PT_ANALOG, 3), {0x01, 0x25, 0x10, 0x25});
    BYTE* t = p.Params.P; // the whole P table
    t[2] = 0x11;
    t[3] = 0; t[4] = 0x12; t[5] = 0x34; t[6] = 1; t[7] = 0x56; t[8] = 0x78;
    t[51] = 'I'; t[52] = 0x03; t[55] = 'M'; t[56] = 0x0F;
    p.UserGlyphs[0][0] = 0x80;
}

} // namespace

// Every frame of the fixture program as the relay expects it.
TEST(LegacyImageFrames, GoldenTranscripts)
{
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";
    auto p = NewProgram();
    FillRecords(*p);
    BYTE f[200] = {};

    // Rung group 2: X01 on row 4 joined to i02 below it, m0A beside X01, T05
    // on row 6; the four coil codes. Only the second digit of a number travels.
    Put(*p, 4, 0, "X01");
    Put(*p, 5, 0, "i02");
    Put(*p, 4, 1, "m0A");
    Put(*p, 6, 2, "T05");
    p->LadderTextGrid[4 * 16 + 3] = 3;
    p->LadderTextGrid[5 * 16 + 3] = 13;
    Put(*p, 4, 3, "\x07Q03", 4);
    Put(*p, 5, 3, "\xE2M04", 4);
    Put(*p, 6, 3, "\xE3Q01", 4);
    Put(*p, 7, 3, "PQ02", 4);
    EXPECT_TRUE(lad::RungGroupEmpty(*p, 1));
    EXPECT_EQ(lad::BuildLegacyRungFrame(*p, 2, f), 111);
    EXPECT_EQ(Str(f, 51), Frame("LW02" "X1i2    4" "mA      0" "    T5  0" "1Q3" "2M4" "3Q1" "4Q2"));
    EXPECT_EQ(lad::BuildLegacyRungRequest(2, f), 102);
    EXPECT_EQ(Str(f, 12), Frame("LR02"));

    const struct {
        lad::RecordKind kind;
        int n, index;
        std::string frame;
    } records[] = {
        {lad::RK_T, 3, 112, "FWT03" "I05" "3" "0" "2" "00123"},
        {lad::RK_T, 4, 112, "FWT04" "   " "1" "0" "8" "T05  "},
        {lad::RK_C, 2, 113, "FWC02" "I03" "   " "1" "001234"},
        {lad::RK_C, 6, 113, "FWC06" "I04" "   " "7" "000005"},
        {lad::RK_C, 7, 75, "FWC07" "I03" "   " "8" "00012" "000034" "A02   "},
        {lad::RK_G, 1, 115, "FWG01" "6" "V03" "C0C" "1234"},
        {lad::RK_G, 2, 115, "FWG02" "2" "A01" "T0A" "V07 "},
        {lad::RK_R, 1, 112, "FWR01" "5" "0" "3" "08301745"},
        {lad::RK_R, 2, 78, "FWR02" "3" "010203040506"},
        {lad::RK_L, 2, 81, "FWL02" "1" "2" "Q" "0" "B" "25"},
        {lad::RK_P, 1, 114, "FWP01" "I03" "   " "M0F" "1" "1567801234" "0000000001" "0000000001" "0000000001"
                            "0000000001" "0000000001" "0000000001" "0000000001"},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.frame);
        std::memset(f, 0, sizeof f);
        EXPECT_EQ(lad::BuildLegacyRecordFrame(*p, r.kind, r.n, f), r.index);
        EXPECT_EQ(Str(f, lad::RequestLengths[r.index]), Frame(r.frame));
        EXPECT_EQ(int(Frame(r.frame).size()), lad::RequestLengths[r.index]);
    }
    // Counter 5 with two blanks for its first operand sends them as a number.
    Set(p->Params.Record(PT_C, 5), {0x20, 0xC3, 0x00, ' ', ' ', 'C', 0x0A, 0x00});
    lad::BuildLegacyRecordFrame(*p, lad::RK_C, 5, f);
    EXPECT_EQ(Str(f, 26), Frame("FWC05" " 20" "C0A" "2" "C03   "));

    // Text screen 4: an inline timer field at 3 keeps its last digit and two
    // marks; the same field at 8 does not fit and goes as blanks; a field row
    // of W loses its third byte and its first four characters; a plain line
    // loses its zero byte (in the screen too) and a glyph cut at column 11.
    p->Params.Record(PT_H, 4)[1] = 0x10;
    BYTE* s = p->TextScreens[4];
    std::memcpy(s, "AB \xF2T12mCDEFGHIJ", 16);
    std::memcpy(s + 16, "12345678\xF2T34mXYZ", 16);
    std::memcpy(s + 32, "\xF1Wxabcdefghijklm", 16);
    std::memcpy(s + 48, "HI\0JKLMNOPQ\xFF\x41xyz", 16);
    EXPECT_EQ(lad::BuildLegacyRecordFrame(*p, lad::RK_H, 4, f), 116);
    EXPECT_EQ(Str(f, 62), Frame("FWH04" "1" "AB \xF2T2##CDEF" "12345678    " "    cdefghij" "HI JKLMNOPQ "));
    EXPECT_EQ(s[48 + 2], ' ');

    // Analog channel 3, the first glyph, and the read requests.
    EXPECT_EQ(lad::BuildAnalogFrame(*p, 3, f), 62);
    EXPECT_EQ(Str(f, 17), Frame("AW3" "1" "25" "-" "25"));
    EXPECT_EQ(lad::BuildLegacyGlyphFrame(*p, 0, f), 127);
    EXPECT_EQ(Str(f, 76), Frame("UW05" "01" + std::string(62, '0')));
    EXPECT_EQ(lad::BuildLegacyRecordRequest(lad::RK_T, 3, f), 103);
    EXPECT_EQ(Str(f, 13), Frame("FRT03"));
    EXPECT_EQ(lad::BuildLegacyRecordRequest(lad::RK_H, 15, f), 107);
    EXPECT_EQ(Str(f, 13), Frame("FRH0F"));
    EXPECT_EQ(lad::BuildLegacyRecordRequest(lad::RK_P, 1, f), 109);
    EXPECT_EQ(Str(f, 13), Frame("FRP01"));
    EXPECT_EQ(lad::BuildLegacyAnalogRequest(8, f), 108);
    EXPECT_EQ(Str(f, 11), Frame("AR8"));
}

// Replies written by hand go into the compact layout: operand numbers as
// characters, the comparator's kinds as letters, a clock's 0 as 7.
TEST(LegacyImageFrames, RepliesFillTheCompactLayout)
{
    auto p = NewProgram();
    const struct {
        lad::RecordKind kind;
        int n;
        std::string reply;
        ParamTable table;
        std::vector<int> bytes; // from byte 1
    } cases[] = {
        {lad::RK_T, 3, "FRT03I05302" "00123", PT_T, {0x23, 0x01, 0x23, 'I', '5'}},
        {lad::RK_T, 4, "FRT04   108T05  ", PT_T, {0x01, 0xB5, 0x00, 'L', 'o'}},
        {lad::RK_C, 5, "FRC05 20C0A2C03   ", PT_C, {0x20, 0xC3, 0x00, ' ', '0', 'C', 'A', 0x00}},
        {lad::RK_C, 6, "FRC06I04   7000005", PT_C, {0x74, 0x00, 0x00, 'I', '4', 'L', 'o', 0x05}},
        {lad::RK_C, 7, "FRC07I03   800012000034A02   ", PT_C, {0x83, 0, 0, 0xA2, 0, 0x34, 0, 0, 0x12}},
        {lad::RK_G, 1, "FRG016V03C0C1234", PT_G, {0x00, 0x12, 0x34, '3', 'C', 'V', 'C'}},
        {lad::RK_G, 2, "FRG022A01T0AV07 ", PT_G, {0x20, 0xD7, 0x00, '1', 'A', 'A', 'T'}},
        {lad::RK_R, 1, "FRR015" "03" "08301745", PT_R, {0x00, 7, 3, 0x08, 0x30, 0x17, 0x45}},
        {lad::RK_R, 2, "FRR023010203040506", PT_R, {0x30, 1, 2, 3, 4, 5, 6}},
        {lad::RK_L, 2, "FRL0212Q0B25", PT_L, {0x21, 'Q', 'B', 0x25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Reply r(c.reply);
        lad::DecodeLegacyRecordReply(*p, c.kind, c.n, r.b);
        const BYTE* rec = p->Params.Record(c.table, c.n);
        for (std::size_t k = 0; k < c.bytes.size(); ++k)
            EXPECT_EQ(rec[k + 1], c.bytes[k]) << "byte " << k + 1;
    }

    Reply pwm("FRP01" "I03" "   " "M0F" "1" "1567801234" + std::string(70, '0'));
    lad::DecodeLegacyRecordReply(*p, lad::RK_P, 1, pwm.b);
    const BYTE* t = p->Params.P;
    const int expect[][2] = {{2, 1}, {3, 0}, {4, 0x12}, {5, 0x34}, {6, 1}, {7, 0x56}, {8, 0x78},
        {51, 'I'}, {52, '3'}, {53, 'L'}, {54, 'o'}, {55, 'M'}, {56, 'F'}};
    for (const auto& e : expect)
        EXPECT_EQ(t[e[0]], e[1]) << "P table byte " << e[0];

    // A text screen: twelve characters a line; a zero byte is a blank unless
    // it follows a glyph marker; columns 12 to 15 stay.
    std::memset(p->TextScreens[4], '.', 64);
    std::string text = "AB \xF2T2##CDEF" "12345678    " "    cdefghij" "HI";
    text += std::string(1, '\0') + "JKLMN\xFF" + std::string(1, '\0') + "Q ";
    Reply screen("FRH04" "1" + text);
    lad::DecodeLegacyRecordReply(*p, lad::RK_H, 4, screen.b);
    EXPECT_EQ(p->Params.Record(PT_H, 4)[1], 0x10);
    EXPECT_EQ(Str(p->TextScreens[4], 16), "AB \xF2T2##CDEF....");
    EXPECT_EQ(Str(p->TextScreens[4] + 48, 12), std::string("HI JKLMN\xFF") + std::string(1, '\0') + "Q ");

    // A rung group: contacts get their connector, the link digit its codes
    // and link bytes, the coil codes their bytes back.
    lad::ClearLegacyGrids(*p);
    Reply rung("LR02" "X1i2    4" "mA      0" "    T5  0" "1Q3" "2M4" "3Q1" "4Q2");
    lad::DecodeLegacyRungReply(*p, 2, rung.b);
    const BYTE* g = p->LadderTextGrid + 48;
    EXPECT_EQ(Str(g, 12), std::string("X1\x03mA-   \x07Q3"));
    EXPECT_EQ(Str(g + 12, 12), std::string("i2\x0D      \xE2M4"));
    EXPECT_EQ(Str(g + 24, 12), std::string("      T5-\xE3Q1"));
    EXPECT_EQ(Str(g + 36, 12), std::string("         PQ2"));
    EXPECT_EQ(p->LadderLinkGrid[48 + 12 + 2], 3);
    EXPECT_EQ(p->LadderLinkGrid[48 + 2], 0);
    EXPECT_EQ(p->LadderTextGrid[36 + 2], ' ') << "no link starts in the row above the group";
}

// The exchange routine's lengths for this image: the PWM write and the long
// clock reply of mode 3, which the routine chooses from the reply.
TEST_F(LadLinkTest, LegacyPwmWriteAndModeThreeClockReplyGetThrough)
{
    OpenPty();
    view.SetFirmware(2.5f);
    relay.Update([](fakerelay::RelayState& s) { s.fwMajor = 2; s.fwMinor = 5; });
    auto image = fakerelay::InstallLadderProgram(relay);
    auto p = NewProgram();
    FillRecords(*p);
    BYTE f[200] = {}, r[200] = {};
    const int pwm = lad::BuildLegacyRecordFrame(*p, lad::RK_P, 1, f);
    EXPECT_EQ(proto.Exchange(f, pwm, r), lad::TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("FWP01"), 1);
    const int clock = lad::BuildLegacyRecordFrame(*p, lad::RK_R, 2, f);
    ASSERT_EQ(proto.Exchange(f, clock, r), lad::TRANSACT_OK);
    lad::BuildLegacyRecordRequest(lad::RK_R, 2, f);
    std::memset(r, 0, sizeof r);
    EXPECT_EQ(proto.Exchange(f, 106, r), lad::TRANSACT_OK);
    EXPECT_EQ(Str(r, 26), fakerelay::Finish("\x02#01KFRR023010203040506"));
    EXPECT_TRUE(ui.messages.empty());
}

class LegacyTransferTest : public LadLinkTest {
protected:
    std::shared_ptr<fakerelay::LadderImage> image;
    void SetUp() override
    {
        LadLinkTest::SetUp();
        OpenPty();
        view.SetFirmware(2.5f);
        relay.Update([](fakerelay::RelayState& s) {
            s.fwMajor = 2;
            s.fwMinor = 5;
            s.expansionUnits = 2;
            s.expansionSwitches = 3;
        });
        image = fakerelay::InstallLadderProgram(relay);
    }
    static lad::TransferRelay Target()
    {
        lad::TransferRelay t;
        t.Firmware = 2.5f;
        t.FirmwareText = "2.5";
        t.ModelCode = 0x24; // PWM and data link
        return t;
    }
    // A program that the checks of old firmware let through.
    static void Fill(CLadderProgram& p)
    {
        FillRecords(p);
        Set(p.Params.Record(PT_C, 6), {0x74, 0x00, 0x00, 'I', 0x04, 'L', 'o', 0x05});
        Put(p, 0, 0, "I01");
        Put(p, 0, 1, "m02");
        Put(p, 1, 0, "T03");
        p.LadderTextGrid[3] = 3;
        p.LadderTextGrid[16 + 3] = 13;
        // A coil for every record the fixture sets.
        const struct {
            int row;
            const char* coil;
        } coils[] = {{0, "\x07Q01"}, {1, " T03"}, {2, " T04"}, {3, " C02"}, {8, " C06"}, {9, " C07"}, {10, " G01"},
            {11, " G02"}, {12, " R01"}, {13, " R02"}, {14, " L02"}, {15, " P01"}, {199, " H04"}};
        for (const auto& c : coils)
            Put(p, c.row, 3, c.coil, 4);
        Put(p, 199, 2, "M0F");
        p.Params.Record(PT_H, 4)[1] = 0x10;
        std::memcpy(p.TextScreens[4], "HELLO       ", 12);
        p.UserGlyphs[39][31] = 0x01;
    }
};

TEST_F(LegacyTransferTest, WriteThenReadGivesTheSameProgram)
{
    auto p = NewProgram();
    Fill(*p);
    lad::BlockUsageTables usage{};
    lad::BuildBlockUsage(*p, usage);
    const lad::TransferRelay target = Target();
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgramLegacy(*p, usage, target));
    // Groups 1, 3, 4 and 50; no empty group, no unused or default record,
    // all forty glyphs, then the password and the station.
    EXPECT_EQ(relay.FrameCount("LW"), 4);
    EXPECT_EQ(relay.FrameCount("FWG"), 2);
    EXPECT_EQ(relay.FrameCount("FWT"), 2);
    EXPECT_EQ(relay.FrameCount("FWC"), 3);
    EXPECT_EQ(relay.FrameCount("FWR"), 2);
    EXPECT_EQ(relay.FrameCount("FWH"), 1);
    EXPECT_EQ(relay.FrameCount("AW"), 1);
    EXPECT_EQ(relay.FrameCount("FWP01"), 1);
    EXPECT_EQ(relay.FrameCount("FWL"), 1);
    EXPECT_EQ(relay.FrameCount("UW"), 40);
    const std::vector<std::string> frames = relay.Frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[frames.size() - 2].substr(5, 2), "PA");
    EXPECT_EQ(frames.back().substr(5, 4), "IW01");
    EXPECT_EQ(relay.FrameCount("EW"), 0);

    auto back = NewProgram();
    back->RowLayout = 1; // whatever the editor held, the image has 4-element rows
    back->ApplyRowLayout();
    Put(*back, 250, 0, "X05"); // and nothing of the edited program survives
    lad::TransferRelay readTarget = Target();
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgramLegacy(*back, readTarget));
    EXPECT_EQ(relay.FrameCount("LR"), 50);
    EXPECT_EQ(relay.FrameCount("FRT"), 15);
    EXPECT_EQ(relay.FrameCount("UR"), 40);
    ConvertLegacyProgram(*back);
    EXPECT_EQ(back->RowLayout, 0);
    for (int row = 0; row < 300; ++row)
        for (int cell = 0; cell < 4; ++cell)
            for (int k = 0; k < 3; ++k) {
                const int i = row * 16 + 4 * cell + k;
                const BYTE a = p->LadderTextGrid[i] ? p->LadderTextGrid[i] : ' ';
                ASSERT_EQ(a, back->LadderTextGrid[i]) << "row " << row << " cell " << cell << " char " << k;
            }
    EXPECT_EQ(back->LadderTextGrid[3], 3);
    EXPECT_EQ(back->LadderTextGrid[16 + 3], 13);
    EXPECT_EQ(back->LadderLinkGrid[16 + 2], 3);
    const struct {
        ParamTable table;
        int n, bytes;
    } records[] = {{PT_T, 3, 6}, {PT_T, 4, 6}, {PT_C, 2, 9}, {PT_C, 6, 9}, {PT_C, 7, 10}, {PT_G, 1, 8},
        {PT_G, 2, 8}, {PT_R, 1, 8}, {PT_R, 2, 8}, {PT_L, 2, 5}, {PT_ANALOG, 3, 5}};
    for (const auto& r : records)
        EXPECT_EQ(0, std::memcmp(p->Params.Record(r.table, r.n), back->Params.Record(r.table, r.n), std::size_t(r.bytes)))
            << "table " << r.table << " record " << r.n;
    EXPECT_EQ(0, std::memcmp(p->Params.P + 2, back->Params.P + 2, 55)) << "the P table";
    EXPECT_EQ(0, std::memcmp(p->TextScreens[4], back->TextScreens[4], 64));
    EXPECT_EQ(back->Params.Record(PT_H, 4)[1], 0x10);
    EXPECT_EQ(0, std::memcmp(p->UserGlyphs, back->UserGlyphs, 40 * LAD_GLYPH_BYTES));
    // The L blocks the relay has no frame for come back at their defaults.
    EXPECT_EQ(0, std::memcmp(p->Params.Record(PT_L, 9), back->Params.Record(PT_L, 9), 5));
    // The settings beside the program: "XR" gives the expansion units, the
    // I/O alarm and the Z keys.
    EXPECT_EQ(back->SystemSettings[LSS_EXPANSION], 2);
    EXPECT_EQ(back->SystemSettings[LSS_IO_ALARM], 1);
    EXPECT_EQ(back->SystemSettings[LSS_Z_KEYS], 1);
}

// A model without PWM and data link: the P table and the L blocks are not
// asked for and stay at their defaults through the conversion.
TEST_F(LegacyTransferTest, RecordsNotReadKeepTheirDefaults)
{
    auto back = NewProgram();
    const auto fresh = NewProgram();
    lad::TransferRelay t = Target();
    t.ModelCode = 0;
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgramLegacy(*back, t));
    EXPECT_EQ(relay.FrameCount("FRP"), 0);
    EXPECT_EQ(relay.FrameCount("FRL"), 0);
    ConvertLegacyProgram(*back);
    EXPECT_EQ(0, std::memcmp(fresh->Params.P, back->Params.P, 57)) << "the P table";
    for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(0, std::memcmp(fresh->Params.Record(PT_L, n), back->Params.Record(PT_L, n), 5)) << "L " << n;
}

// The relay holds 200 rows: the read program's rows 200 .. 299 are those of a
// program made new (blanks, 0 in the connectors of characters 3, 7 and 11, no
// links), whatever the edited program held there.
TEST_F(LegacyTransferTest, RowsBeyondTheRelaysAreThoseOfANewProgram)
{
    auto back = NewProgram();
    Put(*back, 250, 0, "X05");
    back->LadderTextGrid[250 * 16 + 3] = 3;
    back->LadderLinkGrid[251 * 16 + 2] = 3;
    lad::TransferRelay t = Target();
    ASSERT_TRUE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgramLegacy(*back, t));
    ConvertLegacyProgram(*back);
    for (int row = 200; row < 300; ++row)
        for (int k = 0; k < 16; ++k) {
            const int i = row * 16 + k;
            const BYTE connector = (k == 3 || k == 7 || k == 11) ? 0 : ' ';
            ASSERT_EQ(back->LadderTextGrid[i], connector) << "row " << row << " char " << k;
            ASSERT_EQ(back->LadderLinkGrid[i], 0) << "row " << row << " char " << k;
        }
}

TEST_F(LegacyTransferTest, SilenceStopsWriteAndRead)
{
    EndWaitsOnSilence(relay);
    auto p = NewProgram();
    Fill(*p);
    lad::BlockUsageTables usage{};
    lad::BuildBlockUsage(*p, usage);
    relay.SetResponder("FWC", [](const std::string&) { return std::string(); });
    EXPECT_FALSE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).WriteProgramLegacy(*p, usage, Target()));
    EXPECT_EQ(relay.FrameCount("FWG"), 0);
    EXPECT_EQ(relay.FrameCount("PA"), 0);
    EXPECT_EQ(relay.FrameCount("IW"), 0);

    relay.SetResponder("FRG", [](const std::string&) { return std::string(); });
    auto back = NewProgram();
    lad::TransferRelay t = Target();
    EXPECT_FALSE(lad::CLadderProgramTransfer(proto, nullptr, nullptr).ReadProgramLegacy(*back, t));
    EXPECT_EQ(relay.FrameCount("FRR"), 0);
    EXPECT_EQ(relay.FrameCount("UR"), 0);
}
