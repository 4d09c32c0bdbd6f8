// CVorloPCView: the view of one diagram and the owner of the diagram. The
// windowless part (blocks, pins, wires, labels, page grid, value tables) is
// CDiagramModel, a private base that others reach through Diagram(); the
// view owns its components: the link state (Link), the
// simulation (Sim), the front panel (Panel), the monitor and the frame
// protocol. This class adds the window, the tool and zoom state, the modes
// (simulation, monitoring, keypad form, program transfer) and the command and
// message handlers, which hand over to the components.
#pragma once
#include "fbd/transfer/diagrammonitor.h"
#include "fbd/print/diagramprint.h"
#include "fbd/model/diagramsettings.h"
#include "fbd/model/diagramholder.h"
#include "shell/modelcatalog.h"
#include "link/modprotocol.h"
#include "fbd/dialogs/msgdlg.h"
#include "link/passworddlg.h"
#include "fbd/print/printdlgs.h"
#include "link/progressdlg.h"
#include "link/setrtcdlg.h"
#include "shell/simpanels/simpanelplace.h"
#include "fbd/view/viewcomponents.h"
#include "fbd/view/diagramselection.h"
#include "fbd/view/linkdialogs.h"
#include "fbd/view/pastecopy.h"
#include "fbd/view/undohistory.h"
#include "fbd/view/viewprinting.h"
#include "fbd/view/simtoolwindows.h"
#include "fbd/view/paintmarks.h"
#include "fbd/view/edittool.h"
#include "fbd/view/editinteraction.h"
#include "fbd/view/diagramtool.h"

#include <array>
#include <deque>
#include <memory>

class CVorloPCView;
class CSymbolDlg;

// The view New and Select Model work for.
extern CVorloPCView* g_pCurrentView;

// Size of one drawing page in diagram units (shared by every view).
extern int g_nPageWidth;
extern int g_nPageHeight;

