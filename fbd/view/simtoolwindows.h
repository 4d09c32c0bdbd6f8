// The simulation's tool windows of one diagram view: the input switches,
// the analog inputs, the analog and temperature extension inputs, the data
// link, the high-speed input settings and the value slider of a high-speed
// input block. The part owns the window objects (their windows exist while
// shown), remembers where each was, which were open at the last stop of the
// simulation and which its diagram hid while it was minimised or gave way to
// another, and keeps the values the temperature and analog panels entered.
// It shows, hides and places the windows for the view's commands and modes
// (simpanels.cpp); the view answers it with its window, its model and its
// simulated values.
#pragma once
#include <array>
#include <optional>
#include <vector>
#include "platform/gui/wnd.h"

#include <memory>

class CVorloPCView;
class CCmdUI;
class CHSInputSetupDlg;
class CDataLinkPanel;
class CInputSwitchPanel;
class CAnalogSimPanel;
class CTempSimPanel;
class CAnalogInputPanel;
class CValueSliderDlg;
class CSimPanelHost;
class CDiagramPanelHost;

// The first of the setting words the file keeps of the temperatures AT01
// to AT04.
inline constexpr int kFirstTemperatureWord = 1;

class CSimToolWindows {
public:
    explicit CSimToolWindows(CVorloPCView& view);
    ~CSimToolWindows();
    CSimToolWindows(const CSimToolWindows&) = delete;
    CSimToolWindows& operator=(const CSimToolWindows&) = delete;

    // The window objects, made with the view (their windows on demand), and
    // their end with it.
    void CreateObjects();
    void DestroyAll();

    // The windows (null before CreateObjects and after DestroyAll).
    CDataLinkPanel* DataLink() const { return m_dataLink; }
    CInputSwitchPanel* InputSwitch() const { return m_inputSwitch; }
    CAnalogSimPanel* AnalogSim() const { return m_analogSim; }
    CTempSimPanel* Temperature() const { return m_temperature; }
    CAnalogInputPanel* AnalogInput() const { return m_analogInput; }
    CValueSliderDlg* ValueSlider() const { return m_valueSlider; }
    CHSInputSetupDlg* HSInput() const { return m_hsInput; }
    // What the shared input panels read and write.
    CSimPanelHost* Host() const;

    // The show/hide commands and their check marks.
    void ToggleDataLink();
    void UpdateDataLink(CCmdUI* pCmdUI) const;
    void ToggleAnalogSim();
    void UpdateAnalogSim(CCmdUI* pCmdUI) const;
    void ToggleInputSwitch();
    void UpdateInputSwitch(CCmdUI* pCmdUI) const;
    void CreateTemperature();
    void ToggleTemperature();
    void UpdateTemperature(CCmdUI* pCmdUI) const;
    void ToggleAnalogInput();
    void UpdateAnalogInput(CCmdUI* pCmdUI) const;
    void ToggleHSInput();
    void UpdateHSInput(CCmdUI* pCmdUI) const;

    // The analog input panel follows the analog values the view holds.
    void RefreshAnalogInput();
    // Whether the analog input panel has its window; with it, the panel
    // takes a channel's new state (on or off) as a press on its button.
    bool AnalogInputOpen() const;
    void AnalogInputFollow(int channel, int on);
    // The input switch panel: shown, hidden (its window kept), its buttons
    // from the simulated or monitored images while its window exists.
    bool InputSwitchOpen() const;
    bool InputSwitchShown() const;
    void HideInputSwitch();
    void RefreshInputSwitch();
    // The data-link panel's buttons, while its window exists.
    void RefreshDataLink();
    // The high-speed input window, while it exists, shows these values
    // (false: it has no window); and is hidden.
    bool ShowHSInputValues(int value1, int value2);
    void HideHSInput();
    // The value slider of the high-speed input block at that index, next to
    // `at` (client point), and its closing.
    void OpenValueSlider(int blockIndex, CPoint at);
    void CloseValueSlider();

