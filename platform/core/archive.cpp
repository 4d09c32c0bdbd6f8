/*
 * Moves typed values, strings and raw blocks between memory and a CFile through one buffer, in a
 * single direction chosen at construction. When loading, the bytes from m_pCur to m_pMax are read
 * but not yet consumed, and Refill brings in more; when storing, the bytes from the buffer's start
 * to m_pCur wait for FlushBuffer. Calls for the wrong direction throw. Close reports a failed last
 * write to its caller, while the destructor swallows it, so storing code should end with Close.
 * The archive does not close the file; it merely lets go of it.
 */
#include "platform/core/archive.h"

#include <algorithm>
#include <exception>
#include <string>

// The buffer has at least 512 bytes, since FillAtLeast can gather no more than one buffer holds.
// The count of uncaught exceptions is kept for the destructor to compare with.
CArchive::CArchive(CFile* file, UINT mode, int bufSize, void* /*buf*/)
    : m_pFile(file),
      m_bLoading((mode & load) != 0),
      m_nMode(mode),
      m_nUncaughtAtStart(std::uncaught_exceptions()),
      m_nBufSize(std::size_t(std::max(bufSize, 512)))
{
    m_buffer.reset(new BYTE[m_nBufSize]);
    m_pCur = m_buffer.get();
    m_pBufEnd = m_buffer.get() + m_nBufSize;
    // A loading archive starts with nothing unread, so the first read goes to Refill.
    m_pMax = m_bLoading ? m_pCur : m_pBufEnd;
    if (m_bLoading && m_pFile) {
        // The length of the data, known once, answers "more data?" without
        // asking the file each time.
        try {
            m_nFilePos = m_pFile->GetPosition();
            m_nFileLength = m_pFile->GetLength();
            m_bKnownLength = true;
        } catch (CException* e) {
            // Without a known length the end shows when a read returns 0 bytes.
            e->Delete();
            m_bKnownLength = false;
        }
    }
}

CArchive::~CArchive()
{
    if (!m_pFile)
        return;
    if (m_bLoading) {
        Detach();
        return;
    }
    // Compared with the count at the start and not with 0: an archive created while another
    // exception is already unwinding still gets flushed.
    if (std::uncaught_exceptions() > m_nUncaughtAtStart) {
        // Storing was cut short by an exception: what the file holds is not whole.
        Abort();
        return;
    }
    if (m_nMode & bNoFlushOnDelete) {
        // Bytes still waiting are dropped here, so the file is marked incomplete; with an empty
        // buffer nothing is lost.
        if (m_pCur != m_buffer.get())
            m_pFile->MarkIncomplete();
        Detach();
        return;
    }
    // An exception must not leave a destructor, so a failed flush ends here.
    try {
        Flush();
    } catch (CException* e) {
        // The file has recorded the failed write; its Close reports it.
        e->Delete();
    }
    Detach();
}

void CArchive::Detach() { m_pFile = nullptr; }

