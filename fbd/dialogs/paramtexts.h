// The parameter texts of a listed block: one short text per parameter of a
// diagram block, formatted once when a list of blocks is filled (the
// Parameters List dialog, the printed parameter table), plus the texts that
// name a block's kind and mode and the multi-line detail text composed from
// them. Nothing here reads a block again after its row is filled.
#pragma once
#include "platform/core/platform.h"

class CItemBase;

// The texts of one listed block. A field that the block's kind does not set
// stays empty (or 0).
struct ParamListRow {
    int ModeNumber = 0;  // PWM: the PWM mode; timer, counter, real-time clock: mode + 1
    int TypeCode = 0;
    int BlockIndex = 0;  // index in the view's block list (set by the list)
    CString ModeText;    // mode number text; PWM: mode in decimal; data link: direction text
    CString TimeBase1;
    CString TimeBase2;
    CString Value[4];
    CString Label;
    CString PE[8];
    CString PH[8];
    CString KindText;
    CString LinkBits, LinkStartCoil, LinkStartMemory;
    CString FixedTime, UpperValue, LowerValue;
    CString Weekdays, OnTime, OffTime, Years, OnDate, OffDate;
    CString ShiftOutput, ShiftCount;
    CString PID[6];
    CString AR[7];
    CString MUValue, MUStation;
    CString BLValue;
};

// x formatted with "%f", cut to its first 4 characters below 10, else 5.
CString CutFloatText(float x);
// One operand of a PWM block (kind 0 constant, 2 V, 3 Ai, 4 AT, 5 AQ,
// 6 block output), five characters wide for numbers of the usual size.
CString PwmOperandText(int kind, int number);

// The string id of a block kind's text ("Timer", "Input", ...); 0 for a
// code without one.
UINT ParamKindTextId(int type);
// The list icon of a block: its index in bitmap 570 (mode decides it for
// timers, counters and analog comparators).
int ParamKindIcon(int type, int mode);
// Mode number text ("1", ..., "0") and the string id of the mode's name, for
// timers, counters, real-time clocks and analog comparators; empty and 0 for
// other kinds and for modes outside their tables.
CString ParamModeNumberText(int type, int mode);
UINT ParamModeNameId(int type, int mode);

// Fills a row from a block: type code, label, the kind text and the
// parameter texts of its kind. The block index is the caller's.
void FillParamListRow(const CItemBase* block, ParamListRow& row);

// The list entry of a block: its name, and for timers, counters, clocks and
// comparators a space and the name of its mode.
CString ParamListItemText(const CItemBase* block);

// The detail text of a row: the kind line, the kind's parameter lines, the
// label caption and the label, separated by single line feeds.
CString ParamDetailText(const ParamListRow& row);
