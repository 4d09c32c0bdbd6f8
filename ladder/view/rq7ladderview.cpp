/*
 * Connects the ladder window's menu, toolbar and table messages to the view's handlers and looks
 * after the view's life. The constructor builds the simulation, the monitor, the tool windows and
 * the panel around the program the view itself holds, and the destructor ends them again in a
 * fixed order. In between, the code here resets the view for a new program, keeps the document's
 * model in step with the model list and the status bar, and runs the program checks, which show
 * their message themselves and return 1 or 0. Code outside the view reaches it through
 * ActiveLadderView.
 */
#include "ladder/view/rq7ladderview.h"

#include "shell/simpanels/datalinkpanel.h"
#include "link/progressdlg.h"
#include "ladder/link/laddermonitor.h"
#include "link/passworddlg.h"
#include "link/setrtcdlg.h"

#include "ladder/view/ladviewlink.h"
#include "ladder/link/modelident.h"

#include "ladder/editors/operandtabledlg.h"
#include "ladder/editors/operanddisplay.h"

#include "ladder/view/ladderframe.h"
#include "ladder/view/ladtools.h"
#include "ladder/view/ladres.h"
#include "link/linkport.h"
#include "shell/shelldlg.h"
#include "platform/gui/controls.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/viewtoolres.h"
#include "ladder/view/finddlg.h"
#include "ladder/view/replacedlg.h"
#include "ladder/view/checklistdlg.h"
#include "shell/simpanels/inputpanels.h"
#include "ladder/sim/laddersim.h"
#include "ladder/view/runhost.h"
#include "ladder/panel/ladderpanel.h"

#include <algorithm>

// Set by the constructor and again by ResetForNewProgram, so it names the view built or reset
// last. It does not own the view; the destructor clears it.
CRQ7LADDERView* g_pLadderView = nullptr;

// The frame's active view comes first. The global pointer serves when there is no frame or the
// frame has no active ladder view. The result is null when no view exists, so callers have to test
// it.
CRQ7LADDERView* ActiveLadderView()
{
    if (CLadderFrame* frame = LadderFrame())
        if (CRQ7LADDERView* view = frame->ActiveLadderView())
            return view;
    return g_pLadderView;
}

// The framework creates the view through its runtime class, which needs the constructor without
// arguments. In the map below each tool is entered as a range of a single id, because a range
// handler is passed the command id and a plain ON_COMMAND handler is not; this lets one
// OnToolCommand serve the whole toolbar. The operand table messages get their table number as a
// template argument instead, 6 for WM_LAD_TABLE_M up to 12 for WM_LAD_TABLE_H. A new tool needs
// both a command entry and an update entry.
IMPLEMENT_DYNCREATE(CRQ7LADDERView, CScrollView)

