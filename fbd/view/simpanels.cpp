// The view's side of the simulation's tool windows: the show and hide
// commands with their check marks, where each window is placed and
// remembered, and opening and closing them with the simulation.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/view/simpanels.h"
#include "fbd/view/simpanelhost.h"
#include "shell/simpanels/simpanelplace.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>

namespace {

BOOL WindowShown(CWnd* w)
{
    return w && w->GetSafeHwnd() && w->IsWindowVisible();
}

// Moves a window to its remembered place, or to (x, y). Either way it keeps
// its own size: a tool window is as large as its template makes it for the
// document's model, and the remembered rectangle, taken with the desktop's
// frame, would make a new window larger by that frame on every start.
void PlaceWindow(CWnd* w, const CVorloPCView::ToolWindowPlace& place, int x, int y)
{
    if (place.placed && !place.rect.IsRectEmpty())
        w->SetWindowPos(nullptr, place.rect.left, place.rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        w->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Remembers the window's place and destroys its window (the object stays).
void CloseToolWindow(CWnd* w, CVorloPCView::ToolWindowPlace& place)
{
    if (!w || !w->GetSafeHwnd())
        return;
    w->GetWindowRect(&place.rect);
    w->DestroyWindow();
}

bool DataLinkModel(int code)
{
    return code == 0x30 || code == 0x34 || code == 0x70 || code == 0x74;
}

} // namespace

int CVorloPCView::PanelModelCodeOfDoc() const
{
    CDiagramDocument* doc = GetDocument();
    return doc ? doc->ModelCode : Sim().ModelCode;
}

SimPanelSet CVorloPCView::ModelSimPanels() const
{
    SimPanelSet set = SimPanelsOfModel(PanelModelCodeOfDoc());
    // The reduced family has no temperature inputs, whatever the housing.
    CDiagramDocument* doc = GetDocument();
    if (doc && doc->Family == MODEL_FAMILY_SECOND)
        set.extensionInputs = false;
    return set;
}

void CVorloPCView::ArrangeSimPanels(CWnd* only)
{
    // What the panels should leave in sight: the blocks as last drawn.
    CRect blocks(0, 0, 0, 0);
    for (const CItemBase* b : m_BlockList.m_List) {
        if (!b)
            continue;
        const CRect& e = b->m_DrawnExtent;
        CRect r(b->m_nDrawnX + int(float(e.left) * Zoom), b->m_nDrawnY + int(float(e.top) * Zoom),
                b->m_nDrawnX + int(float(e.right) * Zoom), b->m_nDrawnY + int(float(e.bottom) * Zoom));
        ClientToScreen(&r);
        blocks = blocks.IsRectEmpty() ? r : CRect(std::min(blocks.left, r.left), std::min(blocks.top, r.top),
                                                  std::max(blocks.right, r.right), std::max(blocks.bottom, r.bottom));
    }
    if (only) {
        PlaceBesideEditor({only}, this, &blocks);
        return;
    }
    PlaceBesideEditor({InputSwitchPanel, AnalogInputPanel, AnalogSimPanel, TempSimPanel, DataLinkPanel, HSInputPanel},
                      this, &blocks);
    SimPanelsArrangedFor = PanelModelCodeOfDoc();
}

// ---- data-link panel (32970)

void CVorloPCView::OnDataLinkPanel()
{
    if (!DataLinkPanel)
        return;
    if (DataLinkPanel->GetSafeHwnd()) {
        if (!DataLinkPanel->IsWindowVisible()) {
            DataLinkPanel->RefreshButtons();
            DataLinkPanel->ShowWindow(SW_SHOW);
        } else
            CloseToolWindow(DataLinkPanel, DataLinkPlace);
        return;
    }
    DataLinkPanel->m_pHost = PanelHost.get();
    if (!DataLinkPanel->Create(nullptr))
        return;
    DataLinkPanel->RefreshButtons();
    CRect client, own;
    GetClientRect(&client);
    DataLinkPanel->GetWindowRect(&own);
    PlaceWindow(DataLinkPanel, DataLinkPlace, client.Width() - own.Width(), 200);
    DataLinkPlace.placed = 1;
    DataLinkPanel->ShowWindow(SW_SHOW);
}

void CVorloPCView::OnUpdateDataLinkPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(DataLinkModel(PanelModelCodeOfDoc()) && (m_bSimulating || Online()));
    pCmdUI->SetCheck(WindowShown(DataLinkPanel) ? 1 : 0);
}

// ---- analog simulation panel (33046)

void CVorloPCView::OnAnalogSimPanel()
{
    if (!AnalogSimPanel || !ModelSimPanels().extensionInputs)
        return; // a model without A05..A08
    if (AnalogSimPanel->GetSafeHwnd()) {
        if (!AnalogSimPanel->IsWindowVisible()) {
            AnalogSimPanel->ShowWindow(SW_SHOW);
            AnalogSimPanelShown = 1;
        } else {
            CloseToolWindow(AnalogSimPanel, AnalogSimPlace);
            AnalogSimPanelShown = 0;
        }
        return;
    }
    AnalogSimPanel->m_pHost = PanelHost.get();
    if (!AnalogSimPanel->Create(this))
        return;
    CRect view, own;
    GetWindowRect(&view);
    AnalogSimPanel->GetWindowRect(&own);
    int x = view.Width() - 2 * own.Width() - 20, y = view.Height() - own.Height();
    if (AnalogInputPanelCreations == 1 && AnalogInputPanel && AnalogInputPanel->GetSafeHwnd()) {
        CRect ai;
        AnalogInputPanel->GetWindowRect(&ai);
        x = view.Width() - ai.Width() - own.Width();
        y = ai.Height() / 2;
    }
    PlaceWindow(AnalogSimPanel, AnalogSimPlace, x, y);
    AnalogSimPlace.placed = 1;
    AnalogSimPanel->ShowWindow(SW_SHOW);
    AnalogSimPanelShown = 1;
}

void CVorloPCView::OnUpdateAnalogSimPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bSimulating && ModelSimPanels().extensionInputs);
    pCmdUI->SetCheck(WindowShown(AnalogSimPanel) ? 1 : 0);
}

