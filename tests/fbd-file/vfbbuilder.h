// A small builder of program files for the tests, written from the byte
// layout of the file (not from the writer under test): little-endian int32,
// raw float32, archive strings, 1000-byte title fields. It lays out one fixed
// sample diagram in any of the layouts the readers accept, and records where
// the optional trailing groups begin so that truncation tests know which
// lengths are whole files.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vfb {

class Bytes {
public:
    void I32(int32_t v)
    {
        uint32_t u = uint32_t(v);
        for (int i = 0; i < 4; ++i) s.push_back(char((u >> (8 * i)) & 0xFF));
    }
    void F32(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        I32(int32_t(u));
    }
    void U8(int v) { s.push_back(char(v & 0xFF)); }
    void U16(int v)
    {
        U8(v);
        U8(v >> 8);
    }
    void Text(const std::string& t)
    {
        if (t.size() < 255) {
            U8(int(t.size()));
        } else if (t.size() < 0xFFFE) {
            U8(0xFF);
            U16(int(t.size()));
        } else {
            U8(0xFF);
            U16(0xFFFF);
            I32(int32_t(t.size()));
        }
        s += t;
    }
    void Point(int x, int y)
    {
        I32(x);
        I32(y);
    }
    void Fixed1000(const std::string& t)
    {
        std::string f(1000, '\0');
        std::memcpy(f.data(), t.data(), std::min<std::size_t>(t.size(), 1000));
        s += f;
    }
    std::size_t Size() const { return s.size(); }
    std::string s;
};

// Which layout to build.
struct Form {
    std::string header = "KAV Ver:3.6";
    int modelIndex = 2;
    int family = 0;          // written in the tail (when the tail reaches it)
    bool oldVariant = false; // header of string 62306: value text per block, one more int per pin
    bool hmiRowFixed = false; // the text display's first row already has its sixth cell blank
    // Derived from the version (one decimal):
    double version = 3.6;
    bool Legacy() const { return version <= 2.5; }
    bool Titles() const { return version > 1.5; }
    bool LongCompare() const { return version >= 3.1; }
    bool LongPwm() const { return version >= 3.1; }
    bool Hmi64() const { return version >= 3.3; }
    bool Options() const { return version >= 3.4; }
    bool LongRamp() const { return version >= 3.6; }
};

// Offsets of the built file.
struct Marks {
    std::size_t afterPagesAcross = 0; // end of the entry group (current layouts)
    std::size_t afterOptions = 0;
    std::size_t afterLcd = 0;
    std::size_t afterModule = 0;
    std::size_t afterFamily = 0;
    std::size_t afterDaylight = 0;
    std::size_t end = 0;
};

// The sample's values, shared by the builder and the checks.
namespace sample {
constexpr int kPassword = 0x1234;
constexpr int kPagesDown = 2;
constexpr int kPagesAcross = 3;
constexpr int kStation = 7;
// The page cell the sample is read into (the editor's default).
constexpr int kPageWidth = 1090;
constexpr int kPageHeight = 680;
// The page a point stands on in the sample's grid, pages numbered down each
// column first.
constexpr int PageAt(int x, int y)
{
    return (x / kPageWidth) * kPagesDown + y / kPageHeight + 1;
}
inline int Glyph(char c) { return c == ' ' ? 279 : 1000 + (unsigned char)c; }
} // namespace sample

inline std::string Gate(const Form& f, int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, f.Legacy() ? "B%02d" : "B%03d", n);
    return buf;
}

inline void BlockHead(Bytes& b, const Form& f, int type, int pins, int x, int y, const std::string& name,
                      const std::string& label)
{
    b.I32(sample::PageAt(x, y)); // the page it stands on
    b.I32(type);
    b.I32(pins);
    b.F32(1.0f); // zoom
    b.Point(x, y);
    b.Text(name);
    b.Text(label);
    if (f.oldVariant) b.Text("val");
}

