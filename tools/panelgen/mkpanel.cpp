// mkpanel: draws the pictures of the relay's front panel as XPM files.
//
//   mkpanel <unifont.hex> <output folder>
//
// Writes into the folder the LCD's 8 x 18 glyphs (letters from GNU Unifont,
// the relay's marks drawn here), the relay pictures of every model family in
// their plain and live forms, the separate key panel, the lamps, the
// expansion units, the pressed keys and analog buttons, the two panel
// cursors, and panel.vrc, which names each picture by its resource id in
// the diagram editor's library. ladpanel.vrc names the same pictures by the
// ladder editor's ids (its own glyph codes, module, key and lamp ids), so
// both libraries show one set of pictures.
//
// The geometry follows the panel's layout code: the LCD window, the keys and
// the lamp and analog-display places sit where fbd/panel puts its cells,
// regions and lamps on each picture.

#include "shell/panel/panelgeometry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ------------------------------------------------------------------ font

std::map<unsigned, std::vector<unsigned char>> g_font; // code point: 16 rows, 1 or 2 bytes each

bool ReadUnifont(const char* path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        unsigned cp = unsigned(std::strtoul(line.substr(0, colon).c_str(), nullptr, 16));
        if (cp > 0x2FFF)
            continue;
        std::string hex = line.substr(colon + 1);
        std::vector<unsigned char> bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back((unsigned char)std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16));
        if (bytes.size() == 16 || bytes.size() == 32)
            g_font[cp] = bytes;
    }
    return !g_font.empty();
}

// Pixel (x, y) of a code point's glyph, squeezed to 8 columns when it is 16 wide.
bool FontPixel(unsigned cp, int x, int y)
{
    auto it = g_font.find(cp);
    if (it == g_font.end() || y < 0 || y >= 16 || x < 0 || x >= 8)
        return false;
    const auto& b = it->second;
    if (b.size() == 16)
        return (b[std::size_t(y)] >> (7 - x)) & 1;
    // A wide glyph: each output column takes two source columns.
    const unsigned row = unsigned(b[std::size_t(2 * y)]) << 8 | b[std::size_t(2 * y + 1)];
    return ((row >> (15 - 2 * x)) & 3) != 0;
}

// ------------------------------------------------------------------ pictures

struct Picture {
    int w, h;
    std::vector<char> px;
    Picture(int width, int height, char fill = 'w') : w(width), h(height), px(std::size_t(width * height), fill) {}
    void Set(int x, int y, char c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[std::size_t(y * w + x)] = c;
    }
    char Get(int x, int y) const { return px[std::size_t(y * w + x)]; }
    void Fill(int x0, int y0, int x1, int y1, char c) // x1, y1 exclusive
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                Set(x, y, c);
    }
    void Frame(int x0, int y0, int x1, int y1, char c)
    {
        Fill(x0, y0, x1, y0 + 1, c);
        Fill(x0, y1 - 1, x1, y1, c);
        Fill(x0, y0, x0 + 1, y1, c);
        Fill(x1 - 1, y0, x1, y1, c);
    }
    // A raised box: light top and left edges, dark bottom and right edges.
    void Bevel(int x0, int y0, int x1, int y1, char face, char light, char dark)
    {
        Fill(x0, y0, x1, y1, face);
        Fill(x0, y0, x1, y0 + 1, light);
        Fill(x0, y0, x0 + 1, y1, light);
        Fill(x0, y1 - 1, x1, y1, dark);
        Fill(x1 - 1, y0, x1, y1, dark);
    }
    void Disc(int cx, int cy, int r, char c)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r + r / 2)
                    Set(cx + x, cy + y, c);
    }
    void Polygon(const std::vector<std::pair<int, int>>& pts, char c)
    {
        int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
        for (auto& p : pts) {
            x0 = std::min(x0, p.first), x1 = std::max(x1, p.first);
            y0 = std::min(y0, p.second), y1 = std::max(y1, p.second);
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                // Even-odd test at the pixel's centre.
                bool in = false;
                const double px_ = x + 0.5, py = y + 0.5;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const double xi = pts[i].first, yi = pts[i].second, xj = pts[j].first, yj = pts[j].second;
                    if ((yi > py) != (yj > py) && px_ < (xj - xi) * (py - yi) / (yj - yi) + xi)
                        in = !in;
                }
                if (in)
                    Set(x, y, c);
            }
    }
    // Unifont text, 8 pixels a character, top-left at (x, y).
    void Text(int x, int y, const std::u32string& s, char c)
    {
        for (std::size_t i = 0; i < s.size(); ++i)
            for (int gy = 0; gy < 16; ++gy)
                for (int gx = 0; gx < 8; ++gx)
                    if (FontPixel(unsigned(s[i]), gx, gy))
                        Set(x + 8 * int(i) + gx, y + gy, c);
    }
    void TextCentred(int cx, int y, const std::u32string& s, char c) { Text(cx - 4 * int(s.size()), y, s, c); }
    Picture Crop(int x, int y, int cw, int ch) const
    {
        Picture out(cw, ch);
        for (int j = 0; j < ch; ++j)
            for (int i = 0; i < cw; ++i)
                out.Set(i, j, (x + i >= 0 && y + j >= 0 && x + i < w && y + j < h) ? Get(x + i, y + j) : 'w');
        return out;
    }
    void Paste(const Picture& p, int x, int y)
    {
        for (int j = 0; j < p.h; ++j)
            for (int i = 0; i < p.w; ++i)
                Set(x + i, y + j, p.Get(i, j));
    }
};