// ---- input switch panel (32821)

void CVorloPCView::OnInputSwitchPanel()
{
    if (!InputSwitchPanel)
        return;
    if (InputSwitchPanel->GetSafeHwnd()) {
        if (!InputSwitchPanel->IsWindowVisible()) {
            if (!KeypadMode)
                InputSwitchPanel->ShowWindow(SW_SHOW);
        } else {
            CloseToolWindow(InputSwitchPanel, InputSwitchPlace);
        }
        return;
    }
    InputSwitchPanel->m_pHost = PanelHost.get();
    if (!InputSwitchPanel->Create(this))
        return;
    InputSwitchPanel->UpdateFromView();
    PlaceWindow(InputSwitchPanel, InputSwitchPlace, 2, 200);
    if (KeypadMode)
        return;
    InputSwitchPanel->ShowWindow(SW_SHOW);
    // Shown for the first time: where it covers the least of the diagram.
    if (!InputSwitchPlace.placed)
        ArrangeSimPanels(InputSwitchPanel);
    InputSwitchPlace.placed = 1;
}

void CVorloPCView::OnUpdateInputSwitchPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable((Online() || m_bSimulating) && !KeypadMode);
    pCmdUI->SetCheck(WindowShown(InputSwitchPanel) ? 1 : 0);
}

// ---- temperature panel (34002): its window lives from the first update on

