// CDiagramModel: the windowless part of the diagram view. It holds the
// diagram (blocks, pins, wires, text labels), the page grid, the mode flags
// and the value tables that blocks and tools share, and the operations on
// them that need no window: the block factories, naming, pin layout, the
// operand recount and renaming. The view CVorloPCView holds it (a private
// base) and gives it out through Diagram().
//
// Threads: everything runs on the UI thread except the monitoring worker,
// which reads the lists and tables. Both sides take LockDiagram() around a
// read or a change that must not interleave (the UI around every change of
// the lists, the worker around each poll's reads).
#pragma once
#include "fbd/model/itembase.h"
#include "fbd/model/runvalues.h"
#include "fbd/model/pin.h"
#include "fbd/model/wire.h"
#include "fbd/model/textlabel.h"
#include "shell/analogchannels.h"

#include <mutex>
#include <utility>
#include <vector>

class COperandTable;

// A new, default-built object of the block class of a type code (split points
// included), with no type code or pin count set; null for a code without a class.
CItemBase* NewBlockObject(int type);

// Exchanges what two lists of a diagram hold (blocks, pins, wires or labels).
template <class List>
void SwapListContent(List& a, List& b)
{
    std::swap(a.m_List, b.m_List);
    std::swap(a.m_nCount, b.m_nCount);
}

class CDiagramModel {
public:
    CDiagramModel();
    virtual ~CDiagramModel();
    CDiagramModel(const CDiagramModel&) = delete;
    CDiagramModel& operator=(const CDiagramModel&) = delete;

    // The lock the monitoring worker and the UI share over the diagram.
    std::unique_lock<std::recursive_mutex> LockDiagram() const
    {
        return std::unique_lock<std::recursive_mutex>(m_DiagramMutex);
    }

    // Factories. CreateBlock knows every type code but 36, CreateItemByType
    // (the keypad form's) the codes 2 to 33, 37 to 39 and 50 to 54; both set
    // the type code and the factories' pin count and return null for any
    // other code. CreateBlock notes the block as the one being placed; it
    // stays the caller's until AddBlockWithPins takes it.
    CItemBase* CreateBlock(int type);
    static CItemBase* CreateItemByType(int type);
    // The block being placed (null when none).
    CItemBase* PlacingBlock() const { return m_pPlacing; }
    void ForgetPlacingBlock() { m_pPlacing = nullptr; }

    // The first name of the prefix and a number of at least three digits
    // that no block bears; the prefix "1" (split points) continues with 201
    // after 1099.
    CString MakeUniqueName(const CString& prefix) const;

    // Appends a block to the list (the model owns it from then on) and
    // creates its pins with consecutive ids after the highest one.
    void AddBlockWithPins(CItemBase* pBlock);
    // Appends the block's m_nPinCount pins with the layout of its type and
    // mode, ids from GetMaxPinId() + 1 on.
    void CreateBlockPins(const CItemBase* pBlock);
    // Moves every pin of the block to the point its number and direction
    // give for the block's position, type and mode.
    void LayoutBlockPins(const CItemBase* pBlock);
    // The same for every block at once (one walk over the pins).
    void LayoutAllBlockPins();
    // Pin layout: the direction and number text of the block's n-th pin
    // (n from 0), and the point of a pin by direction and number text.
    static void PinSlot(const CItemBase* pBlock, int n, int& dir, CString& number);
    static CPoint PinPoint(const CItemBase* pBlock, int dir, const CString& number);

    // Index of the first block of that name, -1 when none.
    int FindBlock(const CString& name) const;
    CItemBase* GetBlock(const CString& name) const;
    // Takes a block out of the list with its pins and the wires at them, and
    // frees it.
    void DeleteBlock(int index);
    // Replaces a block name in every pin, wire and split-point label.
    void RenameBlock(const CString& oldName, const CString& newName);
    // Applies `rule` to every name by which the diagram refers to a block:
    // the wires' ends, the blocks' names, the part of a split point's label
    // before its first "/", the pins' owners and sources (relabel.cpp).
    void RelabelBlocks(CString (*rule)(const CString&));

    // Rebuilds the operand table's used flags and free counts and the block
    // counters from the block list.
    void RecountOperandUse();

    // Sets the page grid of the diagram and hands it to the lists.
    void SetPageLayout(int pageWidth, int pageHeight, int pagesDown, int pagesAcross);
    const CPageLayout& PageLayout() const { return m_Layout; }

    // Draws the whole diagram (page -1) or one page on screen or for print.
    void DrawDiagram(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom);
    void PrintDiagram(CDC* pDC, int page, int ox, int oy, int sx, int sy, float zoom);
    // Hands the value tables and page grid to the blocks before a drawing.
    void PrepareDrawing();

