// The language variants of the diagram editor's resource library: the choice
// made in File > Language is kept, also on a fresh account, and picks the
// library at the next start (and with it the model list), a missing
// variant falls back to the English library without a word, and the variants
// hold every id of the English library with the same layouts and translated
// texts that fit their controls.
#include "tests/fbd-app/shell_fixture.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "platform/core/cstring.h"
#include "platform/core/registry.h"
#include "platform/core/resourcelib.h"
#include "fbd/dialogs/timerdlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace shelltest {
namespace {

using Library = std::shared_ptr<const vlm::ResourceLibrary>;

struct Variant {
    const char* name;      // as stored in "LanguageName"
    const char* file;      // the packed library beside the program
    const char* modelList; // the catalogue's model list it reads
    UINT command;          // its entry of the Language menu
};
const Variant kVariants[] = {
    {"BlkRes_Simplified.dll", "BlkRes_Simplified.res", "VORLO_Symplified.spe", ID_LANGUAGE_SIMPLIFIED},
    {"BlkRes_Traditional.dll", "BlkRes_Traditional.res", "VORLO_Traditional.spe", ID_LANGUAGE_TRADITIONAL},
};

// The first model's first line of a model list beside the programs.
std::string FirstModelLine(const std::string& modelList)
{
    const std::string spe = testenv::ReadFile(testenv::BinDir() + "/" + modelList);
    const std::size_t firstLine = spe.find('\n') + 1;
    return spe.substr(firstLine, spe.find('\n', firstLine) - firstLine);
}

Library OpenLibrary(const std::string& file)
{
    std::string error;
    Library lib = vlm::ResourceLibrary::Open(testenv::BinDir() + "/" + file, &error);
    EXPECT_TRUE(lib) << error;
    return lib;
}

std::string Utf8(const std::string& gb)
{
    return vlm::GbToUtf8(gb);
}

// The launcher's key, where the language choice is kept (this edition's).
const char* const kLauncherKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\KAV\\VLM Client.exe";

// The stored language choice, as the Language command or the launcher leaves it.
void StoreLanguage(const char* library)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, kLauncherKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "LanguageName", 0, REG_SZ, reinterpret_cast<const BYTE*>(library),
                  DWORD(std::strlen(library) + 1));
    RegCloseKey(key);
}

class LanguageTest : public ShellTest {
protected:
    // The texts of the main menu bar's entries.
    std::vector<std::string> MenuBarTexts() const
    {
        std::vector<std::string> out;
        CMenu* bar = frame->GetMenu();
        for (int i = 0; bar && i < bar->GetMenuItemCount(); ++i) {
            CString s;
            bar->GetMenuString(UINT(i), s, MF_BYPOSITION);
            out.push_back(s.GetString());
        }
        return out;
    }

    // The popup of the main menu that holds a command.
    CMenu* PopupOf(UINT id) const
    {
        std::function<CMenu*(CMenu*)> find = [&](CMenu* m) -> CMenu* {
            for (int i = 0; i < m->GetMenuItemCount(); ++i) {
                if (m->GetMenuItemID(i) == id)
                    return m;
                if (CMenu* sub = m->GetSubMenu(i))
                    if (CMenu* r = find(sub))
                        return r;
            }
            return nullptr;
        };
        return frame->GetMenu() ? find(frame->GetMenu()) : nullptr;
    }

    // The Language entries that carry a check mark as the menu shows them when opened.
    std::vector<UINT> CheckedLanguages()
    {
        CMenu* popup = PopupOf(ID_LANGUAGE_ENGLISH);
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return {};
        frame->OnInitMenuPopup(popup, 0, FALSE);
        std::vector<UINT> checked;
        for (UINT id : {ID_LANGUAGE_ENGLISH, ID_LANGUAGE_SIMPLIFIED, ID_LANGUAGE_TRADITIONAL})
            if (popup->GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED)
                checked.push_back(id);
        return checked;
    }

