// The largest ladder program, built by code: 800 displayed rows (300
// program rows of contacts and a coil, 500 comment rows with four full lines
// each), every cell and parameter record used, 31 text screens, a full title
// block, a comment for every operand and a hundred entry records. The
// program-file benchmark reads and writes it; the start-up measurement opens
// it from a file (startup/startupfixtures.cpp).
#pragma once
#include "ladder/model/ladderprogram.h"

#include <cstdio>
#include <cstring>

namespace largestladder {

inline void Fill(CLadderProgram& p)
{
    // 300 program rows of contacts and a coil, each row followed by comment
    // rows until 500 of them stand in the program.
    for (int r = 0; r < LAD_MAX_PROGRAM_ROWS; ++r) {
        char row[17];
        std::snprintf(row, sizeof row, "I%02X-m%02X-T%02X-\x07Q%02X", r % 12 + 1, r % 15 + 1, r % 31 + 1, r % 8 + 1);
        std::memcpy(p.LadderTextGrid + r * 16, row, 16);
        p.LadderLinkGrid[r * 16 + 2] = r > 0 ? 3 : 0;
    }
    for (int d = 0; d < LAD_MAX_DISPLAYED_ROWS; ++d) {
        p.RowFlagTable[d] = d % 8 < 5 ? 1 : 0; // five comment rows before every three program rows
        for (int line = 0; line < 4; ++line) std::snprintf(p.RowCommentTable[d][line], 52, "%051d", d * 4 + line);
    }
    p.NormaliseRowFlags();
    for (BYTE& b : p.Params.AS) b = 0x12;
    for (BYTE& b : p.Params.DR) b = 0x34;
    for (int s = 1; s < LAD_TEXT_SCREENS; ++s) std::memset(p.TextScreens[s], 'A' + s % 26, LAD_TEXT_SCREEN_SAVED);
    for (int i = 0; i < LAD_TITLE_TEXTS; ++i) std::memset(p.TitleTexts[i], 't', std::size_t(kTitleTextBytes[i] - 1));
    std::memset(p.UserGlyphs, 0x5A, sizeof p.UserGlyphs);
    // A twelve-character comment for every operand of every kind.
    const struct {
        int kind, count;
    } kinds[] = {{NOTE_I, 255}, {NOTE_X, 255}, {NOTE_Z, 255}, {NOTE_Q, 255}, {NOTE_Y, 255}, {NOTE_M, 255},
                 {NOTE_N, 255}, {NOTE_T, 31}, {NOTE_C, 31}, {NOTE_R, 31}, {NOTE_G, 31}, {NOTE_H, 31},
                 {NOTE_P, 2}, {NOTE_L, 31}, {NOTE_AS, 31}, {NOTE_MD, 31}, {NOTE_PI, 15}, {NOTE_MX, 15},
                 {NOTE_AR, 15}, {NOTE_S, 1}, {NOTE_DR, 240}, {NOTE_MU, 15}};
    for (const auto& k : kinds) {
        CNoteTable* t = p.Notes()->TableOf(k.kind);
        for (int n = 0; n < k.count; ++n) {
            CString text;
            text.Format("note %02d-%04d", k.kind, n);
            t->SetNote(n, text);
        }
    }
    for (int i = 0; i < 100; ++i) {
        EntryRecord e;
        e.Value1 = i;
        e.Text1 = "entry text one";
        e.Text2 = "entry text two";
        e.Text3 = "entry text three";
        p.EntryRecords.push_back(e);
    }
    p.RecountUsage();
}

} // namespace largestladder