BEGIN_MESSAGE_MAP(CRQ7LADDERView, CScrollView)
    ON_COMMAND_RANGE(ID_LAD_TOOL_Q, ID_LAD_TOOL_Q, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_Y, ID_LAD_TOOL_Y, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_M, ID_LAD_TOOL_M, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_T, ID_LAD_TOOL_T, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_C, ID_LAD_TOOL_C, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_R, ID_LAD_TOOL_R, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_G, ID_LAD_TOOL_G, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_I, ID_LAD_TOOL_I, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_D, ID_LAD_TOOL_D, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_X, ID_LAD_TOOL_X, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_H, ID_LAD_TOOL_H, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_Z, ID_LAD_TOOL_Z, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_P, ID_LAD_TOOL_P, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_L, ID_LAD_TOOL_L, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_HLINK, ID_LAD_TOOL_HLINK, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_VLINK, ID_LAD_TOOL_VLINK, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_INSERT_ROW, ID_LAD_TOOL_INSERT_ROW, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_COMMENT_ROW, ID_LAD_TOOL_COMMENT_ROW, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_SHIFT, ID_LAD_TOOL_SHIFT, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_AS, ID_LAD_TOOL_AS, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_MD, ID_LAD_TOOL_MD, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_PI, ID_LAD_TOOL_PI, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_MX, ID_LAD_TOOL_MX, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_AR, ID_LAD_TOOL_AR, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_N, ID_LAD_TOOL_N, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_DR, ID_LAD_TOOL_DR, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND_RANGE(ID_LAD_TOOL_MU, ID_LAD_TOOL_MU, &CRQ7LADDERView::OnToolCommand)
    ON_COMMAND(ID_LAD_DELETE_BLOCK_ROWS, &CRQ7LADDERView::OnDeleteBlockRows)
    ON_COMMAND(ID_LAD_PANEL_MODE, &CRQ7LADDERView::OnPanelMode)
    ON_COMMAND(ID_LAD_LADDER_MODE, &CRQ7LADDERView::OnLadderMode)
    ON_UPDATE_COMMAND_UI(ID_LAD_PANEL_MODE, &CRQ7LADDERView::OnUpdatePanelMode)
    ON_UPDATE_COMMAND_UI(ID_LAD_LADDER_MODE, &CRQ7LADDERView::OnUpdateLadderMode)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_Q, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_Y, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_M, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_T, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_C, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_R, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_G, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_I, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_D, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_X, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_H, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_Z, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_HLINK, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_VLINK, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_INSERT_ROW, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_COMMENT_ROW, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_DELETE_BLOCK_ROWS, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_BLOCK_START, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_BLOCK_END, &CRQ7LADDERView::OnUpdateEditTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_L, &CRQ7LADDERView::OnUpdateLinkTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_P, &CRQ7LADDERView::OnUpdatePwmTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_SHIFT, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_AS, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_MD, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_PI, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_MX, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_AR, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_N, &CRQ7LADDERView::OnUpdateBlockTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_DR, &CRQ7LADDERView::OnUpdateDrTool)
    ON_UPDATE_COMMAND_UI(ID_LAD_TOOL_MU, &CRQ7LADDERView::OnUpdateMuTool)
    ON_COMMAND(ID_EDIT_UNDO, &CRQ7LADDERView::OnEditUndo)
    ON_COMMAND(ID_EDIT_REDO, &CRQ7LADDERView::OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &CRQ7LADDERView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, &CRQ7LADDERView::OnUpdateEditRedo)
    ON_COMMAND(ID_LAD_BLOCK_START, &CRQ7LADDERView::OnBlockStart)
    ON_COMMAND(ID_LAD_BLOCK_END, &CRQ7LADDERView::OnBlockEnd)
    ON_COMMAND(ID_LAD_BLOCK_COPY, &CRQ7LADDERView::OnBlockCopy)
    ON_COMMAND(ID_LAD_BLOCK_CUT, &CRQ7LADDERView::OnBlockCut)
    ON_COMMAND(ID_LAD_BLOCK_PASTE, &CRQ7LADDERView::OnBlockPaste)
    ON_UPDATE_COMMAND_UI(ID_LAD_BLOCK_COPY, &CRQ7LADDERView::OnUpdateBlockCopy)
    ON_UPDATE_COMMAND_UI(ID_LAD_BLOCK_CUT, &CRQ7LADDERView::OnUpdateBlockCopy)
    ON_UPDATE_COMMAND_UI(ID_LAD_BLOCK_PASTE, &CRQ7LADDERView::OnUpdateBlockPaste)
    ON_COMMAND(ID_LAD_FOUR_ELEMENT_ROWS, &CRQ7LADDERView::OnFourElementRows)
    ON_COMMAND(ID_LAD_SIX_ELEMENT_ROWS, &CRQ7LADDERView::OnSixElementRows)
    ON_UPDATE_COMMAND_UI(ID_LAD_FOUR_ELEMENT_ROWS, &CRQ7LADDERView::OnUpdateFourElementRows)
    ON_UPDATE_COMMAND_UI(ID_LAD_SIX_ELEMENT_ROWS, &CRQ7LADDERView::OnUpdateSixElementRows)
    ON_COMMAND(ID_LAD_CHANGE_MODEL, &CRQ7LADDERView::OnChangeModel)
    ON_UPDATE_COMMAND_UI(ID_LAD_CHANGE_MODEL, &CRQ7LADDERView::OnUpdateChangeModel)
    ON_COMMAND(ID_LAD_CLEAR_ROW_COMMENTS, &CRQ7LADDERView::OnClearRowComments)
    ON_UPDATE_COMMAND_UI(ID_LAD_CLEAR_ROW_COMMENTS, &CRQ7LADDERView::OnUpdateClearRowComments)
    ON_COMMAND(ID_LAD_HEX_DISPLAY, &CRQ7LADDERView::OnToggleHexDisplay)
    // Tool windows and view commands (viewcommands.cpp).
    ON_COMMAND(ID_EDIT_FIND, &CRQ7LADDERView::OnEditFind)
    ON_COMMAND(ID_EDIT_REPLACE, &CRQ7LADDERView::OnEditReplace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_FIND, &CRQ7LADDERView::OnUpdateFindReplace)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REPLACE, &CRQ7LADDERView::OnUpdateFindReplace)
    ON_COMMAND(ID_LAD_INPUT_TABLE, &CRQ7LADDERView::OnInputTable)
    ON_COMMAND(ID_LAD_TEXT_SCREENS, &CRQ7LADDERView::OnTextScreens)
    ON_UPDATE_COMMAND_UI(ID_LAD_TEXT_SCREENS, &CRQ7LADDERView::OnUpdateNotOnline)
    ON_UPDATE_COMMAND_UI(ID_LAD_INPUT_TABLE, &CRQ7LADDERView::OnUpdateInputTable)
    ON_COMMAND(ID_LAD_SHOW_STATE_BLOCK, &CRQ7LADDERView::OnToggleStateBlock)
    ON_COMMAND(ID_LAD_SHOW_BLOCK_DETAILS, &CRQ7LADDERView::OnToggleBlockDetails)
    ON_COMMAND(ID_LAD_SHOW_FREE_COUNT, &CRQ7LADDERView::OnToggleFreeCount)
    ON_UPDATE_COMMAND_UI(ID_LAD_SHOW_STATE_BLOCK, &CRQ7LADDERView::OnUpdateStateBlock)
    ON_UPDATE_COMMAND_UI(ID_LAD_SHOW_BLOCK_DETAILS, &CRQ7LADDERView::OnUpdateBlockDetails)
    ON_UPDATE_COMMAND_UI(ID_LAD_SHOW_FREE_COUNT, &CRQ7LADDERView::OnUpdateFreeCount)
    ON_UPDATE_COMMAND_UI(ID_LAD_ELEMENT_BARS, &CRQ7LADDERView::OnUpdateElementBars)
    ON_COMMAND(ID_LAD_INPUT_SWITCH_PANEL, &CRQ7LADDERView::OnInputSwitchPanel)
    ON_COMMAND(ID_LAD_DATA_LINK_PANEL, &CRQ7LADDERView::OnDataLinkPanel)
    ON_COMMAND(ID_LAD_LINK_COM_PORT, &CRQ7LADDERView::OnLinkComPort)
    ON_UPDATE_COMMAND_UI(ID_LAD_LINK_COM_PORT, &CRQ7LADDERView::OnUpdateLinkComPort)
    ON_COMMAND(ID_LAD_ANALOG_INPUT_PANEL, &CRQ7LADDERView::OnAnalogInputPanel)
    ON_COMMAND(ID_LAD_ANALOG_SIM_PANEL, &CRQ7LADDERView::OnAnalogSimPanel)
    ON_COMMAND(ID_LAD_HS_INPUT_PANEL, &CRQ7LADDERView::OnHSInputPanel)
    ON_COMMAND(ID_LAD_TEMP_SIM_PANEL, &CRQ7LADDERView::OnTempSimPanel)
    ON_UPDATE_COMMAND_UI(ID_LAD_INPUT_SWITCH_PANEL, &CRQ7LADDERView::OnUpdateInputSwitchPanel)
    ON_UPDATE_COMMAND_UI(ID_LAD_DATA_LINK_PANEL, &CRQ7LADDERView::OnUpdateDataLinkPanel)
    ON_UPDATE_COMMAND_UI(ID_LAD_ANALOG_INPUT_PANEL, &CRQ7LADDERView::OnUpdateAnalogInputPanel)
    ON_UPDATE_COMMAND_UI(ID_LAD_ANALOG_SIM_PANEL, &CRQ7LADDERView::OnUpdateAnalogSimPanel)
    ON_UPDATE_COMMAND_UI(ID_LAD_HS_INPUT_PANEL, &CRQ7LADDERView::OnUpdateHSInputPanel)
    ON_UPDATE_COMMAND_UI(ID_LAD_TEMP_SIM_PANEL, &CRQ7LADDERView::OnUpdateTempSimPanel)
    ON_COMMAND(ID_LAD_DATA_REGISTERS, &CRQ7LADDERView::OnDataRegisterTable)
    ON_COMMAND(ID_LAD_ANALOG_OUTPUTS, &CRQ7LADDERView::OnAnalogOutputs)
    ON_UPDATE_COMMAND_UI(ID_LAD_DATA_REGISTERS, &CRQ7LADDERView::OnUpdateNotOnline)
    ON_UPDATE_COMMAND_UI(ID_LAD_ANALOG_OUTPUTS, &CRQ7LADDERView::OnUpdateNotOnline)
    ON_COMMAND(ID_LAD_WRITE, &CRQ7LADDERView::OnWrite)
    ON_COMMAND(ID_LAD_READ, &CRQ7LADDERView::OnRead)
    ON_COMMAND(ID_LAD_READ_RELAY_ERROR, &CRQ7LADDERView::OnReadRelayError)
    ON_UPDATE_COMMAND_UI(ID_LAD_WRITE, &CRQ7LADDERView::OnUpdateTransfer)
    ON_UPDATE_COMMAND_UI(ID_LAD_READ, &CRQ7LADDERView::OnUpdateTransfer)
    ON_UPDATE_COMMAND_UI(ID_LAD_READ_RELAY_ERROR, &CRQ7LADDERView::OnUpdateReadRelayError)
    ON_COMMAND(ID_LAD_READ_WITH_PROGRESS, &CRQ7LADDERView::OnCompareWithRelay)
    ON_UPDATE_COMMAND_UI(ID_LAD_READ_WITH_PROGRESS, &CRQ7LADDERView::OnUpdateReadWithProgress)
    ON_COMMAND(ID_LAD_MENU_MASK, &CRQ7LADDERView::OnMenuMask)
    ON_COMMAND(ID_FILE_PRINT, &CRQ7LADDERView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CRQ7LADDERView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CRQ7LADDERView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CRQ7LADDERView::OnUpdatePrint)
    ON_COMMAND(ID_LAD_TITLE_BLOCK, &CRQ7LADDERView::OnTitleBlock)
    ON_UPDATE_COMMAND_UI(ID_LAD_TITLE_BLOCK, &CRQ7LADDERView::OnUpdateTitleBlock)
    ON_MESSAGE(WM_LAD_TABLE_M, &CRQ7LADDERView::OnOperandTableMessage<6>)
    ON_MESSAGE(WM_LAD_TABLE_N, &CRQ7LADDERView::OnOperandTableMessage<7>)
    ON_MESSAGE(WM_LAD_TABLE_T, &CRQ7LADDERView::OnOperandTableMessage<8>)
    ON_MESSAGE(WM_LAD_TABLE_C, &CRQ7LADDERView::OnOperandTableMessage<9>)
    ON_MESSAGE(WM_LAD_TABLE_R, &CRQ7LADDERView::OnOperandTableMessage<10>)
    ON_MESSAGE(WM_LAD_TABLE_G, &CRQ7LADDERView::OnOperandTableMessage<11>)
    ON_MESSAGE(WM_LAD_TABLE_H, &CRQ7LADDERView::OnOperandTableMessage<12>)
    ON_COMMAND(ID_LAD_ENTRY_TABLE, &CRQ7LADDERView::OnEntryTable)
    ON_UPDATE_COMMAND_UI(ID_LAD_ENTRY_TABLE, &CRQ7LADDERView::OnUpdateNotOnline)
    // Run mode (runmode.cpp).
    ON_COMMAND(ID_LAD_SIMULATOR, &CRQ7LADDERView::OnSimulator)
    ON_COMMAND(ID_LAD_SIMULATOR_PAUSE, &CRQ7LADDERView::OnSimulatorPause)
    ON_COMMAND(ID_LAD_SIMULATOR_STOP, &CRQ7LADDERView::OnSimulatorStop)
    ON_UPDATE_COMMAND_UI(ID_LAD_SIMULATOR_PAUSE, &CRQ7LADDERView::OnUpdateSimulatorPause)
    ON_UPDATE_COMMAND_UI(ID_LAD_SIMULATOR_STOP, &CRQ7LADDERView::OnUpdateSimulatorStop)
    ON_UPDATE_COMMAND_UI(ID_LAD_SIMULATOR, &CRQ7LADDERView::OnUpdateSimulator)
    // Online monitoring (monitormode.cpp).
    ON_COMMAND(ID_LAD_MONITOR, &CRQ7LADDERView::OnMonitor)
    ON_UPDATE_COMMAND_UI(ID_LAD_MONITOR, &CRQ7LADDERView::OnUpdateMonitor)
    ON_COMMAND(ID_LAD_RUN, &CRQ7LADDERView::OnRun)
    ON_UPDATE_COMMAND_UI(ID_LAD_RUN, &CRQ7LADDERView::OnUpdateRun)
    ON_COMMAND(ID_LAD_STOP, &CRQ7LADDERView::OnStop)
    ON_UPDATE_COMMAND_UI(ID_LAD_STOP, &CRQ7LADDERView::OnUpdateStop)
    ON_COMMAND(ID_LAD_LEAVE_ONLINE, &CRQ7LADDERView::OnLeaveOnline)
    // Relay settings (relaysettingscmds.cpp).
    ON_COMMAND(ID_LAD_SET_CLOCK, &CRQ7LADDERView::OnSetClock)
    ON_UPDATE_COMMAND_UI(ID_LAD_SET_CLOCK, &CRQ7LADDERView::OnUpdateSetClock)
    ON_COMMAND(ID_LAD_ANALOG_CHANNELS, &CRQ7LADDERView::OnAnalogChannels)
    ON_UPDATE_COMMAND_UI(ID_LAD_ANALOG_CHANNELS, &CRQ7LADDERView::OnUpdateNotOnline)
    ON_COMMAND(ID_LAD_PASSWORD, &CRQ7LADDERView::OnPassword)
    ON_UPDATE_COMMAND_UI(ID_LAD_PASSWORD, &CRQ7LADDERView::OnUpdateSetClock)
    ON_COMMAND(ID_LAD_MODULE_SETTINGS, &CRQ7LADDERView::OnModuleSettings)
    ON_UPDATE_COMMAND_UI(ID_LAD_MODULE_SETTINGS, &CRQ7LADDERView::OnUpdateModuleSettings)
    ON_COMMAND(ID_LAD_SYSTEM_SETTINGS, &CRQ7LADDERView::OnSystemSettings)
    ON_UPDATE_COMMAND_UI(ID_LAD_SYSTEM_SETTINGS, &CRQ7LADDERView::OnUpdateSystemSettings)
