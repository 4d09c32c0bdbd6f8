// CVorloPCView: the view of one diagram and the owner of the diagram. The
// windowless part (blocks, pins, wires, labels, page grid, value tables) is
// CDiagramModel; the link state is CLinkView; this class adds the window, the
// tool and zoom state, the modes (simulation, monitoring, keypad form,
// program transfer) and the handlers that belong to the view as a whole.
// Painting, mouse editing, simulation, the link commands and the front
// panel are built on this object by their own code.
#pragma once
#include "diagrammodel.h"
#include "diagramsettings.h"
#include "linkview.h"
#include "modprotocol.h"
#include "msgdlg.h"
#include "passworddlg.h"
#include "progressdlg.h"
#include "setrtcdlg.h"

#include <deque>

class CVorloPCDoc;
class CHSInputSetupDlg;
class CToolTipCtrl;

// Size of one drawing page in diagram units (shared by every view).
extern int g_nPageWidth;
extern int g_nPageHeight;

class CVorloPCView : public CScrollView, public CDiagramModel, public CLinkView, public CModuleProtocol {
    DECLARE_DYNCREATE(CVorloPCView)
public:
    CVorloPCView();
    ~CVorloPCView() override;

    CVorloPCDoc* GetDocument() const;

    // --- window overrides
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // --- modes
    BOOL Simulating() const { return m_bSimulating; }
    BOOL Online() const { return CLinkView::m_bOnline; }
    BOOL TransferRunning() const { return m_bReading || m_bWriting; }
    // The Simulator command (32833): starts or stops the PC simulation.
    void OnSimulator();
    // The Monitor command (32786): while online, leaves online mode.
    void OnMonitor();
    // Refreshes status panes 1 to 4 and 6 from the view and its document.
    void RefreshStatusPanes();
    // This diagram became the active one: block limit and status panes follow it.
    void OnDiagramActivated();

    // --- commands of the view as a whole
    void OnTempSimPanel();
    void OnUpdateTempSimPanel(CCmdUI* pCmdUI);
    void OnAnalogInputPanel();
    void OnUpdateAnalogInputPanel(CCmdUI* pCmdUI);
    void OnMenuMask();
    void OnEntryTable();
    void OnUpdateNotOnlineOrTransfer(CCmdUI* pCmdUI);
    void OnUpdateNotRunning(CCmdUI* pCmdUI);
    // Shows or closes the high-speed input settings window (command 33039);
    // nothing for a model without 1 kHz inputs (model code bit 0x08).
    void OnHSInputPanel();
    void OnUpdateHSInputPanel(CCmdUI* pCmdUI);

    // --- block properties
    // Opens the property dialog of the block at that index of the block list
    // and applies what the user confirmed (double click, Parameters List).
    void EditBlockProperties(int index);
    // The property dialog a new function block shows before it is placed:
    // filled from the block's initial values, with numberText (the lowest
    // free number, "%.2X") preset. On OK the parameters and label are in the
    // block and numberText holds the number the user chose; returns IDOK or
    // IDCANCEL. Counting, numbers and pins are the placement's.
    int RunPlacementDialog(CItemBase* block, CString& numberText);
    // Replaces a block name in every pin, wire and split-point label.
    void RenameBlockReferences(CString oldName, CString newName);
    // What every completed property edit ends with: undo step, repaint,
    // document modified.
    void PropertyEditTail();

    // The scroll area of the page grid at the current zoom, in pixels.
    CSize DiagramExtent() const;

    // ==== Painting (viewpaint.cpp)
    using CDiagramModel::DrawDiagram;
    // Paints the diagram and the editing marks through an off-screen bitmap.
    void DrawDiagram(CDC* pDC);
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void DrawPageBoundaries(CDC* dc, int ox, int oy, int sx, int sy, float zoom);
    void DrawHoverPin(CDC* dc, int pinId, int sx, int sy, float zoom);
    void DrawInputPinCaption(CDC* dc, int pinIndex, int x, int y, int sx, int sy, int ox, int oy, float zoom);
    void DrawOutputPinCaption(CDC* dc, int pinIndex, int x, int y, int sx, int sy, int ox, int oy, float zoom);
    void DrawBlockKindCaption(CDC* dc, int blockIndex, int sx, int sy, int ox, int oy, float zoom);
    void DrawJunctionDots(CDC* dc, int ox, int oy, int sx, int sy, float zoom);
    static BOOL IsPointOnSegment(int px, int py, int x1, int y1, int x2, int y2);
    // Centring offsets of the page grid in the client area (0 where the grid
    // is wider or higher than the client).
    void GridOffsets(int& ox, int& oy) const;
    // A client point as logical pixels and as a diagram point.
    CPoint ClientToDiagram(CPoint client, CPoint* logical = nullptr) const;

