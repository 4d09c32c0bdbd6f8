/*
 * Gives the exception classes their ownership rule and their readable texts. CException::operator
 * new notes the address it hands out, the constructor that follows compares it with its own, and
 * Delete later frees only objects that matched. The AfxThrow functions throw objects made with
 * new, so whoever catches the pointer has to call Delete. File and archive exceptions choose a
 * text by cause, fill in the file name through CString::Format and copy the result, cut to size,
 * into the caller's buffer.
 */
#include "platform/core/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

// The address the last CException::operator new handed out on this thread: the
// constructor that runs next on that address knows it lives on the heap.
thread_local void* t_lastAllocation = nullptr;

BOOL CopyMessage(const CString& text, LPTSTR buf, UINT maxLen)
{
    // Must come before the subtraction below: maxLen is unsigned, and 0 - 1 would wrap to a huge
    // limit.
    if (!buf || maxLen == 0)
        return FALSE;
    // One byte is kept for the NUL. With maxLen 5, "Out of memory." arrives as "Out " and still
    // returns TRUE.
    std::size_t n = std::min<std::size_t>(std::size_t(text.GetLength()), maxLen - 1);
    std::memcpy(buf, text.GetString(), n);
    buf[n] = '\0';
    return TRUE;
}

} // namespace

void* CException::operator new(std::size_t size)
{
    // The leading :: selects the global operator; without it the function would call itself.
    void* p = ::operator new(size);
    t_lastAllocation = p;
    return p;
}

void CException::operator delete(void* p) { ::operator delete(p); }

CException::CException()
{
    // Works because CException sits at the start of each class derived from it here, so this
    // equals the allocated address. An object on the stack has a different address and stays
    // unmarked.
    m_bOnHeap = static_cast<void*>(this) == t_lastAllocation;
    // Cleared so that the note serves one construction only. Otherwise an exception later built in
    // place at the same address, after the first was freed, would pass for one made with new.
    t_lastAllocation = nullptr;
}

CException::CException(const CException& other) : CObject(), m_bAutoDelete(other.m_bAutoDelete)
{
    // Decided afresh for the copy: a stack copy of a heap exception must not be freed by Delete.
    m_bOnHeap = static_cast<void*>(this) == t_lastAllocation;
    t_lastAllocation = nullptr;
}

CException& CException::operator=(const CException& other)
{
    // m_bOnHeap is left alone, since assigning does not change where this object lives.
    m_bAutoDelete = other.m_bAutoDelete;
    return *this;
}

CException::~CException() = default;

BOOL CException::GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    // The buffer is emptied even though FALSE is returned, so a caller that ignores the result
    // still reads a valid string.
    if (buf && maxLen)
        buf[0] = '\0';
    return FALSE;
}

// Calls the virtual overload, so a derived class only has to override that one. Texts are limited
// to 1023 bytes by the local buffer.
CString CException::GetErrorMessage() const
{
    char buf[1024];
    if (!GetErrorMessage(buf, sizeof buf))
        return CString();
    return CString(buf);
}

void CException::Delete()
{
    // The object is gone after this, so the catcher must not touch it again. The virtual
    // destructor makes the derived part go with it.
    if (m_bOnHeap && m_bAutoDelete)
        delete this;
}

BOOL CMemoryException::GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    return CopyMessage("Out of memory.", buf, maxLen);
}

// ---------------------------------------------------------------------------

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

// Several errno values share one cause, for example EACCES and EEXIST both give accessDenied, so
// the original number is worth keeping in m_lOsError. removeCurrentDir and endOfFile are not
// produced here.
int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EMLINK:
        return directoryFull;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
    case ENXIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return generic;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName)
{
    if (osError != 0)
        AfxThrowFileException(OsErrorToException(osError), osError, fileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    // Indexed by cause, so the order must follow the enum in the header. The first entry has no
    // %s: FormatChecked then finds an argument too many and returns the format unchanged, which is
    // just the text wanted.
    static const char* const texts[] = {
        "No error occurred.",
        "An unexpected error occurred while accessing %s.",
        "%s was not found.",
        "%s contains an invalid path.",
        "%s could not be opened because there are too many open files.",
        "Access to %s was denied.",
        "An invalid file handle was associated with %s.",
        "%s could not be removed because it is the current directory.",
        "%s could not be created because the directory is full.",
        "Seek failed on %s.",
        "A hardware I/O error was reported while accessing %s.",
        "A sharing violation occurred while accessing %s.",
        "A locking violation occurred while accessing %s.",
        "Disk full while accessing %s.",
        "An attempt was made to access %s past its end.",
    };
    // m_cause is public and can hold any number; one outside the table, such as 99, falls back to
    // the generic text.
    int cause = (m_cause >= 0 && m_cause < int(sizeof texts / sizeof texts[0])) ? m_cause : int(generic);
    CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    CString text;
    // The file name goes in as an argument, not as part of the format, so a '%' in it is copied as
    // it stands.
    text.Format(texts[cause], name);
    return CopyMessage(text, buf, maxLen);
}

// ---------------------------------------------------------------------------

CArchiveException::CArchiveException(int cause, LPCTSTR fileName) : m_cause(cause), m_strFileName(fileName) {}

BOOL CArchiveException::GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    // The same arrangement as for file exceptions: entries follow the order of this class's own
    // enum, in which equal names can have other numbers. endOfFile is 3 here but 14 in
    // CFileException.
    static const char* const texts[] = {
        "No error occurred.",
        "An unexpected error occurred while reading or writing %s.",
        "An attempt was made to write to %s while reading it.",
        "An attempt was made to read %s past its end.",
        "An attempt was made to read from %s while writing it.",
        "%s has a bad format.",
        "%s contained an unexpected object.",
        "%s contains an object of an unsupported version.",
    };
    int cause = (m_cause >= 0 && m_cause < int(sizeof texts / sizeof texts[0])) ? m_cause : int(generic);
    CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    CString text;
    text.Format(texts[cause], name);
    return CopyMessage(text, buf, maxLen);
}

// ---------------------------------------------------------------------------

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName)
{
    throw new CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR fileName)
{
    throw new CArchiveException(cause, fileName);
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}
