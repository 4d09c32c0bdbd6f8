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

void WriteRunField(const BlockSlot& s, CItemBase* b, const RunFieldValue& v)
{
    void* ref = s.Ref(b);
    if (!ref)
        return;
    switch (s.Kind) {
    case SLOT_INT: *static_cast<int*>(ref) = v.Int; break;
    case SLOT_FLOAT: *static_cast<float*>(ref) = v.Float; break;
    case SLOT_TEXT: *static_cast<CString*>(ref) = v.Text; break;
    }
}

// Writes the kept values into a block; with `swap`, the block's values go
// into the kept ones in exchange.
void PutBackKept(KeptValues& kept, CItemBase* b, bool swap)
{
    ForEachRunField(b, [&](const BlockSlot& s) {
        for (RunFieldValue& v : kept.Values) {
            if (v.Key != s.Slot)
                continue;
            const RunFieldValue now = ReadRunField(s, b);
            WriteRunField(s, b, v);
            if (swap)
                v = now;
        }
    });
}

// The cells of the value tables, each with a key of its own, read from and
// written into a model or a copy of its tables.
enum : int {
    RUN_CELLS_ANALOG = 0,
    RUN_CELLS_AI = 100,
    RUN_CELLS_V = 200,
    RUN_CELLS_HS = 300,
    RUN_CELLS_TEMPERATURE = 400
};

static_assert(int(RunTables::ANALOG) == int(CDiagramModel::ANALOG_CHANNELS) &&
              int(RunTables::HS) == int(CDiagramModel::HS_INPUTS) &&
              int(RunTables::TEMPERATURES) == int(CDiagramModel::AT_CHANNELS));

template <class Tables, class Visit>
void ForEachTableCell(Tables& t, Visit visit)
{
    for (int c = 1; c <= RunTables::ANALOG; ++c) {
        visit(RUN_CELLS_ANALOG + c, &t.AnalogInput[c], nullptr);
        visit(RUN_CELLS_AI + c, &t.Ai[c], nullptr);
        visit(RUN_CELLS_V + c, &t.V[c], nullptr);
    }
    for (int n = 1; n <= RunTables::HS; ++n)
        visit(RUN_CELLS_HS + n, nullptr, &t.HSValue[n]);
    for (int n = 1; n <= RunTables::TEMPERATURES; ++n)
        visit(RUN_CELLS_TEMPERATURE + n, nullptr, &t.Temperature[n]);
}

// The model's tables seen through the same cells.
struct ModelTableCells {
    float* AnalogInput;
    float* Ai;
    float* V;
    int* HSValue;
    int* Temperature;
    explicit ModelTableCells(CDiagramModel& d)
        : AnalogInput(d.m_afAnalogInput), Ai(d.m_afAi), V(d.m_afV), HSValue(d.m_anHSValue),
          Temperature(d.m_anTemperature)
    {}
};

// The cells of a model's or a copy's tables by key.
using TableCell = std::pair<float*, int*>;
using TableCellMap = std::map<int, TableCell>;
template <class Tables>
TableCellMap TableCellsOf(Tables& t)
{
    TableCellMap cells;
    ForEachTableCell(t, [&](int key, float* f, int* i) { cells[key] = {f, i}; });
    return cells;
}
bool SameTableCell(const TableCell& a, const TableCell& b)
{
    return a.first ? *a.first == *b.first : *a.second == *b.second;
}
void CopyTableCell(const TableCell& from, const TableCell& to)
{
    if (from.first)
        *to.first = *from.first;
    else
        *to.second = *from.second;
}
void SwapTableCells(const TableCell& a, const TableCell& b)
{
    if (a.first)
        std::swap(*a.first, *b.first);
    else
        std::swap(*a.second, *b.second);
}

RunTables RunTablesOf(CDiagramModel& d)
{
    RunTables t;
    ModelTableCells m(d);
    TableCellMap to = TableCellsOf(t);
    for (const auto& [key, cell] : TableCellsOf(m))
        CopyTableCell(cell, to[key]);
    return t;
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
        PutBackKept(*b->m_pKept, b, false);
        b->m_pKept.reset();
    }
    ModelTableCells tables(d);
    TableCellMap live = TableCellsOf(tables), own = TableCellsOf(m_own);
    for (const auto& [key, kept] : m_kept)
        if (kept)
            CopyTableCell(own[key], live[key]);
    // The value the scan takes of an analog input is its voltage again.
    std::copy(std::begin(d.m_afAnalogInput), std::end(d.m_afAnalogInput), std::begin(d.m_afAi));
    m_kept.clear();
}

