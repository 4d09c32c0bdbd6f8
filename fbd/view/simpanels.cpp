// The simulation's tool windows of a diagram view (simtoolwindows.h): the
// show and hide commands with their check marks, where each window is placed
// and remembered, and opening and closing them with the simulation.
#include "fbd/view/simtoolwindows.h"
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/dialogs/hssetupdlg.h"
#include "fbd/view/simpanels.h"
#include "fbd/view/simpanelhost.h"
#include "shell/simpanels/simpanelplace.h"
#include "fbd/model/diagramdocument.h"
#include "shell/modelcode.h"

#include <algorithm>

namespace {

BOOL WindowShown(CWnd* w)
{
    // A missing object, an object without a window and a hidden window all count as not shown.
    return w && w->GetSafeHwnd() && w->IsWindowVisible();
}

bool DataLinkModel(int code)
{
    // These are 0x30 with the bits 0x04 and 0x40 each set or clear; any further bit, such as 0x08,
    // rules the panel out.
    return code == 0x30 || code == 0x34 || code == 0x70 || code == 0x74;
}

// The analog inputs whose voltages the simulation's panels and the Key Pad
// set: Ai01 to Ai04 and the extension's Ai05 to Ai08.
constexpr int kUserAnalogChannels = 8;

} // namespace

CSimToolWindows::CSimToolWindows(CVorloPCView& view) : m_view(view) {}

CSimToolWindows::~CSimToolWindows() { DestroyAll(); }

void CSimToolWindows::CreateObjects()
{
    // Only the objects are made here; their windows are created when a command first opens them.
    // The temperature panel is left out, because CreateTemperature makes its object on demand.
    m_hsInput = new CHSInputSetupDlg();
    m_dataLink = new CDataLinkPanel;
    m_host = std::make_unique<CDiagramPanelHost>(m_view);
    m_inputSwitch = new CInputSwitchPanel;
    m_analogSim = new CAnalogSimPanel;
    m_analogInput = new CAnalogInputPanel;
    m_valueSlider = new CValueSliderDlg;
}

CSimPanelHost* CSimToolWindows::Host() const { return m_host.get(); }

// The rectangles stay, but PlaceWindow ignores them while placed is 0. The input switch and analog
// input panels are therefore arranged afresh the next time their windows are created and shown.
void CSimToolWindows::ForgetPlaces()
{
    for (Place* place :
         {&m_dataLinkPlace, &m_inputSwitchPlace, &m_analogSimPlace, &m_analogInputPlace, &m_valueSliderPlace})
        place->placed = 0;
    // ToggleAnalogSim compares this count with 1 to choose its starting position, so it has to
    // start over together with the places.
    m_analogInputCreations = 0;
}

