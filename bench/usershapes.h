// Diagrams of the shapes new users make in the editor, built by code with
// the model's own block classes (layoutshapes.h's helpers): a car park with
// two counters and three comparators, a pump station with analog
// comparators, timers, a PID, a ramp and a multiplexer, a staircase of
// twelve chained timers with latches, a four-channel alarm with edge blocks,
// a flasher and a shift register, a conveyor with a clock, feedback loops
// through markers, a 44-block chain of gates with cross links, and groups of
// 24 gates that share nothing. Each may carry a short comment on every block;
// the staircase and the conveyor carry free text labels by their blocks, the
// conveyor one far below its blocks. Before any layout the blocks stand in
// rows of eight, in the order they were made, as a user puts them down. The
// layout benchmark lays them out; the layout tests of tests/fbd-view check
// the result.
#pragma once
#include "bench/layoutshapes.h"

#include "fbd/model/textlabel.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace usershapes {

using layoutshapes::Add;
using layoutshapes::Named;
using layoutshapes::SetCounter;
using layoutshapes::SetTimer;
using layoutshapes::Wire;

// Where the blocks stand before a layout: rows of eight, a column step and a
// row step apart, from the page's first column (diagram units).
constexpr int kFirstX = 65;
constexpr int kFirstY = 40;
constexpr int kStepX = 128;
constexpr int kStepY = 100;
constexpr int kBlocksARow = 8;

// Puts the blocks in rows in the order they were made, their pins and
// wires with them.
inline void PutInRows(CDiagramModel& d)
{
    int i = 0;
    for (CItemBase* b : d.m_BlockList.m_List) {
        b->m_nX = kFirstX + (i % kBlocksARow) * kStepX;
        b->m_nY = kFirstY + (i / kBlocksARow) * kStepY;
        d.LayoutBlockPins(b);
        ++i;
    }
    for (int w = 0; w < d.m_WireList.GetCount(); ++w)
        d.RebuildWire(w);
}

// A free text label `dx`, `dy` from the point of block `near`.
inline void Label(CDiagramModel& d, const char* text, const char* near, int dx, int dy)
{
    const CItemBase* b = d.GetBlock(near);
    CTextLabel l;
    l.m_strText = text;
    l.m_nX = (b ? b->m_nX : 0) + dx;
    l.m_nY = (b ? b->m_nY : 0) + dy;
    d.m_LabelList.Add(l);
}

// A short comment on every block that has none: its number in the diagram.
inline void CommentEveryBlock(CDiagramModel& d)
{
    int i = 0;
    for (CItemBase* b : d.m_BlockList.m_List)
        if (b->m_strLabel.IsEmpty())
            b->m_strLabel = Named("step %d", ++i);
}

// A block of a shape's table: its kind, name and mode.
struct Item {
    int type;
    const char* name;
    int mode = 0;
};
// A wire of a shape's table: from a block's output to input `in` of another.
struct Link {
    const char* from;
    const char* to;
    int in;
};

// Adds the blocks, then the wires.
inline void Build(CDiagramModel& d, std::initializer_list<Item> items, std::initializer_list<Link> links)
{
    for (const Item& i : items)
        Add(d, i.type, i.name, i.mode);
    for (const Link& l : links)
        Wire(d, l.from, l.to, l.in);
}

