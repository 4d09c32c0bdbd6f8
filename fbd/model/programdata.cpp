#include "programdata.h"

#include "modelcatalog.h"
#include "shelldlg.h"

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
