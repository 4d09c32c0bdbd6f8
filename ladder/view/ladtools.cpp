// The editing tools of the ladder view: arming them, their enabling by the
// view's modes and the relay model, the pointers they show, and the grid's
// context menu.
#include "ladder/view/ladtools.h"

#include "platform/gui/cursor.h"
#include "platform/gui/menu.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"
#include "shell/modelcode.h"

// Each table row ties a command to a tool code and two pointer ids. OnToolCommand searches it by
// command to arm m_Edit, while PointerIdAt searches it by the armed code, which UpdatePointer
// turns into a cursor on screen. The predicates on tool codes decide where a tool may act, and
// they test ranges of LadderToolCode, so renumbering that enum changes their answers. Online mode
// and a running simulation gray the tools and the editing items of the context menu.
const LadderToolInfo kLadderTools[] = {
    {ID_LAD_TOOL_I, LT_I, 181, 182},
    {ID_LAD_TOOL_X, LT_X, 183, 182},
    {ID_LAD_TOOL_Z, LT_Z, 184, 182},
    {ID_LAD_TOOL_Q, LT_Q, 185, 182},
    {ID_LAD_TOOL_Y, LT_Y, 186, 182},
    {ID_LAD_TOOL_M, LT_M, 196, 182},
    {ID_LAD_TOOL_T, LT_T, 203, 182},
    {ID_LAD_TOOL_C, LT_C, 187, 182},
    {ID_LAD_TOOL_R, LT_R, 201, 182},
    {ID_LAD_TOOL_G, LT_G, 193, 182},
    {ID_LAD_TOOL_D, LT_D, 189, 182},
    {ID_LAD_TOOL_H, LT_H, 198, 199},
    {ID_LAD_TOOL_P, LT_P, 0, 0},
    {ID_LAD_TOOL_L, LT_L, 0, 0},
    {ID_LAD_TOOL_HLINK, LT_HLINK, 170, 171},
    {ID_LAD_TOOL_VLINK, LT_VLINK, 165, 166},
    {ID_LAD_DELETE_BLOCK_ROWS, LT_ERASE, 190, 191},
    {ID_LAD_TOOL_INSERT_ROW, LT_INSERT_ROW, 208, 209},
    {ID_LAD_TOOL_COMMENT_ROW, LT_COMMENT_ROW, 167, 168},
    {ID_LAD_TOOL_AS, LT_AS, 0, 0},
    {ID_LAD_TOOL_MD, LT_MD, 0, 0},
    {ID_LAD_TOOL_PI, LT_PI, 0, 0},
    {ID_LAD_TOOL_MX, LT_MX, 0, 0},
    {ID_LAD_TOOL_AR, LT_AR, 0, 0},
    {ID_LAD_TOOL_N, LT_N, 238, 182},
    {ID_LAD_TOOL_DR, LT_DR, 0, 0},
    {ID_LAD_TOOL_SHIFT, LT_SHIFT, 0, 0},
    {ID_LAD_TOOL_MU, LT_MU, 0, 0},
};
// The header declares the array without a bound, so code that includes it can learn the length
// only from this constant.
const int kLadderToolCount = int(std::size(kLadderTools));

// Returns a pointer into the static table, or null for a code without a row, such as LT_NONE or
// LT_INSERT_BELOW.
const LadderToolInfo* FindLadderTool(int code)
{
    for (const LadderToolInfo& t : kLadderTools)
        if (t.Code == code)
            return &t;
    return nullptr;
}

// Overlaps IsCoilSideTool: LT_Q to LT_G and LT_N satisfy both, so a tool can act in contact
// columns and in the coil column.
bool IsContactTool(int code)
{
    return (code >= LT_I && code <= LT_D) || code == LT_HLINK || code == LT_N;
}

