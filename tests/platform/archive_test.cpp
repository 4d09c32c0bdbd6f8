// CArchive: the exact bytes of the class library's binary conventions, the
// end-of-file exception, the "more data?" test, and safe saves that fail.
#include "platform/core/platform.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Stores through a CArchive into a new file and returns the file's bytes.
std::string Store(const std::string& path, const std::function<void(CArchive&)>& write, int bufSize = 4096)
{
    CFile f;
    EXPECT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store, bufSize);
    write(ar);
    // The archive must be closed before its file: its Close sends the buffered rest to the file,
    // and the file's Close then puts the finished bytes under the path. Reading the path back any
    // earlier would miss them.
    ar.Close();
    f.Close();
    return testenv::ReadFile(path);
}

// Builds the bytes with shifts, lowest first, so the expected text does not depend on the byte
// order of the machine that runs the test. Le32(1) gives 01 00 00 00, and -4 cast to unsigned
// gives FC FF FF FF.
std::string Le32(std::uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
    return s;
}

// The expected length prefix, written out from the format's rule by hand.
struct StringCase {
    int length;
    // A std::string rather than a C string, since several prefixes hold zero bytes. Those cases
    // pass the byte count explicitly; a plain literal would end at its first zero.
    std::string prefix;
};

} // namespace

TEST(CArchive, StringLengthPrefixesAreExact)
{
    // The lengths lie on both sides of each change of form. Up to 254 one byte holds the length;
    // from 255 an FF byte leads a 16-bit word; from 65534 that word is FFFF and a 32-bit length
    // follows, because FFFE is taken as the UTF-16 mark. 70000 is 0x00011170, hence the final
    // bytes 70 11 01 00.
    const StringCase cases[] = {
        {0, std::string("\x00", 1)},
        {1, "\x01"},
        {254, "\xFE"},
        {255, std::string("\xFF\xFF\x00", 3)},
        {65533, std::string("\xFF\xFD\xFF", 3)},
        {65534, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {65535, std::string("\xFF\xFF\xFF\xFF\xFF\x00\x00", 7)},
        {70000, std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7)},
    };
    const std::string dir = testenv::ScratchSubdir("strings");
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text;
        for (int i = 0; i < c.length; ++i)
            text += char('A' + i % 26);
        const std::string path = dir + "/s.bin";
        // The extra byte after the string shows on reading that the string consumed exactly its
        // own bytes: a prefix misread by one would put something else into tail.
        std::string bytes = Store(path, [&](CArchive& ar) { ar << CString(text) << BYTE(0x5A); });
        EXPECT_EQ(bytes, c.prefix + text + "\x5A");

        CFile f(path.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        // Starts non-empty so that the case of length 0 proves something: loading an empty string
        // has to clear the old text, not just leave the variable alone.
        CString back("sentinel");
        BYTE tail = 0;
        ar >> back >> tail;
        EXPECT_EQ(back.str(), text);
        EXPECT_EQ(tail, 0x5A);
        EXPECT_FALSE(ar.HasMoreData());
        EXPECT_TRUE(ar.IsBufferEmpty());
    }
}

