// The view's commands that do not edit the program: the find, replace and
// comparison windows, the display toggles, the operand table windows and
// the state block's buttons, the data-register and analog-output tables,
// the menu mask, print preview and the simulation tool windows.
#include "ladder/view/rq7ladderview.h"

#include "shell/simpanels/datalinkpanel.h"

#include "ladder/editors/editorres.h"
#include "ladder/editors/operandtabledlg.h"
#include "ladder/model/elemnote.h"

#include "ladder/view/analogoutputdlg.h"
#include "ladder/view/checklistdlg.h"
#include "ladder/view/dataregisterdlg.h"
#include "ladder/view/finddlg.h"
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "shell/menumaskdlg.h"
#include "platform/gui/print.h"
#include "ladder/view/replacedlg.h"
#include "ladder/view/ladderdocument.h"
#include "shell/shelldlg.h"
#include "shell/simpanels/inputpanels.h"
#include "ladder/sim/laddersim.h"
#include "ladder/view/runhost.h"
#include "shell/simpanels/simpanelplace.h"
#include "ladder/view/viewtoolres.h"
#include "shell/modelcode.h"

#include <algorithm>
#include <cstring>

namespace {
// Simulation tool window templates.

// The operand table message each button of the state block sends.
struct StateButtonMessage {
    UINT Command;
    UINT Message;
};
const StateButtonMessage kStateButtonMessages[] = {
    {ID_LAD_STATE_M, WM_LAD_TABLE_M}, {ID_LAD_STATE_SPARE, WM_LAD_TABLE_N}, {ID_LAD_STATE_T, WM_LAD_TABLE_T},
    {ID_LAD_STATE_C, WM_LAD_TABLE_C}, {ID_LAD_STATE_R, WM_LAD_TABLE_R},     {ID_LAD_STATE_G, WM_LAD_TABLE_G},
    {ID_LAD_STATE_H, WM_LAD_TABLE_H}, {ID_LAD_STATE_MORE, WM_LAD_TABLE_N},
};
// What the find and replace windows work on, from the view that owns them.
class CViewSearchTarget : public CLadderSearchTarget {
public:
    explicit CViewSearchTarget(CRQ7LADDERView& view) : View(view) {}
    CLadderProgram& Program() override { return View.Program(); }
    int ModelCode() const override { return View.ModelCode(); }
    LadderCursor Cursor() const override { return View.FindCursor(); }
    void SetCursor(int column, int row) override { View.SetCursor(column, row); }
    void ScrollToRow(int row) override { View.ScrollToRow(row); }
    void Repaint() override { View.Invalidate(TRUE); }
    void ProgramChanged() override { View.FinishProgramChange(); }

private:
    CRQ7LADDERView& View;
};
} // namespace

// ---- Ownership of the tool windows ---------------------------------------------------

void CRQ7LADDERView::CreateToolWindows()
{
    m_Tools.Create(m_RunHost.get());
    m_searchTarget = std::make_unique<CViewSearchTarget>(*this);
}

void CRQ7LADDERView::DestroyToolWindows()
{
    // The view is the one owner: each window is destroyed, then its object
    // deleted, once.
    m_Tools.Destroy();
}

void CRQ7LADDERView::CreateOwnedObjects()
{
    CLadderProgram::CreateOwnedObjects();
    CreateToolWindows();
}

void CRQ7LADDERView::ReleaseOwnedObjects()
{
    DestroyToolWindows();
    CLadderProgram::ReleaseOwnedObjects();
}

int CRQ7LADDERView::ModelCode() const
{
    CLadderDocument* doc = GetDocument();
    return doc ? doc->m_nModelCode : 0;
}

// ---- Find, replace, comparison list ----------------------------------------------------

namespace {

// Find and Replace are modeless: made once, centred on the main window and
// pointed at this view's program and cursor each time they are asked for.
template <class Dialog>
void ShowSearchDialog(Dialog* dlg, UINT templateId, CRQ7LADDERView* view, CLadderSearchTarget* target)
{
    if (!dlg)
        return;
    if (!dlg->GetSafeHwnd())
        dlg->Create(templateId, view);
    if (CLadderFrame* frame = LadderFrame())
        dlg->CenterWindow(frame);
    dlg->SetTarget(target);
    dlg->ShowWindow(SW_SHOW);
}

} // namespace

void CRQ7LADDERView::OnEditFind()
{
    ShowSearchDialog(m_Tools.FindDialog(), IDD_LAD_FIND, this, m_searchTarget.get());
}

