// The diagram's own values while a run writes over them. A simulation or a
// monitored relay puts its values into the blocks (a value that comes over a
// wire, a block's current value, a value the relay reports) and into the
// value tables of the inputs; the same fields are what the program file
// holds and what the blocks show and print. The first step of a run (a
// CRunStep) keeps every such field's value, once, as the diagram's own, and
// the end of the run puts them back, so that afterwards every block shows
// the diagram's own values again. A step costs no allocation: what the user
// sets by hand between the steps (an analog input's voltage, a preset
// changed on the front panel) is found at the next step, as a field that no
// longer holds what the last step left in it, and becomes the diagram's own.
#pragma once
#include "platform/core/platform.h"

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

// One field of a block that a run may write: where it lives in the block,
// the diagram's own value of it and what the last step of the run left in it.
struct KeptField {
    int Kind = 0;        // BlockSlotKind
    void* Ref = nullptr; // the member
    RunFieldValue Own, Last;
};

// The fields of a block that a run may write, kept when the run's first step
// met the block (each block keeps its own, so a block deleted during a run
// takes them with it).
struct KeptValues {
    std::vector<KeptField> Fields;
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
    // What the user set since the last step of the run becomes the
    // diagram's own (before its own values are put in place for a while).
    void TakeUserChanges(CDiagramModel& diagram);
    // True while a run keeps the diagram's values.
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
    // The outermost step begins and ends.
    void BeginStep(CDiagramModel& diagram);
    void EndStep(CDiagramModel& diagram);
    bool m_running = false;    // a run has kept the diagram's values
    bool m_tablesKept = false; // m_own holds the tables' own values
    int m_depth = 0;           // steps open (under the diagram's lock)
    RunTables m_own;           // the tables' own values
    RunTables m_last;          // what the last step left in the tables
};

// One step of a run (a scan, a tick of the simulation, an input trigger, a
// poll of the relay, the end of a run's reset), taken under the diagram's
// lock: what the step changes in the blocks' fields and in the value tables
// is the run's. Steps may nest; the outermost one counts.
class CRunStep {
public:
    explicit CRunStep(CDiagramModel& diagram);
    ~CRunStep();
    CRunStep(const CRunStep&) = delete;
    CRunStep& operator=(const CRunStep&) = delete;

private:
    CDiagramModel& m_diagram;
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