END_MESSAGE_MAP()

CRQ7LADDERView::CRQ7LADDERView()
{
    // Set before the parts are built, so that a lookup made while they are being built finds this
    // view even if the frame does not name it as active yet. The locator below captures nothing
    // and looks the view up at each call, so it does not hold on to a view that has gone.
    g_pLadderView = this;
    // The element editors find the view they work on through their page host.
    SetLadderHostLocator([]() -> CLadderPageHost* { return ActiveLadderView(); });
    // Must exist before the simulation, whose constructor is given the dereferenced host.
    m_RunHost = std::make_unique<CLadderRunHost>(*this);
    m_Simulation =
        std::make_unique<CLadderSimulation>(Program(), OperandStatesToFill(), LiveValuesToFill(), *m_RunHost);
    CreateToolWindows();
    m_Monitor = std::make_unique<CLadderMonitor>();
    m_MonitorValues = std::make_unique<LadderMonitorValues>();
    m_Tools.RenewOperandTable();
    // The choice of names and comments beside the operands is stored outside the view, so a new
    // view starts with the one stored last.
    const OperandDisplayChoice shown = StoredOperandDisplay();
    SetShowOperandLabels(shown.Names);
    SetShowOperandComments(shown.Comments);
    CreatePanel();
}

CRQ7LADDERView::~CRQ7LADDERView()
{
    // The window handle is tested as well as the pointer, because the object can exist while its
    // window was never created or is already gone.
    if (m_TransferProgress && m_TransferProgress->GetSafeHwnd())
        m_TransferProgress->DestroyWindow();
    // A running poll ends before the view it reports to goes.
    if (m_Monitor)
        m_Monitor->StopWorker();
    DestroyToolWindows();
    // The three dialogs have different classes; the casts to their common base let one loop close
    // them. A dialog that was never made is a null pointer and is passed over.
    for (CRelayDialog* d : {static_cast<CRelayDialog*>(m_ClockDialog.get()),
                            static_cast<CRelayDialog*>(m_PasswordChangeDialog.get()),
                            static_cast<CRelayDialog*>(m_PasswordSetDialog.get())}) {
        if (d && d->GetSafeHwnd())
            d->DestroyWindow();
    }
    m_CommentTip.Close();
    // The view that holds the link open closes it when it goes.
    if (LinkOpen() && g_LinkPort.IsOpen())
        g_LinkPort.Close();
    // If another view has registered itself since, the pointer is that view's and has to stay.
    if (g_pLadderView == this)
        g_pLadderView = nullptr;
}

