// The palette tools of the diagram view: which tool each command chooses,
// when each tool is enabled (free operands of its kind, the function-block
// limit, the model family), the Comments, Connect and Cuter tools, and the
// commands that show and hide the three palette bars.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/fbdres.h"
#include "fbd/view/diagramframe.h"
#include "shell/modelcatalog.h"
#include "fbd/model/operandtable.h"
#include "fbd/view/palettetools.h"
#include "fbd/model/diagramdocument.h"

namespace {

// Ties each block tool's command to a block type, an operand kind and rule bits in one table,
// kBlockTools. A command is looked up there and its type handed to Tool().Take, while the update
// handler reads the same row to set check and enable state. The counting and weighing of placed
// blocks feed the limit rule and the pane of free blocks. The bar commands keep the frame's three
// shown flags in step with the control bars and take a tool as a bar opens.
constexpr int kFreeBlocksPane = 6; // status pane of the free function-block count

// What enables a block tool besides its free count.
enum ToolRule {
    // The values are bits to be combined: RULE_LIMIT | RULE_FAMILY0 is 3 and makes both tests
    // apply, while RULE_ALWAYS adds none. A tool with RULE_ALWAYS can still be disabled by its
    // operand kind.
    RULE_ALWAYS = 0,
    RULE_LIMIT = 1,   // fewer counted blocks than g_nBlockLimit
    RULE_FAMILY0 = 2, // the model's family is the first one
};

// Both id and type must be unique in the table, because FindTool and CommandOfToolType each return
// the first match.
struct BlockTool {
    UINT id;
    int type;
    int kind; // operand kind whose free count must be above 0, -1 none
    int rules;
};

// The block tools of the three palettes.
const BlockTool kBlockTools[] = {
    {32878, BT_INPUT, OK_I, RULE_ALWAYS},
    {32879, BT_AINPUT, OK_AI, RULE_ALWAYS},
    {32921, BT_HSINPUT, OK_HSI, RULE_ALWAYS},
    {32880, BT_OUTPUT, OK_Q, RULE_ALWAYS},
    {32883, BT_X, OK_X, RULE_ALWAYS},
    {32884, BT_Y, OK_Y, RULE_ALWAYS},
    {32881, BT_MARKER, OK_M, RULE_ALWAYS},
    {33016, BT_N, OK_N, RULE_ALWAYS},
    {32885, BT_HMI, OK_H, RULE_ALWAYS},
    {32886, BT_PWM, OK_P, RULE_ALWAYS},
    {33038, BT_SHIFT, OK_S, RULE_ALWAYS},
    {32887, BT_LINK, OK_L, RULE_ALWAYS},
    {32977, BT_HIGH, -1, RULE_ALWAYS},
    {32978, BT_LOW, -1, RULE_ALWAYS},
    {32896, BT_PULSE, -1, RULE_LIMIT},
    {32971, BT_RS, -1, RULE_LIMIT},
    {32899, BT_DIF, -1, RULE_ALWAYS},
    {32900, BT_DDIF, -1, RULE_ALWAYS},
    {32901, BT_TIMER, OK_T, RULE_LIMIT},
    {32907, BT_COUNTER, OK_C, RULE_LIMIT},
    {32906, BT_RTC, OK_R, RULE_LIMIT},
    {32908, BT_COMPARE, OK_G, RULE_LIMIT},
    {32888, BT_AND, -1, RULE_LIMIT},
    {32889, BT_ANDEDGE, -1, RULE_LIMIT},
    {32890, BT_NAND, -1, RULE_LIMIT},
    {32891, BT_NANDEDGE, -1, RULE_LIMIT},
    {32892, BT_OR, -1, RULE_LIMIT},
    {32893, BT_NOR, -1, RULE_LIMIT},
    {32894, BT_XOR, -1, RULE_LIMIT},
    {32895, BT_NOT, -1, RULE_LIMIT},
    {33050, BT_Z, OK_Z, RULE_ALWAYS},
    {33053, BT_V, OK_V, RULE_ALWAYS},
    {33064, BT_AT, OK_AT, RULE_FAMILY0},
    {33065, BT_AQ, OK_AQ, RULE_FAMILY0},
    {33067, BT_DR, OK_DR, RULE_LIMIT | RULE_FAMILY0},
    {33058, BT_AS, OK_AS, RULE_LIMIT | RULE_FAMILY0},
    {33059, BT_MD, OK_MD, RULE_LIMIT | RULE_FAMILY0},
    {33060, BT_PID, OK_PID, RULE_LIMIT | RULE_FAMILY0},
    {33062, BT_MX, OK_MX, RULE_LIMIT | RULE_FAMILY0},
    {33063, BT_AR, OK_AR, RULE_LIMIT | RULE_FAMILY0},
    {33066, BT_MU, OK_MU, RULE_LIMIT | RULE_FAMILY0},
    {33068, BT_BL, -1, RULE_LIMIT | RULE_FAMILY0},
};

const BlockTool* FindTool(UINT id)
{
    for (const BlockTool& t : kBlockTools)
        if (t.id == id)
            return &t;
    return nullptr;
}

// Weight of one block in program memory; 0 for the blocks that take none.
int BlockWeight(const CItemBase* p)
{
    // Timer, counter, RTC and compare weigh by mode, so changing a placed block's mode changes the
    // program weight. A timer weighs 12 in mode 6, 5 in mode 7 and 10 in the others.
    const int mode = p->GetMode();
    switch (p->m_nType) {
    case BT_PULSE: case BT_NOT: return 4;
    case BT_RS: case BT_XOR: case BT_DR: return 6;
    case BT_AND: case BT_ANDEDGE: case BT_NAND: case BT_NANDEDGE: case BT_OR: case BT_NOR: return 8;
    case BT_TIMER: return mode == 6 ? 12 : mode == 7 ? 5 : 10;
    case BT_COUNTER: return mode == 7 ? 16 : mode == 8 ? 5 : 14;
    case BT_RTC: return mode == 4 ? 5 : 11;
    case BT_COMPARE: return mode == 5 ? 5 : 12;
    case BT_AS: case BT_MD: return 11;
    case BT_PID: case BT_MX: return 17;
    case BT_AR: return 23;
    case BT_MU: case BT_BL: return 12;
    }
    return 0;
}

} // namespace