// The text-display cells of the sample, by layout.
inline void HmiCells(Bytes& b, const Form& f)
{
    auto cell = [&](char c) {
        b.U8((unsigned char)c);
        b.I32(sample::Glyph(c));
    };
    if (f.Legacy()) {
        const char* rows[4] = {"\xF2I3xabcdefgh", "\360abcdefghijk", "\xF2T5xyzwvutsr", "hello world!"};
        for (const char* r : rows)
            for (int i = 0; i < 12; ++i) cell(r[i]);
        return;
    }
    const char* rows[4] = {f.hmiRowFixed ? "\xF2T05a cdefghijkl" : "\xF2T05abcdefghijkl", "0123456789ABCDEF", "row three text!!", "last row of four"};
    const int cells = f.Hmi64() ? 64 : 48;
    for (int i = 0; i < cells; ++i) cell(rows[i / 16][i % 16]);
}

// Builds the sample diagram in the layout of `f`.
inline std::string Build(const Form& f, Marks* marks = nullptr)
{
    Bytes b;
    b.Text(f.header);
    b.I32(sample::kPassword);
    b.I32(sample::kPagesDown);
    b.I32(3);  // system setting 3
    b.I32(5);  // 5
    b.I32(4);  // 4
    b.I32(f.modelIndex);
    b.I32(sample::kStation);
    b.I32(2);  // system setting 0
    b.I32(1);  // 2
    for (int ch = 0; ch < 4; ++ch) {
        b.I32(11 + ch);
        b.I32(20 + ch);
        b.I32(ch % 2);
    }
    for (int i = 0; i < 40 * 32; ++i) b.U8(i);

    // Labels.
    b.I32(1);
    b.Point(300, 40);
    b.Text("Hello");
    b.I32(1);
    b.I32(2);
    b.I32(3);
    b.I32(4);
    b.I32(77); // second further value
    b.I32(66); // first further value
    b.I32(1);
    b.F32(0.8f);

    // Blocks.
    const bool legacy = f.Legacy();
    int count = 31;
    if (legacy) count -= 2; // no MU, no BL
    b.I32(count);
    BlockHead(b, f, 2, 1, 0, 0, "I01", "in");
    BlockHead(b, f, 24, 4, 100, 0, Gate(f, 1), "and");
    BlockHead(b, f, 5, 2, 50, 100, "Q01", "");
    BlockHead(b, f, 3, 1, 0, 200, "Ai01", "");
    b.F32(3.75f);
    BlockHead(b, f, 4, 1, 0, 300, "HS-I01", "");
    b.I32(500);
    BlockHead(b, f, 10, 1, 0, 400, "H01", "");
    b.I32(1);
    HmiCells(b, f);
    BlockHead(b, f, 11, 4, 0, 500, "P01", "");
    if (f.LongPwm() && !legacy) {
        b.I32(2); // mode
        b.I32(3); // option
        b.I32(4); // reserved
        for (int i = 0; i < 8; ++i) b.I32(10 + i); // width kinds
        for (int i = 0; i < 8; ++i) b.I32(20 + i); // period kinds
    }
    for (int i = 0; i < 8; ++i) b.I32(30 + i); // widths
    for (int i = 0; i < 8; ++i) b.I32(40 + i); // periods
    BlockHead(b, f, 12, 2, 0, 600, "S01", "");
    b.I32(2); // target
    b.I32(5); // count
    if (!legacy) b.I32(3); // start
    BlockHead(b, f, 13, 1, 0, 700, "L01", "");
    b.I32(1);  // start mode
    b.I32(4);  // kind
    b.I32(3);  // first
    b.I32(9);  // spare
    b.I32(16); // bits
    b.I32(7);  // memory start
    BlockHead(b, f, 20, 6, 200, 0, Gate(f, 2), "timer");
    b.I32(6);     // mode
    b.I32(1);     // time base 1
    b.I32(2);     // time base 2
    b.F32(1.5f);  // preset 1
    b.F32(2.5f);  // preset 2
    b.I32(1);     // timer number
    b.I32(2);     // second timer number
    BlockHead(b, f, 21, 4, 200, 100, Gate(f, 3), "");
    b.I32(3);     // mode
    b.I32(100);   // preset
    b.I32(90);    // upper
    b.I32(10);    // lower
    b.F32(0.5f);  // fixed time
    b.I32(1);     // counter number
    BlockHead(b, f, 22, 2, 200, 200, Gate(f, 4), "");
    b.I32(2);     // mode
    b.I32(1);     // on weekday
    b.I32(5);     // off weekday
    b.I32(30);    // off minute
    b.I32(18);    // off hour
    b.I32(15);    // on minute
    b.I32(8);     // on hour
    b.I32(28);    // off day
    b.I32(12);    // off month
    b.Text("26"); // off year
    b.I32(2);     // on day
    b.I32(1);     // on month
    b.Text("25"); // on year
    b.I32(1);     // RTC number
    BlockHead(b, f, 23, 4, 200, 300, Gate(f, 5), "");
    b.I32(3);     // mode
    b.F32(2.25f); // reference
    b.I32(7);     // aux parameter
    b.I32(1);     // comparator number
    if (f.LongCompare() && !legacy) {
        b.F32(1.5f);  // Ax
        b.F32(-0.5f); // Ay
    }
    BlockHead(b, f, 33, 1, 0, 800, "V01", "");
    b.F32(1.25f);
    BlockHead(b, f, 36, 1, 300, 0, "1001", legacy ? "B01/1002" : "B001/1002");
    b.I32(1);
    BlockHead(b, f, 37, 1, 0, 900, "AT01", "");
    if (!legacy) b.I32(250);
    BlockHead(b, f, 38, 2, 0, 1000, "AQ01", "");
    if (!legacy) b.I32(500);
    BlockHead(b, f, 39, 4, 400, 0, Gate(f, 6), "");
    if (!legacy) {
        b.F32(1.5f); // current value (base)
        b.I32(20);   // current value
        b.I32(1);    // register number
    }
    b.I32(30);       // preset
    BlockHead(b, f, 50, 6, 400, 100, Gate(f, 7), "");
    if (!legacy) b.I32(1); // AS number
    b.I32(11);
    b.I32(12);
    b.I32(13);
    if (!legacy) b.I32(14); // result
    BlockHead(b, f, 51, 6, 400, 200, Gate(f, 8), "");
    if (!legacy) {
        b.I32(24); // current
        b.I32(1);  // MD number
    }
    b.I32(21);
    b.I32(22);
    b.I32(23);
    BlockHead(b, f, 52, 9, 400, 300, Gate(f, 9), "");
    if (!legacy) {
        b.I32(31); // SV
        b.I32(32); // Ts
        b.I32(33); // Kp
        b.I32(1);  // mode
        b.I32(1);  // PID number
        b.I32(34); // Ti
        b.I32(35); // Td
        b.I32(36); // current
        b.I32(37); // PV
    } else {
        b.I32(31); // SV
        b.I32(37); // PV
        b.I32(32); // Ts
        b.I32(33); // Kp
        b.I32(34); // Ti
        b.I32(35); // Td
        b.I32(1);  // mode
    }
    BlockHead(b, f, 53, 9, 400, 500, Gate(f, 10), "");
    if (!legacy) {
        b.I32(41); // reserved
        b.I32(42); // current
        b.I32(1);  // MX number
        b.I32(2);  // mode
    }
    for (int i = 0; i < 4; ++i) b.I32(43 + i);
    BlockHead(b, f, 54, 12, 500, 0, Gate(f, 11), "");
    if (!legacy) {
        if (f.LongRamp()) b.I32(2); // mode
        b.F32(0.75f);               // gain
        b.I32(1);                   // AR number
        b.I32(51);                  // current
        b.I32(52);                  // level 1
        b.I32(53);                  // level 2
        b.I32(54);                  // maximum level
        b.I32(55);                  // offset
        b.I32(56);                  // choice
        b.I32(57);                  // rate
        b.I32(58);                  // start level
    } else {
        b.I32(52);    // level 1
        b.I32(53);    // level 2
        b.I32(54);    // maximum level
        b.I32(58);    // start level
        b.I32(57);    // rate
        b.F32(0.75f); // gain
        b.I32(55);    // offset
    }
    if (!legacy) {
        BlockHead(b, f, 57, 2, 500, 200, Gate(f, 12), "");
        b.I32(1); // MU number
        b.I32(2); // mode
        b.I32(3); // slave id
        b.I32(4); // address register
        b.I32(5); // address
        b.I32(6); // data register
        BlockHead(b, f, 58, 5, 500, 300, Gate(f, 13), "");
        b.I32(0xA5);
    }
    BlockHead(b, f, 6, 1, 600, 0, "X01", "");
    BlockHead(b, f, 7, 2, 600, 100, "Y01", "");
    BlockHead(b, f, 8, 2, 600, 200, "M01", "");
    BlockHead(b, f, 9, 2, 600, 300, "N01", "");
    BlockHead(b, f, 32, 1, 600, 400, "Z01", "");
    BlockHead(b, f, 14, 1, 600, 500, "High001", "");

    // Wires: I01 -> gate (source left of target), gate -> Q01 (source right of target).
    const std::string g1 = Gate(f, 1);
    b.I32(2);
    b.Text(g1);
    b.I32(3);
    b.Text("I01");
    b.I32(1);
    if (legacy) {
        b.Point(70, 30);
        b.Point(90, 15);
    } else {
        b.Point(60, 30);
        b.Point(80, 30);
        b.Point(80, 15);
        b.Point(100, 15);
    }
    b.Text("Q01");
    b.I32(4);
    b.Text(g1);
    b.I32(2);
    if (legacy) {
        b.Point(170, 60);
        b.Point(40, 110);
    } else {
        b.Point(160, 30);
        b.Point(170, 30);
        b.Point(170, 130);
        b.Point(50, 130);
    }

    // Pins.
    struct P {
        int dir;
        std::string owner, number, source;
        int connected, id, x, y, fanout, sourcePin;
    };
    const P pins[] = {
        {1, "I01", "0", "", 0, 1, 60, 30, 1, 0},
        {1, g1, "0", "", 0, 2, 160, 30, 1, 0},
        {0, g1, "1", "I01", 1, 3, 100, 15, 0, 1},
        {0, "Q01", "1", g1, 1, 4, 50, 130, 0, 2},
        {1, "Q01", "0", "", 0, 5, 110, 130, 0, 0},
    };
    b.I32(5);
    for (const P& p : pins) {
        b.I32(p.dir);
        b.Text(p.owner);
        b.Text(p.number);
        b.Text(p.source);
        b.I32(p.connected);
        b.I32(p.id);
        b.Point(p.x, p.y);
        b.I32(p.fanout);
        b.I32(p.sourcePin);
        if (f.oldVariant) b.I32(99);
    }

    if (f.Titles()) {
        b.I32(1); // system setting 1
        b.Fixed1000("Title");
        b.Fixed1000("Company");
        b.Fixed1000("Programmer");
        b.Fixed1000("");
        b.Fixed1000("V1");
        b.Fixed1000("2026-12-12");
        b.I32(6); // system setting 6
        for (int ch = 4; ch < 8; ++ch) {
            b.I32(11 + ch);
            b.I32(20 + ch);
            b.I32(ch % 2);
        }
    }
    Marks m;
    if (!legacy) {
        b.I32(1); // one entry record: values 3, 7, 8, 1, 4, 2, 5, 6, texts 3, 1, 2
        b.I32(103);
        b.I32(107);
        b.I32(108);
        b.I32(101);
        b.I32(104);
        b.I32(102);
        b.I32(105);
        b.I32(106);
        b.Text("t3");
        b.Text("t1");
        b.Text("t2");
        b.I32(sample::kPagesAcross);
        m.afterPagesAcross = b.Size();
        if (f.Options()) {
            for (int i = 0; i < 40; ++i) b.I32(i * 3);
            m.afterOptions = b.Size();
            b.I32(2); // LCD language
            b.I32(1); // character map version
            m.afterLcd = b.Size();
            b.I32(160);
            b.I32(170);
            b.I32(210);
            m.afterModule = b.Size();
            b.I32(f.family);
            m.afterFamily = b.Size();
            b.I32(2); // daylight-saving mode 2
            for (int i = 0; i < 5; ++i) b.I32(51 + i);
            m.afterDaylight = b.Size();
            b.I32(8); // system setting 8
        }
    }
    m.end = b.Size();
    if (marks) *marks = m;
    return b.s;
}

} // namespace vfb
