// The ladder program's window: CRQ7LADDERView owns the ladder program (a
// private base, which others reach through Program()) and its running modes (monitoring, the
// simulation, the front panel, the link). This is the part the shell needs:
// construction and reset, the row count, the model handed over by File New,
// the modes the file commands ask about, and a plain picture of the empty
// program. Painting the rungs and editing them come with the view's own work.
#pragma once
#include "ladder/editors/ladderpagehost.h"
#include "ladder/view/paramboxpicture.h"
#include "ladder/link/ladprotocol.h"
#include "ladder/link/programcheck.h"
#include "ladder/view/hsinputsetupdlg.h"
#include "ladder/print/ladderprint.h"
#include "ladder/view/runservices.h"
#include "ladder/view/blockmarks.h"
#include "ladder/view/commenttip.h"
#include "ladder/view/copybuffer.h"
#include "ladder/view/displaysettings.h"
#include "ladder/view/laddereditinteraction.h"
#include "ladder/view/paramboxmarks.h"
#include "ladder/view/stateblockbuttons.h"
#include "ladder/view/toolwindows.h"
#include "ladder/view/transferstate.h"
#include "ladder/view/ladderundohistory.h"
#include "ladder/view/searchtarget.h"
#include "ladder/hmi/ladhmitexthost.h"

#include <memory>

class CLadViewLink;
class CTransferProgressDlg;
namespace lad { struct TransferRelay; }
class CLadderMonitor;
struct LadderMonitorValues;
struct LadderPanelSettings;
class CSetRTCDlg;
class CPasswordChangeDlg;
class CPasswordSetDlg;
#include "platform/gui/platform_gui.h"
#include "platform/gui/view.h"

#include <deque>
#include <memory>

class CButton;
class CCmdUI;
class CLadderDocument;

// The open 16 x 16 LCD font, opened by the application at start-up; null when
// missing.
extern CFile* g_pLadFontFile;

class CFindDlg;
class CReplaceDlg;
class CCheckListDlg;
class CSimToolPanel;
class CDataLinkPanel;
class CInputSwitchPanel;
class CAnalogInputPanel;
class CTempSimPanel;
class CAnalogSimPanel;
class CLadderSimulation;
class CLadderRunHost;
class CLadderPanel;
class CLadderPanelAdapter;
struct CLadderPanelAdapterDeleter {
    void operator()(CLadderPanelAdapter* p) const;
};
struct CheckFinding;

// Screen geometry of the ladder grid: cells of 62 x 62 pixels below a
// 20-pixel top margin.
constexpr int kLadCellSize = 62;
constexpr int kLadTopMargin = 20;

// Command ids of the operand state block's buttons (the seven "..." buttons
// and the one below the D row).
constexpr UINT ID_LAD_STATE_M = 32873;
constexpr UINT ID_LAD_STATE_SPARE = 32874; // created, never placed
constexpr UINT ID_LAD_STATE_T = 32875;
constexpr UINT ID_LAD_STATE_C = 32876;
constexpr UINT ID_LAD_STATE_R = 32877;
constexpr UINT ID_LAD_STATE_G = 32878;
constexpr UINT ID_LAD_STATE_H = 32879;
constexpr UINT ID_LAD_STATE_MORE = 32883;

// Texts of the ladder picture (resource strings).
constexpr UINT IDS_LAD_CURSOR_LABEL = 61446;
constexpr UINT IDS_LAD_COMMENT_LABEL = 61447;
constexpr UINT IDS_LAD_USAGE_TITLE = 61448;
constexpr UINT IDS_LAD_FREE_BEFORE = 61449;
constexpr UINT IDS_LAD_FREE_AFTER = 61450;
constexpr UINT IDS_LAD_MODE_LABEL = 61451;
constexpr UINT IDS_LAD_MODE_EDIT = 61452;
constexpr UINT IDS_LAD_MODE_MONITOR = 61453;
constexpr UINT IDS_LAD_MODE_SIMULATION = 61454;
constexpr UINT IDS_LAD_STATE_TITLE = 61621;
constexpr UINT IDS_LAD_STATE_MORE = 61725;

