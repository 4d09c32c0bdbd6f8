// What the editor keeps for its user in the settings folder (~/.config/VLM)
// is the user's alone: the folder and every file in it, whoever wrote the
// file (the registry, the link choice, the record of the desktop files, Qt's
// own file dialog) and whatever the umask.
#include "tests/fbd-app/shell_fixture.h"

#include "link/linkchoice.h"
#include "platform/core/settingsdir.h"
#include "platform/gui/qtsettings.h"

#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace shelltest {
namespace {

using SettingsModesTest = ShellTest;

// The permission bits of what a path names (itself, not a link's target).
unsigned ModeOf(const fs::path& p)
{
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// The umask of the user's session, which leaves new files readable by all.
constexpr mode_t kOpenUmask = 022;

TEST_F(SettingsModesTest, TheFolderAndEveryFileInItAreTheUsersAlone)
{
    const mode_t umaskBefore = ::umask(kOpenUmask);
    // An earlier version left the folder and the link choice open to others.
    const fs::path dir = vlm::SettingsDirOsPath();
    fs::create_directories(dir);
    fs::permissions(dir, fs::perms(0755));
    ASSERT_TRUE(testenv::WriteFile((dir / "rq7comfile.ini").string(), "COM1\n"));
    fs::permissions(dir / "rq7comfile.ini", fs::perms(0644));

    // As the program's start-up does before its first window.
    vlm::KeepQtSettingsInSettingsFolder();
    ASSERT_TRUE(Start());
    // The registry, the link choice and the file dialog's memory are written.
    EXPECT_TRUE(app->WriteProfileInt("Settings", "Test", 1));
    LinkChoice choice;
    choice.port = "TCPIP";
    choice.module = "00-20-4a-01-02-03";
    ASSERT_TRUE(WriteLinkChoice(choice));
    bool dialogShown = false;
    vlm::SetModalHook([&](vlm::ModalRequest& r) {
        if (r.kind != vlm::ModalRequest::FileDialog)
            return Answer(r);
        // The real dialog shows and the user closes it.
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            dialogShown = QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog && dialog->isVisible();
            });
            if (dialog)
                dialog->reject();
        });
        return -1;
    });
    Command(ID_FILE_OPEN);
    EXPECT_TRUE(dialogShown);
    ::umask(umaskBefore);

    EXPECT_EQ(ModeOf(dir), vlm::kSettingsDirMode);
    std::set<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file())
            continue;
        files.insert(e.path().filename().string());
        EXPECT_EQ(ModeOf(e.path()), vlm::kSettingsFileMode) << e.path().filename();
    }
    for (const char* written : {"QtProject.conf", "rq7comfile.ini"})
        EXPECT_TRUE(files.count(written)) << written;
}

} // namespace
} // namespace shelltest
