// The help pages as built beside the programs: every topic the two editors'
// help commands can open exists at its anchor, and the pages link only to
// pages, anchors and pictures that exist.
#include "tests/fbd-dialogs/comparetexts.h"
#include "tests/ladder-editors/comparatormodes.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <filesystem>
#include <fstream>
#include <cstring>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBin = VLM_TEST_BIN_DIR;

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The ids (and old-style names) a page defines.
std::set<std::string> AnchorsOf(const std::string& html)
{
    std::set<std::string> ids;
    static const std::regex re(R"re(\s(?:id|name)\s*=\s*"([^"]*)")re");
    for (std::sregex_iterator it(html.begin(), html.end(), re), end; it != end; ++it)
        ids.insert((*it)[1]);
    return ids;
}

std::string Unescape(const std::string& s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            r += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            r += s[i];
        }
    }
    return r;
}

// Text of an SVG element with its entities as the signs they stand for.
std::string Unentity(std::string t)
{
    for (auto [entity, sign] :
         {std::pair<const char*, const char*>{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (std::size_t at; (at = t.find(entity)) != std::string::npos;)
            t.replace(at, std::strlen(entity), sign);
    return t;
}

// A help topic as the editors write it ("::/dir/page.htm#anchor"): true when
// the page exists in the folder and defines the anchor.
::testing::AssertionResult TopicExists(const fs::path& folder, const std::string& topic)
{
    std::string t = topic.substr(3); // after "::/"
    std::string anchor;
    if (auto hash = t.find('#'); hash != std::string::npos) {
        anchor = t.substr(hash + 1);
        t = t.substr(0, hash);
    }
    fs::path page = folder / t;
    if (!fs::is_regular_file(page))
        return ::testing::AssertionFailure() << page << " is missing";
    if (!anchor.empty() && !AnchorsOf(ReadAll(page)).count(anchor))
        return ::testing::AssertionFailure() << page << " has no anchor \"" << anchor << "\"";
    return ::testing::AssertionSuccess();
}

// The diagram editor's topics by block type code, as the help command opens them.
const char* const kDiagramTopics[] = {
    "::/contact/contact.htm#input", "::/contact/contact.htm#analog", "::/contact/contact.htm#hsinput",
    "::/contact/contact.htm#output", "::/contact/contact.htm#x", "::/contact/contact.htm#y",
    "::/contact/contact.htm#marker", "::/contact/contact.htm#n", "::/contact/contact.htm#hmi",
    "::/contact/contact.htm#pwm", "::/contact/contact.htm#Shift", "::/contact/contact.htm#data",
    "::/contact/contact.htm#hi", "::/contact/contact.htm#lo", "::/Logic Block/logicblock.htm#pulse",
    "::/Logic Block/logicblock.htm#rs", "::/Function Block/timer.htm", "::/Function Block/counter.htm",
    "::/Function Block/rtc.htm", "::/Function Block/analog.htm", "::/Logic Block/logicblock.htm#and",
    "::/Logic Block/logicblock.htm#ande", "::/Logic Block/logicblock.htm#nand",
    "::/Logic Block/logicblock.htm#nande", "::/Logic Block/logicblock.htm#or",
    "::/Logic Block/logicblock.htm#nor", "::/Logic Block/logicblock.htm#xor",
    "::/Logic Block/logicblock.htm#not", "::/contact/contact.htm#z", "::/contact/contact.htm#v",
    "::/edit/DUD.htm#splitline", "::/contact/contact.htm#at", "::/contact/contact.htm#aq",
    "::/Function Block/dr.htm", "::/Function Block/add-subtract.htm", "::/Function Block/md.htm",
    "::/Function Block/pid.htm", "::/Function Block/mx.htm", "::/Function Block/ar.htm",
    "::/Function Block/mu.htm", "::/Logic Block/logicblock.htm#bl",
};

// The ladder editor's context-help topics by element key.
const char* const kLadderTopics[] = {
    "::/LadderToolsBar.htm#I", "::/LadderToolsBar.htm#X", "::/LadderToolsBar.htm#Z", "::/LadderToolsBar.htm#Q",
    "::/LadderToolsBar.htm#Y", "::/LadderToolsBar.htm#M", "::/FunctionBlock.htm#T", "::/FunctionBlock.htm#C",
    "::/FunctionBlock.htm#R", "::/FunctionBlock.htm#G", "::/LadderToolsBar.htm#N", "::/LadderToolsBar.htm#D",
    "::/FunctionBlock.htm#HMI", "::/FunctionBlock.htm#PWM", "::/FunctionBlock.htm#link", "::/FunctionBlock.htm#AS",
    "::/FunctionBlock.htm#MD", "::/FunctionBlock.htm#PID", "::/FunctionBlock.htm#MX", "::/FunctionBlock.htm#AR",
    "::/FunctionBlock.htm#shift", "::/FunctionBlock.htm#DR", "::/FunctionBlock.htm#MU",
};

TEST(HelpPages, EveryDiagramTopicExistsAtItsAnchor)
{
    const fs::path folder = kBin / "DUD";
    ASSERT_TRUE(fs::is_regular_file(folder / "index.html")) << "the start page of the diagram editor's help";
    for (const char* topic : kDiagramTopics)
        EXPECT_TRUE(TopicExists(folder, topic)) << topic;
}

TEST(HelpPages, EveryLadderTopicExistsAtItsAnchor)
{
    const fs::path folder = kBin / "LAD";
    ASSERT_TRUE(fs::is_regular_file(folder / "index.html")) << "the start page of the ladder editor's help";
    for (const char* topic : kLadderTopics)
        EXPECT_TRUE(TopicExists(folder, topic)) << topic;
}

// Anchors are matched exactly: the ladder table's "Shift"-like keys differ in case.
TEST(HelpPages, AnchorsAreCaseSensitive)
{
    EXPECT_FALSE(TopicExists(kBin / "DUD", "::/contact/contact.htm#shift"));
    EXPECT_FALSE(TopicExists(kBin / "LAD", "::/FunctionBlock.htm#Shift"));
    EXPECT_FALSE(TopicExists(kBin / "DUD", "::/Function Block/nothere.htm"));
}

// Every page of both folders: links and pictures resolve inside the folder,
// no page loads anything from elsewhere and none runs scripts.
TEST(HelpPages, LinksBetweenPagesResolve)
{
    static const std::regex link(R"re(\s(href|src)\s*=\s*"([^"]*)")re");
    int pages = 0, links = 0;
    for (const char* name : {"DUD", "LAD"}) {
        const fs::path folder = fs::canonical(kBin / name);
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            std::string ext = e.path().extension().string();
            if (ext != ".htm" && ext != ".html")
                continue;
            ++pages;
            const std::string html = ReadAll(e.path());
            SCOPED_TRACE(e.path().string());
            EXPECT_NE(html.find("<!DOCTYPE html>"), std::string::npos);
            EXPECT_NE(html.find("<title>"), std::string::npos);
            EXPECT_EQ(html.find("<script"), std::string::npos);
            for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
                std::string target = (*it)[2];
                ++links;
                EXPECT_EQ(target.find(':'), std::string::npos) << "not a page of the folder: " << target;
                std::string anchor;
                if (auto hash = target.find('#'); hash != std::string::npos) {
                    anchor = target.substr(hash + 1);
                    target = target.substr(0, hash);
                }
                fs::path dest = target.empty() ? e.path() : e.path().parent_path() / Unescape(target);
                ASSERT_TRUE(fs::is_regular_file(dest)) << "broken link " << (*it)[2];
                std::string canon = fs::canonical(dest).string();
                EXPECT_EQ(canon.rfind(folder.string() + "/", 0), 0u) << "leaves the folder: " << (*it)[2];
                if (!anchor.empty()) {
                    EXPECT_TRUE(AnchorsOf(ReadAll(dest)).count(anchor)) << "no anchor " << (*it)[2];
                }
            }
        }
    }
    EXPECT_GT(pages, 20);
    EXPECT_GT(links, 100);
}

// The rows "<tr><td>mode</td><td>text</td></tr>" of the first table after
// the anchor `from` of a page, the text with its entities as plain signs.
std::map<int, std::string> ModeRows(const std::string& html, const std::string& from)
{
    std::map<int, std::string> rows;
    const std::size_t start = html.find(from);
    if (start == std::string::npos)
        return rows;
    const std::size_t end = html.find("</table>", start);
    const std::string part = html.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex row(R"re(<tr><td>(\d)</td><td>([^<]*)</td></tr>)re");
    for (std::sregex_iterator it(part.begin(), part.end(), row), stop; it != stop; ++it) {
        std::string t = (*it)[2];
        for (auto [entity, sign] : {std::pair<const char*, const char*>{"&le;", "<="}, {"&ge;", ">="},
                                    {"&ne;", "<>"}, {"&minus;", "-"}})
            for (std::size_t at; (at = t.find(entity)) != std::string::npos;)
                t.replace(at, std::strlen(entity), sign);
        rows[std::stoi((*it)[1])] = t;
    }
    return rows;
}

// The comparator's modes in both editors' help say what the relay does at Ax
// below, at and above the value compared with.
TEST(HelpPages, ComparatorModeTablesSayWhatTheRelayDoes)
{
    {
        SCOPED_TRACE("ladder editor");
        using namespace comparatormodes;
        const auto rows = ModeRows(ReadAll(kBin / "LAD" / "FunctionBlock.htm"), "id=\"G\"");
        for (const RelayOutputs& relay : kRelay) {
            ASSERT_EQ(rows.count(relay.mode), 1u) << "mode " << relay.mode;
            EXPECT_EQ(SaidOutputs(rows.at(relay.mode), relay.mode), relay.out)
                << "mode " << relay.mode << ": " << rows.at(relay.mode);
        }
    }
    {
        SCOPED_TRACE("diagram editor");
        // Mode as shown, Ay, R and the relay's output at Ax 4.00 to 6.00 by
        // halves; in mode 0 Ay is 0.
        const struct {
            int mode;
            double ay, ref;
            const char* relay;
        } cases[] = {
            {0, 0, 5.00, "11100"},    {1, 5.00, 0.50, "01110"}, {2, 5.00, 5.00, "11100"}, {3, 5.00, 5.00, "00111"},
            {4, 5.00, 5.00, "11100"}, {5, 5.00, 5.00, "00111"}, {6, 5.00, 5.00, "00100"}, {7, 5.00, 5.00, "11011"},
        };
        const auto rows = ModeRows(ReadAll(kBin / "DUD" / "Function Block" / "analog.htm"), "<h2>Modes</h2>");
        for (const auto& c : cases) {
            ASSERT_EQ(rows.count(c.mode), 1u) << "mode " << c.mode;
            std::string said;
            for (double ax : {4.00, 4.50, 5.00, 5.50, 6.00}) {
                const int o = comparetexts::SaidOutput(rows.at(c.mode), ax, c.ay, c.ref);
                said += o < 0 ? '?' : char('0' + o);
            }
            EXPECT_EQ(said, c.relay) << "mode " << c.mode << ": " << rows.at(c.mode);
        }
    }
}

// The timing pictures: one per mode of each timed block, each a whole SVG
// document with inputs and an output.
TEST(HelpPages, EveryModeHasItsTimingPicture)
{
    const fs::path pics = kBin / "DUD" / "pictures";
    std::vector<std::string> expected;
    for (int m = 0; m <= 7; ++m)
        expected.push_back("timer-" + std::to_string(m));
    for (int m = 0; m <= 8; ++m)
        expected.push_back("counter-" + std::to_string(m));
    for (int m = 0; m <= 4; ++m)
        expected.push_back("rtc-" + std::to_string(m));
    for (int m = 0; m <= 7; ++m)
        expected.push_back("compare-" + std::to_string(m));
    for (const char* p : {"pulse", "rs", "pwm-1", "pwm-2", "ramp-1", "ramp-2"})
        expected.push_back(p);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        std::string svg = ReadAll(pics / (name + ".svg"));
        ASSERT_FALSE(svg.empty()) << "missing";
        EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
        // At least two traces (an input and the output).
        size_t traces = 0;
        for (size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
            ++traces;
        EXPECT_GE(traces, 2u);
    }
}

// Every timing picture's title is whole inside the picture: each of its
// lines, drawn in the picture's title font, ends before the picture's right
// edge, and the lines together say the whole title.
TEST(HelpPages, TimingPictureTitlesFitTheirPictures)
{
    const fs::path pics = kBin / "DUD" / "pictures";
    static const std::regex widthOf(R"re(<svg [^>]*width="(\d+)")re");
    static const std::regex titleOf(R"re(<title>([^<]*)</title>)re");
    static const std::regex lineOf(
        R"re(<text x="(\d+)" y="\d+" font-size="(\d+)" font-weight="bold">([^<]*)</text>)re");
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(pics)) {
        if (e.path().extension() != ".svg")
            continue;
        ++pictures;
        SCOPED_TRACE(e.path().filename().string());
        const std::string svg = ReadAll(e.path());
        std::smatch width, title;
        ASSERT_TRUE(std::regex_search(svg, width, widthOf));
        ASSERT_TRUE(std::regex_search(svg, title, titleOf));
        std::string said;
        int lines = 0;
        for (std::sregex_iterator it(svg.begin(), svg.end(), lineOf), end; it != end; ++it) {
            // The signal names are bold too, at the picture's text size.
            if (std::stoi((*it)[2]) != 14)
                continue;
            ++lines;
            const std::string line = Unentity((*it)[3]);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(14);
            font.setBold(true);
            const double right =
                std::stoi((*it)[1]) + QFontMetricsF(font).horizontalAdvance(QString::fromStdString(line));
            EXPECT_LE(right, std::stoi(width[1])) << "\"" << line << "\" runs past the picture's width";
            said += (said.empty() ? "" : " ") + line;
        }
        EXPECT_GE(lines, 1);
        EXPECT_EQ(said, Unentity(title[1]));
    }
    EXPECT_GE(pictures, 36);
}

} // namespace
