// timinggen: draws the timing pictures of the help pages as SVG files.
//
// Usage: timinggen SOURCE OUTDIR [PAGE...]
//
// The source is plain text, one picture after another:
//
//   picture timer-1 On-delay timer mode 1       (file name, then the title)
//   step 0.4 s                                   (time of one column and its unit)
//   signal EN I01      0011111111110000011100    (name, pin, one column per step)
//   signal Q T01       0000000111110000000000
//   mark 2 9 preset 2.8 s                        (a span from column 2 to 9, labelled)
//   example timer mode=0 base=1 preset=2.8       (the block the picture shows)
//   end
//
// A column is '0' (low), '1' (high) or '.' (same as before). A value (a
// count, an analog value) is drawn as a step line labelled where it changes:
//
//   value Count C01    0 0 1 1 2 2 3 3 3 0       (one number per column, drawn as
//                                                written: 2.00 shows as 2.00)
//
// A title too long for the picture's width is broken into lines. Every picture the
// help pages name must be in the source: the pages given are searched for
// "pictures/NAME.svg", and a picture they name that the source lacks, or a
// malformed picture, stops the build with a message naming the place.
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Signal {
    std::string name, pin, levels;
    std::vector<double> values; // a value signal: one number per column
    std::vector<std::string> labels; // each number as the source writes it ("2.00")
};
struct Mark {
    int from = 0, to = 0;
    std::string text;
};
struct Picture {
    std::string file, title, unit = "s";
    double step = 1.0;
    std::vector<Signal> signals;
    std::vector<Mark> marks;
    int line = 0;
};