    // Picks an entry of File > Language in the window's menu bar.
    void ChooseLanguage(UINT id)
    {
        std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
            for (QAction* a : actions) {
                if (a->menu()) {
                    // Opened, as the user opens it on the way to the entry.
                    emit a->menu()->aboutToShow();
                    if (QAction* in = find(a->menu()->actions()))
                        return in;
                } else if (a->data().toUInt() == id) {
                    return a;
                }
            }
            return nullptr;
        };
        QMenuBar* bar = frame->GetWidget()->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        QAction* entry = find(bar->actions());
        ASSERT_NE(entry, nullptr) << id;
        entry->trigger();
        vlm::PumpMessages(0);
    }

    static std::vector<std::string> TopLevelTexts(const Library& lib)
    {
        std::vector<std::string> out;
        for (const vlm::MenuItem& it : lib->Menu(IDR_MAINFRAME)->items)
            out.push_back(it.text);
        return out;
    }
};

TEST_F(LanguageTest, StoredChoiceShowsMenusDialogsAndMessagesOfItsLibrary)
{
    const Library english = OpenLibrary("BlkRes.res");
    ASSERT_TRUE(english);
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const Library lib = OpenLibrary(v.file);
        ASSERT_TRUE(lib);
        StoreLanguage(v.name);
        ASSERT_TRUE(Start());
        EXPECT_EQ(g_strResLibName, v.name);
        EXPECT_TRUE(TakeTexts().empty()) << "a start in another language says nothing";

        // The main menu, its title and the language entries' check marks.
        EXPECT_EQ(MenuBarTexts(), TopLevelTexts(lib));
        EXPECT_NE(MenuBarTexts(), TopLevelTexts(english));
        CString title;
        frame->GetWindowText(title);
        EXPECT_EQ(std::string(title.GetString()), *lib->String(128));
        // The entry of the library in use carries the mark.
        EXPECT_EQ(CheckedLanguages(), std::vector<UINT>{v.command});

        // A message: the refused file type.
        app->OpenDiagram(CString((DocDir() + "/notes.txt").c_str()));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(std::string(asked[0].text.GetString()), *lib->String(IDS_CANNOT_OPEN_KIND) + "\n" + DocDir() + "/notes.txt");
        EXPECT_EQ(std::string(asked[0].caption.GetString()), *lib->String(IDS_MESSAGE_CAPTION));
        EXPECT_NE(asked[0].text, CString(english->String(IDS_CANNOT_OPEN_KIND)->c_str()));
        asked.clear();

        // A new diagram lists the models of the library's own model list.
        CString description;
        onSelectModel = [&](fbd::CSelectModelDlg* d) { description = d->Description; };
        CVorloPCDoc* doc = NewDiagram();
        onSelectModel = nullptr;
        ASSERT_NE(doc, nullptr);
        const std::string firstModel = FirstModelLine(v.modelList);
        EXPECT_EQ(std::string(doc->Catalogue.Descriptions[0].GetString()).substr(0, firstModel.size()), firstModel);
        EXPECT_NE(firstModel, FirstModelLine("VORLO.spe")) << "the descriptions are translated";
        description.Remove('\r'); // the edit control shows CR LF line ends
        EXPECT_EQ(description, doc->Catalogue.Descriptions[0]);

        // A block dialog: the timer's caption and the text of its mode.
        CVorloPCView* view = frame->ActiveDiagramView();
        ASSERT_NE(view, nullptr);
        CItemBase* timer = view->Diagram().CreateBlock(BT_TIMER);
        timer->m_strName = "B001";
        timer->m_nX = timer->m_nY = 200;
        timer->m_nPinCount = DefaultPinCount(BT_TIMER);
        view->Diagram().AddBlockWithPins(timer);
        CString caption, modeText;
        onAsk = [&](vlm::ModalRequest& r) {
            if (r.dialogId != CTimerDlg::IDD)
                return;
            r.dialog->GetWindowText(caption);
            r.dialog->GetDlgItemText(CTimerDlg::IDC_MODE_TEXT, modeText);
        };
        view->EditBlockProperties(view->Diagram().FindBlock("B001"));
        onAsk = nullptr;
        EXPECT_EQ(std::string(caption.GetString()), lib->Dialog(CTimerDlg::IDD)->caption);
        EXPECT_NE(std::string(caption.GetString()), english->Dialog(CTimerDlg::IDD)->caption);
        EXPECT_EQ(std::string(modeText.GetString()), *lib->String(CTimerDlg::ModeTextId(0)));
        EXPECT_NE(std::string(modeText.GetString()), *english->String(CTimerDlg::ModeTextId(0)));

        asked.clear();
        TearDown();
    }
}

