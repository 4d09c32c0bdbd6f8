#include "fbd/model/runvalues.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/programfile.h"

#include <algorithm>

namespace {

// The fields a block shows that the program file does not hold but a run
// writes: they are kept as well, so that a block shows after a run what it
// showed before. (A counter's count is not among them: a retentive counter
// keeps its count from one simulation to the next.)
constexpr int kShownFieldBase = 1000;

#define RUN_FIELD(n, kind, Cls, member)                                                                                \
    BlockSlot                                                                                                          \
    {                                                                                                                  \
        kShownFieldBase + n, kind, #member, [](CItemBase* b) -> void* {                                                \
            Cls* p = dynamic_cast<Cls*>(b);                                                                            \
            return p ? static_cast<void*>(&p->member) : nullptr;                                                       \
        }                                                                                                              \
    }

const BlockSlot kShownCompare[] = {RUN_FIELD(1, SLOT_FLOAT, CAnalogCompare, m_fCurValue1),
                                   RUN_FIELD(2, SLOT_FLOAT, CAnalogCompare, m_fCurValue2)};
const BlockSlot kShownTimer[] = {RUN_FIELD(1, SLOT_FLOAT, CTimer, m_fCurrent1),
                                 RUN_FIELD(2, SLOT_FLOAT, CTimer, m_fCurrent2)};
const BlockSlot kShownCounter[] = {RUN_FIELD(1, SLOT_FLOAT, CCounter, m_fCurrentFixedTime)};
const BlockSlot kShownPwm[] = {RUN_FIELD(1, SLOT_INT, CPWM, m_nEntry), RUN_FIELD(2, SLOT_INT, CPWM, m_nCurPeriod),
                               RUN_FIELD(3, SLOT_INT, CPWM, m_nCurWidth), RUN_FIELD(4, SLOT_INT, CPWM, m_nPwmValue1),
                               RUN_FIELD(5, SLOT_INT, CPWM, m_nPwmValue2)};
const BlockSlot kShownMu[] = {RUN_FIELD(1, SLOT_INT, CMU, m_nCurAddress), RUN_FIELD(2, SLOT_INT, CMU, m_nCurData)};
const BlockSlot kShownAq[] = {RUN_FIELD(1, SLOT_INT, CAQ, m_nOutputValue)};
#undef RUN_FIELD

struct ShownRow {
    int type;
    const BlockSlot* slots;
    int count;
};
const ShownRow kShownFields[] = {
    {BT_COMPARE, kShownCompare, int(std::size(kShownCompare))},
    {BT_TIMER, kShownTimer, int(std::size(kShownTimer))},
    {BT_COUNTER, kShownCounter, int(std::size(kShownCounter))},
    {BT_PWM, kShownPwm, int(std::size(kShownPwm))},
    {BT_MU, kShownMu, int(std::size(kShownMu))},
    {BT_AQ, kShownAq, int(std::size(kShownAq))},
};

template <class Visit>
void ForEachRunField(CItemBase* b, Visit visit)
{
    if (!b)
        return;
    int n = 0;
    if (const BlockSlot* t = BlockSlotTable(b->m_nType, &n))
        for (int i = 0; i < n; ++i)
            visit(t[i]);
    for (const ShownRow& row : kShownFields)
        if (row.type == b->m_nType)
            for (int i = 0; i < row.count; ++i)
                visit(row.slots[i]);
}

RunFieldValue ReadRunField(const BlockSlot& s, CItemBase* b)
{
    RunFieldValue v;
    v.Key = s.Slot;
    void* ref = s.Ref(b);
    if (!ref)
        return v;
    switch (s.Kind) {
    case SLOT_INT: v.Int = *static_cast<int*>(ref); break;
    case SLOT_FLOAT: v.Float = *static_cast<float*>(ref); break;
    case SLOT_TEXT: v.Text = *static_cast<CString*>(ref); break;
    }
    return v;
}

// Whether the field holds `v`.
bool Holds(const KeptField& f, const RunFieldValue& v)
{
    switch (f.Kind) {
    case SLOT_INT: return *static_cast<const int*>(f.Ref) == v.Int;
    case SLOT_FLOAT: return *static_cast<const float*>(f.Ref) == v.Float;
    default: return *static_cast<const CString*>(f.Ref) == v.Text;
    }
}

// The field's value into `v` (a text is copied only when it differs).
void Take(const KeptField& f, RunFieldValue& v)
{
    switch (f.Kind) {
    case SLOT_INT: v.Int = *static_cast<const int*>(f.Ref); break;
    case SLOT_FLOAT: v.Float = *static_cast<const float*>(f.Ref); break;
    default:
        if (!(*static_cast<const CString*>(f.Ref) == v.Text))
            v.Text = *static_cast<const CString*>(f.Ref);
        break;
    }
}