// The colours of every picture, by the character that stands for them.
const std::map<char, const char*> kColours = {
    {'w', "#FFFFFF"}, {'k', "#000000"}, {'h', "#D9DCD3"}, {'H', "#F2F3EE"}, {'d', "#8C9088"},
    {'D', "#50534E"}, {'l', "#C9E3B8"}, {'L', "#2D3A28"}, {'g', "#3DDC4A"}, {'G', "#1B6B22"},
    {'r', "#FF5A3C"}, {'R', "#6E241A"}, {'s', "#34373A"}, {'S', "#1C1E20"}, {'e', "#6C7076"},
    {'b', "#2F6FB0"}, {'y', "#E8D36A"}, {'o', "#4A4D52"}, {' ', "None"},
};

std::string g_outDir;
std::ostringstream g_vrc;
std::set<std::string> g_written;
// The file of every bitmap and cursor panel.vrc names, by its id there.
std::map<int, std::string> g_bitmapFiles, g_cursorFiles;
std::map<int, std::pair<int, int>> g_cursorHotSpots;

void WriteXpm(const std::string& file, const Picture& p)
{
    if (g_written.count(file))
        return;
    g_written.insert(file);
    std::set<char> used(p.px.begin(), p.px.end());
    std::ostringstream o;
    std::string name = file.substr(0, file.find('.'));
    o << "/* XPM */\nstatic const char *p_" << name << "[] = {\n";
    o << "\"" << p.w << " " << p.h << " " << used.size() << " 1\",\n";
    for (char c : used)
        o << "\"" << c << " c " << kColours.at(c) << "\",\n";
    for (int y = 0; y < p.h; ++y)
        o << "\"" << std::string(&p.px[std::size_t(y * p.w)], std::size_t(p.w)) << (y + 1 < p.h ? "\",\n" : "\"\n");
    o << "};\n";
    std::ofstream out(g_outDir + "/" + file, std::ios::binary);
    out << o.str();
}

void Bitmap(int id, const std::string& file, const Picture& p)
{
    WriteXpm(file, p);
    g_vrc << "BITMAP " << id << " \"" << file << "\"\n";
    g_bitmapFiles[id] = file;
}

// ------------------------------------------------------------------ LCD glyphs

// A glyph from the font: the 16 rows sit one pixel below the cell's top.
Picture FontGlyph(unsigned cp)
{
    Picture p(8, 18);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            if (FontPixel(cp, x, y))
                p.Set(x, y + 1, 'k');
    return p;
}

// A glyph drawn here: 18 rows of 8, '#' a dark pixel.
Picture DrawnGlyph(const std::vector<const char*>& rows)
{
    Picture p(8, 18);
    for (int y = 0; y < 18 && y < int(rows.size()); ++y)
        for (int x = 0; x < 8 && rows[std::size_t(y)][x]; ++x)
            if (rows[std::size_t(y)][x] == '#')
                p.Set(x, y, 'k');
    return p;
}

Picture Inverse(Picture p)
{
    for (char& c : p.px)
        c = c == 'k' ? 'w' : 'k';
    return p;
}

void Glyph(int id, const Picture& p)
{
    Bitmap(id, "g" + std::to_string(id) + ".xpm", p);
}

void Glyphs(int firstId, const std::u32string& chars)
{
    for (std::size_t i = 0; i < chars.size(); ++i)
        Glyph(firstId + int(i), FontGlyph(unsigned(chars[i])));
}

