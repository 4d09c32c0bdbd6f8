// Real refusals of a write, for the tests of failing saves: a user whom the
// permissions of folders and files bind (also in a test run as root), and a
// small file system of the test's own that fills up.
#pragma once
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace testenv {

// While it lives, the calling thread acts as the unprivileged user "nobody"
// (its user, group and supplementary groups), so that permissions hold for
// it; the process's other threads keep theirs. In a test that does not run as
// root nothing changes: its user is bound by permissions already.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser();
    ~AsUnprivilegedUser();
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;
    // Whether the thread now acts as a user whom permissions bind.
    bool Active() const { return m_active; }

private:
    bool m_switched = false;
    bool m_active = false;
    gid_t m_groups[64] = {};
    int m_groupCount = 0;
};

// One save a test expects to be refused: the file, whether the program's
// thread acts as the unprivileged user meanwhile, and the reason its message
// gives after "This file cannot be saved: ".
struct RefusedSave {
    const char* what;
    std::string path;
    bool unprivileged;
    std::string reason;
    // The message of the refusal: the file, then why.
    std::string Message() const { return path + "\n\nThis file cannot be saved: " + reason; }
};

// A folder of that name inside the scratch folder with exactly `mode`, which
// the unprivileged user can reach (the scratch folder lets it pass through).
std::string ReachableFolder(const std::string& name, unsigned mode);

// The folders `relative` names below the folder `base`, made where missing,
// each the unprivileged user's own (mode 0700); the last one's path, empty
// when they cannot be made so.
std::string UnprivilegedFolder(const std::string& base, const std::string& relative);

// A file system of `kib` KiB of its own: a tmpfs mounted in a helper
// process's own mount namespace (and user namespace when the test is not
// root) and reached through /proc/<helper>/root, gone with the object. Path()
// is empty where the system allows no such mount. With `unprivilegedToo`, a
// thread acting as the unprivileged user (AsUnprivilegedUser) reaches it as
// well (the helper then acts as that user once the disk is mounted).
class SmallDisk {
public:
    explicit SmallDisk(unsigned kib, bool unprivilegedToo = false);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    const std::string& Path() const { return m_path; }
    // Writes a filler file until the disk is full; the bytes it took.
    std::size_t Fill();

private:
    pid_t m_helper = -1;
    int m_stop = -1;
    std::string m_path;
};

} // namespace testenv