UINT CommandOfToolType(int type)
{
    for (const BlockTool& t : kBlockTools)
        if (t.type == type)
            return t.id;
    return 0;
}

int BlockProgramWeight(const CItemBase* block)
{
    return block ? BlockWeight(block) : 0;
}

BOOL IsCountedBlockType(int t)
{
    // The two ranges depend on the numeric order of the BT_ constants: a type inserted between
    // BT_TIMER and BT_NOT, or between BT_AS and BT_AR, counts without a change here.
    return t == BT_PULSE || t == BT_RS || (t >= BT_TIMER && t <= BT_NOT) || t == BT_DR ||
           (t >= BT_AS && t <= BT_AR) || t == BT_MU || t == BT_BL;
}

// Walks the block list afresh on each call, so the result follows deletions without a stored
// counter; null entries are skipped.
int CVorloPCView::CountFunctionBlocks() const
{
    int n = 0;
    for (const CItemBase* p : m_BlockList.m_List)
        if (p && IsCountedBlockType(p->m_nType))
            ++n;
    return n;
}

void CVorloPCView::ShowFreeBlockCount()
{
    CDiagramFrame* frame = DiagramFrame();
    if (!frame || !GetSafeHwnd())
        return;
    // Only another active view stops the update. With no active view, this one still writes its
    // count.
    if (frame->ActiveDiagramView() && frame->ActiveDiagramView() != this)
        return; // the panes show the active diagram
    CString free;
    // With a limit of 100 and 30 counted blocks the pane shows 70.
    free.Format("%d", g_nBlockLimit - CountFunctionBlocks());
    frame->SetStatusText(kFreeBlocksPane, free);
}