class CRQ7LADDERView : public CScrollView, private CLadderProgram, public CLadderPageHost, public CLadderRunServices {
    DECLARE_DYNCREATE(CRQ7LADDERView)
public:
    CRQ7LADDERView();
    ~CRQ7LADDERView() override;

    CLadderDocument* GetDocument() const;

    // The ladder program this view shows and edits. Everything outside the
    // view reaches it here.
    CLadderProgram& Program() override { return *this; }
    const CLadderProgram& Program() const override { return *this; }
    // Shows `program` in place of the open one (a copy of it: grids, tables,
    // comments, settings) and repaints. The view's own state (cursor, marks,
    // modes, windows) stays as it is.
    void ShowProgram(const CLadderProgram& program);

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

    // A new program in the open window (File New).
    void ResetForNewProgram();
    // Scrolls by whole rows so that displayed row `row` becomes visible.
    void ScrollToRow(int row);
    // Recomputes the scroll sizes from the displayed rows and keeps the
    // vertical position.
    void RefreshScrollRange();

    // ---- Grid geometry (gridgeometry.cpp) ----
    // The ladder origin X0 of the current layout rectangle and row layout.
    int LadderOriginX() const;
    static int LadderOriginX(const CRect& layout, int rowLayout);
    // The grid column (link columns included) and displayed row of a logical
    // point; left of the grid or above the margin gives 0 or less.
    int GridColumnAt(int x) const;
    static int DisplayedRowAt(int y);
    int GridColumns() const { return RowLayout ? 11 : 7; }
    // Whether a logical point lies in the grid area.
    BOOL InGridArea(CPoint pt) const;
    // Comment rows among displayed rows 0 .. row - 1.
    int CommentRowsAbove(int row) const;
    // The text-grid index of the element cell under a point (-1 on a link
    // column, except with the link tools armed).
    int CellIndexAt(int x, int y) const;
    // The connector character of the contact cell left of the link column
    // under a point; -1 off a link column or on a comment row.
    int ConnectorIndexAt(int x, int y, int* displayedRow = nullptr) const;
    BOOL IsRowEmpty(int displayedRow) const;
    // The edit cursor: the marked entry of the cursor matrix (column 0 of row
    // 0 when none is marked), and moving it.
    LadderCursor FindCursor() const;
    void SetCursor(int column, int displayedRow);
    // The parameter-box hover mark for the pointer at a logical point; with
    // `suppression`, a box released by a click stays away until the next
    // move over its coil. TRUE when the marks changed.
    BOOL UpdateParamBoxHover(CPoint logical, bool suppression = true);
    // The bottom of the repaint strips: the layout rectangle's, or the
    // client area's when the window has grown taller since.
    int StripBottom() const;

    // ---- Repaint regions ----
    void InvalidateLadder();
    void InvalidateLadderWide();
    void InvalidateParamColumn();

    // ---- Painting (ladderpaint.cpp, elementpainters.cpp, paramboxes.cpp) ----
    void DrawLadder4(CDC* pDC);
    void DrawLadder6(CDC* pDC);
    void DrawElements4(CDC* pDC);
    void DrawElements6(CDC* pDC);
    void DrawParamBoxes4(CDC* pDC);
    void DrawParamBoxes6(CDC* pDC);
    // The picture of the parameter box of displayed row d in 6-element
    // coordinates relative to (X0, 62 d); FALSE when the row shows no box.
    BOOL BuildParamBox(int displayedRow, ParamBoxPicture& box) const;
    // The text of a three-byte parameter value (widths 4, 5, 6; encodings 1, 2).
    static CString FormatParamValue(const BYTE* value, int digits, int encoding);
    // The operand text of the cursor cell shown in the cursor header.
    CString CursorOperandText(const LadderCursor& cursor) const;

