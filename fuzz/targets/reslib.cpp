// The resource library loader: a packed library file read and checked as the
// programs' LoadLibrary reads it. The input's total size and checksum fields
// are put right first, so that the fuzzer reaches the entries behind them
// (a file with wrong ones is refused before anything else is read).
#include "fuzz/fuzztarget.h"

#include "platform/core/resourcelib.h"

#include <cstdlib>
#include <dirent.h>

namespace fuzz_reslib {

using namespace vlmfuzz;

void PutU32(std::string& s, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

std::uint32_t Le32(const std::string& s, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(s[at + std::size_t(i)]);
    return v;
}

int Run(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() >= vlm::resfile::kHeaderSize) {
        PutU32(bytes, 16, std::uint32_t(bytes.size()));
        PutU32(bytes, 20, 0);
        PutU32(bytes, 20, vlm::Crc32(bytes.data(), bytes.size()));
    }
    const std::string path = ScratchPath("Fuzz.res");
    WriteBytes(path, bytes);
    std::string error;
    auto lib = vlm::ResourceLibrary::Open(path, &error);
    Require(lib != nullptr || !error.empty(), "a refused library says why");
    if (!lib)
        return 0;
    // Packed pictures are unpacked only when used: unpack the first few the
    // directory lists, as the windows would.
    const std::size_t count = Le32(bytes, 12);
    int unpacked = 0;
    for (std::size_t i = 0; i < count && unpacked < 8; ++i) {
        const std::size_t at = vlm::resfile::kHeaderSize + i * vlm::resfile::kEntrySize;
        const auto kind = vlm::ResKind(Le32(bytes, at) & 0xFFFF);
        const UINT id = Le32(bytes, at + 4);
        const vlm::Picture* pic = kind == vlm::ResKind::Bitmap ? lib->Bitmap(id)
                                  : kind == vlm::ResKind::Icon ? lib->Icon(id)
                                  : kind == vlm::ResKind::Cursor ? lib->Cursor(id)
                                                                 : nullptr;
        if (!pic)
            continue;
        ++unpacked;
        const std::string data = pic->Data();
        Require(data.empty() || data.size() == pic->size, "an unpacked picture has its stated size");
    }
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    // The small packed libraries of a normal build's program directory (the
    // large ones only slow each run down).
    const char* env = std::getenv("VLM_FUZZ_RES_DIR");
    const std::string dir = env && *env ? env : VLM_FUZZ_RES_DIR;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".res") == 0)
                if (std::string b = ReadBytes(dir + "/" + name); b.size() <= 64 * 1024)
                    seeds.push_back(b);
        }
        closedir(d);
    }
}

const Registrar reg("reslib", Run, Seeds);

} // namespace fuzz_reslib
