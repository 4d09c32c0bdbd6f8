// The ladder program's window: CRQ7LADDERView owns the ladder program (it
// derives from CLadderProgram) and its running modes (monitoring, the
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
struct LadderUndoSlot;
struct LadderCopyBuffer;
// The view's undo ring and copy buffer are defined beside their code.
struct LadderUndoRingDeleter {
    void operator()(LadderUndoSlot* p) const;
};
struct LadderCopyBufferDeleter {
    void operator()(LadderCopyBuffer* p) const;
};
class COperandTableDlg;
struct OperandTableDeleter {
    void operator()(COperandTableDlg* p) const;
};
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

// The displayed row and grid column of the edit cursor.
struct LadderCursor {
    int Column = 0;
    int Row = 0;
};

class CRQ7LADDERView : public CScrollView, public CLadderPageHost, public CLadderRunServices {
    DECLARE_DYNCREATE(CRQ7LADDERView)
public:
    CRQ7LADDERView();
    ~CRQ7LADDERView() override;

    CLadderDocument* GetDocument() const;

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
    // Makes a model of the edition's list the document's model (File New).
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
    lad::BlockUsageTables BlockUsageTables{};
    CString FirmwareVersionText; // the relay's version digits, "3.1"
    CString EditionMarker;       // "OVK" when the relay's status says so
    int LegacyFirmwareFlag = 0;  // 1: the linked relay runs firmware 3.0 or older
    int StationSearchFirst = 0;
    int StationSearchLast = 99;
    // The link: its state component (the exchange routine's view) and protocol.
    lad::CLadLinkView& LinkState();
    lad::CModuleProtocol m_Protocol;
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
    // The front panel, for the view's life, and the view's adapter it asks.
    std::unique_ptr<CLadderPanelAdapter, CLadderPanelAdapterDeleter> PanelHost;
    std::unique_ptr<CLadderPanel> Panel;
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
    // The operand table window, one for the view's life (a new one with
    // every new program).
    std::unique_ptr<COperandTableDlg, OperandTableDeleter> OperandTable;
    // The extension choice of the relay settings kept with the program (S7).
    int& ExtensionSetting() { return SystemSettings[6]; }

    // ---- Element editors (elementdispatch.cpp) ----
    // Opens the coil and function-block editor on the coil cell at text-grid
    // offset `cell` (placement with the armed tool, else the cell's element),
    // and writes the cell back after OK.
    void EditCoilCell(int cell);
    // Opens the contact editor on the contact cell at text-grid offset `cell`.
    void EditContactCell(int cell);
    // What the element editors ask of the view (ModelVariant, the run state
    // and the live values are the page host's).
    void SetOperandComment(const char* operand, const CString& comment) override;
    int DocumentModelCode() const override;
    int DocumentStationId() const override;
    void RepaintLadderWindow() override { Invalidate(); }
    // The Z-key setting kept with the program (first system setting).
    int& ZKeySetting() { return SystemSettings[0]; }
    // 1 while the coil and function-block editor is open.
    int EditorOpen = 0;

    // Running modes the shell asks about (online, link and simulation are
    // the page host's).
    int PanelMode = 0;
    int ProgramReadRunning = 0;
    int ProgramWriteRunning = 0;
    // The view's copy of the model's position in the edition's list.
    int ModelListIndex = 0;

    // Display flags (toggled by their commands; on for a new program).
    int ShowStateBlock = 1;
    int ShowBlockDetails = 1;
    int ShowFreeCount = 1;
    // The data-register box shows hexadecimal values.
    int HexDisplay = 0;
    // The armed editing tool (0 none, -1 after a keyboard edit).
    int LadderTool = 0;
    // The block marks of block copy: displayed rows (-1 = not set).
    int BlockStartMarked = 0, BlockStartRow = -1;
    int BlockEndMarked = 0, BlockEndRow = -1;
    // Parameter-box marks by displayed row.
    int ParamBoxHover[LAD_MAX_DISPLAYED_ROWS] = {};
    int ParamBoxPinned[LAD_MAX_DISPLAYED_ROWS] = {};
    int ParamBoxSuppressed[LAD_MAX_DISPLAYED_ROWS] = {};
    // The widest client rectangle seen so far: the base of the placement.
    CRect LayoutRect;
    // The operand state block's buttons, created by OnInitialUpdate.
    CButton* StateButtons[8] = {};
    // Which of them showed when panel mode hid them; leaving panel mode shows
    // those again and no other.
    bool StateButtonsShownBeforePanel[8] = {};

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
    bool IsLive() const { return OnlineMode || SimulationRunning; }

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
    int LargeFontLayout() const override;
    CFile* LcdFontFile() const override;
    const LcdGlyphRow* LcdFontGlyphs() const override;
    void TextScreensWritten() override;
    void OpenAnalogSettings() override { OnAnalogChannels(); }
    float PwmElapsedTime(int i) const override;
    // The end of every edit that changed the program: recount, field check,
    // scroll range, undo snapshot, modified.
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
    // The tip window; the text it shows now.
    std::unique_ptr<CToolTipCtrl> CommentTip;
    CString CommentTipText;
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

