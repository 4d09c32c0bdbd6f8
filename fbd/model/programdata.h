// Where the diagram editor finds its data, set up once at start-up: the
// program directory (prefix of every data file), the resource library in
// use, the open 16 x 16 LCD font, and the edition this build is (the word of
// string 62283, which picks the model list).
#pragma once
#include "platform/core/platform.h"

constexpr UINT IDS_EDITION_WORD = 62283;

extern CString g_strAppDir;      // program directory, prefix of every data file
extern CString g_strResLibName;  // the resource library in use, e.g. "BlkRes.dll"
extern CFile* g_pFontFile;       // the open 16 x 16 LCD font, null when missing

// The edition word of this build (string 62283).
CString EditionWord();
// The model code byte at a model index of this build's edition list, 0 outside it.
int ModelIndexToCode(int index);