TEST(CArchive, NumbersAreLittleEndianRawBytes)
{
    const std::string path = testenv::ScratchSubdir("numbers") + "/n.bin";
    // The casts choose the overload and with it the number of bytes: four for int, LONG, DWORD and
    // UINT, two for WORD and short, one for BYTE and char. A point is stored as two 32-bit values
    // and a rectangle as four, in the order left, top, right, bottom.
    std::string bytes = Store(path, [](CArchive& ar) {
        ar << int(0x12345678) << int(-2) << LONG(-1) << WORD(0xABCD) << short(-3) << BYTE(0x7F) << char('Q')
           << DWORD(0xDEADBEEF) << UINT(1) << 1.0f << -2.5f << 1.0 << -0.1 << CPoint(3, -4)
           << CRect(1, 2, 3, 4);
    });
    std::string expected;
    expected += "\x78\x56\x34\x12";
    expected += "\xFE\xFF\xFF\xFF";
    expected += "\xFF\xFF\xFF\xFF";
    expected += "\xCD\xAB";
    expected += "\xFD\xFF";
    expected += "\x7F";
    expected += "Q";
    expected += "\xEF\xBE\xAD\xDE";
    // Appending a plain literal would stop at the first zero byte, so the pieces that contain
    // zeros are built with an explicit length.
    expected += std::string("\x01\x00\x00\x00", 4);
    // In IEEE single precision 1.0f is 0x3F800000; with the lowest byte first that is 00 00 80 3F.
    expected += std::string("\x00\x00\x80\x3F", 4);                 // 1.0f
    expected += std::string("\x00\x00\x20\xC0", 4);                 // -2.5f
    expected += std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8); // 1.0
    expected += "\x9A\x99\x99\x99\x99\x99\xB9\xBF";                 // -0.1
    expected += Le32(3) + Le32(std::uint32_t(-4));
    expected += Le32(1) + Le32(2) + Le32(3) + Le32(4);
    EXPECT_EQ(bytes, expected);

    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    int a, b;
    LONG c;
    WORD w;
    short sh;
    BYTE by;
    char ch;
    DWORD dw;
    UINT u;
    float f1, f2;
    double d1, d2;
    CPoint pt;
    CRect rc;
    // The stored bytes carry no type marks, so the variables must have the same types in the same
    // order as the values written. One wrong width would shift everything read after it.
    ar >> a >> b >> c >> w >> sh >> by >> ch >> dw >> u >> f1 >> f2 >> d1 >> d2 >> pt >> rc;
    EXPECT_EQ(a, 0x12345678);
    EXPECT_EQ(b, -2);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(w, 0xABCD);
    EXPECT_EQ(sh, -3);
    EXPECT_EQ(by, 0x7F);
    EXPECT_EQ(ch, 'Q');
    EXPECT_EQ(dw, 0xDEADBEEFu);
    EXPECT_EQ(u, 1u);
    EXPECT_EQ(f1, 1.0f);
    EXPECT_EQ(f2, -2.5f);
    EXPECT_EQ(d1, 1.0);
    // Exact comparison is right even though -0.1 has no exact binary form: the eight raw bytes
    // come back unchanged, with no decimal text in between.
    EXPECT_EQ(d2, -0.1);
    EXPECT_EQ(pt, CPoint(3, -4));
    EXPECT_EQ(rc.left, 1);
    EXPECT_EQ(rc.bottom, 4);
    EXPECT_FALSE(ar.HasMoreData());
}

// Reading one more value than a truncated file holds throws endOfFile and
// leaves the value untouched, wherever the file was cut.
TEST(CArchive, TruncatedFileThrowsEndOfFileAndReturnsNothingHalfRead)
{
    const std::string dir = testenv::ScratchSubdir("truncated");
    // The layout is 20 bytes: the int at 0 to 3, the string's prefix and text at 4 to 9, the
    // double at 10 to 17 and the WORD at 18 and 19. The limits 4, 10 and 18 tested below are the
    // ends of the first three values.
    std::string whole = Le32(7) + "\x05hello" + std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) + "\x34\x12";
    // The longest cut keeps 19 of the 20 bytes, so the WORD is incomplete in every pass; the
    // exception is always due and w always keeps its start value.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string path = dir + "/t.bin";
        ASSERT_TRUE(testenv::WriteFile(path, whole.substr(0, cut)));
        CFile f(path.c_str(), CFile::modeRead);
        CArchive ar(&f, CArchive::load);
        int i = -99;
        CString s("untouched");
        double d = -99;
        WORD w = 0xEEEE;
        int cause = -1;
        try {
            ar >> i >> s >> d >> w;
        } catch (CArchiveException* e) {
            // The exception arrives as a pointer that the catcher has to release with Delete, so
            // the cause is copied out before that.
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(cause, CArchiveException::endOfFile);
        // Each value is either whole or as it was.
        EXPECT_TRUE(i == -99 || i == 7);
        EXPECT_TRUE(s == "untouched" || s == "hello");
        EXPECT_TRUE(d == -99 || d == 1.0);
        EXPECT_EQ(w, 0xEEEE);
        if (cut < 4) {
            EXPECT_EQ(i, -99);
        }
        if (cut < 10) {
            EXPECT_EQ(s, "untouched");
        }
        if (cut < 18) {
            EXPECT_EQ(d, -99);
        }
    }
}

TEST(CArchive, DamagedStringLengthIsEndOfFileNotAHugeAllocation)
{
    const std::string path = testenv::ScratchSubdir("damaged") + "/d.bin";
    // The prefix announces 0x7FFFFFFF characters, about 2 GB, but three bytes follow. The length
    // has to be checked against what the file still holds before memory is reserved for it.
    ASSERT_TRUE(testenv::WriteFile(path, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7) + "abc"));
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    CString s("kept");
    int cause = -1;
    try {
        ar >> s;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::endOfFile);
    EXPECT_EQ(s, "kept");
}

