// The icon theme asked only where it may have the icon: themes laid out in a
// scratch folder, their caches written by the desktop's own cache tool, and
// every answer held against what Qt's theme lookup finds.
#include "tests/platform-gui/demo_fixture.h"
#include "platform/gui/iconthemecache.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <utime.h>

namespace iconthemecachetest {
namespace {

using namespace demotest;

const QColor kThemeColour(200, 30, 40);
constexpr int kIconSize = 16;

// A theme: its folder name, what it inherits, and its icons as
// "folder/name" (every folder is described as one of 16-pixel pictures).
struct ThemeLayout {
    const char* theme;
    const char* inherits;
    QStringList icons;
};

void WriteFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(text);
}

// Lays the themes out under `root` and has the desktop's tool write each
// one's cache.
void LayOut(const QString& root, const std::vector<ThemeLayout>& themes)
{
    const QString tool = QStandardPaths::findExecutable("gtk-update-icon-cache");
    ASSERT_FALSE(tool.isEmpty()) << "the desktop's icon cache tool (scripts/install-deps.sh installs it)";
    for (const ThemeLayout& t : themes) {
        const QString dir = root + "/" + t.theme;
        QStringList folders;
        for (const QString& icon : t.icons) {
            const QString folder = icon.section('/', 0, -2);
            if (!folders.contains(folder))
                folders << folder;
            QImage picture(kIconSize, kIconSize, QImage::Format_ARGB32);
            picture.fill(kThemeColour);
            QDir().mkpath(dir + "/" + folder);
            ASSERT_TRUE(picture.save(dir + "/" + icon + ".png"));
        }
        QByteArray description = "[Icon Theme]\nName=" + QByteArray(t.theme) + "\n";
        if (*t.inherits)
            description += "Inherits=" + QByteArray(t.inherits) + "\n";
        description += "Directories=" + folders.join(',').toUtf8() + "\n";
        for (const QString& folder : folders)
            description += "\n[" + folder.toUtf8() + "]\nSize=16\nType=Fixed\n";
        WriteFile(dir + "/index.theme", description);
        QProcess run;
        run.start(tool, {"--force", "--quiet", dir});
        ASSERT_TRUE(run.waitForFinished()) << t.theme;
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        ASSERT_TRUE(QFile::exists(dir + "/icon-theme.cache")) << t.theme;
    }
}

// Sets Qt's theme settings for a test and puts the desktop's back after it.
class IconThemeTest : public DemoTest {
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        m_theme = QIcon::themeName();
        m_fallback = QIcon::fallbackThemeName();
        m_paths = QIcon::themeSearchPaths();
        m_fallbackPaths = QIcon::fallbackSearchPaths();
        ASSERT_TRUE(m_root.isValid());
    }
    void TearDown() override
    {
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
        QIcon::setFallbackThemeName(m_fallback);
        QIcon::setThemeName(m_theme);
        DemoTest::TearDown();
    }

    // The standard layout: the theme, its parent and hicolor, each with an
    // icon of its own; a fallback folder with a loose picture.
    QString StandardLayout(const QString& sub)
    {
        const QString root = m_root.path() + "/" + sub;
        LayOut(root, {{"vlmtest", "vlmparent", {"16x16/actions/vlm-own", "16x16/actions/vlmshort", "16x16/actions/A9"}},
                      {"vlmparent", "", {"16x16/actions/vlm-parent"}},
                      {"hicolor", "", {"16x16/apps/vlm-last"}}});
        WriteFile(root + "/pixmaps/vlm-loose.png", QByteArray());
        QImage loose(kIconSize, kIconSize, QImage::Format_ARGB32);
        loose.fill(kThemeColour);
        loose.save(root + "/pixmaps/vlm-loose.png");
        Use(root);
        return root;
    }

    static void Use(const QString& root)
    {
        QIcon::setThemeSearchPaths({root});
        QIcon::setFallbackSearchPaths({root + "/pixmaps"});
        QIcon::setFallbackThemeName(QString());
        QIcon::setThemeName("vlmtest");
    }

    QTemporaryDir m_root;

private:
    QString m_theme, m_fallback;
    QStringList m_paths, m_fallbackPaths;
};

// What Qt's own lookup finds.
bool QtFinds(const QString& name)
{
    return !QIcon::fromTheme(name).isNull();
}

