// The ladder program file (.vor): ReadLadderProgram into a scratch program, as
// the ladder document's Serialize calls it. An accepted file must save,
// reload and save again to the same bytes.
#include "fuzz/fuzztarget.h"

#include "platform/core/archive.h"
#include "ladder/model/ladderfile.h"
#include "tests/ladder-file/vorbuilder.h"

namespace fuzz_vor {

using namespace vlmfuzz;

CLadderProgramContext Context()
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    ctx.ProgramHeader = "KAV LAD Ver:26";
    return ctx;
}

struct Doc {
    CLadderProgram program{Context()};
    CLadderFileDoc values;
};

CLadderFileResult Load(const std::string& bytes, Doc& d)
{
    CBytesFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadLadderProgram(ar, d.program, d.values);
}

std::string Save(Doc& d)
{
    CBytesFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteLadderProgram(ar, d.program, d.values);
        ar.Close();
    }
    return file.Data();
}

int Run(const std::uint8_t* data, std::size_t size)
{
    auto a = std::make_unique<Doc>();
    const CLadderFileResult r = Load(std::string(reinterpret_cast<const char*>(data), size), *a);
    if (r.Status != VOR_OK)
        return 0;
    const std::string first = Save(*a);
    auto b = std::make_unique<Doc>();
    Require(Load(first, *b).Status == VOR_OK, "a saved ladder program reloads");
    RequireSame(Save(*b), first, "a reloaded ladder program saves to the same bytes");
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    // The file tests' sample program in the current and the compact layout,
    // and an empty program as the editor saves it.
    vor::Options o;
    seeds.push_back(vor::BuildCurrent(o));
    o.version = 23;
    seeds.push_back(vor::BuildCurrent(o));
    o.version = 22;
    seeds.push_back(vor::BuildCompact(o));
    o.version = 15;
    o.passwordSet = 0;
    seeds.push_back(vor::BuildCompact(o));
    Doc empty;
    seeds.push_back(Save(empty));
}

const Registrar reg("vor", Run, Seeds);

} // namespace fuzz_vor
