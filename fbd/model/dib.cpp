/*
 * Holds an uncompressed bitmap as one packed block of info header, colour table and pixel rows,
 * and converts it from and to BMP file bytes. Attached, loaded and newly made bitmaps go through
 * ComputeMetrics, which checks the sizes and then sets the pointers into the block. That block is
 * either the caller's memory (AttachPacked) or m_Owned, so it must stay in place while the bitmap
 * is in use. GetPixel and WriteToMemory work from these pointers, and a null header pointer marks
 * an empty bitmap.
 */
#include "fbd/model/dib.h"
#include "platform/core/bytecodec.h"

#include <cstring>

IMPLEMENT_SERIAL(CDib, CObject, 0)

namespace {
void Put32(std::vector<BYTE>& v, DWORD x)
{
    // Low byte first whatever the machine's own byte order, as the BMP format stores its numbers.
    for (int i = 0; i < 4; ++i) v.push_back(BYTE(x >> (8 * i)));
}
void Put16(std::vector<BYTE>& v, WORD x)
{
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
}

constexpr UINT kAllotError = 62269; // "AllotDibMemory error"
constexpr UINT kReadError = 62272;  // "Read error"
constexpr LONG kMaxSide = 32768;    // larger pictures are refused as damaged

bool ParseHeader(const BYTE* p, std::size_t size, DibInfoHeader& h)
{
    if (size < 40) return false;
    h.biSize = Le32(p);
    h.biWidth = LONG(Le32(p + 4));
    h.biHeight = LONG(Le32(p + 8));
    h.biPlanes = Le16(p + 12);
    h.biBitCount = Le16(p + 14);
    h.biCompression = Le32(p + 16);
    h.biSizeImage = Le32(p + 20);
    h.biXPelsPerMeter = LONG(Le32(p + 24));
    h.biYPelsPerMeter = LONG(Le32(p + 28));
    h.biClrUsed = Le32(p + 32);
    h.biClrImportant = Le32(p + 36);
    return h.biSize == 40;
}

// Colour-table entries and pixel bytes of a header; false when the header
// describes no picture this class can hold.
bool HeaderMetrics(const DibInfoHeader& h, std::size_t& entries, std::size_t& imageBytes, std::size_t& rowBytes)
{
    // The height may be negative (rows stored top down); its lower bound also keeps the negation
    // below within range.
    if (h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight > kMaxSide ||
        h.biHeight < -kMaxSide)
        return false;
    if (h.biCompression != 0) return false;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    std::size_t byBits = h.biBitCount == 1 ? 2 : h.biBitCount == 4 ? 16 : h.biBitCount == 8 ? 256 : 0;
    // A zero colour count means the full table for 1, 4 and 8 bits and no table for deeper
    // formats.
    entries = h.biClrUsed ? std::size_t(h.biClrUsed) : byBits;
    if (entries > 256) return false;
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, 119 / 32 + 1 = 4
    // words, so 16 bytes.
    rowBytes = ((std::size_t(h.biBitCount) * std::size_t(h.biWidth) - 1) / 32 + 1) * 4;
    std::size_t rows = std::size_t(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    std::size_t needed = rowBytes * rows;
    imageBytes = h.biSizeImage ? std::size_t(h.biSizeImage) : needed;
    // A stated image size smaller than the rows it must hold is damaged.
    return imageBytes >= needed;
}
} // namespace

void CDib::Empty()
{
    // The last error and the drawing rectangles are left alone, so callers set the error after
    // this call.
    m_pHeaderBytes = m_pColors = m_pBits = nullptr;
    m_nImageSize = m_nColorEntries = 0;
    m_Header = DibInfoHeader();
    m_Palette.clear();
    m_Owned.clear();
}

int CDib::RowBytes() const
{
    return int(((std::size_t(m_Header.biBitCount) * std::size_t(m_Header.biWidth) - 1) / 32 + 1) * 4);
}

BOOL CDib::ComputeMetrics(const BYTE* bytes, std::size_t size)
{
    DibInfoHeader h;
    std::size_t entries = 0, imageBytes = 0, rowBytes = 0;
    if (!bytes || !ParseHeader(bytes, size, h) || !HeaderMetrics(h, entries, imageBytes, rowBytes))
        return FALSE;
    // Members change only after this check, so no pointer is set to a table or rows that reach
    // past the given size.
    if (40 + entries * 4 + imageBytes > size) return FALSE;
    m_Header = h;
    m_pHeaderBytes = bytes;
    m_pColors = bytes + 40;
    m_pBits = m_pColors + entries * 4;
    m_nColorEntries = int(entries);
    m_nImageSize = int(imageBytes);
    m_Palette.clear();
    for (std::size_t i = 0; i < entries; ++i) {
        const BYTE* q = m_pColors + i * 4; // blue, green, red, reserved
        m_Palette.push_back(RGB(q[2], q[1], q[0]));
    }
    return TRUE;
}

BOOL CDib::AttachPacked(const void* packed, std::size_t size)
{
    Empty();
    if (!ComputeMetrics(static_cast<const BYTE*>(packed), size)) {
        Empty();
        m_nLastError = kAllotError;
        return FALSE;
    }
    m_nLastError = 0;
    return TRUE;
}

BOOL CDib::FileHeaderSizes(const BYTE* f, std::size_t& headBytes)
{
    if (f[0] != 'B' || f[1] != 'M') return FALSE;
    // The offset counts from the start of the file, so taking off the 14-byte file header leaves
    // info header, table and gap: 1078 gives 1064, which is 40 + 256 * 4.
    DWORD off = Le32(f + 10);
    if (off < 54 || off > 54 + 256 * 4 + 4096) return FALSE; // header, table and a small gap at most
    headBytes = off - 14;
    return TRUE;
}

BOOL CDib::InfoImageBytes(const BYTE* info, std::size_t size, std::size_t& imageBytes)
{
    DibInfoHeader h;
    std::size_t entries = 0, rowBytes = 0;
    if (!ParseHeader(info, size, h) || !HeaderMetrics(h, entries, imageBytes, rowBytes)) return FALSE;
    // Only header and table are in hand here; Read uses the resulting image size to fetch the
    // pixel rows afterwards.
    return 40 + entries * 4 <= size;
}

BOOL CDib::ReadFromMemory(const void* data, std::size_t size)
{
    Empty();
    const BYTE* p = static_cast<const BYTE*>(data);
    std::size_t headBytes = 0;
    DibInfoHeader h;
    std::size_t entries = 0, imageBytes = 0, rowBytes = 0;
    // The order matters: each test relies on the ones before it, first that 54 bytes exist, then
    // that the offset and header are plausible, before the sizes taken from them are compared with
    // the data.
    bool ok = p && size >= 54 && FileHeaderSizes(p, headBytes) && 14 + headBytes <= size &&
              ParseHeader(p + 14, size - 14, h) && HeaderMetrics(h, entries, imageBytes, rowBytes) &&
              54 + entries * 4 <= 14 + headBytes && 14 + headBytes + imageBytes <= size;
    if (ok) {
        // Keep a packed copy: header and colour table, then the pixel rows.
        m_Owned.assign(p + 14, p + 54 + entries * 4);
        // Pixels are taken from the file's stated offset, which drops any gap after the colour
        // table; ComputeMetrics expects the rows directly behind the table.
        m_Owned.insert(m_Owned.end(), p + 14 + headBytes, p + 14 + headBytes + imageBytes);
        ok = ComputeMetrics(m_Owned.data(), m_Owned.size());
    }
    if (!ok) {
        Empty();
        m_nLastError = kReadError;
        return FALSE;
    }
    m_nLastError = 0;
    return TRUE;
}

std::vector<BYTE> CDib::WriteToMemory() const
{
    std::vector<BYTE> v;
    if (IsEmpty()) return v;
    DWORD tableBytes = DWORD(m_nColorEntries) * 4;
    v.push_back('B');
    v.push_back('M');
    Put32(v, 0); // size field: 0, as the bitmap's readers expect nothing there
    Put16(v, 0);
    Put16(v, 0);
    Put32(v, 54 + tableBytes);
    v.insert(v.end(), m_pHeaderBytes, m_pHeaderBytes + 40 + tableBytes);
    v.insert(v.end(), m_pBits, m_pBits + m_nImageSize);
    return v;
}

COLORREF CDib::GetPixel(int x, int y) const
{
    if (IsEmpty() || x < 0 || y < 0 || x >= m_Header.biWidth) return 0xFFFFFFFF;
    int rows = m_Header.biHeight < 0 ? -m_Header.biHeight : m_Header.biHeight;
    if (y >= rows) return 0xFFFFFFFF;
    // With 10 rows stored bottom-up, y = 0 reads stored row 9.
    int row = m_Header.biHeight > 0 ? rows - 1 - y : y; // bottom-up unless the height is negative
    const BYTE* r = m_pBits + std::size_t(row) * std::size_t(RowBytes());
    auto fromTable = [&](int index) -> COLORREF {
        // An index past a shortened colour table gives the same value as a point outside the
        // bitmap.
        return index < int(m_Palette.size()) ? m_Palette[std::size_t(index)] : 0xFFFFFFFF;
    };
    switch (m_Header.biBitCount) {
    // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
    case 1: return fromTable((r[x / 8] >> (7 - x % 8)) & 1);
    case 4: return fromTable((r[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case 8: return fromTable(r[x]);
    case 16: {
        WORD w = Le16(r + 2 * x);
        // Five bits per channel, red highest, scaled to 0..255 with the fraction cut off: 31 gives
        // 255, 16 gives 131.
        return RGB(((w >> 10) & 31) * 255 / 31, ((w >> 5) & 31) * 255 / 31, (w & 31) * 255 / 31);
    }
    case 24: return RGB(r[3 * x + 2], r[3 * x + 1], r[3 * x]);
    case 32: return RGB(r[4 * x + 2], r[4 * x + 1], r[4 * x]);
    }
    return 0xFFFFFFFF;
}

BOOL CDib::CreateFromPixels(int width, int height, const DWORD* pixels)
{
    Empty();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !pixels) return FALSE;
    std::size_t row = ((std::size_t(24) * std::size_t(width) - 1) / 32 + 1) * 4;
    std::vector<BYTE> v;
    Put32(v, 40);
    Put32(v, DWORD(width));
    // The positive height marks the rows as bottom-up, which the loop below must match.
    Put32(v, DWORD(height));
    Put16(v, 1);
    Put16(v, 24);
    Put32(v, 0);
    Put32(v, DWORD(row * std::size_t(height)));
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, 0);
    for (int y = height - 1; y >= 0; --y) { // bottom row first
        std::size_t start = v.size();
        for (int x = 0; x < width; ++x) {
            DWORD p = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
            v.push_back(BYTE(p));       // blue
            v.push_back(BYTE(p >> 8));  // green
            v.push_back(BYTE(p >> 16)); // red
        }
        // Fills the row up to its padded length with zeros: 3 pixels take 9 bytes, and 3 more
        // bring the row to 12.
        v.resize(start + row, 0);
    }
    // The bytes must be in m_Owned before ComputeMetrics runs, because the pointers it keeps have
    // to outlive the local vector.
    m_Owned.swap(v);
    if (!ComputeMetrics(m_Owned.data(), m_Owned.size())) {
        Empty();
        return FALSE;
    }
    return TRUE;
}

void CDib::Serialize(CArchive& ar)
{
    // The bitmap goes straight to the file past the archive's buffer, so the buffer is flushed
    // first to keep the file position in step with the archive.
    ar.Flush();
    CFile* file = ar.GetFile();
    if (!file) return;
    if (ar.IsLoading())
        Read(*file);
    else if (!Write(*file))
        m_nLastError = 62274; // "write error": nothing to write
}
