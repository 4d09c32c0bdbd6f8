// A small builder of ladder program files for the tests, written from the
// byte layouts of the file (not from the writer under test): the current
// layout of versions 23 to 26 and the compact layout of version 22, each
// with one fixed sample program, and the offsets where the optional groups
// begin so that truncation tests know which lengths are whole files.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vor {

class Bytes {
public:
    void U8(int v) { s.push_back(char(v & 0xFF)); }
    void I32(int32_t v)
    {
        for (int i = 0; i < 4; ++i) U8(int((uint32_t(v) >> (8 * i)) & 0xFF));
    }
    void Raw(const std::string& t) { s += t; }
    void Fill(std::size_t n, int v) { s.append(n, char(v)); }
    // Counted text: length byte, then at most `limit` characters.
    void Counted(const std::string& t, int limit)
    {
        U8(int(t.size()));
        s += t.substr(0, std::min<std::size_t>(t.size(), std::size_t(limit)));
    }
    // The archive's length-prefixed string (short form).
    void Archive(const std::string& t)
    {
        U8(int(t.size()));
        s += t;
    }
    std::size_t Size() const { return s.size(); }
    std::string s;
};

// Where the optional groups start in a built file.
struct Marks {
    std::size_t notes = 0;     // start of the comment store block (current) or comment list (compact)
    std::size_t entries = 0;   // the entry records' count
    std::size_t optional = 0;  // first optional group (MU, or the compact S7 group)
    std::vector<std::size_t> groups; // start of every optional group, in order
    std::size_t end = 0;
};

struct Options {
    int version = 26;
    int rowLayout = 0;
    int smallProgram = 0;
    int modelByte = 0x8A;              // model code 10 (KAV list position 4)
    int passwordSet = 1;
    std::string password = "12A4";     // four characters, written with bit 7 set
    int flagRows[3] = {1, 5, -1};      // displayed rows flagged as comment rows (-1: none)
    bool allFlags = false;             // every one of the 800 rows flagged
    std::string rawRow0Line0;          // bytes in place of row 0's first comment line (empty: none)
    std::string rawTitle0;             // bytes in place of the first title text
    std::string fanText = "fan";       // the comment of T05
    // Program rows in place of the sample's grid (16 or, in the 6-element
    // layout, 24 characters each, from row 0), and the link grid's
    // positions that hold a vertical link (3).
    std::vector<std::string> rows;
    std::vector<int> links;
};

// The sample's pattern byte of record n, byte i, of table `id`.
inline int Pattern(int id, int n, int i)
{
    return i == 0 ? (n | 0x80) : ((id * 16 + n + i) & 0x7F);
}

inline void Record(Bytes& b, int id, int n, int bytes)
{
    for (int i = 0; i < bytes; ++i) b.U8(Pattern(id, n, i));
}

// Table ids of the sample's patterns.
enum { ID_T = 1, ID_C, ID_G, ID_R, ID_H, ID_L, ID_AN, ID_AS, ID_MD, ID_MX, ID_AR, ID_PI, ID_P, ID_DR, ID_AQ, ID_SH, ID_MU };

inline std::string Header(int version)
{
    char h[16];
    std::snprintf(h, sizeof h, "KAV LAD Ver:%02d", version);
    return std::string(h, 14);
}

inline void Identity(Bytes& b, const Options& o)
{
    b.U8(o.modelByte);
    b.U8(o.passwordSet);
    for (char c : o.password) b.U8(c | 0x80);
    b.U8(0x5A);  // the header's byte
    b.Raw("-01"); // the header's counter
}

// Title texts of the sample.
inline const char* Title(int i)
{
    static const char* const t[8] = {"Plant", "Line 2", "Pump house", "Rev 3", "2026", "Author", "Checked", "Notes"};
    return t[i];
}
constexpr int kTitleLimits[8] = {27, 21, 25, 11, 11, 51, 51, 51};

