// The ladder editor's frame builders, its length tables and its reply
// decoders; expected bytes are written out by hand from the frame layout.
#include "tests/ladder-link/ladlink_fixture.h"

namespace ladframes {

using lad::CModuleProtocol;

namespace {
std::string Bytes(const BYTE* p, int n) { return std::string(reinterpret_cast<const char*>(p), std::size_t(n)); }
} // namespace

TEST(LadFrames, BuildersWriteTheirBytes)
{
    BrandCode = "KAV";
    CModuleProtocol proto;
    BYTE f[64];

    // The station field of "IR" is "01" whatever the station in force:
    // 02+'?'+'0'+'1'+'K'+'I'+'R' = 392, 0x88.
    LinkHolder().SetDocStationId(7);
    std::memset(f, 0xEE, sizeof f);
    proto.BuildReadIdFrame(f);
    EXPECT_EQ(Bytes(f, 10), std::string("\x02?01KIR88\x03"));

    // "SW": a in hex, a '0', then b to e: sum 722, 0xD2.
    LinkHolder().SetDocStationId(1);
    proto.BuildSWFrame(f, 10, 1, 2, 3, 4);
    EXPECT_EQ(Bytes(f, 16), std::string("\x02?01KSWA01234D2\x03"));

    // "ER": sum 388, 0x84.
    proto.BuildERFrame(f);
    EXPECT_EQ(Bytes(f, 10), std::string("\x02?01KER84\x03"));

    // Station 12 with the "ER" frame: 02+'?'+'1'+'2'+'K'+'E'+'R' = 390, 0x86.
    LinkHolder().SetDocStationId(12);
    proto.BuildERFrame(f);
    EXPECT_EQ(Bytes(f, 10), std::string("\x02?12KER86\x03"));
    LinkHolder().SetDocStationId(1);
}

TEST(LadFrames, AppendChecksumClosesAndChecksReplies)
{
    // "#" reply of "MR" with data 1264A0: 02+'#'+'0'+'1'+'K'+'M'+'R'+'1'+'2'+'6'+'4'+'A'+'0'
    // = 2+35+48+49+75+77+82+49+50+54+52+65+48 = 686, 0xAE.
    BYTE r[16];
    std::memcpy(r, "\x02#01KMR1264A0\0\0\0", 16);
    CModuleProtocol::AppendChecksum(r, 16);
    EXPECT_EQ(Bytes(r, 16), std::string("\x02#01KMR1264A0AE\x03"));
    EXPECT_TRUE(CModuleProtocol::IsReplyIntact(r, 16));
    const struct {
        int byte;
        BYTE value;
        const char* fault;
    } spoiled[] = {
        {15, '0', "no ETX"},
        {13, 'a', "lower-case checksum"},
        {14, 'F', "wrong checksum"},
        {0, '#', "no STX"},
        {8, '3', "data changed under the checksum"},
    };
    for (const auto& s : spoiled) {
        BYTE c[16];
        std::memcpy(c, r, 16);
        c[s.byte] = s.value;
        EXPECT_FALSE(CModuleProtocol::IsReplyIntact(c, 16)) << s.fault;
    }
}

TEST(LadFrames, LengthTablesHoldTheLadderNumbering)
{
    const struct {
        int index, request, reply;
    } rows[] = {
        {0, 10, 14}, {1, 12, 10}, {3, 10, 16}, {7, 14, 11}, {42, 13, 24}, {44, 27, 13}, {51, 18, 13},
        {60, 16, 10}, {70, 10, 12}, {82, 12, 67}, {84, 13, 28}, {85, 13, 37}, {90, 13, 121}, {94, 36, 11},
        {95, 11, 36}, {96, 13, 26}, {134, 13, 18}, {135, 13, 19}, {136, 13, 23}, {137, 13, 24},
        {138, 13, 22}, {143, 23, 11}, {146, 93, 12}, {147, 12, 93},
        // The image of firmware 2.5 and older.
        {102, 12, 51}, {103, 13, 24}, {104, 13, 26}, {106, 13, 24}, {107, 13, 62}, {109, 13, 103},
        {111, 51, 12}, {112, 24, 13}, {113, 26, 13}, {115, 24, 13}, {116, 62, 13}, {127, 76, 10}, {78, 26, 13},
        // Its PWM write, and the long clock reply of mode 3 the routine chooses.
        {114, 103, 13}, {88, 13, 26},
        // Unused by the ladder editor.
        {2, 0, 0}, {8, 0, 0}, {37, 0, 0}, {39, 0, 0}, {132, 0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(lad::RequestLengths[r.index], r.request) << r.index;
        EXPECT_EQ(lad::ReplyLengths[r.index], r.reply) << r.index;
    }
}

TEST(LadFrames, UnusedIndexIsRefusedWithoutSending)
{
    CModuleProtocol proto;
    BYTE f[32] = {}, r[200] = {};
    proto.BuildERFrame(f);
    for (int index : {-1, 2, 132, 148, 1000})
        EXPECT_EQ(proto.Transact(f, index, r), lad::TRANSACT_FAILED) << index;
}

TEST(LadFrames, ClockReplyKeepsFieldsOutOfRange)
{
    // "BRR01" reply: data from byte 7, '0', weekday, hour, minute, second, year, month, day.
    const struct {
        const char* data;
        bool etx;
        ModuleClockValues expect;
    } cases[] = {
        // Month 13 keeps the previous month, weekday 9 the previous weekday.
        {"09235959991331", true, {99, 5, 31, 2, 23, 59, 59}},
        // Month 00 is stored.
        {"03000000260001", true, {26, 0, 1, 3, 0, 0, 0}},
        // Hour 24, minute 60, second 61, day 32 keep theirs.
        {"04246061260532", true, {26, 5, 6, 4, 7, 8, 9}},
        // No ETX at byte 23: nothing changes.
        {"03000000260001", false, {20, 5, 6, 2, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        ModuleClockValues clock{20, 5, 6, 2, 7, 8, 9};
        std::string body = std::string("\x02#01KBR") + c.data;
        std::string r = fakerelay::Finish(body);
        ASSERT_EQ(r.size(), 24u);
        if (!c.etx)
            r[23] = '0';
        BYTE buf[200] = {};
        std::memcpy(buf, r.data(), r.size());
        EXPECT_EQ(lad::DecodeClockReply(buf, clock), c.etx) << c.data;
        EXPECT_EQ(clock.year, c.expect.year) << c.data;
        EXPECT_EQ(clock.month, c.expect.month) << c.data;
        EXPECT_EQ(clock.day, c.expect.day) << c.data;
        EXPECT_EQ(clock.weekday, c.expect.weekday) << c.data;
        EXPECT_EQ(clock.hour, c.expect.hour) << c.data;
        EXPECT_EQ(clock.minute, c.expect.minute) << c.data;
        EXPECT_EQ(clock.second, c.expect.second) << c.data;
    }
}

TEST(LadFrames, DaylightSavingReplyStoresModeAndUserRule)
{
    // Byte 8 the mode; bytes 9-24 the preset rules (not stored); 25-26 the
    // summer month, 27 a digit, 28-29 the winter month, 30 a digit, 31-32 two digits.
    std::string body = std::string("\x02#01KSRN") + "2" + std::string(16, '7') + "03" + "5" + "10" + "6" + "45";
    std::string r = fakerelay::Finish(body);
    ASSERT_EQ(r.size(), 36u);
    BYTE buf[200] = {};
    std::memcpy(buf, r.data(), r.size());
    int v[16];
    for (int& x : v)
        x = -1;
    ASSERT_TRUE(lad::DecodeSRNReply(buf, v));
    EXPECT_EQ(v[0], 2);
    EXPECT_EQ(v[11], 3);
    EXPECT_EQ(v[12], 5);
    EXPECT_EQ(v[13], 45);
    EXPECT_EQ(v[14], 10);
    EXPECT_EQ(v[15], 6);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(v[k], -1) << "preset rule value " << k << " is not stored";
    buf[28] = 'x';
    int w[16] = {};
    EXPECT_FALSE(lad::DecodeSRNReply(buf, w));
    EXPECT_EQ(w[0], 0) << "a reply that does not fit stores nothing";
}

TEST(LadFrames, StationReplyNeedsTwoDigits)
{
    const struct {
        std::string reply;
        bool ok;
        int station;
    } cases[] = {
        {fakerelay::Finish("\x02#01KIR1200"), true, 12},
        {fakerelay::Finish("\x02#01KIR0700"), true, 7},
        {fakerelay::Finish("\x02#01KIR1A00"), false, -1},
        {fakerelay::Finish("\x02%01KIR1200"), false, -1},
        {fakerelay::Finish("\x02#01KMR1200"), false, -1},
    };
    for (const auto& c : cases) {
        BYTE buf[200] = {};
        std::memcpy(buf, c.reply.data(), c.reply.size());
        int s = -1;
        EXPECT_EQ(lad::DecodeStationReply(buf, &s), c.ok) << c.reply;
        EXPECT_EQ(s, c.station) << c.reply;
    }
}

} // namespace ladframes
