// The exceptions of the class library: thrown by pointer and released by the
// catcher with Delete, as the system's code is written:
//
//     try { ... } catch (CFileException* e) { ... e->Delete(); }
//
// An exception object made on the stack (for example the error record handed to
// CFile::Open) is never deleted by Delete; one made with new is.
#pragma once
#include "platform/core/cobject.h"
#include "platform/core/cstring.h"

#include <cstddef>

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    // A copy lives wherever it is made: being on the heap is not copied.
    CException(const CException& other);
    CException& operator=(const CException& other);
    ~CException() override;

    // Writes a readable description into buf (at most maxLen bytes with the
    // terminating NUL); FALSE when there is nothing to tell.
    virtual BOOL GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext = nullptr) const;
    // The same description as a CString.
    CString GetErrorMessage() const;

    // Frees an exception that was made with new; does nothing for one on the stack.
    void Delete();

    static void* operator new(std::size_t size);
    static void operator delete(void* p);

protected:
    BOOL m_bAutoDelete = TRUE;

private:
    bool m_bOnHeap = false;
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    BOOL GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext = nullptr) const override;
    using CException::GetErrorMessage;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        genericException = generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr);

    BOOL GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext = nullptr) const override;
    using CException::GetErrorMessage;

    // The cause for an operating-system error number (errno).
    static int OsErrorToException(LONG osError);
    static int ErrnoToException(int err) { return OsErrorToException(err); }
    // Throw a new CFileException for an errno value; nothing when osError is 0.
    static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);
    static void ThrowErrno(int err, LPCTSTR fileName = nullptr) { ThrowOsError(err, fileName); }

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        generic,
        genericException = generic,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr);

    BOOL GetErrorMessage(LPTSTR buf, UINT maxLen, UINT* helpContext = nullptr) const override;
    using CException::GetErrorMessage;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR fileName = nullptr);
[[noreturn]] void AfxThrowMemoryException();
