// The diagram's own values while a run writes over them. A simulation or a
// monitored relay puts its values into the blocks (a value that comes over a
// wire, a block's current value, a value the relay reports) and into the
// value tables of the inputs; the same fields are what the program file
// holds and what the blocks show and print. Each step of a run is taken in
// a CRunStep: a field the step changed keeps the value it had before the
// run, and the end of the run puts those values back, so that afterwards
// every block shows the diagram's own values again. What the user sets by
// hand between the steps (an analog input's voltage) is the diagram's own.
#pragma once
#include "platform/core/platform.h"

#include <map>
#include <vector>

class CDiagramModel;
class CItemBase;

// One field of a block that a run may write, with a value of it.
struct RunFieldValue {
    int Key = 0; // the field's slot in the program file, or one of the shown fields
    int Int = 0;
    float Float = 0;
    CString Text;
    bool operator==(const RunFieldValue& o) const
    {
        return Key == o.Key && Int == o.Int && Float == o.Float && Text == o.Text;
    }
};

// The values a block had before a run wrote over them (each block keeps its
// own, so a block deleted during a run takes them with it).
struct KeptValues {
    std::vector<RunFieldValue> Values;
};

// The value tables of the inputs that a run writes, by channel from 1 (as
// the model holds them): the analog inputs (the voltage set and the value
// the scan took), the V blocks' values, the high-speed inputs and the
// temperatures.
struct RunTables {
    enum { ANALOG = 16, HS = 2, TEMPERATURES = 4 };
    float AnalogInput[ANALOG + 1] = {};
    float Ai[ANALOG + 1] = {};
    float V[ANALOG + 1] = {};
    int HSValue[HS + 1] = {};
    int Temperature[TEMPERATURES + 1] = {};
};

// What a diagram keeps of its own values during a run (held by the model).
class CRunValues {
public:
    // Puts back every value a run wrote over and forgets them: the end of
    // a simulation or of monitoring.
    void Restore(CDiagramModel& diagram);
    // Exchanges the kept values with the ones the blocks and tables hold now;
    // done twice, everything is as it was (a file written during a run holds
    // the diagram's own values).
    void Exchange(CDiagramModel& diagram);
    // True while some value of the diagram is kept.
    bool Holds(const CDiagramModel& diagram) const;
    // The value analog input `channel` (from 1) holds now, in the tables and
    // in its Ai block, is the diagram's own: the user set it.
    void TakeAnalogInputAsOwn(CDiagramModel& diagram, int channel);
    // The same for high-speed input `n` (1 or 2) and its HS-I block.
    void TakeHighSpeedInputAsOwn(CDiagramModel& diagram, int n);
    // Forgets the kept table values (the diagram's content was replaced).
    void ForgetTables();
    // True inside a step of a run on the calling thread: what is set now is
    // the run's, also when it goes the way a user's setting goes (a trigger
    // pressing a panel's button).
    static bool InStep();

    // The fields of block `b` that a run may write, with their values now.
    static std::vector<RunFieldValue> FieldsOf(CItemBase* b);

private:
    friend class CRunStep;
    RunTables m_own;
    // Per table cell: kept in m_own.
    std::map<int, bool> m_kept;
};

// One step of a run (a scan, an input trigger, a poll of the relay, the end
// of a run's reset), taken under the diagram's lock: what the step changes
// in the blocks' fields and in the value tables is kept as it was before.
class CRunStep {
public:
    explicit CRunStep(CDiagramModel& diagram);
    ~CRunStep();
    CRunStep(const CRunStep&) = delete;
    CRunStep& operator=(const CRunStep&) = delete;

private:
    CDiagramModel& m_diagram;
    std::vector<std::pair<CItemBase*, std::vector<RunFieldValue>>> m_before;
    RunTables m_tablesBefore;
};

// While it lives, the fields hold the diagram's own values in place of the
// run's (a file written during a run holds the diagram's): the kept values
// change places with the run's, and back at the end.
class COwnValuesInPlace {
public:
    explicit COwnValuesInPlace(CDiagramModel& diagram);
    ~COwnValuesInPlace();
    COwnValuesInPlace(const COwnValuesInPlace&) = delete;
    COwnValuesInPlace& operator=(const COwnValuesInPlace&) = delete;

private:
    CDiagramModel& m_diagram;
    bool m_exchanged;
};
