// Files: CFile (unbuffered binary file), CStdioFile (buffered, text mode with
// CR LF line ends), and the path helpers.
//
// Paths are CStrings in the program's code page (GB18030); a backslash that
// separates folders becomes '/', and the name reaches the operating system in
// UTF-8.
//
// Saving is safe: a file opened for writing with modeCreate (and without
// modeNoTruncate) is written to a temporary file beside the target, which
// replaces the target only when Close succeeds (everything written, flushed and
// synced to disk). Abort, a failed write, or destroying the CFile while an
// exception propagates discards the temporary file and leaves the old target
// as it was. The target keeps its permissions. When no temporary file can be
// made beside a target the user may write (a folder they may not write), the
// save is kept in memory and written over the target in place at Close, after
// the room for it is reserved; where the folder takes the temporary file but
// refuses its rename over the target (a folder with the sticky bit, the target
// another user's), the temporary file's content is written over the target in
// the same way. Before such a save touches the target, its content is kept
// complete in a copy of the user's own (inplacesave.h), so that a program
// killed half-way through the writing leaves the saved content there. A
// successful save also removes what saves of the same target left behind
// when they were killed half-way (".<name>.~xxxxxx" files that no running
// save holds, and the copies of unfinished saves in place).
#pragma once
#include "platform/core/exceptions.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

namespace vlm {
// The path with every folder-separating backslash turned into '/'. The bytes
// of double-byte characters are left alone (a GB18030 trail byte may be 0x5C).
CString NormalizePathSeparators(const CString& path);
// The name the operating system uses for a path: UTF-8, '/' separators.
std::string OsPath(const CString& path);

// A file written over in place (its folder takes no new file) is refused
// with this error when the disk of every folder that could keep the copy of
// what is saved meanwhile is full: the file's own disk may have room.
constexpr int kNoRoomForCopyError = ENOBUFS;
// Why the system refused to write a file, in the terms a user acts on.
enum class WriteRefusal { Other, FolderReadOnly, FileReadOnly, DiskReadOnly, DiskFull, FolderMissing, CopyDiskFull };
// The reason behind errno `osError` met while saving `path`: a refusal of the
// file itself and one of its folder are told apart by looking at both.
WriteRefusal WhyWriteFailed(int osError, const CString& path);

// What a file opened for reading turned out to be when it was refused: a
// pipe, a device or a socket is refused with this error, before it is opened
// in a way that could wait for a writer or for the device.
constexpr int kNotRegularFileError = ENODEV;
// Why the system refused to open a file for reading, in the terms a user acts on.
enum class OpenRefusal { Other, Missing, Folder, NotReadable, NotRegularFile };
OpenRefusal WhyOpenFailed(int osError);

// One version of a file on disk: another stamp means the file was replaced or
// written since (exists is false when there is no file).
struct FileStamp {
    bool exists = false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    unsigned long long size = 0;
    long long modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const CString& path);

// Takes away the temporary files that saves of `path` left beside it when
// they were killed (those no running save holds).
void RemoveLeftTempFiles(const CString& path);

// For tests: called before each step a save takes on the disk (each write,
// sync, truncation, rename and removal of its files), so that a test can stop
// the program at that very point; nullptr (the default) for none.
using SaveStepHook = void (*)();
void SetSaveStepHook(SaveStepHook hook);
// Where a save takes such a step.
void SaveStep();
} // namespace vlm

struct CFileStatus {
    std::time_t m_ctime = 0; // last status change
    std::time_t m_mtime = 0; // last modification
    std::time_t m_atime = 0; // last access
    ULONGLONG m_size = 0;    // size in bytes
    BYTE m_attribute = 0;    // CFile::Attribute bits
    char m_szFullName[4096] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static constexpr int hFileNull = -1;

    CFile();
    // Opens at once; throws CFileException* when it cannot.
    CFile(LPCTSTR path, UINT openFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Sharing modes are accepted; files are not locked on this platform.
    // FALSE on failure, with the cause in *error when given.
    virtual BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr);

    // Reads up to count bytes; fewer only at the end of the file.
    virtual UINT Read(void* buf, UINT count);
    virtual void Write(const void* buf, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG newLength);
    // Writes what the system holds for the file through to the disk.
    virtual void Flush();
    // Closes the file; a safe save replaces its target here. Throws
    // CFileException* when the file could not be completed (the old target
    // then stays as it was).
    virtual void Close();
    // Closes without reporting errors; a safe save is discarded.
    virtual void Abort();

    BOOL IsOpen() const { return m_hFile != hFileNull; }
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    void SetFilePath(LPCTSTR path);

    BOOL GetStatus(CFileStatus& status) const;
    // The stamp of the open file (of what was opened, not of the path now).
    vlm::FileStamp GetStamp() const;
    static BOOL GetStatus(LPCTSTR path, CFileStatus& status);
    // Throw CFileException* on failure. Rename does not replace an existing file.
    static void Remove(LPCTSTR path);
    static void Rename(LPCTSTR oldPath, LPCTSTR newPath);

    // Records that what was written is incomplete (a writer gave up half-way):
    // a safe save is then discarded at Close, which reports the failure.
    void MarkIncomplete();

    int m_hFile = hFileNull;

protected:
    // Records a write error so that Close never completes a half-written save.
    void RecordWriteError(int osError);
    [[noreturn]] void ThrowError(int osError) const;
    // Counted at Open: destruction with more exceptions in flight is an abort.
    int m_nUncaughtAtOpen = 0;

private:
    void Discard();
    // A save whose file reaches the target only at Close.
    bool Deferred() const { return !m_tempPath.empty() || m_hTarget != hFileNull; }
    // Close of a save kept in memory: writes it over the target; the errno, 0 when done.
    int WriteInPlace();
    // Close of a save through a temporary file: puts it in the target's
    // place, or writes its content over the target where the folder refuses
    // that; the errno, 0 when done.
    int ReplaceTarget();
    // Close of a save whose temporary file may not replace the target: writes
    // the temporary file's content over the target; the errno, 0 when done.
    int WriteOverTarget();

    CString m_strFileName;   // full path, '/' separators
    std::string m_target;    // the file a safe save replaces (UTF-8)
    std::string m_tempPath;  // the temporary file of a safe save; empty otherwise
    int m_hTarget = hFileNull; // a save kept in memory: the target it goes over
    bool m_bFailed = false;
    int m_nFailCause = 0;
    int m_nFailErrno = 0;
};

// A buffered file for text (typeText, the default: "\n" is written as CR LF and
// CR LF is read as "\n") or binary data (typeBinary). m_pStream is a C stream
// open on the file, for the formatted reads and writes of the C library
// (fscanf, fgets, fprintf); in text mode it translates line ends too. As with
// any text mode, a position (GetPosition, Seek) is a byte offset in the file
// and is exact only where nothing is buffered (after Seek or at the start).
class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR path, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    void SetLength(ULONGLONG newLength) override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Writes the text as it stands (a "\n" in it ends a line).
    virtual void WriteString(LPCTSTR text);
    // Reads at most maxLen - 1 characters up to and including the next "\n";
    // nullptr at the end of the file.
    virtual LPTSTR ReadString(LPTSTR buf, UINT maxLen);
    // Reads the next line without its "\n"; FALSE at the end of the file. A
    // last line without a line end is still read.
    virtual BOOL ReadString(CString& line);

    std::FILE* m_pStream = nullptr;

private:
    void CloseStream(bool discard);
    void CheckStream();
    void* m_pCookie = nullptr; // the stream's state (line-end translation, errors)
};
