// CDib: packed bitmaps, BMP images written and read back, damaged images refused.
#include "fbd/model/dib.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Appends the four bytes lowest first, the order BMP fields have, whatever the byte order of the
// host. 40 becomes 28 00 00 00 in hex.
void Put32(std::vector<BYTE>& v, DWORD x)
{
    for (int i = 0; i < 4; ++i) v.push_back(BYTE(x >> (8 * i)));
}
void Put16(std::vector<BYTE>& v, WORD x)
{
    v.push_back(BYTE(x));
    v.push_back(BYTE(x >> 8));
}

// A packed bitmap made from the byte layout: 40-byte header, colour table,
// rows bottom-up padded to 4 bytes. Pixel (x, y) of a 4-bit picture gets
// colour index (x + y) % 16.
std::vector<BYTE> Packed(int width, int height, int bits, DWORD clrUsed = 0, DWORD sizeImage = 0)
{
    std::vector<BYTE> v;
    Put32(v, 40);
    Put32(v, DWORD(width));
    Put32(v, DWORD(height));
    Put16(v, 1);
    Put16(v, WORD(bits));
    Put32(v, 0);
    Put32(v, sizeImage);
    Put32(v, 0);
    Put32(v, 0);
    Put32(v, clrUsed);
    Put32(v, 0);
    // A nonzero clrUsed overrides the table size that follows from the depth. 24-bit pictures have
    // no table unless clrUsed asks for one.
    int entries = clrUsed ? int(clrUsed) : bits == 4 ? 16 : bits == 8 ? 256 : bits == 1 ? 2 : 0;
    for (int i = 0; i < entries; ++i) {
        v.push_back(BYTE(i * 3));  // blue
        v.push_back(BYTE(i * 5));  // green
        v.push_back(BYTE(i * 7));  // red
        v.push_back(0);
    }
    // Rounds the row up to whole 32-bit units. Five pixels of 24 bits are 120 bits: 119 / 32 + 1 =
    // 4 units, or 16 bytes.
    int row = ((bits * width - 1) / 32 + 1) * 4;
    for (int r = height - 1; r >= 0; --r) {  // bottom row first
        std::vector<BYTE> line(std::size_t(row), 0);
        for (int x = 0; x < width; ++x) {
            int value = (x + r) % 16;
            // Two pixels share a byte, the even x in the high half. The OR keeps the neighbour
            // already stored there.
            if (bits == 4) line[std::size_t(x / 2)] |= BYTE(x % 2 ? value : value << 4);
            if (bits == 8) line[std::size_t(x)] = BYTE(value);
            // Bytes are stored blue, green, red, so x ends up in blue, the row in green, and red
            // is 200 throughout.
            if (bits == 24) {
                line[std::size_t(3 * x)] = BYTE(x);
                line[std::size_t(3 * x + 1)] = BYTE(r);
                line[std::size_t(3 * x + 2)] = 200;
            }
        }
        v.insert(v.end(), line.begin(), line.end());
    }
    return v;
}

// Puts the 14-byte file header in front of a packed bitmap. The offset to the rows is 14 + 40 + 4
// * entries, so entries has to match the colour table inside packed; 16 gives 118.
std::vector<BYTE> FileOf(const std::vector<BYTE>& packed, int entries)
{
    std::vector<BYTE> f = {'B', 'M'};
    Put32(f, DWORD(14 + packed.size()));
    Put32(f, 0);
    Put32(f, DWORD(54 + 4 * entries));
    f.insert(f.end(), packed.begin(), packed.end());
    return f;
}

// A memory file with the Read/Write calls of the platform's files.
struct MemFile {
    std::vector<BYTE> data;
    std::size_t pos = 0;
    // Gives fewer bytes than asked for at the end of the data, and 0 once nothing is left, so a
    // truncated image shows up as a short read.
    UINT Read(void* buf, UINT n)
    {
        UINT k = UINT(std::min<std::size_t>(n, data.size() - pos));
        std::memcpy(buf, data.data() + pos, k);
        pos += k;
        return k;
    }
    // Appends at the end and leaves pos alone, so a file just written can be read from its start
    // without a seek.
    void Write(const void* buf, UINT n)
    {
        const BYTE* p = static_cast<const BYTE*>(buf);
        data.insert(data.end(), p, p + n);
    }
};
} // namespace