// Null when no document is attached or when it is of another class. The methods here that use the
// document test for this.
CLadderDocument* CRQ7LADDERView::GetDocument() const
{
    return dynamic_cast<CLadderDocument*>(m_pDocument);
}

// Gives 0 without a document, so a caller cannot tell a missing document from a model whose code
// is 0.
int CRQ7LADDERView::DocumentModelCode() const
{
    const CLadderDocument* doc = GetDocument();
    return doc ? doc->m_nModelCode : 0;
}

// Gives 0 without a document, as DocumentModelCode does.
int CRQ7LADDERView::DocumentStationId() const
{
    const CLadderDocument* doc = GetDocument();
    return doc ? doc->m_nStationId : 0;
}

// Clears the program first, through the base class of the same name, and then whatever the view
// had derived from the old program. The layout comes last, because it has to be worked out from
// the state that has been reset.
void CRQ7LADDERView::ResetForNewProgram()
{
    CLadderProgram::ResetForNewProgram();
    // The relay holds no program of this new one: a read brings no comments of its own.
    LinkState().m_nClearCommentsOnRead = 1;
    m_PrintJob.ResetOptions();
    g_pLadderView = this;
    m_Display.ShowAll();
    // Block marks, copied rows and undo steps all refer to the old program. An undo step left here
    // would bring that program back into the new one.
    ClearBlockMarks();
    EmptyCopyBuffer();
    ResetUndoRing();
    m_Edit.Reset();
    SetHSInputValues(1, 1);
    m_BoxMarks.Clear();
    SetLiveValues(LadderLiveValues());
    SetOperandStates(LadderOperandStates());
    // The emulated relay starts afresh with the program's header and font.
    if (m_Panel) {
        // The panel's state is reset before its character map and glyphs are loaded again. The
        // second argument of LoadFontGlyphs is true for a single edition word only.
        m_Panel->ResetPanelState();
        m_Panel->BuildLcdCharMap();
        m_Panel->LoadFontGlyphs(g_pLadFontFile, EditionWord() == "QUIBEL");
    }
    // A new program gets a new operand table window.
    m_Tools.RenewOperandTable();
    // Called directly, since the framework does so only when the view is first set up. It fits the
    // display width, the state buttons and the scroll range to the new program.
    OnInitialUpdate();
    Invalidate();
}