void Put(const KeptField& f, const RunFieldValue& v)
{
    switch (f.Kind) {
    case SLOT_INT: *static_cast<int*>(f.Ref) = v.Int; break;
    case SLOT_FLOAT: *static_cast<float*>(f.Ref) = v.Float; break;
    default: *static_cast<CString*>(f.Ref) = v.Text; break;
    }
}

// Every field of block `b` a run may write, its value now kept as the
// diagram's own and as what the run found.
std::unique_ptr<KeptValues> KeepFields(CItemBase* b)
{
    auto kept = std::make_unique<KeptValues>();
    ForEachRunField(b, [&](const BlockSlot& s) {
        void* ref = s.Ref(b);
        if (!ref)
            return;
        KeptField f;
        f.Kind = s.Kind;
        f.Ref = ref;
        f.Own = ReadRunField(s, b);
        f.Last = f.Own;
        kept->Fields.push_back(std::move(f));
    });
    return kept;
}

static_assert(int(RunTables::ANALOG) == int(CDiagramModel::ANALOG_CHANNELS) &&
              int(RunTables::HS) == int(CDiagramModel::HS_INPUTS) &&
              int(RunTables::TEMPERATURES) == int(CDiagramModel::AT_CHANNELS));

// Each value table of a copy beside the model's: visit(copy's, model's).
template <class Visit>
void ForEachTable(RunTables& t, CDiagramModel& d, Visit visit)
{
    visit(t.AnalogInput, d.m_afAnalogInput);
    visit(t.Ai, d.m_afAi);
    visit(t.V, d.m_afV);
    visit(t.HSValue, d.m_anHSValue);
    visit(t.Temperature, d.m_anTemperature);
}

// The same with two copies: visit(first copy's, second copy's, model's).
template <class Visit>
void ForEachTable(RunTables& a, RunTables& b, CDiagramModel& d, Visit visit)
{
    visit(a.AnalogInput, b.AnalogInput, d.m_afAnalogInput);
    visit(a.Ai, b.Ai, d.m_afAi);
    visit(a.V, b.V, d.m_afV);
    visit(a.HSValue, b.HSValue, d.m_anHSValue);
    visit(a.Temperature, b.Temperature, d.m_anTemperature);
}

void CopyTables(CDiagramModel& d, RunTables& to)
{
    ForEachTable(to, d, [](auto& copy, const auto& live) { std::copy(std::begin(live), std::end(live), copy); });
}

CString AiBlockName(int channel)
{
    CString name;
    name.Format("Ai%02X", channel);
    return name;
}

} // namespace

// The steps of a run open on this thread (a poll of the relay runs on its
// worker, the simulation and the user on the interface's thread).
static thread_local int t_stepsOpen = 0;

bool CRunValues::InStep()
{
    return t_stepsOpen > 0;
}

std::vector<RunFieldValue> CRunValues::FieldsOf(CItemBase* b)
{
    std::vector<RunFieldValue> values;
    ForEachRunField(b, [&](const BlockSlot& s) { values.push_back(ReadRunField(s, b)); });
    return values;
}

void CRunValues::Restore(CDiagramModel& d)
{
    auto lock = d.LockDiagram();
    for (CItemBase* b : d.m_BlockList.m_List) {
        if (!b || !b->m_pKept)
            continue;
        for (const KeptField& f : b->m_pKept->Fields)
            Put(f, f.Own);
        b->m_pKept.reset();
    }
    if (m_tablesKept)
        ForEachTable(m_own, d, [](const auto& own, auto& live) { std::copy(std::begin(own), std::end(own), live); });
    // The value the scan takes of an analog input is its voltage again.
    std::copy(std::begin(d.m_afAnalogInput), std::end(d.m_afAnalogInput), std::begin(d.m_afAi));
    m_tablesKept = false;
    m_running = false;
}

void CRunValues::Exchange(CDiagramModel& d)
{
    auto lock = d.LockDiagram();
    for (CItemBase* b : d.m_BlockList.m_List) {
        if (!b || !b->m_pKept)
            continue;
        for (KeptField& f : b->m_pKept->Fields) {
            RunFieldValue now = f.Own;
            Take(f, now);
            Put(f, f.Own);
            f.Own = std::move(now);
        }
    }
    if (m_tablesKept)
        ForEachTable(m_own, d, [](auto& own, auto& live) { std::swap_ranges(std::begin(own), std::end(own), live); });
}