void MakeGlyphs()
{
    // Relay bytes 16 to 31: arrows and small signs.
    Glyphs(263, U"←→↑↓±°µ§¶«»¼½¾²³");
    // Printable ASCII 32 to 122 (the blank is 279).
    for (unsigned c = 32; c <= 122; ++c)
        Glyph(int(c) + 247, FontGlyph(c));
    // Bytes 128 to 159: accented letters and currency signs.
    Glyphs(375, U"ÇüéâäàåçêëèïîìÄÅÉÑÆôöòûùÿÖÜ¢£¥ñƒ");
    // Bytes 161 to 216 of the first set: Polish letters, then other European ones.
    Glyphs(414, U"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"
                U"áíóúñªº¿¡ßØøÃãÕõÊËÌÍÎÏÒÔÙÚÛÝýŸŒœŠšŽžČč");
    Glyph(470, FontGlyph(U'Á'));
    Glyph(471, FontGlyph(U'À'));
    Glyph(473, FontGlyph(U'Â'));
    Glyph(475, FontGlyph(U'È'));
    Glyph(483, FontGlyph(U'Ó'));
    Glyph(480, FontGlyph(U'↔')); // range mark
    Glyph(482, FontGlyph(U'✓')); // set mark
    // Bytes 217 to 228: arrows, comparisons, the limit marks and the key mark.
    Glyphs(487, U"←→↑↓≤≥≠±÷▲▼");
    Glyph(498, DrawnGlyph({"        ", "        ", "        ", "  ###   ", " #   #  ", " #   #  ", " #   #  ", "  ###   ",
                           "   #    ", "   #    ", "   ###  ", "   #    ", "   ##   ", "   #    ", "        ", "        ",
                           "        ", "        "})); // password key
    // Bytes 232 to 238, then the cursor block.
    Glyphs(499, U"äöüßÇéè");
    Glyph(506, Inverse(Picture(8, 18)));
    // Bytes 123 to 127: direction marks and signs.
    Glyphs(507, U"←|→~⌂");
    Glyphs(800, U"°¹²³µ");
    Glyph(860, FontGlyph(U'×'));
    // Lit digits and letters A to F of the status screen: light on dark.
    for (int d = 0; d < 10; ++d)
        Glyph(914 + d, Inverse(FontGlyph(unsigned('0' + d))));
    for (int l = 0; l < 6; ++l)
        Glyph(924 + l, Inverse(FontGlyph(unsigned('A' + l))));
    Glyph(931, DrawnGlyph({"", "", "", "", "", "", "", "", "        ", " ###### ", "        "})); // sign
    // The second alphabets: Central European letters, Cyrillic, and Turkish
    // with other Western letters.
    Glyphs(1413, U"ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽŐŰÄ");
    Glyphs(1431, U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯЄІЇЎҐ");
    Glyphs(1469, U"ÂÄÅÇÉÊËĞÎÏÍİÌÑÓÔÖÒÕØŒŠŞÛÙÜÚŸçğıöşüâîûß");
    Glyph(3019, DrawnGlyph({"        ", "        ", "        ", "        ", "######  ", "#    #  ", "# ## #  ", "# ## #  ",
                            "#    #  ", "# ## #  ", "# ## #  ", "#    #  ", "######  ", "        ", "        ", "        ",
                            "        ", "        "})); // one expansion unit
    Glyph(3020, FontGlyph(U'°'));
    // The underline under the digit being edited.
    Picture bar(8, 2, 'k');
    Bitmap(514, "underline.xpm", bar);
}

// ------------------------------------------------------------------ keys

// The key pad of a variant at offset (ox, oy): a dark pad, the keys in it,
// `pressed` drawn pushed in. Every variant draws the keys of the plain module
// moved to its own pressed-picture places, so one set of pressed pictures
// fits them all; the variants' key regions lie within a pixel or two of them.
void DrawKeypad(Picture& p, int variant, int ox, int oy, int pressed)
{
    ox += kPanelKeyImagePos[variant][0][0] - kPanelKeyImagePos[PANEL_VARIANT_MODULE][0][0];
    oy += kPanelKeyImagePos[variant][0][1] - kPanelKeyImagePos[PANEL_VARIANT_MODULE][0][1];
    variant = PANEL_VARIANT_MODULE;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = 0, y1 = 0;
    for (const PanelKeyShape& k : kPanelKeyShapes[variant])
        for (int i = 0; i < k.count; ++i) {
            x0 = std::min(x0, k.points[i][0]), x1 = std::max(x1, k.points[i][0]);
            y0 = std::min(y0, k.points[i][1]), y1 = std::max(y1, k.points[i][1]);
        }
    p.Fill(ox + x0 - 4, oy + y0 - 4, ox + x1 + 5, oy + y1 + 5, 'o');
    p.Frame(ox + x0 - 5, oy + y0 - 5, ox + x1 + 6, oy + y1 + 6, 'S');
    for (int key = 0; key < 8; ++key) {
        const PanelKeyShape& k = kPanelKeyShapes[variant][key];
        std::vector<std::pair<int, int>> pts;
        int cx = 0, cy = 0;
        for (int i = 0; i < k.count; ++i) {
            pts.emplace_back(ox + k.points[i][0], oy + k.points[i][1]);
            cx += k.points[i][0], cy += k.points[i][1];
        }
        cx = ox + cx / k.count, cy = oy + cy / k.count;
        const bool down = key == pressed;
        // A light rim, then the key's face one pixel in.
        p.Polygon(pts, down ? 'k' : 'e');
        std::vector<std::pair<int, int>> inner;
        for (auto& q : pts)
            inner.emplace_back(q.first + (q.first < cx ? 1 : q.first > cx ? -1 : 0),
                               q.second + (q.second < cy ? 1 : q.second > cy ? -1 : 0));
        p.Polygon(inner, down ? 'S' : 's');
        const char mark = down ? 'y' : 'w';
        // The keys' marks: the corner keys name their job, the arrows point.
        switch (key) {
        case 0: p.Disc(cx - 2, cy - 2, 1, mark); break;
        case 1: p.Text(cx - 6, cy - 9, U"E", mark); break;
        case 2: p.Text(cx - 5, cy - 6, U"<", mark); break;
        case 3: p.Text(cx - 3, cy - 6, U"\u21b5", mark); break;
        case 4: p.Polygon({{cx - 4, cy + 2}, {cx + 5, cy + 2}, {cx, cy - 4}}, mark); break;
        case 5: p.Polygon({{cx - 4, cy - 2}, {cx + 5, cy - 2}, {cx, cy + 4}}, mark); break;
        case 6: p.Polygon({{cx + 2, cy - 4}, {cx + 2, cy + 5}, {cx - 4, cy}}, mark); break;
        case 7: p.Polygon({{cx - 2, cy - 4}, {cx - 2, cy + 5}, {cx + 4, cy}}, mark); break;
        }
    }
}

// The LCD window: a dark bezel round the 16 x 4 cells at (x, y).
void DrawLcdWindow(Picture& p, int x, int y)
{
    p.Fill(x - 6, y - 6, x + 134, y + 90, 'D');
    p.Fill(x - 2, y - 2, x + 131, y + 86, 'w');
}

// ------------------------------------------------------------------ relay pictures

struct Model {
    bool wide, keyPanel, analog, eightInputs, lastTwoHigh;
};

// Screw terminals: a row of n with labels, centred on the given x places.
void Terminals(Picture& p, const std::vector<int>& xs, int y, const std::vector<std::u32string>& labels, bool labelsBelow)
{
    for (std::size_t i = 0; i < xs.size(); ++i) {
        p.Fill(xs[i] - 7, y, xs[i] + 8, y + 15, 'd');
        p.Disc(xs[i], y + 7, 5, 'H');
        p.Fill(xs[i] - 4, y + 7, xs[i] + 5, y + 8, 'D');
        if (i < labels.size())
            p.TextCentred(xs[i], labelsBelow ? y + 16 : y - 16, labels[i], 'k');
    }
}

std::u32string Label(char32_t letter, int n)
{
    const char32_t hex[] = U"0123456789ABC";
    return std::u32string(1, letter) + hex[n];
}

Picture ModulePicture(const Model& m, bool live)
{
    const int W = live ? (m.wide ? 590 : 398) : (m.wide ? 449 : 263);
    const int H = live && m.wide ? 400 : 377;
    const int face = live && m.wide ? 9 : live ? 9 : 0; // the live pictures' face sits 9 lower
    // The module's own width: the live pictures add the simulation strip.
    const int body = m.wide ? 449 : 263;
    Picture p(W, H);
    // Housing with its terminal blocks above and below.
    p.Bevel(0, 0, body, H, 'h', 'H', 'd');
    const int top = live ? 60 : 52; // the live strip holds labels below the lamps
    p.Fill(4, 4, body - 4, top, 'H');
    const int bottom = live ? 330 : H - 56; // the live strip holds labels above the lamps
    p.Fill(4, bottom, body - 4, H - 4, 'H');
    p.Frame(4, 4, body - 4, top, 'd');
    p.Frame(4, bottom, body - 4, H - 4, 'd');

    // Inputs along the top: the live picture leaves room for the lamps.
    const int inputs = m.wide ? (m.analog ? 8 : 12) : (m.analog ? 6 : (m.eightInputs ? 8 : 6));
    std::vector<int> ix;
    std::vector<std::u32string> il;
    for (int i = 0; i < inputs; ++i) {
        int right;
        if (m.wide)
            right = 120 + 90 * (i / 4) + 18 * (i % 4);
        else
            right = (m.analog || m.eightInputs ? 101 : 137) + 18 * i;
        ix.push_back(right - 7);
        int n = i + 1;
        if (m.lastTwoHigh && i >= 6)
            n = i + 3;
        il.push_back(Label(U'I', n));
    }
    std::vector<int> power = {22, 44};
    Terminals(p, power, 8, {U"L", U"N"}, true);
    if (!live)
        Terminals(p, ix, 8, il, true);
    else
        for (std::size_t i = 0; i < ix.size(); ++i)
            p.TextCentred(ix[i], 42, il[i], 'k');
    // Outputs along the bottom.
    const int outputs = m.wide ? 8 : 4;
    std::vector<int> ox;
    std::vector<std::u32string> ol;
    for (int i = 0; i < outputs; ++i) {
        ox.push_back((m.wide ? 51 : 68) + 54 * i - 10);
        ol.push_back(Label(U'Q', i + 1));
    }
    if (!live) {
        Terminals(p, ox, H - 24, ol, false);
    } else {
        for (std::size_t i = 0; i < ox.size(); ++i)
            p.TextCentred(ox[i], 334, ol[i], 'k');
    }

    // The face: brand, LCD and keys, unless they are on the key panel.
    p.Text(17, 70 + face, U"VLM", 'b');
    p.Text(17 + 32, 70 + face, m.wide ? U"logic relay 24" : U"logic relay", 'D');
    if (!m.keyPanel) {
        DrawLcdWindow(p, 17, 147 + face);
        DrawKeypad(p, live ? 1 : 0, 0, 0, -1);
    } else {
        // The key panel's plug and its lamp's place.
        p.Fill(170, 145 + face, 200, 176 + face, 'd');
        p.Text(206, 152 + face, U"KEY", 'D');
    }
    if (m.analog) {
        // The analog inputs' terminals share the top row.
        const int n = m.wide ? 4 : 2;
        for (int c = 0; c < n; ++c)
            p.TextCentred(m.wide ? 330 + 26 * c : 215 + 22 * c, live ? 63 : 32, Label(U'A', c + 1), 'b');
    }

    if (live && m.analog) {
        // The simulation strip: per analog channel a value display and the
        // step, minus and plus buttons.
        const int n = m.wide ? 4 : 2;
        p.Bevel(body + 4, 4, W - 2, H - 4, 'H', 'w', 'd');
        for (int c = 0; c < n; ++c) {
            const int dx = m.wide ? 496 : 310, dy = m.wide ? kPanelWideDigitY[c] : kPanelNarrowDigitY[c];
            const int bx = m.wide ? 480 : 296, by = m.wide ? kPanelWideButtonY[c] : kPanelNarrowButtonY[c];
            p.TextCentred(dx + 20, dy - 26, Label(U'A', c + 1) + U" (V)", 'D');
            p.Fill(dx - 4, dy - 4, dx + 44, dy + 18, 'D');
            p.Fill(dx - 2, dy - 2, dx + 42, dy + 16, 'w');
            for (int b = 0; b < 3; ++b) {
                const int x = bx + 27 * b;
                p.Bevel(x, by, x + 23, by + 15, 'h', 'w', 'D');
                p.TextCentred(x + 12, by - 1, b == 0 ? U"\u2192" : b == 1 ? U"-" : U"+", 'k');
            }
        }
    } else if (live) {
        p.Bevel(body + 4, 4, W - 2, H - 4, 'H', 'w', 'd');
    }
    return p;
}

Picture KeyPanelPicture()
{
    // 258 x 155; the keys of the plain variant sit 136 right and 86 up of
    // their place on the module picture.
    Picture p(258, 155);
    p.Bevel(0, 0, 258, 155, 'h', 'H', 'd');
    p.Text(17, 12, U"VLM", 'b');
    p.Text(49, 12, U"key panel", 'D');
    DrawLcdWindow(p, 17, 43);
    DrawKeypad(p, 2, 136, -86, -1);
    return p;
}

Picture Lamp(int w, int h, bool on, char onColour, char onDark)
{
    Picture p(w, h, 'h');
    p.Fill(1, 1, w - 1, h - 1, 'D');
    p.Fill(3, 3, w - 3, h - 3, on ? onColour : 'o');
    if (on)
        p.Frame(3, 3, w - 3, h - 3, onDark);
    p.Fill(4, 4, std::min(7, w - 4), std::min(7, h - 4), on ? 'w' : 'e');
    return p;
}

Picture ExpansionInputs(int units)
{
    static const int kWidth[3] = {70, 158, 246};
    Picture p(kWidth[units - 1], 55, 'w');
    for (int u = 0; u < units; ++u) {
        const int x0 = 88 * u;
        p.Bevel(x0, 0, x0 + 70, 55, 'h', 'H', 'd');
        for (int i = 0; i < 4; ++i)
            p.TextCentred(x0 + (u == 0 ? 8 : 1) + 18 * i + 3, 39, std::u32string(1, char32_t(U'1' + i)), 'k');
    }
    return p;
}

Picture ExpansionOutputs(int unit)
{
    Picture p(91, 43);
    p.Bevel(0, 0, 91, 43, 'h', 'H', 'd');
    static const char32_t* const kNames[3] = {U"Y1-Y4", U"Y5-Y8", U"Y9-YC"};
    p.Text(4, 1, kNames[unit], 'D');
    return p;
}

Picture AnalogButtonPressed(int b)
{
    Picture p(23, 15);
    p.Bevel(0, 0, 23, 15, 'd', 'D', 'w');
    p.TextCentred(12, 0, b == 0 ? U"\u2192" : b == 1 ? U"-" : U"+", 'y');
    return p;
}

// A cursor: 32 x 32, ' ' transparent; rows of '#' black and '.' white.
void Cursor(int id, const std::string& file, const std::vector<const char*>& rows, int hx, int hy)
{
    Picture p(32, 32, ' ');
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; rows[std::size_t(y)][x]; ++x)
            p.Set(x, y, rows[std::size_t(y)][x] == '#' ? 'k' : rows[std::size_t(y)][x] == '.' ? 'w' : ' ');
    WriteXpm(file, p);
    g_vrc << "CURSOR " << id << " \"" << file << "\" " << hx << " " << hy << "\n";
    g_cursorFiles[id] = file;
    g_cursorHotSpots[id] = {hx, hy};
}

