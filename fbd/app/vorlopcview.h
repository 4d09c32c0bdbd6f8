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
#include "frontpanel.h"
#include "linkview.h"
#include "modprotocol.h"
#include "msgdlg.h"
#include "passworddlg.h"
#include "progressdlg.h"
#include "setrtcdlg.h"

#include <deque>

class CVorloPCDoc;
class CHSInputSetupDlg;

// Size of one drawing page in diagram units (shared by every view).
extern int g_nPageWidth;
extern int g_nPageHeight;

class CVorloPCView : public CScrollView,
                     public CDiagramModel,
                     public CLinkView,
                     public CModuleProtocol,
                     public CFrontPanel {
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
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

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
    // Timers 10 (blink), 15 (monitoring restarts after Key Pad), 100 and 101.
    BOOL PanelTimer(UINT_PTR nIDEvent);
    // The simulation or the monitoring started or stopped: the panel runs or
    // stops with it and lays itself out for the live or the plain picture.
    void PanelFollowRunState();
    // Front panel hooks.
    int PanelModelCode() const override;
    BOOL PanelSimulating() const override { return m_bSimulating; }
    BOOL PanelOnline() const override { return CLinkView::m_bOnline; }
    BOOL PanelLinkOpen() const override { return m_bLinkOpen; }
    float PanelFirmware() const override { return m_fFirmware; }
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
    void RebuildLcdCharMap() override
    {
        LcdCharSet = m_nLcdCharSet;
        BuildLcdCharMap();
    }

    // The scroll area of the page grid at the current zoom, in pixels.
    CSize DiagramExtent() const;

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

protected:
    DECLARE_MESSAGE_MAP()
};
