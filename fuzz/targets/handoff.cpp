// The launcher's hand-off file (curfile.ini in the per-user runtime folder):
// taken as both editors take it at start-up (TakeHandOffRequest: read only
// when it is this user's own regular file, parsed, deleted).
#include "fuzz/fuzztarget.h"

#include "shell/handoff.h"

#include <sys/stat.h>

namespace fuzz_handoff {

using namespace vlmfuzz;

int Run(const std::uint8_t* data, std::size_t size)
{
    const CString path = HandOffFilePath();
    Require(!path.IsEmpty(), "the runtime folder exists");
    // Written plainly: the launcher's careful writing (a synced new file
    // renamed into place) is no reading and would only slow each run down.
    const std::string osPath = path.ToUtf8();
    WriteBytes(osPath, std::string(reinterpret_cast<const char*>(data), size));
    chmod(osPath.c_str(), 0600);
    const HandOffRequest r = TakeHandOffRequest();
    if (r.kind == HandOffRequest::OPEN_FILE) {
        const std::string p = r.path.GetString();
        Require(!p.empty() && p.find('\n') == std::string::npos, "a path to open is one whole line");
    } else {
        Require(r.path.IsEmpty(), "only an open request names a path");
    }
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    // As the launcher writes them.
    seeds.push_back("0\r\n");
    seeds.push_back("1\r\n/home/user/programs/pump.vfb\r\n");
    seeds.push_back("1\n/tmp/a b.vor\n");
}

const Registrar reg("handoff", Run, Seeds);

} // namespace fuzz_handoff