TEST_F(LanguageTest, MissingOrUnknownLibraryFallsBackToEnglishWithoutAWord)
{
    const Library english = OpenLibrary("BlkRes.res");
    ASSERT_TRUE(english);
    struct Case {
        const char* stored;
        const char* leftOut; // a file of the program directory left out
    } cases[] = {
        {"BlkRes_Simplified.dll", "BlkRes_Simplified.res"},
        {"BlkRes_Traditional.dll", "BlkRes_Traditional.res"},
        // Only the known names are taken: no path, no other library.
        {"../BlkRes_Simplified.dll", nullptr},
        {"C:\\VLM\\BlkRes_Simplified.dll", nullptr},
        {"RngLib.dll", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        leaveOut.clear();
        if (c.leftOut)
            leaveOut.insert(c.leftOut);
        StoreLanguage(c.stored);
        ASSERT_TRUE(Start());
        EXPECT_EQ(g_strResLibName, "BlkRes.dll");
        EXPECT_TRUE(TakeTexts().empty());
        EXPECT_EQ(MenuBarTexts(), TopLevelTexts(english));
        EXPECT_EQ(CheckedLanguages(), std::vector<UINT>{ID_LANGUAGE_ENGLISH});
        EXPECT_NE(NewDiagram(), nullptr) << "the English model list is there";
        TearDown();
    }
    // No stored choice at all.
    RegDeleteKey(HKEY_LOCAL_MACHINE, kLauncherKey);
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_strResLibName, "BlkRes.dll");
}

// A fresh account has no configuration at all. The choice made in File >
// Language is kept and shows at the next start, whether the editor is
// started directly or by the launcher (through its hand-off file).
TEST_F(LanguageTest, AChoiceOnAFreshAccountIsKeptForTheNextStart)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    fs::remove_all(config);
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_strResLibName, "BlkRes.dll");
    EXPECT_EQ(CheckedLanguages(), std::vector<UINT>{ID_LANGUAGE_ENGLISH});

    // Cancel on the question keeps the language.
    confirmAnswer = IDCANCEL;
    ChooseLanguage(ID_LANGUAGE_SIMPLIFIED);
    EXPECT_EQ(TakeTexts().size(), 1u);
    TearDown();
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_strResLibName, "BlkRes.dll");

    struct Case {
        UINT command;
        const char* library;
        const char* modelList;
        bool fromLauncher;
    } cases[] = {
        {ID_LANGUAGE_SIMPLIFIED, "BlkRes_Simplified.dll", "VORLO_Symplified.spe", false},
        {ID_LANGUAGE_TRADITIONAL, "BlkRes_Traditional.dll", "VORLO_Traditional.spe", true},
        {ID_LANGUAGE_ENGLISH, "BlkRes.dll", "VORLO.spe", true},
        {ID_LANGUAGE_TRADITIONAL, "BlkRes_Traditional.dll", "VORLO_Traditional.spe", false},
    };
    confirmAnswer = IDOK;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        const CString before = g_strResLibName;
        ChooseLanguage(c.command);
        EXPECT_EQ(TakeTexts().size(), 1u) << "the question, and nothing else";
        EXPECT_EQ(g_strResLibName, before) << "the running editor keeps its language";
        TearDown();
        // The launcher leaves its request for a new program and starts the editor.
        if (c.fromLauncher) {
            ASSERT_TRUE(testenv::WriteFile(vlm::RuntimeFile("curfile.ini").ToUtf8(), "0\r\n"));
        }
        ASSERT_TRUE(Start());
        EXPECT_EQ(g_strResLibName, c.library);
        EXPECT_EQ(CheckedLanguages(), std::vector<UINT>{c.command});
        CVorloPCDoc* doc = c.fromLauncher ? (Documents().size() == 1 ? Documents()[0] : nullptr) : NewDiagram();
        ASSERT_NE(doc, nullptr);
        const std::string firstModel = FirstModelLine(c.modelList);
        EXPECT_EQ(std::string(doc->Catalogue.Descriptions[0].GetString()).substr(0, firstModel.size()), firstModel);
        asked.clear();
    }
}