// A car park of 23 blocks: entries and exits counted, the count of free
// places and two height sensors compared, a full sign, the entry barrier
// held open by a timer, a tall-vehicle alarm latched until reset.
inline void CarPark(CDiagramModel& d)
{
    Build(d, {{BT_INPUT, "I01"},    {BT_INPUT, "I02"},    {BT_INPUT, "I03"},       {BT_INPUT, "I04"},
              {BT_AINPUT, "Ai01"},  {BT_AINPUT, "Ai02"},  {BT_COUNTER, "B001"},    {BT_COUNTER, "B002"},
              {BT_COMPARE, "B003"}, {BT_COMPARE, "B004"}, {BT_COMPARE, "B005", 3}, {BT_AND, "B006"},
              {BT_OUTPUT, "Q01"},   {BT_NOT, "B007"},     {BT_TIMER, "B008", 1},   {BT_OUTPUT, "Q02"},
              {BT_OR, "B009"},      {BT_RS, "B010"},      {BT_OUTPUT, "Q03"},      {BT_AND, "B011"},
              {BT_OUTPUT, "Q04"},   {BT_MARKER, "M01"},   {BT_OUTPUT, "Q05"}},
          {{"I01", "B001", 1},  {"I03", "B001", 2},  {"I02", "B002", 1},  {"I03", "B002", 2},  {"B001", "B003", 1},
           {"Ai01", "B003", 2}, {"I04", "B004", 1},  {"Ai02", "B004", 2}, {"B002", "B005", 1}, {"Ai01", "B005", 2},
           {"B001", "B006", 1}, {"B003", "B006", 2}, {"B006", "Q01", 1},  {"B006", "B007", 1}, {"B007", "B008", 1},
           {"I01", "B008", 2},  {"B008", "Q02", 1},  {"B004", "B009", 1}, {"B005", "B009", 2}, {"B009", "B010", 1},
           {"I03", "B010", 2},  {"B010", "Q03", 1},  {"B002", "B011", 1}, {"B007", "B011", 2}, {"B011", "Q04", 1},
           {"B010", "M01", 1},  {"B009", "Q05", 1}});
    SetCounter(d.GetBlock("B001"), 1, 120);
    SetCounter(d.GetBlock("B002"), 2, 120);
    SetTimer(d.GetBlock("B008"), 1, 1, 8.0f);
    for (int k = 0; k < 3; ++k)
        if (auto* g = dynamic_cast<CAnalogCompare*>(d.GetBlock(Named("B%03d", 3 + k))))
            g->m_nNumber = k + 1, g->m_fRefValue = 1.5f + float(k);
}

// A pump station of 28 blocks: the well's level compared high and low into
// a demand latch, the pressure compared, start and run-on timers, a manual
// override, a PID on the pressure through a ramp and a multiplexer into the
// analog output, a dry-run timer into an alarm marker.
inline void PumpStation(CDiagramModel& d)
{
    Build(d, {{BT_INPUT, "I01"},    {BT_INPUT, "I02"},       {BT_INPUT, "I03"},       {BT_INPUT, "I04"},
              {BT_INPUT, "I05"},    {BT_AINPUT, "Ai01"},     {BT_AINPUT, "Ai02"},     {BT_AINPUT, "Ai03"},
              {BT_COMPARE, "B001"}, {BT_COMPARE, "B002", 3}, {BT_COMPARE, "B003", 5}, {BT_RS, "B004"},
              {BT_TIMER, "B005"},   {BT_TIMER, "B006", 1},   {BT_NOT, "B007"},        {BT_AND, "B008"},
              {BT_OR, "B009"},      {BT_OUTPUT, "Q01"},      {BT_PID, "B010"},        {BT_AR, "B011"},
              {BT_MX, "B012"},      {BT_AQ, "AQ01"},         {BT_TIMER, "B013"},      {BT_AND, "B014"},
              {BT_MARKER, "M01"},   {BT_OUTPUT, "Q02"},      {BT_OUTPUT, "Q03"},      {BT_OUTPUT, "Q04"}},
          {{"I01", "B001", 1},  {"Ai01", "B001", 2}, {"I01", "B002", 1},  {"Ai01", "B002", 2}, {"I01", "B003", 1},
           {"Ai02", "B003", 2}, {"B002", "B004", 1}, {"B001", "B004", 2}, {"B004", "B005", 1}, {"B005", "B006", 1},
           {"I02", "B006", 2},  {"B003", "B007", 1}, {"B006", "B008", 1}, {"B007", "B008", 2}, {"B008", "B009", 1},
           {"I03", "B009", 2},  {"B009", "Q01", 1},  {"B009", "B010", 1}, {"Ai03", "B010", 3}, {"B010", "B011", 1},
           {"B011", "B012", 1}, {"I04", "B012", 2},  {"B012", "AQ01", 1}, {"B009", "B013", 1}, {"B013", "B014", 1},
           {"B007", "B014", 2}, {"B014", "M01", 1},  {"B004", "Q02", 1},  {"B014", "Q03", 1},  {"I05", "Q04", 1}});
    for (int k = 0; k < 3; ++k)
        if (auto* g = dynamic_cast<CAnalogCompare*>(d.GetBlock(Named("B%03d", 1 + k))))
            g->m_nNumber = k + 1, g->m_fRefValue = 0.5f + float(k);
    SetTimer(d.GetBlock("B005"), 1, 1, 3.0f);
    SetTimer(d.GetBlock("B006"), 2, 1, 20.0f);
    SetTimer(d.GetBlock("B013"), 3, 1, 30.0f);
    if (auto* pid = dynamic_cast<CPID*>(d.GetBlock("B010")))
        pid->m_nNumber = 1, pid->m_nMode = 2, pid->m_nSV = 500, pid->m_nTs = pid->m_nKp = pid->m_nTi = pid->m_nTd = 1;
    if (auto* ramp = dynamic_cast<CAR*>(d.GetBlock("B011")))
        ramp->m_nNumber = 2, ramp->m_nMaxLevel = 1000, ramp->m_nRate = 5;
    if (auto* mux = dynamic_cast<CMX*>(d.GetBlock("B012")))
        mux->m_nNumber = 3, mux->m_nValue1 = 100, mux->m_nValue2 = 200, mux->m_nValue3 = 300, mux->m_nValue4 = 400;
}