// Adds up the weights of the blocks in the list: an AND (8), a timer in mode 6 (12) and an input
// (0) give 20. PlaceBlock compares the sum with the program limit.
int CVorloPCView::ComputeProgramWeight() const
{
    int w = 0;
    for (const CItemBase* p : m_BlockList.m_List)
        if (p)
            w += BlockWeight(p);
    return w;
}

// Returns FALSE for an id outside the table and leaves the current tool alone. Free numbers and
// the block limit are not tested here, since the palette handlers also call it directly;
// PlaceBlock tests them when the block is placed.
BOOL CVorloPCView::OnBlockTool(UINT id)
{
    const BlockTool* t = FindTool(id);
    if (!t)
        return FALSE;
    Tool().Take(t->type, 1);
    return TRUE;
}

void CVorloPCView::OnUpdateBlockTool(CCmdUI* pCmdUI)
{
    const BlockTool* t = FindTool(pCmdUI->m_nID);
    if (!t)
        return;
    pCmdUI->SetCheck(Tool().Code() == t->type);
    // Each test below can only narrow the result. The BT_DR tool needs a free OK_DR number, room
    // under the block limit and a Family below 1, all at once; with no document it stays disabled.
    BOOL enable = TRUE;
    if (t->kind >= 0) {
        CDiagramDocument* doc = GetDocument();
        COperandTable* table = doc ? doc->OperandTable.get() : nullptr;
        enable = table && table->m_nFree[t->kind] > 0;
    }
    if (t->rules & RULE_LIMIT)
        enable = enable && CountFunctionBlocks() < g_nBlockLimit;
    if (t->rules & RULE_FAMILY0) {
        CDiagramDocument* doc = GetDocument();
        enable = enable && doc && doc->Family < 1;
    }
    pCmdUI->Enable(enable);
}

// Shared by Comments and Connect. OnSimulator runs only while m_bSimulating is set, and before the
// bars are hidden and the new tool is taken.
void CVorloPCView::ChooseTool(int code, int armed)
{
    if (m_bSimulating)
        OnSimulator();
    HidePaletteBars();
    Tool().Take(code, armed);
}

void CVorloPCView::OnToolComments()
{
    ChooseTool(TOOL_COMMENTS, 1);
}

void CVorloPCView::OnToolConnect()
{
    ChooseTool(TOOL_CONNECT, 1);
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateToolComments(CCmdUI* pCmdUI)
{
    // Comments and Connect alike.
    pCmdUI->Enable(!Online());
    // Any id other than ID_TOOL_COMMENTS is treated as Connect, so a third command must not be
    // routed here without a case of its own.
    pCmdUI->SetCheck(pCmdUI->m_nID == ID_TOOL_COMMENTS ? Tool().Code() == TOOL_COMMENTS
                                                       : Tool().Code() == TOOL_CONNECT);
}

// Does not go through ChooseTool: the tool is taken with armed 0, and the simulation needs no
// handling because the update handler disables the command while it runs.
void CVorloPCView::OnToolCuter()
{
    HidePaletteBars();
    Tool().Take(TOOL_CUTER, 0);
    Redraw(TRUE);
}

void CVorloPCView::OnUpdateToolCuter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_WireList.GetCount() > 0 && !m_bSimulating && !Online());
    pCmdUI->SetCheck(Tool().Code() == TOOL_CUTER);
}

// Returns TRUE whatever OnPaletteBar did, so the command counts as handled even when there is no
// frame.
BOOL CVorloPCView::OnPaletteBarCommand(UINT id)
{
    OnPaletteBar(id);
    return TRUE;
}

