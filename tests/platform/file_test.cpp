// CFile and CStdioFile: open errors, paths in the program's code page, file
// operations, and text mode with CR LF line ends.
#include "platform/core/platform.h"
#include "tests/harness/fifoguard.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One refused open: what labels the failure message, and cause is the value expected in the
// exception's m_cause.
struct OpenCase {
    const char* what;
    std::string path;
    UINT flags;
    int cause;
};

} // namespace

TEST(CFile, OpenErrorsGiveTheirCause)
{
    const std::string dir = testenv::ScratchSubdir("open");
    ASSERT_TRUE(testenv::WriteFile(dir + "/plain", "x"));
    // A missing last part is fileNotFound, but a missing folder on the way, or a plain file used
    // as one, is badPath. A directory is refused for reading as well, although the system's own
    // open would allow that.
    const OpenCase cases[] = {
        {"missing file", dir + "/missing", CFile::modeRead, CFileException::fileNotFound},
        {"missing folder", dir + "/nofolder/file", CFile::modeRead, CFileException::badPath},
        {"new file in a missing folder", dir + "/nofolder/file", CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath},
        {"a file used as a folder", dir + "/plain/file", CFile::modeRead, CFileException::badPath},
        {"directory read", dir, CFile::modeRead, CFileException::accessDenied},
        {"directory written", dir, CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
        {"empty name", "", CFile::modeRead, CFileException::badPath},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        CFile f;
        CFileException e;
        // With an exception object passed in, Open returns false and fills the object instead of
        // throwing.
        EXPECT_FALSE(f.Open(c.path.c_str(), c.flags, &e));
        EXPECT_EQ(e.m_cause, c.cause);
        EXPECT_FALSE(f.IsOpen());
        if (!c.path.empty()) {
            EXPECT_EQ(e.m_strFileName, CString(c.path));
        }
        e.Delete(); // harmless on an exception that lives on the stack
    }
    // Nothing was left behind by the refused opens.
    CFileStatus st;
    EXPECT_FALSE(CFile::GetStatus((dir + "/missing").c_str(), st));
}

namespace {

// The permission checks; 0 when every one holds.
int PermissionChecks(const std::string& path)
{
    // Failures are counted rather than checked with test macros, because this may run in a child
    // process whose test results the parent would not see. The count is at most 3, so it cannot be
    // confused with the special values 99 and 100.
    int failures = 0;
    CFile f;
    CFileException e;
    if (chmod(path.c_str(), 0) != 0)
        return 100;
    if (f.Open(path.c_str(), CFile::modeRead, &e) || e.m_cause != CFileException::accessDenied)
        ++failures;
    // A read-only target refuses a save too, though its folder is writable.
    if (chmod(path.c_str(), 0444) != 0)
        return 100;
    // Putting a new file in place of an old one needs rights on the folder, not on the old file.
    // The save therefore has to look at the target's own permissions, or it would go through here.
    if (f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &e) || e.m_cause != CFileException::accessDenied)
        ++failures;
    // Mode 0444 lets the file be read again, so its content can be compared.
    if (testenv::ReadFile(path) != "secret")
        ++failures;
    return failures;
}

} // namespace