    // ==== Mouse editing (viewmouse.cpp, viewmove.cpp)
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnDiagramLButtonDown(UINT nFlags, CPoint point);
    void OnDiagramLButtonUp(UINT nFlags, CPoint point);
    void OnDiagramRButtonDown(UINT nFlags, CPoint point);
    void DiagramMouseMove(UINT nFlags, CPoint point);
    void OnPanelLButtonDown(UINT nFlags, CPoint point);
    void OnPanelMouseMove(UINT nFlags, CPoint point);
    void OnPanelLButtonUp(UINT nFlags, CPoint point);
    void OnPanelRButtonDown(UINT nFlags, CPoint point);
    void EditLabelText();
    // Forces a coil of the linked relay (online clicks on I, X, M, N, Z).
    void SendCoilForce(CString name, int value);
    // Lays out the four bend points of a wire that has none.
    void RebuildWire(int wireIndex) override;
    static int GetInputPinCount(int typeCode, int mode);
    // Moves the pins of block `index` by (dx, dy) and re-shapes the ends of
    // its wires; skipSelectedWires leaves the selected wires between two
    // selected blocks to the caller.
    void MoveBlockPins(int dx, int dy, int index, BOOL skipSelectedWires);
    // Places a block of ToolCode at ClickPoint; FALSE when the placement
    // stopped (placement.cpp).
    BOOL PlaceBlock();
    // The Comments tool's press: the text dialog, then a new label.
    BOOL PlaceTextLabel(CPoint screenPoint);

    // ==== Selection and deletion (viewselect.cpp)
    void ClearSelection();
    void SelectAttachedSplitPoints();
    void SortSelectionDescending();
    void DeleteSelection();
    void Redraw(BOOL erase = TRUE);
    static BOOL IsNearPoint(int x, int y, int a, int b);
    void OnToolSelect();
    void OnUpdateToolSelect(CCmdUI* pCmdUI);
    void OnEditSelectAll();
    void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
    void OnEditDelete();
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnDeleteAllComments();
    void OnUpdateDeleteAllComments(CCmdUI* pCmdUI);
    // Selects block i (flag and list) unless it is selected already.
    void SelectBlock(int i);

    // ==== Undo history (undohistory.cpp)
    void PushUndoState();
    void ResetUndoHistory();
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // Operand use, counters and the high-speed-counter count from the blocks.
    void RefreshDerivedCounts();

    // ==== Palette tools and block limits (palette.cpp)
    BOOL OnBlockTool(UINT id);
    void OnUpdateBlockTool(CCmdUI* pCmdUI);
    void OnToolComments();
    void OnToolConnect();
    void OnToolCuter();
    void OnUpdateToolComments(CCmdUI* pCmdUI);
    void OnUpdateToolCuter(CCmdUI* pCmdUI);
    void OnPaletteBar(UINT id);
    BOOL OnPaletteBarCommand(UINT id);
    void OnUpdatePaletteBar(CCmdUI* pCmdUI);
    void OnAllPalettes();
    void OnUpdateAllPalettes(CCmdUI* pCmdUI);
    int CountFunctionBlocks() const;
    int ComputeProgramWeight() const;
    // Hides the three palette bars and clears their shown-flags.
    void HidePaletteBars();
    // Stops a running simulation, hides the palettes and takes the tool.
    void ChooseTool(int code, int armed);

    // --- link hooks: timers of this window
    void LinkSetTimer(UINT id, UINT ms) override;
    void LinkKillTimer(UINT id) override;
    void LinkRedraw() override { Invalidate(FALSE); }
    int GetDocStationId() const override;
    void SetDocStationId(int id) override;
    void SetDocModified() override;
    bool ModelHasXInputs() const override;
    void ClearCounterValues() override;
    void HideTransferProgress() override;
    void UpdateDataLinkBlocks() override;
    void OnLinkStateChanged() override;

    // --- going online and the relay commands (linkcommands.cpp)
    void OnLinkComPort();                      // 32796
    void OnUpdateLinkComPort(CCmdUI* pCmdUI);  // 32796 and 32782
    void OnRun();                              // 32788
    void OnStop();                             // 32789
    void OnSetRTC();                           // 32793
    void OnUpdateSetRTC(CCmdUI* pCmdUI);
    void OnPassword();                         // 32795
    void OnUpdatePassword(CCmdUI* pCmdUI);
    void OnLanguage();                         // 32794
    void OnUpdateModuleCommand(CCmdUI* pCmdUI);
    void OnSetId();                            // 32920
    void OnSetAnalog();                        // 33054
    void OnUpdateMonitor(CCmdUI* pCmdUI);
    // -1 when the relay's model (code) can hold the document's model, 1 when
    // it cannot, -2 for a code the MORAQV edition does not know. Sets
    // m_nModuleModelPos; with -1 and not checkOnly the relay's model becomes
    // the document's.
    int CheckModuleModel(UINT code, int checkOnly);
    // The document takes model `position` and station number `station`.
    void SetDocumentModel(int position, int station);
    // The modeless dialogs of the link commands and the progress window.
    CTransferProgressDlg* m_pProgressDlg = nullptr;
    CPasswordChangeDlg m_PasswordChangeDlg;
    CPasswordSetDlg m_PasswordSetDlg;
    CSetRTCDlg m_SetRTCDlg;