void CRunValues::TakeUserChanges(CDiagramModel& d)
{
    auto lock = d.LockDiagram();
    if (!m_running)
        return;
    for (CItemBase* b : d.m_BlockList.m_List) {
        if (!b)
            continue;
        if (!b->m_pKept) {
            // A block the run has not met yet (new, or its values taken as
            // the diagram's own): its values now are its own.
            b->m_pKept = KeepFields(b);
            continue;
        }
        for (KeptField& f : b->m_pKept->Fields)
            if (!::Holds(f, f.Last))
                Take(f, f.Own);
    }
    if (!m_tablesKept) {
        CopyTables(d, m_own);
        CopyTables(d, m_last);
        m_tablesKept = true;
        return;
    }
    // A cell that no longer holds what the last step left was set by the user.
    ForEachTable(m_own, m_last, d, [](auto& own, const auto& last, const auto& live) {
        for (std::size_t k = 0; k < std::size(own); ++k)
            if (live[k] != last[k])
                own[k] = live[k];
    });
}

bool CRunValues::Holds(const CDiagramModel& d) const
{
    auto lock = d.LockDiagram();
    if (m_running)
        return true;
    for (const CItemBase* b : d.m_BlockList.m_List)
        if (b && b->m_pKept)
            return true;
    return false;
}

void CRunValues::TakeAnalogInputAsOwn(CDiagramModel& d, int channel)
{
    auto lock = d.LockDiagram();
    if (channel < 1 || channel > RunTables::ANALOG)
        return;
    m_own.AnalogInput[channel] = d.m_afAnalogInput[channel];
    m_own.Ai[channel] = d.m_afAi[channel];
    if (CItemBase* b = d.GetBlock(AiBlockName(channel)))
        b->m_pKept.reset();
}

void CRunValues::TakeHighSpeedInputAsOwn(CDiagramModel& d, int n)
{
    auto lock = d.LockDiagram();
    if (n < 1 || n > RunTables::HS)
        return;
    m_own.HSValue[n] = d.m_anHSValue[n];
    for (CItemBase* b : d.m_BlockList.m_List)
        if (b && b->m_nType == BT_HSINPUT && !b->m_strName.IsEmpty() &&
            b->m_strName[b->m_strName.GetLength() - 1] == char('0' + n))
            b->m_pKept.reset();
}

void CRunValues::ForgetTables()
{
    m_tablesKept = false;
}

void CRunValues::BeginStep(CDiagramModel& d)
{
    if (!m_running) {
        // The run's first step: every block's values, and the tables, are
        // the diagram's own.
        for (CItemBase* b : d.m_BlockList.m_List)
            if (b)
                b->m_pKept.reset();
        m_tablesKept = false;
        m_running = true;
    }
    TakeUserChanges(d);
}

void CRunValues::EndStep(CDiagramModel& d)
{
    // What the step left is the run's; a later change of it is the user's.
    for (CItemBase* b : d.m_BlockList.m_List)
        if (b && b->m_pKept)
            for (KeptField& f : b->m_pKept->Fields)
                if (!::Holds(f, f.Last))
                    Take(f, f.Last);
    if (m_tablesKept)
        CopyTables(d, m_last);
}

CRunStep::CRunStep(CDiagramModel& diagram) : m_diagram(diagram)
{
    auto lock = m_diagram.LockDiagram();
    ++t_stepsOpen;
    CRunValues& run = m_diagram.RunValues();
    if (run.m_depth++ == 0)
        run.BeginStep(m_diagram);
}

CRunStep::~CRunStep()
{
    auto lock = m_diagram.LockDiagram();
    --t_stepsOpen;
    CRunValues& run = m_diagram.RunValues();
    if (--run.m_depth == 0)
        run.EndStep(m_diagram);
}

COwnValuesInPlace::COwnValuesInPlace(CDiagramModel& diagram)
    : m_diagram(diagram), m_exchanged(diagram.RunValues().Holds(diagram))
{
    if (m_exchanged) {
        m_diagram.RunValues().TakeUserChanges(m_diagram);
        m_diagram.RunValues().Exchange(m_diagram);
    }
}

COwnValuesInPlace::~COwnValuesInPlace()
{
    if (m_exchanged)
        m_diagram.RunValues().Exchange(m_diagram);
}

void PutOwnValues(const CItemBase& from, CItemBase& copy)
{
    if (!from.m_pKept)
        return;
    // The copy is of the same class: its fields come in the same order.
    std::size_t k = 0;
    const std::vector<KeptField>& kept = from.m_pKept->Fields;
    ForEachRunField(&copy, [&](const BlockSlot& s) {
        void* ref = s.Ref(&copy);
        if (!ref || k >= kept.size())
            return;
        KeptField f = kept[k++];
        f.Ref = ref;
        Put(f, f.Own);
    });
}