TEST(CFile, OpenWithoutPermissionIsAccessDenied)
{
    const std::string dir = testenv::ScratchSubdir("perm");
    const std::string path = dir + "/locked";
    ASSERT_TRUE(testenv::WriteFile(path, "secret"));
    // An ordinary user can run the checks directly, without a child process.
    if (geteuid() != 0) {
        EXPECT_EQ(PermissionChecks(path), 0);
        return;
    }
    // Root may open any file: run the checks as an ordinary user in a child.
    const uid_t nobody = 65534;
    // The child has to pass through the scratch folder and be able to write in the test's own
    // folder, so that a refusal comes from the file's mode. It must also own the file, since
    // PermissionChecks calls chmod on it.
    ASSERT_EQ(chmod(testenv::ScratchDir().c_str(), 0755), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    ASSERT_EQ(chown(path.c_str(), nobody, nobody), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first: once the user id is given up, the process no longer has the
        // right to change its group.
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(99);
        // _exit ends the child without running exit handlers or flushing output buffers inherited
        // from the parent, which would otherwise appear twice. The exit status carries the number
        // of failures back.
        _exit(PermissionChecks(path));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 99 means that the change of user was refused, as can happen in a restricted container; the
    // checks did not run, so the test is skipped, not failed.
    if (WEXITSTATUS(status) == 99)
        GTEST_SKIP() << "cannot become an ordinary user here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file opened for reading is a regular file, or it is refused with the
// reason a user acts on; a pipe or a device is refused without the open
// waiting for a writer or for the device.
TEST(CFile, ReadingOpensOnlyARegularFileAndSaysWhyNot)
{
    const std::string dir = testenv::ScratchSubdir("kinds");
    const std::string pipe = dir + "/pipe.vfb";
    ASSERT_TRUE(testenv::WriteFile(dir + "/plain", "x"));
    ASSERT_TRUE(fifoguard::MakeFifo(pipe));
    ASSERT_EQ(symlink(pipe.c_str(), (dir + "/link.vfb").c_str()), 0);
    const struct {
        const char* what;
        std::string path;
        // The reason worked out from the system error. Unlike m_cause in the table further up, it
        // does not separate a missing file from a missing folder.
        vlm::OpenRefusal why;
    } cases[] = {
        {"missing file", dir + "/missing", vlm::OpenRefusal::Missing},
        {"missing folder", dir + "/nofolder/file", vlm::OpenRefusal::Missing},
        {"a folder", dir, vlm::OpenRefusal::Folder},
        {"a pipe", pipe, vlm::OpenRefusal::NotRegularFile},
        {"a link to a pipe", dir + "/link.vfb", vlm::OpenRefusal::NotRegularFile},
        {"a device", "/dev/null", vlm::OpenRefusal::NotRegularFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both classes have to refuse in the same way, so every case runs once with a CFile and
        // once with a CStdioFile.
        for (const bool text : {false, true}) {
            CFile plain;
            CStdioFile stdio;
            CFile& f = text ? stdio : plain;
            CFileException e;
            // Starts as TRUE so that the check below passes only if Open really ran and returned
            // false.
            BOOL opened = TRUE;
            // The first open that had to be rescued ends the test.
            ASSERT_TRUE(
                fifoguard::ReturnsWithoutWaiting(pipe, [&] { opened = f.Open(c.path.c_str(), CFile::modeRead, &e); }));
            EXPECT_FALSE(opened);
            EXPECT_EQ(vlm::WhyOpenFailed(int(e.m_lOsError)), c.why) << std::strerror(int(e.m_lOsError));
        }
    }
    // A regular file opens and reads as before, also through a link.
    ASSERT_EQ(symlink((dir + "/plain").c_str(), (dir + "/link-to-plain").c_str()), 0);
    // The refusals must not go too far: a link is judged by what it leads to, so one to a regular
    // file opens.
    for (const char* name : {"/plain", "/link-to-plain"}) {
        CFile f;
        ASSERT_TRUE(f.Open((dir + name).c_str(), CFile::modeRead));
        char byte = 0;
        EXPECT_EQ(f.Read(&byte, 1), 1u);
        EXPECT_EQ(byte, 'x');
    }
}

TEST(CFile, ThrowingOpenAndHeapExceptions)
{
    const std::string path = testenv::ScratchSubdir("throw") + "/none";
    // Holds the exception beyond the catch block. It stays valid until Delete, so that call has to
    // be the last use of it.
    CFileException* caught = nullptr;
    try {
        // A constructor has no result to return, so this form throws where Open returns false.
        CFile f(path.c_str(), CFile::modeRead);
    } catch (CFileException* e) {
        caught = e;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->m_cause, CFileException::fileNotFound);
    EXPECT_NE(caught->GetErrorMessage().Find(path.c_str()), -1);
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CException)));
    CFileException copy = *caught; // a copy on the stack is not freed by Delete
    copy.Delete();
    EXPECT_EQ(copy.m_cause, CFileException::fileNotFound);
    caught->Delete();

    int cause = -1;
    try {
        CFile::Remove(path.c_str());
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST(CFile, BackslashesAndGb18030Names)
{
    const std::string dir = testenv::ScratchSubdir("paths");
    // "测试" in GB18030 (B2 E2 CA D4), named on disk in UTF-8.
    CString name = CString(dir.c_str()) + "\\\xB2\xE2\xCA\xD4.txt";
    {
        // The name contains a backslash and GB18030 bytes. The file turns the first into a slash
        // and the second into UTF-8 for the system, while the getters below keep answering in
        // GB18030.
        CFile f(name, CFile::modeCreate | CFile::modeWrite);
        f.Write("ok", 2);
        EXPECT_EQ(f.GetFileName(), "\xB2\xE2\xCA\xD4.txt");
        // The title is the file name without its extension.
        EXPECT_EQ(f.GetFileTitle(), "\xB2\xE2\xCA\xD4");
        EXPECT_EQ(f.GetFilePath(), CString(dir.c_str()) + "/\xB2\xE2\xCA\xD4.txt");
    }
    EXPECT_EQ(testenv::ReadFile(dir + "/\xE6\xB5\x8B\xE8\xAF\x95.txt"), "ok");

    // A double-byte character whose second byte is 0x5C ("\x81\x5C", U+4E57)
    // is not a folder separator.
    EXPECT_EQ(vlm::NormalizePathSeparators("a\\\x81\x5C\\b"), "a/\x81\x5C/b");
    // OsPath does both steps: it changes the separators and converts the text to UTF-8. The
    // separators have to be found while the text is still read as double-byte characters, or the
    // 5C inside one would split the name.
    EXPECT_EQ(vlm::OsPath("a\\\x81\x5C\\b"), "a/\xE4\xB9\x97/b");
}

TEST(CFile, ReadWriteSeekAndLength)
{
    const std::string path = testenv::ScratchSubdir("rw") + "/data.bin";
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.GetPosition(), 10u);
    // Counted from the end: 10 - 4 = 6, which leaves four bytes to read.
    EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
    // Filled with zeros, so the four bytes read are followed by a terminator and can be compared
    // as a string.
    char buf[16] = {};
    EXPECT_EQ(f.Read(buf, sizeof buf), 4u);
    EXPECT_STREQ(buf, "6789");
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_EQ(f.Seek(2, CFile::current), 5u);
    int cause = -1;
    try {
        // The position is 5 after reading three bytes and skipping two; going back 100 would lead
        // before the start and has to be refused.
        f.Seek(-100, CFile::current);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::badSeek);
    // Cuts the file below the current position of 5; the new end, and not the old position,
    // decides what SeekToEnd returns.
    f.SetLength(4);
    EXPECT_EQ(f.SeekToEnd(), 4u);
    f.Close();
    EXPECT_EQ(testenv::ReadFile(path), "0123");

    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), st));
    EXPECT_EQ(st.m_size, 4u);
    EXPECT_GT(st.m_mtime, 0);
    EXPECT_EQ(st.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus((path + ".none").c_str(), st));
}