    // ---- Scrolling and the pointer ----
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    // Makes a model of the edition's list and a station the document's
    // (File New, a program read, the link); the status bar names both.
    void SetDocumentModel(int modelIndex, int stationId);
    // The relay's model code against the program's model: -1 the program
    // fits, 1 it does not, -2 the edition refuses the code. ModelListIndex
    // holds the relay's list position afterwards; with `checkOnly` 0 that
    // model becomes the document's model first.
    int CheckModuleModel(int modelCode, int checkOnly);
    // The relay program check in front of every save: 1 when the program
    // fits the document's model, 0 after its messages when it does not.
    int CheckProgram();
    // The element numbers the coil column uses, per kind (BlockUsageTables).
    void BuildBlockUsage();
    // Before a write: 1 when the element modes fit the connected relay's
    // firmware, 0 after the message.
    int CheckFirmwareModes();
    const lad::BlockUsageTables& BlockUsage() const { return m_BlockUsage; }
    // The link: its state component (the exchange routine's view) and protocol.
    lad::CLadLinkView& LinkState();
    lad::CModuleProtocol& Protocol() { return m_Protocol; }
    // What the view knows of the linked relay and the transfers with it.
    CRelayTransferState& RelayState() { return m_Relay; }
    const CRelayTransferState& RelayState() const { return m_Relay; }
    void ShowLinkPanes();
    // The link ends with the program it served (File New): the port closes,
    // the view is neither linked nor online, and the status bar shows no relay.
    void DropLink();
    // Before the program is replaced: asks to leave monitoring (string 61630)
    // or else the simulation (61631); FALSE when the user says No.
    BOOL AskLeaveRunningModes();
    // Leaves (or enters) monitoring and the simulation.
    void OnMonitor();
    // Monitor is offered while linked and no transfer runs; checked while online.
    void OnUpdateMonitor(CCmdUI* pCmdUI);
    void OnSimulator();
    // Opens the link to a relay and takes over its model (command 32801).
    void OnLinkComPort();
    // The link command is offered only while no relay is monitored.
    void OnUpdateLinkComPort(CCmdUI* pCmdUI);
    // The front panel's layout for the current model and mode.
    void LayoutPanel(int a, int b, int c);
    // ---- Panel mode (viewpanel.cpp) ----
    // Commands 32771 (the relay's front panel) and 32772 (back to the ladder).
    void OnPanelMode();
    void OnLadderMode();
    void OnUpdatePanelMode(CCmdUI* pCmdUI);
    void OnUpdateLadderMode(CCmdUI* pCmdUI);
    // The front panel, for the view's life.
    CLadderPanel* Panel() const { return m_Panel.get(); }
    void CreatePanel();
    // The first undo snapshot of a new program.
    void SaveUndoSnapshot();
    // A change of the program made on the front panel's LCD, taken as a
    // mouse edit is taken (recount, text-screen fields, modified, undo step).
    void ProgramEditedOnPanel(bool undoStep);
    // Hides the find and replace windows when they are visible.
    void HideFindWindows();
    // Hides the operand table window when it is shown; else shows it on
    // the operands of a kind (the comment store's kind codes: 1 I, 6-12
    // M, N, T, C, R, G, H), refilled from the program.
    void ShowOperandTable(int kind);
    // Command 32859: the entry table of the simulation's input events.
    void OnEntryTable();
    // The expansion units of the relay settings kept with the program (S7):
    // Select Model's extension choice.
    int& ExtensionSetting() { return SystemSettings[LSS_EXPANSION]; }

    // ---- Element editors (elementdispatch.cpp) ----
    // Opens the coil and function-block editor on the coil cell at text-grid
    // offset `cell` (placement with the armed tool, else the cell's element),
    // and writes the cell back after OK.
    void EditCoilCell(int cell);
    // Opens the contact editor on the contact cell at text-grid offset `cell`.
    // TRUE when the editor's OK changed the cell; Cancel changes nothing.
    BOOL EditContactCell(int cell);
    // What the element editors ask of the view (ModelVariant, the run state
    // and the live values are the page host's).
    void SetOperandComment(const char* operand, const CString& comment) override;
    int DocumentModelCode() const override;
    int DocumentStationId() const override;
    void RepaintLadderWindow() override { Invalidate(); }
    // The relay's Z keys, kept with the program (S1): the arrow keys of the
    // front panel are the key inputs Z01-Z04.
    int& ZKeySetting() { return SystemSettings[LSS_Z_KEYS]; }