// Assigns only the program part of the view, by naming the base class operator. Members that the
// view class adds itself keep their values, so this is no substitute for ResetForNewProgram; the
// repaint then shows the new rows.
void CRQ7LADDERView::ShowProgram(const CLadderProgram& program)
{
    CLadderProgram::operator=(program);
    RepaintLadderWindow();
}

// Creates the buttons once. OnInitialUpdate comes here again after every new program, and the
// Created test keeps the existing buttons from being made a second time.
void CRQ7LADDERView::CreateStateButtons()
{
    // The position in this array is the button's index, so the order matters. The list has to grow
    // with kCount: a missing id would silently become 0, while one too many does not compile.
    const UINT ids[CStateBlockButtons::kCount] = {ID_LAD_STATE_MORE, ID_LAD_STATE_M, ID_LAD_STATE_SPARE,
                                                  ID_LAD_STATE_T,    ID_LAD_STATE_C, ID_LAD_STATE_R,
                                                  ID_LAD_STATE_G,    ID_LAD_STATE_H};
    if (!m_StateButtons.Created())
        m_StateButtons.Create(this, ids, LoadText(IDS_LAD_STATE_MORE));
}

// Runs at the first display and again whenever a new program or a change to four-element rows
// calls it, so each step must bear repeating. The steps that need a window are skipped while there
// is none; the scroll range and the base class update are done in either case.
void CRQ7LADDERView::OnInitialUpdate()
{
    if (GetSafeHwnd()) {
        CreateStateButtons();
        CRect client;
        GetClientRect(&client);
        // Comes before the buttons are placed, because their position is taken from the layout
        // rectangle of the display.
        m_Display.Widen(client);
        // Placed before the first paint, the buttons show in it; shown by
        // it, each would have its part of the window painted a second time.
        if (m_Display.ShowStateBlock() && !m_PanelMode)
            PlaceStateButtons(m_Display.LayoutRect().left, GetScrollPosition().x);
    }
    RefreshScrollRange();
    CScrollView::OnInitialUpdate();
}