TEST(CFile, RenameDoesNotReplaceAndRemoveDeletes)
{
    const std::string dir = testenv::ScratchSubdir("rename");
    ASSERT_TRUE(testenv::WriteFile(dir + "/a", "A"));
    ASSERT_TRUE(testenv::WriteFile(dir + "/b", "B"));
    // The POSIX rename call silently replaces an existing target, so the refusal has to come from
    // the class itself. The content of b is checked afterwards to show that nothing was lost.
    EXPECT_THROW(CFile::Rename((dir + "/a").c_str(), (dir + "/b").c_str()), CFileException*);
    EXPECT_EQ(testenv::ReadFile(dir + "/b"), "B");
    CFile::Rename((dir + "/a").c_str(), (dir + "/c").c_str());
    EXPECT_EQ(testenv::ReadFile(dir + "/c"), "A");
    CFile::Remove((dir + "/c").c_str());
    CFileStatus st;
    EXPECT_FALSE(CFile::GetStatus((dir + "/c").c_str(), st));
}

TEST(CFile, SharedReadersOpenTogether)
{
    const std::string path = testenv::ScratchSubdir("share") + "/CHS16.FON";
    ASSERT_TRUE(testenv::WriteFile(path, std::string(64, '\x11')));
    CFile a, b;
    ASSERT_TRUE(a.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
    ASSERT_TRUE(b.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
    // Moving one reader must not move the other: each open file has its own position, and b still
    // stands at 0 after a has read bytes 32 to 63.
    a.Seek(32, CFile::begin);
    char glyph[32];
    EXPECT_EQ(a.Read(glyph, 32), 32u);
    EXPECT_EQ(b.GetPosition(), 0u);
}

// ---------------------------------------------------------------------------
// CStdioFile

TEST(CStdioFile, TextModeWritesCrLfAndReadsItBack)
{
    const std::string path = testenv::ScratchSubdir("text") + "/rq7comfile.ini";
    {
        CStdioFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        // WriteString adds no line end of its own. Every LF in the text becomes CR LF in the file,
        // including two in a row, and the closing "last" stays without one.
        f.WriteString("TCPIP\n");
        f.WriteString("00-11-22\n\n");
        f.WriteString(" \nlast");
        f.Close();
    }
    EXPECT_EQ(testenv::ReadFile(path), "TCPIP\r\n00-11-22\r\n\r\n \r\nlast");

    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    // The empty third line must be returned as a line, which is why callers have to go by
    // ReadString's result and not by an empty string. The last line counts although no line end
    // follows it.
    const char* expected[] = {"TCPIP", "00-11-22", "", " ", "last"};
    for (const char* e : expected) {
        ASSERT_TRUE(f.ReadString(line));
        EXPECT_EQ(line, e);
    }
    // At the end the call returns false and also clears the variable, so no text of the previous
    // line remains. Asking again gives the same answer.
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_FALSE(f.ReadString(line));
}

TEST(CStdioFile, BinaryModeKeepsBytes)
{
    const std::string path = testenv::ScratchSubdir("binary") + "/b.txt";
    {
        // With typeBinary neither direction translates line ends: the lone LF stays single on
        // disk, and on reading the CR remains as the last character of "b\r".
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        f.WriteString("a\nb\r\n");
    }
    EXPECT_EQ(testenv::ReadFile(path), "a\nb\r\n");
    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeBinary);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "b\r");
}

