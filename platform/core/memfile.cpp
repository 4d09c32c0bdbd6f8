/*
 * Reads and writes a byte string through one shared position, which may lie past the end; a read
 * there gives nothing.
 */
#include "platform/core/memfile.h"

#include <algorithm>
#include <cstring>

UINT CMemFile::Read(void* buf, UINT count)
{
    const std::size_t n = std::min<std::size_t>(count, m_data.size() - std::min(m_pos, m_data.size()));
    if (n)
        std::memcpy(buf, m_data.data() + m_pos, n);
    m_pos += n;
    return UINT(n);
}

void CMemFile::Write(const void* buf, UINT count)
{
    // Writing at 10 into 4 bytes first fills up to 10 with zeros.
    if (m_pos > m_data.size())
        m_data.resize(m_pos);
    // Overwrites what is there and appends the rest.
    m_data.replace(m_pos, std::min<std::size_t>(count, m_data.size() - m_pos), static_cast<const char*>(buf), count);
    m_pos += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    const LONGLONG base = from == begin ? 0 : from == current ? LONGLONG(m_pos) : LONGLONG(m_data.size());
    // Seeking before the start stops at 0.
    m_pos = std::size_t(std::max<LONGLONG>(base + offset, 0));
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    m_data.resize(std::size_t(newLength));
    m_pos = std::min(m_pos, m_data.size());
}