void CRQ7LADDERView::OnEditReplace()
{
    ShowSearchDialog(m_Tools.ReplaceDialog(), IDD_LAD_REPLACE, this, m_searchTarget.get());
}

void CRQ7LADDERView::OnUpdateFindReplace(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_PanelMode && !SimulationRunning() && !OnlineMode());
}

void CRQ7LADDERView::HideFindWindows()
{
    if (m_Tools.ReplaceDialog() && m_Tools.ReplaceDialog()->GetSafeHwnd() && m_Tools.ReplaceDialog()->IsWindowVisible())
        m_Tools.ReplaceDialog()->ShowWindow(SW_HIDE);
    if (m_Tools.FindDialog() && m_Tools.FindDialog()->GetSafeHwnd() && m_Tools.FindDialog()->IsWindowVisible())
        m_Tools.FindDialog()->ShowWindow(SW_HIDE);
}

void CRQ7LADDERView::ShowCheckFindings(const std::deque<CheckFinding>& findings)
{
    if (!m_Tools.CheckListDialog())
        return;
    if (!m_Tools.CheckListDialog()->GetSafeHwnd())
        m_Tools.CheckListDialog()->Create(IDD_LAD_CHECK_LIST, this);
    m_Tools.CheckListDialog()->m_GoToPlace = [this](int column, int row) {
        SetCursor(column, row);
        ScrollToRow(row);
        Invalidate(TRUE);
    };
    m_Tools.CheckListDialog()->m_Findings = findings;
    m_Tools.CheckListDialog()->ShowWindow(SW_SHOW);
    m_Tools.CheckListDialog()->OnInitDialog();
}

void CRQ7LADDERView::OnUpdateReadWithProgress(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(LinkOpen() && FirmwareVersion > 2.0f && !OnlineMode() && !m_Relay.ProgramReadRunning() && !m_Relay.ProgramWriteRunning());
}

// ---- Display toggles ---------------------------------------------------------------------

void CRQ7LADDERView::OnToggleStateBlock()
{
    m_Display.SetShowStateBlock(!m_Display.ShowStateBlock());
    Invalidate(TRUE);
}

void CRQ7LADDERView::OnToggleBlockDetails()
{
    m_Display.SetShowBlockDetails(!m_Display.ShowBlockDetails());
    Invalidate(TRUE);
}

void CRQ7LADDERView::OnToggleFreeCount()
{
    m_Display.SetShowFreeCount(!m_Display.ShowFreeCount());
    Invalidate(TRUE);
}

void CRQ7LADDERView::OnUpdateStateBlock(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Display.ShowStateBlock());
}

void CRQ7LADDERView::OnUpdateBlockDetails(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Display.ShowBlockDetails());
}

void CRQ7LADDERView::OnUpdateFreeCount(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Display.ShowFreeCount());
}

void CRQ7LADDERView::OnUpdateElementBars(CCmdUI* pCmdUI)
{
    CLadderFrame* frame = LadderFrame();
    pCmdUI->SetCheck(frame ? frame->m_bElementBarsShown : 0);
}

// ---- Operand tables and the state block's buttons ------------------------------------------

void CRQ7LADDERView::OnInputTable()
{
    ShowOperandTable(NOTE_I);
}

void CRQ7LADDERView::OnUpdateInputTable(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_Tools.OperandTable() && m_Tools.OperandTable()->GetSafeHwnd() && m_Tools.OperandTable()->IsWindowVisible() ? 1 : 0);
}

BOOL CRQ7LADDERView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A click on a button of the state block opens its operand table. The R
    // and G buttons share their ids with the row layout commands: only the
    // menu commands convert the layout.
    if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
        const UINT id = LOWORD(wParam);
        bool fromButton = false;
        if (m_StateButtons.Owns(id))
            fromButton = true;
        if (fromButton)
            for (const StateButtonMessage& m : kStateButtonMessages)
                if (m.Command == id) {
                    SendMessage(m.Message, 0, 0);
                    return TRUE;
                }
    }
    return CScrollView::OnCommand(wParam, lParam);
}

// ---- Table dialogs -------------------------------------------------------------------------

void CRQ7LADDERView::OnDataRegisterTable()
{
    CDataRegisterDlg dlg(this);
    std::memcpy(dlg.DrTable, Params.DR, sizeof dlg.DrTable);
    dlg.SignedData = SignedData;
    if (dlg.DoModal() != IDOK)
        return;
    // The registers are saved with the program: a change marks it modified.
    if (std::memcmp(Params.DR, dlg.DrTable, sizeof dlg.DrTable) != 0) {
        std::memcpy(Params.DR, dlg.DrTable, sizeof dlg.DrTable);
        MarkModified();
    }
}

