// The walks both generations' monitoring polls share, each driven by a table
// of what the generations differ in (the newer relay's entries are in
// monitorpoll.cpp, the older relay's in legacypoll.cpp). They run on the
// monitor's worker with the monitor's diagram, link state and protocol.
#pragma once

#include "fbd/transfer/diagrammonitor.h"

#include <functional>

class CCounter;
class CDiagramModel;
class CTimer;
class CDiagramSimulation;
class CItemBase;
class CLinkView;
class CModuleProtocol;

// What the state polls of the two generations differ in; PollStates
// walks either (monitorpoll.cpp has the newer entry, legacypoll.cpp the
// older one).
struct StatePoll {
    // A stopped relay marks the link lost (no further worker starts).
    bool stopMarksLinkLost;
    // The "CRBFF" exchange and the last reply byte of its hex digits.
    int blockStatesIndex;
    int blockDigitsLast;
    // Function blocks B0..B(blockCount-1) have a state; the others are
    // left as they are, or shown off (offBeyondStates).
    int blockCount;
    bool offBeyondStates;
    // The exchange index of an operand group's "CR" read.
    int (*groupIndex)(char letter);
    // PWM: two channels' settings ("BRP01", "BRP02") or one setting
    // between two reads of the P group.
    bool pwmTwoChannels;
    // M and N states the operand image takes.
    int markerStates;
    // The value steps that follow.
    void (CDiagramMonitor::*pollValues)();
    void (CDiagramMonitor::*updateInputDriven)();
};
// What the value polls of the two generations differ in where they read
// alike: the digits of a timer's or counter's number in its "BR" read,
// the exchanges and where the reply holds the value.
struct ValuePoll {
    void (*numberDigits)(int number, char* two);
    int timerIndex1, timerIndex2, timerField;
    int counterIndex, fixedTimeCounterIndex, fixedTimeField;
    // A counter reply whose ETX stands at shortEtx holds its value at
    // shortField, else at longField.
    int counterShortEtx, counterShortField, counterLongField;
};

// One state poll: run state, block and operand states, PWM settings, the
// operand image, then the generation's value steps and the repaint request.
void PollStates(CDiagramMonitor& m, CDiagramSimulation& Sim, CLinkView& Link, CModuleProtocol& Protocol,
                const StatePoll& g);
// The status reply ("MR", run state at byte 7) into r; false when the
// exchange failed.
bool ReadRunState(CModuleProtocol& Protocol, BYTE* f, BYTE* r);
// Analog inputs 1 to 8 into the diagram; false when the exchange failed.
bool ReadAnalogInputs(CDiagramModel& Diagram, CModuleProtocol& Protocol, BYTE* f, BYTE* r);
// The value of an analog input, V, timer or counter block; false when an
// exchange failed (the step ends).
bool PollCommonValue(CDiagramModel& Diagram, CModuleProtocol& Protocol, const ValuePoll& g, CItemBase* b, BYTE* f,
                     BYTE* r);
// The first value pass: analog inputs 1 to 8, then one pass over the blocks
// in which analog inputs, V, timers and counters read their values and every
// other block goes to `other`. False when an exchange failed (the step ends).
bool PollFirstValues(CDiagramModel& Diagram, CModuleProtocol& Protocol, const ValuePoll& g, BYTE* f, BYTE* r,
                     const std::function<void(CItemBase*)>& other);
// The set values of a timer or counter that wires give, -1 where none does,
// in the order of the block's inputs: a timer's two times in mode 6 (pins 2
// and 3), its one time in the other modes below 7 (pin 2 in modes 0 and 4,
// else pin 3), none from mode 7 on; a counter's fixed time, upper and lower
// bound in mode 7 (pins 3, 4, 5), else its preset (pin 4).
struct WiredSetValues {
    int count = 0; // how many set values the block's mode has
    int v[3] = {-1, -1, -1};
    // Some set value has no wire.
    bool Missing() const;
};
WiredSetValues WiredTimerValues(const CDiagramModel& Diagram, const CTimer& t);
WiredSetValues WiredCounterValues(const CDiagramModel& Diagram, const CCounter& c);
// The step that takes the values wired to the blocks' inputs, under the
// diagram lock: the run state (nothing more when the exchange failed), whose
// status reply goes to `status` when given, then `update` for every block
// until it returns false.
void UpdateEachBlock(CDiagramModel& Diagram, CModuleProtocol& Protocol, BYTE* f, BYTE* r,
                     const std::function<bool(CItemBase*)>& update,
                     const std::function<void(const BYTE* reply)>& status = nullptr);