std::string Escape(const std::string& s)
{
    std::string r;
    for (char c : s) {
        switch (c) {
        case '<': r += "&lt;"; break;
        case '>': r += "&gt;"; break;
        case '&': r += "&amp;"; break;
        case '"': r += "&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

std::string Rest(std::istringstream& in)
{
    std::string r;
    std::getline(in, r);
    size_t b = r.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : r.substr(b);
}

// The title's font: Liberation Sans Bold (the metric twin of Arial Bold) at
// 14 pixels, one line below the other, starting 8 pixels from the left.
constexpr int kTitleSize = 14, kTitleLeft = 8, kTitleFirstBase = 20, kTitleLineHeight = 18;
// The numbers of a value line: their size, and the room from one to the next.
constexpr int kValueSize = 10, kValueGap = 5;
// Its advance widths of the characters ' ' to '~', in thousandths of the size.
constexpr short kTitleWidths[] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, // ' ' to '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, // '0' to '?'
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778, // '@' to 'O'
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556, // 'P' to '_'
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611, // '`' to 'o'
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,      // 'p' to '~'
};
// A little more than the widths add up to, for a viewer that draws with
// another sans-serif font.
constexpr double kTitleSlack = 1.06;

// The width of a text in pixels at a font size, by the title font's widths
// (the digits, the point and the minus of the plain font are as wide).
double TextWidth(const std::string& text, int size)
{
    double thousandths = 0;
    for (unsigned char c : text)
        thousandths += c >= ' ' && c <= '~' ? kTitleWidths[c - ' '] : 1000;
    return thousandths * size / 1000 * kTitleSlack;
}

double TitleWidth(const std::string& text)
{
    return TextWidth(text, kTitleSize);
}

// The title broken at blanks into lines of at most `room` pixels; a word
// longer than that stands on a line of its own.
std::vector<std::string> TitleLines(const std::string& title, double room)
{
    std::vector<std::string> lines;
    std::istringstream words(title);
    std::string line;
    for (std::string word; words >> word;) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TitleWidth(longer) > room) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool Write(const Picture& p, const std::string& dir)
{
    const int left = 110, rowH = 46, sigH = 26;
    int cols = 0;
    for (const auto& s : p.signals)
        cols = std::max<int>(cols, std::max(s.levels.size(), s.values.size()));
    // A column is as wide as the widest number a value line writes in it,
    // so that the numbers of neighbouring columns stand apart.
    int labelW = 0;
    for (const auto& s : p.signals)
        for (const std::string& label : s.labels)
            labelW = std::max(labelW, int(TextWidth(label, kValueSize)) + kValueGap);
    const int colW = std::max({6, std::min(22, 880 / std::max(cols, 1)), std::min(labelW, 880 / std::max(cols, 1))});
    // The title takes as many lines as the picture's width needs; a picture
    // narrower than one of its words grows to hold it.
    int width = left + cols * colW + 20;
    const std::vector<std::string> title = TitleLines(p.title, width - 2 * kTitleLeft);
    for (const std::string& line : title)
        width = std::max(width, int(TitleWidth(line)) + 2 * kTitleLeft + 1);
    const int top = 34 + (int(title.size()) - 1) * kTitleLineHeight;
    const int height = top + int(p.signals.size()) * rowH + 44 + (p.marks.empty() ? 0 : 26);
    std::ofstream out(dir + "/" + p.file + ".svg");
    if (!out)
        return false;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"Liberation Sans, Arial, sans-serif\" font-size=\"12\">\n";
    out << "<title>" << Escape(p.title) << "</title>\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (std::size_t k = 0; k < title.size(); ++k)
        out << "<text x=\"" << kTitleLeft << "\" y=\"" << kTitleFirstBase + int(k) * kTitleLineHeight
            << "\" font-size=\"" << kTitleSize << "\" font-weight=\"bold\">" << Escape(title[k]) << "</text>\n";
    // Grid: one light line per step.
    int gridBottom = top + int(p.signals.size()) * rowH;
    for (int c = 0; c <= cols; ++c) {
        int x = left + c * colW;
        out << "<line x1=\"" << x << "\" y1=\"" << top << "\" x2=\"" << x << "\" y2=\"" << gridBottom
            << "\" stroke=\"#e3e7ec\"/>\n";
    }
    for (size_t i = 0; i < p.signals.size(); ++i) {
        const Signal& s = p.signals[i];
        int base = top + int(i) * rowH + 8 + sigH;
        out << "<text x=\"8\" y=\"" << base - 8 << "\" font-weight=\"bold\">" << Escape(s.name) << "</text>\n";
        if (!s.pin.empty() && s.pin != "-")
            out << "<text x=\"8\" y=\"" << base + 6 << "\" fill=\"#5a6470\">" << Escape(s.pin) << "</text>\n";
        std::string pts;
        if (!s.values.empty()) {
            double lo = 0, hi = 0;
            for (double v : s.values) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            double span = hi > lo ? hi - lo : 1;
            for (size_t c = 0; c < s.values.size(); ++c) {
                int x0 = left + int(c) * colW, x1 = x0 + colW;
                int y = base - int((s.values[c] - lo) / span * sigH + 0.5);
                pts += std::to_string(x0) + "," + std::to_string(y) + " " + std::to_string(x1) + "," + std::to_string(y) + " ";
                if (c == 0 || s.values[c] != s.values[c - 1])
                    out << "<text x=\"" << x0 + 2 << "\" y=\"" << y - 3 << "\" font-size=\"" << kValueSize
                        << "\" fill=\"#1f5fa8\">" << Escape(s.labels[c]) << "</text>\n";
            }
        } else {
            char prev = '0';
            for (size_t c = 0; c < s.levels.size(); ++c) {
                char v = s.levels[c] == '.' ? prev : s.levels[c];
                int x0 = left + int(c) * colW, x1 = x0 + colW;
                int y = base - (v == '1' ? sigH : 0);
                pts += std::to_string(x0) + "," + std::to_string(y) + " " + std::to_string(x1) + "," + std::to_string(y) + " ";
                prev = v;
            }
        }
        out << "<polyline points=\"" << pts << "\" fill=\"none\" stroke=\"" << (i + 1 == p.signals.size() ? "#c0392b" : "#1f5fa8")
            << "\" stroke-width=\"2\"/>\n";
    }
    // Time axis.
    out << "<line x1=\"" << left << "\" y1=\"" << gridBottom + 4 << "\" x2=\"" << left + cols * colW << "\" y2=\""
        << gridBottom + 4 << "\" stroke=\"#333\"/>\n";
    int every = cols > 60 ? 12 : cols > 30 ? 5 : 2;
    for (int c = 0; c <= cols; c += every) {
        int x = left + c * colW;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", double(float(c * p.step)));
        out << "<line x1=\"" << x << "\" y1=\"" << gridBottom + 1 << "\" x2=\"" << x << "\" y2=\"" << gridBottom + 8
            << "\" stroke=\"#333\"/>\n<text x=\"" << x << "\" y=\"" << gridBottom + 20 << "\" text-anchor=\"middle\" fill=\"#333\">"
            << buf << "</text>\n";
    }
    out << "<text x=\"" << left - 8 << "\" y=\"" << gridBottom + 20 << "\" text-anchor=\"end\" fill=\"#333\">time ("
        << Escape(p.unit) << ")</text>\n";
    int my = gridBottom + 42;
    for (const Mark& m : p.marks) {
        int x0 = left + m.from * colW, x1 = left + m.to * colW;
        out << "<line x1=\"" << x0 << "\" y1=\"" << my << "\" x2=\"" << x1 << "\" y2=\"" << my
            << "\" stroke=\"#2e7d32\" stroke-width=\"1.5\"/>\n";
        out << "<line x1=\"" << x0 << "\" y1=\"" << my - 5 << "\" x2=\"" << x0 << "\" y2=\"" << my + 5 << "\" stroke=\"#2e7d32\"/>\n";
        out << "<line x1=\"" << x1 << "\" y1=\"" << my - 5 << "\" x2=\"" << x1 << "\" y2=\"" << my + 5 << "\" stroke=\"#2e7d32\"/>\n";
        out << "<text x=\"" << (x0 + x1) / 2 << "\" y=\"" << my - 6 << "\" text-anchor=\"middle\" fill=\"#2e7d32\">"
            << Escape(m.text) << "</text>\n";
    }
    out << "</svg>\n";
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: timinggen SOURCE OUTDIR [PAGE...]\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::vector<Picture> pictures;
    Picture* cur = nullptr;
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        std::cerr << argv[1] << ":" << n << ": " << why << "\n";
        return 1;
    };
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "picture") {
            if (cur)
                return fail("picture inside picture " + cur->file);
            pictures.emplace_back();
            cur = &pictures.back();
            cur->line = n;
            ls >> cur->file;
            cur->title = Rest(ls);
            if (cur->file.empty() || cur->title.empty())
                return fail("a picture needs a file name and a title");
        } else if (!cur) {
            return fail("'" + word + "' outside a picture");
        } else if (word == "step") {
            if (!(ls >> cur->step) || cur->step <= 0)
                return fail("step needs a positive number");
            ls >> cur->unit;
        } else if (word == "signal") {
            Signal s;
            if (!(ls >> s.name >> s.pin >> s.levels))
                return fail("signal needs a name, a pin (or -) and its levels");
            std::replace(s.name.begin(), s.name.end(), '_', ' ');
            for (char c : s.levels)
                if (!(c == '.' || c == '0' || c == '1'))
                    return fail(std::string("bad level '") + c + "'");
            cur->signals.push_back(s);
        } else if (word == "value") {
            Signal s;
            double v;
            if (!(ls >> s.name >> s.pin))
                return fail("value needs a name, a pin (or -) and its numbers");
            std::replace(s.name.begin(), s.name.end(), '_', ' ');
            for (std::string token; ls >> token;) {
                std::istringstream number(token);
                if (!(number >> v) || !number.eof())
                    return fail("value needs numbers, one per column: '" + token + "'");
                s.values.push_back(v);
                s.labels.push_back(token);
            }
            if (s.values.empty())
                return fail("value needs numbers, one per column");
            cur->signals.push_back(s);
        } else if (word == "mark") {
            Mark m;
            if (!(ls >> m.from >> m.to) || m.from < 0 || m.to < m.from)
                return fail("mark needs two columns, first not after second");
            m.text = Rest(ls);
            cur->marks.push_back(m);
        } else if (word == "example") {
            // The example diagram the picture shows; read by the test that
            // runs it through the simulation, not needed for drawing.
        } else if (word == "end") {
            if (cur->signals.size() < 2)
                return fail("picture " + cur->file + " needs an input and an output");
            cur = nullptr;
        } else {
            return fail("unknown word '" + word + "'");
        }
    }
    if (cur)
        return fail("picture " + cur->file + " has no end");
    // Every picture a page shows must be drawn.
    int missing = 0;
    for (int a = 3; a < argc; ++a) {
        std::ifstream page(argv[a]);
        std::stringstream text;
        text << page.rdbuf();
        const std::string t = text.str(), key = "pictures/";
        for (size_t at = t.find(key); at != std::string::npos; at = t.find(key, at + 1)) {
            size_t b = at + key.size(), e = t.find(".svg", b);
            if (e == std::string::npos || e - b > 64)
                continue;
            std::string name = t.substr(b, e - b);
            bool found = false;
            for (const Picture& p : pictures)
                found = found || p.file == name;
            if (!found) {
                std::cerr << argv[a] << ": picture " << name << " is not in " << argv[1] << "\n";
                ++missing;
            }
        }
    }
    if (missing)
        return 1;
    for (const Picture& p : pictures)
        if (!Write(p, argv[2])) {
            std::cerr << argv[2] << "/" << p.file << ".svg: cannot write\n";
            return 1;
        }
    return 0;
}
