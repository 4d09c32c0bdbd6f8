// CDiagramModel: the windowless part of the diagram view. It holds the
// diagram (blocks, pins, wires, text labels), the page grid, the mode flags
// and the value tables that blocks and tools share, and the operations on
// them that need no window: the block factories, naming, pin layout, the
// operand recount and renaming. The view CVorloPCView derives from it.
//
// Threads: everything runs on the UI thread except the monitoring worker,
// which reads the lists and tables. Both sides take LockDiagram() around a
// read or a change that must not interleave (the UI around every change of
// the lists, the worker around each poll's reads).
#pragma once
#include "itembase.h"
#include "pin.h"
#include "wire.h"
#include "textlabel.h"

#include <mutex>
#include <utility>
#include <vector>

class COperandTable;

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
    CItemBase* m_pPlacing = nullptr;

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

    CBlockList m_BlockList;
    CPinList m_PinList;
    CWireList m_WireList;
    CTextLabelList m_LabelList;
    COperandTable* m_pOperands = nullptr; // the document's table; not owned

    // Mode flags.
    BOOL m_bSimulating = 0;
    BOOL m_bOnline = 0;
    BOOL m_bLiveValues = 0;

    // Counters rebuilt by RecountOperandUse.
    int m_nFunctionBlocks = 0;
    int m_nProgramUnits = 0;
    int m_nFastCounters = 0; // counters in the 1 kHz modes 6 and 7

    // Value tables, indexed by channel number (index 0 unused).
    enum { ANALOG_CHANNELS = 16, HS_INPUTS = 2, AT_CHANNELS = 4, AQ_CHANNELS = 4, REGISTERS = 256 };
    float m_afAnalogInput[ANALOG_CHANNELS + 1] = {};
    int m_anHSValue[HS_INPUTS + 1] = {0, 1, 1};
    float m_afAi[ANALOG_CHANNELS + 1] = {};
    int m_anGain[ANALOG_CHANNELS + 1] = {};
    int m_anOffset[ANALOG_CHANNELS + 1] = {};
    int m_anOffsetSign[ANALOG_CHANNELS + 1] = {};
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
    std::vector<std::pair<int, int>> m_PendingWires;

private:
    CPageLayout m_Layout;
    mutable std::recursive_mutex m_DiagramMutex;
};