TEST(CArchive, Utf16StringOfLaterWritersIsReadAsGb18030)
{
    // 0xFF 0xFFFE marks a UTF-16 text; its length (in characters) follows.
    const std::string path = testenv::ScratchSubdir("wide") + "/w.bin";
    // After the mark comes the count 2, then two little-endian units: 41 00 for A and 6E 7F for
    // U+7F6E. The literal is split after \x02 because A is a hex digit and would otherwise be
    // taken into the escape.
    ASSERT_TRUE(testenv::WriteFile(path, std::string("\xFF\xFE\xFF\x02" "A\x00\x6E\x7F", 8)));
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    CString s;
    ar >> s;
    EXPECT_EQ(s, "A\xD6\xC3"); // "A置"
}

// Readers decide whether a trailing group is present by asking whether data
// remains. The answer must be right when the data ends exactly at a buffer
// boundary too (a buffer that happens to be used up is not the end).
TEST(CArchive, MoreDataTestIsExactAtBufferBoundaries)
{
    const std::string dir = testenv::ScratchSubdir("remaining");
    for (int bufSize : {512, 4096}) {
        // An int takes four bytes, so bufSize / 4 of them fill one buffer exactly. For 512 the
        // counts are 0, 1, 127, 128, 129 and 256: empty, just under, at and over one buffer, and
        // exactly two.
        for (int ints : {0, 1, bufSize / 4 - 1, bufSize / 4, bufSize / 4 + 1, bufSize / 2}) {
            SCOPED_TRACE(testing::Message() << bufSize << " " << ints);
            const std::string path = dir + "/r.bin";
            // Written with Store's default buffer size; bufSize matters on the reading side, where
            // the boundary is under test.
            Store(path, [&](CArchive& ar) {
                for (int i = 0; i < ints; ++i)
                    ar << i;
            });
            CFile f(path.c_str(), CFile::modeRead);
            CArchive ar(&f, CArchive::load, bufSize);
            int count = 0;
            while (ar.HasMoreData()) {
                // The remaining count must cover unread bytes in the buffer and in the file
                // together. With 129 ints and one read it is 512, although a buffer of 512 bytes
                // then holds just 508 of them.
                EXPECT_EQ(ar.GetRemaining(), ULONGLONG(4 * (ints - count)));
                int v = -1;
                ar >> v;
                EXPECT_EQ(v, count);
                ++count;
            }
            EXPECT_EQ(count, ints);
            EXPECT_TRUE(ar.IsBufferEmpty());
            EXPECT_EQ(ar.GetRemaining(), 0u);
        }
    }
}

TEST(CArchive, MixedRecordsAndBlocksRoundTripAcrossSmallBuffers)
{
    const std::string path = testenv::ScratchSubdir("mixed") + "/m.bin";
    // At 3000 bytes the block spans several buffers of 512. The step of 7 makes the pattern repeat
    // after 256 bytes, so a piece that is lost or out of place shows up in the comparison.
    std::string block(3000, '\0');
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    Store(
        path,
        [&](CArchive& ar) {
            for (int r = 0; r < 50; ++r) {
                // The string grows from 0 to 539 characters. It passes from the one-byte to the
                // three-byte prefix between r = 23 (253) and r = 24 (264), and ends up longer than
                // the whole buffer. Quarters are exact in a float, so the reader can compare with
                // equality.
                ar << r << float(r) / 4 << CString(std::string(std::size_t(r * 11), char('a' + r % 26)));
                // Write stores no length, so the reading loop has to work out the same size from
                // r: 3000 bytes for odd records and 17 for even ones.
                ar.Write(block.data(), UINT(r % 2 ? block.size() : 17));
                ar.WriteString("line\r\n");
            }
        },
        512);
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load, 512);
    for (int r = 0; r < 50; ++r) {
        SCOPED_TRACE(r);
        int i;
        float x;
        CString s;
        ar >> i >> x >> s;
        // ASSERT rather than EXPECT, because after one mismatch the following reads would start at
        // the wrong place and bury the first failure under others.
        ASSERT_EQ(i, r);
        ASSERT_EQ(x, float(r) / 4);
        ASSERT_EQ(s.str(), std::string(std::size_t(r * 11), char('a' + r % 26)));
        std::string got(r % 2 ? block.size() : 17, '\0');
        ASSERT_EQ(ar.Read(got.data(), UINT(got.size())), got.size());
        ASSERT_EQ(got, block.substr(0, got.size()));
        CString line;
        ASSERT_TRUE(ar.ReadString(line));
        ASSERT_EQ(line, "line");
    }
    // At the end of the data the three ways of reading differ: ReadString returns false, Read
    // returns a count of 0, and ReadExact throws.
    CString none("x");
    EXPECT_FALSE(ar.ReadString(none));
    char buf[8] = "zz";
    EXPECT_EQ(ar.Read(buf, sizeof buf), 0u);
    EXPECT_THROW(ar.ReadExact(buf, 1), CArchiveException*);
}