    // Running modes the shell asks about (online, link and simulation are
    // the page host's; the transfers are the relay state's).
    int PanelMode() const { return m_PanelMode; }
    // A program opened or made in place of another keeps the panel mode the
    // window was in (set without entering or leaving it).
    void KeepPanelMode(int mode) { m_PanelMode = mode; }
    // The view's copy of the model's position in the edition's list.
    int ModelListIndex() const { return m_ModelListIndex; }
    void SetModelListIndex(int index) { m_ModelListIndex = index; }

    // ---- The view's parts ----
    // What the view shows and where (the display flags, the layout).
    CLadderDisplaySettings& Display() { return m_Display; }
    const CLadderDisplaySettings& Display() const { return m_Display; }
    // The armed tool, the pressed cell, the pointer's row, the open editor.
    CLadderEditInteraction& Editing() { return m_Edit; }
    // The block marks of block copy.
    const CLadderBlockMarks& BlockMarks() const { return m_BlockMarks; }
    // The parameter-box marks by displayed row.
    CParamBoxMarks& BoxMarks() { return m_BoxMarks; }
    // The operand state block's buttons, created by OnInitialUpdate.
    const CStateBlockButtons& StateButtons() const { return m_StateButtons; }
    // The tool windows and their places.
    CLadderToolWindows& Tools() { return m_Tools; }
    // The undo history and the copy buffer.
    const CLadderUndoHistory& UndoHistory() const { return m_Undo; }
    const CLadderCopyBuffer& CopyBuffer() const { return m_CopyBuffer; }
    // The operand comment tip.
    const CCommentTip& CommentTip() const { return m_CommentTip; }

protected:
    // The paint of both row layouts.
    void DrawLadder(CDC* pDC);
    void DrawElements(CDC* pDC);
    void DrawParamBoxes(CDC* pDC);
    void DrawCursorHeader(CDC* dc, int left, int top, CFont* large);
    void DrawStateBlock(CDC* dc, int left, int top, int hScroll);
    void CreateStateButtons();
    // Moves the state block's buttons beside their rows and shows them.
    void PlaceStateButtons(int left, int hScroll);
    // Per-kind contents of the parameter boxes (timerboxes.cpp,
    // clockboxes.cpp, analogboxes.cpp).
    void BuildTimerBox(int n, ParamBoxPicture& box) const;
    void BuildCounterBox(int n, ParamBoxPicture& box) const;
    void BuildClockBox(int n, ParamBoxPicture& box) const;
    void BuildComparatorBox(int n, ParamBoxPicture& box) const;
    void BuildTextDisplayBox(int n, ParamBoxPicture& box) const;
    void BuildDataLinkBox(int n, ParamBoxPicture& box) const;
    void BuildPwmBox(int n, ParamBoxPicture& box) const;
    void BuildShiftBox(ParamBoxPicture& box) const;
    void BuildAddSubBox(int kind, int n, ParamBoxPicture& box) const;
    void BuildPiBox(int n, ParamBoxPicture& box) const;
    void BuildMuxBox(int n, ParamBoxPicture& box) const;
    void BuildArBox(int n, ParamBoxPicture& box) const;
    void BuildDataRegisterBox(int n, ParamBoxPicture& box) const;
    void BuildModbusBox(int n, ParamBoxPicture& box) const;
    // Online monitoring or the simulation: the boxes show live values.
    bool IsLive() const { return OnlineMode() || SimulationRunning(); }

    // ---- Editing (ladtools.cpp, toolapply.cpp, ladderkeys.cpp, laddermouse.cpp) ----
public:
    // Applies the armed tool at a logical point of the grid.
    void ApplyToolAt(int x, int y);
    // The text-screen field upkeep that follows every edit (viewtextscreens.cpp).
    void ValidateHmiFields();
    // ---- Text screens (viewtextscreens.cpp) ----
    // Command 32773: the text-screen editor at screen H01.
    void OnTextScreens();
    INT_PTR OpenTextScreenEditor(int start, const int* modeOne) override;
    // What the view hands the text-screen editor (ladder/hmi/ladhmitexthost.h).
    int LargeFontLayout() const;
    CFile* LcdFontFile() const;
    const LcdGlyphRow* LcdFontGlyphs() const;
    void TextScreensWritten();
    float PwmElapsedTime(int i) const override;
    // The end of every command that changed the program, the one place each
    // passes: recount, field check, scroll range, undo snapshot (unless the
    // change is an undo step or no step of the history), modified, and the
    // whole window painted anew (row numbers, free count, used operands).
    void FinishProgramChange(BOOL snapshot = TRUE);
    void MarkModified();
    // The pointer shape for a logical point by the armed tool.
    void UpdatePointer(CPoint logical);
    // The whole operand comment of the element under the pointer (client
    // and logical point) in the view's tool tip (the grid shows what fits
    // the cell); no tip elsewhere.
    void UpdateCommentTip(CPoint client, CPoint logical);
    // The comment of the element at a grid column of a displayed row; empty
    // on a link position, a comment row or an element without one.
    CString ElementCommentAt(int column, int row) const;
    // The resource id of the pointer shown at a logical point (0: the arrow).
    UINT PointerIdAt(CPoint logical) const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;