// The catalogue's description lines are read at most 42 characters at a time
// (a buffer of 43); a CR LF split across the file's read chunks still ends one
// line, and a CR on its own is kept.
TEST(CStdioFile, BoundedReadsAndLineEndsAcrossChunks)
{
    const std::string path = testenv::ScratchSubdir("bounded") + "/m.spe";
    std::string longLine(50, 'x');
    std::string pad(4095 - 3, 'p'); // makes the next CR the last byte of the first 4 KB
    // "ab\n" and the 4092 fill bytes put the CR at offset 4095 and its LF at 4096. The final CR
    // has nothing after it, so the reader must return it as text at the end of the file and not
    // hold it back for an LF.
    std::string content = "ab\n" + pad + "\r\n" + longLine + "\r\n" + "c\rd\r\n" + "\r";
    ASSERT_TRUE(testenv::WriteFile(path, content));
    // No type flag is given: a CStdioFile is then in text mode, as the translated line ends below
    // show.
    CStdioFile f(path.c_str(), CFile::modeRead);
    char buf[43];
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "ab\n");
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line.str(), pad);
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    // The line of 50 characters exceeds the limit, so this call returns 42 of them without a line
    // end, and the next one returns the remaining eight with it.
    EXPECT_EQ(std::string(buf), std::string(42, 'x'));
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "xxxxxxxx\n");
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "c\rd\n");
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "\r");
    EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);
}

TEST(CStdioFile, FormattedInputOnTheStream)
{
    const std::string path = testenv::ScratchSubdir("scan") + "/m.typ";
    ASSERT_TRUE(testenv::WriteFile(path, "Total=2\r\nMode=RQ7-A\r\nInput=12\r\nMode=RQ7 B\r\n"));
    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeText);
    // The stream behind the file can be used directly with C functions. The \n in each format
    // matches any run of white space, so it takes the line end and leaves the stream at the next
    // key.
    int total = 0, input = 0;
    char mode[64];
    ASSERT_EQ(std::fscanf(f.m_pStream, "Total=%d\n", &total), 1);
    EXPECT_EQ(total, 2);
    ASSERT_EQ(std::fscanf(f.m_pStream, "Mode=%s\n", mode), 1);
    EXPECT_STREQ(mode, "RQ7-A");
    ASSERT_EQ(std::fscanf(f.m_pStream, "Input=%d\n", &input), 1);
    EXPECT_EQ(input, 12);
    ASSERT_EQ(std::fscanf(f.m_pStream, "Mode=%s\n", mode), 1);
    EXPECT_STREQ(mode, "RQ7"); // a name with a blank ends at the blank
}

TEST(CStdioFile, TextSaveIsSafeToo)
{
    const std::string dir = testenv::ScratchSubdir("textsave");
    const std::string path = dir + "/curfile.ini";
    ASSERT_TRUE(testenv::WriteFile(path, "1\r\n/old/path.vfb\r\n"));
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.WriteString("0\n");
        // Text written directly to the stream belongs to the same save as WriteString's, so Abort
        // has to discard both.
        std::fprintf(f.m_pStream, "%d\n", 7);
        f.Abort();
    }
    EXPECT_EQ(testenv::ReadFile(path), "1\r\n/old/path.vfb\r\n");
    {
        CStdioFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.WriteString("0\n");
        // Goes through the same line end translation as WriteString and keeps its place in the
        // order, giving "0\r\n7\r\n" once the destructor has completed the save.
        std::fprintf(f.m_pStream, "%d\n", 7);
    }
    EXPECT_EQ(testenv::ReadFile(path), "0\r\n7\r\n");
}