// The label over the staircase's first step, as a user wrote it.
constexpr const char* kStaircaseLabel = "Staircase lights: 12 steps, RS latches";

// A staircase of twelve steps: each step's latch set by the step before
// (the first by the push button I01), all reset by I02, each holding a
// light (Q01 to Q08, then markers) and starting its timer, which sets the
// next step's latch. A label over the first steps.
inline void Staircase(CDiagramModel& d)
{
    constexpr int kSteps = 12;
    constexpr int kOutputs = 8;
    Add(d, BT_INPUT, "I01");
    Add(d, BT_INPUT, "I02");
    for (int s = 0; s < kSteps; ++s) {
        const CString latch = Named("B%03d", 2 * s + 1), timer = Named("B%03d", 2 * s + 2);
        const CString light = s < kOutputs ? Named("Q%02X", s + 1) : Named("M%02X", s - kOutputs + 1);
        Add(d, BT_RS, latch);
        Wire(d, s == 0 ? CString("I01") : Named("B%03d", 2 * s), latch, 1);
        Wire(d, "I02", latch, 2);
        SetTimer(Add(d, BT_TIMER, timer, 0), s + 1, 1, 2.0f);
        Wire(d, latch, timer, 1);
        Add(d, s < kOutputs ? BT_OUTPUT : BT_MARKER, light);
        Wire(d, latch, light, 1);
    }
    PutInRows(d);
    Label(d, kStaircaseLabel, "B001", 0, -60);
}