    // Tool commands and their enabling.
    void OnToolCommand(UINT id);
    void OnDeleteBlockRows();
    void OnUpdateEditTool(CCmdUI* pCmdUI);
    void OnUpdateLinkTool(CCmdUI* pCmdUI);
    void OnUpdatePwmTool(CCmdUI* pCmdUI);
    void OnUpdateBlockTool(CCmdUI* pCmdUI);
    void OnUpdateDrTool(CCmdUI* pCmdUI);
    void OnUpdateMuTool(CCmdUI* pCmdUI);
    // The context menu of the grid at a screen point.
    void ShowContextMenu(CPoint screen);
    void OnToggleHexDisplay();

    // ---- Undo ring and block copy (undoring.cpp, blockcopy.cpp) ----
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnBlockStart();
    void OnBlockEnd();
    void OnBlockCopy();
    void OnBlockCut();
    void OnBlockPaste();
    void OnUpdateBlockCopy(CCmdUI* pCmdUI);
    void OnUpdateBlockPaste(CCmdUI* pCmdUI);
    BOOL CanUndo() const;
    BOOL CanRedo() const;
    // Empties the copy buffer (a new program, a layout change).
    void EmptyCopyBuffer();
    void ResetUndoRing();

    // ---- Row layout, model and comment rows (rowlayout.cpp) ----
    void OnFourElementRows();
    void OnSixElementRows();
    void OnUpdateFourElementRows(CCmdUI* pCmdUI);
    void OnUpdateSixElementRows(CCmdUI* pCmdUI);
    void OnChangeModel();
    void OnUpdateChangeModel(CCmdUI* pCmdUI);
    void OnClearRowComments();
    void OnUpdateClearRowComments(CCmdUI* pCmdUI);

protected:
    // Row moves shared by the edits: the per-displayed-row tables (flags,
    // box marks, comments) from row d on move down or up by n rows.
    void ShiftDisplayedRowsDown(int d, int n);
    void ShiftDisplayedRowsUp(int d, int n);
    // Program rows from p on move down or up by n rows in both grids; the
    // rows that fall free become empty.
    void ShiftProgramRowsDown(int p, int n);
    void ShiftProgramRowsUp(int p, int n);
    void ClearProgramRow(int p);
    // The row-deletion question for displayed row d: TRUE on Yes.
    BOOL AskDeleteRow(int d);
    void DeleteProgramRow(int d, int p);
    void DeleteDisplayedRow(int d);
    void DeleteMarkedBlock();
    // The marked rows: a missing mark takes the other's row; lo and hi within
    // the displayed rows.
    void MarkedRange(int& lo, int& hi);
    BOOL InsertCommentRow(int d);
    // Shows the program an undo or redo step put back; `layout` is the row
    // layout the program had before the step.
    void TakeUndoState(int layout);
    // What follows a change of the row layout: the copy buffer emptied, the
    // live states, the undo step, the counts and the modified mark.
    void FinishLayoutChange();
    void CopyMarkedBlock();
    void ScrollTargetIntoView(int target);
    void SetBlockMark(bool start, int row);
    void ClearBlockMarks();
    BOOL InPanelOrLive() const { return m_PanelMode || OnlineMode() || SimulationRunning(); }