TEST(FbdDib, PackedMetrics)
{
    std::vector<BYTE> p4 = Packed(48, 48, 4);
    CDib dib;
    EXPECT_FALSE(dib.Draw(nullptr));  // empty: draws nothing
    ASSERT_TRUE(dib.AttachPacked(p4.data(), p4.size()));
    EXPECT_EQ(dib.ColorEntries(), 16);
    // 40 header bytes plus 16 * 4 table bytes. The subtraction also shows that the bitmap points
    // into p4 instead of copying it, so the buffer has to outlive its use by dib.
    EXPECT_EQ(dib.Bits() - p4.data(), 104);
    EXPECT_EQ(dib.ImageSize(), 24 * 48);
    EXPECT_EQ(dib.Palette().size(), 16u);
    // Index (3 + 2) % 16 = 5. The table holds blue, green, red, while RGB takes red first, hence
    // the reversed factors.
    EXPECT_EQ(dib.GetPixel(3, 2), RGB(5 * 7, 5 * 5, 5 * 3));  // index 5

    std::vector<BYTE> p24 = Packed(5, 3, 24);
    ASSERT_TRUE(dib.AttachPacked(p24.data(), p24.size()));
    EXPECT_EQ(dib.ColorEntries(), 0);
    EXPECT_EQ(dib.ApplyPalette(nullptr), 0);
    // Red is the fixed 200, green the row 1 and blue the column 4.
    EXPECT_EQ(dib.GetPixel(4, 1), RGB(200, 1, 4));

    std::vector<BYTE> bad = p4;
    bad[0] = 12;  // an old-style core header
    EXPECT_FALSE(dib.AttachPacked(bad.data(), bad.size()));
    EXPECT_EQ(dib.m_nLastError, 62269u);
    // A refused attach also drops the bitmap held before, here the 24-bit one.
    EXPECT_TRUE(dib.IsEmpty());
    // Rows that would reach past the given bytes are refused.
    EXPECT_FALSE(dib.AttachPacked(p4.data(), p4.size() - 1));
}

TEST(FbdDib, WriteThenReadGivesTheSameBitmap)
{
    std::vector<BYTE> p8 = Packed(10, 7, 8);
    CDib dib;
    ASSERT_TRUE(dib.AttachPacked(p8.data(), p8.size()));
    MemFile file;
    ASSERT_TRUE(dib.Write(file));
    ASSERT_EQ(file.data.size(), 14 + p8.size());
    EXPECT_EQ(file.data[0], 'B');
    EXPECT_EQ(file.data[2] | file.data[3] | file.data[4] | file.data[5], 0);  // size field 0
    // 54 + 1024 = 1078 needs two bytes, so the low one is joined with the next shifted up by 8.
    EXPECT_EQ(file.data[10] | file.data[11] << 8, 54 + 4 * 256);
    EXPECT_TRUE(std::equal(p8.begin(), p8.end(), file.data.begin() + 14));

    CDib back;
    ASSERT_TRUE(back.Read(file));
    EXPECT_EQ(back.Header().biWidth, 10);
    EXPECT_EQ(back.Header().biHeight, 7);
    EXPECT_EQ(back.ColorEntries(), 256);
    EXPECT_EQ(back.ImageSize(), dib.ImageSize());
    EXPECT_EQ(0, std::memcmp(back.ColorTable(), dib.ColorTable(), 1024));
    EXPECT_EQ(0, std::memcmp(back.Bits(), dib.Bits(), std::size_t(dib.ImageSize())));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(back.GetPixel(x, y), dib.GetPixel(x, y));
}