void MakePanelPictures()
{
    // Module pictures by model code: plain id, live id.
    for (const PanelModulePicture& e : kPanelModulePictures) {
        Model m{(e.code & 0x10) != 0, (e.code & 0x02) != 0, (e.code & 0x08) == 0,
                (e.code & 0x48) == 0x48 && !(e.code & 0x10), e.code == 72 || e.code == 74};
        std::string family = std::string(m.wide ? "wide" : "narrow") + (m.keyPanel ? "_kp" : "") +
                             (m.analog ? "_ai" : "") + (m.eightInputs ? "_8i" : "") + (m.lastTwoHigh ? "_i9" : "");
        Bitmap(int(e.plain), "module_" + family + ".xpm", ModulePicture(m, false));
        Bitmap(int(e.live), "module_" + family + "_live.xpm", ModulePicture(m, true));
    }
    Bitmap(653, "keypanel.xpm", KeyPanelPicture());
    Bitmap(677, "lamp_in_off.xpm", Lamp(16, 31, false, 'g', 'G'));
    Bitmap(678, "lamp_in_on.xpm", Lamp(16, 31, true, 'g', 'G'));
    Bitmap(679, "lamp_out_off.xpm", Lamp(19, 19, false, 'r', 'R'));
    Bitmap(680, "lamp_out_on.xpm", Lamp(19, 19, true, 'r', 'R'));
    Bitmap(681, "lamp_kp_off.xpm", Lamp(15, 15, false, 'g', 'G'));
    Bitmap(682, "lamp_kp_on.xpm", Lamp(15, 15, true, 'g', 'G'));
    for (int u = 1; u <= 3; ++u) {
        Bitmap(682 + u, "exp_inputs" + std::to_string(u) + ".xpm", ExpansionInputs(u));
        Bitmap(685 + u, "exp_outputs" + std::to_string(u) + ".xpm", ExpansionOutputs(u - 1));
    }
    // Pressed keys: the plain module's key pad with the key pushed in, cut
    // out at the key's pressed-picture place.
    for (int k = 0; k < 8; ++k) {
        Picture pad(263, 377, 'h');
        DrawKeypad(pad, 0, 0, 0, k);
        Bitmap(int(kPanelPressedKeyIds[k]), "key" + std::to_string(k) + "_pressed.xpm",
               pad.Crop(kPanelKeyImagePos[PANEL_VARIANT_MODULE][k][0], kPanelKeyImagePos[PANEL_VARIANT_MODULE][k][1],
                        kPanelPressedKeySize[k][0], kPanelPressedKeySize[k][1]));
    }
    Bitmap(656, "analog_step_pressed.xpm", AnalogButtonPressed(0));
    Bitmap(660, "analog_minus_pressed.xpm", AnalogButtonPressed(1));
    Bitmap(658, "analog_plus_pressed.xpm", AnalogButtonPressed(2));

    // The pointing hand over keys and lamps (the hold cursor is the shell's).
    Cursor(567, "cursor_hand.xpm",
           {"     ##", "    #..#", "    #..#", "    #..#", "    #..###", "    #..#..###", "    #..#..#..##",
            " ## #..#..#..#.#", "#..##........#.#", "#...#..........#", " #.............#", "  #............#",
            "  #...........#", "   #..........#", "   #.........#", "    #........#", "    ##########"},
           5, 0);
}