// ---- The libraries themselves -------------------------------------------------

// Texts of BlkRes that a variant keeps (resources/BlkRes/same_texts.txt,
// written as in the scripts).
std::set<std::string> SameTexts()
{
    std::ifstream in(std::string(VLM_TEST_SOURCE_DIR) + "/../resources/BlkRes/same_texts.txt");
    EXPECT_TRUE(in.good());
    std::set<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::string t;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char c = line[++i];
                t += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
            } else {
                t += line[i];
            }
        }
        out.insert(t);
    }
    return out;
}

// One user-visible text of a library, with where it sits.
struct TextAt {
    std::string where;
    std::string text;
    bool noPrefix = false; // a static without mnemonics: '&' is a character
};

void MenuTexts(const std::vector<vlm::MenuItem>& items, const std::string& where, std::vector<TextAt>& out)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        if (!items[i].text.empty())
            out.push_back({"menu " + at, items[i].text});
        MenuTexts(items[i].children, at, out);
    }
}

// Every text by kind and id, in a fixed order (the same for every library with
// the same layouts).
std::vector<TextAt> TextsOf(const Library& lib)
{
    std::vector<TextAt> out;
    for (UINT id = 1; id <= 0xFFFF; ++id) {
        if (const std::string* s = lib->String(id))
            out.push_back({"string " + std::to_string(id), *s});
        if (const vlm::MenuTemplate* m = lib->Menu(id))
            MenuTexts(m->items, std::to_string(id), out);
        if (const vlm::DialogTemplate* d = lib->Dialog(id)) {
            out.push_back({"dialog " + std::to_string(id) + " caption", d->caption});
            for (std::size_t i = 0; i < d->items.size(); ++i) {
                const vlm::DialogItem& c = d->items[i];
                if (c.text.empty() || (c.text[0] == '#' && (c.style & (SS_ICON | SS_BITMAP))))
                    continue;
                out.push_back({"dialog " + std::to_string(id) + " control " + std::to_string(i) + " (" +
                                   std::to_string(int(c.id)) + ")",
                               c.text, c.className == "Static" && (c.style & SS_NOPREFIX)});
            }
        }
    }
    return out;
}

// The printf conversions of a text, in order.
std::vector<std::string> Conversions(const std::string& s)
{
    static const std::regex conv(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?[a-zA-Z%])");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), conv); it != std::sregex_iterator(); ++it)
        out.push_back(it->str());
    return out;
}

// The mnemonic letter of a text (upper case), 0 when it has none.
char Mnemonic(const std::string& s)
{
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != '&')
            continue;
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        return char(std::toupper(static_cast<unsigned char>(s[i + 1])));
    }
    return 0;
}

std::string AfterTab(const std::string& s)
{
    const std::size_t tab = s.find('\t');
    return tab == std::string::npos ? std::string() : s.substr(tab);
}