TEST(CArchive, ReadStringIntoBufferKeepsLineEndAndLimit)
{
    const std::string path = testenv::ScratchSubdir("lines") + "/l.bin";
    ASSERT_TRUE(testenv::WriteFile(path, "abcdef\r\nxy\rz\nlast"));
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    // Room for four characters and the terminating zero.
    char buf[5];
    ASSERT_NE(ar.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "abcd");
    ASSERT_NE(ar.ReadString(buf, sizeof buf), nullptr);
    // The CR LF pair comes back as a single LF, so the result is three characters long and the
    // limit is not reached.
    EXPECT_STREQ(buf, "ef\n");
    ASSERT_NE(ar.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "xy\rz");
    ASSERT_NE(ar.ReadString(buf, sizeof buf), nullptr);
    // The previous call used up its four characters on "xy", a lone CR and "z". The LF stayed in
    // the archive and now comes back as a line of its own.
    EXPECT_STREQ(buf, "\n");
    ASSERT_NE(ar.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "last");
    EXPECT_EQ(ar.ReadString(buf, sizeof buf), nullptr);
}

TEST(CArchive, WrongDirectionIsRefused)
{
    const std::string path = testenv::ScratchSubdir("mode") + "/m.bin";
    ASSERT_TRUE(testenv::WriteFile(path, "abcd"));
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    int cause = -1;
    try {
        ar << 1;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CArchiveException::readOnly);
}

TEST(CArchive, FlushWhileLoadingPutsTheFileAtTheArchivesPlace)
{
    const std::string path = testenv::ScratchSubdir("flush") + "/f.bin";
    ASSERT_TRUE(testenv::WriteFile(path, Le32(1) + Le32(2) + Le32(3)));
    CFile f(path.c_str(), CFile::modeRead);
    CArchive ar(&f, CArchive::load);
    int v;
    ar >> v;
    // Loading may read ahead, so the file's own position can lie beyond the values taken. Flush
    // has to bring it back to 4, the end of the one int read, and leave the archive able to go on
    // with the second.
    ar.Flush();
    EXPECT_EQ(f.GetPosition(), 4u);
    ar >> v;
    EXPECT_EQ(v, 2);
    EXPECT_EQ(ar.GetRemaining(), 4u);
}

// ---------------------------------------------------------------------------
// Safe saves: a save that does not complete leaves the old file as it was and
// no temporary file behind.

namespace {

const std::string kOld = "the old, good file";

// Gives each test a folder of its own, named after the test and holding just the old file. A
// temporary file left behind by a failed save therefore shows up in the folder's listing.
struct SaveFixture : testing::Test {
    std::string dir;
    std::string path;
    void SetUp() override
    {
        dir = testenv::ScratchSubdir(testing::UnitTest::GetInstance()->current_test_info()->name());
        path = dir + "/program.vfb";
        ASSERT_TRUE(testenv::WriteFile(path, kOld));
    }
    void ExpectOldFileAlone()
    {
        EXPECT_EQ(testenv::ReadFile(path), kOld);
        EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vfb"});
    }
};

// A type of its own, so that the handlers below catch this deliberate throw and nothing else; an
// unexpected file or archive exception still fails the test.
struct SerialiseFailure {};

// A record is 16 bytes: four for the int, one for the length prefix and 11 for the text. The 5000
// records make 80000 bytes, far more than the 10000 allowed in the file size test.
void WriteMuch(CArchive& ar)
{
    for (int i = 0; i < 5000; ++i)
        ar << i << CString("record text");
}

} // namespace