// ------------------------------------------------------------------ the ladder editor's ids

// A run of `count` ladder ids from `ladder` onto the pictures of the
// diagram editor's ids from `diagram`.
struct IdRun {
    int ladder, diagram, count;
};

// The ladder editor's glyph codes and panel pictures that differ from the
// diagram editor's ids. Every LCD glyph below 600 and the marks 800 to 804
// keep their id in both libraries.
const IdRun kLadderIdRuns[] = {
    {240, 914, 10},   // lit digits 0 to 9 (the code 55 below the plain one)
    {257, 924, 6},    // lit letters A to F
    {523, 931, 1},    // the sign cell's minus
    {646, 1413, 18},  // second alphabet: relay bytes 161 to 178
    {664, 1431, 38},  // relay bytes 179 to 216
    {702, 1469, 38},  // relay bytes 179 to 216, the alphabet variant
    {937, 860, 1},    // relay byte 241, and the status screen's Z mark
    {942, 292, 1},    // the horizontal link in its off form
    {969, 3019, 1},   // an expansion unit of the program
    {970, 3020, 1},   // degree sign
    {902, 653, 1},    // the separate display unit
    {913, 681, 2},    // its lamp, two phases
    {903, 656, 1},    // pressed analog buttons: step,
    {908, 660, 1},    // minus,
    {906, 658, 1},    // plus
    {909, 677, 4},    // input lamp off, on; output lamp off, on
    {915, 683, 6},    // expansion inputs of 1 to 3 units, outputs of units 1 to 3
    {921, 689, 1},    // pressed keys 0 to 7
    {924, 705, 1},
    {926, 707, 1},
    {928, 709, 1},
    {936, 719, 1},
    {930, 713, 1},
    {932, 715, 1},
    {934, 717, 1},
};