bool HasLetter(const std::string& s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// In every language each status pane shows the whole of its text, however
// much wider the text is than the English one its width was measured on.
TEST_F(LanguageTest, EveryStatusPaneShowsItsWholeText)
{
    std::vector<const char*> libraries = {"BlkRes.dll"};
    for (const Variant& v : kVariants)
        libraries.push_back(v.name);
    for (const char* library : libraries) {
        SCOPED_TRACE(library);
        StoreLanguage(library);
        ASSERT_TRUE(Start());
        ASSERT_NE(NewDiagram(), nullptr);
        CStatusBar& bar = frame->StatusBar;
        for (int i = 0; i < bar.GetCount(); ++i) {
            const QLabel* pane = bar.PaneLabel(i);
            ASSERT_NE(pane, nullptr);
            if (pane->text().isEmpty())
                continue;
            // A framed label writes its text after an indent of half an x.
            const QFontMetrics fm(pane->font());
            EXPECT_LE(fm.horizontalAdvance(pane->text()) + fm.horizontalAdvance(QLatin1Char('x')) / 2,
                      pane->contentsRect().width())
                << "pane " << i << ": " << pane->text().toStdString();
        }
        TearDown();
    }
}

// The variants are made from the English scripts by resources/translate_library.py;
// a change to those scripts shows here until the variants are made again.
TEST(LanguageLibraries, VariantsHoldEveryIdWithTheSameLayouts)
{
    const Library english = OpenLibrary("BlkRes.res");
    ASSERT_TRUE(english);
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.file);
        const Library lib = OpenLibrary(v.file);
        ASSERT_TRUE(lib);
        int missing = 0;
        for (UINT id = 1; id <= 0xFFFF; ++id) {
            if (english->String(id) && !lib->String(id)) {
                ++missing;
                ADD_FAILURE() << "string " << id << " missing";
            }
            if (const vlm::DialogTemplate* e = english->Dialog(id)) {
                const vlm::DialogTemplate* d = lib->Dialog(id);
                if (!d) {
                    ADD_FAILURE() << "dialog " << id << " missing";
                    continue;
                }
                EXPECT_EQ(std::tie(d->style, d->exStyle, d->x, d->y, d->cx, d->cy, d->fontSize),
                          std::tie(e->style, e->exStyle, e->x, e->y, e->cx, e->cy, e->fontSize))
                    << "dialog " << id;
                ASSERT_EQ(d->items.size(), e->items.size()) << "dialog " << id;
                for (std::size_t i = 0; i < e->items.size(); ++i) {
                    const vlm::DialogItem& a = e->items[i];
                    const vlm::DialogItem& b = d->items[i];
                    EXPECT_EQ(std::tie(b.className, b.id, b.style, b.exStyle, b.x, b.y, b.cx, b.cy),
                              std::tie(a.className, a.id, a.style, a.exStyle, a.x, a.y, a.cx, a.cy))
                        << "dialog " << id << " control " << i;
                }
            }
            if (const vlm::MenuTemplate* e = english->Menu(id)) {
                const vlm::MenuTemplate* m = lib->Menu(id);
                ASSERT_NE(m, nullptr) << "menu " << id;
                std::function<void(const std::vector<vlm::MenuItem>&, const std::vector<vlm::MenuItem>&)> same =
                    [&](const auto& a, const auto& b) {
                        ASSERT_EQ(a.size(), b.size()) << "menu " << id;
                        for (std::size_t i = 0; i < a.size(); ++i) {
                            EXPECT_EQ(std::tie(a[i].id, a[i].flags), std::tie(b[i].id, b[i].flags)) << "menu " << id;
                            same(a[i].children, b[i].children);
                        }
                    };
                same(e->items, m->items);
            }
            if (const auto* e = english->Accelerators(id)) {
                const auto* a = lib->Accelerators(id);
                ASSERT_NE(a, nullptr) << "accelerators " << id;
                ASSERT_EQ(a->size(), e->size());
                for (std::size_t i = 0; i < e->size(); ++i)
                    EXPECT_EQ(std::tie((*a)[i].cmd, (*a)[i].key, (*a)[i].flags),
                              std::tie((*e)[i].cmd, (*e)[i].key, (*e)[i].flags));
            }
            if (const vlm::ToolbarTemplate* e = english->Toolbar(id)) {
                const vlm::ToolbarTemplate* t = lib->Toolbar(id);
                ASSERT_NE(t, nullptr) << "tool bar " << id;
                EXPECT_EQ(t->commands, e->commands);
                EXPECT_EQ(t->bitmapId, e->bitmapId);
            }
            for (auto kind : {&vlm::ResourceLibrary::Bitmap, &vlm::ResourceLibrary::Icon, &vlm::ResourceLibrary::Cursor})
                if (const vlm::Picture* e = (english.get()->*kind)(id)) {
                    const vlm::Picture* p = (lib.get()->*kind)(id);
                    ASSERT_NE(p, nullptr) << "picture " << id;
                    EXPECT_EQ(p->Data(), e->Data()) << "picture " << id;
                }
        }
        EXPECT_EQ(missing, 0) << "run resources/translate_library.py generate for both languages";
    }
}