inline void RowComments(Bytes& b, const Options& o)
{
    for (int row = 0; row < 800; ++row)
        for (int line = 0; line < 4; ++line) {
            if (row == 0 && line == 0 && !o.rawRow0Line0.empty()) b.Raw(o.rawRow0Line0);
            else if (row == 0 && line == 1 && !o.rawRow0Line0.empty()) b.Counted("next", 52);
            else if (row == 1 && line == 0) b.Counted("first comment", 52);
            else if (row == 5 && line == 3) b.Counted("x", 52);
            else b.U8(0);
        }
}

inline void EntryRecord(Bytes& b)
{
    b.I32(1);
    for (int v : {3, 7, 8, 1, 4, 2, 5, 6}) b.I32(100 + v); // values 3, 7, 8, 1, 4, 2, 5, 6
    b.Archive("three");
    b.Archive("one");
    b.Archive("two");
}

// The sample's text grid of the current layout, row 0: contacts I01, i02, a
// horizontal link, the coil Q01 (plain); row 1 has a vertical link into its
// first cell; row 2 a set coil of M1F. Rows of 16 characters, or of 24 in
// the 6-element layout (its two more contact cells empty).
inline void CurrentGrid(Bytes& b, const Options& o)
{
    const int w = o.rowLayout == 1 ? 24 : 16;
    std::string text(4800, ' ');
    std::string link(4800, '\0');
    for (int r = 0; r < 4800 / w; ++r)
        for (int k = 3; k < w - 4; k += 4)
            text[std::size_t(r * w + k)] = '\0';
    if (o.rows.empty()) {
        text.replace(0, 12, std::string("I01-i02----\x00", 12));
        text.replace(std::size_t(w - 4), 4, "\x07Q01");
        link[std::size_t(w + 2)] = 3;
        text.replace(std::size_t(3 * w - 4), 4, "\xE2M1F");
    }
    for (std::size_t r = 0; r < o.rows.size(); ++r)
        text.replace(r * std::size_t(w), std::size_t(w), o.rows[r]);
    for (int at : o.links)
        link[std::size_t(at)] = 3;
    for (int i = 0; i < 4800; ++i) {
        b.U8(text[std::size_t(i)]);
        b.U8(link[std::size_t(i)]);
    }
}

inline void Flags(Bytes& b, const Options& o)
{
    std::string flags(800, '\0');
    for (int r : o.flagRows)
        if (r >= 0) flags[std::size_t(r)] = 1;
    if (o.allFlags) flags.assign(800, '\1');
    b.Raw(flags);
}

inline void ScreenLine(Bytes& b, const std::string& text, std::size_t width)
{
    std::string line = text.substr(0, width);
    line.resize(width, ' ');
    b.Raw(line);
}