// The ladder editor's module pictures by model code: offline, live.
const PanelModulePicture kLadderModulePictures[] = {
    {0x00, 139, 841}, {0x02, 842, 843}, {0x03, 844, 845}, {0x04, 846, 847}, {0x06, 848, 849},
    {0x07, 850, 851}, {0x08, 853, 852}, {0x0A, 854, 855}, {0x0B, 856, 857}, {0x10, 858, 859},
    {0x12, 860, 861}, {0x13, 862, 863}, {0x14, 864, 865}, {0x16, 866, 867}, {0x17, 868, 869},
    {0x18, 870, 871}, {0x1A, 872, 873}, {0x1B, 874, 875}, {0x30, 876, 877}, {0x34, 878, 879},
    {0x40, 880, 881}, {0x42, 882, 883}, {0x43, 884, 885}, {0x48, 892, 893}, {0x4A, 894, 895},
    {0x50, 886, 887}, {0x52, 888, 889}, {0x53, 890, 891}, {0x58, 896, 897}, {0x5A, 898, 899},
    {0x70, 900, 901},
};

// A piece of the frame of a function element's picture: lines from the
// cell's middle (column 4, row 9) to the edges named.
Picture FramePiece(bool up, bool down, bool left, bool right)
{
    Picture p(8, 18);
    p.Fill(4, up ? 0 : 9, 5, down ? 18 : 10, 'k');
    p.Fill(left ? 0 : 4, 9, right ? 8 : 5, 10, 'k');
    return p;
}

