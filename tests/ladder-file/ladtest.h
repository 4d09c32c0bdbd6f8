// Shared pieces of the ladder program file tests: an in-memory file, loading
// and saving through the archive, and a fresh program as a new view holds it.
#pragma once
#include "platform/core/archive.h"
#include "tests/harness/bytesfile.h"
#include "ladder/model/ladderfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ladtest {

using vlmtest::CBytesFile;

inline CLadderProgramContext Context(const char* edition = "KAV")
{
    CLadderProgramContext ctx;
    ctx.EditionWord = edition;
    ctx.ProgramHeader = "KAV LAD Ver:26";
    return ctx;
}

// A program and its document's values, as a new document holds them.
struct Doc {
    CLadderProgram program{Context()};
    CLadderFileDoc values;
};

inline CLadderFileResult Load(const std::string& bytes, Doc& d)
{
    CBytesFile file(bytes);
    CArchive ar(&file, CArchive::load);
    return ReadLadderProgram(ar, d.program, d.values);
}

inline std::string Save(Doc& d)
{
    CBytesFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteLadderProgram(ar, d.program, d.values);
        ar.Close();
    }
    return file.Data();
}

inline std::string Text(const char* field)
{
    return std::string(field);
}

inline std::string Cell(const CLadderProgram& p, int index, int count = 4)
{
    return std::string(reinterpret_cast<const char*>(p.LadderTextGrid + index), std::size_t(count));
}

inline int Le32(const std::string& s, std::size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + std::size_t(i)]);
    return int(v);
}

} // namespace ladtest