// The current layout of a version 23 .. 26 file.
inline std::string BuildCurrent(const Options& o, Marks* marks = nullptr)
{
    Bytes b;
    b.Raw(Header(o.version));
    Identity(b, o);
    for (int s : {1, 2, 7, 4, 5, 6, 3}) b.U8(s); // S2 .. S1 in file order: S1..S7 = 3, 1, 6, 2, 5, 4, 7
    CurrentGrid(b, o);
    Flags(b, o);
    for (int n = 1; n <= 31; ++n) {
        Record(b, ID_T, n, 10);
        Record(b, ID_C, n, 10);
        b.U8(0x40 + n); // the counter's further byte
        if (n == 20 || n == 10) {
            // G10 and G20 stored without their first compared input.
            for (int i = 0; i < 10; ++i) b.U8(i == 0 ? (n | 0x80) : i == 4 ? 0xFF : i == 6 ? 0xA3 : 0x11);
        } else {
            Record(b, ID_G, n, 10);
        }
        Record(b, ID_R, n, 10);
        Record(b, ID_H, n, 10);
        Record(b, ID_L, n, 10);
        Record(b, ID_AN, n, 10);
    }
    for (int n = 1; n <= 31; ++n) Record(b, ID_AS, n, 20);
    for (int n = 1; n <= 31; ++n) Record(b, ID_MD, n, 20);
    for (int n = 1; n <= 15; ++n) Record(b, ID_MX, n, 20);
    for (int n = 1; n <= 15; ++n) Record(b, ID_AR, n, 30);
    for (int n = 1; n <= 15; ++n) Record(b, ID_PI, n, 30);
    Record(b, ID_P, 1, 56);
    if (o.version >= 24) Record(b, ID_P, 2, 56);
    for (int n = 1; n <= 240; ++n) Record(b, ID_DR, n, 10);
    for (int n = 1; n <= 4; ++n) Record(b, ID_AQ, n, 10);
    if (o.version >= 25) Record(b, ID_SH, 1, 10);
    for (int s = 1; s <= 31; ++s) {
        char name[17];
        std::snprintf(name, sizeof name, "SCREEN %02d", s);
        if (s == 3) ScreenLine(b, std::string("\xF2T01X9abcdefghi", 16), 16); // a timer field
        else ScreenLine(b, name, 16);
        for (int line = 1; line < 4; ++line) ScreenLine(b, "", 16);
    }
    if (marks) marks->notes = b.Size();
    // Comment store: a T table with numbers 4 and 0 (stored unsorted), an I table.
    b.I32(2);
    b.I32(2);
    b.I32(8);
    b.I32(4);
    b.I32(int32_t(o.fanText.size()));
    b.Raw(o.fanText);
    b.I32(0);
    b.I32(4);
    b.Raw("pump");
    b.I32(1);
    b.I32(1);
    b.I32(1);
    b.I32(5);
    b.Raw("start");
    RowComments(b, o);
    for (int i = 0; i < 8; ++i) {
        if (i == 0 && !o.rawTitle0.empty()) b.Raw(o.rawTitle0);
        else b.Counted(Title(i), kTitleLimits[i]);
    }
    for (int g = 0; g < 60; ++g)
        for (int i = 0; i < 32; ++i) b.U8(g + i);
    if (marks) marks->entries = b.Size();
    EntryRecord(b);
    if (o.version >= 26)
        for (int i = 0; i < 40; ++i) b.I32(i * 3);
    if (marks) marks->optional = b.Size();
    auto group = [&] {
        if (marks) marks->groups.push_back(b.Size());
    };
    group();
    for (int n = 1; n <= 15; ++n) Record(b, ID_MU, n, 10);
    group();
    b.I32(2);  // LCD language
    b.I32(3);  // second alphabet
    group();
    b.I32(7);  // station
    b.I32(11); // M6
    b.I32(12); // M1
    b.I32(13); // M2
    group();
    b.I32(o.smallProgram);
    group();
    b.I32(o.rowLayout);
    group();
    b.I32(2); // daylight saving: the second preset
    for (int v : {4, 5, 6, 7, 8}) b.I32(v);
    group();
    b.I32(9); // S8
    if (marks) marks->end = b.Size();
    return b.s;
}