void CRQ7LADDERView::OnAnalogOutputs()
{
    CAnalogOutputDlg dlg(this);
    std::memcpy(dlg.AqTable, Params.DR + CDataRegisterDlg::kTableBytes, sizeof dlg.AqTable);
    for (int i = 0; i < 4; ++i) {
        dlg.RawValue[i] = SettingsBlock[10 + i][0];
        dlg.OutputType[i] = SettingsBlock[6 + i][0];
    }
    if (dlg.DoModal() != IDOK)
        return;
    bool changed = std::memcmp(Params.DR + CDataRegisterDlg::kTableBytes, dlg.AqTable, sizeof dlg.AqTable) != 0;
    std::memcpy(Params.DR + CDataRegisterDlg::kTableBytes, dlg.AqTable, sizeof dlg.AqTable);
    for (int i = 0; i < 4; ++i) {
        changed = changed || SettingsBlock[10 + i][0] != dlg.RawValue[i] || SettingsBlock[6 + i][0] != dlg.OutputType[i];
        SettingsBlock[10 + i][0] = dlg.RawValue[i];
        SettingsBlock[6 + i][0] = dlg.OutputType[i];
    }
    if (changed)
        MarkModified();
}

void CRQ7LADDERView::OnUpdateNotOnline(CCmdUI* pCmdUI)
{
    if (OnlineMode())
        pCmdUI->Enable(FALSE);
}

void CRQ7LADDERView::OnMenuMask()
{
    CMenuMaskDlg dlg(this, IDD_LAD_MENU_MASK);
    dlg.m_nMask = MenuHideMask();
    if (dlg.DoModal() == IDOK && MenuHideMask() != dlg.m_nMask) {
        MenuHideMask() = dlg.m_nMask;
        MarkModified(); // the mask is saved with the program
    }
}

// ---- Simulation tool windows -------------------------------------------------------------

void CRQ7LADDERView::OnInputSwitchPanel()
{
    CSimToolPanel* panel = m_Tools.InputSwitchPanel();
    if (!panel)
        return;
    if (panel->IsShown()) {
        panel->HidePanel();
        return;
    }
    if (panel->GetSafeHwnd()) {
        panel->ShowWindow(SW_SHOW);
        return;
    }
    // The panel fits itself to the model: it disables the inputs the
    // module lacks.
    panel->CreatePanel(this, CPoint(2, 200), !(m_PanelMode && !OnlineMode()));
    m_Tools.InputSwitchPanel()->UpdateFromView();
}

void CRQ7LADDERView::OnAnalogInputPanel()
{
    if (ModelCode() & MODEL_NO_ANALOG)
        return;
    CSimToolPanel* panel = m_Tools.AnalogInputPanel();
    if (!panel)
        return;
    if (panel->IsShown()) {
        panel->HidePanel();
        m_Tools.SetAnalogInputOpen(0);
        return;
    }
    if (panel->GetSafeHwnd()) {
        panel->ShowWindow(SW_SHOW);
        m_Tools.SetAnalogInputOpen(1);
        return;
    }
    m_Tools.CountAnalogInputCreation();
    // The panel opens on the values the simulation holds.
    for (int c = 0; c < 4; ++c) {
        m_Tools.AnalogInputPanel()->m_afValue[c] = m_Simulation->AnalogInputValues[c];
        m_Tools.AnalogInputPanel()->m_anState[c] = m_Simulation->AnalogInputStates[c];
    }
    if (!panel->Create(panel->m_nTemplate, nullptr))
        return;
    CRect view, own;
    GetWindowRect(&view);
    panel->GetWindowRect(&own);
    const int W = view.Width(), H = view.Height(), w = own.Width(), h = own.Height();
    panel->CreatePanel(nullptr, CPoint(W - w, H / 2 - (H - h) / 2), true);
}

void CRQ7LADDERView::OnTempSimPanel()
{
    CSimToolPanel* panel = m_Tools.TempSimPanel();
    if (!panel || !SimPanelsOfModel(ModelCode()).extensionInputs)
        return; // a model without AT01..AT04
    if (panel->IsShown()) {
        panel->HidePanel();
        return;
    }
    if (panel->GetSafeHwnd()) {
        panel->ShowWindow(SW_SHOW);
        return;
    }
    panel->CreatePanel(this, CPoint(2, 300), SimulationRunning() != 0);
}