// The frame pieces of the ladder's function-element pictures: corners,
// sides, and the sides with an input or output line.
struct FrameGlyph {
    int id;
    bool up, down, left, right;
};
const FrameGlyph kFrameGlyphs[] = {
    {477, false, true, false, true},  // top left corner
    {476, false, true, true, false},  // top right corner
    {472, true, false, false, true},  // bottom left corner
    {474, true, false, true, false},  // bottom right corner
    {371, true, true, false, false},  // side
    {407, true, true, true, false},   // left side, an input line
    {277, true, true, false, true},   // right side, an output line
    {372, true, false, true, true},   // bottom left corner, an input line
    {373, false, true, true, true},   // top left corner, an input line
};

// The program display's pieces of a vertical link in the link column: up,
// down or both, with the horizontal link through; off forms 772 to 774 and
// their on forms 943 to 945 (energised: drawn twice as thick).
struct LinkGlyph {
    int off, on;
    bool up, down;
};
const LinkGlyph kLinkGlyphs[] = {
    {772, 943, true, true},
    {773, 944, false, true},
    {774, 945, true, false},
};

Picture LinkPiece(bool up, bool down, bool thick)
{
    Picture p(8, 18);
    const int w = thick ? 2 : 1;
    p.Fill(4, up ? 0 : 9, 4 + w, down ? 18 : 9 + w, 'k');
    p.Fill(0, 9, 8, 9 + w, 'k');
    return p;
}