TEST(LanguageLibraries, EveryTextIsTranslatedAndKeepsWhatTheCodeAndTheRelayRelyOn)
{
    const Library english = OpenLibrary("BlkRes.res");
    ASSERT_TRUE(english);
    const std::set<std::string> same = SameTexts();
    ASSERT_GT(same.size(), 20u);
    const std::vector<TextAt> en = TextsOf(english);

    // Characters that only one of the two scripts writes (a few of the
    // commonest): a Simplified text without the Traditional forms and the
    // reverse, so neither library is the other's or a mix of both.
    const std::string simplifiedOnly = "这们个为与关开选项设输数时计码错误读写删览块图连线监启动显号页";
    const std::string traditionalOnly = "這們個為與關開選項設輸數時計碼錯誤讀寫刪覽塊圖連線監啟動顯號頁";
    auto hasAnyOf = [](const std::string& utf8, const std::string& chars) {
        const QString t = QString::fromUtf8(utf8.c_str());
        for (QChar c : QString::fromUtf8(chars.c_str()))
            if (t.contains(c))
                return QString(c).toStdString();
        return std::string();
    };

    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.file);
        const Library lib = OpenLibrary(v.file);
        ASSERT_TRUE(lib);
        const std::vector<TextAt> tr = TextsOf(lib);
        ASSERT_EQ(tr.size(), en.size());
        const bool traditional = std::string(v.file) == "BlkRes_Traditional.res";
        for (std::size_t i = 0; i < en.size(); ++i) {
            const TextAt& e = en[i];
            const TextAt& t = tr[i];
            ASSERT_EQ(t.where, e.where);
            SCOPED_TRACE(e.where + ": \"" + e.text + "\" -> \"" + Utf8(t.text) + "\"");
            if (same.count(e.text)) {
                EXPECT_EQ(t.text, e.text) << "kept as it stands";
                continue;
            }
            if (HasLetter(e.text)) {
                EXPECT_NE(t.text, e.text) << "not translated";
            }
            // Stored in the program's code page and read back unchanged.
            const std::string utf8 = Utf8(t.text);
            EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos);
            EXPECT_EQ(vlm::Utf8ToGb(utf8), t.text);
            // What the code fills in, splits or shows as keys stays.
            EXPECT_EQ(Conversions(t.text), Conversions(e.text));
            EXPECT_EQ(std::count(t.text.begin(), t.text.end(), '\n'), std::count(e.text.begin(), e.text.end(), '\n'));
            EXPECT_EQ(AfterTab(t.text), AfterTab(e.text));
            if (!e.noPrefix) {
                EXPECT_EQ(Mnemonic(t.text), Mnemonic(e.text));
            }
            EXPECT_EQ(hasAnyOf(utf8, traditional ? simplifiedOnly : traditionalOnly), "");
        }

        // Texts the relay, the registry and the program file carry.
        for (UINT id : {62283u, 62447u, 62285u, 62286u, 62287u, 62288u, 62289u, 62291u, 62293u, 62323u})
            EXPECT_EQ(*lib->String(id), *english->String(id)) << id;
        // The status panes show their prefix up to the last ':' of these.
        for (UINT id : {62194u, 59144u, 59145u, 59147u, 59148u})
            EXPECT_NE(lib->String(id)->find(':'), std::string::npos) << id;
    }
}