TEST(FbdDib, DamagedImagesAreRefused)
{
    // 246 bytes: 14 + 40 + 64 for headers and table, then 16 rows of 8. It has to load undamaged
    // first, or the refusals below would prove nothing.
    std::vector<BYTE> good = FileOf(Packed(16, 16, 4), 16);
    CDib dib;
    ASSERT_TRUE(dib.ReadFromMemory(good.data(), good.size()));

    struct Damage {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<Damage> cases;
    // Copies the good image, lets change spoil the copy and stores it, so each case carries just
    // one kind of damage. The parameter is auto because every lambda has a type of its own.
    auto with = [&](const char* what, auto change) {
        std::vector<BYTE> b = good;
        change(b);
        cases.push_back({what, b});
    };
    with("short", [](std::vector<BYTE>& b) { b.resize(10); });
    with("not BM", [](std::vector<BYTE>& b) { b[0] = 'X'; });
    with("truncated rows", [](std::vector<BYTE>& b) { b.resize(b.size() - 3); });
    with("offset past the end", [](std::vector<BYTE>& b) { b[10] = 0xFF; b[11] = 0xFF; b[12] = 0xFF; });
    // The table fills bytes 54 to 117, so rows starting at 60 would overlap it.
    with("offset inside the colour table", [](std::vector<BYTE>& b) { b[10] = 60; b[11] = 0; });
    with("header size 12", [](std::vector<BYTE>& b) { b[14] = 12; });
    with("huge width", [](std::vector<BYTE>& b) { b[18] = 0xFF; b[19] = 0xFF; b[20] = 0xFF; b[21] = 0x7F; });
    with("negative width", [](std::vector<BYTE>& b) { b[21] = 0x80; });
    // Bytes 46 and 47 become 0x1000, a claim of 4096 colours for a 4-bit picture.
    with("too many colours", [](std::vector<BYTE>& b) { b[46] = 0x00; b[47] = 0x10; });
    // The field was 0 in the good image, which is accepted. 4 is refused because the rows need 16
    // * 8 = 128 bytes.
    with("image size too small", [](std::vector<BYTE>& b) { b[34] = 4; });
    with("compressed", [](std::vector<BYTE>& b) { b[30] = 2; });
    for (const Damage& d : cases) {
        CDib x;
        EXPECT_FALSE(x.ReadFromMemory(d.bytes.data(), d.bytes.size())) << d.what;
        EXPECT_TRUE(x.IsEmpty()) << d.what;
        EXPECT_EQ(x.m_nLastError, 62272u) << d.what;
        // The same bytes go through the file path too, since Read takes them piecewise through
        // MemFile while ReadFromMemory sees the whole length at once.
        MemFile f{d.bytes};
        EXPECT_FALSE(x.Read(f)) << d.what;
    }
}

TEST(FbdDib, PicturesBecomeBitmapsOfTheirOwn)
{
    // Pixels are 0x00RRGGBB, top row first, so (x, y) is px[y * 3 + x]. This is not the byte order
    // of RGB, which keeps red lowest; px[5] has to come back as RGB(0x12, 0x34, 0x56).
    const DWORD px[6] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF, 0x00000000, 0x00123456};
    CDib dib;
    ASSERT_TRUE(dib.CreateFromPixels(3, 2, px));
    EXPECT_EQ(dib.Header().biBitCount, 24);
    EXPECT_EQ(dib.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dib.GetPixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(dib.GetPixel(2, 1), RGB(0x12, 0x34, 0x56));
    // Its BMP image reads back the same.
    std::vector<BYTE> bmp = dib.WriteToMemory();
    CDib back;
    ASSERT_TRUE(back.ReadFromMemory(bmp.data(), bmp.size()));
    EXPECT_EQ(back.GetPixel(1, 0), RGB(0, 255, 0));
    // A zero width is refused, and the picture made earlier is given up with it.
    EXPECT_FALSE(dib.CreateFromPixels(0, 2, px));
    EXPECT_TRUE(dib.IsEmpty());
}

TEST(FbdDib, SerializeThroughAnArchiveKeepsTheFileInStep)
{
    std::string path = testenv::ScratchDir() + "/pic.bin";
    std::vector<BYTE> p4 = Packed(20, 9, 4);
    CDib dib;
    ASSERT_TRUE(dib.AttachPacked(p4.data(), p4.size()));
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&f, CArchive::store);
        // The numbers on both sides of the picture are the check: 9 comes back only if loading
        // takes exactly as many bytes as storing wrote.
        ar << 7;  // something before the picture
        dib.Serialize(ar);
        ar << 9;  // and after it
        // The archive is closed before the file, because closing it flushes its buffer into f.
        ar.Close();
        f.Close();
    }
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CArchive ar(&f, CArchive::load);
    int before = 0, after = 0;
    ar >> before;
    CDib back;
    back.Serialize(ar);
    ar >> after;
    EXPECT_EQ(before, 7);
    EXPECT_EQ(after, 9);
    // The pixel comparison below needs a bitmap to read from, so an empty one ends the test here.
    ASSERT_FALSE(back.IsEmpty());
    EXPECT_EQ(back.GetPixel(5, 3), dib.GetPixel(5, 3));
}