    // Exchanges what the two diagrams hold: blocks, pins, wires, labels, the
    // operand table, the counters and the value tables. The page grid, the
    // lock, the modes and the connection state stay with each.
    void ExchangeContent(CDiagramModel& other);

    CBlockList m_BlockList;
    CPinList m_PinList;
    CWireList m_WireList;
    CTextLabelList m_LabelList;
    COperandTable* m_pOperands = nullptr; // the document's table; not owned

    // The diagram's own values of the fields a simulation or monitoring
    // writes over (runvalues.h): each step of a run is taken in a CRunStep,
    // the first keeps them, and the end of the run puts them back.
    CRunValues& RunValues() { return m_RunValues; }
    const CRunValues& RunValues() const { return m_RunValues; }

    // Mode flags: the PC simulation runs (set by the simulation's start and
    // stop), the relay is monitored, live values are shown.
    BOOL IsSimulating() const { return m_bSimulating; }
    void SetSimulating(BOOL on) { m_bSimulating = on; }
    BOOL m_bOnline = 0;
    BOOL m_bLiveValues = 0;

    // Counters rebuilt by RecountOperandUse.
    int m_nFunctionBlocks = 0;
    int m_nProgramUnits = 0;
    int m_nFastCounters = 0; // counters in the 1 kHz modes 6 and 7

    // The gain and offset of the analog input channels: the diagram's one
    // copy, which the program file, the link (Set Analog, Write, Read), the V
    // blocks, the front panel and the simulation all read and write.
    CAnalogChannels& Analog() { return m_analog; }
    const CAnalogChannels& Analog() const { return m_analog; }

    // Value tables, indexed by channel number (index 0 unused).
    enum { ANALOG_CHANNELS = 16, HS_INPUTS = 2, AT_CHANNELS = 4, AQ_CHANNELS = 4, REGISTERS = 256 };
    float m_afAnalogInput[ANALOG_CHANNELS + 1] = {};
    int m_anHSValue[HS_INPUTS + 1] = {0, 1, 1};
    float m_afAi[ANALOG_CHANNELS + 1] = {};
    float m_afV[ANALOG_CHANNELS + 1] = {};
    int m_anTemperature[AT_CHANNELS + 1] = {};
    int m_anAQRange[AQ_CHANNELS + 1] = {};
    int m_anAQRaw[AQ_CHANNELS + 1] = {};
    int m_anAQOutput[AQ_CHANNELS + 1] = {};
    int m_nRegisterSign = 0;
    int m_anRegister[REGISTERS + 1] = {};

    // Connection state shared with the pin operations.
    int m_nLoopFound = 0;
    int m_bKeepWireEnds = 0;
    CPin m_SavedSourcePin;
    CPin m_SavedTargetPin;
    std::vector<std::pair<int, int>> m_PendingWires; // pin ids (output, input) of wires being re-made

    // ==== Connections: wiring rules, wire repair, completeness, pin
    // maintenance, pin and link queries, values reaching inputs
    // (connections.cpp, wirerepair.cpp, pinmaint.cpp, linkqueries.cpp,
    // inputvalues.cpp).
    //
    // Locking: every member below that changes the lists takes LockDiagram()
    // itself, and so do the queries the monitoring worker calls
    // (GetInputValue, IsInputDriven, IsInputConnected). The UI thread holds
    // LockDiagram() around any other change of the lists, of the value
    // tables above and of the blocks' value fields (simulation step, dialog
    // OK, loading a program); a change that takes several calls (a property
    // change that re-lays pins) holds it over all of them. The worker holds
    // it around all the reads of one poll, so the poll sees one consistent
    // diagram, and never waits for the UI thread while it holds it (it only
    // posts). The UI thread, the only writer, may read without the lock. A
    // block pointer the worker takes is valid only while it holds the lock:
    // the operations here free the blocks they take out of the list.
public:
    // TRUE when a wire may join the two pins (copies of pin records; the
    // list's record of the same id is judged when it exists). moving: an end
    // of an existing wire is being moved; inputEnd: that end is the input.
    // Sets m_nLoopFound to 1 when it refuses because of a feedback loop.
    BOOL CheckConnection(const CPin& first, const CPin& second, BOOL moving, BOOL inputEnd);
    // Joins two pins named by their ids; unchecked = 1 takes first as the
    // source without any rule, unchecked = 0 lets CheckConnection decide and
    // takes the output pin as the source. Pins that are not in the list
    // join nothing.
    void ConnectPins(const CPin& first, const CPin& second, BOOL unchecked);
    // Joins pin list positions source -> target without any rule.
    void AddWire(int sourcePin, int targetPin);
    // Moves the input end (targetEnd = 1) or the output end of a wire to the
    // pin at that position. unchecked = 1 moves only an input end and leaves
    // the routing to the caller.
    void ReconnectWireEnd(int wire, BOOL targetEnd, int pin, BOOL unchecked);
    // Lays the wire's four bend points from its end pins' current points.
    virtual void RebuildWire(int wire);
    // Routes every wire of a laid-out diagram clear (wirelanes.cpp): through
    // its four bend points, the shortest route with the fewest turns that
    // runs through no block's picture or text (as PartsDrawn gives them),
    // along no page's edge, and near no wire of another source; a wire with
    // no such route takes one clear of the blocks, else keeps its own.
    void RouteWiresClear();
    // What the routing keeps: its uprights and level runs stand on lanes
    // this far apart, none this near a page's edge (diagram units). A
    // layout leaves room for the lanes its wires need.
    static constexpr int kWireLaneStep = 5;
    static constexpr int kWirePageEdgeRoom = 20;

