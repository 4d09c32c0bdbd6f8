// Small ladder programs and bit strings the link tests build their
// expectations from.
#pragma once
#include "ladder/model/ladderprogram.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

// An empty program of the editor's own edition.
inline std::unique_ptr<CLadderProgram> NewProgram()
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    return std::make_unique<CLadderProgram>(ctx);
}

// Writes `chars` bytes of text into cell `cell` of program row `row`.
inline void PutCell(CLadderProgram& p, int row, int cell, const char* text, int chars = 3)
{
    std::memcpy(p.LadderTextGrid + row * p.CharsPerRow + 4 * cell, text, std::size_t(chars));
}

// `count` bits as '0'/'1' characters, the numbers in `on` (from 1) set.
inline std::string Bits(int count, std::initializer_list<int> on = {})
{
    std::string s(std::size_t(count), '0');
    for (int n : on)
        s[std::size_t(n - 1)] = '1';
    return s;
}