// The text of a command's entry in a menu of a library (empty when it has none).
std::string MenuEntryText(const Library& lib, UINT menu, UINT command)
{
    std::function<std::string(const std::vector<vlm::MenuItem>&)> find =
        [&](const std::vector<vlm::MenuItem>& items) -> std::string {
        for (const vlm::MenuItem& it : items) {
            if (it.id == command && it.children.empty())
                return it.text;
            const std::string in = find(it.children);
            if (!in.empty())
                return in;
        }
        return {};
    };
    const vlm::MenuTemplate* m = lib->Menu(menu);
    return m ? find(m->items) : std::string();
}

// Quit leaves monitoring and the relay keeps running: its menu entry and its
// status tip say so in every library, and neither reads like Stop's.
TEST(LanguageLibraries, QuitSaysItLeavesMonitoringAndTheRelayKeepsRunning)
{
    const struct {
        const char* file;
        const char* monitoring;
        const char* keepsRunning;
    } libraries[] = {
        {"BlkRes.res", "onitoring", "keeps running"},
        {"BlkRes_Simplified.res", "监控", "继续运行"},
        {"BlkRes_Traditional.res", "監控", "繼續執行"},
    };
    const UINT quit = ID_LINK_QUIT, stop = ID_LINK_STOP;
    for (const auto& l : libraries) {
        SCOPED_TRACE(l.file);
        const Library lib = OpenLibrary(l.file);
        ASSERT_TRUE(lib);
        const std::string entry = Utf8(MenuEntryText(lib, IDR_FBDTYPE, quit));
        const std::string tips = Utf8(*lib->String(quit));
        const std::size_t nl = tips.find('\n');
        ASSERT_NE(nl, std::string::npos) << tips;
        const std::string statusTip = tips.substr(0, nl), toolTip = tips.substr(nl + 1);
        EXPECT_NE(entry.find(l.monitoring), std::string::npos) << entry;
        EXPECT_NE(statusTip.find(l.monitoring), std::string::npos) << statusTip;
        EXPECT_NE(statusTip.find(l.keepsRunning), std::string::npos) << statusTip;
        EXPECT_NE(toolTip.find(l.monitoring), std::string::npos) << toolTip;
        // Stop's texts are another command's.
        const std::string stopTips = Utf8(*lib->String(stop));
        EXPECT_NE(statusTip, stopTips.substr(0, stopTips.find('\n')));
        EXPECT_NE(toolTip, stopTips.substr(stopTips.find('\n') + 1));
        auto plain = [](std::string t) {
            t = t.substr(0, t.find('\t'));
            t.erase(std::remove(t.begin(), t.end(), '&'), t.end());
            return t.substr(0, t.find('('));
        };
        EXPECT_NE(plain(entry), plain(Utf8(MenuEntryText(lib, IDR_FBDTYPE, stop))));
    }
}

// ---- Texts that fit ------------------------------------------------------------

// What a control's text needs beyond its rectangle, in pixels (0 when it fits).
QString CutText(QWidget* w)
{
    auto plain = [](QString t) { return t.replace("&&", "\x01").remove('&').replace("\x01", "&"); };
    const QFontMetrics fm(w->font());
    const QRect r = w->contentsRect();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull())
            return {};
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect need = fm.boundingRect(QRect(0, 0, r.width(), 10000), flags, l->text());
        if (need.width() > r.width() || need.height() > r.height())
            return QString("needs %1x%2, has %3x%4").arg(need.width()).arg(need.height()).arg(r.width()).arg(r.height());
        return {};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        const int need = fm.horizontalAdvance(plain(g->title())) + 8;
        return need > r.width() ? QString("needs %1, has %2").arg(need).arg(r.width()) : QString();
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return {};
        int need = fm.horizontalAdvance(plain(b->text()));
        if (qobject_cast<QCheckBox*>(w))
            need += w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                    w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        else if (qobject_cast<QRadioButton*>(w))
            need += w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                    w->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        else
            need += 4;
        if (need > r.width() || fm.height() > r.height() + 2)
            return QString("needs %1x%2, has %3x%4").arg(need).arg(fm.height()).arg(r.width()).arg(r.height());
    }
    return {};
}