bool IsCoilSideTool(int code)
{
    return (code >= LT_Q && code <= LT_G) || (code >= LT_H && code <= LT_L) || (code >= LT_AS && code <= LT_AR) ||
           code == LT_N || code == LT_DR || code == LT_SHIFT || code == LT_MU;
}

bool IsBlockTool(int code)
{
    return (code >= LT_H && code <= LT_L) || (code >= LT_AS && code <= LT_AR) || code == LT_DR ||
           code == LT_SHIFT || code == LT_MU;
}

// The string is indexed by the tool code itself, with a blank filling index 0: LT_Q is 4 and
// letters[4] is 'Q'. Its order must follow the enum from LT_I to LT_L. Codes 12 to 14 also yield
// letters, though IsContactTool rejects them, and LT_HLINK yields 0.
char ContactToolLetter(int code)
{
    static const char letters[] = " IXZQYMTCRGDHPL";
    if (code >= LT_I && code <= LT_L)
        return letters[code];
    return code == LT_N ? 'N' : 0;
}

// ---- Commands --------------------------------------------------------------------------

void CRQ7LADDERView::OnToolCommand(UINT id)
{
    // The row for ID_LAD_DELETE_BLOCK_ROWS is in the table for its pointers, but that command is
    // not armed here. An unknown id leaves the armed tool as it was.
    for (const LadderToolInfo& t : kLadderTools)
        if (t.Command == id && id != ID_LAD_DELETE_BLOCK_ROWS) {
            m_Edit.Arm(t.Code);
            return;
        }
}

// Only disables: outside online mode and simulation the item's state is left untouched, unlike the
// handlers below that set it both ways.
void CRQ7LADDERView::OnUpdateEditTool(CCmdUI* pCmdUI)
{
    if (OnlineMode() || SimulationRunning())
        pCmdUI->Enable(FALSE);
}

void CRQ7LADDERView::OnUpdateLinkTool(CCmdUI* pCmdUI)
{
    const CLadderDocument* doc = GetDocument();
    pCmdUI->Enable(doc && (doc->m_nModelCode & MODEL_DATA_LINK) && !OnlineMode() && !SimulationRunning());
}

void CRQ7LADDERView::OnUpdatePwmTool(CCmdUI* pCmdUI)
{
    const CLadderDocument* doc = GetDocument();
    pCmdUI->Enable(doc && (doc->m_nModelCode & MODEL_PWM) && !OnlineMode() && !SimulationRunning());
}

void CRQ7LADDERView::OnUpdateBlockTool(CCmdUI* pCmdUI)
{
    if (OnlineMode() || SimulationRunning() || SmallProgram == 1)
        pCmdUI->Enable(FALSE);
}

void CRQ7LADDERView::OnUpdateDrTool(CCmdUI* pCmdUI)
{
    // Stricter than the block and MU handlers: those refuse only a SmallProgram of 1, this one
    // accepts only 0.
    pCmdUI->Enable(!OnlineMode() && !SimulationRunning() && SmallProgram == 0);
}

void CRQ7LADDERView::OnUpdateMuTool(CCmdUI* pCmdUI)
{
    const CLadderDocument* doc = GetDocument();
    pCmdUI->Enable(doc && (doc->m_nModelCode & MODEL_DATA_LINK) && !OnlineMode() && !SimulationRunning() && SmallProgram != 1);
}

void CRQ7LADDERView::OnToggleHexDisplay()
{
    m_Display.SetHexDisplay(!m_Display.HexDisplay());
    InvalidateParamColumn();
}

// ---- Context menu ----------------------------------------------------------------------