using SafeSave = SaveFixture;

TEST_F(SafeSave, ExceptionMidSerialiseLeavesOldFile)
{
    try {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Declared after f, so unwinding destroys the archive first, while its file still exists.
        // On a normal exit these destructors complete the save; during an exception they must not.
        CArchive ar(&f, CArchive::store);
        WriteMuch(ar); // several buffers already reached the temporary file
        throw SerialiseFailure();
    } catch (SerialiseFailure&) {
    }
    ExpectOldFileAlone();
}

TEST_F(SafeSave, FileDestroyedByExceptionLeavesOldFile)
{
    try {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // No archive is involved here, so the file's own destructor has to notice that it runs
        // because of an exception.
        f.Write("half", 4);
        throw SerialiseFailure();
    } catch (SerialiseFailure&) {
    }
    ExpectOldFileAlone();
}

TEST_F(SafeSave, AbortLeavesOldFile)
{
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&f, CArchive::store);
    WriteMuch(ar);
    // Sends the last buffered records on, so the new content is complete when Abort comes. Even
    // then it must not replace the old file, and Abort itself has to remove the temporary one, as
    // f and ar still exist during the check.
    ar.Flush();
    f.Abort();
    ExpectOldFileAlone();
}

// A caller that catches the failure and closes the file anyway is told that
// the save failed, and the old file stays.
TEST_F(SafeSave, CloseAfterAbandonedArchiveFailsAndLeavesOldFile)
{
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    try {
        // The archive lives inside the try block and the file outside it. The exception destroys
        // the archive before it was closed, while the file stays open and has to remember that its
        // content is incomplete.
        CArchive ar(&f, CArchive::store);
        WriteMuch(ar);
        throw SerialiseFailure();
    } catch (SerialiseFailure&) {
    }
    EXPECT_THROW(f.Close(), CFileException*);
    ExpectOldFileAlone();
}

TEST_F(SafeSave, FailedWriteNeverReplacesTarget)
{
    // A file size limit makes writes fail as a full disk does.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Lowers just the soft limit; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 10000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int cause = -1;
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    try {
        CArchive ar(&f, CArchive::store);
        WriteMuch(ar);
        ar.Close();
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::diskFull);
    int closeCause = -1;
    // Closing after the failed write must report the same cause again, so that a caller who
    // dropped the first exception does not take the save for complete.
    try {
        f.Close();
    } catch (CFileException* e) {
        closeCause = e->m_cause;
        e->Delete();
    }
    // The limit applies to the whole process and would otherwise make later tests fail in their
    // own writes.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(closeCause, CFileException::diskFull);
    ExpectOldFileAlone();
}

TEST_F(SafeSave, CompleteSaveReplacesTargetAndKeepsItsPermissions)
{
    // A mode that differs from the usual 0644 or 0600 of a new file, so a match at the end shows
    // that it was carried over from the old one.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        // Until Close the old file is still in place.
        f.Write("new", 3);
        EXPECT_EQ(testenv::ReadFile(path), kOld);
        // The archive starts at the file's current position, so the int follows the three bytes
        // already written. At the end of the block ar is destroyed before f, which lets its
        // buffered bytes reach the file before the file replaces the target.
        CArchive ar(&f, CArchive::store);
        ar << 42;
        // The archive and the file are closed by their destructors.
    }
    EXPECT_EQ(testenv::ReadFile(path), "new" + Le32(42));
    EXPECT_EQ(testenv::FolderEntries(dir), std::vector<std::string>{"program.vfb"});
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SafeSave, SaveThroughALinkReplacesTheLinkedFile)
{
    const std::string link = dir + "/link.vfb";
    // A relative link target is resolved from the link's own folder, so this names the fixture's
    // file.
    ASSERT_EQ(symlink("program.vfb", link.c_str()), 0);
    CFile f(link.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("fresh", 5);
    f.Close();
    struct stat st;
    // lstat examines the link itself, where stat would follow it. Replacing the link's own name
    // would leave a regular file there and the old content in program.vfb.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(testenv::ReadFile(path), "fresh");
}

TEST_F(SafeSave, NoTruncateWritesInPlace)
{
    // modeNoTruncate keeps the present content, so three bytes written at the start overlay "the"
    // and the rest of the old text stays.
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    f.Write("THE", 3);
    f.Close();
    EXPECT_EQ(testenv::ReadFile(path), "THE" + kOld.substr(3));
}