// Sets the model index in the document and in the view together, so that the two agree, and then
// brings the status bar up to date. Without a document nothing is changed, not even the view's own
// list index.
void CRQ7LADDERView::SetDocumentModel(int modelIndex, int stationId)
{
    CLadderDocument* doc = GetDocument();
    if (!doc)
        return;
    doc->m_nModelIndex = modelIndex;
    // Only the low byte of the code is kept, so a code of 0x1A3 would be stored as 0xA3. Other
    // code that stores m_nModelCode applies the same mask.
    doc->m_nModelCode = ModelIndexToCode(modelIndex) & 0xFF;
    doc->m_nStationId = stationId;
    m_ModelListIndex = modelIndex;
    // A position the catalogue does not hold (or no catalogue read) names no
    // record: the pane is left blank and the current model record is kept.
    CString name;
    // With 12 records, positions 0 to 11 give a name; -1 and 12 leave it empty. The size is
    // converted to int so that a negative index is not compared as a huge unsigned number.
    if (modelIndex >= 0 && modelIndex < int(doc->m_pModelCatalogue.size()))
        name = doc->m_pModelCatalogue[std::size_t(modelIndex)].Mode;
    // Sent even when the name is empty, since otherwise the pane would go on showing the previous
    // model.
    if (CLadderFrame* frame = LadderFrame())
        frame->SetStatusText(4, name);
    LinkState().ShowStationNumber(stationId);
}

