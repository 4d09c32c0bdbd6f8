// CMemFile: a file held in memory, for what is written through a CArchive
// only to be compared or handed on (never a file on the disk).
#pragma once
#include "platform/core/file.h"

#include <string>
#include <utility>

class CMemFile : public CFile {
public:
    CMemFile() = default;
    // A file that holds `bytes`, read from the start.
    explicit CMemFile(std::string bytes) : m_data(std::move(bytes)) {}
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_pos; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    // Everything written so far.
    const std::string& Bytes() const { return m_data; }

private:
    std::string m_data;
    std::size_t m_pos = 0;
};
