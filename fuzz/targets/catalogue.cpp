// The relay-model catalogue files of the program directory: the model list
// (.spe) and the capacity files (.typ), read through the same file readers
// the editors use. A refused file leaves the caller's catalogue as it was.
#include "fuzz/fuzztarget.h"

#include "shell/modelcatalog.h"

namespace fuzz_catalogue {

using namespace vlmfuzz;

std::string CatalogueFile(const char* name) { return ReadBytes(SourceDir() + "/resources/catalog/" + name); }

int RunModelList(const std::uint8_t* data, std::size_t size)
{
    const std::string path = ScratchPath("VORLO.spe");
    WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    CStringArray descriptions;
    descriptions.Add("kept");
    CatalogueError error;
    if (ReadModelList(path.c_str(), descriptions, &error) != CATALOGUE_OK) {
        Require(descriptions.GetSize() == 1 && descriptions[0] == "kept", "a refused model list changes nothing");
        return 0;
    }
    Require(descriptions.GetSize() >= 1 && descriptions.GetSize() <= 256,
            "an accepted model list describes 1 to 256 models");
    return 0;
}

void ModelListSeeds(std::vector<std::string>& seeds)
{
    seeds.push_back(CatalogueFile("VORLO.spe"));
    seeds.push_back(CatalogueFile("VORLO_Symplified.spe"));
}

int RunCapacity(const std::uint8_t* data, std::size_t size)
{
    // The first byte: the model count the list named (1..256) and the family.
    Input in(data, size);
    const std::uint8_t choice = in.Byte();
    const int family = choice & 1;
    const int count = 1 + (choice >> 1) % 32;
    const std::string path = ScratchPath(family ? "VORLO2.typ" : "VORLO.typ");
    WriteBytes(path, in.Rest());
    std::vector<CModelType> records(1);
    records[0].Mode = "kept";
    if (ReadCapacityFile(path.c_str(), count, family, records) != CATALOGUE_OK) {
        Require(records.size() == 1 && records[0].Mode == "kept", "a refused capacity file changes nothing");
        return 0;
    }
    Require(int(records.size()) == count, "an accepted capacity file gives one record per listed model");
    for (int i = 0; i < count; ++i)
        Require(records[std::size_t(i)].Index == i, "each record knows its position");
    return 0;
}

void CapacitySeeds(std::vector<std::string>& seeds)
{
    // Count 21 (choice 40 + family) as the shipped model lists name.
    seeds.push_back(std::string(1, char(40)) + CatalogueFile("VORLO.typ"));
    seeds.push_back(std::string(1, char(41)) + CatalogueFile("VORLO2.typ"));
    seeds.push_back(std::string(1, char(0)) + CatalogueFile("VORLO.typ"));
}

const Registrar regList("spe", RunModelList, ModelListSeeds);
const Registrar regCapacity("typ", RunCapacity, CapacitySeeds);

} // namespace fuzz_catalogue