void CArchive::ThrowWrongMode() const
{
    // The cause names what the archive is: storing into a loading one throws readOnly, loading
    // from a storing one writeOnly.
    AfxThrowArchiveException(m_bLoading ? CArchiveException::readOnly : CArchiveException::writeOnly,
                             m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

void CArchive::ThrowEndOfFile() const
{
    AfxThrowArchiveException(CArchiveException::endOfFile,
                             m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
}

// ---------------------------------------------------------------------------
// Loading

bool CArchive::Refill() const
{
    if (!m_pFile || (m_bKnownLength && m_nFilePos >= m_nFileLength) || m_bAtEnd)
        return false;
    BYTE* base = m_buffer.get();
    // Unread bytes move to the front and the file fills the rest: with 4096 bytes of buffer and 3
    // unread, up to 4093 are read. FillAtLeast relies on this for a value that lies across two
    // fills.
    std::size_t keep = std::size_t(m_pMax - m_pCur);
    if (keep && m_pCur != base)
        std::memmove(base, m_pCur, keep);
    m_pCur = base;
    m_pMax = base + keep;
    std::size_t room = m_nBufSize - keep;
    // False here means a full buffer, not the end of the file, so m_bAtEnd stays clear.
    if (room == 0)
        return false;
    UINT got = m_pFile->Read(m_pMax, UINT(room));
    m_pMax += got;
    m_nFilePos += got;
    if (got == 0) {
        m_bAtEnd = true;
        return false;
    }
    return true;
}

// Loops because one read may bring fewer bytes than asked for. `n` must not exceed the buffer
// size; beyond it Refill finds no room and the end of file is thrown.
void CArchive::FillAtLeast(std::size_t n)
{
    while (std::size_t(m_pMax - m_pCur) < n) {
        if (!Refill())
            ThrowEndOfFile();
    }
}

ULONGLONG CArchive::GetRemaining() const
{
    if (!m_bLoading)
        return 0;
    ULONGLONG buffered = ULONGLONG(m_pMax - m_pCur);
    // With length 1000, file position 600 and 50 bytes unread, 450 remain. Without a known length
    // the result is just what is buffered, after one attempt to fill an empty buffer, so 0 still
    // means the end.
    if (m_bKnownLength)
        return buffered + (m_nFileLength > m_nFilePos ? m_nFileLength - m_nFilePos : 0);
    if (buffered == 0)
        Refill();
    return ULONGLONG(m_pMax - m_pCur);
}

// For storing this asks whether bytes wait to be written, for loading whether the data has ended.
BOOL CArchive::IsBufferEmpty() const
{
    if (!m_bLoading)
        return m_pCur == m_buffer.get();
    return GetRemaining() == 0;
}

// Returns a short count at the end of the data instead of throwing; ReadExact is the variant that
// throws.
UINT CArchive::Read(void* buf, UINT count)
{
    if (!m_bLoading)
        ThrowWrongMode();
    BYTE* out = static_cast<BYTE*>(buf);
    UINT done = 0;
    while (done < count) {
        std::size_t avail = std::size_t(m_pMax - m_pCur);
        if (avail == 0) {
            // A large block goes straight from the file into the caller's memory.
            if (count - done >= m_nBufSize && m_pFile && !m_bAtEnd) {
                // Reached only with an empty buffer, so no buffered byte is overtaken. m_nFilePos
                // must advance here too, or GetRemaining would count these bytes again.
                UINT got = m_pFile->Read(out + done, count - done);
                m_nFilePos += got;
                done += got;
                if (got == 0)
                    m_bAtEnd = true;
                break;
            }
            if (!Refill())
                break;
            continue;
        }
        std::size_t n = std::min<std::size_t>(avail, count - done);
        std::memcpy(out + done, m_pCur, n);
        m_pCur += n;
        done += UINT(n);
    }
    return done;
}

void CArchive::ReadExact(void* buf, UINT count)
{
    if (!m_bLoading)
        ThrowWrongMode();
    // Tested before reading, so a block that is too long throws before any byte is consumed. The
    // second test covers a file that yields fewer bytes than expected.
    if (GetRemaining() < count)
        ThrowEndOfFile();
    if (Read(buf, count) != count)
        ThrowEndOfFile();
}

// Short lengths take one byte; 0xFF announces a word, and the word 0xFFFF a DWORD. 300 is read as
// 0xFF and the word 300, 70000 as 0xFF, 0xFFFF and the DWORD 70000. The marker's result, ~0ull,
// lies above any DWORD and so cannot be mistaken for a length.
ULONGLONG CArchive::ReadLength()
{
    BYTE b = Get<BYTE>();
    if (b < 0xFF)
        return b;
    WORD w = Get<WORD>();
    if (w < 0xFFFE)
        return w;
    if (w == 0xFFFE)
        return ~0ull; // marker of a UTF-16 text (later writers)
    return Get<DWORD>();
}

namespace {

// The first byte tells the length of the sequence and each further byte carries six bits: 0x20AC
// becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string Utf16LeToUtf8(const std::string& bytes)
{
    std::string out;
    std::size_t n = bytes.size() / 2;
    auto unit = [&](std::size_t i) {
        // The cast to BYTE keeps a char of 0x80 or more from turning into a negative number.
        return unsigned(BYTE(bytes[2 * i])) | (unsigned(BYTE(bytes[2 * i + 1])) << 8);
    };
    for (std::size_t i = 0; i < n; ++i) {
        unsigned u = unit(i);
        // Two surrogates make one character: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The extra step of `i` skips the second half; a half without its partner becomes
        // U+FFFD.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
            unsigned cp = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            AppendUtf8(out, cp);
            ++i;
        } else if (u >= 0xD800 && u < 0xE000) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

} // namespace

CArchive& CArchive::operator>>(CString& s)
{
    if (!m_bLoading)
        ThrowWrongMode();
    ULONGLONG len = ReadLength();
    bool wide = false;
    if (len == ~0ull) {
        wide = true;
        // After the marker comes the real length, counted in 16-bit units and therefore doubled to
        // bytes. A second marker is refused.
        len = ReadLength();
        if (len == ~0ull)
            AfxThrowArchiveException(CArchiveException::badIndex, m_pFile ? m_pFile->GetFilePath().GetString() : nullptr);
        len *= 2;
    }
    // A damaged length never makes us allocate more than the file still holds.
    if (len > GetRemaining() || len > ULONGLONG(0xFFFFFFFFu))
        ThrowEndOfFile();
    std::string bytes(std::size_t(len), '\0');
    if (len)
        ReadExact(bytes.data(), UINT(len));
    if (wide)
        s = CString::FromUtf8(Utf16LeToUtf8(bytes));
    else
        s = CString(std::move(bytes));
    return *this;
}

// Returns FALSE only when no byte was left, so an empty line gives TRUE with empty text. A last
// line without a line feed is returned too.
BOOL CArchive::ReadString(CString& line)
{
    if (!m_bLoading)
        ThrowWrongMode();
    std::string text;
    bool any = false;
    for (;;) {
        if (m_pCur == m_pMax && !Refill())
            break;
        any = true;
        BYTE* nl = static_cast<BYTE*>(std::memchr(m_pCur, '\n', std::size_t(m_pMax - m_pCur)));
        BYTE* stop = nl ? nl : m_pMax;
        text.append(reinterpret_cast<const char*>(m_pCur), std::size_t(stop - m_pCur));
        m_pCur = nl ? nl + 1 : m_pMax;
        if (nl) {
            // The CR is taken from the collected text and not from the buffer, so it is also found
            // when CR and LF came in different fills.
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            break;
        }
    }
    line = CString(std::move(text));
    return any ? TRUE : FALSE;
}

// Unlike the CString variant, this keeps the "\n". A line longer than the buffer continues in the
// next call: with maxLen 4, "abcdef\n" comes as "abc", "def" and "\n".
LPTSTR CArchive::ReadString(LPTSTR buf, UINT maxLen)
{
    if (!m_bLoading)
        ThrowWrongMode();
    if (!buf || maxLen == 0)
        return nullptr;
    UINT n = 0;
    bool any = false;
    while (n + 1 < maxLen) {
        if (m_pCur == m_pMax && !Refill())
            break;
        any = true;
        char ch = char(*m_pCur++);
        if (ch == '\r') {
            // CR LF ends the line as "\n"; a CR alone is kept.
            if (m_pCur == m_pMax)
                Refill();
            if (m_pCur != m_pMax && *m_pCur == '\n') {
                ++m_pCur;
                ch = '\n';
            }
        }
        buf[n++] = ch;
        if (ch == '\n')
            break;
    }
    buf[n] = '\0';
    return any ? buf : nullptr;
}

// ---------------------------------------------------------------------------
// Storing

void CArchive::FlushBuffer()
{
    BYTE* base = m_buffer.get();
    // An empty buffer returns before the file is tested, so a detached archive with nothing
    // waiting does not throw.
    if (m_pCur == base)
        return;
    if (!m_pFile)
        AfxThrowArchiveException(CArchiveException::generic);
    std::size_t n = std::size_t(m_pCur - base);
    m_pCur = base; // what failed to be written is not written twice
    m_pFile->Write(base, UINT(n));
}

void CArchive::Write(const void* buf, UINT count)
{
    if (m_bLoading)
        ThrowWrongMode();
    const BYTE* in = static_cast<const BYTE*>(buf);
    std::size_t room = std::size_t(m_pBufEnd - m_pCur);
    if (count <= room) {
        std::memcpy(m_pCur, in, count);
        m_pCur += count;
        return;
    }
    // The buffer is topped up and flushed before the rest goes on, which keeps the bytes in order.
    // With 500 of 512 bytes used, a block of 600 puts 12 in the buffer and writes 588 straight to
    // the file; a block of 100 leaves 88 buffered.
    std::memcpy(m_pCur, in, room);
    m_pCur += room;
    in += room;
    count -= UINT(room);
    FlushBuffer();
    if (count >= m_nBufSize) {
        m_pFile->Write(in, count);
        return;
    }
    std::memcpy(m_pCur, in, count);
    m_pCur += count;
}

// Writes the bare characters without length or terminator; a null text writes nothing.
void CArchive::WriteString(LPCTSTR text)
{
    if (text)
        Write(text, UINT(std::strlen(text)));
}

CArchive& CArchive::operator<<(const CString& s)
{
    if (m_bLoading)
        ThrowWrongMode();
    const std::size_t len = std::size_t(s.GetLength());
    // Mirrors ReadLength. The word 0xFFFE is the UTF-16 marker, so a length of 65534 already takes
    // the DWORD form.
    if (len < 0xFF) {
        Put(BYTE(len));
    } else if (len < 0xFFFE) {
        Put(BYTE(0xFF));
        Put(WORD(len));
    } else {
        Put(BYTE(0xFF));
        Put(WORD(0xFFFF));
        Put(DWORD(len));
    }
    Write(s.GetString(), UINT(len));
    return *this;
}

// ---------------------------------------------------------------------------

void CArchive::Flush()
{
    if (!m_pFile)
        return;
    if (m_bLoading) {
        std::size_t unread = std::size_t(m_pMax - m_pCur);
        if (unread) {
            // Steps back over the unread bytes, so the file stands where the caller's reading
            // stopped. Clearing m_bAtEnd below lets reading start again.
            m_pFile->Seek(-LONGLONG(unread), CFile::current);
            m_nFilePos -= unread;
        }
        m_pCur = m_pMax = m_buffer.get();
        m_bAtEnd = false;
        return;
    }
    FlushBuffer();
}

void CArchive::Close()
{
    if (!m_pFile)
        return;
    // If this write throws, Detach is not reached and the archive stays attached.
    if (!m_bLoading)
        FlushBuffer();
    Detach();
}

// Drops the waiting bytes instead of writing them and marks a file being stored as incomplete.
void CArchive::Abort()
{
    if (!m_pFile)
        return;
    if (!m_bLoading)
        m_pFile->MarkIncomplete();
    m_pCur = m_buffer.get();
    Detach();
}

// ---------------------------------------------------------------------------

CArchive& operator<<(CArchive& ar, POINT p) { return ar << int(p.x) << int(p.y); }
CArchive& operator<<(CArchive& ar, SIZE s) { return ar << int(s.cx) << int(s.cy); }
CArchive& operator<<(CArchive& ar, const RECT& r)
{
    // The order left, top, right, bottom is the stored format, and the reading operator has to
    // follow it.
    return ar << int(r.left) << int(r.top) << int(r.right) << int(r.bottom);
}

CArchive& operator>>(CArchive& ar, POINT& p)
{
    int v[2];
    ar >> v[0] >> v[1];
    p.x = v[0];
    p.y = v[1];
    return ar;
}

CArchive& operator>>(CArchive& ar, SIZE& s)
{
    int v[2];
    ar >> v[0] >> v[1];
    s.cx = v[0];
    s.cy = v[1];
    return ar;
}

CArchive& operator>>(CArchive& ar, RECT& r)
{
    // Reading into a local array first leaves `r` unchanged if the data ends halfway.
    int v[4];
    ar >> v[0] >> v[1] >> v[2] >> v[3];
    r.left = v[0];
    r.top = v[1];
    r.right = v[2];
    r.bottom = v[3];
    return ar;
}