    // ---- Tool windows and view commands (viewcommands.cpp) ----
public:
    void OnEditFind();
    void OnEditReplace();
    void OnUpdateFindReplace(CCmdUI* pCmdUI);
    void OnToggleStateBlock();
    void OnToggleBlockDetails();
    void OnToggleFreeCount();
    void OnUpdateStateBlock(CCmdUI* pCmdUI);
    void OnUpdateBlockDetails(CCmdUI* pCmdUI);
    void OnUpdateFreeCount(CCmdUI* pCmdUI);
    void OnUpdateElementBars(CCmdUI* pCmdUI);
    void OnInputTable();
    void OnUpdateInputTable(CCmdUI* pCmdUI);
    // The view's messages for the state block's operand tables (kind codes
    // 6 M, 7 N, 8 T, 9 C, 10 R, 11 G, 12 H).
    template <int Kind>
    LRESULT OnOperandTableMessage(WPARAM, LPARAM)
    {
        ShowOperandTable(Kind);
        return 0;
    }
    void OnDataRegisterTable();
    void OnAnalogOutputs();
    void OnUpdateNotOnline(CCmdUI* pCmdUI);
    void OnMenuMask();
    // ---- Printing (viewprint.cpp) ----
    // Print asks for the print options first; Preview shows the same pages.
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnUpdatePrint(CCmdUI* pCmdUI);
    // Command 32824: the eight texts of the printed title block.
    void OnTitleBlock();
    void OnUpdateTitleBlock(CCmdUI* pCmdUI);
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The print settings and what a page plan leaves for the pages.
    CLadderPrintJob& PrintJob() { return m_PrintJob; }
    CLadderPrintJob& PreparedPrintJob();
    void OnInputSwitchPanel();
    void OnAnalogInputPanel();
    void OnTempSimPanel();
    void OnDataLinkPanel();
    void OnAnalogSimPanel();
    void OnHSInputPanel();
    void OnUpdateInputSwitchPanel(CCmdUI* pCmdUI);
    void OnUpdateAnalogInputPanel(CCmdUI* pCmdUI);
    void OnUpdateTempSimPanel(CCmdUI* pCmdUI);
    void OnUpdateDataLinkPanel(CCmdUI* pCmdUI);
    void OnUpdateAnalogSimPanel(CCmdUI* pCmdUI);
    void OnUpdateHSInputPanel(CCmdUI* pCmdUI);
    // Shows findings of a comparison with the relay's program in the
    // comparison list (created on its first use).
    void ShowCheckFindings(const std::deque<CheckFinding>& findings);
    // Compare With Relay (32871): reads the relay's program into a temporary
    // image and lists where it differs from this one.
    void OnCompareWithRelay();
    void OnUpdateReadWithProgress(CCmdUI* pCmdUI);

    // ---- Program transfer (ladtransfercmds.cpp) ----
    // Write (32787) and Read (32785): checks and questions, then the write
    // or read timer, whose first tick runs the whole transfer. Error query (32885).
    void OnWrite();
    void OnRead();
    void OnReadRelayError();
    void OnUpdateReadRelayError(CCmdUI* pCmdUI);
    void OnUpdateTransfer(CCmdUI* pCmdUI);
    // The ticks of the program read and write timers; false for any other timer.
    bool OnTransferTimer(UINT_PTR id);
    void RunProgramWrite();
    void RunProgramRead();
    int CheckFirmwareFeatures();
    int FitsLegacyRowRange();
    int CheckModelLimits(int report);
    int CheckWriteLimits();
    // The elements and operands the document's relay model lacks: 1 when
    // there are none; 0 after the first was told (its row, its name, the model).
    int CheckModelOperands();
    // The transfer progress window, created on first use.
    CTransferProgressDlg* ProgressWindow();
    void HideProgressWindow();
    // The program's password as "PA" sends it: 0xFFFF when the program has none.
    int PasswordToSend() const;

private:
    bool SendPlain(const char* letters, int index, BYTE* reply);
    bool PasswordStep(int promptMode);
    bool SaveBeforeRead();
    lad::TransferRelay TransferTarget() const;
    void SendSettingsFrames(bool final);
    int QueryRelayStatus(BYTE* status);
    bool RefineFirmwareVersion();
    int OpenReadingLink(BYTE* sr, BYTE* status);

public:
    int ModelCode() const;

private:
    // What the find and replace windows work on: this view's program,
    // cursor and repaint.
    std::unique_ptr<CLadderSearchTarget> m_searchTarget;

public:
    // Shows the data-link bits in the panel when its window is open.
    void RefreshDataLinkPanel();
    // Sets both values the high-speed input settings window edits: the
    // pulses one edge of I01 and of I02 adds in the simulation's high-speed
    // counters.
    void SetHSInputValues(int first, int second);

