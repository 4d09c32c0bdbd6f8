// The numbers the diagram editor's code gives a meaning, by owner: timer ids,
// command and control ids used in code, frame table indices, model-code
// bits and record offsets. A number only one file uses is named beside it.
#pragma once
#include "platform/core/platform.h"

// Timer ids (each window dispatches its own timers).
// The diagram view's window timers besides those of the link
// (LINK_TIMER_*, link/linkview.h) and of the simulation
// (CDiagramSimulation::TIMER_*, fbd/sim/diagramsim.h).
enum FbdTimerId : UINT {
    TIMER_HMI_BROWSE = 7,             // one-shot: a long press of the edit key starts browsing the text screens
    TIMER_PASSWORD_NOTICE = 8,        // the password notice of a guarded menu entry ends
    TIMER_PANEL_BLINK = 10,           // the LCD blink of Key Pad mode
    TIMER_RELAY_RUN = 13,             // one-shot: the run command to the relay
    TIMER_MONITOR_RESUME = 15,        // one-shot: monitoring goes on after Key Pad came up
    TIMER_MONITOR_REPAINT = 100,      // repaints while monitoring
    TIMER_MONITOR_SLOW_REPAINT = 101, // the slower repaint while monitoring
};
enum : UINT {
    HMI_BROWSE_ONLINE_MS = 20,    // the long press while online
    HMI_BROWSE_OFFLINE_MS = 25,   // the long press otherwise
    PASSWORD_NOTICE_MS = 1000,
    PANEL_BLINK_MS = 400,
    PANEL_BLINK_ONLINE_MS = 700,  // the blink of a panel that comes up online
    RELAY_RUN_DELAY_MS = 400,
    MONITOR_RESUME_MS = 1000,
    MONITOR_REPAINT_MS = 800,
    MONITOR_SLOW_REPAINT_MS = 4000,
};

// Command and control ids used in code.

// Frame length-table indices.
// The link and the diagram's transfer share the exchanges' length tables:
// ModuleCommandIndex of link/modprotocol.h names each index.

// Model-code bits.
// Both editors and the simulation panels they share test the same bits of
// the relay's model code: ModelCodeBit of shell/modelcode.h.

// Record byte offsets.