// Looks up the model code reported for a relay and compares its features with the document's
// model. Unless checkOnly is set, the document also takes over the model found. A return of -2
// means that the lookup itself gave -2, and then nothing has been changed; otherwise the result is
// that of CompareModelFeatures.
int CRQ7LADDERView::CheckModuleModel(int modelCode, int checkOnly)
{
    CLadderDocument* doc = GetDocument();
    // Read before the document may take over the new model. Read afterwards, the comparison at the
    // end would set the new model against itself. It is the full code, without the low-byte mask,
    // and 0 when there is no document.
    const int documentCode = doc ? ModelIndexToCode(doc->m_nModelIndex) : 0;
    CString edition;
    edition.LoadString(61504);
    // The current list position goes into the lookup along with the edition text and the code, so
    // the result can depend on the model chosen before.
    const int position = lad::RelayModelPosition(edition, modelCode, m_ModelListIndex);
    if (position == -2)
        return -2;
    // Stored for a mere check too: checkOnly spares the document, not the view's list position.
    m_ModelListIndex = position;
    // A position outside the catalogue has no record to take over, so the document then keeps its
    // model, though the comparison below is still made.
    if (!checkOnly && doc && position >= 0 && position < int(doc->m_pModelCatalogue.size())) {
        doc->m_nModelIndex = position;
        doc->m_nModelCode = ModelIndexToCode(position) & 0xFF;
        // The document gets a copy of its own, so that the catalogue keeps its record. SetModel
        // hands back the record it replaces, which is freed here; deleting null does nothing, so a
        // first call with no earlier record needs no test.
        delete doc->SetModel(doc->m_pModelCatalogue[std::size_t(position)].Clone());
        if (CLadderFrame* frame = LadderFrame())
            frame->SetStatusText(4, doc->m_pModelCatalogue[std::size_t(position)].Mode);
        // The new model can change the panel's layout, so it is laid out again before the window
        // is repainted.
        LayoutPanel(1, 0, 0);
        Invalidate(TRUE);
    }
    return lad::CompareModelFeatures(modelCode, documentCode);
}

