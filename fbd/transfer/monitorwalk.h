// The walks both generations' monitoring polls share, each driven by a table
// of what the generations differ in (the newer relay's entries are in
// monitorpoll.cpp, the older relay's in legacypoll.cpp). They run on the
// monitor's worker with the monitor's diagram, link state and protocol.
#pragma once

#include "diagrammonitor.h"

class CDiagramModel;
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