void CRQ7LADDERView::ShowContextMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_LAD_CONTEXT_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    const bool live = OnlineMode() || SimulationRunning();
    const UINT gray = MF_BYCOMMAND | MF_GRAYED;
    const UINT on = MF_BYCOMMAND | MF_ENABLED;
    popup->EnableMenuItem(ID_LAD_BLOCK_START, live ? gray : on);
    popup->EnableMenuItem(ID_LAD_BLOCK_END, live ? gray : on);
    // Copy and cut need a marked block, whereas paste depends only on the copy buffer, so it stays
    // available after the marks are gone.
    const bool marked = m_BlockMarks.AnyMarked() && !live;
    popup->EnableMenuItem(ID_LAD_BLOCK_COPY, marked ? on : gray);
    popup->EnableMenuItem(ID_LAD_BLOCK_CUT, marked ? on : gray);
    popup->EnableMenuItem(ID_LAD_BLOCK_PASTE, (m_CopyBuffer.FilledByCopy() || m_CopyBuffer.FilledByCut()) && !live ? on : gray);
    popup->CheckMenuItem(ID_LAD_HEX_DISPLAY, MF_BYCOMMAND | (m_Display.HexDisplay() ? MF_CHECKED : MF_UNCHECKED));
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, this);
    // TrackPopupMenu returns only once the menu has closed, and popup belongs to menu, so it goes
    // with it here.
    menu.DestroyMenu();
}

// ---- Pointers --------------------------------------------------------------------------

UINT CRQ7LADDERView::PointerIdAt(CPoint logical) const
{
    const bool inGrid = InGridArea(logical);
    // Select mode takes precedence over whatever tool is armed.
    if (m_Edit.SelectMode() == 1)
        return inGrid ? IDC_LAD_SELECT : 0;
    const int tool = m_Edit.Tool();
    const LadderToolInfo* info = FindLadderTool(tool);
    const int column = GridColumnAt(logical.x);
    const int d = DisplayedRowAt(logical.y);
    const bool rowTool = tool == LT_ERASE || tool == LT_INSERT_ROW || tool == LT_COMMENT_ROW;
    // A displayed row flagged 1 refuses elements in every column, so this is settled before the
    // column rules. The bounds on d come first because it indexes RowFlagTable. Row tools are
    // exempt and fall through to their own pointers.
    if (inGrid && d >= 0 && d < DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS && RowFlagTable[d] == 1 && !rowTool) {
        if (tool == LT_H)
            return IDC_LAD_NO_BLOCK;
        if (tool == LT_VLINK)
            return 166;
        return IDC_LAD_NO_ELEMENT;
    }
    // The last column holds coils; before it, even columns take contacts and odd ones links. With
    // 9 columns, 8 is the coil column, 0, 2, 4 and 6 are contacts, and 1, 3, 5 and 7 are links.
    const int coilColumn = GridColumns() - 1;
    const bool contactColumn = inGrid && column >= 0 && column < coilColumn && column % 2 == 0;
    const bool onCoil = inGrid && column == coilColumn;
    const bool linkColumn = inGrid && column > 0 && column < coilColumn && column % 2 == 1;
    UINT id = 0;
    if (IsContactTool(tool) && info)
        id = contactColumn && logical.y > kLadTopMargin ? info->Pointer : info->Refusal;
    // The order of these tests matters, since a later one overwrites id. LT_Q over the coil column
    // first gets its refusal 182, then 198 here; over a contact column it keeps 185.
    if (IsCoilSideTool(tool) || tool == LT_ERASE || tool == LT_INSERT_ROW) {
        if (onCoil)
            id = IDC_LAD_COIL_COLUMN;
        else if (IsBlockTool(tool))
            id = IDC_LAD_NO_BLOCK;
    }
    if (rowTool && info)
        id = inGrid ? info->Pointer : info->Refusal;
    if (tool == LT_VLINK)
        id = linkColumn ? 165 : 166;
    return id;
}

void CRQ7LADDERView::UpdatePointer(CPoint logical)
{
    const UINT id = PointerIdAt(logical);
    // An id of 0 and a cursor that fails to load both end in the standard arrow.
    HCURSOR h = id ? LoadCursorFromLibrary(id) : nullptr;
    if (!h)
        h = LoadStandardCursorHandle(IDC_ARROW);
    ::SetCursor(h);
}
