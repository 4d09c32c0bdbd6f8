/*
 * Holds the editor's start-up globals and turns model list positions into code bytes by edition.
 */
#include "fbd/model/programdata.h"

#include "shell/modelcatalog.h"
#include "shell/shelldlg.h"

CString g_strAppDir;
CString g_strResLibName;
CFile* g_pFontFile = nullptr;

CString EditionWord()
{
    return LoadText(IDS_EDITION_WORD);
}

int ModelIndexToCode(int index)
{
    return EditionModelCode(EditionWord(), index);
}
