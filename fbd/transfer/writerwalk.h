// One walk writes the program for both firmware generations: the progress
// window, the block records, the coil records group by group, the user's LCD
// characters, the station number, the analog input settings and the program
// password. What differs between the generations is a table of its own.
#pragma once

#include "platform/core/platform.h"

class CItemBase;
class CTransferProgress;
class CDiagramTransfer;

struct WriteGeneration {
    // The block kinds that have a record in the generation's image.
    bool (*hasBlockRecord)(int type);
    // The record builders of the generation's image.
    int (CDiagramTransfer::*buildBlock)(CItemBase*, BYTE*);
    int (CDiagramTransfer::*buildCoil)(CItemBase*, BYTE*);
    // A block the relay's firmware cannot take: the message to show, 0 when
    // it can (null: every block can).
    UINT (*refusedBlock)(const CItemBase* block, double firmware);
    // What goes between the block and the coil records (null: nothing);
    // false when the relay refused a frame.
    bool (*afterBlocks)(CDiagramTransfer& transfer, CTransferProgress& progress, BYTE* f, BYTE* r);
    // The "EW" frame that closes the program after the coil records.
    bool endFrame;
    // The user's LCD characters sent: how many, the bar's range, the
    // exchange index of their frame.
    int glyphs;
    int glyphRange;
    int glyphIndex;
};

// The whole write; false when it stopped before the end (the user was told
// that the relay holds part of the program).
bool WriteProgramSteps(CDiagramTransfer& transfer, const WriteGeneration& generation);
