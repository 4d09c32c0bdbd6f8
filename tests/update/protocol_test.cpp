// The download protocol's CRC and frames, against values written by hand.
#include "update/firmwareimage.h"
#include "update/updatelink.h"

#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace updateproto;

namespace {
// Checks the update protocol from the bottom up: the CRC, the frames that carry it, the page echo
// and the image file's page count. Expected CRCs and short frames are literal bytes, so the code
// is not measured against itself. The page frame is the exception, its CRC bytes being compared
// with Crc16, which the first test pins down. Bytes turns string literals into the buffers the CRC
// calls take.
std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }
} // namespace

TEST(UpdateCrc, KnownValues)
{
    struct Case {
        std::string data;
        WORD crc;
    } cases[] = {
        {"", 0xFFFF},
        {"123456789", 0x4B37},
        {std::string("\x01\x6C", 2), 0x0D00},  // the poll frame ends 00 0D
        {std::string("\x01\x10", 2), 0xEC01},  // the end frame ends 01 EC
    };
    for (const Case& c : cases) {
        std::vector<BYTE> b = Bytes(c.data);
        EXPECT_EQ(Crc16(int(b.size()), b.data()), c.crc) << c.data;
    }
}

TEST(UpdateCrc, CheckCrcWantsTheLastTwoBytesLowFirst)
{
    CUpdateLink link(testenv::BinDir());
    // The explicit length keeps the zero CRC byte; without it the literal would end after 6C.
    const std::string ok("\x01\x6C\x00\x0D", 4);
    struct Case {
        std::string data;
        int expected;
    } cases[] = {
        {ok, 1},
        {std::string("\x01\x6C\x0D\x00", 4), 0}, // high byte first
        {std::string("\x01\x6D\x00\x0D", 4), 0}, // a changed byte
        {std::string("\xFF\xFF", 2), 1},         // no data: the CRC of nothing
        {std::string("\x01", 1), 0},             // too short
        {std::string(), 0},
    };
    for (const Case& c : cases) {
        // For the empty case data() may be null, so CheckCrc has to give 0 on the length alone.
        std::vector<BYTE> b = Bytes(c.data);
        EXPECT_EQ(link.CheckCrc(b.data(), int(b.size())), c.expected) << testing::PrintToString(b);
    }
}

TEST(UpdateFrames, PollEndAndPageLayouts)
{
    BYTE frame[kPageFrameSize] = {};
    BuildPollFrame(frame);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(frame), 4), std::string("\x01\x6C\x00\x0D", 4));
    BuildEndFrame(frame);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(frame), 4), std::string("\x01\x10\x01\xEC", 4));

    std::vector<BYTE> page(1024);
    // The pattern runs through all 256 byte values before repeating, so data shifted by one byte
    // fails the comparison.
    for (int i = 0; i < 1024; ++i)
        page[std::size_t(i)] = BYTE(i * 7);
    BuildPageFrame(frame, 17, page.data());
    EXPECT_EQ(frame[0], 0x01);
    EXPECT_EQ(frame[1], 0x05);
    EXPECT_EQ(frame[2], 17);
    EXPECT_EQ(std::memcmp(frame + 3, page.data(), 1024), 0);
    // The CRC covers the 3 header bytes and 1024 data bytes, so it lands at 1027 and 1028.
    const WORD crc = Crc16(1027, frame);
    EXPECT_EQ(frame[1027], crc & 0xFF);
    EXPECT_EQ(frame[1028], crc >> 8);
}

TEST(UpdateFrames, PageReplyMustEchoItsPage)
{
    // The last two bytes are not this reply's CRC, yet it must pass: only command and page count
    // here.
    const BYTE good[5] = {0x01, 0x05, 17, 0, 0};
    const BYTE otherPage[5] = {0x01, 0x05, 18, 0, 0};
    const BYTE otherCommand[5] = {0x01, 0x15, 17, 0, 0};
    EXPECT_TRUE(PageAcknowledged(good, 17));
    EXPECT_FALSE(PageAcknowledged(otherPage, 17));
    EXPECT_FALSE(PageAcknowledged(otherCommand, 17));
}

TEST(FirmwareImageFile, SizeDecidesPagesAndWhatIsRefused)
{
    // Pages round up: 1025 bytes need 2, and 212992 is exactly 208 * 1024, the largest size taken.
    struct Case {
        int size;
        bool accepted;
        int pages;
    } cases[] = {
        {0, false, 0},
        {1, true, 1},
        {1024, true, 1},
        {1025, true, 2},
        {147456, true, 144},
        {212992, true, 208},
        {212993, false, 0},
    };
    for (const Case& c : cases) {
        const std::string path = testenv::ScratchDir() + "/image.bin";
        ASSERT_TRUE(testenv::WriteFile(path, std::string(std::size_t(c.size), '\x5A')));
        // A new object each round, so a refused file's 0 pages cannot be left over from an earlier
        // load.
        CFirmwareImage image;
        CString error;
        EXPECT_EQ(image.Load(CString(path.c_str()), error) != FALSE, c.accepted) << c.size;
        EXPECT_EQ(image.Pages(), c.pages) << c.size;
        EXPECT_EQ(error.IsEmpty(), c.accepted) << c.size;
    }
    CFirmwareImage image;
    CString error;
    EXPECT_FALSE(image.Load(CString((testenv::ScratchDir() + "/missing.bin").c_str()), error));
    EXPECT_NE(error.Find("Can not open"), -1);
}
