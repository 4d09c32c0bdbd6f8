// A stand-in for an editor that the launcher starts in the tests: it reads
// and deletes the hand-off file as the editors do and appends what it found
// to the record file named by VLM_STANDIN_RECORD:
//   start <its own path as started>
//   argc <argument count>
//   cwd <current directory>
//   mode <permission bits of the hand-off file, octal, or "none">
//   handoff <the file's bytes in hex, or "unreadable">
//   end
// VLM_STANDIN_SLEEP_MS makes it wait that long before it ends,
// VLM_STANDIN_EXIT ends it with that exit status (0 without it).
#include "platform/core/paths.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const char* record = std::getenv("VLM_STANDIN_RECORD");
    if (!record)
        return 2;
    std::ofstream out(record, std::ios::app);
    out << "start " << (argc > 0 ? argv[0] : "") << "\n";
    out << "argc " << argc << "\n";
    out << "cwd " << fs::current_path().string() << "\n";

    const std::string handOff = vlm::RuntimeFile("curfile.ini").ToUtf8();
    std::error_code ec;
    fs::file_status st = fs::symlink_status(handOff, ec);
    if (!ec && fs::exists(st)) {
        char mode[16];
        std::snprintf(mode, sizeof mode, "%03o", unsigned(st.permissions()) & 0777u);
        out << "mode " << mode << "\n";
    } else {
        out << "mode none\n";
    }
    std::string bytes;
    if (!handOff.empty() && vlm::ReadOwnFile(CString::FromUtf8(handOff), bytes, 64 * 1024)) {
        std::string hex;
        for (unsigned char c : bytes) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", c);
            hex += two;
        }
        out << "handoff " << hex << "\n";
    } else {
        out << "handoff unreadable\n";
    }
    fs::remove(handOff, ec);
    out.flush();
    if (const char* ms = std::getenv("VLM_STANDIN_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
    out << "end\n";
    const char* status = std::getenv("VLM_STANDIN_EXIT");
    return status ? std::atoi(status) : 0;
}
