// The program files the start-up measurement (startup.py) opens: the largest
// diagram (largestdiagram.h) as a .vfb and the largest ladder program
// (largestladder.h) as a .vor, written by the editors' own file writers with
// the texts and model catalogue of the resource libraries beside the programs.
//   startup_fixtures OUTDIR   writes OUTDIR/largest.vfb and OUTDIR/largest.vor
#include "bench/largestdiagram.h"
#include "bench/largestladder.h"
#include "fbd/model/programfile.h"
#include "ladder/model/ladderfile.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/paths.h"
#include "platform/core/resourcelib.h"
#include "shell/modelcatalog.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The resource libraries of the two editors, in the program directory.
const char* const kDiagramTexts = "BlkRes.dll";
const char* const kLadderTexts = "RngLib.dll";

// Writes through an archive into a new file; false (with a message) when the
// file cannot be written.
template <class Write>
bool WriteFile(const std::string& path, Write write)
{
    try {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
        std::fprintf(stderr, "startup_fixtures: %s cannot be written\n", path.c_str());
        return false;
    }
}

bool UseTexts(const char* library)
{
    const CString path = vlm::ProgramDir() + "/" + library;
    HMODULE texts = LoadLibrary(path);
    if (!texts) {
        std::fprintf(stderr, "startup_fixtures: %s: %s\n", library, vlm::LastLoadLibraryError().c_str());
        return false;
    }
    AfxSetResourceHandle(texts);
    return true;
}

// The diagram on the first model of its family with room for its inputs and
// outputs.
bool WriteDiagram(const std::string& path)
{
    if (!UseTexts(kDiagramTexts))
        return false;
    const CProgramFileContext ctx = CProgramFileContext::FromResources(vlm::ProgramDir(), kDiagramTexts);
    CProgramDocInfo doc;
    if (ctx.LoadCatalogue(MODEL_FAMILY_FIRST, doc.Catalogue) != CATALOGUE_OK) {
        std::fprintf(stderr, "startup_fixtures: the model catalogue cannot be read\n");
        return false;
    }
    doc.ModelIndex = -1;
    for (int i = 0; i < doc.Catalogue.ModelCount() && doc.ModelIndex < 0; ++i) {
        const CModelType& m = *doc.Catalogue.At(i);
        if (m.Input >= largestdiagram::kInputs && m.Output >= largestdiagram::kOutputs)
            doc.ModelIndex = i;
    }
    if (doc.ModelIndex < 0) {
        std::fprintf(stderr, "startup_fixtures: no model has room for the diagram\n");
        return false;
    }
    CDiagramModel diagram;
    largestdiagram::Build(diagram);
    CDiagramFileSettings settings;
    return WriteFile(path, [&](CArchive& ar) { WriteProgramFile(ar, diagram, settings, doc, ctx); });
}

bool WriteLadder(const std::string& path)
{
    if (!UseTexts(kLadderTexts))
        return false;
    auto program = std::make_unique<CLadderProgram>(CLadderProgramContext::FromResources());
    largestladder::Fill(*program);
    CLadderFileDoc doc;
    doc.ModelCode = program->ModelIndexToCode(doc.ModelIndex);
    return WriteFile(path, [&](CArchive& ar) { WriteLadderProgram(ar, *program, doc); });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_fixtures OUTDIR\n");
        return 2;
    }
    vlm::SetProgramDir(BENCH_BIN_DIR);
    const std::string dir = argv[1];
    const bool ok = WriteDiagram(dir + "/largest.vfb") && WriteLadder(dir + "/largest.vor");
    return ok ? 0 : 1;
}