void CVorloPCView::CreateTempSimPanel()
{
    if (!TempSimPanel)
        TempSimPanel = new CTempSimPanel;
    if (TempSimPanel->GetSafeHwnd())
        return;
    TempSimPanel->m_pHost = PanelHost.get();
    if (!TempSimPanel->Create(this))
        return;
    TempSimPanel->ShowWindow(SW_HIDE);
    CRect view;
    GetWindowRect(&view);
    TempSimPanel->SetWindowPos(nullptr, view.left + 10, view.top + view.Height() / 2 + 50, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CVorloPCView::OnTempSimPanel()
{
    if (!ModelSimPanels().extensionInputs)
        return; // a model without AT01..AT04
    CreateTempSimPanel();
    if (!TempSimPanel || !TempSimPanel->GetSafeHwnd())
        return;
    const BOOL show = !TempSimPanel->IsWindowVisible();
    TempSimPanel->ShowWindow(show ? SW_SHOW : SW_HIDE);
    TempPanelShown = show ? 1 : 0;
}

void CVorloPCView::OnUpdateTempSimPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bSimulating && ModelSimPanels().extensionInputs);
    pCmdUI->SetCheck(m_bSimulating && WindowShown(TempSimPanel) ? 1 : 0);
}

// ---- analog input panel (2022)

void CVorloPCView::RefreshAnalogInputPanel()
{
    if (!AnalogInputPanel)
        return;
    for (int c = 0; c < 4; ++c) {
        AnalogInputPanel->m_afValue[c] = m_afAnalogInput[c + 1];
        AnalogInputPanel->m_anState[c] = Sim().OperandImage.I[9 + c];
    }
    if (!AnalogInputPanel->GetSafeHwnd())
        return;
    for (int c = 0; c < 4; ++c) {
        AnalogInputPanel->UpdateChannelState(c, VoltsToHundredths(AnalogInputPanel->m_afValue[c]));
        AnalogInputPanel->SetChannelValue(c, AnalogInputPanel->m_afValue[c]);
    }
}

void CVorloPCView::OnAnalogInputPanel()
{
    if (!AnalogInputPanel || (PanelModelCodeOfDoc() & 0x08))
        return; // a model without analog inputs
    if (WindowShown(AnalogInputPanel)) {
        AnalogInputPanel->GetWindowRect(&AnalogInputPlace.rect);
        AnalogInputPanel->ShowWindow(SW_HIDE);
        AnalogPanelShown = 0;
        return;
    }
    BOOL created = FALSE;
    if (!AnalogInputPanel->GetSafeHwnd()) {
        ++AnalogInputPanelCreations;
        AnalogInputPanel->m_pHost = PanelHost.get();
        for (int c = 0; c < 4; ++c)
            AnalogInputPanel->m_afValue[c] = m_afAnalogInput[c + 1];
        if (!AnalogInputPanel->Create(nullptr))
            return;
        created = TRUE;
    }
    RefreshAnalogInputPanel();
    if (created) {
        CRect view, own;
        GetWindowRect(&view);
        AnalogInputPanel->GetWindowRect(&own);
        const bool first = !AnalogInputPlace.placed;
        PlaceWindow(AnalogInputPanel, AnalogInputPlace, view.right - own.Width(),
                    view.top + (view.Height() - own.Height()) / 2);
        AnalogInputPlace.placed = 1;
        if (first) {
            AnalogInputPanel->ShowWindow(SW_SHOW);
            ArrangeSimPanels(AnalogInputPanel);
        }
    } else if (AnalogInputPlace.placed && !AnalogInputPlace.rect.IsRectEmpty()) {
        PlaceWindow(AnalogInputPanel, AnalogInputPlace, 0, 0);
    }
    AnalogInputPanel->ShowWindow(SW_SHOW);
    AnalogPanelShown = 1;
}

void CVorloPCView::OnUpdateAnalogInputPanel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bSimulating && !KeypadMode && !(PanelModelCodeOfDoc() & 0x08));
    pCmdUI->SetCheck(WindowShown(AnalogInputPanel) ? 1 : 0);
}

// ---- the value slider of a high-speed input block