TEST_F(IconThemeTest, ThemeIsAskedExactlyWhereItsCachesListTheNameOrAShorterOne)
{
    StandardLayout("standard");
    const struct {
        const char* name;
        bool mayHave;
    } cases[] = {
        {"vlm-own", true},          // the theme's own
        {"vlm-parent", true},       // the theme it inherits
        {"vlm-last", true},         // hicolor, the last resort
        {"vlmshort-longer", true},  // Qt falls back to "vlmshort"
        {"A9", true},               // a short name of other characters
        {"vlm-loose", true},        // a picture in the fallback folder
        {"vlm-nowhere", false},
        {"document-new", false},
        {"vlmshor", false},         // a prefix of a listed name is not it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vlm::IconThemeMayHave(c.name), c.mayHave);
        // Qt's own lookup finds exactly the icons of the themes (the loose
        // picture is Qt's last resort, which it is asked for anyway).
        EXPECT_EQ(QtFinds(c.name), c.mayHave);
    }
}

TEST_F(IconThemeTest, AnyCacheThatCannotBeTrustedHasQtAsked)
{
    // Stale: the theme's folder changed after its cache was written.
    const QString stale = StandardLayout("stale");
    const QString added = stale + "/vlmtest/16x16/actions/vlm-added.png";
    QImage picture(kIconSize, kIconSize, QImage::Format_ARGB32);
    picture.fill(kThemeColour);
    ASSERT_TRUE(picture.save(added));
    const QString themeDir = stale + "/vlmtest";
    const QFileInfo cache(themeDir + "/icon-theme.cache");
    utimbuf later{};
    later.actime = later.modtime = cache.lastModified().toSecsSinceEpoch() + 10;
    ASSERT_EQ(utime(QFile::encodeName(themeDir).constData(), &later), 0);
    EXPECT_TRUE(vlm::IconThemeMayHave("vlm-added"));
    EXPECT_TRUE(QtFinds("vlm-added"));

    // Missing: the parent theme has no cache.
    const QString missing = StandardLayout("missing");
    ASSERT_TRUE(QFile::remove(missing + "/vlmparent/icon-theme.cache"));
    Use(missing);
    EXPECT_TRUE(vlm::IconThemeMayHave("vlm-unlisted-a"));

    // Damaged: its hash table placed past the end, or the file cut short in
    // its header; neither stops the program.
    const QString damaged = StandardLayout("damaged");
    QFile moved(damaged + "/vlmtest/icon-theme.cache");
    ASSERT_TRUE(moved.open(QIODevice::ReadWrite));
    QByteArray bytes = moved.readAll();
    bytes[4] = bytes[5] = bytes[6] = bytes[7] = char(0x7F);
    moved.seek(0);
    moved.write(bytes);
    moved.close();
    Use(damaged);
    EXPECT_TRUE(vlm::IconThemeMayHave("vlm-unlisted-b"));
    const QString shortened = StandardLayout("shortened");
    ASSERT_TRUE(QFile::resize(shortened + "/vlmparent/icon-theme.cache", 6));
    Use(shortened);
    EXPECT_TRUE(vlm::IconThemeMayHave("vlm-unlisted-b"));

    // No theme at all: Qt's lookup is asked, and is quick then.
    QIcon::setThemeName(QString());
    EXPECT_TRUE(vlm::IconThemeMayHave("vlm-unlisted-c"));
}

TEST_F(IconThemeTest, AToolBarButtonTakesTheThemesIconOnlyWhereTheThemeHasIt)
{
    StandardLayout("bar");
    CToolBar& bar = frame->m_wndToolBar;
    ASSERT_GE(bar.GetCount(), 2);
    int first = -1, second = -1;
    for (int i = 0; i < bar.GetCount() && second < 0; ++i)
        if (bar.ActionAt(i))
            (first < 0 ? first : second) = i;
    ASSERT_GE(second, 0);
    const QImage own = bar.ActionAt(second)->icon().pixmap(kIconSize).toImage();

    bar.SetButtonThemeIcon(first, "vlm-parent");
    bar.SetButtonThemeIcon(second, "vlm-nowhere");
    const QImage themed = bar.ActionAt(first)->icon().pixmap(kIconSize).toImage();
    ASSERT_FALSE(themed.isNull());
    EXPECT_EQ(themed.pixelColor(kIconSize / 2, kIconSize / 2), kThemeColour);
    EXPECT_EQ(bar.ActionAt(second)->icon().pixmap(kIconSize).toImage(), own);
}

} // namespace
} // namespace iconthemecachetest