    // --- state (names as the other view code uses them)
    int EntryCursor = -1;
    int SimScanFlag = 0;
    int EditionFlag = 0;
    int ScreenExtentX = 0, ScreenExtentY = 0;
    int AnalogPanelShown = 1;
    int AnalogSimPanelShown = 1;
    int HSInputPanelShown = 1;
    // The high-speed input settings window (its window exists while shown)
    // and the place it had when it was last closed.
    CHSInputSetupDlg* HSInputPanel = nullptr;
    CRect HSInputPanelRect;
    int InputSwitchPanelShown = 1;
    int TempPanelShown = 1;
    int AllPalettes = 0;
    int DragSegment = 0;
    int PanelsHiddenByFocus[6] = {};
    CMessageDlg MessageDialog;
    int PrintIdle = 1;
    int PanelHold = 0;
    int PanelScreen = -1;
    int ToolCode = 0;
    int PreviousToolCode = -1;
    int TemporaryConnect = 0;
    int ToolArmed = 0;
    float Zoom = 0.8f;
    int GridDots = 1;
    int KeypadMode = 0;
    int LargeFonts = 0;
    int PagesDown = 1;
    int PagesAcross = 1;
    int HasSelection = 0;
    std::deque<int> SelBlocks, SelLabels, SelWires;
    // What the program file keeps beside the diagram: passwords and module
    // settings, analog calibration, user LCD characters, the print title
    // block, the entry table, the program options.
    CDiagramFileSettings Settings;
    // Entry 15 of the program options: the LCD main-menu entries to hide.
    int& MenuHideMask() { return Settings.ProgramOptions[CDiagramFileSettings::MENU_HIDE_MASK]; }
    int PageSizeChoice = 1;
    int RelayRunning = 0; // the linked relay runs its program (status pane 2)
    int FunctionBlockCount = 0;
    int ProgramWeight = 0;
    int AnalogInputStates[4] = {};
    int PaintCount = 0;

    // --- painting state
    CToolTipCtrl* ToolTip = nullptr;
    int RefusalTipShown = 0;
    std::deque<CPoint> JunctionPoints[8];
    std::deque<int> FanOutWires;
    int FanOutWireCount = 0;

    // --- mouse editing state
    int HoverBlockIndex = -1;
    int HoverPinId = 0;
    int WireDrawing = 0;
    int WireStartReady = 1;
    int WireStartPin = 0;
    CPoint WireStartPoint, RubberLineEnd, BandAnchor, BandCorner, BandEndPoint, ClickPoint, ContextMenuPoint;
    int PressPointX = -1, PressPointY = -1;
    int BlockDropAllowed = 0, LabelDropAllowed = 0;
    int SelectionMoving = 0;
    int DragWireIndex = -1;
    int SegmentDragActive = 0;
    int WireEndDragActive = 0;
    int WireEndDragTarget = -1;
    CPoint SegmentOffsets[4];
    CRect DragBox;
    std::deque<CPoint> DragBlockOffsets, DragBlockPixelOffsets, DragLabelOffsets, DragLabelCorners;
    CTextLabel NewLabel;
    CPoint WireEndS, WireEndT; // end points of the wire whose segment is dragged
    // Cursor id shown last by the mouse handlers (0 the arrow).
    UINT CursorId = 0;

    // --- selection
    int SelBlockCount = 0, SelLabelCount = 0, SelWireCount = 0;

    // --- undo history: parallel stacks, each with its top index and position
    std::deque<CTextLabelList> UndoLabels;
    std::deque<CWireList> UndoWires;
    std::deque<CBlockList> UndoBlocks; // owns its clones
    std::deque<CPinList> UndoPins;
    std::deque<int> UndoPagesDown, UndoPagesAcross;
    int UndoLabelCount = 0, UndoPos = 0;
    int UndoWireCount = 0, UndoWirePos = 0;
    int UndoBlockCount = 0, UndoBlockPos = 0;
    int UndoPinCount = 0, UndoPinPos = 0;
    int UndoPageCount = 0, UndoPagePos = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