    // Erases wires whose end pins are gone or whose input names another
    // source, re-joins inputs that name an existing source pin but have no
    // wire, and clears inputs whose source pin no longer exists.
    void RepairWires();
    // Output n of the named block feeds some wire (n = 0) or some wire into
    // another block (other n).
    BOOL IsOutputUsed(const CString& name, int n) const;
    // Every block is wired through to the rest of the program.
    BOOL IsProgramComplete() const;

    // Adds or removes one pin of the block (its m_nPinCount already set to
    // the new count) and lays out the block's pins again.
    void AddRemoveBlockPin(CItemBase* pBlock, int number, BOOL add, int dir);
    // Removes the wire into input "1" of the named block and the split pair
    // it came from.
    void DisconnectFirstInput(const CString& name);
    // When name is a split point's: takes it and its partner out of the
    // diagram with their pins and wires.
    void RemoveSplitPair(const CString& name);
    // Removes every second-half split point that feeds nothing, with its partner.
    void RemoveUnusedSplitPoints();
    // While simulating: a counter in mode 0 or 2 whose count reached its
    // preset is set back to the preset.
    void ClampCurrentToPreset(const CString& name);

    BOOL IsInputConnected(const CString& name, int n) const;
    bool IsInputDriven(const CString& name, int n) const;
    // Pin list positions of the two ends of a wire at pin n/dir of the block;
    // nothing written when there is none.
    void FindWireEndsAtPin(const CItemBase* pBlock, int n, int dir, int& source, int& target) const;
    // Removes one wire at pin n/dir of the block, tidies split points and
    // repairs the wire list.
    void DisconnectPin(const CItemBase* pBlock, int n, int dir);
    // Removes and re-creates every wire at pin n/dir, routed anew.
    void ReattachPinWires(const CItemBase* pBlock, int n, int dir);
    void RenumberInputPin(const CItemBase* pBlock, int n, int m);
    // Brings the pins of a block whose mode decides its pins (timer, counter,
    // analog comparator) in line with a new mode: sets the pin count of the
    // new mode, adds, removes and renumbers pins, drops the wires of inputs
    // and outputs the new mode has no place for and re-makes the others at
    // their pins' new points. The block already holds the new mode; nothing
    // changes for other block types (modepins.cpp).
    void AdjustModeDependentPins(CItemBase* pBlock, int oldMode, int newMode);

    // The value that reaches input n of the named block (-1: none); digits
    // (4 or 6) caps V values and counts.
    int GetInputValue(const CString& name, int n, int digits) const;
    // The value a source block gives at its output `output` (-1: none), as
    // GetInputValue reads it at the far end of a wire; for callers that
    // already know the wire's source (the simulation's scan).
    int SourceOutputValue(const CItemBase* pSource, int output, int digits) const
    {
        return SourceValue(pSource, output, digits, true);
    }

private:
    bool LoopTest(const CPin& first, const CPin& second, const CString& start,
                  std::vector<CString>& visited) const;
    // Index of the first pin with that owner, number and direction, -1 when none.
    int FindPinOf(const CString& owner, int n, int dir) const;
    // Takes wire i out of the list: its output loses one from the fan-out,
    // its input is left unconnected.
    void RemoveWireAt(int i);
    // Removes one wire at the pin (the steps DisconnectPin shares with
    // ReattachPinWires); the ids of its two end pins go to the out-values.
    void RemoveOneWireAt(const CString& owner, int n, int dir, bool tidySplits, int* pSourceId, int* pTargetId);
    // Takes the block out of the list and frees it.
    void EraseBlockAt(int index);
    // The value a source block gives at its output `output` (-1: none).
    int SourceValue(const CItemBase* pSource, int output, int digits, bool followSplit) const;
    int OutputNumberOf(const CString& owner, int pinId) const;
    int VValue(int channel, int digits) const;

private:
    CPageLayout m_Layout;
    mutable std::recursive_mutex m_DiagramMutex;
    CRunValues m_RunValues;
    CAnalogChannels m_analog;

protected:
    CItemBase* m_pPlacing = nullptr;
    BOOL m_bSimulating = 0;
};
