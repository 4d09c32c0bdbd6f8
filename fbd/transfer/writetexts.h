// Resource texts of the Write command and the program writer, and the
// fallbacks used when the resource library lacks one.
#pragma once
#include "platform/core/platform.h"

enum : UINT {
    IDS_WRITE_INCOMPLETE_DUD = 62133, // the diagram is not wired through
    IDS_WRITE_MODEL_MISMATCH = 62152,
    IDS_WRITE_OLD_DATA_LOST = 62153,
    IDS_WRITE_LADDER_MODE = 62156,
    IDS_WRITE_CHAR_POINTS = 62183,
    IDS_WRITE_Q_COILS = 62184,
    IDS_WRITE_Y_COILS = 62185,
    IDS_WRITE_M_COILS = 62186,
    IDS_WRITE_N_COILS = 62187,
    IDS_WRITE_H_COILS = 62188,
    IDS_WRITE_L_COILS = 62189,
    IDS_WRITE_P_COILS = 62190,
    IDS_WRITE_S_COILS = 62191,
    IDS_WRITE_BLOCKS = 62192,
    IDS_WRITE_FW18_RTC = 62320,
    IDS_WRITE_FW18_Z = 62321,
    IDS_WRITE_FW18_VAT = 62322,
    IDS_WRITE_FW20_TIMER = 62359,
    IDS_WRITE_FW20_RTC = 62360,
    IDS_WRITE_FW20_COMPARE = 62361,
    IDS_WRITE_FW26_NAME = 62362,
    IDS_WRITE_FW26_KIND = 62363,
    IDS_WRITE_FW26_TIMER = 62364,
    IDS_WRITE_FW26_COUNTER_MODE = 62365,
    IDS_WRITE_FW26_COUNTER = 62366,
    IDS_WRITE_FW26_RTC = 62367,
    IDS_WRITE_FW26_COMPARE = 62368,
    IDS_WRITE_FW26_HMI = 62369,
    IDS_WRITE_FW26_PWM = 62370,
    IDS_WRITE_FW26_PWM_MODE = 62371,
    IDS_WRITE_FW26_MARKER = 62372,
    IDS_WRITE_FW26_N = 62373,
    IDS_WRITE_FW26_COMPARE_MODE = 62413,
    IDS_WRITE_FW26_PWM_STEPS = 62414,
    IDS_WRITE_FW26_SHIFT = 62415,
    IDS_WRITE_STOP_RELAY = 62431,
    IDS_WRITE_RUN_AGAIN = 62432,
    IDS_WRITE_DONE = 62433,
    IDS_WRITE_AR_MODE = 62444,
    // Our own: the write stopped after the relay's program was cleared.
    IDS_WRITE_INCOMPLETE = 62760,
};

constexpr const char* kWriteIncompleteText =
    "The write stopped before the program was complete.\nThe program in the relay is incomplete: write it again.";
constexpr const char* kWriteDoneText = "The program has been written into the relay.";
constexpr const char* kRunAgainText = "Do you want the relay to run again?";
