// The tool windows of the ladder view and where they stand: find, replace and
// the comparison list, the simulation's panels (input switches, analog
// inputs, temperatures, analog sliders, data link) and the high-speed input
// settings, and the operand table window; which of them open with the next
// run or with online mode again, and the values the high-speed input
// settings edit. Each window is owned for the program's life: created with
// the program, destroyed (window, then object) when it goes.
#pragma once
#include <memory>

class CFindDlg;
class CReplaceDlg;
class CCheckListDlg;
class CInputSwitchPanel;
class CAnalogInputPanel;
class CTempSimPanel;
class CAnalogSimPanel;
class CDataLinkPanel;
class CSimPanelHost;
class COperandTableDlg;
namespace lad { class CHSInputSetupDlg; }

class CLadderToolWindows {
public:
    // The run's tool windows, by their place in the choice of those that
    // open with the next run.
    enum RunPanel { RUN_SWITCHES, RUN_TEMPERATURES, RUN_ANALOG_INPUTS, RUN_ANALOG_SIM, RUN_HS_INPUTS, RUN_PANEL_COUNT };
    // The tool windows that open again with online mode.
    enum OnlinePanel { ONLINE_SWITCHES, ONLINE_ANALOG_SIM, ONLINE_DATA_LINK, ONLINE_PANEL_COUNT };

    CLadderToolWindows();
    ~CLadderToolWindows();
    CLadderToolWindows(const CLadderToolWindows&) = delete;
    CLadderToolWindows& operator=(const CLadderToolWindows&) = delete;

    // Makes the windows' objects (their windows come with their first
    // showing); the simulation's panels ask `host`.
    void Create(CSimPanelHost* host);
    // Destroys each window, then deletes its object, once (the operand table
    // window stays).
    void Destroy();

    CFindDlg* FindDialog() const { return m_Find.get(); }
    CReplaceDlg* ReplaceDialog() const { return m_Replace.get(); }
    CCheckListDlg* CheckListDialog() const { return m_CheckList.get(); }
    CInputSwitchPanel* InputSwitchPanel() const { return m_InputSwitches.get(); }
    CAnalogInputPanel* AnalogInputPanel() const { return m_AnalogInputs.get(); }
    CTempSimPanel* TempSimPanel() const { return m_Temperatures.get(); }
    CAnalogSimPanel* AnalogSimPanel() const { return m_AnalogSim.get(); }
    CDataLinkPanel* DataLinkPanel() const { return m_DataLink.get(); }
    lad::CHSInputSetupDlg* HSInputPanel() const { return m_HSInputs.get(); }

    // The operand table window, and a new one in its place (the old one's
    // window destroyed): one for the view's life, a new one with every new
    // program.
    COperandTableDlg* OperandTable() const { return m_OperandTable.get(); }
    COperandTableDlg& RenewOperandTable();
    // The kind the operand table window was last asked for.
    int OperandTableKind() const { return m_OperandTableKind; }
    void SetOperandTableKind(int kind) { m_OperandTableKind = kind; }

    // Whether a tool window opens with the next run (all do at first).
    int ShowOnRun(RunPanel p) const { return m_ShowOnRun[p]; }
    void SetShowOnRun(RunPanel p, int show) { m_ShowOnRun[p] = show; }
    // Whether a tool window was visible when online mode was last left, and
    // opens again, where it was, when it is entered.
    int ShowOnOnline(OnlinePanel p) const { return m_ShowOnOnline[p]; }
    void SetShowOnOnline(OnlinePanel p, int show) { m_ShowOnOnline[p] = show; }
    // The model code the run's tool windows were last laid out side by side
    // for (-1 none): after that each comes back where it was, until another
    // model's run lays them out again.
    int ArrangedFor() const { return m_ArrangedFor; }
    void SetArrangedFor(int modelCode) { m_ArrangedFor = modelCode; }

    // The analog input window's command: 1 while its next use opens it, and
    // how often it was opened since the windows were made.
    int AnalogInputOpen() const { return m_AnalogInputOpen; }
    void SetAnalogInputOpen(int open) { m_AnalogInputOpen = open; }
    int AnalogInputCreations() const { return m_AnalogInputCreations; }
    void CountAnalogInputCreation() { ++m_AnalogInputCreations; }

    // The values the high-speed input settings window edits: the pulses one
    // edge of I01 and of I02 adds in the simulation's high-speed counters
    // (1 and 1 for a new program).
    int HSInputValue(int i) const { return m_HSInputValues[i]; }
    void SetHSInputValues(int first, int second)
    {
        m_HSInputValues[0] = first;
        m_HSInputValues[1] = second;
    }

private:
    std::unique_ptr<CFindDlg> m_Find;
    std::unique_ptr<CReplaceDlg> m_Replace;
    std::unique_ptr<CCheckListDlg> m_CheckList;
    std::unique_ptr<CInputSwitchPanel> m_InputSwitches;
    std::unique_ptr<CAnalogInputPanel> m_AnalogInputs;
    std::unique_ptr<CTempSimPanel> m_Temperatures;
    std::unique_ptr<CAnalogSimPanel> m_AnalogSim;
    std::unique_ptr<CDataLinkPanel> m_DataLink;
    std::unique_ptr<lad::CHSInputSetupDlg> m_HSInputs;
    std::unique_ptr<COperandTableDlg> m_OperandTable;
    int m_OperandTableKind = 0;
    int m_ShowOnRun[RUN_PANEL_COUNT] = {1, 1, 1, 1, 1};
    int m_ShowOnOnline[ONLINE_PANEL_COUNT] = {};
    int m_ArrangedFor = -1;
    int m_AnalogInputOpen = 1;
    int m_AnalogInputCreations = 0;
    int m_HSInputValues[2] = {1, 1};
};