// A four-channel alarm: each channel's sensor through an edge block into a
// latch that I05 acknowledges, the latch blinking its lamp through the
// flasher (a NOT into a timer fed back through a marker); a shift register
// keeps the order the alarms came in.
inline void Alarm(CDiagramModel& d)
{
    for (int i = 1; i <= 7; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    Add(d, BT_NOT, "B001");
    SetTimer(Add(d, BT_TIMER, "B002", 0), 1, 1, 0.5f);
    Add(d, BT_MARKER, "M01");
    Wire(d, "M01", "B001", 1);
    Wire(d, "B001", "B002", 1);
    Wire(d, "B002", "M01", 1);
    for (int c = 0; c < 4; ++c) {
        const CString edge = Named("B%03d", 3 + 3 * c), latch = Named("B%03d", 4 + 3 * c),
                      lamp = Named("B%03d", 5 + 3 * c);
        Add(d, BT_ANDEDGE, edge);
        Wire(d, Named("I%02X", c + 1), edge, 1);
        Add(d, BT_RS, latch);
        Wire(d, edge, latch, 1);
        Wire(d, "I05", latch, 2);
        Add(d, BT_AND, lamp);
        Wire(d, latch, lamp, 1);
        Wire(d, "M01", lamp, 2);
        Add(d, BT_OUTPUT, Named("Q%02X", c + 1));
        Wire(d, lamp, Named("Q%02X", c + 1), 1);
    }
    Add(d, BT_OR, "B015");
    for (int c = 0; c < 4; ++c)
        Wire(d, Named("B%03d", 3 + 3 * c), "B015", c + 1);
    Add(d, BT_SHIFT, "S01");
    Wire(d, "B015", "S01", 1);
    Wire(d, "I06", "S01", 2);
    Add(d, BT_OUTPUT, "Q05");
    Wire(d, "I07", "Q05", 1);
}

// The labels of the conveyor: one by its last output, one that stood on
// the third page down, far below every block.
constexpr const char* kConveyorLabel = "Conveyor line / belt A and B";
constexpr const char* kFarLabel = "far label on page 3";
// Where the far label stood (diagram units down): on the third page down
// of the default page.
constexpr int kFarLabelY = 1500;

// A conveyor: started by I01 within the working hours of a clock, stopped
// by I02, belt A at once and belt B after a delay, parts on each belt
// counted into a full lamp, a jam timer on each belt's sensor. Two labels.
inline void Conveyor(CDiagramModel& d)
{
    Build(d, {{BT_INPUT, "I01"},  {BT_INPUT, "I02"},  {BT_INPUT, "I03"},    {BT_INPUT, "I04"},  {BT_INPUT, "I05"},
              {BT_INPUT, "I06"},  {BT_RTC, "B001"},   {BT_AND, "B002"},     {BT_RS, "B003"},    {BT_OUTPUT, "Q01"},
              {BT_TIMER, "B004"}, {BT_OUTPUT, "Q02"}, {BT_COUNTER, "B005"}, {BT_TIMER, "B006"}, {BT_COUNTER, "B007"},
              {BT_TIMER, "B008"}, {BT_OR, "B009"},    {BT_OUTPUT, "Q03"},   {BT_OR, "B010"},    {BT_OUTPUT, "Q04"}},
          {{"I01", "B002", 1},  {"B001", "B002", 2}, {"B002", "B003", 1}, {"I02", "B003", 2},  {"B003", "Q01", 1},
           {"B003", "B004", 1}, {"B004", "Q02", 1},  {"I03", "B005", 1},  {"I05", "B005", 2},  {"I03", "B006", 1},
           {"I04", "B007", 1},  {"I05", "B007", 2},  {"I04", "B008", 1},  {"B005", "B009", 1}, {"B007", "B009", 2},
           {"B009", "Q03", 1},  {"B006", "B010", 1}, {"B008", "B010", 2}, {"I06", "B010", 3},  {"B010", "Q04", 1}});
    if (auto* clock = dynamic_cast<CRTC*>(d.GetBlock("B001")))
        clock->m_nNumber = 1, clock->m_nOnWeekday = 1, clock->m_nOffWeekday = 5, clock->m_nOnHour = 6,
        clock->m_nOffHour = 22;
    SetTimer(d.GetBlock("B004"), 1, 1, 4.0f);
    SetCounter(d.GetBlock("B005"), 1, 500);
    SetTimer(d.GetBlock("B006"), 2, 1, 6.0f);
    SetCounter(d.GetBlock("B007"), 2, 500);
    SetTimer(d.GetBlock("B008"), 3, 1, 6.0f);
    PutInRows(d);
    Label(d, kConveyorLabel, "Q04", 0, -50);
    Label(d, kFarLabel, "I01", 0, kFarLabelY);
}

// Feedback loops through markers: three self-holding chains of five gates,
// each closed through its own marker, the second also fed back from the
// third's marker, and a loop inside a loop (a marker back to the middle of
// its chain).
inline void FeedbackLoops(CDiagramModel& d)
{
    constexpr int kChains = 3;
    constexpr int kGates = 5;
    const int types[] = {BT_OR, BT_AND, BT_NAND, BT_NOR, BT_AND};
    for (int i = 1; i <= kChains + 1; ++i)
        Add(d, BT_INPUT, Named("I%02X", i));
    for (int c = 0; c < kChains; ++c) {
        for (int g = 0; g < kGates; ++g) {
            const CString gate = Named("B%03d", 1 + c * kGates + g);
            Add(d, types[g], gate);
            Wire(d, g == 0 ? Named("I%02X", c + 1) : Named("B%03d", c * kGates + g), gate, 1);
        }
        const CString marker = Named("M%02X", c + 1);
        Add(d, BT_MARKER, marker);
        Wire(d, Named("B%03d", (c + 1) * kGates), marker, 1);
        Wire(d, marker, Named("B%03d", 1 + c * kGates), 2);
        Wire(d, "I04", Named("B%03d", 2 + c * kGates), 2);
    }
    Wire(d, "M03", "B006", 3);
    Add(d, BT_MARKER, "M04");
    Wire(d, "B013", "M04", 1);
    // Input 2 of every chain's second gate is I04's: the marker takes the
    // next free one.
    Wire(d, "M04", "B012", 3);
    Add(d, BT_OUTPUT, "Q01");
    Wire(d, "B010", "Q01", 1);
}

// `groups` groups of 24 gates that share nothing: eight ANDs, each pair of
// them into one of eight ORs, each pair of ORs two apart into one of eight
// NANDs (the ANDs' inputs left open).
constexpr int kGatesAGroup = 24;
inline void IndependentGroups(CDiagramModel& d, int groups)
{
    constexpr int kLayer = 8;
    const int types[] = {BT_AND, BT_OR, BT_NAND};
    for (int g = 0; g < groups; ++g) {
        auto gate = [g](int layer, int k) { return Named("B%03d", 1 + g * kGatesAGroup + layer * kLayer + k); };
        for (int layer = 0; layer < 3; ++layer)
            for (int k = 0; k < kLayer; ++k) {
                Add(d, types[layer], gate(layer, k));
                if (layer > 0) {
                    const int reach = layer == 1 ? 1 : 2;
                    Wire(d, gate(layer - 1, k), gate(layer, k), 1);
                    Wire(d, gate(layer - 1, (k + reach) % kLayer), gate(layer, k), 2);
                }
            }
    }
}

// The 44-block chain: two chains of twenty gates, cross-linked.
inline void CrossLinkedChain44(CDiagramModel& d)
{
    layoutshapes::CrossLinkedChains(d, 2, 20, 0);
}

// A shape as a table row: its name, how it is built, whether free text
// labels stand by its blocks and whether every block carries a comment.
struct Case {
    std::string name;
    std::function<void(CDiagramModel&)> build;
    bool labels = false;
    bool comments = false;
};

// The shapes, each once without and once with a comment on every block.
inline std::vector<Case> Shapes()
{
    const Case plain[] = {
        {"car-park-23", CarPark},
        {"pump-station-28", PumpStation},
        {"staircase", Staircase, true},
        {"alarm", Alarm},
        {"conveyor", Conveyor, true},
        {"feedback-loops", FeedbackLoops},
        {"groups-6", [](CDiagramModel& d) { IndependentGroups(d, 6); }},
        {"groups-9", [](CDiagramModel& d) { IndependentGroups(d, 9); }},
        {"groups-12", [](CDiagramModel& d) { IndependentGroups(d, 12); }},
        {"chain-44", CrossLinkedChain44},
        {"plant-35", layoutshapes::Plant},
    };
    std::vector<Case> out;
    for (const Case& c : plain) {
        out.push_back(c);
        const auto build = c.build;
        out.push_back({c.name + "-comments",
                       [build](CDiagramModel& d) {
                           build(d);
                           CommentEveryBlock(d);
                       },
                       c.labels, true});
    }
    return out;
}

} // namespace usershapes