namespace {
// Shared by both checks below. The box belongs to the view's window and so blocks it until it is
// answered; for a view without a window it has no owner.
void ShowCheckMessage(CWnd* owner, const CString& text)
{
    CString caption;
    // A text table without the caption must not leave the box untitled, so a fixed English caption
    // stands in.
    if (!caption.LoadString(lad::IDS_LAD_CHECK_CAPTION))
        caption = "Program check";
    ::MessageBox(owner->GetSafeHwnd(), text, caption, MB_OK | MB_ICONINFORMATION);
}
} // namespace

// Returns 1 when the program passes, and 0 after the user has been shown the reason, so a caller
// need only stop and not report again.
int CRQ7LADDERView::CheckProgram()
{
    CString message;
    // The lad:: prefix is needed: inside the class the bare name means this method, not the
    // function that does the work. The message is used only when the check fails.
    if (lad::CheckProgram(*this, DocumentModelCode(), &message))
        return 1;
    ShowCheckMessage(this, message);
    return 0;
}

// Fills m_BlockUsage from the program as it stands now. CheckFirmwareModes reads this table and
// does not rebuild it, so after an edit this has to run first or the check judges the old blocks.
void CRQ7LADDERView::BuildBlockUsage() { lad::BuildBlockUsage(*this, m_BlockUsage); }

// Checks the block modes in m_BlockUsage against the firmware version, with the same 1 or 0 result
// as CheckProgram. BuildBlockUsage must have been called for the current program.
int CRQ7LADDERView::CheckFirmwareModes()
{
    CString message;
    // The state of the link is passed along with the version, so the same program can be judged
    // differently with and without an open link.
    if (lad::CheckFirmwareModes(*this, m_BlockUsage, LinkOpen() != 0, FirmwareVersion, m_Relay.FirmwareVersionText(), &message))
        return 1;
    ShowCheckMessage(this, message);
    return 0;
}

// For commands that cannot go on while monitoring or simulation runs. TRUE means the caller may
// proceed, either because neither was running or because the user agreed to stop; FALSE means the
// user refused and the mode runs on. Online mode is tested first, and at most one question is
// asked in a call.
BOOL CRQ7LADDERView::AskLeaveRunningModes()
{
    if (OnlineMode()) {
        // Anything but a clear Yes counts as a refusal, including a box that could not be shown.
        if (AfxMessageBox(LoadText(IDS_LAD_STOP_MONITOR), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return FALSE;
        // Uses the handler of the menu command itself, so that monitoring ends here just as it
        // does from the menu.
        OnMonitor();
    } else if (SimulationRunning()) {
        if (AfxMessageBox(LoadText(IDS_LAD_STOP_SIMULATION), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return FALSE;
        // Likewise the simulator command's own handler. It is reached only while the simulation
        // runs, so it is not called in order to start one.
        OnSimulator();
    }
    return TRUE;
}

