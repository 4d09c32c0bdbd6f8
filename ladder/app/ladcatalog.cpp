/*
 * Builds the catalogue paths from g_strLadAppDir and loaded strings, tests that the files open,
 * and reads the model list before the capacity file, whose reader takes the model count.
 */
#include "ladder/app/ladcatalog.h"

#include "platform/core/file.h"
#include "ladder/view/ladres.h"
#include "ladder/app/rq7ladderapp.h"
#include "shell/shelldlg.h"

CString LadModelListPath()
{
    return g_strLadAppDir + "\\" + LoadText(IDS_LAD_MODEL_LIST_BASE) + ".spe";
}

CString LadCapacityFilePath(int family)
{
    return g_strLadAppDir + LoadText(IDS_LAD_CAPACITY_BASE) + (family == MODEL_FAMILY_SECOND ? "2.typ" : ".typ");
}

BOOL LadCatalogueFilesPresent()
{
    CFile spe, typ;
    if (!spe.Open(LadModelListPath(), CFile::modeRead))
        return FALSE;
    return typ.Open(LadCapacityFilePath(MODEL_FAMILY_FIRST), CFile::modeRead);
}

LadCatalogue ReadLadCatalogue(int family)
{
    LadCatalogue c;
    c.Result = ReadModelList(LadModelListPath(), c.Descriptions);
    // The list's failure code is returned as it is, and the capacity file is not tried.
    if (c.Result != CATALOGUE_OK)
        return c;
    c.Result = ReadCapacityFile(LadCapacityFilePath(family), c.ModelCount(), family, c.Records);
    return c;
}
