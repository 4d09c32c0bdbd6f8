// The diagram program file (.vfb): ReadProgramFile into a scratch document, as
// the document's Serialize calls it. An accepted file must save, reload and
// save again to the same bytes.
#include "fuzz/fuzztarget.h"

#include "platform/core/archive.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/programfile.h"
#include "tests/fbd-file/vfbbuilder.h"

#include <cstdio>

namespace fuzz_vfb {

using namespace vlmfuzz;

// The catalogues of the program directory's files, read once.
CatalogueResult Catalogue(int family, CModelCatalogue& out)
{
    static CModelCatalogue cats[2];
    static CatalogueResult results[2] = {
        LoadModelCatalogue((SourceDir() + "/resources/catalog").c_str(), "BlkRes.dll", 0, cats[0]),
        LoadModelCatalogue((SourceDir() + "/resources/catalog").c_str(), "BlkRes.dll", 1, cats[1]),
    };
    const int f = family == MODEL_FAMILY_SECOND ? 1 : 0;
    if (results[f] == CATALOGUE_OK)
        out = cats[f];
    return results[f];
}

const CProgramFileContext& Context()
{
    static const CProgramFileContext ctx = [] {
        CProgramFileContext c;
        c.EditionWord = "KAV";
        c.SaveHeader = "KAV Ver:3.6";
        c.OldHeader = "KAV Ver:0.1";
        c.LoadCatalogue = Catalogue;
        return c;
    }();
    return ctx;
}

// A document as a new one holds it.
struct Doc {
    CDiagramModel model;
    CDiagramFileSettings settings;
    CProgramDocInfo info;
    Doc() { Catalogue(MODEL_FAMILY_FIRST, info.Catalogue); }
};

CProgramFileResult Load(const std::string& bytes, Doc& d)
{
    CBytesFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadProgramFile(ar, d.model, d.settings, d.info, Context());
}

std::string Save(Doc& d)
{
    CBytesFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteProgramFile(ar, d.model, d.settings, d.info, Context());
        ar.Close();
    }
    return file.Data();
}

int Run(const std::uint8_t* data, std::size_t size)
{
    Doc a;
    if (!Load(std::string(reinterpret_cast<const char*>(data), size), a).Ok())
        return 0;
    const std::string first = Save(a);
    Doc b;
    const CProgramFileResult again = Load(first, b);
    if (!again.Ok())
        std::fprintf(stderr, "reload refused: %s\n", again.Reason.GetString());
    Require(again.Ok(), "a saved diagram reloads");
    RequireSame(Save(b), first, "a reloaded diagram saves to the same bytes");
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    // The file tests' sample diagram in each layout a reader accepts, and an
    // empty diagram as the program saves it.
    for (const char* header : {"KAV Ver:3.6", "KAV Ver:3.4", "KAV Ver:3.2", "KAV Ver:3.0", "KAV Ver:2.5",
                               "KAV Ver:1.5", "KAV Ver:0.1"}) {
        vfb::Form f;
        f.header = header;
        f.version = std::atof(std::strchr(header, ':') + 1);
        f.oldVariant = f.version < 1;
        f.modelIndex = 2;
        seeds.push_back(vfb::Build(f));
    }
    Doc empty;
    seeds.push_back(Save(empty));
}

const Registrar reg("vfb", Run, Seeds);

} // namespace fuzz_vfb