// The coil functions of the program display: normal (771), set (496, an
// arrow up) and reset (497, an arrow down).
const std::vector<const char*> kNormalCoilRows = {
    "", "", "", "", "  #  #  ", " #    # ", "#      #", "#      #", "#      #",
    "#      #", "#      #", "#      #", " #    # ", "  #  #  ",
};
const std::vector<const char*> kSetCoilRows = {
    "", "", "", "", "   #    ", "  ###   ", " # # #  ", "#  #  # ", "   #    ",
    "   #    ", "   #    ", "   #    ", "   #    ", "   #    ",
};
const std::vector<const char*> kResetCoilRows = {
    "", "", "", "", "   #    ", "   #    ", "   #    ", "   #    ", "   #    ",
    "   #    ", "#  #  # ", " # # #  ", "  ###   ", "   #    ",
};

// Writes ladpanel.vrc: every ladder id with the file of its picture; the
// pictures the ladder alone shows are drawn here.
bool WriteLadderScript()
{
    std::ostringstream o;
    o << "// The front panel's pictures under the ladder editor's ids, drawn by tools/panelgen/mkpanel.\n";
    std::map<int, std::string> ids;
    for (const auto& [id, file] : g_bitmapFiles)
        if (id < 600 || (id >= 800 && id <= 804))
            ids[id] = file;
    for (const IdRun& r : kLadderIdRuns)
        for (int i = 0; i < r.count; ++i) {
            auto it = g_bitmapFiles.find(r.diagram + i);
            if (it == g_bitmapFiles.end()) {
                std::fprintf(stderr, "mkpanel: no picture %d for ladder id %d\n", r.diagram + i, r.ladder + i);
                return false;
            }
            ids[r.ladder + i] = it->second;
        }
    for (const PanelModulePicture& m : kLadderModulePictures)
        for (const PanelModulePicture& d : kPanelModulePictures)
            if (d.code == m.code) {
                ids[int(m.plain)] = g_bitmapFiles.at(int(d.plain));
                ids[int(m.live)] = g_bitmapFiles.at(int(d.live));
            }
    // Expansion units the relay reports: the unit filled in.
    WriteXpm("lad_g968.xpm", DrawnGlyph({"        ", "        ", "        ", "        ", "######  ", "######  ",
                                         "######  ", "######  ", "######  ", "######  ", "######  ", "######  ",
                                         "######  ", "        ", "        ", "        ", "        ", "        "}));
    ids[968] = "lad_g968.xpm";
    for (const FrameGlyph& f : kFrameGlyphs) {
        const std::string file = "lad_g" + std::to_string(f.id) + ".xpm";
        WriteXpm(file, FramePiece(f.up, f.down, f.left, f.right));
        ids[f.id] = file;
    }
    for (const LinkGlyph& l : kLinkGlyphs)
        for (bool on : {false, true}) {
            const int id = on ? l.on : l.off;
            const std::string file = "lad_g" + std::to_string(id) + ".xpm";
            WriteXpm(file, LinkPiece(l.up, l.down, on));
            ids[id] = file;
        }
    const std::pair<int, const std::vector<const char*>*> coils[] = {
        {771, &kNormalCoilRows}, {496, &kSetCoilRows}, {497, &kResetCoilRows}};
    for (const auto& [id, rows] : coils) {
        const std::string file = "lad_g" + std::to_string(id) + ".xpm";
        WriteXpm(file, DrawnGlyph(*rows));
        ids[id] = file;
    }
    for (const auto& [id, file] : ids)
        o << "BITMAP " << id << " \"" << file << "\"\n";
    // The pointing hand over keys, lamps and analog buttons.
    o << "CURSOR 221 \"" << g_cursorFiles.at(567) << "\" " << g_cursorHotSpots.at(567).first << " "
      << g_cursorHotSpots.at(567).second << "\n";
    std::ofstream vrc(g_outDir + "/ladpanel.vrc", std::ios::binary);
    vrc << o.str();
    return bool(vrc);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkpanel <unifont.hex> <output folder>\n");
        return 2;
    }
    if (!ReadUnifont(argv[1])) {
        std::fprintf(stderr, "mkpanel: cannot read %s\n", argv[1]);
        return 1;
    }
    g_outDir = argv[2];
    g_vrc << "// The front panel's pictures, drawn by tools/panelgen/mkpanel.\n";
    MakeGlyphs();
    MakePanelPictures();
    std::ofstream vrc(g_outDir + "/panel.vrc", std::ios::binary);
    vrc << g_vrc.str();
    if (!vrc)
        return 1;
    return WriteLadderScript() ? 0 : 1;
}