// Toggles one bar and leaves at most that one flagged as shown. Opening it takes the bar's first
// tool, closing it goes to OnToolSelect.
void CVorloPCView::OnPaletteBar(UINT id)
{
    CDiagramFrame* frame = DiagramFrame();
    if (!frame)
        return;
    // The rows point into the frame, so writing through shown changes the frame's own flag.
    struct Bar {
        UINT id;
        CToolBar* bar;
        int* shown;
        UINT firstTool;
    };
    const Bar bars[] = {
        {ID_PALETTE_IO, &frame->PaletteBar135, &frame->ConstPaletteShown, 32878},
        {ID_PALETTE_LOGIC, &frame->PaletteBar137, &frame->LogicPaletteShown, 32888},
        {ID_PALETTE_FUNC, &frame->PaletteBar139, &frame->FuncPaletteShown, 32901},
    };
    if (m_bSimulating)
        OnSimulator();
    const Bar* own = nullptr;
    for (const Bar& b : bars)
        if (b.id == id)
            own = &b;
    if (!own)
        return;
    // With all palettes on, OnAllPalettes has set each flag, so a click only leaves that mode: the
    // clicked bar's flag stays set and the loop below hides the other two. Otherwise the click
    // flips the bar's flag.
    if (Tool().AllPalettes())
        Tool().SetAllPalettes(0);
    else
        *own->shown = !*own->shown;
    if (*own->shown) {
        if (own->bar->GetSafeHwnd())
            frame->ShowControlBar(own->bar, TRUE, FALSE);
        OnBlockTool(own->firstTool);
    } else {
        if (own->bar->GetSafeHwnd())
            frame->ShowControlBar(own->bar, FALSE, FALSE);
        OnToolSelect();
    }
    for (const Bar& b : bars) {
        if (&b == own || !*b.shown)
            continue;
        if (b.bar->GetSafeHwnd())
            frame->ShowControlBar(b.bar, FALSE, FALSE);
        *b.shown = 0;
    }
    frame->RecalcLayout();
}

void CVorloPCView::OnUpdatePaletteBar(CCmdUI* pCmdUI)
{
    CDiagramFrame* frame = DiagramFrame();
    // Disabled only when the view is online and all palettes are on; either condition alone leaves
    // the button enabled.
    pCmdUI->Enable(!(Online() && Tool().AllPalettes()));
    if (Tool().AllPalettes() || !frame) {
        pCmdUI->SetCheck(Tool().AllPalettes());
        return;
    }
    // The logic button follows the frame's flag, the other two follow the bar's window, so a bar
    // without a window reads as unchecked.
    switch (pCmdUI->m_nID) {
    case ID_PALETTE_IO: pCmdUI->SetCheck(frame->PaletteBar135.GetSafeHwnd() && frame->PaletteBar135.IsWindowVisible()); break;
    case ID_PALETTE_LOGIC: pCmdUI->SetCheck(frame->LogicPaletteShown); break;
    default: pCmdUI->SetCheck(frame->PaletteBar139.GetSafeHwnd() && frame->PaletteBar139.IsWindowVisible()); break;
    }
}

void CVorloPCView::OnAllPalettes()
{
    CDiagramFrame* frame = DiagramFrame();
    if (!frame)
        return;
    if (m_bSimulating)
        OnSimulator();
    Tool().SetAllPalettes(!Tool().AllPalettes());
    // The flags must follow the mode, because OnPaletteBar relies on them when a single bar is
    // clicked next.
    frame->ConstPaletteShown = frame->LogicPaletteShown = frame->FuncPaletteShown = Tool().AllPalettes();
    if (Tool().AllPalettes()) {
        for (CToolBar* bar : {&frame->PaletteBar137, &frame->PaletteBar139, &frame->PaletteBar135})
            if (bar->GetSafeHwnd())
                frame->ShowControlBar(bar, TRUE, FALSE);
        // The id of the BT_INPUT tool, the same first tool that the I/O bar takes on opening.
        OnBlockTool(32878);
    } else {
        if (frame->PaletteBar137.GetSafeHwnd())
            frame->ShowControlBar(&frame->PaletteBar137, FALSE, FALSE);
        OnToolSelect();
    }
    frame->RecalcLayout();
}

void CVorloPCView::OnUpdateAllPalettes(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(Tool().AllPalettes());
}
