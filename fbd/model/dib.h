// CDib: one device-independent bitmap (info header, colour table, pixel rows)
// with a palette made from its colour table and a source and destination
// rectangle for drawing. Every block holds one for its print drawing.
#pragma once
#include "platform/core/platform.h"

#include <cstddef>
#include <vector>

class CDC;

// The 40-byte info header of a device-independent bitmap, as read from its bytes.
struct DibInfoHeader {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

class CDib : public CObject {
    DECLARE_DYNCREATE(CDib)
public:
    CDib() = default;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;
    ~CDib() override { Empty(); }

    // Attaches a packed bitmap (header, colour table, bits, contiguous) of
    // `size` bytes. The bytes stay the caller's and must outlive the
    // attachment. 0 when the header is not a 40-byte info header, or the
    // colour table or pixel rows would reach past `size`.
    BOOL AttachPacked(const void* packed, std::size_t size);
    // Reads a BMP file image. 0, and the bitmap left empty, when the bytes are
    // short, not "BM", or the header's sizes and offsets do not fit the data.
    BOOL ReadFromMemory(const void* data, std::size_t size);
    // Makes a 24-bit bitmap of its own from pixels 0x00RRGGBB, rows top down.
    BOOL CreateFromPixels(int width, int height, const DWORD* pixels);
    // The BMP file image of the bitmap (empty when the bitmap is empty).
    std::vector<BYTE> WriteToMemory() const;

    // Reads from or writes to any file object with Read(void*, UINT) -> UINT
    // and Write(const void*, UINT), positioned at the BMP image.
    template <typename File>
    BOOL Read(File& file);
    template <typename File>
    BOOL Write(File& file) const;

    // Reads or writes the bitmap as a BMP file image at the archive's place.
    void Serialize(CArchive& ar);

    BOOL IsEmpty() const { return m_pHeaderBytes == nullptr; }
    void Empty();

    // Selects and realises the palette in the DC; the number of entries, 0
    // without a palette.
    int ApplyPalette(CDC* pDC);
    // Draws the source rectangle onto the destination rectangle with an AND
    // combination; 0 when the bitmap is empty.
    BOOL Draw(CDC* pDC);

    // Colour of pixel (x, y) (top row y = 0) as an RGB value; 0xFFFFFFFF
    // outside the bitmap or for a format it does not decode.
    COLORREF GetPixel(int x, int y) const;

    const DibInfoHeader& Header() const { return m_Header; }
    const BYTE* Bits() const { return m_pBits; }
    const BYTE* ColorTable() const { return m_pColors; }
    int ImageSize() const { return m_nImageSize; }
    int ColorEntries() const { return m_nColorEntries; }
    const std::vector<COLORREF>& Palette() const { return m_Palette; }

    // Where Draw puts the bitmap and which part of it, written by the owner.
    int m_nDestX = 0, m_nDestY = 0, m_nDestWidth = 0, m_nDestHeight = 0;
    int m_nSrcX = 0, m_nSrcY = 0, m_nSrcWidth = 0, m_nSrcHeight = 0;
    // Resource text id of the last failure (62269, 62272, 62274), 0 after success.
    UINT m_nLastError = 0;

private:
    // Reads the header and the metrics from `bytes` (header + table + bits);
    // checks that everything lies within `size`.
    BOOL ComputeMetrics(const BYTE* bytes, std::size_t size);
    int RowBytes() const;
    // Sizes read from a BMP file header (bfOffBits - 14, bounded) and from an
    // info header (the pixel bytes, bounded); FALSE for an implausible value.
    static BOOL FileHeaderSizes(const BYTE* fileHeader, std::size_t& headBytes);
    static BOOL InfoImageBytes(const BYTE* info, std::size_t size, std::size_t& imageBytes);

    const BYTE* m_pHeaderBytes = nullptr;
    const BYTE* m_pColors = nullptr;
    const BYTE* m_pBits = nullptr;
    int m_nImageSize = 0;
    int m_nColorEntries = 0;
    DibInfoHeader m_Header;
    std::vector<COLORREF> m_Palette;
    std::vector<BYTE> m_Owned; // the bytes of a bitmap read from a file
};

template <typename File>
BOOL CDib::Read(File& file)
{
    // File header first; it tells how much header and colour table follow,
    // and the header tells how many pixel bytes follow that.
    std::vector<BYTE> all(14);
    if (file.Read(all.data(), 14) != 14) return ReadFromMemory(all.data(), 0);
    std::size_t headBytes = 0;
    if (!FileHeaderSizes(all.data(), headBytes)) return ReadFromMemory(all.data(), 14);
    all.resize(14 + headBytes);
    UINT got = file.Read(all.data() + 14, UINT(headBytes));
    std::size_t imageBytes = 0;
    if (got != headBytes || !InfoImageBytes(all.data() + 14, headBytes, imageBytes))
        return ReadFromMemory(all.data(), 14 + got);
    all.resize(14 + headBytes + imageBytes);
    got = file.Read(all.data() + 14 + headBytes, UINT(imageBytes));
    return ReadFromMemory(all.data(), 14 + headBytes + got);
}

template <typename File>
BOOL CDib::Write(File& file) const
{
    if (IsEmpty()) return FALSE;
    std::vector<BYTE> bytes = WriteToMemory();
    file.Write(bytes.data(), UINT(bytes.size()));
    return TRUE;
}