    // With the simulation: what was open at the last stop opens again; at
    // the stop the windows close and remember what was open and where.
    void Reopen();
    void Close();
    // The simulation stops: the high-speed input window closes and
    // remembers whether it was shown and where.
    void CloseHSInputForStop();
    // Leaving monitoring: the value slider, data-link and input switch
    // windows close; their places are kept.
    void CloseMonitorWindows();
    // Key Pad mode: the input switches and the value slider give way.
    void ForKeypad(BOOL keypad);
    // The diagram's window is minimised or restored (system command), or
    // its diagram gives way to another or becomes the active one again.
    void ForFrameCommand(UINT sysCommand);
    void ForActivation(BOOL active);
    // The panels side by side where they cover the least of the diagram;
    // with `only`, that one panel (shown for the first time) alone.
    void Arrange(CWnd* only = nullptr);
    // A new model: every window forgets where it was shown.
    void ForgetPlaces();

    // The values the temperature panel and the analog form choice keep.
    float TemperatureValue(int channel) const { return m_temperatureValues[channel]; }
    void SetTemperatureValue(int channel, float degrees) { m_temperatureValues[channel] = degrees; }
    // The temperatures are the simulation's: the setting words the file keeps
    // of them are noted before the first temperature of a run is stored, and
    // the stop puts them back.
    void KeepTemperatureWords();
    // The inputs the user sets while simulating (the analog inputs' voltages,
    // the 1 kHz inputs' values) are the diagram's own: noted at the start of
    // a run, they tell whether the diagram's file changed with them.
    void NoteUserInputs();
    bool UserInputsChanged() const;
    int& AnalogCurrentForm() { return m_analogScaledMode; }
    int AnalogScaledMode() const { return m_analogScaledMode; }

    // The tool windows a diagram hides when it is minimised or gives way:
    // input switch, analog input, analog simulation, temperature,
    // high-speed input, data link and the value slider.
    static constexpr int kFollowingToolWindows = 7;

private:
    struct Place {
        int placed = 0;
        CRect rect;
    };
    static void PlaceWindow(CWnd* w, const Place& place, int x, int y);
    static void CloseWindow(CWnd* w, Place& place);

    CVorloPCView& m_view;
    CDataLinkPanel* m_dataLink = nullptr;
    CInputSwitchPanel* m_inputSwitch = nullptr;
    CAnalogSimPanel* m_analogSim = nullptr;
    CTempSimPanel* m_temperature = nullptr;
    CAnalogInputPanel* m_analogInput = nullptr;
    CValueSliderDlg* m_valueSlider = nullptr;
    // The high-speed input settings window (its window exists while shown)
    // and the place it had when it was last closed.
    CHSInputSetupDlg* m_hsInput = nullptr;
    CRect m_hsInputRect;
    std::unique_ptr<CDiagramPanelHost> m_host;
    Place m_dataLinkPlace, m_inputSwitchPlace, m_analogSimPlace, m_analogInputPlace, m_valueSliderPlace;
    int m_analogInputCreations = 0;
    // The model code the panels were last laid out side by side for (-1
    // none): after that each comes back where it was, until another model's
    // start lays them out again.
    int m_arrangedFor = -1;
    int m_analogScaledMode = 0;
    float m_temperatureValues[4] = {};
    // The diagram's own temperature setting words while a run changed them.
    std::optional<std::array<int, 4>> m_ownTemperatureWords;
    // The user's inputs at the start of the run (NoteUserInputs).
    std::vector<int> UserInputs() const;
    std::vector<int> m_userInputsAtStart;
    // Open at the last stop of the simulation: open again at the next start.
    int m_analogInputShown = 1;
    int m_analogSimShown = 1;
    int m_hsInputShown = 1;
    int m_inputSwitchShown = 1;
    int m_temperatureShown = 1;
    // Hidden because the diagram was minimised or gave way to another.
    int m_hiddenByFocus[kFollowingToolWindows] = {};
};
