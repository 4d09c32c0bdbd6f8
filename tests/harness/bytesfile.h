// A file held in memory, for the readers and writers that take a CArchive:
// thousands of loads need no disk. Shared by the file tests and the fuzz
// targets.
#pragma once
#include "platform/core/file.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vlmtest {

class CBytesFile : public CFile {
public:
    CBytesFile() = default;
    explicit CBytesFile(std::string bytes) : m_data(std::move(bytes)) {}
    UINT Read(void* buf, UINT count) override
    {
        const std::size_t n = std::min<std::size_t>(count, m_data.size() - m_pos);
        if (n)
            std::memcpy(buf, m_data.data() + m_pos, n);
        m_pos += n;
        return UINT(n);
    }
    void Write(const void* buf, UINT count) override
    {
        m_data.append(static_cast<const char*>(buf), count);
        m_pos = m_data.size();
    }
    ULONGLONG Seek(LONGLONG offset, UINT from) override
    {
        const LONGLONG base = from == begin ? 0 : from == current ? LONGLONG(m_pos) : LONGLONG(m_data.size());
        m_pos = std::size_t(std::clamp<LONGLONG>(base + offset, 0, LONGLONG(m_data.size())));
        return m_pos;
    }
    ULONGLONG GetLength() const override { return m_data.size(); }
    ULONGLONG GetPosition() const override { return m_pos; }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
    std::size_t m_pos = 0;
};

} // namespace vlmtest
