// The ladder editor's model catalogue files: the model list (string 61501 +
// ".spe" in the program directory) and the capacity files of the two
// families (string 61503, which begins with its own separator, + ".typ" or
// "2.typ"). The document, Select Model and File New read exactly these
// paths; the readers are the catalogue code both editors share.
#pragma once
#include "shell/modelcatalog.h"

#include <vector>

CString LadModelListPath();
CString LadCapacityFilePath(int family);

// TRUE when the model list and the first family's capacity file both open.
BOOL LadCatalogueFilesPresent();

// What a read of the ladder catalogue gave: the descriptions (their count is
// the model count) and the records of one family. A missing or damaged model
// list leaves both empty; a missing or damaged capacity file leaves the
// descriptions read and no records.
struct LadCatalogue {
    CStringArray Descriptions;
    std::vector<CModelType> Records;
    CatalogueResult Result = CATALOGUE_OK;
    int ModelCount() const { return int(Descriptions.GetSize()); }
};
LadCatalogue ReadLadCatalogue(int family);
