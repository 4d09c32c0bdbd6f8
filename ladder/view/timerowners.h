// Which part of the ladder view answers each view timer. The view's OnTimer
// looks the id up here and hands the tick to that one owner; a tick no owner
// takes (an owner that is not running, or one that declines the id) goes to
// the window's default handling.
#pragma once
#include "ladder/model/ladconstants.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/sim/laddersim.h"

enum class LadderTimerOwner {
    None,       // nobody: the window's default handling
    Simulation, // counts only while the simulation runs
    StatusPoll, // the link tick of a linked or monitored relay
    ValuePoll,  // the start of the polls and the legacy value reads
    Panel,      // counts only in panel mode
    Transfer,   // program read and write
};

struct LadderTimerClaim {
    unsigned Id;
    LadderTimerOwner Owner;
};

// One owner per id. Two ids are armed by the panel under its own names but
// belong to the view's polls: the panel's status poll (LPT_POLL) is the status
// poll's own id and its start of the value polls (LPT_POLL_START) is the value
// poll's. Those ticks are answered by the polls and never reach the panel.
inline constexpr LadderTimerClaim kLadderTimerClaims[] = {
    {LST_SCAN, LadderTimerOwner::Simulation},
    {LST_ELEMENT_TIME, LadderTimerOwner::Simulation},
    {LST_COUNTER_BASE, LadderTimerOwner::Simulation},
    {LST_PWM1, LadderTimerOwner::Simulation},
    {LST_PWM2, LadderTimerOwner::Simulation},
    {LAD_TIMER_STATUS_POLL, LadderTimerOwner::StatusPoll}, // also LPT_POLL
    {LAD_TIMER_POLL_START, LadderTimerOwner::ValuePoll},   // also LPT_POLL_START
    {LAD_TIMER_VALUE_SHOW, LadderTimerOwner::ValuePoll},
    {LAD_TIMER_VALUE_SHOW_2, LadderTimerOwner::ValuePoll},
    {LPT_TEXT_EDIT, LadderTimerOwner::Panel},
    {LPT_NOTICE, LadderTimerOwner::Panel},
    {LPT_BLINK, LadderTimerOwner::Panel},
    {LPT_LINE_NUMBER, LadderTimerOwner::Panel},
    {LPT_PROGRAM_NOTICE, LadderTimerOwner::Panel},
    {LPT_LINE_OVERLAY, LadderTimerOwner::Panel},
    {LAD_TIMER_PROGRAM_READ, LadderTimerOwner::Transfer},
    {LAD_TIMER_PROGRAM_WRITE, LadderTimerOwner::Transfer},
    {LAD_TIMER_RUN_AFTER_READ, LadderTimerOwner::Transfer},
};

// The ids the panel shares with the polls.
static_assert(LPT_POLL == LAD_TIMER_STATUS_POLL && LPT_POLL_START == LAD_TIMER_POLL_START);

constexpr bool LadderTimerIdsDistinct()
{
    for (const LadderTimerClaim& a : kLadderTimerClaims) {
        int seen = 0;
        for (const LadderTimerClaim& b : kLadderTimerClaims)
            seen += a.Id == b.Id;
        if (seen != 1 || a.Id >= LST_RESPONSE)
            return false;
    }
    return true;
}
static_assert(LadderTimerIdsDistinct(), "each view timer has one owner, below the input responses");

// The owner of a view timer; every id from LST_RESPONSE up is one of the
// simulation's input responses (LST_RESPONSE + k).
constexpr LadderTimerOwner OwnerOfLadderTimer(unsigned long long id)
{
    for (const LadderTimerClaim& claim : kLadderTimerClaims)
        if (claim.Id == id)
            return claim.Owner;
    return id >= LST_RESPONSE ? LadderTimerOwner::Simulation : LadderTimerOwner::None;
}