void CVorloPCView::OpenValueSlider(int blockIndex, CPoint at)
{
    CloseValueSlider();
    CItemBase* b = m_BlockList.GetAt(blockIndex);
    auto* hs = dynamic_cast<CHSInput*>(b);
    if (!ValueSliderDialog || !hs)
        return;
    ValueSliderDialog->m_pView = this;
    ValueSliderDialog->m_nBlockType = BT_HSINPUT;
    ValueSliderDialog->m_nBlockIndex = blockIndex;
    ValueSliderDialog->m_fValue = float(hs->m_nValue);
    if (!ValueSliderDialog->Create(nullptr))
        return;
    ValueSliderDialog->SetupRange();
    CPoint screen = at;
    ClientToScreen(&screen);
    ValueSliderDialog->SetWindowPos(nullptr, screen.x + 10, screen.y + 10, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ValueSliderDialog->ShowWindow(SW_SHOW);
}

void CVorloPCView::CloseValueSlider()
{
    CloseToolWindow(ValueSliderDialog, ValueSliderPlace);
}

// ---- with the simulation and Key Pad mode

void CVorloPCView::ReopenSimPanels()
{
    if (InputSwitchPanelShown && !WindowShown(InputSwitchPanel))
        OnInputSwitchPanel();
    if (KeypadMode) {
        CloseToolWindow(InputSwitchPanel, InputSwitchPlace);
        if (!(HSInputPanel && HSInputPanel->GetSafeHwnd()))
            OnHSInputPanel();
    } else if (!(PanelModelCodeOfDoc() & 0x08) && AnalogPanelShown && !WindowShown(AnalogInputPanel)) {
        OnAnalogInputPanel();
    }
    if (AnalogSimPanelShown && !WindowShown(AnalogSimPanel))
        OnAnalogSimPanel();
    if (TempPanelShown && !WindowShown(TempSimPanel))
        OnTempSimPanel();
    if (SimPanelsArrangedFor != PanelModelCodeOfDoc())
        ArrangeSimPanels();
}

void CVorloPCView::CloseSimPanels()
{
    // Windows closed with the simulation are not shown again when their diagram comes back.
    std::fill(std::begin(PanelsHiddenByFocus), std::end(PanelsHiddenByFocus), 0);
    // What was open now opens again at the next start.
    InputSwitchPanelShown = WindowShown(InputSwitchPanel);
    AnalogPanelShown = WindowShown(AnalogInputPanel);
    // (A model without the extension inputs leaves their choice as it was.)
    if (ModelSimPanels().extensionInputs) {
        AnalogSimPanelShown = WindowShown(AnalogSimPanel);
        TempPanelShown = WindowShown(TempSimPanel);
    }
    CloseToolWindow(InputSwitchPanel, InputSwitchPlace);
    CloseToolWindow(DataLinkPanel, DataLinkPlace);
    CloseToolWindow(AnalogSimPanel, AnalogSimPlace);
    CloseValueSlider();
    if (AnalogInputPanel && AnalogInputPanel->GetSafeHwnd()) {
        AnalogInputPanel->GetWindowRect(&AnalogInputPlace.rect);
        AnalogInputPanel->ShowWindow(SW_HIDE);
    }
    if (TempSimPanel && TempSimPanel->GetSafeHwnd()) {
        TempSimPanel->ShowWindow(SW_HIDE);
        for (int c = 0; c < 4; ++c) {
            TempSimPanel->m_afValue[c] = 0;
            TempSimPanel->ShowChannel(c, 0.0f);
        }
    }
}

void CVorloPCView::CloseMonitorToolWindows()
{
    CloseValueSlider();
    CloseToolWindow(DataLinkPanel, DataLinkPlace);
    CloseToolWindow(InputSwitchPanel, InputSwitchPlace);
}

void CVorloPCView::SimPanelsForKeypad(BOOL keypad)
{
    if (keypad) {
        if (InputSwitchPanel && InputSwitchPanel->GetSafeHwnd())
            InputSwitchPanel->ShowWindow(SW_HIDE);
        CloseValueSlider();
        if (AnalogInputPanel && AnalogInputPanel->GetSafeHwnd())
            AnalogInputPanel->ShowWindow(SW_HIDE);
        return;
    }
    if (m_bSimulating && AnalogPanelShown && !(PanelModelCodeOfDoc() & 0x08)) {
        if (AnalogInputPanel && AnalogInputPanel->GetSafeHwnd()) {
            RefreshAnalogInputPanel();
            AnalogInputPanel->ShowWindow(SW_SHOW);
        }
    }
    if (InputSwitchPanel && InputSwitchPanel->GetSafeHwnd()) {
        InputSwitchPanel->UpdateFromView();
        InputSwitchPanel->ShowWindow(SW_SHOW);
    }
}

namespace {

// Where each tool window stands in the view's hidden-by-us flags.
enum FollowingToolWindow {
    kFollowInputSwitch,
    kFollowAnalogInput,
    kFollowAnalogSim,
    kFollowTemp,
    kFollowHSInput,
    kFollowDataLink,
    kFollowValueSlider,
};

} // namespace

void CVorloPCView::SimPanelsForFrameCommand(UINT sysCommand)
{
    CWnd* windows[kFollowingToolWindows] = {InputSwitchPanel, AnalogInputPanel, AnalogSimPanel, TempSimPanel,
                                            HSInputPanel,     DataLinkPanel,    ValueSliderDialog};
    if (KeypadMode) {
        // Key Pad mode shows none of these three, whatever the window does.
        for (int i : {kFollowValueSlider, kFollowDataLink, kFollowInputSwitch})
            if (windows[i] && windows[i]->GetSafeHwnd())
                windows[i]->ShowWindow(SW_HIDE);
        return;
    }
    if ((sysCommand & 0xFFF0) == SC_MINIMIZE) {
        for (int i : {kFollowValueSlider, kFollowDataLink, kFollowInputSwitch, kFollowHSInput, kFollowAnalogSim,
                      kFollowTemp})
            if (WindowShown(windows[i])) {
                windows[i]->ShowWindow(SW_HIDE);
                PanelsHiddenByFocus[i] = 1;
            }
        return;
    }
    // Only what the minimise hid comes back: a window the user closed stays closed.
    for (int i : {kFollowValueSlider, kFollowDataLink, kFollowInputSwitch, kFollowHSInput, kFollowAnalogSim,
                  kFollowTemp})
        if (PanelsHiddenByFocus[i] && windows[i] && windows[i]->GetSafeHwnd()) {
            windows[i]->ShowWindow(SW_SHOW);
            PanelsHiddenByFocus[i] = 0;
        }
}

void CVorloPCView::SimPanelsForActivation(BOOL active)
{
    CWnd* windows[kFollowingToolWindows] = {InputSwitchPanel, AnalogInputPanel, AnalogSimPanel, TempSimPanel,
                                            HSInputPanel,     DataLinkPanel,    ValueSliderDialog};
    // The value slider belongs to the minimise alone: it closes with its block's edit.
    for (int i = 0; i < kFollowValueSlider; ++i) {
        if (!active && WindowShown(windows[i])) {
            windows[i]->ShowWindow(SW_HIDE);
            PanelsHiddenByFocus[i] = 1;
        } else if (active && PanelsHiddenByFocus[i] && windows[i] && windows[i]->GetSafeHwnd() &&
                   !windows[i]->IsWindowVisible()) {
            windows[i]->ShowWindow(SW_SHOWNORMAL);
            PanelsHiddenByFocus[i] = 0;
        }
    }
}

void CVorloPCView::DestroySimPanels()
{
    CWnd* windows[] = {DataLinkPanel, InputSwitchPanel, AnalogSimPanel, TempSimPanel, AnalogInputPanel,
                       ValueSliderDialog};
    for (CWnd* w : windows)
        if (w && w->GetSafeHwnd())
            w->DestroyWindow();
    delete DataLinkPanel;
    delete InputSwitchPanel;
    delete AnalogSimPanel;
    delete TempSimPanel;
    delete AnalogInputPanel;
    delete ValueSliderDialog;
    DataLinkPanel = nullptr;
    InputSwitchPanel = nullptr;
    AnalogSimPanel = nullptr;
    TempSimPanel = nullptr;
    AnalogInputPanel = nullptr;
    ValueSliderDialog = nullptr;
}
