// The numbers the ladder editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).
// The view's timers its link, monitor, transfer and panel parts arm.
constexpr UINT LAD_TIMER_STATUS_POLL = 6;      // status poll of a linked or monitored relay
constexpr UINT LAD_TIMER_PANEL_BLINK = 10;     // LCD cursor and clock blink of the panel
constexpr UINT LAD_TIMER_PROGRAM_READ = 11;    // one tick runs the whole program read
constexpr UINT LAD_TIMER_PROGRAM_WRITE = 12;   // one tick runs the whole program write
constexpr UINT LAD_TIMER_RUN_AFTER_READ = 13;  // starts the relay once a read is over
constexpr UINT LAD_TIMER_POLL_START = 15;      // brings the polls to their pace
constexpr UINT LAD_TIMER_VALUE_SHOW = 100;     // shows the legacy value reads while monitoring
constexpr UINT LAD_TIMER_VALUE_SHOW_2 = 101;   // the second of the two

// Command and control ids used in code.

// Frame length-table indices.

// Model-code bits.

// Record byte offsets.
