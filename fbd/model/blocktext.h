// Texts the block drawings build their value lines from: the resource
// library's text for an id, or the given text when the library lacks it.
#pragma once
#include "platform/core/platform.h"

CString BlockText(UINT id, const char* fallback);

// Resource ids of the value-line captions.
enum BlockTextId : UINT {
    IDS_VALUE = 62261,        // "value"
    IDS_MODE_CAP = 62262,     // "mode: "
    IDS_ANALOG_CAP = 62263,   // "Analog: "
    IDS_CUR_VALUE1 = 62264,   // "Cur Value1: "
    IDS_CUR_VALUE2 = 62265,   // "Cur Value2: "
    IDS_REF_VALUE = 62266,    // "Ref Value: "
    IDS_COUNTER_CAP = 62275,  // "Counter: "
    IDS_FIXED_TIME = 62276,   // "Fixed Time: "
    IDS_UPPER = 62277,        // "Upper: "
    IDS_LOWER = 62278,        // "Lower: "
    IDS_CUR_FIXED = 62279,    // "Cur Fixed Time: "
    IDS_CUR_VALUE = 62280,    // "Cur Value: "
    IDS_PRE_VALUE = 62281,    // "Pre Value: "
    IDS_HS_VALUE = 62304,     // "Value:"
    IDS_TIMER_CAP = 62309,    // "Timer: "
    IDS_PRE_VALUE1 = 62310,   // "Pre Value1: "
    IDS_PRE_VALUE2 = 62311,   // "Pre Value2: "
    IDS_AS_CAP = 62334,
    IDS_PRE_VALUE3 = 62335,
    IDS_MD_CAP = 62336,
    IDS_PID_CAP = 62337,
    IDS_PID_SV = 62338,
    IDS_PID_PV = 62339,
    IDS_PID_TS = 62340,
    IDS_PID_TD = 62341,
    IDS_PID_TI = 62342,
    IDS_PID_KP = 62343,
    IDS_PRE_VALUE4 = 62344,
    IDS_MX_CAP = 62345,
    IDS_AR_CAP = 62346,
    IDS_AR_LEVEL1 = 62347,
    IDS_AR_LEVEL2 = 62348,
    IDS_AR_MAX = 62349,
    IDS_AR_GAIN = 62350,
    IDS_AR_START = 62351,
    IDS_AR_OFFSET = 62352,
    IDS_AR_RATE = 62353,
    IDS_DR_CAP = 62357,
    IDS_AR_LEVEL = 62402,
    IDS_MU_ADDRESS = 62423,
    IDS_MU_DATA = 62424,
    IDS_AR_TIME = 62443,
    IDS_WEEKDAY_SU = 61483,   // "SU" ... 61489 "SA"
    IDS_PWM_OUTPUT = 61563,   // "Output"
};