void CRunValues::Exchange(CDiagramModel& d)
{
    auto lock = d.LockDiagram();
    for (CItemBase* b : d.m_BlockList.m_List)
        if (b && b->m_pKept)
            PutBackKept(*b->m_pKept, b, true);
    ModelTableCells tables(d);
    TableCellMap live = TableCellsOf(tables), own = TableCellsOf(m_own);
    for (const auto& [key, kept] : m_kept)
        if (kept)
            SwapTableCells(own[key], live[key]);
}

bool CRunValues::Holds(const CDiagramModel& d) const
{
    auto lock = d.LockDiagram();
    for (const CItemBase* b : d.m_BlockList.m_List)
        if (b && b->m_pKept)
            return true;
    return std::any_of(m_kept.begin(), m_kept.end(), [](const auto& k) { return k.second; });
}

void CRunValues::TakeAnalogInputAsOwn(CDiagramModel& d, int channel)
{
    auto lock = d.LockDiagram();
    m_kept[RUN_CELLS_ANALOG + channel] = false;
    m_kept[RUN_CELLS_AI + channel] = false;
    if (CItemBase* b = d.GetBlock(AiBlockName(channel)))
        b->m_pKept.reset();
}

void CRunValues::TakeHighSpeedInputAsOwn(CDiagramModel& d, int n)
{
    auto lock = d.LockDiagram();
    m_kept[RUN_CELLS_HS + n] = false;
    for (CItemBase* b : d.m_BlockList.m_List)
        if (b && b->m_nType == BT_HSINPUT && !b->m_strName.IsEmpty() &&
            b->m_strName[b->m_strName.GetLength() - 1] == char('0' + n))
            b->m_pKept.reset();
}

void CRunValues::ForgetTables()
{
    m_kept.clear();
}

CRunStep::CRunStep(CDiagramModel& diagram) : m_diagram(diagram)
{
    auto lock = m_diagram.LockDiagram();
    ++t_stepsOpen;
    m_before.reserve(m_diagram.m_BlockList.m_List.size());
    for (CItemBase* b : m_diagram.m_BlockList.m_List)
        if (b)
            m_before.emplace_back(b, CRunValues::FieldsOf(b));
    m_tablesBefore = RunTablesOf(m_diagram);
}

CRunStep::~CRunStep()
{
    auto lock = m_diagram.LockDiagram();
    --t_stepsOpen;
    // A block of the step's start that is still in the diagram keeps what
    // the step changed (the steps add and remove no blocks).
    std::map<CItemBase*, const std::vector<RunFieldValue>*> fieldsBefore;
    for (const auto& [b, values] : m_before)
        fieldsBefore[b] = &values;
    for (CItemBase* b : m_diagram.m_BlockList.m_List) {
        auto it = fieldsBefore.find(b);
        if (!b || it == fieldsBefore.end())
            continue;
        const std::vector<RunFieldValue> now = CRunValues::FieldsOf(b);
        const std::vector<RunFieldValue>& was = *it->second;
        for (std::size_t k = 0; k < now.size() && k < was.size(); ++k) {
            if (now[k] == was[k])
                continue;
            if (!b->m_pKept)
                b->m_pKept = std::make_unique<KeptValues>();
            auto& kept = b->m_pKept->Values;
            if (std::none_of(kept.begin(), kept.end(), [&](const RunFieldValue& v) { return v.Key == was[k].Key; }))
                kept.push_back(was[k]);
        }
    }
    CRunValues& run = m_diagram.RunValues();
    ModelTableCells tables(m_diagram);
    TableCellMap live = TableCellsOf(tables), before = TableCellsOf(m_tablesBefore), own = TableCellsOf(run.m_own);
    for (const auto& [key, cell] : live) {
        if (SameTableCell(cell, before[key]) || run.m_kept[key])
            continue;
        CopyTableCell(before[key], own[key]);
        run.m_kept[key] = true;
    }
}

COwnValuesInPlace::COwnValuesInPlace(CDiagramModel& diagram)
    : m_diagram(diagram), m_exchanged(diagram.RunValues().Holds(diagram))
{
    if (m_exchanged)
        m_diagram.RunValues().Exchange(m_diagram);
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
    KeptValues kept = *from.m_pKept;
    PutBackKept(kept, &copy, false);
}