// The compact layout (version 22 and earlier).
inline std::string BuildCompact(const Options& o, Marks* marks = nullptr)
{
    Bytes b;
    b.Raw(Header(o.version));
    Identity(b, o);
    b.U8(1); // S2
    b.U8(2); // S4
    std::string text(2401, ' ');
    std::string link(2401, '\0');
    for (int r = 0; r < 200; ++r)
        for (int k = 0; k < 4; ++k) text[std::size_t(r * 12 + 3 * k + 2)] = '\0';
    // Row 0: contact I1, negated i2, a horizontal link, plain coil Q1.
    text.replace(0, 12, std::string("I1-i2----\x07Q1", 12));
    // Row 1: a vertical link reaches the first cell; coil T3 set.
    link[12 + 2] = 3;
    text.replace(12 + 9, 3, std::string("\xE2T3", 3));
    for (int i = 0; i < 2401; ++i) {
        b.U8(text[std::size_t(i)]);
        b.U8(link[std::size_t(i)]);
    }
    Flags(b, o);
    for (int n = 1; n <= 15; ++n) {
        for (int id : {ID_T, ID_C, ID_G, ID_R, ID_H, ID_L, ID_AN}) {
            std::string rec;
            for (int i = 0; i < 10; ++i) rec.push_back(char(Pattern(id, n, i)));
            if (id == ID_T && n == 1) rec[5] = '3';
            if (id == ID_T && n == 2) rec[5] = 'o';
            if (id == ID_C && n == 1) { rec[1] = 0x10; rec[5] = '2'; rec[7] = 'A'; }
            if (id == ID_C && n == 2) { rec[1] = char(0x80); rec[5] = '2'; rec[7] = 'A'; }
            if (id == ID_G && n == 1) { rec[4] = '1'; rec[5] = 'Z'; rec[6] = 'A'; rec[7] = 'V'; }
            if (id == ID_G && n == 2) { rec[6] = 'T'; rec[7] = 'C'; }
            if (id == ID_G && n == 3) { rec[6] = 'Q'; }
            if (id == ID_L && n == 1) rec[3] = 'B';
            b.Raw(rec);
        }
    }
    std::string pwm;
    for (int i = 0; i < 56; ++i) pwm.push_back(char(Pattern(ID_P, 1, i)));
    pwm[1] = 0x01;
    pwm.replace(50, 6, "LxI5Mg");
    b.Raw(pwm);
    for (int s = 1; s <= 15; ++s) {
        std::string lines[4] = {"", "", "", ""};
        if (s == 1) {
            lines[0] = std::string("\xF0" "abcdefghij", 11);
            lines[1] = std::string("ab\xF2T3Qrest", 10);
            lines[2] = std::string("\xF2" "A2xyz", 6);
            lines[3] = std::string(12, '\0');
        } else if (s == 2) {
            lines[0] = std::string("\xF2M5uvw", 6);
            lines[1] = std::string("\xF2Q7uvw", 6);
        } else {
            char name[13];
            std::snprintf(name, sizeof name, "OLD %02d", s);
            lines[0] = name;
        }
        for (auto& l : lines) ScreenLine(b, l, 12);
    }
    if (marks) marks->notes = b.Size();
    // Comments: I 12, X 12, Q 8, Y 12, M, T, C, R, G, H 15 each, P 1, L 8.
    const struct { int count; } kinds[12] = {{12}, {12}, {8}, {12}, {15}, {15}, {15}, {15}, {15}, {15}, {1}, {8}};
    for (int k = 0; k < 12; ++k)
        for (int i = 0; i < kinds[k].count; ++i) {
            if (k == 0 && i == 0) b.Counted("start", 13);
            else if (k == 0 && i == 1) b.Counted("ABCDEFGHIJKLM", 13);
            else if (k == 1 && i == 0) b.Counted("NOPQRSTUVWXYZ", 13);
            else if (k == 5 && i == 2) b.Counted("timer3", 13);
            else if (k == 10) b.Counted("pwm", 13);
            else if (k == 11 && i == 7) b.Counted("link8", 13);
            else b.U8(0);
        }
    RowComments(b, o);
    for (int i = 0; i < 8; ++i) {
        if (i == 0 && !o.rawTitle0.empty()) b.Raw(o.rawTitle0);
        else b.Counted(Title(i), kTitleLimits[i]);
    }
    if (marks) marks->optional = b.Size();
    auto group = [&] {
        if (marks) marks->groups.push_back(b.Size());
    };
    group();
    b.U8(7); // S7
    b.U8(4); // S6
    b.U8(5); // S5
    group();
    b.U8(6); // S3
    b.U8(3); // S1
    b.U8(0);
    b.Counted("zz", 13); // Z2
    b.U8(0);
    b.U8(0);
    group();
    for (int g = 0; g < 40; ++g)
        for (int i = 0; i < 32; ++i) b.U8(g + i);
    group();
    if (marks) marks->entries = b.Size();
    EntryRecord(b);
    if (marks) marks->end = b.Size();
    return b.s;
}

} // namespace vor