    // Editing state.
    int SelectMode = 1;         // 1: no tool armed, the pointer selects
    int PressedCell[2] = {-1, -1}; // grid column and displayed row of the last press
    int PointerRow = -1;
    int UndoDepth = -1, RedoCount = 0, RingIndex = -1;
    int CopiedRows = 0, CopiedProgramRows = 0;
    int BufferFilled = 0, FilledByCopy = 0, FilledByCut = 0;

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
    void RestoreUndoSlot(int slot);
    void CopyMarkedBlock();
    void ScrollTargetIntoView(int target);
    void SetBlockMark(bool start, int row);
    void ClearBlockMarks();
    BOOL InPanelOrLive() const { return PanelMode || OnlineMode || SimulationRunning; }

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
    CLadderPrintJob PrintJob;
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
    // The transfer progress window, created on first use.
    CTransferProgressDlg* ProgressWindow();
    void HideProgressWindow();
    std::unique_ptr<CTransferProgressDlg> TransferProgress;
    int StoppedForWrite = 0; // the relay was stopped for a write (or is set running again by online mode)
    // The program's password as "PA" sends it: 0xFFFF when the program has none.
    int PasswordToSend() const;
    int RelayPassword = 0;
    int ReadRelayLocked = 0; // the relay being read has a password
    int SettingsFailed = 0;
    int RelayProgramCleared = 0; // "CL" went out, the complete program not yet
    // The expansion units the relay reported ("ER") when its program was last
    // read; the front panel's status display marks them.
    int RelayExpansionUnitCount = 0;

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

    // The view's modeless windows, owned for the program's life: created
    // with the program, destroyed (window, then object) when it goes.
    std::unique_ptr<CFindDlg> FindDialog;
    std::unique_ptr<CReplaceDlg> ReplaceDialog;
    std::unique_ptr<CCheckListDlg> CheckListDialog;
    // The simulation tool windows.
    std::unique_ptr<CInputSwitchPanel> InputSwitchPanel;
    std::unique_ptr<CAnalogInputPanel> AnalogInputPanel;
    std::unique_ptr<CTempSimPanel> TempSimPanel;
    std::unique_ptr<CAnalogSimPanel> AnalogSimPanel;
    std::unique_ptr<CDataLinkPanel> DataLinkPanel;
    // Shows the data-link bits in the panel when its window is open.
    void RefreshDataLinkPanel();
    std::unique_ptr<lad::CHSInputSetupDlg> HSInputPanel;
    // The values the high-speed input settings window edits (1 and 1 for a new program).
    int HSInputValues[2] = {1, 1};
    // Sets both values: the pulses one edge of I01 and of I02 adds in the
    // simulation's high-speed counters.
    void SetHSInputValues(int first, int second);
    int AnalogInputOpen = 1;
    int AnalogInputCreations = 0;
    // The kind the operand table window was last asked for.
    int OperandTableKind = 0;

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
    std::unique_ptr<CLadderRunHost> RunHost;
    // ---- What the run host uses of the view (runservices.h) ----
    CWnd& RunWindow() override { return *this; }
    CLadderSimulation& RunSimulation() override { return *Simulation; }
    bool RunOnline() const override { return OnlineMode != 0; }
    bool RunSimulating() const override { return SimulationRunning != 0; }
    bool RunSignedData() const override { return SignedData != 0; }
    int RunModelCode() const override { return ModelCode(); }
    CLadderPanel* RunFrontPanel() override { return PanelMode ? Panel.get() : nullptr; }
    CInputSwitchPanel* RunSwitchPanel() override { return InputSwitchPanel.get(); }
    CAnalogInputPanel* RunAnalogPanel() override { return AnalogInputPanel.get(); }
    void RunForceCoil(const CString& operand, BOOL on) override { SendCoilForce(operand, on); }
    void RunDataLinkChanged() override { RefreshDataLinkPanel(); }
    std::unique_ptr<CLadderSimulation> Simulation;
    // Which tool windows open with the next run: input switches,
    // temperatures, analog inputs, analog sliders, high-speed inputs.
    int ShowOnRun[5] = {1, 1, 1, 1, 1};
    // Which tool windows were visible when online mode was last left and
    // open again, where they were, when it is entered: input switches,
    // analog sliders, data link.
    enum { ONLINE_SWITCHES, ONLINE_ANALOG_SIM, ONLINE_DATA_LINK, ONLINE_PANEL_COUNT };
    int ShowOnOnline[ONLINE_PANEL_COUNT] = {};
    // The model code the run's tool windows were last laid out side by side
    // for (-1 none): after that each comes back where it was, until another
    // model's run lays them out again.
    int SimPanelsArrangedFor = -1;
    // The run's tool windows shown side by side where they cover the least.
    void ArrangeSimPanels();

protected:
    void CreateOwnedObjects() override;
    void ReleaseOwnedObjects() override;
    void CreateToolWindows();
    void DestroyToolWindows();

    std::unique_ptr<LadderUndoSlot[], LadderUndoRingDeleter> m_UndoRing;
    std::unique_ptr<LadderCopyBuffer, LadderCopyBufferDeleter> m_CopyBuffer;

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
    std::unique_ptr<CLadderMonitor> Monitor;
    std::unique_ptr<LadderMonitorValues> MonitorValues;
    int ReadInProgress = 0;
    int RunPending = 0;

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
    // The modeless settings dialogs of the view.
    std::unique_ptr<CSetRTCDlg> ClockDialog;
    std::unique_ptr<CPasswordChangeDlg> PasswordChangeDialog;
    std::unique_ptr<CPasswordSetDlg> PasswordSetDialog;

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
    std::unique_ptr<CLadViewLink> m_pLinkHost;
    std::unique_ptr<lad::CLadLinkView> m_pLinkState;

    DECLARE_MESSAGE_MAP()
};

// The ladder view most recently constructed or reset by File New.
extern CRQ7LADDERView* g_pLadderView;
// The ladder view the commands and editors work on: the active view of the
// active child frame of the main window, else g_pLadderView.
CRQ7LADDERView* ActiveLadderView();