class CVorloPCView : public CScrollView,
                     private CDiagramModel,
                     public CDiagramHolder,
                     public CSimulationWindow,
                     public CSimulationLink,
                     public CSimulationStimuli,
                     public CPanelWindow,
                     public CPanelLink,
                     public CPanelDocument {
    DECLARE_DYNCREATE(CVorloPCView)
public:
    CVorloPCView();
    ~CVorloPCView() override;

    CDiagramDocument* GetDocument() const;

    // The diagram this view shows and edits: its blocks, pins, wires, labels
    // and value tables. Everything outside the view reaches it here.
    CDiagramModel& Diagram() override { return *this; }
    const CDiagramModel& Diagram() const override { return *this; }
    // Shows `diagram` in place of the open one, which `diagram` takes in
    // exchange: blocks, pins, wires, labels, operand table, counters and
    // value tables (CDiagramModel::ExchangeContent), then repaints. What the
    // view keeps beside the diagram (selection, undo history, page grid,
    // modes) stays as it is.
    void ShowDiagram(CDiagramModel& diagram);

    // The components this view owns (declared in the private part below).
    CModuleProtocol& Protocol() { return m_protocol; }
    CLinkView& Link() { return m_link; }
    const CLinkView& Link() const { return m_link; }
    CDiagramSimulation& Sim() { return m_sim; }
    const CDiagramSimulation& Sim() const { return m_sim; }
    CFrontPanel& Panel() { return m_panel; }
    const CFrontPanel& Panel() const { return m_panel; }
    CViewEditHost& EditHost() { return m_editHost; }
    CDiagramMonitor& Monitor() { return m_monitor; }
    CDiagramTransfer& Transfer() { return m_transfer; }

private:
    // The relay frame protocol of the link commands, the transfer, the
    // monitor and the front panel.
    CModuleProtocol m_protocol;
    // The link state and relay settings of this diagram; what the link asks
    // of the view comes back, through m_linkHost, to the view's functions of
    // the same names (viewcomponents.h). The PC simulation and the emulated
    // front panel of this diagram: the view is their window, their link and
    // their document.
    CViewLink m_linkHost{*this};
    CLinkView m_link{m_linkHost};
    CDiagramSimulation m_sim{*this};
    CFrontPanel m_panel{*this, *this, *this};
    // What the view's dialogs and print dialogs work on.
    CViewEditHost m_editHost{*this};
    // The simulation's tool windows (simtoolwindows.h).
    CSimToolWindows m_toolWindows{*this};
    // What the painting keeps between paints (paintmarks.h).
    CPaintMarks m_paintMarks;
    // The editing tool and the mouse editing under way (edittool.h,
    // editinteraction.h).
    CEditTool m_tool{*this};
    CEditInteraction m_interaction;

public:

    // --- window overrides
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

    // --- modes
    BOOL Simulating() const { return m_bSimulating; }
    BOOL Online() const { return Link().Online(); }
    BOOL TransferRunning() const { return Link().Reading() || Link().Writing(); }
    // The Simulator command (32833): starts or stops the PC simulation
    // (viewsim.cpp); pause (33056) and stop (33057) belong to it.
    void OnSimulator();
    // Checked while the simulation runs; only while no link is at work.
    void OnUpdateSimulator(CCmdUI* pCmdUI);
    void OnPauseSimulation();
    void OnUpdatePauseSimulation(CCmdUI* pCmdUI);
    void OnStopSimulation();
    void OnUpdateStopSimulation(CCmdUI* pCmdUI);
    // Select Model waits while a link is open.
    void OnUpdateSelectModel(CCmdUI* pCmdUI);
    // A release on a switchable block while simulating toggles it in the
    // simulated input image (the mouse code calls it with the block's index).
    void ToggleSimulatedInput(int blockIndex);
    // Hides the palettes and ends every editing tool before a simulation.
    void CloseEditingTools();
    // The Ctrl key clears the Z keys of the status screen; Esc drops a wire
    // being drawn.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    // The keypad LCD shows the first status page (the Z keys live there).
    BOOL SimPanelOnFirstStatusPage() const;
    // The simulation's services: window timers, repaint, the tool windows,
    // the link's clock and state, the stimulus records (viewsim.cpp).
    void SimSetTimer(UINT id, UINT ms) override;
    void SimKillTimer(UINT id) override;
    void SimRedraw() override;
    BOOL SimOnline() const override { return Online(); }
    BOOL SimRelayClock(SimClockValues& c) const override;
    int TriggerRecordCount() const override;
    SimTriggerRecord TriggerRecordAt(int n) const override;
    void SimRefreshPanels() override;
    void SimRefreshLcd() override;
    void SimAnalogPanelFollow(int channel, int on) override;
    // The Monitor command (32786): while online, leaves online mode.
    void OnMonitor();
    // A modal question pauses the running timers of the view and lets them
    // go on after it: the monitoring tick (with its repaints: `repaints`;
    // going on, the faster repaint: `repaint`), the simulation's scan and
    // time base.
    void PauseMonitorTick(bool repaints = false);
    void ResumeMonitorTick(bool repaint = false);
    void PauseSimulationClock();
    void ResumeSimulationClock();
    // Refreshes status panes 1 to 4 and 6 (free function blocks) from the
    // view and its document.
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
    // Runs the HMI/Text editor of the text screens (command 32782).
    void OnHmiText();
    void OnUpdateNotOnlineOrTransfer(CCmdUI* pCmdUI);
    void OnUpdateNotRunning(CCmdUI* pCmdUI);
    // Shows or closes the high-speed input settings window (command 33039);
    // nothing for a model without 1 kHz inputs (model code bit 0x08).
    void OnHSInputPanel();
    void OnUpdateHSInputPanel(CCmdUI* pCmdUI);

    // --- the simulation's tool windows (simpanels.cpp): show/hide commands,
    // their places, and opening and closing them with the simulation.
    void OnDataLinkPanel();                    // 32970
    void OnUpdateDataLinkPanel(CCmdUI* pCmdUI);
    void OnAnalogSimPanel();                   // 33046
    void OnUpdateAnalogSimPanel(CCmdUI* pCmdUI);
    void OnInputSwitchPanel();                 // 32821
    void OnUpdateInputSwitchPanel(CCmdUI* pCmdUI);
    void CreateTempSimPanel();
    void DestroySimPanels();
    void ReopenSimPanels();
    void CloseSimPanels();
    // Leaving monitoring: the value slider, data-link and input switch windows
    // close; their places are kept.
    void CloseMonitorToolWindows();
    // The value slider of the high-speed input block at that index, next to `at` (client point).
    void OpenValueSlider(int blockIndex, CPoint at);
    void CloseValueSlider();
    // The input switch panel and the value slider give way to Key Pad mode and come back after it.
    void SimPanelsForKeypad(BOOL keypad);
    // The tool windows follow their diagram's window: a minimised diagram hides
    // them and its restore shows again what the minimise hid (`sysCommand` is
    // the window's system command); the diagram that gives way to another hides
    // them and shows again what it hid once it is the active one.
    void SimPanelsForFrameCommand(UINT sysCommand);
    void SimPanelsForActivation(BOOL active);
    // The analog input panel follows the analog values the view holds.
    void RefreshAnalogInputPanel();
    // The document's model code (the simulation's copy without a document).
    int PanelModelCodeOfDoc() const;
    // The windows themselves, their places and what was shown.
    CSimToolWindows& ToolWindows() { return m_toolWindows; }
    const CSimToolWindows& ToolWindows() const { return m_toolWindows; }
    // The panels the document's model has.
    SimPanelSet ModelSimPanels() const;
    // The panels shown side by side where they cover the least; with `only`,
    // that one panel (shown for the first time) alone.
    void ArrangeSimPanels(CWnd* only = nullptr);
    // The 40 setting words the diagram file keeps; the panels write 1..4 and 31..38.
    int* SettingWords() { return Settings.ProgramOptions; }

    // --- the list dialogs (listcommands.cpp)
    void OnParametersList();                      // 32831
    void OnUpdateParametersList(CCmdUI* pCmdUI);
    void OnProperties();                          // 32785
    void OnUpdateProperties(CCmdUI* pCmdUI);
    void OnSymbol();                              // 32783
    // The modeless Symbol window, re-created by every Symbol command (null
    // before the first).
    CSymbolDlg* SymbolWindow() const { return SymbolDialog; }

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
    // Opens the dialog of a block's kind (EditBlockProperties's switch).
    void DispatchBlockDialog(CItemBase* block);

    // --- the front panel in Key Pad mode (viewpanel.cpp)
    void OnKeyPad();                           // 32777
    void OnUpdateKeyPad(CCmdUI* pCmdUI);
    void OnFbd();                              // 32778
    void OnUpdateFbd(CCmdUI* pCmdUI);
    // The view's paint, mouse, cursor and timer handlers call these: each
    // returns TRUE when Key Pad mode took the message.
    BOOL PanelPaint(CDC* pDC);
    // A mouse message for one of the panel's mouse handlers
    // (&CFrontPanel::OnPanelLButtonDown, ...Up, ...MouseMove, ...RButtonDown).
    BOOL PanelMouse(void (CFrontPanel::*handler)(UINT, CPoint), UINT nFlags, CPoint point);
    BOOL PanelSetCursorMessage();
    // The panel's timers (fbd/model/fbdconstants.h): the key follow-ups, the
    // blink, monitoring going on after Key Pad came up, the repaints while
    // monitoring. TRUE when the id was one of them.
    BOOL PanelTimer(UINT_PTR nIDEvent);
    // The simulation or the monitoring started or stopped: the panel runs or
    // stops with it and lays itself out for the live or the plain picture.
    void PanelFollowRunState();
    // The panel's live image (lamps, status symbols) from the simulation's
    // or the monitoring poll's operand image.
    void PanelTakeLiveImage();
    // Front panel hooks.
    int PanelModelCode() const override;
    BOOL PanelSimulating() const override { return m_bSimulating; }
    BOOL PanelOnline() const override { return Link().Online(); }
    BOOL PanelLinkOpen() const override { return Link().LinkOpen(); }
    float PanelFirmware() const override { return Link().Firmware(); }
    CString PanelVersionText() const override;
    int PanelDisplayWidth() const override;
    CPoint PanelScrollPosition() const override;
    CItemBase* PanelFindBlock(const CString& name) const override { return GetBlock(name); }
    const BYTE* PanelUserGlyph(int n) const override;
    void PanelSetCursor(UINT id) override;
    void PanelSetTimer(UINT id, UINT ms) override { LinkSetTimer(id, ms); }
    void PanelKillTimer(UINT id) override { LinkKillTimer(id); }
    void PanelRedraw() override { Invalidate(FALSE); }
    void PanelDocModified() override;
    void PanelStoreAnalogInput(int channel, float volts, int digitalState) override;
    void PanelSwitchInput(char letter, int index, int state) override;
    // While simulating (and at its end): the diagram is marked modified when
    // the inputs the user set (analog voltages, 1 kHz values), which its file
    // keeps, differ from those it had at the start.
    void MarkUserInputsChanged();
    void PanelSendCoilForce(const CString& name, int state) override { SendCoilForce(name, state); }
    CModuleProtocol* PanelProtocol() override { return &Protocol(); }
    CAnalogChannels& PanelAnalogChannels() override { return Analog(); }
    const CDiagramModel* PanelDiagram() const override { return this; }
    CDiagramModel* PanelEditDiagram() override { return this; }
    CString PanelFirmwareText() const override { return Link().FirmwareText(); }
    int PanelStationNumber() const override { return GetDocStationId(); }
    void PanelSetStationNumber(int n) override { SetDocStationId(n); }
    BOOL PanelSecondFamily() const override;
    void PanelRun() override { OnRun(); }
    void PanelStop() override { OnStop(); }
    void PanelWriteProgram() override { OnWrite(); }
    void PanelReadProgram() override;
    void PanelClearProgram() override;
    void PanelShowMessage(UINT id) override;
    void PanelSettingsChanged() override;
    CPoint PanelNewItemPosition() const override;
    void PanelKeepFurtherSettings(int a, int b, int c) override
    {
        Link().SetSwmValue(2, a), Link().SetSwmValue(3, b), Link().SetSwmValue(4, c);
    }
    int PanelMenuMask() const override;
    OperandCapacities PanelModelCapacities() const override;
    void RefreshAnalogGainScreen();
    // After the system settings dialog: the panel takes the new settings and
    // the SET page, when shown, shows them.
    void RefreshSetupScreen();
    // The panel takes the settings kept with the program when it shows.
    void PanelLoadSettings();
    // The relay settings between the link's copy and the program file's:
    // into the file settings (before a save), out of them (after a load).
    void KeepRelaySettings();
    void TakeRelaySettings();
    // The program's relay password, kept in the program file's settings
    // (the link state asks for it through its host): as the relay takes it,
    // and set by the password dialogs, an accepted prompt and the front
    // panel; a change marks the document modified.
    int ProgramPassword() const;
    void SetProgramPassword(int password);
    void RebuildLcdCharMap()
    {
        Panel().Lcd().SetCharSet(Link().LcdCharSet());
        Panel().BuildLcdCharMap();
    }

    // The scroll area of the page grid at the current zoom, in pixels.
    CSize DiagramExtent() const;
    // What the view scrolls over: the page grid, and below it the part that
    // its centring above the palette bars pushes past the window's bottom.
    CSize ScrollExtent() const;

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
    // Draws a dot where two wires from one output part company, for the pairs
    // of wires whose routes come near `area` (diagram coordinates): the paint
    // costs what its damaged rectangle holds. PaintMarks() keeps the points
    // drawn, page row by page row.
    void DrawJunctionDots(CDC* dc, const CRect& area, int ox, int oy, int sx, int sy, float zoom);
    // Every junction point of the diagram, page row by page row (the printout's).
    std::vector<CPoint> AllJunctionPoints() const;
    static BOOL IsPointOnSegment(int px, int py, int x1, int y1, int x2, int y2);
    // Centring offsets of the page grid in the client area (0 where the grid
    // is wider or higher than the view): centred as if the view had neither
    // scroll bars nor palette bars, so the pages stay where they are on the
    // screen when such a bar comes or goes.
    void GridOffsets(int& ox, int& oy) const;
    // The height the shown palette bars take from a maximised diagram window
    // (0 for a window of its own size, whose height they leave).
    int PalettesRoom() const;
    // A client point as logical pixels and as a diagram point.
    CPoint ClientToDiagram(CPoint client, CPoint* logical = nullptr) const;
    // The pin (id, -1 none) whose square or stub the pixel at the logical
    // point touches.
    int PinAtPixel(CPoint logical) const;

    // ==== Mouse editing (viewmouse.cpp, viewmove.cpp)
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnDiagramLButtonDown(UINT nFlags, CPoint point);
    void OnDiagramLButtonUp(UINT nFlags, CPoint point);
    void OnDiagramRButtonDown(UINT nFlags, CPoint point);
    void DiagramMouseMove(UINT nFlags, CPoint point);
    // Shows cursor `id` (0 the arrow) and keeps it as the one shown last.
    void ShowEditCursor(UINT id);
    void EditLabelText();
    // Esc while a new wire is drawn: the wire is dropped (no connection, no
    // undo step) and the tool stays Connect, or gives back the tool a pin
    // lent it. FALSE when no wire was being drawn.
    BOOL CancelWireDrawing();
    // Forces a coil of the linked relay (online clicks on I, X, M, N, Z).
    void SendCoilForce(CString name, int value) { Monitor().SendCoilForce(name, value); }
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

private:
    // What the mouse handlers do before and besides the editing tools
    // (diagramtool.h): the pointer in the tools' measures, the page
    // indicator, the presses, moves and releases while the simulation runs
    // or a relay is monitored, and the Connect tool a pin lends a placing
    // tool.
    ToolPointer PointerAt(UINT nFlags, CPoint client) const;
    void ShowPageOfPress(CPoint logical);
    void SimulationPress(const ToolPointer& at);
    void OnlinePress(const ToolPointer& at);
    void SimulationHover(const ToolPointer& at);
    void LendConnectOverPin(int pinId);
    // A release while simulating or monitoring switches the block under it.
    void SwitchBlockRelease(const ToolPointer& at);

public:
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

    // ==== Clipboard (viewclipboard.cpp, viewclipboardio.cpp)
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditPasteHere();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditPasteHere(CCmdUI* pCmdUI);
    // Copies the selection into the program-wide clipboard.
    void CopySelection();
    // Whether the clipboard's split point / wire j makes it into a paste.
    BOOL IsSplitPairComplete(int j) const;
    BOOL IsClipboardWireKept(int j) const;
    // Moves the clipboard's items by (dx, dy), kept inside the page grid.
    void OffsetClipboard(int dx, int dy);
    // The paste after the clipboard has been moved; labelsFirst for Paste Here.
    void PasteClipboard(BOOL labelsFirst);
    // Refuses with "Block over range!" a paste the diagram has no room for.
    BOOL PasteCapacityAllows();
    void MergeClipboardGlyphs();
    // Takes the operand and number of a pasted block; its new name.
    CString AllocatePastedBlock(CItemBase* block);
    void PastePinsOfBlock(const CString& oldName, const CString& newName);
    void RenamePasteWireEnds(int count, int oldId, int newId, const CString& name);
    void PasteSplitPairs(int count);
    // The desktop clipboard: Copy offers the group there; a group another
    // program instance offered replaces the clipboard before a paste.
    void PublishClipboard();
    static BOOL ClipboardOffered();
    static BOOL OfferedNow();
    static void AcceptOfferedClipboard();

    // ==== Alignment and automatic layout (viewalign.cpp)
    enum { ALIGN_UP, ALIGN_DOWN, ALIGN_LEFT, ALIGN_RIGHT };
    void AlignSelection(int edge);
    void OnAlignUp();
    void OnAlignDown();
    void OnAlignLeft();
    void OnAlignRight();
    void OnUpdateAlign(CCmdUI* pCmdUI);
    void OnAutoAlign();
    void OnUpdateAutoAlign(CCmdUI* pCmdUI);
    // Lays out every block and re-creates every wire; 0 when the blocks do
    // not fit 8 pages down and across (the diagram is then restored).
    int AutoAlignBlocks();
    // Places every block by the blocks it feeds, each drawing inside one
    // page (`drawings`: what each covers around its point, as BlockDrawings
    // measures), and sets the pages the layout takes; false when they do not
    // fit.
    bool LayoutBlocks(const std::vector<CRect>& drawings);
    // What each block's drawing covers (picture and texts) around its point,
    // in diagram units, in the order of the block list: every block is drawn
    // once off the screen to measure it.
    std::vector<CRect> BlockDrawings();

    // ==== Zoom and page commands (viewzoom.cpp)
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomBack();
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnUpdateNotKeypad(CCmdUI* pCmdUI);
    void OnGridDot();
    void OnUpdateGridDot(CCmdUI* pCmdUI);
    // Invalidates the main frame, lays it out again and invalidates the view.
    void RefreshAfterZoom();
    // The rubber line of a wire being drawn or a dragged wire end goes on
    // ending at the pointer, which stayed where it was while the diagram
    // under it was scaled and scrolled.
    void KeepRubberLineAtPointer();

    // ==== Find (viewfind.cpp)
    void OnEditFind();
    // Selects block `index` alone and scrolls it to the middle of the view.
    void ShowFoundBlock(int index);

    // ==== Split lines: the Cuter tool (cuter.cpp)
    // Cuts wire `wireIndex` by a new pair of split points.
    void SplitWire(int wireIndex);
    // The Cuter tool's press at ClickPoint.
    void CuterPress();
    // Deletes the selected split line and joins its two ends (pin ids).
    void JoinSplitLine(int fromPinId, int toPinId);

    // ==== Model change (viewmodel.cpp)
    void OnSelectModel();
    // Appends to `fitting` the index of every model of the catalogue that can
    // hold the diagram; TRUE when the diagram also fits the second family.
    BOOL FindFittingModels(const CModelCatalogue& catalogue, std::deque<int>& fitting) const;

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
    // Status pane 6: how many function blocks can still be placed
    // (the block limit less the counted blocks), for the active diagram.
    void ShowFreeBlockCount();
    // Hides the three palette bars and clears their shown-flags.
    void HidePaletteBars();
    // Stops a running simulation, hides the palettes and takes the tool.
    void ChooseTool(int code, int armed);

    // --- link hooks: timers of this window
    void LinkSetTimer(UINT id, UINT ms);
    void LinkKillTimer(UINT id);
    void LinkRedraw() { Invalidate(FALSE); }
    int GetDocStationId() const;
    void SetDocStationId(int id);
    void SetDocModified();
    bool ModelHasXInputs() const;
    void ClearCounterValues();
    void HideTransferProgress();
    // The progress window of the transfers, made on first use.
    CTransferProgressDlg* TransferProgressWindow();
    void UpdateDataLinkBlocks();
    void OnLinkStateChanged();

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
    // --- writing the program into the relay (writecommand.cpp) and the
    // transfer and status timers (viewtimers_link.cpp); the writers and
    // readers of both firmware generations are the transfer's (Transfer).
    void OnWrite();                            // 32792
    int CheckBlocksForFirmware18();
    int CheckBlocksForFirmware20();
    int CheckBlocksForFirmware26();
    // The link's timers (status refresh, read, write, run after a read):
    // TRUE when the id was one of them.
    BOOL OnLinkTimer(UINT_PTR nIDEvent);

    // ==== Monitoring a running relay: the worker and the poll are the
    // monitor's (fbd/transfer); the view starts it with its timer and shows
    // what it polled (viewmonitor.cpp).
    // Posted by the worker to the view after a complete poll: the UI thread
    // shows the new states on the wires and repaints.
    static constexpr UINT WM_MONITOR_POLLED = 0x0400 + 612;
    LRESULT OnMonitorPolled(WPARAM, LPARAM);
    // Entering (TRUE) or leaving online mode: the blocks and wires show the
    // monitored states, and the two top-level menus unusable while
    // monitoring are greyed.
    void ShowMonitoring(BOOL on);
private:
    CDiagramMonitor m_monitor{m_sim, m_link, m_protocol};
    // The program transfer (write, read) of both firmware generations, on
    // the view's own diagram, link and protocol; the services it asks of the
    // view are answered by m_transferServices (viewcomponents.h).
    CViewTransfer m_transferServices{*this};
    CDiagramTransfer m_transfer{*this, m_link, m_protocol, m_transferServices, m_transferServices,
                                m_transferServices};

public:
    // --- reading the program out of the relay (readcommand.cpp; the reader
    // is the transfer's)
    void OnRead();                             // 32791
    void OnQuit();                             // 32790
    void OnUpdateQuit(CCmdUI* pCmdUI);
    // Monitoring ends on the PC's side: timers, flags, the values it showed.
    void LeaveMonitoring();
    // The relay's password when its status reply asks for it; false when
    // the user gave none that the relay accepts (or the exchange failed).
    bool UnlockRelayForRead(const BYTE* status);
    // The open diagram set aside, the undo history restarted, the relay's
    // model (its status code) taken over: what a read starts from.
    void PrepareProgramRead(int modelCode);
    // The open diagram while a read runs: set aside by Read, dropped once
    // the read is complete, put back when it stops.
    void SetDiagramAside();
    void DropDiagramAside();
    void RestoreDiagramAside();
    // What every complete read ends with: counts, alignment, undo state,
    // the modified flag, the unavailable-element notice, the live display.
    void CompleteProgramRead();

    // --- printing (viewprint.cpp)
    void OnFilePrint();                        // 57607
    void OnFilePrintPreview();                 // 57609
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnUpdatePrintCommands(CCmdUI* pCmdUI);
    void OnPageFormat();                       // 32918
    void OnUpdatePageFormat(CCmdUI* pCmdUI);
    void OnPrintTitle();                       // 32922
    // The largest home page of any block (1 without blocks).
    int HighestBlockPage() const;
    // A new page grid: the diagram's layout, the scroll area and a repaint follow.
    void SetPageGrid(int pagesDown, int pagesAcross);
    // Hands the print job what it reads of this view for a run.
    void FillPrintJob();

    // --- painting state: the refusal tip and the junction dots last drawn
    CPaintMarks& PaintMarks() { return m_paintMarks; }
    const CPaintMarks& PaintMarks() const { return m_paintMarks; }

    // --- the editing tool and the mouse editing under way
    CEditTool& Tool() { return m_tool; }
    const CEditTool& Tool() const { return m_tool; }
    CEditInteraction& Interaction() { return m_interaction; }
    const CEditInteraction& Interaction() const { return m_interaction; }

    // --- the parts that keep the view's state, and the view's own settings
    CDiagramSelection& Selection() { return m_selection; }
    const CDiagramSelection& Selection() const { return m_selection; }
    const CUndoHistory& UndoHistory() const { return m_undo; }
    CViewPrinting& Printing() { return m_printing; }
    CLinkDialogs& LinkDialogs() { return m_linkDialogs; }
    CMessageDlg& Messages() { return MessageDialog; }
    // What the program file keeps beside the diagram: passwords and module
    // settings, analog calibration, user LCD characters, the print title
    // block, the entry table, the program options.
    CDiagramFileSettings& FileSettings() { return Settings; }
    const CDiagramFileSettings& FileSettings() const { return Settings; }
    // Entry 15 of the program options: the LCD main-menu entries to hide.
    int& MenuHideMask() { return Settings.ProgramOptions[CDiagramFileSettings::MENU_HIDE_MASK]; }
    float GetZoom() const { return Zoom; }
    void SetZoom(float zoom) { Zoom = zoom; }
    int GetKeypadMode() const { return KeypadMode; }
    void SetKeypadMode(int on) { KeypadMode = on; }
    int GetGridDots() const { return GridDots; }
    int GetLargeFonts() const { return LargeFonts; }
    int GetPagesDown() const { return PagesDown; }
    int GetPagesAcross() const { return PagesAcross; }
    // The page counts alone (SetPageGrid also lays the diagram out and repaints).
    void SetPageCounts(int down, int across) { PagesDown = down, PagesAcross = across; }
    int GetFunctionBlockCount() const { return FunctionBlockCount; }
    // How often the view has painted itself.
    int GetPaintCount() const { return PaintCount; }

private:
    // The state a diagram is in: one undo step (undohistory.cpp).
    CDiagramSnapshot DiagramSnapshot() const;
    // Undo (-1) or Redo (+1): the diagram takes the history's state there.
    void StepHistory(int step);

    CDiagramSelection m_selection;
    CUndoHistory m_undo;
    // The paste's copy of the clipboard (viewclipboard.cpp).
    CPasteCopy m_pasteCopy;
    CViewPrinting m_printing;
    CLinkDialogs m_linkDialogs;
    CMessageDlg MessageDialog;
    CDiagramFileSettings Settings;
    // The modeless Symbol window (listcommands.cpp).
    CSymbolDlg* SymbolDialog = nullptr;
    // The saved form of the diagram before the property dialog now open
    // (null outside one): the tail records nothing when it is unchanged.
    const std::string* PropertyEditBaseline = nullptr;
    // The open diagram set aside while a read runs (readcommand.cpp).
    struct CDiagramAside {
        CBlockList Blocks;
        CPinList Pins;
        CWireList Wires;
        CTextLabelList Labels;
        int PagesDown = 1, PagesAcross = 1, ModelIndex = -1;
        int Held = 0;
    } ReadAside;
    int SimScanFlag = 0; // set while the simulation runs
    int EditionFlag = 0;
    int ScreenExtentX = 0, ScreenExtentY = 0;
    float Zoom = 0.8f;
    int GridDots = 1;
    int KeypadMode = 0;
    int LargeFonts = 0;
    int PagesDown = 1;
    int PagesAcross = 1;
    int FunctionBlockCount = 0;
    int ProgramWeight = 0;
    int PaintCount = 0;

protected:
    DECLARE_MESSAGE_MAP()
};