    // ---- Run mode: the simulation of the program (runmode.cpp) ----
    // The view's timers: the simulation's scan, element times and input
    // responses; every tick is dropped while the element editor is open.
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnSimulatorPause();
    void OnSimulatorStop();
    void OnUpdateSimulatorPause(CCmdUI* pCmdUI);
    void OnUpdateSimulatorStop(CCmdUI* pCmdUI);
    // The adapter of the simulation and the input panels, and the
    // simulation, both for the view's life.
    CLadderRunHost* RunHost() const { return m_RunHost.get(); }
    CLadderSimulation* Simulation() const { return m_Simulation.get(); }
    // ---- What the run host uses of the view (runservices.h) ----
    CWnd& RunWindow() override { return *this; }
    CLadderSimulation& RunSimulation() override { return *m_Simulation; }
    bool RunOnline() const override { return OnlineMode() != 0; }
    bool RunSimulating() const override { return SimulationRunning() != 0; }
    bool RunSignedData() const override { return SignedData != 0; }
    int RunModelCode() const override { return ModelCode(); }
    CLadderPanel* RunFrontPanel() override { return m_PanelMode ? m_Panel.get() : nullptr; }
    CInputSwitchPanel* RunSwitchPanel() override { return m_Tools.InputSwitchPanel(); }
    CAnalogInputPanel* RunAnalogPanel() override { return m_Tools.AnalogInputPanel(); }
    void RunForceCoil(const CString& operand, BOOL on) override { SendCoilForce(operand, on); }
    void RunDataLinkChanged() override { RefreshDataLinkPanel(); }
    // The run's tool windows shown side by side where they cover the least.
    void ArrangeSimPanels();

protected:
    void CreateOwnedObjects() override;
    void ReleaseOwnedObjects() override;
    void CreateToolWindows();
    void DestroyToolWindows();

    // ---- Online monitoring (monitormode.cpp) ----
public:
    void OnRun();
    void OnStop();
    void OnLeaveOnline();
    void OnUpdateRun(CCmdUI* pCmdUI);
    void OnUpdateStop(CCmdUI* pCmdUI);
    void OnUpdateSimulator(CCmdUI* pCmdUI);
    // Sets one bit in the linked relay (three characters: letter, two hex digits).
    void SendCoilForce(CString operand, BOOL on);
    // The status-poll timer while online: the last poll shown, the next one started.
    void OnMonitorTick();
    // The status-poll timer while the link is open or online: the relay's clock and status
    // read, the panel's text screens and clock page follow the relay, then
    // the monitor's part.
    void OnLinkTick();
    // The status poll: "BRR01", "MR" and, above firmware 3.0, "SRV". False
    // when the tick ends early; a failed "MR" closes the link port.
    bool PollRelayStatus();
    // The poll-start timer and the two value-show timers (their ticks).
    bool OnValuePollTimer(UINT_PTR id);

    // ---- What the front panel's menu asks of the relay (panelrelay.cpp) ----
    // CLEAR PROG.: the whole program emptied, its password removed.
    void ClearProgramFromPanel();
    // The SET page's read of the relay's settings and its write of one.
    void ReadPanelSettings(LadderPanelSettings& s);
    void WritePanelSetting(int page, int cell, LadderPanelSettings& s);
    // The view's clock to the relay (and, to a relay not monitored, its
    // daylight-saving rule).
    void WritePanelClock();
    // The parameters of element `kind` n written into the linked relay ("PW").
    void SendPanelElementParameters(char kind, int n);
    // The analog gain and offset of each channel; false when an exchange failed.
    bool ReadPanelAnalogSettings();
    // The monitor and its worker, for the view's life.
    CLadderMonitor* Monitor() const { return m_Monitor.get(); }