namespace {
// The panels that are only hidden: shown again where they were.
void TogglePlainPanel(CSimToolPanel* panel, CWnd* parent)
{
    if (!panel)
        return;
    if (panel->IsShown())
        panel->HidePanel();
    else if (panel->GetSafeHwnd())
        panel->ShowWindow(SW_SHOW);
    else
        panel->CreatePanel(parent, CPoint(40, 120), true);
}
} // namespace

void CRQ7LADDERView::OnDataLinkPanel()
{
    TogglePlainPanel(m_Tools.DataLinkPanel(), this);
    RefreshDataLinkPanel();
}

void CRQ7LADDERView::RefreshDataLinkPanel()
{
    if (m_Tools.DataLinkPanel() && m_Tools.DataLinkPanel()->IsShown())
        m_Tools.DataLinkPanel()->RefreshButtons();
}

void CRQ7LADDERView::OnAnalogSimPanel()
{
    if (!SimPanelsOfModel(ModelCode()).extensionInputs)
        return; // a model without A05..A08
    TogglePlainPanel(m_Tools.AnalogSimPanel(), this);
}

// The high-speed input values reach the simulation's counters at once.
void CRQ7LADDERView::SetHSInputValues(int first, int second)
{
    m_Tools.SetHSInputValues(first, second);
    if (m_Simulation) {
        m_Simulation->HsPulseCount[1] = first;
        m_Simulation->HsPulseCount[2] = second;
    }
}

void CRQ7LADDERView::ArrangeSimPanels()
{
    PlaceBesideEditor({m_Tools.InputSwitchPanel(), m_Tools.AnalogInputPanel(), m_Tools.AnalogSimPanel(), m_Tools.TempSimPanel(),
                       m_Tools.HSInputPanel()},
                      this);
    m_Tools.SetArrangedFor(ModelCode());
}

// The high-speed input settings window: a visible one is destroyed (keeping
// its place), a hidden one shown; the first use creates it without a parent,
// at (2, 200), with the view's values. Models with flag 0x08 have none.
void CRQ7LADDERView::OnHSInputPanel()
{
    lad::CHSInputSetupDlg* panel = m_Tools.HSInputPanel();
    if (!panel || (ModelCode() & MODEL_NO_ANALOG))
        return;
    if (panel->IsShown()) {
        panel->HidePanel();
        return;
    }
    panel->m_ApplyValues = [this](int first, int second) { SetHSInputValues(first, second); };
    panel->m_nValue1 = m_Tools.HSInputValue(0);
    panel->m_nValue2 = m_Tools.HSInputValue(1);
    if (panel->GetSafeHwnd()) {
        panel->UpdateData(FALSE);
        panel->ShowWindow(SW_SHOW);
        return;
    }
    panel->CreatePanel(nullptr, CPoint(2, 200), true);
}

void CRQ7LADDERView::OnUpdateInputSwitchPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(OnlineMode() || SimulationRunning());
    pCmdUI->SetCheck(m_Tools.InputSwitchPanel() && m_Tools.InputSwitchPanel()->IsShown());
}

void CRQ7LADDERView::OnUpdateAnalogInputPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(SimulationRunning() && !m_PanelMode && !(ModelCode() & MODEL_NO_ANALOG));
    pCmdUI->SetCheck(m_Tools.AnalogInputPanel() && m_Tools.AnalogInputPanel()->IsShown());
}

void CRQ7LADDERView::OnUpdateTempSimPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((SimulationRunning() || OnlineMode()) && SimPanelsOfModel(ModelCode()).extensionInputs);
    pCmdUI->SetCheck(m_Tools.TempSimPanel() && m_Tools.TempSimPanel()->IsShown());
}

void CRQ7LADDERView::OnUpdateDataLinkPanel(CCmdUI* pCmdUI)
{
    const int code = ModelCode();
    pCmdUI->Enable((code == 48 || code == 52 || code == 112 || code == 116) && (SimulationRunning() || OnlineMode()));
    pCmdUI->SetCheck(m_Tools.DataLinkPanel() && m_Tools.DataLinkPanel()->IsShown());
}

void CRQ7LADDERView::OnUpdateAnalogSimPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((SimulationRunning() || OnlineMode()) && SimPanelsOfModel(ModelCode()).extensionInputs);
    pCmdUI->SetCheck(m_Tools.AnalogSimPanel() && m_Tools.AnalogSimPanel()->IsShown());
}

void CRQ7LADDERView::OnUpdateHSInputPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!(ModelCode() & MODEL_NO_ANALOG) && SimulationRunning());
    pCmdUI->SetCheck(m_Tools.HSInputPanel() && m_Tools.HSInputPanel()->IsShown());
}
