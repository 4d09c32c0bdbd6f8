// The help pages against the programs' own menus: every menu command a page
// names ("View > Key Pad") is an entry of the editor's menu bar, and a
// shortcut a page gives with a command is the one the menu shows; every
// page can be reached from the contents by following links.
#include "platform/core/resourcelib.h"
#include "platform/core/winconst.h"
#include "tests/harness/testenv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace helpmenus {
namespace {

namespace fs = std::filesystem;

const fs::path kBin = VLM_TEST_BIN_DIR;

// The menu bars of an editor: without a program open, and with one.
constexpr UINT kMenus[] = {128, 129};

struct Editor {
    const char* helpFolder;
    const char* library;
};
const Editor kEditors[] = {
    {"DUD", "BlkRes.res"},
    {"LAD", "RngLib.res"},
};

std::string ReadPage(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A menu entry's words as a page writes them: without the mnemonic marks,
// the shortcut after the tab and the "..." of a command that opens a window.
std::string EntryWords(const std::string& text)
{
    std::string words;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&')
            words += c;
    if (words.size() >= 3 && words.compare(words.size() - 3, 3, "...") == 0)
        words.erase(words.size() - 3);
    return words;
}

// The shortcut a menu entry shows after its tab ("Ctrl+K"); empty when none.
std::string EntryShortcut(const std::string& text)
{
    const auto tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// The entry reached by a path of words from the menu bar; nullptr when the
// menu has no such path.
const vlm::MenuItem* FindEntry(const std::vector<vlm::MenuItem>& items, const std::vector<std::string>& path,
                               std::size_t depth = 0)
{
    for (const vlm::MenuItem& item : items) {
        if (EntryWords(item.text) != path[depth])
            continue;
        if (depth + 1 == path.size())
            return &item;
        if (item.flags & MF_POPUP)
            if (const vlm::MenuItem* found = FindEntry(item.children, path, depth + 1))
                return found;
    }
    return nullptr;
}

// Every command entry (not a submenu) anywhere in the menu, with its words.
void CollectCommands(const std::vector<vlm::MenuItem>& items, std::vector<const vlm::MenuItem*>& out)
{
    for (const vlm::MenuItem& item : items) {
        if (item.flags & MF_POPUP)
            CollectCommands(item.children, out);
        else if (!item.text.empty())
            out.push_back(&item);
    }
}

// Text as a page shows it: every run of white space (a line break in the
// page's source too) is one blank.
std::string Shown(const std::string& text)
{
    static const std::regex space(R"(\s+)");
    return std::regex_replace(text, space, " ");
}

// The words between the tags of a page's bold text: "View &gt; Key Pad" has
// the path {"View", "Key Pad"}.
std::vector<std::string> PathOf(const std::string& bold)
{
    std::vector<std::string> path;
    const std::string separator = " &gt; ";
    std::size_t from = 0;
    for (;;) {
        const auto at = bold.find(separator, from);
        path.push_back(bold.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return path;
        from = at + separator.size();
    }
}

// "(<kbd>Ctrl</kbd>+<kbd>K</kbd>)" as the menus write it: "Ctrl+K".
std::string ShortcutWords(const std::string& kbd)
{
    static const std::regex tag("</?kbd>");
    return std::regex_replace(kbd, tag, "");
}

std::vector<fs::path> PagesOf(const fs::path& folder)
{
    std::vector<fs::path> pages;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".htm" || ext == ".html")
            pages.push_back(fs::canonical(e.path()));
    }
    return pages;
}

TEST(HelpMenus, MenuCommandsThePagesNameAreTheEditorsOwn)
{
    // A bold menu path, and the shortcut written right after it when there is one.
    static const std::regex bold(R"re(<b>([^<]*)</b>(\s*\((<kbd>[^)]*</kbd>)\))?)re");
    for (const Editor& editor : kEditors) {
        std::string error;
        const auto library = vlm::ResourceLibrary::Open((kBin / editor.library).string(), &error);
        ASSERT_TRUE(library) << editor.library << ": " << error;
        std::vector<const vlm::MenuTemplate*> menus;
        std::vector<const vlm::MenuItem*> commands;
        for (UINT id : kMenus) {
            const vlm::MenuTemplate* menu = library->Menu(id);
            ASSERT_TRUE(menu) << editor.library << " menu " << id;
            menus.push_back(menu);
            CollectCommands(menu->items, commands);
        }
        int paths = 0;
        for (const fs::path& page : PagesOf(kBin / editor.helpFolder)) {
            SCOPED_TRACE(page.string());
            const std::string html = ReadPage(page);
            for (std::sregex_iterator it(html.begin(), html.end(), bold), end; it != end; ++it) {
                const std::string words = Shown((*it)[1]);
                const std::string shortcut = (*it)[3].matched ? ShortcutWords(Shown((*it)[3])) : std::string();
                const vlm::MenuItem* entry = nullptr;
                if (words.find(" &gt; ") != std::string::npos) {
                    ++paths;
                    for (const vlm::MenuTemplate* menu : menus)
                        if (!entry)
                            entry = FindEntry(menu->items, PathOf(words));
                    EXPECT_TRUE(entry) << "no menu command \"" << words << "\"";
                } else if (!shortcut.empty()) {
                    // A command named alone with its shortcut: some entry has both.
                    for (const vlm::MenuItem* c : commands)
                        if (EntryWords(c->text) == words && EntryShortcut(c->text) == shortcut)
                            entry = c;
                    EXPECT_TRUE(entry) << "no menu command \"" << words << "\" with the shortcut " << shortcut;
                }
                if (entry && !shortcut.empty()) {
                    EXPECT_EQ(EntryShortcut(entry->text), shortcut) << words;
                }
            }
        }
        EXPECT_GT(paths, 0) << editor.helpFolder << ": no page names a menu command by its path";
    }
}

// Each page of a help folder is reached from its contents page by links, so
// no page (a new one above all) is left where no reader finds it.
TEST(HelpMenus, EveryPageIsReachedFromTheContents)
{
    static const std::regex link(R"re(\shref\s*=\s*"([^"#]*)[^"]*")re");
    for (const Editor& editor : kEditors) {
        const fs::path folder = fs::canonical(kBin / editor.helpFolder);
        std::set<fs::path> reached;
        std::vector<fs::path> todo = {folder / "index.html"};
        while (!todo.empty()) {
            const fs::path page = todo.back();
            todo.pop_back();
            if (!fs::is_regular_file(page) || !reached.insert(page).second)
                continue;
            const std::string html = ReadPage(page);
            for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
                std::string target = (*it)[1];
                if (target.empty())
                    continue;
                for (std::size_t at = target.find("%20"); at != std::string::npos; at = target.find("%20"))
                    target.replace(at, 3, " ");
                const fs::path dest = page.parent_path() / target;
                if (fs::is_regular_file(dest))
                    todo.push_back(fs::canonical(dest));
            }
        }
        for (const fs::path& page : PagesOf(folder))
            EXPECT_TRUE(reached.count(page)) << page << " is not reached from the contents";
    }
}

} // namespace
} // namespace helpmenus
