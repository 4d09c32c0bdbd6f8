// CArchive: the buffered binary stream through which program files are stored
// and loaded, with the class library's conventions:
//   - numbers little-endian, floats and doubles as their raw IEEE bytes;
//   - a CString as a length prefix and its bytes, no terminator: a length
//     below 255 as one byte; below 0xFFFE as 0xFF and a WORD; longer as 0xFF,
//     0xFFFF and a DWORD;
//   - reading past the end throws CArchiveException* (endOfFile) and leaves
//     the value being read as it was: nothing is ever returned half-read.
// Readers that take optional trailing groups ask HasMoreData (or
// IsBufferEmpty, which means the same here) and GetRemaining, which are cheap:
// no system call per question.
//
// A store archive that is abandoned (Abort, or destroyed while an exception
// propagates) marks its file incomplete, so a safe save never puts half a file
// in place of the old one.
#pragma once
#include "platform/core/file.h"
#include "platform/core/geometry.h"

#include <bit>
#include <cstring>
#include <memory>

class CDocument;

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // bufSize below 512 is raised to 512; a caller's buffer is not needed.
    CArchive(CFile* file, UINT mode, int bufSize = 4096, void* buf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    CFile* GetFile() const { return m_pFile; }

    // Loading: TRUE when no byte remains, in the buffer or in the file.
    // Storing: TRUE when nothing waits in the buffer to be written.
    BOOL IsBufferEmpty() const;
    // Loading: the number of bytes not yet read.
    ULONGLONG GetRemaining() const;
    BOOL HasMoreData() const { return GetRemaining() > 0; }

    // Raw blocks. Read returns fewer bytes than asked only at the end of the
    // data; ReadExact throws endOfFile instead (and then consumes nothing).
    UINT Read(void* buf, UINT count);
    void ReadExact(void* buf, UINT count);
    void Write(const void* buf, UINT count);

    // Text lines: WriteString writes the text as it stands; ReadString reads up
    // to the next "\n" (a CR before it is dropped). The CString form returns
    // FALSE at the end of the data and strips the line end; the char* form
    // keeps "\n", reads at most maxLen - 1 characters and returns nullptr at
    // the end.
    void WriteString(LPCTSTR text);
    LPTSTR ReadString(LPTSTR buf, UINT maxLen);
    BOOL ReadString(CString& line);

    // Storing: writes the buffer to the file. Loading: gives back to the file
    // what was buffered but not read, so the file stands at the archive's place.
    void Flush();
    // Flushes and detaches from the file (which stays open).
    void Close();
    // Detaches without writing what is buffered; a store archive marks its
    // file incomplete.
    void Abort();

    CArchive& operator<<(BYTE v) { Put(v); return *this; }
    CArchive& operator<<(char v) { Put(static_cast<BYTE>(v)); return *this; }
    CArchive& operator<<(signed char v) { Put(static_cast<BYTE>(v)); return *this; }
    CArchive& operator<<(WORD v) { Put(v); return *this; }
    CArchive& operator<<(short v) { Put(static_cast<WORD>(v)); return *this; }
    CArchive& operator<<(int v) { Put(static_cast<DWORD>(v)); return *this; }
    CArchive& operator<<(UINT v) { Put(v); return *this; }
    CArchive& operator<<(float v) { Put(std::bit_cast<DWORD>(v)); return *this; }
    CArchive& operator<<(double v) { Put(std::bit_cast<ULONGLONG>(v)); return *this; }
    CArchive& operator<<(const CString& s);

    CArchive& operator>>(BYTE& v) { v = Get<BYTE>(); return *this; }
    CArchive& operator>>(char& v) { v = static_cast<char>(Get<BYTE>()); return *this; }
    CArchive& operator>>(signed char& v) { v = static_cast<signed char>(Get<BYTE>()); return *this; }
    CArchive& operator>>(WORD& v) { v = Get<WORD>(); return *this; }
    CArchive& operator>>(short& v) { v = static_cast<short>(Get<WORD>()); return *this; }
    CArchive& operator>>(int& v) { v = static_cast<int>(Get<DWORD>()); return *this; }
    CArchive& operator>>(UINT& v) { v = Get<DWORD>(); return *this; }
    CArchive& operator>>(float& v) { v = std::bit_cast<float>(Get<DWORD>()); return *this; }
    CArchive& operator>>(double& v) { v = std::bit_cast<double>(Get<ULONGLONG>()); return *this; }
    CArchive& operator>>(CString& s);

    // The document being stored or loaded, for the code that serialises it.
    CDocument* m_pDocument = nullptr;

private:
    template <typename T>
    static T LittleEndian(T v)
    {
        if constexpr (std::endian::native == std::endian::big) {
            T r = 0;
            for (std::size_t i = 0; i < sizeof(T); ++i)
                r = T((r << 8) | ((v >> (8 * i)) & 0xFF));
            return r;
        }
        return v;
    }
    template <typename T>
    void Put(T v)
    {
        if (m_bLoading)
            ThrowWrongMode();
        if (std::size_t(m_pBufEnd - m_pCur) < sizeof(T))
            FlushBuffer();
        v = LittleEndian(v);
        std::memcpy(m_pCur, &v, sizeof(T));
        m_pCur += sizeof(T);
    }
    template <typename T>
    T Get()
    {
        if (!m_bLoading)
            ThrowWrongMode();
        if (std::size_t(m_pMax - m_pCur) < sizeof(T))
            FillAtLeast(sizeof(T));
        T v;
        std::memcpy(&v, m_pCur, sizeof(T));
        m_pCur += sizeof(T);
        return LittleEndian(v);
    }

    [[noreturn]] void ThrowWrongMode() const;
    [[noreturn]] void ThrowEndOfFile() const;
    void FlushBuffer();
    // Makes at least n bytes available in the buffer, or throws endOfFile
    // without consuming anything.
    void FillAtLeast(std::size_t n);
    // Loading: moves unread bytes to the front and reads more; false at the end.
    bool Refill() const;
    ULONGLONG ReadLength();
    void Detach();

    CFile* m_pFile;
    bool m_bLoading;
    UINT m_nMode;
    int m_nUncaughtAtStart;
    std::size_t m_nBufSize;
    std::unique_ptr<BYTE[]> m_buffer;
    mutable BYTE* m_pCur;    // next byte to read or write
    mutable BYTE* m_pMax;    // loading: end of the bytes in the buffer
    BYTE* m_pBufEnd;         // end of the buffer
    mutable ULONGLONG m_nFilePos = 0;   // loading: the file's position after the buffered bytes
    ULONGLONG m_nFileLength = 0;        // loading: the file's length at the start
    bool m_bKnownLength = false;
    mutable bool m_bAtEnd = false;      // loading, length unknown: the file gave no more
};

CArchive& operator<<(CArchive& ar, POINT p);
CArchive& operator<<(CArchive& ar, SIZE s);
CArchive& operator<<(CArchive& ar, const RECT& r);
CArchive& operator>>(CArchive& ar, POINT& p);
CArchive& operator>>(CArchive& ar, SIZE& s);
CArchive& operator>>(CArchive& ar, RECT& r);
