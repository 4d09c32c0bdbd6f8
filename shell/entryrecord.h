// One row of the entry table that both editors keep with a program and
// write into their program files.
#pragma once
#include "platform/core/platform.h"

// One row of the entry table (command 33055).
struct EntryRecord {
    int Value1 = 0;
    CString Text1;
    int Value2 = 0;
    int Value3 = 0;
    int Value4 = 0;
    CString Text2;
    int Value5 = 0;
    int Value6 = 0;
    int Value7 = 0;
    CString Text3;
    int Value8 = 0;

    bool operator==(const EntryRecord&) const = default;
};