    // ---- Relay settings (relaysettingscmds.cpp) ----
    void OnSetClock();
    void OnAnalogChannels();
    void OnPassword();
    void OnModuleSettings();
    void OnSystemSettings();
    // The sending data-link entries take their first link word from the
    // document's station number (models with the data link only).
    void UpdateDataLinkAddresses();
    void OnUpdateModuleSettings(CCmdUI* pCmdUI);
    // The relay's clock and station settings need a linked relay; the
    // station settings are not changed while it is monitored.
    void OnUpdateSetClock(CCmdUI* pCmdUI);
    void OnUpdateSystemSettings(CCmdUI* pCmdUI);
    // The program's relay settings to the link state the shared dialogs
    // edit, and back.
    void PushRelaySettings();
    void PullRelaySettings();
    void ConvertDataRegisterRange(int signedRange);
    // The modeless settings dialogs of the view (null before their first use).
    CSetRTCDlg* ClockDialog() const { return m_ClockDialog.get(); }
    CPasswordChangeDlg* PasswordChangeDialog() const { return m_PasswordChangeDialog.get(); }
    CPasswordSetDlg* PasswordSetDialog() const { return m_PasswordSetDialog.get(); }

protected:
    void EnterOnlineMode();
    void LeaveOnlineMode(bool sendStop);
    // Every monitored value back to rest, the cells' live states as at entry.
    void ClearMonitoredValues(bool keepN);
    void ResetRowLiveStates();
    void ShowMonitorResult();
    void ReopenOnlinePanels();

    // Link Com Port's steps.
    void TakeLink();
    int ApplyStatus(const BYTE* reply);
    bool RefineFirmware();
    void TakeRelayLanguage(const BYTE* sru);
    void CloseLinkPort();
    void FinishLink(const BYTE* status);
    void Reconnect();
    // After the link made the relay's model the document's: a program that
    // had another model is told so, naming both, and marked as changed.
    void TellAdoptedModel(int previousModel);

private:
    // The components the view owns for its life, in the order they go last
    // to first: the frame protocol, the front panel and the view's adapter it
    // asks, the tool windows, the print job, the transfer progress window,
    // the run host and the simulation, the monitor, the settings dialogs and
    // the link.
    lad::CModuleProtocol m_Protocol;
    std::unique_ptr<CLadderPanelAdapter, CLadderPanelAdapterDeleter> m_PanelHost;
    std::unique_ptr<CLadderPanel> m_Panel;
    CLadderToolWindows m_Tools;
    CLadderPrintJob m_PrintJob;
    std::unique_ptr<CTransferProgressDlg> m_TransferProgress;
    std::unique_ptr<CLadderRunHost> m_RunHost;
    std::unique_ptr<CLadderSimulation> m_Simulation;
    std::unique_ptr<CLadderMonitor> m_Monitor;
    std::unique_ptr<LadderMonitorValues> m_MonitorValues;
    std::unique_ptr<CSetRTCDlg> m_ClockDialog;
    std::unique_ptr<CPasswordChangeDlg> m_PasswordChangeDialog;
    std::unique_ptr<CPasswordSetDlg> m_PasswordSetDialog;
    std::unique_ptr<CLadViewLink> m_pLinkHost;
    std::unique_ptr<lad::CLadLinkView> m_pLinkState;

    // The view's parts.
    CLadderDisplaySettings m_Display;
    CLadderEditInteraction m_Edit;
    CLadderBlockMarks m_BlockMarks;
    CParamBoxMarks m_BoxMarks;
    CStateBlockButtons m_StateButtons;
    CCommentTip m_CommentTip;
    CLadderUndoHistory m_Undo;
    CLadderCopyBuffer m_CopyBuffer;
    CRelayTransferState m_Relay;

    // The element numbers the coil column uses, per kind.
    lad::BlockUsageTables m_BlockUsage{};
    int m_PanelMode = 0;
    int m_ModelListIndex = 0;

    DECLARE_MESSAGE_MAP()
};

// The ladder view most recently constructed or reset by File New.
extern CRQ7LADDERView* g_pLadderView;
// The ladder view the commands and editors work on: the active view of the
// active child frame of the main window, else g_pLadderView.
CRQ7LADDERView* ActiveLadderView();