TEST(LanguageLibraries, EveryDialogTextFitsItsControl)
{
    for (const char* file : {"BlkRes.res", "BlkRes_Simplified.res", "BlkRes_Traditional.res"}) {
        SCOPED_TRACE(file);
        const Library lib = OpenLibrary(file);
        ASSERT_TRUE(lib);
        HINSTANCE handle = LoadLibrary((testenv::BinDir() + "/" + file).c_str());
        ASSERT_NE(handle, nullptr);
        HINSTANCE before = AfxGetResourceHandle();
        AfxSetResourceHandle(handle);
        int dialogs = 0;
        for (UINT id = 1; id <= 0xFFFF; ++id) {
            const vlm::DialogTemplate* t = lib->Dialog(id);
            if (!t)
                continue;
            CDialog d;
            if (!d.Create(id, nullptr)) {
                ADD_FAILURE() << "dialog " << id << " cannot be made";
                continue;
            }
            ++dialogs;
            for (QWidget* w : d.GetWidget()->findChildren<QWidget*>()) {
                const QString cut = CutText(w);
                QString text;
                if (auto* l = qobject_cast<QLabel*>(w))
                    text = l->text();
                else if (auto* g = qobject_cast<QGroupBox*>(w))
                    text = g->title();
                else if (auto* b = qobject_cast<QAbstractButton*>(w))
                    text = b->text();
                EXPECT_TRUE(cut.isEmpty()) << "dialog " << id << " \"" << Utf8(t->caption) << "\": \""
                                           << text.toStdString() << "\" " << cut.toStdString();
            }
            d.DestroyWindow();
        }
        EXPECT_GT(dialogs, 50);
        AfxSetResourceHandle(before);
        FreeLibrary(handle);
    }
}

// Qt's own windows speak the chosen language too: the buttons of the file
// dialog that Ctrl+O opens, in Simplified or Traditional Chinese, or in
// English. One language a test: a real modal window needs a program that
// has not ended yet in the test's process.
struct QtLanguageCase {
    const char* library;
    const char* open;   // a word of the dialog's Open button
    const char* cancel; // its Cancel button
};

class QtLanguageTest : public LanguageTest, public ::testing::WithParamInterface<QtLanguageCase> {};

TEST_P(QtLanguageTest, QtsOwnFileDialogSpeaksTheChosenLanguage)
{
    const QtLanguageCase& c = GetParam();
    StoreLanguage(c.library);
    ASSERT_TRUE(Start());
    // The file dialog shows as the user sees it; once it is up, its buttons
    // are read and it is cancelled.
    QStringList buttons;
    bool shown = false;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind != vlm::ModalRequest::FileDialog)
            return int(IDCANCEL);
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            shown = QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible();
            });
            if (!dialog)
                return;
            if (auto* box = dialog->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    buttons << b->text();
            dialog->reject();
        });
        return -1;
    });
    QTest::keyClick(frame->GetWidget(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(shown) << "Ctrl+O showed no file dialog";
    ASSERT_EQ(buttons.size(), 2) << buttons.join(" | ").toStdString();
    EXPECT_EQ(buttons.filter(QString::fromUtf8(c.open)).size(), 1) << buttons.join(" | ").toStdString();
    EXPECT_EQ(buttons.filter(QString::fromUtf8(c.cancel)).size(), 1) << buttons.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, QtLanguageTest,
                         ::testing::Values(QtLanguageCase{"BlkRes_Simplified.dll", "\u6253\u5f00", "\u53d6\u6d88"},  // 打开, 取消
                                           QtLanguageCase{"BlkRes_Traditional.dll", "\u958b\u555f", "\u53d6\u6d88"}, // 開啟, 取消
                                           QtLanguageCase{"BlkRes.dll", "Open", "Cancel"}),
                         [](const ::testing::TestParamInfo<QtLanguageCase>& info) {
                             const std::string name = info.param.library;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace shelltest