// Moves a window to its remembered place, or to (x, y). Either way it keeps
// its own size: a tool window is as large as its template makes it for the
// document's model, and the remembered rectangle, taken with the desktop's
// frame, would make a new window larger by that frame on every start.
void CSimToolWindows::PlaceWindow(CWnd* w, const Place& place, int x, int y)
{
    // The flag is set when a window is first placed, but the rectangle is filled only when it is
    // closed or hidden. Both are tested so that an empty rectangle doesn't send the window to the
    // screen's corner.
    if (place.placed && !place.rect.IsRectEmpty())
        w->SetWindowPos(nullptr, place.rect.left, place.rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        w->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Remembers the window's place and destroys its window (the object stays).
void CSimToolWindows::CloseWindow(CWnd* w, Place& place)
{
    if (!w || !w->GetSafeHwnd())
        return;
    // The rectangle has to be read first, because after DestroyWindow there is no window left to
    // ask.
    w->GetWindowRect(&place.rect);
    w->DestroyWindow();
}

int CVorloPCView::PanelModelCodeOfDoc() const
{
    CDiagramDocument* doc = GetDocument();
    // Without a document the simulation's model code decides which panels are offered.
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

// With a window given, only that one is placed. With null the whole set is placed, and the model
// code is noted so that Reopen knows for which model this was done.
void CSimToolWindows::Arrange(CWnd* only)
{
    // What the panels should leave in sight: the blocks as last drawn.
    CRect blocks(0, 0, 0, 0);
    for (const CItemBase* b : m_view.Diagram().m_BlockList.m_List) {
        if (!b)
            continue;
        const CRect& e = b->m_DrawnExtent;
        // The extent is relative to the block's drawn position and unscaled, so only the extent is
        // multiplied by the zoom: drawn at 100 with left 20 and zoom 2, the edge is at 140.
        // ClientToScreen then makes it comparable with window rectangles.
        CRect r(b->m_nDrawnX + int(float(e.left) * m_view.GetZoom()), b->m_nDrawnY + int(float(e.top) * m_view.GetZoom()),
                b->m_nDrawnX + int(float(e.right) * m_view.GetZoom()), b->m_nDrawnY + int(float(e.bottom) * m_view.GetZoom()));
        m_view.ClientToScreen(&r);
        // The first block replaces the empty start rectangle. Uniting with it instead would
        // stretch the area to the screen's origin.
        blocks = blocks.IsRectEmpty() ? r : CRect(std::min(blocks.left, r.left), std::min(blocks.top, r.top),
                                                  std::max(blocks.right, r.right), std::max(blocks.bottom, r.bottom));
    }
    if (only) {
        PlaceBesideEditor({only}, &m_view, &blocks);
        return;
    }
    PlaceBesideEditor({m_inputSwitch, m_analogInput, m_analogSim, m_temperature, m_dataLink, m_hsInput},
                      &m_view, &blocks);
    // Reopen compares this with the current code and leaves the windows where they are while the
    // model stays the same.
    m_arrangedFor = m_view.PanelModelCodeOfDoc();
}

// ---- data-link panel (32970)

void CSimToolWindows::ToggleDataLink()
{
    if (!m_dataLink)
        return;
    // An existing window is either hidden, and is then refreshed and shown, or visible, and is
    // then destroyed with its place remembered. Without a window the code below creates one.
    if (m_dataLink->GetSafeHwnd()) {
        if (!m_dataLink->IsWindowVisible()) {
            m_dataLink->RefreshButtons();
            m_dataLink->ShowWindow(SW_SHOW);
        } else
            CloseWindow(m_dataLink, m_dataLinkPlace);
        return;
    }
    // The host is set before Create, so that the panel can already reach the view while its window
    // is being made.
    m_dataLink->m_pHost = Host();
    if (!m_dataLink->Create(nullptr))
        return;
    m_dataLink->RefreshButtons();
    CRect client, own;
    m_view.GetClientRect(&client);
    m_dataLink->GetWindowRect(&own);
    // The x given here applies until a place is remembered: a client width of 800 and a panel of
    // 200 give 600.
    PlaceWindow(m_dataLink, m_dataLinkPlace, client.Width() - own.Width(), 200);
    m_dataLinkPlace.placed = 1;
    m_dataLink->ShowWindow(SW_SHOW);
}

void CSimToolWindows::UpdateDataLink(CCmdUI* pCmdUI) const
{
    // This panel also serves monitoring, unlike the analog and temperature panels, which need the
    // simulation.
    pCmdUI->Enable(DataLinkModel(m_view.PanelModelCodeOfDoc()) && (m_view.Simulating() || m_view.Online()));
    pCmdUI->SetCheck(WindowShown(m_dataLink) ? 1 : 0);
}

// ---- analog simulation panel (33046)

void CSimToolWindows::ToggleAnalogSim()
{
    if (!m_analogSim || !m_view.ModelSimPanels().extensionInputs)
        return; // a model without A05..A08
    if (m_analogSim->GetSafeHwnd()) {
        if (!m_analogSim->IsWindowVisible()) {
            m_analogSim->ShowWindow(SW_SHOW);
            // The flag records the user's choice. Reopen reads it to decide whether the panel
            // comes back with the next simulation.
            m_analogSimShown = 1;
        } else {
            CloseWindow(m_analogSim, m_analogSimPlace);
            m_analogSimShown = 0;
        }
        return;
    }
    m_analogSim->m_pHost = Host();
    if (!m_analogSim->Create(&m_view))
        return;
    CRect view, own;
    m_view.GetWindowRect(&view);
    m_analogSim->GetWindowRect(&own);
    // Leaves room for a second panel of the same width plus 20: view 1000 and panel 200 give x =
    // 580. PlaceWindow ignores x and y once a place is remembered.
    int x = view.Width() - 2 * own.Width() - 20, y = view.Height() - own.Height();
    // If the analog input panel has been created just once and still has its window, this panel is
    // placed by that one's size: view 1000, analog input 250 and own width 200 give x = 550, with
    // y at half the other's height.
    if (m_analogInputCreations == 1 && m_analogInput && m_analogInput->GetSafeHwnd()) {
        CRect ai;
        m_analogInput->GetWindowRect(&ai);
        x = view.Width() - ai.Width() - own.Width();
        y = ai.Height() / 2;
    }
    PlaceWindow(m_analogSim, m_analogSimPlace, x, y);
    m_analogSimPlace.placed = 1;
    m_analogSim->ShowWindow(SW_SHOW);
    m_analogSimShown = 1;
}

void CSimToolWindows::UpdateAnalogSim(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(m_view.Simulating() && m_view.ModelSimPanels().extensionInputs);
    pCmdUI->SetCheck(WindowShown(m_analogSim) ? 1 : 0);
}

// ---- input switch panel (32821)

void CSimToolWindows::ToggleInputSwitch()
{
    if (!m_inputSwitch)
        return;
    if (m_inputSwitch->GetSafeHwnd()) {
        if (!m_inputSwitch->IsWindowVisible()) {
            // Key Pad mode keeps this panel out of sight, so the command leaves a hidden window
            // hidden.
            if (!m_view.GetKeypadMode())
                m_inputSwitch->ShowWindow(SW_SHOW);
        } else {
            CloseWindow(m_inputSwitch, m_inputSwitchPlace);
        }
        return;
    }
    m_inputSwitch->m_pHost = Host();
    if (!m_inputSwitch->Create(&m_view))
        return;
    m_inputSwitch->UpdateFromView();
    PlaceWindow(m_inputSwitch, m_inputSwitchPlace, 2, 200);
    // In Key Pad mode the window now exists but stays hidden, and its place isn't marked as used.
    // RefreshInputSwitch still reaches it, and ForKeypad shows it when the mode ends.
    if (m_view.GetKeypadMode())
        return;
    m_inputSwitch->ShowWindow(SW_SHOW);
    // Shown for the first time: where it covers the least of the diagram.
    if (!m_inputSwitchPlace.placed)
        Arrange(m_inputSwitch);
    // Set after the test above, which relies on the flag still being 0 at the first showing.
    m_inputSwitchPlace.placed = 1;
}

void CSimToolWindows::UpdateInputSwitch(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable((m_view.Online() || m_view.Simulating()) && !m_view.GetKeypadMode());
    pCmdUI->SetCheck(WindowShown(m_inputSwitch) ? 1 : 0);
}

// Open means that the window exists, even if hidden; InputSwitchShown asks whether it can be seen.
// Refreshing goes by open, so a hidden panel is up to date when it reappears.
bool CSimToolWindows::InputSwitchOpen() const { return m_inputSwitch && m_inputSwitch->GetSafeHwnd(); }

bool CSimToolWindows::InputSwitchShown() const { return WindowShown(m_inputSwitch); }

void CSimToolWindows::HideInputSwitch()
{
    if (InputSwitchOpen())
        m_inputSwitch->ShowWindow(SW_HIDE);
}

void CSimToolWindows::RefreshInputSwitch()
{
    if (InputSwitchOpen())
        m_inputSwitch->UpdateFromView();
}

void CSimToolWindows::RefreshDataLink()
{
    // Nothing is lost when the panel has no window, because ToggleDataLink refreshes the buttons
    // before it shows them.
    if (m_dataLink && m_dataLink->GetSafeHwnd())
        m_dataLink->RefreshButtons();
}

// ---- temperature panel (34002): its window lives from the first update on

void CSimToolWindows::CreateTemperature()
{
    // The object is made on the first call and the window whenever it is missing, so repeated
    // calls change nothing once both exist.
    if (!m_temperature)
        m_temperature = new CTempSimPanel;
    if (m_temperature->GetSafeHwnd())
        return;
    m_temperature->m_pHost = Host();
    if (!m_temperature->Create(&m_view))
        return;
    // Creating the panel doesn't show it; that is left to ToggleTemperature, which also keeps the
    // user's choice.
    m_temperature->ShowWindow(SW_HIDE);
    CRect view;
    m_view.GetWindowRect(&view);
    // Fifty pixels below the middle of the view: top 100 and height 600 give y = 450.
    m_temperature->SetWindowPos(nullptr, view.left + 10, view.top + view.Height() / 2 + 50, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSimToolWindows::ToggleTemperature()
{
    if (!m_view.ModelSimPanels().extensionInputs)
        return; // a model without AT01..AT04
    CreateTemperature();
    if (!m_temperature || !m_temperature->GetSafeHwnd())
        return;
    // This window is only hidden and shown, not destroyed, so it keeps its position by itself and
    // needs no remembered place.
    const BOOL show = !m_temperature->IsWindowVisible();
    m_temperature->ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_temperatureShown = show ? 1 : 0;
}

void CSimToolWindows::UpdateTemperature(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(m_view.Simulating() && m_view.ModelSimPanels().extensionInputs);
    pCmdUI->SetCheck(m_view.Simulating() && WindowShown(m_temperature) ? 1 : 0);
}

// ---- analog input panel (2022)

void CSimToolWindows::RefreshAnalogInput()
{
    if (!m_analogInput)
        return;
    // The object's values are filled even without a window. Channel c takes its voltage from input
    // c + 1 and its on/off state from I[9 + c], so c = 2 reads Ai03 and I[11].
    for (int c = 0; c < 4; ++c) {
        m_analogInput->m_afValue[c] = m_view.Diagram().m_afAnalogInput[c + 1];
        m_analogInput->m_anState[c] = m_view.Sim().OperandImage.I[9 + c];
    }
    if (!m_analogInput->GetSafeHwnd())
        return;
    for (int c = 0; c < 4; ++c) {
        // The state is updated in hundredths of a volt, 2.50 V being 250, while the value shown
        // next is passed in volts.
        m_analogInput->UpdateChannelState(c, VoltsToHundredths(m_analogInput->m_afValue[c]));
        m_analogInput->SetChannelValue(c, m_analogInput->m_afValue[c]);
    }
}

bool CSimToolWindows::AnalogInputOpen() const { return m_analogInput && m_analogInput->GetSafeHwnd(); }

void CSimToolWindows::AnalogInputFollow(int channel, int on)
{
    // The panel takes the opposite state and presses its on or off button,
    // so that it shows the voltage and its hysteresis takes the new state.
    if (channel < 0 || channel > 3 || !AnalogInputOpen())
        return;
    m_analogInput->m_anState[channel] = on ? 0 : 1;
    // Each channel has two consecutive button ids, on before off: channel 2 gives the first id + 4
    // for on and + 5 for off.
    const UINT id = UINT(CAnalogInputPanel::FIRST_INDICATOR + 2 * channel + (on ? 0 : 1));
    // SendMessage returns after the panel has handled the click, so the new state is in effect
    // when this method ends.
    m_analogInput->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

void CSimToolWindows::ToggleAnalogInput()
{
    if (!m_analogInput || (m_view.PanelModelCodeOfDoc() & 0x08))
        return; // a model without analog inputs
    // Hiding keeps the window for the next opening. Its rectangle is noted because both later
    // paths, a new window and a hidden one, are placed from it.
    if (WindowShown(m_analogInput)) {
        m_analogInput->GetWindowRect(&m_analogInputPlace.rect);
        m_analogInput->ShowWindow(SW_HIDE);
        m_analogInputShown = 0;
        return;
    }
    BOOL created = FALSE;
    if (!m_analogInput->GetSafeHwnd()) {
        // Counted before Create, so a failed attempt counts as well. ToggleAnalogSim uses the
        // number for its starting position.
        ++m_analogInputCreations;
        m_analogInput->m_pHost = Host();
        for (int c = 0; c < 4; ++c)
            m_analogInput->m_afValue[c] = m_view.Diagram().m_afAnalogInput[c + 1];
        if (!m_analogInput->Create(nullptr))
            return;
        created = TRUE;
    }
    // Runs for new and hidden windows alike: the voltages may have changed while the panel was out
    // of sight.
    RefreshAnalogInput();
    if (created) {
        CRect view, own;
        m_view.GetWindowRect(&view);
        m_analogInput->GetWindowRect(&own);
        // Has to be read before placed is set below, otherwise the first showing would never be
        // arranged.
        const bool first = !m_analogInputPlace.placed;
        // At the view's right edge and centred vertically: top 100, view height 600 and panel
        // height 200 give y = 300.
        PlaceWindow(m_analogInput, m_analogInputPlace, view.right - own.Width(),
                    view.top + (view.Height() - own.Height()) / 2);
        m_analogInputPlace.placed = 1;
        if (first) {
            m_analogInput->ShowWindow(SW_SHOW);
            Arrange(m_analogInput);
        }
    } else if (m_analogInputPlace.placed && !m_analogInputPlace.rect.IsRectEmpty()) {
        // The two zeros aren't used, since the condition above has already made sure that a
        // remembered rectangle exists.
        PlaceWindow(m_analogInput, m_analogInputPlace, 0, 0);
    }
    m_analogInput->ShowWindow(SW_SHOW);
    m_analogInputShown = 1;
}

void CSimToolWindows::UpdateAnalogInput(CCmdUI* pCmdUI) const
{
    pCmdUI->Enable(m_view.Simulating() && !m_view.GetKeypadMode() && !(m_view.PanelModelCodeOfDoc() & 0x08));
    pCmdUI->SetCheck(WindowShown(m_analogInput) ? 1 : 0);
}

// ---- the value slider of a high-speed input block

void CSimToolWindows::OpenValueSlider(int blockIndex, CPoint at)
{
    // There is one slider object for the diagram's blocks, so it is released from the previous
    // block first. This happens even when the new block turns out not to be a high-speed input.
    CloseValueSlider();
    CItemBase* b = m_view.Diagram().m_BlockList.GetAt(blockIndex);
    auto* hs = dynamic_cast<CHSInput*>(b);
    if (!m_valueSlider || !hs)
        return;
    // View, block and starting value are set before Create, so that the dialog has them while its
    // window is made.
    m_valueSlider->m_pView = &m_view;
    m_valueSlider->m_nBlockType = BT_HSINPUT;
    m_valueSlider->m_nBlockIndex = blockIndex;
    m_valueSlider->m_fValue = float(hs->m_nValue);
    if (!m_valueSlider->Create(nullptr))
        return;
    m_valueSlider->SetupRange();
    // The point arrives in the view's client coordinates and the window is placed in screen
    // coordinates, 10 pixels right of and below it.
    CPoint screen = at;
    m_view.ClientToScreen(&screen);
    m_valueSlider->SetWindowPos(nullptr, screen.x + 10, screen.y + 10, 0, 0,
                                    SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_valueSlider->ShowWindow(SW_SHOW);
}

void CSimToolWindows::CloseValueSlider()
{
    CloseWindow(m_valueSlider, m_valueSliderPlace);
}

// ---- with the simulation and Key Pad mode

void CSimToolWindows::Reopen()
{
    // The Toggle methods close a window that is visible, so each call here is guarded by a test
    // that it isn't shown.
    if (m_inputSwitchShown && !WindowShown(m_inputSwitch))
        ToggleInputSwitch();
    if (m_view.GetKeypadMode()) {
        // Key Pad mode replaces the switch and analog input panels by the high-speed input window.
        // The switch window that may just have been created above is destroyed again, with its
        // place kept.
        CloseWindow(m_inputSwitch, m_inputSwitchPlace);
        if (!(m_hsInput && m_hsInput->GetSafeHwnd()))
            ToggleHSInput();
    } else if (!(m_view.PanelModelCodeOfDoc() & 0x08) && m_analogInputShown && !WindowShown(m_analogInput)) {
        ToggleAnalogInput();
    }
    // No model test is needed here or for the temperature panel, because both Toggle methods
    // return at once on a model without the extension inputs.
    if (m_analogSimShown && !WindowShown(m_analogSim))
        ToggleAnalogSim();
    if (m_temperatureShown && !WindowShown(m_temperature))
        ToggleTemperature();
    // A full arrangement happens only after a change of model; otherwise the windows stay where
    // the user put them.
    if (m_arrangedFor != m_view.PanelModelCodeOfDoc())
        Arrange();
}

void CSimToolWindows::Close()
{
    // Windows closed with the simulation are not shown again when their diagram comes back.
    std::fill(std::begin(m_hiddenByFocus), std::end(m_hiddenByFocus), 0);
    // What was open now opens again at the next start.
    m_inputSwitchShown = WindowShown(m_inputSwitch);
    // These flags must be taken before the closing below, after which WindowShown would answer
    // false for each window.
    m_analogInputShown = WindowShown(m_analogInput);
    // (A model without the extension inputs leaves their choice as it was.)
    if (m_view.ModelSimPanels().extensionInputs) {
        m_analogSimShown = WindowShown(m_analogSim);
        m_temperatureShown = WindowShown(m_temperature);
    }
    CloseWindow(m_inputSwitch, m_inputSwitchPlace);
    CloseWindow(m_dataLink, m_dataLinkPlace);
    CloseWindow(m_analogSim, m_analogSimPlace);
    CloseValueSlider();
    // The analog input window is hidden instead of destroyed, so its rectangle is noted here by
    // hand.
    if (m_analogInput && m_analogInput->GetSafeHwnd()) {
        m_analogInput->GetWindowRect(&m_analogInputPlace.rect);
        m_analogInput->ShowWindow(SW_HIDE);
    }
    if (m_temperature && m_temperature->GetSafeHwnd()) {
        m_temperature->ShowWindow(SW_HIDE);
        // The panel's window survives the simulation. Its values go back to 0, so the next run
        // doesn't open with the last run's temperatures.
        for (int c = 0; c < 4; ++c) {
            m_temperature->m_afValue[c] = 0;
            m_temperature->ShowChannel(c, 0.0f);
        }
    }
    // The copy exists only if a temperature was set during the run. It returns the diagram's own
    // setting words, and the reset lets the next run take a fresh copy.
    if (m_ownTemperatureWords) {
        std::copy(m_ownTemperatureWords->begin(), m_ownTemperatureWords->end(),
                  m_view.SettingWords() + kFirstTemperatureWord);
        m_ownTemperatureWords.reset();
    }
}

std::vector<int> CSimToolWindows::UserInputs() const
{
    // The voltages in hundredths (the channels' setting words follow them),
    // then the values the analog and 1 kHz input blocks keep, in list order.
    CDiagramModel& diagram = m_view.Diagram();
    auto lock = diagram.LockDiagram();
    // Declared after the lock and so destroyed before it: whatever its destructor does still
    // happens under the lock.
    COwnValuesInPlace own(diagram);
    std::vector<int> inputs;
    // Voltages are compared as whole hundredths, not as floats. The array is indexed from 1, Ai01
    // to Ai08.
    for (int c = 1; c <= kUserAnalogChannels; ++c)
        inputs.push_back(VoltsToHundredths(diagram.m_afAnalogInput[c]));
    // The list order fixes each block's position in the result, so adding or removing such a block
    // also counts as a change. A null entry fails both casts and is skipped.
    for (const CItemBase* b : diagram.m_BlockList.m_List) {
        if (const auto* ai = dynamic_cast<const CAinput*>(b))
            inputs.push_back(VoltsToHundredths(ai->m_fValue));
        else if (const auto* hs = dynamic_cast<const CHSInput*>(b))
            inputs.push_back(hs->m_nValue);
    }
    return inputs;
}

void CSimToolWindows::NoteUserInputs()
{
    // Has to run before the user can change an input, because UserInputsChanged compares against
    // this snapshot.
    m_userInputsAtStart = UserInputs();
}

bool CSimToolWindows::UserInputsChanged() const
{
    // The result always holds at least the eight voltages, so without a snapshot, which is then
    // empty, the answer is true.
    return UserInputs() != m_userInputsAtStart;
}

void CSimToolWindows::KeepTemperatureWords()
{
    // Only the first call of a run copies. A later one would save words that StoreTemperature has
    // already overwritten, and Close would then put the run's temperatures into the diagram.
    if (m_ownTemperatureWords)
        return;
    // The storage is created first because its size decides how many words are copied.
    m_ownTemperatureWords.emplace();
    const int* words = m_view.SettingWords() + kFirstTemperatureWord;
    std::copy(words, words + m_ownTemperatureWords->size(), m_ownTemperatureWords->begin());
}

void CSimToolWindows::CloseMonitorWindows()
{
    // These three can be open while monitoring. The flags for Reopen are left alone, so the user's
    // choice for the next simulation stays as it was.
    CloseValueSlider();
    CloseWindow(m_dataLink, m_dataLinkPlace);
    CloseWindow(m_inputSwitch, m_inputSwitchPlace);
}

void CSimToolWindows::ForKeypad(BOOL keypad)
{
    // The windows are hidden, not destroyed, and m_analogInputShown isn't touched, so leaving the
    // mode can tell what to bring back.
    if (keypad) {
        if (m_inputSwitch && m_inputSwitch->GetSafeHwnd())
            m_inputSwitch->ShowWindow(SW_HIDE);
        CloseValueSlider();
        if (m_analogInput && m_analogInput->GetSafeHwnd())
            m_analogInput->ShowWindow(SW_HIDE);
        return;
    }
    if (m_view.Simulating() && m_analogInputShown && !(m_view.PanelModelCodeOfDoc() & 0x08)) {
        if (m_analogInput && m_analogInput->GetSafeHwnd()) {
            // The Key Pad may have changed the voltages meanwhile, so the panel is brought up to
            // date before it is seen.
            RefreshAnalogInput();
            m_analogInput->ShowWindow(SW_SHOW);
        }
    }
    // A panel that the user closed has no window any more and therefore stays closed here.
    if (m_inputSwitch && m_inputSwitch->GetSafeHwnd()) {
        m_inputSwitch->UpdateFromView();
        m_inputSwitch->ShowWindow(SW_SHOW);
    }
}

namespace {

// Where each tool window stands in the view's hidden-by-us flags.
enum FollowingToolWindow {
    // The order must match the windows arrays in ForFrameCommand and ForActivation, since one
    // index serves both the array and m_hiddenByFocus. The value slider stays last because
    // ForActivation stops before it.
    kFollowInputSwitch,
    kFollowAnalogInput,
    kFollowAnalogSim,
    kFollowTemp,
    kFollowHSInput,
    kFollowDataLink,
    kFollowValueSlider,
};

} // namespace

void CSimToolWindows::ForFrameCommand(UINT sysCommand)
{
    CWnd* windows[kFollowingToolWindows] = {m_inputSwitch, m_analogInput, m_analogSim, m_temperature,
                                            m_hsInput,     m_dataLink,    m_valueSlider};
    // The hidden flags aren't set here, so windows hidden for Key Pad mode aren't brought back by
    // a later restore.
    if (m_view.GetKeypadMode()) {
        // Key Pad mode shows none of these three, whatever the window does.
        for (int i : {kFollowValueSlider, kFollowDataLink, kFollowInputSwitch})
            if (windows[i] && windows[i]->GetSafeHwnd())
                windows[i]->ShowWindow(SW_HIDE);
        return;
    }
    // Windows uses the low four bits of a system command internally, so they are masked off first:
    // 0xF022 still counts as SC_MINIMIZE, 0xF020.
    if ((sysCommand & 0xFFF0) == SC_MINIMIZE) {
        for (int i : {kFollowValueSlider, kFollowDataLink, kFollowInputSwitch, kFollowHSInput, kFollowAnalogSim,
                      kFollowTemp})
            if (WindowShown(windows[i])) {
                windows[i]->ShowWindow(SW_HIDE);
                // Set only for a window that was visible, so one already hidden for another reason
                // doesn't reappear on restore.
                m_hiddenByFocus[i] = 1;
            }
        return;
    }
    // Only what the minimise hid comes back: a window the user closed stays closed.
    for (int i : {kFollowValueSlider, kFollowDataLink, kFollowInputSwitch, kFollowHSInput, kFollowAnalogSim,
                  kFollowTemp})
        if (m_hiddenByFocus[i] && windows[i] && windows[i]->GetSafeHwnd()) {
            windows[i]->ShowWindow(SW_SHOW);
            // Cleared once used, so that a window the user hides afterwards isn't shown again by
            // the next command.
            m_hiddenByFocus[i] = 0;
        }
}

void CSimToolWindows::ForActivation(BOOL active)
{
    CWnd* windows[kFollowingToolWindows] = {m_inputSwitch, m_analogInput, m_analogSim, m_temperature,
                                            m_hsInput,     m_dataLink,    m_valueSlider};
    // The value slider belongs to the minimise alone: it closes with its block's edit.
    for (int i = 0; i < kFollowValueSlider; ++i) {
        // The flags are shared with ForFrameCommand: a window hidden by the minimise can come back
        // through the activation, and the other way round.
        if (!active && WindowShown(windows[i])) {
            windows[i]->ShowWindow(SW_HIDE);
            m_hiddenByFocus[i] = 1;
        } else if (active && m_hiddenByFocus[i] && windows[i] && windows[i]->GetSafeHwnd() &&
                   !windows[i]->IsWindowVisible()) {
            windows[i]->ShowWindow(SW_SHOWNORMAL);
            m_hiddenByFocus[i] = 0;
        }
    }
}

void CSimToolWindows::DestroyAll()
{
    // Each window is destroyed before its object is deleted, while the object can still handle the
    // closing messages.
    if (m_hsInput && m_hsInput->GetSafeHwnd())
        m_hsInput->DestroyWindow();
    delete m_hsInput;
    m_hsInput = nullptr;
    CWnd* windows[] = {m_dataLink, m_inputSwitch, m_analogSim, m_temperature, m_analogInput,
                       m_valueSlider};
    for (CWnd* w : windows)
        if (w && w->GetSafeHwnd())
            w->DestroyWindow();
    // A pointer can be null here, for instance the temperature panel's if it was never opened;
    // delete accepts that.
    delete m_dataLink;
    delete m_inputSwitch;
    delete m_analogSim;
    delete m_temperature;
    delete m_analogInput;
    delete m_valueSlider;
    // Cleared because this method can run twice, once through DestroySimPanels and again in the
    // destructor; the second run then finds nothing to do.
    m_dataLink = nullptr;
    m_inputSwitch = nullptr;
    m_analogSim = nullptr;
    m_temperature = nullptr;
    m_analogInput = nullptr;
    m_valueSlider = nullptr;
}

// ---- the high-speed input settings window (33039)

void CSimToolWindows::ToggleHSInput()
{
    CDiagramDocument* doc = m_view.GetDocument();
    if (!m_hsInput || !doc || (doc->ModelCode & MODEL_NO_ANALOG))
        return;
    if (m_hsInput->GetSafeHwnd() && m_hsInput->IsWindowVisible()) {
        // The position is read before the window goes, and the next creation uses it. Unlike the
        // other tool windows, this one keeps a plain rectangle, which ForgetPlaces doesn't reset.
        m_hsInput->GetWindowRect(&m_hsInputRect);
        m_hsInput->DestroyWindow();
        m_hsInputShown = 0;
        return;
    }
    // A hidden window comes back as it was, where it was.
    if (m_hsInput->GetSafeHwnd()) {
        m_hsInput->ShowWindow(SW_SHOW);
        m_hsInputShown = 1;
        return;
    }
    // The diagram, its window and both starting values are set before Create, so the dialog can
    // use them while it is set up. The values are stored from index 1.
    m_hsInput->m_pDiagram = &m_view.Diagram();
    m_hsInput->m_pDiagramWnd = &m_view;
    m_hsInput->m_nValue1 = m_view.Diagram().m_anHSValue[1];
    m_hsInput->m_nValue2 = m_view.Diagram().m_anHSValue[2];
    if (!m_hsInput->Create())
        return;
    // Before the first closing the rectangle is empty, and the window stays where Create put it.
    if (!m_hsInputRect.IsRectEmpty())
        m_hsInput->SetWindowPos(nullptr, m_hsInputRect.left, m_hsInputRect.top, 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER);
    m_hsInput->ShowWindow(SW_SHOW);
    m_hsInputShown = 1;
}

void CSimToolWindows::UpdateHSInput(CCmdUI* pCmdUI) const
{
    CDiagramDocument* doc = m_view.GetDocument();
    pCmdUI->Enable(doc && !(doc->ModelCode & MODEL_NO_ANALOG) && m_view.Simulating());
    pCmdUI->SetCheck(WindowShown(m_hsInput) ? 1 : 0);
}

bool CSimToolWindows::ShowHSInputValues(int value1, int value2)
{
    // The result tells the caller whether a window took the values; without one nothing is stored,
    // and the next opening reads them from the diagram.
    if (!m_hsInput || !m_hsInput->GetSafeHwnd())
        return false;
    m_hsInput->m_nValue1 = value1;
    m_hsInput->m_nValue2 = value2;
    // FALSE moves the two members into the dialog's controls; TRUE would overwrite them with what
    // the controls show.
    m_hsInput->UpdateData(FALSE);
    return true;
}

void CSimToolWindows::HideHSInput()
{
    // m_hsInputShown is left as it is, so hiding the window this way doesn't count as the user
    // closing it.
    if (m_hsInput && m_hsInput->GetSafeHwnd())
        m_hsInput->ShowWindow(SW_HIDE);
}

void CSimToolWindows::CloseHSInputForStop()
{
    // Noted before the window is destroyed; a hidden window counts as not shown. Close doesn't
    // deal with this window, so the end of a simulation needs this call as well.
    m_hsInputShown = WindowShown(m_hsInput) ? 1 : 0;
    if (m_hsInput && m_hsInput->GetSafeHwnd()) {
        m_hsInput->GetWindowRect(&m_hsInputRect);
        m_hsInput->DestroyWindow();
    }
}

// ---- the view's commands and modes, handed to its tool windows

void CVorloPCView::OnDataLinkPanel() { m_toolWindows.ToggleDataLink(); }
void CVorloPCView::OnUpdateDataLinkPanel(CCmdUI* pCmdUI) { m_toolWindows.UpdateDataLink(pCmdUI); }
void CVorloPCView::OnAnalogSimPanel() { m_toolWindows.ToggleAnalogSim(); }
void CVorloPCView::OnUpdateAnalogSimPanel(CCmdUI* pCmdUI) { m_toolWindows.UpdateAnalogSim(pCmdUI); }
void CVorloPCView::OnInputSwitchPanel() { m_toolWindows.ToggleInputSwitch(); }
void CVorloPCView::OnUpdateInputSwitchPanel(CCmdUI* pCmdUI) { m_toolWindows.UpdateInputSwitch(pCmdUI); }
void CVorloPCView::OnTempSimPanel() { m_toolWindows.ToggleTemperature(); }
void CVorloPCView::OnUpdateTempSimPanel(CCmdUI* pCmdUI) { m_toolWindows.UpdateTemperature(pCmdUI); }
void CVorloPCView::OnAnalogInputPanel() { m_toolWindows.ToggleAnalogInput(); }
void CVorloPCView::OnUpdateAnalogInputPanel(CCmdUI* pCmdUI) { m_toolWindows.UpdateAnalogInput(pCmdUI); }
void CVorloPCView::OnHSInputPanel() { m_toolWindows.ToggleHSInput(); }
void CVorloPCView::OnUpdateHSInputPanel(CCmdUI* pCmdUI) { m_toolWindows.UpdateHSInput(pCmdUI); }
void CVorloPCView::CreateTempSimPanel() { m_toolWindows.CreateTemperature(); }
void CVorloPCView::DestroySimPanels() { m_toolWindows.DestroyAll(); }
void CVorloPCView::ReopenSimPanels() { m_toolWindows.Reopen(); }
void CVorloPCView::CloseSimPanels() { m_toolWindows.Close(); }
// LeaveMonitoring calls this after the monitor worker has stopped.
void CVorloPCView::CloseMonitorToolWindows() { m_toolWindows.CloseMonitorWindows(); }
void CVorloPCView::OpenValueSlider(int blockIndex, CPoint at) { m_toolWindows.OpenValueSlider(blockIndex, at); }
void CVorloPCView::CloseValueSlider() { m_toolWindows.CloseValueSlider(); }
void CVorloPCView::SimPanelsForKeypad(BOOL keypad) { m_toolWindows.ForKeypad(keypad); }
void CVorloPCView::SimPanelsForFrameCommand(UINT sysCommand) { m_toolWindows.ForFrameCommand(sysCommand); }
void CVorloPCView::SimPanelsForActivation(BOOL active) { m_toolWindows.ForActivation(active); }
void CVorloPCView::RefreshAnalogInputPanel() { m_toolWindows.RefreshAnalogInput(); }
void CVorloPCView::ArrangeSimPanels(CWnd* only) { m_toolWindows.Arrange(only); }
